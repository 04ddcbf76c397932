// 45-degree lines: construction and snapping, the separating-axis tests, meeting points,
// collinearity, quarter turns, and the joint and detour classification.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "cmn/geometry/Abstract45Line.h"
#include "cmn/geometry/AbstractLineUtils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Checks 45-degree lines from the interval tests beneath them up to the classification of
// three-line detours. Construction snaps the second point to the nearest allowed direction and
// orders the ends, giving direction 0 for horizontal, 1 for vertical, 2 for rising and 3 for
// falling, plus a key that places the line. The later tests build on that normal form, since
// contact, intersection, containment and joints are all expressed in ordered ends, directions and
// keys. Most tests walk a table of cases, and out-parameters start at -1 so that an untouched
// output can be told from a written one.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

Abstract45Line L(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Abstract45Line(AppPoint(x1, y1), AppPoint(x2, y2));
}

TEST(ShapeUtilsTest, IntervalTestsSeparateEndContactFromOverlap) {
    struct Case {
        // 64 bits are needed because the intervals can hold sums and differences of two int32_t
        // coordinates, which reach about 4294967296 in size, as in the last row.
        int64_t a, b, c, d;
        bool overlap, touch;
    } cases[] = {
        {0, 10, 10, 20, false, true},  // shared end only
        {0, 10, 5, 15, true, true},
        {0, 10, 11, 20, false, false},
        {5, 5, 0, 10, true, true},   // a point inside an interval
        {0, 0, 0, 10, false, true},  // a point at an end
        {-4294967296LL, 4294967296LL, 4294967295LL, 4294967296LL, true, true},
    };
    // The two tests differ only at the ends. For 0..10 and 10..20 the shared 10 counts as touching
    // but not as overlapping, and a point at 5 inside 0..10 counts as both.
    for (const Case& c : cases) {
        EXPECT_EQ(IntervalsOverlap(c.a, c.b, c.c, c.d), c.overlap) << c.a << " " << c.c;
        EXPECT_EQ(IntervalsTouch(c.a, c.b, c.c, c.d), c.touch) << c.a << " " << c.c;
    }
}

TEST(ShapeUtilsTest, UnorderedIntervalIsReported) {
    test::AssertRecorder rec;
    IntervalsOverlap(10, 0, 0, 5);
    EXPECT_TRUE(rec.Raised("cmn/ShapeUtils"));
    // Forgets the first report; otherwise the second check would pass even if IntervalsTouch
    // reported nothing.
    rec.Clear();
    IntervalsTouch(0, 5, 9, 3);
    EXPECT_TRUE(rec.Raised("cmn/ShapeUtils"));
}

TEST(Abstract45LineTest, EdgeCases) {
    // Compares the whole normal form at once, so a case fails if the ends are right but their
    // order, the direction or the key is not.
    auto is = [](const Abstract45Line& l, AppPoint start, AppPoint end, int32_t direction,
                 int64_t key) {
        return l.GetStart() == start && l.GetEnd() == end && l.GetDirection() == direction &&
               l.GetKey() == key;
    };
    struct Case {
        const char* what;
        std::function<bool()> holds;
    } cases[] = {
        {"ends are put in order",
         [&] {
             return is(L(10, 0, 0, 0), {0, 0}, {10, 0}, 0, 0);
         }},
        {"a shallow end snaps horizontal",
         [&] {
             return is(L(0, 0, 100, 3), {0, 0}, {100, 0}, 0, 0);
         }},
        {"a middle end snaps diagonal",
         [&] {
             // A diagonal keeps the x of the second point and takes its height from the x
             // distance: (100, 60) becomes (100, 100), not a point nearer to the original.
             return is(L(0, 0, 100, 60), {0, 0}, {100, 100}, 2, 0);
         }},
        {"a steep end snaps vertical",
         [&] {
             return is(L(0, 0, 5, 100), {0, 0}, {0, 100}, 1, 0);
         }},
        {"rising meets falling at the truncated point",
         [] {
             // The first line has y - x = 0 and the second x + y = 11, so they meet at (5.5, 5.5),
             // which no integer point can hold.
             AppPoint p;
             return L(0, 0, 10, 10).IntersectLines(L(0, 11, 11, 0), p) && p == AppPoint(5, 5);
         }},
        {"overlapping horizontals do not intersect but overlap collinearly",
         [] {
             AppPoint p;
             return !L(0, 0, 10, 0).IntersectLines(L(5, 0, 15, 0), p) &&
                    L(0, 0, 10, 0).OverlapsCollinear(L(5, 0, 15, 0));
         }},
        {"lines meeting only at an end touch without overlapping",
         [] {
             return !L(0, 0, 10, 10).OverlapsLine(L(10, 10, 20, 0)) &&
                    L(0, 0, 10, 10).TouchesLine(L(10, 10, 20, 0));
         }},
        {"an end point is contained, not strictly",
         [] {
             return !L(0, 0, 10, 10).ContainsPointStrictly(AppPoint(10, 10)) &&
                    L(0, 0, 10, 10).ContainsPoint(AppPoint(10, 10));
         }},
        {"a falling line's top is its start",
         [] { return L(0, 10, 10, 0).GetTop() == 10 && L(0, 10, 10, 0).GetBottom() == 0; }},
        {"a quarter turn makes a rising line falling, start first",
         [&] {
             Abstract45Line l = L(0, 0, 10, 10);
             // Angles are in tenths of a degree, counterclockwise when positive. (10, 10) turns to
             // (-10, 10), which has the smaller x and therefore becomes the start.
             l.Rotate90(AppPoint(0, 0), 900);
             return is(l, {-10, 10}, {0, 0}, 3, 0);
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

// Ends are ordered by x, then by y. In the first row (5, -100) first snaps to (0, -100); only then
// are the x values equal and the lower y moves to the start, so snapping has to come before
// ordering.
TEST(Abstract45LineTest, ConstructionOrdersSnapsAndKeys) {
    struct Case {
        AppPoint a, b, start, end;
        int32_t direction;
        int64_t key;
    } cases[] = {
        {{0, 0}, {5, -100}, {0, -100}, {0, 0}, 1, -100},  // snapped, then reordered
        {{0, 10}, {10, 0}, {0, 10}, {10, 0}, 3, 10},      // falling: x + y
        {{3, 7}, {13, 17}, {3, 7}, {13, 17}, 2, 4},       // rising: y - x
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}, 1, 5},           // a point is vertical
    };
    for (const Case& c : cases) {
        Abstract45Line l(c.a, c.b);
        EXPECT_EQ(l.GetStart(), c.start) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(l.GetEnd(), c.end) << c.b.x << "," << c.b.y;
        EXPECT_EQ(l.GetDirection(), c.direction) << c.b.x << "," << c.b.y;
        EXPECT_EQ(l.GetKey(), c.key) << c.b.x << "," << c.b.y;
    }
    EXPECT_TRUE(L(5, 5, 5, 5).IsPoint());
}

TEST(Abstract45LineTest, BoundsOfFallingLineAndExtremeEnds) {
    Abstract45Line falling = L(0, 10, 10, 0);
    EXPECT_EQ(falling.GetHeight(), 10);
    EXPECT_EQ(falling.GetWidth(), 10);

    // Snapping a diagonal across the whole coordinate range saturates instead of wrapping.
    Abstract45Line wide = L(kMin, 0, kMax, kMax);
    EXPECT_EQ(wide.GetEnd().y, kMax);
    EXPECT_EQ(wide.GetWidth(), kMax);
    EXPECT_EQ(wide.Length(), kMax);
    // The true height is 4294967295, twice what int32_t can hold and one more, so it saturates
    // too.
    EXPECT_EQ(L(kMin, kMin, kMin, kMax).GetHeight(), kMax);
}

// The results follow from projecting both lines on the axes. On x + y the line from (0, 0) to (10,
// 10) covers 0 to 20: a falling line with sum 20 just meets it, and one with sum 21 is separated.
// Collinear lines project to the same single value across their direction, and two equal points
// share no interior, hence touch without overlap.
TEST(Abstract45LineTest, OverlapIsStrictAndTouchIsClosed) {
    struct Case {
        Abstract45Line p, q;
        bool overlap, touch;
    } cases[] = {
        {L(0, 0, 10, 10), L(0, 10, 10, 0), true, true},     // crossing diagonals
        {L(0, 0, 10, 10), L(10, 10, 20, 10), false, true},  // shared end only
        {L(0, 0, 10, 10), L(0, 20, 20, 0), false, true},    // the falling one meets its end
        {L(0, 0, 10, 10), L(0, 21, 21, 0), false, false},   // passes beyond the end
        {L(0, 0, 10, 0), L(0, 5, 10, 5), false, false},     // parallel apart
        {L(0, 0, 10, 0), L(5, 0, 15, 0), false, true},      // collinear: no area to share
        {L(5, -5, 5, 5), L(0, 0, 10, 0), true, true},       // vertical across horizontal
        {L(5, 0, 5, 5), L(0, 0, 10, 0), false, true},       // a T: end on the other
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.OverlapsLine(c.q), c.overlap) << c.q.GetStart().x << "," << c.q.GetStart().y;
        // Asked both ways round, because the result must not depend on which line is the receiver.
        EXPECT_EQ(c.q.OverlapsLine(c.p), c.overlap);
        EXPECT_EQ(c.p.TouchesLine(c.q), c.touch) << c.q.GetStart().x << "," << c.q.GetStart().y;
        EXPECT_EQ(c.p.Overlaps(c.q), c.overlap);  // dispatch lands in the same test
        EXPECT_EQ(c.p.Touches(c.q), c.touch);
    }
}

TEST(Abstract45LineTest, IntersectLinesIsExactAndChecksBothRanges) {
    struct Case {
        Abstract45Line p, q;
        bool hit;
        AppPoint at;
    } cases[] = {
        {L(0, 5, 10, 5), L(3, 0, 3, 10), true, {3, 5}},
        {L(0, 5, 10, 5), L(0, 0, 10, 10), true, {5, 5}},
        {L(0, 5, 10, 5), L(0, 10, 10, 0), true, {5, 5}},
        {L(2, -10, 2, 10), L(0, 0, 10, 10), true, {2, 2}},
        {L(2, -10, 2, 10), L(0, 10, 10, 0), true, {2, 8}},
        {L(0, 5, 10, 5), L(20, 0, 20, 10), false, {20, 5}},  // meets beyond the horizontal
        {L(0, 0, 10, 10), L(-10, 10, 0, 0), true, {0, 0}},   // at a shared end
    };
    for (const Case& c : cases) {
        // A point that no row expects, so a call that failed to write its output would be noticed.
        AppPoint out(-1, -1);
        // A false result still leaves the meeting point of the extended lines in the output: y = 5
        // and x = 20 give (20, 5) although the horizontal ends at x = 10. Callers have to look at
        // the return value, not at the point.
        EXPECT_EQ(c.p.IntersectLines(c.q, out), c.hit) << c.at.x << "," << c.at.y;
        EXPECT_EQ(out, c.at);  // written whenever the lines are not parallel
        AppPoint back(-1, -1);
        c.q.IntersectLines(c.p, back);
        EXPECT_EQ(back, c.at);
        AppPoint inf;
        // The unbounded variant succeeds for the missed row as well, since it looks at the
        // directions and not at the ranges.
        EXPECT_TRUE(c.p.IntersectInfinite(c.q, inf));
        EXPECT_EQ(inf, c.at);
    }
}

// Lines a and b share 5..10, a and c only the point 10. OverlapsCollinear accepts both pairs,
// while AbutsCollinear accepts only the pair that meets end to end, so a caller that wants a real
// common stretch must ask both.
TEST(Abstract45LineTest, ParallelLinesNeverIntersectButCollinearOnesOverlap) {
    Abstract45Line a = L(0, 0, 10, 0);
    Abstract45Line b = L(5, 0, 15, 0);
    Abstract45Line c = L(10, 0, 20, 0);
    AppPoint out(-1, -1);
    EXPECT_FALSE(a.IntersectLines(b, out));
    EXPECT_FALSE(a.IntersectInfinite(b, out));
    // Parallel lines have no single meeting point, and the output keeps its old value.
    EXPECT_EQ(out, AppPoint(-1, -1));
    EXPECT_TRUE(a.OverlapsCollinear(b));
    EXPECT_FALSE(a.AbutsCollinear(b));
    EXPECT_TRUE(a.OverlapsCollinear(c));
    EXPECT_TRUE(a.AbutsCollinear(c));
    EXPECT_TRUE(c.AbutsCollinear(a));
    EXPECT_FALSE(a.OverlapsCollinear(L(0, 1, 10, 1)));  // other key
    // Vertical lines compare their x, not their key.
    EXPECT_TRUE(L(3, 0, 3, 10).AbutsCollinear(L(3, 10, 3, 20)));
    EXPECT_FALSE(L(3, 0, 3, 10).OverlapsCollinear(L(4, 0, 4, 10)));
    EXPECT_FALSE(L(0, 0, 10, 10).OverlapsCollinear(L(0, 0, 10, 0)));
}

// The segment may have any slope and is not snapped. For the second row it runs as y = 10 - x / 2
// and meets y = x at 20/3, stored as 6.
TEST(Abstract45LineTest, IntersectSegmentMeetsAnySegment) {
    struct Case {
        Abstract45Line line;
        AppPoint a, b;
        bool hit;
        AppPoint at;
    } cases[] = {
        {L(0, 5, 20, 5), {0, 0}, {20, 10}, true, {10, 5}},     // shallow segment, horizontal
        {L(0, 0, 20, 20), {0, 10}, {20, 0}, true, {6, 6}},     // slope -1/2: x = 20/3 truncated
        {L(7, 0, 7, 20), {0, 0}, {20, 10}, true, {7, 3}},      // vertical line: y = 3.5 truncated
        {L(0, 5, 20, 5), {4, 0}, {4, 9}, true, {4, 5}},        // vertical segment
        {L(0, 5, 20, 5), {4, 6}, {4, 9}, false, {-1, -1}},     // above the line
        {L(7, 0, 7, 20), {7, 0}, {7, 9}, false, {-1, -1}},     // both vertical
        {L(0, 5, 20, 5), {0, 0}, {20, 0}, false, {-1, -1}},    // parallel
        {L(0, 5, 20, 5), {30, 0}, {40, 10}, false, {-1, -1}},  // beyond the line's end
    };
    for (const Case& c : cases) {
        AppPoint out(-1, -1);
        EXPECT_EQ(c.line.IntersectSegment(c.a, c.b, out), c.hit) << c.a.x << "," << c.a.y;
        // Unlike IntersectLines, a miss writes nothing here, even if the extended lines would
        // meet: the last segment crosses y = 5 at x = 35, past the line's end at 20, and the
        // output stays (-1, -1).
        EXPECT_EQ(out, c.at) << c.a.x << "," << c.a.y;
    }
}

// A point must first lie on the line, then within its ends: (4, 5) fails the first condition and
// (11, 3) the second. The strict form also refuses the ends themselves.
TEST(Abstract45LineTest, ContainmentExcludesEndsOnlyWhenStrict) {
    struct Case {
        Abstract45Line line;
        AppPoint p;
        bool strict, closed;
    } cases[] = {
        {L(0, 0, 10, 10), {0, 0}, false, true},  {L(0, 0, 10, 10), {4, 4}, true, true},
        {L(0, 0, 10, 10), {4, 5}, false, false}, {L(0, 10, 10, 0), {3, 7}, true, true},
        {L(0, 10, 10, 0), {10, 0}, false, true}, {L(0, 3, 10, 3), {11, 3}, false, false},
        {L(2, 0, 2, 10), {2, 10}, false, true},  {L(2, 0, 2, 10), {2, 5}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line.ContainsPointStrictly(c.p), c.strict) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.line.ContainsPoint(c.p), c.closed) << c.p.x << "," << c.p.y;
    }
}

TEST(Abstract45LineTest, QuarterTurnsReorderEnds) {
    // A clockwise quarter turn is the same as three counterclockwise ones.
    Abstract45Line cw = L(0, 0, 10, 10);
    Abstract45Line ccw = cw;
    cw.Rotate90(AppPoint(3, 4), -900);
    ccw.Rotate90(AppPoint(3, 4), 2700);
    EXPECT_EQ(cw.GetStart(), ccw.GetStart());
    EXPECT_EQ(cw.GetEnd(), ccw.GetEnd());
    // Relative to the centre (3, 4) the old start is (-3, -4); a clockwise quarter turn makes it
    // (-4, 3), which is (-1, 7) after adding the centre back.
    EXPECT_EQ(cw.GetStart(), AppPoint(-1, 7));

    test::AssertRecorder rec;
    Abstract45Line odd = L(0, 0, 10, 0);
    // 450 is 45 degrees and no multiple of a quarter turn, so it must be reported.
    odd.Rotate90(AppPoint(0, 0), 450);
    EXPECT_TRUE(rec.Raised("cmn/Abstract45Line"));
}

TEST(Abstract45LineTest, LengthEdgesAndVertices) {
    EXPECT_EQ(L(0, 0, 10, 0).Length(), 10);
    EXPECT_EQ(L(0, -7, 0, 0).Length(), 7);
    EXPECT_EQ(L(0, 0, 10, 10).Length(), 14);  // 14.142
    EXPECT_EQ(L(0, 0, 10, -10).Length(), 14);

    Abstract45Line l = L(0, 10, 10, 0);
    Abstract45Line edge;
    // Seen as a shape, a line has one edge, itself, and two vertices, its start and its end;
    // indexes outside that are refused.
    ASSERT_TRUE(l.GetEdge(0, edge));
    EXPECT_EQ(edge.GetStart(), l.GetStart());
    EXPECT_EQ(edge.GetKey(), l.GetKey());
    EXPECT_FALSE(l.GetEdge(1, edge));
    AppPoint v(-1, -1);
    EXPECT_TRUE(l.GetVertex(1, v));
    EXPECT_EQ(v, AppPoint(10, 0));
    EXPECT_FALSE(l.GetVertex(2, v));
    EXPECT_FALSE(l.GetVertex(-1, v));

    AppPoint a(-1, -1), b(-1, -1);
    int32_t ea = -1, eb = -1;
    // The result counts the meeting points. With one hit only the first point and edge index are
    // filled, so eb keeps its -1.
    EXPECT_EQ(l.IntersectLine(L(0, 0, 10, 10), a, ea, b, eb), 1);
    EXPECT_EQ(a, AppPoint(5, 5));
    EXPECT_EQ(ea, 0);
    EXPECT_EQ(eb, -1);
    EXPECT_EQ(l.IntersectLine(L(0, 20, 20, 20), a, ea, b, eb), 0);
}

// End 0 is the start and end 1 the end. In the second row the start of p meets the end of q,
// giving 0 and 1; in the fifth row nothing is shared and both outputs stay as they were.
TEST(Abstract45LineTest, SharedEndsInSearchOrder) {
    struct Case {
        Abstract45Line p, q;
        int32_t pEnd, qEnd;
    } cases[] = {
        {L(0, 0, 10, 0), L(0, 0, 0, 10), 0, 0},   {L(0, 0, 10, 0), L(-10, 0, 0, 0), 0, 1},
        {L(0, 0, 10, 0), L(10, 0, 20, 10), 1, 0}, {L(0, 0, 10, 0), L(0, 10, 10, 0), 1, 1},
        {L(0, 0, 10, 0), L(0, 5, 10, 5), -1, -1},  // nothing written
        {L(0, 0, 0, 0), L(0, 0, 0, 0), 0, 0},      // a point shares both ends: the first wins
    };
    for (const Case& c : cases) {
        int32_t pEnd = -1, qEnd = -1;
        c.p.FindSharedEnd(c.q, pEnd, qEnd);
        EXPECT_EQ(pEnd, c.pEnd) << c.q.GetStart().x << "," << c.q.GetStart().y;
        EXPECT_EQ(qEnd, c.qEnd) << c.q.GetStart().x << "," << c.q.GetStart().y;
    }
}

TEST(AbstractLineUtilsTest, OrderAndSnap) {
    AppPoint a(5, 5), b(5, 1);
    OrderEndPoints(a, b);
    EXPECT_EQ(a, AppPoint(5, 1));
    EXPECT_EQ(b, AppPoint(5, 5));

    // Both thresholds are strict. For a run of 100 the limit is 6, so an offset of 5 is flattened
    // while an offset of 6 already gives a diagonal. Negative offsets behave the same way, with
    // the sign kept.
    struct Case {
        AppPoint a, b, snapped;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {100, 6}, {100, 100}},  // g = 6: f = 6 is not below it, diagonal
        {{0, 0}, {100, 5}, {100, 0}},
        {{0, 0}, {100, -60}, {100, -100}},  // falling diagonal
        {{0, 0}, {6, 100}, {6, 6}},         // e = 6 is not below g = 6
        {{0, 0}, {5, -100}, {0, -100}},
    };
    for (const Case& c : cases) {
        // SnapTo45 overwrites its second argument, so it works on a copy and the row stays intact
        // for the message.
        AppPoint p = c.b;
        SnapTo45(c.a, p);
        EXPECT_EQ(p, c.snapped) << c.b.x << "," << c.b.y;
    }
}

TEST(AbstractLineUtilsTest, JointCodesAndTopHats) {
    // A trough: falling into a horizontal floor, rising out of it.
    std::vector<Abstract45Line> trough = {L(0, 10, 10, 0), L(10, 0, 20, 0), L(20, 0, 30, 10)};
    // The code packs the second line's direction, four times the first line's direction, and the
    // ends that meet, the first line's end weighted 32. Falling into horizontal with end 1 meeting
    // end 0 is 0 + 12 + 0 + 32 = 44.
    EXPECT_EQ(ClassifyJoint(trough[0], trough[1]), 0 + 4 * 3 + 16 * 0 + 32 * 1);  // 44
    EXPECT_EQ(ClassifyJoint(trough[1], trough[2]), 2 + 4 * 0 + 16 * 0 + 32 * 1);  // 34
    EXPECT_EQ(ClassifyTopHat(trough), 2);

    // A point takes the other line's direction and the opposite end.
    EXPECT_EQ(ClassifyJoint(L(10, 0, 10, 0), L(10, 0, 20, 0)), 0 + 4 * 0 + 16 * 0 + 32 * 1);
    EXPECT_EQ(ClassifyJoint(L(0, 0, 10, 10), L(10, 10, 10, 10)), 2 + 4 * 2 + 16 * 0 + 32 * 1);

    // Three lines that form no detour of the table.
    std::vector<Abstract45Line> stairs = {L(0, 0, 10, 0), L(10, 0, 10, 10), L(10, 10, 20, 10)};
    // 0 means that the three lines match no known detour; it is also what a list that is too short
    // returns.
    EXPECT_EQ(ClassifyTopHat(stairs), 0);

    test::AssertRecorder rec;
    // Two lines are too few to classify, so the call reports an assertion as well as returning 0.
    EXPECT_EQ(ClassifyTopHat(std::span<const Abstract45Line>(trough.data(), 2)), 0);
    EXPECT_TRUE(rec.Raised("cmn/AbstractLineUtils"));
    rec.Clear();
    // A fourth line does not change the class, but the wrong count is still reported.
    trough.push_back(L(30, 10, 40, 10));
    EXPECT_EQ(ClassifyTopHat(trough), 2);  // the first three are classified
    EXPECT_TRUE(rec.Raised("cmn/AbstractLineUtils"));
}

}  // namespace
