// What the design manager lists' commands do to the board: select objects for the cluster
// tool, the connection display and colours of nets, the components on a net, and the two
// tests of the current tool by which the panel commands are enabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DrawObj;
class PcbDesign;

// Selects the objects (the selection tool made current first), starts the cluster tool over
// them in the order mode (0 to 5) and focuses the board view.
bool StartClusterTool(PcbDesign* design, const std::vector<DrawObj*>& objects, int32_t mode);
void HideNetConnections(PcbDesign* design, const std::vector<std::string>& nets);
void MarkNetConnections(PcbDesign* design, const std::vector<std::string>& nets);
void ShowNetConnections(PcbDesign* design, const std::vector<std::string>& nets);
void ChooseNetColor(PcbDesign* design, const std::vector<std::string>& nets);
void ClearNetColor(PcbDesign* design, const std::vector<std::string>& nets);
// The colour the colour dialog proposes for the nets: their common own colour, else black.
uint32_t ProposedNetColor(PcbDesign* design, const std::vector<std::string>& nets);
// Appends the components that own the net's nodes, each once.
void CollectNetComponents(const std::string& net, std::vector<DrawObj*>& objects);
bool IsCurrentToolBusy();
bool IsSelectToolIdle();
