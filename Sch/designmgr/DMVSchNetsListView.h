// The nets page of the schematic design manager: net classes over nets over net nodes, each
// list filtering the one below it, and the request chain from the nodes list upward.
#pragma once

#include "Sch/designmgr/DMVPageView.h"

class DMVSchNetClassesList;
class DMVSchNetNodesList;
class DMVSchNetsList;

class DMVSchNetsListView : public DMVPageView {
public:
    DMVSchNetsListView(DesignManagerView* panel, SchDesign* design);
    ~DMVSchNetsListView() override;

    DMVSchNetClassesList* GetNetClassesList() const;
    DMVSchNetsList* GetNetsList() const;
    DMVSchNetNodesList* GetNetNodesList() const;
};
