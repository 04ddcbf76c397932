// Dialogs built from templates: controls by id, notifications, keys, and modal runs that a
// script, a fixed answer or the default button ends.
#include "platform/framework/Dialog.h"

#include <gtest/gtest.h>

#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Input.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/TabControl.h"
#include "platform/framework/TreeView.h"
#include "platform/framework/UnansweredDialogs.h"
#include "platform/framework/UpDown.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using namespace plat;

const char* const kTemplates = R"(
DIALOG 300 10 20 200 120
    CAPTION "Options"
    STATIC 0 4 4 40 8 "Name:"
    EDIT 1001 50 4 80 12 TABSTOP
    COMBOBOX 1002 50 20 80 60 DROPDOWN SORT TABSTOP
    COMBOBOX 1003 50 36 80 60 DROPDOWNLIST
    LISTBOX 1004 4 50 60 40 MULTIPLE
    CHECKLIST 1005 70 50 60 40
    CHECKBOX 1006 140 4 50 10 "Grid"
    THREESTATE 1007 140 16 50 10 "Snap"
    RADIOBUTTON 1008 140 28 50 10 "Mils" GROUP
    RADIOBUTTON 1009 140 40 50 10 "Inches"
    RADIOBUTTON 1010 140 52 50 10 "Metres" GROUP
    EDIT 1011 140 64 30 12 NUMBER
    UPDOWN 1012 170 64 10 12 SETBUDDYINT
    LISTVIEW 1013 4 92 100 24 REPORT
    TREEVIEW 1014 110 92 40 24
    TABS 1015 150 92 40 10 "One|Two|Three"
    EDIT 1016 0 0 10 10 HIDDEN DISABLED
    PUSHBUTTON 1 140 104 25 12 "OK" TABSTOP
    PUSHBUTTON 2 170 104 25 12 "Cancel" DEFAULT TABSTOP
END
DIALOG 301 0 0 100 50
    CAPTION "Plain"
    EDIT 1001 4 4 50 12 TABSTOP
    PUSHBUTTON 1 4 30 40 12 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 50 30 40 12 "Cancel" TABSTOP
END
)";

// Records every command that reaches it; OK keeps the dialog open while refuseOk is set.
class RecordingDialog : public Dialog {
public:
    using Dialog::Dialog;
    struct Notice {
        uint32_t id;
        int32_t code;
        int64_t extra;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
    std::string nameAtOk;
    bool refuseOk = false;
    int64_t answer = 0;  // what notifications answer
    int32_t inits = 0;

protected:
    bool OnInitDialog() override {
        ++inits;
        SetItemText(1001, "board");
        return true;
    }
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override {
        notices.push_back({id, code, extra});
        if (id == kIdOk || id == kIdCancel) {
            return Dialog::OnCommand(id, code, extra);
        }
        return answer;
    }
    void OnOK() override {
        nameAtOk = ItemText(1001);
        if (!refuseOk) {
            Dialog::OnOK();
        }
    }
};

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        TheMessageQueue().Reset();
        ResetHeadlessInput();
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 900, 700}, true));
    }
    void TearDown() override {
        owner.Destroy();
        ResetHeadlessInput();
        TheMessageQueue().Reset();
    }
    HeadlessBackend backend;
    test::ScopedResourceModule module{kTemplates};
    Window owner;
};

TEST_F(DialogTest, ControlsOfTheTemplateAreMadeWithTheirKindsPlacesAndStyles) {
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    EXPECT_EQ(dialog.Text(), "Options");
    EXPECT_EQ(dialog.inits, 1);
    // 8 points: 6 by 13 pixels a character, so x units are 1.5 pixels and y units 1.625.
    EXPECT_EQ(dialog.GetRect(), (Rect{115, 133, 415, 328}));
    EXPECT_EQ(dialog.GetControl(1001)->GetRect(), (Rect{75, 7, 195, 26}));
    const struct {
        uint32_t id;
        ControlKind kind;
    } kinds[] = {{1001, ControlKind::Edit},       {1002, ControlKind::ComboBox},
                 {1004, ControlKind::ListBox},    {1005, ControlKind::CheckList},
                 {1007, ControlKind::ThreeState}, {1012, ControlKind::UpDown},
                 {1013, ControlKind::ListView},   {1014, ControlKind::TreeView},
                 {1015, ControlKind::Tabs},       {2, ControlKind::PushButton}};
    for (const auto& k : kinds) {
        ASSERT_NE(dialog.GetControl(k.id), nullptr) << k.id;
        EXPECT_EQ(dialog.GetControl(k.id)->Kind(), k.kind) << k.id;
    }
    EXPECT_EQ(dialog.GetControl(999), nullptr);
    EXPECT_EQ(dialog.ItemText(1001), "board");          // filled by OnInitDialog
    EXPECT_EQ(FocusWindow(), dialog.GetControl(1001));  // the first tab stop
    EXPECT_FALSE(dialog.GetControl(1016)->IsVisible());
    EXPECT_FALSE(dialog.GetControl(1016)->IsEnabled());
    EXPECT_EQ(dialog.DefaultButton(), kIdCancel);
    EXPECT_EQ(dialog.GetControlAs<TabControl>(1015)->Count(), 3);
    EXPECT_EQ(dialog.GetControlAs<TabControl>(1015)->Title(2), "Three");
    EXPECT_NE(dialog.GetControlAs<ComboBox>(1002)->EditPart(), nullptr);
    EXPECT_EQ(dialog.GetControlAs<ComboBox>(1003)->EditPart(), nullptr);
    dialog.EndDialog(0);  // a modeless dialog goes
    EXPECT_FALSE(dialog.Exists());
}

TEST_F(DialogTest, ItemsAndStatesAreFilledAndReadById) {
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    auto* sorted = dialog.GetControlAs<ComboBox>(1002);
    for (const char* text : {"Pin10", "pin2", "Alpha", "PIN1"}) {
        sorted->AddString(text);
    }
    EXPECT_EQ(sorted->ItemText(0), "Alpha");
    EXPECT_EQ(sorted->ItemText(2),
              "Pin10");  // plain order ignoring case; natural order is the shell's
    EXPECT_EQ(sorted->FindStringExact(-1, "PIN2"), 3);
    EXPECT_EQ(sorted->FindString(1, "pin"), 2);  // after the start item
    EXPECT_EQ(sorted->FindString(3, "al"), 0);   // wrapping round
    EXPECT_EQ(sorted->SelectString(-1, "pin1"), 1);
    EXPECT_EQ(sorted->Text(), "PIN1");
    EXPECT_FALSE(sorted->SetCurSel(-1));
    EXPECT_EQ(sorted->CurSel(), -1);
    EXPECT_EQ(sorted->DeleteString(7), -1);
    EXPECT_EQ(sorted->DeleteString(0), 3);

    auto* list = dialog.GetControlAs<ComboBox>(1003);
    list->AddString("Top");
    list->AddString("Bottom");
    list->SetText("Bottom");  // a drop-down list selects the item
    EXPECT_EQ(list->CurSel(), 1);
    EXPECT_EQ(dialog.ItemText(1003), "Bottom");

    auto* multi = dialog.GetControlAs<ListBox>(1004);
    for (const char* text : {"a", "b", "c", "d"}) {
        multi->AddString(text);
    }
    EXPECT_TRUE(multi->SelectRange(1, 2, true));
    EXPECT_TRUE(multi->SetSel(3, true));
    EXPECT_EQ(multi->SelectedItems(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(multi->SetCurSel(0));  // single selection only
    multi->SetSel(-1, false);
    EXPECT_EQ(multi->SelCount(), 0);
    EXPECT_TRUE(multi->SetTopIndex(1));
    EXPECT_EQ(multi->ItemRect(2), (Rect{0, 16, 90, 32}));
    EXPECT_EQ(multi->ItemRect(4), (Rect{}));
    EXPECT_TRUE(multi->SetItemData(2, 77));
    EXPECT_EQ(multi->ItemData(2), 77);

    auto* checks = dialog.GetControlAs<CheckListBox>(1005);
    checks->AddString("Top");
    EXPECT_TRUE(checks->SetCheck(0, 2));
    EXPECT_EQ(checks->GetCheck(0), 2);
    EXPECT_FALSE(checks->SetCheck(0, 3));

    auto* three = dialog.GetControlAs<ButtonControl>(1007);
    auto* box = dialog.GetControlAs<ButtonControl>(1006);
    three->SetCheck(2);
    box->SetCheck(2);  // a plain box has no third state
    EXPECT_EQ(three->Check(), 2);
    EXPECT_EQ(box->Check(), 1);

    auto* view = dialog.GetControlAs<ListView>(1013);
    view->InsertColumn(0, {"Name", ListView::Align::Left, 80});
    view->InsertColumn(1, {"Layer", ListView::Align::Right, 40});
    EXPECT_EQ(view->InsertItem(99, "U1"), 0);
    EXPECT_EQ(view->InsertItem(0, "R7"), 0);
    EXPECT_TRUE(view->SetItemText(1, 1, "Top"));
    EXPECT_FALSE(view->SetItemText(1, 2, "beyond the columns"));
    EXPECT_EQ(view->ItemText(1, 1), "Top");
    EXPECT_EQ(view->ItemText(1, 0), "U1");
    EXPECT_EQ(view->FindItem(-1, "u", false), 1);
    EXPECT_EQ(view->FindItem(1, "u1", true), -1);
    // Cells are edited in place only in a list view of editable cells; an edit follows its
    // item when rows come and go, and goes with it.
    EXPECT_FALSE(view->EditCell(1, 1));
    view->AddExtendedStyle(ListView::kExEditCells);
    EXPECT_FALSE(view->EditCell(1, 2));
    EXPECT_FALSE(view->EditCell(2, 1));
    ASSERT_TRUE(view->EditCell(1, 1));
    view->InsertItem(0, "C3");
    EXPECT_EQ(view->EditingItem(), 2);
    EXPECT_EQ(view->EditingSubItem(), 1);
    view->DeleteItem(2);
    EXPECT_EQ(view->EditingItem(), -1);

    auto* tree = dialog.GetControlAs<TreeView>(1014);
    const TreeItem nets = tree->InsertItem("Nets");
    const TreeItem gnd = tree->InsertItem("GND", nets);
    const TreeItem agnd = tree->InsertItem("AGND", nets, kTreeSort);
    EXPECT_EQ(tree->ChildrenOf(nets), (std::vector<TreeItem>{agnd, gnd}));
    EXPECT_EQ(tree->InsertItem("x", 12345), kTreeNone);
    tree->Select(gnd);
    EXPECT_TRUE(tree->DeleteItem(nets));
    EXPECT_EQ(tree->Selected(), kTreeNone);
    EXPECT_EQ(tree->Count(), 0u);
    dialog.Destroy();
}

TEST_F(DialogTest, NotificationsReachTheDialogWithTheControlIdAndCode) {
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    dialog.notices.clear();
    using N = RecordingDialog::Notice;

    dialog.TypeInto(1001, "pcb");
    EXPECT_TRUE(dialog.GetControlAs<EditControl>(1001)->IsModified());
    auto* combo = dialog.GetControlAs<ComboBox>(1002);
    combo->AddString("10 mil");
    combo->DropDown();
    combo->Choose(0);
    combo->TypeText("25 mil");
    EXPECT_EQ(combo->Text(), "25 mil");
    auto* checks = dialog.GetControlAs<CheckListBox>(1005);
    checks->AddString("a");
    checks->AddString("b");
    checks->ToggleCheck(1);
    dialog.GetControlAs<ListView>(1013)->InsertItem(0, "U1");
    dialog.GetControlAs<ListView>(1013)->DoubleClick(0);
    const TreeItem root = dialog.GetControlAs<TreeView>(1014)->InsertItem("root");
    dialog.GetControlAs<TreeView>(1014)->Click(root);
    dialog.GetControlAs<TabControl>(1015)->Choose(2);
    EXPECT_EQ(dialog.notices, (std::vector<N>{{1001, kNotifyEditChange, 0},
                                              {1002, kNotifyComboDropDown, 0},
                                              {1002, kNotifyComboSelChange, 0},
                                              {1002, kNotifyComboSelEndOk, 0},
                                              {1002, kNotifyComboCloseUp, 0},
                                              {1002, kNotifyComboEditChange, 0},
                                              {1005, kNotifyCheckChange, 1},
                                              {1013, kNotifyListViewItemChanged, 0},  // focused
                                              {1013, kNotifyListViewItemChanged, 0},  // selected
                                              {1013, kNotifyListViewItemActivate, 0},
                                              {1014, kNotifyTreeSelChanged, root},
                                              {1015, kNotifyTabSelChanging, 0},
                                              {1015, kNotifyTabSelChanged, 0}}));
    EXPECT_EQ(checks->GetCheck(1), 1);

    // The focus leaving an edit field is told; a program's text is a change but no edit.
    SetFocus(dialog.GetControl(1001));
    dialog.notices.clear();
    SetFocus(dialog.GetControl(1004));
    dialog.SetItemText(1001, "new");
    EXPECT_FALSE(dialog.GetControlAs<EditControl>(1001)->IsModified());
    EXPECT_EQ(dialog.notices, (std::vector<N>{{1001, kNotifyEditKillFocus, 0},
                                              {1004, kNotifyListSetFocus, 0},
                                              {1001, kNotifyEditChange, 0}}));

    // A disabled control tells nothing.
    dialog.notices.clear();
    dialog.GetControl(1006)->Enable(false);
    EXPECT_FALSE(dialog.Click(1006));
    EXPECT_TRUE(dialog.notices.empty());
    dialog.Destroy();
}

TEST_F(DialogTest, ButtonsStepTheirStatesAndRadioButtonsClearTheirGroup) {
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    auto check = [&](uint32_t id) { return dialog.GetControlAs<ButtonControl>(id)->Check(); };
    dialog.Click(1007);
    dialog.Click(1007);
    EXPECT_EQ(check(1007), 2);
    dialog.Click(1007);
    EXPECT_EQ(check(1007), 0);
    dialog.Click(1010);  // its own group
    dialog.Click(1008);
    dialog.Click(1009);
    EXPECT_EQ(check(1008), 0);
    EXPECT_EQ(check(1009), 1);
    EXPECT_EQ(check(1010), 1);
    dialog.Destroy();
}

TEST_F(DialogTest, AnUpDownStepMovesItsBuddyUnlessTheDialogKeepsThePosition) {
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    auto* spin = dialog.GetControlAs<UpDown>(1012);
    spin->SetRange(-10, 10);
    spin->Step(3);
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(dialog.ItemText(1011), "3");
    spin->Step(-20);
    EXPECT_EQ(spin->Position(), -10);
    dialog.answer = 1;
    dialog.notices.clear();
    spin->Step(1);
    EXPECT_EQ(spin->Position(), -10);
    EXPECT_EQ(dialog.notices,
              (std::vector<RecordingDialog::Notice>{{1012, kNotifyUpDownDeltaPos, 1}}));
    dialog.Destroy();
}

TEST_F(DialogTest, AScriptFillsAndReadsControlsAndPressesOkOrCancel) {
    test::ScriptedDialogs scripts;
    const struct {
        uint32_t button;
        int32_t result;
        const char* nameAtOk;
    } cases[] = {{kIdOk, 1, "via script"}, {kIdCancel, 2, ""}};
    for (const auto& c : cases) {
        std::string seen;
        scripts.On(300, [&](Dialog& d) {
            seen = d.ItemText(1001);
            EXPECT_FALSE(owner.IsEnabled());  // the owner waits
            d.SetItemText(1001, "via script");
            d.Click(c.button);
        });
        RecordingDialog dialog(300);
        EXPECT_EQ(dialog.RunModal(&owner), c.result);
        EXPECT_EQ(seen, "board");
        EXPECT_EQ(dialog.nameAtOk, c.nameAtOk);
        EXPECT_FALSE(dialog.Exists());
        EXPECT_TRUE(owner.IsEnabled());
    }
    ASSERT_EQ(scripts.Count(), 2u);
    EXPECT_EQ(scripts.Runs()[0].caption, "Options");

    // A fixed answer presses its button; an answer without a button ends the run with it.
    scripts.Answer(301, 1);
    RecordingDialog plain(301);
    EXPECT_EQ(plain.RunModal(&owner), 1);
    EXPECT_EQ(plain.nameAtOk, "board");
    scripts.Answer(301, 1099);
    EXPECT_EQ(RecordingDialog(301).RunModal(&owner), 1099);
}

TEST_F(DialogTest, WithoutAScriptTheDefaultButtonIsTakenAndReported) {
    RecordingDialog plain(301);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plain.RunModal(&owner), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Plain: dialog 301 takes button 1\n");
    EXPECT_EQ(plain.nameAtOk, "board");

    RecordingDialog options(300);  // its default button is Cancel
    testing::internal::CaptureStderr();
    EXPECT_EQ(options.RunModal(&owner), 2);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(UnansweredDialogCount(), 0);

    // An OK that refuses the input cannot hang the run: it ends cancelled, and headless that
    // is a command nobody could answer.
    RecordingDialog refusing(301);
    refusing.refuseOk = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(refusing.RunModal(&owner), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Plain: not carried out: "),
              std::string::npos);
    EXPECT_EQ(UnansweredDialogCount(), 1);

    // Where a script answers, a refused default is the script's business.
    test::ScriptedDialogs scripts;
    RecordingDialog scripted(301);
    scripted.refuseOk = true;
    EXPECT_EQ(scripted.RunModal(&owner), 2);
    EXPECT_EQ(UnansweredDialogCount(), 1);
    ResetUnansweredDialogs();

    EXPECT_EQ(RecordingDialog(999).RunModal(&owner), -1);  // no such template
}

// Headless, a file dialog takes the name it proposes in its folder; one that proposes no usable
// name is not answered and is counted.
TEST(HeadlessFileDialogTest, TakesTheProposedNameOrSaysWhyNot) {
    test::ScopedTempConfig folders;
    const std::string folder = folders.Root().string();
    folders.WriteFile("board.pcb", "x");
    const struct {
        bool open;
        std::string folder;
        std::string name;
        bool promptOverwrite;
        std::string takes;  // empty: not answered
    } cases[] = {
        {false, folder, "board.txt", true, folder + "/board.txt"},
        {false, folder + "/", "board.txt", false, folder + "/board.txt"},
        {false, folder, "/elsewhere/b.pcb", false, "/elsewhere/b.pcb"},
        {false, "", "b.pcb", false, "b.pcb"},
        {false, folder, "board.pcb", false, folder + "/board.pcb"},
        {false, folder, "board.pcb", true, ""},  // replacing it would need asking
        {false, folder, "", false, ""},
        {false, folder, "*.pcb", false, ""},
        {true, folder, "board.pcb", false, folder + "/board.pcb"},
        {true, folder, "missing.pcb", false, ""},
        {true, folder, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder + " | " + c.name);
        ResetUnansweredDialogs();
        FileDialogRequest request;
        request.open = c.open;
        request.mustExist = c.open;
        request.title = "Save As";
        request.initialFolder = c.folder;
        request.fileName = c.name;
        request.promptOverwrite = c.promptOverwrite;
        request.filterIndex = 2;
        testing::internal::CaptureStderr();
        const std::optional<FileDialogAnswer> answer = RunFileDialog(request);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.takes.empty()) {
            EXPECT_FALSE(answer.has_value());
            EXPECT_EQ(UnansweredDialogCount(), 1);
            EXPECT_EQ(said.rfind("Save As: not carried out: ", 0), 0u) << said;
        } else {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->paths, std::vector<std::string>{c.takes});
            EXPECT_EQ(answer->filterIndex, 2);
            EXPECT_EQ(UnansweredDialogCount(), 0);
        }
    }
    ResetUnansweredDialogs();
}

TEST_F(DialogTest, KeysPressTheDefaultButtonCancelAndMoveTheFocus) {
    test::ScriptedDialogs scripts;
    RecordingDialog first(301);
    first.refuseOk = true;  // so that the run ends only through Esc
    scripts.On(301, [this](Dialog& d) {
        EXPECT_EQ(FocusWindow(), d.GetControl(1001));
        backend.KeyDown(kKeyTab);    // to OK
        backend.KeyDown(kKeyEnter);  // presses the focused button
        backend.KeyDown(kKeyEscape);
    });
    EXPECT_EQ(first.RunModal(&owner), 2);
    EXPECT_EQ(first.nameAtOk, "board");  // Enter on the focused OK button reached OnOK

    scripts.On(301, [this](Dialog& d) {
        backend.Char('s');  // over the focused field's text, which the focus selected
        backend.Char('m');
        backend.KeyDown(kKeyEnter);  // the default button, OK
    });
    RecordingDialog second(301);
    EXPECT_EQ(second.RunModal(&owner), 1);
    EXPECT_EQ(second.nameAtOk, "sm");
}

TEST_F(DialogTest, TheShellsOwnControlsTakeOverTemplateControls) {
    // A combo box of the shell's kind that counts what it is told, in the template's place.
    struct CountingCombo : ComboBox {
        using ComboBox::ComboBox;
        int32_t creates = 0;
        int64_t DefaultMessage(const Message& m) override {
            creates += m.id == kMsgCreate ? 1 : 0;
            return ComboBox::DefaultMessage(m);
        }
    };
    RecordingDialog dialog(300);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    const Rect place = dialog.GetControl(1002)->GetRect();
    auto replacement = std::make_unique<CountingCombo>(1002, style::kDropDown);
    CountingCombo* combo = replacement.get();
    ASSERT_EQ(dialog.ReplaceControl(1002, std::move(replacement)), combo);
    EXPECT_EQ(dialog.GetControl(1002), combo);
    EXPECT_EQ(combo->GetRect(), place);
    EXPECT_EQ(combo->creates, 1);
    EXPECT_EQ(dialog.ReplaceControl(4242, std::make_unique<CountingCombo>(4242, 0)), nullptr);

    // A box that keeps its own order: numbers inside the texts compare by value.
    combo->SetAddPlacement([](const ItemControl& box, std::string_view text) {
        auto number = [](std::string_view t) { return std::stoi(std::string(t.substr(3))); };
        int32_t at = 0;
        while (at < box.Count() && number(box.ItemText(at)) < number(text)) {
            ++at;
        }
        return at;
    });
    for (const char* text : {"Pin10", "pin2", "PIN1"}) {
        combo->AddString(text);
    }
    EXPECT_EQ(combo->ItemText(0), "PIN1");
    EXPECT_EQ(combo->ItemText(1), "pin2");
    EXPECT_EQ(combo->ItemText(2), "Pin10");
    dialog.Destroy();
}

TEST_F(DialogTest, DialogUnitsFollowTheFontSize) {
    const struct {
        int32_t points;
        Rect pixels;
    } cases[] = {{8, {6, 13, 36, 39}}, {10, {8, 16, 48, 48}}, {6, {5, 10, 30, 30}}};
    for (const auto& c : cases) {
        EXPECT_EQ(DialogUnits(c.points).ToPixels({4, 8, 20, 16}), c.pixels) << c.points;
    }
}

TEST_F(DialogTest, ToolTipsShowTheirTextOrAskTheDialog) {
    struct TipDialog : Dialog {
        using Dialog::Dialog;
        bool OnToolTipText(const Window& tool, std::string& text) override {
            text = "asked for " + std::to_string(static_cast<const Control&>(tool).ControlId());
            return true;
        }
    };
    TipDialog dialog(301);
    ASSERT_TRUE(dialog.CreateModeless(&owner));
    dialog.ToolTips().AddTool(*dialog.GetControl(1), "Accept");
    dialog.ToolTips().AddTool(*dialog.GetControl(1001));
    EXPECT_EQ(dialog.ToolTips().Hover(*dialog.GetControl(1)), "Accept");
    EXPECT_EQ(dialog.ToolTips().Hover(*dialog.GetControl(1001)), "asked for 1001");
    EXPECT_EQ(dialog.ToolTips().Hover(*dialog.GetControl(2)), "");
    dialog.Destroy();
}

}  // namespace
