// The parts page of the schematic design manager.
#include "Sch/designmgr/DMVPartsListView.h"

#include <memory>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DMVSheetsList.h"

DMVPartsListView::DMVPartsListView(SchDesign* design)
    : DMVSchListPage(design, std::make_unique<DMVSheetsList>(), std::make_unique<DMVPartsList>(),
                     std::make_unique<DMVComponentPinsList>()) {}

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
