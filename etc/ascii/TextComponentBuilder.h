// The library components of a text design file and the netlist's component instances.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

inline constexpr uint32_t kTextValueOutOfRange = 5364;
inline constexpr uint32_t kTextPinNotInserted = 5312;
inline constexpr uint32_t kTextSymbolRefused = 5313;
inline constexpr uint32_t kTextPadPinMapRefused = 5314;
inline constexpr uint32_t kTextPinNotFound = 5315;
inline constexpr uint32_t kTextUnknownComponent = 5317;
inline constexpr uint32_t kTextComponentNotAdded = 5318;
inline constexpr uint32_t kTextPinWithoutDesignator = 5319;
inline constexpr uint32_t kTextComponentsDiffer = 5353;
inline constexpr uint32_t kTextMapWithoutPairs = 5821;
inline constexpr uint32_t kTextNoComponents = 5360;
inline constexpr uint32_t kTextPadOutOfMap = 5362;
// Pads, parts and component pin parts a file may give.
inline constexpr int32_t kTextMaxPads = 10000;
inline constexpr int32_t kTextMaxParts = 5000;

// A number of the file within its bounds; otherwise error 5364 naming the item and false.
bool CheckTextRange(const char* what, int32_t value, int32_t low, int32_t high);

// "(COMPPIN": null with error 5319 without a designator. Takes both texts.
CmpPin* MakeTextComponentPin(std::string* designator, std::string* name, int32_t part,
                             int32_t symbolPin, int32_t gateEquivalence, int32_t pinEquivalence,
                             int32_t pinType);
// "(COMPHEADER": the component the definition starts from; takes the header.
Cmponent* MakeTextComponentHeader(TextComponentHeader* header);
// "(COMPDEF": the definition goes into the import's table; false with the error logged. Takes
// every argument.
bool DefineTextComponent(std::string* name, std::string* originalName, Cmponent* component,
                         TextPinList* pins, TextAttachedSymbolList* symbols,
                         TextAttachedPatternList* patterns, TextObjectList* attributes);
