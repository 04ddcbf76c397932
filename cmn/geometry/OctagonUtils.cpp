// Octagon builders and the grid fit of the router's push engine.
#include "cmn/geometry/OctagonUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"

namespace {

// 2 - sqrt(2): the chamfer of a regular octagon per unit of half-width.
double RegularChamfer() {
    static const double k = 2.0 - std::sqrt(2.0);
    return k;
}

double Sin45() {
    static const double s = std::sin(3.14159265358979323846 / 4);
    return s;
}

// The even number next to v toward zero.
int32_t EvenToZero(double v) {
    int32_t t = TruncToCoord(v);
    return t - t % 2;
}

}  // namespace

void OctagonAroundCircle(int32_t cx, int32_t cy, int32_t r, Abstract45Octagon& out) {
    const int32_t c = EvenToZero(r * RegularChamfer());
    out.Set(Clamp32(static_cast<int64_t>(cx) - r), Clamp32(static_cast<int64_t>(cy) - r),
            Clamp32(2 * static_cast<int64_t>(r)), Clamp32(2 * static_cast<int64_t>(r)), c, c);
}

void OctagonAroundLine(const Abstract45Line& line, int32_t w, Abstract45Octagon& out) {
    const int32_t h = w / 2;
    const int32_t e = EvenToZero(h * RegularChamfer());
    const int64_t lineWidth = line.GetWidth();
    int64_t c1 = e;
    int64_t c2 = e;
    if (line.GetDirection() == Abstract45Line::kRising) {
        c1 += lineWidth;
    } else if (line.GetDirection() == Abstract45Line::kFalling) {
        c2 += lineWidth;
    }
    out.Set(Clamp32(static_cast<int64_t>(line.GetLeft()) - h),
            Clamp32(static_cast<int64_t>(line.GetBottom()) - h), Clamp32(lineWidth + w),
            Clamp32(static_cast<int64_t>(line.GetHeight()) + w), Clamp32(c1), Clamp32(c2));
}

void OctagonAroundRectangle(const Shape& shape, int32_t d, Abstract45Octagon& out) {
    const double v = d * (std::sqrt(2.0) - 1.0) / Sin45();
    int32_t c = TruncToCoord(v);
    if (v - c >= 0.5) {
        c = Clamp32(static_cast<int64_t>(c) + 1);
    }
    out.Set(Clamp32(static_cast<int64_t>(shape.GetLeft()) - d),
            Clamp32(static_cast<int64_t>(shape.GetBottom()) - d),
            Clamp32(static_cast<int64_t>(shape.GetWidth()) + 2 * static_cast<int64_t>(d)),
            Clamp32(static_cast<int64_t>(shape.GetHeight()) + 2 * static_cast<int64_t>(d)), c, c);
}

bool OctagonAroundDiagonalOblong(const AppPoint& centre, int32_t a, int32_t b, int32_t angle,
                                 int32_t d, Abstract45Octagon& out) {
    if (angle != 450 && angle != 1350 && angle != 2250 && angle != 3150) {
        return false;
    }
    const double side =
        std::cos(3.14159265358979323846 / 4) * (static_cast<double>(a) + b) + 2.0 * d + 0.9999;
    int64_t t = TruncToCoord(side);
    if (t % 2 != 0) {
        t += t > 0 ? 1 : -1;  // the next even number
    }
    const double w = static_cast<double>(t / 2) * std::sqrt(2.0) - d;
    auto cut = [w](int32_t s) {
        const double g = w - s / 2.0;
        return TruncToCoord(std::sqrt(2.0 * g * g));
    };
    const bool first = angle == 450 || angle == 2250;
    out.Set(Clamp32(centre.x - t / 2), Clamp32(centre.y - t / 2), Clamp32(t), Clamp32(t),
            first ? cut(a) : cut(b), first ? cut(b) : cut(a));
    return true;
}

double OctagonAreaSquareMils(int32_t width, int32_t height, int32_t c1, int32_t c2) {
    const double mil = 2540.0;
    return (static_cast<double>(width) * height - static_cast<double>(c1) * c1 -
            static_cast<double>(c2) * c2) /
           (mil * mil);
}

namespace {

// The line through a cut; a cut that is no 45-degree segment (a zero chamfer) is reported and
// the line takes the cut's own direction through its vertex.
Ortho45Line CutLine(const Abstract45Octagon& oct, int32_t from, int32_t to, int32_t direction,
                    int32_t through) {
    AppPoint a, b, v;
    oct.GetVertex(from, a);
    oct.GetVertex(to, b);
    oct.GetVertex(through, v);
    Ortho45Line cut(a, b);
    if (!cut.IsDefined() || cut.GetDirection() % 2 == 0) {
        ZASSERT_FAILED();
    }
    return Ortho45Line(direction, v);
}

int32_t EdgeLength(const Abstract45Octagon& oct, int32_t from, int32_t to) {
    AppPoint a, b;
    oct.GetVertex(from, a);
    oct.GetVertex(to, b);
    return PointDistance(a, b);
}

}  // namespace

bool FitOctagonToGrid(const Ortho45Grid* grid, const Abstract45Octagon& octagon,
                      Abstract45Octagon& out, bool& exact) {
    exact = true;
    AppPoint p(octagon.GetLeft(), octagon.GetBottom());
    AppPoint q(octagon.GetRight(), octagon.GetTop());

    Ortho45Line bottomLeft = CutLine(octagon, 0, 7, kDirSouthEast, 7);
    Ortho45Line topLeft = CutLine(octagon, 1, 2, kDirNorthEast, 1);
    Ortho45Line topRight = CutLine(octagon, 3, 4, kDirSouthEast, 3);
    Ortho45Line bottomRight = CutLine(octagon, 6, 5, kDirNorthEast, 5);

    ZASSERT(grid != nullptr);
    if (grid != nullptr) {
        grid->SnapPointDirectional(p, 1, 1, -1);
        grid->SnapPointDirectional(q, 2, 2, -1);
    }
    // Each cut moves away from the octagon's inside: right of the south-east and north-east
    // cuts at the bottom, left of those at the top.
    bottomLeft.SnapToGrid(grid, false, false);
    topLeft.SnapToGrid(grid, true, false);
    topRight.SnapToGrid(grid, true, false);
    bottomRight.SnapToGrid(grid, false, false);

    // Falling cuts: constants are x + y, so a distance between parallels is a leg length.
    int64_t chamfer2 = 0;
    {
        int64_t u = bottomLeft.GetConstant() - (static_cast<int64_t>(p.x) + p.y);
        int64_t v = (static_cast<int64_t>(q.x) + q.y) - topRight.GetConstant();
        ZASSERT(u >= 0);
        ZASSERT(v >= 0);
        if (u == v) {
            chamfer2 = u;
        } else {
            exact = false;
            chamfer2 = std::min(u, v);
            if (EdgeLength(octagon, 0, 7) >= EdgeLength(octagon, 0, 1)) {
                const int64_t grow = std::llabs(u - v);
                AppPoint p2 = p;
                AppPoint q2 = q;
                if (u < v) {
                    p2 = AppPoint(Clamp32(p.x - grow), Clamp32(p.y - grow));
                } else {
                    q2 = AppPoint(Clamp32(q.x + grow), Clamp32(q.y + grow));
                }
                const int64_t big = std::max(u, v);
                if (OctagonAreaSquareMils(Clamp32(static_cast<int64_t>(q2.x) - p2.x),
                                          Clamp32(static_cast<int64_t>(q2.y) - p2.y), 0,
                                          Clamp32(big)) <
                    OctagonAreaSquareMils(Clamp32(static_cast<int64_t>(q.x) - p.x),
                                          Clamp32(static_cast<int64_t>(q.y) - p.y), 0,
                                          Clamp32(chamfer2))) {
                    p = p2;
                    q = q2;
                    chamfer2 = big;
                }
            }
        }
    }
    // Rising cuts through the top-left and bottom-right corners: constants are y - x.
    int64_t chamfer1 = 0;
    {
        int64_t c = (static_cast<int64_t>(q.y) - p.x) - topLeft.GetConstant();
        int64_t d = bottomRight.GetConstant() - (static_cast<int64_t>(p.y) - q.x);
        ZASSERT(c >= 0);
        ZASSERT(d >= 0);
        if (c == d) {
            chamfer1 = c;
        } else {
            exact = false;
            chamfer1 = std::min(c, d);
            if (EdgeLength(octagon, 1, 2) > EdgeLength(octagon, 0, 1)) {
                const int64_t grow = std::llabs(c - d);
                AppPoint p2 = p;
                AppPoint q2 = q;
                if (d < c) {
                    p2.y = Clamp32(p.y - grow);  // bottom and right move out
                    q2.x = Clamp32(q.x + grow);
                } else {
                    p2.x = Clamp32(p.x - grow);  // left and top move out
                    q2.y = Clamp32(q.y + grow);
                }
                const int64_t big = std::max(c, d);
                if (OctagonAreaSquareMils(Clamp32(static_cast<int64_t>(q2.x) - p2.x),
                                          Clamp32(static_cast<int64_t>(q2.y) - p2.y), Clamp32(big),
                                          Clamp32(chamfer2 + grow)) <
                    OctagonAreaSquareMils(Clamp32(static_cast<int64_t>(q.x) - p.x),
                                          Clamp32(static_cast<int64_t>(q.y) - p.y),
                                          Clamp32(chamfer1), Clamp32(chamfer2))) {
                    p = p2;
                    q = q2;
                    chamfer1 = big;
                    chamfer2 += grow;
                }
            }
        }
    }
    // On a grid coarse beside the octagon the cuts may meet inside the box: the sides between
    // them would have negative length and the outline would cross itself. No octagon of this
    // form fits; the caller takes another outline.
    const int64_t width = int64_t{q.x} - p.x;
    const int64_t height = int64_t{q.y} - p.y;
    if (chamfer1 + chamfer2 > std::min(width, height)) {
        exact = false;
        return false;
    }
    out.Set(p.x, p.y, Clamp32(width), Clamp32(height), Clamp32(chamfer1), Clamp32(chamfer2));
    return true;
}
