// The older product line's text board files: telling one by its first significant line, and
// reading one into the board document being opened.
#pragma once

#include <cstdint>

class PcbDesign;
struct Morvel2Import;

// Results of ImportOlderTextDesign.
inline constexpr int32_t kOlderTextImported = 0;
inline constexpr int32_t kOlderTextCancelled = 1;
inline constexpr int32_t kOlderTextFailed = 2;

// The first line that is neither blank nor a comment (';') begins with the word VERSION in any
// letter case, after any blanks; false for a file that cannot be read or holds no such line.
bool IsOlderTextDesign(const char* path);

// The whole import into the current board document.
int32_t ImportOlderTextDesign(const char* path);

// The board as the format needs it: styles emptied (but the default of each set), the
// workspace at 32000 mil, the older layer set, and the import's state begun.
bool PrepareOlderTextImport(Morvel2Import& import);
// The user layers the import left empty go, but plane layers tied to a net.
void RemoveEmptyImportLayers(PcbDesign& design);
