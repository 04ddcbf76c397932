// The nets page of the schematic design manager.
#include "Sch/designmgr/DMVSchNetsListView.h"

#include <memory>

#include "Sch/designmgr/DMVSchNetClassesList.h"
#include "Sch/designmgr/DMVSchNetNodesList.h"
#include "Sch/designmgr/DMVSchNetsList.h"

DMVSchNetsListView::DMVSchNetsListView(SchDesign* design)
    : DMVSchListPage(design, std::make_unique<DMVSchNetClassesList>(),
                     std::make_unique<DMVSchNetsList>(), std::make_unique<DMVSchNetNodesList>()) {}

DMVSchNetsListView::~DMVSchNetsListView() = default;

DMVSchNetClassesList* DMVSchNetsListView::GetNetClassesList() const {
    return static_cast<DMVSchNetClassesList*>(GetList(0));
}

DMVSchNetsList* DMVSchNetsListView::GetNetsList() const {
    return static_cast<DMVSchNetsList*>(GetList(1));
}

DMVSchNetNodesList* DMVSchNetsListView::GetNetNodesList() const {
    return static_cast<DMVSchNetNodesList*>(GetList(2));
}
