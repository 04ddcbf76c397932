// The board's title sheet and its colour.
#include "Pcb/docobjects/PcbTitleSheet.h"

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

// Leaves reading to the base class and looks up the colour afresh on each call, so it follows the
// current layer instead of being stored.
PcbTitleSheet::PcbTitleSheet() = default;

PcbTitleSheet::~PcbTitleSheet() = default;

bool PcbTitleSheet::Read(FileObj* stream) {
    return TitleSheet::Read(stream);
}

plat::Colour PcbTitleSheet::GetColor() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    const Design* design = CurrentDesign;
    if (display == nullptr || design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        // Missing display hooks, design or layer manager asserts and yields colour 0.
        return 0;
    }
    return display->GetLayerColor(static_cast<int16_t>(design->layerMgr->GetCurrentLayerNumber()),
                                  2);
}
