// The class-to-class rules of a text design file's netlist.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

inline constexpr uint32_t kTextUnknownRuleClass = 5356;

// "(CLASSTOCLASSRULES": the rules between two classes, in either order. False (5356 for the
// first unknown class, 5310 for a pair that has its rules already). The class-to-class entries
// keep no per-layer rules: those are read and dropped. Takes every argument.
// The viewer adds the per-layer rules to the entry's attribute list with layerRules (none: the
// per-layer rules are dropped).
bool AddTextClassToClassRule(std::string* first, std::string* second, TextObjectList* attributes,
                             TextLayerAttrsList* layerAttributes,
                             TextLayerRulesAdder layerRules = nullptr);
