// A schematic design's design manager panel.
#include "Sch/designmgr/SchDesignManagerView.h"

#include <algorithm>
#include <map>
#include <memory>

#include "Sch/designmgr/DMVPartsListView.h"
#include "Sch/designmgr/DMVRequestKinds.h"
#include "Sch/designmgr/DMVSchNetsListView.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/designmgr/DMVRequest.h"
#include "gen/Assert.h"

namespace {

// Builds a panel with two pages for one design, chooses the page to show and answers for the lists
// on them. Construction can stop early with the page pointers still null, so IsCreated has to be
// asked before the pages are used. Collected objects pass through the base class and then
// NarrowToShownSheet, which can switch the sheet on view as a side effect. A list is found by
// broadcasting a request that carries the answer back.
constexpr char kTitle[] = "Design Manager View";

}  // namespace

SchDesignManagerView::SchDesignManagerView(plat::Window* parent, SchDesign* design)
    : design_(design) {
    ZASSERT(design != nullptr);
    const plat::Rect area = parent != nullptr ? parent->ClientRect() : plat::Rect{0, 0, 300, 600};
    if (design == nullptr || !CreatePanel(parent, area, kTitle)) {
        return;
    }
    // The larger of the two heights keeps the bottom edge from rising above the top one when the
    // parent is lower than the button bar.
    const plat::Rect pageArea{0, kButtonsHeight, area.Width(),
                              std::max(area.Height(), kButtonsHeight)};
    auto parts = std::make_unique<DMVPartsListView>(this, design);
    auto nets = std::make_unique<DMVSchNetsListView>(this, design);
    const bool partsMade = parts->CreatePage(this, pageArea);
    const bool netsMade = nets->CreatePage(this, pageArea);
    ZASSERT(partsMade && netsMade);
    // The order of the two AddPage calls must match kPartsPage 0 and kNetsPage 1, as pages are
    // shown by number. The page itself is handed over; the member only points to it.
    partsPage_ = static_cast<DMVPartsListView*>(AddPage(std::move(parts)));
    netsPage_ = static_cast<DMVSchNetsListView*>(AddPage(std::move(nets)));
    Layout();
    const SchDisplayMgr* display = Display();
    int32_t stored = display != nullptr ? display->GetPanelValue() : 0;
    // With two pages 0 and 1 pass, while -1 or 2 falls back to 0.
    if (stored < 0 || stored >= PageCount()) {
        stored = 0;
    }
    ShowPage(stored);
    created_ = partsMade && netsMade;
}

SchDesignManagerView::~SchDesignManagerView() = default;

void SchDesignManagerView::CollectObjects(int32_t kind, std::vector<DrawObj*>& objects) {
    // Objects already in the vector are narrowed together with the new ones.
    DesignManagerView::CollectObjects(kind, objects);
    NarrowToShownSheet(design_, objects);
}

void SchDesignManagerView::NarrowToShownSheet(SchDesign* design, std::vector<DrawObj*>& objects) {
    // By sheet number, each sheet's objects in the order collected.
    std::map<int32_t, std::vector<DrawObj*>> bySheet;
    for (DrawObj* object : objects) {
        if (object != nullptr) {
            bySheet[object->GetLayer()].push_back(object);
        }
    }
    objects.clear();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        return;
    }
    int32_t shown = sheets->GetCurrentLayerNumber();
    // With every object on sheet 3 while sheet 1 is shown, sheet 3 is switched to and its objects
    // are kept. With objects on sheets 2 and 3 there is no switch and the result is empty, as it
    // is when the switch fails.
    if (bySheet.size() == 1 && bySheet.begin()->first != shown &&
        sheets->SetCurrentSheet(bySheet.begin()->first, true)) {
        shown = sheets->GetCurrentLayerNumber();
    }
    if (const auto found = bySheet.find(shown); found != bySheet.end()) {
        objects = std::move(found->second);
    }
}

DMVListControl* SchDesignManagerView::FindList(int32_t kind) {
    DMVObjectRequest request(kind);
    BroadcastRequest(request);
    return request.answer;
}

void SchDesignManagerView::RefreshLists() {
    for (int32_t i = 0; i < PageCount(); ++i) {
        GetPage(i)->RefreshLists();
    }
}
