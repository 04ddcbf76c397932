// The filleted polygon: corners and descriptors in step, the fillet of a corner, the outline,
// radius dragging and the transforms.
#include "cmn/geometry/FilletPoly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/PolySelfIntersection.h"
#include "cmn/util/MorvelLibGeom.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Rounds the corners of a polygon with arcs and keeps three things together: the sharp corners in
// the base polygon, one descriptor per corner at the same index, and the outline derived from
// both. Most edits change corner and descriptor, then call Rebuild, which computes the fillets in
// ring order and after that the outline. The transforms instead move all three directly. Methods
// that only store a radius or append a descriptor leave the outline as it was until the next
// Rebuild.
int64_t RoundedWide(double v) {
    return static_cast<int64_t>(RoundHalfAway(v));
}

// The edge length the fillet fit is judged by: exact on the axes and the diagonals.
double EdgeLength(double dx, double dy) {
    if (dx == 0.0 || dy == 0.0) {
        return std::fabs(dx) + std::fabs(dy);
    }
    if (std::fabs(dx) == std::fabs(dy)) {
        return std::numbers::sqrt2 * std::fabs(dx);
    }
    return std::sqrt(dx * dx + dy * dy);
}

// Adding a full turn before the remainder brings negative angles into 0 to 3599: -pi/2 gives -900
// and then 2700. The fillet's angles stay above -3600, so one turn is enough.
int32_t RadiansToTenths(double angle) {
    return static_cast<int32_t>((RoundedWide(angle * 1800.0 / std::numbers::pi) + 3600) % 3600);
}

// The distance of p from the line through a and b; the plain difference on the axes.
double LineDistance(const AppPoint& a, const AppPoint& b, const AppPoint& p) {
    if (a.x == b.x) {
        return std::fabs(static_cast<double>(p.x) - a.x);
    }
    if (a.y == b.y) {
        return std::fabs(static_cast<double>(p.y) - a.y);
    }
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    // The cross product divided by the base length is the height over the line: a (0, 0), b (3, 4)
    // and p (5, 0) give 20 / 5 = 4.
    const double cross =
        dx * (static_cast<double>(p.y) - a.y) - dy * (static_cast<double>(p.x) - a.x);
    return std::fabs(cross) / std::hypot(dx, dy);
}

// A fillet's triangle: its two tangent points and its centre.
struct Triangle {
    AppPoint next;
    AppPoint previous;
    AppPoint centre;
};

Triangle TriangleOf(const FilletPoly::FilletDescriptor& d) {
    return {d.nextTangent, d.previousTangent, d.arc.centre};
}

// Tests each of the nine edge pairs. A triangle lying wholly inside the other meets no edge and so
// does not count as crossing.
bool TrianglesCross(const Triangle& a, const Triangle& b) {
    const AppPoint pa[3] = {a.next, a.previous, a.centre};
    const AppPoint pb[3] = {b.next, b.previous, b.centre};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (SegmentsIntersectExact(pa[i], pa[(i + 1) % 3], pb[j], pb[(j + 1) % 3]) == 1) {
                return true;
            }
        }
    }
    return false;
}

AppPoint Transformed(AppPoint p, const AppPoint& centre, int32_t angle) {
    return p.Rotate(angle, centre);
}

}  // namespace

FilletPoly& FilletPoly::operator=(const FilletPoly& other) {
    if (this != &other) {
        other.CopyTo(*this);
        Rebuild();
    }
    return *this;
}

// Copies without rebuilding. If copying the corners fails, the outline is not copied, while the
// descriptors and defaults of the target are already replaced.
bool FilletPoly::CopyTo(FilletPoly& other) const {
    if (&other == this) {
        return true;
    }
    other.descriptors = descriptors;
    other.defaultRadius = defaultRadius;
    other.defaultTolerance = defaultTolerance;
    other.filletEditing = filletEditing;
    return AppPoly::CopyTo(other) && outline.CopyTo(other.outline);
}

// Both tangent points start on the corner, the same state ComputeCornerFillet writes for a corner
// that stays sharp.
FilletPoly::FilletDescriptor FilletPoly::FreshDescriptor(const AppPoint& corner) const {
    FilletDescriptor d;
    d.corner = corner;
    d.radius = defaultRadius;
    d.tolerance = defaultTolerance;
    d.nextTangent = corner;
    d.previousTangent = corner;
    return d;
}

// The editing methods call this for its assertion alone; Rebuild and SetRadiusFromPoint also stop
// on a false result, because they index the descriptors by corner number.
bool FilletPoly::InStep() const {
    const bool inStep = static_cast<int64_t>(descriptors.size()) == GetCount();
    ZASSERT(inStep);
    return inStep;
}

// --- corners ---

void FilletPoly::TakeCorners(const AppPoly& poly, bool sharp) {
    std::vector<AppPoint> points;
    poly.GetPoints(points);
    SetPoints(points);
    descriptors.clear();
    for (const AppPoint& p : points) {
        FilletDescriptor d = FreshDescriptor(p);
        if (sharp) {
            d.radius = 0;
            d.tolerance = 0;
        }
        descriptors.push_back(d);
    }
}

bool FilletPoly::SetPolygon(const AppPoly& poly) {
    TakeCorners(poly, false);
    Rebuild();
    return GetCount() == poly.GetCount();
}

// The outline is a direct copy of the polygon, so it does not go through BuildOutline and keeps
// repeated points that the rebuild would drop.
bool FilletPoly::SetPlainPolygon(const AppPoly& poly) {
    TakeCorners(poly, true);
    filletEditing = false;
    return poly.CopyTo(outline) && GetCount() == poly.GetCount();
}

bool FilletPoly::SetRect(const AppPoint& p1, const AppPoint& p2) {
    AppPoly rect;
    rect.SetRectCorners(p1, p2);
    return SetPlainPolygon(rect);
}

// Stores the descriptor as given, with its tangents and arc, and does not rebuild. The corner goes
// in first, so a failed append leaves both lists at equal length.
bool FilletPoly::AppendDescriptor(const FilletDescriptor& descriptor) {
    InStep();
    if (!Append(descriptor.corner)) {
        return false;
    }
    descriptors.push_back(descriptor);
    return true;
}

bool FilletPoly::AppendCorner(const AppPoint& point) {
    return InsertCorner(point, GetCount());
}

// An index equal to the count appends. The descriptor is inserted only once the corner is in,
// which keeps the two lists in step on failure.
bool FilletPoly::InsertCorner(const AppPoint& point, int32_t index) {
    InStep();
    if (index < 0 || index > GetCount() || !InsertAt(point, index)) {
        return false;
    }
    descriptors.insert(descriptors.begin() + index, FreshDescriptor(point));
    Rebuild();
    return true;
}

bool FilletPoly::SetCorner(const AppPoint& point, int32_t index) {
    InStep();
    if (index < 0 || index >= GetCount() || !SetVertex(point, index)) {
        return false;
    }
    descriptors[static_cast<size_t>(index)].corner = point;
    Rebuild();
    return true;
}

void FilletPoly::RemoveCorner(int32_t index) {
    InStep();
    if (index < 0 || index >= GetCount()) {
        return;
    }
    RemoveAt(index);
    descriptors.erase(descriptors.begin() + index);
    Rebuild();
}

// On an empty polygon this passes -1, which the range check there ignores.
void FilletPoly::RemoveLastCorner() {
    RemoveCorner(GetCount() - 1);
}

// Overwrites the tolerance of every existing corner as well as the default for later ones. At 0
// the outline shows sharp corners, although the fillets are still computed.
void FilletPoly::SetTolerance(int32_t value) {
    InStep();
    defaultTolerance = value;
    for (FilletDescriptor& d : descriptors) {
        d.tolerance = value;
    }
    Rebuild();
}

void FilletPoly::ResetCorner(int32_t index) {
    InStep();
    if (index < 0 || index >= static_cast<int32_t>(descriptors.size())) {
        return;
    }
    descriptors[static_cast<size_t>(index)].radius = defaultRadius;
    descriptors[static_cast<size_t>(index)].tolerance = defaultTolerance;
    Rebuild();
}

// Only stores the value; the caller has to rebuild. This lets SetRadiusFromPoint put back three
// radii with a single rebuild.
void FilletPoly::SetCornerRadius(int32_t index, int32_t radius) {
    if (index >= 0 && index < static_cast<int32_t>(descriptors.size())) {
        descriptors[static_cast<size_t>(index)].radius = radius;
    }
}

// --- the fillet of a corner ---

void FilletPoly::ComputeCornerFillet(FilletDescriptor& d, const AppPoint& previous,
                                     const AppPoint& next) {
    // The radius is left alone, so a corner that is sharp for lack of room can be rounded by a
    // later rebuild.
    auto sharp = [&d]() {
        d.nextTangent = d.corner;
        d.previousTangent = d.corner;
    };
    if (d.radius < 1) {
        sharp();
        return;
    }
    const double ax = static_cast<double>(next.x) - d.corner.x;
    const double ay = static_cast<double>(next.y) - d.corner.y;
    const double bx = static_cast<double>(previous.x) - d.corner.x;
    const double by = static_cast<double>(previous.y) - d.corner.y;
    const double lengthA = EdgeLength(ax, ay);
    const double lengthB = EdgeLength(bx, by);
    // Coordinate differences can need 33 bits and their product more than 64, so the cross product
    // is taken in 128 bits. Its sign decides the turn and must not come from a wrapped value.
    const __int128 exact =
        static_cast<__int128>(int64_t{next.x} - d.corner.x) * (int64_t{previous.y} - d.corner.y) -
        static_cast<__int128>(int64_t{previous.x} - d.corner.x) * (int64_t{next.y} - d.corner.y);
    const double e = static_cast<double>(exact);
    // Edges within about a degree of straight or of folding back keep the corner sharp.
    if (!(std::fabs(e) > std::sin(0.017) * lengthA * lengthB)) {
        sharp();
        return;
    }
    // Positive for a left turn: corner (0, 0), next (100, 0) and previous (0, 100) give +10000.
    const double m = e > 0 ? 1.0 : -1.0;
    const double angleA = std::atan2(ay, ax);
    const double angleB = std::atan2(by, bx);
    const double radius = d.radius;
    // Distance from the corner to each tangent point, radius / tan(half the corner angle): at a
    // right angle it equals the radius. The absolute value covers angle differences that are
    // negative or above pi.
    const int64_t t = RoundedWide(std::fabs(radius / std::tan((angleB - angleA) / 2.0)));
    if (RoundedWide(lengthA) < t || RoundedWide(lengthB) < t) {
        sharp();  // the fillet does not fit on both edges
        return;
    }
    const double tax = t * std::cos(angleA);
    const double tay = t * std::sin(angleA);
    const double tbx = t * std::cos(angleB);
    const double tby = t * std::sin(angleB);
    // The arc runs from start to end in increasing angle. For a left turn with next along +x,
    // previous along +y and radius 10, it goes from 1800 to 2700 around (10, 10), from (0, 10) to
    // (10, 0).
    const double start = m > 0 ? angleB + std::numbers::pi / 2.0 : angleA + std::numbers::pi / 2.0;
    const double end = m > 0 ? angleA - std::numbers::pi / 2.0 : angleB - std::numbers::pi / 2.0;
    double cx = 0.0;
    double cy = 0.0;
    // A horizontal edge has a vertical normal, whose slope would divide by zero below, so the
    // centre is placed straight above or below that edge's tangent point.
    if (ay == 0.0) {
        cx = tax;
        cy = tay + m * (ax > 0 ? radius : -radius);
    } else if (by == 0.0) {
        cx = tbx;
        cy = tby + m * (bx > 0 ? -radius : radius);
    } else {
        // Where the normals to the edges through the tangent points cross.
        const double q = -ax / ay;
        const double r = -bx / by;
        ZASSERT(q != r);
        // Equal slopes would mean parallel edges, which the angle test above has already turned
        // away.
        cx = (q * tax - r * tbx + tby - tay) / (q - r);
        cy = tay + q * (cx - tax);
    }
    const AppPoint centre(RoundToCoord(d.corner.x + static_cast<double>(RoundedWide(cx))),
                          RoundToCoord(d.corner.y + static_cast<double>(RoundedWide(cy))));
    d.arc = AppArc(centre, d.radius, RadiansToTenths(start), RadiansToTenths(end));
    d.reversed = m < 0;
    // Taken from the finished arc rather than from the offsets above, so the tangents agree with
    // the arc's rounded centre and angles. The arc must therefore be set first.
    d.previousTangent = m > 0 ? d.arc.startPoint : d.arc.endPoint;
    d.nextTangent = m > 0 ? d.arc.endPoint : d.arc.startPoint;
}

// --- rebuilding ---

void FilletPoly::Rebuild() {
    if (!InStep()) {
        return;
    }
    // A repeated closing corner sits out the rebuild and comes back sharp.
    const int32_t n = GetCount();
    // A repeated corner makes a zero-length edge, which would force the real last corner sharp
    // too. The count above 3 leaves at least three corners to work on.
    const bool repeatedLast = n > 3 && (*this)[n - 1] == (*this)[n - 2];
    AppPoint repeated;
    if (repeatedLast) {
        repeated = (*this)[n - 1];
        RemoveLast();
        descriptors.pop_back();
    }
    ComputeFillets();
    BuildOutline();
    if (repeatedLast) {
        Append(repeated);
        // The descriptor is new, so a radius or tolerance set on the repeated corner gives way to
        // the defaults.
        descriptors.push_back(FreshDescriptor(repeated));
    }
}

void FilletPoly::ComputeFillets() {
    const int32_t n = GetCount();
    if (n < 3) {
        // Too few corners to round: no fillet stays from an earlier shape.
        for (FilletDescriptor& d : descriptors) {
            d.nextTangent = d.corner;
            d.previousTangent = d.corner;
        }
        return;
    }
    // The working ring as the fillets grow into it: each corner sees the previous fillet's
    // tangent point before it, and the last corner the first fillet's after it.
    AppPoint before = (*this)[n - 1];
    AppPoint firstPrevious = (*this)[0];
    for (int32_t i = 0; i < n; ++i) {
        FilletDescriptor& d = descriptors[static_cast<size_t>(i)];
        d.corner = (*this)[i];
        // Earlier corners take their room first: in a square of side 100 with radius 60, corner 0
        // uses 60 of each edge, corner 1 has 40 left and stays sharp, corner 2 fits again and
        // corner 3 does not.
        const AppPoint after = i + 1 < n ? (*this)[i + 1] : firstPrevious;
        ComputeCornerFillet(d, before, after);
        if (i == 0 && d.IsFilleted()) {
            firstPrevious = d.previousTangent;
        }
        before = d.IsFilleted() ? d.nextTangent : d.corner;
    }
}

bool FilletPoly::AppendFilletPoints(const FilletDescriptor& d, std::vector<AppPoint>& points) {
    const int32_t s = d.arc.GetStartAngle();
    const int32_t e = d.arc.GetEndAngle();
    // The added turn handles arcs across angle 0: from 3000 to 300 the sweep is 900 tenths.
    const double sweep = ((e - s + 3600) % 3600) * std::numbers::pi / 1800.0;
    const double radius = d.arc.GetRadius();
    const double inner = std::max(radius - d.tolerance, 0.0);
    // The widest chord that strays from the arc by no more than the tolerance: radius 100 and
    // tolerance 1 give about 16.2 degrees, so a 90 degree sweep is cut into 6 pieces of 15.
    const double chordAngle =
        radius > 0.0 ? std::min(2.0 * std::acos(inner / radius), 2.0 * std::numbers::pi) : 0.0;
    if (!(chordAngle > 0.0)) {
        ZASSERT_FAILED();
        return false;
    }
    const double pieces = std::ceil(sweep / chordAngle);
    const double step = sweep / pieces;
    // A zero sweep gives 0 / 0, and the negated comparison also catches that NaN.
    if (!(step > 0.0) || step > 2.0 * std::numbers::pi) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelArc arcObject(0);
    arcObject.SetAppArc(d.arc);
    AppPoly arcPoints;
    if (!arcObject.AppendToPolygon(arcPoints, step)) {
        return false;
    }
    arcPoints.GetPoints(points);
    // A right turn's arc runs from the next tangent back to the previous one, so its points are
    // turned round to follow the ring.
    if (d.reversed) {
        std::reverse(points.begin(), points.end());
    }
    return true;
}

void FilletPoly::BuildOutline() {
    std::vector<AppPoint> built;
    built.reserve(static_cast<size_t>(GetCount()));
    auto add = [&built](const AppPoint& p) {
        // From the third point on, a point equal to the first or the latest one is dropped, so
        // fillets that share a tangent point and a closing repeat add no zero-length edge.
        if (built.size() >= 2 && (p == built.front() || p == built.back())) {
            return;
        }
        built.push_back(p);
    };
    std::vector<AppPoint> arcPoints;
    for (const FilletDescriptor& d : descriptors) {
        // When the arc cannot be cut into points, the plain corner stands in, so the ring has no
        // gap.
        if (d.IsFilleted() && d.tolerance > 0 && AppendFilletPoints(d, arcPoints)) {
            for (const AppPoint& p : arcPoints) {
                add(p);
            }
        } else {
            add(d.corner);
        }
    }
    outline.SetPoints(built);
}

// --- radius dragging ---

bool FilletPoly::SetRadiusFromPoint(int32_t index, const AppPoint& point, int32_t step) {
    const int32_t n = GetCount();
    if (!InStep() || index < 0 || index >= n) {
        return false;
    }
    const int32_t before = (index + n - 1) % n;
    const int32_t after = (index + 1) % n;
    const int32_t radii[3] = {descriptors[static_cast<size_t>(before)].radius,
                              descriptors[static_cast<size_t>(index)].radius,
                              descriptors[static_cast<size_t>(after)].radius};
    // Taken before the rebuild, which overwrites the descriptors; the new fillet is tested against
    // the neighbours as they were.
    const Triangle neighbours[2] = {TriangleOf(descriptors[static_cast<size_t>(before)]),
                                    TriangleOf(descriptors[static_cast<size_t>(after)])};
    const AppPoint& corner = (*this)[index];
    const double sum =
        LineDistance((*this)[before], corner, point) + LineDistance(corner, (*this)[after], point);
    // Half the summed distances to both edges: 30 and 50 give 40, and a step of 25 lowers that to
    // 25. A point equally far from both edges becomes the centre of the fillet, apart from
    // rounding.
    int64_t radius = RoundedWide(sum) / 2;
    if (step > 0) {
        radius -= radius % step;
    }
    SetCornerRadius(index, static_cast<int32_t>(std::min<int64_t>(radius, INT32_MAX)));
    Rebuild();

    const FilletDescriptor& now = descriptors[static_cast<size_t>(index)];
    // A rounded corner that turns sharp means the radius did not fit. A point exactly on the
    // corner is exempt, which is how a drag can remove the fillet.
    bool refused = radii[1] >= 1 && !now.IsFilleted() && point != corner;
    for (int k = 0; k < 2 && !refused; ++k) {
        refused = radii[k == 0 ? 0 : 2] >= 1 && TrianglesCross(neighbours[k], TriangleOf(now));
    }
    if (!refused) {
        refused = RingSelfIntersects(outline.GetData(), outline.GetCount());
    }
    // Tangents and arcs already hold the refused shape, so restoring the radii needs a second
    // rebuild.
    if (refused) {
        SetCornerRadius(before, radii[0]);
        SetCornerRadius(index, radii[1]);
        SetCornerRadius(after, radii[2]);
        Rebuild();
    }
    return !refused;
}

// --- transforms ---

void FilletPoly::Translate(int32_t dx, int32_t dy) {
    // Corners, outline and descriptors all move by the same offset; leaving one out would split
    // the shape until the next rebuild.
    AppPoly::Translate(dx, dy);
    outline.Translate(dx, dy);
    const AppPoint offset(dx, dy);
    for (FilletDescriptor& d : descriptors) {
        d.corner.Sum(offset, d.corner);
        d.nextTangent.Sum(offset, d.nextTangent);
        d.previousTangent.Sum(offset, d.previousTangent);
        d.arc.Translate(dx, dy);
    }
}

// Nothing is rebuilt, so the choice of rounded corners stands; a rebuild would repeat the fit test
// on the turned coordinates.
void FilletPoly::Rotate(const AppPoint& centre, int32_t angle) {
    AppPoly::Rotate(centre, angle);
    outline.Rotate(centre, angle);
    for (FilletDescriptor& d : descriptors) {
        d.corner = Transformed(d.corner, centre, angle);
        d.nextTangent = Transformed(d.nextTangent, centre, angle);
        d.previousTangent = Transformed(d.previousTangent, centre, angle);
        d.arc.Rotate(centre, angle);
    }
}

void FilletPoly::Mirror(const AppPoint& point) {
    MirrorAboutX(point);
    outline.MirrorAboutX(point);
    for (FilletDescriptor& d : descriptors) {
        d.corner.MirrorAboutX(point);
        d.nextTangent.MirrorAboutX(point);
        d.previousTangent.MirrorAboutX(point);
        d.arc.Mirror(point);
    }
}

void FilletPoly::MakeClockwise() {
    if (GetCount() > 0 && !IsClockwise()) {
        Reverse();
        // The descriptors are reversed along with the corners, since the two lists are matched by
        // index alone. An empty polygon, or one already clockwise, is left untouched, its outline
        // included.
        std::reverse(descriptors.begin(), descriptors.end());
        outline.MakeClockwise();
    }
}

void FilletPoly::MakeCounterClockwise() {
    if (GetCount() > 0 && IsClockwise()) {
        Reverse();
        std::reverse(descriptors.begin(), descriptors.end());
        outline.MakeCounterClockwise();
    }
}
