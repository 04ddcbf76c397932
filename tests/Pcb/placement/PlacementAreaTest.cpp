// The visual placement areas: when they rebuild, what the three areas hold for boards,
// components, nets and rooms of known geometry, and how the separate mode paints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "platform/graphics/RecordingDc.h"
#include "platform/graphics/Region.h"
#include "tests/Pcb/placement/PlacementScene.h"

namespace {

using placementtest::AllInside;
using placementtest::Mil;
using placementtest::PlacementScene;
using placementtest::Rule;

// The 3000 mil square board of the tests, a component U1 at its centre.
class AreaScene : public PlacementScene {
public:
    explicit AreaScene(bool raster = false) : PlacementScene(raster) {
        SetRectOutline(500, 500, 3500, 3500);
        u1 = AddComponent("U1", 1900, 2000);
    }
    Pattern* u1 = nullptr;
};

bool Covers(const std::vector<GenRect>& rects, double xMil, double yMil) {
    const AppPoint p(Mil(xMil), Mil(yMil));
    return std::any_of(rects.begin(), rects.end(), [&](const GenRect& r) {
        return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
    });
}

TEST(PlacementAreas, SwitchesChangeOnlyTheCheckUntilComponentsAloneAreSelected) {
    AreaScene scene;
    VisualPlacementAreaManager& areas = scene.Areas();
    PadVia* via = scene.AddVia(1000, 1000);
    areas.ToggleClearanceArea();
    EXPECT_TRUE(areas.IsClearanceAreaOn());
    EXPECT_TRUE(areas.GetAreaRects().empty());

    scene.SelectOnly({scene.u1});
    EXPECT_FALSE(areas.GetAreaRects().empty());
    EXPECT_FALSE(areas.GetKeepOuts().empty());

    // The last switch off: the rebuild leaves nothing to paint.
    areas.ToggleClearanceArea();
    EXPECT_TRUE(areas.GetAreaRects().empty());
    EXPECT_TRUE(areas.GetKeepOuts().empty());

    // A component with a via is of mixed kinds: nothing.
    areas.ToggleClearanceArea();
    scene.SelectOnly({scene.u1, via});
    EXPECT_TRUE(areas.GetAreaRects().empty());
    scene.SelectOnly({scene.u1});
    EXPECT_FALSE(areas.GetAreaRects().empty());
}

TEST(PlacementAreas, OnlyTheRulesThatShapeAnAreaCallForARebuild) {
    AreaScene scene;
    enum class Owner { Design, Layer, Component, Net, NetClass, ClassToClass, Room };
    struct Case {
        Owner owner;
        uint32_t rule;
        bool clearance;
        bool room;
        bool rebuilds;
    };
    const Case cases[] = {
        {Owner::Design, 14708, false, false, false},  // every switch off
        {Owner::Design, 14708, true, false, true},
        {Owner::Layer, 14708, true, false, false},
        {Owner::Design, 14577, true, true, false},
        {Owner::Component, 14710, true, true, false},
        {Owner::Net, 14554, true, false, true},
        {Owner::ClassToClass, 14550, true, false, true},
        {Owner::Component, 14554, true, false, false},
        {Owner::Component, 14709, true, false, true},
        {Owner::Room, 14712, false, true, true},
        {Owner::Room, 14554, false, true, false},
        {Owner::NetClass, 14576, true, false, true},
        {Owner::Layer, 14533, true, false, true},
    };
    const AString name("X");
    for (const Case& c : cases) {
        VisualPlacementAreaManager areas(&scene.board.design);
        if (c.clearance) {
            areas.ToggleClearanceArea();
        }
        if (c.room) {
            areas.ToggleRoomArea();
        }
        std::unique_ptr<Attr> attr(Rule(c.rule, "10mil"));
        switch (c.owner) {
            case Owner::Design:
                areas.OnAttrModify(attr.get());
                break;
            case Owner::Layer:
                areas.OnLayerAttrModified(name, attr.get());
                break;
            case Owner::Component:
                areas.OnCompAttrAdd(name, attr.get());
                break;
            case Owner::Net:
                areas.OnNetAttrDelete(name, AString(attr->GetName()));
                break;
            case Owner::NetClass:
                areas.OnNetClassAttrAdd(name, attr.get());
                break;
            case Owner::ClassToClass:
                areas.OnClassToClassAttrModify(name, name, attr.get());
                break;
            case Owner::Room:
                areas.OnRoomAttrAdded(name, attr.get());
                break;
        }
        EXPECT_EQ(areas.IsDirty(), c.rebuilds) << static_cast<int>(c.owner) << " " << c.rule;
    }
    // Rooms count with the room switch on, pad styles with the clearance switch on.
    VisualPlacementAreaManager rooms(&scene.board.design);
    rooms.ToggleClearanceArea();
    rooms.OnRoomAdd(name);
    EXPECT_FALSE(rooms.IsDirty());
    rooms.ToggleRoomArea();
    rooms.OnRoomPlacementSideChange(name);
    EXPECT_TRUE(rooms.IsDirty());
    VisualPlacementAreaManager styles(&scene.board.design);
    styles.ToggleRoomArea();
    styles.OnPadStyleChange(name);
    EXPECT_FALSE(styles.IsDirty());
    styles.ToggleClearanceArea();
    styles.OnPadStyleChange(name);
    EXPECT_TRUE(styles.IsDirty());
}

TEST(PlacementAreas, BoardStripsMergePerXRangeAndDropWhereTheSelectionIsWider) {
    PlacementScene scene;
    // A rectangle with a notch cut out of its top right: two x ranges of strips.
    scene.SetOutline({{500, 500}, {3500, 500}, {3500, 2000}, {2500, 2000}, {2500, 3500},
                      {500, 3500}});
    VisualPlacementAreaManager& areas = scene.Areas();
    const GenRect narrow(0, 0, Mil(300), Mil(100));
    const std::vector<GenRect> strips = areas.BoardStripRects(narrow);
    ASSERT_EQ(strips.size(), 2U);
    // The step of a 100 mil selection is 10 mil: the strips overhang by half of it.
    EXPECT_EQ(strips[0].left, Mil(500));
    EXPECT_EQ(strips[0].right, Mil(3500));
    EXPECT_EQ(strips[1].right, Mil(2500));
    EXPECT_EQ(strips[0].bottom, Mil(495));
    // The fill's last line lies a step below the top edge.
    EXPECT_EQ(strips[1].top, Mil(3495));
    // Wider than the notch's upper part: only the lower strips are left.
    const std::vector<GenRect> wide = areas.BoardStripRects(GenRect(0, 0, Mil(2200), Mil(100)));
    ASSERT_EQ(wide.size(), 1U);
    EXPECT_EQ(wide[0].right, Mil(3500));
    EXPECT_TRUE(areas.BoardStripRects(GenRect(0, 0, Mil(3100), Mil(100))).empty());
}

TEST(PlacementAreas, TheEdgeClearanceBandIsTenMilEachSideWithoutABoardClearance) {
    AreaScene scene;
    VisualPlacementAreaManager& areas = scene.Areas();
    areas.AddEdgeClearanceBand(true, true, false);
    const std::vector<GenRect>& keepOuts = areas.GetKeepOuts();
    ASSERT_EQ(keepOuts.size(), 4U);
    EXPECT_NE(std::find(keepOuts.begin(), keepOuts.end(),
                        GenRect(Mil(500), Mil(490), Mil(3500), Mil(510))),
              keepOuts.end());
    EXPECT_NE(std::find(keepOuts.begin(), keepOuts.end(),
                        GenRect(Mil(3490), Mil(500), Mil(3510), Mil(3500))),
              keepOuts.end());
}

TEST(PlacementAreas, KeepOutsOfComponentsOnTheOtherSideOfASurfaceMountSelection) {
    AreaScene scene;
    PadViaStyle* drilled = scene.board.AddStyle(ObjKind::kPadStyle, "TH", Mil(30));
    drilled->SetSimpleShapes(0, PadShape::kEllipse, Mil(30), true, Mil(60), Mil(60),
                             PadShape::kDirect);
    Pattern* smd = scene.AddComponent("U2", 1000, 1000, true);
    Pattern* through = scene.AddComponent("U3", 1000, 3000, true, drilled);
    VisualPlacementAreaManager& areas = scene.Areas();
    areas.AddClearanceKeepOuts({scene.u1}, {smd, through});
    const auto within = [&](const Pattern* p) {
        const GenRect& box = p->GetBounds();
        return std::count_if(areas.GetKeepOuts().begin(), areas.GetKeepOuts().end(),
                             [&](const GenRect& r) {
                                 return r.left >= box.left - Mil(50) &&
                                        r.right <= box.right + Mil(50) &&
                                        r.bottom >= box.bottom - Mil(50) &&
                                        r.top <= box.top + Mil(50);
                             });
    };
    // No keep-out for the surface-mount one, one per pad and no body for the drilled one.
    EXPECT_EQ(within(smd), 0);
    EXPECT_EQ(within(through), 3);
    // On the selection's own side a component keeps its body out too.
    VisualPlacementAreaManager same(&scene.board.design);
    Pattern* top = scene.AddComponent("U4", 3000, 3000);
    same.AddClearanceKeepOuts({scene.u1}, {top});
    EXPECT_TRUE(std::find(same.GetKeepOuts().begin(), same.GetKeepOuts().end(),
                          static_cast<const GenRect&>(top->GetOutlineRect())) !=
                same.GetKeepOuts().end());
}

TEST(PlacementAreas, ANetOverItsLengthStillReachesOneUnitAroundItsOtherPads) {
    AreaScene scene;
    PcbNet& net = scene.AddNet("CLK");
    net.GetAttrs().Add(Rule(VisualPlacementAreaManager::kMaxNetLength, "100mil"));
    Pattern* other = scene.AddComponent("U2", 1000, 1000);
    ASSERT_TRUE(net.AddNode(scene.u1->Pads()[0]));
    ASSERT_TRUE(net.AddNode(other->Pads()[0]));
    // 300 mil of trace is more than the net may have.
    scene.AddTrace(1, 1000, 1000, 1300, 1000, &net);
    VisualPlacementAreaManager& areas = scene.Areas();
    EXPECT_EQ(areas.FixedNetLength(&net, {scene.u1}), Mil(300));
    areas.ToggleNetLengthArea();
    scene.SelectOnly({scene.u1});
    // One unit around the other pad maps to less than a region unit: nothing is left, where
    // a net that does not restrict would leave the whole board.
    EXPECT_TRUE(areas.GetAreaRects().empty());
    // With the budget left, the reach is the budget around the pad.
    net.GetAttrs().Clear(true);
    net.GetAttrs().Add(Rule(VisualPlacementAreaManager::kMaxNetLength, "800mil"));
    areas.Refresh();
    EXPECT_TRUE(Covers(areas.GetAreaRects(), 1400, 1400));
    EXPECT_FALSE(Covers(areas.GetAreaRects(), 1600, 1000));
}

TEST(PlacementAreas, RoomsConfineTheirMembersAndHeightLimitsEmptyTheArea) {
    AreaScene scene;
    scene.AddRoom("A", 1000, 1000, 2600, 2600, Room::kSideEither, {"U1"});
    scene.AddRoom("B", 1800, 1800, 3200, 3200, Room::kSideEither, {"u1"});
    VisualPlacementAreaManager& areas = scene.Areas();
    areas.ToggleRoomArea();
    scene.SelectOnly({scene.u1});
    ASSERT_FALSE(areas.GetAreaRects().empty());
    EXPECT_TRUE(AllInside(areas.GetAreaRects(), 1800, 1800, 2600, 2600));
    EXPECT_TRUE(Covers(areas.GetAreaRects(), 2200, 2200));

    // A layer that holds lower components than this one: nothing fits.
    // A visible attribute grows the component's bounds: it leaves its layer's index meanwhile.
    PcbLayer* layer = scene.board.design.GetPcbLayerMgr()->GetPcbLayer(scene.u1->GetLayer());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->RemoveObject(scene.u1), PcbLayer::kFiled);
    scene.u1->AddAttr(Rule(VisualPlacementAreaManager::kComponentHeight, "200mil"));
    ASSERT_EQ(layer->AddObject(scene.u1), PcbLayer::kFiled);
    scene.board.Layer(1).GetRules().Add(Rule(VisualPlacementAreaManager::kHeightLimit, "100mil"));
    areas.Refresh();
    EXPECT_TRUE(areas.GetAreaRects().empty());
}

TEST(PlacementAreas, SeparateNetLengthAreaPaintsInItsColourWithTheEdgeBandInTheBackground) {
    AreaScene scene;
    scene.display.panelSwitch = 1;
    PcbNet& net = scene.AddNet("CLK");
    net.GetAttrs().Add(Rule(VisualPlacementAreaManager::kMaxNetLength, "2000mil"));
    Pattern* other = scene.AddComponent("U2", 1000, 1000);
    ASSERT_TRUE(net.AddNode(scene.u1->Pads()[0]));
    ASSERT_TRUE(net.AddNode(other->Pads()[0]));
    VisualPlacementAreaManager& areas = scene.Areas();
    areas.ToggleNetLengthArea();
    scene.SelectOnly({scene.u1});
    EXPECT_TRUE(areas.GetAreaRects().empty());
    ASSERT_FALSE(areas.GetNetLengthRects().empty());
    ASSERT_FALSE(areas.GetKeepOuts().empty());

    auto* dc = static_cast<plat::RecordingDc*>(scene.surfaces.Of(*scene.view));
    dc->Clear();
    areas.Draw(VisualPlacementAreaManager::AreaColour());
    // Each list is filled after the brush of its colour (rectangles too small for a pixel
    // are not drawn): the keep-outs in the background colour, then the net-length area
    // merged over them.
    const auto filledIn = [&](plat::Colour colour) {
        const std::string brush = plat::ColourText(colour);
        int32_t filled = -1;
        for (const std::string& line : dc->Lines()) {
            if (line.rfind("SetBrush", 0) == 0) {
                if (filled >= 0) {
                    break;
                }
                if (line.find(brush) != std::string::npos) {
                    filled = 0;
                }
            } else if (filled >= 0 && line.rfind("Rectangle", 0) == 0) {
                ++filled;
            }
        }
        return filled;
    };
    const std::string log = dc->Text();
    const size_t background =
        log.find("SetBrush solid " + plat::ColourText(VisualPlacementAreaManager::BackgroundColour()));
    const size_t merge = log.find("SetRop merge");
    const size_t netLength =
        log.find("SetBrush solid " + plat::ColourText(VisualPlacementAreaManager::NetLengthColour()));
    ASSERT_NE(background, std::string::npos);
    ASSERT_NE(netLength, std::string::npos);
    EXPECT_LT(background, netLength);
    EXPECT_LT(merge, netLength);
    EXPECT_GT(filledIn(VisualPlacementAreaManager::BackgroundColour()), 0);
    EXPECT_GT(filledIn(VisualPlacementAreaManager::NetLengthColour()), 0);
}

TEST(PlacementAreas, TheUnionOfManyRectanglesIsTheRegionOfTheirSuccessiveUnions) {
    const std::vector<plat::DevRect> rects = {
        {0, 0, 10, 10}, {5, 5, 20, 8}, {30, 0, 40, 40}, {0, 0, 0, 5}, {8, 2, 35, 3}, {9, 9, 5, 5}};
    plat::Region successive;
    for (const plat::DevRect& r : rects) {
        successive.CombineWith(plat::Region(r), plat::Region::Mode::Or);
    }
    EXPECT_TRUE(plat::Region::UnionOf(rects) == successive);
    EXPECT_TRUE(plat::Region::UnionOf({}).IsEmpty());
}

}  // namespace
