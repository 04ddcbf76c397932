// The component of an older schematic instance: its pins by part from the definition, the
// power pins of a power component, its names, prefix and attributes, the symbol names of its
// parts and its attached pattern.
#define ZASSERT_SOURCE "Sch/SchWrafi"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafi.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace SchWrafi {
namespace {

constexpr int32_t kPowerPinType = CmpInst::kPowerPinType;
// Lengths without the terminator; the buffers passed to the cross-reference file are one character
// longer.
constexpr size_t kMaxXrefDesignator = 20;
constexpr size_t kMaxXrefNet = 31;
constexpr size_t kMaxXrefPattern = 31;

int32_t LabelNumber(const std::string& name) {
    std::string label = name;
    return LabelToIndex(label.data());
}

int32_t TokenizerLine(const SchMdIn& reader) {
    return reader.tokenizer.GetLineNumber();
}

// The pin's new name from the instance's pin-name list of a power component.
void RenamePowerPin(SchMdIn& reader, CmpPin& pin, size_t index, size_t pinCount,
                    const Wraf_I& instance) {
    // The list comes in two forms, told apart by its length. For three pins, three words are the
    // new names in pin order, and six words are pairs of old and new name. Any other length is
    // reported and the pin keeps its name.
    if (instance.connections == nullptr) {
        return;
    }
    const std::vector<std::string>& names = instance.connections->words;
    if (names.size() == pinCount) {
        if (index < names.size()) {
            pin.SetPinName(names[index].c_str());
        }
        return;
    }
    if (names.size() == 2 * pinCount) {
        const char* current = pin.GetPinName() != nullptr ? pin.GetPinName() : "";
        // Steps by pairs and takes the first whose old name matches, ignoring case; a pin that is
        // not listed keeps its name.
        for (size_t i = 0; i + 1 < names.size(); i += 2) {
            if (StrCompareNoCase(names[i].c_str(), current) == 0) {
                pin.SetPinName(names[i + 1].c_str());
                return;
            }
        }
        return;
    }
    reader.Message(kPinNameListLength, {pin.GetDesignator() != nullptr ? pin.GetDesignator() : "",
                                        TokenizerLine(reader)});
}

// A second pin of a designator is the same pin of another part: the pin is then common to
// every part.
bool JoinsAsCommonPin(CmpPin& existing, const CmpPin& pin, int32_t powerFlag) {
    // A missing pin name is compared as an empty one. To join, both pins need the same name,
    // ignoring case, and the same symbol pin number, but different parts; in a power component
    // they never join.
    const char* a = existing.GetPinName() != nullptr ? existing.GetPinName() : "";
    const char* b = pin.GetPinName() != nullptr ? pin.GetPinName() : "";
    if (StrCompareNoCase(a, b) != 0 || powerFlag == kPower ||
        existing.symbolPinNumber != pin.symbolPinNumber || existing.partNumber == pin.partNumber) {
        return false;
    }
    // Part -1 marks the common pin. It differs from every real part number, so a third part with
    // the same pin passes the test above and joins as well.
    existing.SetPartNumber(-1);
    existing.pinEquivalence = 0;
    existing.gateEquivalence = 0;
    return true;
}

// The designator and net pairs of a power pin attribute's value; a designator left without a
// net ends the value.
std::vector<std::pair<std::string, std::string>> PowerPinPairs(SchMdIn& reader,
                                                               const std::string& value) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : value) {
        // Brackets, equals signs, commas, blanks, tabs and quotes all separate, and runs of them
        // yield no empty token. "(14=VCC),(7=GND)" gives 14, VCC, 7, GND and so the pairs 14/VCC
        // and 7/GND.
        if (std::strchr("()=, \t\"", c) != nullptr) {
            if (!token.empty()) {
                tokens.push_back(std::move(token));
                // A moved-from string has no guaranteed content, so it is emptied before the next
                // token is collected.
                token.clear();
            }
        } else {
            token += c;
        }
    }
    // The last token has no separator after it when the value ends in plain text.
    if (!token.empty()) {
        tokens.push_back(std::move(token));
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        std::string net = tokens[i + 1];
        // Only the net name is limited, to 30 characters, and a cut is reported; the designator
        // passes through at full length.
        if (net.size() > kMaxNetName) {
            reader.Message(kNameCut, {net, static_cast<int32_t>(kMaxNetName)});
            net.resize(kMaxNetName);
        }
        pairs.emplace_back(tokens[i], std::move(net));
    }
    return pairs;
}

void AddPowerPin(SchMdIn& reader, CmpInst& component, const std::string& designator,
                 const std::string& net, const std::string& definitionName) {
    // The net serves as the pin's name. Part 0 and symbol pin 0 tie the pin to no part and to no
    // pin of the symbol.
    std::unique_ptr<CmpPin> pin(new (std::nothrow) CmpPin());
    if (pin != nullptr) {
        pin->SetDesignator(designator.c_str());
        pin->SetPinName(net.c_str());
        pin->SetPartNumber(0);
        pin->SetSymbolPinNumber(0);
        pin->SetPinType(kPowerPinType);
    }
    // The order matters: the null test guards AddPin. A refused pin is reported and freed, and the
    // component is still made without it.
    if (pin == nullptr || designator.empty() || !component.AddPin(pin.get())) {
        reader.Message(kPowerPinRefused, {designator, definitionName});
        return;
    }
    pin.release();
}

// The hidden pins of a power component: from its pin attributes, else from the
// cross-reference file's pins of the type.
void AddPowerPins(SchMdIn& reader, CmpInst& component, const InstanceState& state) {
    const Wraf_COMP_DEF& definition = *state.definition;
    // Only kPower brings hidden pins, not kSecondPower, and the package must have pin locations.
    if (state.powerFlag != kPower || definition.package == nullptr ||
        definition.package->pinLocations.empty()) {
        return;
    }
    bool paired = false;
    if (state.instance->attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : state.instance->attributes->attributes) {
            const auto* text = dynamic_cast<const Wraf_At*>(item.get());
            // Only the first four characters are compared, so attributes whose names go on
            // differently after them are all read.
            if (text == nullptr ||
                ResStrCompareNoCaseN(kPinsAttribute, text->name.c_str(), 4) != 0) {
                continue;
            }
            for (const auto& [designator, net] : PowerPinPairs(reader, text->value)) {
                // Set for each pair found, even if its pin is then refused; one pair is enough to
                // keep the cross-reference file from being asked.
                paired = true;
                AddPowerPin(reader, component, designator, net, definition.name);
            }
        }
    }
    if (paired || !reader.xrefLoaded) {
        return;
    }
    char designator[kMaxXrefDesignator + 1] = {};
    char net[kMaxXrefNet + 1] = {};
    // FindPins starts the search and NextPins continues it, both writing into the same two
    // buffers, so each pair is used before the next call.
    for (bool found = reader.xref.FindPins(state.oldTypeName.c_str(), nullptr, designator,
                                           sizeof designator, net, sizeof net);
         found; found = reader.xref.NextPins(designator, sizeof designator, net, sizeof net)) {
        AddPowerPin(reader, component, designator, net, definition.name);
    }
}

// The designator's letters before its first digit, at most four.
std::string PrefixOf(const std::string& refDes) {
    // "U12" gives "U", "RELAY3" stops at four characters with "RELA", and a designator that begins
    // with a digit gives an empty prefix.
    size_t end = 0;
    while (end < refDes.size() && end < kMaxPrefix &&
           std::isdigit(static_cast<unsigned char>(refDes[end])) == 0) {
        ++end;
    }
    return refDes.substr(0, end);
}

// Takes the attribute into the component; a refused one is deleted with 15913.
void AddComponentAttr(SchMdIn& reader, CmpInst& component, const std::string& name,
                      const std::string& value, bool hidden) {
    // The style an attribute made without one has.
    static const int32_t kPlainStyle = Attr().GetStyleIndex();
    // Made without a style; the plain one, looked up once on the first call, is given to it
    // together with name and value.
    std::unique_ptr<Attr> attr(new (std::nothrow) Attr(MorvelText::kNoStyle));
    if (attr != nullptr) {
        SchMdIn::NameStyledAttr(*attr, name, value, kPlainStyle);
        if (hidden) {
            attr->SetVisibility(DrawObj::kHidden);
        }
    }
    // The component owns the attribute once AddAttr succeeds. A refusal is only reported, so the
    // remaining attributes are still added.
    if (attr == nullptr || !component.AddAttr(attr.get())) {
        reader.Message(kNotImported, {});
        return;
    }
    attr.release();
}

// The text attributes are visible, while the numeric items and the package id become hidden ones
// under names from the resources.
void AddDefinitionAttributes(SchMdIn& reader, CmpInst& component, const Wraf_COMP_DEF& definition) {
    if (definition.attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : definition.attributes->attributes) {
            if (item == nullptr) {
                continue;
            }
            const auto* text = dynamic_cast<const Wraf_At*>(item.get());
            // An item of another type is not expected in this list; it is asserted and passed
            // over. In the settings below, other types are simply ignored.
            if (text == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            AddComponentAttr(reader, component, text->name, text->value, false);
        }
        const std::string numberName = LoadResString(kTypeNumberName);
        for (const WrafChild<Wraf_Obj>& item : definition.attributes->settings) {
            const auto* number = dynamic_cast<const Wraf_Ty*>(item.get());
            if (number == nullptr) {
                continue;
            }
            char value[64];
            // Written without decimals and rounded, so 2.6 becomes "3"; the mark -1 of a power
            // component is kept as "-1".
            std::snprintf(value, sizeof value, "%.0lf", number->value);
            AddComponentAttr(reader, component, numberName, value, true);
        }
    }
    const Wraf_PKG* package = definition.package.get();
    if (package != nullptr && package->id != nullptr && !package->id->text.empty()) {
        AddComponentAttr(reader, component, LoadResString(kPinIdName), package->id->text, true);
    }
}

}  // namespace
}  // namespace SchWrafi

// Adds one pin per part and pin record, for a new component from MakeComponent or for one that
// already exists from ConvertInstance. On failure the pins added so far stay, so the caller
// decides what becomes of the component.
int32_t SchMdIn::AddDefinitionPins(Cmponent& component, const Wraf_COMP_DEF& definition,
                                   const Wraf_I& instance, int32_t powerFlag, int32_t pinGroup) {
    using namespace SchWrafi;
    if (definition.package == nullptr) {
        return 0;
    }
    const size_t pinCount = definition.pinDef != nullptr ? definition.pinDef->pins.size() : 0;
    for (const WrafChild<Wraf_Sd>& part : definition.package->sections) {
        if (part == nullptr) {
            continue;
        }
        const int32_t partNumber = LabelNumber(part->name);
        // The gate record is looked at only for the designator in the message, which stays empty
        // when there is none.
        if (partNumber > kPartLimit) {
            const Wraf_ASG* gates = instance.gates.get();
            const std::string gateName =
                gates != nullptr && gates->designator != nullptr ? gates->designator->name : "";
            Message(kDefinitionPartTooLarge, {gateName, definition.name});
            return SchMdResult::kCancelled;
        }
        // A difference is reported but does not stop the part: 14 names against 16 pin records
        // give 14 pins.
        if (part->pinNames.size() != pinCount) {
            Message(kPinCountDiffers, {part->name, definition.name, TokenizerLine(*this)});
        }
        const size_t count = std::min(part->pinNames.size(), pinCount);
        for (size_t j = 1; j <= count; ++j) {
            // pinDef is not null here, because the loop runs only when the pin count, and so the
            // smaller of the two, is above 0.
            const Wraf_P* pinRecord = definition.pinDef->pins[j - 1].get();
            std::unique_ptr<CmpPin> pin(new (std::nothrow) CmpPin());
            if (pin == nullptr || pinRecord == nullptr) {
                Message(kPinNotMade, {TokenizerLine(*this)});
                return SchMdResult::kFailed;
            }
            const std::string& designator = part->pinNames[j - 1];
            pin->SetDesignator(designator.c_str());
            pin->SetPinName(pinRecord->name.value_or("").c_str());
            pin->SetPartNumber(partNumber);
            // Symbol pin numbers start at 1, while both lists are read at j - 1.
            pin->SetSymbolPinNumber(static_cast<int32_t>(j));
            // A pin without this record keeps the equivalences it was made with. The group is the
            // merge entry's index, or 1 without a merge.
            if (pinRecord->lq != nullptr) {
                pin->pinEquivalence = pinRecord->lq->value;
                pin->gateEquivalence = pinGroup;
            }
            // A pin without a type record keeps its initial type, and in a power component it is
            // not renamed either.
            if (pinRecord->type != nullptr) {
                if (powerFlag == kPower) {
                    pin->SetPinType(kPowerPinType);
                    RenamePowerPin(*this, *pin, j - 1, pinCount, instance);
                } else {
                    pin->SetPinType(PinTypeOf(pinRecord->type->text.c_str()));
                }
            }
            // Looked up before adding, because a designator may appear once only in a component. A
            // pin that joins the existing one is freed by the continue.
            if (CmpPin* existing = component.FindPin(designator.c_str())) {
                // The same designator twice in one part, or with a different name or symbol pin,
                // is a conflict and ends the call.
                if (!JoinsAsCommonPin(*existing, *pin, powerFlag)) {
                    Message(kPinConflict,
                            {designator, partNumber, definition.name, TokenizerLine(*this)});
                    return SchMdResult::kFailed;
                }
                continue;
            }
            if (!component.AddPin(pin.get())) {
                Message(kPinNotMade, {TokenizerLine(*this)});
                return SchMdResult::kFailed;
            }
            pin.release();
        }
    }
    return 0;
}

int32_t SchWrafi::MakeComponent(SchMdIn& reader, InstanceState& state) {
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    std::unique_ptr<CmpInst> component(new (std::nothrow) CmpInst());
    if (component == nullptr || nets == nullptr) {
        reader.Message(kNotImported, {});
        return SchMdResult::kFailed;
    }
    // The index is set before the component is handed over; ConvertInstance later builds the
    // symbol from it.
    component->SetIndex(static_cast<int16_t>(nets->FindFreeComponentId()));
    const int32_t pins =
        reader.AddDefinitionPins(*component, *state.definition, *state.instance, state.powerFlag,
                                 state.merge != nullptr ? state.merge->index : 1);
    // Returning here frees the component with the pins it already has, since nothing has been
    // added to the netlist yet.
    if (pins != 0) {
        return pins;
    }
    AddPowerPins(reader, *component, state);
    component->SetName(state.refDes.c_str());
    component->SetOriginalName(state.typeName.substr(0, kMaxTypeName).c_str());
    // A prefix from the instance's attributes goes first. Otherwise it comes from the final
    // designator, so "U1_1" still gives "U".
    component->SetRefDesPrefix(
        (state.prefix.empty() ? PrefixOf(state.refDes) : state.prefix).c_str());
    component->componentType = state.powerFlag;
    // Parts brought together by a merge come from different old types, so only a component without
    // one is marked homogeneous.
    component->SetHomogeneous(state.merge == nullptr);
    // A merge total the file made negative gives no part texts rather than an inconsistency.
    component->ResizePartTexts(std::max(state.partCount, 0), true, false, false);
    AddDefinitionAttributes(reader, *component, *state.definition);
    // The name must be set by now, because the caller finds the component through it. Ownership
    // passes only on success.
    if (!nets->AddComponent(component.get(), true, false, nullptr, true)) {
        reader.Message(kNotImported, {});
        return SchMdResult::kFailed;
    }
    component.release();
    return 0;
}

int32_t SchWrafi::SetPartTexts(SchMdIn& reader, CmpInst& component, const InstanceState& state) {
    const Wraf_COMP_DEF& definition = *state.definition;
    // Without a merge, only the part this instance places gets a name; its other parts get theirs
    // from their own instances.
    if (state.merge == nullptr || !HasSymbolInformation(definition)) {
        component.SetPartText(state.oldTypeName.c_str(), state.partNumber, 0);
        return 0;
    }
    for (const WrafChild<Wraf_Sd>& part : definition.package->sections) {
        if (part == nullptr) {
            continue;
        }
        const int32_t number = LabelNumber(part->name);
        if (number > kPartLimit) {
            reader.Message(kPartTooLarge, {state.refDes, definition.name});
            return SchMdResult::kCancelled;
        }
        // In a merge the definition names all the parts it covers. With sections "A" and "B" and a
        // total of 4, parts 1 and 2 get this old type, and 3 and 4 are left alone. Numbers outside
        // the total are passed over.
        if (number >= 1 && number <= state.partCount) {
            component.SetPartText(state.oldTypeName.c_str(), number, 0);
        }
    }
    return 0;
}

std::string SchWrafi::XrefPatternOf(SchMdIn& reader, const std::string& oldTypeName) {
    char pattern[kMaxXrefPattern + 1] = {};
    // The flag is tested first, so the cross-reference file is never searched unless it was
    // loaded.
    if (!reader.xrefLoaded ||
        !reader.xref.FirstNameOf(oldTypeName.c_str(), pattern, sizeof pattern)) {
        return {};
    }
    return pattern;
}

void SchWrafi::AttachPattern(SchMdIn& reader, CmpInst& component, const InstanceState& state) {
    // Three sources in order of rank: the instance's attribute, the cross-reference file, and the
    // old type name. The pattern is then cut to 30 characters, which also covers a cross-reference
    // name of 31.
    std::string pattern = state.pattern;
    if (pattern.empty()) {
        pattern = XrefPatternOf(reader, state.oldTypeName);
    }
    if (pattern.empty()) {
        pattern = state.oldTypeName;
    }
    component.AttachPattern(pattern.substr(0, kMaxPattern).c_str(), component.GetPinCount());
}
