// The view manager: redrawing the design, the deferred lists and the redraw abort.
#include "cmn/view/ViewMgr.h"

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelLayerIterator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/Input.h"

// Redraws the current design into the current port and lets the user break off a long redraw. Draw
// places the grid behind or in front of the design, DrawDesign walks the layers, and DrawLayer
// draws the objects that meet the area while polling for an abort. Objects held back in the
// selected and highlighted lists are drawn by separate calls that empty those lists. The manager
// also installs itself as the redraw abort hooks for its lifetime.
ViewMgr* TheViewMgr = nullptr;

namespace {

// Selected objects and the list draw poll for an abort after every fifth object.
constexpr int32_t kListPollInterval = 5;

AppRect ToAppRect(const GenRect& r) {
    return AppRect(AppRect::kCorners, r.left, r.bottom, r.right, r.top);
}

// Shared edges count as inside: an extent of 0 to 100 on both axes fits an area of 0 to 100, but
// not one of 0 to 99.
bool Inside(const AppRect& inner, const GenRect& outer) {
    return inner.left >= outer.left && inner.bottom >= outer.bottom && inner.right <= outer.right &&
           inner.top <= outer.top;
}

}  // namespace

ViewMgr::ViewMgr() : displacedAbortHooks(SetRedrawAbortHooks(this)) {}

// Installing the displaced hooks returns those in force until now. If they are not this manager,
// someone else installed hooks later, and the second call puts theirs back instead of undoing that
// installation.
ViewMgr::~ViewMgr() {
    ClearDeferredLists();
    RedrawAbortHooks* current = SetRedrawAbortHooks(displacedAbortHooks);
    if (current != this) {
        SetRedrawAbortHooks(current);
    }
}

int32_t ViewMgr::MinViewSize() {
    // Computed once, on the first call, so PlatformIsNT must have its final value by then: 5 mils
    // when it is set, 50 otherwise.
    static const int32_t size = MilsToUnits(PlatformIsNT ? 5.0 : 50.0);
    return size;
}

RedrawAbortFlags* ViewMgr::Flags() {
    return CurrentView != nullptr ? &abortFlags : nullptr;
}

void ViewMgr::AbortCurrentView() {
    if (CurrentView != nullptr) {
        CurrentView->redrawAborted = true;
    }
}

bool ViewMgr::CheckInitialised() const {
    if (!initialised) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

void ViewMgr::Redraw(const GenRect& dirty) {
    Draw(dirty);
}

void ViewMgr::Draw(const GenRect& dirty) {
    // A key still held from the command that started the redraw does not abort it.
    abortFlags.plusKeyReleased = false;
    abortFlags.minusKeyReleased = false;
    abortFlags.escReleased = !IsKeyDown(plat::kKeyEscape);
    if (CurrentView == nullptr || !CurrentView->IsShown()) {
        return;
    }
    if (CurrentPort == nullptr || !CurrentPort->IsDrawing() || CurrentDesign == nullptr ||
        CurrentDesign->layerMgr == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A copy taken before drawing, so the scroll bars are synchronised with the window the design
    // was drawn for, even if the port's window changes meanwhile.
    const GenRect window = CurrentPort->worldWindow;
    GridMngr* grid = CurrentDesign->gridMngr;
    // Dots are drawn in front of the design, lines behind it.
    const bool gridInFront = grid != nullptr && grid->IsDotted();
    if (grid != nullptr && !gridInFront) {
        grid->DrawGrid(&dirty, GridMngr::kActiveGrid);
    }
    // DrawDesign does not report an abort, so the scroll bars are synchronised and a dotted grid
    // is drawn even after the objects were cut short.
    TheViewMgr->DrawDesign(&dirty, window);
    CurrentView->SyncHScroll(window.left);
    CurrentView->SyncVScroll(window.bottom);
    if (gridInFront) {
        grid->DrawGrid(&dirty, GridMngr::kActiveGrid);
    }
}

void ViewMgr::DrawDesign(const GenRect* dirty, const GenRect& window) {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::unique_ptr<MorvelLayerIterator> layers(CurrentDesign->layerMgr->NewLayerIterator());
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    void* item = nullptr;
    for (bool more = layers->First(&item); more; more = layers->Next(&item)) {
        if (!DrawLayer(static_cast<Layer*>(item), dirty, window)) {
            break;
        }
    }
}

// False means only that the user aborted, which ends the layer loop in DrawDesign. A layer without
// a locator has nothing to draw and returns true, so the layers after it still get their turn.
bool ViewMgr::DrawLayer(Layer* layer, const GenRect* dirty, const GenRect& window) {
    Locator* locator = layer != nullptr ? layer->GetLocator() : nullptr;
    if (locator == nullptr) {
        return true;
    }
    // Must come before GetExtent below: the choice between walking all objects and querying by
    // area rests on a current extent.
    locator->RecomputeExtent();
    LocIter iter(locator);
    // A layer wholly inside the area to draw skips the spatial query. The area is the dirty
    // rectangle, not the window: a small repaint of a large design asks the index for the
    // few objects it needs instead of walking every object of the layer.
    const GenRect& area = dirty != nullptr ? *dirty : window;
    DrawObj* obj =
        Inside(locator->GetExtent(), area) ? iter.StartAll() : iter.StartHitTest(ToAppRect(area));
    for (; obj != nullptr; obj = iter.Next()) {
        obj->Draw(0, 0);
        if (PollUserAbort()) {
            iter.Reset();
            return false;
        }
    }
    return true;
}

// Each object leaves the list before it is drawn, so a completed run leaves the list empty for the
// next redraw. With 12 objects the abort poll runs after the 5th and the 10th.
bool ViewMgr::DrawDeferred(MorvelSList& list, bool selected) {
    int32_t drawn = 0;
    while (DrawObj* obj = static_cast<DrawObj*>(list.PopFirst())) {
        ZASSERT(!selected || obj->IsSelected());
        obj->Draw(0, 0);
        if (++drawn % kListPollInterval == 0 && PollUserAbort()) {
            // An abort drops both lists, not just this one, so that leftovers do not turn up in a
            // later redraw.
            ClearDeferredLists();
            return false;
        }
    }
    return true;
}

bool ViewMgr::DrawSelectedList() {
    return DrawDeferred(selectedList, true);
}

bool ViewMgr::DrawHighlightedList() {
    return DrawDeferred(highlightedList, false);
}

void ViewMgr::ClearDeferredLists() {
    highlightedList.TruncateFrom(nullptr);
    selectedList.TruncateFrom(nullptr);
}

void ViewMgr::RefreshToolDialog() {
    if (CurrentDesign != nullptr && CurrentDesign->GetCurrentTool() != nullptr) {
        CurrentDesign->GetCurrentTool()->RefreshDialog();
    }
}

void ViewMgr::RequestRedraw() {
    CheckInitialised();
    ZASSERT(GetShellHooks().HasMainFrame());
    if (CurrentView != nullptr) {
        CurrentView->RepaintNow();
    }
}

// Returns true only when it changed the bars, and always sets both together. If bars are wanted
// and just the horizontal one is hidden, both are shown and the result is true; if both are
// already visible, nothing is called and it is false. A null view stands for the current one.
bool ViewMgr::UpdateScrollBars(AView* view) {
    if (view == nullptr) {
        view = CurrentView;
    }
    if (view == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool hHidden = view->IsScrollBarHidden(AView::kHorizontalBar);
    const bool vHidden = view->IsScrollBarHidden(AView::kVerticalBar);
    if (TheDisplayMgr->ShowsScrollBars()) {
        if (!hHidden && !vHidden) {
            return false;
        }
        view->ShowScrollBarEx(AView::kHorizontalBar, true);
        view->ShowScrollBarEx(AView::kVerticalBar, true);
        return true;
    }
    if (hHidden && vHidden) {
        return false;
    }
    view->ShowScrollBarEx(AView::kHorizontalBar, false);
    view->ShowScrollBarEx(AView::kVerticalBar, false);
    return true;
}
