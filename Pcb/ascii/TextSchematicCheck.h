// A schematic design in a board file: the board reader keeps nothing of it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTextSchematicInBoard = 5822;

// After the "(SCHDESIGNHEADER": error 5822; the caller stops the parse.
void RefuseTextSchematicDesign();
