// The board polygon (kind 73): a copper or graphic area on one layer, on a net or none,
// optionally a net tie; records 136 and 11. It adds its cloning, menu and modify dialog to the
// board polygon base.
#pragma once

#include "Pcb/objects/VPcbPolyObj.h"

class PcbPoly : public VPcbPolyObj {
public:
    PcbPoly();
    ~PcbPoly() override;

    // A board polygon is never fixed.
    void SetFixed(uint8_t) override {}
    DrawObj* Clone() const override;
    // A copy outside any net and tie.
    DrawObj* Duplicate() const override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;

    // The copper-tie group the connectivity checks give a tie polygon they reach; 0 none.
    int32_t tieGroup = 0;

protected:
    // The board polygon sheet.
    int32_t RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                bool selectionMode) override;
};
