// The net classes of a text design file's netlist.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

inline constexpr uint32_t kTextDuplicateClass = 5304;
inline constexpr uint32_t kTextUnknownClassNet = 5305;
inline constexpr uint32_t kTextClassNameRefused = 5357;
inline constexpr uint32_t kTextClassNotAdded = 5338;
inline constexpr uint32_t kTextNetInTwoClasses = 5367;

// "(NETCLASS": a duplicate name is ignored with warning 5304. Takes every argument.
bool AddTextNetClass(std::string* name, TextStringList* netNames, TextObjectList* attributes,
                     TextLayerAttrsList* layerAttributes, TextLayerRulesAdder layerRules = nullptr);
