// A fixture board of polygons, keepouts, a cutout, a plane, a board outline, test and glue
// points and connection lines, drawn on the raster port in their normal, selected and XOR
// states and checked at chosen pixels, and on the recording port for what the pixels cannot
// tell (hatching, dashes, the symbol's pens).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/BoardOutlineObj.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"

namespace {

using boardtest::Mil;
using boardtest::Poly;

// The raster window is expected to start black: a pixel no object touched compares equal to this,
// and the XOR test relies on it as its background.
constexpr plat::Colour kBlack = 0x000000;
constexpr plat::Colour kLayer = 0x00FF00;      // every layer in the test display
constexpr plat::Colour kSelected = 0xFFFFFF;   // the selection colour, and XOR white
constexpr plat::Colour kNetColour = 0xFF0000;  // net 7's own colour
constexpr plat::Colour kKeepout = 0x0000FF;    // keepouts on all layers
constexpr plat::Colour kConnection = 0xFFFFFF;

using test::RasterWindow;

// Takes two opposite corners in whole mils and walks them as (x0,y0), (x1,y0), (x1,y1), (x0,y1),
// converting to database units here, so callers must not wrap the numbers in Mil themselves.
AppPoly MilSquare(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return Poly({{Mil(x0), Mil(y0)}, {Mil(x1), Mil(y0)}, {Mil(x1), Mil(y1)}, {Mil(x0), Mil(y1)}});
}

// A board 500 mil across at 2.5 mil a pixel: (x, y) mil is pixel (x / 2.5, 200 - y / 2.5).
class AreaDrawTest : public boardtest::AreaTest {
protected:
    // Lays the objects out in a grid of separate cells, 120 mil from one to the next with gaps
    // between them. Overlapping cells would let a later object paint over an earlier one's probe,
    // or cancel it when both draw in XOR. The probe coordinates in the tests are derived from
    // these positions, so moving an object means moving its probes.
    AreaDrawTest() {
        // 40 mil is 16 pixels, so the symbol reaches 20 mil to each side of its location: the test
        // point at x = 190 has its left edge at 170, and the glue point at x = 310 has its own at
        // 290.
        board.design.testPointSize = Mil(40);
        board.design.gluePointSize = Mil(40);
        port.SetDeviceWindow(0, 0, 200, 200);
        port.SetWorldWindow(0, 0, Mil(500), Mil(500), false);
        port.isMapped = true;

        polygon.SetPolygon(MilSquare(20, 20, 120, 120), false);
        polygon.SetLayer(1);
        keepout.SetPolygon(MilSquare(140, 20, 240, 120), false);
        // Layer 0 stands for all layers, which is why this keepout is expected in kKeepout and not
        // in kLayer.
        keepout.SetLayer(0);
        cutout.SetPolygon(MilSquare(260, 20, 360, 120), false);
        cutout.SetLayer(1);
        PcbPoly planeOutline;
        planeOutline.SetPolygon(MilSquare(380, 20, 480, 120), false);
        planeOutline.SetLayer(boardtest::Board::kPlane);
        // Net 7 gives the plane its expected colour, kNetColour. The outline it is built from is a
        // local that ends with this constructor, while the plane stays for the whole test.
        plane = std::make_unique<Plane>(planeOutline, 7, Mil(5));
        for (const auto& [x, y] : {std::pair{20, 180}, {120, 180}, {120, 280}, {20, 280}}) {
            outline.Contour().AppendPoint(Mil(x), Mil(y));
        }
        outline.SetLayer(3);
        outline.SetWidth(Mil(5));
        testPoint.side = TestPoint::kTop;
        testPoint.SetLayer(4);
        testPoint.SetLocation({Mil(190), Mil(230)});
        glue.SetPoint({Mil(310), Mil(230)});
        glue.UpdateBounds();
        // Start and end coincide on purpose: a from-to without length is drawn as a cross with a
        // diamond instead of a line.
        dot.SetStart({Mil(430), Mil(230)});
        dot.SetEnd({Mil(430), Mil(230)});
        dot.SetNetIndex(3);
        dot.UpdateBounds();
        connection.SetStart({Mil(20), Mil(390)});
        connection.SetEnd({Mil(120), Mil(390)});
        connection.SetNetIndex(3);
        connection.UpdateBounds();
        lineKeepout.SetStart({Mil(140), Mil(390)});
        lineKeepout.SetEnd({Mil(240), Mil(390)});
        lineKeepout.SetLayer(0);
        lineKeepout.UpdateBounds();
    }

    // The pointers refer to the fixture's own members and own nothing. An object added to the
    // fixture is drawn, selected or dragged by the tests only if it is listed here too.
    std::vector<DrawObj*> Objects() {
        return {&polygon,   &keepout, &cutout, plane.get(), &outline,
                &testPoint, &glue,    &dot,    &connection, &lineKeepout};
    }
    // Draws on top of what the window already holds, without clearing it; the XOR test needs that
    // for its second pass. A failed BeginDraw leaves only this helper, and the calling test runs
    // on.
    void DrawAll() {
        ASSERT_TRUE(port.BeginDraw());
        for (DrawObj* obj : Objects()) {
            obj->Draw(0, 0);
        }
        port.EndDraw();
    }
    // Both divisions truncate and the row is counted from the top: (182, 238) mil becomes column
    // 72, row 200 - 95 = 105. A y below 2.5 mil would give row 200, one past the last row of the
    // window.
    plat::Colour At(double xMil, double yMil) const {
        return window.dc->GetPixel(static_cast<int32_t>(xMil / 2.5),
                                   200 - static_cast<int32_t>(yMil / 2.5));
    }
    // Pixels of the colour on the row of the line at y from x0 to x1 (mil).
    int32_t CountOnRow(double x0, double x1, double y, plat::Colour colour) const {
        int32_t n = 0;
        // Both end pixels count. From 142 to 238 mil the columns run from 56 to 95, which is 40
        // pixels.
        for (int32_t px = static_cast<int32_t>(x0 / 2.5); px <= static_cast<int32_t>(x1 / 2.5);
             ++px) {
            n += window.dc->GetPixel(px, 200 - static_cast<int32_t>(y / 2.5)) == colour ? 1 : 0;
        }
        return n;
    }

    int32_t CountOnColumn(double x, double y0, double y1, plat::Colour colour) const {
        int32_t n = 0;
        // Rows grow downwards, so the loop starts at the larger y. For 380 to 400 mil it visits
        // rows 40 to 48, nine pixels around a line at 390 mil, which lies on row 44.
        for (int32_t py = 200 - static_cast<int32_t>(y1 / 2.5);
             py <= 200 - static_cast<int32_t>(y0 / 2.5); ++py) {
            n += window.dc->GetPixel(static_cast<int32_t>(x / 2.5), py) == colour ? 1 : 0;
        }
        return n;
    }

    // The order of these members matters: the port takes the window's address and the context
    // takes the port's, so each must be built first. Destruction runs in reverse, so the drawing
    // objects go while the port and the context still exist.
    RasterWindow window;
    APort port{&window, APort::kKindWindow};
    test::ScopedCurrentContext on{nullptr, &port, &board.design};
    PcbPoly polygon;
    PolyKeepout keepout;
    PolyCutout cutout;
    // Held by pointer because its outline has to be filled in before the plane can be constructed,
    // which happens in the constructor's body.
    std::unique_ptr<Plane> plane;
    BoardOutlineObj outline;
    TestPoint testPoint;
    GluePoint glue;
    PcbFromTo dot;
    PcbFromTo connection;
    LineKeepout lineKeepout;
};

// One expected pixel, its place given in mils; the text is printed on a mismatch, since the
// comparison itself shows only two colours.
struct Probe {
    double x;
    double y;
    plat::Colour colour;
    const char* what;
};

TEST_F(AreaDrawTest, NormalColoursAtChosenPixels) {
    DrawAll();
    const Probe probes[] = {
        {70, 70, kLayer, "board polygon filled"},
        {140, 70, kKeepout, "keepout on all layers, its edge"},
        {260, 70, kLayer, "cutout edge"},
        {310, 70, kBlack, "cutout inside, not filled"},
        {380, 70, kNetColour, "plane's dividing line in its net's colour"},
        {430, 70, kBlack, "inside the plane's lines"},
        {20, 230, kLayer, "board outline"},
        {70, 230, kBlack, "inside the board outline"},
        {170, 230, kLayer, "test point's square and circle"},
        {190, 230, kLayer, "test point's cross"},
        {182, 238, kBlack, "test point between cross and circle"},
        {310 - 20, 230, kLayer, "glue point's square"},
        {310 - 15, 230, kLayer, "glue point's tick"},
        {310, 230, kBlack, "glue point's middle"},
        {430 - 40, 230, kConnection, "the symbol's horizontal stroke"},
        {430, 230 + 30, kConnection, "the symbol's vertical stroke"},
        {430 + 25, 230 + 25, kBlack, "outside the diamond"},
        {70, 390, kConnection, "connection line"},
        {70, 400, kBlack, "beside the connection line"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
    }
    // The keepout is hatched: some of its inside in its colour, not all.
    const int32_t hatched = CountOnRow(142, 238, 70, kKeepout);
    EXPECT_GT(hatched, 0);
    // A solid fill would colour all 40 pixels of the span, so a count below 38 proves that gaps
    // remain.
    EXPECT_LT(hatched, 38);
    // The line keepout is dashed.
    const int32_t dashed = CountOnRow(142, 238, 390, kKeepout);
    // More than five pixels shows that the line was drawn at all, and fewer than 38 of 40 that it
    // is broken.
    EXPECT_GT(dashed, 5);
    EXPECT_LT(dashed, 38);
}

TEST_F(AreaDrawTest, SelectedObjectsTakeTheSelectionColour) {
    for (DrawObj* obj : Objects()) {
        // Nothing resets the flag afterwards: googletest builds a new fixture, and so new objects,
        // for each test.
        obj->SetSelected(true);
    }
    DrawAll();
    const Probe probes[] = {
        {70, 70, kSelected, "board polygon"},     {140, 70, kSelected, "keepout edge"},
        {260, 70, kSelected, "cutout edge"},      {380, 70, kSelected, "plane line"},
        {20, 230, kSelected, "board outline"},    {190, 230, kSelected, "test point"},
        {310 - 20, 230, kSelected, "glue point"}, {430 - 40, 230, kSelected, "from-to"},
        {70, 390, kSelected, "connection line"},  {310, 70, kBlack, "cutout inside"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
    }
}

// XOR with white turns black 0x000000 into 0xFFFFFF, and a second identical pass turns it back to
// 0x000000. The test therefore draws twice without changing any object in between and expects the
// same probes white first and black after.
TEST_F(AreaDrawTest, XorImagesTakeThemselvesAway) {
    for (DrawObj* obj : Objects()) {
        obj->SetDragging(true);
    }
    // Pixels drawn once: where two strokes cross, XOR takes the colour away again.
    const Probe edges[] = {
        {20, 70, kSelected, "board polygon edge"}, {140, 70, kSelected, "keepout edge"},
        {260, 70, kSelected, "cutout edge"},       {380, 70, kSelected, "plane line"},
        {20, 230, kSelected, "board outline"},     {200, 250, kSelected, "test point"},
        {320, 250, kSelected, "glue point"},       {430, 250, kSelected, "from-to"},
        {70, 70, kBlack, "no fill while dragged"},
    };
    DrawAll();
    for (const Probe& p : edges) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
    }
    // A dragged connection line shows the outline of its width.
    EXPECT_GT(CountOnColumn(70, 380, 400, kSelected), 0);
    // The same drawing again leaves the background.
    DrawAll();
    EXPECT_EQ(CountOnColumn(70, 380, 400, kSelected), 0);
    // The expected colour is now black for every probe, so the colour stored in the table is not
    // used in this pass.
    for (const Probe& p : edges) {
        EXPECT_EQ(At(p.x, p.y), kBlack) << p.what;
    }
}

// Reads the drawing calls as text, for properties that a single pixel cannot show. One port stays
// open for all the objects, and the log is emptied before each one.
TEST_F(AreaDrawTest, TheRecordingPortSeesHatchesDashesAndPens) {
    test::RecordingWindow recording{plat::DeviceCaps{200, 200, 96, 96}};
    APort rec(&recording, APort::kKindWindow);
    // The same mapping as the fixture's raster port, so logged coordinates are the pixels the
    // other tests probe.
    rec.SetDeviceWindow(0, 0, 200, 200);
    rec.SetWorldWindow(0, 0, Mil(500), Mil(500), false);
    rec.isMapped = true;
    // Replaces the fixture's context for this test. It is declared after the recording port, so it
    // ends before that port does.
    test::ScopedCurrentContext onRecording(nullptr, &rec, &board.design);
    ASSERT_TRUE(rec.BeginDraw());
    // Clearing first leaves only this object's calls in the text. Callers keep the result in a
    // string of their own, which the next Clear cannot change.
    auto log = [&](DrawObj& obj) {
        recording.dc.Clear();
        obj.Draw(0, 0);
        return recording.dc.Text();
    };
    const std::string keepoutLog = log(keepout);
    EXPECT_NE(keepoutLog.find("SetBrush hatched"), std::string::npos) << keepoutLog;
    EXPECT_NE(keepoutLog.find("SetBackgroundMode transparent"), std::string::npos);
    EXPECT_NE(keepoutLog.find("0x0000ff"), std::string::npos);
    const std::string polygonLog = log(polygon);
    EXPECT_NE(polygonLog.find("Polygon"), std::string::npos) << polygonLog;
    EXPECT_EQ(polygonLog.find("hatched"), std::string::npos);
    const std::string cutoutLog = log(cutout);
    EXPECT_NE(cutoutLog.find("LineTo"), std::string::npos) << cutoutLog;
    // Strokes without a Polygon call mean that the cutout is outlined and never filled, the
    // counterpart of the black probe at its middle.
    EXPECT_EQ(cutoutLog.find("Polygon"), std::string::npos);
    const std::string lineLog = log(lineKeepout);
    EXPECT_NE(lineLog.find("SetPen dash"), std::string::npos) << lineLog;
    // The symbol: a thin cross, then the diamond with a pen 2 mil wide.
    const std::string dotLog = log(dot);
    // The centre (430, 230) mil is pixel (172, 108), and the stroke runs 18 pixels, or 45 mil, to
    // each side: 172 - 18 = 154 and 172 + 18 = 190.
    EXPECT_NE(dotLog.find("SetPen solid 0 0xffffff\nMoveTo 154 108\nLineTo 190 108"),
              std::string::npos)
        << dotLog;
    // At 2.5 mil a pixel the 2 mil pen is 0.8 pixel wide and appears in the log as width 1.
    EXPECT_NE(dotLog.find("SetPen solid 1 0xffffff"), std::string::npos) << dotLog;
    // One line for each side of the square outline.
    EXPECT_EQ(plane->GetLineCount(), 4);
    const std::string planeLog = log(*plane);
    EXPECT_NE(planeLog.find("0xff0000"), std::string::npos) << planeLog;
    // A hidden from-to draws nothing and erases nothing.
    dot.SetVisibility(DrawObj::kHidden);
    EXPECT_EQ(log(dot), "");
    // A failed expectation above does not stop the test, so the log is emptied again and Erase is
    // judged by its own calls alone.
    recording.dc.Clear();
    dot.Erase();
    EXPECT_EQ(recording.dc.Text(), "");
    rec.EndDraw();
}

}  // namespace
