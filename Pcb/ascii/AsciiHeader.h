// What the file header, the library and the board design header of a text design file leave
// behind: the file unit, the format version, the design's identifier and program, the end of
// the library section, and the board's swells and point sizes.
#pragma once

#include <cstdint>
#include <string>

// Point sizes that the header leaves out (100 mil).
inline constexpr int32_t kDefaultPointSize = 254000;

// major + minor as a fraction: 3 and 25 give 3.25.
void SetTextFormatVersion(int32_t major, int32_t minor);
// The design's file header names the program and its version; both texts are freed.
void SetTextProgram(std::string* name, std::string* version);
// The end of "(ASCIIHEADER": the file unit holds from now on, and the design takes the GUID
// when the header has one (the text is freed).
void EndTextFileHeader(int32_t fileUnit, std::string* guid);
// The library section has been read: net references of board objects count from now on.
void EndTextLibrary();

struct TextDesignHeader {
    int32_t solderSwell;
    int32_t pasteSwell;
    int32_t planeSwell;
    // Reference, info, glue, pick and test point sizes, then the same five for printing.
    int32_t pointSizes[10];
    int32_t pourOrder;
    int32_t solderFlowDirection;
    int32_t autoPlowCopperPours;
};

// "(USELEGACYBACKOFFALGORITHM": the design's flag, set when the item is left out.
void SetTextLegacyBackoff(int32_t on);

// Stores the header in the current board. A point size outside 0 to 10 mm gives error 6106
// and false: the swells are stored, no size is.
bool SetTextDesignHeader(const TextDesignHeader& header);
