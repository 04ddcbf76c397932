// The schematic view manager's redraw of the current sheet and its zoom to objects.
#define ZASSERT_SOURCE "Sch/SelvaneMgr"

#include "Sch/view/SelvaneMgr.h"

#include <algorithm>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Edges that coincide count as inside, and bottom is the smaller y. An extent equal to the clip
// therefore passes, and DrawSheetObjects can skip the hit test for it.
bool Inside(const AppRect& inner, const GenRect& outer) {
    return inner.left >= outer.left && inner.bottom >= outer.bottom && inner.right <= outer.right &&
           inner.top <= outer.top;
}

AppRect ToAppRect(const GenRect& r) {
    return AppRect(AppRect::kCorners, r.left, r.bottom, r.right, r.top);
}

}  // namespace

// The cast also yields null when no view manager is set, so callers test one result for both
// cases.
SelvaneMgr* TheSelvaneMgr() {
    return dynamic_cast<SelvaneMgr*>(TheViewMgr);
}

bool SelvaneMgr::PollAbort() {
    return PollUserAbort();
}

// DrawSheet and DrawEmphasised both flip the emphasis switch while they work. The value on entry
// is read before either runs and written back after them.
void SelvaneMgr::DrawDesign(const GenRect* update, const GenRect& clip) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SchDisplayMgr* display = CurrentSchDisplayMgr();
    // The switch itself, not its query: a panel tool that hides the emphasis must not turn it
    // off for good.
    const bool entryEmphasis = display != nullptr && display->GetEmphasis();
    if (Sheet* sheet = sheets->GetCurrentSheet()) {
        DrawSheet(*design, *sheet, update, clip);
    }
    // This is also reached after an aborted redraw, where DrawSheet may have left the switch off.
    if (display != nullptr) {
        display->SetEmphasis(entryEmphasis, false);
    }
}

void SelvaneMgr::DrawSheet(const SchDesign& design, Sheet& sheet, const GenRect* update,
                           const GenRect& clip) {
    SchDisplayMgr* display = CurrentSchDisplayMgr();
    // The set holds plain pointers from the previous selection, so each redraw starts from an
    // empty one. Without dimming it stays empty, and DrawEmphasised then only clears the panel's
    // list.
    emphasisSet_.clear();
    if (display != nullptr && display->IsDimming()) {
        emphasisSet_ = CollectEmphasisSet(design, sheet);
        // Nothing to stand out: the sheet draws in its normal colours.
        if (emphasisSet_.empty()) {
            display->SetEmphasis(false, false);
        }
    }
    DrawTitleSheet(design, sheet);
    // The order decides what lies on top: plain objects, then highlighted, then selected. The
    // first step that reports an abort stops the rest, and by then it has emptied both deferred
    // lists, so the next redraw finds no leftovers.
    if (!DrawSheetObjects(sheet, update, clip) || !DrawDeferredObjects(highlightedList) ||
        !DrawDeferredObjects(selectedList)) {
        emphasisSet_.clear();
        return;
    }
    DrawEmphasised(design, display);
    RefreshToolDialog();
}

std::vector<DrawObj*> SelvaneMgr::CollectEmphasisSet(const SchDesign& design, const Sheet& sheet) {
    std::vector<DrawObj*> set;
    DesignPanelHooks& panel = GetDesignPanelHooks();
    if (!panel.HasPanel(design)) {
        return set;
    }
    panel.CollectSelection(design, set);
    const int32_t number = sheet.GetNumber();
    // An object's layer is the number of its sheet. With sheet 3 shown, selected objects on layers
    // 3, 5 and 3 leave two, in their old order.
    set.erase(std::remove_if(set.begin(), set.end(),
                             [number](const DrawObj* obj) {
                                 return obj == nullptr || obj->GetLayer() != number;
                             }),
              set.end());
    return set;
}

void SelvaneMgr::DrawTitleSheet(const SchDesign& design, const Sheet& sheet) {
    if (design.displayTitleSheet == 0) {
        return;
    }
    // A sheet's own title sheet takes precedence over the design's.
    TitleSheet* title = sheet.GetTitleSheet();
    if (title == nullptr) {
        title = design.GetTitleSheet();
    }
    if (title != nullptr) {
        title->DrawWithVariant(nullptr);
    }
}

bool SelvaneMgr::DrawSheetObjects(Sheet& sheet, const GenRect* update, const GenRect& clip) {
    Locator* index = sheet.GetLocator();
    if (index == nullptr) {
        // A sheet without an index has nothing to draw, which is not an abort, so the caller
        // carries on.
        return true;
    }
    // Objects filed since the last drawing may lie outside the extent the index last knew.
    index->RecomputeExtent();
    LocIter iter(index);
    DrawObj* obj = nullptr;
    // The whole index is walked only when its extent lies within the clip and no update area is
    // given. An extent of 0,0 to 500,400 in a clip of -10,-10 to 600,500 takes that path; with the
    // clip's right edge at 450 the clip itself becomes the search area.
    if (!Inside(index->GetExtent(), clip)) {
        obj = iter.StartHitTest(ToAppRect(update != nullptr ? *update : clip));
    } else if (update != nullptr) {
        obj = iter.StartHitTest(ToAppRect(*update));
    } else {
        obj = iter.StartAll();
    }
    junctions_.clear();
    const auto abort = [&]() {
        iter.Reset();
        junctions_.clear();
        ClearDeferredLists();
        return false;
    };
    for (; obj != nullptr; obj = iter.Next()) {
        // Selection is tested before highlight, so an object with both goes on one list and is
        // drawn once, at the very end. A selected or highlighted junction is deferred too and does
        // not join the dots below.
        if (obj->IsSelected()) {
            selectedList.Append(obj);
            continue;
        }
        if (obj->GetHighlightColor(0) != 0) {
            highlightedList.Append(obj);
            continue;
        }
        if (obj->GetKind() == ObjKind::kJunction) {
            junctions_.push_back(obj);
            continue;
        }
        obj->Draw(0, 0);
        if (PollAbort()) {
            return abort();
        }
    }
    iter.Reset();
    // Dots over the wires and pins they join.
    for (DrawObj* junction : junctions_) {
        junction->Draw(0, 0);
        if (PollAbort()) {
            return abort();
        }
    }
    junctions_.clear();
    return true;
}

bool SelvaneMgr::DrawDeferredObjects(MorvelSList& list) {
    int32_t drawn = 0;
    // Objects leave the list before they are drawn, so a finished loop leaves it empty. Twelve
    // objects are polled for twice, after the fifth and the tenth.
    while (auto* obj = static_cast<DrawObj*>(list.PopFirst())) {
        obj->Draw(0, 0);
        if (++drawn % kDeferredPollInterval == 0 && PollAbort()) {
            ClearDeferredLists();
            return false;
        }
    }
    return true;
}

void SelvaneMgr::DrawEmphasised(const SchDesign& design, SchDisplayMgr* display) {
    DesignPanelHooks& panel = GetDesignPanelHooks();
    if (!panel.HasPanel(design)) {
        return;
    }
    // Cleared before the test for an empty set, so objects emphasised by an earlier redraw do not
    // stay listed once nothing is selected.
    panel.ClearEmphasised(design);
    if (emphasisSet_.empty() || display == nullptr) {
        return;
    }
    // Full colour over the dimmed sheet.
    display->SetEmphasis(false, false);
    for (DrawObj* obj : emphasisSet_) {
        obj->Draw(0, 0);
        panel.AddEmphasised(design, obj);
    }
    display->SetEmphasis(true, false);
    emphasisSet_.clear();
}

void SelvaneMgr::ZoomToObjects(const std::vector<DrawObj*>& objects) {
    if (objects.empty()) {
        ZoomToFit();
        return;
    }
    // The union starts from the first object's bounds, since a zero rectangle would pull the
    // origin into it. Bounds 10,20 to 30,40 and 25,5 to 60,35 give 10,5 to 60,40. No entry may be
    // null.
    const AppRect& first = objects.front()->GetBounds();
    GenRect bounds(first.left, first.bottom, first.right, first.top);
    for (const DrawObj* obj : objects) {
        const AppRect& b = obj->GetBounds();
        bounds = GenRect(std::min(bounds.left, b.left), std::min(bounds.bottom, b.bottom),
                         std::max(bounds.right, b.right), std::max(bounds.top, b.top));
    }
    ZoomToRect(bounds);
}
