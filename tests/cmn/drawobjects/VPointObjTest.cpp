/*
 * Checks the behaviour that point objects share, using MarkObj, a small object that logs its
 * drawing calls as letters. One point and a symbol size determine the bounds, and the tests follow
 * them through hit tests, transforms, dragging, moving and records. Dragging and moving both run
 * as begin, step and end; dragging draws at each stage, moving does not.
 */
#include "cmn/drawobjects/VPointObj.h"

#include <gtest/gtest.h>

#include "cmn/database/Design.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::MarkObj;

TEST(VPointObjTest, BoundsAreTheSymbolSquare) {
    struct Case {
        int32_t size;
        AppRect expected;
    };
    // The lower corner is the point minus size / 2, and the upper one is that plus the size. For
    // 51 this is 100 - 25 = 75 and 75 + 51 = 126, so an odd size reaches one unit further up. For
    // -51 the division rounds towards zero: 100 + 25 = 125 and 125 - 51 = 74, which is then put in
    // order.
    const Case cases[] = {
        {51, AppRect(AppRect::kCorners, 75, 75, 126, 126)},
        {50, AppRect(AppRect::kCorners, 75, 75, 125, 125)},
        {0, AppRect(AppRect::kCorners, 100, 100, 100, 100)},
        {-51, AppRect(AppRect::kCorners, 74, 74, 125, 125)},  // corners swapped
    };
    for (const Case& c : cases) {
        MarkObj obj({100, 100}, c.size);
        EXPECT_EQ(obj.GetBounds(), c.expected) << c.size;
    }
}

TEST(VPointObjTest, HitTestsIncludeTheEdges) {
    MarkObj obj({100, 100}, 51);
    EXPECT_TRUE(obj.ContainsPoint({75, 75}));
    EXPECT_TRUE(obj.ContainsPoint({126, 126}));
    EXPECT_FALSE(obj.ContainsPoint({127, 100}));
    // The rectangle and the square share just the point (126, 75) and the edges that meet there,
    // which is enough for a hit.
    EXPECT_TRUE(obj.HitTestRect(AppRect(AppRect::kCorners, 126, 0, 200, 75)));
    EXPECT_FALSE(obj.HitTestRect(AppRect(AppRect::kCorners, 127, 0, 200, 200)));
    AppPoly outline;
    // Added beforehand to show that GetOutline empties the polygon while still returning true.
    outline.Append({1, 1});
    EXPECT_TRUE(obj.GetOutline(outline, 10, 0, 1));
    EXPECT_EQ(outline.GetCount(), 0);
}

TEST(VPointObjTest, EqualityNeedsTheSameKindAndPoint) {
    // The last argument is the kind. It has to agree for two objects to be equal, while the size
    // of 10 or 20 does not matter.
    MarkObj pick({5, 5}, 10, 18);
    MarkObj samePick({5, 5}, 20, 18);
    MarkObj glue({5, 5}, 10, 17);
    MarkObj elsewhere({5, 6}, 10, 18);
    EXPECT_TRUE(pick.IsEqual(&samePick));
    EXPECT_FALSE(pick.IsEqual(&glue));
    EXPECT_FALSE(pick.IsEqual(&elsewhere));
    test::AssertRecorder rec;
    // Null counts as unequal and is reported as well.
    EXPECT_FALSE(pick.IsEqual(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/VPointObj"));
}

TEST(VPointObjTest, TransformsMoveThePointAndItsBounds) {
    MarkObj obj({100, 0}, 10);
    AppPoint origin(0, 0);
    // A quarter turn counterclockwise takes (100, 0) to (0, 100). The bounds follow at once: left
    // is 0 - 10 / 2 = -5.
    obj.Rotate90(&origin, 0);
    EXPECT_EQ(obj.GetPoint(), AppPoint(0, 100));
    EXPECT_EQ(obj.GetBounds().left, -5);
    obj.Rotate(1800, nullptr, 0);  // no centre: nothing
    EXPECT_EQ(obj.GetPoint(), AppPoint(0, 100));
    obj.Translate({10, -20}, 0);
    EXPECT_EQ(obj.GetPoint(), AppPoint(10, 80));
    AppPoint centre(50, 0);
    // The flip mirrors x about the centre and keeps y: 2 x 50 - 10 = 90.
    obj.Flip(&centre, 0);
    EXPECT_EQ(obj.GetPoint(), AppPoint(90, 80));
    EXPECT_EQ(obj.GetFlipped(), 1);
    obj.Flip(nullptr, 0);  // no centre: only the flipped state toggles
    EXPECT_EQ(obj.GetPoint(), AppPoint(90, 80));
    EXPECT_EQ(obj.GetFlipped(), 0);
    // A flipped state other than 0 or 1 also toggles to 0, so the toggle asks whether it is set
    // and does not count.
    obj.SetFlipped(3);
    obj.Flip(nullptr, 0);
    EXPECT_EQ(obj.GetFlipped(), 0);
    AppPoint ref;
    EXPECT_TRUE(obj.GetReferencePoint(ref));
    EXPECT_EQ(ref, AppPoint(90, 80));
}

TEST(VPointObjTest, DraggingDrawsInXorAndEndsErased) {
    MarkObj obj({0, 0}, 10);
    obj.BeginDrag({10, 10});
    obj.DragTo({20, 20});
    obj.EndDrag({30, 30});
    // Each erase while dragging draws the XOR picture again.
    EXPECT_EQ(obj.log, "XXXX");
    EXPECT_FALSE(obj.IsDragging());
    EXPECT_EQ(obj.GetPoint(), AppPoint(30, 30));
    obj.Erase();
    obj.Draw(0, 0);
    // Outside a drag, erasing and drawing are separate operations again, logged as E and D.
    EXPECT_EQ(obj.log, "XXXXED");
    // A hidden object skips erasing as well as drawing, so it has to be erased before it is
    // hidden.
    obj.SetVisibility(0);
    obj.Draw(0, 0);
    obj.Erase();
    EXPECT_EQ(obj.log, "XXXXED");
}

TEST(VPointObjTest, MovingChangesThePositionWithoutDrawing) {
    MarkObj obj({0, 0}, 10);
    EXPECT_TRUE(obj.BeginMove({0, 0}, {}, nullptr));
    EXPECT_TRUE(obj.MoveBy({}, {5, 5}, nullptr));
    // EndMove adds its own offset to that of MoveBy: (5, 5) and (1, 2) give (6, 7).
    EXPECT_TRUE(obj.EndMove({}, {1, 2}, nullptr));
    EXPECT_EQ(obj.GetPoint(), AppPoint(6, 7));
    EXPECT_FALSE(obj.IsDragging());
    EXPECT_EQ(obj.log, "");

    test::AssertRecorder rec;
    obj.MoveBy({}, {1, 1}, nullptr);  // not moving: reported, goes on
    obj.DragTo({0, 0});
    // One report for each of the two calls. DragTo sets the point outright, so the shift made by
    // MoveBy no longer shows.
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_EQ(obj.GetPoint(), AppPoint(0, 0));
}

TEST(VPointObjTest, RecordsRoundTripAndNeedTheBaseRecord) {
    Design design;
    test::ScopedCurrentContext context(nullptr, nullptr, &design);
    MarkObj obj({-7, 9}, 10);
    obj.SetLayer(3);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(obj.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    // The caller opens the point record, and Read goes on from there to the base record behind it.
    ASSERT_TRUE(stream.ReadRecord(4));
    MarkObj read;
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetPoint(), AppPoint(-7, 9));
    EXPECT_EQ(read.GetLayer(), 3);
    EXPECT_EQ(read.GetBounds(), obj.GetBounds());

    test::MemoryRecordStream bad;
    bad.OpenWrite();
    AppPoint(1, 2).Write(&bad);
    AppRect().Write(&bad);  // a bounds record where the base record belongs
    bad.Rewind();
    ASSERT_TRUE(bad.ReadRecord(4));
    // The point itself is readable. The failure comes from the type of the record that follows it.
    EXPECT_FALSE(read.Read(&bad));
}

}  // namespace
