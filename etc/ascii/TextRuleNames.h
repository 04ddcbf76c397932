// The rule categories and rule kinds a text design file names by their keywords, as info points
// give them.
#pragma once

#include <cstdint>
#include <string>

// The registry's index of the keyword: an absent or empty name is 0 quietly, one the registry
// does not know 0 with the warning given.
int32_t TextRuleCategoryIndex(const std::string* name, uint32_t unknownWarning);
int32_t TextRuleKindIndex(const std::string* name, uint32_t unknownWarning);
