// The board's engineering-change apply operations.
#define ZASSERT_SOURCE "Pcb/PcbEcMgr"

#include "Pcb/eco/PcbEcMgr.h"

#include <cstring>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbLib3.h"
#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/GridMngr.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

// Applies single engineering changes to the board: renaming components and nets, adding nets and
// adding components from a library. Each operation first checks its texts with Given, then gets
// the net manager and tests for name conflicts before it changes anything, and reports refusal as
// false. Adding a component is the longest path: the pattern is loaded, prepared, named, placed
// through the shared placement state and finally handed to the net manager.
bool PcbEcoMgr::Given(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (text == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

// Returns null, after the assertion, when there is no design or its net manager is not a board
// one, so callers must still test the result.
PcbNetMgr* PcbEcoMgr::NetManager() const {
    Design* design = GetDesign();
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    ZASSERT(nets != nullptr);
    return nets;
}

bool PcbEcoMgr::ApplyWasIs(const char* oldRefDes, const char* newRefDes) {
    PcbNetMgr* nets = Given({oldRefDes, newRefDes}) ? NetManager() : nullptr;
    // The new designator must be free, which also refuses a rename to the component's own present
    // name.
    if (nets == nullptr || nets->FindComponent(newRefDes) != nullptr) {
        return false;
    }
    DrawObj* component = nets->FindComponent(oldRefDes);
    if (component == nullptr) {
        return false;
    }
    ZASSERT(component->GetKind() == kPatternKind);
    // The component is erased while it still shows the old designator and drawn again afterwards,
    // even if the rename failed, so it does not vanish from the view.
    component->Erase();
    const bool renamed = nets->RenameComponent(component, newRefDes);
    component->Draw(0, 0);
    return renamed;
}

bool PcbEcoMgr::ApplyNetRename(const char* oldName, const char* newName) {
    PcbNetMgr* nets = Given({oldName, newName}) ? NetManager() : nullptr;
    if (nets == nullptr || nets->FindNet(oldName) == nullptr || nets->FindNet(newName) != nullptr) {
        return false;
    }
    return nets->RenameNet(oldName, newName);
}

bool PcbEcoMgr::ApplyNetAdd(const char* name) {
    PcbNetMgr* nets = Given({name}) ? NetManager() : nullptr;
    if (nets == nullptr || nets->FindNet(name) != nullptr) {
        return false;
    }
    return AddNamedNet(*nets, name) != nullptr;
}

// The net is named before it is added. It belongs to this method until Add succeeds, so a refused
// name or a refused net is deleted here.
Net* PcbEcoMgr::AddNamedNet(PcbNetMgr& nets, const char* name) {
    Net* net = nets.NewNet(static_cast<int16_t>(nets.FindFreeIndex()));
    if (net == nullptr) {
        return nullptr;
    }
    if (!net->SetName(name) || !nets.Add(net)) {
        delete net;
        return nullptr;
    }
    return net;
}

// Uses the pattern's bounds as they stand, so they must be up to date before the call. When no
// place is found the pattern is not moved.
bool PcbEcoMgr::PlaceNewComponent(Pattern& pattern) {
    Design* design = GetDesign();
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t step = 0;
    GridMngr* grids = design->gridMngr;
    if (grids != nullptr) {
        if (const GridMngr::Grid* grid = grids->GetGrid(GridMngr::kActiveGrid)) {
            // The steps of the active grid are added up, so steps of 100 and 200 give 300 as the
            // correction after snapping.
            for (int32_t value : *grid) {
                step += value;
            }
        }
    }
    // A step of 0 would leave the correction in Place without effect, so at least 1 is used.
    if (step < 1) {
        ZASSERT_FAILED();
        step = 1;
    }
    const EcoPlacement::Snap snap = [grids](AppPoint& p) {
        if (grids != nullptr) {
            grids->SnapPoint(p, GridMngr::kActiveGrid);
        }
    };
    AppPoint offset;
    if (!placement_.Place(pattern.GetBounds(), design->layerMgr->GetWorkspace(), step, snap,
                          offset)) {
        return false;
    }
    pattern.Translate(offset, 0);
    pattern.UpdateBounds();
    return true;
}

// The caller owns the returned pattern. Null means that loading failed or gave no pattern, and the
// user has already been told.
Pattern* PcbEcoMgr::LoadPattern(const char* libraryName) const {
    Cmponent* component = nullptr;
    Pattern* pattern = nullptr;
    if (!LoadLibComponent(libraryName, "", component, pattern, GetLibraryLoadFlag()) ||
        pattern == nullptr) {
        const std::string text = GetLibLoadErrorText();
        ErrorBoxText(kButtonsOk, GetLibLoadErrorCode(), text.c_str());
        delete pattern;
        return nullptr;
    }
    return pattern;
}

void PcbEcoMgr::PrepareLoadedPattern(Pattern& pattern, const char* libraryName) {
    BitArray missing(PcbLayerMgr::kMaxLayers);
    if (missing.Allocate()) {
        // The layers are collected before the purge below, while the items on them are still there
        // to report.
        pattern.CollectMissingLayers(missing);
        int32_t first = 0;
        if (missing.FindNext(&first, true, 0, false)) {
            WarningBox(0, kLayersMissing);
        }
    } else {
        // Without the bit array only the warning is lost; the purge still takes place.
        ZASSERT_FAILED();
    }
    pattern.PurgeMissingLayerItems();
    pattern.SetCompTypeAttr(libraryName);
}

bool PcbEcoMgr::ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) {
    PcbNetMgr* nets = Given({libraryName, refDes, value}) ? NetManager() : nullptr;
    // All refusals that need no library come first, so a taken designator or too long a value
    // costs no loading and shows no message.
    if (nets == nullptr || nets->FindComponent(refDes) != nullptr ||
        std::strlen(value) > kMaxValueLength) {
        return false;
    }
    Pattern* pattern = LoadPattern(libraryName);
    if (pattern == nullptr) {
        return false;
    }
    PrepareLoadedPattern(*pattern, libraryName);
    pattern->SetValueAttr(value);
    pattern->SetName(refDes);
    // The value and the designator can change the extent, and placement relies on the bounds.
    pattern->UpdateBounds();
    if (!PlaceNewComponent(*pattern)) {
        delete pattern;
        return false;
    }
    // The net manager keeps the pattern once this succeeds; until then each failure has to delete
    // it.
    if (!nets->AddObject(pattern)) {
        delete pattern;
        return false;
    }
    return true;
}
