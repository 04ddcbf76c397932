// The window tree: rectangles, show states and placement, focus, and injected input.
#include "platform/framework/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Input.h"

namespace {

using namespace plat;

class Probe : public Window {
public:
    explicit Probe(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {
        // A log line holds the window's name, the message number, the first parameter and the two
        // halves of the second. Messages not in this list leave no trace, so a missing line proves
        // something only for those that are.
        for (uint32_t id : {kMsgSize, kMsgSetFocus, kMsgKillFocus, kMsgLeftDown, kMsgLeftUp,
                            kMsgMouseMove, kMsgKeyDown, kMsgChar, kMsgMouseWheel}) {
            MapMessage(id, [this](const Message& m) {
                log_->push_back(name_ + " " + std::to_string(m.id) + " " + std::to_string(m.first) +
                                " " + std::to_string(PointX(m.second)) + "," +
                                std::to_string(PointY(m.second)));
                return 0;
            });
        }
        // A creation message answered with -1 makes Create fail; 0 lets it go on.
        MapMessage(kMsgCreate, [this](const Message&) { return refuseCreate ? -1 : 0; });
    }
    bool refuseCreate = false;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class WindowTest : public testing::Test {
protected:
    // The top window is split into a left and a right half, and inner sits in the right one with a
    // margin. Child rectangles count from the parent's client corner. The log is cleared last, to
    // drop what the creation itself wrote.
    void SetUp() override {
        TheMessageQueue().Reset();
        ResetHeadlessInput();
        SetScreenSize(1000, 800);
        ASSERT_TRUE(top.Create(nullptr, {100, 50, 900, 650}, true));
        ASSERT_TRUE(left.Create(&top, {0, 0, 400, 600}, true));
        ASSERT_TRUE(right.Create(&top, {400, 0, 800, 600}, true));
        ASSERT_TRUE(inner.Create(&right, {10, 20, 110, 120}, true));
        log.clear();
    }
    void TearDown() override {
        top.Destroy();
        ResetHeadlessInput();
        TheMessageQueue().Reset();
    }
    std::vector<std::string> log;
    HeadlessBackend backend;
    // The four windows share one log, which shows the order of messages between them. It is
    // declared before them because they keep its address.
    Probe top{"top", &log}, left{"left", &log}, right{"right", &log}, inner{"inner", &log};
};

TEST_F(WindowTest, ARefusedCreationLeavesNoWindow) {
    Probe refused("r", &log);
    refused.refuseCreate = true;
    EXPECT_FALSE(refused.Create(&top, {0, 0, 1, 1}));
    EXPECT_FALSE(refused.Exists());
    // The count is that of left and right: the refused window was not left behind in its parent.
    EXPECT_EQ(top.Children().size(), 2u);
    Window orphan, child;
    EXPECT_FALSE(child.Create(&orphan, {}));  // a parent that does not exist
}

TEST_F(WindowTest, ScreenRectanglesAndHitsFollowTheTree) {
    // The offsets add up along the tree: 100 + 400 + 10 gives 510 and 50 + 0 + 20 gives 70.
    EXPECT_EQ(inner.ScreenRect(), (Rect{510, 70, 610, 170}));
    EXPECT_EQ(inner.ScreenToClient({515, 75}), (Point{5, 5}));
    EXPECT_EQ(top.WindowAt({515, 75}), &inner);
    // 505 is in the right half but 5 short of inner, so the parent is hit.
    EXPECT_EQ(top.WindowAt({505, 75}), &right);
    EXPECT_EQ(top.WindowAt({150, 60}), &left);
    EXPECT_EQ(top.WindowAt({50, 60}), nullptr);
    right.Show(kShowHide);
    // Inner's own state was not touched; it is not shown because its parent is hidden. The same
    // point now falls through to top.
    EXPECT_FALSE(inner.IsShown());
    EXPECT_EQ(top.WindowAt({515, 75}), &top);
}

TEST_F(WindowTest, ShowStatesSendSizeKindsAndRestoreTheNormalRectangle) {
    inner.Show(kShowMaximized);
    EXPECT_EQ(inner.GetRect(), right.ClientRect());
    inner.Show(kShowMinimize);
    inner.Show(kShowRestore);  // goes back to maximised, as it was before minimising
    EXPECT_EQ(inner.GetShowState(), ShowState::Maximized);
    inner.Show(kShowNormal);
    EXPECT_EQ(inner.GetRect(), (Rect{10, 20, 110, 120}));
    inner.Show(kShow);  // no change of state, no size
    // Five calls give four lines, since the last changes no state. The number after 5 is the kind
    // of size: 2 maximised, 1 minimised, 0 normal. A child is maximised to its parent's client
    // area of 400 by 600.
    EXPECT_EQ(log, (std::vector<std::string>{"inner 5 2 400,600", "inner 5 1 100,100",
                                             "inner 5 2 400,600", "inner 5 0 100,100"}));
    top.Show(kShowMaximized);
    // A window without a parent fills the screen instead.
    EXPECT_EQ(top.GetRect(), ScreenBounds());
}

TEST_F(WindowTest, PlacementKeepsTheNormalRectangleUnderAnyShowState) {
    WindowPlacement p;
    p.showCommand = kShowMaximized;
    p.normalRect = {5, 6, 305, 206};
    ASSERT_TRUE(top.SetPlacement(p));
    EXPECT_EQ(top.GetShowState(), ShowState::Maximized);
    top.Show(kShowMinimized);
    WindowPlacement back;
    ASSERT_TRUE(top.GetPlacement(back));
    EXPECT_EQ(back.showCommand, static_cast<uint32_t>(kShowMinimized));
    // The window was maximised before it was minimised, and the flag remembers that for the
    // restore. The normal rectangle comes through both states unchanged.
    EXPECT_EQ(back.flags & kPlacementRestoreToMaximized, kPlacementRestoreToMaximized);
    EXPECT_EQ(back.normalRect, p.normalRect);
    Window gone;
    EXPECT_FALSE(gone.GetPlacement(back));
}

TEST_F(WindowTest, FocusMovesWithKillAndSetMessagesAndLeavesWithTheWindow) {
    SetFocus(&left);
    SetFocus(&inner);
    // The id is taken before the window is destroyed, as the expected text is built afterwards.
    const WindowId innerId = inner.Id();
    EXPECT_EQ(FocusWindow(), &inner);
    inner.Destroy();
    EXPECT_EQ(FocusWindow(), nullptr);
    // The window losing the focus hears of it first, with the other's id; the new one is told whom
    // it follows, or 0 for nobody. Destroying the focused window leaves no kill message in the
    // log.
    EXPECT_EQ(
        log, (std::vector<std::string>{"left 7 0 0,0", "left 8 " + std::to_string(innerId) + " 0,0",
                                       "inner 7 " + std::to_string(left.Id()) + " 0,0"}));
}

TEST_F(WindowTest, InjectedMouseGoesToTheWindowUnderItOrTheCapture) {
    backend.MouseDown(MouseButton::Left, {515, 75});
    EXPECT_TRUE(IsAsyncKeyDown(kKeyLeftButton));
    // The button press was already sent to inner, so it stays there. From here on left gets the
    // mouse although the pointer is over inner, with positions from its own corner: 515 - 100 is
    // 415 and 75 - 50 is 25.
    SetCapture(&left);
    backend.MouseMove({515, 75});
    backend.MouseUp(MouseButton::Left, {515, 75});
    ReleaseCapture();
    backend.Wheel(-120, {150, 60});
    backend.MouseMove({5, 5});  // over no window: dropped
    EXPECT_TRUE(log.empty());   // posted, not yet handled
    TheMessageQueue().Pump();
    // The number after the message tells the held buttons, 1 while the left one is down and 0
    // after its release. The wheel carries its turn in the upper 16 bits, where -120 is 0xFF88.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "inner 513 1 5,5", "left 512 1 415,25", "left 514 0 415,25",
                       "left 522 " + std::to_string(uint64_t{0xFF88} << 16) + " 50,10"}));
}

TEST_F(WindowTest, InjectedKeysGoToTheFocusAndSetTheKeyState) {
    backend.KeyDown(kKeyEscape);  // no focus: only the state
    SetFocus(&right);
    log.clear();
    backend.KeyDown(kKeyAdd);
    backend.Char('a');
    // The key state changes at the injection, not when the message is handled, so it can be read
    // before Pump.
    EXPECT_TRUE(IsAsyncKeyDown(kKeyEscape));
    backend.KeyUp(kKeyEscape);
    EXPECT_FALSE(IsAsyncKeyDown(kKeyEscape));
    TheMessageQueue().Pump();
    // Escape is missing twice: its press came while no window had the focus, and its release is a
    // message these windows do not log.
    EXPECT_EQ(log, (std::vector<std::string>{"right 256 107 0,0", "right 258 97 0,0"}));
}

}  // namespace
