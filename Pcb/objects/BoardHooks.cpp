// The installed board seams, or their defaults.
#include "Pcb/objects/BoardHooks.h"

#include "Pcb/drill/DrillHooks.h"

namespace {

BoardNetHooks gDefaultNets;
BoardComponentHooks gDefaultComponents;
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
    return gNets != nullptr ? *gNets : gDefaultNets;
}
BoardComponentHooks& GetBoardComponentHooks() {
    return gComponents != nullptr ? *gComponents : gDefaultComponents;
}
BoardDrillHooks& GetBoardDrillHooks() {
    return gDrills != nullptr ? *gDrills : TheDesignDrillHooks();
}
BoardObjectHooks& GetBoardObjectHooks() {
    return gObjects != nullptr ? *gObjects : gDefaultObjects;
}
PadDisplayOptions& GetPadDisplayOptions() {
    return gPadDisplay;
}
