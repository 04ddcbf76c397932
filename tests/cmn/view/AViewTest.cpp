// The base view: scroll positions, resizing, the fit, the wheel, and how mouse and key input
// reach the pick modes, the grid and the tool.
#include "cmn/view/AView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/WindowScrollBars.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::ViewScene;

// Logs every call the view makes on it.
class LogTool : public Tool {
public:
    LogTool() { kind = 77; }
    bool OnMouseMove(const AppPoint& p, bool button, int32_t) override {
        Log("move", p);
        return false;
    }
    bool OnMouseLeave(int32_t) override { return log.push_back("leave"), false; }
    bool OnLButtonDown(const AppPoint& p, bool inWorkspace) override {
        // The two words keep presses inside and outside the workspace apart. Both begin with
        // "down", which the pick mode check relies on when it looks for either.
        Log(inWorkspace ? "down" : "down-out", p);
        return true;
    }
    bool OnLButtonUp(const AppPoint& p, bool) override { return Log("up", p), false; }
    bool OnKeyDown(KeyInfo key) override {
        log.push_back("key " + std::to_string(key.key));
        // Only 'T' counts as handled, so a test can follow both a key the tool keeps and one it
        // passes on.
        return key.key == 'T';
    }
    bool WantsSnap() override { return snap; }
    bool WantsFreeMoves() override { return freeMoves; }
    // The base method runs after the logging, so the tool's own suspended state stays correct
    // while the call is recorded.
    void Suspend() override { log.push_back("suspend"), Tool::Suspend(); }
    void Resume() override { log.push_back("resume"), Tool::Resume(); }
    void Log(const char* what, const AppPoint& p) {
        log.push_back(std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    bool snap = true;
    bool freeMoves = false;
    std::vector<std::string> log;
};

class ViewWithTool : public testing::Test {
protected:
    void SetUp() override {
        scene_.Open();
        scene_.design->SetCurrentTool(&tool_, 1);
        // Installing the tool may call it, and the tests compare the whole log, so they have to
        // start from an empty one.
        tool_.log.clear();
    }
    void TearDown() override { scene_.design->SetCurrentTool(&tool_, 1); }
    // Input given to the backend is only queued. Without pumping, a check would run before the
    // view has seen it; messages passed to Send need no pumping.
    void Pump() { plat::TheMessageQueue().Pump(); }

    ViewScene scene_;
    LogTool tool_;
};

TEST(AView, CreationActivatesTheViewWithItsPortAndHiddenBars) {
    ViewScene scene;
    // These globals are checked without a call to Open: creating the view is enough to make it,
    // its port and its design the current ones.
    EXPECT_EQ(CurrentView, scene.view);
    EXPECT_EQ(CurrentPort, scene.view->GetPort());
    EXPECT_EQ(CurrentDesign, scene.design.get());
    EXPECT_TRUE(scene.view->IsScrollBarHidden(AView::kHorizontalBar));
    EXPECT_TRUE(scene.view->IsScrollBarHidden(AView::kVerticalBar));
    // The first size: the world window is the pixel rectangle.
    EXPECT_EQ(scene.Port().worldWindow, GenRect(0, 0, ViewScene::kWidth, ViewScene::kHeight));
    test::AssertRecorder rec;
    // A number that names neither bar is reported once and answered as hidden.
    EXPECT_TRUE(scene.view->IsScrollBarHidden(3));
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(AView, FitOfAnEmptyDesignShowsTheWholeWorkspace) {
    ViewScene scene;
    scene.view->OnInitialUpdate();
    // This is a reference, so it follows each later change of the port's window; the other tests
    // copy the rectangle where they need the earlier state.
    const GenRect& w = scene.Port().worldWindow;
    // Grown by 5 pixels and clamped: the whole workspace from its corner.
    EXPECT_EQ(w.left, 0);
    EXPECT_EQ(w.bottom, 0);
    // The bounds are open upwards because the mapping widens the window to the right and to whole
    // units per pixel, so the edges can pass the workspace corner.
    EXPECT_GE(w.right, 2000000);
    EXPECT_GE(w.top, 1000000);
    scene.design->AddBox(0, 400000, 300000, 600000, 400000);
    scene.view->ZoomToExtents();
    // The box is 200000 units wide. Staying below 300000 shows that the fit follows the box and
    // its margin and no longer the workspace.
    EXPECT_LT(scene.Port().worldWindow.right - scene.Port().worldWindow.left, 300000);
    EXPECT_LE(scene.Port().worldWindow.left, 400000);
    EXPECT_TRUE(scene.view->previousWindowValid);
}

TEST(AView, ScrollPositionsMapToTheWorkspaceEdges) {
    ViewScene scene;
    scene.Open();
    // Zooming in makes the window smaller than the workspace; otherwise there would be no room to
    // scroll.
    scene.viewMgr.ZoomInAt(AppPoint(1000000, 500000), ViewMgr::kPickMove);
    const GenRect w = scene.Port().worldWindow;
    const int32_t width = w.right - w.left;
    const int32_t height = w.top - w.bottom;
    AView& view = *scene.view;
    view.ScrollToH(0);
    EXPECT_EQ(scene.Port().worldWindow.left, 0);
    // A position beyond the end is held there: the right edge of the window stops at the workspace
    // edge and the thumb at kScrollMax.
    view.ScrollToH(20000);
    EXPECT_EQ(scene.Port().worldWindow.right, 2000000);
    EXPECT_EQ(plat::GetWindowBarPos(view, plat::WindowBar::Horizontal), AView::kScrollMax);
    // The vertical bar is upside down: 1 is the top of the design.
    view.ScrollToV(1);
    EXPECT_EQ(scene.Port().worldWindow.top, 1000000);
    EXPECT_EQ(plat::GetWindowBarPos(view, plat::WindowBar::Vertical), AView::kScrollMin);
    view.ScrollToV(10000);
    EXPECT_EQ(scene.Port().worldWindow.bottom, 0);
    EXPECT_EQ(scene.Port().worldWindow.right - scene.Port().worldWindow.left, width);
    EXPECT_EQ(scene.Port().worldWindow.top - scene.Port().worldWindow.bottom, height);
    // A window as large as the workspace: the thumb sits at 1 for x <= 0.
    scene.viewMgr.ZoomToWorkspace();
    // With nothing left to scroll there is no distance to scale the thumb by, so the sign of x
    // alone decides: 0 gives the lowest position and 5 the highest.
    view.SyncHScroll(0);
    EXPECT_EQ(plat::GetWindowBarPos(view, plat::WindowBar::Horizontal), AView::kScrollMin);
    view.SyncHScroll(5);
    EXPECT_EQ(plat::GetWindowBarPos(view, plat::WindowBar::Horizontal), AView::kScrollMax);
    // With the whole workspace in view the two steps are 15 and 85 percent of 10000 positions.
    EXPECT_EQ(view.ScrollStep(false, true), 1500);
    EXPECT_EQ(view.ScrollStep(true, false), 8500);
}

TEST(AView, ScrollStepIsNeverZero) {
    ViewScene scene(false, AppRect(AppRect::kCorners, 0, 0, 200000000, 100000000));
    scene.Open();
    // After twelve zooms into this large workspace the window is so small a part of it that a
    // proportional step would round to zero. The step is held at 1; with 0 the scroll message sent
    // below would move nothing.
    for (int32_t i = 0; i < 12; ++i) {
        scene.viewMgr.ZoomInAt(AppPoint(100000000, 50000000), ViewMgr::kPickMove);
    }
    EXPECT_EQ(scene.view->ScrollStep(false, true), 1);
    const GenRect before = scene.Port().worldWindow;
    scene.view->Send(plat::kMsgHScroll, plat::PackScroll(plat::kScrollLineDown, 0));
    EXPECT_GT(scene.Port().worldWindow.left, before.left);
}

TEST(AView, ResizeKeepsThePixelSizeAndTheTopLeftPoint) {
    ViewScene scene;
    scene.Open();
    scene.viewMgr.ZoomInAt(AppPoint(1000000, 500000), ViewMgr::kPickMove);
    const GenRect before = scene.Port().worldWindow;
    int32_t pixel = 1;
    // The length is converted in place, so one pixel goes in and the number of world units it
    // covers comes out.
    scene.Port().LengthToWorldX(pixel);
    scene.view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(150, 80));
    const GenRect after = scene.Port().worldWindow;
    int32_t pixelAfter = 1;
    scene.Port().LengthToWorldX(pixelAfter);
    // Whole-unit rounding may add one unit to a pixel.
    EXPECT_NEAR(pixelAfter, pixel, 1);
    EXPECT_EQ(after.left, before.left);
    EXPECT_NEAR(after.top, before.top, pixel);
    // The tolerance follows from the rounding: one more unit per pixel adds up to 150 units over
    // the new width.
    EXPECT_NEAR(after.right - after.left, 150 * pixel, 2 * pixel);
    // Growing beyond the workspace never shows area outside it.
    scene.view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(4000, 3000));
    EXPECT_LE(scene.Port().worldWindow.right, 2000000 + 4000 * pixel);
    EXPECT_GE(scene.Port().worldWindow.left, 0);
    // Minimised or empty: ignored.
    const GenRect kept = scene.Port().worldWindow;
    // The two messages are ignored for different reasons. The first has a usable size but is
    // marked as minimised; the second is marked as restored but has no width, from which no scale
    // could be worked out.
    scene.view->Send(plat::kMsgSize, plat::kSizeMinimized, plat::PackPoint(10, 10));
    scene.view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(0, 10));
    EXPECT_EQ(scene.Port().worldWindow, kept);
}

TEST(AView, WheelScrollsOrZooms) {
    ViewScene scene;
    scene.Open();
    scene.viewMgr.ZoomInAt(AppPoint(1000000, 500000), ViewMgr::kPickMove);
    const auto wheel = [&](int16_t delta, uint64_t flags) {
        const GenRect before = scene.Port().worldWindow;
        // The delta goes into the upper half of the low 32 bits, above the key flags. The cast
        // through uint16_t stops the sign from spreading: -120 becomes 0xFF88, where a direct
        // widening would set all the bits above it too.
        const uint64_t first = flags | (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16);
        scene.view->Send(plat::kMsgMouseWheel, first, 0);
        return std::pair{before, scene.Port().worldWindow};
    };
    // Each call starts from the window the one before has left, so the order of the steps matters.
    auto [b1, a1] = wheel(-120, 0);
    EXPECT_LT(a1.bottom, b1.bottom);  // scrolled down
    auto [b2, a2] = wheel(120, plat::kMouseFlagShift);
    EXPECT_LT(a2.left, b2.left);
    // Less than a notch with Ctrl zooms out.
    auto [b3, a3] = wheel(60, plat::kMouseFlagControl);
    EXPECT_GT(a3.right - a3.left, b3.right - b3.left);
    // The direction of the zoom hangs on reaching a full notch of 120 and not on the sign: +60 has
    // widened the window, +120 narrows it.
    auto [b4, a4] = wheel(120, plat::kMouseFlagControl);
    EXPECT_LT(a4.right - a4.left, b4.right - b4.left);
    // Ctrl and Shift together neither scroll nor zoom.
    auto [b5, a5] = wheel(120, plat::kMouseFlagControl | plat::kMouseFlagShift);
    EXPECT_EQ(a5, b5);
    // While a pick mode is armed the wheel does not zoom.
    scene.viewMgr.BeginZoomInPick();
    auto [b6, a6] = wheel(120, plat::kMouseFlagControl);
    EXPECT_EQ(a6, b6);
}

TEST_F(ViewWithTool, PaintingSuspendsTheToolAndRestoresTheContext) {
    scene_.view->RepaintNow();
    // The log must match as a whole, so painting calls the tool for nothing else, and the resume
    // follows the suspend.
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"suspend", "resume"}));
    EXPECT_EQ(CurrentView, scene_.view);
    EXPECT_TRUE(TheContextMgr.IsIdle());
}

TEST_F(ViewWithTool, ClicksAreSnappedAndOfferedToThePickModeFirst) {
    // Pixel (52, 40) is world (520052, 600060); 100 mil snaps it to (508000, 508000).
    scene_.backend.MouseDown(plat::MouseButton::Left, scene_.Screen(52, 40));
    scene_.backend.MouseUp(plat::MouseButton::Left, scene_.Screen(52, 40));
    Pump();
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"down 508000 508000", "up 508000 508000"}));
    tool_.log.clear();
    // The tool is asked about snapping for each press, so the change takes effect at once and the
    // raw point arrives.
    tool_.snap = false;
    scene_.backend.MouseDown(plat::MouseButton::Left, scene_.Screen(52, 40));
    Pump();
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"down 520052 600060"}));
    // With Alt held the release never reaches the tool.
    tool_.log.clear();
    scene_.backend.KeyDown(plat::kKeyAlt);
    scene_.backend.MouseUp(plat::MouseButton::Left, scene_.Screen(52, 40));
    Pump();
    scene_.backend.KeyUp(plat::kKeyAlt);
    EXPECT_TRUE(tool_.log.empty());
    // The earlier press set this flag, and a release under Alt leaves it set.
    EXPECT_TRUE(scene_.view->leftButtonDown);
    // An armed centre pick takes the press; the tool does not see it.
    scene_.viewMgr.BeginCenterPick();
    scene_.backend.MouseDown(plat::MouseButton::Left, scene_.Screen(100, 50));
    Pump();
    // Only presses are ruled out; arming the pick or moving the view may log other calls. Using
    // rfind with position 0 tests for a prefix.
    EXPECT_TRUE(std::none_of(tool_.log.begin(), tool_.log.end(),
                             [](const std::string& line) { return line.rfind("down", 0) == 0; }));
    // A single press completes the pick and disarms it.
    EXPECT_FALSE(scene_.viewMgr.IsPickPending());
}

TEST_F(ViewWithTool, MovesWithinOneGridCellDoNotReachTheTool) {
    tool_.freeMoves = true;
    for (const int32_t x : {52, 53, 54, 80}) {
        scene_.backend.MouseMove(scene_.Screen(x, 40));
        // Pumping inside the loop has each move handled by itself before the next one is queued.
        Pump();
    }
    // 52 to 54 stay on the grid point 508000; 80 (800080) goes to 762000.
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"move 508000 508000", "move 762000 508000"}));
    EXPECT_EQ(scene_.design->cursorPosition, AppPoint(762000, 508000));
    // Leaving the view: the hover timer's leave check tells the tool.
    tool_.log.clear();
    scene_.backend.MouseMove(plat::Point{600, 400});
    Pump();
    // The clock of the queue is moved by hand, so the timer fires without a real wait. The check
    // for 0 below shows that it does not go on running once the pointer has left.
    plat::TheMessageQueue().AdvanceClock(300);
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"leave"}));
    EXPECT_EQ(scene_.view->hoverTimerId, 0u);
}

TEST_F(ViewWithTool, KeysGoToTheToolThenToTheShortcutTable) {
    EXPECT_EQ(scene_.view->Send(plat::kMsgKeyDown, 'T'), 1);
    // The tool sees 'X' first but declines it, so the result 7 comes from the shortcut route. 'T'
    // returns 1 and never gets that far.
    EXPECT_EQ(scene_.view->Send(plat::kMsgKeyDown, 'X'), 7);
    EXPECT_EQ(tool_.log, (std::vector<std::string>{"key 84", "key 88"}));
    EXPECT_EQ(scene_.shell.translatedKeys, (std::vector<uint32_t>{'X'}));
}

TEST_F(ViewWithTool, CtrlAndShiftRolesFollowTheConfiguration) {
    scene_.backend.KeyDown(plat::kKeyControl);
    // The answer is the raw key state and not a plain 1, so callers should test it for non-zero.
    EXPECT_EQ(scene_.view->IsCtrlRoleDown(), 0x8001u);
    EXPECT_EQ(scene_.view->IsShiftRoleDown(), 0u);
    scene_.config.SetFlag(ConfigMgr::kSwapCtrlShift, 1);
    // The same physical key now answers for the other role. The setting is read on each call, so
    // the swap needs no new view.
    EXPECT_EQ(scene_.view->IsCtrlRoleDown(), 0u);
    EXPECT_EQ(scene_.view->IsShiftRoleDown(), 0x8001u);
    scene_.backend.KeyUp(plat::kKeyControl);
}

TEST_F(ViewWithTool, KeyboardGridStepsMoveTheCursorAndPanAtTheEdge) {
    scene_.viewMgr.ZoomInAt(AppPoint(1000000, 500000), ViewMgr::kPickMove);
    // The start is the grid point 4 * 254000, so one step right gives 5 * 254000 = 1270000.
    scene_.design->cursorPosition = AppPoint(1016000, 508000);
    scene_.view->CursorRight();
    EXPECT_EQ(scene_.design->cursorPosition, AppPoint(1270000, 508000));
    const GenRect before = scene_.Port().worldWindow;
    scene_.view->CursorRightTen();
    EXPECT_GT(scene_.Port().worldWindow.left, before.left);
    // The result equals that of ten single steps: 1524000 and 1778000 are accepted, and the next,
    // 2032000, lies beyond the workspace width of 2000000. The remaining steps change nothing, so
    // the cursor ends on the last grid point inside.
    EXPECT_EQ(scene_.design->cursorPosition, AppPoint(1778000, 508000));
    // Steps that would leave the workspace leave the point where it is.
    scene_.view->CursorUpTen();
    // In the same way only one step up counts: 762000 is inside, while 1016000 is above the height
    // of 1000000.
    EXPECT_EQ(scene_.design->cursorPosition.y, 762000);
}

}  // namespace
