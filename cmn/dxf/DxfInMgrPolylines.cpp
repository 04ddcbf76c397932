// Polylines of a DXF drawing: a closed one as a polygon when it makes one, else segment by
// segment as lines and, where a vertex has a bulge, arcs.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include <cmath>
#include <numbers>

#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/dxf/DxfInMgr.h"

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
// The width of a segment that has none, in drawing units.
constexpr double kDefaultWidth = 0.001;

// Lengths are in drawing units and angles in degrees. The arc runs counterclockwise from start to
// end, whatever the sign of the bulge, and end may exceed 360.
struct BulgeArc {
    double cx = 0.0;
    double cy = 0.0;
    double radius = 0.0;
    double start = 0.0;
    double end = 0.0;
};

// The arc of the segment from (x1, y1) to (x2, y2) whose bulge is b: the tangent of a quarter
// of its included angle, negative for a clockwise arc.
BulgeArc ArcOfBulge(double x1, double y1, double x2, double y2, double b) {
    BulgeArc arc;
    // A bulge of 1 gives 180 degrees and 0.41421 gives 90.
    const double included = 4.0 * std::atan(b);
    const double mx = (x1 + x2) / 2.0;
    const double my = (y1 + y2) / 2.0;
    arc.cx = mx;
    arc.cy = my;
    // At a half circle the centre is the midpoint of the chord. The tangent below would be taken
    // at 90 degrees, where it has no finite value, so this case is left out.
    if (b != 1.0 && b != -1.0) {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        // From (0,0) to (2,0) with bulge 0.41421, half the chord is 1 and the tangent of 45
        // degrees is 1, so the distance is 1 and the centre (1,1). A negative bulge makes the
        // distance negative and puts the centre on the other side, at (1,-1).
        const double distance = (std::hypot(dx, dy) / 2.0) / std::tan(included / 2.0);
        const double normal = std::atan2(-dx, dy);
        arc.cx = mx - distance * std::cos(normal);
        arc.cy = my - distance * std::sin(normal);
    }
    arc.radius = std::hypot(x1 - arc.cx, y1 - arc.cy);
    // With a zero radius there is no direction from the centre to the first point.
    if (x1 == arc.cx && y1 == arc.cy) {
        arc.start = 0.0;
        arc.end = 360.0;
        return arc;
    }
    double start = std::atan2(y1 - arc.cy, x1 - arc.cx) * kDegrees;
    if (start < 0.0) {
        start += 360.0;
    }
    if (included < 0.0) {
        // A clockwise segment is described from its second point. With bulge -0.41421 in the
        // example above, the first point lies at 135 degrees; 90 less gives start 45 and end 135.
        start += included * kDegrees;
        if (start < 0.0) {
            start += 360.0;
        }
    }
    arc.start = start;
    // 315 plus 90 gives 405, which AngleToTenths folds to 450 tenths.
    arc.end = start + std::fabs(included) * kDegrees;
    return arc;
}

}  // namespace

// Also draws closed polylines that make no polygon. On false, the segments made before the failing
// one stay in the output.
bool DxfInMgr::ConvertOpenPolyline(const DxfPolyline& polyline, bool closed, DxfObjectList& out) {
    const std::vector<DxfVertex>& v = polyline.vertices;
    const size_t n = v.size();
    // An empty polyline succeeds with no objects. Without this exit n - 1 would wrap round to a
    // huge count.
    if (n == 0) {
        return true;
    }
    const size_t segments = closed ? n : n - 1;
    double w = polyline.width;
    for (size_t i = 0; i < segments; ++i) {
        // For a closed polyline the last segment wraps round to vertex 0.
        const size_t next = (i + 1) % n;
        // The width is carried from segment to segment: once a positive one is found, it serves
        // the later segments too.
        if (!(w > 0.0)) {
            if (polyline.StartWidth(i) > 0.0) {
                w = polyline.StartWidth(i);
            } else if (polyline.EndWidth(i) > 0.0) {
                w = polyline.EndWidth(i);
            }
        }
        // MakeLine refuses a line without length, so a repeated vertex would otherwise fail the
        // whole polyline.
        if (v[i].x == v[next].x && v[i].y == v[next].y) {
            continue;
        }
        const double b = v[next].bulge;
        DrawObj* made = nullptr;
        if (b != 0.0) {
            const BulgeArc arc = ArcOfBulge(v[i].x, v[i].y, v[next].x, v[next].y, b);
            if (!(w > 0.0)) {
                w = polyline.EndWidth(next) > 0.0 ? polyline.EndWidth(next) : kDefaultWidth;
            }
            made = MakeArc(polyline.Layer(), static_cast<float>(arc.cx),
                           static_cast<float>(arc.cy), static_cast<float>(arc.start),
                           static_cast<float>(arc.end), static_cast<float>(arc.radius),
                           static_cast<float>(w), 0.0);
        } else {
            if (!(w > 0.0)) {
                w = kDefaultWidth;
            }
            made = MakeLine(polyline.Layer(), static_cast<float>(v[i].x),
                            static_cast<float>(v[i].y), static_cast<float>(v[next].x),
                            static_cast<float>(v[next].y), static_cast<float>(w));
        }
        if (made == nullptr) {
            return false;
        }
        out.push_back(made);
    }
    return true;
}

bool DxfInMgr::ConvertPolyline(const DxfPolyline& polyline, DxfObjectList& out, bool report) {
    const bool reporting = report && log_ != nullptr;
    if (!polyline.IsClosed()) {
        if (ConvertOpenPolyline(polyline, false, out)) {
            return true;
        }
        if (reporting) {
            LogEntityResMessage(kMsgPolylineFailed, polyline.id);
        }
        return false;
    }
    // The distinct vertices: a last one repeating the first is left out, and runs of equal
    // ones merged.
    const std::vector<DxfVertex>& v = polyline.vertices;
    size_t count = v.size();
    // A file may both set the closed flag and repeat the first vertex. The count test keeps a lone
    // vertex from being matched with itself.
    if (count > 1 && v.back().x == v.front().x && v.back().y == v.front().y) {
        --count;
    }
    std::vector<DxfPoint> corners;
    corners.reserve(count);
    // A start value away from the origin, so that a first vertex at (0,0) is not taken for a
    // repeat.
    DxfPoint previous{0.000001, 0.000001};
    for (size_t i = 0; i < count; ++i) {
        const DxfPoint p{v[i].x, v[i].y};
        if (!(p == previous)) {
            corners.push_back(p);
        }
        previous = p;
    }
    // A null polygon is not yet a failure. Two distinct vertices, for example, make no polygon but
    // are drawn below as two lines. MakePolygon may already have logged its own message by then.
    if (VPolyObj* polygon = MakePolygon(polyline.Layer(), corners, polyline.id)) {
        out.push_back(polygon);
        return true;
    }
    // Works from the original vertices, not from corners, because the bulges and widths are found
    // there.
    if (ConvertOpenPolyline(polyline, true, out)) {
        return true;
    }
    if (reporting) {
        LogEntityResMessage(kMsgPolylineFailed, polyline.id);
        LogEntityResMessage(polyline.GetKind() == DxfKind::kLwPolyline ? kMsgLwPolylineFailed
                                                                       : kMsgPolylineFailed,
                            polyline.id);
    }
    return false;
}
