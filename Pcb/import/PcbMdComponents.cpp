// The component instances of an older database, library side: the walk over the instances,
// the definition each names, its pads with repeated names renamed, the reference designator
// made unique, and the library component with its pins (from the gate record, the pads, the
// instance's pin attribute or the cross-reference file), prefix, attributes and parts.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdAttrText.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// These numbers are string resources handed to Message; the three attribute numbers further down
// are not messages but names read from the resources, so the attribute names matched or written
// here follow the resource text.
constexpr uint32_t kNoDefinition = 15901;
constexpr uint32_t kNotImported = 15913;
constexpr uint32_t kPinsDifferFromPads = 15922;
constexpr uint32_t kDuplicatePin = 15923;
constexpr uint32_t kNoGate = 15924;
constexpr uint32_t kNoPartName = 15940;
constexpr uint32_t kPadStackListLength = 15942;
constexpr uint32_t kDesignatorRenamed = 15948;
constexpr uint32_t kPinWithoutPad = 15962;
constexpr uint32_t kDuplicateRenamed = 5492;
constexpr uint32_t kPinsAttribute = 11480;
constexpr uint32_t kPrefixAttribute = 11475;
constexpr uint32_t kTypeAttributeName = 11635;
// Lengths in characters without a terminator. Text is cut with substr before it goes into a
// component or pad, and a char buffer built from one of these limits needs one more byte.
constexpr size_t kMaxDesignator = 30;
constexpr size_t kMaxPinName = 31;
constexpr size_t kMaxPrefix = 5;
constexpr size_t kMaxPadName = 20;

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values, so a plain char above 127 has to pass through
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    // The pad sort and the pad stack sort in ImportInstance both use this comparison; they must
    // keep sharing it, because their results are matched by position.
    return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
}

// The instance rows the pad table names: pad shapes, not placed components.
std::set<const MdInstanceRow*> PadShapeRows() {
    std::set<const MdInstanceRow*> rows;
    const MdPadEntry* table = md_pad_table();
    if (table == nullptr) {
        return rows;
    }
    // The highest pad number can lie beyond the table, so the scan stops at whichever comes first;
    // the bound is inclusive, hence the size minus one.
    const int32_t last = std::min(md_highest_pad(), md_pad_table_size() - 1);
    for (int32_t i = 0; i <= last; ++i) {
        for (int32_t row : {table[i].f1, table[i].f2}) {
            MdInstanceRow* instance = nullptr;
            // Zero and negative row numbers name no instance and are not looked up. A row that
            // cannot be fetched is left out without failing the walk.
            if (row > 0 && md_instance(row, instance) == kMdOk) {
                rows.insert(instance);
            }
        }
    }
    return rows;
}

// The pins of one library component as they are made.
class PinMaker {
public:
    PinMaker(Cmponent& component, const std::vector<ImportPad>& pads) : c_(component), pads_(pads) {}

    // False for a designator already there (unless the common rule accepts it).
    bool Add(const std::string& designator, const std::string& name, int32_t part,
             int32_t symbolPin, int32_t type, const ImportPad* pad, bool common) {
        // A shared pin, such as a supply pin, comes up once for each part. The first call makes it
        // with part number -1; a later call with the same designator and name returns true and
        // makes nothing, so the caller goes on as if it had been added. Any other repeat is
        // refused.
        if (CmpPin* existing = c_.FindPin(designator.c_str())) {
            return common && existing->partNumber == -1 &&
                   StrCompareNoCase(existing->GetPinName() != nullptr ? existing->GetPinName() : "",
                                    name.c_str()) == 0;
        }
        // The pin belongs to this pointer until AddPin accepts it, so a refused pin is freed on
        // the early return; after success the component owns it and release prevents a second
        // delete.
        auto pin = std::make_unique<CmpPin>();
        pin->SetDesignator(designator.c_str());
        pin->SetPinName(name.substr(0, kMaxPinName).c_str());
        pin->SetPartNumber(part);
        pin->SetSymbolPinNumber(symbolPin);
        pin->SetPinType(type);
        if (!c_.AddPin(pin.get())) {
            return false;
        }
        pin.release();
        if (pad != nullptr) {
            // The link from pad to pin takes the last pin index, so it must be made straight after
            // AddPin, before another pin changes the count.
            c_.SetPinOfPad(pad->index, c_.GetPinCount() - 1);
        }
        return true;
    }

    const ImportPad* PadNamed(const std::string& name) const {
        // Exact, case-sensitive match, and the first hit wins; repeated names have been renamed by
        // RenameDuplicatePins before pins are made. The pointer refers into the caller's vector,
        // which must not be resized while it is in use.
        for (const ImportPad& pad : pads_) {
            if (pad.name == name) {
                return &pad;
            }
        }
        return nullptr;
    }

private:
    Cmponent& c_;
    const std::vector<ImportPad>& pads_;
};

// The pin pairs of a pin attribute's value: pin, then name, split at "()=, \t\"".
std::vector<std::pair<std::string, std::string>> PinPairs(const std::string& value) {
    // The value "(1=A, 2=B)" gives the tokens 1, A, 2, B and so the pairs (1, A) and (2, B). Runs
    // of separators yield no empty tokens, so a pin given without a name shifts the pairing of all
    // that follows.
    std::vector<std::string> tokens;
    std::string token;
    for (char c : value) {
        if (std::strchr("()=, \t\"", c) != nullptr) {
            if (!token.empty()) {
                tokens.push_back(token);
                token.clear();
            }
        } else {
            token += c;
        }
    }
    if (!token.empty()) {
        tokens.push_back(token);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // The i + 1 test drops a last token that has no partner, and also covers an empty list.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        pairs.emplace_back(tokens[i], tokens[i + 1]);
    }
    return pairs;
}

int32_t LeadingNumber(const std::string& text) {
    // Text that does not start with a number gives 0, which callers reject because positions start
    // at 1: "12A" gives 12, "A1" gives 0.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// An instance to import: its row, its definition's text and the key that text looks the
// definition up by.
struct PendingInstance {
    const MdInstanceRow* row;
    // The text is kept so that ImportComponent need not read it again; the key is upper case, the
    // same form ImportInstance uses to find the definition.
    std::string text;
    std::string key;
};

// The instances to import, in walk order; false when a definition's text could not be read
// (the instances met before it stay listed).
bool ListInstances(std::vector<PendingInstance>& pending) {
    const std::set<const MdInstanceRow*> padRows = PadShapeRows();
    int32_t index = 0;
    MdDefinitionRow* row = nullptr;
    for (int32_t found = md_first_definition(index, row); found == kMdOk;
         found = md_next_definition(index, row)) {
        MdInstanceRow* instance = nullptr;
        // The instance found last is handed back in as the place to continue from, so it starts as
        // null for each definition and must not be changed inside the loop.
        for (int32_t next = MdFindInstanceOf(index, instance); next == kMdOk && instance != nullptr;
             next = MdFindInstanceOf(index, instance)) {
            if (padRows.count(instance) != 0) {
                continue;
            }
            std::string text;
            if (md_instance_definition_name(instance, text) == kMdFailed) {
                return false;
            }
            std::string name;
            // The name has to be taken out before the text is moved into the list on the next
            // line.
            Wraf_I::NameFromDefinition(text, name);
            pending.push_back({instance, std::move(text), Upper(std::move(name))});
        }
    }
    return true;
}

}  // namespace

// Works in two passes: list all instances, then import them one by one. Only a cancel stops the
// second pass; an instance that fails is reported where it fails and the next one is tried. The
// result therefore tells whether the walk was complete, not whether each instance was imported.
int32_t PcbMdImporter::ImportComponents() {
    if (Cancelled()) {
        return kStepCancelled;
    }
    std::vector<PendingInstance> pending;
    const int32_t walked = ListInstances(pending) ? kDone : kStepFailed;
    // A definition is let go after the last instance that asks for it, so that the
    // definitions read do not all stay beside the board being built. When the walk stopped
    // short too few were counted: every definition stays.
    std::unordered_map<std::string, int32_t> lookupsLeft;
    if (walked == kDone) {
        for (const PendingInstance& instance : pending) {
            // Counts the instances for each key. With three instances of one definition the count
            // starts at 3, and the definition is deleted after the third has been handled, whether
            // or not those imports succeeded.
            ++lookupsLeft[instance.key];
        }
    }
    // One counter runs through the whole import and is passed by reference down to
    // BuildFromOldDatabase, so it must not be restarted for each instance.
    int32_t counter = 0;
    for (const PendingInstance& instance : pending) {
        if (ImportComponent(instance.row, instance.text, counter) == kStepCancelled) {
            return kStepCancelled;
        }
        auto left = lookupsLeft.find(instance.key);
        // After an incomplete walk the map is empty, the lookup finds nothing and no definition is
        // deleted.
        if (left != lookupsLeft.end() && --left->second == 0) {
            if (HashedWraf_COMP_DEF* definition = definitions.Find(instance.key.c_str())) {
                // Taken out of the table before the delete, so that the table does not keep a
                // pointer to freed memory.
                definitions.Remove(definition);
                delete definition;
            }
        }
    }
    return walked;
}

int32_t PcbMdImporter::ImportComponent(const MdInstanceRow* instance, const std::string& text,
                                       int32_t& counter) {
    if (Cancelled()) {
        return kStepCancelled;
    }
    Wraf_I record;
    // The layer is set before the record is built, from the layer of the shared import state.
    record.layer = WrafState().layer;
    if (record.BuildFromOldDatabase(instance, text, counter) != 0) {
        Message(kNotImported, {});
        return kStepFailed;
    }
    ResetCursors();
    return ImportInstance(record);
}

int32_t PcbMdImporter::ImportInstance(const Wraf_I& instance) {
    // Upper case to match the keys from ListInstances; a different spelling here would miss the
    // definition and upset the release count in ImportComponents.
    const std::string definitionName = Upper(instance.name);
    std::string refDes = instance.typeName.substr(0, kMaxDesignator);
    HashedWraf_COMP_DEF* definition = definitions.Find(definitionName.c_str());
    if (definition == nullptr) {
        Message(kNoDefinition, {refDes, definitionName});
        return kStepFailed;
    }
    // An instance accepted as an arrow is finished here: it gets no pads, no library component and
    // no pattern.
    if (AttachArrowInstance(refDes, *definition, instance)) {
        return kDone;
    }
    std::vector<ImportPad> pads;
    if (definition->pinDef != nullptr) {
        pads.reserve(definition->pinDef->pins.size());
        for (const WrafChild<Wraf_P>& pin : definition->pinDef->pins) {
            if (pin == nullptr) {
                continue;
            }
            // The index is the size before the push, so it equals the pad's place in the vector
            // even when null pins were skipped. The library pins and pad links rely on this
            // numbering.
            pads.push_back({pin->name.value_or(std::string()),
                            static_cast<int32_t>(pads.size()), pin.get()});
        }
    }
    // Must come before the copy below, so that the pads in file order and the sorted pads carry
    // the same names.
    RenameDuplicatePins(pads, refDes);

    // The pads in name order, each with its entry of the pin-to-pad-stack list.
    std::vector<ImportPad> sorted = pads;
    std::vector<std::string> stacks;
    stacks.reserve(pads.size());
    if (const Wraf_IPT* list = instance.pinTypes.get(); list != nullptr && !list->words.empty()) {
        const std::vector<std::string>& words = list->words;
        // The list comes in two forms. With 3 pads, 3 words are one stack per pad in pad order,
        // and 6 words are alternating pad name and stack. Any other length cannot be matched to
        // the pads, so the instance is refused.
        if (words.size() != pads.size() && words.size() != 2 * pads.size()) {
            Message(kPadStackListLength, {definitionName});
            return kStepFailed;
        }
        if (words.size() == 2 * pads.size()) {
            std::vector<std::pair<std::string, std::string>> pairs;
            for (size_t i = 0; i + 1 < words.size(); i += 2) {
                pairs.emplace_back(words[i], words[i + 1]);
            }
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); });
            for (const auto& pair : pairs) {
                stacks.push_back(pair.second);
            }
        } else {
            // Sorts positions instead of words, since the words carry no pad names. Pads "2", "1",
            // "3" with words A, B, C give the order 1, 0, 2 and the stacks B, A, C, which then
            // line up with the sorted pads.
            std::vector<size_t> order(pads.size());
            for (size_t i = 0; i < order.size(); ++i) {
                order[i] = i;
            }
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return LessNoCase(pads[a].name, pads[b].name);
            });
            for (size_t i : order) {
                stacks.push_back(words[i]);
            }
        }
    }
    // Stable, like the sorts above, so pads that compare equal apart from case stay in file order
    // in both lists.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ImportPad& a, const ImportPad& b) { return LessNoCase(a.name, b.name); });

    // The reference designator must be new on the board.
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    if (nets->FindComponent(refDes.c_str()) != nullptr) {
        char unique[kMaxDesignator + 1] = {};
        // If "U1" is taken, "U1_1" is the starting proposal, and MakeUniqueName writes the name to
        // use into the buffer. The new designator is used from here on, for the library component
        // as well as the pattern.
        const std::string proposed = refDes + "_1";
        nets->MakeUniqueName(proposed.c_str(), unique, sizeof unique, true, 1, false);
        Message(kDesignatorRenamed, {refDes, unique});
        refDes = unique;
    }
    int32_t status = kDone;
    Cmponent* component = FindOrMakeLibComponent(instance, *definition, pads, refDes, status);
    if (component == nullptr) {
        return status;
    }
    return BuildPattern(instance, *definition, *component, sorted, stacks, refDes);
}

void PcbMdImporter::RenameDuplicatePins(std::vector<ImportPad>& pads, const std::string& refDes) {
    for (size_t i = 1; i < pads.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // The earlier pad keeps its name and the later one changes. Three pads named "1"
            // become "1", "1_1" and "1_2": the third again matches the first, and finds "1_1"
            // already taken.
            if (pads[j].name == pads[i].name) {
                RenamePin(pads, i, j, refDes);
                break;
            }
        }
    }
}

void PcbMdImporter::RenamePin(std::vector<ImportPad>& pads, size_t duplicate, size_t twin,
                              const std::string& refDes) {
    if (duplicate >= pads.size() || twin >= pads.size() || duplicate == twin) {
        ZASSERT_FAILED();
        return;
    }
    // A copy, not a reference, used as the stem for each candidate. The search covers the whole
    // vector, including pads not yet visited, but leaves out the pad being renamed.
    const std::string base = pads[twin].name;
    std::string candidate;
    for (int64_t n = 1;; ++n) {
        candidate = base + "_" + std::to_string(n);
        const bool taken = std::any_of(pads.begin(), pads.end(), [&](const ImportPad& pad) {
            return &pad != &pads[duplicate] && pad.name == candidate;
        });
        if (!taken) {
            break;
        }
    }
    // Reported before the assignment, because the message needs the old name. The position it
    // gives counts from zero.
    Message(kDuplicateRenamed, {pads[duplicate].name, candidate, std::to_string(duplicate), refDes});
    pads[duplicate].name = candidate.substr(0, kMaxPadName);
}

Cmponent* PcbMdImporter::FindOrMakeLibComponent(const Wraf_I& instance,
                                                const HashedWraf_COMP_DEF& definition,
                                                std::vector<ImportPad>& pads,
                                                const std::string& refDes, int32_t& status) {
    (void)refDes;
    const std::string& name = definition.name;
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    // A component already in the library is returned as it stands. Pins, prefix and attributes are
    // therefore settled by the first instance that makes it; the pin attributes of later instances
    // are not looked at.
    if (Cmponent* found = nets->FindLibComponent(name.c_str())) {
        return found;
    }
    const uint16_t index = nets->GetFreeLibComponentIndex();
    // Cmponent takes a signed 16-bit index, so 32767 is the last one accepted; a larger value
    // would turn negative in the cast below.
    if (index == 0xFFFF || index > INT16_MAX) {
        Message(kNotImported, {});
        status = kStepRefused;
        return nullptr;
    }
    // Held by the unique_ptr until AddLibComponent accepts it at the end, so each early return
    // frees the unfinished component.
    auto component = std::make_unique<Cmponent>(static_cast<int16_t>(index));
    if (!component->SetName(name.c_str()) ||
        !component->AttachPattern(name.c_str(), static_cast<int32_t>(pads.size()))) {
        Message(kNotImported, {});
        status = kStepRefused;
        return nullptr;
    }
    PinMaker pins(*component, pads);
    const auto padCount = static_cast<int32_t>(pads.size());
    const Wraf_SPKG* gate = definition.symbolPackage.get();
    const bool gated = gate != nullptr && !gate->pins.empty() && !pads.empty();
    int32_t parts = 1;
    auto duplicate = [&](const std::string& padName) {
        Message(kDuplicatePin, {padName, name});
        // Returning this result abandons the component: the status tells the caller why, and the
        // null pointer keeps BuildPattern from running.
        status = kStepFailed;
        return nullptr;
    };
    if (gated) {
        // The part count is the larger of the number of gate names and the longest row of pin
        // numbers, and at least 1, so that either list may be short or missing.
        parts = gate->gateNames != nullptr ? static_cast<int32_t>(gate->gateNames->words.size()) : 0;
        for (const WrafChild<Wraf_Sp>& rowRecord : gate->pins) {
            parts = std::max(parts, static_cast<int32_t>(rowRecord->numbers.size()));
        }
        parts = std::max(parts, 1);
        int32_t commonRows = 0;
        for (const WrafChild<Wraf_Sp>& rowRecord : gate->pins) {
            commonRows += rowRecord->allEqual != 0 ? 1 : 0;
        }
        // A common row counts once instead of once per part. Four parts with five rows, two of
        // them common, give 4 * 5 - 3 * 2 = 14 pins.
        const int32_t expected =
            parts * static_cast<int32_t>(gate->pins.size()) - (parts - 1) * commonRows;
        const std::vector<std::string>* table =
            gate->alternateNames != nullptr ? &gate->alternateNames->words : nullptr;
        auto lookup = [&](int32_t n) -> const ImportPad* {
            // With fewer pads than the gate record calls for, the alternate names and the plain
            // position are not trusted; only a pad whose name is the number itself is accepted.
            const bool enoughPads = padCount >= expected;
            if (table != nullptr && !table->empty() && enoughPads && n >= 1 &&
                n <= static_cast<int32_t>(table->size())) {
                // Numbers count from 1. For n = 2 the second alternate name is tried first, then a
                // pad named "2", then the second pad in file order.
                if (const ImportPad* pad = pins.PadNamed((*table)[static_cast<size_t>(n - 1)])) {
                    return pad;
                }
            }
            if (const ImportPad* pad = pins.PadNamed(std::to_string(n))) {
                return pad;
            }
            return enoughPads && n >= 1 && n <= padCount ? &pads[static_cast<size_t>(n - 1)]
                                                         : nullptr;
        };
        for (int32_t part = 1; part <= parts; ++part) {
            // Symbol pins are numbered afresh in each part. A common row still takes its number in
            // later parts although no new pin is made, which keeps the rows after it on the same
            // number.
            int32_t symbolPin = 0;
            for (const WrafChild<Wraf_Sp>& rowRecord : gate->pins) {
                const Wraf_Sp& pinRow = *rowRecord;
                // Rows may have fewer numbers than there are parts; such a row adds nothing to the
                // later parts, and the test keeps the index below in range.
                if (static_cast<size_t>(part) > pinRow.numbers.size()) {
                    continue;
                }
                const int32_t n = pinRow.numbers[static_cast<size_t>(part - 1)];
                const ImportPad* pad = lookup(n);
                if (pad == nullptr) {
                    Message(kPinWithoutPad, {name, std::to_string(n)});
                    continue;
                }
                const bool common = pinRow.allEqual != 0;
                if (!pins.Add(pad->name, pinRow.name, common ? -1 : part, ++symbolPin, 0, pad,
                              common)) {
                    return duplicate(pad->name);
                }
            }
        }
    } else if (!pads.empty()) {
        Message(kNoGate, {name});
        // Without a gate record all pads become pins of part 1. A third pad named "C" gives
        // designator "3", pin name "C" and symbol pin 3.
        for (const ImportPad& pad : pads) {
            if (!pins.Add(std::to_string(pad.index + 1), pad.name, 1, pad.index + 1, 0, &pad,
                          false)) {
                return duplicate(std::to_string(pad.index + 1));
            }
        }
    }

    // Pins that the instance's pin attribute or the cross-reference file gives.
    bool named = false;
    bool prefixSet = false;
    auto namedPin = [&](const std::string& pinText, const std::string& pinName) {
        const int32_t n = LeadingNumber(pinText);
        const ImportPad* pad = pins.PadNamed(pinText);
        // The text is tried as a pad name first and as a position only after that, so a pad really
        // named "3" wins over the third pad.
        if (pad == nullptr && n >= 1 && n <= padCount) {
            pad = &pads[static_cast<size_t>(n - 1)];
        }
        if (pad == nullptr) {
            Message(kPinWithoutPad, {name, pinText});
            return true;
        }
        // A repeat is reported and skipped here, while a repeat in the gate record abandons the
        // component. Only a pin really added sets the flag that the cross-reference step below
        // tests.
        if (!pins.Add(pad->name, pinName, 0, 0, CmpPin::kMaxPinType, pad, false)) {
            Message(kDuplicatePin, {pad->name, name});
            return true;
        }
        named = true;
        return true;
    };
    if (instance.attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : instance.attributes->attributes) {
            // Items of another kind, null items and attributes with no value are passed over.
            const auto* attribute = dynamic_cast<const Wraf_At*>(item.get());
            if (attribute == nullptr || attribute->value.empty()) {
                continue;
            }
            if (ResStrCompareNoCase(kPinsAttribute, attribute->name.c_str()) == 0) {
                for (const auto& [pinText, pinName] : PinPairs(attribute->value)) {
                    namedPin(pinText, pinName);
                }
            } else if (ResStrCompareNoCase(kPrefixAttribute, attribute->name.c_str()) == 0) {
                component->SetRefDesPrefix(attribute->value.substr(0, kMaxPrefix).c_str());
                prefixSet = true;
            }
        }
    }
    // The cross-reference file is asked only when the instance's attribute added no pin. FindPins
    // starts the search for this component and NextPins continues it, so the order of the two
    // calls matters.
    if (!named && !pads.empty()) {
        char pinText[21] = {};
        char pinName[32] = {};
        for (bool more = crossReference.FindPins(nullptr, name.c_str(), pinText, sizeof pinText,
                                                 pinName, sizeof pinName);
             more; more = crossReference.NextPins(pinText, sizeof pinText, pinName, sizeof pinName)) {
            namedPin(pinText, pinName);
        }
    }
    // A mismatch is only reported; the component is kept.
    if (!named && !pads.empty() && component->GetPinCount() != padCount) {
        Message(kPinsDifferFromPads, {name});
    }
    if (!prefixSet) {
        // The prefix is the text before the first digit, cut to five characters: "U12" gives "U".
        // Without a digit the search returns npos, and the minimum turns that into the whole
        // designator.
        const size_t digit = refDes.find_first_of("1234567890");
        const std::string prefix = refDes.substr(0, std::min(digit, refDes.size()));
        component->SetRefDesPrefix(prefix.substr(0, kMaxPrefix).c_str());
    }
    component->SetHomogeneous(true);

    // Attributes of the definition.
    if (definition.attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : definition.attributes->attributes) {
            const auto* attribute = dynamic_cast<const Wraf_At*>(item.get());
            if (attribute == nullptr || attribute->value.empty()) {
                continue;
            }
            auto attr = std::make_unique<Attr>();
            // The attribute is freed by its pointer if setting or adding fails and is released
            // only once the component has taken it. A failure costs this attribute, not the
            // component.
            if (!SetAttrNameAndValue(*attr, attribute->name.c_str(), attribute->value.c_str()) ||
                !component->AddAttr(attr.get())) {
                Message(kNotImported, {});
                continue;
            }
            attr.release();
        }
        for (const WrafChild<Wraf_Obj>& item : definition.attributes->settings) {
            const auto* type = dynamic_cast<const Wraf_Ty*>(item.get());
            if (type == nullptr) {
                continue;
            }
            char value[64];
            // The type's number is written without decimals: 61.7 becomes "62".
            WriteWholeNumber(type->value, value, sizeof value);
            auto attr = std::make_unique<Attr>();
            attr->SetVisibility(DrawObj::kHidden);
            if (!SetAttrNameAndValue(*attr, LoadResString(kTypeAttributeName).c_str(), value) ||
                !component->AddAttr(attr.get())) {
                Message(kNotImported, {});
                continue;
            }
            attr->SetVisibility(DrawObj::kHidden);
            attr.release();
        }
    }

    // Parts and their symbol names.
    char partName[257] = {};
    std::string partText;
    // A name mapped by the cross-reference file takes precedence over the definition's own name.
    if (crossReferenceLoaded && crossReference.MapName(name.c_str(), partName, sizeof partName)) {
        partText = partName;
    } else if (!name.empty()) {
        partText = name;
    } else {
        Message(kNoPartName, {name});
    }
    // The resize stands first in the condition, so the component gets its part count even when
    // there is no text to write. Parts are numbered from 1.
    if (component->ResizePartTexts(parts, true, false, false) && !partText.empty()) {
        for (int32_t part = 1; part <= parts; ++part) {
            component->SetPartText(partText.c_str(), part, 0);
        }
    }
    Cmponent* kept = component.get();
    // Added last, so a component that failed on the way never reaches the library. The raw pointer
    // is kept because release empties the owner before the return.
    if (!nets->AddLibComponent(kept)) {
        Message(kNotImported, {});
        status = kStepRefused;
        return nullptr;
    }
    component.release();
    return kept;
}
