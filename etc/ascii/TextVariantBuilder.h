// The design variants of a text design file's netlist, added to the design's variants manager.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class VariantComponent;
using TextVariantComponentList = TextValueList<VariantComponent>;

inline constexpr uint32_t kTextVariantWithoutName = 20380;
inline constexpr uint32_t kTextVariantNameUsed = 20381;
inline constexpr uint32_t kTextVariantComponentWithoutName = 20382;

// "(VARIANTCOMPONENT": the component's overriding attributes. An empty name gives warning
// 20382 and no component. Takes both arguments.
VariantComponent* MakeTextVariantComponent(std::string* name, TextObjectList* attributes);
// The list with the component appended (none is not kept); null with error 5310.
TextVariantComponentList* AppendTextVariantComponent(TextVariantComponentList* list,
                                                     VariantComponent* component);
void DeleteTextVariantComponent(VariantComponent* component);
void DeleteTextVariantComponents(TextVariantComponentList* list);
// "(VARIANT": false for an empty name (20380) or one the manager has already (20381). Takes
// every argument.
bool AddTextVariant(std::string* name, std::string* description, TextStringList* excluded,
                    TextVariantComponentList* components);
