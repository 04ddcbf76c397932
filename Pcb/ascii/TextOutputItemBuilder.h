// The output options that CAM queue entries and print queue entries of a text design file read
// before their own items, held from where they are read until the entry that owns them is made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class AppPoint;
class OutputItem;

// The options: selected, offset, drill symbol size, plated and non-plated drill symbols, the
// option bits 1 (mirror) to 13 (test points) and the variant name. Takes the offset and the
// name.
void StageTextOutputOptions(int32_t selected, AppPoint* offset, int32_t drillSymbolSize,
                            int32_t plated, int32_t nonPlated, const std::array<int32_t, 13>& bits,
                            std::string* variant);
// An entry without output options.
void ClearTextOutputOptions();
// The staged options into the item (its flags allocated), which are then cleared; false when
// none were staged, the item as it was.
bool ApplyTextOutputOptions(OutputItem& item);
