// The outline of polygon objects at a distance: the union of stroked edges or the exact offset
// (round or mitred corners), and the folded-edge test.
#define ZASSERT_SOURCE "cmn/VPolyObj"
#include <cstdlib>
#include <memory>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AbstractPolygonUtils.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/PolyOffset.h"

namespace {

// Outline styles of polygon objects: 0 to 3 offset, 4 and 5 copy.
bool IsCopyStyle(int32_t style) {
    return style == 4 || style == 5;
}

// The end shared by a plain copy and the exact offset.
bool FinishOutline(AppPoly& out, bool built) {
    // Fewer than three vertices enclose no area, so this fails whatever the caller passed in
    // built.
    if (out.GetCount() < 3) {
        return false;
    }
    out.MakeCounterClockwise();
    return built;
}

}  // namespace

// The return value says whether the matter is settled, and answer then holds the outline's result.
// When it returns false, out has been cleared and the caller still has to build the offset.
bool VPolyObj::SettleWithoutOffset(AppPoly& out, int32_t distance, int32_t style,
                                   bool& answer) const {
    if (IsCopyStyle(style)) {
        GetPolygon(out);
        answer = true;
        return true;
    }
    if (style < 0 || style > 5) {
        ZASSERT_FAILED();
        answer = true;
        return true;
    }
    out.Clear();
    if (distance == 0) {
        // FinishOutline takes out by reference, so it counts the vertices after GetPolygon has
        // filled it.
        answer = FinishOutline(out, GetPolygon(out));
        return true;
    }
    return false;
}

bool VPolyObj::GetOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style) const {
    bool answer = false;
    if (SettleWithoutOffset(out, distance, style, answer)) {
        return answer;
    }
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (design->offsetMethod == 0) {
        return BuildStrokeOutline(out, distance, layer);
    }
    // The exact offset orients the object's own polygon for the distance's sign.
    return const_cast<VPolyObj*>(this)->BuildExactOutline(out, distance, 0);
}

bool VPolyObj::GetMitredOutline(AppPoly& out, int32_t distance, int32_t, int32_t style,
                                int32_t maxMitreTurn) {
    ZASSERT(maxMitreTurn >= 1800 && maxMitreTurn <= 3599);
    bool answer = false;
    if (SettleWithoutOffset(out, distance, style, answer)) {
        return answer;
    }
    // Always the exact offset, whatever the design's offsetMethod says; no current design is
    // needed.
    return BuildExactOutline(out, distance, maxMitreTurn);
}

bool VPolyObj::BuildExactOutline(AppPoly& out, int32_t distance, int32_t maxMitreTurn) {
    // The ring must be read after this turn, since OffsetRing gets both the orientation and the
    // signed distance.
    if (distance < 0) {
        polygon.MakeClockwise();
    } else {
        polygon.MakeCounterClockwise();
    }
    std::vector<AppPoint> ring;
    polygon.GetPoints(ring);
    if (ring.empty()) {
        return false;
    }
    genpoly::OffsetMethod method;
    method.cut = &LineIntersection;
    method.maxMitreTurn = maxMitreTurn;
    std::vector<AppPoint> result;
    const genpoly::OffsetEnd end = genpoly::OffsetRing(ring, distance, method, result);
    // Stored before the outcome is examined, so out may hold a partial ring even when the answer
    // is false.
    out.SetPoints(result);
    switch (end) {
        // Accepted as it stands, without the vertex count test or the turn to counterclockwise.
        case genpoly::OffsetEnd::kShortAfterFix:
            return true;
        case genpoly::OffsetEnd::kUndecided:
            return false;
        case genpoly::OffsetEnd::kLost:
            if (CurrentPort != nullptr) {
                CurrentPort->ReportDrawProblem(kPenTooWideMessage);
            }
            FinishOutline(out, false);
            return false;
        case genpoly::OffsetEnd::kBuilt:
            break;
    }
    return FinishOutline(out, true);
}

// Widens every edge into a stroke and adds the strokes to the polygon or cuts them away. For a
// square from 0 to 100, distance 10 gives about -10 to 110, and distance -10 about 10 to 90.
bool VPolyObj::BuildStrokeOutline(AppPoly& out, int32_t distance, int32_t layer) const {
    ZASSERT(distance != 0);
    if (!polygon.CopyTo(out)) {
        return false;
    }
    // The magnitude of INT32_MIN, 2147483648, does not fit int32, so it is taken in 64 bits and
    // capped at INT32_MAX.
    const int64_t reach64 = std::llabs(int64_t{distance});
    const int32_t reach = static_cast<int32_t>(reach64 > INT32_MAX ? INT32_MAX : reach64);
    const int32_t n = polygon.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        // Edges come from the object's polygon and not from out, which changes with each merge.
        const std::unique_ptr<Line> edge(
            Line::LineFromPoints(polygon[i], polygon[(i + 1) % n], 1, 0));
        AppPoly stroke;
        if (!edge->GetOutline(stroke, reach, layer, 6)) {
            return false;
        }
        stroke.MakeCounterClockwise();
        AppPoly merged;
        // The order of operands matters for the difference: the stroke is taken from the shape
        // built so far. The result goes to a separate polygon because out is still being read.
        const bool ok = distance >= 1 ? PolygonUnion(stroke, out, merged)
                                      : PolygonDifference(out, stroke, merged);
        if (!ok) {
            return false;
        }
        out = std::move(merged);
    }
    // Clean-up waits until all strokes are merged, and orientation is set last, on the final
    // vertices.
    RemoveCollinearVertices(out, 5);
    RemoveSpikes(out);
    out.MakeCounterClockwise();
    return true;
}

bool VPolyObj::HasFoldedEdges() const {
    const int32_t n = polygon.GetCount();
    if (n < 3) {
        return false;
    }
    constexpr int32_t kCollinearOverlap = 3;
    // Each pass tests the joint at vertex i, so with four vertices the loop covers 1, 2 and 3 and
    // the return line covers vertex 0. Neighbours always share a vertex, so only a collinear
    // overlap counts, as in (0,0), (10,0), (4,0), where the second edge runs back over the first.
    for (int32_t i = 1; i < n; ++i) {
        if (SegmentsIntersectExact(polygon[i - 1], polygon[i], polygon[i], polygon[(i + 1) % n]) ==
            kCollinearOverlap) {
            return true;
        }
    }
    return SegmentsIntersectExact(polygon[0], polygon[1], polygon[n - 1], polygon[0]) ==
           kCollinearOverlap;
}
