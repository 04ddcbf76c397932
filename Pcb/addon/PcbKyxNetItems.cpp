// The items of a net, the attributes of a layer, the per-layer rules of nets, net classes and
// class-to-class pairs (the names of their layers, then the rules of one layer), and the rows
// of the board's layer stack-up.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/attributes/Attr.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Each family is passed by both the first and the next call of its walk, so the two answer with
// the same record id and the same end code. Net items are the one walk here that uses Skipped.
constexpr KyxFamily kNetItems{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::Skipped};
constexpr KyxFamily kLayerAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                     KyxUnfilled::Added};
constexpr KyxFamily kRuleLayerNames{Kyx::kLayerRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kLayerRules{Kyx::kAttributeRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};

int32_t FillRuleLayerName(const std::string& name, std::vector<uint8_t>& record) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::Layer);
    // The record is made anew at the layout's size before the writer is set on it, so nothing of
    // an earlier name stays in it.
    record = KyxNewRecord(layout);
    KyxRecordWriter(record, layout).Text("name", name);
    return Kyx::kDone;
}

// The int32 parameters that name the owner of layer rules.
bool HasRuleOwnerParameters(const ParameterBlock& arguments, PcbKyxObj::RuleOwner owner) {
    // An id counts as present only at exactly 4 bytes, the size of an int32. A pair of classes
    // needs both: with the first id at 4 bytes and the second absent the answer is false, and
    // FirstLayerRule returns kMissingParameter.
    switch (owner) {
        case PcbKyxObj::RuleOwner::Net:
            return arguments.SizeOf(Kyx::kNetId) == 4;
        case PcbKyxObj::RuleOwner::NetClass:
            return arguments.SizeOf(Kyx::kNetClassId) == 4;
        case PcbKyxObj::RuleOwner::ClassToClass:
            return arguments.SizeOf(Kyx::kFirstClassId) == 4 &&
                   arguments.SizeOf(Kyx::kSecondClassId) == 4;
    }
    return false;
}

}  // namespace

// --- net items ---

int32_t PcbKyxObj::GetFirstNetItem(const ParameterBlock& arguments, ParameterBlock& answer) {
    Net* net = nullptr;
    // The net is read before the walk is started, so a request that names no net returns without
    // touching netItems_.
    if (const int32_t code = ReadNet(arguments, &net); code != Kyx::kDone) {
        return code;
    }
    std::vector<DrawObj*>& items = netItems_.Start();
    // Only a starting capacity; the free pads added below may take the list past it.
    items.reserve(static_cast<size_t>(net->GetObjectCount()));
    // The net keeps the position of its own walk. Collecting every member in one go means that
    // later next calls depend on netItems_ alone and not on that position.
    for (DrawObj* member = net->FirstObject(); member != nullptr; member = net->NextObject()) {
        if (KyxIsExposedType(member)) {
            items.push_back(member);
        }
    }
    // The pads of components come with their components.
    if (auto* boardNet = dynamic_cast<PcbNet*>(net)) {
        // Pads are walked separately, and only through PcbNet, so a net of another class
        // contributes just its objects. A pad with an ownerPattern is left out; one without is
        // free-standing and is listed here.
        for (PadVia* pad = boardNet->FirstPad(); pad != nullptr; pad = boardNet->NextPad()) {
            if (pad->ownerPattern == nullptr) {
                items.push_back(pad);
            }
        }
    }
    return KyxAnswerFirst(netItems_, kNetItems, answer,
                          KyxFill(this, &PcbKyxObj::FillItemEntry));
}

int32_t PcbKyxObj::GetNextNetItem(const ParameterBlock&, ParameterBlock& answer) {
    // The request's parameters are not read: the net was settled by the first call, and this one
    // goes on in the list that call filled.
    return KyxAnswerNext(netItems_, kNetItems, answer,
                         KyxFill(this, &PcbKyxObj::FillItemEntry));
}

// --- layer attributes ---

int32_t PcbKyxObj::FillLayerAttributeRecord(Attr* attr, std::vector<uint8_t>& record) {
    // The common fill has to come first, because the writer below needs a record that already has
    // its size. Its code is what the caller gets, but the layer id is written whatever that code
    // is.
    const int32_t code = FillWalkedAttributeRecord(attr, record);
    // The id comes from the member that GetFirstLayerAttribute set, as the attribute is not asked
    // for its layer.
    KyxRecordWriter(record, KyxLayout(KyxRecord::Attribute)).Int("layer id", layerAttributesLayer_);
    return code;
}

int32_t PcbKyxObj::GetFirstLayerAttribute(const ParameterBlock& arguments,
                                          ParameterBlock& answer) {
    // Set to -1 before the read and again when it fails, so a request without a layer id cannot
    // leave the id of an earlier walk behind.
    layerAttributesLayer_ = -1;
    if (KyxReadInt(arguments, Kyx::kLayerId, &layerAttributesLayer_) != Kyx::kDone) {
        layerAttributesLayer_ = -1;
        return Kyx::kMissingParameter;
    }
    Layer* layer = nullptr;
    if (const int32_t code = GetLayerById(layerAttributesLayer_, &layer); code != Kyx::kDone) {
        return code;
    }
    std::vector<Attr*>& attributes = layerAttributes_.Start();
    // A layer that is not a PcbLayer has no rules to list; the call then answers from a list to
    // which nothing was added, not with an error of its own.
    if (auto* board = dynamic_cast<PcbLayer*>(layer)) {
        // Assigns through the reference, so the walk gets its own list of pointers. The attributes
        // themselves are not copied, and the walk does not own them.
        attributes = board->GetRules().Attributes();
    }
    return KyxAnswerFirst(layerAttributes_, kLayerAttributes, answer,
                          KyxFill(this, &PcbKyxObj::FillLayerAttributeRecord));
}

int32_t PcbKyxObj::GetNextLayerAttribute(const ParameterBlock&, ParameterBlock& answer) {
    // Uses the same fill as the first call, so later records carry the same layer id.
    return KyxAnswerNext(layerAttributes_, kLayerAttributes, answer,
                         KyxFill(this, &PcbKyxObj::FillLayerAttributeRecord));
}

// --- layer rules ---

int32_t PcbKyxObj::FindLayerRules(const ParameterBlock& arguments, RuleOwner owner,
                                  LayerRulesMgr** rules) const {
    *rules = nullptr;
    // The result can be null together with kDone, when the owner was found but has no layer rules.
    // Callers must test both: FirstLayerRuleName treats null as an empty list, FirstLayerRule as
    // an unknown layer.
    switch (owner) {
        case RuleOwner::Net: {
            Net* net = nullptr;
            const int32_t code = ReadNet(arguments, &net);
            *rules = net != nullptr ? &net->GetLayerRules() : nullptr;
            return code;
        }
        case RuleOwner::NetClass: {
            NetClass* netClass = nullptr;
            const int32_t code = ReadNetClass(arguments, &netClass);
            *rules = netClass != nullptr ? GetNetClassHooks().GetLayerRules(netClass) : nullptr;
            return code;
        }
        case RuleOwner::ClassToClass: {
            ClassToClassEntry* rule = nullptr;
            // The rules of a pair hang on its attrs and come through the same hook as those of a
            // net class.
            const int32_t code = ReadClassToClassRule(arguments, &rule);
            *rules = rule != nullptr ? GetNetClassHooks().GetLayerRules(rule->attrs.get()) : nullptr;
            return code;
        }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enumeration.
    return Kyx::kMissingParameter;
}

int32_t PcbKyxObj::FirstLayerRuleName(const ParameterBlock& arguments, ParameterBlock& answer,
                                      RuleOwner owner) {
    LayerRulesMgr* rules = nullptr;
    if (const int32_t code = FindLayerRules(arguments, owner, &rules); code != Kyx::kDone) {
        return code;
    }
    std::vector<std::string>& names = layerRuleNames_.Start();
    // An owner without layer rules is no failure: the walk starts with no names added, and
    // KyxAnswerFirst words the answer.
    if (rules != nullptr) {
        rules->GetLayerNames(names);
    }
    return KyxAnswerFirst(layerRuleNames_, kRuleLayerNames, answer, FillRuleLayerName);
}

int32_t PcbKyxObj::GetFirstNetLayerRuleLayerName(const ParameterBlock& arguments,
                                                 ParameterBlock& answer) {
    // The three first calls differ only in the owner they pass. They share layerRuleNames_, so
    // asking for the names of a net class replaces a walk over the names of a net.
    return FirstLayerRuleName(arguments, answer, RuleOwner::Net);
}

int32_t PcbKyxObj::GetFirstNetClassLayerRuleLayerName(const ParameterBlock& arguments,
                                                      ParameterBlock& answer) {
    return FirstLayerRuleName(arguments, answer, RuleOwner::NetClass);
}

int32_t PcbKyxObj::GetFirstClassToClassLayerRuleLayerName(const ParameterBlock& arguments,
                                                          ParameterBlock& answer) {
    return FirstLayerRuleName(arguments, answer, RuleOwner::ClassToClass);
}

int32_t PcbKyxObj::GetNextNetLayerRuleLayerName(const ParameterBlock&, ParameterBlock& answer) {
    // Also answers the next calls for net classes and class pairs, which are registered to this
    // method; it cannot tell whose names it is giving.
    return KyxAnswerNext(layerRuleNames_, kRuleLayerNames, answer, FillRuleLayerName);
}

int32_t PcbKyxObj::FirstLayerRule(const ParameterBlock& arguments, ParameterBlock& answer,
                                  RuleOwner owner) {
    const std::optional<std::string> layerName = KyxReadText(arguments, Kyx::kLayerName);
    // Every parameter is there before the owner is looked up.
    if (!HasRuleOwnerParameters(arguments, owner) || !layerName) {
        return Kyx::kMissingParameter;
    }
    // An empty name is present but unusable, so it gets a code other than the one for a missing
    // parameter.
    if (layerName->empty()) {
        return Kyx::kInternalFailure;
    }
    LayerRulesMgr* rules = nullptr;
    if (const int32_t code = FindLayerRules(arguments, owner, &rules); code != Kyx::kDone) {
        return code;
    }
    std::vector<Attr*>& attributes = layerRules_.Start();
    // An owner without rules and a layer the rules do not mention both leave list null and give
    // kBadLayerId. A listed layer with no attributes goes on to the answer below.
    const AttrMgr* list = rules != nullptr ? rules->FindLayer(layerName->c_str()) : nullptr;
    if (list == nullptr) {
        return Kyx::kBadLayerId;
    }
    // Takes over the pointers only; the attributes stay with the rules they came from.
    attributes = list->Attributes();
    return KyxAnswerFirst(layerRules_, kLayerRules, answer,
                          KyxFill(this, &PcbKyxObj::FillWalkedAttributeRecord));
}

int32_t PcbKyxObj::GetFirstNetLayerRule(const ParameterBlock& arguments, ParameterBlock& answer) {
    return FirstLayerRule(arguments, answer, RuleOwner::Net);
}

int32_t PcbKyxObj::GetFirstNetClassLayerRule(const ParameterBlock& arguments,
                                             ParameterBlock& answer) {
    return FirstLayerRule(arguments, answer, RuleOwner::NetClass);
}

int32_t PcbKyxObj::GetFirstClassToClassLayerRule(const ParameterBlock& arguments,
                                                 ParameterBlock& answer) {
    return FirstLayerRule(arguments, answer, RuleOwner::ClassToClass);
}

int32_t PcbKyxObj::GetNextNetLayerRule(const ParameterBlock&, ParameterBlock& answer) {
    // Registered for net classes and class pairs too, since all three first calls fill
    // layerRules_.
    return KyxAnswerNext(layerRules_, kLayerRules, answer,
                         KyxFill(this, &PcbKyxObj::FillWalkedAttributeRecord));
}

// --- the layer stack-up ---

int32_t PcbKyxObj::AnswerStackupRow(ParameterBlock& answer) {
    PcbDesign* design = CurrentPcbDesign();
    const PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    // Tested on every call, because the row outlives sessions and the design may have another
    // number of rows by now. With 4 rows the first call answers row 0, three next calls answer
    // rows 1 to 3, and the one after that gives kNoMoreItems.
    if (layers == nullptr || stackupRow_ < 0 || stackupRow_ >= layers->StackupEntryCount()) {
        return Kyx::kNoMoreItems;
    }
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::StackupRow));
    FillStackupRowRecord(layers->GetStackupEntry(stackupRow_), record);
    KyxAddRecord(answer, PcbKyx::kStackupRow, record);
    return Kyx::kDone;
}

int32_t PcbKyxObj::GetFirstLayerStackup(const ParameterBlock&, ParameterBlock& answer) {
    // The one place that sets the row back; ResetSession leaves it alone.
    stackupRow_ = 0;
    return AnswerStackupRow(answer);
}

// Without a first call the walk starts at row 1: the row index starts at 0 and outlives
// sessions.
int32_t PcbKyxObj::GetNextLayerStackup(const ParameterBlock&, ParameterBlock& answer) {
    // The row keeps counting past the end, so repeated next calls go on answering kNoMoreItems. It
    // stops at INT32_MAX because a further increment would overflow a signed integer, which is
    // undefined.
    if (stackupRow_ < INT32_MAX) {
        ++stackupRow_;
    }
    return AnswerStackupRow(answer);
}
