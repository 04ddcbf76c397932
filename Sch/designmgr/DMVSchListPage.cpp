// The pages of the schematic design manager.
#include "Sch/designmgr/DMVSchListPage.h"

#include <algorithm>

#include "Sch/designmgr/DMVSchList.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "gen/Assert.h"

// Owns three lists stacked on one page and wires them in both directions: selections filter
// downward, requests climb from the bottom list to the top. Construction only stores the lists;
// CreatePage must succeed before they have windows, a design and links to each other.
DMVSchListPage::DMVSchListPage(SchDesign* design, std::unique_ptr<DMVSchList> top,
                               std::unique_ptr<DMVSchList> middle,
                               std::unique_ptr<DMVSchList> bottom)
    : design_(design) {
    ZASSERT(design != nullptr);
    lists_[0] = std::move(top);
    lists_[1] = std::move(middle);
    lists_[2] = std::move(bottom);
}

DMVSchListPage::~DMVSchListPage() {
    // The lists are destroyed from top to bottom while the page's own window still exists; that
    // window goes last.
    for (auto& list : lists_) {
        list.reset();
    }
    DestroyUnmapped();
}

DMVSchList* DMVSchListPage::GetList(int32_t row) const {
    return row >= 0 && row < 3 ? lists_[static_cast<size_t>(row)].get() : nullptr;
}

bool DMVSchListPage::CreatePage(plat::Window* parent, const plat::Rect& rect) {
    if (design_ == nullptr || !Create(parent, rect, true)) {
        return false;
    }
    const plat::Rect client = ClientRect();
    // A missing list or a failed creation ends the set-up here, so the wiring below can use all
    // three pointers unchecked. The width is at least 100: a client area 60 wide still gives 100.
    for (auto& list : lists_) {
        if (list == nullptr || !list->CreateList(this, {0, 0, std::max(client.right, 100), 100})) {
            return false;
        }
    }
    // The upper list drives what the lower one shows.
    lists_[0]->Attach(design_, lists_[1].get());
    lists_[1]->Attach(design_, lists_[2].get());
    lists_[2]->Attach(design_, nullptr);
    focusList_ = lists_[0].get();
    // A request is offered to the bottom list first and travels upward.
    SetNextHandler(lists_[2].get());
    lists_[2]->SetNextHandler(lists_[1].get());
    lists_[1]->SetNextHandler(lists_[0].get());
    lists_[0]->SetNextHandler(nullptr);
    SetRows({lists_[0].get(), lists_[1].get(), lists_[2].get()}, [this](int32_t row) {
        const SchDisplayMgr* display = DMVSchList::Display();
        // The row number picks the list whose height entry is read; without display settings the
        // default height applies.
        return display != nullptr
                   ? display->GetListSetting(lists_[static_cast<size_t>(row)]->GetSlots().heightEntry)
                   : DefaultRowHeight(row);
    });
    LayoutRows();
    return true;
}

void DMVSchListPage::FocusList() {
    if (focusList_ != nullptr) {
        focusList_->FocusFirstSelected();
    }
}

void DMVSchListPage::Refresh() {
    lists_[0]->Refresh();
}
