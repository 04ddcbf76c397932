// The layers sheet's layer pairs and stack-up pages, scripted on a board with three user
// layers (two signal layers and a plane) and a stack-up list of four entries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerPairsPage.h"
#include "Pcb/layerdialogs/LayersDataPage.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/optiondialogs/MultiSelectionDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/TabControl.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Drives the pages of the layers sheet through scripts and then checks the board's layer manager
// for what they changed. OnPage opens the sheet, switches to a tab, passes the typed page to the
// script and closes the sheet, while Select and the direct OnControlCommand calls stand in for the
// user's clicks. The fixture's design is the current one for the length of a test, and the
// remembered page is forgotten afterwards so that tests do not influence each other. Tests rely on
// the layer numbers 12 to 15 and on the order of the stack-up entries set here.
class LayerPagesTest : public testing::Test {
protected:
    LayerPagesTest() {
        PcbLayerMgr& layers = Layers();
        for (const auto& [number, type, name] :
             {std::tuple{12, PcbLayer::kSignal, "Inner1"}, {13, PcbLayer::kSignal, "Inner2"},
              {14, PcbLayer::kPlane, "Ground"}, {15, PcbLayer::kSignal, "Inner3"}}) {
            auto layer = std::make_unique<PcbLayer>(type, true, number);
            EXPECT_TRUE(layer->Setup(layers.GetWorkspace(), name) && layers.AddLayer(layer.get()));
            // AddLayer takes a plain pointer and the manager keeps the layer from then on, so the
            // local owner has to let go or the layer would be deleted at the end of the round.
            layer.release();
        }
        // The fields are name, material, thickness, dielectric and the shown flag. Core and
        // Prepreg agree in material alone and differ in the flag too, which the shared-fields test
        // depends on.
        layers.ReplaceStackupList({{"Top", "Copper", "0.7mil", "", true},
                                   {"Core", "FR4", "59mil", "4.5", true},
                                   {"Prepreg", "FR4", "4mil", "4.2", false},
                                   {"Bottom", "Copper", "0.7mil", "", true}});
        previous_ = CurrentDesign;
        CurrentDesign = &design_;
    }
    ~LayerPagesTest() override {
        CurrentDesign = previous_;
        // The remembered page belongs to the sheet class and not to one sheet, so it would carry
        // over into the next test.
        MorvelPropertySheet::ForgetRememberedPages();
    }
    PcbLayerMgr& Layers() { return *design_.GetPcbLayerMgr(); }

    // Runs the sheet with the script on the page of the tab; Cancel closes it.
    template <class Page>
    void OnPage(int32_t tab, const std::function<void(plat::Dialog&, Page&)>& script) {
        dialogs_.On(LayersPropertySheet::kTemplateId, [&](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
            ASSERT_TRUE(sheet.SelectTab(tab));
        // The page is fetched only after the tab has been selected and shown. The cast then proves
        // that the tab number leads to the page type the test asked for.
        sheet.ShowCurrentPage();
            auto* page = dynamic_cast<Page*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            script(dialog, *page);
            // Changes made through the pages' own buttons stay on the board despite the Cancel, so
            // tests can check the layer manager once OnPage returns.
            dialog.Click(2);
        });
        LayersPropertySheet sheet;
        sheet.RunModal();
    }
    // Selects exactly the rows and tells the page.
    template <class Page>
    static void Select(plat::Dialog& dialog, Page& page, uint32_t listId,
                       const std::vector<int32_t>& rows) {
        auto& list = *dynamic_cast<plat::ListView*>(dialog.GetControl(listId));
        // Old selections are cleared first, since setting rows only adds to what is already
        // selected in a list that allows several.
        for (int32_t row = 0; row < list.Count(); ++row) {
            list.SetSelected(row, false);
        }
        for (int32_t row : rows) {
            list.SetSelected(row, true);
        }
        // The notification is sent after the last row is set, so the page updates its buttons and
        // fields from the final selection.
        page.OnControlCommand(listId, plat::kNotifyListViewItemChanged, 0);
    }
    static plat::ListView& List(plat::Dialog& dialog, uint32_t id) {
        return *dynamic_cast<plat::ListView*>(dialog.GetControl(id));
    }
    static bool Enabled(plat::Dialog& dialog, uint32_t id) {
        return dialog.GetControl(id)->IsEnabled();
    }
    // The names come from the layer manager, so a comparison covers the stored order and not just
    // what the list view displays.
    std::vector<std::string> StackupNames() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Layers().StackupEntryCount(); ++i) {
            names.push_back(Layers().GetStackupEntry(i).name);
        }
        return names;
    }

    test::ScopedBuiltResourceModule module_{"Brasca"};
    test::ScriptedDialogs dialogs_;
    test::ScriptedMessageBoxes boxes_;
    PcbDesign design_;
    Design* previous_ = nullptr;
};

TEST_F(LayerPagesTest, TheSheetHasItsFiveTabsTheLastForDrillSymbols) {
    dialogs_.On(LayersPropertySheet::kTemplateId, [](plat::Dialog& dialog) {
        auto& sheet = dynamic_cast<LayersPropertySheet&>(dialog);
        EXPECT_EQ(sheet.GetPageCount(), 5);
        auto* tabs = dynamic_cast<plat::TabControl*>(dialog.GetControl(998));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->Count(), 5);
        // Tabs count from 0: this is the index that OnPage is given for the pairs page, and the
        // stack-up page follows at 3.
        EXPECT_EQ(tabs->Title(2), "Layer Pairs");
        EXPECT_EQ(tabs->Title(4), "Drill Symbols");
        dialog.Click(2);
    });
    LayersPropertySheet sheet;
    sheet.RunModal();
}

TEST_F(LayerPagesTest, PairButtonsFollowTheSelectionAndPairingDissolvesTheOldPair) {
    OnPage<LayerPairsPage>(2, [](plat::Dialog& dialog, LayerPairsPage& page) {
        plat::ListView& list = List(dialog, LayerPairsPage::kPairList);
        // Rows are found by name on every use, so the test does not depend on how the page sorts
        // its list.
        const auto row = [&list](const char* name) { return list.FindItem(-1, name, true); };
        const auto select = [&](std::vector<const char*> names) {
            std::vector<int32_t> rows;
            for (const char* name : names) {
                rows.push_back(row(name));
            }
            Select(dialog, page, LayerPairsPage::kPairList, rows);
        };
        // The first value is the Pair button and the second Unpair.
        const auto buttons = [&dialog] {
            return std::pair{Enabled(dialog, LayerPairsPage::kPair),
                             Enabled(dialog, LayerPairsPage::kUnpair)};
        };
        // The fixed layers come paired; two of them leave both buttons off.
        EXPECT_EQ(list.ItemText(row("Top"), 1), "Bottom");
        select({"Top", "Bottom"});
        EXPECT_EQ(buttons(), std::pair(false, false));
        select({"Inner1", "Ground"});  // not of one type
        EXPECT_EQ(buttons(), std::pair(false, false));
        select({"Inner1"});
        // A single user layer turns Unpair on even though this test has not paired it yet.
        EXPECT_EQ(buttons(), std::pair(false, true));
        select({"Inner1", "Inner2"});
        ASSERT_EQ(buttons(), std::pair(true, false));
        // The command goes straight to the page and does not pass through the button, hence the
        // assertion just above that the button is enabled.
        page.OnControlCommand(LayerPairsPage::kPair, 0, 0);
        EXPECT_EQ(list.ItemText(row("Inner1"), 1), "Inner2");
        EXPECT_EQ(list.ItemText(row("Inner2"), 1), "Inner1");
        select({"Inner1", "Inner2"});
        // Two layers that are already each other's partners can only be unpaired.
        EXPECT_EQ(buttons(), std::pair(false, true));
        // A new partner for Inner1: Inner2 is left without one.
        select({"Inner1", "Inner3"});
        // Inner1 was paired with Inner2. Pairing it with Inner3 sets both ends of the new pair and
        // clears Inner2's end of the old one, so no layer is left pointing at a partner that has
        // moved on.
        page.OnControlCommand(LayerPairsPage::kPair, 0, 0);
        EXPECT_EQ(list.ItemText(row("Inner1"), 1), "Inner3");
        EXPECT_EQ(list.ItemText(row("Inner2"), 1), "");
        select({"Inner3"});
        // Unpairing from one side is enough: Inner3 alone is selected, and Inner1 loses its
        // partner too.
        page.OnControlCommand(LayerPairsPage::kUnpair, 0, 0);
        EXPECT_EQ(list.ItemText(row("Inner1"), 1), "");
    });
    // A layer without a partner mirrors to itself, so its own number is the sign that the pair is
    // gone.
    EXPECT_EQ(Layers().GetMirrorLayer(12), 12);
    EXPECT_EQ(Layers().GetMirrorLayer(13), 13);
    EXPECT_TRUE(design_.IsModified());
}

TEST_F(LayerPagesTest, SharedFieldsShowAndNoChangeFieldsStayOnApply) {
    OnPage<LayersDataPage>(3, [](plat::Dialog& dialog, LayersDataPage& page) {
        // Core and Prepreg share the material only.
        Select(dialog, page, LayersDataPage::kList, {1, 2});
        EXPECT_EQ(page.GetItemText(LayersDataPage::kMaterial), "FR4");
        // The thicknesses are 59mil and 4mil, so the field shows this placeholder. On Apply it
        // means that each entry keeps its own value.
        EXPECT_EQ(page.GetItemText(LayersDataPage::kThickness), "No Change");
        // The shown flags differ as well, Core's being true and Prepreg's false. The check box for
        // leaving them alone is therefore set, and Prepreg is still not shown after Apply.
        EXPECT_EQ(page.IsButtonChecked(LayersDataPage::kNoChange), 1);
        // A name has to stay unique, so it cannot be edited for two entries at once.
        EXPECT_FALSE(Enabled(dialog, LayersDataPage::kName));
        page.SetItemText(LayersDataPage::kMaterial, "Rogers");
        page.OnControlCommand(LayersDataPage::kApply, 0, 0);
        // With one entry "No Change" is a text like any other.
        Select(dialog, page, LayersDataPage::kList, {0});
        // With one entry selected there is nothing to leave unchanged between entries, so the
        // words are stored literally as the dielectric.
        page.SetItemText(LayersDataPage::kDielectric, "No Change");
        page.OnControlCommand(LayersDataPage::kApply, 0, 0);
    });
    PcbLayerMgr& layers = Layers();
    EXPECT_EQ(layers.GetStackupEntry(1).material, "Rogers");
    EXPECT_EQ(layers.GetStackupEntry(2).material, "Rogers");
    EXPECT_EQ(layers.GetStackupEntry(1).thickness, "59mil");
    EXPECT_EQ(layers.GetStackupEntry(2).thickness, "4mil");
    EXPECT_FALSE(layers.GetStackupEntry(2).shown);
    EXPECT_EQ(layers.GetStackupEntry(0).dielectric, "No Change");
}

TEST_F(LayerPagesTest, BlocksMoveOnlyWhenTheWholeBlockCan) {
    struct Case {
        uint32_t button;
        std::vector<int32_t> rows;
        std::vector<std::string> order;
        std::vector<int32_t> selectedAfter;
    };
    // Moving {1, 2} up puts Core and Prepreg in rows 0 and 1 and Top below them, and the selection
    // goes along to {0, 1}. With {0, 1} row 0 has nowhere to go, so row 1 stays too; otherwise the
    // two would swap places within the block. Down mirrors this at the last row.
    const Case cases[] = {
        {LayersDataPage::kUp, {0, 1}, {"Top", "Core", "Prepreg", "Bottom"}, {0, 1}},
        {LayersDataPage::kUp, {1, 2}, {"Core", "Prepreg", "Top", "Bottom"}, {0, 1}},
        {LayersDataPage::kDown, {2, 3}, {"Top", "Core", "Prepreg", "Bottom"}, {2, 3}},
        {LayersDataPage::kDown, {1, 2}, {"Top", "Bottom", "Core", "Prepreg"}, {2, 3}},
    };
    for (const Case& c : cases) {
        // Moves stay on the board after the sheet closes, so each case starts from a fresh list.
        Layers().ReplaceStackupList({{"Top", "", "", "", true},
                                     {"Core", "", "", "", true},
                                     {"Prepreg", "", "", "", true},
                                     {"Bottom", "", "", "", true}});
        OnPage<LayersDataPage>(3, [&c](plat::Dialog& dialog, LayersDataPage& page) {
            Select(dialog, page, LayersDataPage::kList, c.rows);
            page.OnControlCommand(c.button, 0, 0);
            EXPECT_EQ(List(dialog, LayersDataPage::kList).SelectedItems(), c.selectedAfter);
        });
        EXPECT_EQ(StackupNames(), c.order) << c.button << " from " << c.rows.front();
    }
}

TEST_F(LayerPagesTest, AddNeedsANewNameAndAddLayersTakesTheChosenLayers) {
    // The choice of layers is a dialog of its own, opened from within the page's command, so its
    // script has to be ready before the sheet runs.
    dialogs_.On(MultiSelectionDlg::kTemplateId, [](plat::Dialog& dialog) {
        auto& list = *dynamic_cast<plat::ListBox*>(dialog.GetControl(MultiSelectionDlg::kList));
        const int32_t inner = list.FindStringExact(-1, "Inner2");
        ASSERT_GE(inner, 0);
        list.SetSel(inner, true);
        dialog.Click(1);
    });
    OnPage<LayersDataPage>(3, [](plat::Dialog& dialog, LayersDataPage& page) {
        // The name prepreg differs from the existing Prepreg in case only, so it counts as taken.
        // An empty name is refused as well.
        for (const char* name : {"prepreg", ""}) {
            page.SetItemText(LayersDataPage::kName, name);
            // The page decides about the Add button on this notification, so it is sent by hand
            // after the text is set.
            page.OnControlCommand(LayersDataPage::kName, plat::kNotifyEditChange, 0);
            EXPECT_FALSE(Enabled(dialog, LayersDataPage::kAdd)) << name;
        }
        page.SetItemText(LayersDataPage::kName, "Mask");
        page.OnControlCommand(LayersDataPage::kName, plat::kNotifyEditChange, 0);
        ASSERT_TRUE(Enabled(dialog, LayersDataPage::kAdd));
        page.OnControlCommand(LayersDataPage::kAdd, 0, 0);
        page.OnControlCommand(LayersDataPage::kAddLayers, 0, 0);
    });
    const std::vector<std::string> names = StackupNames();
    // Four entries from the fixture, plus Mask from Add and Inner2 from the chosen layers.
    EXPECT_EQ(names.size(), 6u);
    EXPECT_NE(std::find(names.begin(), names.end(), "Mask"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Inner2"), names.end());
}

TEST(LayersDataPageReport, TheProposedFileIsTheBoardsWithTheReportExtension) {
    test::ScopedBuiltResourceModule module("Brasca");
    // The dot in the folder a.b is not taken for the start of an extension, which the second path
    // shows best, as its file has none.
    EXPECT_EQ(LayersDataPage::ProposedReportName("/boards/a.b/board.pcb"), "/boards/a.b/board.lsr");
    EXPECT_EQ(LayersDataPage::ProposedReportName("/boards/a.b/board"), "/boards/a.b/board.lsr");
    // For a board without a path only the ending is checked; the test leaves open which name
    // stands before it.
    EXPECT_EQ(LayersDataPage::ProposedReportName("").substr(
                  LayersDataPage::ProposedReportName("").size() - 4),
              ".lsr");
}

}  // namespace
