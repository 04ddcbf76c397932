// The drill symbols, NC drill and Gerber settings of generated boards.
#pragma once

#include <string>

class PcbDesign;

namespace boardgen {

// Two drill symbols (a shape and a letter) for two hole sizes, NC drill settings that differ
// from the defaults with one tool and one assignment, and Gerber options that differ from
// theirs. False, with the reason, when a manager refuses.
bool AddDrillSettings(PcbDesign& design, std::string* error);

}  // namespace boardgen
