// The dialog base: controls filled and read by id, natural order, OK and Cancel through the
// hooks, modal and modeless runs with the modal count, the capture and the playback hold,
// spin buttons, tips of clipped texts and fitted labels.
#include "cmn/dialogs/ADialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/dialogs/DialogLabel.h"
#include "cmn/util/MorvelSList.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/ToolTips.h"
#include "platform/framework/TreeView.h"
#include "platform/framework/UpDown.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using dlgtest::HookDialog;
using dlgtest::Notice;

// One dialog with a control of each kind serves nearly every test here. Static 1002 is only 20
// units wide, so its text is clipped, while 1003 has 190 units and room to spare. List 1005 takes
// a single selection and 1006 several. OK is the default button, so Enter reaches it. Ids 499 and
// 1020 are left out on purpose of the tests that need a missing template and a free control id.
const char* const kTemplates = R"(
STRINGTABLE
    7001 "Grid spacing in the current unit"
END
DIALOG 400 10 10 200 160
    CAPTION "Controls"
    EDIT 1001 4 4 80 12 TABSTOP
    STATIC 1002 4 20 20 8 "A rather long label text"
    STATIC 1003 4 30 190 8 "Short"
    COMBOBOX 1004 100 4 80 60 DROPDOWN
    LISTBOX 1005 4 44 60 40
    LISTBOX 1006 70 44 60 40 MULTIPLE
    CHECKBOX 1007 140 44 50 10 "Grid"
    THREESTATE 1008 140 56 50 10 "Snap"
    RADIOBUTTON 1009 140 68 50 10 "A" GROUP
    RADIOBUTTON 1010 140 80 50 10 "B"
    RADIOBUTTON 1011 140 92 50 10 "C"
    LISTVIEW 1012 4 90 100 30 REPORT
    TREEVIEW 1013 110 104 40 20
    CHECKLIST 1014 150 104 40 20
    PUSHBUTTON 1 100 140 40 14 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 150 140 40 14 "Cancel" TABSTOP
END
)";

// Hands the template text to the base fixture, so that a test opens the dialog by its number
// alone. A script given to OnRun has to be registered before RunModal, which does not return until
// the dialog has ended.
class ADialogTest : public dlgtest::DialogTest {
protected:
    ADialogTest() : DialogTest(kTemplates) {}
};

// The init hook fills the controls as the dialog opens, and the script then reads them back while
// it is still running, so the values checked have passed through real controls.
TEST_F(ADialogTest, ControlsAreFilledAndReadById) {
    HookDialog dialog(400);
    dialog.init = [](HookDialog& d) {
        d.SetItemInt(1001, -42, true);
        d.CheckButton(1007, true);
        d.SetButtonState(1008, 2);
        // Only 1011 may end up checked out of the group 1009 to 1011.
        d.CheckRadioButton(1011, 1009, 1011);
        d.ComboAddString(1004, "mil", nullptr);
        d.ComboAddString(1004, "mm", nullptr);
        d.ListAddString(1005, "GND", nullptr);
        d.ListAddString(1005, "VCC", nullptr);
        return true;
    };
    // Runs inside RunModal, after init. The click on OK at its end is what makes RunModal return
    // 1, the id of OK.
    OnRun<HookDialog>(400, [](HookDialog& d) {
        bool ok = false;
        EXPECT_EQ(d.GetItemInt(1001, &ok, true), -42);
        EXPECT_TRUE(ok);
        // The same "-42" read as unsigned is refused for its sign: the value is 0 and the flag
        // turns false, which is how a caller tells this from a real 0.
        EXPECT_EQ(d.GetItemInt(1001, &ok, false), 0);
        EXPECT_FALSE(ok);
        EXPECT_EQ(d.IsButtonChecked(1007), 1);
        EXPECT_EQ(d.IsButtonChecked(1008), 2);
        // Neither state can be negative here, so a sum of 0 shows that both other buttons are
        // clear.
        EXPECT_EQ(d.IsButtonChecked(1009) + d.IsButtonChecked(1010), 0);
        EXPECT_EQ(d.IsButtonChecked(1011), 1);

        int32_t index = -1;
        // The exact search compares whole texts but ignores case: "MM" finds "mm", added after
        // "mil" and so at index 1.
        EXPECT_TRUE(d.ComboSelectExact(1004, -1, "MM", &index));
        EXPECT_EQ(index, 1);
        EXPECT_EQ(d.ComboGetCurSelText(1004), "mm");
        EXPECT_TRUE(d.ListSetCurSel(1005, 1));
        EXPECT_EQ(d.ListGetCaretTextString(1005), "VCC");
        // Index -1 clears the selection, yet the call returns false, so a false result does not
        // mean that the selection stayed as it was.
        EXPECT_FALSE(d.ListSetCurSel(1005, -1));
        EXPECT_FALSE(d.ListHasSelection(1005));

        // The return value is the text's length, 3 for "-42". An empty control returns 0 and
        // leaves the caller's string alone, so the old "-42" is still there after the second call.
        std::string kept = "before";
        EXPECT_EQ(d.GetItemTextTo(1001, kept), 3);
        EXPECT_EQ(kept, "-42");
        d.SetItemText(1001, "");
        EXPECT_EQ(d.GetItemTextTo(1001, kept), 0);
        EXPECT_EQ(kept, "-42");
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(dialog.RunModal(), 1);
}

TEST_F(ADialogTest, ItemNumbersAreWholeNumbersOfTheirKind) {
    struct Case {
        const char* text;
        bool isSigned;
        bool ok;
        int32_t value;
    };
    // The limits are those of 32 bits. 4294967295 fits unsigned and comes back with the same bits
    // as -1; 2147483648 is one more than a signed number holds and is refused, while -2147483648
    // just fits. Blanks around the number are allowed, but a trailing letter makes the whole text
    // fail.
    const Case cases[] = {
        {" 12 ", false, true, 12},
        {"-7", true, true, -7},
        {"-7", false, false, 0},
        {"12a", true, false, 0},
        {"", true, false, 0},
        {"4294967295", false, true, -1},
        {"2147483648", true, false, 0},
        {"-2147483648", true, true, INT32_MIN},
        {"99999999999", false, false, 0},
    };
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    for (const Case& c : cases) {
        dialog.SetItemText(1001, c.text);
        // Starts as the opposite of the expected flag, so a call that never writes it fails the
        // check.
        bool ok = !c.ok;
        EXPECT_EQ(dialog.GetItemInt(1001, &ok, c.isSigned), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Written as unsigned, -1 shows as 2^32 - 1.
    dialog.SetItemInt(1001, -1, false);
    EXPECT_EQ(dialog.GetItemText(1001), "4294967295");
}

// The boxes are switched to natural order while still empty, and each text then goes to its place
// as it is added. The list view needs no such switch: the last argument of each insertion asks for
// the sorted place.
TEST_F(ADialogTest, NaturalSortedBoxesAndListViewsKeepNaturalOrder) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    dialog.MakeComboNaturalSorted(1004);
    dialog.MakeListNaturalSorted(1005);
    dialog.MakeListNaturalSorted(1014);
    // Added in none of the orders that matter. Plain text order, with or without case, would put
    // "Pin10" before "pin2"; only comparing 2 and 10 as numbers gives PIN1, pin2, Pin10.
    for (const char* pin : {"Pin10", "pin2", "PIN1"}) {
        dialog.ComboAddString(1004, pin, nullptr);
        dialog.ListAddString(1005, pin, nullptr);
        dialog.ListAddString(1014, pin, nullptr);
        dialog.ListViewInsertItem(1012, pin, nullptr, true);
    }
    for (uint32_t id : {1004u, 1005u, 1014u}) {
        // ItemControl is the common base through which the combo box, the list box and the check
        // list are read alike.
        const auto* box = dialog.GetControlAs<plat::ItemControl>(id);
        ASSERT_EQ(box->Count(), 3);
        EXPECT_EQ(box->ItemText(0), "PIN1");
        EXPECT_EQ(box->ItemText(1), "pin2");
        EXPECT_EQ(box->ItemText(2), "Pin10");
    }
    EXPECT_EQ(dialog.ListViewGetItemText(1012, 0, 0), "PIN1");
    EXPECT_EQ(dialog.ListViewGetItemText(1012, 2, 0), "Pin10");

    // A plain box keeps the order of adding.
    dialog.ListAddString(1006, "b", nullptr);
    dialog.ListAddString(1006, "a", nullptr);
    EXPECT_EQ(dialog.GetControlAs<plat::ListBox>(1006)->ItemText(0), "b");

    // Made only now, so it records just the report for 1001, an edit control that cannot be
    // sorted.
    test::AssertRecorder rec;
    dialog.MakeListNaturalSorted(1001);
    EXPECT_TRUE(rec.Raised("cmn/ADialog"));
}

TEST_F(ADialogTest, NaturalSortedBoxesCompareTextsLongerThanTheirOldBufferWhole) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    dialog.MakeListNaturalSorted(1005);
    // The texts differ only after 300 equal characters. A comparison that stopped earlier would
    // find them all equal and could not put 9 before 10 and 100.
    const std::string stem(300, 'x');
    for (const char* tail : {"10", "9", "100"}) {
        dialog.ListAddString(1005, (stem + tail).c_str(), nullptr);
    }
    dialog.ListViewInsertItem(1012, (stem + "10").c_str(), nullptr, true);
    dialog.ListViewInsertItem(1012, (stem + "9").c_str(), nullptr, true);
    const auto* list = dialog.GetControlAs<plat::ListBox>(1005);
    EXPECT_EQ(list->ItemText(0), stem + "9");
    EXPECT_EQ(list->ItemText(1), stem + "10");
    EXPECT_EQ(list->ItemText(2), stem + "100");
    EXPECT_EQ(dialog.ListViewGetItemText(1012, 0, 0), stem + "9");

    // Room for seven characters and the closing zero. The call still succeeds with the text cut,
    // and the length it gives is that of the whole text, 300 + 3 = 303, so a caller can see that
    // something is missing.
    char buffer[8];
    int32_t length = 0;
    EXPECT_TRUE(dialog.ListGetText(1005, 2, buffer, sizeof buffer, &length));
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(length, 303);
}

// The commands of the dialog's buttons among those the hook heard.
std::vector<Notice> ButtonNotices(const HookDialog& dialog) {
    std::vector<Notice> buttons;
    // Other controls may send notices of their own during a run, so only those of OK and Cancel
    // are kept, in the order heard. That lets the tests compare the whole sequence.
    for (const Notice& notice : dialog.notices) {
        if (notice.id == plat::kIdOk || notice.id == plat::kIdCancel) {
            buttons.push_back(notice);
        }
    }
    return buttons;
}

TEST_F(ADialogTest, OkReachesTheHookOnceAndCancelTwiceWhenNotTaken) {
    HookDialog dialog(400);
    // Enter presses the default button, so the hook hears id 1 once and the run ends with it.
    OnRun<HookDialog>(400, [&](HookDialog& d) { backend.KeyDown(plat::kKeyEnter); });
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(ButtonNotices(dialog), (std::vector<Notice>{{1, 0, 0}}));

    // Notices pile up over the runs of one dialog object, so they are cleared before each run
    // whose sequence is compared.
    dialog.notices.clear();
    OnRun<HookDialog>(400, [&](HookDialog& d) { backend.KeyDown(plat::kKeyEscape); });
    EXPECT_EQ(dialog.RunModal(), 2);
    // Escape arrives as Cancel, id 2. A hook that does not take it hears it a second time before
    // the run ends, so a handler for Cancel must bear being called twice.
    EXPECT_EQ(ButtonNotices(dialog), (std::vector<Notice>{{2, 0, 0}, {2, 0, 0}}));

    // A hook that takes OK keeps the dialog open; the framework then ends it with Cancel.
    dialog.notices.clear();
    // Returning true means that the hook has dealt with the command, so the dialog's own closing
    // on OK is skipped.
    dialog.command = [](uint32_t id, int32_t, int64_t) { return id == plat::kIdOk; };
    OnRun<HookDialog>(400, [&](HookDialog& d) { d.Click(plat::kIdOk); });
    EXPECT_EQ(dialog.RunModal(), 2);
}

// Plays the part of a running playback. A dialog sets and clears the hold through it, and the test
// steers the answers by the public fields: playing says that a playback is on, waiting that a
// timed wait is still running.
class FakeRecorder : public DialogHoldRecorder {
public:
    bool IsPlayingBack() const override { return playing; }
    bool TickDelay() override {
        ++ticks;
        return waiting;
    }
    bool IsDialogHoldSet() const override { return hold; }
    void SetDialogHold(bool set) override { hold = set; }
    bool playing = true;
    bool waiting = false;
    bool hold = false;
    int32_t ticks = 0;
};

TEST_F(ADialogTest, ModalRunsCountHoldThePlaybackAndGiveTheCaptureBack) {
    FakeRecorder recorder;
    // The recorder is a local registered globally, so the previous one is kept and put back at the
    // end, before this one goes out of scope.
    DialogHoldRecorder* previous = SetDialogHoldRecorder(&recorder);
    plat::Window dragged;
    ASSERT_TRUE(dragged.Create(&main, {0, 0, 10, 10}));
    // A window holds the mouse capture as the dialog opens. The dialog must take it away while it
    // runs, or its controls would get no mouse input, and give it back to the same window
    // afterwards.
    plat::SetCapture(&dragged);

    HookDialog outer(400);
    HookDialog inner(400);
    // Both dialogs use template 400 and so run this one script; the address tells them apart. The
    // outer one opens the inner one from within its own run, which takes the count from 1 to 2 and
    // back to 1.
    OnRun<HookDialog>(400, [&](HookDialog& d) {
        if (&d == &outer) {
            EXPECT_EQ(ADialog::OpenModalCount(), 1);
            EXPECT_TRUE(recorder.hold);
            EXPECT_EQ(plat::CaptureWindow(), nullptr);
            EXPECT_EQ(inner.RunModal(), 2);
            EXPECT_EQ(ADialog::OpenModalCount(), 1);
            d.Click(plat::kIdOk);
        } else {
            EXPECT_EQ(ADialog::OpenModalCount(), 2);
            d.Click(plat::kIdCancel);
        }
    });
    // Constructing the dialogs does not count; only a run does.
    EXPECT_EQ(ADialog::OpenModalCount(), 0);
    EXPECT_EQ(outer.RunModal(), 1);
    EXPECT_EQ(ADialog::OpenModalCount(), 0);
    EXPECT_FALSE(recorder.hold);
    EXPECT_EQ(plat::CaptureWindow(), &dragged);
    EXPECT_EQ(outer.RunState(), ADialog::kIdle);

    // While a timed wait runs the hold is left alone.
    recorder.waiting = true;
    // Replaces the earlier script. TickDelay now answers true, so the dialog runs without setting
    // the hold.
    OnRun<HookDialog>(400, [&](HookDialog& d) {
        EXPECT_FALSE(recorder.hold);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(outer.RunModal(), 1);
    EXPECT_FALSE(recorder.hold);
    SetDialogHoldRecorder(previous);
}

TEST_F(ADialogTest, MissingTemplateIsReportedAndRestoresTheCount) {
    // No template has the number 499, so neither kind of run can open its window. The modal count
    // and the run state must still return to where they were, or later dialogs would find a run
    // that never took place.
    HookDialog dialog(499);
    test::AssertRecorder rec;
    EXPECT_EQ(dialog.RunModal(), -1);
    EXPECT_TRUE(rec.Raised("cmn/ADialog"));
    EXPECT_EQ(ADialog::OpenModalCount(), 0);
    EXPECT_FALSE(dialog.CreateModeless(false));
    EXPECT_EQ(dialog.RunState(), ADialog::kIdle);
}

TEST_F(ADialogTest, ModelessDialogWithAutoDeleteGoesWithItsWindow) {
    bool deleted = false;
    // With auto-delete the dialog object belongs to its window and must come from new. Cancel
    // destroys the window and the object with it, so after the click the test reads only its own
    // local flag, not the pointer.
    auto* dialog = new HookDialog(400, nullptr, [&] { deleted = true; });
    ASSERT_TRUE(dialog->CreateModeless(true));
    EXPECT_EQ(dialog->RunState(), ADialog::kRunningModeless);
    EXPECT_TRUE(dialog->IsShown());
    dialog->Click(plat::kIdCancel);
    EXPECT_TRUE(deleted);

    // This one is a local and therefore opened without auto-delete. Destroying its window leaves
    // the object usable, and a second destroy finds no window and returns false.
    HookDialog kept(400);
    ASSERT_TRUE(kept.CreateModeless(false));
    EXPECT_TRUE(kept.DestroyModeless());
    EXPECT_FALSE(kept.Exists());
    EXPECT_EQ(kept.RunState(), ADialog::kIdle);
    EXPECT_FALSE(kept.DestroyModeless());
}

TEST_F(ADialogTest, SpinButtonStepsArriveAsCommandsAndLeaveTheirPosition) {
    HookDialog dialog(400);
    dialog.command = [](uint32_t, int32_t, int64_t) { return true; };
    ASSERT_TRUE(dialog.CreateModeless(false));
    // Control 1020 is not in the template: the call creates it beside edit 1001.
    ASSERT_TRUE(dialog.AttachSpin(1001, 1020, plat::style::kArrowKeys));
    auto* spin = dynamic_cast<plat::UpDown*>(dialog.GetControlObject(1020));
    ASSERT_NE(spin, nullptr);
    plat::Rect edit;
    plat::Rect placed;
    dialog.GetItemRect(1001, edit);
    dialog.GetItemRect(1020, placed);
    // The spin button starts at the edit's right edge and takes its height. Its width follows the
    // dialog's font: a base unit of 6 pixels would give 2 * 6 + 1 = 13.
    EXPECT_EQ(placed.left, edit.right);
    EXPECT_EQ(placed.Height(), edit.Height());
    EXPECT_EQ(placed.Width(), 2 * dialog.Units().BaseX() + 1);

    spin->SetPosition(50);
    dialog.notices.clear();
    spin->Step(1);
    spin->Step(-1);
    EXPECT_EQ(spin->Position(), 50);
    // The code tells the direction, 1 for a step up and 0 for a step down. The position stays at
    // 50 throughout, so the value is for the hook to change.
    EXPECT_EQ(dialog.notices, (std::vector<Notice>{{1020, 1, 0}, {1020, 0, 0}}));

    test::AssertRecorder rec;
    // The id 1020 is taken by now, so a second attach is refused with one report.
    EXPECT_FALSE(dialog.AttachSpin(1001, 1020, 0));
    EXPECT_EQ(rec.Count(), 1u);
    // Detaching removes the control itself as well as its object, so both lookups come back null.
    dialog.DetachControlObject(1020);
    EXPECT_EQ(dialog.GetControl(1020), nullptr);
    EXPECT_EQ(dialog.GetControlObject(1020), nullptr);
}

TEST_F(ADialogTest, ListViewAndTreeNotificationsAndCheckChanges) {
    HookDialog dialog(400);
    std::vector<plat::TreeItem> trees;
    ASSERT_TRUE(dialog.CreateModeless(false));
    auto* view = dialog.GetControlAs<plat::ListView>(1012);
    view->InsertItem(0, "U1");
    view->InsertItem(1, "U2");
    // Inserting items may send notices too, so the list is emptied before the ones under test.
    dialog.notices.clear();

    view->SetSelected(0, true);  // no focused item yet: not passed on
    EXPECT_TRUE(dialog.notices.empty());
    view->DoubleClick(1);
    // The double click also moves the focus and selection, so an item change is looked for
    // anywhere in the list, whereas the activation has to come last.
    EXPECT_NE(std::find(dialog.notices.begin(), dialog.notices.end(),
                        Notice{1012, plat::kNotifyListViewItemChanged, 0}),
              dialog.notices.end());
    EXPECT_EQ(dialog.notices.back(), (Notice{1012, plat::kNotifyListViewItemActivate, 0}));

    dialog.GetControlAs<plat::CheckListBox>(1014)->AddString("Top");
    dialog.GetControlAs<plat::CheckListBox>(1014)->ToggleCheck(0);
    // A toggled check arrives twice: at a hook of its own with the control's id, and as an
    // ordinary notice.
    EXPECT_EQ(dialog.checkChanges, std::vector<uint32_t>{1014});
    EXPECT_EQ(dialog.notices.back().code, plat::kNotifyCheckChange);
}

TEST_F(ADialogTest, ClippedTextsShowWholeAsTipsAndResourceTipsNeedAnOpenDialog) {
    HookDialog dialog(400);
    // Before the window exists there is nothing to attach a tip to, so the call returns false; the
    // same call succeeds below once the dialog is open.
    EXPECT_FALSE(dialog.AddToolTip(1001, 7001));
    ASSERT_TRUE(dialog.CreateModeless(false));
    EXPECT_EQ(dialog.ToolTips().InitialDelay(), 200);
    const plat::Control& narrow = *dialog.GetControl(1002);
    const plat::Control& wide = *dialog.GetControl(1003);
    // Hover gives the text that would show. A clipped control offers its own text without any tip
    // having been added, and one that fits gives an empty string.
    EXPECT_EQ(dialog.ToolTips().Hover(narrow), "A rather long label text");
    EXPECT_EQ(dialog.ToolTips().Hover(wide), "");

    EXPECT_TRUE(dialog.AddToolTip(1001, 7001));
    EXPECT_EQ(dialog.ToolTips().Hover(*dialog.GetControl(1001)),
              "Grid spacing in the current unit");
}

// Nothing showed a tip: the pointer resting on a control whose text is clipped now shows its
// whole text after the dialog's 200 ms, until the pointer leaves the control, a key is pressed
// or the tip pops down by itself.
TEST_F(ADialogTest, TheWholeTextOfAClippedControlShowsWhenThePointerRestsOnIt) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    plat::MessageQueue& queue = plat::TheMessageQueue();
    // The backend takes pointer positions on the screen, so the middle is worked out from the
    // screen rectangle.
    const auto middle = [&](uint32_t id) {
        const plat::Rect r = dialog.GetControl(id)->ScreenRect();
        return plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto tip = [] {
        const plat::ShownToolTip* shown = plat::CurrentToolTip();
        return shown != nullptr ? shown->text : std::string("(none)");
    };
    const plat::Point narrow = middle(1002);
    backend.MouseMove(narrow);
    queue.Pump();
    // 199 ms and then 1 more pin the delay to exactly 200 ms.
    queue.AdvanceClock(199);
    EXPECT_EQ(tip(), "(none)");
    queue.AdvanceClock(1);
    EXPECT_EQ(tip(), "A rather long label text");
    ASSERT_NE(plat::CurrentToolTip(), nullptr);
    EXPECT_EQ(plat::CurrentToolTip()->tool, dialog.GetControl(1002)->Id());
    EXPECT_EQ(plat::CurrentToolTip()->screen, narrow);
    // Moving over the same control keeps it; a control whose text fits shows none.
    backend.MouseMove({narrow.x + 1, narrow.y});
    queue.AdvanceClock(500);
    EXPECT_EQ(tip(), "A rather long label text");
    backend.MouseMove(middle(1003));
    // Leaving the control takes the tip away at once, without the clock moving.
    EXPECT_EQ(tip(), "(none)");
    queue.AdvanceClock(500);
    EXPECT_EQ(tip(), "(none)");
    // A key takes it away, and so does the dialog's pop-down delay.
    backend.MouseMove(narrow);
    queue.AdvanceClock(200);
    EXPECT_EQ(tip(), "A rather long label text");
    backend.KeyDown(0x41);
    backend.KeyUp(0x41);
    EXPECT_EQ(tip(), "(none)");
    // The pointer moves to the same control again after the key, and the full 200 ms wait starts
    // anew.
    backend.MouseMove(narrow);
    queue.AdvanceClock(200);
    EXPECT_EQ(tip(), "A rather long label text");
    queue.AdvanceClock(dialog.ToolTips().AutoPop());
    EXPECT_EQ(tip(), "(none)");
    // The tip goes with its dialog.
    backend.MouseMove({narrow.x, narrow.y + 1});
    queue.AdvanceClock(200);
    EXPECT_EQ(tip(), "A rather long label text");
    dialog.DestroyModeless();
    EXPECT_EQ(tip(), "(none)");
}

TEST_F(ADialogTest, PathAndEllipsisLabelsPaintTheirTextToFit) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    ASSERT_TRUE(dialog.MakePathLabel(1003));
    ASSERT_TRUE(dialog.MakeEllipsisLabel(1002));
    // Fetched after the two calls above, since only then are the controls DialogLabel objects.
    auto* path = dialog.GetControlAs<DialogLabel>(1003);
    auto* ellipsis = dialog.GetControlAs<DialogLabel>(1002);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(ellipsis, nullptr);
    EXPECT_EQ(path->ControlId(), 1003u);

    const std::string longPath =
        "C:\\Designs\\Customers\\North\\Projects\\2024\\Controllers\\Main board\\main.pcb";
    dialog.SetItemText(1003, longPath.c_str());
    const std::string fitted = path->FittedText();
    EXPECT_NE(fitted, longPath);
    // Shortening a path must spare its end, because the file name is what identifies it.
    EXPECT_NE(fitted.find("main.pcb"), std::string::npos);
    EXPECT_LE(MeasureControlText(*path, fitted).width, path->ClientRect().Width());
    // Pumping the queue carries out the pending paint, so the text really drawn can be compared
    // with the fitted one.
    plat::TheMessageQueue().Pump();
    const auto texts = surfaces.TextsDrawn();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find(fitted), std::string::npos);

    const std::string cut = ellipsis->FittedText();
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // A search from the back limited to position 0 is a test for a common start: what precedes the
    // dots must be the beginning of the full text.
    EXPECT_EQ(std::string("A rather long label text").rfind(cut.substr(0, cut.size() - 3), 0), 0u);

    test::AssertRecorder rec;
    EXPECT_FALSE(dialog.MakePathLabel(1001));
    EXPECT_TRUE(rec.Raised("cmn/ADialog"));
}

TEST(EllipsisToWidthTest, CutsTheLongestStartThatFitsWithTheEllipsis) {
    // Ten per character makes the sums easy. "abcdef" needs 60 and fits exactly. In 59 there is
    // room for five characters, three of them dots, which leaves "ab". In 20 even the dots, 30
    // wide, do not fit, but they are returned whole.
    auto width = [](std::string_view text) { return static_cast<int32_t>(text.size()) * 10; };
    EXPECT_EQ(EllipsisToWidth("abcdef", 60, width), "abcdef");
    EXPECT_EQ(EllipsisToWidth("abcdef", 59, width), "ab...");
    EXPECT_EQ(EllipsisToWidth("abcdef", 20, width), "...");
}

TEST_F(ADialogTest, ItemMovedToTheBottomIsCentredAcross) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    plat::Rect before;
    dialog.GetItemRect(plat::kIdCancel, before);
    dialog.MoveItemToBottom(plat::kIdCancel, 4);
    plat::Rect after;
    dialog.GetItemRect(plat::kIdCancel, after);
    plat::Rect box;
    dialog.GetDialogRect(box);
    EXPECT_EQ(after.Width(), before.Width());
    // Half of the width left over lies on each side. In template units that is about (200 - 40) /
    // 2 = 80, where the button started at 150.
    EXPECT_EQ(after.left - box.left, (box.Width() - before.Width()) / 2);
    EXPECT_EQ(after.top, before.top + 4);
}

TEST_F(ADialogTest, ListHelpersTakeTextListsAndReportBrokenCalls) {
    HookDialog dialog(400);
    ASSERT_TRUE(dialog.CreateModeless(false));
    MorvelSList texts;
    char first[] = "R1";
    char second[] = "R2";
    texts.Append(first);
    texts.Append(second);
    EXPECT_TRUE(dialog.ListAddStrings(1006, texts));
    // Index -1 stands for every line of the multiple-selection list.
    EXPECT_TRUE(dialog.ListSetSel(1006, true, -1));
    int32_t selected[4] = {};
    // The second argument limits how many indexes are written, so 1 comes back although two lines
    // are selected; the count below gives the full number.
    EXPECT_EQ(dialog.ListGetSelItems(1006, 1, selected), 1);
    EXPECT_EQ(dialog.ListGetSelCount(1006), 2);
    texts.TruncateFrom(nullptr);

    // Three broken calls follow: a combo box with nothing selected, a null text, and a list view
    // call on an edit control. Each returns a harmless value, and three reports are expected in
    // all.
    test::AssertRecorder rec;
    EXPECT_EQ(dialog.ComboGetCurSelIndex(1004), -1);
    EXPECT_FALSE(dialog.ListAddString(1005, nullptr, nullptr));
    EXPECT_EQ(dialog.ListViewGetCount(1001), 0);
    EXPECT_EQ(rec.Count(), 3u);
    dialog.DestroyModeless();
    // Cleared so that the last count covers only the read from a closed dialog, which yields an
    // empty text and one report.
    rec.Clear();
    EXPECT_EQ(dialog.GetItemText(1001), "");
    EXPECT_EQ(rec.Count(), 1u);
}

}  // namespace
