// The data blocks of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiDoc"
#include "Pcb/ascii/TextDocBuilder.h"

#include <memory>
#include <new>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"

namespace {

// At most one block is read at a time. Its words are kept as they arrive, never allocated
// ahead from the byte count: a count the file does not back costs nothing.
struct DataBlock {
    int64_t byteCount = 0;
    int64_t wordsNeeded = 0;
    int64_t wordsRead = 0;
    bool failed = false;
    std::vector<uint32_t> words;
};

DataBlock& Block() {
    static DataBlock block;
    return block;
}

// The bytes of the last block that ended whole, until the picture that holds it takes them.
std::vector<uint8_t>& Finished() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

}  // namespace

void BeginTextDataBlock(int32_t byteCount) {
    DataBlock& block = Block();
    block = DataBlock();
    Finished().clear();
    if (byteCount < 0) {
        TextImportError(kTextBadDataBlock);
        block.failed = true;
        return;
    }
    block.byteCount = byteCount;
    block.wordsNeeded = (static_cast<int64_t>(byteCount) + 3) / 4;
}

void AddTextDataWord(uint32_t word) {
    DataBlock& block = Block();
    ++block.wordsRead;
    if (block.wordsRead > block.wordsNeeded) {
        TextImportError(kTextBadDataBlock);
        block.failed = true;
        block.words.clear();
        block.words.shrink_to_fit();
        return;
    }
    if (block.failed) {
        return;
    }
    try {
        block.words.push_back(word);
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        block.failed = true;
        block.words.clear();
        block.words.shrink_to_fit();
    }
}

bool EndTextDataBlock(std::vector<uint32_t>* words) {
    DataBlock& block = Block();
    bool ok = !block.failed;
    if (ok && block.wordsRead != block.wordsNeeded) {
        TextImportError(kTextBadDataBlock);
        ok = false;
    }
    if (ok && words != nullptr) {
        *words = std::move(block.words);
    } else if (ok) {
        try {
            std::vector<uint8_t>& bytes = Finished();
            bytes.resize(static_cast<size_t>(block.byteCount));
            for (size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<uint8_t>(block.words[i / 4] >> (8 * (i % 4)));
            }
        } catch (const std::bad_alloc&) {
            ReportTextOutOfMemory();
            Finished().clear();
            ok = false;
        }
    }
    block = DataBlock();
    return ok;
}

std::vector<uint8_t> TakeTextDataBytes() {
    std::vector<uint8_t> bytes = std::move(Finished());
    Finished().clear();
    return bytes;
}

int32_t TextDrillTablePrecision(int32_t precision) {
    if (precision == 0) {
        TextImportWarning(kTextDrillTablePrecisionZero);
    }
    return precision >= 0 && precision <= 5 ? precision : 3;
}
