// The push helpers on small boards: which obstacles are grown against a line, chains of trace
// objects in connection order, the workspace test and the change stamps.
#include "Pcb/push/PushUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/OctagonUtils.h"
#include "cmn/geometry/ShapeUtils.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace {


// Checks the PushUtils helpers one at a time on a board with two nets, mostly by comparing results
// with coordinates worked out by hand. Trace and Via put copper of the first net on the board,
// while the second net serves where an obstacle must be foreign. The tests that depend on the
// routing angle install a configuration of their own, because the snapping helper takes no angle
// argument.
class PushUtilsTest : public builtboard::BuiltBoard {
protected:
    PushUtilsTest() {
        // The violation shapes are held outside the fixture, so they are cleared here and again in
        // the destructor to keep one test's shapes from reaching the next.
        ViolationUtils::ClearViolationShapes();
        net = AddNet("A").GetIndex();
        other = AddNet("B").GetIndex();
    }
    ~PushUtilsTest() override { ViolationUtils::ClearViolationShapes(); }

    Line* Trace(double x1, double y1, double x2, double y2) {
        return AddLine(PcbLayerMgr::kTop, builtboard::P(x1, y1), builtboard::P(x2, y2), builtboard::Mil(10), net);
    }
    PadVia* Via(double x, double y) {
        // The style is added on the first call and reused, so a test that places no via has no via
        // style and the others share a single one.
        if (viaStyle == nullptr) {
            viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
        }
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()),
                               builtboard::P(x, y), 0);
        via->SetNetIndex(net);
        return Add(via);
    }

    int32_t net = 0;
    int32_t other = 0;
    PadViaStyle* viaStyle = nullptr;
};

TEST_F(PushUtilsTest, ObstaclesOnTheBoardAndMultiLayersAreGrownAgainstALineOnAnyLayer) {
    Line* route = Line::LineFromPoints(builtboard::P(0, 0), builtboard::P(1000, 0), builtboard::Mil(10), Line::kPenContinuous);
    route->SetLayer(PcbLayerMgr::kTop);
    route->SetNetIndex(net);
    route->UpdateBounds();
    // The route is never added to the board, so the test has to free it; the obstacles below go
    // through AddLine and are left to the board.
    const std::unique_ptr<Line> owned(route);
    struct Case {
        const char* what;
        int32_t layer;
        bool grown;
    };
    // The three obstacles have the same coordinates, 100 mils above the route, and no net, so the
    // layer alone decides the result.
    for (const Case& c : {Case{"the line's layer", PcbLayerMgr::kTop, true},
                          Case{"the board layer", PcbLayerMgr::kBoard, true},
                          Case{"another layer", PcbLayerMgr::kBottom, false}}) {
        SCOPED_TRACE(c.what);
        Line* obstacle = AddLine(c.layer, builtboard::P(200, 100), builtboard::P(800, 100), builtboard::Mil(10), 0);
        // The result comes in two parts: grown is a plain pointer the test does not free, polygon
        // is owned by the caller. Both start empty for each obstacle, so a refusal must leave
        // grown null rather than show the previous case's shape.
        const Shape* grown = nullptr;
        std::unique_ptr<Shape> polygon;
        EXPECT_EQ(PushUtils::InflateAgainst(*obstacle, *route, builtboard::Mil(10), grown, polygon), c.grown);
        EXPECT_EQ(grown != nullptr, c.grown);
        // The outline is compared only if one was made; this test does not require it.
        if (polygon != nullptr) {
            // The grid outline encloses the grown shape.
            EXPECT_LE(polygon->GetLeft(), grown->GetLeft());
            EXPECT_GE(polygon->GetTop(), grown->GetTop());
        }
    }
    // A via sits on the multi layer.
    const Shape* grown = nullptr;
    std::unique_ptr<Shape> polygon;
    PadVia* via = Via(500, 200);
    // Via gives the new via the route's own net, so it is moved to the other net to count as
    // foreign copper.
    via->SetNetIndex(other);
    EXPECT_TRUE(PushUtils::InflateAgainst(*via, *route, builtboard::Mil(10), grown, polygon));
}

TEST_F(PushUtilsTest, AChainComesBackInConnectionOrderRunningFromTheInputsFirstToItsLast) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 200, 100);
    Line* c = Trace(300, 100, 200, 100);  // drawn against the chain
    struct Case {
        std::vector<DrawObj*> input;
        std::vector<DrawObj*> chain;
        std::vector<int32_t> codes;
    };
    // The order of the input picks the direction: b comes before c in the first row, so the chain
    // runs a, b, c, while c comes before b in the second and turns it round. Code 1 marks a line
    // drawn along the chain and 2 one drawn against it. Line c runs from 300 to 200, so it gets 2
    // in the first row and 1 in the second, where a and b get 2 instead.
    const Case cases[] = {
        {{b, a, c}, {a, b, c}, {1, 1, 2}},
        {{c, a, b}, {c, b, a}, {1, 2, 2}},
    };
    for (const Case& k : cases) {
        std::vector<DrawObj*> chain;
        std::vector<int32_t> codes;
        EXPECT_TRUE(PushUtils::ExtractChain(k.input, chain, codes));
        EXPECT_EQ(chain, k.chain);
        EXPECT_EQ(codes, k.codes);
    }
}

TEST_F(PushUtilsTest, TwoLinesMeetingAtAViaChainThroughIt) {
    Line* a = Trace(0, 0, 100, 0);
    PadVia* via = Via(100, 0);
    Line* b = Trace(100, 0, 200, 0);
    std::vector<DrawObj*> chain;
    std::vector<int32_t> codes;
    EXPECT_TRUE(PushUtils::ExtractChain({a, via, b}, chain, codes));
    EXPECT_EQ(chain, (std::vector<DrawObj*>{a, via, b}));
    // A via has no direction, so its code is 0, and it keeps its place so that codes and chain
    // stay parallel.
    EXPECT_EQ(codes, (std::vector<int32_t>{1, 0, 1}));
}

TEST_F(PushUtilsTest, ATJunctionStopsTheChainSoItsThirdLineIsLeftOut) {
    Line* a = Trace(0, 0, 100, 0);
    Line* b = Trace(100, 0, 200, 0);
    // All three lines meet at (100, 0), so the chain has no single way on from there. The call
    // returns false, and c must not appear in what was collected; IndexOf answers -1 for an absent
    // object.
    Line* c = Trace(100, 0, 100, 100);
    std::vector<DrawObj*> chain;
    std::vector<int32_t> codes;
    EXPECT_FALSE(PushUtils::ExtractChain({a, b, c}, chain, codes));
    EXPECT_EQ(PushUtils::IndexOf(chain, c), -1);
}

TEST_F(PushUtilsTest, OnlyObjectsStrictlyInsideTheWorkspacePass) {
    const AppRect& workspace = Layers().GetWorkspace();
    Line* inside = Trace(0, 0, 100, 0);
    // The centre line starts 5 mils inside the left edge, and half of the 10 mil width takes the
    // copper exactly to that edge. Touching already fails, and one such object fails the whole
    // list, whereas an empty list passes.
    Line* touching = AddLine(PcbLayerMgr::kTop, AppPoint(workspace.left + builtboard::Mil(5), 0),
                             AppPoint(workspace.left + builtboard::Mil(100), 0), builtboard::Mil(10), net);
    EXPECT_TRUE(PushUtils::InsideWorkspace({}));
    EXPECT_TRUE(PushUtils::InsideWorkspace({inside}));
    EXPECT_FALSE(PushUtils::InsideWorkspace({inside, touching}));
}

TEST_F(PushUtilsTest, StampedObjectsAreFoundFromTheirMarkOn) {
    Line* early = Trace(0, 0, 100, 0);
    Line* late = Trace(0, 100, 100, 100);
    ASSERT_TRUE(Nets().BeginBatch());
    PushUtils::Stamp({early});
    ASSERT_TRUE(Nets().EndBatch(false));
    ASSERT_TRUE(Nets().BeginBatch());
    // The mark is read inside the second batch, before stamping, so it equals the stamp that late
    // receives. The first batch stamped early with mark - 1, which is why collecting from the mark
    // on leaves it out.
    const int32_t mark = Nets().GetBatchGeneration();
    PushUtils::Stamp({late});
    ASSERT_TRUE(Nets().EndBatch(false));
    std::vector<DrawObj*> changed;
    PushUtils::CollectChangedSince(mark, changed);
    EXPECT_EQ(changed, std::vector<DrawObj*>{late});
    EXPECT_EQ(PushUtils::StampOf(*early), mark - 1);
    // After clearing, a stamp reads 0.
    Nets().ClearChangeStamps();
    EXPECT_EQ(PushUtils::StampOf(*late), 0);
}

TEST_F(PushUtilsTest, ABoxIsSnappedOutwardAndRedundantVerticesGo) {
    // The default grid is 100 mil.
    const AbstractRectangle box(builtboard::Mil(30), builtboard::Mil(30), builtboard::Mil(170), builtboard::Mil(120));
    std::unique_ptr<Shape> polygon;
    ASSERT_TRUE(PushUtils::SnapToGridPolygon(box, polygon));
    // Each side moves away from the box: 30 goes down to 0, while 170 and 120 both go up to 200.
    // Rounding to the nearest line would put the top at 100 and cut into the box.
    EXPECT_EQ(polygon->GetLeft(), 0);
    EXPECT_EQ(polygon->GetBottom(), 0);
    EXPECT_EQ(polygon->GetRight(), builtboard::Mil(200));
    EXPECT_EQ(polygon->GetTop(), builtboard::Mil(200));

    // Two of the six points add nothing: (50, 0) lies on the straight run from (0, 0) to (100, 0),
    // and (100, 100) is given twice. The four corners remain.
    AppPoly square(std::vector<AppPoint>{builtboard::P(0, 0), builtboard::P(50, 0), builtboard::P(100, 0), builtboard::P(100, 100), builtboard::P(100, 100),
                                         builtboard::P(0, 100)});
    PushUtils::RemoveRedundantVertices(square);
    EXPECT_EQ(square.GetCount(), 4);
}

// At 90 degrees what follows an outline keeps to the axes: a pad's octagon snaps to an
// outline without cuts, at 45 degrees to an octagon on the grid.
TEST_F(PushUtilsTest, AnOctagonSnapsWithItsCutsAt45DegreesAndWithoutThemAt90) {
    Abstract45Octagon octagon;
    OctagonAroundCircle(builtboard::Mil(1000), builtboard::Mil(1000), builtboard::Mil(250), octagon);
    PcbConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    for (const int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Mode 1 routes at 45 degrees and mode 2 at 90; the same octagon is snapped under both.
        config.routeMode = mode;
        std::unique_ptr<Shape> polygon;
        ASSERT_TRUE(PushUtils::SnapToGridPolygon(octagon, polygon));
        bool diagonal = false;
        for (int32_t i = 0; i < polygon->GetVertexCount(); ++i) {
            AppPoint a;
            AppPoint b;
            polygon->GetVertex(i, a);
            // The modulo joins the last vertex to the first, so the closing edge is tested too. An
            // edge counts as diagonal when both coordinates change along it.
            polygon->GetVertex((i + 1) % polygon->GetVertexCount(), b);
            diagonal = diagonal || (a.x != b.x && a.y != b.y);
        }
        EXPECT_EQ(diagonal, mode == 1);
        // In either mode the snapped outline may only grow, never cut into the octagon.
        EXPECT_LE(polygon->GetLeft(), octagon.GetLeft());
        EXPECT_GE(polygon->GetTop(), octagon.GetTop());
    }
    SetConfigMgr(previous);
}

// At 90 degrees a slanted line's outline is a staircase along it; snapped to the grid it must
// stay one, not become the line's whole box, or a pad beside the line could not be reached.
TEST_F(PushUtilsTest, ASlantedLineSnapsToAStaircaseAt90Degrees) {
    PcbConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    config.routeMode = 2;
    // The default grid is 100 mil; the line runs 600 mil across its box.
    Line* line = Trace(1000, 1600, 1600, 1000);
    // The line's outline is taken 10 mils larger than its copper, and the caller owns the returned
    // shape.
    const std::unique_ptr<Shape> grown(line->GetShape(PcbLayerMgr::kTop, builtboard::Mil(10), true));
    ASSERT_NE(grown, nullptr);
    std::unique_ptr<Shape> polygon;
    ASSERT_TRUE(PushUtils::SnapToGridPolygon(*grown, polygon));
    const auto* snapped = dynamic_cast<const AbstractPolygon*>(polygon.get());
    ASSERT_NE(snapped, nullptr);
    for (int32_t i = 0; i < snapped->GetVertexCount(); ++i) {
        AppPoint a;
        AppPoint b;
        snapped->GetVertex(i, a);
        snapped->GetVertex((i + 1) % snapped->GetVertexCount(), b);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << i;
    }
    // Both ends and the midpoint of the line must be covered, since a staircase that strayed from
    // the line would expose it.
    for (const AppPoint& on : {builtboard::P(1000, 1600), builtboard::P(1300, 1300), builtboard::P(1600, 1000)}) {
        EXPECT_TRUE(snapped->ContainsPoint(on));
    }
    // The box's corners away from the line stay free.
    EXPECT_FALSE(snapped->ContainsPoint(builtboard::P(1550, 1550)));
    // On the line x + y is 2600; the two corner points give 3100 and 2100, about 354 mils off on
    // either side. The line's whole box would contain both.
    EXPECT_FALSE(snapped->ContainsPoint(builtboard::P(1050, 1050)));
    SetConfigMgr(previous);
}

TEST_F(PushUtilsTest, AComponentPadOfTheNetIsFoundUnderAPointLikeAVia) {
    Layers().SetCurrentLayer(PcbLayerMgr::kTop);
    PadViaStyle* padStyle = AddStyle(ObjKind::kPadStyle, "P40", PadShape::kEllipse, 40, 40, 20);
    const Cmponent* part = Define("R", 2);
    Pattern* pattern = Place(part, "FP", "R1", builtboard::P(1000, 1000), padStyle,
                             {builtboard::P(0, 0), builtboard::P(100, 0)});
    // The pads sit at (1000, 1000) and (1100, 1000), and only the second joins the net.
    PadVia* pad = pattern->Pads()[1];
    Net* routed = Nets().GetNet(net);
    ASSERT_TRUE(routed->AddNode(pad));
    PadVia* via = Via(500, 500);
    // The point lies 5 mils from the pad's centre, well within its 20 mil radius, so a hit does
    // not need the exact centre.
    EXPECT_EQ(PushUtils::FindPadAtPoint(routed, builtboard::P(1105, 1000), false, false, 0), pad);
    EXPECT_EQ(PushUtils::FindPadAtPoint(routed, builtboard::P(500, 500), false, false, 0), via);
    // The other pad is in no net.
    EXPECT_EQ(PushUtils::FindPadAtPoint(routed, builtboard::P(1000, 1000), false, false, 0),
              nullptr);
    ASSERT_TRUE(routed->RemoveNode(pad));
}

}  // namespace
