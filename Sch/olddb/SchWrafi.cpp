// The component instances of an older schematic database: the walk over them and the
// conversion of one into its symbol and, for the first instance of a component, the component.
#define ZASSERT_SOURCE "Sch/SchWrafi"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafi.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace SchWrafi {
namespace {

// The value of a definition's numeric item that marks a power component; any other number there
// means no power.
constexpr int32_t kPowerMark = -1;

// Without a cancel dialog the answer is false, so the conversion then runs to its end. With one,
// IsCancelled is called first for its effect and the answer is taken from Cancelled.
bool PollCancel(SchMdIn& reader) {
    if (reader.cancelDialog == nullptr) {
        return false;
    }
    reader.cancelDialog->IsCancelled();
    return reader.cancelDialog->Cancelled();
}

// Works on its own by-value copy, so the caller's string keeps its case.
std::string Upper(std::string text) {
    StrToUpper(text.data());
    return text;
}

// Shortens silently; a caller that wants the user to know of a cut, such as ChooseRefDes, sends
// the message itself.
std::string Cut(const std::string& text, size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

// The part number a part name stands for: letters from A = 1, or digits.
int32_t PartNumberOf(const std::string& name) {
    // LabelToIndex gets a pointer to a local copy, so the name in the definition cannot change
    // through it.
    std::string label = name;
    return LabelToIndex(label.data());
}

// Step 3: a definition whose last numeric item is -1 is a power component.
int32_t DefinitionPowerFlag(const Wraf_COMP_DEF& definition) {
    int32_t flag = kNoPower;
    if (definition.attributes == nullptr) {
        return flag;
    }
    // Every numeric item overwrites the flag, so the last one decides: items 5, -1 give kPower,
    // while -1, 5 give kNoPower. Items of other types leave it as it is.
    for (const WrafChild<Wraf_Obj>& item : definition.attributes->settings) {
        if (const auto* number = dynamic_cast<const Wraf_Ty*>(item.get())) {
            flag = number->value == kPowerMark ? kPower : kNoPower;
        }
    }
    return flag;
}

// Step 4: a definition without parts gets part "A" of every pin.
bool MakeDefaultPart(Wraf_COMP_DEF& definition) {
    // A missing package is created here, so after a successful call the definition has symbol
    // information and HasSymbolInformation answers true. The change stays in the shared
    // definition: a second instance of the type finds part "A" and leaves at the next test.
    if (definition.package == nullptr) {
        definition.package.reset(new (std::nothrow) Wraf_PKG());
        if (definition.package == nullptr) {
            return false;
        }
    }
    Wraf_PKG& package = *definition.package;
    // A package that has an id but no sections also counts as complete and gets no default part.
    if (!package.sections.empty() || package.id != nullptr) {
        return true;
    }
    package.id.reset(new (std::nothrow) Wraf_Pid());
    std::unique_ptr<Wraf_Sd> part(new (std::nothrow) Wraf_Sd());
    if (package.id == nullptr || part == nullptr) {
        return false;
    }
    part->name = "A";
    const size_t pins = definition.pinDef != nullptr ? definition.pinDef->pins.size() : 0;
    // Names count from "1" in the order of the pin records. With three pins they are "1", "2",
    // "3", so in AddDefinitionPins each designator equals the symbol pin number of its pin.
    for (size_t k = 1; k <= pins; ++k) {
        part->pinNames.push_back(std::to_string(k));
    }
    package.sections.emplace_back(std::move(part));
    return true;
}

// Step 5: the instance's power, prefix and pattern attributes.
void ReadInstanceAttributes(SchMdIn& reader, InstanceState& state) {
    // Items are taken in file order and a later one replaces what an earlier one set. This also
    // holds between the two power attributes, which share powerFlag, and both override the flag
    // that came from the definition.
    const Wraf_I& instance = *state.instance;
    if (instance.attributes == nullptr) {
        return;
    }
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    for (const WrafChild<Wraf_Obj>& item : instance.attributes->attributes) {
        const auto* text = dynamic_cast<const Wraf_At*>(item.get());
        // The cast gives null for an item of another type and for an empty entry alike, so both
        // are passed over.
        if (text == nullptr) {
            continue;
        }
        const char* name = text->name.c_str();
        const std::string& value = text->value;
        if (ResStrCompareNoCase(kPowerKindName, name) == 0) {
            state.powerFlag = kSecondPower;
        } else if (ResStrCompareNoCase(kPowerNetName, name) == 0) {
            // The net must already be in the netlist manager; an empty or unknown net name leaves
            // the flag unchanged.
            if (!value.empty() && nets != nullptr && nets->FindNet(value.c_str()) != nullptr) {
                state.powerFlag = kPower;
            }
        } else if (ResStrCompareNoCase(kPrefixName, name) == 0) {
            // With an empty value the prefix stays as it was; if it is still empty in the end,
            // MakeComponent derives one from the designator.
            if (!value.empty()) {
                state.prefix = Cut(value, kMaxPrefix);
            }
        } else if (ResStrCompareNoCase(kPatternName, name) == 0 && !value.empty()) {
            std::string pattern = value;
            // StrUnquote hands back a buffer that must be released with free; on null the raw
            // value is used.
            if (char* unquoted = StrUnquote(value.c_str())) {
                pattern = unquoted;
                std::free(unquoted);
            }
            // The name is cut first: a library file's name loses its folder and extension
            // only when they are still there.
            pattern = Cut(pattern, kMaxPattern);
            WrafStripLibraryExtension(pattern);
            state.pattern = pattern;
        }
    }
}

// The comparison is exact, including case, and the first match wins. The pointer belongs to the
// definition and is null when there is no package or no such part.
const Wraf_Sd* PartNamed(const Wraf_COMP_DEF& definition, const std::string& name) {
    if (definition.package == nullptr) {
        return nullptr;
    }
    for (const WrafChild<Wraf_Sd>& part : definition.package->sections) {
        if (part != nullptr && part->name == name) {
            return part.get();
        }
    }
    return nullptr;
}

// Step 6: the designator, from the gate record when it names one.
void ChooseRefDes(SchMdIn& reader, InstanceState& state) {
    const Wraf_I& instance = *state.instance;
    const Wraf_ASG* gates = instance.gates.get();
    std::string refDes;
    // The gate record counts only when its designator has a name; otherwise the instance's type
    // name serves as the designator.
    if (gates != nullptr && gates->designator != nullptr && !gates->designator->name.empty()) {
        const Wraf_Sd* part = PartNamed(*state.definition, gates->name);
        const Wraf_PKG* package = state.definition->package.get();
        if (part != nullptr && package != nullptr) {
            for (const WrafChild<Wraf_Pn>& entry : gates->pins) {
                if (entry == nullptr) {
                    continue;
                }
                // Names and locations are parallel lists, entry k of each describing the same pin.
                // They may differ in length, so only the common part is compared.
                const size_t count = std::min(part->pinNames.size(), package->pinLocations.size());
                for (size_t k = 0; k < count; ++k) {
                    // The gate's pin is matched by position, not by name. A different name at the
                    // same point is only reported; the designator does not depend on it.
                    const Wraf_Pnl* at = package->pinLocations[k].get();
                    if (at != nullptr && at->point == entry->point &&
                        part->pinNames[k] != entry->name) {
                        reader.Message(kGatePinDiffers, {gates->name, entry->name});
                    }
                }
            }
        }
        refDes = Cut(gates->designator->name, kMaxGateRefDes);
        // What follows the first slash is dropped, so "U7/B" becomes "U7"; without a slash find
        // returns npos and the whole name stays.
        refDes = refDes.substr(0, refDes.find('/'));
    } else {
        refDes = Cut(instance.typeName, kMaxGateRefDes);
    }
    // Up to 60 characters were kept so far; this is the limit that is reported. A name of 25
    // characters is shown whole in the message and then shortened to 20.
    if (refDes.size() > kMaxRefDes) {
        reader.Message(kNameCut, {refDes, static_cast<int32_t>(kMaxRefDes)});
        refDes.resize(kMaxRefDes);
    }
    state.refDes = refDes;
}

// Step 8: the part the instance places; false skips the instance, and a result of 1 ends the
// conversion.
bool ChoosePart(SchMdIn& reader, InstanceState& state, int32_t& result) {
    const Wraf_ASG* gates = state.instance->gates.get();
    const Wraf_COMP_DEF& definition = *state.definition;
    // Part 1 is the answer when no gate is named, and also when the gate matches no section but
    // the component has at least one part.
    state.partNumber = 1;
    if (gates == nullptr || gates->name.empty()) {
        return true;
    }
    const std::string& gate = gates->name;
    // Only a message; whether the instance goes on is decided below by the part count.
    if (PartRecordCount(definition) == 0) {
        reader.Message(kNoPartOfGate, {state.refDes, gate, definition.name});
    }
    if (const Wraf_Sd* part = PartNamed(definition, gate)) {
        const int32_t number = PartNumberOf(part->name);
        // Tested before the part count, because a number above 5000 ends the whole conversion,
        // whereas one that is merely outside the component's parts skips this instance.
        if (number > kPartLimit) {
            reader.Message(kPartTooLarge, {state.refDes, definition.name});
            result = SchMdResult::kCancelled;
            return false;
        }
        // A name that is no label gives no part either.
        if (number > state.partCount || number < 1) {
            // The result is still 0 here, so the caller goes on with the next instance. Gate "C"
            // of a component with two parts gives 3 > 2 and ends up here.
            reader.Message(kGateOutsideParts, {state.refDes, gate, definition.name});
            return false;
        }
        state.partNumber = number;
        return true;
    }
    // Possible only with a merge entry whose total is below 1, since the count is otherwise raised
    // to at least 1.
    if (state.partCount < 1) {
        reader.Message(kNoPartOfGate, {state.refDes, gate, definition.name});
        return false;
    }
    return true;
}

// The part is added to the name only for a component of several parts. It reads refDes, partNumber
// and partCount, so ChoosePart has to run first.
std::string SymbolNameOf(const InstanceState& state) {
    if (HasSymbolInformation(*state.definition) && state.partCount > 1) {
        return MakePartRef(state.refDes.c_str(), state.partNumber, Symbol::kMaxSymbolName + 1,
                           true);
    }
    return state.refDes;
}

// Step 9: the symbol's name, the designator made unique when a symbol has it already.
void ChooseSymbolName(SchMdIn& reader, SchNetMgr& nets, InstanceState& state) {
    state.symbolName = SymbolNameOf(state);
    if (nets.FindSymbol(state.symbolName.c_str()) == nullptr) {
        return;
    }
    const std::string oldName = state.symbolName;
    char unique[Cmponent::kMaxName + 1] = {};
    // A new designator also changes the component: ConvertInstance looks it up by refDes
    // afterwards, so the instance no longer joins the component of the old name.
    if (nets.MakeUniqueName((state.refDes + "_1").c_str(), unique, sizeof unique, true, 1, false)) {
        state.refDes = unique;
    }
    // The name is built again from the designator, so that a symbol of several parts keeps its
    // part in the new name.
    state.symbolName = SymbolNameOf(state);
    reader.Message(kSymbolRenamed, {oldName, state.symbolName});
}

}  // namespace
}  // namespace SchWrafi

// Empty entries in the list count too, so loops over the sections still have to test each one for
// null.
int32_t SchWrafi::PartRecordCount(const Wraf_COMP_DEF& definition) {
    return definition.package != nullptr ? static_cast<int32_t>(definition.package->sections.size())
                                         : 0;
}

bool SchWrafi::HasSymbolInformation(const Wraf_COMP_DEF& definition) {
    return definition.package != nullptr;
}

int32_t SchMdIn::ConvertInstances() {
    using namespace SchWrafi;
    if (PollCancel(*this)) {
        return SchMdResult::kRefused;
    }
    int32_t counter = 0;
    std::string name;
    // Zero means an instance was found, kStorageError ends the conversion as cancelled, and any
    // other value is the normal end of the walk.
    for (int32_t found = source->FirstInstance(name);; found = source->NextInstance(name)) {
        if (found == MdSource::kStorageError) {
            return SchMdResult::kCancelled;
        }
        if (found != 0) {
            break;
        }
        // Every pass reads into a new record, so nothing of one instance carries over into the
        // next; it is freed at the end of the pass.
        std::unique_ptr<Wraf_I> instance(new (std::nothrow) Wraf_I());
        if (instance == nullptr) {
            Message(kOutOfMemory, {});
            return SchMdResult::kCancelled;
        }
        const int32_t result = ConvertInstance(*instance, name, counter);
        // A skipped instance returns 0 and the walk goes on; any other result stops it and is
        // passed up unchanged.
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

// Runs in a fixed order, each step filling the InstanceState for the next: definition and power
// flag, attributes, designator, merge and part count, part, symbol name, component, then the
// symbol itself. A result of 0 means converted or skipped; others end the walk in
// ConvertInstances.
int32_t SchMdIn::ConvertInstance(Wraf_I& instance, const std::string& instanceName,
                                 int32_t& counter) {
    using namespace SchWrafi;
    (void)instanceName;
    (void)counter;
    if (PollCancel(*this)) {
        return SchMdResult::kRefused;
    }
    if (source->ReadInstance(instance) != 0) {
        Message(kNotImported, {});
        return SchMdResult::kCancelled;
    }
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return SchMdResult::kCancelled;
    }
    InstanceState state;
    state.instance = &instance;
    state.oldTypeName = Upper(instance.name);
    state.definition = definitions.Find(state.oldTypeName.c_str());
    // Without a definition there are no parts or pins to build from, and this stops the whole
    // conversion, not just the instance.
    if (state.definition == nullptr) {
        Message(kNoDefinition, {instance.typeName});
        return SchMdResult::kCancelled;
    }
    Wraf_COMP_DEF& definition = *state.definition;
    state.powerFlag = DefinitionPowerFlag(definition);
    // The definition's own flag decides here, before the instance's attributes can change it. A
    // power definition may therefore stay without a package, which later steps must allow for.
    if (state.powerFlag != kPower && !MakeDefaultPart(definition)) {
        Message(kPinNotMade, {tokenizer.GetLineNumber()});
        return SchMdResult::kFailed;
    }
    ReadInstanceAttributes(*this, state);
    ChooseRefDes(*this, state);

    state.merge = FindMerge(state.oldTypeName.c_str());
    // A merge entry supplies both the type name and the total of parts, and that total is taken as
    // it stands. Without one, a definition of no sections still counts as one part.
    if (state.merge != nullptr) {
        state.typeName = Cut(state.merge->target, kMaxTypeName);
        state.partCount = state.merge->partCount;
    } else {
        state.typeName = state.oldTypeName;
        state.partCount = std::max(PartRecordCount(definition), 1);
    }
    int32_t result = 0;
    if (!ChoosePart(*this, state, result)) {
        return result;
    }
    ChooseSymbolName(*this, *nets, state);

    // A component is already there when an earlier instance placed another part of the same
    // designator; the symbol name was free because it includes the part.
    CmpInst* component = nets->FindComponentByName(state.refDes.c_str());
    if (component == nullptr) {
        result = SchWrafi::MakeComponent(*this, state);
        if (result != 0) {
            return result;
        }
        // MakeComponent hands the component to the netlist manager and returns only a status, so
        // the pointer is fetched by name.
        component = nets->FindComponentByName(state.refDes.c_str());
        if (component == nullptr) {
            ZASSERT_FAILED();
            return SchMdResult::kFailed;
        }
    } else {
        char text[Cmponent::kMaxName + 2] = {};
        // The component exists but this part has no text yet, so the pins of this instance's
        // definition are added to it. If that fails, only this instance is dropped.
        if (component->GetPartText(state.partNumber, 0, text, sizeof text) == 0 &&
            AddDefinitionPins(*component, definition, instance, state.powerFlag,
                              state.merge != nullptr ? state.merge->index : 1) != 0) {
            return 0;
        }
    }

    // The symbol stays owned here until the netlist manager accepts it, so every early return
    // below frees it.
    std::unique_ptr<Symbol> symbol(new (std::nothrow) Symbol(component->GetIndex()));
    if (symbol == nullptr) {
        Message(kOutOfMemory, {});
        return SchMdResult::kFailed;
    }
    // Placement is read before the graphics are made because they take the scale from the state.
    // PlaceSymbol then moves what has been added, and the attribute texts follow after that move.
    SchWrafi::ReadPlacement(*this, state);
    AddSymbolGraphicsAndPins(definition, state.oldTypeName, *symbol, state.scale, state.powerFlag);
    SchWrafi::PlaceSymbol(*symbol, state);
    SchWrafi::AddAttributeTexts(*this, *symbol, state);
    symbol->SetName(state.symbolName.c_str());
    symbol->SetSymbolName(Cut(state.oldTypeName, Symbol::kMaxSymbolName).c_str());
    // The part number sets every pin's texts where they stand, after the last move, and
    // measures them; only a style the symbol brings along can change them again.
    symbol->SetPartNumber(state.partNumber);
    symbol->SetLayer(static_cast<int16_t>(CurrentSheetNumber()));
    // Must be asked before the mapping below, which works on these same styles.
    const bool bringsStyles = !symbol->TextStyles().empty();
    symbol->MapTextStylesToDesign();
    if (bringsStyles) {
        symbol->UpdateBounds();
    } else {
        symbol->UpdateBoundsWithPinTextsAsMeasured();
    }

    if (SchWrafi::SetPartTexts(*this, *component, state) != 0) {
        return SchMdResult::kCancelled;
    }

    symbol->RefreshComponentAttributes();
    const Wraf_ASG* gates = instance.gates.get();
    // The layer of the gate's first pin stands for all of them; without a gate record or pins, the
    // display flag is 0.
    const bool pinsShown = gates != nullptr && !gates->pins.empty() && gates->pins[0] != nullptr &&
                           SchWrafi::IsLayerShown(*this, gates->pins[0]->layer);
    symbol->SetPinDisplayFlags(pinsShown ? 1 : 0);
    if (!nets->AddObject(symbol.get(), false, true)) {
        Message(kNotImported, {});
        return SchMdResult::kFailed;
    }
    // Ownership passes on only after AddObject has succeeded; releasing earlier would leak a
    // refused symbol.
    symbol.release();

    // Comes last because the pattern is attached with the component's pin count, which has to
    // include the pins added above.
    SchWrafi::AttachPattern(*this, *component, state);
    return 0;
}
