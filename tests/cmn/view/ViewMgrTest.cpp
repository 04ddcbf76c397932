// The view manager: what fits, zooms and pans draw against a full repaint, the redraw abort,
// the spatial query over the dirty rectangle, clamping, zoom windows and zoom-previous.
#include "cmn/view/ViewMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/framework/WindowScrollBars.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/CpuTimer.h"

namespace {

using test::PaintedBox;
using test::ViewScene;

// Boxes of several colours over the whole workspace, on both layers.
void FillDesign(test::TestDesign& design) {
    // The columns start at x = 13000 and step by 97000, which gives 21 of them; the rows start at
    // y = 7000 and step by 61000, which gives 17, so the design holds 357 boxes. A box is 41000 to
    // 59000 wide and 23000 high, less than the steps, so no two overlap and the order of drawing
    // can't change a pixel.
    const plat::Colour colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF};
    int32_t n = 0;
    for (int32_t x = 13000; x < 1990000; x += 97000) {
        for (int32_t y = 7000; y < 990000; y += 61000) {
            design.AddBox(n % 2, x, y, x + 41000 + (n % 7) * 3000, y + 23000, colours[n % 5]);
            ++n;
        }
    }
}

// Reads the image row by row from the top index down, so two results compare equal only when size
// and pixels both agree.
std::vector<uint32_t> Pixels(const plat::RasterDc& dc) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            pixels.push_back(dc.GetPixel(x, y));
        }
    }
    return pixels;
}

// The drawing calls of a repaint, wherever they went (straight or through the bitmap).
std::vector<std::string> DrawingCalls(const plat::RecordingDc& dc) {
    std::vector<std::string> calls;
    for (std::string line : dc.Lines()) {
        if (line.rfind("[bitmap] ", 0) == 0) {
            // The prefix "[bitmap] " is nine characters long. Without it a call drawn into the
            // bitmap reads like the same call drawn straight to the window.
            line = line.substr(9);
        }
        // Creating a bitmap and copying it are how a picture reaches the window, not part of the
        // picture, so they would make two equal repaints look different.
        if (line.rfind("BitBlt", 0) != 0 && line.rfind("CreateCompatible", 0) != 0) {
            calls.push_back(line);
        }
    }
    return calls;
}

TEST(ViewMgr, FitZoomAndPanDrawWhatAFullRepaintDraws) {
    ViewScene scene(true);
    FillDesign(*scene.design);
    scene.Open();
    ASSERT_TRUE(scene.viewMgr.IsInitialised());
    const auto repaintMatches = [&](const char* what) {
        // The picture is taken before the repaint, which draws over the same raster. Anything the
        // operation left stale or uncovered then shows as a difference.
        const std::vector<uint32_t> after = Pixels(scene.Raster());
        scene.view->RepaintNow();
        EXPECT_EQ(Pixels(scene.Raster()), after) << what;
    };
    scene.viewMgr.ZoomToFit();
    repaintMatches("fit");
    const GenRect fitted = scene.Port().worldWindow;
    scene.viewMgr.ZoomInAt(AppPoint(700000, 400000), ViewMgr::kPickMove);
    const GenRect zoomed = scene.Port().worldWindow;
    // One zoom step halves the width of the window. The margin of 1000 world units leaves room for
    // fitting the window to whole units.
    EXPECT_NEAR(zoomed.right - zoomed.left, (fitted.right - fitted.left) / 2, 1000);
    repaintMatches("zoom in");

    // A pan by less than the window copies what stays and draws only the uncovered strips.
    for (const auto& [dx, dy] : {std::pair{30000, 0}, {-45000, 20000}, {0, -33000}}) {
        // The draw counter runs on across the tests, so both costs are taken as differences: first
        // a full repaint of the present window, then the pan alone. The pan's count must be read
        // before repaintMatches, whose own repaint would add to it.
        const int64_t drawsBefore = PaintedBox::Draws();
        scene.view->RepaintNow();
        const int64_t fullDraws = PaintedBox::Draws() - drawsBefore;
        const GenRect before = scene.Port().worldWindow;
        const int64_t panStart = PaintedBox::Draws();
        scene.viewMgr.PanBy(dx, dy);
        // A pan that did nothing would also draw fewer boxes than a repaint, so the window must be
        // seen to move first.
        EXPECT_NE(scene.Port().worldWindow, before);
        EXPECT_LT(PaintedBox::Draws() - panStart, fullDraws);
        repaintMatches("pan");
    }
}

TEST(ViewMgr, OnARecordingPortFitZoomAndPanDrawTheCallsOfAFullRepaint) {
    ViewScene scene(false);
    FillDesign(*scene.design);
    scene.Open();
    plat::RecordingDc& dc = scene.Recording();
    const auto sameAsRepaint = [&](const char* what) {
        // Needs a record that holds the calls of one operation only. It copies them, clears the
        // record, repaints and compares, then clears again so that the next operation starts from
        // an empty record.
        const std::vector<std::string> drawn = DrawingCalls(dc);
        // Two empty lists would agree as well, so a picture of more than twenty calls is required.
        EXPECT_GT(drawn.size(), 20u) << what;
        dc.Clear();
        scene.view->RepaintNow();
        EXPECT_EQ(DrawingCalls(dc), drawn) << what;
        dc.Clear();
    };
    dc.Clear();
    scene.viewMgr.ZoomToFit();
    sameAsRepaint("fit");
    scene.viewMgr.ZoomInAt(AppPoint(900000, 500000), ViewMgr::kPickMove);
    sameAsRepaint("zoom in");
    // A pan by the window's width takes the slow path: one full repaint.
    scene.viewMgr.ZoomInAt(AppPoint(900000, 500000), ViewMgr::kPickMove);
    // Drops the calls of the second zoom, which isn't compared, so that only the pan's calls meet
    // the repaint's.
    dc.Clear();
    const GenRect w = scene.Port().worldWindow;
    scene.viewMgr.PanBy(w.right - w.left, 0);
    sameAsRepaint("pan");
    // A pan within the window copies the pixels that stay.
    scene.viewMgr.PanBy(-(w.right - w.left) / 4, 0);
    // The last sameAsRepaint left the record empty, so a BitBlt found here was made by the pan of
    // a quarter of the window. The lines are searched raw because DrawingCalls would drop it.
    bool copied = false;
    for (const std::string& line : dc.Lines()) {
        copied = copied || line.rfind("BitBlt", 0) == 0;
    }
    EXPECT_TRUE(copied);
}

// Injects the key or button when the tenth box draws and counts what was drawn.
struct AbortCase {
    const char* name;
    int32_t key;
    // The key is already down when the redraw begins, as when the key itself gave the command.
    // Such a press must not abort until the key has been seen up.
    bool heldAtStart;
    // Lets the held key go at the 10th box, so that the press at the 30th counts as a new one.
    bool releaseFirst;
    bool aborts;
    // The value redrawAborted must have afterwards. Esc and the secondary button set it; the
    // keypad keys stop the redraw and leave it false.
    bool marksView;
};

TEST(ViewMgr, RedrawAbortPollsEscSecondaryButtonAndKeypadKeys) {
    const AbortCase cases[] = {
        {"Esc", plat::kKeyEscape, false, false, true, true},
        {"Esc held from the command", plat::kKeyEscape, true, false, false, false},
        {"Esc pressed again", plat::kKeyEscape, true, true, true, true},
        {"secondary button", plat::kKeyRightButton, false, false, true, true},
        {"keypad plus held", plat::kKeyAdd, true, false, false, false},
        {"keypad plus pressed again", plat::kKeyAdd, true, true, true, false},
        {"keypad minus", plat::kKeySubtract, false, false, true, false},
        {"another key", 'A', false, false, false, false},
    };
    for (const AbortCase& c : cases) {
        ViewScene scene(false);
        FillDesign(*scene.design);
        scene.Open();
        const auto press = [&](bool down) {
            // The secondary button goes through the mouse calls of the backend and needs a
            // position; the other cases are plain keys.
            if (c.key == plat::kKeyRightButton) {
                down ? scene.backend.MouseDown(plat::MouseButton::Right, scene.Screen(300, 300))
                     : scene.backend.MouseUp(plat::MouseButton::Right, scene.Screen(300, 300));
            } else {
                down ? scene.backend.KeyDown(c.key) : scene.backend.KeyUp(c.key);
            }
        };
        if (c.heldAtStart) {
            press(true);
        }
        int32_t drawn = 0;
        // The poll looks at the keys every 25th object: a press after the first look that
        // saw the key up is a fresh one.
        PaintedBox::OnDraw() = [&](PaintedBox*) {
            ++drawn;
            // The steps fall on either side of the look at the 25th box. For Esc pressed again: up
            // at 10, seen up at 25, down at 30, seen down at 50, where the redraw stops.
            if (drawn == 10 && c.releaseFirst) {
                press(false);
            }
            if (drawn == 30 && (c.releaseFirst || !c.heldAtStart)) {
                press(true);
            }
        };
        // Starts the poll's count afresh in each round. A count left over from the round before
        // would move the looks away from boxes 25 and 50.
        ResetPollUserAbort();
        scene.view->directDraw = true;
        scene.view->RepaintNow();
        scene.view->directDraw = false;
        // The hook holds references to this round's locals, so it is removed before they go out of
        // scope.
        PaintedBox::OnDraw() = nullptr;
        // The 21 columns and 17 rows of FillDesign, 357 boxes; it must change with the steps
        // there.
        const int32_t all = 21 * 17;
        if (c.aborts) {
            // The three bounds together ask for exactly 50 boxes: the look at 25 comes before the
            // press at 30, so the second look is the first that can stop the redraw.
            EXPECT_LT(drawn, all) << c.name;
            EXPECT_LE(drawn, 50) << c.name;
            EXPECT_GE(drawn, 50) << c.name;
        } else {
            EXPECT_EQ(drawn, all) << c.name;
        }
        EXPECT_EQ(scene.view->redrawAborted, c.marksView) << c.name;
        // The headless input is shared by the rounds. A key left down here would count as held at
        // the start of the next case.
        plat::ResetHeadlessInput();
    }
}

TEST(ViewMgr, AbortedRedrawSwallowsTheRightClickThatAbortedIt) {
    ViewScene scene(false);
    FillDesign(*scene.design);
    scene.Open();
    struct RightTool : Tool {
        RightTool() { kind = 77; }
        // The comma counts the call and then returns false, so the tool only observes the clicks.
        bool OnRButtonDown(const AppPoint&, bool) override { return ++presses, false; }
        bool OnRButtonUp(const AppPoint&, bool) override { return ++releases, false; }
        int presses = 0;
        int releases = 0;
    } tool;
    scene.design->SetCurrentTool(&tool, 1);
    // Set by hand to stand for a redraw that the right button has just stopped, whose press and
    // release are still to be delivered.
    scene.view->redrawAborted = true;
    scene.backend.MouseDown(plat::MouseButton::Right, scene.Screen(50, 50));
    scene.backend.MouseUp(plat::MouseButton::Right, scene.Screen(50, 50));
    // The backend only queues the clicks; they reach the view, and through it the tool, when the
    // queue is pumped.
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(tool.presses, 0);
    EXPECT_EQ(tool.releases, 0);
    // The flag swallows one click, press and release together, and is then cleared. The second
    // click below must therefore reach the tool once each way.
    EXPECT_FALSE(scene.view->redrawAborted);
    scene.backend.MouseDown(plat::MouseButton::Right, scene.Screen(50, 50));
    scene.backend.MouseUp(plat::MouseButton::Right, scene.Screen(50, 50));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(tool.presses, 1);
    EXPECT_EQ(tool.releases, 1);
    scene.design->SetCurrentTool(&tool, 1);
}

TEST(ViewMgr, RedrawOfAMillionObjectsQueriesTheIndexOverTheDirtyRectangle) {
    const AppRect space(AppRect::kCorners, 0, 0, 200000000, 100000000);
    ViewScene scene(false, space, 1);
    // A thousand columns by a thousand rows. Each box is 50000 by 25000 on a pitch of 100000 by
    // 50000, so the boxes never touch and a small area meets only those near it.
    constexpr int32_t kSide = 1000;
    constexpr int32_t kStep = 100000;
    for (int32_t i = 0; i < kSide; ++i) {
        for (int32_t j = 0; j < kSide; ++j) {
            scene.design->AddBox(0, i * kStep, j * kStep / 2, i * kStep + 50000,
                                 j * kStep / 2 + 25000);
        }
    }
    // The first update fits the whole design into the view without painting it.
    scene.view->OnInitialUpdate();
    // A repaint of a small dirty area asks the index about a few cells only, never about
    // every object.
    PaintedBox::HitTests() = 0;
    // The baseline and the timer are taken after the boxes are built and the view is fitted, so
    // neither counts towards the repaint.
    const int64_t drawsBefore = PaintedBox::Draws();
    test::CpuTimer timer;
    // Four pixels wide and three high. The limits below leave room for the boxes around it: 2000
    // draws are 0.2 percent of the million and 20000 hit tests are 2 percent, so a walk over every
    // object fails both.
    const plat::Rect dirty{50, 30, 54, 33};
    // The area is drawn within the call; the draws are counted right after it, without pumping the
    // message queue.
    scene.view->InvalidateArea(&dirty, true);
    const double seconds = timer.Seconds();
    const int64_t drawn = PaintedBox::Draws() - drawsBefore;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 2000);
    EXPECT_LT(PaintedBox::HitTests(), 20000);
    EXPECT_LT(seconds, 0.5);
}

TEST(ViewMgr, LayerInsideTheWindowIsWalkedWithoutTheSpatialQuery) {
    ViewScene scene(false);
    scene.design->AddBox(0, 100000, 100000, 200000, 200000);
    scene.design->AddBox(0, 300000, 100000, 400000, 200000);
    scene.Open();
    // Hit tests are the trace of the spatial query. Both boxes lie wholly inside the window, so
    // the redraw must draw the two without asking about either.
    PaintedBox::HitTests() = 0;
    const int64_t before = PaintedBox::Draws();
    scene.view->RepaintNow();
    EXPECT_EQ(PaintedBox::Draws() - before, 2);
    EXPECT_EQ(PaintedBox::HitTests(), 0);
}

TEST(ViewMgr, ClampToWorkspace) {
    // The workspace of the default scene runs from 0 to 2000000 in x and from 0 to 1000000 in y,
    // which the expected rectangles below rely on.
    ViewScene scene(false);
    const int32_t minimum = ViewMgr::MinViewSize();
    // The expected square of the last case is written with 6350, half of this minimum, so the test
    // stops here if the minimum changes.
    ASSERT_EQ(minimum, 12700);
    const struct {
        GenRect in;
        // The four numbers are left, bottom, right and top. The second case is 50000 too far right
        // and 30000 too high, so both sides of each axis move back by that much. The last case has
        // its centre at (2000, 1500), and its square begins at -4350, outside the workspace:
        // growing to the minimum isn't followed by a shift.
        GenRect out;
    } cases[] = {
        // Shifted back inside, size kept.
        {{-500, -300, 99500, 49700}, {0, 0, 100000, 50000}},
        {{1950000, 980000, 2050000, 1030000}, {1900000, 950000, 2000000, 1000000}},
        // Wider than the workspace: the workspace's width.
        {{-10, 100, 2500000, 200100}, {0, 100, 2000000, 200100}},
        // Smaller than the minimum: a square around the centre.
        {{1000, 1000, 3000, 2000}, {2000 - 6350, 1500 - 6350, 2000 + 6350, 1500 + 6350}},
    };
    for (const auto& c : cases) {
        // The clamp changes its argument in place, so it works on a copy and the case stays as
        // written.
        GenRect r = c.in;
        scene.viewMgr.ClampToWorkspace(r);
        EXPECT_EQ(r, c.out) << c.in.left;
    }
}

TEST(ViewMgr, ZoomWindowNeedsMoreThanSixPixels) {
    ViewScene scene(false);
    scene.Open();
    const int32_t pixel = 10000;
    // A length of one pixel goes in and its world length comes out in the same variable.
    int32_t onePixel = 1;
    ASSERT_TRUE(scene.Port().LengthToWorldX(onePixel));
    ASSERT_EQ(onePixel, 10001);  // the workspace fitted in whole units
    // Gives the design a cursor other than the zoom cursor, so that its return after the pick can
    // be seen.
    scene.design->cursorShape = kCursorShapeSmallCross;
    for (const auto& [pixels, zooms] : {std::pair{6, false}, {7, true}}) {
        // The window is read anew in each round. With 6 pixels the drag is 60000 units, just under
        // six pixels of 10001, and must change nothing; with 7 it is 70000, just under seven, and
        // must zoom.
        const GenRect before = scene.Port().worldWindow;
        scene.viewMgr.BeginZoomWindowPick();
        EXPECT_EQ(GetCursorShape(), kCursorShapeZoom);
        EXPECT_TRUE(scene.viewMgr.IsPickPending());
        const AppPoint start(500000, 500000);
        scene.viewMgr.PickLeftDown(start);
        scene.viewMgr.PickMouseMove(AppPoint(start.x + pixels * pixel / 2, start.y));
        // The release decides. The drag is only three pixels high in both rounds, so the wider
        // side alone carries it over the limit.
        scene.viewMgr.PickLeftUp(AppPoint(start.x + pixels * pixel, start.y + 3 * pixel));
        EXPECT_EQ(scene.Port().worldWindow != before, zooms) << pixels;
        // Both outcomes must end the pick in the same way: nothing pending, the design's cursor
        // back and the pointer free to leave the view.
        EXPECT_FALSE(scene.viewMgr.IsPickPending());
        EXPECT_EQ(GetCursorShape(), kCursorShapeSmallCross);
        EXPECT_FALSE(plat::GetPointerClip().has_value());
    }
}

TEST(ViewMgr, DeferredObjectsComeLastAndAnAbortEmptiesTheLists) {
    ViewScene scene(false);
    test::LayerWalkViewMgr walker;
    // Drawing goes through this global, so the walker takes the place of the scene's own manager
    // until the last line of the test puts that back.
    TheViewMgr = &walker;
    PaintedBox* selected = scene.design->AddBox(0, 100000, 100000, 200000, 200000, 0x0000FF);
    PaintedBox* highlighted = scene.design->AddBox(1, 300000, 100000, 400000, 200000, 0xFF0000);
    scene.design->AddBox(1, 500000, 100000, 600000, 200000, 0x00FF00);
    // The selected box was added first and lies on the first layer, so coming last can only be the
    // work of the deferred lists. The highlighted box is held back too, and drawn before it.
    selected->SetSelected(true);
    highlighted->SetHighlightColor(3);
    std::vector<PaintedBox*> order;
    PaintedBox::OnDraw() = [&](PaintedBox* box) { order.push_back(box); };
    // The first update leaves the painting to FirstFit, so each of the three boxes is noted once.
    scene.view->OnInitialUpdate();
    walker.FirstFit();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1], highlighted);
    EXPECT_EQ(order[2], selected);

    // An abort in the deferred lists leaves them empty for the next redraw.
    for (int32_t i = 0; i < 12; ++i) {
        // Together with the first one this makes 13 selected boxes, enough for the list to reach a
        // poll before it ends.
        scene.design->AddBox(0, 700000 + i * 50000, 500000, 720000 + i * 50000, 520000)
            ->SetSelected(true);
    }
    order.clear();
    // Esc goes down before the selected list draws; its first poll (after five) aborts.
    PaintedBox::OnDraw() = [&](PaintedBox* box) {
        order.push_back(box);
        // The plain box and the highlighted one are the first two draws, so the key goes down
        // while the first selected box draws.
        if (order.size() == 3) {
            scene.backend.KeyDown(plat::kKeyEscape);
        }
    };
    ResetPollUserAbort();
    // The keys are looked at on every 25th poll, so 24 are used up beforehand with Esc still up.
    for (int32_t i = 0; i < 24; ++i) {
        PollUserAbort();  // the next poll looks at the keys
    }
    scene.view->RepaintNow();
    // One plain box, one highlighted and five of the 13 selected.
    EXPECT_EQ(order.size(), 7u);
    // Eight selected boxes were still waiting at the abort. Left in the list, they would be drawn
    // again by the next redraw, or be followed after they were deleted.
    EXPECT_EQ(walker.GetSelectedList().GetHead(), nullptr);
    EXPECT_EQ(walker.GetHighlightedList().GetHead(), nullptr);
    scene.backend.KeyUp(plat::kKeyEscape);
    // The walker is a local and goes before the scene does, so the global must stop pointing at it
    // here.
    TheViewMgr = &scene.viewMgr;
}

TEST(ViewMgr, ZoomPreviousTogglesAndEveryViewOperationIsRecorded) {
    ViewScene scene(false);
    for (const auto& [id, text] :
         std::initializer_list<std::pair<uint32_t, const char*>>{{7101, "Center"},
                                                                 {7103, "ZoomIn"},
                                                                 {7104, "Previous"},
                                                                 {7110, "PanTo"},
                                                                 {7003, "x="},
                                                                 {7004, "y="},
                                                                 {7016, "l="},
                                                                 {7017, "b="},
                                                                 {7018, "r="},
                                                                 {7019, "t="}}) {
        // The recorder takes its words from the string table, so they are set before anything is
        // recorded; the expected macro text below is built from the same words.
        scene.strings.Module().SetString(id, text);
    }
    scene.Open();
    scene.shell.recording = true;
    const GenRect first = scene.Port().worldWindow;
    // No window saved yet: zoom-previous keeps the window but is recorded.
    scene.viewMgr.ZoomPrevious();
    EXPECT_EQ(scene.Port().worldWindow, first);
    scene.viewMgr.ZoomInAt(AppPoint(700000, 400000), ViewMgr::kPickMove);
    const GenRect second = scene.Port().worldWindow;
    // Two in a row toggle between the two windows (whole-unit rounding may add a unit per
    // pixel to the size).
    const auto near = [](const GenRect& a, const GenRect& b) {
        return a.left == b.left && a.bottom == b.bottom && std::abs(a.right - b.right) <= 200 &&
               std::abs(a.top - b.top) <= 100;
    };
    scene.viewMgr.ZoomPrevious();
    EXPECT_TRUE(near(scene.Port().worldWindow, first));
    scene.viewMgr.ZoomPrevious();
    EXPECT_TRUE(near(scene.Port().worldWindow, second));
    // The point lies 1000 units beyond the right side. That is more than the 200 units the
    // toggling may have added, so it is outside the window and the view has to move right.
    scene.viewMgr.PanToShowPoint(AppPoint(second.right + 1000, 400000), 25);
    const GenRect panned = scene.Port().worldWindow;
    EXPECT_GT(panned.left, second.left);
    // Checks the point and the new left side; the other three sides follow in the macro and aren't
    // compared.
    const std::string expectedPan = "PanTo x=" + std::to_string(second.right + 1000) +
                                    "app y=" + "400000app l=" + std::to_string(panned.left) + "app";
    // The 34 characters are the four lines before the pan: three of "Previous" with 9 each, line
    // end included, and one of "ZoomIn" with 7. The first "Previous" is the one that had no window
    // to go back to.
    EXPECT_EQ(scene.shell.macro.substr(0, 34), "Previous\nZoomIn\nPrevious\nPrevious\n");
    EXPECT_NE(scene.shell.macro.find(expectedPan), std::string::npos) << scene.shell.macro;
    // Made only now, so that it counts no assertion from the operations above. The call below must
    // raise exactly one.
    test::AssertRecorder rec;
    scene.viewMgr.RecordViewOperation(6, nullptr, nullptr);
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(ViewMgr, RightReleaseCancelsAnArmedPickAndRestoresTheCursor) {
    ViewScene scene(false);
    scene.Open();
    // A cursor other than the zoom cursor, so that restoring it can be told from leaving it alone.
    SetCursorShape(kCursorShapeLargeCross, scene.view);
    for (auto begin : {&ViewMgr::BeginCenterPick, &ViewMgr::BeginZoomInPick,
                       &ViewMgr::BeginZoomOutPick, &ViewMgr::BeginZoomWindowPick}) {
        (scene.viewMgr.*begin)();
        EXPECT_EQ(GetCursorShape(), kCursorShapeZoom);
        const GenRect before = scene.Port().worldWindow;
        // True means the release was used up by the pending pick. The window must stay as it was,
        // since a cancelled pick doesn't zoom or pan.
        EXPECT_TRUE(scene.viewMgr.PickRightUp(AppPoint(500000, 500000)));
        EXPECT_FALSE(scene.viewMgr.IsPickPending());
        EXPECT_EQ(GetCursorShape(), kCursorShapeLargeCross);
        EXPECT_EQ(scene.Port().worldWindow, before);
    }
    // With no pick pending the release isn't taken, and the caller may use it for something else.
    EXPECT_FALSE(scene.viewMgr.PickRightUp(AppPoint()));
}

TEST(ViewMgr, ScrollBarsFollowTheDisplaySetting) {
    ViewScene scene(false);
    scene.Open();
    scene.display.showBars = true;
    // The result tells whether the bars changed. The same call repeated with the same setting must
    // return false, both after showing and after hiding.
    EXPECT_TRUE(scene.viewMgr.UpdateScrollBars());
    EXPECT_FALSE(scene.view->IsScrollBarHidden(AView::kVerticalBar));
    // The vertical bar stands inside the window, so the client area loses its thickness from the
    // width.
    EXPECT_EQ(scene.view->ClientRect().Width(), ViewScene::kWidth - plat::kWindowBarThickness);
    // The resize kept the port in step with the smaller client area.
    EXPECT_EQ(scene.Port().deviceRect.right, ViewScene::kWidth - plat::kWindowBarThickness);
    EXPECT_FALSE(scene.viewMgr.UpdateScrollBars());
    scene.display.showBars = false;
    EXPECT_TRUE(scene.viewMgr.UpdateScrollBars());
    EXPECT_TRUE(scene.view->IsScrollBarHidden(AView::kHorizontalBar));
    EXPECT_FALSE(scene.viewMgr.UpdateScrollBars());
}

}  // namespace
