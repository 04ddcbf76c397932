// The Qt backend under a small framework application: which backend a program gets, the loop
// with its timers, bars, docking panels, the window commands, the main window's close box,
// message boxes, and the pointer's shape and warps.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/View.h"
#include "platform/framework/WindowScrollBars.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/ChooseBackend.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using namespace plat;

// Checks which backend a program gets, first as a plain function of arguments and environment and
// then through a real argv, and goes on to drive a live Qt backend. The later tests share a
// fixture whose main frame already has its Qt window; they add children, bars or dialogs and
// compare framework objects with the widgets that mirror them. Changes travel both ways: what is
// set on the framework side must show in the widget, and what QTest or Qt does to the widget must
// come back. Settle() or Flush() stands between an act and its check, because neither side is
// expected to agree earlier. Spy windows record messages in order of arrival so that whole lists
// can be compared.
TEST(ChooseBackendTest, QtWithADisplayOrOffscreenHeadlessOtherwiseOrWhenAsked) {
    // A null variable is unset, while "" is set but empty. The two must give the same answer for
    // the displays, so the row with "" for both expects Headless.
    struct Case {
        std::vector<std::string> arguments;
        const char* display;
        const char* wayland;
        const char* platform;
        BackendKind kind;
    };
    // Without a display only "offscreen" earns Qt here; "xcb" with empty displays does not. The
    // switch counts anywhere among the arguments and beats a display, but it must match whole:
    // "--headless=no" is not the switch, so ":0" still gives Qt.
    const Case cases[] = {
        {{}, ":0", nullptr, nullptr, BackendKind::Qt},
        {{}, nullptr, "wayland-0", nullptr, BackendKind::Qt},
        {{}, nullptr, nullptr, "offscreen", BackendKind::Qt},
        {{}, nullptr, nullptr, nullptr, BackendKind::Headless},
        {{}, "", "", "xcb", BackendKind::Headless},
        {{"board.pcb", "--headless"}, ":0", nullptr, nullptr, BackendKind::Headless},
        {{"--headless=no"}, ":0", nullptr, nullptr, BackendKind::Qt},
    };
    for (const Case& c : cases) {
        // Answers in place of the process environment, so a row neither depends on the machine
        // running the test nor changes it. A name outside the three gives null, as an unset
        // variable would. The string_view makes == compare text; on two char pointers it would
        // compare addresses.
        const auto environment = [&c](const char* name) -> const char* {
            const std::string_view n(name);
            return n == "DISPLAY"           ? c.display
                   : n == "WAYLAND_DISPLAY" ? c.wayland
                   : n == "QT_QPA_PLATFORM" ? c.platform
                                            : nullptr;
        };
        // Null becomes "-" in the failure text, since streaming a null char pointer is not
        // allowed.
        EXPECT_EQ(PickBackend(c.arguments, environment), c.kind)
            << (c.display ? c.display : "-") << " " << (c.platform ? c.platform : "-");
    }
}

// ChooseBackend edits argc and argv in place: {program, switch, file} with a count of 3 comes back
// as {program, file} with a count of 2, so later argument parsing never meets the switch.
TEST(ChooseBackendTest, TheSwitchLeavesTheArgumentsThatTheProgramReads) {
    // Writable arrays, because argv holds plain char pointers and a string literal does not
    // convert to one.
    char program[] = "brasca";
    char file[] = "board.pcb";
    char headless[] = "--headless";
    // The closing null is not counted in argc. It has to move down with the arguments, which is
    // why argv[2] is expected to be null afterwards.
    char* argv[] = {program, headless, file, nullptr};
    int argc = 3;
    const std::unique_ptr<Backend> backend = ChooseBackend(argc, argv);
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(backend.get()), nullptr);
    // The caller owns the backend through the returned pointer, and the same object is expected to
    // be installed as the current one.
    EXPECT_EQ(CurrentBackend(), backend.get());
    // Fatal, because the next lines index argv on the strength of this count.
    ASSERT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "board.pcb");
    EXPECT_EQ(argv[2], nullptr);
}

// The using-declarations make the two mapping calls public, so a test can attach commands and
// update handlers to the frame with lambdas instead of deriving a frame of its own.
class TestFrame : public MainFrame {
public:
    using MainFrame::MapCommand;
    using MainFrame::MapUpdate;
};

// Ends the loop from inside: the third timer message posts the quit whose code, 7, Run() then
// returns.
class Ticker : public Window {
public:
    Ticker() {
        MapMessage(kMsgTimer, [this](const Message&) {
            // Takes the queue's own time, not the wall clock, which is what lets the test expect
            // exact values.
            ticks.push_back(TheMessageQueue().Now());
            // Equality rather than "at least 3" posts the quit once, even if a further tick were
            // handled before the loop ends.
            if (ticks.size() == 3) {
                TheMessageQueue().PostQuit(7);
            }
            return 0;
        });
    }
    std::vector<int64_t> ticks;
};

// The backend, Settle() and WidgetOf() come from the base class, which is constructed before the
// members here and destroyed after them, so the frame always has its backend.
class QtBackendTest : public qttest::QtTest {
protected:
    QtBackendTest() {
        SetScreenSize(1280, 1024);
        // The rectangle holds edges, not a size: 840 - 40 by 630 - 30 makes a window of 800 by
        // 600. A fatal assertion cannot stand in a constructor, so a failure here is only recorded
        // and the test body still runs.
        EXPECT_TRUE(frame.Create(nullptr, {40, 30, 840, 630}, true));
        app.SetMainFrame(&frame);
    }
    ~QtBackendTest() override {
        // Members die in reverse order, the frame before the application. Clearing the main frame
        // here keeps the application from holding a pointer to a frame that is gone.
        frame.Destroy();
        app.SetMainFrame(nullptr);
    }
    QMainWindow* MainWindow() { return WidgetOf<QMainWindow>(frame); }
    // The frame takes ownership of the child, and the returned pointer is only borrowed. Each
    // child is activated as it is added, so the last one added is the active one, which the
    // arranging test relies on.
    ChildFrame* AddChild(const Rect& rect) {
        ChildFrame* child = frame.AddChildFrame(std::make_unique<ChildFrame>(), rect);
        child->ActivateFrame(kShowNormal);
        return child;
    }

    Application app;
    TestFrame frame;
};

TEST_F(QtBackendTest, TimersFallDueInRealTimeAndTheLoopEndsWithTheQuit) {
    Ticker ticker;
    ASSERT_TRUE(ticker.Create(&frame, {0, 0, 10, 10}, true));
    // Timer 1 of the ticker's window with a period of 30 ms, so the third tick falls due at 90.
    TheMessageQueue().SetTimer(ticker.Id(), 1, 30);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(TheMessageQueue().Run(*backend), 7);
    // The wall clock gets only a lower bound, a little under the 90 ms that three periods take, to
    // allow for a timer that fires slightly early. There is no upper bound, so a slow machine does
    // not fail the test.
    EXPECT_GE(clock.elapsed(), 85);
    // The handlers must read the due times themselves, 30, 60 and 90, and not the moments at which
    // the loop got round to them.
    EXPECT_EQ(ticker.ticks, (std::vector<int64_t>{30, 60, 90}));
}

TEST_F(QtBackendTest, WithNoWindowShownAndNoTimerNothingCanCome) {
    // The fixture's frame is the one window showing. With it hidden there is no input to wait for,
    // and no timer is set either, so a wait could never end. WaitForEvents must say so with false
    // instead of blocking.
    frame.Show(kShowHide);
    Settle();
    EXPECT_FALSE(backend->WaitForEvents(TheMessageQueue()));
}

TEST_F(QtBackendTest, AWatchedDescriptorIsServedFromTheLoopOncePerReadiness) {
    int ends[2];
    // Non-blocking mode is what ends the read loop below: once the pipe is empty, read() returns
    // -1 instead of waiting for a writer.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    int reads = 0;
    // The callback refers to this test's locals, so it must not stay registered after the test
    // returns.
    ASSERT_TRUE(backend->WatchReadable(ends[0], [&] {
        char bytes[8];
        // Drains the pipe, so the descriptor is no longer readable when the callback returns. Two
        // bytes fit the buffer of 8, so one pass takes both and the next read fails, leaving the
        // count at 1.
        while (::read(ends[0], bytes, sizeof bytes) > 0) {
            ++reads;
        }
        TheMessageQueue().PostQuit(5);
    }));
    // Written before the loop starts: data that is already waiting must wake the loop just as data
    // arriving later would.
    ASSERT_EQ(::write(ends[1], "ab", 2), 2);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(TheMessageQueue().Run(*backend), 5);
    // Catches a loop that sleeps on and notices the descriptor only at some later wake-up.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(reads, 1);
    // Unwatched before the close, because a closed descriptor's number can be handed out again and
    // the watch would then be on a different file.
    backend->Unwatch(ends[0]);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST_F(QtBackendTest, TheMainWindowFollowsTheFrameAndItsCloseBoxAsksTheFrame) {
    Settle();
    QMainWindow* main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    // QRect takes position and size where the framework's Rect takes edges, so {40, 30, 840, 630}
    // reads here as 40, 30, 800, 600.
    EXPECT_EQ(main->geometry(), QRect(40, 30, 800, 600));
    frame.SetText("Board viewer");
    frame.Show(kShowMaximized);
    Settle();
    EXPECT_EQ(main->windowTitle(), "Board viewer");
    EXPECT_TRUE(main->isMaximized());
    // A size that Qt gives the window reaches the frame.
    frame.Show(kShowNormal);
    // The restore is settled on its own, so that a size reported for leaving the maximised state
    // cannot arrive after the resize below and overwrite it.
    Settle();
    main->resize(700, 500);
    Settle();
    EXPECT_EQ(frame.GetRect().Width(), 700);
    EXPECT_EQ(frame.GetRect().Height(), 500);

    // close() sends the same close event as the close box. The frame destroys itself in answer
    // and, as the application's main frame, ends the loop. The fixture's destructor then calls
    // Destroy() on a frame that no longer exists.
    main->close();
    Settle();
    EXPECT_FALSE(frame.Exists());
    EXPECT_TRUE(TheMessageQueue().IsQuitting());
}

// A dialog of its own small template.
DialogTemplate SmallTemplate() {
    // Has no controls: the tests that use it need only a window that stands over the frame and can
    // take the focus.
    DialogTemplate layout;
    layout.rect = DialogRect{0, 0, 120, 60};
    layout.caption = "Small";
    return layout;
}

TEST_F(QtBackendTest, TheMainWindowIsAManagedWindowWithItsDialogsAndBoxesStandingOverIt) {
    Settle();
    QMainWindow* main = MainWindow();
    ASSERT_NE(main, nullptr);
    // Not a tip: the window manager frames it, and it takes the focus when shown.
    EXPECT_EQ(main->windowType(), Qt::Window);
    EXPECT_EQ(main->parentWidget(), nullptr);
    EXPECT_FALSE(main->testAttribute(Qt::WA_ShowWithoutActivating));

    Dialog dialog(SmallTemplate());
    ASSERT_TRUE(dialog.CreateModeless(&frame));
    Settle();
    auto* shown = WidgetOf<QDialog>(dialog);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isWindow());
    EXPECT_EQ(shown->windowType(), Qt::Dialog);
    EXPECT_EQ(shown->parentWidget(), main);
    // The parent widget is a relation within Qt, while the transient parent is what the window
    // manager is told, and it is that which keeps the dialog over the frame. The handles exist
    // only once the native windows are made, hence the Settle() before.
    EXPECT_EQ(shown->windowHandle()->transientParent(), main->windowHandle());
    dialog.Destroy();

    // A bar floated out of the frame is a tool window over it, docked back a bar of it again.
    test::ScopedResourceModule resources(R"(
TOOLBAR 500 16 15
    BUTTON 40001
END
)");
    ToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(frame, 500));
    // Floating and docking must keep one and the same QToolBar. The pointer fetched while the bar
    // floats is used again after Dock(), where it must no longer be a window and must lie in the
    // top area.
    bar.Float({200, 150, 260, 180});
    Settle();
    auto* floating = WidgetOf<QToolBar>(bar);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isWindow());
    EXPECT_EQ(floating->windowType(), Qt::Tool);
    EXPECT_EQ(floating->windowHandle()->transientParent(), main->windowHandle());
    bar.Dock(DockSide::Top);
    Settle();
    EXPECT_FALSE(floating->isWindow());
    EXPECT_EQ(main->toolBarArea(floating), Qt::TopToolBarArea);

    // A box asked for without an owner stands over the active frame.
    main->activateWindow();
    Settle();
    QWidget* boxParent = nullptr;
    // ShowMessageBox does not return until the box is answered, so the press has to be queued
    // first. The zero timer fires inside the box's own loop, when the box is the active modal
    // widget.
    QTimer::singleShot(0, [&boxParent] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Noted while the box is still up and compared after the call, when the box may be gone.
        boxParent = box->parentWidget();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    MessageBoxRequest request;
    request.text = "Printed.";
    EXPECT_EQ(ShowMessageBox(request), MessageAnswer::Ok);
    EXPECT_EQ(boxParent, main);
}

TEST_F(QtBackendTest, AWindowLeftToTheSystemIsPlacedByItAndItsPlaceComesBackOnce) {
    // Leaves the second frame as the only one on screen.
    frame.Show(kShowHide);
    TestFrame other;
    // Created hidden, because the position has to be given up before the window is first shown.
    ASSERT_TRUE(other.Create(nullptr, {0, 0, 300, 200}, false));
    other.LeavePositionToSystem();
    other.Show(kShowNormal);
    Settle();
    auto* shown = WidgetOf<QMainWindow>(other);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), QSize(300, 200));
    // Never moved by the program: the window system is free to place it.
    EXPECT_FALSE(shown->testAttribute(Qt::WA_Moved));
    // Where the system put it reaches the frame, and the frame's change does not move it back.
    shown->move(70, 80);
    // Two moves before one Settle(): the frame has to end with the last place, not the first.
    shown->move(90, 100);
    Settle();
    const QRect placed = shown->geometry();
    EXPECT_EQ(other.GetRect(), (Rect{placed.left(), placed.top(), placed.left() + 300,
                                     placed.top() + 200}));
    // Only a lower bound: move() places the outer border, while geometry() is the area inside it,
    // so a title bar or border adds to the 90.
    EXPECT_GE(placed.left(), 90);
    // The place is taken over once. From here the frame has a position of its own like any other.
    EXPECT_FALSE(other.IsPositionLeftToSystem());
    // A second round gives the backend the chance to push the frame's new rectangle out to the
    // window. Doing so could shift the window by its border each time, so the geometry must stay
    // as it was.
    Settle();
    EXPECT_EQ(shown->geometry(), placed);
    other.Destroy();
}

TEST_F(QtBackendTest, TheFrameworksFocusAndQtsActivationFollowEachOther) {
    ChildFrame* child = AddChild({0, 0, 300, 200});
    View* view = child->AddView(std::make_unique<View>(), nullptr);
    ASSERT_NE(view, nullptr);
    // Needed for the last check: a frame that is given the focus hands it on to its active view.
    child->SetActiveView(view);
    Settle();
    Dialog dialog(SmallTemplate());
    ASSERT_TRUE(dialog.CreateModeless(&frame));
    SetFocus(&dialog);
    Settle();
    QWidget* dialogWidget = WidgetOf(dialog);
    ASSERT_NE(dialogWidget, nullptr);
    EXPECT_EQ(QApplication::activeWindow(), dialogWidget);

    // The framework gives the view the focus: its top-level window becomes the active one.
    SetFocus(view);
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), MainWindow());
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*view));

    // The user activates the dialog, then the main window again (a click, Alt+Tab): the
    // keyboard goes where the window was activated, the frame handing it on to its view.
    dialogWidget->activateWindow();
    Settle();
    // Puts the focus back in the dialog first, so that the activation of the main window has
    // something to change.
    SetFocus(&dialog);
    Settle();
    MainWindow()->activateWindow();
    Settle();
    // The focus must land on the view and not stay with the main frame or the child frame on the
    // way.
    EXPECT_EQ(FocusWindow(), view);
    dialog.Destroy();
}

TEST_F(QtBackendTest, ToolBarButtonsShowTheStripsImagesAndTipsAndRunTheirCommands) {
    test::ScopedTempConfig folders;
    // One strip holds the images of both buttons, 16 pixels wide each. The whole is filled red and
    // the loop turns columns 16 to 31 blue, so a pixel's colour tells which image a button got.
    auto strip = RasterDc::Create(32, 15, MakeColour(255, 0, 0));
    for (int32_t x = 16; x < 32; ++x) {
        for (int32_t y = 0; y < 15; ++y) {
            strip->SetPixel(x, y, MakeColour(0, 0, 255));
        }
    }
    // The file has to be on disk before the toolbar that names it is built.
    ASSERT_TRUE(strip->WritePng((folders.Root() / "strip.png").string()));
    test::ScopedResourceModule resources(R"(
STRINGTABLE
    40001 "Zoom in on the board\nZoom In"
    40002 "Zoom out\nZoom Out"
END
TOOLBAR 500 16 15 "strip.png"
    BUTTON 40001
    SEPARATOR
    BUTTON 40002
END
)",
                                         folders.Root().string());
    std::vector<uint32_t> ran;
    frame.MapCommand(40001, [&ran] { ran.push_back(40001); });
    frame.MapCommand(40002, [&ran] { ran.push_back(40002); });
    // The update handler is the only place where the command is disabled, so the disabled button
    // below shows that the state came through UpdateCommandUi().
    frame.MapUpdate(40002, [](CommandUi& ui) { ui.Enable(false); });
    ToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(frame, 500));
    frame.UpdateCommandUi();
    Settle();

    auto* shown = WidgetOf<QToolBar>(bar);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(MainWindow()->toolBarArea(shown), Qt::TopToolBarArea);
    const QList<QAction*> actions = shown->actions();
    // The separator is an action too, so the buttons are 0 and 2. It takes no image from the
    // strip: the second button must show the second image.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[0]->toolTip(), "Zoom In");
    EXPECT_EQ(actions[2]->toolTip(), "Zoom Out");
    EXPECT_FALSE(actions[2]->isEnabled());
    const QImage first = actions[0]->icon().pixmap(16, 15).toImage();
    const QImage second = actions[2]->icon().pixmap(16, 15).toImage();
    // (8, 7) is the middle of a 16 by 15 image, away from the edges where a neighbouring image
    // could show.
    EXPECT_EQ(qttest::PixelOf(first, {8, 7}), MakeColour(255, 0, 0));
    EXPECT_EQ(qttest::PixelOf(second, {8, 7}), MakeColour(0, 0, 255));

    // Both buttons are clicked, but the second is disabled, so only 40001 may run.
    for (QAction* action : {actions[0], actions[2]}) {
        QTest::mouseClick(shown->widgetForAction(action), Qt::LeftButton);
    }
    Settle();
    EXPECT_EQ(ran, (std::vector<uint32_t>{40001}));
}

// A bar that the frame hides before the backend first shows its window stays hidden (Qt shows
// the bars of a shown main window that were never hidden outright), and shows once the frame
// shows it.
TEST_F(QtBackendTest, ABarHiddenBeforeTheWindowFirstShowsStaysHidden) {
    test::ScopedResourceModule resources(R"(
STRINGTABLE
    40001 "Zoom in on the board\nZoom In"
END
TOOLBAR 500 16 15
    BUTTON 40001
END
)");
    // A frame of its own, because the fixture's was created visible, and the case needs bars that
    // exist before their window first shows.
    TestFrame later;
    ASSERT_TRUE(later.Create(nullptr, {60, 50, 660, 450}, false));
    ToolBar shownBar;
    ToolBar hiddenBar;
    ASSERT_TRUE(shownBar.CreateToolBar(later, 500));
    // Both bars come from the same resource and differ only in being hidden. The first proves that
    // bars do appear with the window, so the second one's absence means something.
    ASSERT_TRUE(hiddenBar.CreateToolBar(later, 500));
    hiddenBar.Show(kShowHide);
    later.Show(kShowNormal);
    Settle();
    ASSERT_TRUE(WidgetOf(later)->isVisible());
    EXPECT_TRUE(WidgetOf(shownBar)->isVisible());
    EXPECT_FALSE(WidgetOf(hiddenBar)->isVisible());
    hiddenBar.Show(kShowNormal);
    Settle();
    EXPECT_TRUE(WidgetOf(hiddenBar)->isVisible());
    later.Destroy();
}

TEST_F(QtBackendTest, ADockingPanelIsADockWidgetThatItsContentFills) {
    DockPanel panel;
    ASSERT_TRUE(panel.CreateBar(frame, DockSide::Left, 150));
    panel.SetText("Layers");
    Window content;
    // Created at 10 by 10, far from the size that the panel should stretch it to.
    ASSERT_TRUE(content.Create(&panel, {0, 0, 10, 10}, true));
    panel.SetContent(&content);
    Settle();

    auto* dock = WidgetOf<QDockWidget>(panel);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), "Layers");
    EXPECT_EQ(MainWindow()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QWidget* shownContent = WidgetOf(content);
    ASSERT_NE(shownContent, nullptr);
    EXPECT_TRUE(dock->isAncestorOf(shownContent));
    EXPECT_EQ(content.GetRect().Width(), shownContent->width());
    EXPECT_EQ(content.GetRect().Height(), shownContent->height());
    // Equal sizes alone would also hold for content left at 10 by 10; this bound shows that the
    // panel did fill itself with it.
    EXPECT_GT(shownContent->width(), 50);

    // Closed by the user: the bar is hidden, as the frame lays it out.
    dock->close();
    Settle();
    EXPECT_FALSE(panel.IsVisible());
}

TEST_F(QtBackendTest, ChildFramesAreSubwindowsThatTheWindowCommandsArrange) {
    std::vector<ChildFrame*> children;
    for (int32_t i = 0; i < 3; ++i) {
        // Each child is 200 by 150 and stands 10 further right and down than the one before; the
        // third is {20, 20, 220, 170}. Tiling then has to change all of them.
        children.push_back(AddChild({10 * i, 10 * i, 10 * i + 200, 10 * i + 150}));
        children.back()->SetText("Design " + std::to_string(i + 1));
    }
    Settle();
    auto* area = qobject_cast<QMdiArea*>(MainWindow()->centralWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 3);
    auto* last = WidgetOf<QMdiSubWindow>(*children[2]);
    EXPECT_EQ(area->activeSubWindow(), last);
    EXPECT_EQ(last->windowTitle(), "Design 3");

    // Sent as the command message that a menu item would send, so the frame's own routing is
    // covered as well.
    frame.Send(kMsgCommand, PackCommand(kCommandWindowTile));
    Settle();
    // A child's rectangle includes the origin of the child area, while a subwindow's geometry is
    // relative to the area. With an area that starts at y = 30, a child whose top is 30 has the
    // geometry y = 0.
    const Rect childArea = frame.ChildAreaRect();
    for (ChildFrame* child : children) {
        const Rect r = child->GetRect();
        EXPECT_EQ(WidgetOf(*child)->geometry(),
                  QRect(r.left - childArea.left, r.top - childArea.top, r.Width(), r.Height()));
    }
    // Tiling three children puts the first two side by side and the third lower down.
    EXPECT_EQ(children[0]->GetRect().top, children[1]->GetRect().top);
    EXPECT_LT(children[0]->GetRect().top, children[2]->GetRect().top);

    // The user's activation makes the frame the framework's active child.
    area->setActiveSubWindow(WidgetOf<QMdiSubWindow>(*children[0]));
    Settle();
    EXPECT_EQ(frame.GetActiveChild(), children[0]);
    // The framework's activation shows in the area.
    frame.SetActiveChild(children[1]);
    Settle();
    EXPECT_EQ(area->activeSubWindow(), WidgetOf<QMdiSubWindow>(*children[1]));
    // Maximised by the user: the frame's show state follows.
    WidgetOf<QMdiSubWindow>(*children[1])->showMaximized();
    Settle();
    EXPECT_EQ(children[1]->GetShowState(), ShowState::Maximized);
}

TEST_F(QtBackendTest, MessageBoxesAreQtsOwnAndAnswerWithTheButtonPressed) {
    Settle();
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Save the changes?");
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    MessageBoxRequest request;
    request.caption = "Brasca";
    request.text = "Save the changes?";
    // With three buttons offered, the answer No can only come from the button pressed, not from a
    // default or a dismissal.
    request.buttons = MessageButtons::YesNoCancel;
    request.owner = &frame;
    EXPECT_EQ(ShowMessageBox(request), MessageAnswer::No);
}

TEST_F(QtBackendTest, PopupMenusAreQtMenusOfTheFrameworksItemsAndTheirStates) {
    Settle();
    std::vector<uint32_t> ran;
    frame.MapCommand(41001, [&ran] { ran.push_back(41001); });
    frame.MapCommand(41002, [&ran] { ran.push_back(41002); });
    // The menu itself is never given a check mark, so the "*" recorded below shows that the popup
    // asked the frame's update handlers before it opened.
    frame.MapUpdate(41002, [](CommandUi& ui) { ui.SetCheck(1); });
    Menu menu;
    menu.AppendCommand(41001, "&Highlight");
    menu.AppendSeparator();
    menu.AppendCommand(41002, "&Select\tS");
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions()) {
            // Written down while the popup is open. The text keeps its & and tab, which Qt reads
            // as the mnemonic and the shortcut column.
            shown.append(action->isSeparator() ? "-"
                                               : action->text() + (action->isChecked() ? "*" : ""));
        }
        QAction* last = popup->actions().at(2);
        // The click goes to the menu itself, at the centre of the item, because a QMenu finds the
        // action from the position. Index 2 counts the separator.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(last).center());
    });
    // The choice is both returned and carried out: the id comes back, and the frame's handler has
    // run once.
    EXPECT_EQ(TrackPopupMenu(menu, frame.ClientToScreen({100, 100}), frame), 41002u);
    EXPECT_EQ(shown, (QStringList{"&Highlight", "-", "&Select\tS*"}));
    EXPECT_EQ(ran, (std::vector<uint32_t>{41002}));
}

// Records the mouse messages it gets: the id, the key flags and the client point.
class MouseSpy : public Window {
public:
    struct Heard {
        uint32_t id;
        uint64_t flags;
        Point at;
        bool operator==(const Heard&) const = default;
    };
    MouseSpy() {
        // The handlers share one body, and each keeps its own copy of the id it was mapped for.
        for (uint32_t id : {kMsgMouseMove, kMsgLeftDown, kMsgLeftUp, kMsgLeftDoubleClick,
                            kMsgRightDown, kMsgRightUp}) {
            MapMessage(id, [this, id](const Message& m) {
                // The low byte of the first parameter holds the key and button flags, and the
                // second packs the client point.
                heard.push_back({id, m.first & 0xFF, Point{PointX(m.second), PointY(m.second)}});
                return 0;
            });
        }
    }
    std::vector<Heard> heard;
};

TEST_F(QtBackendTest, MouseInputArrivesAsTheFrameworksMessagesAndCaptureRoutesIt) {
    ChildFrame* child = AddChild({0, 0, 400, 200});
    MouseSpy left;
    MouseSpy right;
    ASSERT_TRUE(left.Create(child, {0, 0, 200, 200}, true));
    // The right window is a child of the left one, its corner at (100, 0) there and its size 100
    // by 100.
    ASSERT_TRUE(right.Create(&left, {100, 0, 200, 100}, true));
    Settle();
    QWidget* leftShown = WidgetOf(left);
    QWidget* rightShown = WidgetOf(right);
    ASSERT_NE(rightShown, nullptr);
    EXPECT_EQ(rightShown->geometry(), QRect(100, 0, 100, 100));

    QTest::mouseClick(rightShown, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    // A double click as the window system reports it: a click, then a press that Qt makes the
    // double click, and its release.
    QTest::mouseClick(leftShown, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseDClick(leftShown, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(leftShown, Qt::LeftButton, {}, QPoint(7, 8));
    Settle();
    using H = MouseSpy::Heard;
    // The flags give the state after the event: the press already counts its own button, and the
    // release no longer does, so only Shift is left.
    EXPECT_EQ(right.heard,
              (std::vector<H>{{kMsgRightDown, kMouseFlagRight | kMouseFlagShift, {5, 6}},
                              {kMsgRightUp, kMouseFlagShift, {5, 6}}}));
    std::vector<uint32_t> ids;
    for (const H& h : left.heard) {
        // Moves are skipped, as the number of them that comes with the clicks is not what is
        // tested.
        if (h.id != kMsgMouseMove) {
            ids.push_back(h.id);
        }
    }
    EXPECT_EQ(ids,
              (std::vector<uint32_t>{kMsgLeftDown, kMsgLeftUp, kMsgLeftDoubleClick, kMsgLeftUp}));

    // While the left window has the capture, moves over the right one are the left one's.
    left.heard.clear();
    right.heard.clear();
    SetCapture(&left);
    QTest::mouseMove(rightShown, QPoint(10, 20));
    Settle();
    EXPECT_TRUE(right.heard.empty());
    ASSERT_FALSE(left.heard.empty());
    // The point must be in the capturing window's coordinates: (10, 20) in the right window, whose
    // corner is at x = 100, is (110, 20) in the left one.
    EXPECT_EQ(left.heard.back().at, (Point{110, 20}));
    ReleaseCapture();
}

class KeySpy : public Window {
public:
    struct Heard {
        uint32_t key;
        bool control;
        bool shift;
        int64_t modifiers;
        bool operator==(const Heard&) const = default;
    };
    KeySpy() {
        // The key state is asked for inside the handler, since the point is what a program reads
        // while it handles the message.
        MapMessage(kMsgKeyDown, [this](const Message& m) {
            heard.push_back({static_cast<uint32_t>(m.first), IsAsyncKeyDown(kKeyControl),
                             IsAsyncKeyDown(kKeyShift), m.second});
            return 0;
        });
    }
    std::vector<Heard> heard;
};

// A key's message finds the key state of its own time: the user's Ctrl+Page Down and Shift+A,
// handled only after both keys came up, still read Ctrl and Shift down, and the messages'
// own modifiers say so too.
TEST_F(QtBackendTest, KeyMessagesFindTheKeyStateOfTheirTimeHoweverLateTheyAreHandled) {
    ChildFrame* child = AddChild({0, 0, 400, 200});
    KeySpy spy;
    ASSERT_TRUE(spy.Create(child, {0, 0, 200, 200}, true));
    Settle();
    QWidget* shown = WidgetOf(spy);
    ASSERT_NE(shown, nullptr);
    // Both clicks, releases included, are made before Settle() lets the messages be handled, so by
    // then no key is down any more.
    QTest::keyClick(shown, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(shown, Qt::Key_A, Qt::ShiftModifier);
    Settle();
    using Heard = KeySpy::Heard;
    // A modifier comes first as a key message of its own, so two clicks give four entries. Ctrl is
    // false again from the third on, which shows that the state follows each message and is not
    // gathered over all of them.
    EXPECT_EQ(spy.heard, (std::vector<Heard>{{kKeyControl, true, false, kModifierControl},
                                         {kKeyPageDown, true, false, kModifierControl},
                                         {kKeyShift, false, true, kModifierShift},
                                         {'A', false, true, kModifierShift}}));
    // Once everything is handled the keys are up again.
    EXPECT_FALSE(IsAsyncKeyDown(kKeyControl));
    EXPECT_FALSE(IsAsyncKeyDown(kKeyShift));
}

// Serves as the sink for a recording and as the source for a playback, one after the other.
class TapSpy : public InputRecordSink, public InputPlaybackSource {
public:
    void RecordInput(const InputRecord& record) override {
        if (record.message != kMsgMouseMove) {
            records.push_back(record);
        }
    }
    // A playback that never comes to its first message.
    bool NextInput(InputRecord&, int32_t& waitMs) override {
        // One hour in milliseconds. Returning true with a long wait means that input is still to
        // come, so the playback goes on running without delivering anything.
        waitMs = 3600000;
        return true;
    }
    void SkipInput() override {}
    std::vector<InputRecord> records;
};

TEST_F(QtBackendTest, TheInputTapRecordsTheUsersInputAndHoldsItOffWhileAPlaybackRuns) {
    ChildFrame* child = AddChild({0, 0, 400, 200});
    MouseSpy spy;
    ASSERT_TRUE(spy.Create(child, {0, 0, 200, 200}, true));
    Settle();
    QWidget* shown = WidgetOf(spy);
    ASSERT_NE(shown, nullptr);
    TapSpy tap;
    StartInputRecording(&tap);
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(7, 8));
    Settle();
    StopInputRecording();
    ASSERT_EQ(tap.records.size(), 2u);
    EXPECT_EQ(tap.records[0].message, kMsgLeftDown);
    EXPECT_EQ(tap.records[1].message, kMsgLeftUp);
    EXPECT_EQ(tap.records[0].window, spy.Id());
    const Point screen = spy.ClientToScreen(Point{7, 8});
    // A record holds screen coordinates, so the client point (7, 8) is converted before it is
    // compared.
    EXPECT_EQ(tap.records[0].paramL, screen.x);
    EXPECT_EQ(tap.records[0].paramH, screen.y);

    spy.heard.clear();
    StartInputPlayback(&tap);
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(9, 9));
    Settle();
    EXPECT_TRUE(spy.heard.empty());
    // The same click before and after this call, ignored and then heard, shows that it was the
    // playback that held the input off.
    StopInputPlayback();
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(9, 9));
    Settle();
    EXPECT_FALSE(spy.heard.empty());
}

TEST_F(QtBackendTest, ThePointerTakesTheFrameworksCursorAndWarpsReachTheWindow) {
    ChildFrame* child = AddChild({0, 0, 300, 200});
    MouseSpy spy;
    ASSERT_TRUE(spy.Create(child, {0, 0, 300, 200}, true));
    Settle();
    QWidget* shown = WidgetOf(spy);
    ASSERT_NE(shown, nullptr);
    QTest::mouseMove(shown, QPoint(20, 30));
    Settle();
    ASSERT_FALSE(spy.heard.empty());
    EXPECT_EQ(spy.heard.back().at, (Point{20, 30}));
    EXPECT_EQ(PointerPosition(), spy.ClientToScreen({20, 30}));

    // No window is named: the cursor is set for the pointer, and the widget under it has to take
    // on the shape.
    SetCurrentCursor(Cursor::System(kCursorCross));
    Settle();
    EXPECT_EQ(shown->cursor().shape(), Qt::CrossCursor);
    ShowCursor(false);
    Settle();
    EXPECT_EQ(shown->cursor().shape(), Qt::BlankCursor);
    // Undoes the hide above, so the pointer counts as shown again.
    ShowCursor(true);

    spy.heard.clear();
    WarpPointer(spy.ClientToScreen({50, 60}));
    Settle();
    // Exactly one move: a warp must not be reported once by the framework and again when Qt tells
    // of the new position.
    ASSERT_EQ(spy.heard.size(), 1u);
    EXPECT_EQ(spy.heard[0], (MouseSpy::Heard{kMsgMouseMove, 0, {50, 60}}));
    EXPECT_EQ(WindowUnderPointer(), &spy);
}

TEST_F(QtBackendTest, AWindowsOwnBarsFollowItsModelAndAUsersMoveTheModelKeptGoesBack) {
    ChildFrame* child = AddChild({0, 0, 300, 200});
    MouseSpy view;
    ASSERT_TRUE(view.Create(child, {0, 0, 300, 200}, true));
    ShowWindowBar(view, WindowBar::Vertical, true);
    SetWindowBarRange(view, WindowBar::Vertical, 0, 500, true);
    SetWindowBarPos(view, WindowBar::Vertical, 40, true);
    Settle();
    QWidget* shown = WidgetOf(view);
    ASSERT_NE(shown, nullptr);
    QScrollBar* bar = nullptr;
    // The widget may hold bars of both directions, so the vertical one is picked out.
    for (QScrollBar* each : shown->findChildren<QScrollBar*>()) {
        if (each->orientation() == Qt::Vertical) {
            bar = each;
        }
    }
    ASSERT_NE(bar, nullptr);
    // isVisibleTo() asks about the bar itself, whether or not the windows around it are showing.
    EXPECT_TRUE(bar->isVisibleTo(shown));
    EXPECT_EQ(bar->maximum(), 500);
    EXPECT_EQ(bar->value(), 40);

    // A change shows at the next flush, however many flushes before it found nothing new.
    Settle();
    SetWindowBarPos(view, WindowBar::Vertical, 300, true);
    // A bare Flush() and not Settle(), so that one pass has to be enough.
    backend->Flush();
    EXPECT_EQ(bar->value(), 300);
    ShowWindowBar(view, WindowBar::Vertical, false);
    backend->Flush();
    EXPECT_FALSE(bar->isVisibleTo(shown));
    ShowWindowBar(view, WindowBar::Vertical, true);
    backend->Flush();

    // Moved by the user while the model kept its position: the bar shows the model's again.
    bar->setValue(120);
    backend->Flush();
    // The window maps no scroll message, so its model stays at 300 when the bar is moved to 120,
    // and the flush must put the bar back though the model has not changed.
    EXPECT_EQ(bar->value(), 300);
}

}  // namespace
