// The selection mask sheet and its two pages on a board: the page remembered between runs and
// the Alt keys, the kind boxes and what OK stores for both kinds of a box, the layer list and
// its layer sets, the block mode, the pick options, and what Cancel puts back.
#include <gtest/gtest.h>

#include <functional>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/select/SelectionMaskDlg.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ListView.h"
#include "platform/resources/AcceleratorTemplate.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

int32_t CheckOf(plat::Dialog& d, uint32_t id) {
    auto* button = d.GetControlAs<plat::ButtonControl>(id);
    EXPECT_NE(button, nullptr) << id;
    return button != nullptr ? button->Check() : -1;
}

void SetCheck(plat::Dialog& d, uint32_t id, int32_t check) {
    // Clicks until the box shows the check, as the user would.
    for (int32_t i = 0; i < 3 && CheckOf(d, id) != check; ++i) {
        d.Click(id);
    }
    EXPECT_EQ(CheckOf(d, id), check) << id;
}

plat::ListView* LayerList(plat::Dialog& d, uint32_t id) {
    return d.GetControlAs<plat::ListView>(id);
}

bool PressAlt(plat::Dialog& d, char key, bool alt) {
    plat::Message message;
    message.id = alt ? plat::kMsgSysKeyDown : plat::kMsgKeyDown;
    message.first = static_cast<uint64_t>(key);
    message.second = alt ? plat::kModifierAlt : 0;
    return d.GetControl(1020) != nullptr ? d.GetControl(1020)->PreTranslate(message)
                                         : d.GetControl(1049)->PreTranslate(message);
}

class SelectionMask : public testing::Test {
protected:
    void SetUp() override { SelectionMaskDlg::RememberedPage() = 0; }
    void TearDown() override { SelectionMaskDlg::RememberedPage() = 0; }

    // Runs the sheet with the script; answers the sheet's result.
    int32_t Run(const std::function<void(SelectionMaskDlg&, plat::Dialog&)>& script) {
        test::ScriptedDialogs dialogs;
        SelectionMaskDlg* running = nullptr;
        dialogs.On(0, [&](plat::Dialog& d) { script(*running, d); });
        SelectionMaskDlg sheet("Options Selection Mask", nullptr,
                               SelectionMaskDlg::RememberedPage());
        running = &sheet;
        const int32_t result = sheet.RunModal();
        SelectionMaskDlg::RememberedPage() = sheet.PageIndex();
        return result;
    }

    SelectScene scene;
    Environment& env = scene.environment;
};

TEST_F(SelectionMask, TheSheetOpensOnThePageLastShownAndAltKeysSwitchPages) {
    Run([&](SelectionMaskDlg& sheet, plat::Dialog& d) {
        EXPECT_EQ(sheet.ActiveIndex(), 0);
        EXPECT_FALSE(d.GetControl(plat::PropertySheet::kApplyId)->IsVisible());
        EXPECT_FALSE(PressAlt(d, 'S', false));
        EXPECT_EQ(sheet.ActiveIndex(), 0);
        EXPECT_TRUE(PressAlt(d, 's', true));
        EXPECT_EQ(sheet.ActiveIndex(), 1);
        EXPECT_TRUE(PressAlt(d, 'B', true));
        EXPECT_EQ(sheet.ActiveIndex(), 0);
        EXPECT_TRUE(PressAlt(d, 'S', true));
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(SelectionMaskDlg::RememberedPage(), 1);
    Run([&](SelectionMaskDlg& sheet, plat::Dialog& d) {
        EXPECT_EQ(sheet.ActiveIndex(), 1);
        d.Click(plat::kIdOk);
    });
    // The command keeps it too, and shows the resource caption.
    test::ScriptedDialogs dialogs;
    dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    EXPECT_TRUE(RunSelectionMask(nullptr));
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(dialogs.Runs()[0].caption, "Options Selection Mask");
    EXPECT_EQ(SelectionMaskDlg::RememberedPage(), 1);
}

TEST_F(SelectionMask, TheBlockPageStoresKindsBothKeepoutsTheModeAndTheLayersAtOkOnly) {
    env.SetBlockMode(21, 1);  // polygon keepouts by filter: the box shows indeterminate
    env.SetBlockMode(52, 0);
    env.SetBlockMask(2);
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        EXPECT_EQ(CheckOf(d, 1033), 2);
        EXPECT_EQ(CheckOf(d, 1022), 1);
        // The filter objects are out of reach: their buttons are hidden, and their boxes
        // only toggle.
        EXPECT_FALSE(d.GetControl(1018)->IsVisible());
        EXPECT_FALSE(d.GetControl(1003)->IsVisible());
        EXPECT_EQ(CheckOf(d, 1023), 1);
        d.Click(1023);
        EXPECT_EQ(CheckOf(d, 1023), 0);
        d.Click(1023);
        EXPECT_EQ(CheckOf(d, 1023), 1);
        d.Click(1023);
        // The copper pour box off; the mode to inside.
        d.Click(1027);
        EXPECT_EQ(CheckOf(d, 1027), 0);
        d.Click(1020);
        // Nothing reaches the environment before OK.
        EXPECT_EQ(env.GetBlockMode(7), 2);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(env.GetBlockMode(7), 0);
    EXPECT_EQ(env.GetBlockMode(11), 0);
    EXPECT_EQ(env.GetBlockMode(52), 0);  // islands are the single page's
    EXPECT_EQ(env.GetBlockMode(21), 1);
    EXPECT_EQ(env.GetBlockMode(20), 2);
    EXPECT_EQ(env.GetBlockMode(5), 2);
    EXPECT_EQ(env.GetBlockMask(), 0);

    // Every kind off: line keepouts too.
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        d.Click(1006);
        EXPECT_EQ(CheckOf(d, 1033), 0);
        d.Click(plat::kIdOk);
    });
    for (const int32_t kind : {3, 4, 5, 13, 14, 19, 20, 21, 69, 74, 75}) {
        EXPECT_EQ(env.GetBlockMode(kind), 0) << kind;
    }
    EXPECT_EQ(env.GetBlockMode(1), 2);  // kinds without a box keep their state
}

TEST_F(SelectionMask, EveryLayerRowTakesTheLayersTheBoardLacksOneRowLessTakesNone) {
    auto& layers = *scene.board.design.GetPcbLayerMgr();
    const int32_t rows = layers.GetMaxPosition();
    ASSERT_GT(rows, 3);
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        plat::ListView* list = LayerList(d, 1001);
        ASSERT_EQ(list->Count(), rows);
        EXPECT_EQ(list->ItemText(0, 0), layers.LayerAtPosition(1)->GetNameString());
        EXPECT_EQ(list->SelectedCount(), rows);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(env.GetBlockLayer(500), 1);
    const int32_t third = layers.NumberAtPosition(3);
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        LayerList(d, 1001)->SetSelected(2, false);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(env.GetBlockLayer(500), 0);
    EXPECT_EQ(env.GetBlockLayer(third), 0);
    EXPECT_EQ(env.GetBlockLayer(layers.NumberAtPosition(1)), 1);
    EXPECT_EQ(env.GetBlockLayer(0), 1);  // the Multi layer is not listed and stays
    // The page opens with the rows of the layers taken.
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        EXPECT_FALSE(LayerList(d, 1001)->IsSelected(2));
        EXPECT_TRUE(LayerList(d, 1001)->IsSelected(0));
        d.Click(plat::kIdCancel);
    });
}

TEST_F(SelectionMask, ALayerSetSelectsItsRowsAndAnEmptySetIsRefused) {
    auto& layers = *scene.board.design.GetPcbLayerMgr();
    ASSERT_TRUE(layers.AddLayerSet("Outer"));
    const int32_t outer = layers.IndexOfSet("Outer");
    ASSERT_TRUE(layers.AddLayerToSet(outer, layers.NumberAtPosition(1)));
    ASSERT_TRUE(layers.AddLayerToSet(outer, layers.NumberAtPosition(4)));
    ASSERT_TRUE(layers.AddLayerSet("Nothing"));
    test::ScriptedMessageBoxes boxes;
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        plat::ListView* list = LayerList(d, 1001);
        d.Click(1002);  // no set chosen: nothing
        EXPECT_EQ(list->SelectedCount(), list->Count());
        d.GetControlAs<plat::ComboBox>(1000)->Choose(layers.IndexOfSet("Outer"));
        d.Click(1002);
        EXPECT_EQ(list->SelectedItems(), (std::vector<int32_t>{0, 3}));
        d.GetControlAs<plat::ComboBox>(1000)->Choose(layers.IndexOfSet("Nothing"));
        d.Click(1002);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, LoadResString(5584));
        EXPECT_EQ(list->SelectedItems(), (std::vector<int32_t>{0, 3}));
        d.Click(1009);
        EXPECT_EQ(list->SelectedCount(), 0);
        d.Click(1010);
        EXPECT_EQ(list->SelectedCount(), list->Count());
        d.Click(plat::kIdCancel);
    });
}

TEST_F(SelectionMask, TheSinglePageEnablesFiltersAndLayersAndStoresThePickOptions) {
    env.SetSinglePickFromPopup(true);
    env.SetBlockMode(52, 2);
    SelectionMaskDlg::RememberedPage() = 1;
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        EXPECT_EQ(CheckOf(d, 1099), 1);
        EXPECT_FALSE(d.GetControl(1068)->IsEnabled());
        SetCheck(d, 1067, 2);
        EXPECT_TRUE(d.GetControl(1068)->IsEnabled());
        SetCheck(d, 1067, 0);
        EXPECT_FALSE(d.GetControl(1068)->IsEnabled());
        // Current layer only: the layer controls go grey; the list still counts at OK.
        d.Click(3597);
        for (const uint32_t id : {1090u, 1091u, 1092u, 1093u, 1094u}) {
            EXPECT_FALSE(d.GetControl(id)->IsEnabled()) << id;
        }
        EXPECT_TRUE(d.GetControl(1088)->IsEnabled());
        LayerList(d, 1090)->SetSelected(0, false);
        SetCheck(d, 1055, 0);
        d.Click(1098);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(env.GetPickMode(5), 0);
    EXPECT_EQ(env.GetPickMode(11), 0);
    EXPECT_EQ(env.GetPickMode(52), 0);
    EXPECT_EQ(env.GetBlockMode(52), 2);
    EXPECT_FALSE(env.GetSinglePickFromPopup());
    EXPECT_EQ(scene.config.pickCurrentLayerOnly, 1);
    const int32_t first = scene.board.design.GetPcbLayerMgr()->NumberAtPosition(1);
    EXPECT_EQ(env.GetPickLayer(first), 0);
    EXPECT_EQ(env.GetBlockLayer(first), 1);
}

TEST_F(SelectionMask, EditingASingleFilterLeavesTheBlockSlotAndCancelPutsTheFiltersBack) {
    SelectionMaskDlg::RememberedPage() = 1;
    auto* blockLine = new Line(1, Line::kPenContinuous);
    ASSERT_TRUE(env.SetCurrentObject(blockLine));
    // A filter object made by the Properties button is kept at OK.
    Run([&](SelectionMaskDlg& sheet, plat::Dialog& d) {
        SetCheck(d, 1067, 2);
        sheet.SinglePage().EditFilterObject(14);  // the lines box
        d.Click(plat::kIdOk);
    });
    DrawObj* singleLine = env.GetFilterObject(5);
    ASSERT_NE(singleLine, nullptr);
    EXPECT_NE(singleLine, blockLine);
    EXPECT_EQ(env.GetCurrentObject(5), blockLine);
    // A kind without a block filter still has none afterwards.
    ASSERT_EQ(env.GetCurrentObject(7), nullptr);
    Run([&](SelectionMaskDlg& sheet, plat::Dialog& d) {
        sheet.SinglePage().EditFilterObject(0);  // the arcs box
        EXPECT_NE(env.GetFilterObject(7), nullptr);
        EXPECT_EQ(env.GetCurrentObject(7), nullptr);
        // Cancel: the arc filter made meanwhile goes, the line filter is a copy of the one
        // the sheet started with.
        env.DeleteFilterObject(5);
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(env.GetFilterObject(7), nullptr);
    ASSERT_NE(env.GetFilterObject(5), nullptr);
    EXPECT_EQ(env.GetCurrentObject(5), blockLine);
}

TEST_F(SelectionMask, CancelPutsBackTheBlockFiltersAndAPageNeverShownStoresNothing) {
    auto* line = new Line(1, Line::kPenContinuous);
    ASSERT_TRUE(env.SetCurrentObject(line));
    env.SetPickMode(5, 0);
    Run([&](SelectionMaskDlg&, plat::Dialog& d) {
        env.DeleteCurrentObject(5);
        ASSERT_TRUE(env.SetCurrentObject(new MorvelArc(3)));
        d.Click(1006);
        d.Click(plat::kIdCancel);
    });
    ASSERT_NE(env.GetCurrentObject(5), nullptr);
    EXPECT_EQ(env.GetCurrentObject(5)->GetKind(), 5);
    EXPECT_EQ(env.GetCurrentObject(7), nullptr);
    EXPECT_EQ(env.GetBlockMode(3), 2);
    // OK on the block page alone leaves the single mask as it was.
    Run([&](SelectionMaskDlg&, plat::Dialog& d) { d.Click(plat::kIdOk); });
    EXPECT_EQ(env.GetPickMode(5), 0);
}

TEST_F(SelectionMask, FiltersNamingAStyleTheBoardLacksAreDroppedAndNamed) {
    // A pad filter whose style the board then loses.
    auto* style = scene.board.AddStyle(ObjKind::kPadStyle, "P77", Mil(10));
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    ASSERT_TRUE(env.SetFilterObject(pad));
    ASSERT_TRUE(scene.board.design.GetPadStyles().DeleteStyle("P77"));
    env.SetPickMode(3, 1);
    auto* via = new PadVia(ObjKind::kVia, PadVia::kNoStyle);
    ASSERT_TRUE(env.SetCurrentObject(via));
    test::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(DropStaleFilterObjects(env));
    EXPECT_EQ(env.GetFilterObject(3), nullptr);
    EXPECT_EQ(env.GetPickMode(3), 2);
    EXPECT_EQ(env.GetCurrentObject(4), via);  // any style matches
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, LoadResString(58057) + "\n\n" + LoadResString(58058) + " " +
                                     GetKindName(ObjKind::kPad));
    EXPECT_FALSE(DropStaleFilterObjects(env));
    EXPECT_EQ(boxes.Count(), 1u);
}

}  // namespace
