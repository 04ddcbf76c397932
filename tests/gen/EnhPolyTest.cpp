/*
 * Exercises closed outlines whose edges may be arcs. A vertex holds x, y and the sweep, in tenths
 * of a degree, of the edge that leaves it: 0 is a straight line, a positive sweep turns
 * counterclockwise and a negative one clockwise. The last vertex's edge closes the outline. Poly
 * builds an outline from a list of vertices, and many of the tests share BulgedSquare, so a change
 * to its numbers moves their expected values too. AssertRecorder counts the reports made for
 * refused arguments.
 */
#include "gen/EnhPoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gen/GenPoly.h"
#include "tests/support/AssertRecorder.h"

namespace {

EnhPoly Poly(const std::vector<EnhVertex>& vertices) {
    EnhPoly p;
    for (const EnhVertex& v : vertices) {
        p.Append(v);
    }
    return p;
}

// The counterclockwise square whose right side is a half circle bulging outward to x = 1500.
EnhPoly BulgedSquare() {
    // The 1800 belongs to the edge from (1000, 0) to (1000, 1000). Its circle has centre (1000,
    // 500) and radius 500, which the distances in the tests below rely on.
    return Poly({{0, 0, 0}, {1000, 0, 1800}, {1000, 1000, 0}, {0, 1000, 0}});
}

TEST(EnhPoly, EdgeCases) {
    struct Case {
        const char* name;
        // The lambdas must stay without captures, since only those convert to a plain function
        // pointer.
        bool (*holds)();
    } cases[] = {
        {"bounds reach the half circle",
         [] { return BulgedSquare().GetBounds() == GenRect(0, 0, 1500, 1000); }},
        {"inside the half circle, outside the square",
         [] {
             return BulgedSquare().IsInside({1200, 500});
         }},
        {"on the arc is outside",
         [] {
             return !BulgedSquare().IsInside({1500, 500});
         }},
        {"reverse",
         [] {
             // The first vertex stays first and the others follow in reverse. The arc between
             // (100, 0) and (100, 100) now leaves from (100, 100), so its sweep moves to that
             // vertex and changes sign.
             EnhPoly p = Poly({{0, 0, 0}, {100, 0, 900}, {100, 100, 0}, {0, 100, 0}});
             p.Reverse();
             return p.Vertices() ==
                    std::vector<EnhVertex>{{0, 0, 0}, {0, 100, 0}, {100, 100, -900}, {100, 0, 0}};
         }},
        {"equal but for a sweep",
         [] {
             EnhPoly other = BulgedSquare();
             // IsEqual compares positions only: replacing the half circle by a straight edge still
             // counts as equal.
             other.SetVertex({1000, 0, 0}, 1);
             return other.IsEqual(BulgedSquare());
         }},
        {"bounds of negative coordinates keep (0, 0)",
         [] {
             // The highest x and y are -100, yet right and top are expected at 0: the rectangle is
             // wider than the outline.
             return Poly({{-500, -500, 0}, {-100, -500, 0}, {-100, -100, 0}}).GetBounds() ==
                    GenRect(-500, -500, 0, 0);
         }},
        {"bounds beyond 60 inches keep 152,400,000",
         [] {
             const EnhPoly far = Poly(
                 {{200000000, 200000000, 0}, {200001000, 200000000, 0}, {200001000, 200001000, 0}});
             return far.GetBounds() == GenRect(152400000, 152400000, 200001000, 200001000);
         }},
        {"triangle does not intersect itself",
         [] {
             return !Poly({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}).HasSelfIntersection();
         }},
        {"bow tie intersects itself",
         [] {
             return Poly({{0, 0, 0}, {1000, 1000, 0}, {1000, 0, 0}, {0, 1000, 0}})
                 .HasSelfIntersection();
         }},
        {"circle edge accepts 990 to 1010",
         [] {
             // With two vertices and a sweep of 3600, the first vertex is the centre and the
             // second lies on the circle, here with radius 1000. The tolerance of 20 is the whole
             // width of the band, 10 to each side.
             const EnhPoly circle = Poly({{0, 0, 3600}, {1000, 0, 0}});
             EnhVertex a;
             EnhVertex b;
             return circle.FindEdgeNear(a, b, {0, 990}, 20) == 0 &&
                    circle.FindEdgeNear(a, b, {-1010, 0}, 20) == 0 &&
                    circle.FindEdgeNear(a, b, {0, 989}, 20) == -1 &&
                    circle.FindEdgeNear(a, b, {0, 1011}, 20) == -1;
         }},
        {"quarter turn",
         [] {
             EnhPoly p = Poly({{10, 0, 0}});
             p.Rotate90({0, 0}, 900);
             return p.At(0) == EnhVertex{0, 10, 0};
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST(EnhPoly, InclusionHonoursTheArcs) {
    const EnhPoly p = BulgedSquare();
    EXPECT_FALSE(p.IsClockwise());
    // A point near the outline counts as on the boundary and not as inside, so (1495, 500), 5
    // units short of the arc, fails IsInside. ContainsPoint accepts either kind.
    struct Case {
        AppPoint p;
        bool inside;
        bool onBoundary;
    } cases[] = {
        {{1495, 500}, false, true},   // within 10 of the arc
        {{500, 500}, true, false},    //
        {{1450, 900}, false, false},  // in the bounds, beyond the arc
        {{0, 500}, false, true},      // on a straight edge
        {{1000, 0}, false, true},     // a vertex
        {{1600, 500}, false, false},  // outside the bounds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.IsInside(c.p), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.OnBoundary(c.p), c.onBoundary) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.ContainsPoint(c.p), c.inside || c.onBoundary) << c.p.x << "," << c.p.y;
    }

    // The same outline clockwise, and a square whose arc bulges inward.
    EnhPoly reversed = p;
    // Turning the outline round must negate the sweep as well, or the arc would bulge inward and
    // (1200, 500) would fall outside.
    reversed.MakeClockwise();
    EXPECT_TRUE(reversed.IsInside({1200, 500}));
    // The negative sweep cuts a half disc of radius 500 out of the square, reaching x = 500. (900,
    // 500) lies in the cut, and (400, 500) is left of it.
    const EnhPoly dented = Poly({{0, 0, 0}, {1000, 0, -1800}, {1000, 1000, 0}, {0, 1000, 0}});
    EXPECT_FALSE(dented.IsInside({900, 500}));
    EXPECT_TRUE(dented.IsInside({400, 500}));
}

TEST(EnhPoly, ReverseKeepsTheClosingArc) {
    // The first edge's arc becomes the arc of the new closing edge.
    EnhPoly closing = Poly({{0, 0, -900}, {100, 0, 0}, {100, 100, 0}});
    closing.Reverse();
    EXPECT_EQ(closing.Vertices(),
              (std::vector<EnhVertex>{{0, 0, 0}, {100, 100, 0}, {100, 0, 900}}));

    EnhPoly bulged = BulgedSquare();
    bulged.Reverse();
    EXPECT_EQ(bulged.GetBounds(), BulgedSquare().GetBounds());

    EnhPoly other = BulgedSquare();
    // One unit in y is enough to make the outlines differ, so positions are compared without a
    // tolerance.
    other.SetVertex({1000, 1, 1800}, 1);
    EXPECT_FALSE(other.IsEqual(BulgedSquare()));
}

TEST(EnhPoly, Validity) {
    // Consecutive arcs that meet a second time: the upper half circle about (0, 0) and an arc
    // about (1000, 1000) from (1000, 0) through (0, 1000).
    const EnhPoly arcsOverlap =
        Poly({{-1000, 0, -1800}, {1000, 0, -1350}, {293, 1707, 0}, {-2000, 2000, 0}});
    // A straight edge that folds back onto the one before it.
    const EnhPoly folded = Poly({{0, 0, 0}, {1000, 0, 0}, {500, 5, 0}, {0, 1000, 0}});
    // The first and third edges cross at (500, 500). They share no vertex, so this is a
    // self-intersection and not an adjacent overlap.
    const EnhPoly bowTie = Poly({{0, 0, 0}, {1000, 1000, 0}, {1000, 0, 0}, {0, 1000, 0}});
    const EnhPoly triangle = Poly({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}});
    // The third vertex lies on the first edge, so the second edge runs straight back over it.
    const EnhPoly flat = Poly({{0, 0, 0}, {1000, 0, 0}, {500, 0, 0}});
    struct Case {
        const char* name;
        const EnhPoly* poly;
        bool adjacentOverlap;
        bool selfIntersection;
        bool valid;
    } cases[] = {
        {"bulged square", nullptr, false, false, true},
        {"arcs overlap", &arcsOverlap, true, false, false},
        {"folded", &folded, true, false, false},
        {"bow tie", &bowTie, false, true, false},
        {"triangle", &triangle, false, false, true},
        {"flat", &flat, true, false, false},
    };
    const EnhPoly bulged = BulgedSquare();
    for (const Case& c : cases) {
        // The null entry stands for the bulged square.
        const EnhPoly& p = c.poly != nullptr ? *c.poly : bulged;
        EXPECT_EQ(p.HasAdjacentOverlap(), c.adjacentOverlap) << c.name;
        EXPECT_EQ(p.HasSelfIntersection(), c.selfIntersection) << c.name;
        EXPECT_EQ(p.IsValid(), c.valid) << c.name;
    }
}

TEST(EnhPoly, ConsecutiveArcsMeetingTwiceWereNeverSeenAsOverlap) {
    // With a zero tolerance the arc-arc test never reported its second point; the fixture's
    // arcs meet at their shared vertex (1000, 0) and again at (0, 1000).
    const EnhPoly p = Poly({{-1000, 0, -1800}, {1000, 0, -1350}, {293, 1707, 0}, {-2000, 2000, 0}});
    EXPECT_TRUE(p.HasAdjacentOverlap());
    EXPECT_TRUE(p.HasProblems());
}

TEST(EnhPoly, SelfIntersectionOnALargeOutline) {
    // A 100,000-gon with one vertex pulled across the far side: the pair search must find
    // the crossing without trying every pair.
    EnhPoly p;
    // Trying every pair would mean about five billion tests. Neighbouring vertices are about 628
    // units apart, so truncation to integers does not merge them.
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        p.AppendPoint(static_cast<int32_t>(1e7 * std::cos(a)),
                      static_cast<int32_t>(1e7 * std::sin(a)));
    }
    EXPECT_FALSE(p.HasSelfIntersection());
    // Vertex n / 4 is the top of the circle. Its two edges now run to (-20000000, 0) and cut the
    // outline again near (-8000000, 6000000).
    p.SetVertex({-20000000, 0, 0}, n / 4);
    EXPECT_TRUE(p.HasSelfIntersection());
}

TEST(EnhPoly, EdgeNearAPoint) {
    EnhVertex a;
    EnhVertex b;
    const EnhPoly p = BulgedSquare();
    EXPECT_EQ(p.FindEdgeNear(a, b, {1500, 505}, 10), 1);
    EXPECT_EQ(a, (EnhVertex{1000, 0, 1800}));
    EXPECT_EQ(b, (EnhVertex{1000, 1000, 0}));
    // The point is 8 above the top edge and a tolerance of 10 accepts it, so the tolerance is not
    // halved here as it is for a full circle.
    EXPECT_EQ(p.FindEdgeNear(a, b, {500, 1008}, 10), 2);
    EXPECT_EQ(p.FindEdgeNear(a, b, {500, 500}, 10), -1);
}

TEST(EnhPoly, SegmentsAndRectangles) {
    const EnhPoly p = BulgedSquare();
    // Both ends are about 447 from the arc's centre, less than the radius of 500.
    EXPECT_TRUE(p.SegmentInside({1200, 100}, {1200, 900}));
    EXPECT_FALSE(p.SegmentInside({500, 500}, {1600, 500}));  // ends outside
    const EnhPoly notch =
        Poly({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {500, 500, 0}, {0, 1000, 0}});
    // At y = 900 the notch spans x from 100 to 900. Both ends are inside the outline, so checking
    // the ends alone would not be enough.
    EXPECT_FALSE(notch.SegmentInside({50, 900}, {950, 900}));  // crosses the notch
    EXPECT_TRUE(notch.SegmentInside({100, 900}, {900, 900}));  // only touches it
    EXPECT_TRUE(notch.SegmentInside({100, 100}, {900, 100}));

    // Corner tests alone cannot decide these: the band has no corner inside the outline, and the
    // last rectangle's nearest corner, (1400, 50), is about 602 from the arc's centre.
    struct Case {
        GenRect rect;
        bool meets;
    } cases[] = {
        {{-10, -10, 2000, 2000}, true},  // covers everything
        {{1300, 400, 1400, 600}, true},  // inside the bulge
        {{-100, 400, 2000, 600}, true},  // a band through it, no corner inside
        {{1600, 0, 1700, 100}, false},   // beyond the bounds
        {{1400, 0, 1500, 50}, false},    // in the bounds, beside the arc
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.IntersectsRect(c.rect), c.meets) << c.rect.left << "," << c.rect.bottom;
    }
}

TEST(EnhPoly, Transforms) {
    EnhPoly p = Poly({{10, 0, 900}, {20, 5, 0}});
    // The turns add up: vertex 1 goes from (20, 5) to (-5, 20), then by 1800 to (5, -20), where a
    // full turn leaves it.
    p.Rotate90({0, 0}, 900);
    EXPECT_EQ(p.At(0), (EnhVertex{0, 10, 900}));
    p.Rotate90({0, 0}, 1800);
    EXPECT_EQ(p.At(1), (EnhVertex{5, -20, 0}));
    p.Rotate90({0, 0}, 3600);
    EXPECT_EQ(p.At(1), (EnhVertex{5, -20, 0}));

    // The mirror line is x = 100, so x becomes 200 - x while y stays. Mirroring reverses the
    // direction of turn, hence the negated sweep.
    EXPECT_TRUE(p.MirrorAboutX(100));
    EXPECT_EQ(p.At(0), (EnhVertex{200, -10, -900}));
    p.Translate(5, -5).Rotate({0, 0}, 1800);
    EXPECT_EQ(p.At(0), (EnhVertex{-205, 15, -900}));
}

TEST(EnhPoly, RefusedArgumentsAreReported) {
    const EnhPoly p = BulgedSquare();
    EnhPoly q = p;
    EnhVertex a;
    EnhVertex b;
    GenPoly chord;
    chord.Append({1, 1});
    // Nine calls below are refused, and each must be reported once to reach the count of 9.
    // IsEqual between them shows that a refused turn of 450 leaves the outline unchanged.
    test::AssertRecorder rec;
    EXPECT_EQ(p.At(4), EnhVertex{});
    p.GetEdge(-1, a, b);
    EXPECT_FALSE(p.EdgesIntersect(0, 7));
    q.Rotate90({0, 0}, 450);
    EXPECT_TRUE(q.IsEqual(p));
    // The target already holds a point, which is what gets this call refused.
    p.ToGenPoly(chord);
    Poly({{0, 0, 0}, {10, 0, 0}}).FindEdgeNear(a, b, {0, 0}, 5);  // two vertices, no circle
    p.FindEdgeNear(a, b, {0, 0}, -1);
    q.SetVertex(a, 6);
    EXPECT_FALSE(EnhPoly().IsClockwise());
    EXPECT_EQ(rec.Count(), 9u);
    EXPECT_TRUE(rec.Raised("gen/EnhPoly"));
}

}  // namespace
