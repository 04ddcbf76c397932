// The violation search of interactive routing over the board's spatial indexes.
#include "Pcb/drc/ViolationDetector.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "gen/GenStr.h"

namespace {

// Finds the objects of other nets that proposed route segments come too close to, first by a box
// search in the spatial indexes, then by an exact test of shapes. DetectViolations picks the
// indexes for each segment, QueryLocator gathers and filters the candidates, and IsViolation
// chooses the layer and clearance for TestPair. No distance is measured: one shape is grown by the
// whole required gap and tested for overlap with the other. The kind lists end with 0 and limit
// what each index search returns.
constexpr int32_t kCrossLayerKinds[] = {ObjKind::kPad,         ObjKind::kVia,  ObjKind::kPolyKeepout,
                                        ObjKind::kLineKeepout, ObjKind::kText, ObjKind::kAttr,
                                        ObjKind::kField,       0};
constexpr int32_t kRouteKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
// Pads and vias are absent because the multi-layer search with kCrossLayerKinds covers them.
constexpr int32_t kLayerKinds[] = {ObjKind::kLine,        ObjKind::kPcbPoly, ObjKind::kPolyKeepout,
                                   ObjKind::kLineKeepout, ObjKind::kArc,     ObjKind::kText,
                                   0};

bool OnOneLayer(int32_t layer) {
    return layer != PcbLayerMgr::kMultiLayer && layer != PcbLayerMgr::kBoard;
}

// Keeps a box grown near the coordinate limits from wrapping round: a left edge of -2147483640
// less a margin of 100 becomes INT32_MIN.
int32_t ClampCoord(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

AppRect GrownBox(const AppRect& r, int32_t margin) {
    return AppRect(AppRect::kCorners, ClampCoord(int64_t{r.left} - margin),
                   ClampCoord(int64_t{r.bottom} - margin), ClampCoord(int64_t{r.right} + margin),
                   ClampCoord(int64_t{r.top} + margin));
}

// A line or line keepout running horizontally, vertically or at 45 degrees.
const Line* AsOctilinearLine(const DrawObj& object) {
    if (object.GetKind() != ObjKind::kLine && object.GetKind() != ObjKind::kLineKeepout) {
        return nullptr;
    }
    // The kind test above is what makes this unchecked cast valid, so a kind may be added there
    // only if its class is a Line.
    const auto* line = static_cast<const Line*>(&object);
    const AppPoint s = line->StartPoint();
    const AppPoint e = line->EndPoint();
    // Widening before the subtraction avoids overflow between far-apart points. From (0,0) to
    // (50,-50) both differences are 50 and the line qualifies; to (50,20) it does not, and
    // TestPair falls back on its grown shape.
    const int64_t dx = std::llabs(int64_t{e.x} - s.x);
    const int64_t dy = std::llabs(int64_t{e.y} - s.y);
    return dx == 0 || dy == 0 || dx == dy ? line : nullptr;
}

// Keepout lines and lines on the board layer count as bare centre lines, whatever their stored
// width. The division rounds down, so a width of 7 gives 3.
int32_t HalfWidth(const Line& line) {
    if (line.GetKind() == ObjKind::kLineKeepout || line.GetLayer() == PcbLayerMgr::kBoard) {
        return 0;
    }
    return line.GetWidth() / 2;
}

Abstract45Line CentreLine(const Line& line) {
    return Abstract45Line(line.StartPoint(), line.EndPoint());
}

// The object's net's tie value (attribute 14542); false when it has none.
bool NetTieValue(const DrawObj& object, std::string& value) {
    // On every false return the caller's string is left as it was.
    if (object.GetNetIndex() <= 0) {
        return false;
    }
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    const PcbNet* net = nets != nullptr ? nets->PeekPcbNet(object.GetNetIndex()) : nullptr;
    const Attr* attr = net != nullptr ? net->GetAttrs().FindById(PcbNet::kNetTieAttr) : nullptr;
    if (attr == nullptr) {
        return false;
    }
    value = attr->GetValue();
    return true;
}

// The test has a direction: the first object must be a polygon without a net that is marked as a
// tie, and its tie name must equal the other net's tie value, ignoring case. IsCopperTieOfNet
// therefore tries both orders.
bool TiesNetOf(const DrawObj& tie, const DrawObj& other) {
    if (tie.GetKind() != ObjKind::kPcbPoly || tie.GetNetIndex() != 0) {
        return false;
    }
    const auto& polygon = static_cast<const VPcbPolyObj&>(tie);
    std::string value;
    return polygon.GetTie() != 0 && NetTieValue(other, value) &&
           StrCompareNoCase(polygon.GetTieName().c_str(), value.c_str()) == 0;
}

bool IsCopperTieOfNet(const DrawObj& a, const DrawObj& b) {
    return TiesNetOf(a, b) || TiesNetOf(b, a);
}

// Whether the object's shape is its dogleg outline: always for the lines and polygons with
// slanted edges, for the pads and vias when it is a polygon (the rest are octagons).
bool IsDoglegShape(const DrawObj& object, const Shape& shape) {
    const int32_t kind = object.GetKind();
    if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
        return dynamic_cast<const AbstractPolygon*>(&shape) != nullptr;
    }
    return kind == ObjKind::kLine || kind == ObjKind::kLineKeepout ||
           dynamic_cast<const VPcbPolyObj*>(&object) != nullptr;
}

// Whether the object grown by the inflation overlaps the other shape. A slanted outline grown
// by less than the doglegs' finest tolerance stands out beyond the inflation at its doglegs, so
// its dogleg shape only finds the candidates and its exactly grown outline decides. Shapes for
// exact routing are orthogonal staircases that follow the clearance itself.
bool GrownOverlaps(const DrawObj& object, int32_t layer, int32_t inflation, const Shape& other) {
    const Shape* grown = ViolationUtils::GrownShape(object, layer, inflation);
    // A null shape means the object has nothing to hit on this layer, so it counts as no overlap.
    if (grown == nullptr || !grown->Overlaps(other)) {
        return false;
    }
    if (inflation <= 0 || inflation >= kMinDoglegTolerance ||
        ViolationUtils::RoutingShapeMode() != 0 || !IsDoglegShape(object, *grown)) {
        return true;
    }
    AppPoly exact;
    // When no exact outline can be built, the overlap already found stands, so the pair is
    // reported rather than dropped.
    if (!GetSlantedGrownOutline(object, layer, inflation, exact)) {
        return true;
    }
    // This outline is rebuilt on each call, unlike the cached grown shape, which is why the
    // cheaper overlap test comes first.
    return AbstractPolygon(exact).Overlaps(other);
}

// Visits the signal layers until the visitor returns true. Number 0 is left out because
// ViolationUtils reads layer 0 as "no particular layer" and GrownShape refuses it.
template <typename Visit>
void ForEachSignalLayer(PcbDesign& design, Visit visit) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (Layer* each : layers->GetLayers()) {
        auto* layer = dynamic_cast<PcbLayer*>(each);
        if (layer != nullptr && layer->IsSignal() && layer->GetNumber() != 0 && visit(*layer)) {
            return;
        }
    }
}

}  // namespace

// Results are appended segment by segment: multi-layer finds first, then the route being built,
// then the signal layers. A null segment is skipped but still counted, so each reported index fits
// the caller's list.
void ViolationDetector::DetectViolations(PcbDesign& design, const std::vector<DrawObj*>& segments,
                                         int32_t searchMargin,
                                         const std::vector<const DrawObj*>* ignore,
                                         std::vector<Violation>& out) const {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        const DrawObj* segment = segments[i];
        if (segment == nullptr) {
            continue;
        }
        const auto index = static_cast<int32_t>(i);
        // The boxes only preselect. An object whose required clearance is larger than the margin
        // can lie outside the box and is then never judged.
        const AppRect boxA = GrownBox(segment->GetBounds(), searchMargin);
        const AppRect boxB = GrownBox(segment->GetBounds(), routeSearchMargin_);
        if (PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer)) {
            QueryLocator(design, multi->GetLocator(), true, boxA, kCrossLayerKinds, *segment, index,
                         ignore, out);
        }
        if (routeLocator_ != nullptr) {
            QueryLocator(design, routeLocator_, false, boxB, kRouteKinds, *segment, index, ignore,
                         out);
        }
        const int32_t layer = segment->GetLayer();
        if (layer == PcbLayerMgr::kBoard || layer == PcbLayerMgr::kMultiLayer) {
            // A board-layer segment takes the wider of the two boxes: with margins of 100 and 250
            // it searches boxB. A multi-layer segment keeps boxA.
            const AppRect& box =
                layer == PcbLayerMgr::kBoard && searchMargin < routeSearchMargin_ ? boxB : boxA;
            ForEachSignalLayer(design, [&](PcbLayer& signal) {
                QueryLocator(design, signal.GetLocator(), false, box, kLayerKinds, *segment, index,
                             ignore, out);
                // Returning false keeps the loop going, since every signal layer has to be
                // searched.
                return false;
            });
        } else if (PcbLayer* own = layers->GetPcbLayer(layer)) {
            QueryLocator(design, own->GetLocator(), false, boxA, kLayerKinds, *segment, index,
                         ignore, out);
        }
    }
}

void ViolationDetector::QueryLocator(PcbDesign& design, Locator* locator, bool crossLayer,
                                     const AppRect& box, const int32_t* kinds,
                                     const DrawObj& segment, int32_t index,
                                     const std::vector<const DrawObj*>* ignore,
                                     std::vector<Violation>& out) const {
    if (locator == nullptr) {
        return;
    }
    // Judged after the walk: a shape built while the index runs would not change it, but the
    // walk should not outlive a caller's edit either.
    std::vector<DrawObj*> candidates;
    LocIter it(locator);
    for (DrawObj* object = it.StartTouching(box, kinds); object != nullptr; object = it.Next()) {
        candidates.push_back(object);
    }
    for (DrawObj* object : candidates) {
        // Equal net indexes end the matter for any value, so two objects that both have index 0
        // are not tested against each other.
        if (object == &segment || object->GetNetIndex() == segment.GetNetIndex() ||
            IsCopperTieOfNet(segment, *object)) {
            continue;
        }
        // The multi-layer index is searched for segments of any layer, so pairs on two different
        // single layers must be dropped here. It also keeps the equal-layer assertion in
        // ViolationUtils::Clearance true for them.
        if (crossLayer && OnOneLayer(segment.GetLayer()) && OnOneLayer(object->GetLayer()) &&
            segment.GetLayer() != object->GetLayer()) {
            continue;
        }
        if (ignore != nullptr && std::find(ignore->begin(), ignore->end(), object) != ignore->end()) {
            continue;
        }
        if (IsViolation(design, segment, *object)) {
            out.emplace_back(index, object);
        }
    }
}

// Reduces the pair to the layers where both count: all signal layers in turn, or a single one.
// Both the clearance and the shapes can depend on the layer, so each layer gets its own test.
bool ViolationDetector::IsViolation(PcbDesign& design, const DrawObj& segment,
                                    const DrawObj& object) {
    const int32_t a = segment.GetLayer();
    const int32_t b = object.GetLayer();
    const bool aBoard = a == PcbLayerMgr::kBoard;
    const bool bBoard = b == PcbLayerMgr::kBoard;
    const bool anyMulti = a == PcbLayerMgr::kMultiLayer || b == PcbLayerMgr::kMultiLayer;
    const bool bothMulti = a == PcbLayerMgr::kMultiLayer && b == PcbLayerMgr::kMultiLayer;
    // Board with multi-layer, or multi-layer with multi-layer, names no single layer, so all
    // signal layers are tried. Multi-layer with a single layer does not qualify and is tested on
    // that single layer below.
    const bool everySignalLayer = (aBoard || bBoard) ? anyMulti : bothMulti;
    if (everySignalLayer) {
        bool found = false;
        ForEachSignalLayer(design, [&](PcbLayer& layer) {
            const int32_t clearance = ViolationUtils::Clearance(segment, object, layer.GetNumber());
            found = TestPair(clearance, layer.GetNumber(), segment, object);
            // Stops at the first layer with a violation; going on would let a later layer
            // overwrite found with false.
            return found;
        });
        return found;
    }
    if (aBoard || bBoard) {
        // A board-layer object is judged on its partner's layer: board with layer 3 gives 3. Only
        // two board-layer objects are tested on the board layer itself.
        const int32_t layer = aBoard && bBoard ? PcbLayerMgr::kBoard : aBoard ? b : a;
        return TestPair(ViolationUtils::Clearance(segment, object, layer), layer, segment, object);
    }
    // At most one of the two is multi-layer here, so this is a single layer. Clearance finds the
    // same layer from the objects, so its hint of 0 is not used.
    const int32_t layer = a == PcbLayerMgr::kMultiLayer ? b : a;
    return TestPair(ViolationUtils::Clearance(segment, object, 0), layer, segment, object);
}

// Prefers a bare centre line for one side, because its half width can be added to the growth of
// the other side. The case order matters: the segment's line is used before the object's, and
// growing the segment against the object's plain shape is the last resort.
bool ViolationDetector::TestPair(int32_t clearance, int32_t layer, const DrawObj& segment,
                                 const DrawObj& object) {
    const Line* segmentLine = AsOctilinearLine(segment);
    const Line* objectLine = AsOctilinearLine(object);
    // With no clearance and no width on either side there is nothing to grow, so the centre lines
    // are compared directly and mere contact counts.
    if (clearance == 0 && segmentLine != nullptr && objectLine != nullptr &&
        HalfWidth(*segmentLine) == 0 && HalfWidth(*objectLine) == 0) {
        return CentreLine(*segmentLine).Touches(CentreLine(*objectLine));
    }
    // With clearance 10 and a segment width of 6 the object grows by 10 + 3 = 13 and is tested
    // against the segment's centre line.
    if (segmentLine != nullptr) {
        return GrownOverlaps(object, layer, clearance + HalfWidth(*segmentLine),
                             CentreLine(*segmentLine));
    }
    if (objectLine != nullptr) {
        return GrownOverlaps(segment, layer, clearance + HalfWidth(*objectLine),
                             CentreLine(*objectLine));
    }
    // Neither side is a usable line, so the segment carries the whole clearance. The object's
    // ungrown shape stays in the cache and must remain valid while GrownOverlaps adds another
    // entry.
    const Shape* plain = ViolationUtils::GrownShape(object, layer, 0);
    return plain != nullptr && GrownOverlaps(segment, layer, clearance, *plain);
}
