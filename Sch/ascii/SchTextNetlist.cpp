// The netlist part of a schematic text design.
#include "Sch/ascii/SchTextNetlist.h"

#include "cmn/nets/Net.h"

bool BuildCompInstance(std::string* name, std::string* compRef, std::string* originalName,
                       std::string* compValue, std::string* patternName,
                       TextObjectList* attributes) {
    delete name;
    delete compRef;
    delete originalName;
    delete compValue;
    delete patternName;
    delete attributes;
    return true;
}

bool BuildNet(std::string* name, int32_t, int32_t, int32_t, int32_t, TextNodeList* nodes,
              TextObjectList* attributes, TextLayerAttrsList* layerAttrs) {
    delete name;
    delete nodes;
    delete attributes;
    delete layerAttrs;
    return true;
}

bool BuildClassToClassRule(std::string* first, std::string* second,
                           TextObjectList* attributes, TextLayerAttrsList* layerAttrs) {
    delete first;
    delete second;
    delete attributes;
    delete layerAttrs;
    return true;
}
