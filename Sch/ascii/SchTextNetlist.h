// The netlist part of a schematic text design: component instances, nets with their nodes,
// class-to-class rules.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

// "(COMPINST" name COMPREF [ORIGINALNAME] [COMPVALUE] [PATTERNNAME] {ATTR}.
bool BuildCompInstance(std::string* name, std::string* compRef, std::string* originalName,
                       std::string* compValue, std::string* patternName,
                       TextObjectList* attributes);
// "(NET" name [ISPLANE] [ISVISIBLE] [ISVISIBLEONDRAG] [PLANECOLOR] [NETCOLOR] {NODE} {ATTR}
// {LAYERATTRS}; ISPLANE is not passed.
bool BuildNet(std::string* name, int32_t visible, int32_t visibleOnDrag, int32_t planeColour,
              int32_t netColour, TextNodeList* nodes, TextObjectList* attributes,
              TextLayerAttrsList* layerAttrs);
// "(CLASSTOCLASSRULES" CLASSNAMEREF CLASSNAMEREF {ATTR} {LAYERATTRS}.
bool BuildClassToClassRule(std::string* first, std::string* second,
                           TextObjectList* attributes, TextLayerAttrsList* layerAttrs);
