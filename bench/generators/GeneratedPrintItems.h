// The print items of a generated board, so that the bundled example prints as it stands.
#pragma once

#include <string>

class PcbDesign;

namespace boardgen {

// "Top" and "Bottom" are marked for printing, each its copper with the board outline and the
// silkscreen, pads and vias, fitted to the page; "Assembly" (the top assembly layer with its
// title sheet) is not marked. False, with the reason, when the manager refuses one.
bool AddPrintItems(PcbDesign& design, std::string* error);

}  // namespace boardgen
