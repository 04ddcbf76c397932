// The rules pages of the design rules sheets: owner markers, the rules and per-layer rules that
// selected owners share, selecting owners by a rule, the per-layer rule sheet, and the item
// editors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"
#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "Pcb/rulesdialogs/PcbNetRulesPg.h"
#include "cmn/attributes/AttrsSht.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"

namespace {

using rulestest::Lines;
using rulestest::Rules;
using rulestest::SetLayerRules;

// Opens the design rules sheets on a chosen tab and checks what a rules page shows for the owners
// selected in its list. A test first fills the board with nets, classes or pairs, then hands Run a
// script that works on the live page. Run opens the sheet modally, switches to the tab, calls the
// script and cancels the sheet. Expectations about controls therefore sit inside the script, while
// those about the design or the recorded hooks may follow it.
constexpr int32_t kClassTab = 3;
// These positions hold for PcbDesignRulesSheet; the shared DesignRulesSheet has its net page at 2.
constexpr int32_t kNetTab = 4;
constexpr int32_t kPairTab = 5;

class RulesPagesTest : public rulestest::RulesBoard {
public:
    // Runs a sheet on the tab and cancels it after the script.
    template <class Sheet>
    void Run(uint32_t templateId, int32_t tab,
             const std::function<void(Sheet&, RulesPage&)>& script) {
        // Counts the openings, since a sheet that never opened would skip the script's checks and
        // the test would pass without them.
        int runs = 0;
        // Captures the counter and the script by reference, so the handler is good only until this
        // call returns; the next Run registers its own.
        dialogs.On(templateId, [&](plat::Dialog& d) {
            ++runs;
            auto& sheet = dynamic_cast<Sheet&>(d);
            // A failure here leaves the handler before the script and the Cancel click, but
            // doesn't end the test itself.
            ASSERT_TRUE(rulestest::ChooseTab(sheet, tab));
            auto* page = dynamic_cast<RulesPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            script(sheet, *page);
            d.Click(plat::kIdCancel);
        });
        Sheet sheet;
        sheet.pageFlags.fill(1);
        sheet.RunModal();
        EXPECT_EQ(runs, 1);
    }
    void RunBoard(int32_t tab, const std::function<void(PcbDesignRulesSheet&, RulesPage&)>& script) {
        Run<PcbDesignRulesSheet>(PcbDesignRulesSheet::kBoardTemplateId, tab, script);
    }

    // Returns a reference without a null check, so it may be called only on a sheet that has the
    // item list.
    static plat::ListView& Items(plat::Dialog& sheet) {
        return *sheet.GetControlAs<plat::ListView>(RulesPage::kItemList);
    }
    static std::vector<std::string> Markers(plat::Dialog& sheet) {
        std::vector<std::string> out;
        plat::ListView& items = Items(sheet);
        for (int32_t i = 0; i < items.Count(); ++i) {
            // Joins the name and the marker column with a colon: a net with both kinds of rule
            // reads "C:N,L", and one without rules reads "D:".
            out.push_back(items.ItemText(i, 0) + ":" + items.ItemText(i, 1));
        }
        return out;
    }
    // Selects exactly the rows, as a user extending the selection does.
    static void Choose(plat::Dialog& sheet, std::initializer_list<int32_t> rows) {
        plat::ListView& items = Items(sheet);
        // The click drops the earlier selection and the loop then extends it. The list of rows
        // must not be empty, because its first entry is read here.
        items.Click(*rows.begin());
        for (int32_t row : rows) {
            items.SetSelected(row, true);
        }
    }

    // Net A has rules only, B per-layer rules only, C both, D neither.
    void AddMarkedNets() {
        AddRuledNet("A", {{"Width", "8mil"}});
        // The board's helper returns the net, so its per-layer rules can be set in the same
        // statement.
        SetLayerRules(AddRuledNet("B").GetLayerRules(), "TOP", {{"Width", "9mil"}});
        SetLayerRules(AddRuledNet("C", {{"Width", "8mil"}}).GetLayerRules(), "TOP",
                      {{"Width", "9mil"}});
        AddRuledNet("D");
    }
};

TEST_F(RulesPagesTest, OwnerMarkersAreNCLAndNL) {
    AddMarkedNets();
    Net& a = *design.netMgr->FindNet("A");
    Net& b = *design.netMgr->FindNet("B");
    NetClass& power = AddClass("POWER", {&a}, {{"Width", "20mil"}});
    // Has no rules of its own, so its marker comes from the per-layer rules set next.
    NetClass& signal = AddClass("SIGNAL", {&b});
    // Stored in the hooks under the class's address, which is also how the pages must ask for
    // them.
    SetLayerRules(*classHooks.GetLayerRules(&signal), "TOP", {{"Width", "6mil"}});
    AttrMgr pairRules;
    rulestest::AddRules(pairRules, {{"Clearance", "30mil"}});
    ASSERT_TRUE(design.netClassMgr->AddClassToClassRule(&power, &signal, pairRules));
    ASSERT_TRUE(design.netClassMgr->AddClassToClassRule(&power, &power, pairRules));
    // A pair's per-layer rules are stored under the address of its rule list, so the pair has to
    // be added before this call.
    SetLayerRules(*classHooks.GetLayerRules(design.netClassMgr->GetClassToClassAttrs(
                      power.GetIndex(), power.GetIndex())),
                  "TOP", {{"Clearance", "40mil"}});

    RunBoard(kNetTab, [](PcbDesignRulesSheet& sheet, RulesPage&) {
        // Joining a class leaves the net markers alone: A stays at N though its class POWER has
        // rules too.
        EXPECT_EQ(Markers(sheet), (std::vector<std::string>{"A:N", "B:L", "C:N,L", "D:"}));
    });
    RunBoard(kClassTab, [](PcbDesignRulesSheet& sheet, RulesPage&) {
        EXPECT_EQ(Markers(sheet), (std::vector<std::string>{"POWER:N", "SIGNAL:L"}));
    });
    RunBoard(kPairTab, [](PcbDesignRulesSheet& sheet, RulesPage&) {
        // Only the pair of POWER with itself got per-layer rules, so only it carries the L.
        EXPECT_EQ(Markers(sheet),
                  (std::vector<std::string>{"POWER To POWER:C,L", "POWER To SIGNAL:C"}));
        // The pairs have no item editor.
        EXPECT_FALSE(rulestest::Shown(sheet, RulesPage::kItemEditor));
    });
    // The shared sheet marks with a star.
    Run<DesignRulesSheet>(DesignRulesSheet::kTemplateId, 2,
                          [](DesignRulesSheet& sheet, RulesPage&) {
                              // The star takes the place of N, while L stays as on the board's
                              // sheet.
                              EXPECT_EQ(Markers(sheet), (std::vector<std::string>{
                                                            "A:*", "B:L", "C:*,L", "D:"}));
                          });
}

TEST_F(RulesPagesTest, SelectedNetsShowTheRulesAndLayersTheyShare) {
    SetLayerRules(AddRuledNet("N2", {{"Width", "8mil"}, {"Gap", "5mil"}}).GetLayerRules(), "TOP",
                  {{"Width", "8mil"}});
    // Differs from N2 on purpose: 8MIL against 8mil differs in case only, 6mil against 5mil in
    // value, and N2 has no rule called Only.
    Net& n10 = AddRuledNet("N10", {{"Width", "8MIL"}, {"Gap", "6mil"}, {"Only", "1"}});
    SetLayerRules(n10.GetLayerRules(), "TOP", {{"Width", "8mil"}});
    SetLayerRules(n10.GetLayerRules(), "BOTTOM", {{"Width", "7mil"}});
    RunBoard(kNetTab, [](PcbDesignRulesSheet& sheet, RulesPage&) {
        // Natural order; the first net is chosen at opening.
        EXPECT_EQ(Lines(sheet, RulesPage::kItemList), (std::vector<std::string>{"N2", "N10"}));
        EXPECT_EQ(Lines(sheet, RulesPage::kRulesList),
                  (std::vector<std::string>{"Width=8mil", "Gap=5mil"}));
        Choose(sheet, {0, 1});
        // Values that differ, in case only too, show as several; a rule one lacks is gone.
        EXPECT_EQ(Lines(sheet, RulesPage::kRulesList),
                  (std::vector<std::string>{"Width=(Various)", "Gap=(Various)"}));
        // TOP appears because both nets have it with the same width. BOTTOM belongs to N10 alone
        // and drops out.
        EXPECT_EQ(Lines(sheet, RulesPage::kLayerRulesList),
                  (std::vector<std::string>{"TOP", "\tWidth=8mil"}));
        // Leaves N10 selected alone, so BOTTOM comes back. It is listed ahead of TOP although TOP
        // was added first.
        Items(sheet).Click(1);
        EXPECT_EQ(Lines(sheet, RulesPage::kLayerRulesList),
                  (std::vector<std::string>{"BOTTOM", "\tWidth=7mil", "TOP", "\tWidth=8mil"}));
        // Takes away the last selected row; with no owner chosen, both rule lists empty.
        Items(sheet).SetSelected(1, false);
        EXPECT_TRUE(Lines(sheet, RulesPage::kRulesList).empty());
        EXPECT_TRUE(Lines(sheet, RulesPage::kLayerRulesList).empty());
    });
}

TEST_F(RulesPagesTest, APageWithoutOwnersDisablesItsControlsButTheLayerRules) {
    // No net was added, so the page opens with an empty owner list.
    RunBoard(kNetTab, [](PcbDesignRulesSheet& sheet, RulesPage&) {
        for (uint32_t id : {RulesPage::kRulesList, RulesPage::kItemList, RulesPage::kSelectByRule,
                            RulesPage::kSelectByLayerRule, RulesPage::kItemEditor}) {
            EXPECT_FALSE(rulestest::Enabled(sheet, id)) << id;
        }
        // This list stays enabled even though it has nothing to show.
        EXPECT_TRUE(rulestest::Enabled(sheet, RulesPage::kLayerRulesList));
        EXPECT_TRUE(Lines(sheet, RulesPage::kLayerRulesList).empty());
        for (uint32_t id : {RulesPage::kNew, RulesPage::kEdit, RulesPage::kDelete}) {
            EXPECT_FALSE(rulestest::Shown(sheet, id)) << id;
        }
    });
}

TEST_F(RulesPagesTest, OwnersAreSelectedByARuleOrByAPerLayerRule) {
    AddMarkedNets();
    // Prepared before the page asks, as the recording hook returns this list as the user's choice.
    hooks.choose = {"C"};
    RunBoard(kNetTab, [this](PcbDesignRulesSheet& sheet, RulesPage& page) {
        page.OnControlCommand(RulesPage::kSelectByRule, 0, 0);
        // Selecting by a rule offers B and D too, although they have no rules of their own.
        EXPECT_EQ(hooks.offered, (std::vector<std::string>{"A", "B", "C", "D"}));
        // C is row 2, and it replaces the net selected at opening because the hook asks for
        // replacement.
        EXPECT_EQ(Items(sheet).SelectedItems(), (std::vector<int32_t>{2}));
        EXPECT_EQ(Lines(sheet, RulesPage::kRulesList), (std::vector<std::string>{"Width=8mil"}));

        // The hook appends to this list, so without clearing it the four names from above would
        // still be there.
        hooks.offered.clear();
        hooks.layer = "TOP";
        hooks.choose = {"B"};
        page.OnControlCommand(RulesPage::kSelectByLayerRule, 0, 0);
        EXPECT_EQ(hooks.offeredLayers, (std::vector<std::string>{"TOP"}));
        // Only nets with rules on the chosen layer are offered, which leaves out A and D.
        EXPECT_EQ(hooks.offered, (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(Items(sheet).SelectedItems(), (std::vector<int32_t>{1}));
    });
}

TEST_F(RulesPagesTest, AConfirmedLayerSheetChangesNoRuleButCountsAsAChange) {
    SetLayerRules(AddRuledNet("A").GetLayerRules(), "TOP", {{"Width", "8mil"}});
    // The viewer's attribute sheet only shows: an editing program's would confirm.
    dialogs.On(AttrPropertySheet::kTemplateId,
               [](plat::Dialog& d) { dynamic_cast<ADialog&>(d).EndModal(plat::kIdOk); });
    RunBoard(kNetTab, [](PcbDesignRulesSheet& sheet, RulesPage& page) {
        auto& layers = *sheet.GetControlAs<plat::ListBox>(RulesPage::kLayerRulesList);
        // One layer with one rule takes two lines, the layer's name and the indented rule.
        ASSERT_EQ(layers.Count(), 2);
        EXPECT_FALSE(page.IsModified());
        // Opens the attribute sheet nested in this script, where the handler registered above ends
        // it with OK at once.
        layers.DoubleClick(0);
        // The page counts as modified on the OK alone; the lines checked next are the same as
        // before.
        EXPECT_TRUE(page.IsModified());
        EXPECT_EQ(Lines(sheet, RulesPage::kLayerRulesList),
                  (std::vector<std::string>{"TOP", "\tWidth=8mil"}));
    });
    // Guards the index below: run 0 is the design rules sheet and run 1 the attribute sheet opened
    // from it.
    ASSERT_GE(dialogs.Count(), 2u);
    EXPECT_EQ(dialogs.Runs()[1].caption, "TOP Attributes");
    // Reads the rule from the design itself, after the sheet has been cancelled.
    EXPECT_EQ(RulesPg::RuleLines(*design.netMgr->FindNet("A")->GetLayerRules().FindLayer("TOP")),
              (std::vector<std::string>{"Width=8mil"}));
}

TEST_F(RulesPagesTest, TheItemEditorsOpenTheModifyNetAndNetClassDialogs) {
    AddMarkedNets();
    AddClass("POWER", {design.netMgr->FindNet("A")});
    RunBoard(kNetTab, [](PcbDesignRulesSheet&, RulesPage& page) {
        page.OnControlCommand(RulesPage::kItemEditor, 0, 0);
    });
    // The net editor goes through the hooks, so it leaves a log entry and not a dialog run.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"modify net"}));
    // The class editor is a real dialog and needs its answer before the page opens it.
    dialogs.Answer(PcbNetClassDlg::kBoardTemplateId, plat::kIdCancel);
    RunBoard(kClassTab, [](PcbDesignRulesSheet& sheet, RulesPage& page) {
        EXPECT_TRUE(rulestest::Enabled(sheet, RulesPage::kItemEditor));
        page.OnControlCommand(RulesPage::kItemEditor, 0, 0);
        // The page fills itself again and chooses its first class.
        EXPECT_EQ(Items(sheet).SelectedItems(), (std::vector<int32_t>{0}));
    });
    // The class dialog opened after the sheet that contains it, so it is the last run.
    EXPECT_EQ(dialogs.Runs().back().templateId, PcbNetClassDlg::kBoardTemplateId);
}

}  // namespace
