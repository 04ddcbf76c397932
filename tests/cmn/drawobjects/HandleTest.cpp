/*
 * Checks the square grip drawn around a point: its size, its hit area and its drawing. The grip
 * takes its pixel size from the caption height and converts it through the current port whenever
 * it is asked, so one handle changes size with the port. A ScopedCurrentContext must therefore be
 * in place before a handle is used.
 */
#include "cmn/drawobjects/Handle.h"

#include <gtest/gtest.h>

#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

TEST(HandleTest, GripSizeFollowsTheCaptionHeightThroughThePort) {
    ASSERT_EQ(GetCaptionHeight(), 19);  // the headless desktop: 8 pixels a side
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext ctx(nullptr, &port, nullptr);
    Handle h(5000, 5000);
    // 8 pixels at 100 units each are 800 units, so 400 lie on each side of 5000.
    EXPECT_EQ(h.GetRect(), AppRect(AppRect::kCorners, 4600, 4600, 5400, 5400));
    EXPECT_TRUE(h.Contains({5400, 4600}));  // on the border
    EXPECT_FALSE(h.Contains({5401, 5000}));
    EXPECT_FALSE(h.Contains({5000, 4599}));

    APort unmapped(&window, APort::kKindWindow);  // lengths stay in pixels
    test::ScopedCurrentContext raw(nullptr, &unmapped, nullptr);
    EXPECT_EQ(h.GetRect(), AppRect(AppRect::kCorners, 4996, 4996, 5004, 5004));
}

TEST(HandleTest, WithoutAPortTheGripIsReported) {
    test::ScopedCurrentContext ctx(nullptr, nullptr, nullptr);
    test::AssertRecorder rec;
    Handle h(0, 0);
    EXPECT_TRUE(h.Contains({0, 0}));
    h.Draw();
    EXPECT_TRUE(rec.Raised("cmn/Handle"));
}

TEST(HandleTest, DrawingTwiceRestoresThePicture) {
    test::RasterWindow window{100, 100, 0x000000};
    ASSERT_NE(window.dc, nullptr);
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext ctx(nullptr, &port, nullptr);
    Handle h(5000, 5000);  // device (50, 50)
    const int32_t before = port.rop;
    h.Draw();
    EXPECT_EQ(window.dc->GetPixel(50, 50), 0xFFFFFFu);
    EXPECT_EQ(window.dc->GetPixel(10, 10), 0x000000u);
    EXPECT_EQ(port.rop, before);
    // Drawing inverts the pixels, so a second pass over the same spot brings the black background
    // back.
    h.Draw();
    EXPECT_EQ(window.dc->GetPixel(50, 50), 0x000000u);
    EXPECT_EQ(window.dc->GetPixel(47, 53), 0x000000u);
}

}  // namespace
