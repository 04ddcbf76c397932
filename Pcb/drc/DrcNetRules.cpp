// The net via and width rules, the component and room checks.
#include "Pcb/drc/DrcComponentChecks.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenLine.h"
#include "gen/GenStr.h"

namespace {

// Ids passed to the rule lookups below, except for the last one, which is looked up among a
// component's attributes. The via style id is used both ways: as a rule id and as the id of an
// attribute set directly on a net.
constexpr int32_t kMaxViaCountRule = 14625;
constexpr int32_t kViaStyleRule = 14650;
constexpr int32_t kExactWidthRule = 14652;
constexpr int32_t kMaxWidthRule = 14653;
constexpr int32_t kMinWidthRule = 14654;
constexpr int32_t kSpacingRule = 14709;
constexpr int32_t kPlacementSideRule = 14710;
constexpr int32_t kMaxHeightRule = 14712;
constexpr int32_t kHeightAttr = 14533;

// The cast gives null for a design without a rules manager and for a manager of another type, so
// callers need only one null test. A non-null result also proves that the design is not null,
// which CheckComponents relies on.
PcbRulesMgr* NetRulesOf(PcbDesign* design) {
    return design != nullptr ? dynamic_cast<PcbRulesMgr*>(design->rulesMgr) : nullptr;
}

// A rule's value and the text it was written with; false when no level holds it.
struct RuleValue {
    bool found = false;
    // Stays -1 when the lookup finds nothing. CheckTraceWidths tests for this -1 instead of the
    // found flag, so the default must not change on its own.
    int32_t value = -1;
    std::string text;
};

RuleValue NetRule(PcbRulesMgr& rules, int32_t id, int32_t net, int32_t layer, int32_t type) {
    RuleValue rule;
    int32_t value = 0;
    if (rules.GetNetLayerRule(id, net, layer, value, type)) {
        rule.found = true;
        rule.value = value;
        // The text belongs to the latest lookup of the whole class, not to this rule. It has to be
        // copied here, before another lookup replaces it.
        rule.text = PcbRulesMgr::LastValueText();
    }
    return rule;
}

// The component counterpart of NetRule, with the same need to take the text right after a
// successful lookup.
RuleValue ComponentRule(PcbRulesMgr& rules, int32_t id, const Pattern& component, int32_t layer,
                        int32_t type) {
    RuleValue rule;
    int32_t value = 0;
    if (rules.GetComponentRule(id, &component, layer, value, type)) {
        rule.found = true;
        rule.value = value;
        rule.text = PcbRulesMgr::LastValueText();
    }
    return rule;
}

// Copies the members into a vector, so callers can loop over them without holding the iterator.
// The flag goes to the iterator and selects which members it walks; the via and width checks both
// pass false.
std::vector<DrawObj*> NetMembers(Net& net, bool nodes) {
    std::vector<DrawObj*> out;
    MorvelIterNetMember walk(net.GetHead(), nodes);
    void* item = nullptr;
    for (bool more = walk.First(&item); more; more = walk.Next(&item)) {
        out.push_back(static_cast<DrawObj*>(item));
    }
    return out;
}

bool IsLineOrArcKind(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kLine || object->GetKind() == ObjKind::kArc);
}

// Edges that only touch count as meeting, unlike in DrcRectsOverlap: a right edge at 100 meets a
// left edge at 100. That suits a quick filter, which must not drop a line ending exactly on a
// pad's border.
bool ClosedRectsMeet(const AppRect& a, const AppRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Some pad or via of the net holds both ends of the line on its layer.
bool LineInsideNetPad(const Line& line, Net& net) {
    const AppPoint start = line.StartPoint();
    const AppPoint end = line.EndPoint();
    for (const bool nodes : {true, false}) {
        for (DrawObj* member : NetMembers(net, nodes)) {
            // The kind must be settled before the cast to PadVia below.
            if (member->GetKind() != ObjKind::kPad && member->GetKind() != ObjKind::kVia) {
                continue;
            }
            if (!ClosedRectsMeet(member->GetBounds(), line.GetBounds())) {
                continue;
            }
            const auto* pad = static_cast<const PadVia*>(member);
            // Both ends must lie in the same pad or via. A line running from one pad to another
            // has one end in each and is still judged by the width check.
            if (pad->ContainsPointOnLayer(0, line.GetLayer(), start) &&
                pad->ContainsPointOnLayer(0, line.GetLayer(), end)) {
                return true;
            }
        }
    }
    return false;
}

// Collects the patterns filed in the multi-layer's locator. The result is empty when the layer
// manager, that layer or its locator is absent, so callers simply loop zero times.
std::vector<Pattern*> BoardComponents(PcbDesign& design) {
    std::vector<Pattern*> out;
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return out;
    }
    static const int32_t kPatterns[] = {ObjKind::kPattern, 0};
    LocIter it(multi->GetLocator());
    for (DrawObj* o = it.StartAll(kPatterns); o != nullptr; o = it.Next()) {
        out.push_back(static_cast<Pattern*>(o));
    }
    return out;
}

// The union of the bounds of the component's lines and arcs on its outline layer.
AppRect OutlineExtent(const Pattern& component) {
    const int32_t layer = component.GetOutlineLayer();
    AppRect extent;
    // The first matching item replaces the default rectangle instead of being united with it;
    // otherwise the starting value would become part of the extent.
    bool set = false;
    for (const DrawObj* item : component.Items()) {
        if (!IsLineOrArcKind(item) || item->GetLayer() != layer) {
            continue;
        }
        const AppRect& b = item->GetBounds();
        if (!set) {
            extent = b;
            set = true;
        } else {
            extent = AppRect(AppRect::kCorners, std::min(extent.left, b.left),
                             std::min(extent.bottom, b.bottom), std::max(extent.right, b.right),
                             std::max(extent.top, b.top));
        }
    }
    return extent;
}

// A zero rectangle stands for "nothing there" and is left out. Without this, uniting it with (100,
// 100, 200, 200) would stretch the result to (0, 0, 200, 200).
AppRect UniteRects(const AppRect& a, const AppRect& b) {
    if (a.IsZero()) {
        return b;
    }
    if (b.IsZero()) {
        return a;
    }
    return AppRect(AppRect::kCorners, std::min(a.left, b.left), std::min(a.bottom, b.bottom),
                   std::max(a.right, b.right), std::max(a.top, b.top));
}

// Chooses the gap routine by the two kinds. Whatever is not a line is cast to an arc, so only
// lines and arcs may be passed in; OutlinePrimitives delivers nothing else.
int32_t PrimitiveGap(const DrawObj& a, const DrawObj& b) {
    const bool lineA = a.GetKind() == ObjKind::kLine;
    const bool lineB = b.GetKind() == ObjKind::kLine;
    auto asLine = [](const DrawObj& o) {
        const auto& line = static_cast<const Line&>(o);
        return GenLine(line.StartPoint(), line.EndPoint(), line.GetWidth());
    };
    if (lineA && lineB) {
        return LineLineGap(asLine(a), asLine(b));
    }
    if (lineA || lineB) {
        // Exactly one of the two is a line here, so the arc is b when a is the line, and a
        // otherwise.
        const auto& arc = static_cast<const MorvelArc&>(lineA ? b : a);
        return ArcLineGap(arc.GetAppArc(), arc.GetWidth(), asLine(lineA ? a : b), nullptr, 0x7FFFFFFF);
    }
    const auto& arcA = static_cast<const MorvelArc&>(a);
    const auto& arcB = static_cast<const MorvelArc&>(b);
    return ArcArcGap(arcA.GetAppArc(), arcA.GetWidth(), arcB.GetAppArc(), arcB.GetWidth(), nullptr,
                     0x7FFFFFFF);
}

// Must select the same items as OutlineExtent. The spacing check discards pairs by that extent
// before it measures these primitives, so a wider selection here could leave out pairs that are
// too close.
std::vector<const DrawObj*> OutlinePrimitives(const Pattern& component) {
    const int32_t layer = component.GetOutlineLayer();
    std::vector<const DrawObj*> out;
    for (const DrawObj* item : component.Items()) {
        if (IsLineOrArcKind(item) && item->GetLayer() == layer) {
            out.push_back(item);
        }
    }
    return out;
}

// Spacing compares components of one side value: top with top, the two bottom codes alike and
// the mixed state only with itself.
bool SameSpacingSide(const Pattern& a, const Pattern& b) {
    return a.Side() == b.Side();
}

}  // namespace

// The components' graphics are kept in board coordinates, so their lines and arcs are measured
// as they stand.
int32_t DrcComponentOutlineDistance(const Pattern& a, const Pattern& b) {
    // Remains the result when either component has no outline lines or arcs, which reads as
    // infinitely far apart. Otherwise every primitive of one is measured against every primitive
    // of the other: two four-sided outlines take 16 measurements.
    int32_t best = INT32_MAX;
    const auto first = OutlinePrimitives(a);
    const auto second = OutlinePrimitives(b);
    for (const DrawObj* p : first) {
        for (const DrawObj* q : second) {
            best = std::min(best, PrimitiveGap(*p, *q));
        }
    }
    return best;
}

// The comparisons are strict, so rectangles sharing only an edge do not overlap: a right edge at
// 100 and a left edge at 100 give 100 < 100, which is false. A rectangle without width or height
// overlaps nothing.
bool DrcRectsOverlap(const AppRect& a, const AppRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.bottom, b.bottom) < std::min(a.top, b.top);
}

// The outline always counts, while the side decides which pads are added: 1 the top ones, 2 the
// bottom ones, 3 both. Any other side is an assertion and adds no pads, so CheckComponents maps
// such values before the call.
AppRect DrcRoomExtent(int32_t side, const Pattern& component) {
    const AppRect outline = OutlineExtent(component);
    AppRect pads;
    if (side == 1 || side == 3) {
        pads = UniteRects(pads, component.GetPadsRect(PcbLayerMgr::kTop));
    }
    if (side == 2 || side == 3) {
        pads = UniteRects(pads, component.GetPadsRect(PcbLayerMgr::kBottom));
    }
    if (side < 1 || side > 3) {
        ZASSERT_FAILED();
    }
    return UniteRects(outline, pads);
}

void DrcMgr::CheckNetVias() {
    PcbDesign* design = CurrentPcbDesign();
    PcbRulesMgr* rules = NetRulesOf(design);
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    if (rules == nullptr || nets == nullptr) {
        return;
    }
    // Index 0 is left out, in line with the changed-net bits, which also start at 1.
    for (int32_t index = 1; index < nets->GetCount(); ++index) {
        if (IsNetSkipped(index)) {
            continue;
        }
        PcbNet* net = nets->GetPcbNet(index);
        if (net == nullptr) {
            continue;
        }
        // Via rules are asked for with layer 0 and once per net, whereas the width rules depend on
        // the layer of each trace.
        const RuleValue maxCount =
            NetRule(*rules, kMaxViaCountRule, index, 0, PcbRulesMgr::kTypeInteger);
        const RuleValue style = NetRule(*rules, kViaStyleRule, index, 0, PcbRulesMgr::kTypeViaStyle);
        int32_t count = 0;
        const DrawObj* lastVia = nullptr;
        for (DrawObj* member : NetMembers(*net, false)) {
            if (member->GetKind() != ObjKind::kVia || IsObjectSkipped(member)) {
                continue;
            }
            ++count;
            lastVia = member;
            const auto* via = static_cast<const PadVia*>(member);
            // The rule's value is compared as a style index, while its text is what the marker
            // shows. A via without a style object is reported with an empty name.
            if (style.found && via->GetStyleIndex() != style.value) {
                const PadViaStyle* own = via->GetStyle();
                const std::string ownName = own != nullptr ? own->GetNameString() : std::string();
                AddViaStyleViolation(net, via, style.text.c_str(), ownName.c_str());
            }
        }
        // Reaching the maximum is allowed: with a limit of 5, five vias pass and six give one
        // marker for the net.
        if (maxCount.found && count > maxCount.value) {
            AddViaCountViolation(net, count, maxCount.text.c_str());
        }
        // Looks at the attribute on the net itself, since the question is whether the name written
        // there exists among the design's via styles. The marker needs a via to point at, and a
        // count above 0 guarantees that lastVia is set.
        const Attr* styleAttr = net->GetAttrs().FindById(kViaStyleRule);
        if (count > 0 && styleAttr != nullptr) {
            const std::string name = styleAttr->GetValue();
            if (design->GetViaStyles().FindByName(name.c_str()) == nullptr) {
                AddViaStyleMissingViolation(net, lastVia, name.c_str());
            }
        }
    }
}

void DrcMgr::CheckTraceWidths() {
    // Cleared before the early return, so a run that cannot check anything does not keep the flag
    // of an earlier run.
    widthRulesPresent = 0;
    PcbDesign* design = CurrentPcbDesign();
    PcbRulesMgr* rules = NetRulesOf(design);
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (rules == nullptr || nets == nullptr || layers == nullptr) {
        return;
    }
    for (int32_t index = 1; index < nets->GetCount(); ++index) {
        if (IsNetSkipped(index)) {
            continue;
        }
        PcbNet* net = nets->GetPcbNet(index);
        if (net == nullptr) {
            continue;
        }
        for (DrawObj* object : NetMembers(*net, false)) {
            if (!IsLineOrArcKind(object) || IsObjectSkipped(object)) {
                continue;
            }
            const int32_t layer = object->GetLayer();
            const auto unit = PcbRulesMgr::kTypeDisplayUnit;
            const RuleValue exact = NetRule(*rules, kExactWidthRule, index, layer, unit);
            const RuleValue maximum = NetRule(*rules, kMaxWidthRule, index, layer, unit);
            const RuleValue minimum = NetRule(*rules, kMinWidthRule, index, layer, unit);
            // A minimum or maximum takes precedence over the exact width. With an exact width of
            // 10 and a minimum of 8, a trace of 12 is judged only against the minimum and passes.
            const bool limits = minimum.value != -1 || maximum.value != -1;
            // Values below 1 set no limit. With a minimum of 0 and no maximum, the limits branch
            // applies, both values are below 1, and the trace is skipped without turning to the
            // exact width.
            if (limits ? (minimum.value < 1 && maximum.value < 1) : exact.value < 1) {
                continue;
            }
            // Set before the pad exemption below, so a line hidden inside a pad still records that
            // width rules are in use.
            widthRulesPresent = 1;
            const bool isLine = object->GetKind() == ObjKind::kLine;
            const int32_t width = isLine ? static_cast<const Line*>(object)->GetWidth()
                                         : static_cast<const MorvelArc*>(object)->GetWidth();
            // Only lines get this exemption; arcs are judged even when they lie within a pad.
            if (isLine && LineInsideNetPad(*static_cast<const Line*>(object), *net)) {
                continue;
            }
            const std::string layerName = layers->GetLayerName(layer);
            if (!limits) {
                if (width != exact.value) {
                    AddWidthViolation(false, exact.text.c_str(), width, layerName.c_str(), object);
                }
                continue;
            }
            // Each limit is tested on its own, and one that is 0 or absent is passed over. A width
            // equal to the limit is accepted.
            if (minimum.value >= 1 && width < minimum.value) {
                AddWidthViolation(true, minimum.text.c_str(), width, layerName.c_str(), object);
            }
            if (maximum.value >= 1 && width > maximum.value) {
                AddWidthViolation(true, maximum.text.c_str(), width, layerName.c_str(), object);
            }
        }
    }
}

// Works in stages: each component on its own (side, height, orientation graphics), then pairs for
// spacing, then room members, and finally empty rooms in a full run. In online mode the first two
// stages start only from components that are not skipped.
void DrcMgr::CheckComponents(bool onlineRun) {
    PcbDesign* design = CurrentPcbDesign();
    PcbRulesMgr* rules = NetRulesOf(design);
    if (rules == nullptr) {
        return;
    }
    for (Pattern* component : BoardComponents(*design)) {
        if (IsObjectSkipped(component)) {
            continue;
        }
        // Every side value other than 0 is treated as bottom here, including the mixed state. The
        // resulting code, 1 or 2, is compared with the side rule and also serves as the layer of
        // the height rule.
        const bool top = component->Side() == 0;
        const int32_t sideCode = top ? 1 : 2;
        // Placement side: 1 top, 2 bottom.
        const RuleValue side =
            ComponentRule(*rules, kPlacementSideRule, *component, 0, PcbRulesMgr::kTypeInteger);
        if (side.found && side.value != sideCode) {
            AddComponentSideViolation(component, side.text.c_str());
        }
        const RuleValue height = ComponentRule(*rules, kMaxHeightRule, *component, sideCode,
                                               PcbRulesMgr::kTypeDisplayUnit);
        if (height.found) {
            const Attr* attr = component->GetAttrById(kHeightAttr);
            const std::string text = attr != nullptr ? attr->GetValue() : std::string();
            int32_t own = 0;
            // A component with no height text, or with text that does not convert to units, is not
            // judged. A height equal to the limit passes.
            if (!text.empty() && TextToUnits(text.c_str(), &own, ConfiguredDisplayUnit()) &&
                own > height.value) {
                AddComponentHeightViolation(component, text.c_str(), height.text.c_str());
            }
        }
        if (component->GetOrientationGraphicsEnabled() != 0 &&
            !component->OrientationEntries().empty()) {
            // Rotation and side together select the graphics the component should be showing. An
            // orientation without an entry expects nothing, and names differing only in case are
            // taken as equal.
            const int32_t code = Pattern::OrientationCode(component->GetRotation(), !top);
            const std::string expected = component->GetOrientationEntry(code);
            if (!expected.empty() &&
                StrCompareNoCase(expected.c_str(), component->GetCurrentGraphicsName().c_str()) != 0) {
                AddComponentPropertyWarning(component);
            }
        }
    }
    // Spacing: each candidate against every component not judged with it yet.
    std::vector<Pattern*> others = BoardComponents(*design);
    // A candidate leaves the list on its own turn, so no pair is judged twice: with A, B and C, A
    // meets B and C, then B meets C. Skipped components stay in the list, so when only B has
    // changed online, it is still measured against both A and C.
    for (Pattern* candidate : BoardComponents(*design)) {
        if (IsObjectSkipped(candidate)) {
            continue;
        }
        const auto self = std::find(others.begin(), others.end(), candidate);
        if (self == others.end()) {
            ZASSERT_FAILED();
        } else {
            others.erase(self);
        }
        const AppRect extent = OutlineExtent(*candidate);
        const RuleValue own =
            ComponentRule(*rules, kSpacingRule, *candidate, candidate->Side() == 0 ? 1 : 2,
                          PcbRulesMgr::kTypeDisplayUnit);
        for (Pattern* other : others) {
            if (!SameSpacingSide(*candidate, *other)) {
                continue;
            }
            const RuleValue theirs =
                ComponentRule(*rules, kSpacingRule, *other, other->Side() == 0 ? 1 : 2,
                              PcbRulesMgr::kTypeDisplayUnit);
            // The stricter rule of the two wins, and 0 applies when neither has one. With 500 and
            // 800 the spacing is 800, and the marker quotes the text of the rule that supplied it;
            // on a tie that is the other component's.
            const int32_t spacing = std::max({own.found ? own.value : -1,
                                              theirs.found ? theirs.value : -1, 0});
            const std::string& text =
                theirs.found && spacing == theirs.value ? theirs.text : own.text;
            // Growing one extent by the spacing allows distant pairs to be dropped before the
            // costly outline measurement. With a spacing of 100, a candidate ending at 1000 and
            // another starting at 1100 only touch after growth, so the pair is skipped as far
            // enough apart.
            const AppRect grown = [&] {
                const AppRect r = OutlineExtent(*other);
                return AppRect(AppRect::kCorners, r.left - spacing, r.bottom - spacing,
                               r.right + spacing, r.top + spacing);
            }();
            if (!DrcRectsOverlap(extent, grown)) {
                continue;
            }
            const int32_t distance = DrcComponentOutlineDistance(*candidate, *other);
            if (ExceedsTolerance(spacing, distance)) {
                AddSpacingViolation(candidate, other, spacing, distance, text.c_str());
            }
        }
    }
    // Room members.
    NetMgr* nets = design->GetPcbNetMgr();
    // Rooms name their members by reference designator, so the net manager is needed to find the
    // components.
    if (design->roomMgr != nullptr && nets != nullptr) {
        for (Room* room : design->roomMgr->GetRooms()) {
            if (room == nullptr || IsObjectSkipped(room)) {
                continue;
            }
            const AppRect& area = room->GetBounds();
            const int32_t side = room->GetPlacementSide();
            for (const std::string& refDes : room->GetComponents()) {
                auto* component =
                    refDes.empty() ? nullptr : dynamic_cast<Pattern*>(nets->FindComponent(refDes.c_str()));
                // An empty designator, an unknown one, or one that leads to something other than a
                // pattern is an assertion, and the check goes on with the next member.
                if (component == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                const bool top = component->Side() == 0;
                if ((side == Room::kSideTop && !top) || (side == Room::kSideBottom && top)) {
                    AddRoomMemberViolation(component, room->GetNameString().c_str());
                    // A component on the wrong side has its marker already; going on could add a
                    // second one for the same membership.
                    continue;
                }
                // Replaces a side outside 1 to 3 with the either-side value, because DrcRoomExtent
                // asserts on anything else.
                const AppRect extent =
                    DrcRoomExtent(side >= 1 && side <= 3 ? side : Room::kSideEither, *component);
                // Touching the room's border counts as inside: in a room ending at 1000, an extent
                // ending at 1000 fits and one ending at 1001 does not.
                const bool inside = extent.left >= area.left && extent.bottom >= area.bottom &&
                                    extent.right <= area.right && extent.top <= area.top;
                // A zero extent means neither outline nor pads were found, so there is nothing to
                // place and no marker is added.
                if (!extent.IsZero() && !inside) {
                    AddRoomMemberViolation(component, room->GetNameString().c_str());
                }
            }
        }
    }
    if (!onlineRun) {
        CheckEmptyRooms();
    }
}

void DrcMgr::CheckEmptyRooms() {
    PcbDesign* design = CurrentPcbDesign();
    // Tests the manager's own online state in addition to the caller's onlineRun flag, so a direct
    // call during online mode reports nothing either.
    if (IsOnline() || design == nullptr || design->roomMgr == nullptr) {
        return;
    }
    for (Room* room : design->roomMgr->GetRooms()) {
        // A room is empty only when both of its component counts are 0; members of either sort
        // keep it from being reported.
        if (room != nullptr && !IsObjectSkipped(room) && room->ComponentCount() == 0 &&
            room->SecondaryComponentCount() == 0) {
            AddEmptyRoomViolation(room);
        }
    }
}
