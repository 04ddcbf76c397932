// Joining an older text sheet's position-connected pins and placing its power parts; a step the
// design refuses is error 5550 for the record it came from.
#include "Sch/oldtext/OldSchPinsByPosition.h"

#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchParts.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/oldtext/OldSchSheetQueries.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "etc/CmpPin.h"

namespace {

// A placed symbol's pin whose connection point is the place.
Pin* SymbolPinAt(Locator* index, const AppPoint& at) {
    // Several symbols may lie at the place, so the search goes on until some pin's end point
    // equals it exactly; a symbol without such a pin is passed over. Null when no pin ends there.
    for (DrawObj* obj : oldsch::ObjectsAt(index, at, ObjKind::kSymbol)) {
        for (Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
            if (pin->GetEndPoint() == at) {
                return pin;
            }
        }
    }
    return nullptr;
}

// Net number 0 and a number without a net both give an empty name, so callers need a single test
// for "no net".
std::string NetName(SchNetMgr& nets, int32_t id) {
    SchNet* net = id != 0 ? nets.GetSchNet(id) : nullptr;
    return net != nullptr ? net->GetNameString() : std::string();
}

// "NET" followed by five digits: a name the design gave, not the user.
bool IsDefaultNetName(const std::string& name) {
    // For example, "NET00012" and "net00012" match, while "NET1234" fails on its length and
    // "NETWORK1" on its fourth character.
    if (name.size() != 8 || strncasecmp(name.c_str(), "NET", 3) != 0) {
        return false;
    }
    for (size_t i = 3; i < name.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    return true;
}

// The pin's tie by its own name to a net, taken off.
bool Untie(SchNetMgr& nets, CmpInst& component, CmpPin& pin) {
    // symbolPinNumber serves as a net number here, 0 meaning none. A pin whose net is not named
    // like the pin itself is left alone, and that counts as success.
    SchNet* net = pin.symbolPinNumber != 0 ? nets.GetSchNet(pin.symbolPinNumber) : nullptr;
    if (net == nullptr || pin.GetPinName() == nullptr ||
        strcasecmp(net->GetNameString().c_str(), pin.GetPinName()) != 0) {
        return true;
    }
    if (!net->RemoveTempNode(component.GetNameString().c_str(), pin.GetDesignator())) {
        return false;
    }
    // Cleared after the node is gone, so a refused removal leaves the pin's number as it was.
    pin.symbolPinNumber = 0;
    return true;
}

// Looks for a symbol pin first, then for wires, and unties the pin when neither gives a net. A
// component or pin that is not found is skipped as success; false means that a step was refused.
bool ConnectOne(OldSchReader& reader, SchNetMgr& nets, Locator* index,
                const OldSchPositionalPin& noted) {
    CmpInst* component = nets.FindComponentById(noted.componentId);
    CmpPin* pin = component != nullptr ? component->FindPin(noted.designator.c_str()) : nullptr;
    if (pin == nullptr) {
        return true;
    }
    const AppPoint at(noted.x, noted.y);
    if (const Pin* symbolPin = SymbolPinAt(index, at)) {
        const std::string name = NetName(nets, symbolPin->GetNetIndex());
        // A symbol pin at the place settles the matter even when it has no net: the wires there
        // are not tried and the pin is not untied.
        if (name.empty()) {
            OldSchLogSheetWarning(reader, kOldSchPositionalNoNet, {OldSchPositionText(at)});
            return true;
        }
        return component->SetPowerPinNet(noted.designator.c_str(), name.c_str(), false);
    }
    for (const Wire* wire : oldsch::WiresThrough(index, at)) {
        const std::string name = NetName(nets, wire->GetNetIndex());
        if (!name.empty()) {
            return component->SetPowerPinNet(noted.designator.c_str(), name.c_str(), false);
        }
    }
    return Untie(nets, *component, *pin);
}

// The net of the first wire at the pin that has no nodes and a name the user gave; 0 when none.
int32_t UserNetAt(SchNetMgr& nets, Locator* index, const AppPoint& at) {
    for (const Wire* wire : oldsch::WiresThrough(index, at)) {
        SchNet* net = wire->GetNetIndex() != 0 ? nets.GetSchNet(wire->GetNetIndex()) : nullptr;
        if (net != nullptr && net->GetNodeCount() == 0 && !IsDefaultNetName(net->GetNameString())) {
            return net->GetIndex();
        }
    }
    return 0;
}

// Ownership moves in two steps: the component is released once AddComponent has accepted it, the
// symbol once AddObject has. Until then the part still owns them and frees them after a failure.
bool PlaceOnePowerPart(OldSchReader& reader, SchNetMgr& nets, Locator* index,
                       OldSchPowerPart& part) {
    char prefix[Cmponent::kPrefixSize + 1] = {};
    part.component->GetRefDesPrefix(prefix, sizeof prefix);
    char name[Cmponent::kMaxName + 1] = {};
    if (!nets.MakeUniqueComponentName(prefix[0] != '\0' ? prefix : "PWR", name, sizeof name, true,
                                      1, false) ||
        !part.component->SetName(name)) {
        return false;
    }
    // The number has to be set before the component is added, and the symbol takes the same number
    // below to refer to it.
    part.component->SetIndex(static_cast<int16_t>(nets.FindFreeComponentId()));
    if (!nets.AddComponent(part.component.get(), true, false, nullptr, false)) {
        return false;
    }
    CmpInst* component = part.component.release();
    Symbol& symbol = *part.symbol;
    symbol.SetComponentId(component->GetIndex());
    symbol.SetName(name);
    // Pins on a wire of a user-named net take that net; their power net is brought into it
    // once the symbol is in.
    struct Redirect {
        std::string powerNet;
        int32_t into;
    };
    std::vector<Redirect> redirects;
    for (Pin* pin : symbol.Pins()) {
        const int32_t into = UserNetAt(nets, index, pin->GetEndPoint());
        if (into == 0) {
            continue;
        }
        char pinName[Cmponent::kMaxName + 2] = {};
        pin->GetName(pinName, sizeof pinName);
        const std::string intoName = NetName(nets, into);
        // Nothing needs merging when the pin already bears the net's name in any case, or when no
        // net of the pin's name exists.
        if (strcasecmp(pinName, intoName.c_str()) != 0 && nets.FindNet(pinName) != nullptr) {
            pin->SetNetIndex(into);
            redirects.push_back({pinName, into});
        }
    }
    if (!nets.AddObject(&symbol, false, redirects.empty())) {
        return false;
    }
    part.symbol.release();
    // The power net is looked up afresh for each redirect, because an earlier one may have merged
    // it away, as when two pins share a name; a net no longer found is passed over.
    for (const Redirect& r : redirects) {
        auto* powerNet = static_cast<SchNet*>(nets.FindNet(r.powerNet.c_str()));
        if (powerNet != nullptr &&
            !RenameOrMergeNet(nets, powerNet->GetIndex(), NetName(nets, r.into))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The swap empties the reader's list at once, so no pin is joined twice, even after a failure.
// Without a net manager the call succeeds only if nothing was noted. The first refusal stops the
// loop, and pins joined before it stay joined.
bool ConnectPositionalPins(OldSchReader& reader) {
    std::vector<OldSchPositionalPin> noted;
    noted.swap(reader.positionalPins);
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    if (nets == nullptr) {
        return noted.empty();
    }
    Locator* index = oldsch::CurrentSheetIndex(reader);
    for (const OldSchPositionalPin& pin : noted) {
        if (!ConnectOne(reader, *nets, index, pin)) {
            OldSchLogError(reader, kOldSchObjectFailed, pin.line);
            return false;
        }
    }
    return true;
}

// The parts move into a local list that owns them, so those not reached after a failure are freed
// on return and the reader keeps none.
bool PlacePowerParts(OldSchReader& reader) {
    std::vector<OldSchPowerPart> parts;
    parts.swap(reader.powerParts);
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    if (nets == nullptr) {
        return parts.empty();
    }
    Locator* index = oldsch::CurrentSheetIndex(reader);
    for (OldSchPowerPart& part : parts) {
        if (!PlaceOnePowerPart(reader, *nets, index, part)) {
            OldSchLogError(reader, kOldSchObjectFailed, part.line);
            return false;
        }
    }
    return true;
}
