// The tables and the design view of a generated board, so that both file forms carry them.
#pragma once

#include <cstdint>
#include <string>

class PcbDesign;

namespace boardgen {

// The tables and the design view: they come on top of the objects a board is asked for.
constexpr int32_t kDocumentationObjects = 4;

// On the top assembly layer, in columns right of the board: a note table, a revision-note
// table, a drill table with a column of its own, and a design view of the board's lower-left
// corner showing the top copper and silkscreen; each hole size of the styles without a drill
// symbol is given one. False, with the reason, when one cannot be made or placed.
bool AddTablesAndDesignView(PcbDesign& design, std::string* error);

}  // namespace boardgen
