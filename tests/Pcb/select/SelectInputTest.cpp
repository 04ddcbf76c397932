// The selection tool's input on the board view: a press and release in place is a click, a
// move of four pixels drags the frame or draws a band, Shift holds the press, the prompts of
// each state, the double click, and the right button's cancel of a band.
#include <gtest/gtest.h>

#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/cmn/fixtures/IndexedBox.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

// A box whose properties count their openings.
class PropsBox : public test::IndexedBox {
public:
    using IndexedBox::IndexedBox;
    // Counts the call and returns nullptr, so no replacement object comes back and the box stays
    // as it is.
    DrawObj* EditProperties(bool, MorvelCollection*, int32_t) override {
        ++Opened();
        return nullptr;
    }
    // One counter shared by all boxes of this class. It outlives a scene, so a test has to set it
    // to 0 before counting.
    static int32_t& Opened() {
        static int32_t opened = 0;
        return opened;
    }
};

// Takes its corners in mils and enters the box directly in the layer's locator, where the tool's
// picks can find it. The layer is set before the insertion; a refused insertion is reported but
// the box is still returned.
PropsBox* AddBox(SelectScene& scene, int32_t layer, int32_t kind, double l, double b, double r,
                 double t) {
    auto* box = new PropsBox(kind, Mil(l), Mil(b), Mil(r), Mil(t));
    box->SetLayer(static_cast<int16_t>(layer));
    EXPECT_TRUE(scene.board.Layer(layer).GetLocator()->Insert(box));
    return box;
}

std::string Text(uint32_t id) {
    return LoadResString(id);
}

// A window system that gives the view no device context outside its paints.
class NoSurfaces : public plat::WindowSurfaces {
public:
    // Active from construction to destruction. Declared after a scene, it is gone again before the
    // scene is taken down.
    NoSurfaces() : previous_(plat::SetWindowSurfaces(this)) {}
    ~NoSurfaces() override { plat::SetWindowSurfaces(previous_); }
    // Answering nullptr forces the view onto the path where it cannot draw at once.
    plat::Dc* AcquireDc(const plat::Window&) override { return nullptr; }
    bool ReleaseDc(const plat::Window&, plat::Dc*) override { return false; }

private:
    plat::WindowSurfaces* previous_;
};

TEST(SelectInput, ThreePixelsApartIsAClickFourStartTheBand) {
    struct Case {
        int32_t move;
        int32_t stateAfterMove;
        bool selected;
    };
    // The two cases sit on either side of the threshold: 3 pixels keep the press and select the
    // via, 4 turn it into a band. That band is 4 pixels wide with no height, so it does not
    // enclose the via and selects nothing.
    for (const Case c : {Case{3, SelectTool::kPressed, true}, Case{4, SelectTool::kBand, false}}) {
        SCOPED_TRACE(c.move);
        SelectScene scene;
        PadVia* via = scene.AddVia(1000, 1000);
        const plat::Point at = scene.Pixel(1000, 1000);
        scene.Press(at);
        EXPECT_EQ(scene.Tool().GetState(), SelectTool::kPressed);
        scene.Move({at.x + c.move, at.y});
        EXPECT_EQ(scene.Tool().GetState(), c.stateAfterMove);
        if (c.stateAfterMove == SelectTool::kBand) {
            EXPECT_EQ(scene.shell.prompts.back(), Text(SelectTool::kPromptBand));
        }
        scene.Release({at.x + c.move, at.y});
        EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
        EXPECT_EQ(via->IsSelected(), c.selected);
        EXPECT_EQ(scene.Tool().GetSelectedCount(), c.selected ? 1 : 0);
        // Whichever way the gesture went, the prompt has to return to the idle text.
        EXPECT_EQ(scene.shell.prompts.back(), Text(SelectTool::kPromptIdle));
    }
}

// The press must land on something already selected to become a drag; in the test above the same
// four pixels on an unselected via started a band.
TEST(SelectInput, FourPixelsOnTheSelectionDragTheFrameAndShiftNeverDrags) {
    SelectScene scene;
    scene.AddVia(1000, 1000);
    const plat::Point at = scene.Pixel(1000, 1000);
    scene.Click(at);
    ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
    // A press on a transformable selection says so.
    scene.Press(at);
    EXPECT_EQ(scene.shell.prompts.back(), Text(SelectTool::kPromptPressed));
    // Moves vertically, where the test above moved horizontally, so the threshold is covered on
    // both axes.
    scene.Move({at.x, at.y + 4});
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kDragging);
    scene.Release({at.x, at.y + 4});
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);

    // With Shift held the press stays a press however far the mouse goes.
    scene.Hold(plat::kKeyShift, true);
    const plat::Point empty = scene.Pixel(2000, 2000);
    scene.Press(empty);
    // Forty pixels on each axis is ten times the threshold, so staying in the pressed state can
    // come from Shift alone.
    scene.Move({empty.x + 40, empty.y + 40});
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kPressed);
    scene.Release({empty.x + 40, empty.y + 40});
    // Shift is let go after the button, so the release is handled with the key still down.
    scene.Hold(plat::kKeyShift, false);
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
}

TEST(SelectInput, APressOnASelectionThatCannotBeTransformedPromptsSo) {
    SelectScene scene;
    // A kind that can be selected but not transformed, which is what separates the two press
    // prompts.
    AddBox(scene, 1, ObjKind::kDiagram, 900, 900, 1100, 1100);
    const plat::Point at = scene.Pixel(1000, 1000);
    scene.Click(at);
    ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
    EXPECT_FALSE(scene.Tool().IsTransformable());
    scene.Press(at);
    EXPECT_EQ(scene.shell.prompts.back(), Text(SelectTool::kPromptPressedFixed));
    scene.Release(at);
}

// The option value doubles as the expected count: 1 must give one opening, 0 none.
TEST(SelectInput, ADoubleClickOpensThePropertiesOnlyWhileItsOptionIsOn) {
    for (const uint8_t option : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(int(option));
        SelectScene scene;
        scene.config.SetFlag(2, option);
        AddBox(scene, 1, ObjKind::kLine, 900, 900, 1100, 1100);
        const plat::Point at = scene.Pixel(1000, 1000);
        // The counter keeps its value from the previous round, so it starts again at 0.
        PropsBox::Opened() = 0;
        scene.Click(at);
        // The double-click message takes the place of the second press, so the sequence is press,
        // release, double click, release.
        scene.Send(plat::kMsgLeftDoubleClick, at, plat::kMouseFlagLeft);
        scene.Release(at);
        EXPECT_EQ(PropsBox::Opened(), option);
    }
}

TEST(SelectInput, TheRightButtonTakesTheBandAwayAndTheToolGoesBackToIdle) {
    SelectScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    // The corners lie 100 mils outside the via's centre on both axes, so a completed band would
    // take it in.
    const plat::Point from = scene.Pixel(900, 900);
    const plat::Point to = scene.Pixel(1100, 1100);
    scene.Press(from);
    scene.Move(to);
    ASSERT_EQ(scene.Tool().GetState(), SelectTool::kBand);
    // The flag says the left button is still down, as it is when the right one interrupts a band.
    scene.Send(plat::kMsgRightUp, to, plat::kMouseFlagLeft);
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
    EXPECT_EQ(scene.shell.prompts.back(), Text(SelectTool::kPromptIdle));
    EXPECT_EQ(plat::CaptureWindow(), nullptr);
    // The left button comes up after the cancel; this late release must not complete the band that
    // was taken away.
    scene.Release(to);
    EXPECT_FALSE(via->IsSelected());

    // The same band released selects what it holds.
    scene.Band(from, to);
    // Shows that the band's geometry was good, so the missing selection above was due to the
    // cancel.
    EXPECT_TRUE(via->IsSelected());
}

TEST(SelectInput, WithoutADeviceContextTheSelectedObjectsWaitForThePaint) {
    // A line, an arc and a pattern draw only into an open port; the tool marks their areas
    // instead (an assertion would fail the test).
    SelectScene scene;
    Line* line = scene.AddTrace(1, 500, 500, 900, 500);
    Pattern* pattern = scene.AddPattern("U1", 1500, 1500);
    NoSurfaces none;
    const int32_t before = scene.view->invalidations;
    // Runs from 400 to 2400 on both axes, around the line and the pattern.
    scene.Band(scene.Pixel(400, 400), scene.Pixel(2400, 2400));
    EXPECT_TRUE(line->IsSelected());
    EXPECT_TRUE(pattern->IsSelected());
    // Strictly more than before + 1 means at least two new invalidations: from 3 the count must
    // reach 5 or more. One repaint for the band alone would not do.
    EXPECT_GT(scene.view->invalidations, before + 1);
    const int32_t selected = scene.view->invalidations;
    // A click on empty space clears the selection; the areas of both objects must be marked again,
    // counted from a new baseline.
    scene.Click(scene.Pixel(3500, 3500));
    EXPECT_FALSE(line->IsSelected());
    EXPECT_GT(scene.view->invalidations, selected + 1);
}

TEST(SelectInput, EachGestureRecordsOneStatementWhileTheRecorderRecords) {
    SelectScene scene;
    PadVia* first = scene.AddVia(1000, 1000);
    PadVia* second = scene.AddVia(2000, 1000);
    scene.Click(1000, 1000);
    scene.Band(scene.Pixel(1900, 900), scene.Pixel(2100, 1100));
    // Two gestures have been made by now, and without recording they leave no text.
    EXPECT_EQ(scene.shell.macro, "");

    scene.shell.recording = true;
    scene.Click(1000, 1000);
    // Control adds to the selection, which makes this a different statement from the plain click
    // before it.
    scene.Hold(plat::kKeyControl, true);
    scene.Click(2000, 1000);
    scene.Hold(plat::kKeyControl, false);
    ASSERT_TRUE(first->IsSelected() && second->IsSelected());
    scene.Band(scene.Pixel(1900, 900), scene.Pixel(2100, 1100));
    EXPECT_TRUE(second->IsSelected());
    // A click on empty space deselects: a pick that found nothing is still a pick.
    scene.Click(3500, 3500);
    // The band's diagonal in database units with their suffix.
    const plat::Point from = scene.Pixel(1900, 900);
    const plat::Point to = scene.Pixel(2100, 1100);
    AppPoint p(from.x, from.y);
    AppPoint q(to.x, to.y);
    // Converts both corners in place, so p and q hold the world positions of the actual pixels.
    // The recorded lengths derive from those and can differ slightly from 200 mils.
    ASSERT_TRUE(scene.view->GetPort()->DeviceToWorld(p) && scene.view->GetPort()->DeviceToWorld(q));
    const std::string select = Text(7115);
    // Four recorded gestures give four lines in order: click, Control click, band with its x and y
    // extent, click on nothing. The words are loaded from resources, so the test does not depend
    // on their wording.
    EXPECT_EQ(scene.shell.macro, select + " " + Text(7117) + "\n" + select + " " + Text(7118) +
                                     "\n" + select + " " + Text(7119) + " " + Text(7003) +
                                     UnitsToCString(q.x - p.x, 4, true) + " " + Text(7004) +
                                     UnitsToCString(q.y - p.y, 4, true) + "\n" + select + " " +
                                     Text(7117) + "\n");
}

// Each block first asserts that the gesture is really under way, then cancels and checks that
// state, capture and drawing are all given back.
TEST(SelectInput, CancelEndsEveryGestureThroughItsOwnAbortAndLetsTheMouseGo) {
    // The band comes off the screen and its drawing bracket closes.
    {
        SelectScene scene;
        const plat::Point at = scene.Pixel(1000, 1000);
        scene.Press(at);
        // Ten pixels on each axis is beyond the threshold of four, so the band is up.
        scene.Move({at.x + 10, at.y + 10});
        ASSERT_EQ(scene.Tool().GetState(), SelectTool::kBand);
        ASSERT_NE(plat::CaptureWindow(), nullptr);
        scene.Tool().Cancel();
        EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
        EXPECT_EQ(scene.Tool().GetFrame(), nullptr);
        EXPECT_FALSE(scene.Port().IsDrawing());
        EXPECT_EQ(plat::CaptureWindow(), nullptr);
        EXPECT_TRUE(scene.Tool().IsIdleFlagSet());
    }
    // Pasted objects floating in states 12 and 15 go, and their batch closes with roll-back.
    for (const int32_t state : {SelectTool::kPastePlacing, SelectTool::kRepeatPlacing}) {
        SCOPED_TRACE(state);
        SelectScene scene;
        // Opens the undo group that a paste would have open; Cancel has to close it.
        ASSERT_TRUE(scene.Nets().BeginBatch());
        // Taken before the pasted box is made, so returning to this number proves that the box was
        // destroyed.
        const int32_t alive = test::IndexedBox::Alive();
        auto* pasted = new test::IndexedBox(ObjKind::kLine, Mil(100), Mil(100), Mil(200), Mil(200));
        pasted->SetLayer(1);
        pasted->SetSelected(true);
        ASSERT_TRUE(scene.Tool().AddToSelection(pasted, false, nullptr));
        const plat::Point at = scene.Pixel(150, 150);
        scene.Press(at);
        // The state is forced, without a real paste. It is set after the press, which supplies the
        // pick point that the floating move starts from.
        scene.Tool().SetState(state);
        ASSERT_TRUE(scene.Tool().BeginFloatingMove(scene.Tool().GetPickPoint()));
        scene.Tool().Cancel();
        EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
        EXPECT_EQ(scene.Tool().GetSelectedCount(), 0);
        EXPECT_EQ(test::IndexedBox::Alive(), alive);
        EXPECT_FALSE(scene.Nets().GetUndoMgr().IsGroupOpen());
        EXPECT_EQ(plat::CaptureWindow(), nullptr);
        EXPECT_FALSE(scene.Port().IsDrawing());
        // The scene's left button is still down after the cancel, so it is released here.
        scene.Release(at);
    }
    // A reference point being dragged is given up; the marker is as it was.
    {
        SelectScene scene;
        Line* line = scene.AddTrace(1, 900, 1000, 1100, 1000);
        scene.Click(1000, 1000);
        ASSERT_EQ(scene.Selected(), std::vector<DrawObj*>{line});
        // Put into the waiting state by hand; the press that follows moves it on to dragging.
        scene.Tool().SetState(SelectTool::kRefPointWaiting);
        const plat::Point at = scene.Pixel(1000, 1000);
        scene.Press(at);
        ASSERT_EQ(scene.Tool().GetState(), SelectTool::kRefPointDragging);
        // The marker must be visible now, or finding it hidden after the cancel would prove
        // nothing.
        ASSERT_TRUE(scene.Tool().GetReferenceMarker().IsShown());
        scene.Tool().Cancel();
        EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
        EXPECT_FALSE(scene.Tool().GetReferenceMarker().IsShown());
        EXPECT_EQ(plat::CaptureWindow(), nullptr);
        EXPECT_FALSE(scene.Port().IsDrawing());
        scene.Release(at);
    }
}

}  // namespace
