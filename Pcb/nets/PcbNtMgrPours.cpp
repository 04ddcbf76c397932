// The board net manager's copper pours: the pours on the board, the obstacles each batch
// adds and removes, and the refills and repours at the batch's end.
#define ZASSERT_SOURCE "Pcb/PcbNtMgr"
#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/BoardPourHooks.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Keeps a list of the pours and carries them through image edits: edits are opened on the listed
// pours, obstacles added or removed are passed on to them, and the closing refresh sorts the pours
// by refresh state into those to commit, those to repour and those whose edit is dropped. Opening,
// notifying and committing depend on the design's automatic update setting, while a pending repour
// goes ahead without it. The hooks do the geometry; this code takes pours off the board and puts
// them back around it.
bool AutoPourUpdate() {
    const PcbDesign* design = CurrentPcbDesign();
    return design != nullptr && design->autoPourUpdate;
}

// Draws between the port's begin and end of drawing when a view shows the board.
template <typename Work>
bool WhileDrawing(Work work) {
    APort* port = CurrentPort;
    // Remembers whether drawing was begun here, so that a batch already open on the port is left
    // for its owner to end. Without a mapped port the work still runs, only without the bracket.
    const bool began = port != nullptr && !port->IsDrawing() && port->isMapped && port->BeginDraw();
    const bool ok = work();
    if (began) {
        port->EndDraw();
    }
    return ok;
}

}  // namespace

void PcbNetMgr::JoinPours(DrawObj* obj) {
    BoardPourHooks& hooks = GetBoardPourHooks();
    if (!hooks.IsPour(obj)) {
        return;
    }
    // A pour listed twice would hear of each obstacle twice and be refreshed twice, so a repeat is
    // asserted and dropped.
    if (std::find(pours_.begin(), pours_.end(), obj) != pours_.end()) {
        ZASSERT_FAILED();
        return;
    }
    pours_.push_back(obj);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers != nullptr && layers->GetLayerType(obj->GetLayer()) == PcbLayer::kNonSignal) {
        hooks.ResetForNonSignalLayer(obj);
    }
}

void PcbNetMgr::LeavePours(DrawObj* obj) {
    if (!GetBoardPourHooks().IsPour(obj)) {
        return;
    }
    const auto it = std::find(pours_.begin(), pours_.end(), obj);
    if (it == pours_.end()) {
        ZASSERT_FAILED();
        return;
    }
    // Erasing keeps the order of the rest, which the refresh follows.
    pours_.erase(it);
}

void PcbNetMgr::BeginPourImageEdits() {
    if (!AutoPourUpdate()) {
        return;
    }
    for (DrawObj* pour : pours_) {
        GetBoardPourHooks().BeginImageEdit(pour);
    }
}

void PcbNetMgr::NotifyPoursObjectAdded(DrawObj* obj) {
    BoardPourHooks& hooks = GetBoardPourHooks();
    // Without pours there is no one to tell: most boards, and every connection line laid.
    if (pours_.empty() || !AutoPourUpdate() || hooks.IsPour(obj)) {
        return;
    }
    for (DrawObj* pour : pours_) {
        hooks.ObstacleAdded(pour, obj);
    }
}

void PcbNetMgr::NotifyPoursObjectRemoved(DrawObj* obj) {
    BoardPourHooks& hooks = GetBoardPourHooks();
    if (!AutoPourUpdate() || hooks.IsPour(obj)) {
        return;
    }
    for (DrawObj* pour : pours_) {
        hooks.ObstacleRemoved(pour, obj);
    }
}

bool PcbNetMgr::CommitPourEdit(DrawObj* pour) {
    BoardPourHooks& hooks = GetBoardPourHooks();
    if (undo.IsGroupOpen()) {
        // The undo group keeps the pour as it was; its copy takes the refill.
        DrawObj* copy = pour->Clone();
        if (copy == nullptr) {
            hooks.AbandonImageEdit(pour);
            return false;
        }
        copy->SetSelected(pour->IsSelected());
        // The copy is taken before this call drops the original's edit, because the edit is
        // committed on the copy.
        hooks.AbandonImageEdit(pour);
        const bool ok = WhileDrawing([&] { return hooks.CommitImageEdit(copy); });
        DrawObj* old = pour;
        if (!UnplaceAndHide(old) || !PlaceObject(copy, 1, 1)) {
            ZASSERT_FAILED();
            delete copy;
            return false;
        }
        if (IsPortDrawing()) {
            copy->Draw(0, 0);
        }
        return ok;
    }
    // With no undo group open the old fill need not be kept, so the pour itself is refilled. It is
    // off the board meanwhile and goes back even when the refill fails.
    if (!UnplaceObject(pour, 0, 0, 0, false)) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok = WhileDrawing([&] { return hooks.CommitImageEdit(pour); });
    if (!PlaceObject(pour, 1, 1)) {
        ZASSERT_FAILED();
    }
    return ok;
}

void PcbNetMgr::RefreshCopperPours() {
    BoardPourHooks& hooks = GetBoardPourHooks();
    const bool automatic = AutoPourUpdate();
    // Collecting first keeps the work below out of a loop over pours_, which JoinPours and
    // LeavePours change.
    std::vector<DrawObj*> updates;
    std::vector<DrawObj*> repours;
    for (DrawObj* pour : pours_) {
        const int32_t state = hooks.GetRefreshState(pour);
        if (state == BoardPourHooks::kChangesPending && automatic) {
            updates.push_back(pour);
        } else if (state == BoardPourHooks::kRepourPending) {
            repours.push_back(pour);
        } else {
            // Pending changes also end here when automatic update is off: the edit is dropped
            // without a commit.
            hooks.AbandonImageEdit(pour);
        }
    }
    bool failed = false;
    for (DrawObj* pour : updates) {
        if (!CommitPourEdit(pour)) {
            failed = true;
            break;
        }
    }
    const PcbDesign* design = CurrentPcbDesign();
    if (design != nullptr && design->repourLargestFirst) {
        // Equal areas keep their list order: areas 40, 90, 40 become 90, 40, 40 with the two 40s
        // as they stood.
        std::stable_sort(repours.begin(), repours.end(), [&](const DrawObj* a, const DrawObj* b) {
            return hooks.OutlineArea(a) > hooks.OutlineArea(b);
        });
    }
    // A failed commit ends the whole refresh: the break skipped the later updates, and no repour
    // starts.
    if (failed) {
        return;
    }
    for (DrawObj* pour : repours) {
        ZASSERT(undo.IsGroupOpen());
        hooks.AbandonImageEdit(pour);
        if (!RemoveObject(pour)) {
            ZASSERT_FAILED();
            continue;
        }
        hooks.Repour(pour);
        if (!AddObject(pour)) {
            ZASSERT_FAILED();
            continue;
        }
        pour->Invalidate(false);
    }
}
