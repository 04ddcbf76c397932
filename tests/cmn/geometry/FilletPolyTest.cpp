/*
 * Rounds the corners of polygons and checks the result at each stage: the single fillet, the
 * outline, editing, records, grips and text. A corner and its radius go into a descriptor, which
 * the rebuild completes with an arc, two tangent points and a direction flag. The outline is then
 * drawn from the descriptors, with the tolerance setting how closely it follows the arcs. Corners
 * and descriptors share their indices, so inserting, removing and reversing must change both lists
 * together. Radii have to be set before the rebuild, because a fillet takes length from the edges
 * it shares with its neighbours.
 */
#include "cmn/geometry/FilletPoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using Descriptor = FilletPoly::FilletDescriptor;
using Points = std::vector<AppPoint>;
using test::PointsOf;

// Counterclockwise with sides of 100. Index 1 is the corner (100, 0), the one most tests round.
const Points kFilletSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Corners with the given radii (the default tolerance), rebuilt.
FilletPoly Filleted(const Points& corners, const std::vector<int32_t>& radii) {
    FilletPoly poly;
    poly.SetPolygon(AppPoly(corners));
    // The list may be shorter than the ring or empty; corners beyond it keep the default radius.
    for (size_t i = 0; i < radii.size(); ++i) {
        poly.SetCornerRadius(static_cast<int32_t>(i), radii[i]);
    }
    poly.Rebuild();
    return poly;
}

TEST(FilletPolyTest, FilletOfACounterclockwiseCorner) {
    Descriptor d;
    d.corner = AppPoint(100, 0);
    d.radius = 10;
    // Corner and radius must be set beforehand; the call fills in the rest from the previous and
    // the next corner. At a right angle the tangent points lie one radius from the corner, and the
    // centre lies one radius inward from both edges.
    FilletPoly::ComputeCornerFillet(d, {0, 0}, {100, 100});
    EXPECT_EQ(d.arc.centre, AppPoint(90, 10));
    EXPECT_EQ(d.previousTangent, AppPoint(90, 0));
    EXPECT_EQ(d.nextTangent, AppPoint(100, 10));
    // Seen from the centre (90, 10), the tangent point (90, 0) lies at 270 degrees and (100, 10)
    // at 0, in tenths of a degree. The arc thus runs counterclockwise, the way of the ring, and
    // needs no reversal.
    EXPECT_EQ(d.arc.GetStartAngle(), 2700);
    EXPECT_EQ(d.arc.GetEndAngle(), 0);
    EXPECT_FALSE(d.reversed);
    EXPECT_TRUE(d.IsFilleted());
}

TEST(FilletPolyTest, AClockwiseCornerRunsItsArcReversed) {
    // The inner corner of an L turns clockwise.
    Descriptor d;
    d.corner = AppPoint(100, 100);
    d.radius = 20;
    FilletPoly::ComputeCornerFillet(d, {100, 0}, {200, 100});
    // From (100, 80) to (120, 100) about (120, 80) the path goes from 180 down to 90 degrees,
    // which is clockwise. The flag records that the outline has to pass the arc backwards.
    EXPECT_TRUE(d.reversed);
    EXPECT_EQ(d.arc.centre, AppPoint(120, 80));
    EXPECT_EQ(d.previousTangent, AppPoint(100, 80));
    EXPECT_EQ(d.nextTangent, AppPoint(120, 100));
}

TEST(FilletPolyTest, CornersThatStaySharp) {
    struct Case {
        const char* what;
        int32_t radius;
        AppPoint previous;
        AppPoint next;
    };
    const Case cases[] = {
        {"radius 0", 0, {0, 0}, {100, 100}},
        {"the fillet does not fit the shorter edge", 30, {80, 0}, {100, 100}},
        {"edges within a degree of straight", 10, {0, 0}, {200, 1}},
        {"edges folding back", 10, {0, 0}, {0, 1}},
    };
    for (const Case& c : cases) {
        Descriptor d;
        d.corner = AppPoint(100, 0);
        d.radius = c.radius;
        FilletPoly::ComputeCornerFillet(d, c.previous, c.next);
        EXPECT_FALSE(d.IsFilleted()) << c.what;
        // Without a fillet the tangent point falls back onto the corner, so code that joins
        // tangent points still gets a closed ring.
        EXPECT_EQ(d.nextTangent, d.corner) << c.what;
    }
}

TEST(FilletPolyTest, OutlineFollowsTheFillets) {
    FilletPoly poly = Filleted(kFilletSquare, {0, 20, 0, 0});
    poly.SetTolerance(1);
    const AppPoly& outline = poly.GetOutline();
    const Points points = PointsOf(outline);
    // A fillet replaced by a single chord would give 5 points, so more than 6 proves that the arc
    // was divided.
    EXPECT_GT(outline.GetCount(), 6);
    EXPECT_EQ(std::find(points.begin(), points.end(), AppPoint(100, 0)), points.end());
    EXPECT_EQ(points[1], AppPoint(80, 0));  // the arc starts at the previous tangent point
    for (const AppPoint& p : points) {
        // Picks the points strictly between the two tangent points. They must lie on the circle of
        // radius 20 about (80, 20), give or take one unit for rounding.
        if (p.x > 80 && p.y < 20) {
            EXPECT_NEAR(std::hypot(p.x - 80.0, p.y - 20.0), 20.0, 1.0) << p.x << "," << p.y;
        }
    }
    // Tolerance 0 keeps even a filleted corner sharp in the outline.
    poly.SetTolerance(0);
    // The tolerance changes the outline alone; the descriptor keeps its fillet.
    EXPECT_TRUE(poly.GetDescriptors()[1].IsFilleted());
    EXPECT_EQ(PointsOf(poly.GetOutline()), kFilletSquare);
}

TEST(FilletPolyTest, NeighbouringFilletsSeeEachOthersTangentPoints) {
    // Corner 1 takes 60 of the right edge, leaving corner 2 too little for its own 60.
    FilletPoly poly = Filleted(kFilletSquare, {0, 60, 60, 0});
    EXPECT_TRUE(poly.GetDescriptors()[1].IsFilleted());
    EXPECT_EQ(poly.GetDescriptors()[1].nextTangent, AppPoint(100, 60));
    EXPECT_FALSE(poly.GetDescriptors()[2].IsFilleted());
    // The last corner sees the first fillet's previous tangent point after it.
    FilletPoly wrap = Filleted(kFilletSquare, {60, 0, 0, 60});
    EXPECT_TRUE(wrap.GetDescriptors()[0].IsFilleted());
    EXPECT_FALSE(wrap.GetDescriptors()[3].IsFilleted());
}

TEST(FilletPolyTest, EditingKeepsCornersAndDescriptorsInStep) {
    FilletPoly poly;
    // Set before the polygon, so that the new descriptors take it over as their radius.
    poly.SetDefaultRadius(10);
    poly.SetPolygon(AppPoly(kFilletSquare));
    EXPECT_EQ(poly.GetDescriptors().size(), 4u);
    EXPECT_EQ(poly.GetDescriptors()[2].radius, 10);
    EXPECT_EQ(poly.GetDescriptors()[2].tolerance, FilletPoly::kDefaultTolerance);
    // Goes in before index 1 and moves the later corners up by one, so index 3 below is the former
    // (100, 100).
    ASSERT_TRUE(poly.InsertCorner({50, -20}, 1));
    ASSERT_TRUE(poly.SetCorner({110, 110}, 3));
    EXPECT_EQ(poly.GetDescriptors()[3].corner, AppPoint(110, 110));
    EXPECT_FALSE(poly.SetCorner({1, 1}, 9));
    EXPECT_FALSE(poly.InsertCorner({1, 1}, 9));
    poly.RemoveCorner(1);
    poly.RemoveLastCorner();
    // An index out of range is ignored: 5 corners less the two valid removals leave 3.
    poly.RemoveCorner(-1);
    EXPECT_EQ(poly.GetCount(), 3);
    EXPECT_EQ(poly.GetDescriptors().size(), 3u);
    // Removing down to two corners leaves no fillet behind.
    poly.RemoveLastCorner();
    for (const Descriptor& d : poly.GetDescriptors()) {
        EXPECT_FALSE(d.IsFilleted());
    }
    EXPECT_EQ(poly.GetOutline().GetCount(), 2);
}

TEST(FilletPolyTest, ARepeatedClosingCornerSitsOutTheRebuild) {
    FilletPoly poly =
        Filleted({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 100}}, {20, 20, 20, 20, 20});
    ASSERT_EQ(poly.GetCount(), 5);
    EXPECT_FALSE(poly.GetDescriptors()[4].IsFilleted());
    // The repeated corner has no edge of its own to round. It stays in the list, so that the
    // indices still match, but loses the 20 set for it.
    EXPECT_EQ(poly.GetDescriptors()[4].radius, poly.GetDefaultRadius());
    EXPECT_TRUE(poly.GetDescriptors()[3].IsFilleted());  // filleted against corner 0
}

TEST(FilletPolyTest, DraggingTheRadius) {
    FilletPoly poly = Filleted({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {});
    // The point stands 50 away from both edges of the corner, so it is the centre of a fillet with
    // radius 50.
    ASSERT_TRUE(poly.SetRadiusFromPoint(1, {950, 50}, 0));
    EXPECT_EQ(poly.GetDescriptors()[1].radius, 50);
    EXPECT_TRUE(poly.GetDescriptors()[1].IsFilleted());
    ASSERT_TRUE(poly.SetRadiusFromPoint(1, {900, 100}, 30));
    EXPECT_EQ(poly.GetDescriptors()[1].radius, 90);  // 100 cut to a multiple of 30
    // A radius too large for the edges would drop the fillet: refused, radius kept.
    EXPECT_FALSE(poly.SetRadiusFromPoint(1, {-500, 1500}, 0));
    EXPECT_EQ(poly.GetDescriptors()[1].radius, 90);
    EXPECT_TRUE(poly.GetDescriptors()[1].IsFilleted());
    // Onto the corner itself: radius 0, no fillet.
    ASSERT_TRUE(poly.SetRadiusFromPoint(1, {1000, 0}, 0));
    EXPECT_EQ(poly.GetDescriptors()[1].radius, 0);
    EXPECT_FALSE(poly.GetDescriptors()[1].IsFilleted());
}

TEST(FilletPolyTest, TransformsMoveCornersFilletsAndOutline) {
    FilletPoly poly = Filleted(kFilletSquare, {0, 20, 0, 0});
    poly.Translate(1000, 0);
    EXPECT_EQ(poly[1], AppPoint(1100, 0));
    EXPECT_EQ(poly.GetDescriptors()[1].arc.centre, AppPoint(1080, 20));
    EXPECT_EQ(poly.GetOutline().GetBounds().left, 1000);
    // A quarter turn about (1000, 0): the corner at offset (100, 0) goes to (0, 100), and the
    // arc's centre at offset (80, 20) goes to (-20, 80).
    poly.Rotate(AppPoint(1000, 0), 900);
    EXPECT_EQ(poly.GetDescriptors()[1].corner, AppPoint(1000, 100));
    EXPECT_EQ(poly.GetDescriptors()[1].arc.centre, AppPoint(980, 80));
    // Mirrors x and leaves y alone. After the turn the ring spans x from 900 to 1000, so its right
    // bound becomes -900.
    poly.Mirror(AppPoint(0, 0));
    EXPECT_EQ(poly.GetDescriptors()[1].corner, AppPoint(-1000, 100));
    EXPECT_EQ(poly.GetOutline().GetBounds().right, -900);
    // Reversing the orientation reverses the descriptors with the corners.
    FilletPoly square = Filleted(kFilletSquare, {0, 20, 0, 0});
    square.MakeClockwise();
    EXPECT_TRUE(square.IsClockwise());
    EXPECT_TRUE(square.GetOutline().IsClockwise());
    // Reversing four corners moves index 1 to index 2, and the radius must move with it.
    EXPECT_EQ(square.GetDescriptors()[2].radius, 20);
    EXPECT_EQ(square.GetDescriptors()[2].corner, square[2]);
}

TEST(FilletPolyTest, RecordsRoundTripAndRejectBadCounts) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    FilletPoly poly = Filleted(kFilletSquare, {0, 20, 0, 30});
    poly.SetDefaultRadius(5);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(poly.Write(&stream));
    FilletPoly plain;
    plain.SetPlainPolygon(AppPoly(kFilletSquare));
    ASSERT_TRUE(plain.Write(&stream));
    // Writes a header by hand with a descriptor count of choice, followed by the corners but no
    // descriptors.
    auto header = [&stream](int32_t count) {
        stream.BeginRecord(FilletPoly::kRecordType);
        stream.PutInt32(0);
        stream.PutInt32(100);
        stream.PutInt32(count);
        stream.EndRecord();
        AppPoly(kFilletSquare).Write(&stream);
    };
    header(0);  // an older polygon without descriptors
    header(3);  // fewer descriptors than corners
    header(-2);
    ASSERT_TRUE(stream.Rewind());

    // Read expects its header record to be loaded already, and the records come back in the order
    // they were written.
    auto readNext = [&stream](FilletPoly& into) {
        return stream.ReadRecord(FilletPoly::kRecordType) && into.Read(&stream);
    };
    FilletPoly read;
    ASSERT_TRUE(readNext(read));
    EXPECT_TRUE(read.IsFilletEditing());
    EXPECT_EQ(read.GetDefaultRadius(), 5);
    ASSERT_EQ(read.GetDescriptors().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Descriptor& a = read.GetDescriptors()[i];
        const Descriptor& b = poly.GetDescriptors()[i];
        EXPECT_EQ(a.radius, b.radius);
        EXPECT_EQ(a.nextTangent, b.nextTangent);
        EXPECT_EQ(a.previousTangent, b.previousTangent);
        EXPECT_TRUE(a.arc.IsEqual(b.arc));
        EXPECT_EQ(a.reversed, b.reversed);
    }
    // Equal descriptors are not enough: the outline is compared too, since it also depends on the
    // tolerance.
    EXPECT_EQ(PointsOf(read.GetOutline()), PointsOf(poly.GetOutline()));

    FilletPoly readPlain;
    ASSERT_TRUE(readNext(readPlain));
    EXPECT_TRUE(readPlain.IsFilletEditing());  // descriptors were stored
    FilletPoly older;
    ASSERT_TRUE(readNext(older));
    EXPECT_FALSE(older.IsFilletEditing());
    // Descriptors missing from the record are made up to one per corner, so that code indexing
    // them by corner still works, while the outline stays sharp.
    EXPECT_EQ(older.GetDescriptors().size(), 4u);
    EXPECT_EQ(PointsOf(older.GetOutline()), kFilletSquare);
    FilletPoly shortList;
    EXPECT_FALSE(readNext(shortList));
    FilletPoly negative;
    EXPECT_FALSE(readNext(negative));
}

class FilletHandles : public test::PolyDrawTest {};

TEST_F(FilletHandles, CornerMidpointAndFilletGrips) {
    FilletPoly poly = Filleted({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, {0, 2000, 0, 0});
    MorvelArray list;
    ASSERT_TRUE(poly.CreateHandles(list));
    // Three grips per corner, in the order corner, midpoint of the edge to the next corner,
    // fillet. Corner i therefore starts at 3 * i, and the fillet grip of corner 1 is number 5.
    ASSERT_EQ(list.GetCount(), 12);
    auto handle = [&list](int32_t i) {
        return static_cast<FilletPoly::FilletHandle*>(HandleNo(&list, i));
    };
    EXPECT_EQ(handle(0)->GetKind(), FilletPoly::FilletHandle::kCorner);
    EXPECT_EQ(handle(1)->GetKind(), FilletPoly::FilletHandle::kEdgeMidpoint);
    EXPECT_EQ(handle(1)->GetPoint(), AppPoint(5000, 0));
    // A sharp corner's grip lies on its bisector, half a caption height (in world units) out.
    EXPECT_EQ(handle(2)->GetKind(), FilletPoly::FilletHandle::kFillet);
    const double out = GetCaptionHeight() / 2 * 100.0;
    // The bisector at (0, 0) runs at 45 degrees into the square, so both coordinates are the
    // distance times 0.7071.
    EXPECT_NEAR(handle(2)->GetPoint().x, out * std::cos(M_PI / 4), 1.0);
    EXPECT_NEAR(handle(2)->GetPoint().y, out * std::sin(M_PI / 4), 1.0);
    // A filleted corner's grip stands on the arc's centre.
    EXPECT_EQ(handle(5)->GetPoint(), AppPoint(8000, 2000));
    EXPECT_EQ(handle(5)->GetCornerIndex(), 1);
    window.dc.Clear();
    handle(5)->Draw();
    // Drawn in xor mode, so that drawing a grip a second time takes it off the screen again.
    EXPECT_TRUE(Logged("SetRop xor")) << Log();
    EXPECT_FALSE(Logged("Polygon")) << Log();
    // The list holds plain pointers and the caller owns the grips, so they are deleted one by one.
    // This also empties the list for its second use below.
    while (list.GetCount() > 0) {
        delete static_cast<Handle*>(list.PopLast());
    }
    // Without fillet editing only corner and midpoint grips.
    FilletPoly plain;
    plain.SetRect({0, 0}, {10000, 10000});
    EXPECT_FALSE(plain.IsFilletEditing());
    ASSERT_TRUE(plain.CreateHandles(list));
    EXPECT_EQ(list.GetCount(), 8);
    while (list.GetCount() > 0) {
        delete static_cast<Handle*>(list.PopLast());
    }
}

TEST(FilletPolyTest, TextForm) {
    test::ScopedMilConfig config;
    // 2540 units make one mil, so the radius of 254 appears as 0.1mil in the text.
    FilletPoly poly = Filleted({{0, 0}, {2540, 0}, {0, 2540}}, {0, 254, 0});
    test::TextCollector out;
    ASSERT_TRUE(poly.WriteVertices(&out, nullptr));
    EXPECT_EQ(out.out,
              "(FILLETS (CHORDHEIGHT 5.0mil)\n"
              "(FILLETDESC (PT 0.0mil 0.0mil) (RADIUS 0.0mil) )\n"
              "(FILLETDESC (PT 1.0mil 0.0mil) (RADIUS 0.1mil) )\n"
              "(FILLETDESC (PT 0.0mil 1.0mil) (RADIUS 0.0mil) )\n"
              ")\n");
    // The indentation raised for the nested lines must be taken back, or whatever is written next
    // would be shifted.
    EXPECT_EQ(out.GetIndentLevel(), 0);
    // Lets the output fail at eight different places, from the first write on; a failure at any of
    // them must reach the caller.
    for (int allowed = 0; allowed < 8; ++allowed) {
        test::TextCollector failing;
        failing.failAfter = allowed;
        EXPECT_FALSE(poly.WriteVertices(&failing, nullptr)) << allowed;
    }
    test::AssertRecorder rec;
    EXPECT_FALSE(poly.WriteVertices(nullptr, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/FilletPoly"));
}

}  // namespace
