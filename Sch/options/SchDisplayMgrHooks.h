// The display seam of the schematic objects, answered by the current schematic display
// manager: the screen settings, or the print settings while printing. The shared display
// services come from the current display manager as for every drawing object.
#pragma once

#include <cstdint>
#include <string>

#include "Sch/objects/SchObjectHooks.h"
#include "cmn/view/CurrentDisplayHooks.h"

class SchDisplayMgrHooks : public SchDisplayHooks {
public:
    bool IsDimming() override { return shared_.IsDimming(); }
    plat::Colour DimColor(plat::Colour colour) override { return shared_.DimColor(colour); }
    bool IsMergeDrawing() override { return shared_.IsMergeDrawing(); }
    bool IsOutlineOnly() override { return shared_.IsOutlineOnly(); }
    plat::Colour BackgroundColor() override { return shared_.BackgroundColor(); }
    plat::Colour SelectionColor() override { return shared_.SelectionColor(); }
    plat::Colour PaletteColor(uint8_t number) override { return shared_.PaletteColor(number); }
    // The schematic shows no fixed objects.
    bool ShowsFixedObjects() override { return false; }
    plat::Colour GetLayerColor(int16_t layer, int32_t itemKind) override {
        return shared_.GetLayerColor(layer, itemKind);
    }

    plat::Colour SymbolGraphicsColor() override;
    plat::Colour SymbolAttributeColor() override;
    bool ShowsUnconnectedPins() override;
    plat::Colour UnconnectedPinColor() override;
    bool DrawsTrueWidthLines() override;
    bool ShowsDefaultDesignators() override;
    plat::Colour NetNameColor() override;
    // The text style and the offset of the display settings' text-style override.
    std::string CrossRefStyleName() override;
    AppPoint CrossRefOffset() override;

private:
    CurrentDisplayHooks shared_;
};

// Unless another is installed; the display managers install it when they are made.
void InstallSchDisplayHooks();
