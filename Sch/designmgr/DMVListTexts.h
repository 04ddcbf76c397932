// Texts the schematic design manager's lists make from the design: the attribute columns a
// list can offer, and a name typed into an in-place edit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class AttrMgr;

// Appends the names of the attributes not yet among the titles after the first `fixed` ones
// (compared under the application's case rule), in the order met.
void AddAttributeTitles(AttrMgr& attrs, size_t fixed, std::vector<std::string>& titles);
// The typed text without the blanks around it.
std::string TrimName(const std::string& typed);
