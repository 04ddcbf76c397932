// A picture's colours through the display services the drawing objects use; without them, the
// picture's own defaults.
#include "cmn/view/DisplayPictureColourHooks.h"

#include "cmn/drawobjects/Line.h"

namespace {

// Pictures take the layer colour of lines and arcs.
constexpr int32_t kLineItems = 2;

}  // namespace

// Answers a picture's colour questions from the installed display hooks, or from the
// PictureColourHooks defaults when none are installed. The hooks are fetched anew in each call, so
// installing others takes effect at once. Where the display side takes a narrower number, the
// value is checked before the cast.
plat::Colour DisplayPictureColourHooks::SelectionColour() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->SelectionColor() : PictureColourHooks::SelectionColour();
}

plat::Colour DisplayPictureColourHooks::PaletteColour(int32_t index) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // The hooks take a uint8_t, in which 257 would turn into 1. Only 1 to 255 go to them; other
    // numbers get the default.
    return display != nullptr && index > 0 && index <= 255
               ? display->PaletteColor(static_cast<uint8_t>(index))
               : PictureColourHooks::PaletteColour(index);
}

bool DisplayPictureColourHooks::UseOverrideColour() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // The same pairing as in OverrideColour: the hooks' fixed objects and fixed colour stand for
    // the picture's override.
    return display != nullptr ? display->ShowsFixedObjects()
                              : PictureColourHooks::UseOverrideColour();
}

plat::Colour DisplayPictureColourHooks::OverrideColour() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->FixedColor() : PictureColourHooks::OverrideColour();
}

plat::Colour DisplayPictureColourHooks::LayerColour(int32_t layer) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Layers are int16_t in the hooks, where 65537 would wrap to layer 1, so a layer outside that
    // range gets the default colour.
    return display != nullptr && layer >= INT16_MIN && layer <= INT16_MAX
               ? display->GetLayerColor(static_cast<int16_t>(layer), kLineItems)
               : PictureColourHooks::LayerColour(layer);
}

bool DisplayPictureColourHooks::IsDimming() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->IsDimming() : PictureColourHooks::IsDimming();
}

plat::Colour DisplayPictureColourHooks::DimColour(plat::Colour colour) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->DimColor(colour) : PictureColourHooks::DimColour(colour);
}

bool DisplayPictureColourHooks::IsMergeDrawing() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->IsMergeDrawing() : PictureColourHooks::IsMergeDrawing();
}
