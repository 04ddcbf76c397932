// Where recorded clicks are kept: over a view in design units, elsewhere in the main window's
// pixels, and a design point played back lands on the pixel it was recorded at.
#include <gtest/gtest.h>

#include "cmn/events/EventRecordMgr.h"
#include "cmn/events/EventScreen.h"
#include "platform/framework/InputTap.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

TEST(DesignSpaceTest, AClickOverAViewIsKeptInDesignUnitsAndOneBesideItInWindowPixels) {
    test::ViewScene scene;
    scene.Open();
    test::ScopedCurrentContext context(scene.view, &scene.Port(), scene.design.get());
    plat::ResetInputTap();
    EventRecordMgr recorder(&scene.frame);
    ASSERT_TRUE(recorder.GetHooks().StartRecordHook());
    const plat::Point overView = scene.Screen(50, 40);
    scene.backend.MouseDown(plat::MouseButton::Left, overView);
    scene.backend.MouseUp(plat::MouseButton::Left, overView);
    scene.backend.MouseDown(plat::MouseButton::Right, {400, 300});
    recorder.GetHooks().StopRecordHook();

    const EventQueue& queue = recorder.GetQueue();
    ASSERT_EQ(queue.size(), 3u);
    const auto& press = static_cast<const MouseEvent&>(*queue[0]);
    EXPECT_EQ(press.space, MouseEvent::kDesign);
    AppPoint world(50, 40);
    ASSERT_TRUE(scene.Port().DeviceToWorld(world));
    EXPECT_EQ(press.x, world.x);
    EXPECT_EQ(press.y, world.y);
    int32_t x = press.x;
    int32_t y = press.y;
    ASSERT_TRUE(DesignToScreen(x, y));
    EXPECT_EQ((plat::Point{x, y}), overView);

    const auto& beside = static_cast<const MouseEvent&>(*queue[2]);
    EXPECT_EQ(beside.space, MouseEvent::kFrame);
    const plat::Rect frame = scene.frame.ScreenRect();
    EXPECT_EQ(beside.x, 400 - frame.left);
    EXPECT_EQ(beside.y, 300 - frame.top);
    EXPECT_EQ(beside.action, MouseEvent::kRightDown);
}

}  // namespace
