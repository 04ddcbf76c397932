// The arc's geometric outputs: centre line, outline polygons, exchange, drawing-exchange
// report lines and the text-format entry.
#define ZASSERT_SOURCE "cmn/MorvelArc"
#include <cmath>
#include <numbers>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractPolygonUtils.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Bounds both the loaded template and the finished line: formatted text of 300 characters or more
// is refused, not cut.
constexpr int32_t kTemplateSize = 300;

// Shared by all arcs and read by WriteAscii alone; it keeps its value until the next
// SetCentreForm, so the writer must set it before the first arc goes out.
bool gCentreForm = false;

// Loads the string resource, fills in the arguments and writes the result. Only a missing template
// asserts; a failed or overlong format just returns false.
bool WriteTemplate(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args) {
    char format[kTemplateSize];
    if (!LoadStringToBuffer(id, format, sizeof format)) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    if (!ReportFormat(text, format, args) || text.size() >= kTemplateSize) {
        return false;
    }
    return writer->WriteText(text.c_str());
}

bool WriteLength(ReportWriter* writer, int32_t value) {
    char text[60];
    return UnitsToDesignText(value, text, sizeof text, true, false) != nullptr &&
           writer->WriteText(text);
}

// Angles are held in tenths of a degree, so 905 is written as "90.5) ". The closing parenthesis is
// part of the text here, while callers of WriteLength write it themselves.
bool WriteDegrees(ReportWriter* writer, int32_t tenths) {
    char text[40];
    std::snprintf(text, sizeof text, "%.1f) ", tenths / 10.0);
    return writer->WriteText(text);
}

}  // namespace

void MorvelArc::SetCentreForm(bool on) {
    gCentreForm = on;
}

// Adds points in order of rising angle behind whatever the polygon already holds; nothing is
// cleared. A failed append returns false and leaves the points added so far.
bool MorvelArc::AppendToPolygon(AppPoly& polygon, double step) const {
    const double R = arc.GetRadius();
    const double cx = arc.centre.x;
    const double cy = arc.centre.y;
    const int32_t s = arc.GetStartAngle();
    int32_t e = arc.GetEndAngle();
    // The end must lie above the start for the loop to run. 2700 to 900 becomes 2700 to 4500, a
    // half turn, and equal angles become a full turn.
    if (e <= s) {
        e += 3600;
    }
    const double start = s * std::numbers::pi / 1800.0;
    const double end = e * std::numbers::pi / 1800.0;
    // The negated test also sends a NaN step to the default. That default is the angle a 50 mil
    // length spans at the outer edge, so larger arcs get smaller steps. Radius and width both zero
    // give an infinite quotient and a quarter-turn step.
    if (!(step > 0.0)) {
        step = std::atan(MilsToUnits(50) / (R + width / 2));
    }
    auto vertex = [&](double t) {
        return AppPoint(RoundToCoord(R * std::cos(t) + cx), RoundToCoord(R * std::sin(t) + cy));
    };
    double lastT = start;
    AppPoint last;
    bool any = false;
    for (double t = start; t <= end; t += step) {
        last = vertex(t);
        if (!polygon.Append(last)) {
            return false;
        }
        lastT = t;
        any = true;
    }
    // Repeated steps seldom land exactly on the end: 0 to 90 degrees by 20 stops at 80. The true
    // end is then added, unless it rounds to the same point as the last one.
    if (!any || lastT != end) {
        const AppPoint p = vertex(end);
        if ((!any || p != last) && !polygon.Append(p)) {
            return false;
        }
    }
    return true;
}

// Finds the step at which a chord between vertices at radius + k * distance still has its midpoint
// at radius + distance. That half angle has the ratio as its cosine, and 2q - 1 is the
// double-angle formula for the full step. A distance of 0 gives ratio 1 and no step, so GetOutline
// handles it separately.
double MorvelArc::OutlineStepAngle(int32_t distance, int32_t radius, int32_t type) {
    const double k = type == 2 ? 1.1 : type == 3 ? 1.05 : 1.2;
    const double ratio =
        (static_cast<double>(distance) + radius) / (static_cast<double>(radius) + k * distance);
    const double q = ratio * ratio;
    double cosStep = 2.0 * q - 1.0;
    if (cosStep > 1.0) {
        ZASSERT_FAILED();
        cosStep = 1.0;
    }
    const double step = std::acos(cosStep);
    if (!(step > 0.0)) {
        ZASSERT_FAILED();
        return 0.0;
    }
    // Fits a whole number of steps into the turn, none larger than the angle found. Distance 100,
    // radius 1000 and type 1 give about 0.379 rad, or 16.6 steps, so 17 are used.
    const double n = std::floor(2.0 * std::numbers::pi / step + 1.0);
    return 2.0 * std::numbers::pi / n;
}

// Types 1 to 3 trace the arc at rising fineness, 0 counts as 1, and 4 and 5 give the grown
// bounding box. A negative distance or another type returns true with the polygon untouched, so
// success does not promise an outline.
bool MorvelArc::GetOutline(AppPoly& polygon, int32_t distance, int32_t, int32_t type) const {
    if (type == 0) {
        type = 1;
    }
    if (distance < 0) {
        return true;
    }
    if (type == 4 || type == 5) {
        AppRect r;
        r.left = bounds.left - distance;
        r.bottom = bounds.bottom - distance;
        r.right = bounds.right + distance;
        r.top = bounds.top + distance;
        if (r.left > r.right) {
            std::swap(r.left, r.right);
        }
        if (r.bottom > r.top) {
            std::swap(r.bottom, r.top);
        }
        return polygon.SetRect(r);
    }
    if (type < 1 || type > 3) {
        return true;
    }
    const double R = arc.GetRadius();
    double step = 0.0;
    if (distance != 0) {
        step = OutlineStepAngle(distance, arc.GetRadius(), type);
    } else {
        const double chord = type == 1   ? MilsToUnits(50)
                             : type == 2 ? MilsToUnits(25)
                                         : MilsToUnits(13);
        step = std::atan(chord / (R + width / 2));
    }
    if (!(step > 0.0)) {
        ZASSERT_FAILED();
        return false;
    }
    const double cx = arc.centre.x;
    const double cy = arc.centre.y;
    // Equal angles mean a full circle, and only its outer edge is traced, without a hole. Dividing
    // by the cosine of half the step moves the vertices outward so that the middles of the edges,
    // not the corners, lie on the wanted radius. An odd width is rounded up: 5 counts as 3 per
    // side.
    if (arc.GetStartAngle() == arc.GetEndAngle()) {
        const double r2 = (distance + R + (width + 1) / 2) / std::cos(step / 2.0);
        polygon.Clear();
        AppPoint last;
        for (double t = 0.0; t <= 2.0 * std::numbers::pi; t += step) {
            last =
                AppPoint(TruncToCoord(cx + r2 * std::cos(t)), TruncToCoord(cy + r2 * std::sin(t)));
            if (!polygon.Append(last)) {
                return false;
            }
        }
        const AppPoint p(TruncToCoord(cx + r2 * std::cos(2.0 * std::numbers::pi)),
                         TruncToCoord(cy + r2 * std::sin(2.0 * std::numbers::pi)));
        if (polygon.GetCount() > 0 && p != last && p != polygon[0] && !polygon.Append(p)) {
            return false;
        }
        return true;
    }
    // A partial arc: the centre line run out and back, outlined as a polygon object.
    AppPoly work;
    if (!AppendToPolygon(work, step)) {
        return false;
    }
    const int32_t n = work.GetCount();
    // One or two points leave no inner ones to run back over, so the point at the middle angle is
    // added. The end is unwrapped first: 3500 to 100 becomes 3500 to 3700, with its middle at
    // 3600.
    if (n < 3) {
        const int32_t s = arc.GetStartAngle();
        int32_t e = arc.GetEndAngle();
        if (e <= s) {
            e += 3600;
        }
        const double mid = (s + e) / 2.0 * std::numbers::pi / 1800.0;
        if (!work.Append(AppPoint(TruncToCoord(R * std::cos(mid) + cx),
                                  TruncToCoord(R * std::sin(mid) + cy)))) {
            return false;
        }
    } else {
        // The way back leaves out both ends: points 0 1 2 3 are followed by 2 1, and the closing
        // edge returns to 0. The loop encloses no area, so its body comes entirely from the growth
        // below.
        for (int32_t k = n - 2; k >= 1; --k) {
            if (!work.Append(work[k])) {
                return false;
            }
        }
    }
    MorvelPoly carrier;
    if (!carrier.SetPolygon(work, false)) {
        return false;
    }
    // The growth uses 1.2 times the distance for every type, since the type has already done its
    // work in the step. Distance 10 and width 5 give 12 + 3 = 15.
    const int32_t grown = TruncToCoord(RoundHalfAway(distance * 1.2)) + (width + 1) / 2;
    return carrier.GetOutline(polygon, grown, 0, 0);
}

// Returns a newly allocated shape, or null when the arc is not on the asked layer or has no usable
// geometry. With mode set the result is always a polygon; otherwise a single straight piece stays
// an octagon.
Shape* MorvelArc::GetShape(int32_t askedLayer, int32_t clearance, bool mode) const {
    ZASSERT(askedLayer != 0);
    ZASSERT(clearance >= 0);
    constexpr int16_t kAllLayers = 3;
    int32_t w = 0;
    // An arc on kAllLayers answers for any asked layer, but with width 0, so only deviation and
    // clearance give it body.
    if (askedLayer == layer) {
        w = layer == kAllLayers ? 0 : width;
    } else if (layer != kAllLayers) {
        return nullptr;
    }
    const int32_t radius = arc.GetRadius();
    if (radius < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::vector<AppPoint> points;
    int32_t deviation = 0;
    ArcToOctagonRadial(arc.centre, radius, arc.GetStartAngle(), arc.GetEndAngle(), points,
                       deviation);
    if (points.size() < 2) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Deviation, half width and clearance apply to each side, hence the doubling: 3, width 11 and
    // 10 give 2 * (3 + 5 + 10) = 36. The sum is made in 64 bits and capped so that a huge
    // clearance cannot wrap.
    const int64_t stroke64 = 2 * (int64_t{deviation} + w / 2 + clearance);
    const int32_t stroke = static_cast<int32_t>(std::min<int64_t>(stroke64, INT32_MAX));
    // Only a horizontal or vertical segment qualifies; a lone diagonal one goes through the loop
    // below and becomes a polygon.
    const bool single =
        points.size() == 2 && (points[0].x == points[1].x || points[0].y == points[1].y);
    if (single) {
        auto* octagon = new Abstract45Octagon();
        OctagonAroundLine(Abstract45Line(points[0], points[1]), stroke, *octagon);
        if (!mode) {
            return octagon;
        }
        auto* polygon = new AbstractPolygon();
        const bool valid = ShapeToPolygon(*octagon, *polygon) && polygon->GetCount() >= 3;
        delete octagon;
        if (!valid) {
            delete polygon;
            return nullptr;
        }
        return polygon;
    }
    auto* result = new AbstractPolygon();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Abstract45Octagon octagon;
        OctagonAroundLine(Abstract45Line(points[i], points[i + 1]), stroke, octagon);
        AbstractPolygon piece;
        if (!ShapeToPolygon(octagon, piece)) {
            continue;
        }
        // The first piece is copied because there is nothing yet to unite it with. The cast
        // assigns just the AppPoly part, which is also the type PolygonUnion fills.
        if (result->GetCount() == 0) {
            static_cast<AppPoly&>(*result) = piece;
            continue;
        }
        AppPoly merged;
        if (!PolygonUnion(*result, piece, merged)) {
            ZASSERT_FAILED();
            continue;
        }
        static_cast<AppPoly&>(*result) = merged;
    }
    if (mode && result->GetCount() < 3) {
        delete result;
        return nullptr;
    }
    return result;
}

bool MorvelArc::WriteExchange(int32_t flag, void* context) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->exchangeChannel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Routed centre-line items need the route configuration, which nothing here holds: the arc
    // goes over as its outline polygon.
    AppPoly outline;
    if (!GetOutline(outline, 0, 0, 0)) {
        return false;
    }
    MorvelPoly carrier;
    carrier.SetPolygon(outline, false);
    // The temporary polygon must take over the arc's layer and net, or the outline would go out
    // without them.
    carrier.SetLayer(layer);
    carrier.SetNetIndex(netIndex);
    return carrier.WriteExchange(flag, context);
}

bool MorvelArc::WriteReport(ReportWriter* writer, int32_t unit, const char* text, bool flag,
                            int32_t fixedWidth) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (flag || fixedWidth != 0) {
        return arc.WriteReport(writer, unit, text, flag ? 1 : 0, fixedWidth);
    }
    const char* t = text != nullptr ? text : "";
    const double sx = UnitsToDouble(unit, arc.startPoint.x);
    const double sy = UnitsToDouble(unit, arc.startPoint.y);
    double ex = UnitsToDouble(unit, arc.endPoint.x);
    double ey = UnitsToDouble(unit, arc.endPoint.y);
    const double w = UnitsToDouble(unit, width);
    const int32_t sweep = (arc.GetEndAngle() - arc.GetStartAngle() + 3600) % 3600;
    // A bulge is the tangent of a quarter of the swept angle: 900 tenths give tan(22.5 degrees),
    // about 0.414. The initial 1.0 is a half circle, used when equal angles make the sweep 0.
    double bulge = 1.0;
    if (sweep != 0) {
        bulge = std::tan(sweep * std::numbers::pi / 7200.0);
        // Discs as wide as the arc at both ends make them round; a full circle has no ends and
        // skips them.
        if (!WriteTemplate(writer, 2341, {t, "UNIT_DISC", sx, sy, w, w, w, 0.0}) ||
            !WriteTemplate(writer, 2341, {t, "UNIT_DISC", ex, ey, w, w, w, 0.0})) {
            return false;
        }
    } else {
        const AppPoint& c = arc.centre;
        const AppPoint& s = arc.startPoint;
        // The second vertex is the start mirrored through the centre: centre 10 and start 15 give
        // 5. Two half circles, joined by the closed flag, then make the full circle. Doubling in
        // 64 bits keeps large coordinates from overflowing.
        ex = UnitsToDouble(unit, static_cast<int32_t>(2 * int64_t{c.x} - s.x));
        ey = UnitsToDouble(unit, static_cast<int32_t>(2 * int64_t{c.y} - s.y));
    }
    const double closed = sweep == 0 ? 1.0 : 0.0;
    if (!WriteTemplate(writer, 2338, {t, "CONTINUOUS", closed, w, w}) ||
        !WriteTemplate(writer, 2339, {t, sx, sy, bulge}) ||
        !WriteTemplate(writer, 2339, {t, ex, ey, bulge})) {
        return false;
    }
    char closing[kTemplateSize];
    if (!LoadStringToBuffer(2340, closing, sizeof closing)) {
        ZASSERT_FAILED();
        return false;
    }
    return writer->WriteText(closing);
}

bool MorvelArc::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    Design* design = CurrentDesign;
    if (writer == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT(writer != nullptr);
        ZASSERT(design != nullptr && design->netMgr != nullptr);
        return false;
    }
    if (!gCentreForm) {
        AppArc copy = arc;
        // When all three points coincide, a tiny radius is given to the copy, so the entry is not
        // written from a bare point and the arc itself stays unchanged.
        if (copy.centre == copy.startPoint && copy.centre == copy.endPoint) {
            copy.SetRadius(MilsToUnits(0.001));
        }
        if (!WriteAsciiKeyword(writer, 20680) || !copy.centre.Report(writer, origin) ||
            !copy.startPoint.Report(writer, origin) || !copy.endPoint.Report(writer, origin)) {
            return false;
        }
    } else {
        const int32_t radius = arc.GetRadius();
        const int32_t s = arc.GetStartAngle();
        const int32_t e = arc.GetEndAngle();
        // This form stores start and sweep, not start and end: 2700 to 900 gives -1800, then 1800.
        // Equal angles must be written as 3600, since a sweep of 0 would lose the full circle.
        int32_t sweep = e - s;
        if (sweep < 0) {
            sweep += 3600;
        }
        if (s == e) {
            sweep = 3600;
        }
        if (!WriteAsciiKeyword(writer, 10007) || !arc.centre.Report(writer, origin) ||
            !WriteAsciiKeyword(writer, 10271) ||
            !WriteLength(writer, radius == 0 ? MilsToUnits(0.001) : radius) ||
            !writer->WriteText(") ") || !WriteAsciiKeyword(writer, 10291) ||
            !WriteDegrees(writer, s) || !WriteAsciiKeyword(writer, 10294) ||
            !WriteDegrees(writer, sweep)) {
            return false;
        }
    }
    if (!WriteAsciiKeyword(writer, 10329) || !WriteLength(writer, width) ||
        !writer->WriteText(") ")) {
        return false;
    }
    // Net indexes of zero or below mean no net reference is written.
    if (netIndex > 0) {
        if (!WriteNetNameRef(writer, netIndex, 59) || !writer->WriteText(")")) {
            return false;
        }
    }
    ZASSERT(DimensionIds().size() == DimensionPoints().size());
    return WriteAsciiEntryEnd(writer, DimensionIds(), DimensionPoints(), fixed != kNotFixed);
}
