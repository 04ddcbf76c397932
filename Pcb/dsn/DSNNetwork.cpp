// The router design file's network section: every net with its pins, every class with its
// nets, every class pair, each with the routing rules its attributes hold, for the whole
// object and layer by layer.
#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/NetMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Lines for a whole object or, inside a layer_rule, for one of its layers.
struct RuleForm {
    // Both parts stay empty for a whole object, so the rule passes through unchanged. For a layer
    // whose name is written as Top, the prefix "(layer_rule Top " and the suffix ")" turn "(rule
    // (limit_vias 3))" into "(layer_rule Top (rule (limit_vias 3)))". The suffix must close
    // exactly what the prefix opens.
    std::string prefix;
    std::string suffix;
    std::string operator()(const std::string& rule) const { return prefix + rule + suffix; }
};

// The area and gap clearances, each of its own type.
struct TypedClearance {
    // The attribute id the length is read from.
    int32_t id;
    // The word written after "type" in the clearance rule.
    const char* type;
};
// WriteClearanceRules walks this table from first to last, so its order is the order of the lines
// in the file. An entry added here is written for nets, classes, class pairs and single layers
// alike.
constexpr TypedClearance kAreaClearances[] = {
    {14595, "area_area"},        {14596, "pin_area"},          {14601, "smd_area"},
    {14607, "via_area"},         {14611, "wire_area"},         {14605, "smd_via_same_net"},
    {14609, "via_via_same_net"}, {14592, "buried_via_gap"},    {14591, "antipad_gap"},
    {14594, "pad_to_turn_gap"},  {14603, "smd_to_turn_gap"}};

// The rules of the router's noise and segment checks: one for parallel runs, one for tandem.
struct NoiseRules {
    const char* noise;
    // Switches the noise rule on; the gap, threshold and weight below are not even read unless
    // this attribute is set and true.
    int32_t noiseOn;
    int32_t noiseGap;
    // Optional: the gap stands in for it when it is not set.
    int32_t noiseThreshold;
    // Optional: without it the rule is written with no weight part.
    int32_t noiseWeight;
    const char* segment;
    int32_t segmentOn;
    int32_t segmentGap;
    // Optional in the same way as the noise threshold, with the segment gap as its fallback.
    int32_t segmentLimit;
};
// The values are matched to the fields of NoiseRules by position alone, so a field added or moved
// there must be moved here and in kTandem too.
constexpr NoiseRules kParallel = {"parallel_noise", 14630, 14631, 14632, 14633,
                                  "parallel_segment", 14634, 14635, 14636};
constexpr NoiseRules kTandem = {"tandem_noise", 14640, 14641, 14642, 14643,
                                "tandem_segment", 14644, 14645, 14646};

std::string Number(int32_t value) {
    return std::to_string(value);
}

// A length set above 0, else -1.
float LengthOrNone(const AttrMgr* list, int32_t id, int32_t replacement) {
    float mm = 0.0F;
    DSNRuleReader::ReadLengthAttr(list, id, mm);
    DSNRuleReader::ReadLengthAttr(list, replacement, mm);
    return mm > 0.0F ? mm : -1.0F;
}

}  // namespace

// Writes nets, then classes, then class pairs, inside one network scope. Either manager may be
// null, in which case its parts are left out but the scope is still opened and closed.
void DSNExporter::WriteNetwork() {
    Log("# Writing DSN file Network section.");
    out_.Begin("(network");
    Log("# Writing DSN file Network section Nets.");
    if (NetMgr* nets = design_.netMgr) {
        // Has to run before the first WriteNet, because it fills the three arrays that the loop
        // below slices by net index.
        CollectNetPins(*nets);
        // Index 0 is passed over here just as in CollectNetPins; both loops must cover the same
        // indexes for the slots to match.
        for (int32_t i = 1; i < nets->GetCount(); ++i) {
            if (Net* net = nets->GetNet(i)) {
                const auto slot = static_cast<size_t>(i);
                // A net's pins are the stretch from its own start to the start of the next slot;
                // equal starts mean a net without pins, which is still written.
                WriteNet(*net, netPins_.data() + netPinStart_[slot],
                         netPinStart_[slot + 1] - netPinStart_[slot], netTestPoint_[slot]);
            }
        }
        // The arrays hold raw pointers to pads and components and serve only the loop above, so
        // they are emptied as soon as it ends.
        netPins_ = {};
        netPinStart_ = {};
        netTestPoint_ = {};
    }
    Log("# Writing DSN file Network section Net Classes.");
    NetClassMgr* classes = design_.netClassMgr;
    if (classes != nullptr) {
        for (int32_t i = 0; i < classes->GetCount(); ++i) {
            if (NetClass* netClass = classes->GetClass(i)) {
                WriteClass(*netClass);
            }
        }
    }
    Log("# Writing DSN file Network section Class-To-Class definitions.");
    if (classes != nullptr) {
        for (const ClassToClassEntry& pair : classes->GetClassToClassEntries()) {
            WriteClassToClass(pair);
        }
    }
    out_.End();
}

// Fills netPins_ with the pins of all nets back to back, in net order, and netPinStart_ with where
// each begins. If nets 1, 2 and 3 have 2, 0 and 3 pins, the count is 4 and the starts are 0, 0, 2,
// 2, 5, so net 2 gets the empty range from 2 to 2 and net 3 the range from 2 to 5.
void DSNExporter::CollectNetPins(NetMgr& nets) {
    // Each step along a net's members waits for the member to come from memory: the nets are
    // walked several at a time, a step of each in turn, so that their waits overlap.
    constexpr int32_t kWalks = 32;
    struct Walk {
        // The next member to look at, or null once the chain has run out.
        DrawObj* at = nullptr;
        // Net nodes still to be met; it drops for nodes of every kind, not just for pads.
        int32_t nodesLeft = 0;
        bool testPoint = false;
        // Each walk gathers its own pins, because the walks of a batch advance together and would
        // otherwise mix the pins of different nets.
        std::vector<NetPin> pins;
    };
    const int32_t count = nets.GetCount();
    netPins_.clear();
    // One entry more than there are slots, so that the last net also has an end to read. Taking at
    // least 1 keeps the size valid when the count is 0.
    netPinStart_.assign(static_cast<size_t>(std::max(count, 1)) + 1, 0);
    netTestPoint_.assign(static_cast<size_t>(std::max(count, 1)), false);
    Walk walks[kWalks];
    // With a count of 70 the batches are nets 1 to 32, 33 to 64 and 65 to 69; the last one uses
    // only 5 of the walks.
    for (int32_t first = 1; first < count; first += kWalks) {
        const int32_t walking = std::min(kWalks, count - first);
        for (int32_t j = 0; j < walking; ++j) {
            Net* net = nets.GetNet(first + j);
            // The walks are reused from batch to batch, so every field has to be set again here. A
            // null net gets no start and no nodes, and so ends up with an empty pin range.
            walks[j].at = net != nullptr ? net->GetHead() : nullptr;
            // The walk ends with the net's last node, before the routed objects that follow it.
            walks[j].nodesLeft = net != nullptr ? net->GetNodeCount() : 0;
            walks[j].pins.clear();
            walks[j].testPoint = false;
        }
        // Each pass moves every unfinished walk by one member. The batch is done after a pass in
        // which no walk could move.
        for (bool stepped = true; stepped;) {
            stepped = false;
            for (int32_t j = 0; j < walking; ++j) {
                Walk& walk = walks[j];
                if (walk.at == nullptr || walk.nodesLeft <= 0) {
                    continue;
                }
                stepped = true;
                DrawObj* member = walk.at;
                // The step is taken before the member is examined, so that the continue statements
                // below cannot leave the walk standing on the same member.
                walk.at = member->GetNextInNet();
                if (!member->IsNetNode()) {
                    continue;
                }
                // Counted before the test for pads, since the node count covers other kinds of
                // node too; counting pads alone would let the walk run on past the last node.
                --walk.nodesLeft;
                if (member->GetKind() != ObjKind::kPad) {
                    continue;
                }
                const auto* pad = static_cast<const PadVia*>(member);
                // Only the pads of components are pins.
                if (pad->padNumber > 0 && pad->ownerPattern != nullptr) {
                    walk.pins.push_back({pad, pad->ownerPattern, pad->padNumber});
                    // One pad with a test point marks the whole net, and the remaining pads are
                    // then not asked.
                    walk.testPoint = walk.testPoint || HasTestPoint(*pad);
                }
            }
        }
        // Appending in net order, after the whole batch has finished, is what makes the end of one
        // net the start of the next.
        for (int32_t j = 0; j < walking; ++j) {
            netPins_.insert(netPins_.end(), walks[j].pins.begin(), walks[j].pins.end());
            netPinStart_[static_cast<size_t>(first + j) + 1] = netPins_.size();
            netTestPoint_[static_cast<size_t>(first + j)] = walks[j].testPoint;
        }
    }
}

// Expects the pin range and test point flag that CollectNetPins worked out for this net. While
// listing the pins it also gathers the unconnected ones, which WriteRules needs for its fanout and
// expose lines.
void DSNExporter::WriteNet(Net& net, const NetPin* pins, size_t count, bool testPoint) {
    out_.Begin("(net " + QuoteName(net.GetNameString()));
    out_.Text("(pins");
    // The cast is unchecked: every net handed in here must be a PcbNet.
    const bool hasPlanes = static_cast<const PcbNet&>(net).GetPlaneCount() > 0;
    std::string unconnected;
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < count; ++i) {
        // Asks for the component of the pin four places ahead while this one is being written: pin
        // 0 asks for that of pin 4. The test keeps the index inside the range near the end of the
        // list.
        if (i + kAhead < count) {
            images_.FetchPlaced(pins[i + kAhead].component);
        }
        const PadVia& pad = *pins[i].pad;
        // The image names each pin as the pins list does.
        const std::string pin =
            QuoteName(images_.PinLabel(pad, pins[i].component, pins[i].padNumber));
        // The column is tested before a pin is written, so a line may run past 72 by one pin; the
        // pin after it then starts a new line.
        if (out_.Column() > 72) {
            out_.Text("\n     ");
        }
        out_.Text(" " + pin);
        // Pins are gathered only for nets that have planes, and only if they have neither copper
        // nor a plane connection. For other nets the list stays empty and so brings no fanout
        // rule.
        if (hasPlanes && !pad.HasCopperConnection() && !pad.IsConnectedToPlane(nullptr)) {
            unconnected += (unconnected.empty() ? "" : " ") + pin;
        }
    }
    out_.Text(")\n");
    WriteRules(&net.GetAttrs(), true, unconnected, testPoint);
    WriteLayerRules(&net.GetLayerRules(), false);
    out_.End();
}

void DSNExporter::WriteClass(NetClass& netClass) {
    out_.Begin("(class " + QuoteName(netClass.GetNameString()));
    for (const int16_t index : netClass.GetNets()) {
        if (out_.Column() > 72) {
            out_.Text("\n       ");
        }
        out_.Text(NetName(index) + " ");
    }
    out_.Text("\n");
    // The empty pin list and the false flag leave out what only a net can have; passing false for
    // isNet also lets the matched length rule through.
    WriteRules(&netClass.GetAttrs(), false, std::string(), false);
    WriteLayerRules(GetNetClassHooks().GetLayerRules(&netClass), false);
    out_.End();
}

// Called only from the loop in WriteNetwork that has already checked the class manager, which is
// why it is used here without a null test.
void DSNExporter::WriteClassToClass(const ClassToClassEntry& pair) {
    NetClassMgr* classes = design_.netClassMgr;
    // Class indexes below 1 count as no class, and the pair is then dropped.
    NetClass* first = pair.lowerClass >= 1 ? classes->GetClass(pair.lowerClass) : nullptr;
    NetClass* second = pair.higherClass >= 1 ? classes->GetClass(pair.higherClass) : nullptr;
    // Leaves before Begin, so a pair with a missing class adds nothing to the file and no scope
    // stays open.
    if (first == nullptr || second == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    out_.Begin("(class_class (classes " + QuoteName(first->GetNameString()) + " " +
               QuoteName(second->GetNameString()) + ")");
    // A pair takes fewer rules than WriteRules gives a net or class: there are no via limits,
    // lengths, junction or test point rules. WriteLayerRules makes a similar cut when its
    // classPair argument is true.
    const AttrMgr* list = pair.attrs.get();
    if (list != nullptr) {
        float mm = 0.0F;
        if (DSNRuleReader::ReadLengthAttr(list, 14550, mm)) {
            out_.Line("(rule (clearance " + FormatMm(mm) + "))");
        }
        WriteClearanceRules(list, std::string());
        WriteNoiseRules(list, std::string(), false);
        if (std::string text; DSNRuleReader::ReadStringAttr(list, 14651, text)) {
            out_.Line("(rule (via_at_smd " + GuardText(text) + "))");
        }
        if (DSNRuleReader::ReadLengthAttr(list, 14652, mm)) {
            out_.Line("(rule (width " + FormatMm(mm) + "))");
        }
        WriteNoiseRules(list, std::string(), true);
    }
    WriteLayerRules(GetNetClassHooks().GetLayerRules(list), true);
    out_.End();
}

// An empty layerRule means the whole object. Otherwise it must be the layer name already passed
// through QuoteName, since it goes into the line as it is.
void DSNExporter::WriteClearanceRules(const AttrMgr* list, const std::string& layerRule) {
    const RuleForm form = layerRule.empty() ? RuleForm{}
                                            : RuleForm{"(layer_rule " + layerRule + " ", ")"};
    const DSNClearanceSet clearances = rules_.ReadClearanceSet(list);
    for (int32_t i = 0; i < kDSNClearanceCount; ++i) {
        // Entries of the set that are zero or negative count as not given and are skipped.
        if (clearances[static_cast<size_t>(i)] > 0.0F) {
            out_.Line(form("(rule (clearance " + FormatMm(clearances[static_cast<size_t>(i)]) +
                           " (type " + kDSNClearanceNames[static_cast<size_t>(i)] + ")))"));
        }
    }
    float mm = 0.0F;
    for (const TypedClearance& clearance : kAreaClearances) {
        // Here a successful read is enough; unlike the set above, the value is not compared with
        // 0.
        if (DSNRuleReader::ReadLengthAttr(list, clearance.id, mm)) {
            out_.Line(form("(rule (clearance " + FormatMm(mm) + " (type " + clearance.type +
                           ")))"));
        }
    }
    // Attribute 14593 overrides 14738 when both are set, by the order of reads in LengthOrNone.
    const float drillGap = LengthOrNone(list, 14738, 14593);
    if (drillGap > 0.0F) {
        out_.Line(form("(rule (clearance " + FormatMm(drillGap) + " (type drill_gap)))"));
    }
}

// Writes up to two independent rules, noise and segment, from the attribute ids of the chosen
// table. Each needs its switch set to true and a gap above 0; otherwise neither of its two lines
// appears.
void DSNExporter::WriteNoiseRules(const AttrMgr* list, const std::string& layerRule,
                                  bool tandem) {
    const RuleForm form = layerRule.empty() ? RuleForm{}
                                            : RuleForm{"(layer_rule " + layerRule + " ", ")"};
    const NoiseRules& rules = tandem ? kTandem : kParallel;
    bool on = false;
    float gap = 0.0F;
    if (DSNRuleReader::ReadBoolAttr(list, rules.noiseOn, on) && on &&
        DSNRuleReader::ReadLengthAttr(list, rules.noiseGap, gap) && gap > 0.0F) {
        // Starting from the gap gives the fallback: a gap of 0.5 with no threshold set is written
        // with a threshold of 0.5.
        float threshold = gap;
        DSNRuleReader::ReadLengthAttr(list, rules.noiseThreshold, threshold);
        int32_t weight = 0;
        const bool weighted = DSNRuleReader::ReadIntAttr(list, rules.noiseWeight, weight);
        // The off line must come before the one with the values; the other way round, the last
        // word on this rule would be off.
        out_.Line(form("(rule (" + std::string(rules.noise) + " off))"));
        out_.Line(form("(rule (" + std::string(rules.noise) + " (gap " + FormatMm(gap) +
                       ") (threshold " + FormatMm(threshold) + ")" +
                       (weighted ? " (weight " + Number(weight) + ")))" : "))")));
    }
    on = false;
    gap = 0.0F;
    if (DSNRuleReader::ReadBoolAttr(list, rules.segmentOn, on) && on &&
        DSNRuleReader::ReadLengthAttr(list, rules.segmentGap, gap) && gap > 0.0F) {
        float limit = gap;
        DSNRuleReader::ReadLengthAttr(list, rules.segmentLimit, limit);
        out_.Line(form("(rule (" + std::string(rules.segment) + " off))"));
        out_.Line(form("(rule (" + std::string(rules.segment) + " (gap " + FormatMm(gap) +
                       ") (limit " + FormatMm(limit) + ")))"));
    }
}

// Shared by nets and classes. isNet lets in the lines that only nets take and keeps out the
// matched length rule, which only classes take. The list of unconnected pins is a single string
// with a space between pins.
void DSNExporter::WriteRules(const AttrMgr* list, bool isNet, const std::string& unconnectedPins,
                             bool hasTestPoint) {
    std::string text;
    int32_t count = 0;
    float mm = 0.0F;
    bool on = false;
    if (isNet && !unconnectedPins.empty()) {
        out_.Line("(rule (power_fanout (order pin_cap_via)))");
    }
    if (isNet && hasTestPoint) {
        out_.Line("(rule (testpoint (pin_allow on)))");
    }
    if (DSNRuleReader::ReadIntAttr(list, 14625, count)) {
        out_.Line("(rule (limit_vias " + Number(count) + "))");
    }
    if (rules_.ReadViaStyleAttr(list, 14650, text)) {
        out_.Line("(circuit (use_via " + QuoteName(text) + " ))");
    }
    if (DSNRuleReader::ReadIntAttr(list, 14637, count)) {
        out_.Line("(circuit (priority " + Number(count) + "))");
    }
    if (rules_.ReadLayerListAttr(list, 14649, kDSNSignalLayers, text)) {
        out_.Line("(circuit (use_layer " + text + "))");
    }
    const float longest = LengthOrNone(list, 14576, 14620);
    const float shortest = LengthOrNone(list, 14577, 14621);
    // One line carries both limits, the longest first, with -1 for the one not set: a longest of
    // 50 alone gives 50 and then -1. The gap is read only inside this branch, so without either
    // limit it is not written.
    if (longest > 0.0F || shortest > 0.0F) {
        std::string line = "(circuit (length " +
                           (longest > 0.0F ? FormatShort(longest) : std::string("-1")) + " " +
                           (shortest > 0.0F ? FormatShort(shortest) : std::string("-1"));
        line += DSNRuleReader::ReadLengthAttr(list, 14619, mm)
                    ? " (gap " + FormatShort(mm) + ")))"
                    : "))";
        out_.Line(line);
    }
    if (!isNet && DSNRuleReader::ReadLengthAttr(list, 14655, mm)) {
        out_.Line("(circuit (match_net_length on (tolerance " + FormatMm(mm) + ")))");
    }
    if (DSNRuleReader::ReadLengthAttr(list, 14550, mm)) {
        out_.Line("(rule (clearance " + FormatMm(mm) + "))");
    }
    WriteClearanceRules(list, std::string());
    // Only an attribute set to false turns this off; when it is missing the line still says on.
    // WriteLayerRules differs: it writes the rule for a layer only if the layer sets it.
    const bool tjunctionOff = DSNRuleReader::ReadBoolAttr(list, 14617, on) && !on;
    out_.Line(tjunctionOff ? "(rule (tjunction off))" : "(rule (tjunction on))");
    WriteLimitRules(list, std::string());
    WriteNoiseRules(list, std::string(), false);
    if (DSNRuleReader::ReadStringAttr(list, 14651, text)) {
        out_.Line("(rule (via_at_smd " + GuardText(text) + "))");
    }
    if (DSNRuleReader::ReadLengthAttr(list, 14652, mm)) {
        out_.Line("(rule (width " + FormatMm(mm) + "))");
    }
    if (isNet && DSNRuleReader::ReadStringAttr(list, 14638, text)) {
        out_.Line("(rule (reorder " + GuardText(text) + "))");
    }
    // The tandem rules are written apart from the parallel ones, after the width, here as well as
    // for class pairs and layers.
    WriteNoiseRules(list, std::string(), true);
    WriteTestPointRules(list, std::string(), std::string());
    // Everything below applies to nets alone.
    if (!isNet) {
        return;
    }
    std::string expose;
    // The attribute is read first whatever the pins are, so its text, if any, precedes them.
    // Either source alone is enough to open the expose list.
    if (DSNRuleReader::ReadStringAttr(list, 14613, expose) || !unconnectedPins.empty()) {
        out_.Text("(expose" + (expose.empty() ? std::string() : " " + GuardText(expose)));
        bool broken = false;
        size_t start = 0;
        // Takes the list apart at its spaces so that it can be wrapped like the pins list. For
        // "A-1 B-2" the first piece runs from 0 to 3 and the next starts at 4; a space with
        // nothing before it yields no piece.
        while (start < unconnectedPins.size()) {
            size_t end = unconnectedPins.find(' ', start);
            end = end == std::string::npos ? unconnectedPins.size() : end;
            if (end > start) {
                if (out_.Column() > 72) {
                    out_.Text("\n       ");
                    broken = true;
                }
                out_.Text(" " + unconnectedPins.substr(start, end - start));
            }
            start = end + 1;
        }
        // After a wrapped list the closing bracket goes on a line of its own.
        out_.Text(broken ? "\n)\n" : ")\n");
    }
    if (DSNRuleReader::ReadBoolAttr(list, 14629, on) && on) {
        out_.Line("(type fix)");
    }
    const struct {
        int32_t id;
        const char* keyword;
    } ends[] = {{14615, "source"}, {14614, "load"}, {14616, "terminator"}};
    for (const auto& entry : ends) {
        if (DSNRuleReader::ReadStringAttr(list, entry.id, text)) {
            out_.Line("(" + std::string(entry.keyword) + " " + GuardText(text) + ")");
        }
    }
}

// Each limit stands alone and is written only when its attribute can be read. The caller decides
// between whole object and layer through layerRule, as in WriteClearanceRules.
void DSNExporter::WriteLimitRules(const AttrMgr* list, const std::string& layerRule) {
    const RuleForm form = layerRule.empty() ? RuleForm{}
                                            : RuleForm{"(layer_rule " + layerRule + " ", ")"};
    std::string text;
    int32_t count = 0;
    float mm = 0.0F;
    if (DSNRuleReader::ReadStringAttr(list, 14618, text)) {
        out_.Line(form("(rule (junction_type " + GuardText(text) + "))"));
    }
    if (DSNRuleReader::ReadIntAttr(list, 14622, count)) {
        out_.Line(form("(rule (limit_bends " + Number(count) + "))"));
    }
    if (DSNRuleReader::ReadIntAttr(list, 14623, count)) {
        out_.Line(form("(rule (limit_crossing " + Number(count) + "))"));
    }
    if (DSNRuleReader::ReadLengthAttr(list, 14624, mm)) {
        out_.Line(form("(rule (limit_way " + FormatMm(mm) + "))"));
    }
    if (DSNRuleReader::ReadIntAttr(list, 14626, count)) {
        out_.Line(form("(rule (max_noise " + Number(count) + "))"));
    }
    if (DSNRuleReader::ReadLengthAttr(list, 14627, mm)) {
        out_.Line(form("(rule (max_stagger " + FormatMm(mm) + "))"));
    }
    if (DSNRuleReader::ReadLengthAttr(list, 14628, mm)) {
        out_.Line(form("(rule (max_stub " + FormatMm(mm) + "))"));
    }
}

// Goes through the board's signal layers in their own order and looks each one up by name. Rules
// kept under a name that no signal layer bears are therefore not written. A null rule set or
// missing layer list writes nothing.
void DSNExporter::WriteLayerRules(const LayerRulesMgr* layerRules, bool classPair) {
    if (layerRules == nullptr || layers_ == nullptr) {
        return;
    }
    for (const Layer* base : layers_->GetLayers()) {
        const auto& layer = static_cast<const PcbLayer&>(*base);
        if (layer.IsNonSignal()) {
            continue;
        }
        const AttrMgr* list = layerRules->FindLayer(layer.GetNameString().c_str());
        if (list == nullptr) {
            continue;
        }
        // Quoted once here, then used both for this form and as the layerRule argument of the
        // shared writers, which build the same prefix from it.
        const std::string name = QuoteName(layer.GetNameString());
        const RuleForm form{"(layer_rule " + name + " ", ")"};
        int32_t count = 0;
        float mm = 0.0F;
        bool on = false;
        std::string text;
        if (!classPair && DSNRuleReader::ReadIntAttr(list, 14625, count)) {
            out_.Line(form("(rule (limit_vias " + Number(count) + "))"));
        }
        if (DSNRuleReader::ReadLengthAttr(list, 14550, mm)) {
            out_.Line(form("(rule (clearance " + FormatMm(mm) + "))"));
        }
        WriteClearanceRules(list, name);
        if (!classPair) {
            if (DSNRuleReader::ReadBoolAttr(list, 14617, on)) {
                out_.Line(form(on ? "(rule (tjunction on))" : "(rule (tjunction off))"));
            }
            WriteLimitRules(list, name);
        }
        WriteNoiseRules(list, name, false);
        if (DSNRuleReader::ReadStringAttr(list, 14651, text)) {
            out_.Line(form("(rule (via_at_smd " + GuardText(text) + "))"));
        }
        if (DSNRuleReader::ReadLengthAttr(list, 14652, mm)) {
            out_.Line(form("(rule (width " + FormatMm(mm) + "))"));
        }
        WriteNoiseRules(list, name, true);
        if (!classPair) {
            // This writer takes the prefix and suffix themselves instead of the layer name, so
            // both must come from the same form.
            WriteTestPointRules(list, form.prefix, form.suffix);
        }
    }
}
