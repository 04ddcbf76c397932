// Moving what is selected on the board: dropping moved copies (refused at the workspace edge,
// a component's pad moved through its component), placing pasted objects by the board's layer
// rules, the displacement on the status line, the marker caught on pads, step and repeat,
// turning the moving objects and aligning the selection.
#include <gtest/gtest.h>

#include <vector>

#include "Pcb/docobjects/StackUpDg.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/select/EditScene.h"

namespace {

using selecttest::CopyingTool;
using selecttest::EditScene;
using selecttest::Mil;

// The upper limit on both axes; the lower one is 0. The tests treat a frame edge that lands
// exactly on a limit as outside.
constexpr int32_t kWorkspace = Design::kDefaultWorkspace;

// A board tool whose repeated paste goes on with the floating objects it holds.
struct RepeatingTool : PcbSelectTool {
    bool RepeatPaste() override { return true; }
};

// The objects (the test's, deleted here) copied to the clipboard from the reference point and
// pasted: the tool holds their copies floating, waiting for the placing click (a repeat's
// click when asked).
void Float(EditScene& scene, PcbSelectTool& tool, const std::vector<DrawObj*>& objects,
           const AppPoint& reference, bool repeat = false) {
    // The extent the copy had: a square of 800 mil around the reference point.
    const AppRect extent(AppRect::kCentreSize, reference.x, reference.y, Mil(800), Mil(800));
    // Copying comes before the deletion because the clipboard takes its copies from the live
    // objects. Afterwards the caller's pointers are dangling, so tests reach the pasted copies
    // through the tool's selection.
    ASSERT_TRUE(scene.board.design.CopyToClipboard(reference, extent, objects));
    for (DrawObj* object : objects) {
        delete object;
    }
    ASSERT_TRUE(tool.Paste());
    ASSERT_EQ(tool.GetState(), SelectTool::kPasteWaiting);
    ASSERT_EQ(tool.GetSelectedCount(), static_cast<int32_t>(objects.size()));
    if (repeat) {
        // The state is set by hand, so the next click is handled as the click of a repeated paste
        // and not of a first one.
        tool.SetState(SelectTool::kRepeatWaiting);
    }
}

// The placing click: a press at one point, moves and the release at the other. Answers the
// status line as it stood before the release.
std::string Place(PcbSelectTool& tool, double fromX, double fromY, double toX, double toY) {
    EXPECT_TRUE(tool.OnLButtonDown(AppPoint(Mil(fromX), Mil(fromY)), true));
    // The stop halfway makes the status line meaningful. From (500, 500) to (700, 600) the mouse
    // passes (600, 550), so a displacement taken from the last position would read 100 and 50
    // instead of 200 and 100.
    tool.OnMouseMove(AppPoint(Mil((fromX + toX) / 2), Mil((fromY + toY) / 2)), true, 1);
    tool.OnMouseMove(AppPoint(Mil(toX), Mil(toY)), true, 1);
    // Read before the release, because the release ends the placement and with it the displacement
    // being shown.
    const std::string status = tool.GetStatusText();
    tool.OnLButtonUp(AppPoint(Mil(toX), Mil(toY)), true);
    return status;
}

// Unlike the scene's AddVia, this leaves the via out of the board. The caller owns it, and Float
// deletes it after copying.
PadVia* NewVia(EditScene& scene, double xMil, double yMil) {
    return new PadVia(ObjKind::kVia, static_cast<uint16_t>(scene.viaStyle->GetIndex()),
                      AppPoint(Mil(xMil), Mil(yMil)), 1);
}

TEST(MoveSelection, ADropWhoseFrameMeetsTheWorkspaceEdgeIsRefused) {
    EditScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    CopyingTool tool;
    EditScene::SelectInto(tool, {via});
    const AppRect frame = tool.GetFrame()->GetBounds();
    const AppPoint at(Mil(1000), Mil(1000));
    // The refused drop goes first, since it leaves the via where it was and the second round can
    // start from the same place and frame.
    for (const int32_t over : {0, -1}) {
        SCOPED_TRACE(over);
        tool.Drag(at);
        // The frame's right edge lands on the workspace's, or one unit inside it.
        const AppPoint drop(at.x + kWorkspace - frame.right + over, at.y);
        scene.boxes.Clear();
        // The drop answers true in both rounds, so the refusal shows in the message and the
        // unchanged location, not in the return value. The frame moves by kWorkspace - frame.right
        // + over, which puts its right edge at kWorkspace + over.
        EXPECT_TRUE(tool.DropDraggedSelection(drop, true, true));
        EXPECT_EQ(scene.Shown(5142), over == 0 ? 1U : 0U);
        EXPECT_EQ(tool.GetState(), SelectTool::kIdle);
        EXPECT_TRUE(tool.GetMoving().IsEmpty());
        ASSERT_EQ(tool.GetSelectedCount(), 1);
        const auto* placed = static_cast<PadVia*>(tool.GetSelection().First());
        EXPECT_EQ(placed->location.x, over == 0 ? Mil(1000) : drop.x);
        // After a refusal the selection holds the original via again; after an accepted drop it
        // holds the moved copy, which is another object.
        EXPECT_EQ(placed == via, over == 0);
    }
    // The drop is one batch: one undo puts the via back.
    scene.Nets().GetUndoMgr().Undo();
    EXPECT_EQ(via->location.x, Mil(1000));
}

TEST(MoveSelection, AComponentsPadMovesByReplacingItsComponent) {
    EditScene scene;
    Pattern* component = scene.AddComponent("U1", 1000, 1000);
    PadVia* pad = component->Pads()[1];
    CopyingTool tool;
    // The component is passed along as the pad's owner, which is how the drop knows what to
    // replace.
    ASSERT_TRUE(tool.AddToSelection(pad, false, component));
    tool.UpdateSelectionFrame();
    tool.Drag(pad->location);
    const AppPoint drop(pad->location.x, pad->location.y + Mil(50));
    EXPECT_TRUE(tool.DropDraggedSelection(drop, true, true));
    Pattern* now = scene.Component("U1");
    ASSERT_NE(now, nullptr);
    // The component is replaced, not changed in place: a different object now carries the
    // designator, and the count of 1 shows that the old one has left the net list.
    EXPECT_NE(now, component);
    EXPECT_EQ(scene.Nets().GetComponentCount(), 1);
    // Pads are looked up by number, so the checks do not depend on the replacement keeping its
    // pads in the same order.
    const auto padNumbered = [](Pattern* p, int16_t number) -> PadVia* {
        for (PadVia* each : p->Pads()) {
            if (each->padNumber == number) {
                return each;
            }
        }
        return nullptr;
    };
    ASSERT_NE(padNumbered(now, 2), nullptr);
    EXPECT_EQ(padNumbered(now, 2)->location, drop);
    // The pad that was not dragged must stay put, which is checked against the replaced component,
    // still readable here.
    EXPECT_EQ(padNumbered(now, 1)->location, padNumbered(component, 1)->location);
    ASSERT_EQ(tool.GetSelectedCount(), 1);
    EXPECT_EQ(tool.GetSelection().OwnerOf(tool.GetSelection().First()), now);
}

TEST(MoveSelection, APadOfAComponentMovesWithThePoursLeftAloneUntilTheDropEnds) {
    // A tool that notes the pour option while the board takes the moved component.
    struct NotingTool : CopyingTool {
        // The option is noted before the call is passed on, so the log shows its value at the
        // moment the board receives the object.
        bool PutIntoBoard(DrawObj* object) override {
            pourUpdate.push_back(CurrentPcbDesign()->autoPourUpdate);
            return CopyingTool::PutIntoBoard(object);
        }
        std::vector<bool> pourUpdate;
    };
    EditScene scene;
    // Switched on beforehand, so that both the false during the drop and the true after it mean
    // something.
    scene.board.design.autoPourUpdate = true;
    Pattern* component = scene.AddComponent("U1", 1000, 1000);
    Attr* value = component->GetAttrById(Pattern::Attr14528);
    ASSERT_NE(value, nullptr);
    NotingTool tool;
    ASSERT_TRUE(tool.AddToSelection(value, false, component));
    tool.UpdateSelectionFrame();
    tool.Drag(value->GetLocation());
    EXPECT_TRUE(tool.DropDraggedSelection(
        AppPoint(value->GetLocation().x + Mil(20), value->GetLocation().y), true, true));
    // One entry means one object was put into the board: the component as a whole, although its
    // value attribute was what moved.
    EXPECT_EQ(tool.pourUpdate, std::vector<bool>{false});
    EXPECT_TRUE(scene.board.design.autoPourUpdate);
}

TEST(MoveSelection, PlacedPastesFollowTheBoardsLayerRules) {
    EditScene scene;
    // The current layer is set apart from the line's own layer 2, so the line's arrival on the top
    // layer below shows that the placing chose the layer.
    scene.board.Layers().SetCurrentLayer(1, 1);
    Line* line = Line::LineFromPoints(AppPoint(Mil(1000), Mil(1000)),
                                      AppPoint(Mil(1200), Mil(1000)), Mil(10), 0);
    line->SetLayer(2);
    line->UpdateBounds();
    auto* diagram = new StackUpDg();
    diagram->SetBounds(AppRect(AppRect::kCorners, Mil(1300), Mil(900), Mil(1400), Mil(1000)));
    auto* plane = new Plane(Mil(10));
    plane->SetRectangle(AppPoint(Mil(1000), Mil(800)), AppPoint(Mil(1100), Mil(850)));
    plane->SetLayer(PcbLayerMgr::kTop);
    plane->UpdateBounds();
    // A line of no length: the board refuses it.
    Line* dot = Line::LineFromPoints(AppPoint(Mil(1500), Mil(1000)),
                                     AppPoint(Mil(1500), Mil(1000)), Mil(10), 0);
    dot->SetLayer(1);
    dot->UpdateBounds();
    // Float deletes these four originals, so the variables are not used again; the placed line is
    // fetched from the selection.
    Float(scene, scene.Tool(), {line, diagram, plane, dot}, AppPoint(Mil(1000), Mil(1000)));
    Place(scene.Tool(), 1000, 1000, 1100, 1000);
    EXPECT_EQ(scene.Shown(19088), 1U);
    EXPECT_EQ(scene.Shown(5717), 1U);
    // Of the four floating objects one is left. The plane was given the top layer too, so the
    // count of 1 there also shows that it was not placed.
    ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
    const auto* placed = dynamic_cast<const Line*>(scene.Selected()[0]);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetLayer(), PcbLayerMgr::kTop);
    // The click went from (1000, 1000) to (1100, 1000), so the line's start moves by the same 100
    // mil.
    EXPECT_EQ(placed->StartPoint(), AppPoint(Mil(1100), Mil(1000)));
    EXPECT_EQ(scene.board.Layer(PcbLayerMgr::kTop).GetLocator()->GetObjectCount(), 1);
    EXPECT_EQ(scene.Tool().GetState(), SelectTool::kIdle);
    EXPECT_EQ(scene.shell.prompts.back(), LoadResString(SelectTool::kPromptIdle));
    // The refusals along the way must not leave the undo group open, or later edits would join
    // this batch.
    EXPECT_FALSE(scene.Nets().GetUndoMgr().IsGroupOpen());
}

TEST(MoveSelection, APlacementShowsItsDisplacementAndARepeatWaitsForTheNext) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        // A fresh scene for each round, so that the object count and the last prompt belong to
        // that round alone.
        EditScene scene;
        RepeatingTool tool;
        Float(scene, tool, {NewVia(scene, 500, 500)}, AppPoint(Mil(500), Mil(500)), repeat);
        // The displacement from the press, not from the last position.
        EXPECT_EQ(Place(tool, 500, 500, 700, 600), "dx 200.0 dy 100.0");
        ASSERT_EQ(tool.GetSelectedCount(), 1);
        EXPECT_EQ(static_cast<PadVia*>(tool.GetSelection().First())->location,
                  AppPoint(Mil(700), Mil(600)));
        EXPECT_EQ(tool.GetState(), repeat ? SelectTool::kRepeatWaiting : SelectTool::kIdle);
        EXPECT_EQ(scene.shell.prompts.back(),
                  LoadResString(repeat ? SelectTool::kPromptPasteWaiting
                                       : SelectTool::kPromptIdle));
        // One via is in the board in both rounds, even though the repeating tool is still waiting
        // for its next click.
        EXPECT_EQ(scene.board.Layer(0).GetLocator()->GetObjectCount(), 1);
    }
}

TEST(MoveSelection, TheMarkerCatchesTheNearerPadOfASelectedComponentOnly) {
    EditScene scene;
    Pattern* selected = scene.AddComponent("U1", 1000, 1000);
    scene.AddComponent("U2", 2000, 1000);
    CopyingTool tool;
    EditScene::SelectInto(tool, {selected});
    tool.SetState(SelectTool::kRefPointDragging);
    // Between the first two pads (100 mil apart, 60 mil wide), nearer the second.
    AppPoint at(Mil(1070), Mil(10));
    at.y += Mil(1000);
    EXPECT_TRUE(tool.SnapRefPoint(at));
    // SnapRefPoint changes the point it is given: a catch puts it exactly on the pad's location,
    // and a miss leaves it as it was.
    EXPECT_EQ(at, selected->Pads()[1]->location);
    // This is where U2 stands. It is not selected, so its pads do not catch the marker.
    AppPoint other(Mil(2000), Mil(1000));
    EXPECT_FALSE(tool.SnapRefPoint(other));
    EXPECT_EQ(other, AppPoint(Mil(2000), Mil(1000)));
}

TEST(MoveSelection, StepsInsideTheWorkspaceGrowTheFrameTowardsTheirSign) {
    EditScene scene;
    PadVia* via = scene.AddVia(5000, 5000);
    EditScene::SelectInto(scene.Tool(), {via});
    const AppRect frame = scene.Tool().GetFrame()->GetBounds();
    struct Case {
        int32_t countX, countY, stepX, stepY;
        bool inside;
    };
    const int32_t toRight = kWorkspace - frame.right;
    const int32_t toLeft = frame.left;
    const int32_t toBottom = frame.bottom;
    // The frame grows by count - 1 steps, so a count of 1 accepts even a step as wide as the
    // workspace. Three columns with a step of -(toLeft / 2) + 1 move the left edge by about toLeft
    // - 2, which still stays above 0. The last case relies on integer division leaving a
    // remainder: three steps of toBottom / 3 then stop just short of 0, where an exact division
    // would land on the edge.
    for (const Case c : {Case{1, 1, kWorkspace, kWorkspace, true},
                         Case{2, 1, toRight - 1, 0, true}, Case{2, 1, toRight, 0, false},
                         Case{3, 1, -(toLeft / 2) + 1, 0, true}, Case{2, 1, -toLeft, 0, false},
                         Case{1, 2, 0, -toBottom, false}, Case{1, 4, 0, -(toBottom / 3), true}}) {
        EXPECT_EQ(scene.Tool().IsStepInsideWorkspace(c.countX, c.countY, c.stepX, c.stepY),
                  c.inside)
            << c.countX << " x " << c.countY << " by " << c.stepX << ", " << c.stepY;
    }
}

TEST(MoveSelection, StepAndRepeatCopiesOnTheGridOfStepsInOneBatch) {
    EditScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    EditScene::SelectInto(scene.Tool(), {via});
    const int32_t before = scene.Nets().GetUndoMgr().GetGroupCount();
    // The counts include the original, so 3 by 1 makes two copies. With a single row the vertical
    // step of 500 mil has no effect.
    ASSERT_TRUE(scene.Tool().StepAndRepeat(3, 1, Mil(1000), Mil(500)));
    EXPECT_EQ(scene.Nets().GetUndoMgr().GetGroupCount(), before + 1);
    std::vector<AppPoint> vias;
    LocIter iter(scene.board.Layer(0).GetLocator());
    for (DrawObj* o = iter.StartAll(); o != nullptr; o = iter.Next()) {
        vias.push_back(static_cast<PadVia*>(o)->location);
    }
    // Sorted by x because the order in which the locator hands out its objects is not part of what
    // is tested.
    std::sort(vias.begin(), vias.end(), [](const AppPoint& a, const AppPoint& b) {
        return a.x < b.x;
    });
    EXPECT_EQ(vias, (std::vector<AppPoint>{AppPoint(Mil(1000), Mil(1000)),
                                           AppPoint(Mil(2000), Mil(1000)),
                                           AppPoint(Mil(3000), Mil(1000))}));
    // A repeat whose last copy would touch the edge makes nothing.
    const AppRect frame = scene.Tool().GetFrame()->GetBounds();
    EXPECT_FALSE(scene.Tool().StepAndRepeat(2, 1, kWorkspace - frame.right, 0));
    // Still the original and its two copies: the step is checked before the first copy is made.
    EXPECT_EQ(scene.board.Layer(0).GetLocator()->GetObjectCount(), 3);
}

TEST(MoveSelection, EscStopsAStepAndRepeatAfterTheCopyUnderWay) {
    EditScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    EditScene::SelectInto(scene.Tool(), {via});
    // The key is posted before the command starts and waits in the queue until the command looks
    // for it. One copy is made by then, giving 2 vias instead of 5, and the command still answers
    // true.
    plat::TheMessageQueue().Post(scene.view->Id(), plat::kMsgKeyDown, plat::kKeyEscape);
    ASSERT_TRUE(scene.Tool().StepAndRepeat(5, 1, Mil(100), 0));
    EXPECT_EQ(scene.board.Layer(0).GetLocator()->GetObjectCount(), 2);
}

TEST(MoveSelection, ACopyTheBoardRefusesIsReportedAndTheOthersStay) {
    EditScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    CopyingTool tool;
    EditScene::SelectInto(tool, {via});
    // Makes the tool refuse the second of the three copies. Unlike Esc, a refusal does not stop
    // the run: the original, the first and the third copy remain.
    tool.refuseEvery = 2;
    ASSERT_TRUE(tool.StepAndRepeat(4, 1, Mil(100), 0));
    EXPECT_EQ(scene.Shown(5139), 1U);
    // Three copies tried, the second refused.
    EXPECT_EQ(scene.board.Layer(0).GetLocator()->GetObjectCount(), 3);
}

TEST(MoveSelection, TurnsAddUpAndFlipsDoNot) {
    EditScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    CopyingTool tool;
    EditScene::SelectInto(tool, {via});
    tool.Drag(via->location);
    struct Step {
        int32_t type;
        int32_t total;
    };
    // Type 1 adds 900 to the total, type 2 is a flip and leaves it alone, and type 0 adds the
    // configured step: 1800 + 450 = 2250.
    for (const Step s : {Step{1, 900}, Step{1, 1800}, Step{2, 1800}, Step{0, 2250}}) {
        tool.RotateOrFlip(s.type);
        EXPECT_EQ(tool.GetRotationSoFar(), s.total) << s.type;
    }
    // The last total above depends on this setting, so the test states it.
    EXPECT_EQ(GetConfigMgr()->GetRotationStep(), 450);
    // Dropping where the drag began ends the move before the tool and the scene are destroyed.
    tool.DropDraggedSelection(via->location, true, true);
}

TEST(MoveSelection, TurningManyMovingObjectsPostsOneSelectionEvent) {
    // An observer that counts the turn events.
    struct Turns : Observer {
        void OnObjectRotated(MorvelObj*) override { ++rotated; }
        int32_t rotated = 0;
    };
    // The two sides of the limit. Up to 20 objects report their turn one by one; with 21 those
    // events stay away and a single selection event without an object replaces them.
    for (const int32_t count : {20, 21}) {
        SCOPED_TRACE(count);
        EditScene scene;
        Turns turns;
        scene.board.design.GetObserverMgr()->AddObserver(&turns);
        CopyingTool tool;
        for (int32_t i = 0; i < count; ++i) {
            EditScene::SelectInto(tool, {scene.AddVia(1000 + 50 * i, 1000)});
        }
        tool.Drag(AppPoint(Mil(1000), Mil(1000)));
        // Cleared after the selecting and dragging, so that what is recorded from here on comes
        // from the turn.
        scene.events.Clear();
        tool.RotateOrFlip(1);
        EXPECT_EQ(turns.rotated, count == 20 ? 20 : 0);
        EXPECT_EQ(scene.events.objects, count == 20 ? std::vector<MorvelObj*>{}
                                                    : std::vector<MorvelObj*>{nullptr});
        tool.DropDraggedSelection(AppPoint(Mil(1000), Mil(1000)), true, true);
        // The manager has been given the address of turns, which is destroyed before the scene at
        // the end of the round, so it has to be taken out first.
        scene.board.design.GetObserverMgr()->RemoveObserver(&turns);
    }
}

TEST(MoveSelection, AligningOnTheMarkersYKeepsTheLeftmostAndSpacesTheOthersInTheirOrder) {
    EditScene scene;
    PadVia* middle = scene.AddVia(2000, 1300);
    PadVia* left = scene.AddVia(1000, 1100);
    PadVia* right = scene.AddVia(3000, 900);
    // Selected out of their left-to-right order on purpose, so the sorted result below cannot come
    // from the order of selection.
    EditScene::SelectInto(scene.Tool(), {middle, left, right});
    SelectRefPoint& marker = scene.Tool().GetReferenceMarker();
    marker.SetPoint(AppPoint(Mil(500), Mil(2000)));
    marker.UpdateBounds();
    marker.SetShown(true);
    // The marker gives y = 2000 mil but not x. The leftmost via keeps x = 1000, and the others
    // follow at steps of 1000 mil, at 2000 and 3000.
    ASSERT_TRUE(scene.Tool().Align(true, false, true, Mil(1000), false));
    std::vector<AppPoint> placed;
    for (DrawObj* o : scene.Selected()) {
        placed.push_back(static_cast<PadVia*>(o)->location);
    }
    EXPECT_EQ(placed, (std::vector<AppPoint>{AppPoint(Mil(1000), Mil(2000)),
                                             AppPoint(Mil(2000), Mil(2000)),
                                             AppPoint(Mil(3000), Mil(2000))}));
    // One undo puts them back.
    scene.Tool().DeselectAll(false, true, nullptr);
    scene.Nets().GetUndoMgr().Undo();
    EXPECT_EQ(left->location, AppPoint(Mil(1000), Mil(1100)));

    // Snapping ignores the marker; a result outside the workspace is undone with 5142.
    PadVia* off = scene.AddVia(1013, 1007);
    EditScene::SelectInto(scene.Tool(), {off});
    ASSERT_TRUE(scene.Tool().Align(false, false, false, 0, true));
    EXPECT_EQ(static_cast<PadVia*>(scene.Selected()[0])->location, AppPoint(Mil(1000), Mil(1000)));
    // With the marker's y on the workspace limit, aligning would put the via's centre on the edge
    // and part of it beyond.
    marker.SetPoint(AppPoint(Mil(500), kWorkspace));
    marker.UpdateBounds();
    marker.SetShown(true);
    const int32_t groups = scene.Nets().GetUndoMgr().GetGroupCount();
    EXPECT_FALSE(scene.Tool().Align(true, false, false, 0, false));
    EXPECT_EQ(scene.Shown(5142), 1U);
    // The failed alignment takes its own undo group away again, so the user finds no empty step in
    // the history, and the via is back at its snapped place.
    EXPECT_EQ(scene.Nets().GetUndoMgr().GetGroupCount(), groups);
    EXPECT_EQ(static_cast<PadVia*>(scene.Selected()[0])->location, AppPoint(Mil(1000), Mil(1000)));
}

}  // namespace
