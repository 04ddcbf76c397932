// The DXF import options dialog run through the board import manager: the row buttons, the
// layer name count at OK and the units.
#include <gtest/gtest.h>

#include <functional>

#include "Pcb/dxf/PcbDxfInDlg.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/dxf/DxfFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace dxftest {
namespace {

// Runs the import options dialog through EditOptions and checks what reaches the manager's layer
// map, units and options. A test fills the map, then hands Edit a script that clicks controls on
// the open dialog. The dialog works on its own rows and choices, and the manager is read after the
// dialog has closed.
class PcbDxfInDlgTest : public DxfBoardTest {
protected:
    PcbDxfInDlgTest() { mgr.LayerMap().clear(); }

    // Runs the options with the script on the open dialog; what EditOptions answers.
    bool Edit(const std::function<void(PcbDxfInDlg&)>& script) {
        // The script has to be registered before EditOptions opens the dialog, and it must end
        // with a click on OK or Cancel to close it.
        dialogs.On(PcbDxfInDlg::kTemplateId, [&](plat::Dialog& dialog) {
            script(dynamic_cast<PcbDxfInDlg&>(dialog));
        });
        return mgr.EditOptions();
    }
    static plat::ListView& List(PcbDxfInDlg& dialog) {
        return *dynamic_cast<plat::ListView*>(dialog.GetControl(PcbDxfInDlg::kLayerList));
    }
    static void SelectAll(PcbDxfInDlg& dialog) { dialog.Click(PcbDxfInDlg::kSelectAll); }

    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(PcbDxfInDlgTest, ANewLayerNameIsTheFirstFreeOneAndEverySelectedRowTakesIt) {
    // The second name differs in case from the pattern DXF_n but still counts as taken, so the
    // first free name is DXF_3.
    board.AddUserLayer(14, PcbLayer::kNonSignal, "DXF_1");
    board.AddUserLayer(15, PcbLayer::kNonSignal, "dxf_2");
    mgr.LayerMap() = {{"A", "Top"}, {"B", "Top"}, {"C", "Top"}, {"D", "Top"}};
    ASSERT_TRUE(Edit([](PcbDxfInDlg& dialog) {
        SelectAll(dialog);
        // Row 3 is D, which is left out and therefore keeps Top.
        List(dialog).SetSelected(3, false);
        dialog.Click(PcbDxfInDlg::kNewLayer);
        // The selection outlives the refill.
        EXPECT_TRUE(List(dialog).IsSelected(2));
        EXPECT_FALSE(List(dialog).IsSelected(3));
        EXPECT_EQ(List(dialog).ItemText(0, 1), "DXF_3");
        dialog.Click(plat::kIdOk);
    }));
    EXPECT_EQ(mgr.LayerMap(), (DxfNameMap{{"A", "DXF_3"}, {"B", "DXF_3"}, {"C", "DXF_3"}, {"D", "Top"}}));
}

TEST_F(PcbDxfInDlgTest, OwnNamesMustBeValidLayerNamesOfAtMostThirtyCharacters) {
    const std::string longName(40, 'L');
    mgr.LayerMap() = {{"A(B)", "Top"}, {longName, "Top"}, {"Mech", "Top"}};
    // "A(B)" is no valid layer name, so its row keeps Top. The name of 40 characters is cut to its
    // first 30.
    ASSERT_TRUE(Edit([](PcbDxfInDlg& dialog) {
        SelectAll(dialog);
        dialog.Click(PcbDxfInDlg::kOwnName);
        dialog.Click(plat::kIdOk);
    }));
    EXPECT_EQ(mgr.LayerMap(), (DxfNameMap{{"A(B)", "Top"}, {longName, longName.substr(0, 30)}, {"Mech", "Mech"}}));
}

TEST_F(PcbDxfInDlgTest, RowsNotImportedAndListedNamesAreNotCountedAsLayerNames) {
    // One row of each sort: a name new to the board, a name on the list, and a board layer in
    // another case.
    mgr.LayerMap() = {{"A", "Fresh"}, {"B", "B"}, {"C", "top"}};
    mgr.NameList() = {"B"};
    ASSERT_TRUE(Edit([this](PcbDxfInDlg& dialog) {
        const int32_t boardLayers = board.Layers().GetLayerCount() - 1;
        // "top" is the board's Top without regard to case.
        EXPECT_EQ(dialog.CountLayerNames(), boardLayers + 1);
        List(dialog).Click(0);
        dialog.Click(PcbDxfInDlg::kNotImported);
        // With A no longer imported, its new name drops out of the count again.
        EXPECT_EQ(dialog.CountLayerNames(), boardLayers);
        // The names of the list leave the map.
        dialog.Click(PcbDxfInDlg::kRemoveListed);
        // B was the one listed name, so A and C remain.
        EXPECT_EQ(List(dialog).Count(), 2);
        dialog.Click(plat::kIdOk);
    }));
    EXPECT_EQ(mgr.LayerMap(), (DxfNameMap{{"A", DxfInMgr::NotImportedName()}, {"C", "top"}}));
}

TEST_F(PcbDxfInDlgTest, TheUnitsAndOptionsComeBackOnlyWithOk) {
    mgr.LayerMap() = {{"A", "Top"}};
    // The returned script captures the closing button by value, because it runs after this call
    // has returned.
    const auto choose = [](uint32_t end) {
        return [end](PcbDxfInDlg& dialog) {
            EXPECT_EQ(dialog.IsButtonChecked(PcbDxfInDlg::kInch), 1);
            dialog.Click(PcbDxfInDlg::kMillimetre);
            dialog.Click(PcbDxfInDlg::kThreeWay2);
            dialog.Click(PcbDxfInDlg::kOnOff);
            dialog.Click(end);
        };
    };
    // Cancel comes first: the second run again finds inch checked, which shows that the dialog
    // started from unchanged settings.
    EXPECT_FALSE(Edit(choose(plat::kIdCancel)));
    EXPECT_EQ(mgr.GetUnits(), DxfInMgr::kInch);
    EXPECT_FALSE(mgr.GetOnOffOption());
    EXPECT_TRUE(Edit(choose(plat::kIdOk)));
    EXPECT_EQ(mgr.GetUnits(), DxfInMgr::kMillimetre);
    EXPECT_EQ(mgr.GetThreeWayOption(), 2);
    EXPECT_TRUE(mgr.GetOnOffOption());
}

TEST_F(PcbDxfInDlgTest, WithoutRowsTheRowButtonsStayDisabled) {
    ASSERT_TRUE(Edit([](PcbDxfInDlg& dialog) {
        // Both selection buttons are tried, since selecting all of no rows must not enable the row
        // buttons either.
        for (uint32_t select : {PcbDxfInDlg::kSelectAll, PcbDxfInDlg::kSelectNone}) {
            dialog.Click(select);
            for (uint32_t id : {PcbDxfInDlg::kAssign, PcbDxfInDlg::kNewLayer, PcbDxfInDlg::kOwnName,
                                PcbDxfInDlg::kNotImported}) {
                EXPECT_FALSE(dialog.GetControl(id)->IsEnabled()) << id;
            }
        }
        // This button does not depend on the rows.
        EXPECT_TRUE(dialog.GetControl(PcbDxfInDlg::kLayers)->IsEnabled());
        dialog.Click(plat::kIdOk);
    }));
}

}  // namespace
}  // namespace dxftest
