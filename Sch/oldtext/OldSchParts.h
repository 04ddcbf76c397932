// The parts of an older text schematic: each PART block placed as a symbol of a component made
// from the open component libraries, its pin records applied to the component's pins, its
// attributes on the symbol and its pattern attribute as the component's attached pattern.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/geometry/AppPoint.h"

class CmpInst;
class Symbol;
struct OldSchPinRecord;
struct OldSchReader;

inline constexpr uint32_t kOldSchPartOutside = 5556;
inline constexpr uint32_t kOldSchDesignatorTaken = 5631;
inline constexpr uint32_t kOldSchDesignatorInvalid = 5633;
inline constexpr uint32_t kOldSchPositionalHasNet = 5569;

// The part in hand (its head, attributes and pin records). Warnings skip the part; false after
// an error, which ends the parse.
bool PlacePart(OldSchReader& reader);

// One pin record of the part on the component's pin of the same designator and on the symbol's
// pin; a pin that connects by position is noted for the sheet's completion instead.
void ApplyPinRecord(OldSchReader& reader, CmpInst& component, Symbol& symbol,
                    const OldSchPinRecord& pin, bool partIsPositional);

// The component pin type an older electrical type stands for.
int32_t OldSchPinType(int64_t electricalType);

// A position of a message: "(x, y)" in mils with one decimal.
std::string OldSchPositionText(const AppPoint& at);
