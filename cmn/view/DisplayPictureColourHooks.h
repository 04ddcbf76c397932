// The colours a picture draws in, from the program's display services: the selection, highlight,
// override and layer colours, dimming and merged drawing of the current display manager.
#pragma once

#include "cmn/drawobjects/DrawMetaFile.h"

class DisplayPictureColourHooks : public PictureColourHooks {
public:
    plat::Colour SelectionColour() override;
    plat::Colour PaletteColour(int32_t index) override;
    bool UseOverrideColour() override;
    plat::Colour OverrideColour() override;
    plat::Colour LayerColour(int32_t layer) override;
    bool IsDimming() override;
    plat::Colour DimColour(plat::Colour colour) override;
    bool IsMergeDrawing() override;
};
