// The current text style dialog (its list, its choice, what it records) and the text dialog
// base (justification buttons, the placing preview and the folded layouts), scripted.
#include "cmn/text/CurText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cmn/text/T3Font.h"
#include "cmn/text/TextDlg.h"
#include "cmn/text/TxtStyle.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"

namespace {

// World units in one mil: a style of 100 mils is 254000 units high.
constexpr int32_t kMil = 2540;

class TextDialogsTest : public objdlg::ObjectDialogTest {
protected:
    // The port is a member, so it is already built when the constructor body sets its scale.
    TextDialogsTest() { test::MapHundredUnitsPerPixel(port); }
    void AddStyle(const char* name, int32_t heightMils) {
        Morvel3Font font;
        font.Select("QUALITY", 3, heightMils * kMil, 10 * kMil, 400, 0);
        StyleObj* style = new TextStyle(0);
        static_cast<TextStyle*>(style)->Set(name, name, &font, nullptr, false, false);
        design.GetTextStyles().AddStyle(style);
    }
    static std::vector<std::string> Entries(const plat::Dialog& d) {
        std::vector<std::string> out;
        // Without the list control the result is empty, so a test that checks the number of
        // entries fails there instead of reading through a null pointer.
        const auto* list = d.GetControlAs<plat::ListBox>(CurTextDlg::kStyles);
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
            out.push_back(list->ItemText(i));
        }
        return out;
    }
    // Runs the dialog with the script and answers the current style's name afterwards.
    std::string Run(std::function<void(CurTextDlg&)> script) {
        // The script has to be registered before RunModal, which returns once the script has
        // closed the dialog. For that reason the scripts end with OK, Cancel or a double click.
        OnRun<CurTextDlg>(CurTextDlg::kTemplateId, std::move(script));
        // Adding styles and choosing the current one may count as changes too. Resetting here
        // leaves in the counter just what the dialog itself changes.
        design.changed = 0;
        CurTextDlg dialog;
        dialog.RunModal();
        // The manager is asked after the dialog has closed, so the name shows what was really
        // applied; no current style gives an empty string.
        const StyleObj* current = design.GetTextStyles().GetCurrent();
        return current != nullptr ? current->GetNameString() : std::string();
    }

    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    // Makes the port and the design current for the length of the test. It takes their addresses,
    // so it is declared after the port and goes away before it.
    test::ScopedCurrentContext withPort{nullptr, &port, &design};
};

TEST_F(TextDialogsTest, CurrentStyleIsMarkedAndTheDefaultStylesComeFirst) {
    // The styles are added out of order on purpose, and the fixture's (Default) makes four
    // entries.
    AddStyle("Zeta", 100);
    AddStyle("(Default Big)", 120);
    AddStyle("Alpha", 140);
    ASSERT_TRUE(design.GetTextStyles().SetCurrentByName("Alpha"));
    const std::string after = Run([&](CurTextDlg& d) {
        const std::vector<std::string> entries = Entries(d);
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0], "  (Default)");
        EXPECT_EQ(entries[1], "  (Default Big)");
        // "Alpha" comes after "Zeta" because the marker takes part in sorting: an unmarked entry
        // starts with a space, which sorts ahead of '*'. That leaves "Zeta" at index 2, the entry
        // double-clicked below.
        EXPECT_EQ(entries[3], "* Alpha");
        EXPECT_EQ(d.ItemText(CurTextDlg::kCurrentName), "Alpha");
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(CurTextDlg::kStyles)->CurSel(), 3);
        EXPECT_TRUE(IsEnabled(d, CurTextDlg::kShowStyle));
        for (uint32_t id : {1145u, 1146u, 1148u, 1945u, 1582u, 1583u, 2023u}) {
            EXPECT_FALSE(IsShown(d, id)) << id;
        }
        // A double click chooses the entry and closes.
        d.GetControlAs<plat::ListBox>(CurTextDlg::kStyles)->DoubleClick(2);
    });
    EXPECT_EQ(after, "Zeta");
    // Exactly one change is counted, although the double click both selects the entry and closes
    // the dialog.
    EXPECT_EQ(design.changed, 1);
}

TEST_F(TextDialogsTest, TheFirstTwoDefaultStylesHoldTheTopAndTheMarkerCountsLetterCase) {
    // The order of these calls matters: (Default) and (Default Big) are the first two default
    // styles in the manager and take the top places, while (Default Alt) comes third and gets
    // none.
    AddStyle("(Default Big)", 120);
    AddStyle("Beta", 100);
    AddStyle("(Default Alt)", 140);
    struct Case {
        const char* current;
        int32_t selected;
        const char* markedEntry;  // null: no entry marked
        const char* third;        // the sorted rest go by the whole entry, marker included
    };
    // (Default) comes from the fixture, ahead of the others in the manager.
    const Case cases[] = {{"(Default Big)", 1, "* (Default Big)", "(Default Alt)"},
                          {"beta", 0, nullptr, "(Default Alt)"},
                          {"Nothing", 0, nullptr, "(Default Alt)"},
                          {"(Default Alt)", 3, "* (Default Alt)", "Beta"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The manager's current style is Beta in all the cases, so a mark on another entry can
        // come just from the name passed to FillList.
        ASSERT_TRUE(design.GetTextStyles().SetCurrentByName("Beta"));
        Run([&](CurTextDlg& d) {
            // The dialog has already filled its list when the script runs. The count of four shows
            // that a second fill replaces the entries and does not append to them.
            d.FillList(c.current);
            const std::vector<std::string> entries = Entries(d);
            ASSERT_EQ(entries.size(), 4u);
            // The first two characters are the marker, "* " or two spaces, so the name starts at
            // index 2.
            EXPECT_EQ(entries[0].substr(2), "(Default)");
            EXPECT_EQ(entries[1].substr(2), "(Default Big)");
            // The third default style sorts among the rest.
            EXPECT_EQ(entries[2].substr(2), c.third);
            int32_t marked = 0;
            for (const std::string& e : entries) {
                marked += e.starts_with("* ") ? 1 : 0;
            }
            EXPECT_EQ(marked, c.markedEntry != nullptr ? 1 : 0);
            const int32_t sel = d.GetControlAs<plat::ListBox>(CurTextDlg::kStyles)->CurSel();
            EXPECT_EQ(sel, c.selected);
            if (c.markedEntry != nullptr) {
                EXPECT_EQ(entries[static_cast<size_t>(sel)], c.markedEntry);
            }
            d.Click(plat::kIdCancel);
        });
    }
}

TEST_F(TextDialogsTest, ChoosingTheCurrentStyleAgainOrNothingChangesNothing) {
    AddStyle("Alpha", 140);
    ASSERT_TRUE(design.GetTextStyles().SetCurrentByName("Alpha"));
    // Macro lines are collected while recording is on; it stays on for both runs of this test.
    hooks.recording = true;
    EXPECT_EQ(Run([](CurTextDlg& d) { d.Click(plat::kIdOk); }), "Alpha");
    EXPECT_EQ(design.changed, 0);
    // The choice is recorded as a macro line all the same.
    EXPECT_EQ(hooks.macroCommands, (std::vector<std::string>{"CurrentTextStyle", " Name=Alpha"}));

    // The first run left its two lines here, so they are removed before the check that a run
    // without a choice records none.
    hooks.macroCommands.clear();
    EXPECT_EQ(Run([](CurTextDlg& d) {
                  auto* list = d.GetControlAs<plat::ListBox>(CurTextDlg::kStyles);
                  // An index of -1 clears the selection. The script then sends the notification
                  // that a user's click would cause, so that the dialog updates its button.
                  list->SetCurSel(-1);
                  list->Notify(plat::kNotifyListSelChange);
                  EXPECT_FALSE(IsEnabled(d, CurTextDlg::kShowStyle));
                  d.Click(plat::kIdOk);
              }),
              "Alpha");
    EXPECT_EQ(design.changed, 0);
    EXPECT_TRUE(hooks.macroCommands.empty());
}

// The owner of a placing text dialog, counting what the preview asks of its tool.
class Owner : public TextDialogOwner {
public:
    bool IsToolTracking() override { return tracking; }
    // The tool is reduced to one flag: start sets it and stop clears it, so a test reads the
    // dialog's last request from it and can preset it.
    void StartToolTracking(bool) override { tracking = true; }
    void StopToolTracking() override { tracking = false; }
    void OnTextDialogGone(TextDialog*) override { ++gone; }
    bool tracking = false;
    int gone = 0;
};

TEST_F(TextDialogsTest, JustificationCodesCheckTheirButtonsAndOthersNone) {
    Owner owner;
    MorvelText text(0);
    OnRun<TextDialog>(TextDialog::kTemplateId, [&](TextDialog& d) {
        // Collects all checked buttons instead of testing one, so the comparison below also fails
        // if the button of the previous code stays checked.
        auto checked = [&] {
            std::vector<uint32_t> on;
            for (uint32_t id = 1903; id <= 1911; ++id) {
                if (CheckState(d, id) == 1) {
                    on.push_back(id);
                }
            }
            return on;
        };
        // Two codes can share a button: 0 and 3 both check 1905.
        const std::pair<int32_t, uint32_t> cases[] = {{0, 1905}, {2, 1911}, {3, 1905},
                                                      {5, 1907}, {8, 1903}, {10, 1909}};
        for (const auto& [code, button] : cases) {
            d.ShowJustification(code);
            EXPECT_EQ(checked(), std::vector<uint32_t>{button}) << code;
        }
        // The two codes just outside the range 0 to 10. The loop above ends with a button checked,
        // so an empty result shows that it was cleared.
        for (int32_t code : {-1, 11}) {
            d.ShowJustification(code);
            EXPECT_TRUE(checked().empty()) << code;
        }
        d.Click(plat::kIdCancel);
    });
    {
        // The block ends the dialog's life before the owner's count is read. The text and the
        // owner are declared outside it because the dialog holds their addresses.
        TextDialog dialog(&text, TextDialog::kModePlace, &owner, nullptr);
        dialog.RunModal();
    }
    EXPECT_EQ(owner.gone, 1);
}

TEST_F(TextDialogsTest, PlacingPreviewFollowsTheStringAndAnEmptyOneDisablesOk) {
    Owner owner;
    MorvelText text(0);
    OnRun<TextDialog>(TextDialog::kTemplateId, [&](TextDialog& d) {
        d.SetItemText(TextDialog::kString, "HELLO");
        // Set by hand so that the next call has something to stop: with a string to show, the
        // preview's rectangle takes over from the tool's tracking.
        owner.tracking = true;
        EXPECT_TRUE(d.UpdatePreview(true));
        EXPECT_FALSE(owner.tracking);
        EXPECT_TRUE(IsEnabled(d, plat::kIdOk));
        ASSERT_TRUE(d.RubberRectangle().has_value());
        EXPECT_EQ(*d.RubberRectangle(), d.Preview().GetBounds());
        EXPECT_EQ(d.Preview().GetTextString(), "HELLO");

        // The way back: without a string there is no rectangle, so tracking starts again and OK is
        // disabled.
        d.SetItemText(TextDialog::kString, "");
        EXPECT_FALSE(d.UpdatePreview(true));
        EXPECT_TRUE(owner.tracking);
        EXPECT_FALSE(IsEnabled(d, plat::kIdOk));
        EXPECT_FALSE(d.RubberRectangle().has_value());
        EXPECT_TRUE(d.IsStringEmpty());
        d.Click(plat::kIdCancel);
    });
    TextDialog dialog(&text, TextDialog::kModePlace, &owner, nullptr);
    dialog.RunModal();
}

TEST_F(TextDialogsTest, LayoutsMoveToTheMainFramesLowerRightCorner) {
    // This is a reference to the layouts that text dialogs share, so the test changes them for
    // later dialogs too. The copy below is written back at the end, and the checks are EXPECTs,
    // which go on to that line even after a failure.
    TextDialog::Layouts& layouts = TextDialog::SharedLayouts();
    const TextDialog::Layouts saved = layouts;
    // The three rectangles are 100 wide and 50, 80 and 120 high. Their different heights show that
    // each keeps its own size when moved.
    layouts.small = {10, 10, 110, 60};
    layouts.middle = {10, 10, 110, 90};
    layouts.full = {10, 10, 110, 130};
    // The flag asks for the move, and RebaseLayouts clears it once the move is done.
    layouts.mainWindowMoved = true;
    MorvelText text(0);
    TextDialog dialog(&text, TextDialog::kModeEdit, nullptr, nullptr);
    // The dialog is not run: the layouts can be moved without its window. The full one should end
    // with its left edge at the frame's right minus 100 and its top at the frame's bottom minus
    // 120.
    dialog.RebaseLayouts();
    const plat::Rect frame = main.ScreenRect();
    for (const plat::Rect* r : {&layouts.small, &layouts.middle, &layouts.full}) {
        EXPECT_EQ(r->right, frame.right);
        EXPECT_EQ(r->bottom, frame.bottom);
        EXPECT_EQ(r->Width(), 100);
    }
    EXPECT_EQ(layouts.full.Height(), 120);
    EXPECT_FALSE(layouts.mainWindowMoved);
    layouts = saved;
}

}  // namespace
