// The application polygon: storage rules, orientation, hit tests, transforms and its record.
#include "cmn/geometry/AppPoly.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MemoryRecordStream;
using Points = std::vector<AppPoint>;

AppPoly Poly(const Points& points) {
    return AppPoly(points);
}

// The vertices in ring order, for comparing a whole polygon at once, start vertex included.
Points PolyVertices(const AppPoly& poly) {
    Points out;
    poly.GetPoints(out);
    return out;
}

// Counterclockwise, as are the rings below. Several tests rely on the order of the vertices, such
// as (10, 10) having index 2.
const Points kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Bottom edge y = 0, right side x = 20, the top dips to (10, 10) between two peaks.
const Points kDip = {{0, 0}, {20, 0}, {20, 20}, {10, 10}, {0, 20}};
// A U whose notch bottom runs along y = 10.
const Points kNotch = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
// A step whose riser passes through y = 10 along a horizontal edge.
const Points kStep = {{0, 0}, {20, 0}, {20, 10}, {30, 10}, {30, 20}, {0, 20}};

TEST(AppPolyTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"boundary points",
         [] {
             const AppPoly sq = Poly(kSquare);
             // IsInside is strict and leaves out edges and corners, while ContainsPoint counts
             // them as part of the polygon.
             EXPECT_FALSE(sq.IsInside({5, 0}));
             EXPECT_TRUE(sq.ContainsPoint({5, 0}));
             EXPECT_TRUE(sq.ContainsPoint({10, 10}));
             EXPECT_FALSE(sq.IsInside({10, 10}));
             EXPECT_TRUE(sq.IsInside({5, 5}));
         }},
        {"ray through a vertex that only touches the line",
         [] {
             const AppPoly dip = Poly(kDip);
             // Both neighbours of (10, 10) lie above y = 10, so a ray at that height touches the
             // outline there without crossing it; counting the touch would flip the answer. The
             // points at 5 and 15 lie on either side of the vertex, so one of them meets it
             // whichever way the ray runs.
             EXPECT_TRUE(dip.IsInside({5, 10}));
             // Between the two peaks: to the right, the ray crosses the slope at x = 15 and the
             // side at x = 20, an even number, so the point is outside.
             EXPECT_FALSE(dip.IsInside({10, 15}));
             EXPECT_TRUE(dip.IsInside({15, 10}));
         }},
        {"ray along a horizontal edge",
         [] {
             // The edge from (20, 10) to (10, 10) has both its neighbours above the ray, so it
             // counts as no crossing.
             EXPECT_TRUE(Poly(kNotch).IsInside({5, 10}));    // the notch does not cross the line
             EXPECT_FALSE(Poly(kNotch).IsInside({15, 15}));  // inside the notch
             // Here the edge along the ray has one neighbour below, (20, 0), and one above, (30,
             // 20), so the whole edge counts as one crossing.
             EXPECT_TRUE(Poly(kStep).IsInside({5, 10}));     // the step does
             EXPECT_FALSE(Poly(kStep).IsInside({25, 10}));   // on the step's edge
             EXPECT_FALSE(Poly(kStep).IsInside({25, 5}));
         }},
        {"orientation",
         [] {
             AppPoly sq = Poly(kSquare);
             EXPECT_FALSE(sq.IsClockwise());
             sq.Reverse();
             EXPECT_TRUE(sq.IsClockwise());
             // Points on one line enclose no area and have no direction, which is reported as not
             // clockwise.
             EXPECT_FALSE(Poly({{0, 0}, {5, 5}, {10, 10}}).IsClockwise());
         }},
        {"start vertex of smallest x, the last of equals",
         [] {
             AppPoly p = Poly({{5, 0}, {0, 1}, {3, 2}, {0, 3}});
             // (0, 1) and (0, 3) share the smallest x; the later one becomes the start. The order
             // round the ring stays as it was.
             ASSERT_TRUE(p.SetStartVertex(-1));
             EXPECT_EQ(PolyVertices(p), (Points{{0, 3}, {5, 0}, {0, 1}, {3, 2}}));
             // Works on the ring as the first call left it. The start moves on to (5, 0), the
             // vertex with the smallest y, which brings back the original order.
             ASSERT_TRUE(p.SetStartVertex(-3));
             EXPECT_EQ(PolyVertices(p), (Points{{5, 0}, {0, 1}, {3, 2}, {0, 3}}));
         }},
        {"duplicate vertices",
         [] {
             // Holds two kinds of repeat: equal neighbours at the front, and a last vertex equal
             // to the first. Both must go, since the ring closes by itself.
             AppPoly p = Poly({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}});
             p.RemoveDuplicateVertices();
             EXPECT_EQ(PolyVertices(p), (Points{{0, 0}, {5, 0}, {5, 5}}));
         }},
        {"equality up to the start vertex",
         [] {
             const AppPoly sq = Poly(kSquare);
             // The same ring begun two vertices later. The direction still counts, as the reversed
             // copy shows, and two empty polygons are not equal.
             EXPECT_TRUE(sq.IsEqual(Poly({{10, 10}, {0, 10}, {0, 0}, {10, 0}})));
             AppPoly reversed = sq;
             reversed.Reverse();
             EXPECT_FALSE(sq.IsEqual(reversed));
             EXPECT_FALSE(AppPoly().IsEqual(AppPoly()));
         }},
        {"record with count 3 and capacity 8",
         [] {
             MemoryRecordStream s(512, 64);
             ASSERT_TRUE(s.OpenWrite());
             // Header record of a polygon: type 5 with the capacity and then the count as 16-bit
             // numbers. The vertices follow as records of their own.
             ASSERT_TRUE(s.BeginRecord(5) && s.PutInt16(8) && s.PutInt16(3) && s.EndRecord());
             for (const AppPoint& p : Points{{1, 2}, {3, 4}, {-5, 6}}) {
                 ASSERT_TRUE(p.Write(&s));
             }
             ASSERT_TRUE(s.Rewind());
             // The caller loads the header record first; Read then takes its fields and fetches
             // the vertex records itself.
             ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
             AppPoly p;
             ASSERT_TRUE(p.Read(&s));
             EXPECT_EQ(PolyVertices(p), (Points{{1, 2}, {3, 4}, {-5, 6}}));
             // The capacity comes from the record and may exceed the count, whereas the bounds are
             // not in the header and have to follow from the vertices.
             EXPECT_EQ(p.GetCapacity(), 8);
             EXPECT_EQ(static_cast<GenRect>(p.GetBounds()), GenRect(-5, 2, 3, 6));
         }},
        {"quarter turn",
         [] {
             AppPoly p = Poly({{10, 0}, {20, 0}, {20, 5}});
             // Angles are in tenths of a degree. About the origin (x, y) becomes (-y, x), so (10,
             // 0) goes to (0, 10) and (20, 5) to (-5, 20).
             p.RotateQuarterTurns({0, 0}, 900);
             EXPECT_EQ(PolyVertices(p)[0], AppPoint(0, 10));
             EXPECT_EQ(static_cast<GenRect>(p.GetBounds()), GenRect(-5, 10, 0, 20));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(AppPolyTest, BlockGrowsByEightAndCopiesKeepTheSourceCapacity) {
    AppPoly p;
    // The ninth vertex no longer fits the first block of 8, which takes the capacity to 16.
    for (int32_t i = 0; i < 9; ++i) {
        ASSERT_TRUE(p.Append({i, i * i}));
    }
    EXPECT_EQ(p.GetCapacity(), 16);
    EXPECT_EQ(static_cast<GenRect>(p.GetBounds()), GenRect(0, 0, 8, 64));
    const AppPoly copy(p);
    EXPECT_EQ(copy.GetCapacity(), 16);
    EXPECT_TRUE(copy.IsEqual(p));
    // Removes (8, 64), so the bounds must shrink to the next highest vertex, 7 * 7 = 49.
    p.RemoveAt(8);
    p.RemoveAt(42);  // ignored
    EXPECT_EQ(p.GetCount(), 8);
    EXPECT_EQ(p.GetBounds().top, 49);
    // SetPoints sizes the block to fit the 4 points exactly. The insert after it finds the block
    // full and adds 8, hence 12.
    p.SetPoints(kSquare);
    EXPECT_EQ(p.GetCapacity(), 4);
    EXPECT_TRUE(p.InsertAt({5, -1}, 1));
    EXPECT_FALSE(p.InsertAt({0, 0}, -1));
    EXPECT_EQ(p.GetCapacity(), 12);
    EXPECT_EQ(p.GetBounds().bottom, -1);
    // Both indices are inclusive, and the source may be the polygon itself: 5 vertices become 7.
    // The next call finds only indices 2 and 3 of the square, appends them and returns false.
    EXPECT_TRUE(p.AppendRange(p, 0, 1));
    EXPECT_FALSE(p.AppendRange(Poly(kSquare), 2, 7));
    EXPECT_EQ(p.GetCount(), 9);  // the two in range were appended
    test::AssertRecorder rec;
    EXPECT_FALSE(p.InsertAt({0, 0}, 100));
    EXPECT_TRUE(rec.Raised("cmn/AppPoly"));
}

TEST(AppPolyTest, AppendingItsOwnVertexAcrossAGrowthKeepsTheVertex) {
    AppPoly poly;
    for (int32_t i = 0; i < 8; ++i) {
        poly.Append({i, 10 * i});
    }
    ASSERT_EQ(poly.GetCount(), poly.GetCapacity());  // the next append grows the block
    // The argument may refer into the block that this call replaces, so its value has to be taken
    // before the old block goes.
    ASSERT_TRUE(poly.Append(poly[3]));
    EXPECT_EQ(poly[8], AppPoint(3, 30));
}

TEST(AppPolyTest, RecordRoundTripAndRefusedCounts) {
    // The limits of int32_t must survive the trip through the record unchanged.
    const AppPoly written = Poly({{INT32_MIN, 7}, {INT32_MAX, -7}, {0, INT32_MAX}});
    MemoryRecordStream s(512, 64);
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(written.Write(&s));
    struct Header {
        int16_t capacity;
        int16_t count;
    };
    // Headers that must be refused: a capacity below the count, a negative capacity and a negative
    // count.
    for (const Header h : {Header{2, 3}, Header{-1, 0}, Header{4, -2}}) {
        ASSERT_TRUE(s.BeginRecord(5) && s.PutInt16(h.capacity) && s.PutInt16(h.count) &&
                    s.EndRecord());
        // Three vertex records follow each bad header, so the stream has the same layout whichever
        // header was refused and the read loop below can skip them.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(AppPoint(i, i).Write(&s));
        }
    }
    // A vertex record of another type ends the read.
    ASSERT_TRUE(s.BeginRecord(5) && s.PutInt16(4) && s.PutInt16(2) && s.EndRecord());
    ASSERT_TRUE(AppPoint(1, 1).Write(&s));
    // Two numbers like those of a vertex, but under type 3: the type decides, not the content.
    ASSERT_TRUE(s.BeginRecord(3) && s.PutInt32(0) && s.PutInt32(0) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());

    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    AppPoly read;
    ASSERT_TRUE(read.Read(&s));
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(read.GetCapacity(), written.GetCapacity());
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        AppPoly bad;
        // A bad header must be refused before any vertex is fetched. If Read had taken some of the
        // three records, the loop below would run into the next header.
        EXPECT_FALSE(bad.Read(&s)) << k;
        EXPECT_EQ(bad.GetCount(), 0);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        }
    }
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    AppPoly partial;
    // The count says 2 but the second record has the wrong type. The read fails and the vertex
    // already read stays in the polygon.
    EXPECT_FALSE(partial.Read(&s));
    EXPECT_EQ(PolyVertices(partial), (Points{{1, 1}}));

    test::AssertRecorder rec;
    EXPECT_FALSE(AppPoly().Read(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/AppPoly"));
}

TEST(AppPolyTest, WriteRefusesRingsBeyondTheRecordRange) {
    AppPoly big;
    // The header stores the count in 16 bits, at most 32767. 40000 would turn negative there, so
    // Write has to refuse the ring.
    Points points(40000);
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = AppPoint(static_cast<int32_t>(i), static_cast<int32_t>(i % 7));
    }
    big.SetPoints(points);
    MemoryRecordStream s(4096, 64);
    ASSERT_TRUE(s.OpenWrite());
    EXPECT_FALSE(big.Write(&s));
}

TEST(AppPolyTest, RectangleSegmentAndPolygonTests) {
    const AppPoly sq = Poly(kSquare);
    const AppPoly notch = Poly(kNotch);
    // Corner order is left, bottom, right, top.
    auto rect = [](int32_t l, int32_t b, int32_t r, int32_t t) {
        return AppRect(AppRect::kCorners, l, b, r, t);
    };
    // Touching at a single point already counts as intersecting.
    EXPECT_TRUE(sq.IntersectsRect(rect(10, 10, 20, 20)));      // shared corner
    EXPECT_TRUE(sq.IntersectsRect(rect(2, 2, 3, 3)));          // inside
    EXPECT_TRUE(sq.IntersectsRect(rect(-5, -5, 15, 15)));      // around
    // No corner of either figure lies in the other here, so testing corners alone would miss it;
    // the edges have to be compared as well.
    EXPECT_TRUE(sq.IntersectsRect(rect(-5, 4, 15, 6)));        // crossing band
    // The rectangle lies within the bounds of the U, so the bounds alone cannot settle the answer.
    EXPECT_FALSE(notch.IntersectsRect(rect(12, 12, 18, 30)));  // in the notch
    EXPECT_FALSE(sq.IntersectsRect(rect(11, 0, 20, 10)));
    // The distance is inclusive: (12, 5) is exactly 2 away from the side x = 10, and (13, 5) is 3
    // away.
    EXPECT_TRUE(sq.ContainsPointWithin({12, 5}, 2));
    EXPECT_FALSE(sq.ContainsPointWithin({13, 5}, 2));

    // The segment across the notch lies within the U's bounds but enters its interior.
    EXPECT_TRUE(notch.SegmentEntersInterior({15, 15}, {5, 15}, false));
    EXPECT_FALSE(notch.SegmentEntersInterior({12, 15}, {18, 15}, false));
    EXPECT_FALSE(notch.SegmentEntersInterior({10, 20}, {20, 20}, false));  // closes the notch
    EXPECT_TRUE(sq.SegmentEntersInterior({0, 0}, {10, 10}, false));        // the diagonal
    EXPECT_FALSE(sq.SegmentEntersInterior({0, 0}, {10, 0}, false));        // along an edge
    EXPECT_FALSE(sq.SegmentEntersInterior({0, 0}, {-5, -5}, false));
    EXPECT_TRUE(sq.SegmentEntersInterior({5, 5}, {6, 6}, false));
    // The flag leaves out a segment that lies wholly inside without reaching the outline. A
    // diagonal from corner to corner still counts with the flag set, as the test of extreme
    // coordinates shows.
    EXPECT_FALSE(sq.SegmentEntersInterior({5, 5}, {6, 6}, true));  // wholly inside
    AppPoly clockwise = sq;
    clockwise.Reverse();
    // The answer must not depend on the direction of the ring, and the test must not turn the
    // polygon round for good.
    EXPECT_TRUE(clockwise.SegmentEntersInterior({0, 0}, {10, 10}, false));
    EXPECT_EQ(PolyVertices(clockwise)[0], AppPoint(0, 10));  // left as it was

    EXPECT_TRUE(sq.SegmentTouches({10, 5}, {20, 5}));
    EXPECT_FALSE(sq.SegmentTouches({11, 5}, {20, 5}));
    EXPECT_TRUE(sq.IsSegmentWithin({0, 0}, {10, 10}));
    // Both ends lie in the arms of the U, but the middle passes through the notch between x = 10
    // and x = 20, so checking the ends is not enough.
    EXPECT_FALSE(notch.IsSegmentWithin({5, 15}, {25, 15}));
    EXPECT_TRUE(sq.IsPolygonInside(Poly({{2, 2}, {8, 2}, {5, 8}})));
    // (0, 2) lies on the left side. That rules out IsPolygonInside, which wants the outline clear,
    // but not IsPolygonWithin.
    EXPECT_FALSE(sq.IsPolygonInside(Poly({{0, 2}, {8, 2}, {5, 8}})));
    EXPECT_TRUE(sq.IsPolygonWithin(Poly({{0, 2}, {8, 2}, {5, 8}})));

    EXPECT_TRUE(sq.Overlaps(Poly({{10, 10}, {20, 10}, {20, 20}})));  // a shared corner touches
    // The shared corner makes the polygons overlap without an edge passing through the interior,
    // so the two tests differ here.
    EXPECT_FALSE(sq.EdgesEnterInterior(Poly({{10, 10}, {20, 10}, {20, 20}})));
    EXPECT_TRUE(sq.EdgesEnterInterior(Poly({{5, 5}, {20, 5}, {20, 20}})));
    EXPECT_FALSE(notch.Overlaps(Poly({{12, 12}, {18, 12}, {15, 18}})));
    EXPECT_FALSE(notch.EdgesEnterInterior(Poly({{12, 12}, {18, 12}, {15, 18}})));

    AppPoint a, b;
    // The edge found is the left side, given in ring order, so a is (0, 10) and not the lower end.
    // With the flag false the same point finds no edge.
    EXPECT_TRUE(sq.FindEdgeAt(a, b, true, {0, 5}));
    EXPECT_EQ(a, AppPoint(0, 10));
    EXPECT_FALSE(sq.FindEdgeAt(a, b, false, {0, 5}));
    AppPoint v;
    int32_t index = -1;
    // (9, 11) is 1 away from (10, 10) along either axis but about 1.41 in a straight line, and a
    // tolerance of 1 still finds it. The tolerance is therefore no straight-line distance.
    EXPECT_TRUE(sq.FindVertexNear(v, index, {9, 11}, 1));
    EXPECT_EQ(index, 2);
}

TEST(AppPolyTest, ExtremeCoordinatesStayDefined) {
    // The sides are 2^32 - 1 long, so their products come close to 2^64 and no longer fit a signed
    // 64-bit integer. Orientation and hit tests must still give the right answer.
    const AppPoly whole = Poly({{INT32_MIN, INT32_MIN},
                                {INT32_MAX, INT32_MIN},
                                {INT32_MAX, INT32_MAX},
                                {INT32_MIN, INT32_MAX}});
    EXPECT_FALSE(whole.IsClockwise());
    EXPECT_TRUE(whole.IsInside({0, 0}));
    EXPECT_TRUE(whole.ContainsPoint({INT32_MAX, 0}));
    const AppPoly notch = Poly({{INT32_MIN, INT32_MIN},
                                {INT32_MAX, INT32_MIN},
                                {INT32_MAX, INT32_MAX},
                                {0, 0},
                                {INT32_MIN, INT32_MAX}});
    EXPECT_TRUE(notch.IsInside({INT32_MAX - 1, 0}));
    // Just above the vertex (0, 0), so between the two slopes and outside.
    EXPECT_FALSE(notch.IsInside({0, 1000}));
    EXPECT_TRUE(whole.SegmentEntersInterior({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, true));

    AppPoly p = whole;
    // The image of INT32_MIN would lie far beyond INT32_MAX and is held at the limit. The whole
    // ring therefore ends up at x = INT32_MAX, which is what the left bound shows; Translate below
    // wraps instead.
    p.MirrorAboutX({INT32_MAX, 0});
    EXPECT_EQ(p.GetBounds().left, INT32_MAX);
    p = whole;
    p.RotateQuarterTurns({INT32_MAX, INT32_MAX}, 1800);
    EXPECT_EQ(p.GetBounds().left, INT32_MAX);
    p.Translate(1, 1);  // wraps, never undefined
    test::AssertRecorder rec;
    // 450 is no multiple of 900, so there is no exact quarter turn to make and an assertion is
    // raised.
    p.RotateQuarterTurns({0, 0}, 450);
    EXPECT_TRUE(rec.Raised("cmn/AppPoly"));
    EXPECT_FALSE(AppPoly().IsClockwise());
}

}  // namespace
