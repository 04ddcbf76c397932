// The nets page of the schematic design manager.
#include "Sch/designmgr/DMVSchNetsListView.h"

#include <memory>
#include <utility>

#include "Sch/designmgr/DMVSchNetClassesList.h"
#include "Sch/designmgr/DMVSchNetNodesList.h"
#include "Sch/designmgr/DMVSchNetsList.h"

// Builds the three lists of the page and hands them over as rows 0 to 2; the getters cast the same
// rows back to their concrete types, so the row order here and the indexes there must change
// together.
DMVSchNetsListView::DMVSchNetsListView(DesignManagerView* panel, SchDesign* design)
    : DMVPageView(panel, design) {
    auto classes = std::make_unique<DMVSchNetClassesList>();
    auto nets = std::make_unique<DMVSchNetsList>();
    auto nodes = std::make_unique<DMVSchNetNodesList>();
    // Handler pointers and heights are read before the lists are moved into their rows, since a
    // moved-from unique_ptr is null and could no longer be asked for either.
    DMVRequestHandler* handlers[] = {classes.get(), nets.get(), nodes.get()};
    const int32_t heights[] = {classes->GetSlots().heightEntry, nets->GetSlots().heightEntry,
                               nodes->GetSlots().heightEntry};
    SetRow(0, std::move(classes), handlers[0], heights[0]);
    SetRow(1, std::move(nets), handlers[1], heights[1]);
    SetRow(2, std::move(nodes), handlers[2], heights[2]);
}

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
