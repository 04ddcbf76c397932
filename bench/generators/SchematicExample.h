// The bundled example schematic as a drawn circuit: an input header, a NAND latch with its
// pull-ups, gated outputs to a module and across to a second sheet, a data bus between two
// headers, the output drivers on the second sheet, and a third sheet (the module's link sheet)
// that shows one object of every other kind and the ports of all 24 styles. Each sheet has a
// drawing frame with zones and a title block, and everything lies inside the frame.
#pragma once

#include <cstdint>
#include <string>

namespace schgen {

class SchematicModel;

// Every sheet of the example is an A-size drawing, turned: its workspace is the sheet, in
// database units.
inline constexpr int32_t kExampleSheetWidth = 11000 * 2540;
inline constexpr int32_t kExampleSheetHeight = 8500 * 2540;

// Builds the example into a new model of the example's workspace that has its text styles; false,
// with the reason, when a step is refused or a wire meets another net.
bool BuildExample(SchematicModel& model, std::string* error);

}  // namespace schgen
