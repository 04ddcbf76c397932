// What the design manager's lists do to the current schematic design: highlight nets, net
// classes and objects, select, deselect and inspect objects, collect the objects of nets and
// the parts of sheets, and find the lists of one kind in every open design. Editing pins is
// DMVModifyPins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DMVListControl;
class DrawObj;
class HighlightTopicObj;
class Net;
class SchDesign;
class SchDesignManagerView;

// The design's panel; null when it has none.
SchDesignManagerView* DMVPanelOf(const SchDesign* design);
// What a list calls after the user changed its selection: the panel's select mode, then its
// zoom or highlight mode. Nothing for a design without a panel.
void DMVApplyPanelModes(const SchDesign* design);
// The cross-probing highlight topic the lists' highlight commands pass on; null while no
// partner program is linked.
HighlightTopicObj* DMVHighlightTopic();

// True for an empty list; with the all-nets entry (string 14479) among the names, true when
// the design has no net; else false as soon as one named class has a net.
bool DMVNetClassesHaveNoNets(const std::vector<std::string>& names);
void DMVHighlightNetClasses(const std::vector<std::string>& names, bool on,
                            HighlightTopicObj* topic);
void DMVHighlightNets(const std::vector<std::string>& netNames, bool on,
                      HighlightTopicObj* topic);
void DMVHighlightObjects(const std::vector<DrawObj*>& objects, bool on,
                         HighlightTopicObj* topic);
// Adds the objects to the design selection in one design update.
void DMVSelectObjects(const std::vector<DrawObj*>& objects);
void DMVDeselectObjects(const std::vector<DrawObj*>& objects);
// The selection's properties dialog over exactly these objects; the selection is empty after.
void DMVShowObjectProperties(const std::vector<DrawObj*>& objects);

// The lists answering the identify kind in every open design's panel, in the document
// template's order; designs without a panel are skipped.
void DMVCollectFromAllDesigns(int32_t kind, std::vector<DMVListControl*>& lists);
// The net's members that are not nodes.
void DMVCollectNetObjects(Net* net, std::vector<DrawObj*>& objects);
void DMVCollectNetObjectsByName(const std::vector<std::string>& netNames,
                                std::vector<DrawObj*>& objects);
// The net's other members, then its nodes, then its second member list.
void DMVCollectNetMembers(Net* net, std::vector<DrawObj*>& objects);
void DMVCollectNetMembersByName(const std::vector<std::string>& netNames,
                                std::vector<DrawObj*>& objects);
// The parts of the named sheets; every part with the all-sheets entry (string 24502).
void DMVCollectPartsOnSheets(const std::vector<std::string>& sheetNames,
                             std::vector<DrawObj*>& parts);
