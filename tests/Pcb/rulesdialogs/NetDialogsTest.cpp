// The net layer attributes dialog (the owner's layers with their rules, and the loop that edits
// the chosen layers' common rules) and the add-to-net dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/attributes/AttrsSht.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/rulesdialogs/EditNetLayerAttrsDlg.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"

namespace {

using rulestest::Lines;
using rulestest::SetLayerRules;
using Names = std::vector<std::string>;

class NetDialogsTest : public rulestest::RulesBoard {
public:
    // The values are chosen so that all three layers share only Clearance, and the two offered
    // ones agree on it but differ in Width. Dropping KEEPOUT therefore changes the value of one
    // common rule and brings in another.
    NetDialogsTest() {
        SetLayerRules(owner, "INNER", {{"Clearance", "6mil"}, {"Width", "8mil"}});
        SetLayerRules(owner, "TOP", {{"Clearance", "6mil"}, {"Width", "10mil"}});
        // A layer with rules that is not offered.
        SetLayerRules(owner, "KEEPOUT", {{"Clearance", "20mil"}});
    }

    static plat::ListView& Layers(plat::Dialog& d) {
        return *d.GetControlAs<plat::ListView>(EditNetLayerAttrsDlg::kLayerList);
    }
    // The user picks or drops a layer: the focused item tells the dialog.
    static void Pick(plat::Dialog& d, int32_t item, bool on) {
        // The item gets the focus before its selection changes, so that the dialog already finds
        // the right item focused when it hears of the change.
        Layers(d).SetFocused(item, true);
        Layers(d).SetSelected(item, on);
    }
    // Column 1 holds a star for a layer the owner has rules for and is empty for the others.
    static std::vector<std::string> Marks(plat::Dialog& d) {
        std::vector<std::string> marks;
        for (int32_t i = 0; i < Layers(d).Count(); ++i) {
            marks.push_back(Layers(d).ItemText(i, 1));
        }
        return marks;
    }

    LayerRulesMgr owner;
    // The names are out of order on purpose, with MID10 ahead of MID2, so that the dialog's own
    // sorting shows.
    const Names offered{"TOP", "MID10", "INNER", "MID2", "BOTTOM"};
    test::ScriptedMessageBoxes boxes;
};

TEST_F(NetDialogsTest, TheLayersShowMarkedWithTheOwnersLayersChosenAndTheirCommonRules) {
    dialogs.On(EditNetLayerAttrsDlg::kTemplateId, [](plat::Dialog& d) {
        // The offered layers are sorted with their numbers compared by value. KEEPOUT, which the
        // owner has but the caller did not offer, is added after them and not sorted in among
        // them.
        EXPECT_EQ(Lines(d, EditNetLayerAttrsDlg::kLayerList),
                  (Names{"BOTTOM", "INNER", "MID2", "MID10", "TOP", "KEEPOUT"}));
        EXPECT_EQ(Marks(d), (Names{"", "*", "", "", "*", "*"}));
        // The layers chosen at the start are exactly the starred ones: rows 1, 4 and 5.
        EXPECT_EQ(Layers(d).SelectedItems(), (std::vector<int32_t>{1, 4, 5}));
        // Only the rules every chosen layer has.
        EXPECT_EQ(Lines(d, EditNetLayerAttrsDlg::kRulesList), (Names{"Clearance=(Various)"}));
        // Down to the two layers that agree on their clearance.
        Pick(d, 5, false);
        // With INNER and TOP left, Clearance is 6 mil on both and shows its value. Width is now on
        // every chosen layer, but as 8 and 10 mil.
        EXPECT_EQ(Lines(d, EditNetLayerAttrsDlg::kRulesList),
                  (Names{"Clearance=6mil", "Width=(Various)"}));
        EXPECT_FALSE(rulestest::Shown(d, EditNetLayerAttrsDlg::kSelectByAttr));
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EditNetLayerAttrsDlg dialog(owner, offered, "Net A");
    EXPECT_EQ(dialog.RunModal(), 1);
    // The names come back in the order of the list and without the dropped layer; the caller's own
    // order had TOP before INNER.
    EXPECT_EQ(dialog.GetItemNames(), (Names{"INNER", "TOP"}));
    EXPECT_EQ(dialogs.Runs().at(0).caption, "Layer Rules");
}

TEST_F(NetDialogsTest, OkWithNoLayerChosenKeepsTheDialogOpen) {
    dialogs.On(EditNetLayerAttrsDlg::kTemplateId, [](plat::Dialog& d) {
        for (int32_t item : Layers(d).SelectedItems()) {
            Pick(d, item, false);
        }
        // Without a chosen layer there are no common rules, and the list is emptied.
        EXPECT_TRUE(Lines(d, EditNetLayerAttrsDlg::kRulesList).empty());
        EXPECT_TRUE(d.Click(plat::kIdOk));
        // The click itself succeeds, so only this check tells that the dialog refused to close.
        EXPECT_TRUE(d.IsRunningModal());
        // Row 0 is BOTTOM, for which the owner has no rules; such a layer can be chosen like any
        // other.
        Pick(d, 0, true);
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EditNetLayerAttrsDlg dialog(owner, offered, "Net A");
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(dialog.GetItemNames(), (Names{"BOTTOM"}));
}

TEST_F(NetDialogsTest, TheEditLoopAppliesAConfirmedSheetAndOffersTheChosenLayersAgain) {
    int runs = 0;
    dialogs.On(EditNetLayerAttrsDlg::kTemplateId, [&](plat::Dialog& d) {
        // One handler serves both runs of the layer dialog and tells them apart by the count. The
        // first run confirms with INNER and TOP chosen, which opens the attribute sheet; the
        // second cancels, which ends the loop.
        if (++runs == 1) {
            Pick(d, 5, false);
            EXPECT_TRUE(d.Click(plat::kIdOk));
            return;
        }
        // The second run starts from the layers chosen in the first, their rules updated.
        EXPECT_EQ(Layers(d).SelectedItems(), (std::vector<int32_t>{1, 4}));
        EXPECT_EQ(Lines(d, EditNetLayerAttrsDlg::kRulesList), (Names{"Clearance=5mil"}));
        EXPECT_TRUE(d.Click(plat::kIdCancel));
    });
    dialogs.On(AttrPropertySheet::kTemplateId, [](plat::Dialog& d) {
        auto& sheet = dynamic_cast<AttrPropertySheet&>(d);
        // The sheet works on a list of the common rules, not on a layer's own attributes. Changes
        // made here reach the layers once the sheet is confirmed.
        AttrMgr& common = *sheet.GetAttrPage()->GetList();
        EXPECT_EQ(RulesPg::RuleLines(common), (Names{"Clearance=6mil", "Width=(Various)"}));
        common.FindByName("Clearance")->SetValue("5mil");
        // This text is a command and not a value: the rule is taken off each chosen layer. That is
        // why Width is missing from both layers afterwards and from the second run's list.
        common.FindByName("Width")->SetValue("<Remove>");
        sheet.EndModal(plat::kIdOk);
    });
    // The loop answers true although its last dialog was cancelled, since the sheet in between was
    // confirmed.
    EXPECT_TRUE(EditNetLayerAttrsDlg::RunEditLoop(owner, offered, "Net A"));
    ASSERT_EQ(dialogs.Count(), 3u);
    EXPECT_EQ(dialogs.Runs()[1].caption, "Layer Rules");
    EXPECT_EQ(dialogs.Runs()[1].templateId, AttrPropertySheet::kTemplateId);
    // Layers that were not chosen stay untouched: BOTTOM gets no entry, and KEEPOUT, dropped in
    // the first run, keeps its 20 mil.
    EXPECT_EQ(owner.FindLayer("BOTTOM"), nullptr);
    EXPECT_EQ(RulesPg::RuleLines(*owner.FindLayer("TOP")), (Names{"Clearance=5mil"}));
    EXPECT_EQ(RulesPg::RuleLines(*owner.FindLayer("INNER")), (Names{"Clearance=5mil"}));
    EXPECT_EQ(RulesPg::RuleLines(*owner.FindLayer("KEEPOUT")), (Names{"Clearance=20mil"}));
}

TEST_F(NetDialogsTest, AddToNetOffersTheNetsAndAsksAgainForANameTooLong) {
    for (const char* name : {"N10", "GND", "N9"}) {
        AddRuledNet(name);
    }
    dialogs.On(AddToNetDialog::kTemplateId, [this](plat::Dialog& d) {
        EXPECT_EQ(Lines(d, AddToNetDialog::kNetBox), (Names{"GND", "N9", "N10"}));
        // The box opens with the first net of the sorted list already filled in.
        EXPECT_EQ(d.ItemText(AddToNetDialog::kNetBox), "GND");
        // One character over the limit brings the message and keeps the dialog open; the 30 typed
        // next are just within it. The name need not belong to an existing net.
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, std::string(31, 'X')));
        EXPECT_TRUE(d.Click(plat::kIdOk));
        EXPECT_TRUE(d.IsRunningModal());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, "Please enter no more than 30 characters.");
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, std::string(30, 'X')));
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    AddToNetDialog dialog(21652);
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(dialog.GetChosenName(), std::string(30, 'X'));
    // The main frame's title names the unroute the answer is for.
    EXPECT_EQ(dialogs.Runs().at(0).caption, "Unroute Net");

    // This script takes the place of the earlier one for the same template. Cancel gives its own
    // button id as the result here, while OK gave 1.
    dialogs.On(AddToNetDialog::kTemplateId, [](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    AddToNetDialog cancelled(21652);
    EXPECT_EQ(cancelled.RunModal(), plat::kIdCancel);
}

}  // namespace
