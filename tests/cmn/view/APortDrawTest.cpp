// The port's drawing operations as device calls on a recording device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Runs drawing calls in world units and compares the device calls they leave in the recording
// window's log, often line by line. The mapping is 100 world units to a pixel with y turned over,
// so world (1000, 1000) is device (10, 90) on a device 100 pixels high. The fixture opens the
// drawing and empties the log, and tests clear it again between steps; clearing drops only the
// text, while the selected pen, brush and position stay in force. Angles are in tenths of a
// degree, counter-clockwise from the right. Colours hold red in the low byte.
constexpr plat::Colour kRed = 0x0000FF;

// A mapped window port with a drawing open, a pen of the given world width selected and the
// log emptied.
class PortDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The mapping must be in place before drawing starts, and the log is cleared last so that
        // the pen selection does not show up in a test's expected lines.
        test::MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        port.SelectPen(APort::kPenSolid, 0, kRed);
        window.dc.Clear();
    }
    void TearDown() override {
        port.EndDraw();
        // The flag is global, so a test that switches it off would otherwise change how later
        // tests draw.
        PlatformIsNT = true;
    }
    const std::vector<std::string>& Lines() const { return window.dc.Lines(); }
    // Counts by prefix, so "Arc " with its space matches the call name and not a longer word that
    // begins the same way.
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(Lines().begin(), Lines().end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // Declared before the port, which keeps its address: the window is built first and destroyed
    // last.
    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
};

TEST_F(PortDraw, DotRuleDrawsTinyShapesAsOnePixel) {
    port.DrawRect(GenRect(1000, 1000, 1200, 1200));  // 2 x 2 pixels: a rectangle
    port.DrawRect(GenRect(1000, 1000, 1200, 1100));  // 2 x 1: one pixel
    // A radius of 100 units is one pixel, small enough to fall under the same rule as the
    // rectangle above.
    port.FillEllipse(AppEllps(5000, 5000, 100, 100));
    const std::vector<std::string> expected = {"SetBrush null", "Rectangle 10 88 12 90",
                                               "SetBrush solid 0xffffff", "SetPixel 10 90 0x0000ff",
                                               "SetPixel 50 50 0x0000ff"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(PortDraw, LineToThePenPositionSetsOnePixelAndKeepsThePosition) {
    port.MoveTo(1000, 1000);
    // A GDI line leaves out its end point, so a line of no length would paint nothing; the single
    // pixel makes it visible.
    port.LineTo(1000, 1000);
    EXPECT_EQ(port.position, (plat::DevPoint{10, 90}));
    EXPECT_EQ(Lines().back(), "SetPixel 10 90 0x0000ff");
    port.LineTo(3000, 1000);
    EXPECT_EQ(Lines().back(), "LineTo 30 90");
    EXPECT_EQ(port.position, (plat::DevPoint{30, 90}));
}

TEST_F(PortDraw, ThickAxisLineOnAWindowIsABandOfRectangleBorders) {
    port.SelectPen(APort::kPenSolid, 300, kRed);  // 3 pixels
    port.MoveTo(1000, 5000);
    window.dc.Clear();
    port.LineTo(4000, 5000);
    // A rectangle leaves out its right and bottom edges, so the first border covers rows 49 and 51
    // and the second rows 50 and 51, which fills the 3-pixel band. The borders need a thin pen and
    // no brush; both are then put back, and the final move leaves the device position at the
    // line's end.
    const std::vector<std::string> expected = {"SetPen solid 0 0x0000ff",
                                               "SetBrush null",
                                               "Rectangle 10 49 40 52",
                                               "Rectangle 10 50 40 52",
                                               "SetPen solid 3 0x0000ff",
                                               "SetBrush solid 0xffffff",
                                               "MoveTo 40 50"};
    EXPECT_EQ(Lines(), expected);
    int32_t width = 0;
    port.GetCurrentPen(nullptr, &width, nullptr);
    // The thin pen is used on the device only; the port goes on reporting the width that was
    // selected.
    EXPECT_EQ(width, 300);
}

TEST_F(PortDraw, PolylinesNeedThreeVertices) {
    AppPoly two({AppPoint(0, 0), AppPoint(5000, 5000)});
    port.DrawPolyline(two, true);
    EXPECT_TRUE(Lines().empty());
    AppPoly three({AppPoint(0, 0), AppPoint(5000, 0), AppPoint(5000, 5000)});
    port.DrawClosedPolyline(three);
    // Three vertices give three lines, the last one back to the first vertex.
    const std::vector<std::string> expected = {"MoveTo 0 100", "LineTo 50 100", "LineTo 50 50",
                                               "LineTo 0 100"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(PortDraw, ArcsInsidePartlyOutsideAndOutsideTheDevice) {
    port.DrawArcAt(AppPoint(5000, 5000), 100, 0, 900);  // one pixel of radius
    EXPECT_EQ(Lines(), std::vector<std::string>{"SetPixel 50 50 0x0000ff"});
    window.dc.Clear();

    port.DrawArcAt(AppPoint(5000, 5000), 2000, 0, 3600);  // inside: one full arc
    // Centre (50, 50) with a radius of 20 pixels gives the box 30 to 70, with 1 added because the
    // right and bottom edges are left out. Equal start and end points mean the whole circle.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Arc 30 30 71 71 70 50 70 50"});
    window.dc.Clear();

    // Centre 5 pixels left of the device: the two left quadrants are skipped.
    port.DrawArcAt(AppPoint(-500, 5000), 2000, 0, 3600);
    // The centre lies at x = -5. Each of the two right quadrants is drawn as two pieces of 45
    // degrees; 20 pixels at 45 degrees is about 14 each way, which gives the shared point (9, 36).
    const std::vector<std::string> expected = {
        "Arc -25 30 16 71 15 50 9 36", "Arc -25 30 16 71 9 36 -5 30", "Arc -25 30 16 71 -5 71 9 64",
        "Arc -25 30 16 71 9 64 15 50"};
    EXPECT_EQ(Lines(), expected);
    window.dc.Clear();

    // The centre is 500 pixels to the left with a radius of 20, so no part can reach the device.
    port.DrawArcAt(AppPoint(-50000, 5000), 2000, 0, 3600);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PortDraw, MirroredPortTurnsTheArcAndKeepsItCounterClockwise) {
    port.mirror = true;
    port.DrawArcAt(AppPoint(5000, 5000), 2000, 0, 900);
    // Unmirrored, the arc runs from (70, 50) to (50, 30). Mirroring x alone would make it run
    // clockwise from (30, 50), so the start and end points also change places.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Arc 30 30 71 71 50 30 30 50"});
    window.dc.Clear();
    port.mirror = false;
    port.rotate = true;
    port.DrawArcAt(AppPoint(5000, 5000), 2000, 0, 900);
    // A rotated port adds 270 degrees: the start at 0 moves to the bottom (50, 70) and the end at
    // 90 to the right (70, 50).
    EXPECT_EQ(Lines(), std::vector<std::string>{"Arc 30 30 71 71 50 70 70 50"});
}

TEST_F(PortDraw, LineAndArcOutlines) {
    // A line of no length outlines as a dot: at 2 pixels wide it is one pixel, at 10 pixels wide a
    // circle with a radius of 5.
    port.DrawLineOutline(LineOutline{AppPoint(5000, 5000), AppPoint(5000, 5000), 200});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MoveTo 50 50", "SetPixel 50 50 0x0000ff"}));
    window.dc.Clear();
    port.DrawLineOutline(LineOutline{AppPoint(5000, 5000), AppPoint(5000, 5000), 1000});
    EXPECT_EQ(Lines(), std::vector<std::string>{"Arc 45 45 56 56 55 50 55 50"});
    window.dc.Clear();

    port.DrawLineOutline(LineOutline{AppPoint(2000, 5000), AppPoint(8000, 5000), 1000});
    // One round cap at each end; the sides lie half the width, 5 pixels, above and below y = 50.
    EXPECT_EQ(Count("Arc "), 2);
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), "LineTo 80 45"), Lines().end());
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), "LineTo 80 55"), Lines().end());
    window.dc.Clear();

    // Half width above the radius: only the outer arc.
    port.DrawArcOutline(ArcOutline{AppPoint(5000, 5000), 1000, 0, 900, 3000});
    // The outer radius is 1000 + 1500 = 2500 units, or 25 pixels. The inner one would be 1000 -
    // 1500, below zero, so there is none to draw.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Arc 25 25 76 76 75 50 50 25"});
    window.dc.Clear();
    // A wide arc: outer and inner arcs and two round caps.
    port.DrawArcOutline(ArcOutline{AppPoint(5000, 5000), 2000, 0, 900, 1000});
    EXPECT_EQ(Count("Arc "), 4);
}

TEST_F(PortDraw, ClippedWideLinePaths) {
    // Vertical 3-pixel segment: three one-pixel lines.
    port.DrawClippedWideLine(AppPoint(5000, 1000), AppPoint(5000, 9000), 300, kRed, 0);
    // The lines lie one pixel apart around the centre column 50. A pen of width 0 draws one pixel
    // wide.
    const std::vector<std::string> band = {"SetPen solid 0 0x0000ff",
                                           "MoveTo 49 90",
                                           "LineTo 49 10",
                                           "MoveTo 50 90",
                                           "LineTo 50 10",
                                           "MoveTo 51 90",
                                           "LineTo 51 10"};
    EXPECT_EQ(Lines(), band);
    window.dc.Clear();
    // A dashed segment is one pixel wide with a transparent background between the dashes.
    port.DrawClippedWideLine(AppPoint(1000, 1000), AppPoint(9000, 9000), 900, kRed, 1);
    // The width of 900 is ignored for the dashed style, and the background mode is set back to
    // opaque so that later drawing is not affected.
    const std::vector<std::string> dashed = {"SetPen dash 0 0x0000ff",
                                             "SetBackgroundMode transparent", "MoveTo 10 90",
                                             "LineTo 90 10", "SetBackgroundMode opaque"};
    EXPECT_EQ(Lines(), dashed);
    window.dc.Clear();
    // A wide diagonal takes a pen of its width, converted once and kept.
    port.DrawClippedWideLine(AppPoint(1000, 1000), AppPoint(9000, 9000), 900, kRed, 0);
    EXPECT_EQ(Lines().front(), "SetPen solid 9 0x0000ff");
    // The world width is kept beside its converted pixel width: 900 units and 9 pixels.
    EXPECT_EQ(port.segWorldWidth, 900);
    EXPECT_EQ(port.segDeviceWidth, 9);
}

TEST_F(PortDraw, SixteenBitDevicesClipLinesAndSpanHugeEllipses) {
    PlatformIsNT = false;
    // This is 100000 pixels to the left, far outside the 16-bit range of -32768 to 32767, so the
    // line must be cut to columns 0 to 99 before the device sees it.
    port.MoveTo(-10000000, 5000);
    window.dc.Clear();
    port.LineTo(10000000, 5000);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MoveTo 0 50", "LineTo 99 50"}));
    window.dc.Clear();

    port.FillEllipse(AppEllps(5000, 5000, 5000000, 5000000));
    EXPECT_EQ(Count("Ellipse"), 0);
    EXPECT_EQ(Count("LineTo"), 100);  // one span per device row
    // The ellipse's radius of 50000 pixels covers the whole device. Its spans stop just past the
    // edges, at -1 and 101, which keeps the coordinates small.
    EXPECT_EQ(Lines()[0], "MoveTo -1 0");
    EXPECT_EQ(Lines()[1], "LineTo 101 0");
    window.dc.Clear();

    port.DrawRect(GenRect(-5000000, 0, 5000, 5000));  // outside 16 bits: dropped
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PortDraw, ZeroEllipseStepCountDoesNotDivideByZero) {
    // 10 world units of radius give no whole 10-mil chord: the outline still closes around
    // the centre instead of running to undefined points.
    port.DrawEllipseLines(AppEllps(5000, 5000, 1000, 1000));
    // Makes sure there are lines to check, since the loop below would pass on an empty log.
    ASSERT_GT(Count("LineTo"), 3);
    for (const std::string& line : Lines()) {
        int x = 0, y = 0;
        // Other log entries do not match the format and are passed over.
        if (std::sscanf(line.c_str(), "LineTo %d %d", &x, &y) == 2) {
            EXPECT_LE(std::abs(x - 50), 10) << line;
            EXPECT_LE(std::abs(y - 50), 10) << line;
        }
    }
    // The radius is 10 pixels, so closing means ending at angle 0, the point (60, 50).
    EXPECT_EQ(Lines().back(), "LineTo 60 50");
}

TEST_F(PortDraw, ZeroRoundRectDivisorDoesNotDivideByZero) {
    test::AssertRecorder rec;
    port.DrawRoundRect(GenRect(1000, 1000, 5000, 3000), 0);
    port.DrawRoundRectLines(GenRect(1000, 1000, 5000, 3000), 0);
    EXPECT_TRUE(rec.Raised("cmn/APort"));
    // Divisor 0 is reported and then treated as no rounding: the corner size is 0 by 0, and the
    // version made of lines comes out as a plain box of four.
    EXPECT_EQ(Lines()[1], "RoundRect 10 70 50 90 0 0");
    EXPECT_EQ(Count("LineTo"), 4);
    window.dc.Clear();
    port.FillRoundRect(GenRect(1000, 1000, 5000, 3000), 4);
    // The box is 40 by 20 pixels, yet the corner is 10 both ways, so it stays circular on unequal
    // sides.
    EXPECT_EQ(Lines(), std::vector<std::string>{"RoundRect 10 70 50 90 10 10"});
}

TEST_F(PortDraw, FilledShapesUseTheCurrentBrush) {
    port.FillHatchedRect(GenRect(1000, 1000, 5000, 3000), 0x00FF00);
    // The hatch needs a transparent background so that what lies between its lines stays visible;
    // the mode is set back afterwards.
    const std::vector<std::string> hatched = {
        "SetPen solid 0 0x00ff00", "SetBrush hatched 5 0x00ff00", "SetBackgroundMode transparent",
        "Rectangle 10 70 50 90", "SetBackgroundMode opaque"};
    EXPECT_EQ(Lines(), hatched);
    window.dc.Clear();
    AppPoly triangle({AppPoint(0, 0), AppPoint(5000, 0), AppPoint(5000, 5000)});
    port.FillPolygon(triangle);
    port.FillEllipse(AppEllps(5000, 5000, 1000, 2000));
    // The fills log no pen or brush selection of their own. The ellipse box is centre plus and
    // minus the radii, without the extra pixel that arcs get.
    const std::vector<std::string> filled = {"Polygon 3 0 100 50 100 50 50", "Ellipse 40 30 60 70"};
    EXPECT_EQ(Lines(), filled);
}

// Stands in for a font and keeps the angle and mirroring it was handed. Its result of 7 differs
// from the 1 that plain text output returns, so a test can tell which path was taken.
class FontProbe : public PortTextFont {
public:
    int32_t DrawString(APort*, const char* text, const GenRect&, plat::Colour colour, int32_t a,
                       bool m, int32_t extra) override {
        angle = a;
        mirrored = m;
        return 7;
    }
    int32_t angle = -1;
    bool mirrored = false;
};

TEST_F(PortDraw, TextGoesToTheFontWithTheAngleAdjustedForThePort) {
    // Without a font the text goes to the device at the rectangle's upper left corner: (1000,
    // 2000) becomes (10, 80).
    EXPECT_EQ(port.DrawText("A1", GenRect(1000, 1000, 3000, 2000), 0, false, 0), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"TextOut 10 80 \"A1\""});

    FontProbe font;
    port.textFont = &font;
    // Text comes out mirrored when exactly one of port and text is mirrored. A rotated port then
    // adds 90 degrees to mirrored text and 270 to other text, within a full turn: in the last case
    // both mirrorings cancel, and 3000 + 2700 - 3600 = 2100.
    struct Case {
        bool mirror, rotate, mirrored;
        int32_t angle;
        bool wantMirrored;
        int32_t wantAngle;
    } cases[] = {
        {false, false, false, 450, false, 450}, {true, false, false, 450, true, 450},
        {false, true, false, 450, false, 3150}, {false, true, true, 450, true, 1350},
        {true, true, false, 450, true, 1350},   {true, true, true, 3000, false, 2100},
    };
    for (const Case& c : cases) {
        port.mirror = c.mirror;
        port.rotate = c.rotate;
        EXPECT_EQ(port.DrawText("A1", GenRect(), c.angle, c.mirrored, 0), 7);
        EXPECT_EQ(font.angle, c.wantAngle);
        EXPECT_EQ(font.mirrored, c.wantMirrored);
    }
    // The probe is destroyed when the test body ends, before TearDown uses the port again, so the
    // port must not keep its address.
    port.textFont = nullptr;
}

}  // namespace
