// The block another program sends to choose the viewer's printer: two 32-bit sizes, then a
// device-mode record and a device-names record of those sizes, in the order of the sizes (the
// board viewer takes the mode first, the schematic viewer the names). The names record starts
// with the 16-bit offsets of the driver, device and port texts inside it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct PrinterSelection {
    std::string driver;
    std::string device;
    std::string port;
};

enum class PrinterBlockOrder { kModeFirst, kNamesFirst };

// The selection, or the error answer: 3 for a block shorter than 8 bytes, 4 for a size of 0,
// sizes that do not add up to the block, or names that lie outside their record.
std::variant<int32_t, PrinterSelection> ParsePrinterSelection(
    const std::vector<uint8_t>& block, uint64_t declaredSize,
    PrinterBlockOrder order = PrinterBlockOrder::kModeFirst);
