// Fuzz target: the printer selection block another program may send either viewer, read in
// both orders of its two records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/print/PrinterSelectionBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> block(data, data + size);
    ParsePrinterSelection(block, block.size(), PrinterBlockOrder::kModeFirst);
    ParsePrinterSelection(block, block.size(), PrinterBlockOrder::kNamesFirst);
    return 0;
}
