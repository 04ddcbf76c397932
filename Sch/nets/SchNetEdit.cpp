// Drawing, selection and re-filing for the net passes.
#define ZASSERT_SOURCE "Sch/SchNet"

#include "Sch/nets/SchNetEdit.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// The removed member goes to the manager as a deletion: the open undo group holds it, or the
// manager keeps it until it is cleared, as a pass may still hold it.
void ReleaseRemoved(SchNetMgr& mgr, DrawObj* obj) {
    if (!mgr.RecordUndoObject(SchNetMgr::kUndoRemoved, obj)) {
        ZASSERT_FAILED();
    }
}

}  // namespace

void ReleaseRemovedNet(SchNetMgr& mgr, Net* net) {
    if (net != nullptr && !mgr.RecordUndoNet(SchNetMgr::kUndoRemoved, net)) {
        ZASSERT_FAILED();
    }
}

namespace {

// Number of NetPassScope objects alive. Above zero, a request to recompute the extents is only
// noted in gExtentsPending, which the scope that brings the count back to zero acts on.
int32_t gPassDepth = 0;
bool gExtentsPending = false;

// Without a current design or its layer manager this does nothing, and a pending request is then
// dropped, since the flag is cleared before the call.
void RecomputeCurrentSheetExtents() {
    Design* design = CurrentDesign;
    if (design != nullptr && design->layerMgr != nullptr) {
        design->layerMgr->RecomputeExtents();
    }
}

}  // namespace

NetPassScope::NetPassScope() {
    ++gPassDepth;
    // The answer of BeginDraw is kept per scope, so that each scope ends only a bracket it opened
    // itself.
    if (CurrentPort != nullptr) {
        drawing_ = CurrentPort->BeginDraw();
    }
}

NetPassScope::~NetPassScope() {
    // With two nested scopes the inner one takes the depth from 2 to 1 and leaves the flag set;
    // the outer one reaches 0 and recomputes once, still inside its own drawing bracket.
    if (--gPassDepth == 0 && gExtentsPending) {
        gExtentsPending = false;
        RecomputeCurrentSheetExtents();
    }
    if (drawing_ && CurrentPort != nullptr) {
        CurrentPort->EndDraw();
    }
}

void NetPassScope::RecomputeSheetExtents() {
    // Each recompute walks every object of a sheet whose extent a removal left stale; passes
    // that shorten many wires at a sheet's edge make it once.
    if (gPassDepth > 0) {
        gExtentsPending = true;
        return;
    }
    RecomputeCurrentSheetExtents();
}

namespace {

// Holds one entry per live mark, so a net marked twice is listed twice.
std::vector<const Net*>& MarkedNets() {
    static std::vector<const Net*> nets;
    return nets;
}

}  // namespace

NetValidationMark::NetValidationMark(const Net* net) : net_(net) { MarkedNets().push_back(net); }

NetValidationMark::~NetValidationMark() {
    // The innermost mark of the net goes; an outer one of the same net stays.
    std::vector<const Net*>& nets = MarkedNets();
    auto it = std::find(nets.rbegin(), nets.rend(), net_);
    if (it != nets.rend()) {
        // A reverse iterator's base() points one past its element, hence the step first. With
        // marks A, B, A, the search from the back finds the last A, and the erase leaves A, B.
        nets.erase(std::next(it).base());
    }
}

bool NetValidationMark::IsMarked(const Net* net) {
    const std::vector<const Net*>& nets = MarkedNets();
    return std::find(nets.begin(), nets.end(), net) != nets.end();
}

bool NetDrawingOn() { return CurrentPort != nullptr && CurrentPort->IsDrawing(); }

// Uses the object's present state, so callers erase before they change, deselect-and-remove or
// refile it, and draw afterwards.
void EraseIfShown(DrawObj& obj) {
    if (NetDrawingOn() && obj.GetLayer() == GetSchSheetHooks().CurrentSheet()) {
        obj.Erase();
    }
}

void DrawIfShown(DrawObj& obj) {
    if (NetDrawingOn() && obj.GetLayer() == GetSchSheetHooks().CurrentSheet()) {
        obj.Draw(0, 0);
    }
}

bool DeselectMember(DrawObj& obj) {
    if (!obj.IsSelected()) {
        return false;
    }
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->selectTool : nullptr;
    // When the hook declines, the object's own flag is cleared directly, so it ends up deselected
    // either way.
    if (!GetDesignHooks().Deselect(tool, &obj)) {
        obj.SetSelected(false);
    }
    return true;
}

void SelectMember(DrawObj& obj) {
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->selectTool : nullptr;
    if (!GetDesignHooks().Select(tool, &obj)) {
        obj.SetSelected(true);
    }
}

void ReleaseRemovedMember(SchNetMgr& mgr, DrawObj* obj) { ReleaseRemoved(mgr, obj); }

bool RemoveMember(SchNetMgr& mgr, DrawObj* obj) {
    const bool wasSelected = DeselectMember(*obj);
    EraseIfShown(*obj);
    // Selection and drawing were already undone above, so a refusal has to restore both for the
    // member that stays.
    if (!mgr.RemoveObject(obj, false, 1, 0, false)) {
        ZASSERT_FAILED();
        DrawIfShown(*obj);
        if (wasSelected) {
            SelectMember(*obj);
        }
        return false;
    }
    ReleaseRemoved(mgr, obj);
    return true;
}

bool AddMember(SchNetMgr& mgr, DrawObj* obj, bool select) {
    // Filing comes first: a refusal leaves nothing drawn or selected to take back.
    if (!mgr.AddObject(obj, false, false)) {
        return false;
    }
    DrawIfShown(*obj);
    if (select) {
        SelectMember(*obj);
    }
    return true;
}

namespace {

// The old member back where it was, after its replacement was refused.
void PutBack(SchNetMgr& mgr, DrawObj* old, bool wasSelected) {
    // If the manager refuses the insertion too, the member is neither drawn nor selected.
    if (!mgr.InsertObject(old)) {
        ZASSERT_FAILED();
        return;
    }
    DrawIfShown(*old);
    if (wasSelected) {
        SelectMember(*old);
    }
}

}  // namespace

bool ReplaceMember(SchNetMgr& mgr, DrawObj* old, DrawObj* replacement) {
    const bool wasSelected = DeselectMember(*old);
    EraseIfShown(*old);
    if (!mgr.RemoveObject(old, false, 1, 0, false)) {
        ZASSERT_FAILED();
        PutBack(mgr, old, false);
        delete replacement;
        return false;
    }
    if (!AddMember(mgr, replacement, wasSelected)) {
        ZASSERT_FAILED();
        PutBack(mgr, old, wasSelected);
        delete replacement;
        return false;
    }
    // The old member is handed over only once the replacement is filed, because until then PutBack
    // may still need it.
    ReleaseRemoved(mgr, old);
    return true;
}

bool ReplaceMemberWithTwo(SchNetMgr& mgr, DrawObj* old, DrawObj* first, DrawObj* second) {
    const bool wasSelected = DeselectMember(*old);
    EraseIfShown(*old);
    bool removed = mgr.RemoveObject(old, false, 1, 0, false);
    // The && chain files the first piece only after the old member is out, and the second only
    // after the first, so the two flags tell the failure path how far it got.
    bool firstFiled = removed && AddMember(mgr, first, false);
    if (firstFiled && AddMember(mgr, second, false)) {
        ReleaseRemoved(mgr, old);
        if (wasSelected) {
            // Both pieces inside one drawing bracket.
            NetPassScope bracket;
            SelectMember(*first);
            SelectMember(*second);
        }
        return true;
    }
    ZASSERT_FAILED();
    if (firstFiled) {
        EraseIfShown(*first);
        if (mgr.RemoveObject(first, false, 1, 0, false)) {
            ReleaseRemoved(mgr, first);
        }
        // Once filed, the first piece is no longer this function's to delete, so the pointer is
        // cleared and the delete below does nothing. If the second piece is refused, for example,
        // only the second is freed here.
        first = nullptr;
    }
    // The old member is inserted again only if it really left; otherwise it is still filed and
    // needs just its drawing and selection back.
    if (removed) {
        PutBack(mgr, old, wasSelected);
    } else {
        DrawIfShown(*old);
        if (wasSelected) {
            SelectMember(*old);
        }
    }
    delete first;
    delete second;
    return false;
}
