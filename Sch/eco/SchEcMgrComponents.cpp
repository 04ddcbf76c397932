// Change orders of components: renames, gate and pin swaps, components added, deleted and
// replaced.
#define ZASSERT_SOURCE "Sch/SchEcMgr"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/shell/ErrorBx.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Limit handed to MakePartRef when a gate swap names a part; a replacement hands over
// kMaxReplaceRef instead.
constexpr int32_t kMaxSwapRef = 36;
constexpr int32_t kMaxReplaceRef = 31;
// Net name buffers are declared one larger than this, 32 bytes for 31 characters and the closing
// zero.
constexpr int32_t kMaxNetName = 31;

bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The buffer starts zeroed, so a component for which GetValueText writes nothing reads as the
// empty string. Two components without a value therefore match in a gate swap.
std::string ValueOf(const CmpInst& component) {
    char value[CmpInst::kMaxValueText + 1] = {};
    bool found = false;
    component.GetValueText(value, sizeof value, &found);
    return value;
}

// A missing attribute reads as empty, so two components that both lack kSwapAttr count as equal.
std::string AttrValueOf(const CmpInst& component, int32_t id) {
    return component.GetAttrValue(id).value_or("");
}

// The gate equivalence of a part: that of its first pin.
int32_t GateOf(const CmpInst& component, int32_t part) {
    // A part without pins gives 0, which ApplyGateSwap takes as "no equivalent gate".
    const CmpPin* first = component.FindPartPin(part, 0, false);
    return first != nullptr ? first->gateEquivalence : 0;
}

// Out of the net manager and deleted, unless the manager keeps it (a part still placed).
void DropComponent(SchNetMgr& nets, CmpInst* component) {
    // Read before the removal, because the lookup that follows must ask for the index the
    // component had in the manager.
    const int32_t id = component->GetIndex();
    // Both tests must hold before the delete. After a failed removal, or when the lookup still
    // returns this very pointer, the manager goes on using the component and freeing it would
    // leave a dangling pointer there.
    if (nets.RemoveComponent(component) && nets.FindComponentById(id) != component) {
        delete component;
    }
}

// Shows the library's last error, so it has to run straight after the failed load, before another
// library call can replace that error.
void ShowLoadError() {
    const std::string text = SchLibCopyLastErrorText();
    ErrorBoxText(kButtonsOk, SchLibGetLastErrorCode(), text.c_str());
}

}  // namespace

// The new name must be free. A rename of U1 to U1 is refused as well, since the lookup of the new
// name then finds the component itself.
bool SchEcMgr::ApplyWasIs(const char* oldRefDes, const char* newRefDes) {
    SchNetMgr* nets = NetManager();
    if (!Given({oldRefDes, newRefDes}) || nets == nullptr || *newRefDes == '\0') {
        return false;
    }
    CmpInst* component = FindComponent(oldRefDes);
    if (component == nullptr || FindComponent(newRefDes) != nullptr) {
        return false;
    }
    // The placeholder nodes of the hidden power pins are named after the component: they leave
    // their nets under the old name and come back under the new one, while the component can
    // be found by its name (a move during the rename itself would lose them).
    std::vector<std::pair<CmpPin*, std::string>> powerPins;
    // Lives until the method returns, so taking the power pins off, the rename and putting them
    // back all fall within the one pause.
    EcoRecordingPause quiet(this);
    for (int32_t i = 0; i < component->GetPinCount(); ++i) {
        CmpPin* pin = component->GetPin(i);
        char net[kMaxNetName + 1] = {};
        // For a hidden power pin symbolPinNumber holds the index of its net, not a pin number: it
        // goes straight to GetNetName and GetSchNet. A value of 0 means the pin is on no net, and
        // there is nothing to move.
        if (pin == nullptr || !CmpInst::IsHiddenPowerPin(*pin) || pin->GetDesignator() == nullptr ||
            pin->symbolPinNumber <= 0 || !nets->GetNetName(pin->symbolPinNumber, net, sizeof net)) {
            continue;
        }
        SchNet* holder = nets->GetSchNet(pin->symbolPinNumber);
        if (holder == nullptr || !holder->RemoveTempNode(oldRefDes, pin->GetDesignator())) {
            ZASSERT_FAILED();
            continue;
        }
        // Zero marks the pin as unconnected, the state ApplyNetNodeAdd also asks for before it
        // connects a hidden power pin.
        pin->symbolPinNumber = 0;
        powerPins.emplace_back(pin, net);
    }
    // The symbols are redrawn under their new names where a view is being drawn.
    const bool redraw = CurrentPort != nullptr && CurrentPort->IsDrawing();
    const bool renamed = nets->RenameComponent(component, newRefDes, redraw);
    // Runs whether or not the rename succeeded, so that the pins return to their nets in both
    // cases. A pin that can't be reconnected raises an assertion but doesn't change the result,
    // which is that of the rename.
    for (const auto& [pin, net] : powerPins) {
        if (!nets->ConnectHiddenPowerPin(component, pin, net.c_str(), false)) {
            ZASSERT_FAILED();
        }
    }
    return renamed;
}

// Swaps two parts by moving their symbols: each symbol takes the component, part number and name
// of the other. All checks on whether the parts are interchangeable come before the first change,
// so a swap refused by them leaves the design as it was.
bool SchEcMgr::ApplyGateSwap(const char* partA, const char* partB) {
    SchNetMgr* nets = NetManager();
    if (!Given({partA, partB}) || nets == nullptr) {
        return false;
    }
    if (StrCompareNoCase(partA, partB) == 0) {
        return true;
    }
    std::string refA;
    std::string refB;
    const int32_t numberA = SplitPartRef(partA, &refA);
    const int32_t numberB = SplitPartRef(partB, &refB);
    Symbol* symbolA = nets->FindSymbol(partA);
    Symbol* symbolB = nets->FindSymbol(partB);
    CmpInst* a = FindComponent(refA.c_str());
    CmpInst* b = FindComponent(refB.c_str());
    // One of the two parts may be unplaced; then a single symbol moves over and its former part
    // becomes the unplaced one. With neither placed there is nothing to move.
    if ((symbolA == nullptr && symbolB == nullptr) || a == nullptr || b == nullptr) {
        return false;
    }
    // A component with one part counts as part 1 whatever number the split of its reference gave.
    const int32_t partOfA = a->GetPartCount() > 1 ? numberA : 1;
    const int32_t partOfB = b->GetPartCount() > 1 ? numberB : 1;
    if (partOfA < 1 || partOfB < 1 || partOfA > a->GetPartCount() ||
        partOfB > b->GetPartCount()) {
        return false;
    }
    if (refA != refB) {
        // Parts of two components trade places only if the components agree, ignoring case, in
        // original name, value and swap attribute. Within one component these agree by themselves.
        if (!SameNoCase(a->GetOriginalNameString(), b->GetOriginalNameString()) ||
            !SameNoCase(ValueOf(*a), ValueOf(*b)) ||
            !SameNoCase(AttrValueOf(*a, kSwapAttr), AttrValueOf(*b, kSwapAttr))) {
            return false;
        }
        // An unplaced part draws as a placed part of its own component that shows its gate.
        auto symbolNameOf = [&](Symbol* placed, CmpInst& owner, int32_t part) -> std::string {
            if (placed != nullptr) {
                return placed->GetSymbolNameString();
            }
            const int32_t gate = GateOf(owner, part);
            for (Symbol* s : nets->SymbolsOfComponent(owner.GetIndex())) {
                if (GateOf(owner, s->GetPartNumber()) == gate) {
                    return s->GetSymbolNameString();
                }
            }
            // Empty when no placed part shows the gate. At most one side can be unplaced here, so
            // the empty name meets the name of a placed symbol and the swap is refused unless that
            // is empty too.
            return {};
        };
        if (!SameNoCase(symbolNameOf(symbolA, *a, partOfA), symbolNameOf(symbolB, *b, partOfB))) {
            return false;
        }
    }
    // Different part numbers need the same nonzero gate equivalence. Both are looked up in the
    // first component, which the checks above have matched with the second by original name. Gates
    // 1 and 1 pass, 1 and 2 fail, and 0 and 0 fail too.
    if (partOfA != partOfB) {
        const int32_t gate = GateOf(*a, partOfA);
        if (gate == 0 || GateOf(*a, partOfB) != gate) {
            return false;
        }
    }
    // A symbol with the component and part it goes to, settled before anything changes so that the
    // second move doesn't depend on the first.
    struct Move {
        Symbol* symbol;
        CmpInst* to;
        int32_t part;
    };
    std::vector<Move> moves;
    if (symbolA != nullptr) {
        moves.push_back({symbolA, b, partOfB});
    }
    if (symbolB != nullptr) {
        moves.push_back({symbolB, a, partOfA});
    }
    bool ok = true;
    // Out of the index and the name table first, so that the two names can trade places.
    for (const Move& m : moves) {
        Locator* index = SchNetMgr::SheetIndex(m.symbol->GetLayer());
        // The qualified call picks the base class's RemoveComponent, which takes the symbol;
        // SchNetMgr's own is used elsewhere with a CmpInst.
        if (index == nullptr || !index->Remove(m.symbol) || !nets->NetMgr::RemoveComponent(m.symbol)) {
            ZASSERT_FAILED();
            return false;
        }
        // The old component and part number are still on the symbol here. All flags are cleared
        // before one is set: when parts 1 and 2 of one component trade places, handling each move
        // in one go would clear 1, set 2, clear 2, set 1, and part 2 would end up marked free with
        // a symbol on it.
        if (CmpInst* from = m.symbol->GetComponent()) {
            from->ClearPartFlag(m.symbol->GetPartNumber());
        }
    }
    for (const Move& m : moves) {
        // A component with one part gives its plain name to the symbol; otherwise the name is
        // built from the component's name and the part number.
        const std::string name =
            m.to->GetPartCount() == 1
                ? m.to->GetNameString()
                : MakePartRef(m.to->GetNameString().c_str(), m.part, kMaxSwapRef,
                              m.to->alphanumeric);
        m.symbol->SetComponentId(m.to->GetIndex());
        m.symbol->SetRefDes(name.c_str());
        m.symbol->SetPartNumber(m.to->GetPartCount() == 1 ? 1 : m.part);
        m.to->SetPartFlag(m.symbol->GetPartNumber());
        // The bounds follow the new name and must be right before the symbol goes back into the
        // sheet index below.
        m.symbol->UpdateBounds();
    }
    for (const Move& m : moves) {
        Locator* index = SchNetMgr::SheetIndex(m.symbol->GetLayer());
        // The previous result stands last in the chain, so the second symbol is still put back
        // when the first one failed.
        ok = index != nullptr && index->Insert(m.symbol) && nets->NetMgr::AddComponent(m.symbol) &&
             ok;
    }
    return ok;
}

// Crosses the nets of two placed pins. With pin A on N1 and pin B on N2, both leave their nets,
// then B joins N1 and A joins N2. If only one pin has a net, that connection just moves to the
// other pin; if neither has one, nothing changes and the swap succeeds.
bool SchEcMgr::ApplyPinSwap(const char* refDesA, const char* pinA, const char* refDesB,
                            const char* pinB) {
    if (!Given({refDesA, pinA, refDesB, pinB})) {
        return false;
    }
    CmpInst* a = FindComponent(refDesA);
    CmpInst* b = FindComponent(refDesB);
    Pin* shownA = nullptr;
    Pin* shownB = nullptr;
    if (a == nullptr || b == nullptr || FindSymbolShowing(*a, pinA, &shownA) == nullptr ||
        FindSymbolShowing(*b, pinB, &shownB) == nullptr) {
        return false;
    }
    SchNetMgr* nets = NetManager();
    auto netName = [&](const Pin* pin) {
        char name[kMaxNetName + 1] = {};
        if (pin->GetNetIndex() > 0) {
            nets->GetNetName(pin->GetNetIndex(), name, sizeof name);
        }
        return std::string(name);
    };
    // Both names are taken before the first disconnection, after which the pins no longer tell
    // which nets they were on.
    const std::string netA = netName(shownA);
    const std::string netB = netName(shownB);
    // Both pins leave before either joins, because ApplyNetNodeAdd turns down a pin that is still
    // on another net.
    if (!netA.empty() && !ApplyNetNodeDelete(netA.c_str(), refDesA, pinA)) {
        return false;
    }
    if (!netB.empty() && !ApplyNetNodeDelete(netB.c_str(), refDesB, pinB)) {
        return false;
    }
    if (!netA.empty() && !ApplyNetNodeAdd(netA.c_str(), refDesB, pinB)) {
        return false;
    }
    if (!netB.empty() && !ApplyNetNodeAdd(netB.c_str(), refDesA, pinA)) {
        return false;
    }
    return true;
}

// Loads the component from the library, hands it to the net manager and places part 1. The value
// may be null, but the library name and the reference may not be empty.
bool SchEcMgr::ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) {
    SchNetMgr* nets = NetManager();
    if (!Given({libraryName, refDes}) || nets == nullptr || *refDes == '\0' ||
        *libraryName == '\0') {
        return false;
    }
    if (FindComponent(refDes) != nullptr ||
        (value != nullptr && std::string_view(value).size() > kMaxValueLength)) {
        return false;
    }
    const std::string library = LibraryHolding(libraryName);
    if (library.empty()) {
        return false;
    }
    // Owns the component until the manager has accepted it, so the early returns free it.
    std::unique_ptr<CmpInst> loaded;
    if (!SchLibLoadComponent(libraryName, library.c_str(), refDes, loaded, true) ||
        loaded == nullptr) {
        ShowLoadError();
        return false;
    }
    CmpInst* component = loaded.get();
    if (!nets->AddComponent(component, true, false, value, false)) {
        return false;
    }
    // From here on the manager holds the component, which is why a failure below goes through
    // DropComponent.
    loaded.release();
    // Only the first part gets a symbol now. ApplyNetNodeAdd places a further part when one of its
    // pins is to be connected.
    if (AddPartSymbol(1, library.c_str(), refDes, value, *component) == nullptr) {
        DropComponent(*nets, component);
        return false;
    }
    return true;
}

// Deletes a component whose placed pins are all off their nets. ApplyCompReplace therefore takes
// off the connections before it calls this.
bool SchEcMgr::ApplyCompDelete(const char* refDes) {
    SchNetMgr* nets = NetManager();
    if (!Given({refDes}) || nets == nullptr) {
        return false;
    }
    CmpInst* component = FindComponent(refDes);
    if (component == nullptr) {
        return false;
    }
    const std::vector<Symbol*> symbols = nets->SymbolsOfComponent(component->GetIndex());
    // Every symbol is checked before the first is deleted, so a refusal here leaves all of them in
    // place.
    for (const Symbol* symbol : symbols) {
        for (const Pin* pin : symbol->Pins()) {
            if (pin->GetNetIndex() > 0) {
                return false;
            }
        }
    }
    for (Symbol* symbol : symbols) {
        if (!DeleteObject(symbol)) {
            return false;
        }
    }
    // The same test as in DropComponent, except that a component the manager keeps is reported as
    // a failure.
    const int32_t id = component->GetIndex();
    if (!nets->RemoveComponent(component) || nets->FindComponentById(id) == component) {
        return false;
    }
    delete component;
    return true;
}

// Replaces a component in one of two ways. If the new one has every pin of the old and as many
// parts, its symbols take the places of the old ones; otherwise the connections are noted by name,
// the component is deleted and added anew, and the connections are restored where the new pins
// allow it.
bool SchEcMgr::ApplyCompReplace(const char* refDes, const char* oldName, const char* newName) {
    SchNetMgr* nets = NetManager();
    if (!Given({refDes, oldName, newName}) || nets == nullptr) {
        return false;
    }
    CmpInst* old = FindComponent(refDes);
    if (old == nullptr) {
        return false;
    }
    // The old component still holds the reference, so the new one is loaded under a unique
    // temporary name.
    std::string temporary = "X";
    if (!nets->MakeUniqueComponentNameUnderscore(temporary)) {
        return false;
    }
    std::unique_ptr<CmpInst> fresh;
    if (!SchLibLoadComponent(newName, "", temporary.c_str(), fresh, false) || fresh == nullptr) {
        ShowLoadError();
        return false;
    }
    // More pins are fine, fewer are not: going from pins 1 to 14 to pins 1 to 16 keeps the symbols
    // in place, while the reverse goes pin by pin. Every old designator must also exist in the new
    // component.
    bool pinsKept = fresh->GetPinCount() >= old->GetPinCount() &&
                    fresh->GetPartCount() == old->GetPartCount();
    for (int32_t i = 0; pinsKept && i < old->GetPinCount(); ++i) {
        const CmpPin* pin = old->GetPin(i);
        pinsKept = pin != nullptr && pin->GetDesignator() != nullptr &&
                   fresh->FindPin(pin->GetDesignator()) != nullptr;
    }
    if (!pinsKept) {
        // Pin by pin: every connection noted and taken off, the component put back new.
        std::vector<std::pair<std::string, std::string>> connections;
        // Hidden power pins are read from the component, the others from the placed symbols below.
        // Nets and pins are noted by name, since the pin objects don't outlast the deletion.
        for (int32_t i = 0; i < old->GetPinCount(); ++i) {
            const CmpPin* pin = old->GetPin(i);
            if (pin != nullptr && CmpInst::IsHiddenPowerPin(*pin) && pin->GetDesignator()) {
                const int32_t id = old->GetPowerPinNetId(pin->GetDesignator());
                char name[kMaxNetName + 1] = {};
                if (id > 0 && nets->GetNetName(id, name, sizeof name)) {
                    connections.emplace_back(name, pin->GetDesignator());
                }
            }
        }
        for (const Symbol* symbol : nets->SymbolsOfComponent(old->GetIndex())) {
            for (const Pin* pin : symbol->Pins()) {
                char name[kMaxNetName + 1] = {};
                if (pin->GetNetIndex() > 0 && nets->GetNetName(pin->GetNetIndex(), name, sizeof name)) {
                    connections.emplace_back(name, pin->GetDesignatorString());
                }
            }
        }
        for (const auto& [net, pin] : connections) {
            if (!ApplyNetNodeDelete(net.c_str(), refDes, pin.c_str())) {
                return false;
            }
        }
        // A copy of its own, which stays valid after the old component is gone, wherever refDes
        // points.
        const std::string reference = refDes;
        // ApplyCompAdd loads the component again under the real reference; the one loaded above
        // for the comparison is freed on return.
        if (!ApplyCompDelete(reference.c_str()) || !ApplyCompAdd(newName, reference.c_str(), "")) {
            return false;
        }
        CmpInst* added = FindComponent(reference.c_str());
        for (const auto& [net, pin] : connections) {
            // A pin the new component doesn't have, or a net that no longer exists, loses its
            // connection without failing the replacement.
            if (added == nullptr || added->FindPin(pin.c_str()) == nullptr ||
                FindNet(net.c_str()) == nullptr) {
                continue;
            }
            if (!ApplyNetNodeAdd(net.c_str(), reference.c_str(), pin.c_str())) {
                break;
            }
        }
        return true;
    }
    // Pin for pin: the new symbols take the old ones' places.
    CmpInst* temp = fresh.get();
    if (!nets->AddComponent(temp, false, false, nullptr, false)) {
        return false;
    }
    fresh.release();
    // The cast gives null when the current tool isn't the selection tool. The temporary component
    // is then dropped and the old one stays.
    auto* tool = dynamic_cast<SchSelectTool*>(CurrentSelectTool());
    std::vector<Symbol*> oldSymbols;
    std::vector<Symbol*> newSymbols;
    if (tool == nullptr ||
        !tool->ReplaceComponentSymbols(old, refDes, temp, oldSymbols, newSymbols)) {
        DropComponent(*nets, temp);
        return false;
    }
    // The old symbols go first, since the manager keeps a component that is still placed and
    // DropComponent below would not free it.
    for (Symbol* symbol : oldSymbols) {
        if (!DeleteObject(symbol)) {
            ZASSERT_FAILED();
        }
    }
    // The final component is a copy of the temporary one, made before that one is dropped and
    // possibly deleted.
    auto instance = std::make_unique<CmpInst>();
    if (!temp->CopyTo(*instance)) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string reference = refDes;
    // Takes over the temporary index, the one the new symbols are expected to carry, as the
    // assertion below checks.
    instance->SetIndex(temp->GetIndex());
    // Both components leave before the copy is added, because it carries the index of one and the
    // name of the other.
    DropComponent(*nets, temp);
    DropComponent(*nets, old);
    instance->SetName(reference.c_str());
    CmpInst* made = instance.get();
    if (!nets->AddComponent(made, false, false, nullptr, false)) {
        ZASSERT_FAILED();
        return false;
    }
    instance.release();
    for (Symbol* symbol : newSymbols) {
        ZASSERT(symbol->GetComponentId() == made->GetIndex());
        const std::string name = MakePartRef(reference.c_str(),
                                             made->GetPartCount() > 1 ? symbol->GetPartNumber() : 0,
                                             kMaxReplaceRef, made->alphanumeric);
        symbol->SetRefDes(name.c_str());
        symbol->SetComponentId(made->GetIndex());
        symbol->UpdateBounds();
        // A symbol the manager didn't take still belongs to this method and is deleted here; the
        // rest are added all the same.
        if (!nets->AddObject(symbol, false, true)) {
            ZASSERT_FAILED();
            delete symbol;
        }
    }
    nets->ValidateAll();
    return true;
}
