// The keyword table of the text design import: every reserved word with its terminal number,
// built at the start of each import and emptied at its end.
#pragma once

#include <cstdint>
#include <string_view>

#include "cmn/rules/NameIdMap.h"

extern NameIdMap TextKeywordMap;

// Adds every keyword; building again keeps the entries there are.
void BuildTextKeywordTable();
void ClearTextKeywordTable();

// The terminal number of an upper-cased word as the keyword table has it, or kTokenUnknown
// (also while the table is not built). The scanner's lookup: a fixed table made once, hashed
// from the word's length and its first and last bytes.
int32_t TextKeywordToken(std::string_view upperWord);
