// The cluster tool: the orders and the rows its copies are laid out in, and carrying,
// turning, dropping and cancelling a cluster with the mouse and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/placement/ClusterTool.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "tests/Pcb/placement/PlacementScene.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using placementtest::Mil;
using placementtest::PlacementScene;
using placementtest::Rule;
using placementtest::ToolFrame;

// Tests the cluster tool in three ways: the static ordering of copies, the row layout called
// directly, and whole drags sent to the view as mouse and key messages. In the drags,
// StartClusterTool installs the tool, a press lays out the moving copies, moves and keys act on
// those copies, and a release or a right click hands control back to the select tool. After a drop
// the tests look components up by name instead of reusing the pointers they started with.
std::vector<std::string> Names(const std::vector<Pattern*>& patterns) {
    std::vector<std::string> names;
    for (const Pattern* p : patterns) {
        names.push_back(p->GetNameString());
    }
    return names;
}

// Patterns that float on no board, owned by the test.
class Copies {
public:
    explicit Copies(PlacementScene& scene) : scene_(scene) {}
    // The pointer returned stays valid as the vector grows, because the pattern itself does not
    // move; it lasts as long as this object.
    Pattern* Add(const char* name) {
        owned_.push_back(scene_.board.MakePattern(1, name));
        return owned_.back().get();
    }
    std::vector<DrawObj*> Objects() const {
        std::vector<DrawObj*> objects;
        for (const auto& p : owned_) {
            objects.push_back(p.get());
        }
        return objects;
    }
    std::vector<Pattern*> Patterns() const {
        std::vector<Pattern*> patterns;
        for (const auto& p : owned_) {
            patterns.push_back(p.get());
        }
        return patterns;
    }

private:
    PlacementScene& scene_;
    std::vector<std::unique_ptr<Pattern>> owned_;
};

TEST(ClusterOrder, EachModeOrdersByItsKeyThenByDesignator) {
    PlacementScene scene;
    Copies copies(scene);
    Pattern* r10 = copies.Add("R10");
    Pattern* r2 = copies.Add("R2");
    Pattern* c1 = copies.Add("c1");
    Pattern* u3 = copies.Add("U3");
    r10->SetCompTypeAttr("RES");
    r2->SetCompTypeAttr("RES");
    // CAP10 against CAP9 tells natural order from plain text order: as text, CAP10 would come
    // first.
    c1->SetCompTypeAttr("CAP10");
    u3->SetCompTypeAttr("CAP9");
    // U3 is the largest and has the most pads, C1 comes next.
    Line* wide = Line::LineFromCoords(Mil(-50), Mil(300), Mil(900), Mil(300), Mil(10), 0);
    // U3's line is 950 mil long and c1's 550 mil, which sets the order by area. The pads added
    // below set the order by count, with two extra on U3 and one on c1.
    wide->SetLayer(6);
    u3->AddItem(wide);
    u3->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(scene.board.pad->GetIndex()),
                          AppPoint(Mil(300), 0), 4));
    u3->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(scene.board.pad->GetIndex()),
                          AppPoint(Mil(400), 0), 5));
    Line* wider = Line::LineFromCoords(Mil(-50), Mil(200), Mil(500), Mil(200), Mil(10), 0);
    wider->SetLayer(6);
    c1->AddItem(wider);
    c1->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(scene.board.pad->GetIndex()),
                          AppPoint(Mil(300), 0), 4));
    // The lines and pads were added after the patterns were made, so the bounds are brought up to
    // date before the area mode compares them.
    for (Pattern* p : copies.Patterns()) {
        p->UpdateBounds();
    }
    // The first rule feeds the height order, where 120mil puts R2 before R10 and the two without a
    // height follow. The second feeds the side order, in which c1 has no side and comes last.
    r10->AddAttr(Rule(14533, "50mil"));
    r2->AddAttr(Rule(14533, "120mil"));
    r10->AddAttr(Rule(14710, "Bottom"));
    r2->AddAttr(Rule(14710, "Top"));
    u3->AddAttr(Rule(14710, "Top"));
    // Indexed by mode, so a new order mode needs its row here. With the caller's switches, ties
    // fall in plain, case-sensitive text order: R10 before R2, and U3 before c1 because capitals
    // sort first. Only mode 0 orders the designators naturally and without regard to case.
    const std::vector<std::vector<std::string>> expected = {
        {"c1", "R2", "R10", "U3"},  // natural order, case ignored
        {"U3", "c1", "R10", "R2"},  // CAP9 before CAP10, then RES by designator
        {"U3", "c1", "R10", "R2"},  // decreasing area, equal ones by designator
        {"U3", "c1", "R10", "R2"},  // decreasing pad count
        {"R2", "R10", "U3", "c1"},  // decreasing height, the rest by designator as it stands
        {"R2", "U3", "R10", "c1"},  // Top, then Bottom, then the rest
    };
    // The switches as the program starts with them, whatever earlier code left.
    const AStringSwitchScope callers(true, false);
    for (int32_t mode = 0; mode < ClusterTool::kOrderModes; ++mode) {
        EXPECT_EQ(Names(ClusterTool::OrderCopies(mode, copies.Objects())), expected[mode])
            << "mode " << mode;
    }
    // The switches of the designator order are put back.
    EXPECT_TRUE(AString::IsCaseSensitive());
    EXPECT_FALSE(AString::IsNaturalOrder());
}

TEST(ClusterRows, ASingleTallRowStaysAndManyNarrowOnesNarrowInTenths) {
    PlacementScene scene;
    // With zero spacing, neighbours touch exactly, and the widths below can be compared without a
    // gap.
    scene.board.design.GetAttrMgr()->Add(Rule(14709, "0mil"));
    ASSERT_EQ(ClusterTool::ComponentSpacing(), 0);
    ClusterTool tool;
    const AppPoint at(Mil(100), Mil(9000));
    Copies one(scene);
    Pattern* single = one.Add("U1");
    tool.ArrangeInRows(one.Patterns(), at);
    // The layout point is the top left corner of the bounds, not the component's origin.
    EXPECT_EQ(single->GetBounds().left, at.x);
    EXPECT_EQ(single->GetBounds().top, at.y);

    Copies many(scene);
    for (int32_t i = 0; i < 30; ++i) {
        many.Add(("R" + std::to_string(i + 1)).c_str());
    }
    tool.ArrangeInRows(many.Patterns(), at);
    const std::vector<Pattern*> laid = many.Patterns();
    const int32_t width = laid[0]->GetBounds().right - laid[0]->GetBounds().left;
    // Edge to edge in the row, which the passes narrowed to a fifth of the first one's width.
    EXPECT_EQ(laid[1]->GetBounds().left, laid[0]->GetBounds().right);
    // Counts the first row as the patterns whose top is still at the start height. Thirty equal
    // widths narrowed to a fifth leave room for six, so the seventh starts the next row, back at
    // the left edge and lower down.
    int32_t perRow = 0;
    while (perRow < 30 && laid[perRow]->GetBounds().top == at.y) {
        ++perRow;
    }
    EXPECT_EQ(perRow * width, (30 * width) / 5);
    EXPECT_EQ(laid[perRow]->GetBounds().left, at.x);
    EXPECT_LT(laid[perRow]->GetBounds().top, at.y);
}

// A cluster scene: the frame that installs tools, two components and the boxes answered.
class ClusterScene : public PlacementScene {
public:
    ClusterScene() {
        u1 = AddComponent("U1", 2000, 2000);
        u2 = AddComponent("U2", 2500, 2000);
        // Supplies the format that the status text fills with the designator, giving "Component
        // U1".
        plat::CurrentResourceModule()->SetString(2034, "Component %s");
    }
    ::Tool* Current() { return board.design.GetCurrentTool(); }
    // Gives null once another tool is current, for example after a drop.
    ClusterTool* Cluster() { return dynamic_cast<ClusterTool*>(Current()); }
    Pattern* Named(const char* name) {
        return dynamic_cast<Pattern*>(Nets().FindComponent(name));
    }
    void Key(uint32_t key) { view->Send(plat::kMsgKeyDown, key, 0); }

    ToolFrame frame;
    test::ScriptedMessageBoxes boxes;
    Pattern* u1 = nullptr;
    Pattern* u2 = nullptr;
};

TEST(ClusterTool, AClusterOfOneIsDroppedWhereReleasedAndIsTheOnlySelection) {
    ClusterScene scene;
    ASSERT_TRUE(StartClusterTool(&scene.board.design, {scene.u1}, 0));
    ASSERT_NE(scene.Cluster(), nullptr);
    EXPECT_EQ(scene.Cluster()->GetStatusText(), "Component U1");
    scene.Press(scene.Pixel(1000, 1000));
    scene.Move(scene.Pixel(1000, 1500));
    scene.Release(scene.Pixel(1000, 1500));
    EXPECT_EQ(scene.Current(), scene.board.design.selectTool);
    Pattern* moved = scene.Named("U1");
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved->GetOrigin(), AppPoint(Mil(2000), Mil(2000)));
    // The tolerance is wide because the cluster hangs from the press point by its bounds, so the
    // origin lies some way from where the mouse was released.
    EXPECT_NEAR(moved->GetOrigin().y, Mil(1500), Mil(300));
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{moved});
    EXPECT_EQ(scene.Named("U2")->GetOrigin(), AppPoint(Mil(2500), Mil(2000)));
}

TEST(ClusterTool, KeysTurnAndMirrorTheCarriedClusterAboutItsReferencePoint) {
    ClusterScene scene;
    ASSERT_TRUE(StartClusterTool(&scene.board.design, {scene.u1, scene.u2}, 0));
    scene.Press(scene.Pixel(1000, 1000));
    ClusterTool* tool = scene.Cluster();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->GetMovingCopies().size(), 2U);
    // Reads the copies anew at each call, so the same lambda serves before and after a turn.
    const auto rotations = [&]() {
        std::vector<int32_t> angles;
        for (DrawObj* copy : tool->GetMovingCopies()) {
            angles.push_back(static_cast<Pattern*>(copy)->GetRotation());
        }
        return angles;
    };
    // Copied by value, so a later change inside the tool cannot alter the point it is compared
    // with.
    const AppPoint centre = *tool->GetReferencePoint();
    scene.Key('R');
    // Angles are in tenths of a degree: R adds 900, a quarter turn, and with Shift it adds 450,
    // which makes 1350.
    EXPECT_EQ(rotations(), (std::vector<int32_t>{900, 900}));
    EXPECT_EQ(tool->GetRotation(), 900);
    EXPECT_EQ(*tool->GetReferencePoint(), centre);
    scene.Hold(plat::kKeyShift, true);
    scene.Key('R');
    scene.Hold(plat::kKeyShift, false);
    EXPECT_EQ(rotations(), (std::vector<int32_t>{1350, 1350}));
    const int32_t sideBefore = static_cast<Pattern*>(tool->GetMovingCopies()[0])->Side();
    scene.Key('F');
    EXPECT_NE(static_cast<Pattern*>(tool->GetMovingCopies()[0])->Side(), sideBefore);
    scene.Release(scene.Pixel(1000, 1000));
    // The flip made on the carried copies must show on the board's own components after the drop.
    for (const char* name : {"U1", "U2"}) {
        EXPECT_NE(scene.Named(name)->Side(), 0) << name;
    }
}

TEST(ClusterTool, ATurnThatLeavesTheWorkspaceChangesNothing) {
    ClusterScene scene;
    ASSERT_TRUE(StartClusterTool(&scene.board.design, {scene.u1, scene.u2}, 0));
    // Laid out from just inside the workspace's left edge, a quarter turn swings past it.
    scene.Press(scene.Pixel(20, 2000));
    ClusterTool* tool = scene.Cluster();
    ASSERT_NE(tool, nullptr);
    const GenRect before = tool->GetFrame()->GetBounds();
    scene.Key('R');
    // The frame, the copies and the tool's own angle must all stay as they were; a turn applied to
    // only some of them would leave them out of step for the next key or the drop.
    EXPECT_EQ(tool->GetFrame()->GetBounds(), before);
    EXPECT_EQ(static_cast<Pattern*>(tool->GetMovingCopies()[0])->GetRotation(), 0);
    EXPECT_EQ(tool->GetRotation(), 0);
    // The refused turn leaves the drag alive, and a release at the press point still ends it
    // normally.
    scene.Release(scene.Pixel(20, 2000));
    EXPECT_EQ(scene.Current(), scene.board.design.selectTool);
}

TEST(ClusterTool, ADropPastTheWorkspaceEdgeOrARightClickPutsEverythingBack) {
    for (const bool rightClick : {false, true}) {
        ClusterScene scene;
        ASSERT_TRUE(StartClusterTool(&scene.board.design, {scene.u1, scene.u2}, 0));
        // The rows hang below the press: dragged down they leave the workspace.
        scene.Press(scene.Pixel(1000, 400));
        ClusterTool* tool = scene.Cluster();
        ASSERT_NE(tool, nullptr);
        // Taken after the press, since that is when the rows are laid out. The move would carry
        // them 300 mil down, out of the workspace, so the frame must keep these bounds.
        const GenRect laid = tool->GetFrame()->GetBounds();
        scene.Move(scene.Pixel(1000, 100));
        EXPECT_EQ(tool->GetFrame()->GetBounds(), laid);
        if (rightClick) {
            // Cancelling by right click is silent, while the release in the other branch is
            // answered with exactly one message.
            scene.Send(plat::kMsgRightDown, scene.Pixel(1000, 100), plat::kMouseFlagRight);
            scene.Send(plat::kMsgRightUp, scene.Pixel(1000, 100), 0);
            EXPECT_EQ(scene.boxes.Shown().size(), 0U);
        } else {
            scene.Release(scene.Pixel(1000, 100));
            ASSERT_EQ(scene.boxes.Shown().size(), 1U);
            EXPECT_NE(scene.boxes.Shown()[0].text.find(LoadResString(5142)), std::string::npos);
        }
        EXPECT_EQ(scene.Current(), scene.board.design.selectTool) << rightClick;
        // The same pointer is expected here, not just the same name: the original component is
        // back on the board and no copy has taken its place.
        EXPECT_EQ(scene.Named("U1"), scene.u1);
        EXPECT_EQ(scene.u1->GetOrigin(), AppPoint(Mil(2000), Mil(2000)));
        EXPECT_EQ(scene.u2->GetOrigin(), AppPoint(Mil(2500), Mil(2000)));
    }
}

TEST(ClusterTool, FixedMembersStayAndAClusterOfFixedOnesDoesNotStart) {
    ClusterScene scene;
    scene.u2->SetFixed(DrawObj::kFixed);
    // The warning is shown inside StartClusterTool, so its answer has to be queued before the
    // call.
    scene.boxes.Queue(plat::MessageAnswer::Ok);
    ASSERT_TRUE(StartClusterTool(&scene.board.design, {scene.u1, scene.u2}, 0));
    ASSERT_EQ(scene.boxes.Shown().size(), 1U);
    EXPECT_NE(scene.boxes.Shown()[0].text.find(LoadResString(ClusterTool::kFixedWarning)),
              std::string::npos);
    ASSERT_NE(scene.Cluster(), nullptr);
    scene.Press(scene.Pixel(1000, 1000));
    // Only U1 is carried. The fixed U2 stays on the board as the same object, yet it is part of
    // the selection after the drop.
    EXPECT_EQ(scene.Cluster()->GetMovingCopies().size(), 1U);
    scene.Release(scene.Pixel(1000, 1000));
    EXPECT_EQ(scene.Named("U2"), scene.u2);
    EXPECT_EQ(scene.u2->GetOrigin(), AppPoint(Mil(2500), Mil(2000)));
    EXPECT_NE(scene.Named("U1")->GetOrigin(), AppPoint(Mil(2000), Mil(2000)));
    EXPECT_EQ(scene.Selected().size(), 2U);

    // Only fixed ones, or Cancel on the warning: the tool is not installed.
    scene.Named("U1")->SetFixed(DrawObj::kFixed);
    StartClusterTool(&scene.board.design, {scene.Named("U1"), scene.u2}, 0);
    EXPECT_EQ(scene.Current(), scene.board.design.selectTool);
    // With U1 free again the cluster could start, so it is the Cancel answer alone that keeps the
    // tool from being installed.
    scene.Named("U1")->SetFixed(DrawObj::kNotFixed);
    scene.boxes.Queue(plat::MessageAnswer::Cancel);
    StartClusterTool(&scene.board.design, {scene.Named("U1"), scene.u2}, 0);
    EXPECT_EQ(scene.Current(), scene.board.design.selectTool);
}

}  // namespace
