#include "cmn/util/MorvelLibGeom.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/GenLine.h"
#include "gen/GenRect.h"
#include "tests/support/AssertRecorder.h"

namespace {

AppPoly Square(int32_t x, int32_t y, int32_t size) {
    return AppPoly(
        std::vector<AppPoint>{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

// Counts how often a walk asks, and cancels from the given ask on.
class CountingCancel : public ClearanceCancel {
public:
    explicit CountingCancel(int32_t cancelAt) : cancelAt_(cancelAt) {}
    bool IsCancelled() override { return ++asks >= cancelAt_; }
    int32_t asks = 0;

private:
    int32_t cancelAt_;
};

TEST(MorvelLibGeomTest, EdgeCasesOfTheSegmentGeometry) {
    const GenRect r(0, 0, 100, 100);
    AppPoint o1, o2;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    auto polyline = [](int32_t end) {
        AppPoly poly;
        ArcToPolyline(AppArc(AppPoint(0, 0), 1000, 0, end), poly);
        return poly.GetCount();
    };
    const AppArc quarter(AppPoint(0, 0), 1000, 0, 900);
    const GenLine far({1800, -500}, {1800, 500}, 0);
    const GenLine touching({1000, -500}, {1000, 0}, 0);
    struct Case {
        const char* what;
        int64_t got, want;
    };
    const Case cases[] = {
        {"3-4-5", Distance({0, 0}, {3, 4}), 5},
        {"diagonal 7", Distance({0, 0}, {7, 7}), 10},
        {"straight down", Distance({0, 0}, {0, -9}), 9},
        {"diagonal clip", ClipSegmentToRect(r, {-10, 0}, {110, 37}, o1, o2), 1},
        {"clip entry truncated", o1 == AppPoint(0, 3), 1},
        {"clip exit truncated", o2 == AppPoint(100, 33), 1},
        {"left of the rectangle", ClipSegmentToRect(r, {-20, 0}, {-5, 90}, o1, o2), 0},
        {"crossing", SegmentsIntersectExact({0, 0}, {10, 10}, {0, 10}, {10, 0}), 1},
        {"touching at an end", SegmentsIntersectExact({0, 0}, {10, 0}, {10, 0}, {20, 5}), 2},
        {"collinear overlap", SegmentsIntersectExact({0, 0}, {10, 0}, {5, 0}, {20, 0}), 3},
        {"end to end", SegmentsIntersectExact({0, 0}, {10, 0}, {10, 0}, {20, 0}), 2},
        {"collinear apart", SegmentsIntersectExact({0, 0}, {10, 0}, {11, 0}, {20, 0}), 0},
        {"above and left", PointOutcode({-5, 20}, GenRect(0, 0, 10, 10)), 9},
        {"angle -900", IntersectLineAtAngle({-10, 5}, {10, 5}, {3, 0}, -900, x, y), 1},
        {"angle 2700", IntersectLineAtAngle({-10, 5}, {10, 5}, {3, 0}, 2700, x2, y2), 1},
        {"-900 meets as 2700", x == x2 && y == y2, 1},
        {"parallel to 450", IntersectLineAtAngle({0, 1}, {10, 11}, {0, 0}, 450, x, y), 0},
        {"90 degrees of polyline", polyline(900), 19},
        {"4 degrees of polyline", polyline(40), 2},
        {"crossing lines", LineLineGap(GenLine({0, 0}, {10, 10}, 5), GenLine({0, 10}, {10, 0}, 5)),
         0},
        {"parallel wide lines",
         LineLineGap(GenLine({0, 0}, {5000, 0}, 200), GenLine({0, 1000}, {5000, 1000}, 400)), 700},
        {"nothing below the limit", ArcLineGap(quarter, 0, far, nullptr, 500), kNoClearance},
        {"touching with limit 0", ArcLineGap(quarter, 0, touching, nullptr, 0), 0},
        {"apart with limit 0", ArcLineGap(quarter, 0, far, nullptr, 0), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

TEST(MorvelLibGeomTest, DistanceAndOutcode) {
    EXPECT_EQ(Distance({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}), INT32_MAX);
    EXPECT_EQ(Distance({0, 0}, {-3, 3}), 4);
    EXPECT_EQ(PointOutcode({5, -1}, GenRect(0, 0, 10, 10)), 2);
}

TEST(MorvelLibGeomTest, ClipSegmentToRectTruncatesTowardZero) {
    struct Case {
        GenRect rect;
        AppPoint p1, p2;
        bool visible;
        AppPoint out1, out2;
    };
    const Case cases[] = {
        {{-100, -100, 0, 0}, {-110, -37}, {10, 0}, true, {-100, -33}, {0, -3}},
        {{0, 0, 100, 100}, {-20, 10}, {-5, 90}, false, {}, {}},
        {{0, 0, 100, 100}, {10, 20}, {30, 40}, true, {10, 20}, {30, 40}},
        {{0, 0, 100, 100}, {50, 50}, {50, 50}, true, {50, 50}, {50, 50}},
        {{0, 0, 100, 100}, {150, 50}, {150, 50}, false, {}, {}},
        {{0, 0, 100, 100}, {INT32_MIN, 50}, {INT32_MAX, 50}, true, {0, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        AppPoint out1 = c.p1, out2 = c.p2;  // callers preset the outputs
        ASSERT_EQ(ClipSegmentToRect(c.rect, c.p1, c.p2, out1, out2), c.visible) << c.p1.x;
        if (c.visible) {
            EXPECT_EQ(out1, c.out1) << c.p1.x;
            EXPECT_EQ(out2, c.out2) << c.p1.x;
        }
    }
}

TEST(MorvelLibGeomTest, SegmentTests) {
    struct Case {
        AppPoint p1, p2, q1, q2;
        int32_t exact;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},
        {{0, 0}, {10, 0}, {10, 0}, {20, 5}, 2},
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 3},
        {{0, 0}, {10, 0}, {11, 0}, {20, 0}, 0},
        {{0, 0}, {10, 10}, {1, 0}, {11, 10}, 0},
        {{0, 0}, {10, 0}, {5, 1}, {5, 9}, 0},
        {{INT32_MIN, 0}, {INT32_MAX, 1}, {0, INT32_MIN}, {1, INT32_MAX}, 1},
        {{INT32_MIN, INT32_MIN},
         {INT32_MAX, INT32_MAX},
         {INT32_MIN, INT32_MIN + 1},
         {INT32_MAX, INT32_MAX - 1},
         1},  // crosses in the middle; products need 128 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsIntersectExact(c.p1, c.p2, c.q1, c.q2), c.exact) << c.q1.x;
        EXPECT_EQ(SegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.exact != 0) << c.q1.x;
    }
}

TEST(MorvelLibGeomTest, LineIntersection) {
    AppPoint out;
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {5, -5}, {5, 5}, out), AppPoint(5, 0));
    EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {0, 3}, {10, 4}, out), AppPoint(3, 3));
    // Parallel lines fall back on shared points.
    EXPECT_EQ(LineIntersection({0, 0}, {0, 10}, {0, 10}, {0, 20}, out), AppPoint(0, 10));
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {20, 0}, {30, 0}, out), AppPoint(0, 0));
    EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {10, 10}, {20, 20}, out), AppPoint(10, 10));
    test::AssertRecorder rec;
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}, out), AppPoint(0, 0));
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibGeomTest, LineIntersectionYIsTheFullAnswersHeight) {
    struct Case {
        AppPoint a1, a2, b1, b2;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}},
        {{0, 0}, {10, 10}, {0, 3}, {10, 4}},
        {{0, 0}, {7, 3}, {1, 5}, {6, -2}},  // rounds
        {{-100000000, -90000000},
         {100000000, 110000000},
         {-99999999, 100000001},
         {100000001, -99999997}},             // products past 64 bits
        {{0, 0}, {0, 10}, {0, 10}, {0, 20}},  // parallel: the shared end
        {{0, 0}, {10, 10}, {10, 10}, {20, 20}},
    };
    for (const Case& c : cases) {
        AppPoint full;
        LineIntersection(c.a1, c.a2, c.b1, c.b2, full);
        EXPECT_EQ(LineIntersectionY(c.a1, c.a2, c.b1, c.b2), full.y) << c.a2.x << "," << c.a2.y;
    }
}

TEST(MorvelLibGeomTest, IntersectLineAtAngle) {
    struct Case {
        AppPoint p1, p2, through;
        int32_t angle;
        int32_t result;
        double x, y;
    };
    const Case cases[] = {
        {{-10, 5}, {10, 5}, {3, 0}, 2700, 1, 3, 5},
        {{0, -10}, {10, 10}, {0, 0}, -3600, 1, 5, 0},  // counts as 0
        {{0, -10}, {10, 10}, {0, 20}, 1800, 0, 0, 0},  // outside the y range
        {{0, 7}, {10, 7}, {0, 7}, 0, 3, 0, 0},         // on the line
        {{2, 2}, {10, 10}, {0, 0}, 2250, 3, 0, 0},
        {{0, 10}, {10, 0}, {0, 0}, 450, 1, 5, 5},
        {{0, 10}, {10, 0}, {0, 0}, INT32_MIN, 0, 0, 0},  // reduces to 2752, misses
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        EXPECT_EQ(IntersectLineAtAngle(c.p1, c.p2, c.through, c.angle, x, y), c.result) << c.angle;
        if (c.result == 1) {
            EXPECT_DOUBLE_EQ(x, c.x) << c.angle;
            EXPECT_DOUBLE_EQ(y, c.y) << c.angle;
        }
    }
}

TEST(MorvelLibGeomTest, ArcToPolylineStepsFiveDegrees) {
    struct Case {
        int32_t start, end, vertices;
    };
    for (const Case& c : {Case{0, 900, 19}, Case{900, 900, 73}, Case{2700, 900, 37}}) {
        AppPoly poly;
        ArcToPolyline(AppArc(AppPoint(10, 20), 1000, c.start, c.end), poly);
        ASSERT_EQ(poly.GetCount(), c.vertices) << c.start << ".." << c.end;
        if (c.start == 0 && c.end == 900) {
            EXPECT_EQ(poly[0], AppPoint(1010, 20));
            EXPECT_EQ(poly[18], AppPoint(10, 1020));
        }
    }
}

TEST(MorvelLibGeomTest, LineAndShapeGaps) {
    EXPECT_EQ(LineLineGap(GenLine({0, 0}, {5000, 0}, 201), GenLine({0, 1000}, {5000, 1000}, 400)),
              700);  // integer halving of the sum
    EXPECT_EQ(LinePointGap(GenLine({0, 0}, {100, 0}, 10), {50, 30}), 25);
    EXPECT_EQ(LineRoundRectGap(GenLine({150, 20}, {150, 80}, 20), GenRect(0, 0, 100, 100), 0), 40);
    const AppEllps ellipse(0, 0, 100, 50);
    EXPECT_EQ(EllipseLineGap(ellipse, GenLine({-200, 80}, {200, 80}, 10)), 25);
    EXPECT_EQ(EllipseRoundRectGap(ellipse, GenRect(150, -20, 200, 20), 10), 50);
    EXPECT_EQ(EllipseEllipseGap(ellipse, AppEllps(0, 200, 80, 40)), 110);
    EXPECT_EQ(EllipseEllipseGap(AppEllps(0, 0, 10, 10), AppEllps(1, 1, 10, 10)), 0);  // overlap
    EXPECT_EQ(RoundRectRoundRectGap(GenRect(0, 0, 100, 100), 10, GenRect(150, 0, 250, 100), 0), 50);
}

TEST(MorvelLibGeomTest, WalksAnswerTheGapBelowTheLimit) {
    const AppArc quarter(AppPoint(0, 0), 1000, 0, 900);
    const GenLine far({1800, -500}, {1800, 500}, 0);                     // 800 from the arc
    EXPECT_EQ(ArcLineGap(quarter, 0, far, nullptr, 800), kNoClearance);  // not closer
    EXPECT_EQ(ArcLineGap(quarter, 0, far, nullptr, 1000), 800);
    EXPECT_EQ(ArcLineGap(quarter, 100, far, nullptr, kNoClearance), 750);

    const AppArc outer(AppPoint(0, 0), 1300, 0, 900);
    // Rounded polyline vertices may bring the arcs a unit closer.
    EXPECT_NEAR(ArcArcGap(quarter, 100, outer, 100, nullptr, kNoClearance), 200, 1);
    EXPECT_EQ(ArcArcGap(quarter, 0, outer, 0, nullptr, 0), 1);
    EXPECT_EQ(ArcArcGap(quarter, 600, outer, 0, nullptr, 0), 0);
    EXPECT_EQ(ArcEllipseGap(quarter, 0, AppEllps(1300, 0, 100, 50), nullptr, kNoClearance), 200);
    EXPECT_EQ(ArcRoundRectGap(quarter, 20, GenRect(1100, -50, 1200, 50), 0, nullptr, kNoClearance),
              90);
    EXPECT_EQ(ArcPolygonGap(quarter, 0, Square(1100, -50, 100), nullptr, kNoClearance), 100);
}

TEST(MorvelLibGeomTest, PolygonGapsKeepTheClosestEdges) {
    const AppPoly square = Square(0, 0, 100);
    int32_t first = 0, second = 0;
    auto edges = [&] {
        LastClearanceEdges(first, second);
        return std::make_pair(first, second);
    };

    ResetClearanceEdges();
    EXPECT_EQ(PointPolygonGap({150, 50}, square, nullptr, kNoClearance), 50);
    EXPECT_EQ(edges(), std::make_pair(1, -1));
    EXPECT_EQ(PointPolygonGap({50, 50}, square, nullptr, kNoClearance), 0);
    EXPECT_EQ(edges().first, 0);
    EXPECT_EQ(LinePolygonGap(GenLine({50, 150}, {60, 200}, 20), square, nullptr, kNoClearance), 40);
    EXPECT_EQ(edges().first, 2);
    EXPECT_EQ(EllipsePolygonGap(AppEllps(-100, 50, 50, 20), square, nullptr, kNoClearance), 50);
    EXPECT_EQ(edges().first, 3);
    EXPECT_EQ(EllipsePolygonGap(AppEllps(50, 50, 500, 500), square, nullptr, kNoClearance), 0);
    EXPECT_EQ(PolygonRoundRectGap(square, GenRect(50, 130, 80, 160), 0, nullptr, kNoClearance), 30);
    EXPECT_EQ(edges().first, 2);
    // A rectangle inside the polygon touches no edge and still overlaps it.
    EXPECT_EQ(PolygonRoundRectGap(square, GenRect(40, 40, 60, 60), 0, nullptr, 0), 0);

    ResetClearanceEdges();
    // A triangle pointing at the square's right edge: its tip opens B's edge 0.
    const AppPoly tip(std::vector<AppPoint>{{130, 50}, {200, 0}, {200, 100}});
    EXPECT_EQ(PolygonPolygonGap(square, tip, nullptr, kNoClearance), 30);
    EXPECT_EQ(edges(), std::make_pair(1, 0));  // A's edge first, B's second
    EXPECT_EQ(PolygonPolygonGap(tip, square, nullptr, kNoClearance), 30);
    EXPECT_EQ(edges(), std::make_pair(0, 1));
    // Nested polygons touch whichever is walked first.
    EXPECT_EQ(PolygonPolygonGap(Square(40, 40, 10), square, nullptr, 0), 0);
    EXPECT_EQ(PolygonPolygonGap(square, Square(40, 40, 10), nullptr, 0), 0);
    EXPECT_EQ(PolygonPolygonGap(square, Square(300, 0, 10), nullptr, 100), kNoClearance);
    EXPECT_EQ(PolygonPolygonGap(square, Square(300, 0, 10), nullptr, 0), 1);
}

TEST(MorvelLibGeomTest, LongWalksAskTheCancelCheckAfterEachEdge) {
    const AppPoly square = Square(0, 0, 100);
    CountingCancel never(INT32_MAX);
    EXPECT_EQ(PointPolygonGap({50, 300}, square, &never, kNoClearance), 200);
    EXPECT_EQ(never.asks, 4);
    // Cancelled after the first edge (bottom, 300 away): the best so far stands.
    CountingCancel atOnce(1);
    EXPECT_EQ(PointPolygonGap({50, 300}, square, &atOnce, kNoClearance), 300);
    EXPECT_EQ(atOnce.asks, 1);
    // The line walk does not ask.
    CountingCancel unused(1);
    EXPECT_EQ(LinePolygonGap(GenLine({50, 300}, {60, 300}, 0), square, &unused, kNoClearance), 200);
    EXPECT_EQ(unused.asks, 0);
}

}  // namespace
