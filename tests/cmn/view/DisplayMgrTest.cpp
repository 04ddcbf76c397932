// The display managers: the colour table, the board's screen and print defaults, their
// settings-file keys, dimming and the panel column lists.
#include "cmn/view/DisplayMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/view/CurrentDisplayHooks.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

class DisplayMgrTest : public testing::Test {
protected:
    DisplayMgrTest() {
        const uint32_t ids[] = {7409,  7515,  7516,  7517,  7518,  7519,  7520,  7521,  7523,
                                7524,  7525,  7528,  7529,  7530,  7531,  7532,  7533,  7534,
                                7535,  7536,  7537,  7538,  7539,  25083, 21611, 21613, 21614,
                                21615, 21616, 21617, 21618, 21619, 21620, 21621, 21622, 21623,
                                21624, 21629, 21630, 21631, 21632, 21633, 21634, 21635, 57577,
                                57578, 57579, 57613, 7732,  7733,  7734,  7735};
        for (const uint32_t id : ids) {
            // Settings keys are taken from resource strings. Giving each id a text made from its
            // own number lets the tests look for a key such as K7515 directly. The four strings
            // set in the member's initialiser are already in place when this body runs.
            strings_.Module().SetString(id, "K" + std::to_string(id));
        }
    }

    test::ScopedResourceStrings strings_{
        {7005, "Yes"}, {7006, "No"}, {7512, "Layer"}, {7729, "PrintLayer"}};
};

TEST_F(DisplayMgrTest, ScreenDefaultsFollowTheLayerPalette) {
    PcbDisplayMgr mgr;
    // Red is in the lowest byte and blue in the highest, so 0x0000FF is red and 0xFFFF00 is cyan.
    const uint32_t palette[8] = {0x808080, 0x0000FF, 0x00FF00, 0xFFFF00,
                                 0xFF00FF, 0xFF0000, 0xFFFFFF, 0xC0C0C0};
    // The layers cover the first and last table rows and the point where the palette repeats: 8 %
    // 8 = 0 and 999 % 8 = 7.
    for (const int32_t layer : {0, 1, 7, 8, 999}) {
        EXPECT_EQ(mgr.GetLayerColor(layer, 0), 0xFFFF00u);
        EXPECT_EQ(mgr.GetLayerColor(layer, 1), 0xC0C0C0u);
        for (const int32_t kind : {2, 3, 4}) {
            EXPECT_EQ(mgr.GetLayerColor(layer, kind), palette[layer % 8]) << layer;
        }
        // The five kinds run from 0 to 4; a kind past them reads as 0.
        EXPECT_EQ(mgr.GetLayerColor(layer, 5), 0u);
    }
    EXPECT_EQ(mgr.BackgroundColor(), 0x000000u);
    EXPECT_EQ(mgr.GridColor(), 0xFFFFFFu);
    EXPECT_EQ(mgr.SelectionColor(), 0x00FFFFu);
    EXPECT_EQ(mgr.HighlightRgb(), 0xFFFF00u);
    EXPECT_EQ(mgr.OverrideColor(), 0x008080u);
    EXPECT_EQ(mgr.GetSpecialColor5(), 0xF0CAA6u);
    EXPECT_TRUE(mgr.ShowsScrollBars());
    EXPECT_TRUE(mgr.UseOverrideColor());
    EXPECT_EQ(mgr.GetPanelSize(7), 300);
    EXPECT_EQ(mgr.GetDimmingPercent(), 50);
}

TEST_F(DisplayMgrTest, SaveWritesChangedLayersAndReadsBack) {
    test::ScopedSettingsFile settings;
    PcbDisplayMgr mgr;
    mgr.Save();
    EXPECT_EQ(settings.Text(), "[Brasca]\n");  // nothing changed

    // Changing one kind makes Save write all five values of the layer, the four defaults included.
    mgr.SetLayerColor(3, 0x123456, 4);
    mgr.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x202020);
    mgr.mergeDrawing = 1;
    mgr.switchL = 7;
    mgr.editFeedback = 1;
    mgr.SetColumnList(0, {{"Name", 120}, {"Value", 80}});
    // Plain fields such as mergeDrawing cannot mark the manager as changed when they are assigned,
    // so the mark is set by hand before Save. Save clears it again.
    mgr.SetModified();
    mgr.Save();
    EXPECT_FALSE(mgr.IsModified());
    const std::string text = settings.Text();
    EXPECT_NE(text.find("Layer3=ffff00 c0c0c0 ffff00 ffff00 123456\n"), std::string::npos);
    EXPECT_EQ(text.find("Layer4="), std::string::npos);  // at its defaults
    EXPECT_NE(text.find("K7515=202020\n"), std::string::npos);
    EXPECT_NE(text.find("K7534=Yes\n"), std::string::npos);
    EXPECT_NE(text.find("K7539=1\n"), std::string::npos);
    EXPECT_NE(text.find("K21613=(Name,120), (Value,80)\n"), std::string::npos);
    EXPECT_EQ(text.find("K7525="), std::string::npos);  // loaded, never saved

    PcbDisplayMgr again;
    again.Load();
    EXPECT_EQ(again.GetLayerColor(3, 4), 0x123456u);
    EXPECT_EQ(again.GetLayerColor(3, 0), 0xFFFF00u);
    EXPECT_EQ(again.BackgroundColor(), 0x202020u);
    EXPECT_TRUE(again.IsMergeDrawing());
    // The value 1 set before saving does not come back, because no key was written for it.
    EXPECT_EQ(again.editFeedback, 0);
    const PcbDisplayMgr::ColumnList expected = {{"Name", 120}, {"Value", 80}};
    EXPECT_EQ(again.GetColumnList(0), expected);

    // Back at the defaults, the layer loses its key.
    again.SetLayerColor(3, 0xFFFF00, 4);
    again.SetModified();
    again.Save();
    EXPECT_EQ(settings.Text().find("Layer3="), std::string::npos);
}

TEST_F(DisplayMgrTest, LayerValueThatIsNotFiveNumbers) {
    const std::string file =
        "[Brasca]\nLayer2=1 2 3 4\nLayer5=x y z w v\nPrintLayer2=1 2 3 4 5\n"
        "PrintLayer3=1 2\nPrintLayer4=6 6 6 6 6\nK7732=abcdef\n";
    test::ScopedSettingsFile settings(file);
    PcbDisplayMgr screen;
    screen.Load();
    // The screen resets the layer to its palette colour and reads on.
    for (int32_t kind = 0; kind < 5; ++kind) {
        // The reset gives all five kinds the palette colour, even kinds 0 and 1, whose ordinary
        // defaults are 0xFFFF00 and 0xC0C0C0. Too few numbers and unreadable ones are treated
        // alike.
        EXPECT_EQ(screen.GetLayerColor(2, kind), 0x00FF00u);
        EXPECT_EQ(screen.GetLayerColor(5, kind), 0xFF0000u);
    }
    // The print variant stops at that layer.
    PcbPrintDisplayMgr print;
    print.Load();
    EXPECT_EQ(print.GetLayerColor(2, 4), 5u);
    EXPECT_EQ(print.GetLayerColor(3, 0), 0u);
    // Layer 4 has a good value in the file but comes after the bad one, so it keeps its default.
    // The background is still read, which shows that only the layer loop ends early.
    EXPECT_EQ(print.GetLayerColor(4, 0), 0u);
    EXPECT_EQ(print.BackgroundColor(), 0xABCDEFu);
}

TEST_F(DisplayMgrTest, AColourThatDoesNotReadAt32BitsKeepsItsDefault) {
    test::ScopedSettingsFile settings(
        "[Brasca]\nK57613=1ffffffff\nK57577=zz\nK57578=ff00\nK7515=-1\n");
    PcbDisplayMgr screen;
    // The colour is set to something other than the default first, to show that an unreadable
    // value brings back the default and does not keep the present one.
    screen.SetSpecialColor5(0x111111);
    screen.Load();
    // 1ffffffff needs 33 bits and is refused rather than cut to its low 32.
    EXPECT_EQ(screen.GetSpecialColor5(), 0xF0CAA6u);
    EXPECT_EQ(screen.GetSpecialColor6(), 0x008080u);
    EXPECT_EQ(screen.GetSpecialColor7(), 0x00FF00u);
    // A minus sign is refused as well; a conversion that accepted it could wrap -1 round to
    // 0xFFFFFFFF.
    EXPECT_EQ(screen.BackgroundColor(), 0x000000u);
}

TEST_F(DisplayMgrTest, PrintDefaultsAndKeys) {
    test::ScopedSettingsFile settings("[Brasca]\nK7531=1\n");
    PcbPrintDisplayMgr print;
    print.Load();
    EXPECT_EQ(print.GetLayerColor(7, 2), 0u);
    EXPECT_EQ(print.BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(print.SelectionColor(), 0u);
    EXPECT_EQ(print.switchJ, 0);
    EXPECT_FALSE(print.UseOverrideColor());
    print.SetModified();
    print.Save();
    const std::string text = settings.Text();
    // Unlike the screen, the print variant writes its layers even when they are at their defaults.
    EXPECT_NE(text.find("PrintLayer0=0 0 0 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("PrintLayer999=0 0 0 0 0\n"), std::string::npos);
    // The print background has a key of its own, so both managers can share one section without
    // overwriting each other's colour.
    EXPECT_NE(text.find("K7732=ffffff\n"), std::string::npos);
    EXPECT_EQ(text.find("K7515="), std::string::npos);
}

TEST_F(DisplayMgrTest, DimmingBlendsTowardsTheBackground) {
    PcbDisplayMgr mgr;
    mgr.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x000080);
    const struct {
        int32_t percent;
        uint32_t expected;
    } cases[] = {{0, 0xFF4020},
                 {100, 0x000080},
                 {50, 0x7F2050},
                 {100000000, 0x000000FF},
                 {-100000000, 0xFFFF00}};
    for (const auto& c : cases) {
        mgr.SetDimmingPercent(c.percent);
        EXPECT_EQ(mgr.DimColor(0xFF4020), c.expected) << c.percent;
    }
    // Setting the percentage does not switch dimming on, and DimColor has blended all the same.
    // Callers have to ask IsDimming first.
    EXPECT_FALSE(mgr.IsDimming());
    mgr.SetDimming(true, false);
    EXPECT_TRUE(mgr.IsDimming());
    DisplayMgr base;
    // The base blends halfway to black: 21 is 33 in decimal, and 33 / 2 gives 16, or 10 in
    // hexadecimal.
    EXPECT_EQ(base.DimColor(0xFF4021), 0x7F2010u);
}

TEST_F(DisplayMgrTest, ColumnLists) {
    EXPECT_EQ(FormatColumnList({}), "");
    const PcbDisplayMgr::ColumnList two = {{"Name", 120}, {"Value", 80}};
    EXPECT_EQ(ParseColumnList("(Name,120), (Value,80)"), two);
    test::AssertRecorder rec;
    const PcbDisplayMgr::ColumnList first = {{"A", 1}};
    // Parsing stops at the first entry it cannot read and keeps those before it. Each broken list
    // is reported once.
    EXPECT_EQ(ParseColumnList("(A,1), (B"), first);
    EXPECT_EQ(ParseColumnList("(A,1), (B)"), first);
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(DisplayMgrTest, ColumnTitlesWithCommasOrParenthesesSurviveSavingAndLoading) {
    const PcbDisplayMgr::ColumnList titles = {
        {"Tol,%", 60}, {"Rating (V)", 70}, {"a)b", 80}, {"C:\\parts", 90}, {"Plain", 100}};
    // Only the round trip is checked, not the stored text. A bare comma would end the title
    // "Tol,%" too soon, and a bare parenthesis would close the entry of "a)b".
    EXPECT_EQ(ParseColumnList(FormatColumnList(titles)), titles);
    // What older runs wrote still reads as before.
    EXPECT_EQ(ParseColumnList("(RefDes,60), (Type,60)"),
              (PcbDisplayMgr::ColumnList{{"RefDes", 60}, {"Type", 60}}));
}

TEST_F(DisplayMgrTest, OutOfTableEntriesAreReportedAndUntouched) {
    DisplayMgr mgr;
    test::AssertRecorder rec;
    // The table has layers 0 to 999, so 1000 is the first number past its end.
    mgr.SetLayerColor(1000, 0xFF, 0);
    mgr.SetLayerColor(0, 0xFF, 7);
    EXPECT_EQ(mgr.GetLayerColor(-1, 0), 0u);
    EXPECT_EQ(mgr.PaletteColor(0), 0u);
    EXPECT_EQ(rec.Count(), 4u);
    // The refused writes have not spilled over into the other colour entries.
    EXPECT_EQ(mgr.GetColorEntry(DisplayMgr::kBackgroundEntry), 0u);
    EXPECT_EQ(mgr.PaletteColor(16), 0xFFFFFFu);
    mgr.SetColorEntry(DisplayMgr::kHighlightEntry, 0xFFFF00);
    // Palette numbers start at 1, which is why 0 is refused and 16 accepted above, and table entry
    // 14 is returned as 15.
    EXPECT_EQ(mgr.HighlightColor(), 15);  // cyan is entry 14
}

TEST_F(DisplayMgrTest, LinesAndArcsReadTheCurrentDisplayManager) {
    CurrentDisplayHooks hooks;
    DisplayMgr* previous = TheDisplayMgr;
    TheDisplayMgr = nullptr;
    // With no current manager the hooks fall back to the answers of their base class and do not
    // fail.
    EXPECT_EQ(hooks.GetLayerColor(3, 2), DisplayMgrHooks().GetLayerColor(3, 2));
    PcbDisplayMgr mgr;
    mgr.outlineDrawing = 1;
    mgr.SetDimming(true, false);
    // The hooks object was made before this manager and still sees it, because the global is read
    // at each call.
    TheDisplayMgr = &mgr;
    EXPECT_EQ(hooks.GetLayerColor(3, 2), 0xFFFF00u);
    EXPECT_TRUE(hooks.IsOutlineOnly());
    EXPECT_TRUE(hooks.IsDimming());
    EXPECT_TRUE(hooks.ShowsFixedObjects());
    EXPECT_EQ(hooks.FixedColor(), 0x008080u);
    EXPECT_EQ(hooks.SelectionColor(), 0x00FFFFu);
    EXPECT_EQ(hooks.PaletteColor(16), 0xFFFFFFu);
    // Each byte FE is 254, and half of the way to the black background leaves 127, or 7F.
    EXPECT_EQ(hooks.DimColor(0xFEFEFE), 0x7F7F7Fu);
    // The manager is a local object, so the global must be put back before it is destroyed. The
    // checks above are EXPECT and not ASSERT, so a failing one does not skip this step.
    TheDisplayMgr = previous;
}

}  // namespace
