// The parts page of the schematic design manager.
#include "Sch/designmgr/DMVPartsListView.h"

#include <memory>
#include <utility>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DMVSheetsList.h"

// Builds the three stacked lists of the page and hands them to the base view as rows 0, 1 and 2.
// The getters cast a row back to its concrete list without a runtime check, so a change to the row
// order here must be made in them as well.
DMVPartsListView::DMVPartsListView(DesignManagerView* panel, SchDesign* design)
    : DMVPageView(panel, design) {
    auto sheets = std::make_unique<DMVSheetsList>();
    auto parts = std::make_unique<DMVPartsList>();
    auto pins = std::make_unique<DMVComponentPinsList>();
    // Handler pointers and heights are taken before the moves below, because a moved-from
    // unique_ptr is null.
    DMVRequestHandler* handlers[] = {sheets.get(), parts.get(), pins.get()};
    const int32_t heights[] = {sheets->GetSlots().heightEntry, parts->GetSlots().heightEntry,
                               pins->GetSlots().heightEntry};
    SetRow(0, std::move(sheets), handlers[0], heights[0]);
    SetRow(1, std::move(parts), handlers[1], heights[1]);
    SetRow(2, std::move(pins), handlers[2], heights[2]);
}

DMVPartsListView::~DMVPartsListView() = default;

DMVSheetsList* DMVPartsListView::GetSheetsList() const {
    return static_cast<DMVSheetsList*>(GetList(0));
}

DMVPartsList* DMVPartsListView::GetPartsList() const {
    return static_cast<DMVPartsList*>(GetList(1));
}

DMVComponentPinsList* DMVPartsListView::GetPinsList() const {
    return static_cast<DMVComponentPinsList*>(GetList(2));
}
