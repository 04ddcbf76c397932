// The double-byte "KANJI" stroke layout: loading its tables, reading glyphs on demand, and
// measuring and drawing single- and double-byte characters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cmn/text/FontData.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TextStrokeUtils.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Ops = std::vector<std::array<int, 3>>;

// The first JIS character, Shift-JIS 0x889F.
constexpr int32_t kFirstKanji = 1696;

// A "KANJI" file: 'A' (width 10), '?' (width 6) and the first kanji (width 16), each a caret or
// a bar of decoded operations.
std::vector<uint8_t> MakeKanji(uint8_t version = 1) {
    struct Glyph {
        int32_t index;
        int width;
        Ops ops;
    };
    const Glyph glyphs[] = {{'A', 10, {{2, 0, 0}, {3, 4, 8}, {3, 8, 0}, {0, 0, 0}}},
                            {'?', 6, {{2, 0, 0}, {3, 6, 0}, {0, 0, 0}}},
                            {kFirstKanji, 16, {{2, 0, 0}, {3, 16, 16}, {0, 0, 0}}}};
    constexpr size_t kTables = 1 + 100 + 40000 + 10000 + 10000;
    std::vector<uint8_t> out(kTables, 0);
    out[0] = version;
    for (const Glyph& g : glyphs) {
        const auto offset = static_cast<uint32_t>(out.size());
        for (int b = 0; b < 4; ++b) {
            out[101 + 4 * g.index + b] = static_cast<uint8_t>(offset >> (8 * b));
        }
        out[40101 + g.index] = static_cast<uint8_t>(g.width);
        out[50101 + g.index] = static_cast<uint8_t>(g.ops.size());
        for (const auto& op : g.ops) {
            for (int v : op) {
                out.push_back(static_cast<uint8_t>(v & 0xFF));
            }
        }
    }
    return out;
}

class KanjiFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteFile(scope.fonts / "QUALITY.chr", test::MakeTestChr());
        test::WriteFile(scope.fonts / "kanji.chr", MakeKanji());
        ASSERT_TRUE(font.Select("Kanji", 3, 3200, 100, 400, 0));
        test::MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        window.dc.Clear();
    }
    void TearDown() override { port.EndDraw(); }

    std::vector<std::string> DrawMeasured(const char* text) {
        TextExtent extent;
        EXPECT_TRUE(font.Measure(text, extent));
        const GenRect box(1000, 1000, 1000 + extent.width, 1000 + extent.height);
        EXPECT_TRUE(font.Draw(&port, text, box, 0, 0, false, true));
        return window.dc.Lines();
    }

    test::FontScope scope;
    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    Morvel3Font font;
};

TEST_F(KanjiFontTest, TablesLoadAndGlyphsAreReadOnDemand) {
    StrokeFontData* data = font.GetFontData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->layout, 1);
    EXPECT_EQ(data->cellHeight, 32);
    EXPECT_EQ(data->Descender(), -7);
    EXPECT_EQ(data->Width(kFirstKanji), 16);
    StrokeOp ops[StrokeFontData::kMaxOps];
    ASSERT_NE(data->GetGlyph(kFirstKanji, ops, StrokeFontData::kMaxOps), nullptr);
    EXPECT_EQ(ops[1].op, 3);
    EXPECT_EQ(ops[1].x, 16);
    EXPECT_EQ(data->GetGlyph('B', ops, StrokeFontData::kMaxOps), nullptr);  // no glyph
    test::AssertRecorder rec;
    EXPECT_EQ(data->GetGlyph('A', ops, 2), nullptr);  // more operations than the buffer holds
    EXPECT_TRUE(rec.Raised("cmn/FontData"));
}

TEST_F(KanjiFontTest, DoubleByteCharactersMeasureTwiceTheirWidth) {
    struct Case {
        const char* text;
        int32_t width;
    };
    const Case cases[] = {
        {"A\x88\x9F", 100 * (10 + 32)},  // a kanji
        {"A\x88", 100 * (10 + 12)},      // a lead byte that ends the line: "?"
        {"A\x88\x20", 100 * (10 + 12)},  // a pair without a glyph: "?"
        {"\x88\x9F\r\nA", 100 * 32},
    };
    for (const Case& c : cases) {
        TextExtent extent;
        ASSERT_TRUE(font.Measure(c.text, extent));
        EXPECT_EQ(extent.width, c.width) << c.text;
    }
}

TEST_F(KanjiFontTest, DoubleByteGlyphsDrawAtTheDivisorOfSixteenWithoutTheDescender) {
    // One font unit is a pixel for the single-byte glyphs, two for the double-byte ones.
    EXPECT_EQ(DrawMeasured("A\x88\x9F"), (std::vector<std::string>{
                                             "Polyline 3 10 83 14 75 18 83",
                                             "Polyline 2 20 90 52 58",
                                         }));
    window.dc.Clear();
    // "?" in place of a lead byte at the end takes its single advance when drawn.
    EXPECT_EQ(DrawMeasured("\x88"), (std::vector<std::string>{"Polyline 2 10 83 16 83"}));
}

TEST_F(KanjiFontTest, AFileOfAnotherVersionDoesNotLoad) {
    test::WriteFile(scope.fonts / "kanji.chr", MakeKanji(2));
    StrokeFontData data;
    test::AssertRecorder rec;
    EXPECT_FALSE(data.Load("KANJI"));
    EXPECT_FALSE(data.loaded);
    EXPECT_TRUE(rec.Raised("cmn/FontData"));
}

TEST_F(KanjiFontTest, TheDoubleByteLayoutIsNotStroked) {
    StrokePolylineList out;
    test::AssertRecorder rec;
    EXPECT_TRUE(
        TextStrokeUtils::StrokeTextBox(font, "A", GenRect(0, 0, 1000, 3200), 0, false, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(rec.Raised("cmn/TextStrokeUtils"));
}

}  // namespace
