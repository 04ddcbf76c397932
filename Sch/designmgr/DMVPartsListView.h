// The parts page of the schematic design manager: sheets over parts over component pins, each
// list filtering the one below it, and the request chain from the pins list upward.
#pragma once

#include "Sch/designmgr/DMVPageView.h"

class DMVComponentPinsList;
class DMVPartsList;
class DMVSheetsList;

class DMVPartsListView : public DMVPageView {
public:
    DMVPartsListView(DesignManagerView* panel, SchDesign* design);
    ~DMVPartsListView() override;

    DMVSheetsList* GetSheetsList() const;
    DMVPartsList* GetPartsList() const;
    DMVComponentPinsList* GetPinsList() const;
};
