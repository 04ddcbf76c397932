// Drawing texts: the box of a text too small to read, overlined runs and line breaks, the
// right-reading and unmirror switches, the colour rules, dragging with the exclusive-or pen and
// TrueType texts on the raster device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cmn/text/MorvText.h"
#include "cmn/text/TTfont.h"
#include "platform/graphics/RasterDc.h"
#include "tests/cmn/fixtures/TextFixtures.h"

namespace {

using test::MakeText;

// Puts both program-wide text switches back.
struct ScopedSwitches {
    ScopedSwitches(bool rightReading, bool unmirror) {
        MorvelText::RightReadingSwitch = rightReading;
        MorvelText::UnmirrorSwitch = unmirror;
    }
    ~ScopedSwitches() {
        MorvelText::RightReadingSwitch = false;
        MorvelText::UnmirrorSwitch = false;
    }
};

class RasterWindow : public PortWindow {
public:
    RasterWindow() : dc(plat::RasterDc::Create(200, 200, 0x000000)) {}
    plat::Dc* AcquireDc() override { return dc.get(); }
    bool ReleaseDc(plat::Dc* d) override { return d == dc.get(); }
    // The box of the pixels that are not black; left > right when there are none.
    plat::DevRect Ink() const {
        plat::DevRect r{dc->Width(), dc->Height(), -1, -1};
        for (int32_t y = 0; y < dc->Height(); ++y) {
            for (int32_t x = 0; x < dc->Width(); ++x) {
                if (dc->GetPixel(x, y) != 0x000000) {
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x),
                         std::max(r.bottom, y)};
                }
            }
        }
        return r;
    }
    std::unique_ptr<plat::RasterDc> dc;
};

// A port of 200 by 200 pixels over the world (0, 0) to (20000, 20000), current and drawing.
struct RasterScene {
    explicit RasterScene(Design* design) : context(nullptr, &port, design) {
        port.SetDeviceWindow(0, 0, 200, 200);
        port.SetWorldWindow(0, 0, 20000, 20000, false);
        port.isMapped = true;
        EXPECT_TRUE(port.BeginDraw());
    }
    ~RasterScene() { port.EndDraw(); }
    RasterWindow raster;
    APort port{&raster, APort::kKindWindow};
    test::ScopedCurrentContext context;
};

class MorvTextDrawTest : public ::testing::Test {
protected:
    // Font 1000 high (ten pixels, one font unit per pixel) with a stroke of 100.
    MorvTextDrawTest() : style(scene.AddStyle("Small", 1000, 100)) {
        EXPECT_TRUE(scene.port.BeginDraw());
    }

    // The drawing calls of the text: its polylines and lines.
    std::vector<std::string> Drawn(MorvelText& text) {
        scene.window.dc.Clear();
        text.Draw(0, 0);
        std::vector<std::string> out;
        for (const std::string& line : scene.window.dc.Lines()) {
            if (line.rfind("Polyline", 0) == 0 || line.rfind("MoveTo", 0) == 0 ||
                line.rfind("LineTo", 0) == 0 || line.rfind("Rectangle", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    std::string PenOf(MorvelText& text) {
        scene.window.dc.Clear();
        text.Draw(0, 0);
        std::string pens;
        for (const std::string& line : scene.window.dc.Lines()) {
            if (line.rfind("SetPen", 0) == 0 || line.rfind("SetRop", 0) == 0) {
                pens += line + ";";
            }
        }
        return pens;
    }

    test::TextScene scene;
    int16_t style;
};

TEST_F(MorvTextDrawTest, OverlinedTwoLineTextDrawsItsRunsAndBars) {
    auto text = MakeText("A~B~\r\nC", style, {10000, 10000});
    EXPECT_EQ(Drawn(*text), (std::vector<std::string>{
                                "Polyline 3 100 9886 104 9878 108 9886",  // A
                                "Polyline 2 110 9886 110 9878",           // B, overlined
                                "MoveTo 110 9877", "LineTo 114 9877",     // its bar
                                "Polyline 2 100 9898 106 9898",           // C, next line
                            }));
}

TEST_F(MorvTextDrawTest, TextBelowSixPixelsIsDrawnAsItsBox) {
    // The default style is 100 mil high: at 20 mil per pixel only its box, at 16 its glyphs.
    auto text = MakeText("AB", 0, {1000000, 1000000});
    scene.port.SetDeviceWindow(0, 0, 100, 100);
    scene.port.SetWorldWindow(0, 0, 100 * 50800, 100 * 50800, false);
    std::vector<std::string> drawn = Drawn(*text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rfind("Rectangle", 0), 0u);
    scene.port.SetWorldWindow(0, 0, 100 * 40640, 100 * 40640, false);
    drawn = Drawn(*text);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rfind("Polyline 3", 0), 0u);
}

TEST_F(MorvTextDrawTest, SwitchesTurnAndUnmirrorTheDrawing) {
    const AppPoint at(30000, 30000);
    struct Case {
        bool rightReading, unmirror;
        int32_t rotation, code;
        bool mirrored;
        int32_t sameRotation, sameCode;
        bool sameMirrored;
    };
    const Case cases[] = {
        {true, false, 2700, 8, false, 900, 2, false},
        {true, false, 1800, 0, false, 0, 10, false},
        {false, true, 0, 0, true, 0, 2, false},
        {false, true, 900, 0, true, 900, 8, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        {
            auto plain = MakeText("AB", style, at, c.sameCode, c.sameRotation);
            if (c.sameMirrored) {
                plain->Flip(nullptr, 0);
            }
            expected = Drawn(*plain);
        }
        auto text = MakeText("AB", style, at, c.code, c.rotation);
        if (c.mirrored) {
            text->Flip(nullptr, 0);
        }
        ScopedSwitches switches(c.rightReading, c.unmirror);
        EXPECT_EQ(Drawn(*text), expected) << c.rotation << " " << c.code;
    }
}

TEST_F(MorvTextDrawTest, RightReadingOptionOverridesTheSwitches) {
    const AppPoint at(30000, 30000);
    auto turned = MakeText("AB", style, at, 10, 0);
    turned->Flip(nullptr, 0);
    const std::vector<std::string> expected = Drawn(*turned);
    auto text = MakeText("AB", style, at, 0, 1800);
    text->Flip(nullptr, 0);
    text->SetRightReading(-1);  // unset counts as on
    ScopedSwitches switches(false, true);
    EXPECT_EQ(Drawn(*text), expected);
}

TEST_F(MorvTextDrawTest, MirroredPenMovesRight) {
    const AppPoint at(30000, 30000);
    auto text = MakeText("B", style, at, 2, 0);
    text->Flip(nullptr, 0);
    // Right-justified and mirrored: the pen moves 400 units right of the anchor and the glyph
    // runs back from there, so the text lies right of its anchor (device x 300).
    EXPECT_EQ(Drawn(*text), (std::vector<std::string>{"Polyline 2 304 9698 304 9690"}));
    const AppRect& bounds = text->GetBounds();
    EXPECT_LT(bounds.left, 30000);
    EXPECT_GT(bounds.right, 30400);
}

TEST_F(MorvTextDrawTest, ColourRules) {
    auto text = MakeText("B", style, {30000, 30000});
    // The pen, then the raster operation found is put back.
    EXPECT_EQ(PenOf(*text), "SetPen solid 1 0x00ff00;SetRop copy;");
    text->SetSelected(true);
    EXPECT_EQ(PenOf(*text), "SetRop copy;SetPen solid 1 0xffffff;SetRop copy;");
    text->SetSelected(false);
    text->SetHighlightColor(3);
    EXPECT_EQ(PenOf(*text), "SetRop copy;SetPen solid 1 0x0000ff;SetRop copy;");
    text->SetHighlightColor(0);
    text->SetFixed(1);  // a text cannot be fixed
    EXPECT_EQ(PenOf(*text), "SetPen solid 1 0x00ff00;SetRop copy;");
    scene.display.dimming = true;
    EXPECT_EQ(PenOf(*text), "SetPen solid 1 0x101010;SetRop copy;");
    scene.display.dimming = false;
    scene.display.merge = true;
    EXPECT_EQ(PenOf(*text), "SetRop merge;SetPen solid 1 0x00ff00;SetRop copy;");
    scene.display.merge = false;
    // The colour the caller gives wins.
    scene.window.dc.Clear();
    text->Draw(1, 0x445566);
    EXPECT_NE(scene.window.dc.Text().find("SetPen solid 1 0x445566"), std::string::npos);
    // Nothing without a style or a placed anchor.
    text->SetStyleIndex(-1);
    EXPECT_TRUE(Drawn(*text).empty());
}

TEST_F(MorvTextDrawTest, DraggedTextIsItsRunBoxesWithTheExclusiveOrPen) {
    RasterScene view(&scene.design);
    RasterWindow& raster = view.raster;
    auto text = MakeText("A~B~", style, {5000, 5000});
    ASSERT_TRUE(text->BeginDrag(AppPoint(6000, 6000)));
    EXPECT_EQ(text->GetLocation(), AppPoint(6000, 6000));
    EXPECT_LE(raster.Ink().left, raster.Ink().right);
    ASSERT_TRUE(text->DragTo(AppPoint(7000, 6000)));
    ASSERT_TRUE(text->EndDrag(AppPoint(7000, 7000)));
    EXPECT_FALSE(text->IsDragging());
    // Erased where it was last drawn: the picture is as before.
    EXPECT_GT(raster.Ink().left, raster.Ink().right);
}

TEST_F(MorvTextDrawTest, TrueTypeTextDrawsOnTheRasterTurnedAndMirrored) {
    const int16_t trueType = scene.AddTrueTypeStyle(4000);

    RasterScene view(&scene.design);
    RasterWindow& raster = view.raster;
    APort& port = view.port;

    auto inkOf = [&](bool mirrored, plat::DevRect& bounds) {
        raster.dc->SetBrush({plat::BrushStyle::Solid, plat::Hatch::Horizontal, 0x000000});
        raster.dc->PatBlt(0, 0, 200, 200, plat::BlitOp::PatternCopy);
        auto text = MakeText("HL", trueType, {10000, 10000}, 0, 900);
        if (mirrored) {
            text->Flip(nullptr, 0);
        }
        EXPECT_EQ(text->GetFont(nullptr)->kind, MorvelFont::kKindTrueType);
        text->Draw(0, 0);
        port.RectToDevice(text->GetBounds(), bounds);
        bounds = plat::NormalisedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
        return raster.Ink();
    };
    plat::DevRect box;
    const plat::DevRect turned = inkOf(false, box);
    ASSERT_LE(turned.left, turned.right);
    // Turned: the two letters run upwards, left of the anchor.
    EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left);
    EXPECT_LE(turned.right, 101);
    EXPECT_GE(turned.left, box.left - 1);
    EXPECT_LE(turned.bottom, box.bottom + 1);
    const plat::DevRect mirrored = inkOf(true, box);
    ASSERT_LE(mirrored.left, mirrored.right);
    // Mirrored about the anchor's vertical (device x 100).
    EXPECT_NEAR(mirrored.left, 200 - turned.right, 2);
    EXPECT_NEAR(mirrored.right, 200 - turned.left, 2);
    EXPECT_NEAR(mirrored.top, turned.top, 1);
    EXPECT_LE(mirrored.right, box.right + 1);
}

}  // namespace
