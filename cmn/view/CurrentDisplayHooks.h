// The display services that lines and arcs draw with, answered by the current display
// manager. Net colours and names stay with the net manager: a program derives from this to
// answer them.
#pragma once

#include "cmn/drawobjects/Line.h"

class CurrentDisplayHooks : public DisplayMgrHooks {
public:
    bool IsDimming() override;
    plat::Colour DimColor(plat::Colour colour) override;
    bool IsMergeDrawing() override;
    bool IsOutlineOnly() override;
    plat::Colour BackgroundColor() override;
    plat::Colour SelectionColor() override;
    plat::Colour PaletteColor(uint8_t number) override;
    bool ShowsFixedObjects() override;
    plat::Colour FixedColor() override;
    plat::Colour GetLayerColor(int16_t layer, int32_t itemKind) override;
};
