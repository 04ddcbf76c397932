// The drawing port object: sessions, mapping, pen and brush caches, clipping and erasing.
#include "cmn/view/APort.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cmn/view/DeviceRound.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::MapHundredUnitsPerPixel;
using test::RecordingWindow;

// Pixels over units give 100 / 1000 = 0.1 across and 50 / 1000 = 0.05 down. The fit takes 0.05 for
// both axes so that the full height stays in view. At that scale 100 pixels show 2000 units, so
// the right edge moves out to 2000 while the left one stays. One pixel is then 1 / 0.05 = 20
// units.
TEST(APortMapping, FitMappingTakesTheSmallerScaleAndWidensTheWorldToTheRight) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    port.isMapped = true;
    port.SetDeviceWindow(0, 0, 100, 50);
    port.SetWorldWindow(0, 0, 1000, 1000, false);
    EXPECT_DOUBLE_EQ(port.scaleX, 0.05);
    EXPECT_DOUBLE_EQ(port.scaleY, 0.05);
    EXPECT_EQ(port.worldWindow, GenRect(0, 0, 2000, 1000));
    EXPECT_EQ(port.snapshot.world, GenRect(0, 0, 2000, 1000));
    EXPECT_EQ(port.pixelLength, 20);
}

// The inlined rounding of the drawing paths gives what the shared one gives: halves away from
// zero, and saturation and NaN at and around the ends of the range.
TEST(APortMapping, DeviceRoundingEqualsTheSharedRounding) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The third value is the largest double below one half. Adding 0.5 to it gives exactly 1.0, so
    // a rounding written as floor(v + 0.5) would return 1 where 0 is right.
    for (double v : {0.0, -0.0, 0.49999999999999994, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 123.4999,
                     -123.5001, 2147483645.5, 2147483646.0, 2147483646.49, 2147483646.5,
                     2147483647.0, 2147483647.5, 3e9, -2147483646.5, -2147483647.0,
                     -2147483647.5, -2147483648.0, -2147483648.5, -3e9, inf, -inf, nan}) {
        // The two functions are compared with each other and not with fixed results, so a change
        // to the rounding rule has to be made in both at once.
        EXPECT_EQ(RoundDeviceCoord(v), RoundToCoord(v)) << v;
    }
}

TEST(APortMapping, WindowEdgesAndWholeUnits) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    // An empty device rectangle is widened to one pixel each way, which keeps the scales from
    // becoming zero. A rectangle that has an extent gets no extra pixel: the one set next gives
    // 100 / 1100, not 101 / 1100.
    port.SetDeviceWindow(10, 10, 10, 10);
    EXPECT_EQ(port.deviceRect, (plat::DevRect{10, 10, 11, 11}));

    port.SetDeviceWindow(0, 0, 100, 100);
    port.SetWorldWindow(0, 0, 1000, 1000, true);
    // The next multiple of the device width that is strictly larger: 11 units per pixel.
    EXPECT_EQ(port.worldWindow.right - port.worldWindow.left, 1100);
    EXPECT_DOUBLE_EQ(port.scaleX, 100.0 / 1100.0);
}

TEST(APortMapping, PurePanKeepsTheScalesExactly) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 300, 70);
    port.SetWorldWindow(0, 0, 9001, 7003, false);
    const double sx = port.scaleX;
    // The smaller scale is 70 / 7003, so the fitted width is about 300 * 7003 / 70 = 30012.86
    // units, which has to become a whole number. Working the scale out again from that rounded
    // width could change its last digits.
    const GenRect w = port.worldWindow;
    // Opposite edges move by the same amount, so the extents are unchanged and the old scales must
    // survive bit for bit. EXPECT_EQ checks this, since EXPECT_DOUBLE_EQ would let a drift of a
    // few last places pass.
    port.SetWorldWindow(w.left + 1234, w.bottom - 77, w.right + 1234, w.top - 77, false);
    EXPECT_EQ(port.scaleX, sx);
    EXPECT_EQ(port.scaleY, sx);
    EXPECT_EQ(port.worldWindow, GenRect(w.left + 1234, w.bottom - 77, w.right + 1234, w.top - 77));
    EXPECT_EQ(port.snapshot.world, port.worldWindow);
}

TEST(APortMapping, WorldToDeviceWithMirrorAndRotate) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    // The cases rest on 100 by 100 pixels over 10000 by 10000 units. World y grows upwards and
    // device y downwards, so (0, 0) lands at y = 100. In the second case x is 25.5, which gives
    // 26, and y is 100 - 74.49 = 25.51, also 26.
    MapHundredUnitsPerPixel(port);
    struct Case {
        bool mirror;
        bool rotate;
        AppPoint world;
        AppPoint device;
    } cases[] = {
        {false, false, {0, 0}, {0, 100}},
        {false, false, {2550, 7449}, {26, 26}},  // rounds half away from zero
        {false, false, {-150, 0}, {-2, 100}},
        {true, false, {0, 0}, {100, 100}},  // Wl lands where Wr would
        {true, false, {10000, 5000}, {0, 50}},
        {false, true, {10000, 0}, {0, 100}},    // (Wr, Wb) -> (Dl, Db)
        {false, true, {0, 0}, {0, 0}},          // (Wl, Wb) -> (Dl, Db - width * sy)
        {false, true, {2599, 5099}, {50, 25}},  // truncated
    };
    for (const Case& c : cases) {
        port.mirror = c.mirror;
        // Rotation swaps the axes: world y gives device x, and the distance from the right world
        // edge is taken off the device bottom. For (2599, 5099) that is 50.99 and 100 - 74.01 =
        // 25.99, cut down to (50, 25).
        port.rotate = c.rotate;
        AppPoint p = c.world;
        ASSERT_TRUE(port.WorldToDevice(p));
        EXPECT_EQ(p, c.device) << c.world.x << "," << c.world.y << " m" << c.mirror << " r"
                               << c.rotate;
    }
    // The reverse conversion ignores both flags.
    AppPoint d(25, 75);
    // The last case leaves rotate on. Undoing a rotation here would give (7500, 2500); the
    // expected point comes from plain scaling, 25 * 100 across and (100 - 75) * 100 up.
    ASSERT_TRUE(port.DeviceToWorld(d));
    EXPECT_EQ(d, AppPoint(2500, 2500));

    port.isMapped = false;
    AppPoint untouched(1, 2);
    // Without a mapping the conversions return false and leave the point alone, so a caller that
    // ignores the result goes on with unconverted numbers.
    EXPECT_FALSE(port.WorldToDevice(untouched));
    EXPECT_FALSE(port.DeviceToWorld(untouched));
    int32_t length = 5;
    EXPECT_FALSE(port.LengthToDeviceX(length));
    EXPECT_EQ(untouched, AppPoint(1, 2));
}

TEST(APortMapping, RectToDeviceHasItsFarEdgesOnePixelOut) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    plat::DevRect r;
    // The rectangle is given as left, bottom, right, top. The edges map to 10, 80, 30 and 50, and
    // the right and bottom ones then get one pixel more, because a device rectangle leaves out its
    // far edges.
    ASSERT_TRUE(port.RectToDevice(GenRect(1000, 2000, 3000, 5000), r));
    EXPECT_EQ(r, (plat::DevRect{10, 50, 31, 81}));
    port.mirror = true;
    // Mirrored, the world edges 1000 and 3000 map to 90 and 70. The extra pixel stays with the
    // world's right edge, giving 71, and the two are then put in ascending order. The result is 19
    // pixels wide against 21 without the mirror.
    ASSERT_TRUE(port.RectToDevice(GenRect(1000, 2000, 3000, 5000), r));
    EXPECT_EQ(r, (plat::DevRect{71, 50, 90, 81}));
}

TEST(APortMapping, CopyMappingCarriesEverythingAndEmptiesTheOtherCaches) {
    RecordingWindow window;
    RecordingWindow otherWindow;
    APort port(&window, APort::kKindWindow);
    APort other(&otherWindow, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    port.mirror = true;
    // A pen can only be selected while a drawing is open, and the cache must hold one for the
    // emptying below to show.
    ASSERT_TRUE(other.BeginDraw());
    other.SelectPen(0, 0, 0xFF);
    // The receiver is the source and the argument is the target. Cached pens hold widths converted
    // at the old scale, so the target has to drop them when its mapping is replaced.
    port.CopyMapping(other);
    EXPECT_EQ(other.deviceRect, port.deviceRect);
    EXPECT_EQ(other.worldWindow, port.worldWindow);
    EXPECT_TRUE(other.isMapped);
    EXPECT_TRUE(other.mirror);
    EXPECT_EQ(other.pixelLength, port.pixelLength);
    EXPECT_EQ(other.currentPen, -1);
    EXPECT_FALSE(other.pens[0].hasHandle);
    other.EndDraw();
}

TEST(APortSession, NestedDrawingsShareOneDeviceContext) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    ASSERT_TRUE(port.BeginDraw());
    ASSERT_TRUE(port.BeginDraw());
    EXPECT_EQ(port.GetNesting(), 2);
    port.EndDraw();
    EXPECT_NE(port.GetDc(), nullptr);
    port.EndDraw();
    EXPECT_EQ(port.GetDc(), nullptr);
    EXPECT_EQ(window.acquired, 1);
    EXPECT_EQ(window.released, 1);
    // The stock pen and brush go in with the first opening and come out with the last.
    EXPECT_EQ(window.dc.GetPen(), plat::kBlackPen);
}

TEST(APortSession, MisuseIsReported) {
    RecordingWindow window;
    {
        test::AssertRecorder rec;
        APort port(&window, APort::kKindWindow);
        // An EndDraw without a BeginDraw is reported and the count stays at 0. A count of -1 would
        // make the next opening look like a nested one.
        port.EndDraw();
        EXPECT_EQ(port.GetNesting(), 0);
        EXPECT_TRUE(rec.Raised("cmn/APort"));
    }
    {
        test::AssertRecorder rec;
        APort noWindow(nullptr, APort::kKindWindow);
        EXPECT_TRUE(rec.Raised("cmn/APort"));
        rec.Clear();
        EXPECT_FALSE(noWindow.SelectPen(0, 1, 0));  // no drawing open
        EXPECT_EQ(rec.Count(), 1u);
    }
    window.available = false;
    APort port(&window, APort::kKindWindow);
    // A failed opening does not count, so it must not be paired with EndDraw, which would be
    // reported as misuse.
    EXPECT_FALSE(port.BeginDraw());
    EXPECT_EQ(port.GetNesting(), 0);
}

TEST(APortSession, OffscreenDrawsIntoABitmapAndCopiesThePaintRectangle) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    plat::RecordingDc paint;
    // This opens the session by itself, drawing into a bitmap the size of the device window. The
    // window's own device context is never acquired.
    port.BeginOffscreen(&paint);
    EXPECT_TRUE(port.BeginDraw());  // nested opening changes nothing
    EXPECT_EQ(port.GetNesting(), 1);
    port.SelectPen(0, 0, 0x0000FF);
    port.MoveTo(0, 0);
    port.LineTo(5000, 0);
    port.EndDraw();
    // The rectangle to copy is only known here. Its corners (10, 20) and (30, 40) become a
    // position and a size of 20 by 20, with the same position in the bitmap and in the target.
    port.EndOffscreen(&paint, plat::DevRect{10, 20, 30, 40});
    EXPECT_EQ(window.acquired, 0);
    EXPECT_EQ(port.GetNesting(), 0);
    EXPECT_FALSE(port.IsOffscreen());
    const std::vector<std::string> expected = {
        "CreateCompatible 100 100",
        "[bitmap] SetPen solid 1 0xffffff",
        "[bitmap] SetBrush solid 0xffffff",
        "[bitmap] SetPen solid 0 0x0000ff",
        "[bitmap] MoveTo 0 100",
        "[bitmap] LineTo 50 100",
        "BitBlt 10 20 20 20 10 20 srccopy",
        "[bitmap] SetPen solid 1 0x000000",
        "[bitmap] SetBrush solid 0xffffff",
    };
    EXPECT_EQ(paint.Lines(), expected);
}

TEST(APortCache, RepeatedPenCostsNoDeviceCallAndWidthIsConvertedOnce) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    // Opening the drawing has already logged the stock pen and brush; dropping those lines leaves
    // only what the requests cost.
    window.dc.Clear();
    port.SelectPen(0, 300, 0x00FF00);
    port.SelectPen(0, 300, 0x00FF00);
    port.SelectPen(0, 300, 0x00FF00);
    EXPECT_EQ(window.dc.Lines(), std::vector<std::string>{"SetPen solid 3 0x00ff00"});
    EXPECT_EQ(port.pens[0].useCount, 3u);
    int32_t style = -9, width = -9;
    plat::Colour colour = 0;
    // The width comes back in world units as it was asked for, 300, and not as the 3 pixels sent
    // to the device.
    port.GetCurrentPen(&style, &width, &colour);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(colour, 0x00FF00u);
    // Changing the mapping empties the caches: the pen is made again at the new width.
    port.SetWorldWindow(0, 0, 20000, 20000, false);
    EXPECT_EQ(port.currentPen, -1);
    port.SelectPen(0, 300, 0x00FF00);
    EXPECT_EQ(window.dc.Lines().back(), "SetPen solid 2 0x00ff00");
    port.EndDraw();
}

TEST(APortCache, EleventhPenEvictsTheLeastUsedEntryThatIsNotCurrent) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    // Ten different colours fill the ten entries in order, so each colour equals its entry number.
    // The eviction checks below depend on that.
    for (int32_t i = 0; i < 10; ++i) {
        port.SelectPen(0, 100, static_cast<plat::Colour>(i));
    }
    // Raise every entry but 3 and 7; 7 is made current again afterwards by its own request.
    for (int32_t i = 0; i < 10; ++i) {
        if (i != 3 && i != 7) {
            port.SelectPen(0, 100, static_cast<plat::Colour>(i));
        }
    }
    port.SelectPen(0, 100, 7);
    // Entry 3 has been asked for once and the others twice, so it gives way. The new pen starts
    // with a count of 1 and does not inherit one.
    port.SelectPen(0, 100, 0xABCDEF);
    EXPECT_EQ(port.currentPen, 3);
    EXPECT_EQ(port.pens[3].colour, 0xABCDEFu);
    EXPECT_EQ(port.pens[3].useCount, 1u);
    // With every other entry at the limit, room is still found.
    for (auto& e : port.pens) {
        // With equal counts, usage no longer decides. What is left is the rule that the current
        // entry, here 3, may not be replaced while its pen is selected.
        e.useCount = 0xFFFE;
    }
    port.SelectPen(0, 100, 0x123456);
    EXPECT_NE(port.currentPen, 3);
    EXPECT_EQ(port.pens[port.currentPen].colour, 0x123456u);
    port.EndDraw();
}

TEST(APortCache, APenAskedForAgainTakesTheEntryTheCacheScanFinds) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    window.dc.Clear();
    // Two pens in turn, as a pad and its hole ask for them: each is made once and then found.
    for (int32_t i = 0; i < 3; ++i) {
        port.SelectPen(0, 100, 0x111111);
        port.SelectPen(0, 100, 0x222222);
    }
    // The log counts selections, not pens made: switching between two cached pens still costs one
    // device call each time.
    EXPECT_EQ(window.dc.Lines().size(), 6u);
    EXPECT_EQ(port.pens[0].useCount, 3u);
    EXPECT_EQ(port.pens[1].useCount, 3u);
    EXPECT_EQ(port.currentPen, 1);
    // A pen that cannot be made leaves its entry empty; the scan stops at the first empty entry
    // and makes the pen asked for there, even when a later entry holds it.
    for (int32_t i = 2; i < 10; ++i) {
        port.SelectPen(0, 100, static_cast<plat::Colour>(i));
    }
    // The full cache has to evict for this request. Entries 0 and 1 have been used three times and
    // 9 is current, so the choice falls between 2 and 8, ahead of the entry that holds colour 9.
    port.SelectPen(99, 100, 0xAAAAAA);
    const int32_t empty = port.currentPen;
    ASSERT_FALSE(port.pens[empty].hasHandle);
    port.SelectPen(0, 100, 9);
    EXPECT_EQ(port.currentPen, empty);
    EXPECT_TRUE(port.pens[empty].hasHandle);
    EXPECT_EQ(port.pens[empty].colour, 9u);
    port.EndDraw();
}

TEST(APortCache, BrushesKeySolidAndHatchedApart) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    window.dc.Clear();
    EXPECT_TRUE(port.SelectBrush(0x0000FF, false));
    EXPECT_TRUE(port.SelectBrush(0x0000FF, false));
    EXPECT_TRUE(port.SelectBrush(0x0000FF, true));
    EXPECT_TRUE(port.SelectBrush(0x0000FF, false));
    const std::vector<std::string> expected = {
        "SetBrush solid 0x0000ff", "SetBrush hatched 5 0x0000ff", "SetBrush solid 0x0000ff"};
    // Four requests give three calls: the repeat costs nothing, the hatched brush gets an entry of
    // its own in spite of the equal colour, and going back finds entry 0 again, for its third use.
    EXPECT_EQ(window.dc.Lines(), expected);
    EXPECT_EQ(port.currentBrush, 0);
    EXPECT_EQ(port.brushes[0].useCount, 3u);
    EXPECT_TRUE(APort::IsHatchedBrush(port.brushes[1]));
    port.EndDraw();
    // Closing the outermost drawing empties the brush cache, so handles do not outlive the
    // session.
    EXPECT_FALSE(port.brushes[0].hasHandle);
}

TEST(APortClip, ClipRectangleVisibleAreaAndErase) {
    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    ASSERT_TRUE(port.BeginDraw());
    window.dc.Clear();
    const GenRect clip(1000, 2000, 4000, 6000);
    port.SetClipRect(&clip);
    GenRect visible;
    port.GetVisibleWorldRect(visible);
    EXPECT_EQ(visible, GenRect(1000, 2000, 4000, 6000));
    // The area lies outside the clip rectangle, yet the port still sends the fill and leaves the
    // clipping to the device context. The size is 11 by 11 because the far edges go one pixel out,
    // as in RectToDevice.
    port.EraseBackground(GenRect(0, 0, 1000, 1000));
    port.SetClipRect(nullptr);
    port.GetVisibleWorldRect(visible);
    EXPECT_EQ(visible, GenRect(0, 0, 10000, 10000));
    // The clip edges map to 10, 100 - 60 = 40, 40 and 100 - 20 = 80, without an extra pixel. The
    // white brush is put back after the fill, so the erase leaves the selected brush as it was.
    const std::vector<std::string> expected = {"SetClipRect 10 40 40 80", "SetBrush solid 0x000000",
                                               "BitBlt 0 90 11 11 patcopy",
                                               "SetBrush solid 0xffffff", "RemoveClip"};
    EXPECT_EQ(window.dc.Lines(), expected);
    port.EndDraw();
}

}  // namespace
