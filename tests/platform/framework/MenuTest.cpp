// Menus from resources changed at run time, their state at idle, popup menus with a scripted
// choice, and shortcut keys translated into commands routed in the framework's order.
#include "platform/framework/Menu.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/Input.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/StatusBar.h"
#include "tests/platform/framework/FrameworkFixture.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace {

using namespace fwtest;

const char* const kFrame = R"(
MENU 128
    POPUP "&File"
        ITEM 57601 "&Open..."
        SEPARATOR
        ITEM 57616 "Recent File" GRAYED
        SEPARATOR
        ITEM 57665 "E&xit"
    END
    POPUP "&Tools"
        ITEM 32900 "&Grid" CHECKED
    END
END
ACCELERATORS 128
    57601 O CTRL
    32900 G
    32901 F5 SHIFT
END
STRINGTABLE
    57601 "Opens a design\nOpen"
END
)";

class MenuTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ResetHeadlessInput();
        ASSERT_TRUE(main->LoadFrameResources(128));
        doc = Open("a.pcb");
        log.clear();
    }
    void TearDown() override {
        ResetHeadlessInput();
        FrameworkTest::TearDown();
    }
    Menu& Bar() { return *main->MenuBar(); }
    // One pass of the application's loop: its idle work, then the backend has nothing more.
    void Idle() { EXPECT_EQ(app.Run(backend), -1); }
    test::ScopedResourceModule module{kFrame};
    TestDocument* doc = nullptr;
};

TEST_F(MenuTest, MenusComeFromResourcesAndChangeAtRunTime) {
    ASSERT_EQ(Bar().Count(), 2u);
    Menu* file = Bar().Submenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Count(), 5u);
    EXPECT_FALSE(file->FindCommand(57616)->enabled);
    EXPECT_EQ(Bar().FindCommand(32900)->check, 1);
    EXPECT_EQ(LoadMenu(129), nullptr);

    // A recent-file list replaces its placeholder by one item per file.
    size_t at = 0;
    ASSERT_EQ(Bar().FindMenuOf(57616, &at), file);
    const uint64_t before = Bar().Revision();
    file->RemoveAt(at);
    file->InsertCommand(at, 57616, "&1 a.pcb");
    file->InsertCommand(at + 1, 57617, "&2 b.pcb");
    EXPECT_GT(Bar().Revision(), before);
    EXPECT_EQ(file->Item(at + 1).text, "&2 b.pcb");
    // A custom-tools menu at the end of a popup, and removed again.
    Menu* tools = Bar().Submenu(1);
    tools->AppendSeparator();
    tools->AppendCommand(39001, "Tool 1");
    EXPECT_TRUE(Bar().SetCommandText(39001, "Gerber viewer"));
    EXPECT_EQ(tools->Item(2).text, "Gerber viewer");
    EXPECT_TRUE(Bar().RemoveCommand(39001));
    EXPECT_FALSE(Bar().RemoveCommand(39001));
    EXPECT_EQ(tools->Count(), 2u);
}

// A backend rebuilds a shown menu bar only when its revision moves, so every change however
// deep must move the bar's, and a change to the same value must not.
TEST(MenuRevisionTest, AnyChangeDeepInTheTreeRaisesTheBarsRevision) {
    Menu bar;
    Menu* view = bar.AppendPopup("&View");
    Menu* zoom = view->AppendPopup("&Zoom");
    zoom->AppendCommand(100, "&In");
    zoom->AppendCommand(101, "&Out");
    Menu* later = nullptr;
    const struct {
        const char* what;
        std::function<void()> change;
        bool raises;
    } cases[] = {
        {"disable", [&] { bar.EnableCommand(100, false); }, true},
        {"disable again", [&] { bar.EnableCommand(100, false); }, false},
        {"check", [&] { bar.CheckCommand(101, 1); }, true},
        {"new text", [&] { bar.SetCommandText(101, "Zoom &out"); }, true},
        {"same text", [&] { bar.SetCommandText(101, "Zoom &out"); }, false},
        {"popup added deeper", [&] { later = zoom->AppendPopup("&Presets"); }, true},
        {"item in it", [&] { later->AppendCommand(102, "&Fit"); }, true},
        {"removed from it", [&] { bar.RemoveCommand(102); }, true},
        {"inner popup dropped", [&] { view->RemoveAt(0); }, true},
    };
    for (const auto& c : cases) {
        const uint64_t before = bar.Revision();
        const uint64_t viewBefore = view->Revision();
        c.change();
        EXPECT_EQ(bar.Revision() > before, c.raises) << c.what;
        EXPECT_EQ(view->Revision() > viewBefore, c.raises) << c.what;
        EXPECT_EQ(bar.Revision(), view->Revision()) << c.what;
    }
}

TEST_F(MenuTest, IdleUpdatesTheMenuBarThroughTheRoute) {
    bool grid = false;
    doc->MapCommand(32900, [&] { grid = !grid; });
    doc->MapUpdate(32900, [&](CommandUi& ui) {
        ui.SetCheck(grid ? 1 : 0);
        ui.SetText(grid ? "&Grid (on)" : "&Grid");
    });
    main->MapCommand(57601, [] {});
    // Idle runs the update: 57601 has a handler, the application takes 57665 (exit), the
    // recent file has none.
    Idle();
    EXPECT_TRUE(Bar().FindCommand(57601)->enabled);
    EXPECT_TRUE(Bar().FindCommand(57665)->enabled);
    EXPECT_FALSE(Bar().FindCommand(57616)->enabled);
    EXPECT_EQ(Bar().FindCommand(32900)->check, 0);

    main->Send(kMsgCommand, 32900);
    Idle();
    EXPECT_EQ(Bar().FindCommand(32900)->check, 1);
    EXPECT_EQ(Bar().FindCommand(32900)->text, "&Grid (on)");
    // Without the document's frame the command has no handler left.
    doc->OnCloseDocument();
    Idle();
    EXPECT_FALSE(Bar().FindCommand(32900)->enabled);
}

TEST_F(MenuTest, IdleWorksTheItemsOutOnlyWhenSomethingTheyReadMayHaveChanged) {
    int32_t asked = 0;
    doc->MapUpdate(32900, [&](CommandUi& ui) {
        ++asked;
        ui.SetCheck(0);
    });
    Idle();
    ASSERT_EQ(asked, 1);
    Idle();
    EXPECT_EQ(asked, 1);
    // A message handled, and a change the queue is told of, make the next idle look again; a
    // message that changes nothing by itself does not.
    constexpr uint32_t kQuiet = 0xC123;
    TheMessageQueue().SetQuiet(kQuiet);
    main->Send(kQuiet);
    Idle();
    EXPECT_EQ(asked, 1);
    main->Post(0xC124);
    Idle();
    EXPECT_EQ(asked, 2);
    TheMessageQueue().NoteChange();
    Idle();
    EXPECT_EQ(asked, 3);
    // Nobody sees the windows of a run without a display: nothing is worked out at idle.
    backend.SetWindowsUnseen();
    main->Post(0xC124);
    Idle();
    EXPECT_EQ(asked, 3);
}

TEST_F(MenuTest, APopupMenuSendsTheScriptedChoiceToItsOwner) {
    Menu popup;
    popup.AppendCommand(32900, "Grid");
    popup.AppendSeparator();
    popup.AppendCommand(32901, "Refused");
    doc->MapCommand(32900, [this] { log.push_back("grid"); });
    main->MapUpdate(32901, [](CommandUi& ui) { ui.Enable(false); });
    test::ScriptedPopupMenus choices{32900, 32901, 4242};
    View* view = ViewOf(doc);
    EXPECT_EQ(TrackPopupMenu(popup, {40, 50}, *view), 32900u);
    EXPECT_EQ(log, (std::vector<std::string>{"grid"}));
    EXPECT_EQ(TrackPopupMenu(popup, {40, 50}, *view), 0u);  // disabled by the frame's handler
    EXPECT_EQ(TrackPopupMenu(popup, {40, 50}, *view), 0u);  // not in the menu
    EXPECT_EQ(TrackPopupMenu(popup, {1, 2}, *view), 0u);    // nothing chosen
    ASSERT_EQ(choices.ShownMenus().size(), 4u);
    EXPECT_EQ(choices.ShownMenus()[0].texts, (std::vector<std::string>{"Grid", "-", "Refused"}));
    EXPECT_EQ(choices.ShownMenus()[1].enabled, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(choices.ShownMenus()[3].at, (Point{1, 2}));

    // Returning the choice instead of sending it.
    choices.Queue(32900);
    EXPECT_EQ(TrackPopupMenu(popup, {0, 0}, *view, false), 32900u);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MenuTest, HeadlessAPopupMenuChoosesNothing) {
    Menu popup;
    popup.AppendCommand(32900, "Grid");
    testing::internal::CaptureStderr();
    EXPECT_EQ(TrackPopupMenu(popup, {3, 4}, *main), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Popup menu of 1 items at 3,4: nothing chosen\n");
}

TEST_F(MenuTest, AShortcutBecomesACommandRoutedInTheFrameworksOrder) {
    TestView* view = ViewOf(doc);
    view->MapCommand(57601, [this] { log.push_back("view"); });
    doc->MapCommand(57601, [this] { log.push_back("document"); });
    main->MapCommand(57601, [this] { log.push_back("main"); });
    main->MapCommand(32900, [this] { log.push_back("grid"); });
    main->MapMessage(kMsgKeyDown, [this](const Message& m) {
        log.push_back("key " + std::to_string(m.first));
        return 0;
    });
    ASSERT_EQ(FocusWindow(), view);
    backend.KeyDown('O');  // without Ctrl: not a shortcut, the view gets the key
    backend.KeyUp('O');
    backend.KeyDown(kKeyControl);
    backend.KeyDown('O');
    backend.KeyUp(kKeyControl);
    backend.KeyDown('G');
    backend.KeyDown(kKeyF1 + 4);  // Shift+F5 is bound, F5 alone is not
    TheMessageQueue().Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"view", "grid"}));
    log.clear();

    // A shortcut whose command is disabled is taken and does nothing.
    doc->MapUpdate(32900, [](CommandUi& ui) { ui.Enable(false); });
    backend.KeyDown('G');
    TheMessageQueue().Pump();
    EXPECT_TRUE(log.empty());

    AcceleratorTable table;
    table.Set('Q', kModifierControl | kModifierShift, 5);
    EXPECT_EQ(table.Find('Q', kModifierControl | kModifierShift), 5u);
    EXPECT_FALSE(table.Find('Q', kModifierControl));
}

TEST_F(MenuTest, TheMessageBarShowsMenuPromptsAndTheIdleText) {
    struct Bar : StatusBar {};
    Bar status;
    ASSERT_TRUE(status.CreateStatusBar(*main));
    main->Send(kMsgMenuSelect, 57601);
    EXPECT_EQ(status.PaneAt(0).text, "Opens a design");
    main->Send(kMsgExitMenuLoop);
    EXPECT_EQ(status.PaneAt(0).text, MainFrame::kIdleMessage);
}

}  // namespace
