// The installed board seams, or their defaults.
#include "Pcb/objects/BoardHooks.h"

#include "Pcb/dialogs/ConnectionPropertySheet.h"
#include "Pcb/dialogs/FrPdPsht.h"
#include "Pcb/dialogs/PattPsht.h"
#include "Pcb/dialogs/ViaSheet.h"
#include "Pcb/drill/DrillHooks.h"
#include "Pcb/nets/PcbNetHooks.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/dialogs/ADialog.h"
#include "etc/Cmponent.h"

namespace {

// Keeps one replaceable pointer for each group of board services and supplies the default answers
// for objects and components. A getter looks at its pointer on every call and falls back to the
// default when it is null, so a reference fetched earlier does not follow a later installation.
// The pointers are process-wide and not owned, so an installed object must stay alive until it is
// replaced. Defaults that show a property sheet run it modally and reduce its result to confirmed
// or not.
BoardObjectHooks gDefaultObjects;
BoardNetHooks* gNets = nullptr;
BoardComponentHooks* gComponents = nullptr;
BoardDrillHooks* gDrills = nullptr;
BoardObjectHooks* gObjects = nullptr;
// Handed out by mutable reference, so a change made through the getter is seen by every later
// reader.
PadDisplayOptions gPadDisplay;

// Returning the old pointer lets a caller install its hooks for a while and put the previous ones
// back. If nothing was installed the result is null, and passing that null back selects the
// default again.
template <class T>
T* Swap(T*& slot, T* hooks) {
    T* previous = slot;
    slot = hooks;
    return previous;
}

}  // namespace

// The outputs are written only after the kind check succeeds; on false they keep the caller's
// values.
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
    // Read before a number may be assigned, so the two outputs can differ. A link number of 5
    // gives 5 and 5; a link number of 0 gives 0 and the newly assigned number.
    first = testPoint->GetLinkNumber();
    second = first >= 1 ? first : testPoint->AssignLinkNumber();
    return true;
}

// A null prototype gives the same false as a cancelled sheet, so callers cannot tell the two
// apart.
bool BoardObjectHooks::RunFreePadSheet(PadVia* prototype, bool forSelection, int32_t mode,
                                       plat::Window* parent) {
    if (prototype == nullptr) {
        return false;
    }
    FreePadPropertySheet sheet(prototype, forSelection, parent, mode);
    return ADialog::IsConfirmed(sheet.RunModal());
}

bool BoardObjectHooks::RunViaSheet(PadVia* prototype, bool forSelection) {
    if (prototype == nullptr) {
        return false;
    }
    ViaPropertySheet sheet(prototype, forSelection);
    return ADialog::IsConfirmed(sheet.RunModal());
}

// The sheet takes a list of patterns, here holding just the one shown. The last argument is
// ignored by this default.
bool BoardObjectHooks::RunPatternSheet(Pattern* shown, bool single, bool) {
    if (shown == nullptr) {
        return false;
    }
    PatternPropertySheet sheet({shown}, single, nullptr);
    return ADialog::IsConfirmed(sheet.RunModal());
}

bool BoardObjectHooks::RunConnectionSheet(PcbFromTo* prototype, DrawObj* last) {
    if (prototype == nullptr) {
        return false;
    }
    // The kind is checked before the downcast. A last object of another kind does not stop the
    // sheet; it is passed on as null.
    auto* picked = last != nullptr && last->GetKind() == ObjKind::kFromTo
                       ? static_cast<PcbFromTo*>(last)
                       : nullptr;
    ConnectionPropertySheet sheet(prototype, picked);
    return ADialog::IsConfirmed(sheet.RunModal());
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
    return gComponents != nullptr ? *gComponents : DefaultBoardComponentHooks();
}
BoardDrillHooks& GetBoardDrillHooks() {
    // The fallback is the design's own drill hooks, not a plain base object whose answers are
    // empty.
    return gDrills != nullptr ? *gDrills : TheDesignDrillHooks();
}
BoardObjectHooks& GetBoardObjectHooks() {
    return gObjects != nullptr ? *gObjects : gDefaultObjects;
}
PadDisplayOptions& GetPadDisplayOptions() {
    return gPadDisplay;
}

// True means that the component exists, not that the pad has a pin: an unmapped pad number returns
// true with hasPin false.
bool BoardComponentHooks::GetPadPin(int32_t componentIndex, int32_t padNumber, PadPinInfo& pin) {
    const Cmponent* component = GetLibComponent(componentIndex);
    if (component == nullptr) {
        return false;
    }
    // Clears what an earlier call left in the structure, so an unmapped pad cannot show the
    // previous pad's pin.
    pin = PadPinInfo();
    if (const CmpPin* found = component->GetPinForPadNumber(padNumber)) {
        pin.hasPin = true;
        // A std::string must not be built from a null pointer, so a missing designator becomes an
        // empty string.
        pin.designator = found->GetDesignator() != nullptr ? found->GetDesignator() : "";
        pin.group = found->pinEquivalence;
        pin.type = found->pinType;
    }
    return true;
}

// A result of 0 is ambiguous: no component, no mapped pin, or a pin whose own group is 0.
// GetPadPin separates these cases.
int32_t BoardComponentHooks::GetPadPinGroup(int32_t componentIndex, int32_t padNumber) {
    const Cmponent* component = GetLibComponent(componentIndex);
    const CmpPin* found = component != nullptr ? component->GetPinForPadNumber(padNumber) : nullptr;
    return found != nullptr ? found->pinEquivalence : 0;
}

std::string BoardComponentHooks::GetRefDes(const Pattern* pattern) {
    return pattern != nullptr ? pattern->GetRefDes().value_or(std::string()) : std::string();
}

void BoardComponentHooks::GetPatternPads(const Pattern* pattern, std::vector<PadVia*>& out) {
    // Cleared first, so a null pattern or one without current graphics yields an empty list
    // instead of old entries.
    out.clear();
    if (pattern != nullptr && pattern->GetCurrentGraphics() != nullptr) {
        out = pattern->Pads();
    }
}
