// The drill symbol assignment, display configuration and hole range dialogs, run with
// scripted dialogs and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymConfigDlg.h"
#include "Pcb/drill/DrillSymbolConfigPage.h"
#include "Pcb/drill/DrlSyDlg.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/drill/HoleRnge.h"
#include "cmn/text/MorvText.h"
#include "gen/BitArray.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// A control that the dialog does not have counts as disabled, so EXPECT_FALSE(Enabled(...)) would
// also pass for a wrong id. The tests below pair it with a moment at which the same control must
// be enabled.
bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// Runs real dialogs against a board of its own. A test first hands OnRun a script for a dialog
// class, then constructs that dialog and calls RunModal, during which the script clicks through
// it; the checks after RunModal look at what was left in the design. The configuration and display
// managers are globals, swapped for the members below while a test runs.
class DrillDialogsTest : public dlgtest::DialogTest {
protected:
    DrillDialogsTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        config.m_nDisplayUnits = 0;
        // The old manager has to be fetched before SetConfigMgr replaces it, or the destructor
        // would put back the address of a member that is about to die.
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        TheDisplayMgr = &display;
    }
    // A destructor's body runs before the members are destroyed, so the globals have stopped
    // pointing at config and display by the time those two go.
    ~DrillDialogsTest() override {
        SetConfigMgr(previousConfig_);
        TheDisplayMgr = previousDisplay_;
    }
    DrillSymMgr& Symbols() { return *board.design.GetDrillSymMgr(); }
    // Adds a pad style and places one pad with it, because the drill code looks at holes that are
    // used on the board and not at styles alone. The pad is 20 mil wider than its hole, so a 28
    // mil hole gets a 48 mil pad.
    PadViaStyle* UsedPadStyle(const char* name, double hole, bool plated) {
        PadViaStyle* style = board.AddStyle(ObjKind::kPadStyle, name, Mil(hole));
        style->SetSimpleShapes(0, PadShape::kEllipse, Mil(hole), plated, Mil(hole + 20),
                               Mil(hole + 20), PadShape::kDirect);
        // Counting up first keeps the pads apart: the first lands at x = 200 mil, the second at
        // 300 mil.
        board.Place(ObjKind::kPad, style, {Mil(100 + 100 * ++placed), Mil(100)});
        return style;
    }

    // Before the board, whose text styles hold the fonts it loads.
    test::FontScope fonts;
    boardtest::Board board;
    ConfigMgr config;
    DisplayMgr display;
    test::ScriptedMessageBoxes boxes;
    int placed = 0;

private:
    ConfigMgr* previousConfig_;
    // Initialised before the constructor's body runs, so it still sees the display manager from
    // before the swap.
    DisplayMgr* previousDisplay_ = TheDisplayMgr;
};

// The two holes have the same size and differ in plating alone, so both the list order and the
// assignment have to tell them apart by that. The not plated hole is added second but listed
// first.
TEST_F(DrillDialogsTest, AssignAllGivesTheHolesTheFirstSymbolsInListOrder) {
    UsedPadStyle("P28", 28, true);
    UsedPadStyle("N28", 28, false);
    OnRun<AttachDrillSymDlg>(AttachDrillSymDlg::kTemplate, [&](AttachDrillSymDlg& d) {
        auto* holes = d.GetControlAs<plat::ListBox>(AttachDrillSymDlg::kHoles);
        // ASSERT returns from this lambda alone; the checks after RunModal run even when it fails.
        ASSERT_EQ(holes->Count(), 2);
        EXPECT_NE(holes->ItemText(0).find("\tNo"), std::string::npos);
        EXPECT_NE(holes->ItemText(1).find("\tYes"), std::string::npos);
        // Nothing has been picked yet. Assign becomes available below, once a hole and a symbol
        // are both selected.
        EXPECT_FALSE(Enabled(d, AttachDrillSymDlg::kAssign));
        d.Click(AttachDrillSymDlg::kAssignAll);
        // The not plated hole has taken symbol 1's place as symbol 0: assigning it to symbol 1,
        // which holds the plated hole, is refused.
        holes->Click(0);
        d.GetControlAs<plat::ListBox>(AttachDrillSymDlg::kSymbols)->Click(1);
        EXPECT_TRUE(Enabled(d, AttachDrillSymDlg::kAssign));
        d.Click(AttachDrillSymDlg::kAssign);
        d.Click(plat::kIdOk);
    });
    AttachDrillSymDlg dialog(nullptr);
    EXPECT_EQ(dialog.RunModal(), 1);
    // These values are those Assign All gave: symbol 0 has the not plated hole and symbol 1 the
    // plated one. The refused assignment in between must not have moved either.
    EXPECT_EQ(Symbols().GetSymbol(0)->holeSize, Mil(28));
    EXPECT_EQ(Symbols().GetSymbol(0)->plated, 0);
    EXPECT_EQ(Symbols().GetSymbol(1)->holeSize, Mil(28));
    EXPECT_EQ(Symbols().GetSymbol(1)->plated, 1);
    // The refusal accounts for the single box. Assign All and OK must run without asking anything.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(board.design.IsModified());
}

TEST_F(DrillDialogsTest, TheConfigurationDialogAddsAndWritesBackOnOk) {
    OnRun<DrillSymbolDisplayConfigDlg>(
        DrillSymbolDisplayConfigDlg::kTemplate, [&](DrillSymbolDisplayConfigDlg& d) {
            // No configuration yet: the defaults are shown, and their name may be added.
            EXPECT_EQ(d.ItemText(DrillSymbolDisplayConfigDlg::kName),
                      DrillSymbolDisplayConfigDlg::kDefaultName);
            EXPECT_TRUE(Enabled(d, DrillSymbolDisplayConfigDlg::kAdd));
            EXPECT_FALSE(Enabled(d, DrillSymbolDisplayConfigDlg::kModify));
            d.GetControlAs<plat::EditControl>(DrillSymbolDisplayConfigDlg::kName)->SetText("Vias");
            d.GetControlAs<plat::ButtonControl>(DrillSymbolDisplayConfigDlg::kViasOnly)->Click();
            d.Click(DrillSymbolDisplayConfigDlg::kAdd);
            // The name in the edit field now belongs to an existing configuration, so it can be
            // modified or deleted but not added again.
            EXPECT_FALSE(Enabled(d, DrillSymbolDisplayConfigDlg::kAdd));
            EXPECT_TRUE(Enabled(d, DrillSymbolDisplayConfigDlg::kModify));
            EXPECT_TRUE(Enabled(d, DrillSymbolDisplayConfigDlg::kDelete));
            d.Click(plat::kIdOk);
        });
    // Cleared just before the dialog runs, so the flag checked at the end can only have been set
    // by the dialog.
    board.design.SetModifiedFlag(false);
    DrillSymbolDisplayConfigDlg dialog(nullptr);
    EXPECT_EQ(dialog.RunModal(), 1);
    // The configuration was added as "Vias"; looking it up in small letters shows that names are
    // compared without regard to case.
    const DrillSymbolDisplayConfig* added = Symbols().FindConfig("vias");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetObjectFilter(), DrillSymbolDisplayConfig::kViasOnly);
    // The script never touches the layer choice, so the configuration must come out without a
    // span.
    EXPECT_FALSE(added->HasSpan());
    EXPECT_TRUE(board.design.IsModified());
}

TEST_F(DrillDialogsTest, AHalfSpanShowsWithoutAnInternalError) {
    auto half = std::make_unique<DrillSymbolDisplayConfig>("Half");
    // A start layer with -1 for the end: one half of a span is set and the other is not.
    half->SetSpan(board.kInner, -1);
    // AddConfig takes the pointer by reference and empties it on success, so half must not be used
    // after this line.
    ASSERT_TRUE(Symbols().AddConfig(half));
    // Created after AddConfig, so that it counts the asserts raised by the dialog and none from
    // the preparation.
    test::AssertRecorder asserts;
    OnRun<DrillSymbolDisplayConfigDlg>(DrillSymbolDisplayConfigDlg::kTemplate,
                                       [&](DrillSymbolDisplayConfigDlg& d) {
                                           EXPECT_TRUE(Enabled(d, DrillSymbolDisplayConfigDlg::kLayers));
                                           d.Click(plat::kIdCancel);
                                       });
    DrillSymbolDisplayConfigDlg dialog(nullptr);
    dialog.RunModal();
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_NE(Symbols().FindConfig("Half"), nullptr);
}

// The cross-section of a four-layer board: a row every 50 mil from the bottom up, and the
// hole bar over the rows the via drills, whatever the span.
TEST_F(DrillDialogsTest, TheHoleRangeRowsRunFromTheBottomAndTheBarCoversTheSpan) {
    // Heights are in mil and grow upwards, so barTop is the larger number. With rows at 50, 100,
    // 150 and 200, a via from Top to Bottom gives a bar from 200 down to 50, and one that ends on
    // Inner stops at 150.
    struct Case {
        int32_t end;
        double barTop;
        double barBottom;
    };
    // The folder is named before the default styles are created, because text styles hold loaded
    // fonts.
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    board.design.CreateDefaultStyles();
    // The viewer draws the hole bar, which asks the design for its nets.
    int netToken = 0;
    // The address of a local int makes netMgr non-null. There is no NetMgr behind it, so nothing
    // that runs in this test may read through it.
    board.design.netMgr = reinterpret_cast<NetMgr*>(&netToken);
    for (const Case c : {Case{2, 200, 50}, Case{board.kInner, 200, 150}}) {
        SCOPED_TRACE(c.end);
        // Styles stay on the board from one case to the next, so each case needs a name of its own
        // for the dialog to find the right one.
        const std::string name = "V" + std::to_string(c.end);
        PadViaStyle* style = board.AddStyle(ObjKind::kViaStyle, name.c_str(), Mil(20));
        style->SetSimpleShapes(0, PadShape::kEllipse, Mil(20), true, Mil(40), Mil(40),
                               PadShape::kDirect);
        style->SetSpan(1, c.end);
        std::vector<std::string> labels;
        std::vector<int32_t> rows;
        AppRect bar;
        OnRun<HoleRangeDlg>(HoleRangeDlg::kTemplate, [&](HoleRangeDlg& d) {
            for (const auto& obj : d.GetPreviewObjects()) {
                // The preview mixes labels with other drawing objects; the cast picks out the
                // texts, in preview order, which is what the row checks rely on.
                if (const auto* text = dynamic_cast<const MorvelText*>(obj.get())) {
                    labels.push_back(text->GetTextString());
                    rows.push_back(text->GetLocation().y);
                }
            }
            // The hole bar is the last object of the preview. Calling back() on an empty list
            // would be undefined, so an empty preview leaves bar as it was constructed and the
            // bounds checks fail instead.
            if (!d.GetPreviewObjects().empty()) {
                bar = d.GetPreviewObjects().back()->GetBounds();
            }
            d.Click(plat::kIdCancel);
        });
        BitArray changed(8);
        HoleRangeDlg dialog(false, name.c_str(), &changed, nullptr);
        EXPECT_EQ(dialog.RunModal(), 0);
        EXPECT_EQ(labels, (std::vector<std::string>{"Bottom", "Plane", "Inner", "Top"}));
        EXPECT_EQ(rows, (std::vector<int32_t>{Mil(50), Mil(100), Mil(150), Mil(200)}));
        EXPECT_EQ(bar.top, Mil(c.barTop));
        EXPECT_EQ(bar.bottom, Mil(c.barBottom));
    }
    // Reset while netToken still exists, since the board outlives this function. The test uses
    // EXPECT throughout, so a failed check cannot skip this line.
    board.design.netMgr = nullptr;
}

// A sheet holding the drill symbol page alone.
class DrillPageSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplate = 205;
    DrillPageSheet() : MorvelPropertySheet(kTemplate, nullptr) {}

protected:
    bool OnInitControls() override {
        InitPageArea(kTabControlId, kPageAreaId);
        AddPage(DrillSymbolConfigPage::kTemplate, std::make_unique<DrillSymbolConfigPage>(this));
        // The base class runs last, when the page area is known and the one page has been added.
        return MorvelPropertySheet::OnInitControls();
    }
};

TEST_F(DrillDialogsTest, ThePageShowsOneConfigurationForTheSelectedLayersAndClearsThem) {
    for (const char* name : {"Alpha", "Beta"}) {
        auto config = std::make_unique<DrillSymbolDisplayConfig>(name);
        ASSERT_TRUE(Symbols().AddConfig(config));
    }
    board.Layer(10).SetDrillSymConfig("Alpha");
    // Spelt unlike the configuration "Beta" on purpose: a layer stores a name as text, and its
    // case need not agree.
    board.Layer(6).SetDrillSymConfig("beta");
    board.design.SetModifiedFlag(false);
    // The remembered pages are static and outlive a sheet. They are dropped here and again at the
    // end, so that this test neither depends on earlier sheets nor affects later ones.
    MorvelPropertySheet::ForgetRememberedPages();
    OnRun<DrillPageSheet>(DrillPageSheet::kTemplate, [&](DrillPageSheet& d) {
        auto* layers = d.GetControlAs<plat::ListBox>(DrillSymbolConfigPage::kLayers);
        auto* configs = d.GetControlAs<plat::ComboBox>(DrillSymbolConfigPage::kConfigs);
        // The non-signal layers in stack order; none is current, so the first is selected.
        ASSERT_EQ(layers->Count(), 9);
        EXPECT_EQ(layers->ItemText(0), "Top Assy");
        EXPECT_EQ(layers->ItemText(1), "Top Silk");
        EXPECT_EQ(layers->ItemText(8), "Board");
        // Two configurations and one empty entry, which stands for having none.
        ASSERT_EQ(configs->Count(), 3);
        EXPECT_EQ(configs->Text(), "Alpha");
        EXPECT_FALSE(Enabled(d, DrillSymbolConfigPage::kApply));
        // The click adds Top Silk to the selection instead of replacing it. The two layers name
        // different configurations, so the box has no common name to show and goes blank.
        layers->Click(1);
        EXPECT_EQ(configs->Text(), "");
        // Entry 0 is the empty one. Applying it to both selected layers clears their names, as the
        // checks after RunModal confirm.
        configs->Choose(0);
        EXPECT_TRUE(Enabled(d, DrillSymbolConfigPage::kApply));
        d.Click(DrillSymbolConfigPage::kApply);
        EXPECT_FALSE(Enabled(d, DrillSymbolConfigPage::kApply));
        d.Click(plat::kIdOk);
    });
    DrillPageSheet sheet;
    sheet.RunModal();
    EXPECT_EQ(board.Layer(10).GetDrillSymConfig(), "");
    EXPECT_EQ(board.Layer(6).GetDrillSymConfig(), "");
    EXPECT_TRUE(board.design.IsModified());
    MorvelPropertySheet::ForgetRememberedPages();
}

}  // namespace
