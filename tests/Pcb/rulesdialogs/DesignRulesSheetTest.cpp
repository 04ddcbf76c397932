// The board design rules sheet: the change events it turns the design-level rules' changes
// into, its remembered page and tab flags, the layers page and the rooms page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Pcb/rulesdialogs/LayerRulesPage.h"
#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/rulesdialogs/RoomRulesPg.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"

namespace {

using boardtest::Mil;
using rulestest::Lines;
using rulestest::Rules;

// The attribute events in the order the observers hear them.
class AttrEvents : public Observer {
public:
    void OnAttrAdd(const Attr* attr) override { log.push_back("add " + attr->GetName()); }
    void OnAttrModify(const Attr* attr) override { log.push_back("modify " + attr->GetName()); }
    // A deletion is heard by name alone, so this line of the log needs no attribute object.
    void OnAttrDelete(const AString& name) override { log.push_back("delete " + name); }
    std::vector<std::string> log;
};

// The design is observed for the whole life of the fixture, so a test reads the outcome of a sheet
// run from the event log. Anything a test does to the design before the run is heard as well, if
// it raises an event.
class DesignRulesSheetTest : public rulestest::RulesBoard {
public:
    DesignRulesSheetTest() {
        design.GetObserverMgr()->AddObserver(&events);
        design.ecoMgr->SetRecording(true);
    }
    // The observer is taken off in the destructor's body, which runs before the member it points
    // to and the base class's design are destroyed.
    ~DesignRulesSheetTest() override { design.GetObserverMgr()->RemoveObserver(&events); }

    // Runs the sheet on the tab, every page enabled unless the flags say otherwise, and
    // cancels it after the script.
    void RunSheet(int32_t tab, const std::function<void(PcbDesignRulesSheet&)>& script,
                  std::array<uint8_t, 6> flags = {1, 1, 1, 1, 1, 1}) {
        // The count proves that the handler ran exactly once. Without it, a sheet that never
        // opened would pass with none of the script's expectations checked.
        int runs = 0;
        dialogs.On(PcbDesignRulesSheet::kBoardTemplateId, [&](plat::Dialog& d) {
            ++runs;
            auto& sheet = dynamic_cast<PcbDesignRulesSheet&>(d);
            // A negative tab leaves the sheet on the page it opened with, which is what the tests
            // of the remembered page need.
            if (tab >= 0) {
                // A failed ASSERT returns from this handler only, so neither the script nor the
                // click on Cancel below it runs.
                ASSERT_TRUE(rulestest::ChooseTab(sheet, tab));
            }
            script(sheet);
            // The sheet is closed with Cancel even in the tests that expect recorded changes, so
            // the change events do not depend on OK.
            d.Click(plat::kIdCancel);
        });
        PcbDesignRulesSheet sheet;
        // The flags go in before the sheet runs, because the script looks at the tabs while it is
        // open.
        sheet.pageFlags = flags;
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_EQ(runs, 1);
    }

    AttrEvents events;
};

TEST_F(DesignRulesSheetTest, AnUnchangedRunRecordsNothingAndStillMarksTheDesignChanged) {
    // Cleared first, so that the 1 checked at the end can only come from the run of the sheet.
    design.changed = 0;
    RunSheet(-1, [](PcbDesignRulesSheet& sheet) { EXPECT_EQ(sheet.GetPageCount(), 6); });
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(design.changed, 1);
}

TEST_F(DesignRulesSheetTest, ChangedDesignRulesAreRecordedAdditionsFirstThenDeletionsThenChanges) {
    // These two rules are in place before the sheet opens, so they belong to the state that later
    // changes are compared with and give no add event of their own.
    rulestest::AddRules(*design.GetAttrMgr(), {{"Width", "10mil"}, {"Maximum Vias", "3"}});
    RunSheet(-1, [this](PcbDesignRulesSheet&) {
        AttrMgr& rules = *design.GetAttrMgr();
        // A value that changes only its case is no change.
        rules.FindByName("Clearance")->SetValue("12MIL");
        // The script changes Width first, then deletes Maximum Vias and adds Minimum Length last,
        // while the log expects the add, the delete and then the change. The events therefore
        // follow the kind of change and not the order in which the edits were made.
        rules.FindByName("Width")->SetValue("11mil");
        // Remove only takes the attribute out of the list and hands it back, so the caller has to
        // delete it.
        delete rules.Remove(rules.FindByName("Maximum Vias"));
        rulestest::AddRules(rules, {{"Minimum Length", "5mil"}});
    });
    EXPECT_EQ(events.log, (std::vector<std::string>{"add Minimum Length", "delete Maximum Vias",
                                                    "modify Width"}));
}

TEST_F(DesignRulesSheetTest, TheSheetReopensOnItsLastPageAndFollowsItsTabFlags) {
    // Each call of RunSheet builds a new sheet, so the page remembered from this run has to be
    // kept outside the sheet object. The second run passes -1 and must find itself on tab 2
    // without choosing it.
    RunSheet(2, [](PcbDesignRulesSheet& sheet) { EXPECT_EQ(sheet.GetCurrentIndex(), 2); });
    RunSheet(-1, [](PcbDesignRulesSheet& sheet) {
        EXPECT_EQ(sheet.GetCurrentIndex(), 2);
        EXPECT_NE(dynamic_cast<RoomRulesPage*>(sheet.GetCurrentPage()), nullptr);
        for (int32_t tab = 0; tab < 6; ++tab) {
            EXPECT_TRUE(sheet.IsTabEnabled(tab)) << tab;
        }
    });
    // The flags are matched to the tabs by position: the zero at index 2 disables tab 2, and its
    // neighbour at index 1 stays enabled. The tab disabled here is also the one remembered from
    // the runs before.
    RunSheet(-1, [](PcbDesignRulesSheet& sheet) {
        EXPECT_TRUE(sheet.IsTabDisabled(2));
        EXPECT_TRUE(sheet.IsTabEnabled(1));
    }, {1, 1, 0, 1, 1, 1});
}

class LayerRulesPageTest : public DesignRulesSheetTest,
                           public testing::WithParamInterface<int32_t> {};

TEST_P(LayerRulesPageTest, SignalAndPlaneLayersInNumberOrderWithTheirClearances) {
    // The unit is set before the sheet opens, since the list holds its clearances as formatted
    // text. The expected strings are made later, inside the script, with the same unit in force,
    // so one set of checks serves both parameters.
    mil.config.m_nDisplayUnits = GetParam();
    // Layer numbers have gaps (14 to 39): they are passed over without a word.
    AddUserLayer(40, PcbLayer::kSignal, "Deep");
    // Only the inner layer gets a clearance of its own; the others keep showing the 12 mil
    // fallback.
    Layer(kInner).SetClearanceA(Mil(20));
    RunSheet(1, [](PcbDesignRulesSheet& sheet) {
        ASSERT_NE(dynamic_cast<LayerRulesPage*>(sheet.GetCurrentPage()), nullptr);
        // The order follows the layer numbers, which is why the layer added as number 40 comes
        // last.
        EXPECT_EQ(Lines(sheet, LayerRulesPage::kList),
                  (std::vector<std::string>{"Top", "Bottom", "Inner", "Plane", "Deep"}));
        auto& list = *sheet.GetControlAs<plat::ListView>(LayerRulesPage::kList);
        const std::string fallback = UnitsToCString(Mil(12), kUnitDisplay, true);
        const std::string own = UnitsToCString(Mil(20), kUnitDisplay, true);
        EXPECT_EQ(list.ItemText(0, 1), fallback);
        EXPECT_EQ(list.ItemText(0, 6), fallback);
        // Row 2 is the inner layer. Its own 20 mil appears in column 1 only, and column 2 still
        // shows the 12 mil fallback, so a value set for one kind of clearance does not spread
        // along the row.
        EXPECT_EQ(list.ItemText(2, 1), own);
        EXPECT_EQ(list.ItemText(2, 2), fallback);
        EXPECT_EQ(list.ColumnCount(), 7);
        // The first row is selected as soon as the page opens, without a click.
        EXPECT_EQ(list.SelectedItems(), (std::vector<int32_t>{0}));
        // Choosing another row shows nothing more.
        list.Click(3);
        for (uint32_t id : LayerRulesPage::kEdits) {
            EXPECT_FALSE(rulestest::Shown(sheet, id)) << id;
        }
        for (uint32_t id : LayerRulesPage::kButtons) {
            EXPECT_FALSE(rulestest::Shown(sheet, id)) << id;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Units, LayerRulesPageTest, testing::Values(kUnitMil, kUnitMm));

TEST_F(DesignRulesSheetTest, TheRoomsPageShowsTheChosenRoomsRulesAndSide) {
    // Beta is added first but listed second, because the list is sorted by name. Index 1 in the
    // click further down therefore means Beta.
    AddRoom("Beta", 0, {}, Room::kSideTop);
    PcbRoom& alpha = AddRoom("Alpha", 400, {}, Room::kSideBottom);
    // The note is longer than the list will show: of its 300 characters 254 remain, and the
    // "Note=" in front is not counted against that limit.
    rulestest::AddRules(alpha.GetRules(), {{"Height Limit", "100mil"}, {"Note", std::string(300, 'x')}});
    RunSheet(2, [&](PcbDesignRulesSheet& sheet) {
        EXPECT_EQ(Lines(sheet, RoomRulesPage::kRooms), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(Lines(sheet, RoomRulesPage::kRules),
                  (std::vector<std::string>{"Height Limit=100mil", "Note=" + std::string(254, 'x')}));
        // The side buttons are asked of the current page and not of the sheet. The side is shown
        // but cannot be changed here, so the button is checked and disabled at once.
        EXPECT_EQ(sheet.GetCurrentPage()->IsButtonChecked(RoomRulesPage::kSideBottom), 1);
        EXPECT_FALSE(rulestest::Enabled(sheet, RoomRulesPage::kSideBottom));
        EXPECT_FALSE(rulestest::Shown(sheet, RoomRulesPage::kOther));
        // Beta has no rules and lies on the other side. The click must empty the list left by
        // Alpha and move the check mark, which is why the old button is tested for 0 too.
        sheet.GetControlAs<plat::ListBox>(RoomRulesPage::kRooms)->Click(1);
        EXPECT_TRUE(Lines(sheet, RoomRulesPage::kRules).empty());
        EXPECT_EQ(sheet.GetCurrentPage()->IsButtonChecked(RoomRulesPage::kSideTop), 1);
        EXPECT_EQ(sheet.GetCurrentPage()->IsButtonChecked(RoomRulesPage::kSideBottom), 0);
    });
}

TEST_F(DesignRulesSheetTest, WithoutRoomsTheRoomsPageDisablesItsRulesAndSide) {
    // With no room to choose, the page still opens; the rules list and all three side buttons are
    // disabled instead of showing leftovers.
    RunSheet(2, [](PcbDesignRulesSheet& sheet) {
        EXPECT_TRUE(Lines(sheet, RoomRulesPage::kRooms).empty());
        for (uint32_t id : {RoomRulesPage::kRules, RoomRulesPage::kSideTop,
                            RoomRulesPage::kSideBottom, RoomRulesPage::kSideEither}) {
            EXPECT_FALSE(rulestest::Enabled(sheet, id)) << id;
        }
    });
}

}  // namespace
