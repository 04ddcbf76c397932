// The nets and net classes of a text design file's netlist.
#pragma once

#include "etc/ascii/TextNetClassBuilder.h"

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"
#include "etc/ascii/TextLayerRulesBuilder.h"

inline constexpr uint32_t kTextNetNameTooLong = 55269;
inline constexpr uint32_t kTextNetNotAdded = 5337;

class Net;
class NetMgr;

// The net of the name as the manager finds it, remembered for the rest of the import.
Net* FindTextNet(NetMgr& nets, const std::string& name);

// "(NODE": a placeholder node of the two names (each cut to 29 characters); takes both.
TempNode* MakeTextNode(std::string* component, std::string* pin);
// "(NET": a new net, or more of an existing one. Takes every argument.
bool AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag, uint32_t planeColour,
                uint32_t netColour, TextNodeList* nodes, TextObjectList* attributes,
                TextLayerAttrsList* layerAttributes);
