#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gen/GenPoly.h"
#include "tests/support/AssertRecorder.h"

namespace {

GenPoly OffsetPoly(const std::vector<AppPoint>& points) {
    GenPoly p;
    for (const AppPoint& v : points) {
        p.Append(v);
    }
    return p;
}

GenPoly Reversed(GenPoly p) {
    std::vector<AppPoint> v = p.Points();
    std::reverse(v.begin(), v.end());
    return OffsetPoly(v);
}

// The same ring up to the choice of its first vertex.
bool SameRing(const GenPoly& a, const std::vector<AppPoint>& b) {
    if (a.Count() != static_cast<int32_t>(b.size())) {
        return false;
    }
    for (int32_t s = 0; s < a.Count(); ++s) {
        bool same = true;
        for (int32_t k = 0; k < a.Count() && same; ++k) {
            same = a.AtWrapped(s + k) == b[static_cast<size_t>(k)];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

bool HasCrossingEdges(const GenPoly& p) {
    for (int32_t i = 0; i < p.Count(); ++i) {
        for (int32_t j = i + 2; j < p.Count(); ++j) {
            if (p.EdgesCross(i, j)) {
                return true;
            }
        }
    }
    return false;
}

bool HasRun(const GenPoly& p, const std::vector<AppPoint>& run) {
    const std::vector<AppPoint>& v = p.Points();
    return std::search(v.begin(), v.end(), run.begin(), run.end()) != v.end();
}

const GenPoly kSquare = OffsetPoly({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});

TEST(GenPolyOffset, EdgeCases) {
    const GenPoly cw = Reversed(kSquare);
    const GenPoly ell =
        OffsetPoly({{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}});
    const GenPoly needle = OffsetPoly({{0, 0}, {1000, 0}});
    const std::vector<AppPoint> shrunk = {{100, 100}, {900, 100}, {900, 900}, {100, 900}};
    struct Case {
        const char* name;
        const GenPoly* source;
        int32_t distance;
        int32_t cornerType;
        int32_t count;
        std::vector<AppPoint> ring;  // the whole result up to its start, when given
        std::vector<AppPoint> run;   // consecutive result vertices, when given
    } cases[] = {
        {"distance 0 copies counterclockwise", &cw, 0, 1, 4, kSquare.Points(), {}},
        {"corner type 4 copies as is", &cw, 100, 4, 4, cw.Points(), {}},
        {"corner type 5 copies as is", &cw, -100, 5, 4, cw.Points(), {}},
        // Sides move out by 102 (truncated); each corner gets five pen points of radius 102.5.
        {"grown square",
         &kSquare,
         100,
         0,
         28,
         {},
         {{1000, -102}, {1000, -103}, {1039, -95}, {1072, -72}, {1095, -39}, {1103, 0}, {1102, 0}}},
        {"shrunk square", &kSquare, -100, 0, 4, shrunk, {}},
        {"shrunk clockwise square", &cw, -100, 3, 4, shrunk, {}},
        // The moved edges at the reflex corner form a loop, cut at their crossing.
        {"grown reflex corner", &ell, 100, 0, 36, {}, {{2000, 1102}, {1102, 1102}, {1102, 2000}}},
        // A vertex followed by a reversal gets a half circle of nine pen points.
        {"grown reversal",
         &needle,
         100,
         2,
         22,
         {},
         {{1000, -103},
          {1039, -95},
          {1072, -72},
          {1095, -39},
          {1103, 0},
          {1095, 39},
          {1072, 72},
          {1039, 95},
          {1000, 103}}},
    };
    for (const Case& c : cases) {
        GenPoly result;
        EXPECT_TRUE(c.source->Offset(result, c.distance, c.cornerType)) << c.name;
        EXPECT_EQ(result.Count(), c.count) << c.name;
        if (!c.ring.empty()) {
            EXPECT_TRUE(c.cornerType >= 4 ? result.Points() == c.ring : SameRing(result, c.ring))
                << c.name;
        }
        if (!c.run.empty()) {
            EXPECT_TRUE(HasRun(result, c.run)) << c.name;
        }
        if (c.cornerType < 4) {
            EXPECT_FALSE(result.IsClockwise()) << c.name;
            EXPECT_FALSE(HasCrossingEdges(result)) << c.name;
        }
    }
}

TEST(GenPolyOffset, UnknownCornerTypeLeavesTheResult) {
    GenPoly untouched = OffsetPoly({{7, 7}});
    test::AssertRecorder rec;
    EXPECT_TRUE(kSquare.Offset(untouched, 100, 6));
    EXPECT_TRUE(rec.Raised("gen/GenPoly"));
    EXPECT_EQ(untouched, OffsetPoly({{7, 7}}));
}

TEST(GenPolyOffset, ShrunkTriangle) {
    GenPoly result;
    ASSERT_TRUE(OffsetPoly({{0, 0}, {1000, 0}, {0, 1000}}).Offset(result, -100, 0));
    EXPECT_TRUE(SameRing(result, {{100, 100}, {760, 100}, {100, 760}}));
}

TEST(GenPolyOffset, DoubleLoopFixRemovedEveryOtherVertexInsteadOfTheNextThree) {
    // A finger exactly twice the distance wide collapses onto its centre line: its tip makes
    // the 66, 12, 66 pattern, and the three vertices after the fix are the tip's loop.
    const GenPoly finger = OffsetPoly({{0, 0},
                                       {1000, 0},
                                       {1000, 500},
                                       {600, 500},
                                       {600, 1500},
                                       {400, 1500},
                                       {400, 500},
                                       {0, 500}});
    GenPoly result;
    ASSERT_TRUE(finger.Offset(result, -100, 0));
    EXPECT_TRUE(SameRing(result, {{500, 500},
                                  {492, 462},
                                  {471, 429},
                                  {438, 408},
                                  {400, 400},
                                  {100, 400},
                                  {100, 100},
                                  {900, 100},
                                  {900, 400},
                                  {600, 400},
                                  {562, 408},
                                  {529, 429},
                                  {508, 462},
                                  {500, 500},
                                  {500, 1400}}));
}

TEST(GenPolyOffset, ShrinkThatLosesALobeAnswersFalse) {
    // Two squares joined by a neck narrower than twice the distance: one lobe is cut away
    // with its own corner loops still in it.
    const GenPoly dumbbell = OffsetPoly({{0, 0},
                                         {1000, 0},
                                         {1000, 450},
                                         {1500, 450},
                                         {1500, 0},
                                         {2500, 0},
                                         {2500, 1000},
                                         {1500, 1000},
                                         {1500, 550},
                                         {1000, 550},
                                         {1000, 1000},
                                         {0, 1000}});
    GenPoly result;
    EXPECT_FALSE(dumbbell.Offset(result, -100, 0));
    ASSERT_GT(result.Count(), 4);
    for (const AppPoint& v : result.Points()) {
        EXPECT_LT(v.x, 1000);  // the left lobe is what was built
    }
}

TEST(GenPolyOffset, ManyLoopsScaleLinearly) {
    // A comb: every tooth adds the same loops, so the counts grow by the same step per tooth.
    auto comb = [](int32_t teeth) {
        GenPoly p = OffsetPoly({{0, 0}, {teeth * 800, 0}});
        for (int32_t k = teeth - 1; k >= 0; --k) {
            const int32_t x = k * 800;
            for (const AppPoint& v : {AppPoint(x + 400, 1000), AppPoint(x + 400, 3000),
                                      AppPoint(x, 3000), AppPoint(x, 1000)}) {
                p.Append(v);
            }
        }
        p.RemoveLast();
        return p;
    };
    GenPoly grown;
    GenPoly shrunk;
    for (int32_t teeth : {1, 2, 2000}) {
        const GenPoly p = comb(teeth);
        ASSERT_TRUE(p.Offset(grown, 100, 0)) << teeth;
        ASSERT_TRUE(p.Offset(shrunk, -100, 0)) << teeth;
        EXPECT_EQ(grown.Count(), 13 + 16 * teeth) << teeth;
        EXPECT_EQ(shrunk.Count(), 12 * teeth - 6) << teeth;
        if (teeth <= 2) {
            EXPECT_FALSE(HasCrossingEdges(grown)) << teeth;
            EXPECT_FALSE(HasCrossingEdges(shrunk)) << teeth;
        }
    }
}

TEST(GenPolyOffset, EdgesCrossOnlyWhereTheOutlineCrossesItself) {
    const GenPoly bowTie = OffsetPoly({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}});
    EXPECT_TRUE(bowTie.EdgesCross(0, 2));
    EXPECT_FALSE(kSquare.EdgesCross(0, 2));
    EXPECT_FALSE(kSquare.EdgesCross(0, 3));  // neighbours sharing a vertex
    // A vertex touching another edge from one side is not a crossing.
    const GenPoly touch = OffsetPoly({{0, 0}, {1000, 0}, {1000, 1000}, {500, 0}, {0, 1000}});
    EXPECT_FALSE(touch.EdgesCross(0, 2));
}

TEST(GenPolyOffset, ExtremeCoordinatesStayDefined) {
    // Sums and products of coordinates at the int32 ends saturate or widen instead of
    // overflowing (the sanitizers fail the test otherwise); the answers themselves are moot.
    const GenPoly huge = OffsetPoly({{INT32_MIN, INT32_MIN},
                                     {INT32_MAX, INT32_MIN},
                                     {INT32_MAX, INT32_MAX},
                                     {INT32_MIN, INT32_MAX}});
    test::AssertRecorder rec;
    for (int32_t distance : {INT32_MAX, INT32_MIN, 1000000, -1000000}) {
        GenPoly result;
        huge.Offset(result, distance, 0);
        OffsetPoly({{0, 0}, {1000, 0}, {1000, 1000}}).Offset(result, distance, 0);
    }
}

}  // namespace
