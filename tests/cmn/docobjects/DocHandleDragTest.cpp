// The corner rule of handle drags: each corner follows the cursor outward and inward with the
// opposite corner fixed and the aspect kept, also for a drag of equal x and y movement.
#include "cmn/docobjects/DocHandleDrag.h"

#include <gtest/gtest.h>

namespace {

TEST(DocHandleDragTest, EachCornerScalesTheBoxAboutTheOppositeOne) {
    // A box 400 wide and 200 high; aspect 2.
    const AppRect box(AppRect::kCorners, 1000, 1000, 1400, 1200);
    struct Case {
        int32_t handle;
        AppPoint start;
        AppPoint delta;  // cursor movement
        AppRect expected;
    };
    const Case cases[] = {
        // Doubled along x, along y, and by an equal movement of both.
        {1, {1000, 1200}, {-400, 0}, AppRect(AppRect::kCorners, 600, 1000, 1400, 1400)},
        {1, {1000, 1200}, {0, 200}, AppRect(AppRect::kCorners, 600, 1000, 1400, 1400)},
        {2, {1400, 1200}, {400, 0}, AppRect(AppRect::kCorners, 1000, 1000, 1800, 1400)},
        {2, {1400, 1200}, {0, 200}, AppRect(AppRect::kCorners, 1000, 1000, 1800, 1400)},
        {2, {1400, 1200}, {200, 200}, AppRect(AppRect::kCorners, 1000, 1000, 1800, 1400)},
        {3, {1400, 1000}, {400, 0}, AppRect(AppRect::kCorners, 1000, 800, 1800, 1200)},
        {4, {1000, 1000}, {-400, 0}, AppRect(AppRect::kCorners, 600, 800, 1400, 1200)},
        {4, {1000, 1000}, {0, -200}, AppRect(AppRect::kCorners, 600, 800, 1400, 1200)},
        {4, {1000, 1000}, {-200, -200}, AppRect(AppRect::kCorners, 600, 800, 1400, 1200)},
        // Halved inward.
        {2, {1400, 1200}, {-200, 0}, AppRect(AppRect::kCorners, 1000, 1000, 1200, 1100)},
        {4, {1000, 1000}, {200, 0}, AppRect(AppRect::kCorners, 1200, 1100, 1400, 1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "handle " << c.handle << " by " << c.delta.x << "," << c.delta.y);
        const AppPoint to(c.start.x + c.delta.x, c.start.y + c.delta.y);
        EXPECT_EQ(DragCorner(box, c.handle, c.start, to, 400, 200, 2.0), c.expected);
    }
}

}  // namespace
