// The pages of the design manager.
#include "Pcb/designmgr/DMVListPage.h"

#include <algorithm>

#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetClassesList.h"
#include "Pcb/designmgr/DMVNetNodesList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DMVRoomsList.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/rooms/Room.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/Assert.h"

// Builds a page of three chained lists and answers which board objects the user's selection stands
// for. CreatePage makes the windows, attaches each list to the next one down as its detail, and
// hands the stack to the splitter. The two concrete pages choose the lists for the three slots and
// turn a selection into objects. Both ask the detail list first, then the middle one, then the
// master, so the narrowest selection wins. Their static casts rely on the list types passed in
// their own constructors.
DMVListPage::DMVListPage(PcbDesign* design, std::unique_ptr<DMVBoardList> master,
                         std::unique_ptr<DMVBoardList> middle, std::unique_ptr<DMVBoardList> detail)
    : design_(design) {
    ZASSERT(design != nullptr);
    lists_[0] = std::move(master);
    lists_[1] = std::move(middle);
    lists_[2] = std::move(detail);
}

// The lists are reset by hand so that they are gone before DestroyUnmapped runs; left to the
// member destructors they would outlive that call.
DMVListPage::~DMVListPage() {
    for (auto& list : lists_) {
        list.reset();
    }
    DestroyUnmapped();
}

DMVBoardList* DMVListPage::GetList(int32_t row) const {
    return row >= 0 && row < 3 ? lists_[row].get() : nullptr;
}

// On failure nothing has been attached and focusList_ is still null, so FocusList does nothing on
// a page that was only partly created.
bool DMVListPage::CreatePage(plat::Window* parent, const plat::Rect& rect) {
    if (!Create(parent, rect, true)) {
        return false;
    }
    const plat::Rect client = ClientRect();
    for (int32_t i = 0; i < 3; ++i) {
        // The width is never below 100: a client area 60 wide gives 100, one 640 wide gives 640.
        // All lists start at the same spot; SetRows and LayoutRows follow once all exist.
        if (!lists_[i]->CreateList(this, {0, 0, std::max(client.right, 100), 100})) {
            return false;
        }
        // The list gets the address of focusList_, not its value, so a change made through it is
        // what FocusList and GetFocusList see.
        lists_[i]->SetFocusTarget(&focusList_);
    }
    lists_[0]->Attach(design_, lists_[1].get());
    lists_[1]->Attach(design_, lists_[2].get());
    lists_[2]->Attach(design_, nullptr);
    focusList_ = lists_[0].get();
    // The stored height is looked up by the list's kind plus 6, not by its row, so the top lists
    // of the two pages need not share one setting.
    SetRows({lists_[0].get(), lists_[1].get(), lists_[2].get()}, [this](int32_t row) {
        const PcbDisplayMgr* display = DMVBoardList::Display();
        return display != nullptr ? display->GetPanelSize(lists_[row]->GetKind() + 6)
                                  : DefaultRowHeight(row);
    });
    LayoutRows();
    return true;
}

void DMVListPage::Refresh() {
    lists_[0]->Refresh();
}

void DMVListPage::FocusList() {
    if (focusList_ != nullptr) {
        focusList_->FocusFirstSelected();
    }
}

DMVComponentsListView::DMVComponentsListView(PcbDesign* design)
    : DMVListPage(design, std::make_unique<DMVRoomsList>(), std::make_unique<DMVComponentsList>(),
                  std::make_unique<DMVComponentPadsList>()) {}

void DMVComponentsListView::GetSelectedObjects(std::vector<DrawObj*>& objects) {
    objects.clear();
    auto* rooms = static_cast<DMVRoomsList*>(lists_[0].get());
    auto* components = static_cast<DMVComponentsList*>(lists_[1].get());
    auto* pads = static_cast<DMVComponentPadsList*>(lists_[2].get());
    // With two pads and one component selected, the result is the two pads alone.
    if (pads->GetSelectedCount() > 0) {
        for (PadVia* pad : pads->GetSelectedPads()) {
            objects.push_back(pad);
        }
    } else if (components->GetSelectedCount() > 0) {
        for (Pattern* c : components->GetSelectedComponents()) {
            objects.push_back(c);
        }
    } else if (rooms->GetSelectedCount() > 0) {
        // A room selection yields the components first and then the rooms themselves: five
        // components in one selected room give six objects.
        for (Pattern* c : rooms->GetComponentsOfSelectedRooms()) {
            objects.push_back(c);
        }
        for (Room* room : rooms->GetSelectedRooms()) {
            objects.push_back(room);
        }
    }
}

DMVNetsListView::DMVNetsListView(PcbDesign* design)
    : DMVListPage(design, std::make_unique<DMVNetClassesList>(), std::make_unique<DMVNetsList>(),
                  std::make_unique<DMVNetNodesList>()) {}

void DMVNetsListView::GetSelectedObjects(std::vector<DrawObj*>& objects) {
    objects.clear();
    auto* classes = static_cast<DMVNetClassesList*>(lists_[0].get());
    auto* nets = static_cast<DMVNetsList*>(lists_[1].get());
    auto* nodes = static_cast<DMVNetNodesList*>(lists_[2].get());
    if (nodes->GetSelectedCount() > 0) {
        objects = nodes->GetSelectedMembers();
    } else if (nets->GetSelectedCount() > 0) {
        objects = nets->GetSelectedMembers();
    } else if (classes->GetSelectedCount() > 0) {
        objects = classes->GetSelectedMembers();
    }
}
