// The design manager panels of the open schematics.
#include "Sch/designmgr/SchDesignPanels.h"

namespace SchDesignPanels {

SchDesignManagerView* Refresh(SchDesign*, plat::Window*) {
    return nullptr;
}
SchDesignManagerView* Find(const SchDesign*) {
    return nullptr;
}
void Drop(const SchDesign*) {}
void DropByObservers(const ObserverMgr*) {}
std::vector<SchDesignManagerView*> All() {
    return {};
}
void InstallViewHooks() {}
void RemoveViewHooks() {}

}  // namespace SchDesignPanels
