// The pattern property sheet and its pages, run with scripted dialogs: which tabs a pattern
// allows, the titles, what the pages show and that they only show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/dialogs/PattPsPg.h"
#include "Pcb/dialogs/PattPsht.h"
#include "Pcb/dialogs/PatternGraphicsPropPage.h"
#include "Pcb/dialogs/PtPdPsPg.h"
#include "etc/CmpPg.h"
#include "etc/CmpPinPg.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/PcbLib3.h"
#include "Pcb/objects/PickPoint.h"
#include "cmn/database/Locator.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TabControl.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

// Opens the pattern property sheet on patterns built by the test and reads its pages through the
// sheet itself, by control id. Run registers the script, runs the sheet modally and cancels it
// after the script, so the script sees the sheet live and the test can compare the pattern
// afterwards. Pages are changed with Choose, and leaving a page makes it store its values, which
// the last two tests depend on. While a test runs, the fixture replaces the global display
// manager, and OpenLibraries can replace the global library source.
std::vector<std::string> SheetItems(const plat::Dialog& d, uint32_t id) {
    std::vector<std::string> items;
    const auto* list = d.GetControlAs<plat::ItemControl>(id);
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        items.push_back(list->ItemText(i));
    }
    return items;
}

// An absent control counts as disabled, so true also proves that the control is there.
bool SheetEnabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// Switches pages as the user does, through the tab bar.
void Choose(PatternPropertySheet& d, int32_t tab) {
    // The change goes through the tab control, so the sheet takes its normal path of leaving one
    // page and showing the next. A failed ASSERT ends this helper but not the script.
    auto* tabs = d.GetControlAs<plat::TabControl>(PatternPropertySheet::kTabControl);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->Choose(tab)) << tab;
}

bool SheetReadOnly(const plat::Dialog& d, uint32_t id) {
    const auto* edit = d.GetControlAs<plat::EditControl>(id);
    return edit != nullptr && edit->IsReadOnly();
}

// Open component libraries by path; an empty path is an empty slot.
class OpenLibraries : public ComponentLibraries {
public:
    // Members are initialised in the order of their declaration: paths_ is filled before the
    // object registers itself, and previous_ keeps what the registration replaced. The destructor
    // puts that back.
    explicit OpenLibraries(std::vector<std::string> paths)
        : paths_(std::move(paths)), previous_(SetComponentLibraries(this)) {}
    ~OpenLibraries() override { SetComponentLibraries(previous_); }
    // Slots count from 0. A slot past the last path gives an empty string, the same answer as an
    // empty slot.
    std::string GetPath(int32_t slot) override {
        return slot < static_cast<int32_t>(paths_.size()) ? paths_[static_cast<size_t>(slot)]
                                                           : std::string();
    }

private:
    std::vector<std::string> paths_;
    ComponentLibraries* previous_;
};

// The pattern page is page 0. EXPECT_NE is used because ASSERT cannot be used in a function that
// returns a value.
PatternPropertyPage& PatternPage(PatternPropertySheet& d) {
    auto* page = dynamic_cast<PatternPropertyPage*>(d.GetPage(0));
    EXPECT_NE(page, nullptr);
    return *page;
}

class PatternSheetTest : public dlgtest::DialogTest {
protected:
    // The page's preview clears itself in the display's background colour.
    PatternSheetTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        // previousDisplay_ has its initialiser at its declaration and so took the old pointer
        // before this body runs. The destructor restores it before the display member is
        // destroyed.
        TheDisplayMgr = &display;
        // Scripts read page 0 without choosing it first, so a page remembered from an earlier test
        // must not decide where the sheet opens.
        MorvelPropertySheet::ForgetRememberedPages();
    }
    ~PatternSheetTest() override { TheDisplayMgr = previousDisplay_; }

    // Runs the sheet on the patterns; the script sees the sheet.
    void Run(std::vector<Pattern*> patterns, bool single,
             std::function<void(PatternPropertySheet&)> script) {
        bool ran = false;
        OnRun<PatternPropertySheet>(PatternPropertySheet::kTemplateId,
                                    [&](PatternPropertySheet& d) {
                                        // Set before the script is called, so a script that
                                        // returns early on a failed ASSERT still counts as run,
                                        // and the Cancel click still ends the sheet.
                                        ran = true;
                                        script(d);
                                        d.Click(plat::kIdCancel);
                                    });
        // Just the pointers move into the sheet; the patterns stay with the test, which must keep
        // them alive until Run returns.
        PatternPropertySheet sheet(std::move(patterns), single, &main);
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_TRUE(ran);
    }

    boardtest::PatternBoard board;
    DisplayMgr display;
    DisplayMgr* previousDisplay_ = TheDisplayMgr;
};

TEST_F(PatternSheetTest, WithoutComponentTheComponentTabsAreDisabled) {
    // No component was added to the board, so index 7 finds none. Tabs 1 to 3 show pads, component
    // and pins and depend on one; the graphics tab, 5, does not.
    auto p = board.MakePattern(7);
    // String 2037 is the marker for several values.
    p->SetValueAttr(LoadResString(2037).c_str());
    Run({p.get()}, true, [&](PatternPropertySheet& d) {
        for (const int32_t tab : {1, 2, 3}) {
            EXPECT_FALSE(d.IsTabEnabled(tab)) << tab;
        }
        EXPECT_TRUE(d.IsTabEnabled(5));
        EXPECT_EQ(d.Text(), LoadResString(2422));
        EXPECT_EQ(d.ItemText(PatternPropertyPage::kRefDes), "U1");
        // The several-values text shows as an empty field.
        EXPECT_EQ(d.ItemText(PatternPropertyPage::kValue), "");
        EXPECT_TRUE(SheetReadOnly(d, PatternPropertyPage::kRefDes));
        EXPECT_FALSE(SheetEnabled(d, PatternPropertyPage::kFixed));
        EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsShown());
    });
}

TEST_F(PatternSheetTest, OnePatternShowsItsStylesRightReadingAndPoints) {
    board.components.Add("LM3", 3);
    auto p = board.MakePattern(1, "U1");
    // The glue point lies at (100, 200) mil and the pick point at the origin, so the two lists
    // must show different rows.
    ASSERT_TRUE(p->AddItem(new GluePoint(AppPoint(boardtest::Mil(100), boardtest::Mil(200)))));
    ASSERT_TRUE(p->AddItem(new PickPoint(AppPoint(0, 0))));
    p->GetAttrById(Pattern::Attr14528)->SetRightReading(1);
    Run({p.get()}, true, [&](PatternPropertySheet& d) {
        const std::vector<std::string> glue = SheetItems(d, PatternPropertyPage::kGluePoints);
        ASSERT_EQ(glue.size(), 1u);
        EXPECT_NE(glue[0].find(", "), std::string::npos);
        EXPECT_NE(glue[0], SheetItems(d, PatternPropertyPage::kPickPoints).at(0));
        for (const uint32_t combo : {PatternPropertyPage::kRefDesStyle,
                                     PatternPropertyPage::kTypeStyle,
                                     PatternPropertyPage::kValueStyle}) {
            EXPECT_EQ(SheetItems(d, combo), (std::vector<std::string>{"Default"})) << combo;
            EXPECT_EQ(d.GetControlAs<plat::ComboBox>(combo)->CurSel(), 0) << combo;
            EXPECT_FALSE(SheetEnabled(d, combo)) << combo;  // the viewer only shows
        }
        // Right reading was set on Attr14528 alone, and of these two buttons just 3713 may be
        // checked.
        EXPECT_EQ(d.GetControlAs<plat::ButtonControl>(3713)->Check(), 1);
        EXPECT_EQ(d.GetControlAs<plat::ButtonControl>(3712)->Check(), 0);
    });
}

TEST_F(PatternSheetTest, SeveralPatternsShowTheCombinedPattern) {
    board.components.Add("LM3", 3);
    auto a = board.MakePattern(1, "U1");
    auto b = board.MakePattern(1, "U2");
    Run({a.get(), b.get()}, false, [&](PatternPropertySheet& d) {
        // The title is string 2423 here, against 2422 for a single pattern. The component tabs are
        // disabled although both patterns have a component, because the sheet was told it shows
        // several.
        EXPECT_EQ(d.Text(), LoadResString(2423));
        for (const int32_t tab : {1, 2, 3}) {
            EXPECT_FALSE(d.IsTabEnabled(tab)) << tab;
        }
        EXPECT_FALSE(SheetEnabled(d, PatternPropertyPage::kShowRefDes));
    });
}

TEST_F(PatternSheetTest, PadsComponentPinsAndGraphicsPages) {
    Cmponent* c = board.components.Add("LM3", 3);
    // Pads count from 0 here, so 2 is the third pad; -1 means that it has no pin.
    c->SetPinOfPad(2, -1);
    c->SetLongName("parts.lib");
    auto p = board.MakePattern(c->GetIndex());
    Run({p.get()}, true, [&](PatternPropertySheet& d) {
        ASSERT_TRUE(d.IsTabEnabled(1));
        Choose(d, 1);
        // Pad 3 carries no pin: it is not listed.
        EXPECT_EQ(SheetItems(d, PatternPadPropertyPage::kPads),
                  (std::vector<std::string>{"A1", "A2"}));
        auto* pads = d.GetControlAs<plat::ListBox>(PatternPadPropertyPage::kPads);
        ASSERT_NE(pads, nullptr);
        // The first is selected; with the second, two pads at the same height but different
        // x: y shows, x does not.
        pads->Click(1);
        ASSERT_EQ(pads->SelCount(), 2);
        EXPECT_EQ(d.ItemText(PatternPadPropertyPage::kX), "");
        EXPECT_FALSE(d.ItemText(PatternPadPropertyPage::kY).empty());

        Choose(d, 2);
        EXPECT_EQ(d.ItemText(ComponentPage::kName), "LM3");
        EXPECT_EQ(d.ItemText(ComponentPage::kLibrary), "parts.lib");
        EXPECT_FALSE(SheetEnabled(d, ComponentPage::kCommand));

        Choose(d, 3);
        const std::vector<std::string> rows = SheetItems(d, ComponentPinPage::kPins);
        // The component still has three pins although the pad list has two rows. The third row
        // starts with its number padded to three places, "  3", and carries string 2054 where the
        // first row names its pad, A1.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2].substr(0, 3), "  3");
        EXPECT_NE(rows[2].find(LoadResString(2054)), std::string::npos);
        EXPECT_NE(rows[0].find("A1"), std::string::npos);

        Choose(d, 5);
        EXPECT_EQ(SheetItems(d, PatternGraphicsPropertyPage::kGraphics),
                  (std::vector<std::string>{p->GetCurrentGraphicsName()}));
        EXPECT_EQ(d.ItemText(PatternGraphicsPropertyPage::kCurrent), p->GetCurrentGraphicsName());
        EXPECT_FALSE(SheetEnabled(d, PatternGraphicsPropertyPage::kFollowsOrientation));
    });
}

// The preview is an unturned, unflipped copy with the attribute names for texts; the
// library list names the open libraries up to the first empty slot; cancel closes the
// preview.
TEST_F(PatternSheetTest, ThePreviewShowsTheUnturnedPatternAndTheLibrariesAreListed) {
    // The third slot is empty, so late.lib in the fourth must not be listed. Of the other paths,
    // just the file name is shown.
    OpenLibraries libraries({"/libs/parts.lib", "/other/more.lib", "", "/late/late.lib"});
    board.components.Add("LM3", 3);
    auto p = board.MakePattern(1, "U1");
    // The placed pattern is turned and flipped first; otherwise an upright preview would prove
    // nothing.
    ASSERT_TRUE(p->Rotate(900, nullptr, 0));
    ASSERT_TRUE(p->Flip(nullptr, 0));
    Run({p.get()}, true, [&](PatternPropertySheet& d) {
        PatternPropertyPage& page = PatternPage(d);
        const Pattern* preview = page.GetPreviewPattern();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetRotation(), 0);
        EXPECT_EQ(preview->Side(), 0);
        EXPECT_EQ(preview->GetComponentIndex(), 0);
        EXPECT_EQ(preview->GetPadAt(1)->location, AppPoint(boardtest::Mil(100), 0));
        // The attribute ids double as string ids, so the name of an attribute is loaded with the
        // id itself.
        EXPECT_EQ(preview->GetRefDes(), LoadResString(Pattern::Attr14526));
        EXPECT_EQ(preview->GetValueAttr(), LoadResString(Pattern::Attr14528));
        EXPECT_EQ(SheetItems(d, PatternPropertyPage::kLibrary),
                  (std::vector<std::string>{"parts.lib", "more.lib"}));
        EXPECT_EQ(d.GetControlAs<plat::ComboBox>(PatternPropertyPage::kLibrary)->CurSel(), 0);
        EXPECT_TRUE(page.HasPreviewViewer());
        // The page stays open here; the viewer alone goes away with this command.
        EXPECT_TRUE(page.OnControlCommand(0, 1, 0));
        EXPECT_FALSE(page.HasPreviewViewer());
    });
    // The preview is a separate copy: the placed pattern keeps its rotation and its designator.
    EXPECT_EQ(p->GetRotation(), 900);
    EXPECT_EQ(p->GetRefDes(), "U1");

    // Without a library component there is nothing to preview.
    auto stray = board.MakePattern(9, "U9");
    Run({stray.get()}, true, [&](PatternPropertySheet& d) {
        EXPECT_EQ(PatternPage(d).GetPreviewPattern(), nullptr);
    });
}

// Leaving the locked page stores back what it shows: the pattern's records stay the same.
TEST_F(PatternSheetTest, LeavingThePageStoresTheShownValuesBack) {
    board.components.Add("LM3", 3);
    auto p = board.MakePattern(1, "U1");
    // One text shown, one hidden, one right reading, and the pattern fixed: with such mixed
    // values, a page that wrote back defaults or confused two texts would change the record.
    p->GetAttrById(Pattern::Attr14526)->SetVisibility(DrawObj::kShown);
    p->GetAttrById(Pattern::Attr14527)->SetVisibility(DrawObj::kHidden);
    p->GetAttrById(Pattern::Attr14528)->SetRightReading(1);
    p->SetFixed(1);
    const std::vector<uint8_t> before = boardtest::RecordBytes(*p);
    Run({p.get()}, true, [&](PatternPropertySheet& d) {
        // Leaving page 0 stores its values and closes the preview viewer. Going back loads the
        // page again, and the final Cancel follows from there.
        Choose(d, 1);
        EXPECT_EQ(d.GetCurrentPage(), d.GetPage(1));
        EXPECT_FALSE(PatternPage(d).HasPreviewViewer());
        Choose(d, 0);
    });
    // The comparison covers the full record, so a change in a field not named here is caught as
    // well.
    EXPECT_EQ(boardtest::RecordBytes(*p), before);
}

// Several patterns list the board's used components (none whose name starts with "[") and
// their attached pattern names once each; leaving stores the combined texts back, dropping
// a designator that varies.
TEST_F(PatternSheetTest, SeveralPatternsListTheUsedComponentsAndStoreTheCombinedTexts) {
    const int16_t lm3 = board.components.Add("LM3", 3)->GetIndex();
    const int16_t anonymous = board.components.Add("[U5]", 3)->GetIndex();
    Cmponent* timer = board.components.Add("NE555", 3);
    timer->AttachPattern("DIP8", 3);
    // LM3 is placed twice and must be listed once; "[U5]" is placed as well and must be left out.
    for (const int16_t index : {lm3, anonymous, timer->GetIndex(), lm3}) {
        // release gives up the smart pointer's ownership, as the pattern is to live on in the
        // locator of the board's layer 0.
        Pattern* placed = board.MakePattern(index, "U").release();
        ASSERT_TRUE(placed->Translate(AppPoint(boardtest::Mil(1000), boardtest::Mil(1000)), 0));
        ASSERT_TRUE(board.Layers().GetLayer(0)->GetLocator()->Insert(placed));
    }
    // This pattern plays the combined one: it is given to the sheet but not placed on the board,
    // so the lists come from the four placed patterns.
    auto combined = board.MakePattern(lm3, "U1");
    combined->SetRefDesAttr(LoadResString(2037).c_str());
    Run({combined.get()}, false, [&](PatternPropertySheet& d) {
        EXPECT_EQ(SheetItems(d, PatternPropertyPage::kType),
                  (std::vector<std::string>{"LM3", "NE555"}));
        EXPECT_EQ(SheetItems(d, PatternPropertyPage::kPatternName),
                  (std::vector<std::string>{"PAT", "DIP8"}));
        // The field shows the pattern's own name even though "SO3" is not among the listed names.
        EXPECT_EQ(d.ItemText(PatternPropertyPage::kPatternName), "SO3");
        EXPECT_EQ(d.ItemText(PatternPropertyPage::kRefDes), "");
        // Tabs 1 to 3 are disabled for several patterns, so the page is left for tab 5.
        Choose(d, 5);
    });
    // The designator held the several-values marker and showed as blank, so storing it removes the
    // attribute. The type and the pattern name had real texts and are kept.
    EXPECT_EQ(combined->GetAttrById(Pattern::Attr14526), nullptr);
    EXPECT_EQ(combined->GetCompTypeAttr(), "LM3");
    EXPECT_EQ(combined->GetPatternNameString(), "SO3");
}

}  // namespace
