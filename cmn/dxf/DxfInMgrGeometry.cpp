// Arcs, lines, polygons, solids and ellipses of a DXF drawing as drawing objects.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include <cmath>
#include <cstdlib>

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/dxf/DxfInMgr.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Degrees to tenths of a degree, the hundredths digit above 5 rounding up; none for an
// angle that is not a number or too large to be one.
bool AngleToTenths(double degrees, int32_t& tenths) {
    // Written as a negated less-than so that a value that is not a number fails it too. The bound
    // also keeps the products with 100 and 10 below inside int64_t.
    if (!(std::fabs(degrees) < 1e9)) {
        return false;
    }
    // One turn is added, which is enough down to -360. An angle below that stays negative until
    // the modulus: -450 becomes -90, then -900 tenths, then 2700.
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    // 12.38 has hundredths digit 8, so it becomes 12.48 and is cut to 124 tenths. 12.35 is not
    // raised and gives 123.
    if (static_cast<int64_t>(degrees * 100.0) % 10 > 5) {
        degrees += 0.1;
    }
    // The modulus folds a full turn to nothing, so 360 degrees comes out as 0 and the result lies
    // in 0 to 3599.
    int64_t value = static_cast<int64_t>(degrees * 10.0) % 3600;
    if (value < 0) {
        value += 3600;
    }
    tenths = static_cast<int32_t>(value);
    return true;
}

// The angle seen mirrored about the vertical axis.
int32_t MirrorTenths(int32_t t) {
    // Maps 300 to 1500 and 2700 to itself. The second branch keeps angles past the half turn in
    // range: 3590 gives 1810, where 1800 - t would be negative.
    return t >= 0 && t <= 1800 ? 1800 - t : 5400 - t;
}

}  // namespace

// An empty result means the width left the range, and the callers then make no object. A negative
// width, or one too small to reach one unit, becomes 1 mil just as zero does.
std::optional<int32_t> DxfInMgr::WidthToUnits(float width) {
    if (width == 0.0f) {
        return kDxfOneMil;
    }
    const std::optional<int32_t> converted = ToUnitsInRange(width);
    if (!converted) {
        return std::nullopt;
    }
    return *converted > 0 ? *converted : kDxfOneMil;
}

// Angles come in as degrees and the arc is built from tenths. Null stands for an unmapped layer, a
// value out of range or an arc too short to keep, and the caller cannot tell these apart.
DrawObj* DxfInMgr::MakeArc(const std::string& layerName, float cx, float cy, float start,
                           float end, float radius, float width, double extrusionZ) {
    const int32_t layer = GetBoardLayer(layerName);
    if (layer <= 0) {
        return nullptr;
    }
    const std::optional<int32_t> w = WidthToUnits(width);
    const std::optional<int32_t> x = ToUnitsInRange(cx);
    const std::optional<int32_t> y = ToUnitsInRange(cy);
    const std::optional<int32_t> r = ToUnitsInRange(radius);
    int32_t startTenths = 0;
    int32_t endTenths = 0;
    // Every conversion is tested before the arc exists, so this exit has nothing to delete.
    if (!w || !x || !y || !r || !AngleToTenths(start, startTenths) || !AngleToTenths(end, endTenths)) {
        return nullptr;
    }
    int32_t centreX = *x;
    // A negative radius is replaced by the largest one, 60000 mils or 152400000 units.
    const int32_t rad = *r < 0 ? kDxfMaxRadius : *r;
    // An extrusion of exactly -1 means the arc is seen from behind, so X changes sign. Mirroring
    // also reverses the sweep, so the ends swap: 300 to 900 tenths becomes 900 to 1500.
    if (extrusionZ == -1.0) {
        centreX = -centreX;
        // The new start is taken from the old end before the next line overwrites it.
        const int32_t mirroredStart = MirrorTenths(endTenths);
        endTenths = MirrorTenths(startTenths);
        startTenths = mirroredStart;
    }
    MorvelArc* arc = MorvelArc::MorvelArcFromArc(centreX, *y, rad, startTenths, endTenths,
                                                 std::min(*w, MorvelArc::kMaxWidth));
    // An end angle of 0 skips the length test. An unmirrored circle given as 0 to 360 has both
    // ends at 0, and its zero chord would otherwise discard it.
    if (endTenths != 0 && endTenths != 3600) {
        // An arc whose ends nearly meet is too short to keep.
        const AppArc& made = arc->GetAppArc();
        const double chord = std::hypot(double(made.endPoint.x) - made.startPoint.x,
                                        double(made.endPoint.y) - made.startPoint.y);
        // The chord is measured between the end points of the finished arc and must reach a
        // ninetieth of the radius. With a radius of 90000 units, a chord under 1000 is dropped.
        if (chord * 90.0 < rad) {
            delete arc;
            return nullptr;
        }
    }
    arc->SetLayer(static_cast<int16_t>(layer));
    arc->SetNetIndex(0);
    // The result of CountObject is not looked at, so the object that passes the limit is still
    // returned. Discarded arcs never reach this count.
    CountObject();
    return arc;
}

DrawObj* DxfInMgr::MakeLine(const std::string& layerName, float x1, float y1, float x2, float y2,
                            float width) {
    const int32_t layer = GetBoardLayer(layerName);
    if (layer <= 0) {
        return nullptr;
    }
    const std::optional<int32_t> w = WidthToUnits(width);
    const std::optional<int32_t> ax = ToUnitsInRange(x1);
    const std::optional<int32_t> ay = ToUnitsInRange(y1);
    const std::optional<int32_t> bx = ToUnitsInRange(x2);
    const std::optional<int32_t> by = ToUnitsInRange(y2);
    // The ends are compared after conversion, so two points that differ in the drawing but fall on
    // the same unit make no line.
    if (!w || !ax || !ay || !bx || !by || (*ax == *bx && *ay == *by)) {
        return nullptr;
    }
    Line* line = Line::LineFromCoords(*ax, *ay, *bx, *by, *w, Line::kPenContinuous);
    line->SetLayer(static_cast<int16_t>(layer));
    line->SetNetIndex(0);
    CountObject();
    return line;
}

// Returns a polygon owned by the caller, or null. It has no report flag: where a message exists it
// is logged whenever there is a log, even if the caller is not reporting.
VPolyObj* DxfInMgr::MakePolygon(const std::string& layerName, const std::vector<DxfPoint>& vertices,
                                int32_t id) {
    const int32_t layer = GetBoardLayer(layerName);
    if (layer <= 0) {
        return nullptr;
    }
    // The vertices as the polygon takes them one by one (a repeat of its first or its last
    // vertex is passed over), set in one step: a board polygon rebuilds its outline on each.
    std::vector<AppPoint> points;
    points.reserve(vertices.size());
    for (const DxfPoint& v : vertices) {
        const std::optional<int32_t> x = ToUnitsInRange(v.x);
        const std::optional<int32_t> y = ToUnitsInRange(v.y);
        // One vertex out of range refuses the whole polygon; leaving it out would change the
        // shape.
        if (!x || !y) {
            if (log_ != nullptr) {
                LogResMessage(kMsgVertexRefused);
            }
            return nullptr;
        }
        const AppPoint p(*x, *y);
        // A, B, B, C, A is reduced to A, B, C. The comparison is in units, so vertices that become
        // equal by conversion merge as well. With one point stored, front and back are the same,
        // hence the size test.
        if (!points.empty() && (p == points.front() || (points.size() >= 2 && p == points.back()))) {
            continue;
        }
        points.push_back(p);
    }
    VPolyObj* polygon = NewPolygon();
    polygon->SetLayer(static_cast<int16_t>(layer));
    // The polygon belongs to this method until it is returned, so each failing exit from here on
    // deletes it.
    if (!polygon->SetPolygon(AppPoly(points), false)) {
        delete polygon;
        if (log_ != nullptr) {
            LogResMessage(kMsgVertexRefused);
        }
        return nullptr;
    }
    // Crossing edges are tested before folded ones because they have their own message, with the
    // entity's identifier. The exit below is silent.
    if (polygon->GetVertexCount() >= 3 && polygon->HasSelfIntersection()) {
        delete polygon;
        if (log_ != nullptr) {
            LogEntityResMessage(kMsgCrossing, id);
        }
        return nullptr;
    }
    if (polygon->GetVertexCount() < 3 || polygon->HasFoldedEdges()) {
        delete polygon;
        return nullptr;
    }
    CountObject();
    return polygon;
}

bool DxfInMgr::ConvertSolid(const DxfSolid& solid, DxfObjectList& out, bool report) {
    // The third and fourth corners of a solid are stored crosswise, so they are taken in the order
    // 0, 1, 3, 2. Corners (0,0), (10,0), (0,10), (10,10) then run round a square instead of
    // crossing in the middle.
    std::vector<DxfPoint> vertices = {solid.corners[0], solid.corners[1], solid.corners[3]};
    // A triangle is stored with its last corner repeated, and three vertices are enough for it.
    if (!(solid.corners[2] == solid.corners[3])) {
        vertices.push_back(solid.corners[2]);
    }
    VPolyObj* polygon = MakePolygon(solid.Layer(), vertices, solid.id);
    if (polygon == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoSolid, solid.id);
        }
        return false;
    }
    out.push_back(polygon);
    return true;
}

// Builds the outline directly and does not go through MakePolygon, so the crossing and folding
// tests are not applied here.
bool DxfInMgr::ConvertEllipse(const DxfEllipse& ellipse, DxfObjectList& out, bool report) {
    auto fail = [&]() {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoEllipse, ellipse.id);
        }
        return false;
    };
    // Only axis-parallel ellipses: the larger component of the axis is taken as the axis.
    const double ax = std::fabs(ellipse.majorAxis.x);
    const double ay = std::fabs(ellipse.majorAxis.y);
    std::optional<int32_t> major;
    std::optional<int32_t> minor;
    int32_t hx = 0;
    int32_t hy = 0;
    // An axis of (-5, 0.1) with ratio 0.5 counts as 5 along X and 2.5 along Y; the sign and the
    // small component have no effect.
    if (ax > ay) {
        major = ToUnitsInRange(ax);
        minor = ToUnitsInRange(ax * ellipse.ratio);
        if (!major || !minor) {
            return fail();
        }
        hx = *major / 2;
        hy = *minor / 2;
    } else if (ay > ax) {
        major = ToUnitsInRange(ay);
        minor = ToUnitsInRange(ay * ellipse.ratio);
        if (!major || !minor) {
            return fail();
        }
        hy = *major / 2;
        hx = *minor / 2;
    } else {
        // A component that is not a number also ends up here, because both comparisons above are
        // false for it, and ToUnitsInRange then refuses it.
        major = ToUnitsInRange(ax);
        minor = ToUnitsInRange(ay);
        if (!major || !minor || (*major == 0 && *minor == 0)) {
            return fail();
        }
        hx = *major / 2;
        hy = *minor / 2;
    }
    const std::optional<int32_t> cx = ToUnitsInRange(ellipse.centre.x);
    const std::optional<int32_t> cy = ToUnitsInRange(ellipse.centre.y);
    // Integer halving turns a size of 1 unit into 0, and a zero or negative ratio gives no
    // positive size, so very thin ellipses fail here.
    if (hx < 1 || hy < 1 || !cx || !cy) {
        return fail();
    }
    AppPoly outline;
    if (!outline.MakeEllipse(AppPoint(*cx, *cy), hx, hy, 0, 0)) {
        return fail();
    }
    outline.RemoveDuplicateVertices();
    const int32_t layer = GetBoardLayer(ellipse.Layer());
    if (layer <= 0) {
        return fail();
    }
    VPolyObj* polygon = NewPolygon();
    polygon->SetLayer(static_cast<int16_t>(layer));
    if (!polygon->SetPolygon(outline, false)) {
        delete polygon;
        return fail();
    }
    CountObject();
    out.push_back(polygon);
    return true;
}
