// The printer selection block, read field by field with every size and offset checked.
#include "cmn/print/PrinterSelectionBlock.h"

#include <algorithm>
#include <cstddef>

namespace {

// Turns a raw byte block into driver, device and port texts, or into an error number. The sizes
// are checked against the block before a name is read, which keeps the unchecked byte readers
// below in bounds. The names are then found through offsets in their record, while the content of
// the mode record is skipped.
constexpr size_t kHeader = 8;
constexpr size_t kNamesHeader = 8;
constexpr int32_t kTooShort = 3;
constexpr int32_t kBadSizes = 4;

// Lowest byte first: the bytes 10 01 00 00 in hex give 272. The caller must make sure that at + 3
// lies inside the block.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t ReadU16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The text at an offset of the record, which must end inside it.
bool ReadName(const std::vector<uint8_t>& bytes, size_t start, size_t size, size_t field,
              std::string& text) {
    const size_t offset = ReadU16(bytes, start + 2 * field);
    if (offset < kNamesHeader || offset >= size) {
        return false;
    }
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(start + offset);
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(start + size);
    // The search stops at the record's end, so a text with no zero byte before it is refused. An
    // offset that points straight at a zero gives an empty text, which is accepted.
    const auto end = std::find(first, last, uint8_t{0});
    if (end == last) {
        return false;
    }
    text.assign(first, end);
    return true;
}

}  // namespace

std::variant<int32_t, PrinterSelection> ParsePrinterSelection(const std::vector<uint8_t>& block,
                                                              uint64_t declaredSize,
                                                              PrinterBlockOrder order) {
    const bool namesFirst = order == PrinterBlockOrder::kNamesFirst;
    if (block.size() < kHeader) {
        return kTooShort;
    }
    // Added in 64 bits: two large sizes cannot wrap round to the block's size.
    const uint64_t modeSize = ReadU32(block, namesFirst ? 4 : 0);
    const uint64_t namesSize = ReadU32(block, namesFirst ? 0 : 4);
    if (modeSize == 0 || namesSize == 0 || modeSize + namesSize + kHeader != block.size() ||
        declaredSize != block.size() || namesSize < kNamesHeader) {
        return kBadSizes;
    }
    // With a mode size of 100 the names start at byte 108 when the mode comes first, and at byte 8
    // otherwise.
    const size_t start = namesFirst ? kHeader : kHeader + static_cast<size_t>(modeSize);
    const size_t size = static_cast<size_t>(namesSize);
    PrinterSelection selection;
    if (!ReadName(block, start, size, 0, selection.driver) ||
        !ReadName(block, start, size, 1, selection.device) ||
        !ReadName(block, start, size, 2, selection.port)) {
        return kBadSizes;
    }
    return selection;
}
