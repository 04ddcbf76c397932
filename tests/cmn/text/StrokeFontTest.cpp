// The stroke font: measuring and drawing into a recording port, the fallback face, records.
#include "cmn/text/T3Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// 100 world units are one pixel; the test font's cell is 10 units, so a font 1000 high maps one
// font unit onto one pixel.
class StrokeFontTest : public ::testing::Test {
protected:
    // The font file has to exist before Select looks for the face. The recording is cleared last,
    // so a test starts without anything the preparation may have sent to the window.
    void SetUp() override {
        test::WriteFile(scope.fonts / "QUALITY.chr", test::MakeTestChr());
        test::MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        // The record test reads these numbers back as height 1000, stroke width 100 and weight
        // 400.
        ASSERT_TRUE(font.Select("QUALITY", 3, 1000, 100, 400, 0));
        window.dc.Clear();
    }
    void TearDown() override { port.EndDraw(); }

    // Measures the text, draws it into a box at (1000, 2000) of the measured size and answers
    // the recorded polylines.
    std::vector<std::string> DrawMeasured(const char* text, int32_t angle = 0,
                                          bool mirror = false) {
        TextExtent extent;
        EXPECT_TRUE(font.Measure(text, extent));
        // The box's lower left corner lands on pixel (10, 80), as pixel y falls while world y
        // grows. The baseline lies 2 units above the bottom of the cell, hence the 78 in the
        // one-line results.
        const GenRect box(1000, 2000, 1000 + extent.width, 2000 + extent.height);
        EXPECT_TRUE(font.Draw(&port, text, box, 0, angle, mirror, true));
        return window.dc.Lines();
    }

    test::ScopedResourceStrings strings{{5018, "Warning (%d)"},
                                        {5053, "Font %s not found; %s is used."}};
    test::ScriptedMessageBoxes boxes;
    test::FontScope scope;
    test::RecordingWindow window;
    // The port keeps the window's address, so the window is declared first and destroyed after it.
    APort port{&window, APort::kKindWindow};
    Morvel3Font font;
};

TEST_F(StrokeFontTest, TwoLineTextMeasuresAndDrawsItsPolylines) {
    TextExtent extent;
    ASSERT_TRUE(font.Measure("AB\r\nC", extent));
    EXPECT_EQ(1400, extent.width);   // "AB" = 10 + 4 units
    EXPECT_EQ(2000, extent.height);  // 2 lines of 10 units
    // Upper line: its cell starts at y 3000 and its baseline at 3200, which is pixel 68. "A"
    // starts at x 10 and is 10 units wide, so "B" starts at 20. "C" is back at x 10 on the lower
    // baseline, 78.
    EXPECT_EQ((std::vector<std::string>{"Polyline 3 10 68 14 60 18 68", "Polyline 2 20 68 20 60",
                                        "Polyline 2 10 78 16 78"}),
              DrawMeasured("AB\r\nC"));
}

TEST_F(StrokeFontTest, LastStrokeOfALineIsDrawn) {
    // "B" ends without a move of its own: its upright is still drawn.
    EXPECT_EQ((std::vector<std::string>{"Polyline 2 10 78 10 70"}), DrawMeasured("B"));
}

TEST_F(StrokeFontTest, CharacterWithoutStrokesAdvancesWhenDrawingAsWhenMeasuring) {
    TextExtent extent;
    ASSERT_TRUE(font.Measure("DB", extent));
    // "D" has no strokes but is 5 units wide, and "B" adds 4. Drawing has to skip the same 5, so
    // the upright of "B" stands at pixel 15 instead of 10.
    EXPECT_EQ(900, extent.width);
    EXPECT_EQ((std::vector<std::string>{"Polyline 2 15 78 15 70"}), DrawMeasured("DB"));
}

TEST_F(StrokeFontTest, LineBreakRunsAndOutOfRangeCharactersCountOnce) {
    TextExtent extent;
    ASSERT_TRUE(font.Measure("B\r\n\r\nC", extent));
    // The whole run of breaks separates two lines, so no empty line is measured between "B" and
    // "C".
    EXPECT_EQ(2000, extent.height);
    ASSERT_TRUE(font.Measure("zz\n", extent));
    // 'z' lies outside the font's range and adds no width. The line still has its height, and the
    // break at its end starts no further line.
    EXPECT_EQ(0, extent.width);
    EXPECT_EQ(1000, extent.height);
    ASSERT_TRUE(font.Measure("", extent));
    EXPECT_EQ(0, extent.height);
}

TEST_F(StrokeFontTest, QuarterTurnsAndMirrorAreExact) {
    struct Case {
        const char* text;
        int32_t angle;
        bool mirror;
        std::vector<std::string> lines;
    };
    // Angles are tenths of a degree, counterclockwise about the box's lower left corner, pixel
    // (10, 80). The upright of "B" runs from 2 to 10 pixels above that corner; at 900 it runs from
    // 2 to 10 pixels to its left, x 8 to 0. 3600 equals no turn. The mirror reflects x about pixel
    // 10, so the peak of "A" goes from 14 to 6.
    const Case cases[] = {
        {"B", 3600, false, {"Polyline 2 10 78 10 70"}},
        {"B", 900, false, {"Polyline 2 8 80 0 80"}},
        {"B", 1800, false, {"Polyline 2 10 82 10 90"}},
        {"B", 2700, false, {"Polyline 2 12 80 20 80"}},
        {"AB", 0, true, {"Polyline 3 10 78 6 70 2 78", "Polyline 2 0 78 0 70"}},
    };
    for (const Case& c : cases) {
        // The recording accumulates, so each case needs an empty one to compare against its own
        // lines.
        window.dc.Clear();
        EXPECT_EQ(c.lines, DrawMeasured(c.text, c.angle, c.mirror)) << c.text << " " << c.angle;
    }
}

TEST_F(StrokeFontTest, MissingFaceFallsBackToQualityWithOneWarningPerFace) {
    Morvel3Font other;
    ASSERT_TRUE(other.Select("NOSUCH", 3, 1000, 100, 400, 0));
    EXPECT_STREQ("QUALITY", other.Face());
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ("Font NOSUCH not found; QUALITY is used.", boxes.Last().text);

    Morvel3Font again;
    // The warning is remembered outside the font object and without regard to letter case: another
    // object asking for "nosuch", and SetName after it, add no box, while a new name does.
    ASSERT_TRUE(again.Select("nosuch", 3, 1000, 100, 400, 0));
    again.SetName("NOSUCH");
    EXPECT_EQ(1u, boxes.Count());
    ASSERT_TRUE(again.Select("OTHER", 3, 1000, 100, 400, 0));
    EXPECT_EQ(2u, boxes.Count());

    TextExtent extent;
    ASSERT_TRUE(again.Measure("B", extent));
    // 4 units at height 1000 are the width of "B" in QUALITY, so the fallback supplies real glyph
    // data and not just the name.
    EXPECT_EQ(400, extent.width);
}

TEST_F(StrokeFontTest, SelectFailsWhenQualityItselfIsMissing) {
    // While this second scope lives it takes the place of the fixture's, and it holds no font
    // files, so there is no face left to fall back to.
    test::FontScope empty;
    Morvel3Font lost;
    EXPECT_FALSE(lost.Select("QUALITY", 3, 1000, 100, 400, 0));
    TextExtent extent;
    EXPECT_FALSE(lost.Measure("A", extent));
}

TEST_F(StrokeFontTest, RecordRoundTripsAndSelectsTheFace) {
    test::MemoryRecordStream s(256, 256);
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(font.Write(s));
    // Write leaves the record open and the caller closes it. Reading mirrors this: ReadRecord
    // opens record 41 before Read takes the fields.
    ASSERT_TRUE(s.WriteEndRecord());
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(41));
    Morvel3Font read;
    ASSERT_TRUE(read.Read(s));
    EXPECT_TRUE(read.IsEqual(font));
    EXPECT_EQ(1000, read.height);
    EXPECT_EQ(100, read.GetStrokeWidth());
    EXPECT_EQ(400, read.weight);

    std::unique_ptr<MorvelFont> copy(font.Clone());
    // Line spacing is left out of the comparison, while height is part of it.
    copy->lineSpacing = 77;
    EXPECT_TRUE(copy->IsEqual(font));
    copy->height = 999;
    EXPECT_FALSE(copy->IsEqual(font));
}

TEST_F(StrokeFontTest, PortTextGoesThroughTheFont) {
    // The port holds a plain pointer, and the font is destroyed before the port because it is
    // declared later. The pointer is therefore reset at the end of the test.
    port.textFont = &font;
    ASSERT_TRUE(port.SelectPen(APort::kPenSolid, 100, 0));
    window.dc.Clear();
    EXPECT_EQ(1, port.DrawText("B", GenRect(1000, 2000, 1400, 3000), 0, false, 0));
    EXPECT_EQ((std::vector<std::string>{"Polyline 2 10 78 10 70"}), window.dc.Lines());
    port.textFont = nullptr;
}

// Settings 7524 and 7409 of the display manager.
class WideTextDisplay : public DisplayMgrHooks {
public:
    bool DrawsWideTextLines() override { return wide; }
    bool DrawsThinText() override { return thin; }
    bool wide = true;
    bool thin = false;
};

TEST_F(StrokeFontTest, WideLineOptionDrawsStrokesAsWideSegmentsUnlessTextIsThin) {
    WideTextDisplay display;
    // The hooks object is local to this test, so the previous one is put back before it goes out
    // of scope.
    DisplayMgrHooks* previous = SetDisplayMgrHooks(&display);
    // At 100 units per pixel this pen is 3 pixels wide; the fixture's stroke width of 100 would be
    // a single pixel.
    ASSERT_TRUE(port.SelectPen(APort::kPenSolid, 300, 0));
    auto polylines = [&]() {
        window.dc.Clear();
        EXPECT_TRUE(font.Draw(&port, "A", GenRect(1000, 2000, 2000, 3000), 0, 0, false, true));
        int n = 0;
        for (const std::string& line : window.dc.Lines()) {
            // rfind with position 0 tests just the start of the line, so this counts entries that
            // begin with "Polyline".
            n += line.rfind("Polyline", 0) == 0 ? 1 : 0;
        }
        return std::make_pair(n, window.dc.Lines().size());
    };
    const auto wide = polylines();
    EXPECT_EQ(wide.first, 0);  // two segments, each a wide line of its own
    EXPECT_GT(wide.second, 0u);
    // The wide option stays on, which shows that thin text overrides it: "A" is one polyline
    // again.
    display.thin = true;
    EXPECT_EQ(polylines().first, 1);
    SetDisplayMgrHooks(previous);
}

}  // namespace

// The face's data is looked up again whenever the manager, its loaded faces or the face change.
TEST_F(StrokeFontTest, MeasureFollowsTheManagerAndTheFaceItNames) {
    // The result of Measure is not checked here; a failed call shows up as width 0, which the step
    // after Clear relies on.
    const auto widthOf = [this](const char* text) {
        TextExtent extent;
        font.Measure(text, extent);
        return extent.width;
    };
    ASSERT_EQ(1000, widthOf("A"));
    // A face whose "A" is 20 units wide under another name, then under the same name in a
    // second manager and after the first manager is cleared and loads it again.
    const std::vector<uint8_t> wide = test::MakeChr('A', {{20, {{2, 0, 0}, {3, 4, 8}}}});
    test::WriteFile(scope.fonts / "WIDE.chr", wide);
    ASSERT_TRUE(scope.mgr.Load("WIDE"));
    // StoreFace changes the name and loads nothing, so WIDE was loaded first. 20 units at height
    // 1000 measure 2000.
    font.StoreFace("WIDE", 8);
    EXPECT_EQ(2000, widthOf("A"));
    font.StoreFace("QUALITY", 8);
    EXPECT_EQ(1000, widthOf("A"));

    // Replacing the file does not touch data already loaded: the first manager keeps measuring
    // 1000 until it is cleared and loads the face again.
    test::WriteFile(scope.fonts / "QUALITY.chr", wide);
    {
        Morvel3FontMgr other;
        ASSERT_TRUE(other.Load("QUALITY"));
        SetEnvStrokeFontMgr(&other);
        EXPECT_EQ(2000, widthOf("A"));
        // The first manager has to be current again before the second one is destroyed at the end
        // of this block.
        SetEnvStrokeFontMgr(&scope.mgr);
    }
    EXPECT_EQ(1000, widthOf("A"));
    scope.mgr.Clear();
    // Measure does not load a face by itself, so the width is 0 until Load is called.
    EXPECT_EQ(0, widthOf("A"));
    ASSERT_TRUE(scope.mgr.Load("QUALITY"));
    EXPECT_EQ(2000, widthOf("A"));
}
