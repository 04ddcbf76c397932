// The keyword table of the text design import: every reserved word with its terminal number,
// built at the start of each import and emptied at its end.
#pragma once

#include "cmn/rules/NameIdMap.h"

extern NameIdMap TextKeywordMap;

// Adds every keyword; building again keeps the entries there are.
void BuildTextKeywordTable();
void ClearTextKeywordTable();
