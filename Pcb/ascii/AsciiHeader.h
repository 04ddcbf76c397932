// What the board design header of a text design file leaves behind: the board's swells and
// point sizes, and the backoff algorithm's flag.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>

// "(USELEGACYBACKOFFALGORITHM": the design's flag, set when the item is left out.
void SetTextLegacyBackoff(int32_t on);

// Stores the header in the current board. A point size outside 0 to 10 mm gives error 6106
// and false: the swells are stored, no size is.
bool SetTextDesignHeader(const TextDesignHeader& header);
