// The selection set and its bulk operations: how a deselection repaints, the events of a net
// selection, of nested updates and of a large band, the three band rules, select all over
// hidden layers, select highlighted from a command, and the frame's selection commands.
#include <gtest/gtest.h>

#include <vector>

#include "Pcb/select/SelectCommands.h"
#include "cmn/database/Design.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/cmn/fixtures/IndexedBox.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

// Coordinates are in mil and become board units here. The insert is checked with EXPECT, so a
// refused box marks the test as failed but is still returned to the caller.
test::IndexedBox* AddBox(SelectScene& scene, int32_t layer, double l, double b, double r,
                         double t) {
    auto* box = new test::IndexedBox(ObjKind::kLine, Mil(l), Mil(b), Mil(r), Mil(t));
    // The box carries the number of the layer whose locator takes it on the next line, so both
    // ways of asking for its layer agree.
    box->SetLayer(static_cast<int16_t>(layer));
    EXPECT_TRUE(scene.board.Layer(layer).GetLocator()->Insert(box));
    return box;
}

// Boxes of 10 mil in a row along y = 1000, 15 mil apart from x = 100.
std::vector<test::IndexedBox*> AddRow(SelectScene& scene, int32_t count) {
    std::vector<test::IndexedBox*> boxes;
    for (int32_t i = 0; i < count; ++i) {
        // The gap between neighbours is 5 mil. With 21 boxes the last one runs from x = 400 to
        // 410, with 200 boxes from 3085 to 3095.
        const double x = 100 + 15.0 * i;
        boxes.push_back(AddBox(scene, 1, x, 1000, x + 10, 1010));
    }
    return boxes;
}

TEST(SelectionOps, ADeselectionRepaintsEachObjectUpTo199AndTheFrameOnceFrom200) {
    // Both sides of the limit run through the same steps: 199 objects give 199 invalidations, one
    // more object gives a single one.
    for (const auto& [count, invalidations] : {std::pair{199, 199}, std::pair{200, 1}}) {
        SCOPED_TRACE(count);
        SelectScene scene;
        AddRow(scene, count);
        scene.Tool().SelectAll();
        ASSERT_EQ(scene.Tool().GetSelectedCount(), count);
        // Selecting everything may have repainted too, so the count restarts here and covers the
        // deselection alone.
        scene.view->invalidations = 0;
        EXPECT_TRUE(scene.Tool().DeselectAll(false, true, nullptr));
        EXPECT_EQ(scene.view->invalidations, invalidations);
        EXPECT_EQ(scene.Tool().GetSelectedCount(), 0);
    }
}

TEST(SelectionOps, SelectingNetsPostsOneEvent) {
    SelectScene scene;
    PcbNet& net = scene.AddNet("GND");
    // The pad is a node of the net, while the trace and the via are its other members. This
    // difference decides what SelectNets takes below.
    PadVia* pad = scene.AddPad(1000, 1000, &net);
    scene.AddTrace(1, 1000, 1000, 1500, 1000, &net);
    scene.AddVia(1500, 1000, &net);
    // Clearing the list leaves it with nothing but what the net selection posts.
    scene.events.Clear();
    EXPECT_TRUE(scene.Tool().SelectNets({&net}));
    // The net selects its members other than its nodes: the trace and the via.
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 2);
    EXPECT_FALSE(pad->IsSelected());
    // One null entry means one event that names no object, although two objects were selected.
    EXPECT_EQ(scene.events.objects, std::vector<MorvelObj*>{nullptr});
    EXPECT_EQ(scene.events.all, 0);

    // The popup's select-net item takes the nets of what is selected.
    scene.Tool().DeselectAll(false, true, nullptr);
    // The trace starts at the same point as the pad, yet the click selects the pad alone.
    scene.Click(1000, 1000);
    ASSERT_EQ(scene.Selected(), std::vector<DrawObj*>{pad});
    EXPECT_TRUE(scene.Tool().OnPopupCommand(2042));
    // The pad stays selected and its net adds the trace and the via, which makes 3.
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 3);
}

TEST(SelectionOps, EventsArriveOnceWhenTheOutermostUpdateEnds) {
    SelectScene scene;
    test::IndexedBox* a = AddBox(scene, 1, 100, 100, 200, 200);
    test::IndexedBox* b = AddBox(scene, 1, 300, 100, 400, 200);
    {
        // The guard holds events back while it lives. The inner block ends its life before the
        // last check, and that check would find an empty list if the guard were still there.
        DesignUpdateGuard outer(&scene.board.design);
        EXPECT_TRUE(scene.Tool().AddToSelection(a, false, nullptr));
        EXPECT_TRUE(scene.Tool().AddToSelection(b, false, nullptr));
        EXPECT_TRUE(scene.events.objects.empty());
    }
    // The parentheses keep the comma between the braces from splitting the macro's arguments.
    EXPECT_EQ(scene.events.objects, (std::vector<MorvelObj*>{a, b}));
}

TEST(SelectionOps, ABandOfMoreThanTwentyObjectsPostsOneEventWithoutObject) {
    for (const auto& [count, events] : {std::pair{20, 20}, std::pair{21, 1}}) {
        SCOPED_TRACE(count);
        SelectScene scene;
        const std::vector<test::IndexedBox*> row = AddRow(scene, count);
        scene.events.Clear();
        // The band spans 50 to 900 by 950 to 1100 mil, so it encloses even the 21st box, which
        // ends at x = 410.
        scene.Band(scene.Pixel(50, 950), scene.Pixel(900, 1100));
        EXPECT_EQ(scene.Tool().GetSelectedCount(), count);
        // This must stop the test on a mismatch, as front() on an empty list is undefined.
        ASSERT_EQ(scene.events.objects.size(), static_cast<size_t>(events));
        // With 20 boxes the first event names the leftmost box. With 21 the single event has a
        // null object.
        EXPECT_EQ(scene.events.objects.front(), count > 20 ? nullptr : row.front());
    }
}

TEST(SelectionOps, TheBlockMaskTakesWhatLiesInsideOutsideOrTouchesTheBand) {
    struct Case {
        int32_t mask;
        bool inside, outside, crossing;
    };
    // Mask 0 takes what is wholly inside, mask 1 what is wholly outside, and mask 2 what is inside
    // or crosses the edge. The band is the square from 1000 to 1500 mil, and the box from 1400 to
    // 1600 is the one that crosses it.
    for (const Case c :
         {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, true, false, true}}) {
        SCOPED_TRACE(c.mask);
        SelectScene scene;
        scene.environment.SetBlockMask(c.mask);
        test::IndexedBox* inside = AddBox(scene, 1, 1100, 1100, 1200, 1200);
        test::IndexedBox* outside = AddBox(scene, 1, 3000, 3000, 3100, 3100);
        test::IndexedBox* crossing = AddBox(scene, 1, 1400, 1400, 1600, 1600);
        scene.Band(scene.Pixel(1000, 1000), scene.Pixel(1500, 1500));
        EXPECT_EQ(inside->IsSelected(), c.inside);
        EXPECT_EQ(outside->IsSelected(), c.outside);
        EXPECT_EQ(crossing->IsSelected(), c.crossing);
    }
}

TEST(SelectionOps, SelectAllClearsTheFlagsOfObjectsOnLayersHiddenSince) {
    SelectScene scene;
    test::IndexedBox* top = AddBox(scene, 1, 100, 100, 200, 200);
    test::IndexedBox* bottom = AddBox(scene, 2, 300, 100, 400, 200);
    EXPECT_TRUE(RunSelectAll());
    ASSERT_TRUE(top->IsSelected() && bottom->IsSelected());
    // The bottom box is still flagged as selected when its layer is hidden. The second select all
    // therefore has to reach objects on layers it does not select from, or the flag would outlive
    // the selection.
    scene.board.Layer(2).SetDisplayed(false);
    EXPECT_TRUE(RunSelectAll());
    EXPECT_TRUE(top->IsSelected());
    EXPECT_FALSE(bottom->IsSelected());
    // The object's own flag and the tool's list are checked apart, since one could be right while
    // the other is stale.
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{top});
}

TEST(SelectionOps, TheFrameCommandsSelectHighlightedAndClearTheSelection) {
    // A fresh tool takes objects from a command at once.
    SelectScene scene;
    test::IndexedBox* lit = AddBox(scene, 1, 100, 100, 200, 200);
    test::IndexedBox* dark = AddBox(scene, 1, 300, 100, 400, 200);
    // One box gets a highlight colour and the other keeps its initial state, so the command has
    // something to leave out.
    lit->SetHighlightColor(3);
    EXPECT_TRUE(RunSelectHighlighted());
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{lit});
    EXPECT_FALSE(dark->IsSelected());

    scene.events.Clear();
    EXPECT_TRUE(RunClearSelection());
    EXPECT_TRUE(scene.Selected().empty());
    EXPECT_FALSE(lit->IsSelected());
    // The clear posts one event without object after the deselection's own.
    ASSERT_FALSE(scene.events.objects.empty());
    EXPECT_EQ(scene.events.objects.back(), nullptr);
}

}  // namespace
