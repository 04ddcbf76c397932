// A schematic design's design manager panel.
#include "Sch/designmgr/SchDesignManagerView.h"

SchDesignManagerView::SchDesignManagerView(plat::Window*, SchDesign* design) : design_(design) {}

SchDesignManagerView::~SchDesignManagerView() = default;

void SchDesignManagerView::CollectObjects(int32_t kind, std::vector<DrawObj*>& objects) {
    DesignManagerView::CollectObjects(kind, objects);
}

DMVListControl* SchDesignManagerView::FindList(int32_t) {
    return nullptr;
}

void SchDesignManagerView::RefreshLists() {}
