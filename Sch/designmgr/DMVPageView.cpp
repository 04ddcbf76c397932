// A page of the schematic design manager.
#include "Sch/designmgr/DMVPageView.h"

#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVListSplitter.h"

DMVPageView::DMVPageView(DesignManagerView* panel, SchDesign* design)
    : panel_(panel), design_(design) {}

DMVPageView::~DMVPageView() {
    for (Row& row : rows_) {
        row.list.reset();
    }
    splitter_.reset();
    DestroyUnmapped();
}

bool DMVPageView::CreatePage(plat::Window*, const plat::Rect&) {
    return false;
}

DMVListControl* DMVPageView::GetList(int32_t row) const {
    return row >= 0 && row < kRowCount ? rows_[row].list.get() : nullptr;
}

void DMVPageView::FocusChild() {}

void DMVPageView::RefreshLists() {}

void DMVPageView::SetRow(int32_t row, std::unique_ptr<DMVListControl> list,
                         DMVRequestHandler* handler, int32_t heightEntry) {
    if (row < 0 || row >= kRowCount) {
        return;
    }
    rows_[row] = Row{std::move(list), handler, heightEntry};
}

int32_t DMVPageView::RowHeight(int32_t row) const {
    return DMVListSplitter::DefaultRowHeight(row);
}
