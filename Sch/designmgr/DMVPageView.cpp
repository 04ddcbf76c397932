// A page of the schematic design manager.
#include "Sch/designmgr/DMVPageView.h"

#include <algorithm>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVListSplitter.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"

namespace {

constexpr int32_t kDefaultListHeight = 150;

}  // namespace

DMVPageView::DMVPageView(DesignManagerView* panel, SchDesign* design)
    : panel_(panel), design_(design) {
    ZASSERT(design != nullptr);
    // The splitter fills the page.
    MapMessage(plat::kMsgSize, [this](const plat::Message&) {
        if (splitter_ != nullptr) {
            splitter_->SetRect(ClientRect());
        }
        return int64_t{0};
    });
    MapMessage(plat::kMsgSetFocus, [this](const plat::Message&) {
        FocusChild();
        return int64_t{0};
    });
}

DMVPageView::~DMVPageView() {
    for (Row& row : rows_) {
        row.list.reset();
    }
    splitter_.reset();
    DestroyUnmapped();
}

void DMVPageView::SetRow(int32_t row, std::unique_ptr<DMVListControl> list,
                         DMVRequestHandler* handler, int32_t heightEntry) {
    if (row < 0 || row >= kRowCount) {
        ZASSERT_FAILED();
        return;
    }
    rows_[row] = Row{std::move(list), handler, heightEntry};
}

DMVListControl* DMVPageView::GetList(int32_t row) const {
    return row >= 0 && row < kRowCount ? rows_[row].list.get() : nullptr;
}

int32_t DMVPageView::RowHeight(int32_t row) const {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    const int32_t stored =
        display != nullptr ? display->GetListSetting(rows_[row].heightEntry) : 0;
    // A stored height comes from the settings file: one that is no height takes the default.
    return stored > 0 ? std::min(stored, DMVListSplitter::kMaxRowHeight) : kDefaultListHeight;
}

bool DMVPageView::CreatePage(plat::Window* parent, const plat::Rect& rect) {
    if (design_ == nullptr || !Create(parent, rect, true)) {
        return false;
    }
    splitter_ = std::make_unique<DMVListSplitter>();
    if (!splitter_->Create(this, ClientRect(), true)) {
        return false;
    }
    std::array<plat::Window*, kRowCount> windows{};
    for (int32_t i = 0; i < kRowCount; ++i) {
        DMVListControl* list = rows_[i].list.get();
        if (list == nullptr || rows_[i].handler == nullptr ||
            !list->CreateList(splitter_.get(), {0, 0, kInitialListWidth, RowHeight(i)})) {
            return false;
        }
        windows[i] = list;
    }
    // Each list drives the one below it.
    for (int32_t i = 0; i < kRowCount; ++i) {
        rows_[i].list->Attach(design_, i + 1 < kRowCount ? rows_[i + 1].list.get() : nullptr);
    }
    focusChild_ = rows_[0].list.get();
    // A list that loses the focus gets it back when the page next gets it.
    for (Row& row : rows_) {
        row.list->SetFocusLostHandler([this](DMVListControl* list) { focusChild_ = list; });
    }
    // A request offered to the page goes to the bottom list first and travels upward.
    SetNextHandler(rows_[2].handler);
    rows_[2].handler->SetNextHandler(rows_[1].handler);
    rows_[1].handler->SetNextHandler(rows_[0].handler);
    rows_[0].handler->SetNextHandler(nullptr);
    splitter_->SetRows(windows, [this](int32_t row) { return RowHeight(row); });
    splitter_->SetRect(ClientRect());
    splitter_->LayoutRows();
    return true;
}

void DMVPageView::FocusChild() {
    if (focusChild_ != nullptr) {
        focusChild_->FocusFirstSelected();
    }
}

void DMVPageView::RefreshLists() {
    for (Row& row : rows_) {
        if (row.list != nullptr) {
            row.list->Refresh();
        }
    }
}
