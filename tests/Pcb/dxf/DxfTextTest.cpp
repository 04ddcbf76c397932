// DXF texts into board texts and attributes: justification, multi-line text codes, rotation
// and mirroring, and the board text styles they find or make.
#include <gtest/gtest.h>

#include "cmn/attributes/Attr.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "tests/Pcb/dxf/DxfFixture.h"

namespace dxftest {
namespace {

using test::DxfGroupList;

// Feeds hand-written DXF entities to the importer and checks the texts, attributes and text styles
// that come out. The helpers build the group list of one entity, lists are joined with + into a
// drawing, and Convert fills the fixture's object list and log in drawing order, so Object(i) is
// the i-th entity that gave an object. A test that converts twice clears the list with
// DeleteDxfObjects in between. The static code helpers of DxfInMgr are checked directly, without a
// board.
DxfGroupList Text(const char* text, const char* height = "0.1", const char* style = "",
                  const char* h = "0", const char* v = "0") {
    // The point 1, 1 is in inches and reaches the board as 2540000, 2540000, which is 2540 units
    // to the mil.
    return {{0, "TEXT"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, height}, {1, text},
            {7, style}, {72, h}, {73, v}};
}

DxfGroupList MText(const char* text, DxfGroupList more = {}) {
    DxfGroupList groups = {{0, "MTEXT"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, "0.1"}, {1, text}};
    // The extra groups go behind the basic ones, so they should bring codes the basic list does
    // not already hold.
    groups.insert(groups.end(), more.begin(), more.end());
    return groups;
}

TEST(DxfTextCodes, JustificationPairsMapToBoardCodesOrNone) {
    struct Case {
        int32_t h;
        int32_t v;
        int32_t code;
    };
    // Each row is group 72, group 73 and the resulting code. 11 is the answer for every pair
    // without a board justification, out-of-range values included: 4/0 is supported and gives 5,
    // while 4/2 gives 11.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 1, 2}, Case{0, 2, 4}, Case{1, 3, 9}, Case{2, 3, 10},
                          Case{4, 0, 5}, Case{4, 2, 11}, Case{3, 0, 11}, Case{3, 3, 11}, Case{5, 0, 11},
                          Case{1, 4, 11}, Case{-1, 0, 11}}) {
        EXPECT_EQ(DxfInMgr::JustificationFor(c.h, c.v), c.code) << c.h << "/" << c.v;
    }
}

TEST(DxfTextCodes, ParagraphsBreakAndFontCodesGiveTheirFlagsAndGo) {
    EXPECT_EQ(DxfInMgr::BreakParagraphs("A\\PB"), "A\nB");
    // A text made of the break code alone comes back unchanged instead of turning into a bare line
    // break.
    EXPECT_EQ(DxfInMgr::BreakParagraphs("\\P"), "\\P");
    struct Case {
        const char* text;
        const char* stripped;
        bool bold;
        bool italic;
    };
    // A font code without its closing semicolon takes the rest of the text with it, so "\Ftxt.shx"
    // leaves nothing, while the unclosed code in "a\Hb" stays in the text. A doubled backslash
    // stands for one real backslash.
    for (const Case& c : {Case{"\\fArial|b1|i0|c0|p34;word", "word", true, false},
                          Case{"\\fArial|B0|I1;word", "word", false, true},
                          // Only the first code is read for the flags.
                          Case{"\\A1;\\fArial|b1|i1;word", "word", false, false},
                          Case{"C:\\\\dir", "C:\\dir", false, false},
                          Case{"\\Ftxt.shx", "", false, false},
                          Case{"a\\Hb", "a\\Hb", false, false},
                          // A lead byte at the end has nothing to take along.
                          Case{"ab\x81", "ab\x81", false, false},
                          Case{"\\fA|b", "", false, false}}) {
        // Both flags start as true, so the rows that expect false prove that the call writes them
        // even when it finds no font code.
        bool italic = true;
        bool bold = true;
        DxfInMgr::GetMTextFontFlags(c.text, italic, bold);
        EXPECT_EQ(bold, c.bold) << c.text;
        EXPECT_EQ(italic, c.italic) << c.text;
        // Stripping works in place and removes the very code the flags are read from, so a caller
        // that needs both has to read the flags first.
        std::string text = c.text;
        DxfInMgr::StripFormatCodes(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

using DxfTextTest = DxfBoardTest;

TEST_F(DxfTextTest, TextsTakeTheirStringJustificationAndOrientation) {
    ASSERT_TRUE(Convert(Text("") + Text("Right", "0.1", "", "2", "1") +
                        DxfGroupList{{0, "TEXT"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, "0.1"},
                                     {1, "Back"}, {50, "30"}, {71, "2"}}));
    ASSERT_EQ(Kinds(), std::vector<int32_t>(3, ObjKind::kText));
    // An empty string becomes a single blank, so the text object is still made.
    EXPECT_EQ(Object<MorvelText>(0).GetTextString(), " ");
    EXPECT_EQ(Object<MorvelText>(1).GetJustification(), 2);
    // Justified texts keep the box their point gives them; the anchor moves to its right.
    EXPECT_EQ(Object<MorvelText>(0).GetLocation(), AppPoint(2540000, 2540000));
    // The left edge stays within 20 mil of the insertion point while the anchor lies more than 50
    // mil to its right. Together the checks tell a moved anchor from a moved text.
    const AppRect& box = Object<MorvelText>(1).GetBounds();
    EXPECT_GE(box.left, 2540000 - 2540 * 20);
    EXPECT_LT(box.left, 2540000 + 2540 * 20);
    EXPECT_GT(Object<MorvelText>(1).GetLocation().x, 2540000 + 2540 * 50);
    EXPECT_EQ(Object<MorvelText>(0).GetLayer(), PcbLayerMgr::kTopSilk);
    // Backward: turned a quarter, flipped, turned three quarters, then by its rotation.
    const MorvelText& back = Object<MorvelText>(2);
    EXPECT_TRUE(back.IsMirrored());
    // Rotations are tenths of a degree: 30 degrees is 300, and 1800 - 300 gives 1500. Adding 3600
    // before the modulo keeps larger rotations from going negative.
    EXPECT_EQ(back.GetRotation(), (1800 + 3600 - 300) % 3600);

    DeleteDxfObjects(out);
    // For a TEXT an unsupported justification ends the whole conversion: the valid text behind it
    // is not made either.
    EXPECT_FALSE(Convert(Text("x", "0.1", "", "4", "2") + Text("never")));
    EXPECT_TRUE(log.Has("Unsupported justification: 72 = 4, 73 = 2"));
    EXPECT_TRUE(out.empty());
    DeleteDxfObjects(out);
    EXPECT_FALSE(Convert(Text("x", "0.1", "", "3", "0")));
    EXPECT_TRUE(log.Has("Unsupported justification: 72 = 3, 73 = 0"));
}

TEST_F(DxfTextTest, MultiLineTextsTakeTheirLinesFlagsDirectionAndAttachment) {
    // Five entities give four objects. Unlike a TEXT, an MTEXT with an unsupported attachment is
    // logged and skipped, so index 3 is the mirrored one.
    ASSERT_TRUE(Convert(MText("A\\PB") +
                        MText("\\fArial|b1|i0|c0|p34;word", {{11, "1"}, {21, "0"}, {31, "0"}, {7, "B"}}) +
                        MText("down", {{11, "0"}, {21, "-1"}, {31, "0"}, {71, "7"}}) +
                        MText("dropped", {{71, "0"}}) + MText("mirrored", {{50, "1.5707963267948966"}, {230, "-1"}})));
    ASSERT_EQ(Kinds(), std::vector<int32_t>(4, ObjKind::kText));
    EXPECT_TRUE(log.Has("Unsupported justification: 71 = 0"));
    EXPECT_EQ(Object<MorvelText>(0).GetTextString(), "A\nB");
    // Attachment 1 is the top left.
    EXPECT_EQ(Object<MorvelText>(0).GetJustification(), 8);
    const MorvelText& word = Object<MorvelText>(1);
    EXPECT_EQ(word.GetTextString(), "word");
    EXPECT_EQ(word.GetRotation(), 0);
    const MorvelFont* font = word.GetTextStyle()->GetStrokeFont();
    // The b1 of the font code arrives as weight 700 and i0 as no italic.
    EXPECT_EQ(font->weight, 700);
    EXPECT_EQ(font->italic, 0);
    // The direction vector 0, -1 points straight down, which is 270 degrees.
    EXPECT_EQ(Object<MorvelText>(2).GetRotation(), 2700);
    EXPECT_EQ(Object<MorvelText>(2).GetJustification(), 0);
    // A negative extrusion mirrors and turns a rotation that is not 0 or 180 by half a turn.
    EXPECT_TRUE(Object<MorvelText>(3).IsMirrored());
    // Group 50 is taken as radians here: pi/2 is 900 tenths, and the half turn makes it 2700.
    EXPECT_EQ(Object<MorvelText>(3).GetRotation(), 2700);
}

TEST_F(DxfTextTest, AttributesTakeTheirTagAndValueUnchanged) {
    // An attribute has its vertical justification in group 74, not 73; with 72 = 1 and 74 = 3 it
    // gets the 9 of the pair 1/3 above.
    ASSERT_TRUE(Convert({{0, "ATTDEF"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, "0.1"}, {1, "\\fA|b1;"},
                         {2, "PARTNO"}, {50, "90"}, {72, "1"}, {74, "3"}}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kAttr}));
    const Attr& attr = Object<Attr>(0);
    EXPECT_EQ(attr.GetName(), "PARTNO");
    // Format codes are stripped from multi-line texts only; the value of an attribute keeps them.
    EXPECT_EQ(attr.GetValue(), "\\fA|b1;");
    EXPECT_EQ(attr.GetJustification(), 9);
    EXPECT_EQ(attr.GetRotation(), 900);
}

TEST_F(DxfTextTest, StylesAreSharedWithinOnePercentCutToTwentyCharactersAndRefusedAboveAnInch) {
    // The map leads from the DXF style name to a font file, and the kind of file decides between a
    // TrueType and a stroke style.
    mgr.FontMap()["Sans"] = "arial.ttf";
    mgr.FontMap()["Plain"] = "romans.shx";
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // 0.1005 is half a percent above 0.1 and shares its style; 0.11 is ten percent above and gets
    // its own.
    ASSERT_TRUE(Convert(Text("a", "0.1", "Sans") + Text("b", "0.1005", "Sans") + Text("c", "0.11", "Sans") +
                        Text("d", "0.1", "Plain") + Text("e", "0.1", longName.c_str())));
    ASSERT_EQ(out.size(), 5u);
    auto style = [&](size_t i) { return Object<MorvelText>(i).GetTextStyle(); };
    EXPECT_EQ(style(0), style(1));
    EXPECT_NE(style(0), style(2));
    EXPECT_EQ(style(0)->GetNameString(), "Sans");
    ASSERT_NE(style(0)->GetTrueTypeFont(), nullptr);
    EXPECT_STREQ(style(0)->GetTrueTypeFont()->Face(), "arial");
    EXPECT_TRUE(style(0)->IsTrueTypeShown());
    // A stroke file gives a stroke style.
    EXPECT_EQ(style(3)->GetTrueTypeFont(), nullptr);
    EXPECT_STREQ(style(3)->GetStrokeFont()->Face(), "QUALITY");
    EXPECT_EQ(style(4)->GetNameString(), longName.substr(0, 20));

    DeleteDxfObjects(out);
    // A height of 2 inches fails the conversion as a whole.
    EXPECT_FALSE(Convert(Text("tall", "2")));
    EXPECT_TRUE(log.Has("The font height of a text style is above 1 inch."));
    EXPECT_TRUE(out.empty());
}

// A stroke font without an ascent cannot size a text: no style, and no division by it.
TEST(DxfTextStyles, AStrokeFontWithoutAnAscentGivesNoStyle) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::FontScope fonts;
    // Stroke styles use the face QUALITY, so a font file of that name, written before the board
    // makes its styles, is the one they meet.
    test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeChr('A', {{10, {{2, 0, 0}, {3, 4, 8}}}}, 0, -2));
    boardtest::Board board;
    board.design.CreateDefaultTextStyles();
    RecordingLog log;
    PcbDxfInMgr mgr;
    mgr.SetLog(&log);
    mgr.LayerMap()["Silk"] = "Top Silk";
    // Reading and converting are separate steps: the drawing itself is read without error, and
    // only the conversion fails on the font.
    ASSERT_TRUE(mgr.GetReader().ReadBytes(test::DxfDrawing(Text("x"))));
    DxfObjectList out;
    EXPECT_FALSE(mgr.ConvertEntities(mgr.GetReader().Entities(), out, true, 1.0));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Has("A font of a text style cannot be selected."));
}

}  // namespace
}  // namespace dxftest
