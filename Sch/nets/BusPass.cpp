// The steps every bus repair and wire connection takes around the netlist manager.
#define ZASSERT_SOURCE "Sch/BusNet"

#include "Sch/nets/BusPass.h"

#include <new>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "gen/Assert.h"

// Moves drawing objects in and out of the netlist manager that owns a bus net, taking that manager
// once at construction and testing it for null in each step. A failed step answers false, or null
// from ReplaceWithWidth, so the caller can stop before touching the net further. ReplaceWithWidth
// chains the steps: copy, take out, deselect, erase, file the copy, then select and draw it.
BusPass::BusPass(BusNet& busNet) : mgr(busNet.GetOwner()) {}

bool BusPass::TakeOut(DrawObj* obj, int32_t disconnect, int32_t recordUndo) {
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return mgr->RemoveObject(obj, disconnect != 0, 1, 0, recordUndo != 0);
}

bool BusPass::PutIn(DrawObj* obj, int32_t interactive, int32_t connect) {
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return mgr->AddObject(obj, interactive != 0, connect != 0);
}

bool BusPass::PutBack(DrawObj* obj) {
    if (mgr == nullptr || !mgr->InsertObject(obj)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool BusPass::Withdraw(DrawObj* obj) {
    if (mgr == nullptr || !mgr->RemoveObject(obj, false, 1, 0, false)) {
        ZASSERT_FAILED();
        return false;
    }
    ReleaseRemovedMember(*mgr, obj);
    return true;
}

ChicFoot* BusPass::ReplaceWithWidth(ChicFoot* entry, int32_t width) {
    auto* copy = static_cast<ChicFoot*>(entry->Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetWidth(width);
    copy->UpdateBounds();
    // Read before DeselectMember runs, which would lose the answer.
    const bool wasSelected = entry->IsSelected();
    // The copy is not filed yet, so a refusal here only has to delete it.
    if (!TakeOut(entry, 0, 1)) {
        delete copy;
        return nullptr;
    }
    DeselectMember(*entry);
    EraseIfShown(*entry);
    if (!PutIn(copy, 0, 0)) {
        PutBack(entry);
        delete copy;
        return nullptr;
    }
    if (wasSelected) {
        SelectMember(*copy);
    }
    DrawIfShown(*copy);
    return copy;
}
