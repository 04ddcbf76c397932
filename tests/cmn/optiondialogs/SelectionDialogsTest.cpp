// The three selection dialogs: names and patterns typed into the strings dialog, the marks of
// the multiple selection, and the one name of the layer name dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/optiondialogs/MultiSelectionDlg.h"
#include "cmn/optiondialogs/SelectLayerNameDlg.h"
#include "cmn/optiondialogs/SelectStringsDlg.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Runs the selection dialogs with scripts in place of a user and checks what is chosen afterwards.
// A script is registered under a dialog's template id and runs inside RunModal(), so it has to be
// in place before the call, and it passes its findings out through captured locals. Button 1
// accepts and makes RunModal() return 1; button 2 cancels and makes it return 0. What the list
// shows is read inside the script, and the dialog's results once the run is over.
class SelectionDialogsTest : public dlgtest::DialogTest {
protected:
    SelectionDialogsTest() : DialogTest(dlgtest::ShippedResources()) {}

    // The id must belong to a list box of that dialog, as the cast result is used directly.
    static plat::ListBox& List(plat::Dialog& dialog, uint32_t id) {
        return *dynamic_cast<plat::ListBox*>(dialog.GetControl(id));
    }
    // Gives texts and not positions, because the strings dialog orders its entries itself and
    // positions would not match the order in which they were offered.
    static std::vector<std::string> SelectedTexts(plat::Dialog& dialog, uint32_t id) {
        plat::ListBox& list = List(dialog, id);
        std::vector<std::string> texts;
        for (int32_t index : list.SelectedItems()) {
            texts.push_back(list.ItemText(index));
        }
        return texts;
    }

    test::ScriptedMessageBoxes boxes;
};

// Each typed text, pressed OK on once: what is selected then, whether the dialog ended, and
// whether it said that nothing matched.
TEST_F(SelectionDialogsTest, TypedNamesAndPatternsSelectOrChoose) {
    struct Case {
        const char* typed;
        std::vector<std::string> selected;
        bool ended;
        bool noMatch;
    };
    // A pattern selects its matches and leaves the dialog open, while a full name chooses its
    // entry and ends it. "r?5" becomes "R?5", where ? stands for one character: R15 and R25 match,
    // R105 does not. "R?" needs exactly two characters and so finds nothing. A blank text does
    // nothing and brings no message.
    const Case cases[] = {
        {"r?5", {"R15", "R25"}, false, false},
        {"R1*", {"R15", "R105"}, false, false},
        {"*", {"c1", "R15", "R25", "R105"}, false, false},
        {"r25", {"R25"}, true, false},
        // The typed text is upper-cased, the entries are not: "c1" is never found.
        {"c1", {}, false, true},
        {"X*", {}, false, true},
        {"R?", {}, false, true},
        {"  ", {}, false, false},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        // Starts as true, so that the cases expected to stay open fail if the script does not run.
        bool ended = true;
        std::vector<std::string> selected;
        scripts.On(SelectStringsDlg::kTemplateId, [&](plat::Dialog& dialog) {
            dialog.GetControl(SelectStringsDlg::kNameEdit)->SetText(c.typed);
            dialog.Click(1);
            ended = !dialog.IsRunningModal();
            // The selection has to be read before button 2 closes the dialog.
            if (!ended) {
                selected = SelectedTexts(dialog, SelectStringsDlg::kList);
                dialog.Click(2);
            }
        });
        SelectStringsDlg dialog;
        // Offered with "c1" last, yet the "*" case expects it first: results come in the list's
        // order, not the order given here.
        dialog.SetOffered({"R15", "R25", "R105", "c1"});
        const int32_t result = dialog.RunModal();
        std::vector<std::string> chosen;
        dialog.GetChosen(chosen);
        EXPECT_EQ(ended, c.ended) << c.typed;
        // c.selected serves both outcomes: it is the final choice when OK ended the dialog, and
        // otherwise the selection seen in the list while it stayed open.
        if (c.ended) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(chosen, c.selected) << c.typed;
        } else {
            EXPECT_EQ(selected, c.selected) << c.typed;
        }
        EXPECT_EQ(boxes.Count(), c.noMatch ? 1u : 0u) << c.typed;
    }
}

TEST_F(SelectionDialogsTest, ASecondOkTakesThePatternsMatchesAndADoubleClickOneEntry) {
    scripts.On(SelectStringsDlg::kTemplateId, [](plat::Dialog& dialog) {
        dialog.GetControl(SelectStringsDlg::kNameEdit)->SetText("R?5");
        // The first OK turns the pattern into a selection; the second, with the text unchanged,
        // accepts that selection and ends the dialog.
        dialog.Click(1);
        dialog.Click(1);
    });
    SelectStringsDlg patterns;
    patterns.SetOffered({"R15", "R25", "R105"});
    EXPECT_EQ(patterns.RunModal(), 1);
    std::vector<std::string> chosen;
    patterns.GetChosen(chosen);
    EXPECT_EQ(chosen, (std::vector<std::string>{"R15", "R25"}));

    // Strings chosen before are selected at the start; a double click picks the one entry.
    std::vector<std::string> preselected;
    scripts.On(SelectStringsDlg::kTemplateId, [&](plat::Dialog& dialog) {
        preselected = SelectedTexts(dialog, SelectStringsDlg::kList);
        // Offered as C2, C10, C1 and shown as C1, C2, C10, so position 2 is C10. In plain text
        // order C2 would be there.
        List(dialog, SelectStringsDlg::kList).DoubleClick(2);
    });
    SelectStringsDlg picked;
    picked.SetOffered({"C2", "C10", "C1"});
    // C7 is not among the offered strings, so it is dropped and C10 alone is selected at the
    // start.
    picked.SetChosen({"C10", "C7"});
    EXPECT_EQ(picked.RunModal(), 1);
    // chosen still holds R15 and R25 from the first run, so the check below also proves that
    // GetChosen() replaces the contents instead of adding to them.
    picked.GetChosen(chosen);
    EXPECT_EQ(preselected, (std::vector<std::string>{"C10"}));
    // The list keeps natural order: C1, C2, C10.
    EXPECT_EQ(chosen, (std::vector<std::string>{"C10"}));
}

TEST_F(SelectionDialogsTest, WithoutOfferedStringsOkIsDisabled) {
    // Starts as true, so the test passes only if the script ran and found the button disabled.
    bool okEnabled = true;
    scripts.On(SelectStringsDlg::kTemplateId, [&](plat::Dialog& dialog) {
        okEnabled = dialog.GetControl(1)->IsEnabled();
        dialog.Click(2);
    });
    SelectStringsDlg dialog;
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_FALSE(okEnabled);
}

TEST_F(SelectionDialogsTest, MultipleSelectionMarksFollowTheListOnOkOnly) {
    const std::vector<std::string> texts = {"Top", "Bottom", "Inner"};
    // marks runs parallel to texts, and the list keeps the given order: the mark at position 1
    // preselects "Bottom" as item 1.
    std::vector<bool> marks = {false, true, false};
    scripts.On(MultiSelectionDlg::kTemplateId, [](plat::Dialog& dialog) {
        plat::ListBox& list = List(dialog, MultiSelectionDlg::kList);
        EXPECT_EQ(list.SelectedItems(), (std::vector<int32_t>{1}));
        dialog.Click(MultiSelectionDlg::kSelectAll);
        // Taking item 1 out again after selecting everything gives true, false, true. That is the
        // exact opposite of the starting marks, so a result left unwritten would be noticed.
        list.SetSel(1, false);
        dialog.Click(1);
    });
    EXPECT_EQ(MultiSelectionDlg(marks, texts).RunModal(), 1);
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));

    scripts.On(MultiSelectionDlg::kTemplateId, [](plat::Dialog& dialog) {
        // Had Cancel written the cleared list back, the marks would all be false. They must stay
        // as the first run left them.
        dialog.Click(MultiSelectionDlg::kClearAll);
        dialog.Click(2);
    });
    EXPECT_EQ(MultiSelectionDlg(marks, texts).RunModal(), 0);
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));

    // An empty list shows nothing and leaves the marks alone.
    const std::vector<std::string> none;
    // One mark against no texts: even OK must neither clear nor remove the mark that has no entry.
    std::vector<bool> untouched = {true};
    scripts.On(MultiSelectionDlg::kTemplateId, [](plat::Dialog& dialog) {
        EXPECT_EQ(List(dialog, MultiSelectionDlg::kList).Count(), 0);
        dialog.Click(1);
    });
    EXPECT_EQ(MultiSelectionDlg(untouched, none).RunModal(), 1);
    EXPECT_EQ(untouched, (std::vector<bool>{true}));
}

TEST_F(SelectionDialogsTest, TheLayerNameDialogTakesTheCaretEntry) {
    std::string caption;
    scripts.On(SelectLayerNameDlg::kTemplateId, [&](plat::Dialog& dialog) {
        caption = dialog.Text();
        plat::ListBox& list = List(dialog, SelectLayerNameDlg::kList);
        EXPECT_EQ(list.CurSel(), 0);
        // Position 1 is "Bottom" because this list keeps the given order; sorted, it would be
        // "Top". The entry chosen also differs from the one the caret starts on.
        list.DoubleClick(1);
    });
    SelectLayerNameDlg dialog({"Top", "Bottom"}, "Mirror Layer");
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(dialog.GetChosenName(), "Bottom");
    EXPECT_EQ(caption, "Mirror Layer");

    // The caret starts on the first entry, yet a cancelled dialog must report an empty name and
    // not that entry.
    scripts.On(SelectLayerNameDlg::kTemplateId, [](plat::Dialog& dialog) { dialog.Click(2); });
    SelectLayerNameDlg cancelled({"Top"});
    EXPECT_EQ(cancelled.RunModal(), 0);
    EXPECT_EQ(cancelled.GetChosenName(), "");
}

}  // namespace
