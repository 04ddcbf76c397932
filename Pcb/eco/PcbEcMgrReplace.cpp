// The board's engineering change that replaces a placed component's pattern by the pattern of
// another library component.
#define ZASSERT_SOURCE "Pcb/PcbEcMgr"

#include <memory>

#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrcUp.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// The designator, type and value show on the new pattern as they showed on the old one.
void CarryVisibility(const Pattern& from, Pattern& to) {
    for (int32_t id : {Pattern::Attr14527, Pattern::Attr14526, Pattern::Attr14528}) {
        const Attr* was = from.GetAttrById(id);
        Attr* is = to.GetAttrById(id);
        if (was != nullptr && is != nullptr) {
            is->SetVisibility(was->GetVisibility());
        }
    }
}

// A mixed state is asked for by 0xFF.
uint8_t FixedStateArgument(const DrawObj& obj) {
    return obj.GetFixed() == DrawObj::kFixedMixed ? 0xFF : obj.GetFixed();
}

}  // namespace

bool PcbEcoMgr::ApplyCompReplace(const char* refDes, const char* oldName, const char* newName) {
    // The old name is only required to be given: the board knows the component's own.
    PcbNetMgr* nets = Given({refDes, oldName, newName}) ? NetManager() : nullptr;
    Pattern* old = nets != nullptr ? FindPattern(*nets, refDes) : nullptr;
    if (old == nullptr) {
        return false;
    }
    // The replacement works on the current board; the connections follow the old pins.
    const Cmponent* oldComponent = nets->GetLibComponent(old->GetComponentIndex());
    if (CurrentDesign != GetDesign() || oldComponent == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<Pattern> fresh(LoadPattern(newName));
    if (fresh == nullptr) {
        return false;
    }
    PrepareLoadedPattern(*fresh, newName);
    CarryVisibility(*old, *fresh);
    fresh->SetFixed(FixedStateArgument(*old));
    fresh->UpdateBounds();

    // One undo step, unless the caller's batch is open already; its records own the old
    // pattern from now on.
    const bool ownBatch = !nets->GetUndoMgr().IsGroupOpen();
    if (ownBatch) {
        nets->BeginBatch();
    }
    bool pinsLost = false;
    const bool replaced = ForceUpdatePattern(old, fresh.get(), oldComponent, pinsLost, refDes);
    if (replaced) {
        Pattern* placed = fresh.release();
        placed->UpdateBounds();
        nets->RebuildAll();
    }
    if (ownBatch) {
        nets->EndBatch(false);
    }
    return replaced;
}
