// Every shape pair, builder and octilinear helper on coordinates at the int32 ends: run under
// the sanitizers, any overflow or division by zero fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractLineUtils.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/AssertRecorder.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// The values sit at both ends, one step inside them and around zero. The lower end is the awkward
// one, as its negation does not fit in an int32.
constexpr int32_t kEnds[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};

// Results are mostly thrown away on purpose: what counts is that each call finishes with defined
// arithmetic. A call added here needs no expected value, only arguments that are themselves
// computed without overflow.
TEST(ShapeExtremesTest, AllPairsAndBuildersStayDefinedAtTheInt32Ends) {
    test::AssertRecorder rec;  // out-of-order bounds are reported, and that is all
    std::vector<std::unique_ptr<Shape>> shapes;
    for (int32_t a : kEnds) {
        for (int32_t b : {kMin, 0, kMax}) {
            shapes.push_back(std::make_unique<Abstract45Line>(AppPoint(a, b), AppPoint(b, a)));
            // ~b equals -b - 1 and is defined for every int32, while -b would overflow for the
            // lowest value; ~kMin is kMax.
            shapes.push_back(std::make_unique<Abstract45Line>(AppPoint(a, a), AppPoint(b, ~b)));
            shapes.push_back(std::make_unique<AbstractRectangle>(a, b, b, a));
            shapes.push_back(std::make_unique<Abstract45Octagon>(a, b, kMax, b, kMax, a));
        }
        shapes.push_back(
            std::make_unique<AbstractPolygon>(AppPoly({{a, kMin}, {kMax, a}, {kMin, kMax}})));
    }
    for (const auto& s : shapes) {
        // Each shape meets every shape in both orders and also itself, so a check that treats its
        // two sides differently is run from either one. With 7 * (3 * 4 + 1) = 91 shapes that
        // makes 8281 pairs.
        for (const auto& t : shapes) {
            s->Overlaps(*t);
            s->Touches(*t);
        }
        Abstract45Line edge;
        AppPoint p, q;
        int32_t ea = -1, eb = -1;
        for (int32_t i = 0; i < s->GetVertexCount(); ++i) {
            s->GetEdge(i, edge);
            // The vertex is fetched again on every pass, because IntersectLine further down is
            // handed the same p.
            s->GetVertex(i, p);
            s->ContainsPoint(p);
            s->ContainsPointStrictly(p);
            s->IntersectLine(edge, p, ea, q, eb);
        }
        s->GetWidth();
        s->GetHeight();
        // The pivot is the far corner of the range, so a coordinate's distance from it can be as
        // large as kMax - kMin = 4294967295, which needs more than 32 bits.
        s->Rotate90(AppPoint(kMax, kMin), 900);
        Abstract45Octagon o;
        OctagonAroundRectangle(*s, kMax, o);
        o.ContainsPoint(AppPoint(kMin, kMax));
    }
    UniformTestGrid grid(kMax);
    for (int32_t a : kEnds) {
        for (int32_t b : kEnds) {
            Abstract45Line line(AppPoint(a, b), AppPoint(b, a));
            line.Length();
            AppPoint p;
            line.IntersectSegment(AppPoint(a, a), AppPoint(b, kMax), p);
            Abstract45Octagon o;
            OctagonAroundCircle(a, b, kMax, o);
            OctagonAroundLine(line, kMax, o);
            OctagonAroundDiagonalOblong(AppPoint(a, b), kMax, kMax, 450, kMax, o);
            bool exact = false;
            FitOctagonToGrid(&grid, Abstract45Octagon(a, b, kMax, kMax, 7, 7), o, exact);

            // The ends mirror each other across y = x, so the line is a falling diagonal whose
            // constant a + b can reach 4294967294. Where a equals b the points coincide and the
            // line has no direction; the calls below must cope with that too.
            Ortho45Line ortho(AppPoint(a, b), AppPoint(b, a));
            ortho.SideOf(AppPoint(b, b));
            ortho.SnapToGrid(&grid, a < b, true);
            ShiftLineToGrid(&grid, ortho, 1, kMax);
            IntersectLines(ortho, Ortho45Line(1, AppPoint(a, a)), p);
            RayHitsSegment(AppPoint(a, b), 3, AppPoint(b, a), AppPoint(b, b), p);
            // Dividing by 3 takes the target off the diagonal, so that there is a corner to work
            // out; the division itself cannot overflow.
            DoglegCorner(AppPoint(a, b), AppPoint(b, a / 3), p);
            IsOnGridLine(&grid, AppPoint(a, b), AppPoint(b, b));
            // p carries on from the calls above and is then moved again by kMax, so these two
            // steps also start from points close to the ends.
            StepAlongDirection(&grid, p, 5, a < 0, false);
            AdvanceInDirection(p, 7, kMax);
        }
        std::vector<AppPoint> points;
        int32_t deviation = 0;
        // kMin / -2 is 1073741824 and fits; only a division by -1 would overflow.
        BalancedOctagon(AppPoint(a, a / -2), kMax, points, deviation);
        ArcToOctilinearInner(AppPoint(a, a), kMax, 100, 3000, points);
        // The angles of the call above, exchanged: this arc passes through zero. The radial call
        // after it has equal angles, the full circle.
        ArcToOctilinearOuter(AppPoint(a, a), kMax, 3000, 100, points);
        ArcToOctagonRadial(AppPoint(a, a), kMax, 1000, 1000, points, deviation);
    }
}

}  // namespace
