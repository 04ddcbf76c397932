// The output options of the queue entries of a text design file.
#include "Pcb/ascii/TextOutputItemBuilder.h"

#include <memory>

#include "Pcb/cam/OputItem.h"
#include "cmn/geometry/AppPoint.h"

namespace {

// Carries one entry's output options from the moment they are read to the moment its item exists.
// StageTextOutputOptions replaces the single static record, ApplyTextOutputOptions moves it into
// an item and empties it, and ClearTextOutputOptions just empties it. Staging twice before
// applying keeps only the later options. The present flag tells staged options from an empty
// record, whose other fields hold plain defaults.
struct OutputOptions {
    bool present = false;
    bool selected = false;
    AppPoint offset;
    int32_t drillSymbolSize = 0;
    bool plated = true;
    bool nonPlated = true;
    std::array<int32_t, 13> bits{};
    std::string variant;
};

// One entry is read at a time.
OutputOptions& Staged() {
    static OutputOptions options;
    return options;
}

}  // namespace

void StageTextOutputOptions(int32_t selected, AppPoint* offset, int32_t drillSymbolSize,
                            int32_t plated, int32_t nonPlated, const std::array<int32_t, 13>& bits,
                            std::string* variant) {
    const std::unique_ptr<AppPoint> ownedOffset(offset);
    const std::unique_ptr<std::string> ownedVariant(variant);
    OutputOptions& options = Staged();
    // Reset first, so that a null offset or variant leaves the default and not the value of the
    // entry before.
    options = OutputOptions();
    options.present = true;
    options.selected = selected != 0;
    if (ownedOffset != nullptr) {
        options.offset = *ownedOffset;
    }
    options.drillSymbolSize = drillSymbolSize;
    options.plated = plated != 0;
    options.nonPlated = nonPlated != 0;
    options.bits = bits;
    if (ownedVariant != nullptr) {
        options.variant = *ownedVariant;
    }
}

void ClearTextOutputOptions() {
    Staged() = OutputOptions();
}

bool ApplyTextOutputOptions(OutputItem& item) {
    // The record is emptied at once, so the same options cannot reach a second item.
    const OutputOptions options = std::move(Staged());
    Staged() = OutputOptions();
    if (!options.present) {
        return false;
    }
    // Bit 0 is the selected flag; the others follow the file's order.
    item.SetFlag(0, options.selected);
    for (size_t i = 0; i < options.bits.size(); ++i) {
        // The shift by one leaves flag 0 to the selected state: bits[0] sets flag 1 and bits[12]
        // sets flag 13.
        item.SetFlag(static_cast<int32_t>(i) + 1, options.bits[i] != 0);
    }
    item.offset = options.offset;
    item.length = options.drillSymbolSize;
    item.choiceA = options.plated ? 1 : 0;
    item.choiceB = options.nonPlated ? 1 : 0;
    // A longer variant name is cut to kMaxTitle characters; an empty one sets an empty title.
    item.SetTitle(options.variant.substr(0, OutputItem::kMaxTitle).c_str());
    return true;
}
