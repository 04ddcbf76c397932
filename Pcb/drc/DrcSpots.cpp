// Where a violation marker between two objects goes: where they meet or come closest, from
// their centre lines and outlines (not from the exact check shapes).
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include <cmath>
#include <vector>

#include "Pcb/objects/PadVia.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GenLine.h"

namespace {

// Sorts two objects into shape classes and picks one point for the pair. ViolationSpot is the
// entry: it settles null, unclassified and text objects first, then calls the method for the two
// classes with its arguments in a fixed order. Those methods reduce pads to a position, lines to a
// segment, and arcs and polygons to lists of points, so that a few point and segment helpers,
// looped over the edges, serve every pairing. The objects are only read, and no state is kept
// between calls.
constexpr int32_t kFarAway = 2147483646;
// Arcs are walked in chords no longer than about 13 mil at their outer edge.
constexpr double kArcChord = 33020.0;

enum class SpotClass { kPad, kLine, kArc, kPolygon, kText, kOther };

// Vias count as pads and keepouts as the shape they are drawn with. A kind not listed here becomes
// kOther and is placed from its bounds alone.
SpotClass ClassOf(const DrawObj* object) {
    switch (object->GetKind()) {
    case ObjKind::kPad:
    case ObjKind::kVia: return SpotClass::kPad;
    case ObjKind::kLine:
    case ObjKind::kLineKeepout: return SpotClass::kLine;
    case ObjKind::kArc: return SpotClass::kArc;
    case ObjKind::kCopperPour:
    case ObjKind::kPolyKeepout:
    case ObjKind::kPcbPoly: return SpotClass::kPolygon;
    case ObjKind::kText:
    case ObjKind::kAttr:
    case ObjKind::kField: return SpotClass::kText;
    default: return SpotClass::kOther;
    }
}

// The sum is made in 64 bits because two large 32-bit coordinates could overflow. The shift rounds
// down, so edges at -3 and 0 give -2.
AppPoint BoundsCentre(const DrawObj* object) {
    const AppRect& b = object->GetBounds();
    return AppPoint(static_cast<int32_t>((int64_t{b.left} + b.right) >> 1),
                    static_cast<int32_t>((int64_t{b.bottom} + b.top) >> 1));
}

// Division rounds toward zero, unlike the shift in BoundsCentre: -3 and 0 give -1 here.
AppPoint Midpoint(const AppPoint& a, const AppPoint& b) {
    return AppPoint(static_cast<int32_t>((int64_t{a.x} + b.x) / 2),
                    static_cast<int32_t>((int64_t{a.y} + b.y) / 2));
}

AppPoint PadPosition(const DrawObj* pad) {
    if (const auto* p = dynamic_cast<const PadVia*>(pad)) {
        return p->location;
    }
    ZASSERT_FAILED();
    AppPoint point;
    pad->GetReferencePoint(point);
    return point;
}

GenLine SegmentOf(const DrawObj* line) {
    if (const auto* l = dynamic_cast<const Line*>(line)) {
        AppPoint s;
        AppPoint e;
        l->GetEndPoints(s, e);
        return GenLine(s, e, std::max(0, l->GetWidth()));
    }
    ZASSERT_FAILED();
    return GenLine();
}

// Callers take each pair of neighbouring points as an edge and add none from the last point back
// to the first, so a closing edge counts only if the list repeats its first point.
std::vector<AppPoint> PolygonOf(const DrawObj* object) {
    std::vector<AppPoint> points;
    if (const auto* poly = dynamic_cast<const VPolyObj*>(object)) {
        poly->GetPolygonRef().GetPoints(points);
    } else {
        AppPoly outline;
        object->GetOutline(outline, 0, object->GetLayer(), 0);
        outline.GetPoints(points);
    }
    return points;
}

// The arc's points from start to end in drawing direction.
std::vector<AppPoint> TessellatedArc(const DrawObj* object) {
    std::vector<AppPoint> points;
    const auto* arc = dynamic_cast<const MorvelArc*>(object);
    if (arc == nullptr) {
        ZASSERT_FAILED();
        return points;
    }
    const AppArc& a = arc->GetAppArc();
    const int32_t radius = a.GetRadius();
    const int32_t start = a.GetStartAngle();
    // Angles are in tenths of a degree. The double remainder brings a negative difference into
    // range: start 2700 and end 450 give -2250, then 1350, which is 135 degrees. Equal angles give
    // 0, which is taken as a full circle.
    int32_t sweep = ((a.GetEndAngle() - start) % 3600 + 3600) % 3600;
    if (sweep == 0) {
        sweep = 3600;
    }
    // The step is the angle of one chord at the outer edge, and the tiny addend keeps the divisor
    // above zero. With radius 1000000 and width 0 it is about 0.033 radians, so a quarter circle
    // gets 47 points between its ends.
    const double step = std::atan(kArcChord / (radius + arc->GetWidth() / 2.0 + 1e-9));
    const double sweepRad = sweep * M_PI / 1800.0;
    const double startRad = start * M_PI / 1800.0;
    // The stored end points are used as they are, so rounding cannot move the ends. An arc no
    // longer than one step yields just these two points, which is why callers test for fewer than
    // three.
    points.push_back(a.startPoint);
    for (double t = step; t < sweepRad && step > 0; t += step) {
        points.emplace_back(
            static_cast<int32_t>(std::lround(a.centre.x + radius * std::cos(startRad + t))),
            static_cast<int32_t>(std::lround(a.centre.y + radius * std::sin(startRad + t))));
    }
    points.push_back(a.endPoint);
    return points;
}

// An overlap counts as 0, so overlapping candidates tie and the one met first is kept.
int32_t PointLineGap(const GenLine& line, const AppPoint& p) {
    return std::max(0, LinePointGap(line, p));
}

// The candidate spot with the strictly smallest distance offered so far.
struct NearestSpot {
    explicit NearestSpot(const AppPoint& start) : spot(start) {}
    void Offer(const AppPoint& candidate, int32_t distance) {
        if (distance < best) {
            best = distance;
            spot = candidate;
        }
    }
    AppPoint spot;
    // One below the largest 32-bit value, and the comparison is strict, so a distance of INT32_MAX
    // never replaces the starting spot.
    int32_t best = kFarAway;
};

// Projects the point onto the segment and falls back to the nearer end when the foot lies outside.
// From (0,0) to (100,0), the point (30,40) has t = 30 and gives (30,0), while (130,40) has t = 130
// and gives (100,0). A segment of length zero skips the division and returns b.
AppPoint PointLineSpot(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
    const double length = Distance(a, b);
    if (length > 0) {
        const double ux = (b.x - a.x) / length;
        const double uy = (b.y - a.y) / length;
        const double t = (p.x - a.x) * ux + (p.y - a.y) * uy;
        if (t >= 0 && t <= length) {
            return AppPoint(a.x + static_cast<int32_t>(ux * t), a.y + static_cast<int32_t>(uy * t));
        }
    }
    return Distance(p, a) < Distance(p, b) ? a : b;
}

// A point inside the polygon is its own spot; otherwise the nearest point over the edges is taken.
AppPoint PointPolygonSpot(const AppPoint& p, const std::vector<AppPoint>& polygon) {
    if (polygon.size() >= 3 && AppPoly(polygon).ContainsPoint(p)) {
        return p;
    }
    NearestSpot nearest(AppPoint(0, 0));
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const AppPoint c = PointLineSpot(p, polygon[i], polygon[i + 1]);
        nearest.Offer(c, Distance(p, c));
    }
    return nearest.spot;
}

// Segments that meet give their intersection. Otherwise one of the four ends is nearest, so each
// is measured against the other segment. With zero widths, (0,0)-(100,0) and (40,30)-(40,90) give
// gaps of 30, 90, 50 and about 67, so the spot is (40,30). On a tie the earlier candidate stays,
// and the ends of the second segment come first.
AppPoint SegmentSpot(const GenLine& first, const GenLine& second) {
    const int32_t contact = SegmentsIntersectExact(first.p1, first.p2, second.p1, second.p2);
    if (contact == 1 || contact == 2) {
        AppPoint at;
        return LineIntersection(first.p1, first.p2, second.p1, second.p2, at);
    }
    const struct {
        const AppPoint& point;
        const GenLine& against;
    } candidates[] = {{second.p1, first}, {second.p2, first}, {first.p1, second}, {first.p2, second}};
    AppPoint spot = candidates[0].point;
    int32_t best = PointLineGap(candidates[0].against, spot);
    for (size_t i = 1; i < 4; ++i) {
        const int32_t d = PointLineGap(candidates[i].against, candidates[i].point);
        if (best == INT32_MAX || d < best) {
            best = d;
            spot = candidates[i].point;
        }
    }
    return spot;
}

// How far a candidate spot lies off the pair: from `other` when it is an end of `ends`, else
// from `ends`.
int32_t SpotGap(const AppPoint& spot, const GenLine& ends, const GenLine& other) {
    // An end of a segment lies at no distance from that segment, so measuring it there would make
    // every such candidate look like a contact. It has to be measured from the opposite one.
    const bool atEnd = spot == ends.p1 || spot == ends.p2;
    return PointLineGap(atEnd ? other : ends, spot);
}

AppPoint SegmentPolygonSpot(const GenLine& line, const std::vector<AppPoint>& polygon) {
    // The line's first end remains the answer when the polygon has no edge to offer.
    NearestSpot nearest(line.p1);
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const GenLine edge(polygon[i], polygon[i + 1], 1);
        const AppPoint c = SegmentSpot(line, edge);
        nearest.Offer(c, SpotGap(c, edge, line));
    }
    return nearest.spot;
}

// Compares every edge of one list with every edge of the other, so the work grows with the product
// of their sizes. Only edges are compared, not the areas they enclose.
AppPoint PolygonsSpot(const std::vector<AppPoint>& first, const std::vector<AppPoint>& second) {
    NearestSpot nearest(first.empty() ? AppPoint() : first[0]);
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        const GenLine e1(first[i], first[i + 1], 1);
        for (size_t j = 0; j + 1 < second.size(); ++j) {
            const GenLine e2(second[j], second[j + 1], 1);
            const AppPoint c = SegmentSpot(e1, e2);
            nearest.Offer(c, SpotGap(c, e1, e2));
        }
    }
    return nearest.spot;
}

int32_t PointToPolygon(const AppPoint& p, const std::vector<AppPoint>& polygon) {
    if (polygon.empty()) {
        return kNoClearance;
    }
    return PointPolygonGap(p, AppPoly(polygon), nullptr, 0);
}

// The arc list must not be empty, since front and back are read at once; callers check this first.
// A two-point arc is marked at the end nearer the polygon, and at its start on a tie.
AppPoint ArcPointsPolygonSpot(const std::vector<AppPoint>& arc,
                              const std::vector<AppPoint>& polygon) {
    if (arc.size() < 3) {
        return PointToPolygon(arc.front(), polygon) <= PointToPolygon(arc.back(), polygon)
                   ? arc.front()
                   : arc.back();
    }
    return PolygonsSpot(arc, polygon);
}

}  // namespace

AppPoint DrcMgr::ViolationSpot(const DrawObj* first, const DrawObj* second) {
    if (first == nullptr || second == nullptr) {
        ZASSERT_FAILED();
        return first != nullptr ? BoundsCentre(first)
                                : (second != nullptr ? BoundsCentre(second) : AppPoint());
    }
    const SpotClass a = ClassOf(first);
    const SpotClass b = ClassOf(second);
    if (a == SpotClass::kOther || b == SpotClass::kOther) {
        return Midpoint(BoundsCentre(first), BoundsCentre(second));
    }
    // The second object is tested first, so when both are text the marker goes to the second one's
    // origin.
    if (b == SpotClass::kText) {
        return TextSpot(second);
    }
    if (a == SpotClass::kText) {
        return TextSpot(first);
    }
    // Only pads, lines, arcs and polygons remain here, so each default branch means a polygon.
    // Mixed pairs are swapped so that the helper gets them in the order pad, line, arc, polygon,
    // whichever object came first.
    switch (a) {
    case SpotClass::kPad:
        switch (b) {
        case SpotClass::kPad: return PadPadSpot(first, second);
        case SpotClass::kLine: return PadLineSpot(first, second);
        case SpotClass::kArc: return PadArcSpot(first, second);
        default: return PadPolygonSpot(first, second);
        }
    case SpotClass::kLine:
        switch (b) {
        case SpotClass::kPad: return PadLineSpot(second, first);
        case SpotClass::kLine: return LineLineSpot(first, second);
        case SpotClass::kArc: return LineArcSpot(first, second);
        default: return LinePolygonSpot(first, second);
        }
    case SpotClass::kArc:
        switch (b) {
        case SpotClass::kPad: return PadArcSpot(second, first);
        case SpotClass::kLine: return LineArcSpot(second, first);
        case SpotClass::kArc: return ArcArcSpot(first, second);
        default: return ArcPolygonSpot(first, second);
        }
    default:
        switch (b) {
        case SpotClass::kPad: return PadPolygonSpot(second, first);
        case SpotClass::kLine: return LinePolygonSpot(second, first);
        case SpotClass::kArc: return ArcPolygonSpot(second, first);
        default: return PolygonPolygonSpot(first, second);
        }
    }
}

// Only the two positions count, so pads of unequal size still get the point halfway between them.
AppPoint DrcMgr::PadPadSpot(const DrawObj* pad, const DrawObj* other) {
    return Midpoint(PadPosition(pad), PadPosition(other));
}

AppPoint DrcMgr::PadLineSpot(const DrawObj* pad, const DrawObj* line) {
    const GenLine segment = SegmentOf(line);
    return PointLineSpot(PadPosition(pad), segment.p1, segment.p2);
}

AppPoint DrcMgr::PadPolygonSpot(const DrawObj* pad, const DrawObj* polygon) {
    return PointPolygonSpot(PadPosition(pad), PolygonOf(polygon));
}

AppPoint DrcMgr::PadArcSpot(const DrawObj* pad, const DrawObj* arc) {
    const AppPoint p = PadPosition(pad);
    const std::vector<AppPoint> points = TessellatedArc(arc);
    if (points.size() < 3) {
        return points.empty() ? p
                              : (Distance(p, points.front()) <= Distance(p, points.back())
                                     ? points.front()
                                     : points.back());
    }
    return PointPolygonSpot(p, points);
}

AppPoint DrcMgr::TextSpot(const DrawObj* text) {
    const int32_t kind = text->GetKind();
    if (kind != ObjKind::kText && kind != ObjKind::kAttr && kind != ObjKind::kField) {
        ZASSERT_FAILED();
    }
    AppPoint origin;
    text->GetReferencePoint(origin);
    return origin;
}

AppPoint DrcMgr::LineLineSpot(const DrawObj* line, const DrawObj* other) {
    return SegmentSpot(SegmentOf(line), SegmentOf(other));
}

AppPoint DrcMgr::LinePolygonSpot(const DrawObj* line, const DrawObj* polygon) {
    return SegmentPolygonSpot(SegmentOf(line), PolygonOf(polygon));
}

AppPoint DrcMgr::LineArcSpot(const DrawObj* line, const DrawObj* arc) {
    const std::vector<AppPoint> points = TessellatedArc(arc);
    // Two points mean that the arc is a single chord, which can be treated as one segment.
    if (points.size() < 3) {
        if (points.empty()) {
            return SegmentOf(line).p1;
        }
        return SegmentSpot(SegmentOf(line), GenLine(points.front(), points.back(), 1));
    }
    return SegmentPolygonSpot(SegmentOf(line), points);
}

AppPoint DrcMgr::PolygonPolygonSpot(const DrawObj* polygon, const DrawObj* other) {
    return PolygonsSpot(PolygonOf(polygon), PolygonOf(other));
}

AppPoint DrcMgr::ArcPolygonSpot(const DrawObj* arc, const DrawObj* polygon) {
    const std::vector<AppPoint> points = TessellatedArc(arc);
    if (points.empty()) {
        return BoundsCentre(arc);
    }
    return ArcPointsPolygonSpot(points, PolygonOf(polygon));
}

AppPoint DrcMgr::ArcArcSpot(const DrawObj* arc, const DrawObj* other) {
    const std::vector<AppPoint> first = TessellatedArc(arc);
    if (first.empty()) {
        return BoundsCentre(arc);
    }
    if (first.size() < 3) {
        const std::vector<AppPoint> second = TessellatedArc(other);
        if (second.empty()) {
            return first.front();
        }
        return SegmentSpot(GenLine(first.front(), first.back(), 1),
                           GenLine(second.front(), second.back(), 1));
    }
    const std::vector<AppPoint> second = TessellatedArc(other);
    if (second.empty()) {
        return first.front();
    }
    // The second arc's points are passed first because they may be as few as two, a case the
    // helper handles for its first list. The first arc has at least three points by now.
    return ArcPointsPolygonSpot(second, first);
}
