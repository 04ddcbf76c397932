// The schematic main frame over the shipped resource module, headless, with a settings file of
// its own: its bars and what start-up shows of them, the saved bar state, the ortho mode, the
// custom tools, and the commands it takes and ignores or leaves to the application.
#include "Sch/frame/SchMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/frame/SchCommandTables.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/ToolBar.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/CommandNames.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace test {
namespace {

// VisibleBars walks this array, so the expected lists in the tests must name their bars in the
// same order. 59393 belongs to this list, but not to the six bars whose saved state start-up asks
// for.
constexpr uint32_t kAllBars[] = {32817, 32818, 32819, 32820, 32821, 32896, 59393};

// An application that notes the commands that reach it.
class NotingApp : public AApp {
public:
    NotingApp() {
        // Each handler captures its own copy of the id, because the loop variable is gone when the
        // command arrives. The order in reached is therefore the order of execution.
        for (uint32_t id : {32853u, 32871u, 33001u}) {
            MapCommand(id, [this, id] { reached.push_back(id); });
        }
    }
    int32_t GetProductCode() const override { return kSchematicViewer; }
    std::vector<uint32_t> reached;
};

// The frame made over a settings file that starts with the text.
class SchFrameScene {
public:
    // The text lands right behind the section header. A bare key such as "CurrentOrthoMode=3" thus
    // belongs to [Selvane], while a text that opens with a header of its own leaves that section
    // empty. The file is written before it is opened, and the frame is made last, when the globals
    // it may read are in place.
    explicit SchFrameScene(const std::string& settingsText) : previousIni_(TheIniFile) {
        plat::TheMessageQueue().Reset();
        tmp_.WriteFile("prog/Selvane.INI", "[Selvane]\n" + settingsText);
        ini_.OpenIn("Ombrix", "Selvane", tmp_.Folder("prog").string(),
                    tmp_.Folder("cwd").string(), true);
        // Set before the frame is made, so that settings read through the global come from the
        // temporary file.
        TheIniFile = &ini_;
        app.SetProfilePath((tmp_.Root() / "prog/Selvane.INI").string());
        frame = std::make_unique<SchMainFrame>();
    }
    // A test may have closed the frame already, so Destroy runs only on one that still exists. The
    // frame goes while the application and settings file are alive, and the global pointer is put
    // back before ini_ is destroyed.
    ~SchFrameScene() {
        if (frame->Exists()) {
            frame->Destroy();
        }
        frame.reset();
        ResetShellGlobals();
        TheIniFile = previousIni_;
    }

    // Kept apart from the constructor so that a test can assert the result. The application learns
    // of the frame only after its creation succeeded.
    bool Create() {
        if (!frame->Create(nullptr, {0, 0, 1000, 700}, false)) {
            return false;
        }
        app.SetMainFrame(frame.get());
        return true;
    }
    std::vector<uint32_t> VisibleBars() const {
        std::vector<uint32_t> visible;
        for (uint32_t id : kAllBars) {
            if (frame->IsBarVisible(id)) {
                visible.push_back(id);
            }
        }
        return visible;
    }
    // Reads the file on disk and not ini_, so a test sees only what has really been written.
    std::string Settings() const { return ReadFileText(tmp_.Root() / "prog/Selvane.INI"); }
    // Routes straight to Execute with no Update before it, so a command runs even where its update
    // rule would disable it. The result tells whether the command was handled.
    bool Execute(uint32_t id) {
        return frame->RouteCommand(id, plat::CommandTarget::Route::Execute, nullptr);
    }

    // The order of the members counts: the module, the settings, the scripted boxes and the
    // backend are constructed before the application and the frame, and destroyed after them.
    ScopedBuiltResourceModule module{"Selvane"};
    ScopedTempConfig tmp_;
    IniFile ini_;
    IniFile* previousIni_;
    ScriptedMessageBoxes boxes;
    plat::HeadlessBackend backend;
    NotingApp app;
    std::unique_ptr<SchMainFrame> frame;
};

// A saved bar state of the bars with the docking side of each; the standard toolbar saved at
// the bottom.
std::string SavedBarState(const std::vector<uint32_t>& bars) {
    // The text opens with its own section, and the bars are numbered from 0. For {32817, 32818} it
    // gives Bars=2, then Toolbars-Bar0 with BarID=32817 and Toolbars-Bar1 with BarID=32818. An
    // empty list leaves just the summary with Bars=0.
    std::string text = "[Toolbars-Summary]\nBars=" + std::to_string(bars.size()) + "\n";
    for (size_t i = 0; i < bars.size(); ++i) {
        // Start-up without a saved state docks the standard toolbar at the top, so finding it at
        // the bottom proves that the state was taken.
        const int32_t side = bars[i] == 32817 ? static_cast<int32_t>(plat::DockSide::Bottom)
                                              : static_cast<int32_t>(plat::DockSide::Top);
        text += "[Toolbars-Bar" + std::to_string(i) + "]\nBarID=" + std::to_string(bars[i]) +
                "\nVisible=1\nDocking=" + std::to_string(side) + "\n";
    }
    return text;
}

// The settings hold nothing but an empty section, so this shows the defaults. All seven bars must
// exist even though four of them are hidden, since later commands show them.
TEST(SchMainFrameCreateTest, StartUpShowsOnlyTheStandardToolbarTheStatusLineAndThePrompt) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    SchMainFrame& frame = *scene.frame;
    for (uint32_t id : kAllBars) {
        EXPECT_NE(frame.FindBar(id), nullptr) << id;
    }
    EXPECT_EQ(scene.VisibleBars(), (std::vector<uint32_t>{32817, 32821, 59393}));
    EXPECT_EQ(frame.FindBar(32817)->Text(), LoadResString(19113));
    EXPECT_EQ(frame.FindBar(32818)->Text(), LoadResString(19115));
    EXPECT_EQ(frame.FindBar(32896)->Text(), LoadResString(14482));
    EXPECT_EQ(frame.GetPromptBar()->GetPrompt(), LoadResString(3000));
    EXPECT_NE(frame.GetFindErrorsDialog(), nullptr);
    EXPECT_EQ(frame.GetCurrentToolCommand(), 32798);
    // The editing buttons of the standard toolbar are gone; the others stay.
    auto& standard = static_cast<plat::ToolBar&>(*frame.FindBar(32817));
    // An index of -1 means that the toolbar holds no button of that command, which is stronger
    // than a disabled or hidden button.
    for (uint32_t id : SchHiddenStandardButtons()) {
        EXPECT_EQ(standard.ButtonIndex(id), -1) << id;
    }
    // Guards against a toolbar that lost all its buttons, which would also pass the loop above.
    EXPECT_GE(standard.ButtonIndex(32769), 0);
    // The status line's controls the viewer does without are hidden.
    StatusLine* status = frame.GetStatusLine();
    ASSERT_NE(status, nullptr);
    for (uint32_t id : {1002u, 1011u, 1004u, 1010u, 1007u}) {
        ASSERT_NE(status->GetControl(id), nullptr) << id;
        EXPECT_FALSE(status->GetControl(id)->IsVisible()) << id;
    }
    // The default keys reach both tables.
    ASSERT_NE(TheKeybdMgr, nullptr);
    struct Binding {
        uint32_t key;
        uint32_t modifiers;
        uint32_t command;
    };
    // The commands come from both the lower and the upper id range. The modifiers are part of the
    // match: 'O' is looked up with Ctrl and 'L' with Shift, while 'S' and 'B' stand alone.
    const Binding bindings[] = {
        {'S', 0, 32798},     {'O', KeyInfo::kCtrl, 32769},    {'L', KeyInfo::kShift, 33005},
        {0x21, KeyInfo::kCtrl, 33020}, {'B', 0, 33021},   {0xBD, 0, 33027},
    };
    for (const Binding& b : bindings) {
        KeyInfo key;
        key.key = b.key;
        key.modifiers = b.modifiers;
        // Cleared for each key, so that a lookup that reports success without writing a command
        // fails the comparison below.
        uint32_t command = 0;
        EXPECT_TRUE(TheKeybdMgr->LookupKeystroke(key, command)) << b.key;
        EXPECT_EQ(command, b.command) << b.key;
    }
    EXPECT_EQ(scene.boxes.Count(), 0u);
}

// Each case runs in a scene of its own and checks the completeness test together with its effect,
// the side on which the standard toolbar ends up.
TEST(SchMainFrameCreateTest, TheSavedBarStateIsTakenOnlyWhenAllSixBarsAreInIt) {
    const std::vector<uint32_t> six = {32817, 32818, 32819, 32820, 32821, 32896};
    struct Case {
        std::vector<uint32_t> saved;
        bool taken;
    };
    // The second case lacks 32896. The third has six entries, but 59393 stands in place of 32821,
    // so the right number of bars is not enough: each of the six ids must be there.
    const Case cases[] = {
        {six, true},
        {{32817, 32818, 32819, 32820, 32821}, false},
        {{32817, 32818, 32819, 32820, 32896, 59393}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SchFrameScene scene(SavedBarState(c.saved));
        ASSERT_TRUE(scene.Create());
        EXPECT_EQ(IsBarStateComplete("Toolbars", six), c.taken) << c.saved.size();
        EXPECT_EQ(scene.frame->FindBar(32817)->Side(),
                  c.taken ? plat::DockSide::Bottom : plat::DockSide::Top)
            << c.saved.size();
        // Whatever was saved visible, start-up hides the same bars.
        EXPECT_EQ(scene.VisibleBars(), (std::vector<uint32_t>{32817, 32821, 59393}));
    }
}

// The ortho mode is a static member that outlives every frame, so it is set by hand around the two
// scenes to tell a value read from the file from one left over.
TEST(SchMainFrameCreateTest, ClosingSavesTheBarsAndTheOrthoModeForTheNextStart) {
    SchMainFrame::CurrentOrthoMode = 0;
    std::string saved;
    {
        // The first scene must end before the second begins, because both install themselves in
        // the same shell globals. The saved text is kept outside the block for that reason.
        SchFrameScene scene("");
        ASSERT_TRUE(scene.Create());
        scene.frame->FindBar(32817)->Dock(plat::DockSide::Left);
        // Changed after creation, since creating the frame may take a mode from the settings.
        SchMainFrame::CurrentOrthoMode = 4;
        scene.frame->Send(plat::kMsgClose);
        EXPECT_FALSE(scene.frame->Exists());
        saved = scene.Settings();
    }
    // Bars=6 shows that six of the seven bars are counted in the saved state; 59393 is not one of
    // the ids it needs.
    for (const char* key : {"[Toolbars-Summary]", "Bars=6", "CurrentOrthoMode=4"}) {
        EXPECT_NE(saved.find(key), std::string::npos) << key << "\n" << saved;
    }
    // Back to 0, so the 4 expected at the end can only come from the saved text.
    SchMainFrame::CurrentOrthoMode = 0;
    // The scene writes this header itself, so the saved one is cut out to avoid having it twice.
    // The assertion must come first, because erase throws when given npos as its position.
    const size_t section = saved.find("[Selvane]\n");
    ASSERT_NE(section, std::string::npos);
    saved.erase(section, std::string("[Selvane]\n").size());
    SchFrameScene again(saved);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.frame->FindBar(32817)->Side(), plat::DockSide::Left);
    EXPECT_EQ(SchMainFrame::CurrentOrthoMode, 4);
}

// The same close message is sent twice. During the preview the frame survives and no bar state is
// written; once the flag is off, the message destroys the frame.
TEST(SchMainFrameCreateTest, ClosingDuringThePrintPreviewClosesOnlyThePreview) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    scene.frame->SetInPrintPreview(true);
    scene.frame->Send(plat::kMsgClose);
    EXPECT_TRUE(scene.frame->Exists());
    EXPECT_EQ(scene.Settings().find("[Toolbars-Summary]"), std::string::npos);
    scene.frame->SetInPrintPreview(false);
    scene.frame->Send(plat::kMsgClose);
    EXPECT_FALSE(scene.frame->Exists());
}

// The mode is preset to 2, and no accepted case expects 2, so a 2 afterwards means that the text
// was refused and the old mode kept. "3" gives 3, but "3x" leaves 2: the whole text must be a
// number.
TEST(SchMainFrameCreateTest, OnlyOrthoModesFromZeroToSevenOtherThanFiveAndSixAreTaken) {
    const std::pair<const char*, int32_t> cases[] = {
        {"0", 0}, {"3", 3}, {"7", 7}, {"5", 2}, {"6", 2},
        {"-1", 2}, {"8", 2}, {"x", 2}, {"3x", 2},
    };
    for (const auto& [text, expected] : cases) {
        // Must precede the scene, whose Create reads the setting; set later, it would overwrite
        // the result under test.
        SchMainFrame::CurrentOrthoMode = 2;
        SchFrameScene scene(std::string("CurrentOrthoMode=") + text + "\n");
        ASSERT_TRUE(scene.Create());
        EXPECT_EQ(SchMainFrame::CurrentOrthoMode, expected) << text;
    }
    // The static mode would otherwise carry the last case's value into the tests that follow.
    SchMainFrame::CurrentOrthoMode = 0;
}

// Works on the command tables and their names alone, so the resource module is loaded without a
// scene or a frame.
TEST(SchMainFrameCommandTest, EveryCommandHasARealNameOfItsOwn) {
    ScopedBuiltResourceModule module("Selvane");
    ExpectEveryCommandNamedOnce(kSchMenuCommands, kSchMenuCommandNames, kSchKeyCommands,
                                kSchKeyCommandNames);
}

// Being handled is not enough here: the application, the message boxes, the current tool and the
// visible bars are checked afterwards to show that no command left a trace.
TEST(SchMainFrameCommandTest, TheEightyTwoEditingCommandsAreHandledAndDoNothing) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    EXPECT_EQ(CountSchEditorCommands(), 82u);
    size_t handled = 0;
    // The walk must find as many commands as the count above reports, so an editing command with
    // an id outside this range would make the two numbers differ.
    for (uint32_t id = 32768; id <= 33100; ++id) {
        if (!IsSchEditorCommand(id)) {
            continue;
        }
        EXPECT_TRUE(scene.Execute(id)) << id;
        handled += 1;
    }
    EXPECT_EQ(handled, 82u);
    EXPECT_TRUE(scene.app.reached.empty());
    EXPECT_EQ(scene.boxes.Count(), 0u);
    EXPECT_EQ(scene.frame->GetCurrentToolCommand(), 32798);
    EXPECT_EQ(scene.VisibleBars(), (std::vector<uint32_t>{32817, 32821, 59393}));
}

TEST(SchMainFrameCommandTest, PassedOnCommandsReachTheApplicationWhereNothingHappens) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    // Routed as an enabled command is (without a design the rule disables them).
    for (uint32_t id : {32853u, 32871u, 33001u}) {
        // The frame swallows editing commands, so a passed-on command that was also listed as one
        // would never reach the application.
        EXPECT_FALSE(IsSchEditorCommand(id));
        scene.Execute(id);
    }
    EXPECT_EQ(scene.app.reached, (std::vector<uint32_t>{32853, 32871, 33001}));
    EXPECT_EQ(scene.boxes.Count(), 0u);
}

// The design's rules, its net classes, its information and the configure dialog open over the
// current design.
TEST(SchMainFrameCommandTest, DesignRulesNetClassesInfoAndConfigureOpenTheirDialogs) {
    // Installed before the schematic and the frame, so that a dialog opened by either is recorded
    // too; the count of four below then also proves that their creation opens none.
    test::ScriptedDialogs dialogs;
    test::NewSchematic schematic;
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    EXPECT_TRUE(scene.Execute(32851));
    EXPECT_TRUE(scene.Execute(32852));
    EXPECT_TRUE(scene.Execute(32776));
    SchCfMgr config;
    // The manager is a local object held by a global pointer, so the previous one is remembered
    // and put back right after the command.
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    EXPECT_TRUE(scene.Execute(32844));
    // Restored before the assertion below, which leaves the test on failure and would otherwise
    // let the global point at a destroyed object.
    SetConfigMgr(previous);
    ASSERT_EQ(dialogs.Count(), 4u);
    // The runs are listed in the order of the commands: 32851 opens 217, 32852 opens 249, 32776
    // opens 311 and 32844 opens 662.
    EXPECT_EQ(dialogs.Runs()[0].templateId, 217u);
    EXPECT_EQ(dialogs.Runs()[1].templateId, 249u);
    EXPECT_EQ(dialogs.Runs()[2].templateId, 311u);
    EXPECT_EQ(dialogs.Runs()[3].templateId, 662u);
    EXPECT_FALSE(schematic.design->IsModified());
}

// Headless, the selection mask takes its default button: the mask is written back.
TEST(SchMainFrameCommandTest, TheSelectionMaskCommandRunsTheMaskDialog) {
    test::ScriptedDialogs dialogs;
    test::NewSchematic schematic;
    test::ScopedSchEnvironment environment;
    // Switched off beforehand, so that the 1 expected at the end shows that the dialog wrote its
    // mask back.
    environment.environment.SetBlockLayer(3, 0);
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    EXPECT_TRUE(scene.Execute(32843));
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(dialogs.Runs()[0].templateId, 636u);
    EXPECT_EQ(environment.environment.GetBlockLayer(3), 1);
}

// 32818 and 32896 start hidden and 59393 starts visible, so the toggle is tried in both
// directions. The check mark must follow the new state: a bar that was visible ends up unchecked.
TEST(SchMainFrameCommandTest, BarCommandsShowAndHideTheirBar) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    for (uint32_t id : {32818u, 32896u, 59393u}) {
        const bool was = scene.frame->IsBarVisible(id);
        EXPECT_TRUE(scene.Execute(id));
        EXPECT_NE(scene.frame->IsBarVisible(id), was) << id;
        plat::CommandUi ui(id);
        scene.frame->RouteCommand(id, plat::CommandTarget::Route::Update, &ui);
        EXPECT_EQ(ui.Check(), was ? 0 : 1) << id;
    }
    // The result is the visibility before the call, not the success of it: the visible bar gives
    // true while being hidden, then false while being shown again. An id without a bar gives
    // false.
    EXPECT_TRUE(scene.frame->ShowToolBar(32817, false));
    EXPECT_FALSE(scene.frame->ShowToolBar(32817, true));
    EXPECT_FALSE(scene.frame->ShowToolBar(12345, true));
}

// The gap at Tool02 is deliberate. The command is 39000 plus the tool's number, so the tools get
// 39001 and 39003, while their buttons stand side by side at positions 0 and 1.
TEST(SchMainFrameCommandTest, CustomToolsFillTheirBarAndMenuAndTheirCommandsDoNothing) {
    SchFrameScene scene("[Custom Tools]\nTool01 Menu=Diff\nTool03 Menu=Report\n");
    ASSERT_TRUE(scene.Create());
    SchMainFrame& frame = *scene.frame;
    EXPECT_EQ(frame.CountCustomTools(), 2);
    auto& bar = static_cast<plat::ToolBar&>(*frame.FindBar(32819));
    ASSERT_EQ(bar.ButtonCount(), 2u);
    EXPECT_EQ(bar.ButtonAt(0).commandId, 39001u);
    EXPECT_EQ(bar.ButtonAt(1).commandId, 39003u);
    // Custom tools start hidden; the bar command may show them.
    EXPECT_FALSE(frame.IsBarVisible(32819));
    plat::CommandUi barUi(32819);
    frame.RouteCommand(32819, plat::CommandTarget::Route::Update, &barUi);
    EXPECT_TRUE(barUi.IsEnabled());

    plat::CommandUi defined(39003);
    frame.RouteCommand(39003, plat::CommandTarget::Route::Update, &defined);
    EXPECT_TRUE(defined.IsEnabled());
    // The text comes from the settings. A missing text turns into an empty string, which fails the
    // comparison without throwing.
    EXPECT_EQ(defined.Text().value_or(""), "Report");
    plat::CommandUi undefined(39002);
    frame.RouteCommand(39002, plat::CommandTarget::Route::Update, &undefined);
    EXPECT_FALSE(undefined.IsEnabled());

    // The custom tools menu gains a separator and the two tools, once.
    for (int pass = 0; pass < 2; ++pass) {
        // The menu is filled by the update of 32877, so the update must be routed before the menu
        // is searched.
        plat::CommandUi menuUi(32877);
        frame.RouteCommand(32877, plat::CommandTarget::Route::Update, &menuUi);
    }
    size_t position = 0;
    plat::Menu* menu = frame.MenuBar()->FindMenuOf(32877, &position);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->FindCommand(39001), nullptr);
    EXPECT_NE(menu->FindCommand(39003), nullptr);
    EXPECT_EQ(menu->FindCommand(39002), nullptr);

    // Handled by the frame itself, so nothing may arrive at the application.
    EXPECT_TRUE(scene.Execute(39001));
    EXPECT_TRUE(scene.app.reached.empty());
    EXPECT_EQ(scene.boxes.Count(), 0u);
}

// The counterpart of the test above: with no tool defined, the command that would show the bar is
// disabled, since the bar would be empty.
TEST(SchMainFrameCommandTest, WithoutCustomToolsTheirBarIsEmptyAndItsCommandDisabled) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    EXPECT_EQ(static_cast<plat::ToolBar&>(*scene.frame->FindBar(32819)).ButtonCount(), 0u);
    plat::CommandUi ui(32819);
    scene.frame->RouteCommand(32819, plat::CommandTarget::Route::Update, &ui);
    EXPECT_FALSE(ui.IsEnabled());
}

TEST(SchMainFrameCommandTest, SheetStepCommandsPostTheStepMessage) {
    SchFrameScene scene("");
    ASSERT_TRUE(scene.Create());
    // Drops whatever the creation of the frame posted, so that only the messages of the two
    // commands are read.
    plat::TheMessageQueue().Reset();
    EXPECT_TRUE(scene.Execute(33004));
    EXPECT_TRUE(scene.Execute(33005));
    std::vector<int64_t> steps;
    while (std::optional<plat::Message> message = plat::TheMessageQueue().TakeNext()) {
        // Other messages may share the queue, so only step messages addressed to this frame count.
        // 33004 must give the next step and 33005 the previous one, in that order.
        if (message->target == scene.frame->Id() && message->id == SchMainFrame::kMsgStepSheet) {
            steps.push_back(static_cast<int64_t>(message->first));
        }
    }
    EXPECT_EQ(steps, (std::vector<int64_t>{SchMainFrame::kStepNext, SchMainFrame::kStepPrevious}));
}

}  // namespace
}  // namespace test
