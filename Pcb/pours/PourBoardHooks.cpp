// Each call goes to the pour's own operation; objects of other kinds are no pours.
#include "Pcb/pours/PourBoardHooks.h"

#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourIsland.h"

namespace {

// Forwards each hook to the copper pour behind a general drawing object, found by a checked cast
// that also turns null into "no pour". An edit runs from BeginImageEdit through the obstacle calls
// to CommitImageEdit or AbandonImageEdit. For other objects the editing steps that report success
// answer true, while the queries answer false or zero.
CopperPour* AsPour(DrawObj* obj) {
    return dynamic_cast<CopperPour*>(obj);
}

}  // namespace

bool PourBoardHooks::IsPour(const DrawObj* obj) {
    return dynamic_cast<const CopperPour*>(obj) != nullptr;
}

void PourBoardHooks::ResetForNonSignalLayer(DrawObj* pour) {
    if (CopperPour* p = AsPour(pour)) {
        p->ResetForNonSignalLayer();
    }
}

// A false can come only from the pour itself, so a caller looping over mixed objects is not
// stopped by one without a fill image.
bool PourBoardHooks::BeginImageEdit(DrawObj* pour) {
    CopperPour* p = AsPour(pour);
    return p == nullptr || p->BeginIncrementalUpdate();
}

bool PourBoardHooks::ObstacleAdded(DrawObj* pour, DrawObj* obj) {
    CopperPour* p = AsPour(pour);
    return p == nullptr || p->OnObjectAdded(obj);
}

bool PourBoardHooks::ObstacleRemoved(DrawObj* pour, DrawObj* obj) {
    CopperPour* p = AsPour(pour);
    return p == nullptr || p->OnObjectRemoved(obj);
}

// The 0 for another object is not proof of a pour in state 0; IsPour tells them apart.
int32_t PourBoardHooks::GetRefreshState(const DrawObj* pour) {
    const auto* p = dynamic_cast<const CopperPour*>(pour);
    return p != nullptr ? p->GetUpdateState() : 0;
}

bool PourBoardHooks::CommitImageEdit(DrawObj* pour) {
    CopperPour* p = AsPour(pour);
    return p == nullptr || p->EndIncrementalUpdate();
}

void PourBoardHooks::AbandonImageEdit(DrawObj* pour) {
    if (CopperPour* p = AsPour(pour)) {
        p->CancelIncrementalUpdate();
    }
}

bool PourBoardHooks::Repour(DrawObj* pour) {
    CopperPour* p = AsPour(pour);
    return p == nullptr || p->Repour(false, false);
}

double PourBoardHooks::OutlineArea(const DrawObj* pour) {
    const auto* p = dynamic_cast<const CopperPour*>(pour);
    return p != nullptr ? p->Area() : 0.0;
}

bool PourBoardHooks::PourTouches(const DrawObj* pour, const DrawObj* other) {
    const auto* p = dynamic_cast<const CopperPour*>(pour);
    return p != nullptr && p->FindIslandTouching(other) != nullptr;
}

// Expects a single island, so the cast is to the island type.
bool PourBoardHooks::IslandTouches(const DrawObj* island, const DrawObj* other) {
    const auto* i = dynamic_cast<const CopperPourIsland*>(island);
    return i != nullptr && i->Touches(other);
}
