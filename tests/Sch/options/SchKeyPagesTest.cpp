// The schematic viewer's key bindings and its preferences sheet, in the started application:
// the two command groups and the default keys, the keyboard page's key edit, assigning and
// resetting, a key file chosen on the page or loaded directly that binds a key the view then
// runs, and the mouse page that stores its values on Cancel too.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/app/SchEnvironment.h"
#include "Sch/dialogs/KeyboardMouseSheet.h"
#include "Sch/frame/SchMainFrame.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/optiondialogs/KeybdPg.h"
#include "cmn/optiondialogs/MousePg.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/view/AView.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Input.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/TabControl.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

using Binding = KeyBinding;

// The bindings as a list that can be compared whole, which is how the tests show that a table was
// restored or left alone.
std::vector<Binding> AppKeys() {
    return test::BoundKeys(*TheKeybdMgr);
}

// Answers 0 for a keystroke that is not bound, which the tests use to show that a default key is
// gone.
uint32_t CommandOf(uint32_t key, uint32_t modifiers) {
    KeyInfo keystroke;
    keystroke.key = key;
    keystroke.modifiers = modifiers;
    uint32_t command = 0;
    return TheKeybdMgr->LookupKeystroke(keystroke, command) ? command : 0;
}

// Answers the key file dialog with one path, noting what it proposed.
class KeyFileAnswer : public plat::FileDialogPolicy {
public:
    // Puts itself in place as the file dialog policy and remembers the one before, which the
    // destructor restores. The object must therefore live until the page has asked for its file.
    explicit KeyFileAnswer(std::string path) : path_(std::move(path)) {
        previous_ = plat::SetFileDialogPolicy(this);
    }
    ~KeyFileAnswer() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        asked.push_back(request);
        return plat::FileDialogAnswer{{path_}, 1};
    }
    std::vector<plat::FileDialogRequest> asked;

private:
    std::string path_;
    plat::FileDialogPolicy* previous_ = nullptr;
};

// Each test runs against a started application, since the key manager, the main frame and the
// current view are needed together. Preferences opens the sheet by its menu command and a script
// works its pages; Press sends keys through the backend and the message queue. The tests then look
// at the key manager's table or at what the pressed key did.
class SchKeyPagesTest : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        // The key manager is checked only after InitInstance, and fatally, because the tests use
        // it without looking again.
        ASSERT_EQ(app_.InitInstance({}), 1);
        ASSERT_NE(TheKeybdMgr, nullptr);
    }
    void TearDown() override {
        // The application is shut before the base class takes down what it was started on, the
        // reverse of SetUp.
        Shut(app_);
        SchAppTest::TearDown();
    }
    // Runs the preferences command with a script for its sheet.
    void Preferences(ScriptedDialogs::Script script) {
        // The script has to be registered before the command is sent, because the command opens
        // the sheet.
        dialogs_.On(KeyboardMouseSheet::kTemplateId, std::move(script));
        app_.GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32847));
    }
    // Presses a key while the focus is on the window, with the modifiers held.
    void Press(plat::Window* window, int32_t key, std::initializer_list<int32_t> held = {}) {
        plat::SetFocus(window);
        for (int32_t modifier : held) {
            backend_.KeyDown(modifier);
        }
        // The modifiers are read as the key is handled.
        backend_.KeyDown(key);
        backend_.KeyUp(key);
        // The queue is emptied while the modifiers are still down. Releasing them first would turn
        // Ctrl+O into a plain O by the time the key is handled.
        plat::TheMessageQueue().Pump();
        for (int32_t modifier : held) {
            backend_.KeyUp(modifier);
        }
        plat::TheMessageQueue().Pump();
    }
    // A control that is missing counts as not enabled.
    static bool Enabled(plat::Dialog& sheet, uint32_t id) {
        return sheet.GetControl(id) != nullptr && sheet.GetControl(id)->IsEnabled();
    }
    static std::vector<std::string> Items(plat::Dialog& sheet, uint32_t id) {
        std::vector<std::string> items;
        auto* list = sheet.GetControlAs<plat::ListBox>(id);
        // A missing list gives an empty result, the same as a list without items.
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
            items.push_back(list->ItemText(i));
        }
        return items;
    }

    SchApp app_{SettingsFolder()};
    ScriptedDialogs dialogs_;
};

TEST_F(SchKeyPagesTest, TheDefaultKeysAreInstalledAtStartAndAgainAfterAResetFromThePage) {
    EXPECT_EQ(TheKeybdMgr->GroupCount(1), 48);
    EXPECT_EQ(TheKeybdMgr->GroupCount(2), 31);
    const std::vector<Binding> defaults = AppKeys();
    EXPECT_EQ(defaults.size(), 38u);
    EXPECT_EQ(CommandOf('O', KeyInfo::kCtrl), 32769u);
    EXPECT_EQ(CommandOf(0x74, KeyInfo::kShift), 57650u);
    EXPECT_EQ(CommandOf(0xBB, 0), 33026u);
    EXPECT_EQ(CommandOf('B', 0), 33021u);
    // One binding is added and one is cleared, so the reset has to take away the first and bring
    // back the second.
    TheKeybdMgr->AssignByName('K', 0, 3, "Extra");
    TheKeybdMgr->ClearEntry('O', 1);
    // Queued before the sheet opens, because the reset button asks for confirmation.
    boxes_.Queue(plat::MessageAnswer::Yes);
    Preferences([](plat::Dialog& sheet) {
        sheet.Click(KeyboardMappingPage::kResetAll);
        sheet.Click(1);
    });
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text, LoadResString(KeyboardMappingPage::kAskResetAll));
    EXPECT_EQ(AppKeys(), defaults);
    // The table alone is not enough: the name of the extra macro must be gone as well.
    EXPECT_EQ(TheKeybdMgr->MacroName(0), "");
}

TEST_F(SchKeyPagesTest, TheKeyEditShowsATypedKeystrokeAndAssignBindsItToTheChosenCommand) {
    std::vector<std::string> shown;
    // Starts as true, so that the check for false below can pass only if the script really read
    // the button.
    bool assignAfterUnnamed = true;
    Preferences([&](plat::Dialog& sheet) {
        auto* edit = sheet.GetControlAs<plat::EditControl>(KeyboardMappingPage::kKeyEdit);
        ASSERT_NE(edit, nullptr);
        // The Windows key has no name: nothing changes.
        Press(edit, 0x5B);
        shown.push_back(edit->Text());
        assignAfterUnnamed = Enabled(sheet, KeyboardMappingPage::kAssign);
        // kKeyF1 + 11 is F12. The expected text is put together from the resource names of the
        // modifiers, the function key prefix and "12".
        Press(edit, plat::kKeyF1 + 11, {plat::kKeyControl, plat::kKeyShift});
        shown.push_back(edit->Text());
        // Ctrl+O is bound already: the page says to what.
        Press(edit, 'O', {plat::kKeyControl});
        shown.push_back(edit->Text());
        shown.push_back(sheet.GetControl(KeyboardMappingPage::kBoundText)->Text());
        EXPECT_TRUE(sheet.GetControl(KeyboardMappingPage::kBoundText)->IsVisible());
        // Bound to the third menu command instead.
        sheet.GetControlAs<plat::ListBox>(KeyboardMappingPage::kEntryList)->Click(2);
        Press(edit, 'O', {plat::kKeyControl});
        sheet.Click(KeyboardMappingPage::kAssign);
        // The list is tested for items first, because front must not be called on an empty vector.
        // An empty text then fails the comparison below.
        shown.push_back(Items(sheet, KeyboardMappingPage::kKeyList).empty()
                            ? std::string()
                            : Items(sheet, KeyboardMappingPage::kKeyList).front());
        sheet.Click(2);
    });
    EXPECT_FALSE(assignAfterUnnamed);
    const std::string ctrl = LoadResString(14000);
    const std::vector<std::string> expected = {
        "", ctrl + LoadResString(14001) + LoadResString(14018) + "12", ctrl + "O",
        LoadResString(14201), ctrl + "O"};
    EXPECT_EQ(shown, expected);
    // Cancel keeps what the page bound.
    EXPECT_EQ(CommandOf('O', KeyInfo::kCtrl), 32773u);
}

TEST_F(SchKeyPagesTest, AKeyFileChosenOnThePageBindsF2AndTheViewRunsItsCommand) {
    // In place before the sheet opens, so that the key file button gets this path instead of a
    // real file dialog.
    KeyFileAnswer answer(std::string(ZENTOR_TEST_DATA) + "/keys/f2.key");
    std::string shownFile;
    Preferences([&](plat::Dialog& sheet) {
        sheet.Click(KeyboardMappingPage::kKeyFileButton);
        shownFile = sheet.GetControl(KeyboardMappingPage::kKeyFileName)->Text();
        sheet.Click(1);
    });
    ASSERT_EQ(answer.asked.size(), 1u);
    EXPECT_EQ(answer.asked[0].defaultExtension, "key");
    EXPECT_EQ(shownFile, std::string(ZENTOR_TEST_DATA) + "/keys/f2.key");
    EXPECT_EQ(boxes_.Count(), 0u);
    // The file replaced the whole table: the defaults are gone.
    ASSERT_EQ(AppKeys().size(), 1u);
    EXPECT_EQ(CommandOf('O', KeyInfo::kCtrl), 0u);
    ASSERT_NE(CurrentView, nullptr);
    SchEnvironment* environment = TheSchEnvironment();
    ASSERT_NE(environment, nullptr);
    // 33021 is the command that the default table gives to B. Here it must be reached through F2,
    // which is kKeyF1 + 1.
    EXPECT_EQ(CommandOf(plat::kKeyF1 + 1, 0), 33021u);
    const int32_t before = environment->GetBusEntryStyle();
    Press(CurrentView, plat::kKeyF1 + 1);
    // Checks that the command ran by its effect, without depending on which style comes next.
    EXPECT_NE(environment->GetBusEntryStyle(), before);
}

TEST_F(SchKeyPagesTest, AKeyDefinitionFileBindsF5ToAMenuCommandThatAnInjectedF5Runs) {
    // One number serves as the menu command the key is bound to and as the id of the bar it shows
    // or hides.
    constexpr uint32_t kStandardToolbar = 32817;
    SchMainFrame* frame = app_.GetSchMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(
        TheKeybdMgr->LoadKeyDefinitionFile(std::string(ZENTOR_TEST_DATA) + "/keys/f5-menu.key"));
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_EQ(CommandOf(plat::kKeyF1 + 4, 0), kStandardToolbar);
    ASSERT_NE(CurrentView, nullptr);
    const bool shown = frame->IsBarVisible(kStandardToolbar);
    Press(CurrentView, plat::kKeyF1 + 4);
    EXPECT_NE(frame->IsBarVisible(kStandardToolbar), shown);
    // A second press must bring the bar back to its first state, which shows that each press runs
    // the command once.
    Press(CurrentView, plat::kKeyF1 + 4);
    EXPECT_EQ(frame->IsBarVisible(kStandardToolbar), shown);
}

TEST_F(SchKeyPagesTest, AMacroKeyPlaysTheRecordedMacroOfItsName) {
    ASSERT_NE(TheEventRecorder, nullptr);
    const std::string path = TheEventRecorder->MakeEventFilePath("note");
    // The macros are the user's own files, wherever the program was started.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folders_.DataHome() / "zentor" / "macros");
    // The stream is a temporary, so it is closed at the end of this statement and the macro is
    // complete on disk before a key plays it.
    std::ofstream(path) << "Macro note\n  Message \"played\";\nEnd\n";
    ASSERT_TRUE(TheKeybdMgr->AssignByName('K', 0, 3, "note"));
    // The slot keeps the name it was first given.
    ASSERT_TRUE(TheKeybdMgr->AssignByName('L', 0, 3, "NOTE"));
    // L was bound with "NOTE" while the file was written for "note". Playing it shows that both
    // names share one slot, and that the first spelling leads to the file.
    Press(CurrentView, 'L');
    // Removed before the checks, so that a failed assertion does not leave the macro behind.
    std::remove(path.c_str());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text, "played");
}

TEST_F(SchKeyPagesTest, AKeyFileThatDoesNotExistIsReportedAndKeepsTheBindings) {
    KeyFileAnswer answer(std::string(ZENTOR_TEST_DATA) + "/keys/missing.key");
    const std::vector<Binding> before = AppKeys();
    Preferences([&](plat::Dialog& sheet) {
        sheet.Click(KeyboardMappingPage::kKeyFileButton);
        // The sheet is closed with OK after the failed load, so the old bindings must survive that
        // as well, not just a Cancel.
        sheet.Click(1);
    });
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("missing.key"), std::string::npos) << boxes_.Last().text;
    EXPECT_EQ(AppKeys(), before);
}

TEST_F(SchKeyPagesTest, TheMousePageStoresItsValuesWhenTheSheetIsCancelled) {
    ConfigMgr* config = GetConfigMgr();
    ASSERT_NE(config, nullptr);
    // Set to 0 first, so that the 1 found at the end must come from the page.
    config->SetFlag(MousePage::kSwapFlag, 0);
    Preferences([&](plat::Dialog& sheet) {
        auto* tabs = sheet.GetControlAs<plat::TabControl>(MorvelPropertySheet::kTabControlId);
        ASSERT_NE(tabs, nullptr);
        // The mouse page is the second tab, and its controls are looked up only after it has been
        // chosen.
        tabs->Choose(1);
        ASSERT_NE(sheet.GetControl(MousePage::kToleranceEdit), nullptr);
        // A negative value is typed on purpose: it is stored as -7, neither limited nor refused.
        sheet.GetControlAs<plat::EditControl>(MousePage::kToleranceEdit)->UserSetText("-7");
        sheet.GetControlAs<plat::ButtonControl>(MousePage::kSwapOn)->Click();
        sheet.Click(2);
    });
    EXPECT_EQ(config->GetInteger(MousePage::kToleranceInteger), -7);
    EXPECT_EQ(config->GetFlag(MousePage::kSwapFlag), 1);
}

}  // namespace
}  // namespace test
