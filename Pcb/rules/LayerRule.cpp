// Layer and via style rules: their values looked up in the current board.
#include "Pcb/rules/LayerRule.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/SetObj.h"
#include "gen/Assert.h"

// A failed lookup leaves by a thrown kNoSuchLayer, never by a special return value, so callers
// must be ready to catch it.
int32_t LayerRule::GetIndexValue() const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        throw kNoSuchLayer;
    }
    // An empty name counts as no layer without being looked up.
    const PcbLayer* layer = GetValue().empty() ? nullptr : layers->FindByName(GetValue());
    if (layer == nullptr) {
        throw kNoSuchLayer;
    }
    return layer->GetNumber();
}

int32_t ViaStyleRule::GetIndexValue() const {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        throw kNoSuchViaStyle;
    }
    // Here an empty name does go to the lookup, and it throws only if no style is found.
    const SetObj* style = design->GetViaStyles().FindByName(GetValue().c_str());
    if (style == nullptr) {
        throw kNoSuchViaStyle;
    }
    return style->GetIndex();
}
