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
#include "platform/framework/Message.h"
#include "platform/framework/Window.h"

DMVListPage::DMVListPage(PcbDesign* design, std::unique_ptr<DMVBoardList> master,
                         std::unique_ptr<DMVBoardList> middle, std::unique_ptr<DMVBoardList> detail)
    : design_(design) {
    ZASSERT(design != nullptr);
    lists_[0] = std::move(master);
    lists_[1] = std::move(middle);
    lists_[2] = std::move(detail);
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        Layout();
        return int64_t{0};
    });
    MapMessage(plat::kMsgLeftDown, [this](const plat::Message& m) {
        const int32_t y = plat::PointY(m.second);
        draggedBar_ = BarAt(y);
        if (draggedBar_ >= 0) {
            // The bar keeps the place where it was taken under the pointer.
            grabOffset_ = y - lists_[draggedBar_]->GetRect().bottom;
            plat::SetCapture(this);
        }
        return int64_t{0};
    });
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) {
        if (draggedBar_ >= 0) {
            MoveBar(draggedBar_, plat::PointY(m.second) - grabOffset_);
        }
        return int64_t{0};
    });
    MapMessage(plat::kMsgLeftUp, [this](const plat::Message& m) {
        if (draggedBar_ >= 0) {
            MoveBar(draggedBar_, plat::PointY(m.second) - grabOffset_);
            draggedBar_ = -1;
            if (plat::CaptureWindow() == this) {
                plat::ReleaseCapture();
            }
        }
        return int64_t{0};
    });
}

DMVListPage::~DMVListPage() {
    for (auto& list : lists_) {
        list.reset();
    }
    DestroyUnmapped();
}

DMVBoardList* DMVListPage::GetList(int32_t row) const {
    return row >= 0 && row < 3 ? lists_[row].get() : nullptr;
}

bool DMVListPage::CreatePage(plat::Window* parent, const plat::Rect& rect) {
    if (!Create(parent, rect, true)) {
        return false;
    }
    const plat::Rect client = ClientRect();
    for (int32_t i = 0; i < 3; ++i) {
        if (!lists_[i]->CreateList(this, {0, 0, std::max(client.right, 100), 100})) {
            return false;
        }
        lists_[i]->SetFocusTarget(&focusList_);
    }
    lists_[0]->Attach(design_, lists_[1].get());
    lists_[1]->Attach(design_, lists_[2].get());
    lists_[2]->Attach(design_, nullptr);
    focusList_ = lists_[0].get();
    Layout();
    return true;
}

void DMVListPage::Layout() {
    const plat::Rect client = ClientRect();
    const PcbDisplayMgr* display = DMVBoardList::Display();
    int32_t heights[3] = {100, 300, 150};
    for (int32_t i = 0; i < 3; ++i) {
        if (display != nullptr) {
            heights[i] = std::max(1, display->GetPanelSize(lists_[i]->GetKind() + 6));
        }
    }
    const int32_t total = heights[0] + heights[1] + heights[2];
    const int32_t space = std::max(client.bottom - 2 * kBarHeight, 0);
    int32_t top = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t h = i == 2 ? std::max(client.bottom - top, 0)
                                 : static_cast<int32_t>(int64_t{space} * heights[i] / total);
        lists_[i]->SetRect({0, top, client.right, top + h});
        top += h + kBarHeight;
    }
}

int32_t DMVListPage::BarAt(int32_t y) const {
    for (int32_t bar = 0; bar < 2; ++bar) {
        const int32_t top = lists_[bar]->GetRect().bottom;
        if (y >= top && y < top + kBarHeight) {
            return bar;
        }
    }
    return -1;
}

void DMVListPage::MoveBar(int32_t bar, int32_t y) {
    // The bar stays between the top of the list above and the bottom of the list below.
    DMVBoardList& above = *lists_[bar];
    DMVBoardList& below = *lists_[bar + 1];
    const plat::Rect upper = above.GetRect();
    const plat::Rect lower = below.GetRect();
    const int32_t split = std::clamp(y, upper.top, std::max(upper.top, lower.bottom - kBarHeight));
    above.SetRect({upper.left, upper.top, upper.right, split});
    below.SetRect({lower.left, split + kBarHeight, lower.right, lower.bottom});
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
    if (pads->GetSelectedCount() > 0) {
        for (PadVia* pad : pads->GetSelectedPads()) {
            objects.push_back(pad);
        }
    } else if (components->GetSelectedCount() > 0) {
        for (Pattern* c : components->GetSelectedComponents()) {
            objects.push_back(c);
        }
    } else if (rooms->GetSelectedCount() > 0) {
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
