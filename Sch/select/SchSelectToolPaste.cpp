// The schematic side of pasting: the read objects put down with their nets, bus nets and
// components matched to the design's or given new names, and the paste circuit steps.
#define ZASSERT_SOURCE "Sch/SchSelTl"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/StyleObj.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/nets/Net.h"
#include "cmn/select/PasteCircuitDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ACursor.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// Upper bound for both searches for a free component name. Reaching it makes them answer false
// instead of looping on.
constexpr int32_t kMaxRounds = 100000;

// A component name taken apart: the suffix follows the last ':' inside the name, the number
// is the run of digits just before it, the prefix the rest.
struct NameParts {
    std::string prefix;
    std::string number;
    std::string suffix;
};

// "U12:A" gives prefix "U", number "12" and suffix ":A". A colon at either end does not split:
// "U12:" is all prefix, with an empty number, and ":A1" gives prefix ":A" and number "1". Joining
// prefix, number and suffix gives the name back unchanged.
NameParts SplitName(const std::string& name) {
    NameParts parts;
    std::string body = name;
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos && colon > 0 && colon + 1 < name.size()) {
        body = name.substr(0, colon);
        parts.suffix = name.substr(colon);
    }
    size_t digitsAt = body.size();
    while (digitsAt > 0 && body[digitsAt - 1] >= '0' && body[digitsAt - 1] <= '9') {
        --digitsAt;
    }
    parts.prefix = body.substr(0, digitsAt);
    parts.number = body.substr(digitsAt);
    return parts;
}

// Counts a decimal text up by one: empty gives "1", a carry out of the first digit a leading 1.
void IncrementDecimal(std::string& number) {
    if (number.empty()) {
        number.push_back('1');
        return;
    }
    // Works from the last digit, turning each 9 into 0 and carrying on. The length is kept while
    // it can be: "099" becomes "100", and "99" becomes "00" and then "100" through the inserted 1.
    // The text must hold digits alone.
    for (size_t i = number.size(); i-- > 0;) {
        if (number[i] < '9') {
            ++number[i];
            return;
        }
        number[i] = '0';
    }
    number.insert(number.begin(), '1');
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because tolower is undefined for negative values, which a
               // plain char can hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// 0 comes back for an index that is not in the map, and found tells that apart from an index
// mapped to 0.
int32_t MapIndex(const std::unordered_map<int32_t, int32_t>& map, int32_t from, bool& found) {
    const auto entry = map.find(from);
    found = entry != map.end();
    return found ? entry->second : 0;
}

}  // namespace

// Puts the extra text into the name, then counts the number up until neither the design nor this
// paste uses the result. The names in given have to be passed in because the copies that hold them
// are not in the design yet. On failure the result is the read name.
bool SchSelectTool::MakePastedComponentName(SchNetMgr& nets, const std::string& name,
                                            bool useExtra, const std::string& extra,
                                            int32_t position,
                                            const std::vector<std::string>& given,
                                            std::string& result) {
    NameParts parts = SplitName(name);
    auto compose = [&](std::string& out) {
        if (!useExtra) {
            out = parts.prefix + parts.number + parts.suffix;
            return true;
        }
        // For "R12:A" and the extra text "X", position 1 gives "XR12:A", 2 gives "RX12:A" and 3
        // gives "R12X:A". The suffix stays last in all three, and another position is refused
        // before any counting.
        switch (position) {
            case 1:
                out = extra + parts.prefix + parts.number + parts.suffix;
                return true;
            case 2:
                out = parts.prefix + extra + parts.number + parts.suffix;
                return true;
            case 3:
                out = parts.prefix + parts.number + extra + parts.suffix;
                return true;
            default:
                ZASSERT_FAILED();
                out = name;
                return false;
        }
    };
    std::string candidate;
    if (!compose(candidate)) {
        result = name;
        return false;
    }
    for (int32_t round = 0; round < kMaxRounds; ++round) {
        const bool taken =
            nets.FindComponentByName(candidate.c_str()) != nullptr ||
            std::any_of(given.begin(), given.end(),
                        [&](const std::string& g) { return EqualsIgnoringCase(g, candidate); });
        if (!taken) {
            result = candidate;
            return true;
        }
        IncrementDecimal(parts.number);
        const size_t total = parts.prefix.size() + parts.number.size() + parts.suffix.size() +
                             (useExtra ? extra.size() : 0);
        // Counting from 9 to 10 makes the name a character longer. When that passes the limit the
        // prefix gives up its last character, so the number can go on counting; with an empty
        // prefix the number is shortened. One step adds at most one digit, so dropping one
        // character makes up for it.
        if (total > static_cast<size_t>(kMaxPastedComponentName)) {
            if (!parts.prefix.empty()) {
                parts.prefix.pop_back();
            } else if (!parts.number.empty()) {
                parts.number.pop_back();
            }
        }
        // The answer needs no check here: the position does not change, and the first call has
        // already accepted it.
        compose(candidate);
    }
    ZASSERT_FAILED();
    result = name;
    return false;
}

// Makes one renamed copy for each read component, in their order. On success the caller owns the
// raw pointers in result; on failure they have been deleted and result is empty.
bool SchSelectTool::RenumberPastedComponents(std::vector<CmpInst*>& result) {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::set<std::string> given;
    auto fail = [&] {
        for (CmpInst* made : result) {
            delete made;
        }
        result.clear();
        return false;
    };
    for (const auto& read : pasteComponents_) {
        auto* source = dynamic_cast<CmpInst*>(read.get());
        if (source == nullptr) {
            ZASSERT_FAILED();
            return fail();
        }
        auto copy = std::make_unique<CmpInst>();
        if (!source->CopyTo(*copy)) {
            return fail();
        }
        copy->InitPartFlags();
        char name[NetMgr::kMaxRefDes + 2] = {};
        std::strncpy(name, source->GetNameString().substr(0, 30).c_str(), sizeof name - 1);
        int32_t rounds = 0;
        // The name is counted up before it is tested, so even a read name that is free in the
        // design moves on. A step of 0 or less is raised to 1, and given covers the copies of this
        // paste, which the design cannot find yet.
        do {
            if (!nets->IncrementName(name, sizeof name, std::max(pasteOptions_.refDesStep, 1)) ||
                ++rounds > kMaxRounds) {
                return fail();
            }
        } while (nets->FindComponentByName(name) != nullptr || given.count(name) != 0);
        given.insert(name);
        copy->SetName(name);
        // Ownership passes from the unique pointer to result here, and from then on fail() has to
        // free the copy.
        result.push_back(copy.release());
    }
    return true;
}

void SchSelectTool::SetPasteContents(std::vector<std::unique_ptr<DrawObj>> objects,
                                     std::vector<std::unique_ptr<CmpInst>> components,
                                     std::vector<std::unique_ptr<SchNet>> nets,
                                     std::vector<std::unique_ptr<BusNet>> busNets) {
    // Clearing comes first for more than the old contents: it also initialises the two net sets,
    // which must be done before Add is used on them.
    ClearPasteContents();
    pasteBuffer_ = std::move(objects);
    for (auto& component : components) {
        pasteComponents_.push_back(std::move(component));
    }
    for (auto& net : nets) {
        // The set takes the net over with the raw pointer; after release nothing else here would
        // free it.
        pastedNets_.Add(net.release());
    }
    for (auto& bus : busNets) {
        pastedBusNets_.Add(bus.release());
    }
}

void SchSelectTool::ClearPasteContents() {
    pasteBuffer_.clear();
    pasteComponents_.clear();
    // The sets are initialised on first use and merely emptied later, so this can be called before
    // any paste has been made.
    if (!pastedNets_.IsInitialised()) {
        pastedNets_.Init(true);
    }
    if (!pastedBusNets_.IsInitialised()) {
        pastedBusNets_.Init(true);
    }
    pastedNets_.Clear(false);
    pastedBusNets_.Clear(false);
    pasteNames_.clear();
    pasteOptions_.keptNetNames.clear();
    pasteOptions_.netAffix.clear();
    pasteOptions_.refDesAffix.clear();
}

// A null file name reads the clipboard, another one the block file. Nets go straight into the
// members, while objects and components are collected locally and moved in after a successful
// read. After a failure the buffer is therefore empty, but the net sets may hold what was read so
// far.
bool SchSelectTool::ReadPasteSource(const std::string* fileName) {
    ClearPasteContents();
    auto* design = dynamic_cast<SchDesign*>(CurrentDesignOf());
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    BeginWaitCursor();
    AppPoint origin;
    AppRect extent;
    SchDesign::ObjectList objects;
    SchDesign::StyleList styles;
    SchDesign::ComponentList components;
    const bool read =
        fileName == nullptr
            ? design->ReadClipboardForPaste(&origin, &extent, objects, pastedNets_,
                                            pastedBusNets_, pastedNetIds_, styles, components)
            : design->ReadBlockFileForPaste(fileName->c_str(), &origin, &extent, objects,
                                            pastedNets_, pastedBusNets_, pastedNetIds_, styles,
                                            components);
    // The wait cursor ends before the result is looked at, so a failed read does not leave it on.
    EndWait();
    if (!read) {
        return false;
    }
    // Each read paste merges a design net once, however many of its nets have that name.
    if (!mergedNets_.Reallocate(kPastedNetBits)) {
        ZASSERT_FAILED();
    }
    pasteBuffer_ = std::move(objects);
    for (auto& component : components) {
        pasteComponents_.push_back(std::move(component));
    }
    pasteOrigin_ = origin;
    pasteFrame_ = extent;
    return true;
}

bool SchSelectTool::StartPaste(const AppPoint& point) {
    SelectTool::StartPaste(point);
    // A plain paste shows no circuit dialog. The read has just emptied the kept names and both
    // affixes, so none of those from an earlier circuit paste carry over.
    return ReadPasteSource(nullptr);
}

bool SchSelectTool::PasteCircuitFromClipboard() { return ReadCircuit(nullptr); }

bool SchSelectTool::PasteCircuitFromFile(const std::string& fileName) {
    return ReadCircuit(&fileName);
}

bool SchSelectTool::ReadCircuit(const std::string* fileName) {
    // While another operation is under way the call does nothing, and true here does not mean that
    // a circuit was read.
    if (state != kIdle) {
        return true;
    }
    // A failed read and a source without objects get the same message. Cancelling the dialog below
    // gives none, but also drops what was read.
    if (!ReadPasteSource(fileName) || pasteBuffer_.empty()) {
        ErrorBox(kButtonsOk, kNothingToPaste);
        ClearPasteContents();
        return false;
    }
    if (!RunPasteCircuitStep()) {
        ClearPasteContents();
        return false;
    }
    if (!pastedNetIds_.Reallocate(kPastedNetBits)) {
        ZASSERT_FAILED();
    }
    return true;
}

bool SchSelectTool::RunPasteCircuitStep() {
    std::vector<std::string> names;
    for (SetObj* net = pastedNets_.First(); net != nullptr; net = pastedNets_.Next()) {
        names.push_back(net->GetNameString());
    }
    PasteCircuitDlg dialog(nullptr);
    dialog.schematicMode = true;
    dialog.SetAllNames(names);
    // Cancelling returns before the options or the state are touched, so the tool stays idle.
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    CircuitPasteOptions& options = pasteOptions_;
    dialog.GetKeptNames(options.keptNetNames);
    options.useNetAffix = dialog.useNetAffix;
    options.netAffix = dialog.netAffix;
    options.netAffixPosition = dialog.netAffixPosition;
    options.useRefDesAffix = dialog.useRefDesAffix;
    options.refDesAffix = dialog.refDesAffix;
    options.refDesAffixPosition = dialog.refDesAffixPosition;
    options.netMergeMode = dialog.netMergeMode;
    options.useRefDesStep = dialog.useRefDesStep;
    options.refDesStep = dialog.refDesStep;
    // The counter starts at one step and is a field of its own, so the chosen step remains as
    // entered.
    options.refDesCounter = dialog.refDesStep;
    state = kRepeatWaiting;
    SetPromptId(kPromptPasteWaiting);
    return true;
}

// Takes the object over: it ends up in the net manager and the selection, or is deleted on each
// path that returns false, so the caller must not touch it afterwards. The maps lead from the
// index read from the source to the index in this design. One refused object does not stop the
// paste, as PasteObjects ignores the answer.
bool SchSelectTool::AddPastedObject(DrawObj* object, const IndexMap& netMap,
                                    const IndexMap& busMap) {
    SchNetMgr* nets = CurrentSchNetMgr();
    bool found = false;
    switch (object->GetKind()) {
        case kJunctionKind:
            // Junctions are not put down. False is the normal answer for them and not an error.
            delete object;
            return false;
        case kBusKind: {
            // A bus index counts bus nets, so it goes through busMap. The same number in netMap
            // would mean an unrelated net.
            const int32_t mapped = MapIndex(busMap, object->GetNetIndex(), found);
            if (!found) {
                ZASSERT_FAILED();
                delete object;
                return false;
            }
            object->SetNetIndex(mapped);
            break;
        }
        case kPinKind:
            // The read index means nothing in this design, and a node that still carries one is
            // refused by a net, so the pin starts out on no net.
            object->SetNetIndex(0);
            break;
        case kSymbolKind: {
            auto* symbol = static_cast<Symbol*>(object);
            // The component has to be in the design already, under the id that
            // DerivePastedComponents gave the symbol. PasteObjects therefore adds the components
            // before the objects.
            CmpInst* component =
                nets != nullptr ? nets->FindComponentById(symbol->GetComponentId()) : nullptr;
            if (component == nullptr) {
                ZASSERT_FAILED();
                delete object;
                return false;
            }
            const bool power = symbol->GetComponentType() == Symbol::kPower;
            for (Pin* pin : symbol->Pins()) {
                // Pins of ordinary symbols start on no net, like single pins. A power symbol's pin
                // keeps its net, translated to the design's index; without a translation it falls
                // back to 0 and the symbol is still placed.
                if (!power) {
                    pin->SetNetIndex(0);
                    continue;
                }
                const int32_t mapped = MapIndex(netMap, pin->GetNetIndex(), found);
                if (!found) {
                    ZASSERT_FAILED();
                    pin->SetNetIndex(0);
                    continue;
                }
                pin->SetNetIndex(mapped);
            }
            break;
        }
        default: {
            // Objects on no net, with an index of 0 or less, pass through unchanged. One whose net
            // was not mapped is dropped, since its old index could be that of another net here.
            if (object->GetNetIndex() > 0) {
                const int32_t mapped = MapIndex(netMap, object->GetNetIndex(), found);
                if (!found) {
                    ZASSERT_FAILED();
                    delete object;
                    return false;
                }
                object->SetNetIndex(mapped);
            }
            if (object->GetKind() == kBusEntryKind) {
                auto* entry = static_cast<ChicFoot*>(object);
                // A bus entry carries two indices, its own net and the bus it enters. With net 3
                // mapped to 17 and bus net 2 mapped to 5, an entry on 3 and 2 ends on 17 and 5.
                const int32_t mapped = MapIndex(busMap, entry->GetBusNet(), found);
                if (!found) {
                    delete object;
                    return false;
                }
                entry->SetBusNet(mapped);
            } else if (object->GetKind() == kPortKind) {
                // Has to follow the translation above, so that the design's index is handed on and
                // not the read one.
                static_cast<SchPort*>(object)->SetNetAll(object->GetNetIndex());
            }
            break;
        }
    }
    object->SetRubberBand(false);
    if (nets == nullptr || !nets->AddObject(object, false, false)) {
        delete object;
        return false;
    }
    if (object->GetKind() == kWireKind && object->GetNetIndex() > 0) {
        // Done after the wire has joined the design under its final index, since the label has to
        // show the name the net has here.
        static_cast<Wire*>(object)->RefreshNetLabel();
    }
    // The selection list and the object's own flag are separate marks and are set together.
    // PasteObjects also takes an empty list to mean that nothing was pasted.
    selection_.Add(object, nullptr);
    object->SetSelected(true);
    PostSelectionChanged(object);
    return true;
}

// Collects the read indices of the nets that power symbols or hidden power pins use. PasteObjects
// runs it before the merge so that KeepsPastedNetName can answer from the set. It starts empty on
// each call, as indices from an earlier source would stand for other nets.
void SchSelectTool::NotePastedPowerNets() {
    pastedPowerNets_.clear();
    for (const auto& object : pasteBuffer_) {
        if (object == nullptr || object->GetKind() != kSymbolKind) {
            continue;
        }
        const auto* symbol = static_cast<const Symbol*>(object.get());
        if (symbol->GetComponentType() != Symbol::kPower) {
            continue;
        }
        for (const Pin* pin : symbol->Pins()) {
            if (pin->GetNetIndex() > 0) {
                pastedPowerNets_.insert(pin->GetNetIndex());
            }
        }
    }
    // Hidden power pins name their nets too.
    for (const auto& read : pasteComponents_) {
        const auto* component = dynamic_cast<const CmpInst*>(read.get());
        if (component == nullptr) {
            continue;
        }
        for (int32_t i = 0; i < component->GetPinCount(); ++i) {
            const CmpPin* pin = component->GetPin(i);
            // For a hidden power pin symbolPinNumber is taken as the read index of its net; values
            // of 0 or less name no net.
            if (pin != nullptr && CmpInst::IsHiddenPowerPin(*pin) && pin->symbolPinNumber > 0) {
                pastedPowerNets_.insert(pin->symbolPinNumber);
            }
        }
    }
}

// The net must be a read one: the set holds the source's indices, and a design net with the same
// number would get a wrong answer.
bool SchSelectTool::KeepsPastedNetName(const Net& net) {
    return pastedPowerNets_.count(net.GetIndex()) != 0;
}

// Matches bus nets by name. A name the design has leads to the existing bus net, another one to a
// new bus net at the end of the table. The answer is true even if some could not be added: those
// are missing from busMap, and AddPastedObject then drops the buses and bus entries that need
// them.
bool SchSelectTool::MapPastedBusNets(SchNetMgr& nets, IndexMap& busMap) {
    for (SetObj* bus = pastedBusNets_.First(); bus != nullptr; bus = pastedBusNets_.Next()) {
        const char* name = bus->GetNameText() != nullptr ? bus->GetNameText() : "";
        int32_t index = 0;
        if (BusNet* existing = nets.FindBusNetByName(name)) {
            index = existing->GetIndex();
        } else {
            auto copy = std::make_unique<BusNet>(static_cast<int16_t>(nets.BusNetTableSize()));
            copy->SetName(name);
            index = copy->GetIndex();
            // The index is 16 bits wide, so a table size of 32768 would turn into -32768 and is
            // refused by this test. Until AddBusNet accepts it, the copy is owned here and freed
            // by the continue.
            if (index <= 0 || !nets.AddBusNet(copy.get())) {
                continue;
            }
            nets.RecordUndoBusNet(SchNetMgr::kUndoAdded, copy.release());
        }
        busMap[bus->GetIndex()] = index;
    }
    return true;
}

// Makes the renamed copies in made and points the working symbols at them; the design itself is
// not changed yet. Copies finished before a failure stay in made, and the caller's list frees
// them.
bool SchSelectTool::DerivePastedComponents(SchNetMgr& nets,
                                           std::vector<std::unique_ptr<DrawObj>>& working,
                                           SchDesign::ComponentList& made) {
    // The copies, in the order of the read components, under their new names.
    std::vector<CmpInst*> renumbered;
    if (pasteOptions_.useRefDesStep) {
        if (!RenumberPastedComponents(renumbered)) {
            return false;
        }
        for (CmpInst* copy : renumbered) {
            // made takes ownership of the raw pointers that RenumberPastedComponents handed over.
            made.emplace_back(copy);
        }
    } else {
        std::vector<std::string> given;
        for (const auto& read : pasteComponents_) {
            auto* source = dynamic_cast<CmpInst*>(read.get());
            auto copy = std::make_unique<CmpInst>();
            std::string name;
            if (source == nullptr || !source->CopyTo(*copy) ||
                !MakePastedComponentName(nets, source->GetNameString(),
                                         pasteOptions_.useRefDesAffix, pasteOptions_.refDesAffix,
                                         pasteOptions_.refDesAffixPosition, given, name)) {
                return false;
            }
            given.push_back(name);
            // The copy's parts are placed by the pasted symbols, none yet.
            copy->InitPartFlags();
            copy->SetName(name.c_str());
            made.push_back(std::move(copy));
        }
    }
    // The ids below pair made[i] with pasteComponents_[i], so both lists must have the same length
    // and order.
    if (made.size() != pasteComponents_.size()) {
        ZASSERT_FAILED();
        return false;
    }
    // Each copy takes the next free id, as if the copies were added one after another.
    struct NewComponent {
        int32_t id = 0;
        const CmpInst* copy = nullptr;
    };
    std::unordered_map<int32_t, NewComponent> byReadId;
    int32_t id = std::max(1, nets.FindFreeComponentId());
    for (size_t i = 0; i < made.size(); ++i) {
        // The copies are not in the design yet, so FindComponentById cannot see ids handed out in
        // this loop; the increment at its end keeps them apart. With 4 as the first free id and 5
        // in use, three copies get 4, 6 and 7. Ids are stored in 16 bits, so passing INT16_MAX
        // fails the paste.
        while (id <= INT16_MAX && nets.FindComponentById(id) != nullptr) {
            ++id;
        }
        if (id > INT16_MAX) {
            return false;
        }
        made[i]->SetIndex(static_cast<int16_t>(id));
        byReadId[pasteComponents_[i]->GetIndex()] = {id, made[i].get()};
        ++id;
    }
    for (auto& object : working) {
        if (object->GetKind() != kSymbolKind) {
            continue;
        }
        auto* symbol = static_cast<Symbol*>(object.get());
        // The symbol still carries the component id it was read with, which is what the map is
        // keyed by.
        const auto entry = byReadId.find(symbol->GetComponentId());
        if (entry == byReadId.end()) {
            continue;
        }
        char former[64] = {};
        symbol->GetName(former, sizeof former, 1);
        // The part number comes from the symbol's former name and goes into the new one: a symbol
        // that was part 2 of U3 becomes part 2 of U7 when the component is renamed so.
        const int32_t part = SplitPartRef(former, nullptr);
        const CmpInst& copy = *entry->second.copy;
        const std::string partName =
            MakePartRef(copy.GetNameString().c_str(), part, !copy.alphanumeric).substr(0, 31);
        symbol->SetComponentId(entry->second.id);
        symbol->SetName(partName.c_str());
        // The reference designator is set just on symbols that already have that attribute.
        if (symbol->FindAttribute(Attr::kFirstSpecialId) != nullptr) {
            symbol->SetRefDes(partName.c_str());
        }
    }
    return true;
}

// Puts one copy of the read contents into the design, in a fixed order: nets, bus nets,
// components, then objects, since each step needs the indices or ids the earlier ones gave. After
// the first failed step the later ones are skipped, and the batch is closed at the end.
bool SchSelectTool::PasteObjects() {
    SchNetMgr* nets = CurrentSchNetMgr();
    auto* design = dynamic_cast<SchDesign*>(CurrentDesignOf());
    if (nets == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ResetPickCycle();
    DeselectAll(false, false, nullptr);
    // The shared tool closes the net manager's batch when the pasted objects are put down.
    const bool batchOpen = nets->BeginBatch();
    std::vector<std::unique_ptr<DrawObj>> working;
    for (const auto& read : pasteBuffer_) {
        if (read == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // The objects put down are clones, so pasteBuffer_ stays as read and the same contents can
        // be pasted again.
        working.emplace_back(read->Clone());
    }
    // Read nets through the shared merge: kept names and power nets join the design's nets of
    // their names, every other one becomes a new net.
    NotePastedPowerNets();
    std::map<int32_t, int32_t> merged;
    bool ok = MergePastedNets(merged);
    const IndexMap netMap(merged.begin(), merged.end());
    IndexMap busMap;
    ok = ok && MapPastedBusNets(*nets, busMap);
    // What each read net is called now, for the components' hidden power pins.
    std::map<int32_t, std::string> netNames;
    // The names are fetched after the merge, because a net may have a new name by now. The key is
    // still the read index, by which the hidden power pins refer to their nets.
    for (const auto& [read, index] : merged) {
        if (read <= 0 || !ok) {
            continue;
        }
        Net* net = nets->GetNet(index);
        if (net == nullptr) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        netNames[read] = net->GetNameString();
    }
    SchDesign::ComponentList components;
    ok = ok && DerivePastedComponents(*nets, working, components) &&
         design->AddPastedComponents(components, netNames) == 1;
    if (ok) {
        DesignUpdateGuard batch(design);
        for (auto& object : working) {
            // AddPastedObject owns the object from here on, whatever it answers, and working is
            // left with null pointers that are then cleared.
            AddPastedObject(object.release(), netMap, busMap);
        }
        working.clear();
        // Single objects may have been dropped without failing the paste, but if none was placed
        // the whole paste counts as failed.
        if (selection_.IsEmpty()) {
            ErrorBox(kButtonsOk, kPasteSelectedNothing);
            ok = false;
        }
    }
    if (!ok) {
        working.clear();
        DeselectAll(false, false, nullptr);
        // Nothing gets put down after a failure, so the shared tool will not close the batch and
        // it has to be closed here.
        if (batchOpen) {
            nets->EndBatch(true);
        } else {
            ZASSERT_FAILED();
        }
        return false;
    }
    UpdateSelectionFrame();
    return true;
}

// Drops the read components and nets but leaves pasteBuffer_, which ClearPasteContents empties at
// the next read. The sets are tested first because a paste may end before they were ever
// initialised.
void SchSelectTool::EndPaste() {
    pasteComponents_.clear();
    if (pastedNets_.IsInitialised()) {
        pastedNets_.Clear(false);
    }
    if (pastedBusNets_.IsInitialised()) {
        pastedBusNets_.Clear(false);
    }
}
