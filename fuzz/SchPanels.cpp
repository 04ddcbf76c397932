// A schematic opened from bytes the way the viewer opens one, listed in its design manager
// panel with both pages attached: every list's rows chosen one at a time, the objects to select
// and to show collected after each, and every list refreshed, so that whatever a damaged file
// leaves in the design reaches the lists' fills, filters and look-ups.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVPageView.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

// Rows chosen per list: enough to reach every kind of row, few enough to stay quick.
constexpr int32_t kRowsPerList = 64;

void ChooseEachRow(SchDesignManagerView& panel, int32_t page) {
    panel.ShowPage(page);
    DMVPageView* view = panel.GetPage(page);
    for (int32_t row = 0; view != nullptr && row < DMVPageView::kRowCount; ++row) {
        DMVListControl* list = view->GetList(row);
        const int32_t count = list != nullptr ? std::min(list->GetRowCount(), kRowsPerList) : 0;
        for (int32_t i = 0; i < count; ++i) {
            list->ClickRow(i);
            for (const int32_t kind : {DMVRequest::kSelectObjects, DMVRequest::kShowObjects}) {
                std::vector<DrawObj*> objects;
                panel.CollectObjects(kind, objects);
            }
        }
        if (list != nullptr) {
            list->SelectAll();
        }
    }
    view->RefreshLists();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static plat::HeadlessBackend backend;
    static SchDisplayMgr display;
    static const bool ready = [] {
        InitAttributeRegistry();
        TheDisplayMgr = &display;
        return true;
    }();
    (void)ready;
    static const std::string path =
        "/tmp/zentor-fuzz-panels-" + std::to_string(getpid()) + ".sch";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto design = std::make_unique<SchDesign>();
        CurrentDesign = design.get();
        if (design->OnOpenDocument(path)) {
            if (SchDesignManagerView* panel = SchDesignPanels::Refresh(design.get(), nullptr)) {
                ChooseEachRow(*panel, 0);
                ChooseEachRow(*panel, 1);
            }
            SchDesignPanels::Drop(design.get());
        }
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
    return 0;
}
