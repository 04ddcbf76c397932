// Fixing and unfixing the selection.
#define ZASSERT_SOURCE "Pcb/FixCommands"

#include "Pcb/select/FixCommands.h"

#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

// State 2 (mixed) differs from both targets; 1 and 3 are fixed.
bool NeedsChange(const DrawObj* object, bool fix) {
    // The fixed state is the low two bits; the mask keeps other bits of the value out of the
    // comparison.
    const uint8_t state = object->GetFixed() & 3;
    if (state == DrawObj::kFixedMixed) {
        return true;
    }
    // With fix true, state 0 gives false != true and needs the change, while state 1 gives true !=
    // true and is left alone. With fix false it is the other way round.
    return (state != DrawObj::kNotFixed) != fix;
}

}  // namespace

// Swaps each object that needs the change for a clone carrying the new state. When no selected
// object needs it, the batch stays empty and the result is true.
bool FixCommands::SetFixed(bool fix) {
    APort* port = CurrentPort;
    PcbDesign* design = CurrentPcbDesign();
    auto* tool = design != nullptr ? dynamic_cast<PcbSelectTool*>(design->selectTool) : nullptr;
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (port == nullptr || tool == nullptr || nets == nullptr || design->ecoMgr == nullptr) {
        ZASSERT_FAILED();
        plat::Beep();
        return false;
    }
    // A copy of the selection, because the loop below deselects objects and selects their clones
    // while it runs.
    const std::vector<DrawObj*> selected = tool->GetSelection().ToVector();
    if (selected.empty()) {
        ZASSERT_FAILED();
        plat::Beep();
        return false;
    }
    if (tool->HasSetAsideObjects()) {
        plat::Beep();
        return false;
    }
    // Counted over the whole selection, not over the objects to change: handle editing is switched
    // just for a lone selected object.
    const bool single = selected.size() == 1;
    tool->ResetPickCycle();
    std::vector<DrawObj*> collected;
    for (DrawObj* object : selected) {
        if (NeedsChange(object, fix)) {
            collected.push_back(object);
        }
    }
    const bool drawing = port->BeginDraw();
    bool ok = true;
    std::vector<DrawObj*> copies;
    {
        // Recording is paused until this block closes, which is after EndBatch, so a roll-back
        // falls under the pause as well.
        EcoRecordingPause noRecording(design->ecoMgr);
        const uint8_t onlineCheck = design->onlineDrc.settings[0];
        // The online check is off while objects are taken out and put back. Failures in the loop
        // use break, not return, so that the setting is restored below and the batch is closed.
        design->onlineDrc.settings[0] = 0;
        nets->BeginBatch();
        for (DrawObj* object : collected) {
            if (!tool->GetSelection().IsEmpty()) {
                tool->RemoveFirstObjectHandles();
            }
            if (!tool->Deselect(object)) {
                ok = false;
                break;
            }
            object->Erase();
            object->SetSelected(false);
            if (single) {
                object->CanEditHandles(false);
            }
            DrawObj* copy = object->Clone();
            if (copy == nullptr) {
                ZASSERT_FAILED();
                ok = false;
                break;
            }
            if (!nets->UnplaceObject(object, 0, 1, 0, true)) {
                // The clone has not been placed yet, so it still belongs to this method and must
                // be deleted here. Once PlaceObject succeeds it is part of the board and is no
                // longer deleted here.
                delete copy;
                ok = false;
                break;
            }
            if (!nets->PlaceObject(copy, 1, 1)) {
                delete copy;
                ok = false;
                break;
            }
            copy->SetFixed(fix ? DrawObj::kFixed : DrawObj::kNotFixed);
            copy->SetSelected(true);
            if (single) {
                copy->CanEditHandles(true);
            }
            DrawObjectNow(copy);
            tool->Select(copy, nullptr);
            copies.push_back(copy);
        }
        ObserverMgr* observers = design->GetObserverMgr();
        ZASSERT(observers != nullptr);
        if (observers != nullptr) {
            // With 21 objects one event without an object is posted; with 20 there is one event
            // for each copy, and these are posted only if the whole command succeeded.
            if (static_cast<int32_t>(collected.size()) > kManyObjects) {
                observers->Notify(new ObjectFixedEvent(nullptr));
            } else if (ok) {
                for (DrawObj* copy : copies) {
                    observers->Notify(new ObjectFixedEvent(copy));
                }
            }
            observers->Flush();
        }
        if (!ok) {
            // The roll-back takes the copies out again: none may stay selected.
            for (DrawObj* copy : copies) {
                tool->Deselect(copy);
            }
        }
        // True rolls the whole batch back, so a failure at the third object also undoes the first
        // two.
        nets->EndBatch(!ok);
        design->onlineDrc.settings[0] = onlineCheck;
    }
    if (drawing) {
        port->EndDraw();
    }
    if (!ok) {
        plat::Beep();
    }
    return ok;
}
