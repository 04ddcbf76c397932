// The geometry of the placement areas: the board's usable strips, the keep-out bands along
// its edge, the keep-outs around the other components, the reach of the nets with a length
// budget and the rooms of the selected components. Rule values are lengths in board units.
#define ZASSERT_SOURCE "Pcb/VisualPlacementAreaManager"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/pours/FillPoly.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "platform/graphics/Region.h"

namespace {

constexpr int32_t kTopLayer = 1;
constexpr int32_t kBottomLayer = 2;
constexpr int32_t kUnits = PcbRulesMgr::kTypeDisplayUnit;
// 20 mil, 100 mil and the 10 mil edge clearance of a board without one.
constexpr int32_t kMinStepHeight = 50800;
constexpr int32_t kFineStepLimit = 254000;
constexpr int32_t kDefaultEdgeClearance = 25400;
constexpr size_t kFillLineCapacity = 1024;
// Stands for a sum that does not fit in 32 bits: FixedNetLength returns it and ApplyNetLengthArea
// reads it as a budget that is used up.
constexpr int32_t kNoLength = std::numeric_limits<int32_t>::max();

bool IsBottom(const Pattern* pattern) {
    return pattern->Side() != 0;
}

int32_t SideLayer(const Pattern* pattern) {
    return IsBottom(pattern) ? kBottomLayer : kTopLayer;
}

// No pad of the pattern is drilled.
bool IsSurfaceMount(const Pattern* pattern) {
    for (const PadVia* pad : pattern->Pads()) {
        const PadViaStyle* style = pad->GetStyle();
        // A pad without a style counts as undrilled. A pattern without pads therefore counts as
        // surface mount, as does one whose pads have no styles.
        if (style != nullptr && style->GetHoleDiameter() > 0) {
            return false;
        }
    }
    return true;
}

// The default rectangle stands for "no extent". Callers leave such a rectangle out, so that it
// does not pull the origin into their result.
bool IsZero(const GenRect& rect) {
    return rect == GenRect();
}

// The rectangle grown by the distance on every side, in 32 bits.
GenRect Grown(const GenRect& rect, int64_t distance) {
    // The edges are worked out in 64 bits and pinned to the 32-bit range, so a large distance
    // cannot wrap round. A right edge of 2,000,000,000 grown by 1,000,000,000 becomes
    // 2,147,483,647.
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    GenRect grown(clamp(rect.left - distance), clamp(rect.bottom - distance),
                  clamp(rect.right + distance), clamp(rect.top + distance));
    grown.Normalize();
    return grown;
}

// The fill lines of the polygon at the spacing, horizontal.
int32_t HorizontalFillLines(AppPoly& polygon, int32_t spacing,
                            std::vector<BufferedFillLine>& lines) {
    // Without a positive spacing the vector keeps its old content, so callers must go by the
    // returned count and not by the vector's size.
    if (spacing <= 0) {
        return 0;
    }
    FillPoly fill(spacing, spacing, 0);
    fill.AddPolygon(&polygon);
    // AddEdgeBand passes the same vector for one slanted edge after another; the reset keeps the
    // lines of the previous edge out of this fill.
    lines.assign(kFillLineCapacity, BufferedFillLine{});
    return fill.Generate(FillPoly::kEvenOdd, lines);
}

bool IsDegenerate(const BufferedFillLine& line) {
    return line.x1 == line.x2 && line.y1 == line.y2;
}

// The line's box grown by the amount above and below.
GenRect LineStrip(const BufferedFillLine& line, int32_t grow) {
    // The line may run either way: from (900, 500) to (100, 500) with a grow of 50 it gives left
    // 100, bottom 450, right 900 and top 550.
    return GenRect(std::min(line.x1, line.x2), std::min(line.y1, line.y2) - grow,
                   std::max(line.x1, line.x2), std::max(line.y1, line.y2) + grow);
}

int32_t RuleOr0(bool found, int32_t value) {
    return found ? value : 0;
}

}  // namespace

// Null, after an assertion, without a design or when its rules manager is of another type, so
// callers test the result before they ask for a rule.
PcbRulesMgr* VisualPlacementAreaManager::Rules() const {
    auto* rules = design_ != nullptr ? dynamic_cast<PcbRulesMgr*>(design_->rulesMgr) : nullptr;
    ZASSERT(rules != nullptr);
    return rules;
}

// Unites the outlines of the selected patterns and falls back to their pads only when no outline
// has an extent. On false the bounds are the default rectangle and BuildAreas gives up.
bool VisualPlacementAreaManager::SelectionBounds(const std::vector<Pattern*>& selected,
                                                 GenRect& bounds) const {
    GenRect result;
    bool any = false;
    const auto unite = [&](const GenRect& rect) {
        if (IsZero(rect)) {
            return;
        }
        // The first rectangle is copied, not united, because a union with the still default result
        // would stretch the bounds to the origin.
        if (!any) {
            result = rect;
            any = true;
        } else {
            result.Union(rect);
        }
    };
    for (const Pattern* pattern : selected) {
        unite(pattern->GetOutlineRect());
    }
    if (!any) {
        for (const Pattern* pattern : selected) {
            unite(pattern->GetPadsRect(SideLayer(pattern)));
        }
    }
    bounds = result;
    return any;
}

std::vector<Pattern*> VisualPlacementAreaManager::OtherComponents(
    const std::vector<Pattern*>& selected) const {
    std::vector<Pattern*> others;
    PcbNetMgr* nets = design_ != nullptr ? design_->GetPcbNetMgr() : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return others;
    }
    const std::unordered_set<const DrawObj*> chosen(selected.begin(), selected.end());
    // The net manager itself holds the position of this walk. Gathering the patterns in a list
    // ends the walk here, and the keep-out step can loop over them freely.
    for (DrawObj* object = nets->FirstComponent(); object != nullptr;
         object = nets->NextComponent()) {
        if (object->GetKind() != ObjKind::kPattern || chosen.count(object) != 0) {
            continue;
        }
        auto* pattern = static_cast<Pattern*>(object);
        if (pattern->IsOnBoard()) {
            others.push_back(pattern);
        }
    }
    return others;
}

// The distance between scan lines, scaled to the height of the selection. A height of 100,000
// gives 20,000 and one of 300,000 gives 30,000. Small heights count as 50,800, so the result is at
// least 10,160 and can serve as a spacing without a test for zero.
int32_t VisualPlacementAreaManager::StepLength(int32_t height) {
    const int32_t s = std::max(height, kMinStepHeight);
    return s < kFineStepLimit ? s / 5 : s / 10;
}

// Cuts the board into horizontal strips, one for each stretch of a scan line inside the outline,
// and joins neighbours of equal width. A rectangular board thus tends to end as a few tall
// rectangles and not as one per scan line.
std::vector<GenRect> VisualPlacementAreaManager::BoardStripRects(
    const GenRect& selectionBounds) const {
    std::vector<GenRect> strips;
    // A copy, since MakeClockwise changes the polygon and the design's own outline has to stay as
    // it is.
    AppPoly outline = design_->GetBoardPolygon();
    if (outline.GetCount() <= 2) {
        ZASSERT_FAILED();
        return strips;
    }
    outline.MakeClockwise();
    const int32_t s = StepLength(selectionBounds.top - selectionBounds.bottom);
    std::vector<BufferedFillLine> lines;
    const int32_t count = HorizontalFillLines(outline, s, lines);
    const int64_t selectionWidth = int64_t{selectionBounds.right} - selectionBounds.left;
    GenRect current;
    bool haveCurrent = false;
    for (int32_t i = 0; i < count; ++i) {
        const BufferedFillLine& line = lines[static_cast<size_t>(i)];
        if (IsDegenerate(line)) {
            continue;
        }
        // Each line stands for half a step above and below it. With a step of 20,000 the line at y
        // 100,000 covers 90,000 to 110,000 and meets the strip of the line at 120,000.
        const GenRect strip = LineStrip(line, s / 2);
        // A strip that is not wider than the selection has no room for it and is dropped; an equal
        // width is dropped too. The widths are 64-bit so that the difference cannot overflow.
        if (int64_t{strip.right} - strip.left <= selectionWidth) {
            continue;
        }
        // Only the latest strip can grow, and only if both sides agree exactly and the two touch.
        // Both directions are tested, so it does not matter whether the scan lines come from the
        // top down or from the bottom up.
        if (haveCurrent && current.left == strip.left && current.right == strip.right) {
            if (current.bottom == strip.top) {
                current.bottom = strip.bottom;
                continue;
            }
            if (current.top == strip.bottom) {
                current.top = strip.top;
                continue;
            }
        }
        if (haveCurrent) {
            strips.push_back(current);
        }
        current = strip;
        haveCurrent = true;
    }
    // The loop stores a strip only when the next one fails to join it, so the last one is still
    // waiting here.
    if (haveCurrent) {
        strips.push_back(current);
    }
    return strips;
}

bool VisualPlacementAreaManager::BoardAreaRegion(const GenRect& selectionBounds,
                                                 plat::Region& region) const {
    const std::vector<GenRect> strips = BoardStripRects(selectionBounds);
    std::vector<plat::DevRect> device;
    device.reserve(strips.size());
    for (const GenRect& strip : strips) {
        plat::DevRect rect;
        // The strips go through the mapping of the current port, so this has to run while a
        // RegionMapping is in place. A strip that cannot be mapped is left out of the region but
        // still counts for the returned value.
        if (CurrentPort != nullptr && CurrentPort->RectToDevice(strip, rect)) {
            device.push_back(rect);
        }
    }
    region = plat::Region::UnionOf(device);
    return !strips.empty();
}

// Adds a keep-out along each edge of the closed polygon, reaching halfWidth to both sides. The
// spacing and the grow matter for slanted edges only; a grow of at least half the spacing is
// needed to keep their strips free of gaps.
void VisualPlacementAreaManager::AddEdgeBand(const AppPoly& polygon, int32_t halfWidth,
                                             int32_t fillSpacing, int32_t fillGrow) {
    const int32_t n = polygon.GetCount();
    std::vector<BufferedFillLine> lines;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& p = polygon[i];
        // The remainder joins the last point to the first and so closes the polygon.
        const AppPoint& q = polygon[(i + 1) % n];
        // An axis-parallel edge is a single exact rectangle: from (0, 0) to (1000, 0) with a half
        // width of 100 it is left 0, bottom -100, right 1000, top 100. It ends at the corner
        // points. A repeated point also lands here and gives a rectangle without width.
        if (p.y == q.y) {
            keepOuts_.emplace_back(std::min(p.x, q.x), p.y - halfWidth, std::max(p.x, q.x),
                                   p.y + halfWidth);
            continue;
        }
        if (p.x == q.x) {
            keepOuts_.emplace_back(p.x - halfWidth, std::min(p.y, q.y), p.x + halfWidth,
                                   std::max(p.y, q.y));
            continue;
        }
        // A slanted edge: the outline of a line as wide as the band, in horizontal strips.
        const std::unique_ptr<Line> edge(
            Line::LineFromPoints(p, q, 2 * halfWidth, Line::kPenContinuous));
        AppPoly outline;
        // An edge that yields no usable outline adds nothing, and the walk goes on with the next
        // edge.
        if (edge == nullptr || !edge->GetOutline(outline, 0, 0, 0) || outline.GetCount() < 3) {
            continue;
        }
        const int32_t count = HorizontalFillLines(outline, fillSpacing, lines);
        for (int32_t k = 0; k < count; ++k) {
            const BufferedFillLine& line = lines[static_cast<size_t>(k)];
            if (!IsDegenerate(line)) {
                keepOuts_.push_back(LineStrip(line, fillGrow));
            }
        }
    }
}

// Puts a band along the board outline shifted by one step. The half width equals the shift, so the
// band reaches back to the board's own edge. A selection 100,000 high gives a step of 20,000 and a
// band 40,000 wide.
void VisualPlacementAreaManager::AddBoardEdgeBand(int32_t height) {
    const int32_t a = StepLength(height);
    AppPoly outline = design_->GetBoardPolygon();
    if (outline.GetCount() <= 2) {
        ZASSERT_FAILED();
        return;
    }
    outline.MakeClockwise();
    MorvelPoly board;
    board.SetPolygon(outline, false);
    AppPoly offset;
    if (!board.GetOutline(offset, a, 0, 0) || offset.GetCount() < 2) {
        return;
    }
    offset.MakeClockwise();
    // Slanted edges are filled at half a step while each line grows by half a step both ways, so
    // neighbouring strips overlap by half their height and leave no gaps along the slope.
    AddEdgeBand(offset, a, a / 2, a / 2);
}

// The flag allSameSide is stricter than it sounds: the caller sets it only for a selection that
// lies on one side and has no drilled pads. Such a selection answers to one layer's rule; any
// other answers to the larger of both.
void VisualPlacementAreaManager::AddEdgeClearanceBand(bool allSameSide, bool anyTop,
                                                      bool anyBottom) {
    PcbRulesMgr* rules = Rules();
    const AppPoly& outline = design_->GetBoardPolygon();
    if (rules == nullptr || outline.GetCount() <= 2) {
        ZASSERT_FAILED();
        return;
    }
    int32_t w = 0;
    int32_t value = 0;
    if (allSameSide) {
        const int32_t layer = !anyTop && anyBottom ? kBottomLayer : kTopLayer;
        w = RuleOr0(rules->GetLayerRule(kBoardEdgeClearance, layer, value, kUnits), value);
    } else {
        // A drilled pad or a selection on both sides meets the edge on both layers. Clearances of
        // 30,000 on top and 45,000 on the bottom give 45,000.
        for (const int32_t layer : {kTopLayer, kBottomLayer}) {
            value = 0;
            if (rules->GetLayerRule(kBoardEdgeClearance, layer, value, kUnits)) {
                w = std::max(w, value);
            }
        }
    }
    // A rule of zero ends here as well as a missing one, so the band has a width in either case.
    if (w == 0) {
        w = kDefaultEdgeClearance;
    }
    // The band is centred on the outline itself, so w of it lies inside the board. Lines at a
    // spacing of w that grow by w / 2 make strips that meet without much overlap.
    AddEdgeBand(outline, w, w, w / 2);
}

// Builds a table, indexed by net, of the larger pad clearance among the sides in use, so that the
// pad loops need no rule query of their own. Slot 0 and nets without a rule hold 0; the table is
// empty if a manager is missing.
std::vector<int32_t> VisualPlacementAreaManager::NetClearances(bool anyTop, bool anyBottom) const {
    PcbNetMgr* nets = design_->GetPcbNetMgr();
    PcbRulesMgr* rules = Rules();
    std::vector<int32_t> clearances;
    if (nets == nullptr || rules == nullptr) {
        ZASSERT_FAILED();
        return clearances;
    }
    clearances.assign(static_cast<size_t>(nets->GetCount()) + 1, 0);
    for (int32_t index = 1; index < nets->GetCount(); ++index) {
        if (nets->GetByIndex(static_cast<uint16_t>(index)) == nullptr) {
            continue;
        }
        int32_t clearance = 0;
        int32_t value = 0;
        if (anyTop && rules->GetNetLayerRule(kPadClearance, index, kTopLayer, value, kUnits)) {
            clearance = value;
        }
        value = 0;
        if (anyBottom &&
            rules->GetNetLayerRule(kPadClearance, index, kBottomLayer, value, kUnits)) {
            clearance = std::max(clearance, value);
        }
        clearances[static_cast<size_t>(index)] = clearance;
    }
    return clearances;
}

// Works in two steps: first the strictest values of the whole selection, c for pads and m for
// bodies, then a keep-out around each other component that is at least that wide. The keep-outs
// are added to those of the board edge and replace nothing.
void VisualPlacementAreaManager::AddClearanceKeepOuts(const std::vector<Pattern*>& selected,
                                                      const std::vector<Pattern*>& others) {
    PcbRulesMgr* rules = Rules();
    if (rules == nullptr) {
        return;
    }
    bool anyTop = false;
    bool anyBottom = false;
    bool allSameSide = true;
    for (const Pattern* pattern : selected) {
        (IsBottom(pattern) ? anyBottom : anyTop) = true;
        // A drilled pad takes up both sides of the board, so a single one is enough to end the
        // one-sided treatment.
        if (!IsSurfaceMount(pattern)) {
            allSameSide = false;
        }
    }
    if (anyTop && anyBottom) {
        allSameSide = false;
    }
    const std::vector<int32_t> netClearance = NetClearances(anyTop, anyBottom);
    // Pads without a net, and indexes outside the table, ask for no clearance of their own.
    const auto netValue = [&](int32_t net) {
        return net > 0 && static_cast<size_t>(net) < netClearance.size()
                   ? netClearance[static_cast<size_t>(net)]
                   : 0;
    };
    int32_t c = 0;
    int32_t value = 0;
    if (anyTop && rules->GetLayerRule(kPadClearance, kTopLayer, value, kUnits)) {
        c = value;
    }
    value = 0;
    if (anyBottom && rules->GetLayerRule(kPadClearance, kBottomLayer, value, kUnits)) {
        c = std::max(c, value);
    }
    for (const Pattern* pattern : selected) {
        for (const PadVia* pad : pattern->Pads()) {
            // The selection is placed as a whole, so its strictest pad counts for all. A layer
            // rule of 20,000 and nets with 15,000 and 30,000 give a c of 30,000.
            c = std::max(c, netValue(pad->GetNetIndex()));
        }
    }
    AddEdgeClearanceBand(allSameSide, anyTop, anyBottom);

    int32_t m = 0;
    for (const Pattern* pattern : selected) {
        value = 0;
        if (rules->GetComponentRule(kComponentClearance, pattern, SideLayer(pattern), value,
                                    kUnits)) {
            m = std::max(m, value);
        }
    }
    const bool bothSides = anyTop && anyBottom;
    const bool selectedBottom = anyBottom && !anyTop;
    for (const Pattern* other : others) {
        const bool otherBottom = IsBottom(other);
        // Surface-mount parts on opposite sides do not meet, so the other component blocks nothing
        // here.
        if (IsSurfaceMount(other) && allSameSide && otherBottom != selectedBottom) {
            continue;
        }
        const int32_t layer = SideLayer(other);
        value = 0;
        const int32_t k = std::max(
            RuleOr0(rules->GetComponentRule(kComponentClearance, other, layer, value, kUnits),
                    value),
            m);
        // A body blocks only its own side. A drilled component on the far side therefore adds its
        // pads below but not its outline.
        if (bothSides || otherBottom == selectedBottom) {
            const GenRect body = other->GetOutlineRect();
            if (!IsZero(body)) {
                keepOuts_.push_back(Grown(body, k >= 1 ? k : 0));
            }
        }
        for (const PadVia* pad : other->Pads()) {
            GenRect extent = pad->GetLayerBounds(layer);
            // The stricter of the two pads sets the distance: the other pad's net against the
            // value c of the selection.
            const int32_t v = std::max(netValue(pad->GetNetIndex()), c);
            if (v > 0) {
                extent = Grown(extent, v);
            }
            if (!IsZero(extent)) {
                keepOuts_.push_back(extent);
            }
        }
    }
}

// Adds up the part of the net's length that placing the selection does not change: lines, arcs and
// those links whose two ends both stay where they are. Lines of 300,000 and one fixed link of
// 120,000 give 420,000.
int32_t VisualPlacementAreaManager::FixedNetLength(Net* net,
                                                   const std::vector<Pattern*>& selected) const {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::unordered_set<const DrawObj*> chosen(selected.begin(), selected.end());
    // The net's links are brought up to date before they are read.
    std::vector<DrawObj*> objects;
    // The net keeps the position of this walk itself. The objects are copied out first so that the
    // walk is over before the connections are updated.
    for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
        objects.push_back(object);
    }
    // One call on the first link with a connectivity record is enough for the net, hence the
    // break.
    for (DrawObj* object : objects) {
        if (object->GetKind() == ObjKind::kFromTo && object->HasConnectivityRecord()) {
            object->UpdateNetConnections();
            break;
        }
    }
    // Another link is no fixed end, and anything else that is not a pad is one. A pad counts only
    // if its component is on the board and not selected, because a selected one is about to move.
    const auto isFixedEnd = [&](const DrawObj* end) {
        if (end->GetKind() == ObjKind::kFromTo) {
            return false;
        }
        if (end->GetKind() != ObjKind::kPad) {
            return true;
        }
        const Pattern* owner = static_cast<const PadVia*>(end)->ownerPattern;
        return owner != nullptr && owner->IsOnBoard() && chosen.count(owner) == 0;
    };
    double sum = 0.0;
    for (DrawObj* object : objects) {
        switch (object->GetKind()) {
            case ObjKind::kLine:
                sum += static_cast<const Line*>(object)->Length();
                break;
            case ObjKind::kArc:
                sum += static_cast<const MorvelArc*>(object)->Length();
                break;
            case ObjKind::kFromTo: {
                int32_t fixedEnds = 0;
                const ConnectionLinks& links = object->GetConnectedObjects()->objects;
                for (int32_t i = 0; i < links.GetCount() && fixedEnds < 2; ++i) {
                    void* end = nullptr;
                    if (links.GetAt(i, &end) && end != nullptr &&
                        isFixedEnd(static_cast<const DrawObj*>(end))) {
                        ++fixedEnds;
                    }
                }
                if (fixedEnds >= 2) {
                    sum += static_cast<const PcbFromTo*>(object)->ManhattanLength();
                }
                break;
            }
            default:
                break;
        }
    }
    // The sum is a double, so it can pass the 32-bit range without wrapping, and the test has to
    // come before the cast.
    if (sum > 2147483647.0) {
        return kNoLength;
    }
    return static_cast<int32_t>(std::trunc(sum));
}

// Limits the region to places from which each net with a length limit can still keep it. Around
// each fixed pad of the net lies a square of the remaining budget; the squares of one net are
// united and the nets are intersected. Without a limited net the region is left alone.
void VisualPlacementAreaManager::ApplyNetLengthArea(const std::vector<Pattern*>& selected,
                                                    plat::Region& region) const {
    PcbNetMgr* nets = design_->GetPcbNetMgr();
    PcbRulesMgr* rules = Rules();
    APort* port = CurrentPort;
    if (nets == nullptr || rules == nullptr || port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::unordered_set<const DrawObj*> chosen(selected.begin(), selected.end());
    std::vector<bool> visited(static_cast<size_t>(nets->GetCount()) + 1, false);
    plat::Region combined;
    bool restricted = false;
    for (const Pattern* pattern : selected) {
        for (const PadVia* pad : pattern->Pads()) {
            const int32_t n = pad->GetNetIndex();
            if (n <= 0 || static_cast<size_t>(n) >= visited.size() ||
                visited[static_cast<size_t>(n)]) {
                continue;
            }
            // Marked before the rule is asked, so a net shared by several selected pads is
            // measured and intersected once.
            visited[static_cast<size_t>(n)] = true;
            int32_t limit = 0;
            if (!rules->GetNetLayerRule(kMaxNetLength, n, 0, limit, kUnits) || limit <= 0) {
                continue;
            }
            Net* net = nets->GetNet(n);
            if (net == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            const int32_t fixed = FixedNetLength(net, selected);
            // A limit of 1,000,000 with 400,000 already fixed leaves 600,000, the half side of
            // each square. A net that has used up its limit gets a budget of 1, which keeps only a
            // tiny square at each pad.
            int64_t budget = fixed == kNoLength ? 0 : int64_t{limit} - fixed;
            if (budget <= 0) {
                budget = 1;
            }
            std::vector<plat::DevRect> squares;
            for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
                if (node->GetKind() != ObjKind::kPad) {
                    ZASSERT_FAILED();
                    continue;
                }
                const auto* other = static_cast<const PadVia*>(node);
                const Pattern* owner = other->ownerPattern;
                if (other == pad || owner == nullptr || chosen.count(owner) != 0 ||
                    !owner->IsOnBoard()) {
                    continue;
                }
                const GenRect square = Grown(
                    GenRect(other->location.x, other->location.y, other->location.x,
                            other->location.y),
                    budget);
                AppPoint a(square.left, square.top);
                AppPoint b(square.right, square.bottom);
                if (port->WorldToDevice(a) && port->WorldToDevice(b)) {
                    // World and device axes may run in opposite directions, so the corners are put
                    // in order before they form a rectangle.
                    squares.push_back(plat::NormalisedRect(a.x, a.y, b.x, b.y));
                }
            }
            plat::Region reach = plat::Region::UnionOf(squares);
            // The first net has to be taken over as it is: an intersection with the still empty
            // region would stay empty.
            if (!restricted) {
                combined = std::move(reach);
                restricted = true;
            } else {
                combined.CombineWith(reach, plat::Region::Mode::And);
            }
        }
    }
    if (restricted) {
        region.CombineWith(combined, plat::Region::Mode::And);
    }
}

// Rooms that hold a selected component narrow the region; rooms on the wrong side or too low for
// the tallest selected component are cut out. With separate set, the region is the caller's own
// copy and shows the rooms alone.
void VisualPlacementAreaManager::ApplyRoomArea(const std::vector<Pattern*>& selected,
                                               plat::Region& region, bool separate) const {
    PcbRulesMgr* rules = Rules();
    if (rules == nullptr) {
        return;
    }
    bool anyTop = false;
    bool anyBottom = false;
    int32_t tallest = 0;
    for (const Pattern* pattern : selected) {
        (IsBottom(pattern) ? anyBottom : anyTop) = true;
        int32_t height = 0;
        if (rules->GetComponentRule(kComponentHeight, pattern, 0, height, kUnits)) {
            tallest = std::max(tallest, height);
        }
    }
    bool limited = false;
    int32_t limit = 0;
    int32_t value = 0;
    if (anyTop && rules->GetLayerRule(kHeightLimit, kTopLayer, value, kUnits)) {
        limit = value;
        limited = true;
    }
    value = 0;
    if (anyBottom && rules->GetLayerRule(kHeightLimit, kBottomLayer, value, kUnits)) {
        limit = limited ? std::max(limit, value) : value;
        limited = true;
    }
    // A selection too tall for its layer fits nowhere, so the combined area becomes empty and no
    // room is looked at.
    if (limited && limit < tallest && !separate) {
        region = plat::Region();
        return;
    }
    RoomMgr* rooms = design_->roomMgr;
    if (rooms == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    plat::Region inclusion;
    plat::Region exclusion;
    bool included = false;
    bool excluded = false;
    // The first room is taken over and later ones are added. Adding the same room twice, once for
    // each of several components, changes nothing.
    const auto exclude = [&](const plat::Region& room) {
        if (!excluded) {
            exclusion = room;
            excluded = true;
        } else {
            exclusion.CombineWith(room, plat::Region::Mode::Or);
        }
    };
    for (const Room* room : rooms->GetRooms()) {
        if (room == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const plat::Region area = RectRegion(room->GetBounds());
        const int32_t side = room->GetPlacementSide();
        int32_t roomLimit = 0;
        const bool hasLimit = rules->GetRoomRule(kHeightLimit, room, 0, roomLimit, kUnits);
        for (const Pattern* pattern : selected) {
            const bool bottom = IsBottom(pattern);
            if (room->ContainsComponent(pattern->GetNameString())) {
                if (!included) {
                    inclusion = area;
                    included = true;
                } else {
                    // Components in different rooms leave only the overlap of those rooms, since
                    // the selection moves as one.
                    inclusion.CombineWith(area, plat::Region::Mode::And);
                }
                if ((side == Room::kSideTop && bottom) || (side == Room::kSideBottom && !bottom)) {
                    exclude(area);
                }
            }
            const bool limitsSide = side == Room::kSideEither ||
                                    (side == Room::kSideTop && !bottom) ||
                                    (side == Room::kSideBottom && bottom);
            // This applies to rooms the component does not belong to as well. The room's limit is
            // held against the tallest selected component, not against the one at hand.
            if (hasLimit && limitsSide && roomLimit < tallest) {
                exclude(area);
            }
        }
    }
    if (included) {
        if (separate) {
            // Here the rooms replace the board area, so a room that reaches past the board's
            // strips is shown in full.
            region = inclusion;
        } else {
            region.CombineWith(inclusion, plat::Region::Mode::And);
        }
    }
    // The exclusion comes last and so wins over the inclusion: a room that holds a component but
    // forbids its side drops out.
    if (excluded) {
        region.CombineWith(exclusion, plat::Region::Mode::Diff);
    }
}
