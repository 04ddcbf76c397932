// The installed board seams, or their defaults.
#include "Pcb/objects/BoardHooks.h"

#include "Pcb/nets/PcbNetHooks.h"
#include "Pcb/objects/TestPoint.h"

namespace {

BoardComponentHooks gDefaultComponents;
BoardDrillHooks gDefaultDrills;
BoardObjectHooks gDefaultObjects;
BoardNetHooks* gNets = nullptr;
BoardComponentHooks* gComponents = nullptr;
BoardDrillHooks* gDrills = nullptr;
BoardObjectHooks* gObjects = nullptr;
PadDisplayOptions gPadDisplay;

template <class T>
T* Swap(T*& slot, T* hooks) {
    T* previous = slot;
    slot = hooks;
    return previous;
}

}  // namespace

bool BoardObjectHooks::GetTestPoint(const DrawObj* obj, AppPoint& location, bool& bottomSide,
                                    int32_t& first, int32_t& second) {
    if (obj == nullptr || obj->GetKind() != ObjKind::kTestPoint) {
        return false;
    }
    // The writer of the pad's text is the only caller: a number given now is the one the test
    // point's own entry writes later.
    auto* testPoint = const_cast<TestPoint*>(static_cast<const TestPoint*>(obj));
    location = testPoint->GetPoint();
    bottomSide = testPoint->side == 1;
    first = testPoint->GetLinkNumber();
    second = first >= 1 ? first : testPoint->AssignLinkNumber();
    return true;
}

BoardNetHooks* SetBoardNetHooks(BoardNetHooks* hooks) {
    return Swap(gNets, hooks);
}
BoardComponentHooks* SetBoardComponentHooks(BoardComponentHooks* hooks) {
    return Swap(gComponents, hooks);
}
BoardDrillHooks* SetBoardDrillHooks(BoardDrillHooks* hooks) {
    return Swap(gDrills, hooks);
}
BoardObjectHooks* SetBoardObjectHooks(BoardObjectHooks* hooks) {
    return Swap(gObjects, hooks);
}
BoardNetHooks& GetBoardNetHooks() {
    return gNets != nullptr ? *gNets : DefaultBoardNetHooks();
}
BoardComponentHooks& GetBoardComponentHooks() {
    return gComponents != nullptr ? *gComponents : gDefaultComponents;
}
BoardDrillHooks& GetBoardDrillHooks() {
    return gDrills != nullptr ? *gDrills : gDefaultDrills;
}
BoardObjectHooks& GetBoardObjectHooks() {
    return gObjects != nullptr ? *gObjects : gDefaultObjects;
}
PadDisplayOptions& GetPadDisplayOptions() {
    return gPadDisplay;
}
