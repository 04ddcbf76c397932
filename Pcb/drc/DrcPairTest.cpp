// The clearance pair test and the neighbour searches: an object's exact check shape on a
// layer, the gap between two shapes by the table of gap routines, and the findings recorded as
// DrcViolation records in the caller's list.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include <algorithm>

#include "Pcb/drc/DrcShape.h"
#include "Pcb/drc/DrcViolation.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/PcbLiter.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"

namespace {

// The shapes live in reused storage and the gap routines report their edges through one
// process-wide slot, so one pair test at a time: a test started inside another (through a
// cancel dialog's message loop) would overwrite the first one's shapes.
bool pairTestRunning = false;

// Claims the pair test flag for one block. CheckPair and CheckBoardEdge both open a scope before
// touching their static shapes and return at once when it is refused.
class PairTestScope {
public:
    // The flag is read into refused_ before it is set, so the scope remembers whether it was the
    // one that took the flag.
    PairTestScope() : refused_(pairTestRunning) {
        if (refused_) {
            ZASSERT_FAILED();
        } else {
            pairTestRunning = true;
        }
    }
    // Only the scope that set the flag clears it. If a refused inner scope cleared it too, the
    // outer test would go on without its guard.
    ~PairTestScope() {
        if (!refused_) {
            pairTestRunning = false;
        }
    }
    // A copy would clear the flag at its own end, while the first scope was still measuring.
    PairTestScope(const PairTestScope&) = delete;
    PairTestScope& operator=(const PairTestScope&) = delete;
    bool Refused() const { return refused_; }

private:
    bool refused_;
};

// The cancel dialog as the gap routines ask for it.
class DialogCancel : public ClearanceCancel {
public:
    explicit DialogCancel(CancelDlg* dialog) : dialog_(dialog) {}
    // Without a dialog the routines run to their end; nothing else can cancel them.
    bool IsCancelled() override { return dialog_ != nullptr && dialog_->Cancelled(); }

private:
    CancelDlg* dialog_;
};

bool Cancelled(CancelDlg* cancel) {
    return cancel != nullptr && cancel->Cancelled();
}

// Polled before each measured pair; true when the user cancelled.
bool PollCancel(CancelDlg* cancel) {
    return PollCancelled(cancel);
}

// Null when no design is open or its rules manager is of another type, so each caller has to
// handle a null result. DrcLayers works the same way.
PcbRulesMgr* DrcRules() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbRulesMgr*>(CurrentDesign->rulesMgr)
                                    : nullptr;
}

PcbLayerMgr* DrcLayers() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                                    : nullptr;
}

// Sets how far the neighbour searches reach beyond an object's bounds. A negative maximum counts
// as 0, so the search area is never smaller than the object itself.
int32_t LargestClearance() {
    PcbRulesMgr* rules = DrcRules();
    return rules != nullptr ? std::max(0, rules->GetMaxClearance()) : 0;
}

// Rotations are in tenths of a degree and must already be brought into 0..3599, as PadShapeOnLayer
// does; -900 would match neither 900 nor 2700.
bool IsQuarter(int32_t rotation, int32_t a, int32_t b) {
    return rotation == a || rotation == b;
}

bool IsPadKind(const DrawObj* object) {
    return object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia;
}

// Takes half axes, not diameters. Negative ones become 0, which leaves a point at the centre.
void SetEllipse(DrcShape& shape, const AppPoint& centre, int32_t rx, int32_t ry) {
    shape.code = DrcShape::kEllipse;
    shape.ellipse = AppEllps(centre.x, centre.y, std::max(0, rx), std::max(0, ry));
}

// A pad turned by an odd angle: its outline grown by 0.1 mil is measured first, its exact
// polygon only to confirm a shortfall.
bool SetTurnedPadPolygon(DrcShape& shape, const PadVia& pad, int32_t layer, AppPoly* exact) {
    shape.code = DrcShape::kPolygon;
    shape.outline.Clear();
    pad.GetOutline(shape.outline, DrcMgr::kTolerance, layer, 0);
    // When no exact polygon could be made, the grown outline is the only shape, and IsPadPolygon
    // then keeps CheckPair and CheckBoardEdge from measuring a second time.
    shape.hasExact = exact != nullptr;
    if (exact != nullptr) {
        // The shape keeps its own copy and the polygon passed in is deleted here, so this function
        // takes ownership and the caller must not use the pointer again.
        shape.exact = *exact;
        delete exact;
    }
    return shape.outline.GetCount() > 0;
}

// Turns a pad or via into the simplest shape that fits it on the layer: ellipse, rectangle with
// rounded corners, or polygon. Returns false when nothing there has to keep clear. Width is 0
// except for upright or quarter-turned ovals and rounded rectangles, where it carries the corner
// radius.
bool PadShapeOnLayer(const PadVia& pad, int32_t layer, DrcShape& shape, int32_t& width) {
    PadShapeParams params;
    if (!pad.GetLayerShape(layer, params)) {
        // Starts again from default parameters, so nothing a failed lookup may have written is
        // used.
        params = PadShapeParams();
    }
    AppPoint centre = pad.location;
    int32_t w = params.width;
    int32_t h = params.height;
    int32_t code = params.shape;
    // The remainder of a negative number is negative in C++, hence the added turn: -900 becomes
    // 2700 and 4500 becomes 900.
    const int32_t rotation = ((pad.rotation % 3600) + 3600) % 3600;
    if (w == 0 && h == 0) {
        // No copper here: the hole, where it passes through, is what must keep clear.
        if (!pad.IsHoleThroughLayer(layer)) {
            return false;
        }
        // At least 1, so a pad with no hole diameter still gives a shape with some extent.
        w = h = std::max(1, pad.GetHoleDiameter());
        code = PadShape::kEllipse;
        centre = pad.GetHolePosition();
    }
    // Halves are rounded up so that an odd size is not measured too small: a width of 25 gives 13.
    const int32_t hw = (w + 1) / 2;
    const int32_t hh = (h + 1) / 2;
    width = 0;
    switch (code) {
    case PadShape::kEllipse:
        // A circle looks the same at any angle, so it never needs the slower polygon. At 90 or 270
        // degrees the half axes just change places.
        if (IsQuarter(rotation, 0, 1800) || w == h) {
            SetEllipse(shape, centre, hw, hh);
        } else if (IsQuarter(rotation, 900, 2700)) {
            SetEllipse(shape, centre, hh, hw);
        } else {
            return SetTurnedPadPolygon(shape, pad, layer,
                                       pad.MakeEllipsePoly(centre, hw, hh, rotation, true));
        }
        return true;
    case PadShape::kOval:
    case PadShape::kRect:
    case PadShape::kRoundRect: {
        const bool upright = IsQuarter(rotation, 0, 1800);
        if (upright || IsQuarter(rotation, 900, 2700)) {
            // A quarter turn swaps the sides: a pad of 60 by 20 at 900 gets dx = 10 and dy = 30.
            const int32_t dx = (upright ? w : h) >> 1;
            const int32_t dy = (upright ? h : w) >> 1;
            shape.code = DrcShape::kRectangle;
            shape.rect = GenRect(centre.x - dx, centre.y - dy, centre.x + dx, centre.y + dy);
            const int32_t shorter = std::min(w, h);
            // Corner radius from the shorter side. For 60 by 20 a rectangle gets 0, an oval 20 >>
            // 1 = 10, which makes its ends full half circles, and a rounded rectangle 20 >> 2 = 5.
            width = code == PadShape::kRect ? 0 : (code == PadShape::kOval ? shorter >> 1 : shorter >> 2);
            return true;
        }
        AppRect box;
        // The polygon made here belongs to this function until SetTurnedPadPolygon takes it over
        // and deletes it.
        AppPoly* exact = code == PadShape::kRect
                             ? pad.MakeRectPoly(centre.x, centre.y, 2 * hw, 2 * hh, box, rotation, true)
                             : pad.MakeRoundedPoly(centre.x, centre.y, 2 * hw, 2 * hh, box, rotation,
                                                   code == PadShape::kOval ? 2 : 4, true);
        return SetTurnedPadPolygon(shape, pad, layer, exact);
    }
    case PadShape::kPolygon:
        shape.code = DrcShape::kPolygon;
        shape.outline.Clear();
        // The outline is taken without growth, so it serves as the exact polygon too and a second
        // measurement works on the same points.
        pad.GetOutline(shape.outline, 0, layer, 0);
        shape.exact = shape.outline;
        shape.hasExact = true;
        return shape.outline.GetCount() > 0;
    case PadShape::kThermal2:
    case PadShape::kThermal2At90:
    case PadShape::kThermal4:
    case PadShape::kThermal4At45:
    case PadShape::kDirect: {
        PcbLayerMgr* layers = DrcLayers();
        const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
        // Thermal and direct shapes count only on a plane layer the pad is connected to; anywhere
        // else the pad gives no shape.
        if (found == nullptr || !found->IsPlane() || !pad.IsConnectedToPlane(found)) {
            return false;
        }
        if (w == 0 && h == 0 && code != PadShape::kDirect) {
            return false;
        }
        // What is measured is a circle of the hole's size, not the size of the thermal. The radius
        // is rounded up.
        const int32_t r = (pad.GetHoleDiameter() + 1) / 2;
        SetEllipse(shape, centre, r, r);
        return true;
    }
    case PadShape::kTarget:
    case PadShape::kMountingHole:
        SetEllipse(shape, centre, hw + 1, hh + 1);
        return true;
    default:
        ZASSERT_FAILED();
        return false;
    }
}

// The gap routine of a pair of shape codes, operands in the table's order (lower code first).
int32_t OrderedGap(const DrcShape& a, const AppPoly& polyA, const DrcShape& b,
                   const AppPoly& polyB, ClearanceCancel* cancel, int32_t limit) {
    // The two codes form one key: a line (2) against a polygon (3) gives 2 * 5 + 3 = 13. The case
    // labels hold the codes and the count as plain numbers, so changing a DrcShape code or
    // kCodeCount means changing this table too. A pair with the higher code first, such as 3 * 5 +
    // 2, has no case and ends in the assertion, which is why ShapeGap sorts the operands.
    switch (a.code * DrcShape::kCodeCount + b.code) {
    case 0 * 5 + 0: return ArcArcGap(a.arc, a.width, b.arc, b.width, cancel, limit);
    case 0 * 5 + 1: return ArcEllipseGap(a.arc, a.width, b.ellipse, cancel, limit);
    case 0 * 5 + 2: return ArcLineGap(a.arc, a.width, b.line, cancel, limit);
    case 0 * 5 + 3: return ArcPolygonGap(a.arc, a.width, polyB, cancel, limit);
    case 0 * 5 + 4: return ArcRoundRectGap(a.arc, a.width, b.rect, b.width, cancel, limit);
    case 1 * 5 + 1: return EllipseEllipseGap(a.ellipse, b.ellipse);
    case 1 * 5 + 2: return EllipseLineGap(a.ellipse, b.line);
    case 1 * 5 + 3: return EllipsePolygonGap(a.ellipse, polyB, cancel, limit);
    case 1 * 5 + 4: return EllipseRoundRectGap(a.ellipse, b.rect, b.width);
    case 2 * 5 + 2: return LineLineGap(a.line, b.line);
    case 2 * 5 + 3: return LinePolygonGap(a.line, polyB, cancel, limit);
    case 2 * 5 + 4: return LineRoundRectGap(a.line, b.rect, b.width);
    case 3 * 5 + 3: return PolygonPolygonGap(polyA, polyB, cancel, limit);
    case 3 * 5 + 4: return PolygonRoundRectGap(polyA, b.rect, b.width, cancel, limit);
    case 4 * 5 + 4: return RoundRectRoundRectGap(a.rect, a.width, b.rect, b.width);
    default: ZASSERT_FAILED(); return kNoClearance;
    }
}

// Only pads and vias are measured a second time. Keepout and board polygons come from
// GetCheckShape with hasExact false, so their first gap is final.
bool IsPadPolygon(const DrcShape& shape, const DrawObj* object) {
    return shape.code == DrcShape::kPolygon && shape.hasExact && IsPadKind(object);
}

// The explanation text of a rule value, or null when there is none.
const char* WhyOrNull(const std::string& why) {
    // The pointer refers into the caller's string and is good only while that string lives
    // unchanged.
    return why.empty() ? nullptr : why.c_str();
}

}  // namespace

// The sums are made in 64 bits and then clamped, so a rectangle near the end of the coordinate
// range does not wrap round: right = 2147483600 grown by 100 gives 2147483647 instead of a
// negative number.
AppRect DrcMgr::GrownRect(const AppRect& r, int32_t by) {
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    AppRect grown(AppRect::kCorners, clamp(int64_t{r.left} - by), clamp(int64_t{r.bottom} - by),
                  clamp(int64_t{r.right} + by), clamp(int64_t{r.top} + by));
    grown.Normalize();
    return grown;
}

// While this is true, a call of CheckPair or CheckBoardEdge asserts and records nothing.
bool DrcMgr::IsPairTestRunning() {
    return pairTestRunning;
}

// Fills shape and the three out values for one object on one layer. A false result means the
// object takes no part in shape measurements there, as with patterns and copper pours, which have
// no case below. The meaning of width depends on the shape: trace width for lines and arcs, corner
// radius for rectangles, 0 for the others.
bool DrcMgr::GetCheckShape(const DrawObj* object, int32_t layer, int32_t& code,
                           int32_t& objClass, int32_t& width, DrcShape& shape) {
    // Callers pass shapes in storage that is used again and again, so what the last object left
    // has to be reset first. A leftover hasExact would let a stale polygon be measured.
    code = -1;
    objClass = DrcShape::kClassOther;
    width = 0;
    shape.code = -1;
    shape.hasExact = false;
    shape.width = 0;
    if (object == nullptr || layer < 1) {
        ZASSERT_FAILED();
        return false;
    }
    bool found = false;
    switch (object->GetKind()) {
    case ObjKind::kPad:
    case ObjKind::kVia: {
        const auto* pad = dynamic_cast<const PadVia*>(object);
        found = pad != nullptr && PadShapeOnLayer(*pad, layer, shape, width);
        objClass = object->GetKind() == ObjKind::kPad ? DrcShape::kClassPad : DrcShape::kClassVia;
        break;
    }
    case ObjKind::kLine:
    case ObjKind::kLineKeepout:
        if (const auto* line = dynamic_cast<const Line*>(object)) {
            AppPoint s;
            AppPoint e;
            line->GetEndPoints(s, e);
            shape.code = DrcShape::kLine;
            // The shape gets a width of at least 0, while the width handed back to the caller is
            // the line's own value.
            shape.line.Set(s, e, std::max(0, line->GetWidth()));
            width = line->GetWidth();
            found = true;
        }
        break;
    case ObjKind::kArc:
        if (const auto* arc = dynamic_cast<const MorvelArc*>(object)) {
            shape.code = DrcShape::kArc;
            shape.arc = arc->GetAppArc();
            width = arc->GetWidth();
            found = true;
        }
        break;
    case ObjKind::kText:
    case ObjKind::kAttr:
    case ObjKind::kField:
    case ObjKind::kPcbDimension: {
        // Text, attributes, fields and dimensions are measured by their bounding box. Width stays
        // 0, so the corners are square.
        const AppRect& b = object->GetBounds();
        shape.code = DrcShape::kRectangle;
        shape.rect = GenRect(b.left, b.bottom, b.right, b.top);
        found = true;
        break;
    }
    case ObjKind::kPolyKeepout:
    case ObjKind::kPcbPoly:
        shape.code = DrcShape::kPolygon;
        shape.outline.Clear();
        object->GetOutline(shape.outline, 0, layer, 0);
        found = shape.outline.GetCount() > 0;
        break;
    default:
        break;
    }
    if (!found) {
        // A polygon case sets the code before it knows whether there are any points, so the code
        // is taken back here. ShapeGap refuses a shape with code -1.
        shape.code = -1;
        return false;
    }
    // The gap routines read the width from the shape, so it has to be stored there as well as
    // returned.
    shape.width = width;
    code = shape.code;
    return true;
}

// Measures two shapes filled by GetCheckShape, in either order. The exact flags pick the exact
// polygon where the shape has one and the outline otherwise. An invalid shape code asserts and
// gives kNoClearance.
int32_t DrcMgr::ShapeGap(const DrcShape& a, bool exactA, const DrcShape& b, bool exactB,
                         CancelDlg* cancel, int32_t required) {
    if (a.code < 0 || a.code >= DrcShape::kCodeCount || b.code < 0 ||
        b.code >= DrcShape::kCodeCount) {
        ZASSERT_FAILED();
        return kNoClearance;
    }
    DialogCancel poll(cancel);
    const AppPoly& polyA = exactA && a.hasExact ? a.exact : a.outline;
    const AppPoly& polyB = exactB && b.hasExact ? b.exact : b.outline;
    const int32_t limit = std::max(0, required);
    // Equal codes need no swap. A rectangle (4) against a line (2) goes on below and runs as line
    // against rectangle, key 2 * 5 + 4 = 14.
    if (a.code <= b.code) {
        return OrderedGap(a, polyA, b, polyB, &poll, limit);
    }
    // The table is symmetric: the routine of the other order with its operands swapped. The
    // edge slots then name the second shape first, so they are swapped back.
    const int32_t gap = OrderedGap(b, polyB, a, polyA, &poll, limit);
    int32_t first = -1;
    int32_t second = -1;
    LastClearanceEdges(first, second);
    SetLastClearanceEdges(second, first);
    return gap;
}

// Tests one pair and records what it finds in list. The cheap exclusions come first: the same
// object, visited objects and kinds a keepout ignores. Then the shapes are measured. With silk
// set, the one design rule kSilkRule gives the distance; otherwise it is the clearance of the two
// objects on this layer. A missing or negative silk rule ends the test.
void DrcMgr::CheckPair(DrawObj* first, DrawObj* second, int32_t layer, MorvelSList& list,
                       CancelDlg* cancel, bool silk) {
    PairTestScope scope;
    if (scope.Refused() || first == nullptr) {
        return;
    }
    PcbRulesMgr* rules = DrcRules();
    int32_t required = 0;
    std::string why;
    if (silk && (rules == nullptr ||
                 !rules->GetDesignRule(kSilkRule, required, PcbRulesMgr::kTypeDisplayUnit, &why) ||
                 required < 0)) {
        return;
    }
    // Static, so the storage of the polygons is kept from one pair to the next. This relies on the
    // scope above letting only one test in at a time.
    static DrcShape firstShape;
    static DrcShape secondShape;
    int32_t code = 0;
    int32_t objClass = 0;
    int32_t width = 0;
    if (!GetCheckShape(first, layer, code, objClass, width, firstShape)) {
        return;
    }
    if (second == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Neighbour searches can return the object itself, for instance an attribute found through its
    // pattern, and it must not be tested against itself.
    if (second == first || IsVisited(second)) {
        return;
    }
    const auto lineLike = [](const DrawObj* o) {
        return o->GetKind() == ObjKind::kVia || o->GetKind() == ObjKind::kLine ||
               o->GetKind() == ObjKind::kArc;
    };
    bool keepout = false;
    if (IsKeepout(first) || IsKeepout(second)) {
        // A keepout keeps out vias and traces; pads are placed through it.
        if (!lineLike(IsKeepout(first) ? second : first)) {
            return;
        }
        keepout = true;
    }
    if (PollCancel(cancel)) {
        return;
    }
    // GetCheckShape has no shape for a pour, so pours are settled in this branch and never reach
    // the gap routines.
    if (second->GetKind() == ObjKind::kCopperPour) {
        const auto* pour = dynamic_cast<const CopperPour*>(second);
        CopperPourImage* image = pour != nullptr ? pour->GetImage() : nullptr;
        if (second->GetNetIndex() > 0 && second->GetNetIndex() == first->GetNetIndex() &&
            image != nullptr) {
            LocIter fill(&image->GetIndex());
            for (DrawObj* piece = fill.StartTouching(first->GetBounds()); piece != nullptr;
                 piece = fill.Next()) {
                if (!IsVisited(piece) && first->IntersectsObject(0, layer, piece)) {
                    AddViolation(first, piece, DrcViolation::kOverlap, layer, list, 0, 0, nullptr);
                }
            }
        }
        return;
    }
    if (!GetCheckShape(second, layer, code, objClass, width, secondShape)) {
        return;
    }
    if (!silk) {
        // The explanation is looked up only for a pair that is recorded.
        required = 0;
        if (!keepout && rules != nullptr) {
            required = std::max(1, rules->GetClearance(first, second, layer, nullptr));
        } else if (!keepout) {
            required = 1;
        }
    }
    // The first measurement uses the grown outlines of turned pads. These can only make the gap
    // smaller, so a pair that passes here would pass with the exact polygons too, and the slower
    // second measurement is needed only after a shortfall.
    int32_t gap = ShapeGap(firstShape, false, secondShape, false, cancel, required);
    const bool exactFirst = IsPadPolygon(firstShape, first);
    const bool exactSecond = IsPadPolygon(secondShape, second);
    // The second condition covers a required distance of 0, where a gap of 0 is contact but not
    // less than required.
    if ((gap < required || (gap == 0 && required == 0)) && (exactFirst || exactSecond)) {
        gap = ShapeGap(firstShape, exactFirst, secondShape, exactSecond, cancel, required);
    }
    int32_t kind = 0;
    // A gap of 0 or less is an overlap whatever the tolerance, and is recorded with gap 0. A
    // keepout is never an overlap: its required distance is 0, so contact with gap 0 is recorded
    // as a clearance finding and a gap of 5 is not recorded.
    if (gap > 0 || keepout) {
        if (ExceedsTolerance(required, gap) || (required == gap && keepout)) {
            kind = DrcViolation::kClearance;
        }
    } else {
        kind = DrcViolation::kOverlap;
        gap = 0;
    }
    if (kind != 0) {
        if (!silk && !keepout && rules != nullptr) {
            rules->GetClearance(first, second, layer, &why);
        }
        AddViolation(first, second, kind, layer, list, required, gap,
                     keepout ? nullptr : WhyOrNull(why));
    }
}

// Tests an object against its neighbours on one layer in two passes: what the layer's search
// returns, then the visible attributes of patterns. Non-signal layers and layers without a locator
// are left out without an assertion.
void DrcMgr::CheckOnLayer(DrawObj* object, int32_t layer, int32_t, MorvelSList& list,
                          CancelDlg* cancel) {
    PcbLayerMgr* layers = DrcLayers();
    PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    if (object == nullptr || found == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (found->GetType() == PcbLayer::kNonSignal || found->GetLocator() == nullptr) {
        return;
    }
    // An object beyond the largest clearance cannot break a clearance rule, so searching the grown
    // bounds is enough.
    const AppRect search = DrcMgr::GrownRect(object->GetBounds(), LargestClearance());
    {
        // The layer's own objects, then the pads, vias and component parts that have copper
        // there. Connection lines have no shape a pair is tested with.
        PcbLiter it(found->GetLocator(), layer, false);
        it.LeaveOutConnections();
        for (DrawObj* other = it.StartTouching(search); other != nullptr && !Cancelled(cancel);
             other = it.Next()) {
            if (other != object) {
                CheckPair(object, other, layer, list, cancel, false);
            }
        }
    }
    PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return;
    }
    // The list of kinds ends with 0.
    static const int32_t patternKinds[] = {ObjKind::kPattern, 0};
    LocIter it(multi->GetLocator());
    for (DrawObj* obj = it.StartTouching(search, patternKinds); obj != nullptr && !Cancelled(cancel);
         obj = it.Next()) {
        const auto* pattern = dynamic_cast<const Pattern*>(obj);
        if (pattern == nullptr) {
            continue;
        }
        // The search finds patterns by their place on the multi-layer, so each attribute still has
        // to be checked for its own layer, visibility and position.
        for (Attr* attr : pattern->Attrs()) {
            if (attr != nullptr && attr->GetLayer() == layer && attr->IsVisible() > 0 &&
                attr->HitTestRect(search)) {
                CheckPair(object, attr, layer, list, cancel, false);
            }
        }
    }
}

// Spreads an object over the layers it has to be tested on. An object on a single layer is tested
// there. A pad, via or keepout on the multi-layer is tested on each signal layer it concerns, and
// a pattern there is taken apart and its pads and items come back through this method. The board
// edge follows in each case.
void DrcMgr::CheckObject(DrawObj* object, int32_t net, MorvelSList& list, CancelDlg* cancel) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    PcbLayerMgr* layers = DrcLayers();
    const int32_t kind = object->GetKind();
    if (object->GetLayer() != PcbLayerMgr::kMultiLayer) {
        CheckOnLayer(object, object->GetLayer(), net, list, cancel);
    } else if (kind == ObjKind::kPad || kind == ObjKind::kVia || IsKeepout(object)) {
        const auto* pad = dynamic_cast<const PadVia*>(object);
        for (Layer* layer : layers != nullptr ? layers->GetLayers() : std::vector<Layer*>()) {
            const auto* pcbLayer = dynamic_cast<const PcbLayer*>(layer);
            if (pcbLayer == nullptr || !pcbLayer->IsSignal() || Cancelled(cancel)) {
                continue;
            }
            const int32_t number = pcbLayer->GetNumber();
            // A keepout is no PadVia, so pad is null and every signal layer is tested. A pad
            // without copper on a layer still counts when its hole passes through.
            if (pad == nullptr || pad->HasShapeOnLayer(number) || pad->IsHoleThroughLayer(number)) {
                CheckOnLayer(object, number, net, list, cancel);
            }
        }
    } else if (kind == ObjKind::kPattern) {
        const auto* pattern = dynamic_cast<const Pattern*>(object);
        if (pattern != nullptr) {
            for (PadVia* pad : pattern->Pads()) {
                CheckObject(pad, net, list, cancel);
            }
            for (DrawObj* item : pattern->Items()) {
                CheckObject(item, net, list, cancel);
            }
        }
    } else {
        ZASSERT_FAILED();
    }
    // Pads and items of a multi-layer pattern have had their own edge test by now. The pattern
    // itself has no check shape, so this call adds nothing for it.
    CheckBoardEdge(object, list, cancel);
}

// Measures an object against the lines and arcs of the board layer that lie near it. Findings are
// per edge and per layer: a pad too close to two edges on two layers can give four records.
void DrcMgr::CheckBoardEdge(DrawObj* object, MorvelSList& list, CancelDlg* cancel) {
    if (object == nullptr || IsKeepout(object)) {
        return;
    }
    PcbLayerMgr* layers = DrcLayers();
    PcbLayer* board = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kBoard) : nullptr;
    if (board == nullptr || board->GetLocator() == nullptr) {
        return;
    }
    // This method does not go through CheckPair and has static shapes of its own, so it needs its
    // own claim on the gap routines.
    PairTestScope scope;
    if (scope.Refused()) {
        return;
    }
    static DrcShape objectShape;
    static DrcShape edgeShape;
    PcbRulesMgr* rules = DrcRules();
    const auto* pad = dynamic_cast<const PadVia*>(object);
    std::vector<int32_t> onLayers;
    if (pad != nullptr) {
        const int32_t topAt = layers->PositionOf(PcbLayerMgr::kTop);
        const int32_t bottomAt = layers->PositionOf(PcbLayerMgr::kBottom);
        // Walks the stack from top to bottom, whichever of the two has the lower position. A
        // negative start ends the loop at once, and the pad is then tested on no layer.
        for (int32_t position = std::min(topAt, bottomAt);
             position >= 0 && position <= std::max(topAt, bottomAt); ++position) {
            const int32_t number = layers->NumberAtPosition(position);
            if (number >= PcbLayerMgr::kTop && pad->HasShapeOnLayer(number)) {
                onLayers.push_back(number);
            }
        }
    } else {
        onLayers.push_back(object->GetLayer());
    }
    static const int32_t edgeKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
    const AppRect search = DrcMgr::GrownRect(object->GetBounds(), LargestClearance());
    LocIter it(board->GetLocator());
    for (DrawObj* edge = it.StartTouching(search, edgeKinds); edge != nullptr; edge = it.Next()) {
        for (const int32_t layer : onLayers) {
            int32_t code = 0;
            int32_t objClass = 0;
            int32_t width = 0;
            if (layer < 1 || !GetCheckShape(object, layer, code, objClass, width, objectShape)) {
                // Other objects have just one layer, so without a shape there no further edge can
                // matter. A pad may still have a shape on its next layer.
                if (pad == nullptr) {
                    return;
                }
                continue;
            }
            int32_t required = 0;
            std::string why;
            const int32_t net = object->GetNetIndex();
            const bool found =
                rules != nullptr &&
                (net > 0 ? rules->GetNetLayerRule(PcbRulesMgr::kBoardEdge, net, layer, required,
                                                  PcbRulesMgr::kTypeDisplayUnit, &why)
                         : rules->GetLayerRule(PcbRulesMgr::kBoardEdge, layer, required,
                                               PcbRulesMgr::kTypeDisplayUnit, &why));
            if (!found || required <= 0) {
                continue;
            }
            if (IsVisited(edge) || PollCancel(cancel)) {
                return;
            }
            // The outline is measured as a hairline, whatever width it is drawn with.
            if (!GetCheckShape(edge, PcbLayerMgr::kBoard, code, objClass, width, edgeShape)) {
                continue;
            }
            // An arc takes its width from the shape and a line from the line inside it, so both
            // are set to cover either kind of edge.
            edgeShape.width = 1;
            edgeShape.line.width = 1;
            int32_t gap = ShapeGap(objectShape, false, edgeShape, false, cancel, required);
            if ((gap < required || gap == 0) && IsPadPolygon(objectShape, object)) {
                gap = ShapeGap(objectShape, true, edgeShape, false, cancel, required);
            }
            // An object that crosses the outline is recorded as a clearance finding as well; the
            // edge test has no overlap kind.
            if (ExceedsToleranceNonZero(required, gap)) {
                AddViolation(object, edge, DrcViolation::kClearance, layer, list, required, gap,
                             WhyOrNull(why));
            }
        }
    }
}

// The list holds the record by pointer and keeps it until FreeViolations. If the append fails
// nobody else has the pointer, so it is deleted here. The explanation points into a string local
// to the calling check.
void DrcMgr::AddViolation(DrawObj* first, DrawObj* second, int32_t kind, int32_t layer,
                          MorvelSList& list, int32_t required, int32_t actual,
                          const char* explanation) {
    auto* violation = new (std::nothrow) DrcViolation();
    if (violation == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    violation->Set(first, second, kind, layer, required, actual, explanation);
    if (!list.Append(violation)) {
        ZASSERT_FAILED();
        delete violation;
    }
}

// Deletes the records and leaves the list empty. The list stores untyped pointers, so it must hold
// nothing but DrcViolation objects.
void DrcMgr::FreeViolations(MorvelSList& list) {
    while (void* item = list.PopFirst()) {
        delete static_cast<DrcViolation*>(item);
    }
}

bool DrcMgr::ExceedsTolerance(int32_t required, int32_t actual) {
    // Subtracted in 64 bits, because a large negative gap would overflow 32 bits: 5 -
    // (-2147483648) does not fit.
    const int64_t shortfall = static_cast<int64_t>(required) - actual;
    // A shortfall below kTolerance is let pass. With 1000 required, a gap of 1000 - kTolerance is
    // a finding and a gap one unit larger is not.
    return shortfall > 0 && shortfall >= kTolerance;
}

bool DrcMgr::ExceedsToleranceNonZero(int32_t required, int32_t actual) {
    return (required != 0 || actual != 0) && ExceedsTolerance(required, actual);
}
