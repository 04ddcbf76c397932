// Polygon union and difference through the platform's polygon clipper, and shapes turned into
// abstract polygons.
#include "cmn/geometry/AbstractPolygonUtils.h"

#include <vector>

#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/ShapeUtils.h"
#include "gen/Assert.h"
#include "platform/clipper/PolygonClipper.h"

namespace {

// Runs polygon union and difference in the clipper's double coordinates and brings the outcome
// back to whole coordinates. Both operations go through Combine, which converts the inputs, calls
// the clipper and lets FromClipPolygon accept or refuse the outcome. ShapeToPolygon stands apart
// and builds its ring from the vertices of a shape.
plat::ClipPolygon ToClipPolygon(const AppPoly& poly) {
    std::vector<plat::ClipPoint> points;
    points.reserve(static_cast<size_t>(poly.GetCount()) + 1);
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        points.push_back({static_cast<double>(poly[i].x), static_cast<double>(poly[i].y)});
    }
    plat::ClipPolygon clip;
    clip.AddContour(points.data(), static_cast<int32_t>(points.size()), false);
    return clip;
}

// Exactly one outer ring is accepted. A hole cannot be carried by a single ring, so a result
// with one is refused like a result with several outer rings, rather than losing the hole.
bool FromClipPolygon(const plat::ClipPolygon& clip, AppPoly& result) {
    result.Clear();
    // Nothing left, as when a polygon is subtracted from itself, is answered as false with an
    // empty result.
    if (clip.contours.empty()) {
        return false;
    }
    const plat::ClipContour* outer = nullptr;
    for (const plat::ClipContour& contour : clip.contours) {
        if (contour.hole) {
            return false;
        }
        if (outer != nullptr) {
            return false;
        }
        outer = &contour;
    }
    if (outer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<AppPoint> points;
    points.reserve(outer->points.size());
    for (const plat::ClipPoint& p : outer->points) {
        points.emplace_back(TruncToCoord(p.x), TruncToCoord(p.y));
    }
    result.SetPoints(points);
    return true;
}

bool Combine(int32_t op, const AppPoly& a, const AppPoly& b, AppPoly& result) {
    // Both inputs are copied before the result is cleared or written, which is what lets the
    // result be one of them.
    const plat::ClipPolygon subject = ToClipPolygon(a);
    const plat::ClipPolygon clip = ToClipPolygon(b);
    plat::ClipPolygon outcome;
    if (!plat::ClipPolygons(op, subject, clip, outcome)) {
        result.Clear();
        return false;
    }
    return FromClipPolygon(outcome, result);
}

}  // namespace

bool PolygonUnion(const AppPoly& a, const AppPoly& b, AppPoly& result) {
    return Combine(plat::kClipUnion, a, b, result);
}

bool PolygonDifference(const AppPoly& a, const AppPoly& b, AppPoly& result) {
    return Combine(plat::kClipDifference, a, b, result);
}

bool ShapeToPolygon(const Shape& shape, AbstractPolygon& polygon) {
    const int32_t n = shape.GetVertexCount();
    AppPoint previous;
    // Starting from the last vertex drops a repeat across the closing edge: A, B, C, A becomes B,
    // C, A.
    if (n > 0 && !shape.GetVertex(n - 1, previous)) {
        ZASSERT_FAILED();
    }
    // The shape must not be this same polygon, because its vertices are read after the clearing.
    polygon.Clear();
    for (int32_t i = 0; i < n; ++i) {
        AppPoint p;
        if (!shape.GetVertex(i, p)) {
            ZASSERT_FAILED();
            continue;
        }
        if (p != previous) {
            polygon.Append(p);
            // Moved on only when a vertex is kept, so a run of equal vertices leaves one. A shape
            // whose vertices are all equal gives an empty polygon, and the answer is still true.
            previous = p;
        }
    }
    polygon.MakeCounterClockwise();
    return true;
}
