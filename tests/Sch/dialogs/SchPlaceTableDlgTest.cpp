// The schematic's table dialog: the kinds it lists, what it shows of power and net index
// tables (merged texts and flags included), the locked controls, and that every way out ends
// with 0.
#include "Sch/dialogs/SchPlaceTableDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/tables/NetIndexTbl.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Message.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using TableDlg = SchPlaceTableDlg;

// Run opens the dialog through the public entry function with a script that checks it and then
// closes it. The static helpers read control state and give a distinct or false answer when the
// control is missing.
class SchPlaceTableDlgTest : public testing::Test {
protected:
    // Runs the dialog on the table; the check sees it open, then the way out closes it.
    void Run(DrawTable& table, const std::function<void(TableDlg&)>& check,
             const std::function<void(plat::Dialog&)>& close = [](plat::Dialog& d) {
                 d.Click(plat::kIdCancel);
             }) {
        int runs = 0;
        dialogs.On(TableDlg::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            // A cast to a reference throws std::bad_cast if some other dialog class opens under
            // this template id, so the check cannot run on the wrong type.
            check(dynamic_cast<TableDlg&>(d));
            close(d);
        });
        // The entry function answers false however the script closes the dialog. The run count
        // then shows that the dialog did open, once.
        EXPECT_FALSE(RunSchPlaceTableDialog(&table));
        EXPECT_EQ(runs, 1);
    }
    static int32_t Check(const plat::Dialog& d, uint32_t id) {
        const auto* b = d.GetControlAs<plat::ButtonControl>(id);
        // -1 marks a missing button, so it cannot be mistaken for clear (0), checked (1) or
        // indeterminate (2).
        return b != nullptr ? b->Check() : -1;
    }
    static bool Enabled(const plat::Dialog& d, uint32_t id) {
        const plat::Control* c = d.GetControl(id);
        // False for a missing control as well as for a disabled one; Shown below works the same
        // way.
        return c != nullptr && c->IsEnabled();
    }
    static bool Shown(const plat::Dialog& d, uint32_t id) {
        const plat::Control* c = d.GetControl(id);
        return c != nullptr && c->IsShown();
    }

    schtest::Scene scene;
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedDialogs dialogs;
};

TEST_F(SchPlaceTableDlgTest, ListsTheSchematicKindsAndShowsOnlyTheClose) {
    SpareGateTbl spares;
    Run(spares, [](TableDlg& d) {
        const auto* kinds = d.GetControlAs<plat::ListBox>(PlaceTableDlg::kTypeList);
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->Count(), 5);
        // Together with the count of 5 this fixes the contents of the list: kinds 0, 1, 2, 3 and 5
        // are there, and 4 is skipped.
        for (int32_t kind : {0, 1, 2, 3, 5}) {
            int32_t at = -1;
            EXPECT_TRUE(d.ListFindExact(PlaceTableDlg::kTypeList, -1,
                                        PlaceTableDlg::TypeName(kind).c_str(), &at))
                << kind;
        }
        EXPECT_EQ(d.TableType(), DrawTable::kSpareGateTable);
        EXPECT_FALSE(Enabled(d, PlaceTableDlg::kTypeList));
        EXPECT_FALSE(Shown(d, plat::kIdOk));
        EXPECT_EQ(d.ItemText(plat::kIdCancel), LoadResString(25092));
        // The power text and the sheet flag belong to other table kinds, so a spare gate table
        // leaves them hidden.
        EXPECT_FALSE(Shown(d, TableDlg::kPowerText));
        EXPECT_FALSE(Shown(d, TableDlg::kSheetFlag));
    });
}

TEST_F(SchPlaceTableDlgTest, APowerTableShowsItsFlagsAndAnUnmergedText) {
    // Each flag has a pair of buttons, one for set and one for clear. In the first row hiddenOnly
    // 1 checks kFirstSet and allComponents 0 checks kSecondClear; in the last row kMixed also
    // checks kFirstSet.
    struct Case {
        uint8_t hiddenOnly;
        uint8_t allComponents;
        std::string filter;
        uint32_t firstChecked;
        uint32_t secondChecked;
        std::string shown;
    };
    // As a filter this text stands for merged tables whose filters differ, so the last row expects
    // an empty field and not the text itself.
    const std::string merged = LoadResString(25001);
    for (const Case& c : {Case{1, 0, "U", TableDlg::kFirstSet, TableDlg::kSecondClear, "U"},
                          Case{0, 1, "R", TableDlg::kFirstClear, TableDlg::kSecondSet, "R"},
                          Case{PowerTbl::kMixed, 0, merged, TableDlg::kFirstSet, TableDlg::kSecondClear, ""}}) {
        SCOPED_TRACE(c.filter);
        PowerTbl table(c.hiddenOnly, c.allComponents, c.filter.c_str());
        Run(table, [&](TableDlg& d) {
            EXPECT_EQ(Check(d, c.firstChecked), 1);
            // Picks the other button of the first pair, to show that exactly one of the two is
            // checked.
            EXPECT_EQ(Check(d, c.firstChecked == TableDlg::kFirstSet ? TableDlg::kFirstClear : TableDlg::kFirstSet),
                      0);
            EXPECT_EQ(Check(d, c.secondChecked), 1);
            EXPECT_EQ(d.ItemText(TableDlg::kPowerText), c.shown);
            EXPECT_TRUE(Shown(d, TableDlg::kPowerText));
            for (uint32_t id : {TableDlg::kFirstSet, TableDlg::kFirstClear, TableDlg::kSecondClear, TableDlg::kSecondSet,
                                TableDlg::kPowerText}) {
                EXPECT_FALSE(Enabled(d, id)) << id;
            }
        });
    }
}

TEST_F(SchPlaceTableDlgTest, ANetIndexTableShowsItsColumnsAndItsThreeStateFlag) {
    // Zero columns show as an empty field, not as "0". A set differs wins over the flag: the last
    // row has flag 0 but expects state 2, the indeterminate one.
    struct Case {
        int32_t columns;
        uint8_t flag;
        uint8_t differs;
        std::string shown;
        int32_t state;
    };
    for (const Case& c : {Case{3, 1, 0, "3", 1}, Case{0, 0, 0, "", 0}, Case{1, 0, 1, "1", 2}}) {
        SCOPED_TRACE(c.columns);
        NetIndexTbl table;
        table.columnGroups = c.columns;
        table.thisSheetOnly = c.flag;
        table.thisSheetOnlyVaries = c.differs;
        Run(table, [&](TableDlg& d) {
            EXPECT_EQ(d.ItemText(TableDlg::kColumns), c.shown);
            EXPECT_TRUE(Shown(d, TableDlg::kColumns));
            // Compared with literal text, so this check depends on the strings and templates of
            // the module that the fixture loads.
            EXPECT_EQ(d.ItemText(2037), "Number of Columns");
            EXPECT_EQ(Check(d, TableDlg::kSheetFlag), c.state);
        });
    }
}

TEST_F(SchPlaceTableDlgTest, OkEnterAndCancelAllEndWithZero) {
    const std::function<void(plat::Dialog&)> ways[] = {
        // OK is hidden: its command as the framework's OK handling sends it.
        [](plat::Dialog& d) {
            d.Send(plat::kMsgCommand, plat::PackCommand(plat::kIdOk, plat::kNotifyClicked));
        },
        [](plat::Dialog& d) { d.PressDefaultButton(); },
        [](plat::Dialog& d) { d.Click(plat::kIdCancel); },
    };
    for (const auto& way : ways) {
        NetIndexTbl table;
        int runs = 0;
        // Registered again in each round, because the script captures that round's way and runs by
        // reference.
        dialogs.On(TableDlg::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            way(d);
        });
        // The dialog is run directly here, since the entry function used by Run gives only a bool
        // and this test needs the exact result.
        TableDlg dialog(&table, PlaceTableDlg::kModeProperties, nullptr);
        EXPECT_EQ(dialog.RunModal(), 0);
        EXPECT_EQ(runs, 1);
        // The test never sets the column count, so 1 is what a new table starts with, and none of
        // the three ways out wrote to it.
        EXPECT_EQ(table.columnGroups, 1);
    }
}

// A table's property operation as the viewer runs it: the dialog on the merged prototype of
// the selected tables, nothing kept, the prototype freed.
TEST_F(SchPlaceTableDlgTest, ThePropertiesOfSelectedTablesShowAndKeepNothing) {
    SchToolHooks hooks;
    SchToolHooks* previous = SetSchToolHooks(&hooks);
    NetIndexTbl a;
    NetIndexTbl b;
    // Only one of the two tables has the flag, so their merged prototype holds a differing value
    // and the box below shows state 2.
    a.thisSheetOnly = 1;
    MorvelArray selection{4};
    selection.Append(&a);
    selection.Append(&b);
    int runs = 0;
    dialogs.On(TableDlg::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        EXPECT_EQ(Check(d, TableDlg::kSheetFlag), 2);
        d.Click(plat::kIdCancel);
    });
    // The operation returns nullptr, so the caller gets no object to apply. The two checks that
    // follow show that the merged value was not written back to either table.
    EXPECT_EQ(a.EditProperties(true, &selection, 0), nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(a.thisSheetOnly, 1);
    EXPECT_EQ(b.thisSheetOnly, 0);
    // The hooks object lives on this stack frame, so it has to be uninstalled before the test
    // returns. The checks above are EXPECTs, which do not return early.
    SetSchToolHooks(previous);
}

}  // namespace
