// The program state of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiState"
#include "Pcb/ascii/TextProgramStateBuilder.h"

#include <algorithm>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/view/GridMngr.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"

namespace {

// Bounds both the numbers accepted from a file and the search for a replacement layer.
constexpr int32_t kLastLayer = 999;

// Asserts when there is no design or no layer manager but still returns null, so callers test the
// result.
PcbLayerMgr* Layers() {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    ZASSERT(layers != nullptr);
    return layers;
}

// A number without a layer counts as not enabled, which lets the search below run over gaps in the
// numbering.
bool IsEnabled(PcbLayerMgr& layers, int32_t number) {
    const PcbLayer* layer = layers.GetPcbLayer(number);
    return layer != nullptr && layer->IsEnabled();
}

}  // namespace

void DisableTextLayer(int32_t number) {
    PcbLayerMgr* layers = Layers();
    if (PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(number) : nullptr) {
        layer->SetEnabled(false);
    }
}

void SetTextCurrentLayer(int32_t number) {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return;
    }
    // The range is tested before the manager sees the number. The enabled test comes last, so a
    // disabled layer may already be current when it fails; the search below then moves away from
    // it. Only layers disabled before this call are seen as disabled.
    if (number >= 1 && number <= kLastLayer && layers->SetCurrentLayer(number, 1) &&
        IsEnabled(*layers, number)) {
        return;
    }
    TextImportWarning(kTextCurrentLayerUnusable, number);
    // The lowest enabled number wins: with 1 and 2 disabled and 3 enabled, layer 3 becomes
    // current.
    for (int32_t n = 1; n <= kLastLayer; ++n) {
        if (IsEnabled(*layers, n)) {
            layers->SetCurrentLayer(n, 1);
            return;
        }
    }
}

void SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                      int32_t absolute, int32_t dotted, int32_t visible, int32_t promptForRelative,
                      int32_t viaGridVisibility) {
    // Taken over first, so the texts are freed even when the design has no grid manager.
    const std::unique_ptr<std::string> ownedAbsolute(absoluteGrid);
    const std::unique_ptr<std::string> ownedRelative(relativeGrid);
    const std::unique_ptr<std::string> ownedVia(viaGrid);
    PcbDesign* design = CurrentPcbDesign();
    GridMngr* grids = design != nullptr ? design->gridMngr : nullptr;
    if (grids == nullptr) {
        return;
    }
    // A null text leaves its grid alone without a warning. An unknown text only warns, and the
    // other grids and modes are still applied.
    if (ownedAbsolute != nullptr && !grids->SetAbsoluteGridByText(*ownedAbsolute)) {
        TextImportWarning(kTextAbsoluteGridUnknown, ownedAbsolute->c_str());
    }
    if (ownedRelative != nullptr && !grids->SetRelativeGridByText(*ownedRelative)) {
        TextImportWarning(kTextRelativeGridUnknown, ownedRelative->c_str());
    }
    if (ownedVia != nullptr && !grids->SetViaGridByText(*ownedVia)) {
        TextImportWarning(kTextViaGridUnknown, ownedVia->c_str());
    }
    grids->SetGridOption(viaGridVisibility);
    grids->SetAbsoluteMode(absolute != 0);
    grids->SetDotted(dotted != 0);
    grids->SetVisible(visible != 0);
    grids->SetPromptForOrigin(promptForRelative != 0);
}

void SetTextEcoRecording(int32_t on) {
    PcbDesign* design = CurrentPcbDesign();
    if (EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr) {
        eco->SetLogging(on != 0, false);
    }
}

void SetTextOnlineChecks(const std::array<int32_t, 9>& flags) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        // Any nonzero value is stored as 1. The index is the flag's place in the file, and
        // WriteOnlineChecks pairs its keywords with the same indexes.
        design->onlineDrc.settings[i] = flags[i] != 0 ? 1 : 0;
    }
}

void SetTextRuleCheckRegion(std::unique_ptr<AppPoint> first, std::unique_ptr<AppPoint> second) {
    PcbDesign* design = CurrentPcbDesign();
    // The manager is created last in this test, so a missing corner does not create one, and
    // drcMgr is used below only after CreateDrcMgr has succeeded.
    if (first == nullptr || second == nullptr || design == nullptr || !design->CreateDrcMgr()) {
        ZASSERT_FAILED();
        return;
    }
    // Corners may come in any order: (500, 100) and (200, 300) give a region from (200, 100) to
    // (500, 300).
    design->drcMgr->SetCheckRegion(std::min(first->x, second->x), std::min(first->y, second->y),
                                   std::max(first->x, second->x), std::max(first->y, second->y));
}

void SetTextCurrentStyle(TextStyleKind kind, std::string* name) {
    const std::unique_ptr<std::string> owned(name);
    PcbDesign* design = CurrentPcbDesign();
    if (owned == nullptr || design == nullptr) {
        return;
    }
    // Any kind other than text or pad selects the via styles, so a new kind needs its own branch
    // here.
    StyleMgr& styles = kind == TextStyleKind::kText  ? design->GetTextStyles()
                       : kind == TextStyleKind::kPad ? design->GetPadStyles()
                                                     : design->GetViaStyles();
    styles.SetCurrentByName(owned->c_str());
}
