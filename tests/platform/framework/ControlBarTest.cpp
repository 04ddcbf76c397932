// Control bars of the main frame: layout along the edges, status panes and toolbar buttons
// updated at idle, dialog bars, docking panels, floating.
#include <gtest/gtest.h>

#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/DialogBar.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Input.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/ToolBar.h"
#include "tests/platform/framework/FrameworkFixture.h"
#include "tests/support/ScopedResourceModule.h"

namespace {

using namespace fwtest;

const char* const kBars = R"(
TOOLBAR 128 16 15
    BUTTON 57600
    SEPARATOR
    BUTTON 32900
END
DIALOG 104 0 0 400 16
    EDIT 1000 0 2 40 12
    PUSHBUTTON 1002 44 2 30 12 "Abs"
    EDIT 1008 80 2 200 12 READONLY
END
TOOLBAR 148 16 15
    BUTTON 34077
    SEPARATOR
    BUTTON 34078
END
STRINGTABLE
    57600 "Makes a new design\nNew"
    34077 "Show the nets page\nNets"
    34078 "Show the components page\nComponents\nmore"
END
)";

template <class Bar>
class Mapped2 : public Mapped<Bar> {
public:
    using Window::MapMessage;
};

class ControlBarTest : public FrameworkTest {
protected:
    void Idle() { EXPECT_EQ(app.Run(backend), -1); }
    test::ScopedResourceModule module{kBars};
};

TEST_F(ControlBarTest, BarsTakeStripsInTheirOrderAndChildrenFillTheRest) {
    ToolBar tools;
    StatusBar status;
    DockPanel panel;
    ASSERT_TRUE(tools.CreateToolBar(*main, 128));
    ASSERT_TRUE(status.CreateStatusBar(*main, 20));
    ASSERT_TRUE(panel.CreateBar(*main, DockSide::Left, 150));
    Window content;
    ASSERT_TRUE(content.Create(main.get(), {}, true));
    panel.SetContent(&content);
    EXPECT_EQ(tools.GetRect(), (Rect{0, 0, 800, 23}));
    EXPECT_EQ(status.GetRect(), (Rect{0, 580, 800, 600}));
    EXPECT_EQ(panel.GetRect(), (Rect{0, 23, 150, 580}));
    EXPECT_EQ(content.Parent(), &panel);
    EXPECT_EQ(content.GetRect(), (Rect{0, 0, 150, 557}));
    EXPECT_EQ(main->ChildAreaRect(), (Rect{150, 23, 800, 580}));

    // A maximised child frame fills the area the bars leave; documents open inside it.
    TestDocument* doc = Open("a.pcb");
    EXPECT_EQ(FrameOf(doc)->GetRect().left, 150);
    FrameOf(doc)->Show(kShowMaximized);
    EXPECT_EQ(FrameOf(doc)->GetRect(), main->ChildAreaRect());

    // Hiding, resizing and floating lay the frame out again.
    tools.Show(kShowHide);
    panel.SetThickness(100);
    main->SetRect({0, 0, 1000, 700});
    EXPECT_EQ(panel.GetRect(), (Rect{0, 0, 100, 680}));
    EXPECT_EQ(content.GetRect(), (Rect{0, 0, 100, 680}));
    panel.Float({300, 300, 500, 600});
    EXPECT_EQ(panel.Parent(), nullptr);
    EXPECT_EQ(main->ChildAreaRect(), (Rect{0, 0, 1000, 680}));
    EXPECT_EQ(FrameOf(doc)->GetRect(), main->ChildAreaRect());
    panel.Dock(DockSide::Right);
    EXPECT_EQ(panel.Parent(), main.get());
    EXPECT_EQ(panel.GetRect(), (Rect{900, 0, 1000, 680}));
}

// A floating panel shown with both top corners of its content off every monitor docks at the
// left; one with a corner on any monitor floats on.
TEST_F(ControlBarTest, AFloatingPanelShownOffEveryMonitorDocksAtTheLeft) {
    DockPanel panel;
    ASSERT_TRUE(panel.CreateBar(*main, DockSide::Left, 150));
    Window content;
    ASSERT_TRUE(content.Create(main.get(), {}, true));
    panel.SetContent(&content);
    SetMonitors({{0, 0, 1000, 800}, {1000, 0, 2000, 800}});
    struct Case {
        Rect at;
        bool docks;
    };
    const Case cases[] = {
        {{1500, 100, 1700, 400}, false},  // on the second monitor
        {{900, 100, 1100, 400}, false},   // across the two
        {{-150, 100, 50, 400}, false},    // the top right corner on the first
        {{2100, 100, 2300, 400}, true},   // right of both
        {{200, -500, 400, -100}, true},   // above both
    };
    for (const Case& c : cases) {
        panel.Float(c.at);
        panel.Show(kShowHide);
        panel.Show(kShow);
        EXPECT_EQ(panel.Side(), c.docks ? DockSide::Left : DockSide::Floating) << c.at.left;
        // Hidden, nothing docks.
        panel.Float(c.at);
        panel.Show(kShowHide);
        EXPECT_TRUE(panel.IsFloating());
    }
}

TEST_F(ControlBarTest, StatusPanesAndToolbarButtonsFollowTheirUpdateHandlersAtIdle) {
    StatusBar status;
    ToolBar tools;
    ASSERT_TRUE(status.CreateStatusBar(*main));
    ASSERT_TRUE(tools.CreateToolBar(*main, 128));
    status.SetPanes({{0, -1, {}, true}, {33001, 100, "x", true}, {33002, 60, "kept", true}});
    EXPECT_EQ(status.PaneRect(0), (Rect{0, 0, 640, 20}));
    EXPECT_EQ(status.PaneRect(2), (Rect{740, 0, 800, 20}));
    int32_t layer = 1;
    app.MapUpdate(33001, [&](CommandUi& ui) {
        ui.SetText("Layer " + std::to_string(layer));
        ui.Enable(layer < 3);
    });
    TestDocument* doc = Open("a.pcb");
    bool grid = true;
    doc->MapCommand(32900, [&] { grid = !grid; });
    doc->MapUpdate(32900, [&](CommandUi& ui) { ui.SetCheck(grid); });
    Idle();
    EXPECT_EQ(status.PaneAt(1).text, "Layer 1");
    EXPECT_EQ(status.PaneAt(2).text, "kept");  // no handler: left as it is
    EXPECT_FALSE(tools.ButtonAt(0).enabled);   // 57600: nobody takes it
    EXPECT_TRUE(tools.ButtonAt(2).enabled);
    EXPECT_EQ(tools.ButtonAt(2).check, 1);
    EXPECT_EQ(tools.ButtonAt(2).image, 1);
    EXPECT_EQ(tools.ButtonTip(57600), "New");

    layer = 3;
    EXPECT_FALSE(tools.Press(57600));
    EXPECT_TRUE(tools.Press(32900));  // routed through the frame to the document
    Idle();
    EXPECT_EQ(status.PaneAt(1).text, "Layer 3");
    EXPECT_FALSE(status.PaneAt(1).enabled);
    EXPECT_EQ(tools.ButtonAt(2).check, 0);
    main->SetMessageText("Pick a point");
    EXPECT_EQ(status.PaneAt(0).text, "Pick a point");
}

// A button taken off leaves the others their images in the strip, and no separator beside
// another or at an end of the bar.
TEST_F(ControlBarTest, ButtonsTakenOffLeaveTheOthersTheirImages) {
    using Shown = std::vector<std::pair<uint32_t, int32_t>>;  // command and image
    struct Case {
        std::vector<uint32_t> removed;
        Shown shown;
    };
    const Case cases[] = {
        {{1}, {{2, 1}, {0, -1}, {3, 2}, {0, -1}, {4, 3}, {0, -1}, {5, 4}}},
        {{2}, {{1, 0}, {0, -1}, {3, 2}, {0, -1}, {4, 3}, {0, -1}, {5, 4}}},
        {{3}, {{1, 0}, {2, 1}, {0, -1}, {4, 3}, {0, -1}, {5, 4}}},
        {{4}, {{1, 0}, {2, 1}, {0, -1}, {3, 2}, {0, -1}, {5, 4}}},
        {{5}, {{1, 0}, {2, 1}, {0, -1}, {3, 2}, {0, -1}, {4, 3}}},
        {{1, 2, 9}, {{3, 2}, {0, -1}, {4, 3}, {0, -1}, {5, 4}}},
    };
    for (const Case& c : cases) {
        ToolBar tools;
        tools.SetButtons({1, 2, 0, 3, 0, 4, 0, 5});
        for (uint32_t id : c.removed) {
            tools.RemoveButton(id);
        }
        Shown shown;
        for (size_t i = 0; i < tools.ButtonCount(); ++i) {
            shown.emplace_back(tools.ButtonAt(i).commandId, tools.ButtonAt(i).image);
        }
        EXPECT_EQ(shown, c.shown) << c.removed.front();
    }
}

TEST_F(ControlBarTest, ADialogBarAsksItsOwnHandlersFirstThenTheFrame) {
    Mapped2<DialogBar> bar;
    ASSERT_TRUE(bar.CreateDialogBar(*main, 104));
    EXPECT_EQ(bar.GetRect(), (Rect{0, 574, 800, 600}));  // 16 units high
    EXPECT_EQ(bar.GetControl(1002)->GetRect(), (Rect{66, 3, 111, 23}));
    // Controls with an update handler follow it; the rest keep their state.
    bar.MapUpdate(1008, [](CommandUi& ui) { ui.SetText("Select an object"); });
    main->MapUpdate(1002, [](CommandUi& ui) {
        ui.Enable(false);
        ui.SetText("Rel");
    });
    bar.GetControlAs<EditControl>(1000)->SetText("12.5");
    Idle();
    EXPECT_EQ(bar.GetControl(1008)->Text(), "Select an object");
    EXPECT_EQ(bar.GetControl(1002)->Text(), "Rel");
    EXPECT_FALSE(bar.GetControl(1002)->IsEnabled());
    EXPECT_EQ(bar.GetControl(1000)->Text(), "12.5");
    EXPECT_TRUE(bar.GetControl(1000)->IsEnabled());

    // Enter in the bar is OK to its own handlers; Esc goes on to the frame.
    bar.MapCommand(kIdOk, [this] { log.push_back("bar ok"); });
    main->MapCommand(kIdCancel, [this] { log.push_back("frame cancel"); });
    SetFocus(bar.GetControl(1000));
    backend.KeyDown(kKeyEnter);
    backend.KeyDown(kKeyEscape);
    TheMessageQueue().Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"bar ok", "frame cancel"}));
}

// A toolbar inside a panel's window: the window takes its commands and answers its updates,
// the frame's idle update reaches it, and its prompts go to the window, which hands them on.
TEST_F(ControlBarTest, AToolbarInsideAWindowWorksForThatWindow) {
    DockPanel panel;
    ASSERT_TRUE(panel.CreateBar(*main, DockSide::Left, 150));
    Mapped2<Mapped<Window>> owner;
    ASSERT_TRUE(owner.Create(&panel, {0, 0, 150, 300}, true));
    int32_t page = 0;
    owner.MapCommand(34077, [&] { page = 1; });
    owner.MapUpdate(34077, [&](CommandUi& ui) {
        ui.Enable(true);
        ui.SetCheck(page == 1);
    });
    std::vector<std::string> prompts;
    owner.MapMessage(kMsgSetMessageString, [&](const Message& m) -> int64_t {
        prompts.push_back(CommandPrompt(CommandIdOf(m.first)));
        return 0;
    });
    owner.MapMessage(kMsgPopMessageString, [&](const Message&) -> int64_t {
        prompts.push_back("popped");
        return 0;
    });
    ToolBar tools;
    ASSERT_TRUE(tools.CreateToolBarInside(owner, 148));
    EXPECT_TRUE(tools.IsInside());
    EXPECT_EQ(tools.Parent(), &owner);
    EXPECT_EQ(tools.GetRect(), (Rect{0, 0, 150, 23}));
    EXPECT_EQ(main->ChildAreaRect(), (Rect{150, 0, 800, 600}));  // not one of the frame's strips

    Idle();
    EXPECT_TRUE(tools.ButtonAt(0).enabled);
    EXPECT_EQ(tools.ButtonAt(0).check, 0);
    EXPECT_FALSE(tools.ButtonAt(2).enabled);  // the frame does not take it either
    EXPECT_TRUE(tools.Press(34077));
    Idle();
    EXPECT_EQ(page, 1);
    EXPECT_EQ(tools.ButtonAt(0).check, 1);

    tools.HoverButton(34078);
    tools.HoverButton(34077);
    tools.LeaveButtons();
    tools.LeaveButtons();  // once only
    EXPECT_EQ(prompts, (std::vector<std::string>{"Show the components page", "Show the nets page",
                                                 "popped"}));
    EXPECT_EQ(CommandTip(34078), "Components");
    EXPECT_EQ(CommandTip(57600), "New");
    EXPECT_EQ(CommandTip(1), "");
}

TEST_F(ControlBarTest, AFrameToolbarShowsItsPromptsInTheMessageBarAndControlsTakeSeparators) {
    StatusBar status;
    ToolBar tools;
    ASSERT_TRUE(status.CreateStatusBar(*main));
    ASSERT_TRUE(tools.CreateToolBar(*main, 128));
    status.SetPanes({{0, -1, {}, true}});
    tools.HoverButton(57600);
    EXPECT_EQ(status.PaneAt(0).text, "Makes a new design");
    tools.LeaveButtons();
    EXPECT_EQ(status.PaneAt(0).text, MainFrame::kIdleMessage);

    // A button's place goes to a list at its width; the button after it moves along, and the
    // place is no button to press.
    ComboBox list(32988, 0);
    ComboBox stray(32989, 0);
    ASSERT_TRUE(list.Create(&tools, {0, 0, 10, 100}, true));
    ASSERT_TRUE(stray.Create(main.get(), {0, 0, 10, 100}, true));
    const Rect before = tools.ButtonRect(1);
    EXPECT_FALSE(tools.SetSlotControl(0, stray, 100));  // not a child of the bar
    EXPECT_FALSE(tools.SetSlotControl(3, list, 100));
    ASSERT_TRUE(tools.SetSlotControl(0, list, 100));
    EXPECT_EQ(tools.ButtonAt(0).control, list.Id());
    EXPECT_EQ(list.GetRect(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(tools.ButtonRect(1).left, before.left - 23 + 100);
    EXPECT_FALSE(tools.Press(57600));
}

}  // namespace
