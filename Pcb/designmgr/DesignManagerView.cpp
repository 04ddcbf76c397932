// The design manager view of a board.
#include "Pcb/designmgr/DesignManagerView.h"

#include <algorithm>

#include "Pcb/designmgr/DMVButtonsDialog.h"
#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVListPage.h"
#include "Pcb/designmgr/DMVNetClassesList.h"
#include "Pcb/designmgr/DMVNetNodesList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DMVRoomsList.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"

// Builds the panel window of one board and links its lists to the board. The button bar and the
// two pages are made as objects first and get their windows once this window exists; then the page
// remembered in the display settings is shown. A change of selection goes out through
// ApplySelectionToBoard, while UpdateEmphasis collects the objects to be drawn undimmed. Both go
// by the page shown, so currentPage has to be right before either runs. The panel options live in
// the shared display settings, not in this view.
DesignManagerView::DesignManagerView(plat::Window* parent, PcbDesign* owner)
    : buttonsDialog(std::make_unique<DMVButtonsDialog>(this)),
      componentsPage(std::make_unique<DMVComponentsListView>(owner)),
      netsPage(std::make_unique<DMVNetsListView>(owner)),
      design(owner) {
    // Members are set up in the order they are declared, so design is filled after the bar and the
    // pages. That is why the pages are given owner, and why the bar's constructor must not yet use
    // the view it receives.
    ZASSERT(owner != nullptr);
    // Mapped before Create, so a size message that comes while the window is being made already
    // reaches Layout. The objects Layout calls exist by then.
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        Layout();
        return int64_t{0};
    });
    MapMessage(plat::kMsgCommand, [this](const plat::Message& m) -> int64_t {
        return buttonsDialog->RunCommand(plat::CommandIdOf(m.first)) ? 1 : DefaultMessage(m);
    });
    plat::Rect rect{0, 0, 220, 600};
    if (parent != nullptr) {
        rect = parent->ClientRect();
        // Keeps a usable size under a very small parent: a client area of 60 by 500 gives a view
        // of 100 by 500.
        rect.right = std::max(rect.right, 100);
        rect.bottom = std::max(rect.bottom, 200);
    }
    if (!Create(parent, rect, true)) {
        ZASSERT_FAILED();
        return;
    }
    SetText("Design Manager View");
    const plat::Rect client = ClientRect();
    const plat::Rect pages{0, kButtonsHeight, client.right, client.bottom};
    // Stops at the first failure, so a page that cannot be made leaves what follows it without a
    // window and created_ false.
    created_ = componentsPage->CreatePage(this, pages) && netsPage->CreatePage(this, pages) &&
               buttonsDialog->CreateBar(this, {0, 0, client.right, kButtonsHeight});
    ZASSERT(created_);
    const PcbDisplayMgr* display = DMVBoardList::Display();
    ShowPage(display != nullptr && display->GetPanelSwitch2() ? 1 : 0);
}

DesignManagerView::~DesignManagerView() {
    // The bar and the pages go first, while the window they were created under still exists.
    buttonsDialog.reset();
    componentsPage.reset();
    netsPage.reset();
    DestroyUnmapped();
}

void DesignManagerView::Layout() {
    const plat::Rect client = ClientRect();
    buttonsDialog->SetRect({0, 0, client.right, kButtonsHeight});
    const plat::Rect pages{0, kButtonsHeight, client.right,
                           std::max(client.bottom, kButtonsHeight)};
    componentsPage->SetRect(pages);
    netsPage->SetRect(pages);
}

void DesignManagerView::RedrawIfOptionsNeed() {
    const PcbDisplayMgr* display = DMVBoardList::Display();
    if (display != nullptr && (display->IsPanelFlag1Active() || display->IsDimming())) {
        // With no view manager, or one of another type, the cast gives null and the redraw is
        // skipped.
        if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
            views->OnDesignManagerSelection(false);
        }
    }
}

void DesignManagerView::ShowPage(int32_t page) {
    if (page != 0 && page != 1) {
        ZASSERT_FAILED();
        return;
    }
    componentsPage->Show(page == 0 ? plat::kShow : plat::kShowHide);
    netsPage->Show(page == 1 ? plat::kShow : plat::kShowHide);
    // Must be set before the redraw below, because the selected objects are read through
    // currentPage. The redraw would otherwise go by the page just hidden.
    currentPage = page == 0 ? static_cast<DMVListPage*>(componentsPage.get()) : netsPage.get();
    RedrawIfOptionsNeed();
    if (PcbDisplayMgr* display = DMVBoardList::Display()) {
        display->SetPanelSwitch2(page == 1);
    }
}

int32_t DesignManagerView::CurrentPage() const {
    return currentPage == componentsPage.get() ? 0 : 1;
}

void DesignManagerView::RefreshLists() {
    componentsPage->Refresh();
    netsPage->Refresh();
}

void DesignManagerView::FocusCurrentPage() {
    if (currentPage != nullptr) {
        currentPage->FocusList();
    }
}

void DesignManagerView::Activate() {
    // The view takes the focus first and the page's list after it, so the list ends up with it.
    // Before any page is shown, the view keeps it.
    plat::SetFocus(this);
    FocusCurrentPage();
}

// Tells whether the selection differs from the one seen at the last call, by anyone:
// UpdateEmphasis calls this too, so a later caller may get false for a selection it has not seen
// yet. Order counts, so the same objects in another order are a change. The method does not clear
// the vector, so pass an empty one.
bool DesignManagerView::GetSelectedObjects(std::vector<DrawObj*>& objects) {
    if (currentPage != nullptr) {
        currentPage->GetSelectedObjects(objects);
    }
    if (objects == lastSelectedObjects) {
        return false;
    }
    lastSelectedObjects = objects;
    return true;
}

bool DesignManagerView::UpdateEmphasis() {
    // The old set is kept aside before it is rebuilt, so objects that lose their emphasis can
    // still be repainted. With both options off the new set stays empty and the result is false,
    // yet the previous objects remain listed until the next call.
    previousEmphasis.clear();
    for (const DrawObj* object : emphasisSet) {
        // The set holds the board's own objects, which the view manager repaints.
        previousEmphasis.push_back(const_cast<DrawObj*>(object));
    }
    emphasisSet.clear();
    const PcbDisplayMgr* display = DMVBoardList::Display();
    if (display != nullptr && (display->IsDimming() || display->IsPanelFlag1Active())) {
        std::vector<DrawObj*> current;
        GetSelectedObjects(current);
        emphasisSet.insert(current.begin(), current.end());
    }
    return !emphasisSet.empty();
}

bool DesignManagerView::IsCrossSelectActive() {
    const PcbDisplayMgr* display = DMVBoardList::Display();
    return display != nullptr && display->GetPanelFlag2() && buttonsDialog->IsCrossSelectEnabled();
}

void DesignManagerView::SetCrossSelect(bool on) {
    if (PcbDisplayMgr* display = DMVBoardList::Display()) {
        display->SetPanelFlag2(on);
    }
    // Called for off as well: the buttons are brought up to date, and the board's selection is
    // then left as it is.
    ApplySelectionToBoard();
}

void DesignManagerView::SetDimUnselected(bool on) {
    if (PcbDisplayMgr* display = DMVBoardList::Display()) {
        display->SetDimming(on, true);
    }
    // Redraws in both directions, since switching dimming off has to bring the dimmed objects
    // back.
    if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
        views->OnDesignManagerSelection(false);
    }
}

void DesignManagerView::SetZoomToSelection(bool on) {
    if (PcbDisplayMgr* display = DMVBoardList::Display()) {
        display->SetPanelFlag1(on);
    }
    // Switching the option off leaves the picture as it stands, so only switching it on calls the
    // view manager.
    if (on) {
        if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
            views->OnDesignManagerSelection(false);
        }
    }
}

void DesignManagerView::ApplySelectionToBoard() {
    buttonsDialog->UpdateButtons();
    if (!IsCrossSelectActive()) {
        return;
    }
    SelectTool* tool = SelectToolOf(design);
    if (tool == nullptr || design->GetObserverMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The old board selection is dropped and announced before the panel's own is made, so what was
    // selected earlier on the board is not mixed into it.
    tool->DeselectAll(false, true, nullptr);
    design->GetObserverMgr()->Notify(new AllObjectSelectionChangedEvent(false));
    if (CurrentPage() == 1) {
        // The middle list of the page wins over its master list. With two nets chosen the nets
        // list selects; with none, the net classes list does. Components and rooms work the same
        // way.
        if (GetNetsList()->GetSelectedCount() > 0) {
            GetNetsList()->RunCommand(34059);
        } else {
            GetNetClassesList()->RunCommand(34043);
        }
    } else if (GetComponentsList()->GetSelectedCount() > 0) {
        GetComponentsList()->RunCommand(34004);
    } else {
        GetRoomsList()->RunCommand(34028);
    }
}

bool DesignManagerView::RunFrameCommand(uint32_t command) {
    const PcbDisplayMgr* display = DMVBoardList::Display();
    switch (command) {
        case 33083:
            // Asking for the page already shown does nothing but still counts as handled.
            if (CurrentPage() == 1) {
                ShowPage(0);
            }
            return true;
        case 33084:
            if (CurrentPage() == 0) {
                ShowPage(1);
            }
            return true;
        case 33085:
            // These three commands flip an option from its present state. Missing display settings
            // count as off, so the request is then to switch on.
            SetZoomToSelection(display == nullptr || !display->IsPanelFlag1Active());
            return true;
        case 33086:
            SetDimUnselected(display == nullptr || !display->IsDimming());
            return true;
        case 33087:
            SetCrossSelect(display == nullptr || !display->GetPanelFlag2());
            return true;
        case 32971:
            Activate();
            return true;
        default:
            return false;
    }
}

DMVRoomsList* DesignManagerView::GetRoomsList() const {
    // The cast is unchecked, so the page must hold its lists in this order: rooms 0, components 1,
    // pads 2.
    return static_cast<DMVRoomsList*>(componentsPage->GetList(0));
}
DMVComponentsList* DesignManagerView::GetComponentsList() const {
    return static_cast<DMVComponentsList*>(componentsPage->GetList(1));
}
DMVComponentPadsList* DesignManagerView::GetPadsList() const {
    return static_cast<DMVComponentPadsList*>(componentsPage->GetList(2));
}
DMVNetClassesList* DesignManagerView::GetNetClassesList() const {
    // The nets page needs its own fixed order in the same way: net classes 0, nets 1, net nodes 2.
    return static_cast<DMVNetClassesList*>(netsPage->GetList(0));
}
DMVNetsList* DesignManagerView::GetNetsList() const {
    return static_cast<DMVNetsList*>(netsPage->GetList(1));
}
DMVNetNodesList* DesignManagerView::GetNetNodesList() const {
    return static_cast<DMVNetNodesList*>(netsPage->GetList(2));
}

DMVListControl* DesignManagerView::GetListOfKind(int32_t kind) const {
    if (kind >= 0 && kind < 3) {
        return componentsPage->GetList(kind);
    }
    if (kind >= 3 && kind < 6) {
        // Kinds run on across the two pages: kind 4 is list 1 of the nets page. A kind outside 0
        // to 5 gives null.
        return netsPage->GetList(kind - 3);
    }
    return nullptr;
}
