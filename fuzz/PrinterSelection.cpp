// Fuzz target: the printer selection block another program may send the board viewer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Pcb/frame/PrinterSelectionBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> block(data, data + size);
    ParsePrinterSelection(block, block.size());
    return 0;
}
