// Pad and via drawing on the raster and the recording port, and the text format writer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cmn/database/ExchangeChannel.h"
#include "cmn/database/LocIter.h"
#include "Pcb/objects/PadPrintLayerScope.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Draws pads and vias and checks what comes out: pixels read back from a raster window, or the
// text list of device calls from a recording window. The fixture builds a board and a raster port
// and makes that port the current one; a test then adds styles, places objects that use them, and
// calls their draw methods between BeginDraw and EndDraw. Tests that compare device calls put a
// RecordedPort on top, which takes over as the current port for its lifetime. The label flags and
// pad display options outlive a test, so the fixture resets them at both ends. The remaining tests
// check thermal ring arithmetic, the text entry writer, and the exchange records, which go to a
// channel that turns items into one string.
constexpr plat::Colour kPadBlack = 0x000000;
constexpr plat::Colour kGreen = 0x00FF00;
constexpr plat::Colour kWhite = 0xFFFFFF;

using test::RasterWindow;

// A board drawn at 100 world units per pixel: world (x, y) is pixel (x / 100, 200 - y / 100).
class PadDrawTest : public testing::Test {
protected:
    PadDrawTest() {
        port.SetDeviceWindow(0, 0, 200, 200);
        port.SetWorldWindow(0, 0, 20000, 20000, false);
        port.isMapped = true;
        // Label flags and display options are shared by the whole program, not held by the board,
        // so values left by earlier code would change what these tests draw.
        PadVia::ResetLabelFlags();
        GetPadDisplayOptions() = PadDisplayOptions();
    }
    ~PadDrawTest() override {
        // A failed ASSERT leaves the test body at once and skips its EndDraw. Ending the open
        // draws here closes them while the port, its window and the context still exist, since
        // members are destroyed only after this body.
        while (port.IsDrawing()) {
            port.EndDraw();
        }
        GetPadDisplayOptions() = PadDisplayOptions();
        PadVia::ResetLabelFlags();
    }
    // Adds a pad style named D1, D2 and so on, so that no two styles of a test share a name. The
    // hole flag passed to SetSimpleShapes is true just when the hole is larger than zero. The
    // shape given here can be replaced for one layer afterwards with SetLayerShape.
    PadViaStyle* Style(int32_t shape, int32_t w, int32_t h, int32_t hole = 0) {
        PadViaStyle* s =
            board.AddStyle(ObjKind::kPadStyle, ("D" + std::to_string(++count)).c_str(), hole);
        s->SetSimpleShapes(0, shape, hole, hole > 0, w, h, PadShape::kDirect);
        return s;
    }
    // Reads the pixel under a world point. Division truncates, so points up to 99 units apart can
    // share a pixel: (4400, 3000) reads column 44, row 170. A y below 100 gives row 200, one past
    // the 200 rows of the device window.
    plat::Colour At(int32_t wx, int32_t wy) const {
        return window.dc->GetPixel(wx / 100, 200 - wy / 100);
    }
    // A port of the kind that records its device calls, of this fixture's size and scale,
    // current for the board while it lives.
    struct RecordedPort {
        // The port kind can be chosen because colours differ between a printer and a window. Size
        // and scale repeat those of the fixture, so 100 world units are one pixel here too.
        explicit RecordedPort(Design* design, int32_t kind = APort::kKindWindow)
            : port(&recording, kind), on(nullptr, &port, design) {
            port.SetDeviceWindow(0, 0, 200, 200);
            port.SetWorldWindow(0, 0, 20000, 20000, false);
            port.isMapped = true;
        }
        // Member order matters: the port is built on this window, and the context on the port.
        // Destruction runs the other way, so the context goes before the port it points to.
        test::RecordingWindow recording{plat::DeviceCaps{200, 200, 96, 96}};
        APort port;
        test::ScopedCurrentContext on;
    };

    boardtest::Board board;
    RasterWindow window;
    // Built after the window it draws on and before the context that makes it current; keep these
    // members in this order.
    APort port{&window, APort::kKindWindow};
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    int count = 0;
};

TEST(ThermalGeometryTest, RingSpokesAndGap) {
    ThermalGeometry ring;
    ASSERT_TRUE(ComputeThermalGeometry(100, 60, 20, ring));
    // Outer 100 and inner 60 give a ring (100 - 60) / 2 = 20 thick, whose middle line has radius
    // (100 + 60) / 4 = 40. The half spoke of 20 over that radius is a sine of 0.5, hence 30
    // degrees, or 300 in tenths of a degree.
    EXPECT_EQ(ring.thickness, 20);
    EXPECT_EQ(ring.radius, 40);
    EXPECT_EQ(ring.halfSpoke, 20);
    EXPECT_EQ(ring.halfGap, 300);
    // Sizes that make no ring: inner not below outer, or spokes wider than the ring.
    EXPECT_FALSE(ComputeThermalGeometry(60, 60, 20, ring));
    EXPECT_FALSE(ComputeThermalGeometry(100, 60, 200, ring));
    // The difference of these two sizes does not fit in 32 bits. The sizes must still be refused,
    // not wrapped round into something that looks like a ring.
    EXPECT_FALSE(ComputeThermalGeometry(INT32_MIN, INT32_MAX, INT32_MAX, ring));
}

TEST_F(PadDrawTest, EveryShapeOnTheRaster) {
    board.Place(ObjKind::kPad, Style(PadShape::kEllipse, 4000, 4000, 1500), {3000, 3000});
    board.Place(ObjKind::kPad, Style(PadShape::kRect, 4000, 2000), {10000, 3000});
    board.Place(ObjKind::kPad, Style(PadShape::kOval, 4000, 2000), {17000, 3000}, 900);
    board.Place(ObjKind::kPad, Style(PadShape::kRoundRect, 4000, 4000), {3000, 10000});
    board.Place(ObjKind::kPad, Style(PadShape::kTarget, 4000, 4000), {10000, 10000});
    board.Place(ObjKind::kPad, Style(PadShape::kMountingHole, 4000, 4000), {17000, 10000});
    PadViaStyle* thermal = Style(PadShape::kEllipse, 4000, 4000, 1000);
    // Replaces the ellipse on layer 1 only. Outer 4000 and inner 2400 put the copper between radii
    // 1200 and 2000, so the probes at about radius 1600 hit the middle of the ring.
    thermal->SetLayerShape(1, PadShape::kThermal4At45, 4000, 2400, 800, false, nullptr);
    board.Place(ObjKind::kPad, thermal, {3000, 17000});
    PadViaStyle* polygon = Style(PadShape::kEllipse, 4000, 4000);
    // The 3464 by 3000 size given to the layer below is the box of an equilateral triangle whose
    // corners lie 2000 from its centre: side 2000 times 1.732, height 1.5 times 2000.
    PolyShape triangle(3, 0, 4000);
    ASSERT_TRUE(triangle.Build(nullptr, nullptr, true));
    polygon->SetLayerShape(1, PadShape::kPolygon, 3464, 3000, 0, false, &triangle);
    board.Place(ObjKind::kPad, polygon, {10000, 17000});

    ASSERT_TRUE(port.BeginDraw());
    // The pads are reached through the locator of layer 0, not through the pointers Place
    // returned, so a pad that was not entered there would leave its probes black.
    LocIter it(board.Layers().GetLayer(0)->GetLocator());
    for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
        obj->Draw(0, 0);
    }
    port.EndDraw();

    struct Probe {
        int32_t x;
        int32_t y;
        plat::Colour colour;
        const char* what;
    };
    // Probes sit well inside or outside an edge, so rounding to pixels cannot flip them. For the
    // circle of radius 2000, the point 1500 across and 1500 up is 2121 from the centre and stays
    // black. The oval is turned by 900 tenths, a right angle: 1800 upwards is copper, while 1500
    // sideways is beyond its half width of 1000.
    const Probe probes[] = {
        {3000 + 1400, 3000, kGreen, "ellipse ring"},
        {3000, 3000, kPadBlack, "its hole"},
        {3000 + 1500, 3000 + 1500, kPadBlack, "outside the circle"},
        {10000 + 1800, 3000 + 800, kGreen, "rectangle corner"},
        {10000, 3000 + 1300, kPadBlack, "above the rectangle"},
        {17000, 3000 + 1800, kGreen, "turned oval, long way up"},
        {17000 + 1500, 3000, kPadBlack, "turned oval, short way"},
        {3000 + 1900, 10000 + 1900, kPadBlack, "rounded corner cut"},
        {3000 + 1500, 10000, kGreen, "rounded rectangle side"},
        {10000, 10000 + 1200, kGreen, "target cross"},
        {10000 + 500, 10000 + 500, kPadBlack, "between the target's rings"},
        {17000, 17000 - 7000 + 500, kGreen, "mounting hole cross"},
        {17000 + 1000, 10000 + 1000, kPadBlack, "inside the mounting hole"},
        {3000, 17000 + 1600, kGreen, "thermal arc at 90 degrees"},
        {3000 + 1130, 17000 + 1130, kPadBlack, "thermal gap at 45 degrees"},
        {3000, 17000, kPadBlack, "thermal middle"},
        {10000, 17000 - 500, kGreen, "triangle"},
        {10000 + 1500, 17000 + 1500, kPadBlack, "beside the triangle"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
    }
}

TEST_F(PadDrawTest, DragImageErasesItselfAndHiddenPadsDrawNothing) {
    PadVia* pad = board.Place(ObjKind::kPad, Style(PadShape::kRect, 4000, 4000), {5000, 5000});
    ASSERT_TRUE(port.BeginDraw());
    // While dragged the pad is its XOR outline.
    pad->BeginDrag(AppPoint(5000, 5000));
    EXPECT_EQ(At(3000, 5000), kWhite);
    EXPECT_EQ(At(5000, 5000), kPadBlack);
    // Moving 3000 to the right puts the left edge at 6000. The old edge returns to black because
    // drawing white with XOR a second time cancels the first.
    pad->DragTo(AppPoint(8000, 5000));
    EXPECT_EQ(At(6000, 5000), kWhite);
    EXPECT_EQ(At(3000, 5000), kPadBlack);
    // Ending the drag removes the outline and moves the pad but does not fill it: the new centre
    // is still black. The bounds follow, with the left side at 8000 - 2000 = 6000.
    pad->EndDrag(AppPoint(8000, 5000));
    EXPECT_EQ(At(8000, 5000), kPadBlack);
    EXPECT_FALSE(pad->IsDragging());
    EXPECT_EQ(pad->GetBounds().left, 6000);

    // A hidden pad must leave the surface untouched. The same point turns green once the pad is
    // shown, which proves that the black before it came from the visibility state.
    pad->SetVisibility(DrawObj::kHidden);
    pad->Draw(0, 0);
    EXPECT_EQ(At(8000, 5000), kPadBlack);
    pad->SetVisibility(DrawObj::kShown);
    pad->Draw(0, 0);
    EXPECT_EQ(At(8000, 5000), kGreen);
    pad->Erase();
    EXPECT_EQ(At(8000, 5000), kPadBlack);
    port.EndDraw();
}

TEST_F(PadDrawTest, HolesShrinkToLeaveARing) {
    // Smaller side 60 mil, hole 56 mil; 4 pixels are 10 mil: the hole is drawn 50 mil wide.
    port.SetWorldWindow(0, 0, 2540 * 500, 2540 * 500, false);  // 2.5 mil a pixel
    const int32_t mil = 2540;
    PadVia* pad = board.Place(ObjKind::kPad, Style(PadShape::kRect, 60 * mil, 80 * mil, 56 * mil),
                              {250 * mil, 250 * mil});
    ASSERT_TRUE(port.BeginDraw());
    pad->Draw(0, 0);
    port.EndDraw();
    // Turns mils into a pixel column or distance by truncation: 273 mil gives 109 and 277 mil
    // gives 110, while the centre is at 100.
    auto px = [&](double mils) { return static_cast<int32_t>(mils / 2.5); };
    EXPECT_EQ(window.dc->GetPixel(px(250 + 23), 200 - px(250)), kPadBlack);  // inside 25 mil
    // This pixel tells the two hole sizes apart. It is 10 pixels from the centre, and a hole of
    // the true 28 mil radius would reach 11.2 pixels and leave it black.
    EXPECT_EQ(window.dc->GetPixel(px(250 + 27), 200 - px(250)), kGreen);  // beyond, copper
}

TEST_F(PadDrawTest, RecordedCallsOfAViaAndItsColours) {
    RecordedPort recorded(&board.design);
    test::RecordingWindow& recording = recorded.recording;
    APort& rec = recorded.port;
    PadViaStyle* viaStyle = board.AddStyle(ObjKind::kViaStyle, "VR", 1000);
    viaStyle->SetSimpleShapes(0, PadShape::kEllipse, 1000, true, 3000, 3000, PadShape::kDirect);
    PadVia* via = board.Place(ObjKind::kVia, viaStyle, {10000, 10000});
    ASSERT_TRUE(rec.BeginDraw());
    // Dropping what was recorded so far leaves only the calls of Draw to compare.
    recording.dc.Clear();
    via->Draw(0, 0);
    // The centre is pixel (100, 100). The diameter of 3000 is 30 pixels, giving 85 to 115, and the
    // hole of 1000 is 10 pixels, giving 95 to 105. The hole is a second disc in black, so it must
    // come after the copper.
    const std::vector<std::string> expected = {"SetPen solid 0 0x00ff00", "SetBrush solid 0x00ff00",
                                               "Ellipse 85 85 115 115",   "SetPen solid 0 0x000000",
                                               "SetBrush solid 0x000000", "Ellipse 95 95 105 105"};
    EXPECT_EQ(recording.dc.Lines(), expected);
    // The via's layer colour is entry 0 of the layer's colours; a pad's is entry 1.
    EXPECT_EQ(board.display.lastEntry, 0);

    recording.dc.Clear();
    // The net is set before the selection, so that both could supply the colour. Selection has to
    // win, and the net colour appears only once the selection is cleared.
    via->SetNetIndex(7);
    via->SetSelected(true);
    via->Draw(0, 0);
    EXPECT_EQ(recording.dc.Lines().front(), "SetPen solid 0 0xffffff");  // selection colour
    via->SetSelected(false);
    recording.dc.Clear();
    via->Draw(0, 0);
    EXPECT_EQ(recording.dc.Lines().front(), "SetPen solid 0 0xff0000");  // the net's colour
    via->SetNetIndex(0);
    rec.EndDraw();
}

TEST_F(PadDrawTest, AHoleTooSmallToShowLeavesThePadsInkSelected) {
    RecordedPort recorded(&board.design);
    test::RecordingWindow& recording = recorded.recording;
    APort& rec = recorded.port;
    // A hole of one pixel is below the two that show.
    PadViaStyle* viaStyle = board.AddStyle(ObjKind::kViaStyle, "VS", 100);
    viaStyle->SetSimpleShapes(0, PadShape::kEllipse, 100, true, 3000, 3000, PadShape::kDirect);
    PadVia* first = board.Place(ObjKind::kVia, viaStyle, {10000, 10000});
    PadVia* second = board.Place(ObjKind::kVia, viaStyle, {5000, 5000});
    ASSERT_TRUE(rec.BeginDraw());
    recording.dc.Clear();
    first->Draw(0, 0);
    second->Draw(0, 0);
    // Pen and brush are set once for both vias. Had a hole been drawn, its black ink would come
    // between them and the second via would have to set green again. The second centre is pixel
    // (50, 150), because y counts downwards on the device.
    const std::vector<std::string> expected = {"SetPen solid 0 0x00ff00", "SetBrush solid 0x00ff00",
                                               "Ellipse 85 85 115 115", "Ellipse 35 135 65 165"};
    EXPECT_EQ(recording.dc.Lines(), expected);
    rec.EndDraw();
}

TEST_F(PadDrawTest, ThermalsWhoseSizesMakeNoRingDrawTheirDisc) {
    PadViaStyle* style = Style(PadShape::kEllipse, 4000, 4000);
    // The inner size of 5000 exceeds the outer 4000, so no ring can be computed and the pad falls
    // back to a full disc.
    style->SetLayerShape(1, PadShape::kThermal4, 4000, 5000, 100, false, nullptr);
    PadVia* pad = board.Place(ObjKind::kPad, style, {10000, 10000});
    ASSERT_TRUE(port.BeginDraw());
    // Has to exist before Draw, which raises the consistency failure while it runs.
    test::AssertRecorder asserts;
    pad->Draw(0, 0);
    port.EndDraw();
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
    // The style has no hole, so a green centre can only come from the disc; a ring would leave it
    // black.
    EXPECT_EQ(At(10000, 10000), kGreen);
}

TEST_F(PadDrawTest, PadLabelsShowAboveThePad) {
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    PadVia* pad = board.Place(ObjKind::kPad, Style(PadShape::kRect, 1000, 1000), {10000, 10000});
    pad->padNumber = 12;
    GetPadDisplayOptions().showPadLabels = true;
    ASSERT_TRUE(port.BeginDraw());
    pad->Draw(0, 0);
    EXPECT_TRUE(PadVia::AreLabelsShown());
    // Counts white pixels in columns 80 to 119, from row fromY up to but not including toY. The
    // pad covers about 95 to 105 both ways, and smaller rows are higher on the screen.
    auto whiteIn = [&](int32_t fromY, int32_t toY) {
        int32_t n = 0;
        for (int32_t y = fromY; y < toY; ++y) {
            for (int32_t x = 80; x < 120; ++x) {
                n += window.dc->GetPixel(x, y) == kWhite ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(whiteIn(85, 100), 20);  // the label box over the pad's upper half
    EXPECT_EQ(whiteIn(101, 115), 0);  // nothing below: the pad has no net
    pad->Erase();
    // Erasing the pad must take its label along, both the pixels and the flag shared by all pads.
    EXPECT_FALSE(PadVia::AreLabelsShown());
    EXPECT_EQ(whiteIn(85, 115), 0);
    port.EndDraw();
}

TEST_F(PadDrawTest, TextFormatEntries) {
    PadViaStyle* v1 = board.AddStyle(ObjKind::kViaStyle, "V1", 1000);
    PadVia* via = board.Place(ObjKind::kVia, v1, {254000, 254000});
    test::ScopedMilConfig mil;
    test::TextCollector out;
    // Positions are written relative to this point. The via lies on it and gives 0.0mil twice; the
    // pad further down is 256540 - 254000 = 2540 units to the right, which is 1.0mil.
    const AppPoint origin(254000, 254000);
    ASSERT_TRUE(via->WriteAscii(&out, &origin));
    EXPECT_EQ(out.out, "(VIA (VIASTYLEREF \"V1\") (PT 0.0mil 0.0mil) )\n");

    PadViaStyle* unnamed = board.AddStyle(ObjKind::kPadStyle, "", 1000);
    PadVia* pad = board.Place(ObjKind::kPad, unnamed, {256540, 254000}, 450);
    pad->padNumber = 3;
    pad->SetPadName("A\"1");
    pad->SetFlipped(1);
    pad->SetFixed(1);
    out.out.clear();
    ASSERT_TRUE(pad->WriteAscii(&out, &origin));
    // Rotation, flip, name and fixed state appear here but not in the plain via's entry. An empty
    // style name is written as OMBRIX, 450 tenths become 45.0, and the quote inside the pad name
    // is escaped with a backslash.
    EXPECT_EQ(out.out,
              "(PAD (PADNUM 3) (PADSTYLEREF \"OMBRIX\") (PT 1.0mil 0.0mil) (ROTATION 45.0) "
              "(ISFLIPPED TRUE) (DEFAULTPINDES \"A\\\"1\") (ISFIXED TRUE) )\n");
    // Makes the collector refuse output partway through the entry. WriteAscii must report that to
    // its caller and not return true for a truncated entry.
    out.failAfter = 2;
    EXPECT_FALSE(pad->WriteAscii(&out, &origin));
}

}  // namespace

namespace {

// Items as one text each: "I29 1 2 T'45.000' F1 E".
class TextChannel : public ExchangeChannel {
public:
    bool BeginItem(int32_t type) override { return Add("I" + std::to_string(type)); }
    bool PutInt(int32_t value) override { return Add(std::to_string(value)); }
    // The flag is a byte, but to_string promotes it to int, so a value of 0 is recorded as F0 and
    // not as a control character.
    bool PutFlag(uint8_t value) override { return Add("F" + std::to_string(value)); }
    bool PutText(const char* text) override { return Add(std::string("T'") + text + "'"); }
    bool EndItem(void*) override { return Add("E"); }
    // Joins items with single spaces and puts none before the first, so clearing the string
    // between records starts cleanly. It reports success every time.
    bool Add(const std::string& s) {
        out += (out.empty() ? "" : " ") + s;
        return true;
    }
    std::string out;
};

// Takes the place of the current drill hooks while it lives and keeps each symbol as text: hole, p
// for plated or u for unplated, position, then size. The destructor puts the earlier hooks back,
// so nested instances have to end in reverse order.
class Drills : public BoardDrillHooks {
public:
    Drills() : previous_(SetBoardDrillHooks(this)) {}
    ~Drills() override { SetBoardDrillHooks(previous_); }
    void DrawDrillSymbol(int32_t hole, bool plated, const AppPoint& at, int32_t size,
                         plat::Colour) override {
        symbols.push_back(std::to_string(hole) + (plated ? "p" : "u") + "@" + std::to_string(at.x) +
                          "," + std::to_string(at.y) + "/" + std::to_string(size));
    }
    std::vector<std::string> symbols;

private:
    // Declared after the list, so the list already exists when this initialiser installs the
    // object as the hook.
    BoardDrillHooks* previous_;
};

TEST_F(PadDrawTest, ExchangeRecordsOfPads) {
    TextChannel channel;
    board.design.exchangeChannel = &channel;
    PadViaStyle* style = Style(PadShape::kRect, 4000, 2000);
    PadVia* pad = board.Place(ObjKind::kPad, style, {10000, 12000}, 300);
    pad->padNumber = 4;
    pad->SetNetIndex(2);
    pad->SetFlipped(1);
    ASSERT_TRUE(pad->WriteExchange(9, nullptr));
    const std::string index = std::to_string(style->GetIndex());
    // The rotation of 300 tenths is 30 degrees, and the flipped pad is written with 360 - 30 =
    // 330. The 9 is the first argument of WriteExchange, and the text 4 is the pad number.
    EXPECT_EQ(channel.out, "I29 10000 12000 " + index + " 0 0 T'330.000' 1 1 3 9 T'4' F0 F0 E");
    // Bounding-box centres and right angles.
    channel.out.clear();
    board.design.routeMode = PcbDesign::kRouteModeBoxCentres;
    pad->rotation = 1350;
    ASSERT_TRUE(pad->WriteExchange(9, nullptr));
    // An angle that is no multiple of 90 becomes one in this mode: 1350 tenths is written as 180.
    // The number after the angle changes from 1 to 0, although the pad is still flipped.
    EXPECT_NE(channel.out.find("T'180.000' 0 1"), std::string::npos) << channel.out;
    // Vias pass; without a channel it is a consistency failure.
    PadVia* via =
        board.Place(ObjKind::kVia, board.AddStyle(ObjKind::kViaStyle, "VX", 500), {254000, 254000});
    channel.out.clear();
    EXPECT_TRUE(via->WriteExchange(0, nullptr));
    EXPECT_EQ(channel.out, "");
    // The design holds only a pointer to this local channel. Clearing it sets up the failure case
    // and also leaves no pointer behind when the test ends.
    board.design.exchangeChannel = nullptr;
    test::AssertRecorder asserts;
    EXPECT_FALSE(pad->WriteExchange(0, nullptr));
    EXPECT_TRUE(asserts.Raised("Pcb/PadVia"));
}

TEST_F(PadDrawTest, PlaneMarksDrillSymbolsAndOtherLayers) {
    boardtest::TestNets nets;
    boardtest::ScopedNets scoped(&nets);
    // Marks net 2 as a plane net. The pad joins that net below and gets a plane object among its
    // connections before it is drawn.
    nets.planes[2] = 1;
    nets.planeColour = 0xFF00FF;
    // 10,000 units a pixel, so that the 5 mil pen of the mark is about a pixel.
    port.SetWorldWindow(0, 0, 2000000, 2000000, false);
    auto at = [&](int32_t wx, int32_t wy) {
        return window.dc->GetPixel(wx / 10000, 200 - wy / 10000);
    };
    PadViaStyle* style = Style(PadShape::kEllipse, 400000, 400000, 100000);
    PadVia* pad = board.Place(ObjKind::kPad, style, {1000000, 1000000});
    pad->SetNetIndex(2);
    // Just enough of an object to be found as a plane on layer 11. The overrides draw nothing, so
    // the mark checked below comes from the pad alone.
    struct PlaneStandIn : DrawObj {
        PlaneStandIn() {
            SetKind(ObjKind::kPlane);
            layer = 11;
        }
        void UpdateBounds() override {}
        bool HitTestRect(const AppRect&) const override { return false; }
        bool ContainsPoint(const AppPoint&) const override { return false; }
        DrawObj* Clone() const override { return nullptr; }
        void Draw(int32_t, int32_t) override {}
        void Erase() override {}
        bool BeginDrag(const AppPoint&) override { return true; }
        bool DragTo(const AppPoint&) override { return true; }
        bool EndDrag(const AppPoint&) override { return true; }
        bool BeginMove(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool MoveBy(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool EndMove(const AppPoint&, const AppPoint&, const AppRect*) override { return true; }
        bool Translate(const AppPoint&, int32_t) override { return true; }
        bool Rotate(int32_t, const AppPoint*, int32_t) override { return true; }
        bool Rotate90(const AppPoint*, int32_t) override { return true; }
    } plane;
    pad->GetConnectedObjects()->objects.Append(&plane);
    ASSERT_TRUE(port.BeginDraw());
    pad->Draw(0, 0);
    // The X of the plane connection in the plane's colour, over the pad and its hole.
    EXPECT_EQ(at(1000000 + 100000, 1000000 + 100000), 0xFF00FF);
    // Truncation makes this the centre pixel, (100, 100), where the strokes of the X cross. It
    // would be black if the hole were drawn after the mark.
    EXPECT_EQ(at(1000000 + 5000, 1000000 + 5000), 0xFF00FF);
    EXPECT_EQ(at(1000000 + 150000, 1000000), kGreen);
    // Three pixels from the centre, inside the hole radius of five, but on the axis and so clear
    // of the diagonal strokes.
    EXPECT_EQ(at(1000000 + 30000, 1000000), kPadBlack);  // the hole

    // Drill symbols instead of the pad, for plated holes when asked.
    Drills drills;
    pad->DrawForPrint(1, true, true, 55, false, true, false);
    // Differs from the call before only in the last two flags. The list must end up with one
    // symbol, not two, since the hole is plated.
    pad->DrawForPrint(1, true, true, 55, false, false, true);
    EXPECT_EQ(drills.symbols, (std::vector<std::string>{"100000p@1000000,1000000/55"}));

    // On a layer without copper the pad shows another layer's shape.
    board.Layers().SetCurrentLayer(3);
    EXPECT_EQ(pad->IsVisible(), 1);
    PadVia* other =
        board.Place(ObjKind::kPad, Style(PadShape::kRect, 200000, 200000), {300000, 300000});
    other->Draw(0, 0);
    EXPECT_EQ(at(300000, 300000), kGreen);
    port.EndDraw();
    // The connection list holds the address of a local, which is gone before the fixture destroys
    // the board and its pad.
    pad->GetConnectedObjects()->objects.Remove(&plane);
}

// Pads drawn for print while a layer's readings are kept draw what they draw without them: a
// pad and a via each keep their own colour, a pad drawn on another layer reads that layer's,
// and on a window a net's colour still wins.
TEST_F(PadDrawTest, KeptReadingsOfAPrintedLayerDrawAsWithout) {
    struct LayerColours : test::TestDisplay {
        // Gives a different colour for each layer and entry used here, so a wrong reading shows in
        // the recorded pens. Layer 1 gives 0x010100 for entry 0, the via's, and 0x010200 for entry
        // 1, the pad's; layer 2 gives 0x020100 and 0x020200.
        plat::Colour GetLayerColor(int16_t layer, int32_t entry) override {
            return static_cast<plat::Colour>(0x010000 * layer + 0x000100 * (entry + 1));
        }
    } display;
    test::ScopedDisplayHooks hooks{&display};
    PadVia* pad = board.Place(ObjKind::kPad, Style(PadShape::kEllipse, 3000, 3000, 1000),
                              {5000, 5000});
    PadViaStyle* viaStyle = board.AddStyle(ObjKind::kViaStyle, "VK", 1000);
    viaStyle->SetSimpleShapes(0, PadShape::kRect, 1000, true, 3000, 3000, PadShape::kDirect);
    PadVia* via = board.Place(ObjKind::kVia, viaStyle, {10000, 10000});
    via->SetNetIndex(7);
    for (const int32_t kind : {APort::kKindPrinter, APort::kKindWindow}) {
        RecordedPort recorded(&board.design, kind);
        test::RecordingWindow& recording = recorded.recording;
        APort& out = recorded.port;
        ASSERT_TRUE(out.BeginDraw());
        // Draws both objects for one layer and returns just the calls this made, so that results
        // from different moments can be compared.
        auto draw = [&](int32_t layer) {
            recording.dc.Clear();
            pad->DrawForPrint(layer, true, false, 0, false, false, false);
            via->DrawForPrint(layer, true, false, 0, false, false, false);
            return recording.dc.Lines();
        };
        const std::vector<std::string> top = draw(1);
        const std::vector<std::string> bottom = draw(2);
        ASSERT_FALSE(top.empty());
        // Without this the comparisons below would prove little: if both layers drew alike,
        // reading the wrong layer would go unnoticed.
        ASSERT_NE(top, bottom);
        {
            // Keeps the readings of layer 1 until the block closes. Drawing layer 2 inside it
            // checks that the kept values are not used for another layer, and the block ends
            // before EndDraw, while the port is still drawing.
            const PadPrintLayerScope kept(&out, 1);
            EXPECT_EQ(draw(1), top) << "port kind " << kind;
            EXPECT_EQ(draw(2), bottom) << "port kind " << kind;
        }
        out.EndDraw();
    }
}

}  // namespace
