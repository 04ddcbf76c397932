// The display manager base and the program's display managers.
#include "cmn/view/DisplayMgr.h"

#include "cmn/view/AColor.h"
#include "gen/Assert.h"

// Keeps all colours in one flat table, reached by layer and kind or by plain entry number, and
// holds the pointers to the current managers. An index out of range asserts, changes nothing and
// reads as 0.
DisplayMgr* TheDisplayMgr = nullptr;
DisplayMgr* ThePrintDisplayMgr = nullptr;

namespace {

bool IsLayerEntry(int32_t layer, int32_t kind) {
    return layer >= 0 && layer < DisplayMgr::kLayerCount && kind >= 0 &&
           kind < DisplayMgr::kKindCount;
}

}  // namespace

DisplayMgr::DisplayMgr() = default;

plat::Colour DisplayMgr::DimColor(plat::Colour colour) const {
    // The shift drops each channel's lowest bit into the channel below, and the mask removes it:
    // 0xFF8040 becomes 0x7F4020.
    return (colour >> 1) & 0x7F7F7F;
}

void DisplayMgr::SetLayerColor(int32_t layer, plat::Colour colour, int32_t kind) {
    if (!IsLayerEntry(layer, kind)) {
        ZASSERT_FAILED();
        return;
    }
    // Layer 2, kind 3 is entry 2 * 7 + 3 = 17.
    colors_[layer * kKindCount + kind] = colour;
}

plat::Colour DisplayMgr::GetLayerColor(int32_t layer, int32_t kind) const {
    if (!IsLayerEntry(layer, kind)) {
        ZASSERT_FAILED();
        return 0;
    }
    return colors_[layer * kKindCount + kind];
}

plat::Colour DisplayMgr::PaletteColor(int32_t index) const {
    if (index < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    return AColor::StandardColor(index - 1);
}

int32_t DisplayMgr::HighlightColor() const {
    // The + 1 matches PaletteColor, which takes 1 off again.
    return AColor(HighlightRgb()).NearestStandardIndex() + 1;
}

plat::Colour DisplayMgr::GetColorEntry(int32_t entry) const {
    if (entry < 0 || entry >= kColorTableSize) {
        ZASSERT_FAILED();
        return 0;
    }
    return colors_[entry];
}

void DisplayMgr::SetColorEntry(int32_t entry, plat::Colour colour) {
    if (entry < 0 || entry >= kColorTableSize) {
        ZASSERT_FAILED();
        return;
    }
    colors_[entry] = colour;
}
