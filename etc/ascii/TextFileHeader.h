// What the file header and the library of a text design file leave behind: the file unit, the
// format version, the design's identifier and program, the end of the library section.
#pragma once

#include <cstdint>
#include <string>

// major + minor as a fraction: 3 and 25 give 3.25.
void SetTextFormatVersion(int32_t major, int32_t minor);
// The design's file header names the program and its version; both texts are freed.
void SetTextProgram(std::string* name, std::string* version);
// The end of "(ASCIIHEADER": the file unit holds from now on, and the design takes the GUID
// when the header has one (the text is freed).
void EndTextFileHeader(int32_t fileUnit, std::string* guid);
// The library section has been read: net references of board objects count from now on.
void EndTextLibrary();
