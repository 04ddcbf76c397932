// Dialog controls as native widgets: they stand at the template's positions, show what the code
// set, and what the user does to them reaches the dialog as the controls' notifications.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/PropertySheet.h"
#include "platform/framework/ScrollBar.h"
#include "platform/framework/TabControl.h"
#include "platform/framework/TreeView.h"
#include "platform/framework/UpDown.h"
#include "platform/qt/QtDialogMirror.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedResourceModule.h"

namespace {

using namespace plat;

// Builds a dialog from a resource text and compares its framework controls with the Qt widgets
// that mirror them. Model() and Shown() give the two sides of one control, found by an id that the
// enum and the resource text share. Some tests write to the model, flush and read the widget;
// others send input to the widget, settle, and check both the model and the notices that the
// dialog recorded, in order. The tests that end a dialog check that the framework decides this,
// not Qt. The property sheet test stands apart from the fixture and sets up its own backend.
constexpr uint32_t kTemplate = 300;
// The values count up from 101 to 116 and must equal the ids written out in the resource text
// below. A name put in the middle shifts all that follow it.
enum : uint32_t {
    kEdit = 101,
    kCheck,
    kRadioOne,
    kRadioTwo,
    kList,
    kDropDown,
    kListBox,
    kCheckList,
    kListView,
    kTree,
    kNumber,
    kSpin,
    kTabs,
    kScroll,
    kHidden,
    kDisabled
};

// The 300 is kTemplate, and ids 1 and 2 are OK and Cancel. Order matters in places: GROUP on
// button 103 opens the group that 104 belongs to, and the up-down 112 directly follows field 111,
// the one it writes its number into.
constexpr const char* kResources = R"(
DIALOG 300 0 0 240 200
    CAPTION "Controls"
    STATIC 0 8 8 40 8 "&Name:"
    EDIT 101 50 6 80 12 TABSTOP
    CHECKBOX 102 8 24 80 10 "&Check" TABSTOP
    RADIOBUTTON 103 8 36 60 10 "One" GROUP TABSTOP
    RADIOBUTTON 104 70 36 60 10 "Two"
    COMBOBOX 105 8 50 80 60 DROPDOWNLIST TABSTOP
    COMBOBOX 106 100 50 80 60 DROPDOWN TABSTOP
    LISTBOX 107 8 70 80 40 TABSTOP
    CHECKLIST 108 100 70 80 40 TABSTOP
    LISTVIEW 109 8 114 110 40 REPORT SINGLESEL TABSTOP
    TREEVIEW 110 124 114 100 40 HASBUTTONS TABSTOP
    EDIT 111 190 6 30 12 NUMBER
    UPDOWN 112 220 6 9 12 SETBUDDYINT
    TABS 113 8 158 120 14 "First|Second"
    SCROLLBAR 114 140 160 90 10
    PUSHBUTTON 115 8 180 40 14 "Hidden" HIDDEN
    PUSHBUTTON 116 52 180 40 14 "Off" DISABLED
    PUSHBUTTON 1 130 180 50 14 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 184 180 50 14 "Cancel" TABSTOP
END
)";

// For a command this is the control's id and its notification code. For a scroll message the id is
// the message itself, as with {kMsgHScroll, kScrollLineDown}.
struct Notice {
    uint32_t id;
    int32_t code;
    bool operator==(const Notice&) const = default;
};

// Records every notification and scroll message of its controls.
class RecordingDialog : public Dialog {
public:
    RecordingDialog() : Dialog(kTemplate) {
        for (uint32_t message : {kMsgHScroll, kMsgVScroll}) {
            MapMessage(message, [this, message](const Message& m) {
                // Keeps the low 32 bits of the first parameter, which hold the scroll code.
                notices.push_back({message, static_cast<int32_t>(m.first & 0xFFFFFFFF)});
                return 0;
            });
        }
    }
    std::vector<Notice> notices;

protected:
    // Focus comes and goes with every click; the notices of what was done are the point.
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override {
        // Only the recording is filtered. Every command still goes on to Dialog::OnCommand,
        // without which OK and Cancel would no longer end the dialog.
        if (!IsFocusNotice(id, code)) {
            notices.push_back({id, code});
        }
        return Dialog::OnCommand(id, code, extra);
    }

private:
    // A code is compared only with the constants of its own control's kind, so the kind is looked
    // up first.
    bool IsFocusNotice(uint32_t id, int32_t code) const {
        const Control* control = GetControl(id);
        // An id without a control is treated as Static, which ends in the default branch: its
        // notice is no focus notice and is recorded.
        switch (control != nullptr ? control->Kind() : ControlKind::Static) {
            case ControlKind::Edit:
                return code == kNotifyEditSetFocus || code == kNotifyEditKillFocus;
            case ControlKind::ComboBox:
                return code == kNotifyComboSetFocus || code == kNotifyComboKillFocus;
            case ControlKind::ListBox:
            case ControlKind::CheckList:
                return code == kNotifyListSetFocus || code == kNotifyListKillFocus;
            default:
                return false;
        }
    }
};

class QtControlMirrorsTest : public qttest::QtTest {
protected:
    QtControlMirrorsTest() {
        // Modeless, so the call returns and the test body drives the loop itself. The Settle()
        // after it gives the controls their widgets before a test asks for them.
        EXPECT_TRUE(dialog.CreateModeless());
        Settle();
    }
    // Also runs after a test in which the dialog has already ended.
    ~QtControlMirrorsTest() override { dialog.Destroy(); }

    template <class T>
    T* Model(uint32_t id) {
        // The framework's side of the control, the one a program would use.
        return dialog.GetControlAs<T>(id);
    }
    template <class T>
    T* Shown(uint32_t id) {
        // The Qt side of the same control. The id must be one in the template, because the control
        // is dereferenced without a check.
        return WidgetOf<T>(*dialog.GetControl(id));
    }

    // Declared before the dialog, so the template is there when the dialog is built and outlives
    // it.
    test::ScopedResourceModule resources{kResources};
    RecordingDialog dialog;
};

TEST_F(QtControlMirrorsTest, ControlsStandAtTheirTemplatePositionsInAFontThatFitsTheUnits) {
    auto* shown = WidgetOf<QDialog>(dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Controls");
    EXPECT_EQ(shown->size(), QSize(dialog.GetRect().Width(), dialog.GetRect().Height()));
    const DialogTemplate& layout = *dialog.Template();
    // Fatal, because the loop pairs template entries with controls by index and would otherwise
    // run past the shorter list.
    ASSERT_EQ(layout.controls.size(), dialog.Controls().size());
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const Control& control = *dialog.Controls()[i];
        // The template is in dialog units, so each rectangle is converted with the dialog's own
        // units before it is compared in pixels.
        ASSERT_EQ(control.GetRect(), dialog.Units().ToPixels(layout.controls[i].rect)) << i;
        QWidget* widget = WidgetOf(control);
        ASSERT_NE(widget, nullptr) << i;
        EXPECT_EQ(widget->parentWidget(), shown) << i;
        EXPECT_EQ(widget->geometry(), qttest::ShownRect(control))
            << "control " << control.ControlId();
    }
    const QFontMetrics metrics(shown->font());
    EXPECT_LE(metrics.averageCharWidth(), dialog.Units().BaseX());
    // The font may be up to 2 pixels narrower than the base unit but not wider: with a base of 8,
    // average widths of 6 to 8 pass. A wider font would outgrow controls whose sizes are counted
    // in these units.
    EXPECT_GE(metrics.averageCharWidth(), dialog.Units().BaseX() - 2);
    EXPECT_LE(metrics.height(), dialog.Units().BaseY() + 1);
}

TEST_F(QtControlMirrorsTest, WhatTheCodeSetsShows) {
    Model<EditControl>(kEdit)->SetText("typed");
    Model<ButtonControl>(kCheck)->SetCheck(1);
    Model<ButtonControl>(kRadioTwo)->SetCheck(1);
    // The same three items go into four kinds of list, so indexes mean the same in each: 0 is
    // Alpha, 1 Beta and 2 Gamma.
    for (const char* item : {"Alpha", "Beta", "Gamma"}) {
        Model<ComboBox>(kList)->AddString(item);
        Model<ComboBox>(kDropDown)->AddString(item);
        Model<ListBox>(kListBox)->AddString(item);
        Model<CheckListBox>(kCheckList)->AddString(item);
    }
    Model<ComboBox>(kList)->SetCurSel(2);
    // Text that is in none of the items, which only the editable kind of combo box can show.
    Model<ComboBox>(kDropDown)->SetText("Free text");
    Model<ListBox>(kListBox)->SetCurSel(1);
    Model<CheckListBox>(kCheckList)->SetCheck(2, 1);
    auto* view = Model<ListView>(kListView);
    view->InsertColumn(0, ListView::Column{"Name", ListView::Align::Left, 50});
    view->InsertColumn(1, ListView::Column{"Value", ListView::Align::Right, 40});
    view->InsertItem(0, "R1");
    view->SetItemText(0, 1, "10");
    view->InsertItem(1, "R2");
    view->SetItemText(1, 1, "20");
    view->SetSelected(1, true);
    auto* tree = Model<TreeView>(kTree);
    const TreeItem root = tree->InsertItem("Root");
    const TreeItem leaf = tree->InsertItem("Leaf", root);
    tree->Expand(root, true);
    tree->Select(leaf);
    Model<UpDown>(kSpin)->SetRange(0, 50);
    // The up-down writes its position into the field beside it, which is why "7" is expected in
    // kNumber although no test line sets that text.
    Model<UpDown>(kSpin)->SetPosition(7);
    Model<TabControl>(kTabs)->Select(1);
    Model<ScrollBar>(kScroll)->SetRange(0, 200);
    Model<ScrollBar>(kScroll)->SetPosition(120);
    // A single Flush() has to carry all of the above to the widgets.
    backend->Flush();

    EXPECT_EQ(Shown<QLineEdit>(kEdit)->text(), "typed");
    EXPECT_TRUE(Shown<QCheckBox>(kCheck)->isChecked());
    EXPECT_FALSE(Shown<QRadioButton>(kRadioOne)->isChecked());
    EXPECT_TRUE(Shown<QRadioButton>(kRadioTwo)->isChecked());
    EXPECT_EQ(Shown<QComboBox>(kList)->count(), 3);
    EXPECT_EQ(Shown<QComboBox>(kList)->currentText(), "Gamma");
    EXPECT_FALSE(Shown<QComboBox>(kList)->isEditable());
    EXPECT_EQ(Shown<QComboBox>(kDropDown)->currentText(), "Free text");
    EXPECT_EQ(Shown<QListWidget>(kListBox)->currentRow(), 1);
    EXPECT_TRUE(Shown<QListWidget>(kListBox)->item(1)->isSelected());
    EXPECT_EQ(Shown<QListWidget>(kCheckList)->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(Shown<QListWidget>(kCheckList)->item(0)->checkState(), Qt::Unchecked);
    auto* shownView = Shown<QTreeWidget>(kListView);
    EXPECT_EQ(shownView->headerItem()->text(1), "Value");
    EXPECT_EQ(shownView->columnWidth(0), 50);
    EXPECT_EQ(shownView->topLevelItem(1)->text(1), "20");
    EXPECT_TRUE(shownView->topLevelItem(1)->isSelected());
    auto* shownTree = Shown<QTreeWidget>(kTree);
    // Fatal, since the next lines dereference the first top-level item. Leaf is not counted, as it
    // hangs under Root.
    ASSERT_EQ(shownTree->topLevelItemCount(), 1);
    EXPECT_TRUE(shownTree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(shownTree->currentItem()->text(0), "Leaf");
    EXPECT_EQ(Shown<QLineEdit>(kNumber)->text(), "7");
    EXPECT_EQ(Shown<QTabBar>(kTabs)->count(), 2);
    EXPECT_EQ(Shown<QTabBar>(kTabs)->currentIndex(), 1);
    EXPECT_EQ(Shown<QScrollBar>(kScroll)->maximum(), 200);
    EXPECT_EQ(Shown<QScrollBar>(kScroll)->value(), 120);
    EXPECT_FALSE(Shown<QPushButton>(kHidden)->isVisible());
    EXPECT_FALSE(Shown<QPushButton>(kDisabled)->isEnabled());
    EXPECT_TRUE(Shown<QPushButton>(kIdOk)->isDefault());

    // Changes after the first showing show too.
    Model<ComboBox>(kList)->DeleteString(0);
    Model<EditControl>(kEdit)->SetReadOnly(true);
    dialog.GetControl(kDisabled)->Enable(true);
    dialog.GetControl(kDisabled)->SetText("On");
    backend->Flush();
    EXPECT_EQ(Shown<QComboBox>(kList)->count(), 2);
    EXPECT_EQ(Shown<QComboBox>(kList)->currentText(), "Gamma");
    EXPECT_TRUE(Shown<QLineEdit>(kEdit)->isReadOnly());
    EXPECT_EQ(Shown<QPushButton>(kDisabled)->text(), "On");
}

TEST_F(QtControlMirrorsTest, WhatTheUserDoesBecomesTheControlsNotifications) {
    for (const char* item : {"Alpha", "Beta", "Gamma"}) {
        Model<ComboBox>(kList)->AddString(item);
        Model<ListBox>(kListBox)->AddString(item);
        Model<CheckListBox>(kCheckList)->AddString(item);
    }
    auto* view = Model<ListView>(kListView);
    view->InsertColumn(0, ListView::Column{"Name"});
    view->InsertItem(0, "R1");
    view->InsertItem(1, "R2");
    auto* tree = Model<TreeView>(kTree);
    const TreeItem first = tree->InsertItem("First");
    const TreeItem second = tree->InsertItem("Second");
    Model<UpDown>(kSpin)->SetRange(0, 50);
    Model<UpDown>(kSpin)->SetPosition(7);
    // Empties the field after the up-down has filled it with 7, so that the typing below starts
    // from nothing: "4x" must leave "4" and not "74".
    Model<EditControl>(kNumber)->SetText("");
    // The rows must be in the widgets and laid out before the clicks below can ask where they are.
    Settle();

    // Clicks the viewport and not the list, because the rows are drawn there and visualItemRect()
    // is given in its coordinates.
    const auto clickRow = [this](uint32_t id, int row) {
        auto* list = Shown<QListWidget>(id);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    // Serves the list view and the tree alike, since both are shown by a QTreeWidget. The row
    // counts top-level items only.
    const auto clickTreeItem = [this](uint32_t id, int row) {
        auto* shown = Shown<QTreeWidget>(id);
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {},
                          shown->visualItemRect(shown->topLevelItem(row)).center());
    };
    // The input to make, the exact notices expected in their order, and a check of the state
    // afterwards.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Notice> heard;
        std::function<bool()> modelAfter;
    };
    // The cases run in order on one dialog, so each starts from what the earlier ones left. The
    // combo box has nothing chosen at first, so one Down key takes it to item 0.
    const Case cases[] = {
        {"typing into an edit field",
         [this] { QTest::keyClicks(Shown<QLineEdit>(kEdit), "ab"); },
         {{kEdit, kNotifyEditChange}, {kEdit, kNotifyEditChange}},
         [this] {
             // One change notice for each character, so two for "ab". Typing also marks the field
             // as modified.
             return Model<EditControl>(kEdit)->Text() == "ab" &&
                    Model<EditControl>(kEdit)->IsModified();
         }},
        {"typing letters into a number field",
         [this] { QTest::keyClicks(Shown<QLineEdit>(kNumber), "4x"); },
         {{kNumber, kNotifyEditChange}},
         [this] {
             // The field refuses the letter, so "4x" gives one notice for the 4 and none for the
             // x, and the model and the widget agree on "4".
             return Model<EditControl>(kNumber)->Text() == "4" &&
                    Shown<QLineEdit>(kNumber)->text() == "4";
         }},
        {"clicking a check box",
         [this] {
             // Aims at the box near the left edge, since a click in the empty part behind the
             // label would not count.
             auto* box = Shown<QCheckBox>(kCheck);
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
         },
         {{kCheck, kNotifyClicked}},
         [this] { return Model<ButtonControl>(kCheck)->Check() == 1; }},
        {"clicking the other radio button of a group",
         [this] {
             // Both are clicked in turn. The second click must clear the first button in the model
             // and on screen, yet that button sends no further notice for being cleared.
             for (uint32_t id : {kRadioOne, kRadioTwo}) {
                 auto* radio = Shown<QRadioButton>(id);
                 QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
             }
         },
         {{kRadioOne, kNotifyClicked}, {kRadioTwo, kNotifyClicked}},
         [this] {
             return Model<ButtonControl>(kRadioOne)->Check() == 0 &&
                    !Shown<QRadioButton>(kRadioOne)->isChecked();
         }},
        {"choosing in a drop-down list by key",
         [this] { QTest::keyClick(Shown<QComboBox>(kList), Qt::Key_Down); },
         {{kList, kNotifyComboSelChange}},
         [this] { return Model<ComboBox>(kList)->CurSel() == 0; }},
        {"clicking a list item",
         [&] { clickRow(kListBox, 2); },
         {{kListBox, kNotifyListSelChange}},
         [this] { return Model<ListBox>(kListBox)->CurSel() == 2; }},
        {"ticking a check list item with the space bar",
         [&] {
             // The click only chooses the row, and the space bar then ticks it, so the selection
             // notice comes before the check notice.
             clickRow(kCheckList, 1);
             QTest::keyClick(Shown<QListWidget>(kCheckList), Qt::Key_Space);
         },
         {{kCheckList, kNotifyListSelChange}, {kCheckList, kNotifyCheckChange}},
         [this] { return Model<CheckListBox>(kCheckList)->GetCheck(1) == 1; }},
        {"clicking a list view row",
         [&] { clickTreeItem(kListView, 1); },
         {{kListView, kNotifyListViewItemChanged}, {kListView, kNotifyListViewItemChanged}},
         [this] { return Model<ListView>(kListView)->IsSelected(1); }},
        {"clicking a tree item",
         [&] { clickTreeItem(kTree, 1); },
         {{kTree, kNotifyTreeSelChanged}, {kTree, kNotifyTreeClick}},
         [=, this] { return Model<TreeView>(kTree)->Selected() == second && first != second; }},
        {"pressing the up arrow of an up-down control",
         [this] {
             // The up arrow is the first of the control's two kinds of step. Its delta notice
             // comes before the field's change notice.
             QTest::mouseClick(Shown<QWidget>(kSpin)->findChildren<QToolButton*>().at(0),
                               Qt::LeftButton);
         },
         {{kSpin, kNotifyUpDownDeltaPos}, {kNumber, kNotifyEditChange}},
         [this] {
             // The step starts from the stored position, 7 + 1 = 8, although the field was left
             // showing "4" by the earlier typing case.
             return Model<UpDown>(kSpin)->Position() == 8 &&
                    Shown<QLineEdit>(kNumber)->text() == "8";
         }},
        {"choosing a tab",
         [this] {
             // The changing notice comes before the changed one, so a dialog hears of the switch
             // before it is made.
             auto* tabs = Shown<QTabBar>(kTabs);
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
         },
         {{kTabs, kNotifyTabSelChanging}, {kTabs, kNotifyTabSelChanged}},
         [this] { return Model<TabControl>(kTabs)->Selected() == 1; }},
        {"clicking a scroll bar's arrow",
         [this] {
             // Three pixels in from the right end lies on the arrow for the next line. The dialog
             // only records the scroll message, so this case expects nothing of the model.
             auto* bar = Shown<QScrollBar>(kScroll);
             QTest::mouseClick(bar, Qt::LeftButton, {},
                               QPoint(bar->width() - 3, bar->height() / 2));
         },
         {{kMsgHScroll, kScrollLineDown}},
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared right before the act, so that neither the setup nor the case before can add to
        // the list.
        dialog.notices.clear();
        c.act();
        Settle();
        EXPECT_EQ(dialog.notices, c.heard) << c.what;
        EXPECT_TRUE(c.modelAfter()) << c.what;
    }

    // OK ends the dialog, which takes its window down.
    QTest::mouseClick(Shown<QPushButton>(kIdOk), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(dialog.Exists());
    // The result stays readable after the dialog has ended.
    EXPECT_EQ(dialog.Result(), kIdOk);
}

TEST_F(QtControlMirrorsTest, AClickedCellOfAGridListViewIsChosenAndADoubleClickedOneEditedForTheDialog) {
    auto* view = Model<ListView>(kListView);
    view->InsertColumn(0, ListView::Column{"Name"});
    view->InsertColumn(1, ListView::Column{"Value"});
    for (const char* row : {"R1", "R2"}) {
        // InsertItem at Count() appends and returns the new row, whose second column is then
        // filled: rows 0 and 1 both hold "20".
        view->SetItemText(view->InsertItem(view->Count(), row), 1, "20");
    }
    view->AddExtendedStyle(ListView::kExEditCells);
    Settle();
    auto* shown = Shown<QTreeWidget>(kListView);
    // The rectangle of one cell, row 1 and column 1, because the column that is hit decides which
    // cell is chosen and edited.
    const QRect cell = shown->visualRect(shown->model()->index(1, 1));
    // A double click as the window system gives it: a click, then the double click.
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    // A single click chooses the cell's column; only the double click opens the editor.
    EXPECT_EQ(view->FocusedSubItem(), 1);
    QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    EXPECT_EQ(view->EditingItem(), 1);
    EXPECT_EQ(view->EditingSubItem(), 1);
    auto* editor = shown->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Cleared once the editor is open, so the list below holds only what ending the edit sends.
    dialog.notices.clear();
    // Selects the old text, so that typing replaces it and does not add to "20".
    editor->selectAll();
    QTest::keyClicks(editor, "25");
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    // Return ends the edit only: the dialog's default button stays unpressed.
    EXPECT_EQ(dialog.notices, (std::vector<Notice>{{kListView, kNotifyListViewEndLabelEdit}}));
    EXPECT_TRUE(dialog.Exists());
    // -1 means that no edit is going on. What was edited stays available through the Edited calls,
    // for the dialog to take up or leave.
    EXPECT_EQ(view->EditingItem(), -1);
    EXPECT_EQ(view->EditedSubItem(), 1);
    EXPECT_EQ(view->EditedLabel(), std::optional<std::string>("25"));
    // The cell keeps the model's text until the dialog takes the new one.
    EXPECT_EQ(shown->topLevelItem(1)->text(1), "20");
}

TEST_F(QtControlMirrorsTest, DialogKeysAreTheFrameworksAndQtNeverEndsTheDialogItself) {
    // Esc in a field is the dialog's Cancel, carried out by the framework.
    QTest::keyClick(Shown<QLineEdit>(kEdit), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(dialog.Exists());
    EXPECT_EQ(dialog.Result(), kIdCancel);
    // A dialog that refuses to close stays: Qt's own close only asks.
    RecordingDialog stubborn;
    ASSERT_TRUE(stubborn.CreateModeless());
    Settle();
    auto* again = WidgetOf<QDialog>(stubborn);
    ASSERT_NE(again, nullptr);
    // This is how the dialog refuses: the window's close is treated as Cancel, and a disabled
    // Cancel button stops it.
    stubborn.GetControl(kIdCancel)->Enable(false);
    again->close();
    Settle();
    // Both must hold: a dialog that lives on in the framework with its window gone could no longer
    // be reached by the user.
    EXPECT_TRUE(stubborn.Exists());
    EXPECT_TRUE(again->isVisible());
    // The fixture destroys only its own dialog, so this one is taken down here.
    stubborn.Destroy();
}

// A property sheet is a native dialog too: its tabs choose the page that shows.
TEST(QtPropertySheetTest, TheTabsShowTheChosenPageAndTypedTextReachesItsPage) {
    // Declared first, so that the backend outlives the resources, the pages and the sheet.
    qttest::QtBackendScope scope;
    test::ScopedResourceModule pages(R"(
DIALOG 501 0 0 150 80
    CAPTION "General"
    STYLE CHILD
    EDIT 601 4 4 60 12
END
DIALOG 502 0 0 150 80
    CAPTION "Colours"
    STYLE CHILD
    CHECKBOX 602 4 4 60 12 "Grid"
END
)");
    // The sheet is given the addresses of the pages, which are declared before it and so outlive
    // it.
    PropertyPage general(501);
    PropertyPage colours(502);
    PropertySheet sheet("Options");
    sheet.AddPage(&general);
    sheet.AddPage(&colours);
    ASSERT_TRUE(sheet.CreateModeless());
    scope.backend->Settle();

    auto* shown = qobject_cast<QDialog*>(scope.backend->WidgetOf(sheet));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), "Options");
    auto* tabs =
        qobject_cast<QTabBar*>(scope.backend->WidgetOf(*sheet.GetControl(PropertySheet::kTabsId)));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "Colours");
    QWidget* first = scope.backend->WidgetOf(general);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Typed into the first page and not settled separately: the text must have reached the page by
    // the time the tab change has been handled.
    QTest::keyClicks(qobject_cast<QLineEdit*>(scope.backend->WidgetOf(*general.GetControl(601))),
                     "Board 7");

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    scope.backend->Settle();
    EXPECT_EQ(sheet.ActiveIndex(), 1);
    EXPECT_FALSE(first->isVisible());
    // Looked up only after its tab was chosen, so nothing is assumed about a page's widget before
    // the page first shows.
    QWidget* second = scope.backend->WidgetOf(colours);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    // Read while the page is hidden: changing the tab must not lose what was typed there.
    EXPECT_EQ(general.ItemText(601), "Board 7");
    sheet.Destroy();
}

}  // namespace
