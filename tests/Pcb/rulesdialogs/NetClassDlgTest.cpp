// The net class dialogs: what the board's shows of the chosen class, highlighting its nets,
// and the shared dialog's two-net mark with its checks when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "cmn/rulesdialogs/NtClsDlg.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"

namespace {

using rulestest::Enabled;
using rulestest::Lines;
using rulestest::Shown;
using Names = std::vector<std::string>;

class NetClassDlgTest : public rulestest::RulesBoard {
public:
    // N10 is added before N9 so that the lists can show they sort numbers by value: N9 has to come
    // first, although plain text order would put N10 ahead.
    NetClassDlgTest() {
        for (const char* name : {"A", "B", "C", "N10", "N9"}) {
            AddRuledNet(name);
        }
    }
    Net* NetOf(const char* name) { return design.netMgr->FindNet(name); }

    // Runs the dialog of the template with the script, which closes it.
    template <class Dialog>
    int32_t Run(uint32_t templateId, const std::function<void(plat::Dialog&)>& script) {
        // The script is registered before the dialog is built and run, and it has to close the
        // dialog itself. The template number picks the layout and is also the key under which the
        // script is found, so both uses must get the same one.
        dialogs.On(templateId, script);
        Dialog dialog(nullptr, 1, templateId);
        return dialog.RunModal();
    }

    test::ScriptedMessageBoxes boxes;
};

TEST_F(NetClassDlgTest, WithoutClassesOnlyTheUnassignedNetsShow) {
    design.changed = 0;
    const int32_t result = Run<PcbNetClassDlg>(PcbNetClassDlg::kBoardTemplateId, [](plat::Dialog& d) {
        EXPECT_TRUE(Lines(d, NetClassDlg::kClassList).empty());
        EXPECT_TRUE(Lines(d, NetClassDlg::kRulesList).empty());
        EXPECT_EQ(Lines(d, NetClassDlg::kFreeNets), (Names{"A", "B", "C", "N9", "N10"}));
        // With no class chosen there is nothing for these controls to act on, so they are
        // disabled.
        for (uint32_t id : {NetClassDlg::kHighlight, NetClassDlg::kUnhighlight, NetClassDlg::kSelect,
                            PcbNetClassDlg::kLayerRulesList}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
        }
        EXPECT_TRUE(d.Click(plat::kIdCancel));
    });
    // Cancel ends this dialog with 1, the same result as OK, so the result does not tell a caller
    // which button was used.
    EXPECT_EQ(result, 1);
    // Closing marks the design changed, changed or not.
    EXPECT_EQ(design.changed, 1);
}

TEST_F(NetClassDlgTest, TheChosenClassShowsItsNetsRulesAndLayerRulesAndHighlightsItsNets) {
    // The nets are given as B, then A. The class keeps that order, as the highlight log shows at
    // the end, while the dialog lists them sorted as A, B.
    NetClass& power = AddClass("POWER", {NetOf("B"), NetOf("A")}, {{"Width", "20mil"}});
    rulestest::SetLayerRules(*classHooks.GetLayerRules(&power), "TOP", {{"Width", "25mil"}});
    AddClass("SIGNAL", {NetOf("N9")}, {{"Width", "6mil"}});
    Run<PcbNetClassDlg>(PcbNetClassDlg::kBoardTemplateId, [](plat::Dialog& d) {
        EXPECT_EQ(Lines(d, NetClassDlg::kClassList), (Names{"POWER", "SIGNAL"}));
        EXPECT_EQ(Lines(d, NetClassDlg::kClassNets), (Names{"A", "B"}));
        EXPECT_EQ(Lines(d, NetClassDlg::kRulesList), (Names{"Width=20mil"}));
        // A layer's name takes a line of its own, and its rules follow it, each indented with a
        // tab.
        EXPECT_EQ(Lines(d, PcbNetClassDlg::kLayerRulesList), (Names{"TOP", "\tWidth=25mil"}));
        // The unassigned nets are the five of the fixture less those in a class: A and B are in
        // POWER and N9 is in SIGNAL, which leaves C and N10.
        EXPECT_EQ(Lines(d, NetClassDlg::kFreeNets), (Names{"C", "N10"}));
        // The board's selection tool is current and idle: the nets can become the selection.
        EXPECT_TRUE(Enabled(d, NetClassDlg::kSelect));
        EXPECT_TRUE(d.Click(NetClassDlg::kHighlight));
        // Choosing SIGNAL replaces everything shown for POWER. SIGNAL has no layer rules, so that
        // list must become empty, and the unhighlight that follows must reach N9 alone.
        d.GetControlAs<plat::ListBox>(NetClassDlg::kClassList)->Click(1);
        EXPECT_EQ(Lines(d, NetClassDlg::kClassNets), (Names{"N9"}));
        EXPECT_TRUE(Lines(d, PcbNetClassDlg::kLayerRulesList).empty());
        EXPECT_TRUE(d.Click(NetClassDlg::kUnhighlight));
        for (uint32_t id : {1068u, 1178u, 1988u, 4728u}) {
            EXPECT_FALSE(Shown(d, id)) << id;
        }
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(hooks.log,
              (Names{"highlight net B", "highlight net A", "unhighlight net N9"}));
}

TEST_F(NetClassDlgTest, AMarkedPairWithThreeNetsIsQueriedWhenTheDialogCloses) {
    // Three nets are one too many for a pair, and the class has no pair length either, so closing
    // the dialog can raise two separate questions.
    NetClass& trio = AddClass("TRIO", {NetOf("A"), NetOf("B"), NetOf("C")});
    // Yes goes back to the dialog; then No takes the mark off and No again closes.
    boxes.Queue(plat::MessageAnswer::Yes);
    boxes.Queue(plat::MessageAnswer::No);
    boxes.Queue(plat::MessageAnswer::No);
    int closes = 0;
    const int32_t result = Run<NetClassDlg>(NetClassDlg::kTemplateId, [&](plat::Dialog& d) {
        // Setting the mark adds two attributes with empty values: the mark itself and a length,
        // because the class had none.
        EXPECT_TRUE(d.Click(NetClassDlg::kPairMark));
        EXPECT_EQ(Lines(d, NetClassDlg::kRulesList), (Names{"Net Pair=", "Pair Length="}));
        // The click counts as delivered even though the Yes answer keeps the dialog open, so the
        // script carries on with the same dialog.
        EXPECT_TRUE(d.Click(plat::kIdOk));
        ++closes;
        EXPECT_EQ(boxes.Count(), 1u);
        // Cancel runs the same checks as OK. The first No answers the question about the three
        // nets and removes the mark; the second answers the one about the missing length and lets
        // the dialog close.
        EXPECT_TRUE(d.Click(plat::kIdCancel));
        ++closes;
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(closes, 2);
    // The count is asserted because the checks below index the boxes directly, and a shorter list
    // would be read out of range.
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_NE(boxes.Shown()[0].text.find("TRIO"), std::string::npos);
    EXPECT_NE(boxes.Shown()[2].text.find("Pair Length"), std::string::npos);
    // The mark is gone; the length attribute added with it stays.
    EXPECT_EQ(RulesPg::RuleLines(trio.GetAttrs()), (Names{"Pair Length="}));
}

TEST_F(NetClassDlgTest, AMarkedPairOfTwoNetsWithALengthClosesWithoutAQuestion) {
    // Two nets and a filled length meet both conditions, so no question is asked. The existing
    // length is kept as it is and only the mark is added, which is why it comes after the length
    // in the final list.
    NetClass& pair = AddClass("PAIR", {NetOf("A"), NetOf("B")}, {{"Pair Length", "500mil"}});
    Run<NetClassDlg>(NetClassDlg::kTemplateId, [](plat::Dialog& d) {
        EXPECT_TRUE(d.Click(NetClassDlg::kPairMark));
        EXPECT_EQ(dynamic_cast<NetClassDlg&>(d).IsButtonChecked(NetClassDlg::kPairMark), 1);
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(RulesPg::RuleLines(pair.GetAttrs()), (Names{"Pair Length=500mil", "Net Pair="}));
}

}  // namespace
