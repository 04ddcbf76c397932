// The netlist of a schematic read from a text design file: component instances made from the
// library's component definitions, nets holding their nodes by name until the pins are placed,
// and the rules between net classes.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

inline constexpr uint32_t kSchTextAttrRefused = 5316;
inline constexpr uint32_t kSchTextUnknownComponent = 5317;
inline constexpr uint32_t kSchTextComponentRefused = 5318;
inline constexpr uint32_t kSchTextNetHidden = 5300;
inline constexpr uint32_t kSchTextNetRefused = 5337;
inline constexpr uint32_t kSchTextNetNameTooLong = 55269;
// Net names, instance type names and the names that messages show are cut to these.
inline constexpr size_t kSchTextNetNameLimit = 30;
inline constexpr size_t kSchTextTypeNameLimit = 30;
inline constexpr size_t kSchTextMessageAttrName = 21;

// "(COMPINST": a copy of the definition COMPREF names, under the instance name and a free
// component id, handed to the netlist manager. An attribute the instance refuses gives error
// 5316 and is dropped; everything else refused ends the read (false). Takes every argument.
bool BuildCompInstance(std::string* name, std::string* compRef, std::string* originalName,
                       std::string* compValue, std::string* patternName,
                       TextObjectList* attributes);

// "(NET": a new net, or more nodes and attributes for the net already of that name. The nodes
// stay placeholders until the finishing passes find their pins. A new net is deleted on
// failure; an existing one keeps what was merged. Takes every argument. The colours and the
// visible-on-drag flag are read and not used.
bool BuildNet(std::string* name, int32_t visible, int32_t visibleOnDrag, int32_t planeColour,
              int32_t netColour, TextNodeList* nodes, TextObjectList* attributes,
              TextLayerAttrsList* layerAttributes);

// "(NETCLASS": a class of the netlist's nets, its attributes and per-layer rules. A name the
// design holds already is skipped with warning 5304; a member net it lacks gives warning 5305;
// false with error 5357 for a refused name or 5338 for a class the manager refuses. Takes every
// argument.
bool BuildNetClass(std::string* name, TextStringList* netNames, TextObjectList* attributes,
                   TextLayerAttrsList* layerAttributes);

// "(CLASSTOCLASSRULES": the rules between two classes, in either order, with the per-layer
// rules of its entries. False with error 5356 for an unknown class (nothing added) or 5310
// for a pair that has its rules already. Takes every argument.
bool BuildClassToClassRule(std::string* firstClass, std::string* secondClass,
                           TextObjectList* attributes, TextLayerAttrsList* layerAttributes);
