// What the design manager's lists do to the current schematic design.
#include "Sch/designmgr/DesignManagerViewUtils.h"


SchDesignManagerView* DMVPanelOf(const SchDesign*) {
    return nullptr;
}
void DMVApplyPanelModes(const SchDesign*) {}
HighlightTopicObj* DMVHighlightTopic() {
    return nullptr;
}
bool DMVNetClassesHaveNoNets(const std::vector<std::string>& names) {
    return names.empty();
}
void DMVHighlightNetClasses(const std::vector<std::string>&, bool, HighlightTopicObj*) {}
void DMVHighlightNets(const std::vector<std::string>&, bool, HighlightTopicObj*) {}
void DMVHighlightObjects(const std::vector<DrawObj*>&, bool, HighlightTopicObj*) {}
void DMVSelectObjects(const std::vector<DrawObj*>&) {}
void DMVDeselectObjects(const std::vector<DrawObj*>&) {}
void DMVShowObjectProperties(const std::vector<DrawObj*>&) {}
void DMVCollectFromAllDesigns(int32_t, std::vector<DMVListControl*>&) {}
void DMVCollectNetObjects(Net*, std::vector<DrawObj*>&) {}
void DMVCollectNetObjectsByName(const std::vector<std::string>&, std::vector<DrawObj*>&) {}
void DMVCollectNetMembers(Net*, std::vector<DrawObj*>&) {}
void DMVCollectNetMembersByName(const std::vector<std::string>&, std::vector<DrawObj*>&) {}
void DMVCollectPartsOnSheets(const std::vector<std::string>&, std::vector<DrawObj*>&) {}
