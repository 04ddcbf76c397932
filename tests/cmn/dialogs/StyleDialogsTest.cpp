// The dialogs over a design's styles: merging styles into one, renaming a style with its
// refusals, and the text style dialog, which only shows a copy of the style.
#include "cmn/dialogs/MergeStylesDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/RenStyle.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TextStyleDlg.h"
#include "cmn/text/TxtStyle.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"

namespace {

// Design units in one mil: a height of 100 * kMil is shown by the text style dialog as 100.0mil.
constexpr int32_t kMil = 2540;

class StyleDialogsTest : public objdlg::ObjectDialogTest {
protected:
    // A stroke style; the heights keep styles apart, since equal styles are merged on entry.
    TextStyle* AddStyle(const char* name, int32_t heightMils, int32_t strokeMils = 10) {
        // Both sizes are passed in mils and turned into design units here.
        Morvel3Font font;
        font.Select("QUALITY", 3, heightMils * kMil, strokeMils * kMil, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set(name, name, &font, nullptr, false, false);
        // The style is handed over to the design's manager and is not deleted here. Callers use
        // the returned pointer afterwards, so each style in a test needs a height of its own.
        design.GetTextStyles().AddStyle(style);
        return static_cast<TextStyle*>(style);
    }
    static std::vector<std::string> Entries(const plat::Dialog& d, uint32_t id) {
        std::vector<std::string> entries;
        const auto* list = d.GetControlAs<plat::ListBox>(id);
        // A missing control, or one that is not a list box, gives an empty list, so the comparison
        // in the test fails instead of crashing.
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
            entries.push_back(list->ItemText(i));
        }
        return entries;
    }
};

TEST_F(StyleDialogsTest, TextStylesListBuiltInNamesFirstWithoutThePortStyle) {
    for (const char* name : {"B", "(A1)", "(PortStyle)", "C", "(A2)", "(A3)", "(A4)"}) {
        // The count grows with each style, so no two get the same height and all are kept.
        AddStyle(name, 100 + static_cast<int32_t>(design.GetTextStyles().GetCount()));
    }
    // The default and the first three names in brackets come first. (A4) is one too many and
    // follows B and C in the manager's order. (PortStyle) is left out, and each entry is indented
    // by two spaces.
    const std::vector<std::string> textOrder = {"  (Default)", "  (A1)", "  (A2)", "  (A3)",
                                                "  B",         "  C",    "  (A4)"};
    OnRun<MergeStylesDlg>(MergeStylesDlg::kTemplateId, [&](MergeStylesDlg& d) {
        EXPECT_EQ(Entries(d, MergeStylesDlg::kMergedList), textOrder);
        EXPECT_EQ(Entries(d, MergeStylesDlg::kTargetList), textOrder);
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(MergeStylesDlg::kMergedList)->SelectedItems(),
                  std::vector<int32_t>{0});
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(MergeStylesDlg::kTargetList)->CurSel(), 0);
        d.Click(plat::kIdCancel);
    });
    MergeStylesDlg text(&design.GetTextStyles(), MergeStylesDlg::kTextStyles);
    text.RunModal();
    // Pad and via styles: the default first, then the manager's order.
    MergeStylesDlg pads(&design.GetTextStyles(), 1);
    // For this kind nothing is filtered or sorted by brackets: (PortStyle) stays, and the names
    // have no indent.
    EXPECT_EQ(pads.OrderedNames(),
              (std::vector<std::string>{"(Default)", "B", "(A1)", "(PortStyle)", "C", "(A2)",
                                        "(A3)", "(A4)"}));
}

TEST_F(StyleDialogsTest, ConfirmedMergeMovesTheUsersAndClearsTheUndoHistory) {
    TextStyle* b = AddStyle("B", 100);
    TextStyle* c = AddStyle("C", 120);
    AddStyle("D", 140);
    auto onB = test::MakeText("on B", b->GetIndex(), {100000, 100000});
    auto onC = test::MakeText("on C", c->GetIndex(), {200000, 200000});
    // The index gets plain pointers while the test owns the texts, so both are taken out again at
    // the end, before they are freed.
    layers.Index()->Insert(onB.get());
    layers.Index()->Insert(onC.get());
    // The answers are used in order: the first OK is declined at the warning and the second is
    // confirmed.
    boxes.Queue(plat::MessageAnswer::No);
    boxes.Queue(plat::MessageAnswer::Yes);
    OnRun<MergeStylesDlg>(MergeStylesDlg::kTemplateId, [&](MergeStylesDlg& d) {
        auto* merged = d.GetControlAs<plat::ListBox>(MergeStylesDlg::kMergedList);
        // Rows follow the list: 0 is the default, which starts out selected, 1 is B, 2 is C and 3
        // is D. The target row 2 is C, so C is both a style to merge and the target, and its own
        // text must simply keep it.
        merged->Click(0);
        merged->Click(1);
        merged->Click(2);
        d.GetControlAs<plat::ListBox>(MergeStylesDlg::kTargetList)->Click(2);
        d.Click(plat::kIdOk);
        EXPECT_EQ(boxes.Last().caption, "Warning (5140)");
        EXPECT_TRUE(d.IsRunningModal());
        // Declining changes nothing: the dialog is still open and the text still uses B.
        EXPECT_EQ(onB->GetStyleIndex(), b->GetIndex());
        d.Click(plat::kIdOk);
    });
    MergeStylesDlg dialog(&design.GetTextStyles(), MergeStylesDlg::kTextStyles);
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(onB->GetStyleIndex(), c->GetIndex());
    EXPECT_EQ(onC->GetStyleIndex(), c->GetIndex());
    // Cleared once, by the confirmed merge only; the declined one left the history alone.
    EXPECT_EQ(hooks.undoCleared, 1);
    EXPECT_TRUE(design.IsModified());
    EXPECT_TRUE(layers.Index()->Remove(onB.get()));
    EXPECT_TRUE(layers.Index()->Remove(onC.get()));
}

TEST_F(StyleDialogsTest, RenameRefusesEmptyAndTakenNames) {
    AddStyle("Alpha", 100);
    AddStyle("Beta", 120);
    struct Case {
        const char* typed;
        bool checkNames;
        uint32_t message;
    };
    // Blanks and asterisks are stripped, so " * " counts as empty and gives 5041 like "". A taken
    // name gives 5064, even when it is the style's own unchanged name. The last two differ from
    // existing names only in case and are refused because the name check is on.
    const Case cases[] = {{"", false, 5041},      {" * ", false, 5041}, {"Beta", false, 5064},
                          {"Alpha", false, 5064}, {"beta", true, 5064}, {"(default)", true, 5064}};
    for (const Case& c : cases) {
        // Filled anew for each case. The dialog writes the new name here only on success, so it
        // must still hold the old one after a refusal.
        char name[21] = "Alpha";
        OnRun<RenameStyleDlg>(RenameStyleDlg::kTemplateId, [&](RenameStyleDlg& d) {
            EXPECT_EQ(d.ItemText(RenameStyleDlg::kNameEdit), "Alpha");
            EXPECT_TRUE(d.TypeInto(RenameStyleDlg::kNameEdit, c.typed));
            d.Click(plat::kIdOk);
            ASSERT_EQ(boxes.Count(), 1u) << c.typed;
            EXPECT_EQ(boxes.Last().caption, "Error (" + std::to_string(c.message) + ")");
            EXPECT_TRUE(d.IsRunningModal());
            EXPECT_TRUE(d.GetControl(RenameStyleDlg::kNameEdit)->HasFocus());
            d.Click(plat::kIdCancel);
        });
        RenameStyleDlg dialog(&design.GetTextStyles(), name, sizeof name);
        // The setter has the opposite sense of the case's flag, hence the negation.
        dialog.SetSkipNameCheck(!c.checkNames);
        EXPECT_NE(dialog.RunModal(), 1);
        EXPECT_STREQ(name, "Alpha");
        // Each case expects exactly one message, so the boxes of the last one must not be counted
        // again.
        boxes.Clear();
    }
    EXPECT_NE(design.GetTextStyles().FindByName("Alpha"), nullptr);
}

TEST_F(StyleDialogsTest, RenamedStyleKeepsItsIndexAndTheBufferTakesTheName) {
    // Objects refer to a style by its index, so a rename must leave the index alone; it is noted
    // here for the comparison at the end.
    const int16_t index = AddStyle("Alpha", 100)->GetIndex();
    AddStyle("Beta", 120);
    char name[21] = "Alpha";
    // Without the name check only the manager's exact comparison refuses.
    OnRun<RenameStyleDlg>(RenameStyleDlg::kTemplateId, [&](RenameStyleDlg& d) {
        // The blank, the asterisk and the tab are stripped, which leaves "beta". The manager
        // compares exactly, so this does not clash with the existing "Beta".
        EXPECT_TRUE(d.TypeInto(RenameStyleDlg::kNameEdit, " *beta\t"));
        d.Click(plat::kIdOk);
    });
    RenameStyleDlg dialog(&design.GetTextStyles(), name, sizeof name);
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_STREQ(name, "beta");
    EXPECT_EQ(design.GetTextStyles().FindByName("beta")->GetIndex(), index);
    EXPECT_EQ(design.GetTextStyles().FindByName("Alpha"), nullptr);
}

TEST_F(StyleDialogsTest, TextStyleDialogShowsTheStrokeFontOfAStyle) {
    TextStyle* style = AddStyle("Alpha", 100, 10);
    OnRun<TextStyleDlg>(TextStyleDlg::kTemplateId, [&](TextStyleDlg& d) {
        EXPECT_EQ(d.ItemText(TextStyleDlg::kName), "Alpha");
        EXPECT_EQ(d.ItemText(TextStyleDlg::kStrokeHeight), "100.0mil");
        EXPECT_EQ(d.ItemText(TextStyleDlg::kStrokeWidth), "10.0mil");
        const auto* faces = d.GetControlAs<plat::ComboBox>(TextStyleDlg::kStrokeFace);
        // The list of faces holds just the style's own one, since there is nothing to choose in a
        // dialog that only shows.
        EXPECT_EQ(faces->Count(), 1);
        EXPECT_EQ(faces->Text(), "QUALITY");
        EXPECT_EQ(CheckState(d, TextStyleDlg::kTrueTypeAllowed), 0);
        EXPECT_EQ(CheckState(d, TextStyleDlg::kStrokeShown), 1);
        // The TrueType part as a whole is disabled, because this style does not allow TrueType.
        EXPECT_FALSE(IsEnabled(d, 1591));
        // Edit fields are made read-only, while check boxes, the list and the font button are
        // disabled. Either way nothing can be changed.
        for (const uint32_t id : {TextStyleDlg::kStrokeHeight, TextStyleDlg::kStrokeWidth,
                                  TextStyleDlg::kTrueTypeHeight}) {
            EXPECT_TRUE(IsReadOnly(d, id)) << id;
        }
        for (const uint32_t id : {TextStyleDlg::kStrokeShown, TextStyleDlg::kTrueTypeShown,
                                  TextStyleDlg::kTrueTypeAllowed, TextStyleDlg::kStrokeFace,
                                  TextStyleDlg::kTrueTypeFontButton}) {
            EXPECT_FALSE(IsEnabled(d, id)) << id;
        }
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    // True means that the dialog was shown, not that something was accepted: the script closes it
    // with Cancel.
    EXPECT_TRUE(style->ShowDialog(nullptr));
    EXPECT_EQ(scripts.Count(), 1u);
    EXPECT_EQ(style->GetHeight(), 100 * kMil);
}

TEST_F(StyleDialogsTest, TextStyleDialogShowsTheTrueTypeFontThatTextsShow) {
    ASSERT_TRUE(design.AddDefaultTrueTypeStyle());
    // Looked up by name, because the call that adds the style only reports success. The cast is
    // needed as the manager hands out the base type.
    auto* style = static_cast<TextStyle*>(design.GetTextStyles().FindByName("(TrueType)"));
    ASSERT_NE(style, nullptr);
    OnRun<TextStyleDlg>(TextStyleDlg::kTemplateId, [&](TextStyleDlg& d) {
        EXPECT_EQ(d.ItemText(TextStyleDlg::kTrueTypeFace), "Arial");
        EXPECT_EQ(d.ItemText(TextStyleDlg::kTrueTypeWeight), "Normal");
        EXPECT_EQ(d.ItemText(TextStyleDlg::kTrueTypeHeight), "125.0mil");
        EXPECT_EQ(CheckState(d, TextStyleDlg::kTrueTypeItalic), 0);
        EXPECT_EQ(CheckState(d, TextStyleDlg::kTrueTypeAllowed), 1);
        // The two "shown" boxes exclude each other: here TrueType is set and stroke is not, the
        // reverse of the stroke style in the test above.
        EXPECT_EQ(CheckState(d, TextStyleDlg::kTrueTypeShown), 1);
        EXPECT_EQ(CheckState(d, TextStyleDlg::kStrokeShown), 0);
        // Its part is enabled, but its font cannot be chosen.
        EXPECT_TRUE(IsEnabled(d, 1591));
        EXPECT_FALSE(IsEnabled(d, TextStyleDlg::kTrueTypeFontButton));
        d.Click(plat::kIdCancel);
    });
    EXPECT_TRUE(style->ShowDialog(nullptr));
    // The style still shows its TrueType font after the dialog, which worked on a copy.
    EXPECT_TRUE(style->IsTrueTypeShown());
}

}  // namespace
