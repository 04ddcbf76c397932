// The frame of a design manager panel.
#include "Sch/designmgr/DesignManagerView.h"

#include <algorithm>

#include "Sch/designmgr/DMVButtonsDialog.h"
#include "Sch/designmgr/DMVPageView.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/view/SelvaneMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/database/DrawObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/Message.h"

namespace {

// The sheet the view draws now; 0 without one.
int32_t DrawnSheet(const SchDesign* design) {
    // The current layer number serves as the sheet number; RefreshHighlight compares it with each
    // object's layer.
    const LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    return layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
}

void RedrawWholeView() {
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

}  // namespace

DesignManagerView::DesignManagerView() {
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        Layout();
        return int64_t{0};
    });
    MapMessage(plat::kMsgSetFocus, [this](const plat::Message&) {
        // Before the first ShowPage the current page is null and the focus stays with the frame.
        if (DMVPageView* page = CurrentPageView()) {
            page->FocusChild();
        }
        return int64_t{0};
    });
}

DesignManagerView::~DesignManagerView() {
    // The explicit order matters: left to the members, the pages would go before the bar, as they
    // are declared after it. highlighted_ is still alive while the pages are destroyed.
    buttonsDialog_.reset();
    pages_.clear();
    DestroyUnmapped();
}

bool DesignManagerView::Show(int32_t showCommand) {
    if (showCommand != plat::kShowHide) {
        // A parent that is not a control bar makes the cast null, and the panel is then shown
        // without docking.
        if (auto* bar = dynamic_cast<plat::ControlBar*>(Parent())) {
            bar->DockIfOffMonitors(*this, plat::DockSide::Left);
        }
    }
    return plat::Window::Show(showCommand);
}

SchDisplayMgr* DesignManagerView::Display() {
    return CurrentSchDisplayMgr();
}

bool DesignManagerView::CreatePanel(plat::Window* parent, const plat::Rect& rect,
                                    const char* title) {
    // The window must exist first, as the button bar is built on it. A size message that arrives
    // during Create finds buttonsDialog_ still null, which Layout tests for.
    if (!Create(parent, rect, true)) {
        return false;
    }
    SetText(title);
    buttonsDialog_ = std::make_unique<DMVButtonsDialog>(this);
    ZASSERT(buttonsDialog_->IsCreated());
    return true;
}

void DesignManagerView::Layout() {
    const plat::Rect client = ClientRect();
    // In a client area 300 high the bar takes 0 to 40 and the pages 40 to 300; in one only 25 high
    // the bar shrinks to 25 and the pages get no height.
    const int32_t top = std::min(kButtonsHeight, client.bottom);
    if (buttonsDialog_ != nullptr && buttonsDialog_->Exists()) {
        buttonsDialog_->SetRect({0, 0, client.right, top});
    }
    // Hidden pages are sized too, so ShowPage can switch without a new layout.
    for (const auto& page : pages_) {
        if (page->Exists()) {
            page->SetRect({0, top, client.right, client.bottom});
        }
    }
    if (buttonsDialog_ != nullptr && buttonsDialog_->Exists()) {
        buttonsDialog_->Show(plat::kShow);
    }
}

// --- pages ---

DMVPageView* DesignManagerView::CurrentPageView() const {
    return GetPage(currentPage_);
}

DMVPageView* DesignManagerView::GetPage(int32_t index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)].get()
                                              : nullptr;
}

DMVPageView* DesignManagerView::AddPage(std::unique_ptr<DMVPageView> page) {
    ZASSERT(page != nullptr);
    // A null entry must not get into pages_, because the loops over it dereference each page
    // unchecked.
    if (page == nullptr) {
        return nullptr;
    }
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

void DesignManagerView::ShowPage(int32_t index) {
    if (index < 0 || index >= PageCount()) {
        return;
    }
    for (int32_t i = 0; i < PageCount(); ++i) {
        if (pages_[i]->Exists()) {
            pages_[i]->Show(i == index ? plat::kShow : plat::kShowHide);
        }
    }
    // Set before ApplyViewModes, which collects its objects through CurrentPageView(); the other
    // way round it would zoom to or highlight the objects of the page just hidden.
    currentPage_ = index;
    ApplyViewModes();
    if (SchDisplayMgr* display = Display()) {
        display->SetPanelValue(index);
    }
}

// --- objects and modes ---

void DesignManagerView::CollectObjects(int32_t kind, std::vector<DrawObj*>& objects) {
    DMVPageView* page = CurrentPageView();
    if (page == nullptr) {
        return;
    }
    // The request carries a pointer to the caller's vector, so the page's lists add to it
    // directly. Only the current page is asked, unlike in BroadcastRequest.
    DMVCollectRequest request(kind, &objects);
    page->HandleRequest(request);
}

void DesignManagerView::ZoomToObjects() {
    if (CurrentPageView() == nullptr) {
        return;
    }
    std::vector<DrawObj*> objects;
    CollectObjects(DMVRequest::kShowObjects, objects);
    if (objects.empty()) {
        // Nothing to zoom to: the view only refreshes itself.
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
            TheViewMgr->UpdateScrollBars();
        }
        return;
    }
    if (auto* views = dynamic_cast<SelvaneMgr*>(TheViewMgr)) {
        views->ZoomToObjects(objects);
    }
}

void DesignManagerView::RefreshHighlight() {
    std::vector<DrawObj*> objects;
    CollectObjects(DMVRequest::kShowObjects, objects);
    SchDisplayMgr* display = Display();
    // A partial update needs objects to show, an earlier highlight to take away, the display
    // settings and a port. Without any one of them the whole view is redrawn, and highlighted_ is
    // left for that redraw to refill.
    if (objects.empty() || highlighted_.empty() || display == nullptr || CurrentPort == nullptr) {
        RedrawWholeView();
        return;
    }
    // A highlight is drawn already: only what leaves it and what joins it is drawn again.
    const int32_t sheet = DrawnSheet(GetDesign());
    // When this returns false, nothing is drawn here and EndDraw is not called, but the highlight
    // list is still rebuilt.
    const bool batch = CurrentPort->BeginDraw();
    // The old objects are invalidated before the list is cleared, since the list is the record of
    // what was drawn highlighted.
    for (DrawObj* object : highlighted_) {
        if (object != nullptr && object->GetLayer() == sheet) {
            object->Invalidate(false);
        }
    }
    highlighted_.clear();
    // The emphasis stays off while the new objects are drawn and goes back on after the loop; an
    // early return in between would leave it off.
    display->SetEmphasis(false, false);
    for (DrawObj* object : objects) {
        if (object == nullptr) {
            continue;
        }
        if (batch && object->GetLayer() == sheet) {
            object->Draw(0, 0);
        }
        // Objects on other sheets are recorded without being drawn: with sheet 2 drawn, an object
        // on 2 and one on 3 both enter the list, but only the first is drawn.
        highlighted_.push_back(object);
    }
    display->SetEmphasis(true, false);
    if (batch) {
        CurrentPort->EndDraw();
    }
}

bool DesignManagerView::IsSelectModeActive() const {
    const SchDisplayMgr* display = Display();
    // The stored switch alone is not enough: it can be on while the button is disabled, and the
    // mode then counts as inactive.
    return display != nullptr && display->GetThirdPanelSwitch() && buttonsDialog_ != nullptr &&
           buttonsDialog_->IsSelectEnabled();
}

void DesignManagerView::SetSelectMode(bool on) {
    if (SchDisplayMgr* display = Display()) {
        display->SetThirdPanelSwitch(on);
    }
    // Switching off ends here without effect on the selection, because ApplySelectMode returns at
    // once when the mode is inactive.
    ApplySelectMode();
}

void DesignManagerView::ApplySelectMode() {
    if (!IsSelectModeActive()) {
        return;
    }
    SelectTool* tool = SelectToolOf(GetDesign());
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A band or drag of the select tool owns the selection until it ends: taking the
    // selection away would take the band with it.
    if (tool->IsActive()) {
        return;
    }
    // Clearing first makes the collected objects replace the old selection instead of joining it.
    tool->DeselectAll(false, false, nullptr);
    std::vector<DrawObj*> objects;
    CollectObjects(DMVRequest::kSelectObjects, objects);
    DMVSelectObjects(objects);
}

void DesignManagerView::SetHighlightMode(bool on) {
    if (SchDisplayMgr* display = Display()) {
        display->SetEmphasis(on, true);
    }
    RedrawWholeView();
}

void DesignManagerView::SetZoomMode(bool on) {
    if (SchDisplayMgr* display = Display()) {
        display->SetPanelSwitch(on);
    }
    // Switching off leaves the view at its present zoom.
    if (on) {
        ZoomToObjects();
    }
}

void DesignManagerView::ApplyViewModes() {
    const SchDisplayMgr* display = Display();
    if (display == nullptr) {
        return;
    }
    // Zoom takes precedence: with both modes on, RefreshHighlight is not called.
    if (display->PanelSwitchQuery()) {
        ZoomToObjects();
    } else if (display->IsDimming()) {
        RefreshHighlight();
    }
}

void DesignManagerView::OnListSelectionChanged() {
    ApplySelectMode();
    ApplyViewModes();
}

// --- requests and commands ---

void DesignManagerView::BroadcastRequest(DMVRequest& request) {
    for (const auto& page : pages_) {
        page->HandleRequest(request);
    }
}

bool DesignManagerView::RunFrameCommand(uint32_t command) {
    SchDisplayMgr* display = Display();
    if (display == nullptr) {
        return false;
    }
    switch (command) {
        case kCmdPartsPage:
            // Page 0 holds the parts and page 1 the nets. The command counts as handled even when
            // its page is already shown, and before any page was shown (-1) it changes nothing.
            if (currentPage_ == 1) {
                ShowPage(0);
            }
            return true;
        case kCmdNetsPage:
            if (currentPage_ == 0) {
                ShowPage(1);
            }
            return true;
        case kCmdZoomMode:
            // The mode commands toggle by negating the state stored in the display settings, so
            // the panel keeps no copy that could differ from it.
            SetZoomMode(!display->PanelSwitchQuery());
            return true;
        case kCmdHighlightMode:
            SetHighlightMode(!display->IsDimming());
            return true;
        case kCmdSelectMode:
            SetSelectMode(!display->GetThirdPanelSwitch());
            return true;
        default:
            return false;
    }
}
