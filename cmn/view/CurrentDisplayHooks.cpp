// Display services from the current display manager; without one, the defaults.
#include "cmn/view/CurrentDisplayHooks.h"

#include "cmn/view/DisplayMgr.h"

// Passes each display question on to TheDisplayMgr, or to the DisplayMgrHooks default while there
// is none. The pointer is read anew in every call and nothing is kept, so a change of manager
// takes effect with the next question. The defaults are called by their qualified names, which
// keeps them from coming back here through virtual dispatch.
bool CurrentDisplayHooks::IsDimming() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->IsDimming() : DisplayMgrHooks::IsDimming();
}

plat::Colour CurrentDisplayHooks::DimColor(plat::Colour colour) {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->DimColor(colour)
                                    : DisplayMgrHooks::DimColor(colour);
}

bool CurrentDisplayHooks::IsMergeDrawing() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->IsMergeDrawing()
                                    : DisplayMgrHooks::IsMergeDrawing();
}

bool CurrentDisplayHooks::IsOutlineOnly() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->IsOutlineDrawing()
                                    : DisplayMgrHooks::IsOutlineOnly();
}

plat::Colour CurrentDisplayHooks::BackgroundColor() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->BackgroundColor()
                                    : DisplayMgrHooks::BackgroundColor();
}

plat::Colour CurrentDisplayHooks::SelectionColor() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->SelectionColor()
                                    : DisplayMgrHooks::SelectionColor();
}

plat::Colour CurrentDisplayHooks::PaletteColor(uint8_t number) {
    // Number 0 is below the manager's first palette index: it asserts and gives 0.
    return TheDisplayMgr != nullptr ? TheDisplayMgr->PaletteColor(number)
                                    : DisplayMgrHooks::PaletteColor(number);
}

bool CurrentDisplayHooks::ShowsFixedObjects() {
    // Fixed objects here are the manager's override mode; FixedColor gives the override colour
    // that belongs to it.
    return TheDisplayMgr != nullptr ? TheDisplayMgr->UseOverrideColor()
                                    : DisplayMgrHooks::ShowsFixedObjects();
}

plat::Colour CurrentDisplayHooks::FixedColor() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->OverrideColor()
                                    : DisplayMgrHooks::FixedColor();
}

plat::Colour CurrentDisplayHooks::GetLayerColor(int16_t layer, int32_t itemKind) {
    // A layer or kind outside the manager's table asserts there and gives 0.
    return TheDisplayMgr != nullptr ? TheDisplayMgr->GetLayerColor(layer, itemKind)
                                    : DisplayMgrHooks::GetLayerColor(layer, itemKind);
}
