// The structure section: the board outline search, the boundary, the layers with their planes
// and clearances, keepouts (texts among them), the via list and the flipped padstacks.
#include <gtest/gtest.h>

#include <sstream>

#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/dsn/LineKeepoutChains.h"
#include "tests/Pcb/dsn/DsnFixture.h"

namespace dsntest {
namespace {

class DSNStructureTest : public DsnBoard {
protected:
    bool Outline() {
        DSNExporter exporter(design);
        const bool found = exporter.BuildBoardOutline();
        outline = exporter.GetBoardOutline();
        return found;
    }
    AppPoly outline;
};

TEST_F(DSNStructureTest, CornersThatMissByOneUnitCloseTwoDoNot) {
    const struct {
        int32_t miss;
        bool closes;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.miss);
        Layers().ClearLayers();
        AddOutline(0, 0, 1000, 500, c.miss);
        EXPECT_EQ(c.closes, Outline());
        EXPECT_EQ(c.closes ? 4 : 0, outline.GetCount());
    }
}

TEST_F(DSNStructureTest, TheWiderAndTallerClosedChainWins) {
    // A single wide and tall line found first is a closed chain of its own: it wins and the
    // outline then has too few segments.
    AddLine(PcbLayerMgr::kBoard, P(-100, -100), P(3000, 3000));
    AddOutline(0, 0, 2000, 1000);
    EXPECT_FALSE(Outline());
    EXPECT_EQ(DSNExporter::kNoBoardOutline, Export());

    // Of two closed chains the larger, whichever is found first.
    Layers().ClearLayers();
    AddOutline(0, 0, 2000, 1000);
    AddOutline(100, 100, 300, 300);
    ASSERT_TRUE(Outline());
    EXPECT_EQ(P(2000, 1000).x, outline.GetBounds().right);

    // Chains grow from the last object of the layer's index, where the longest lines come:
    // the wide chain is found first, and the taller one found after it does not take its place.
    Layers().ClearLayers();
    AddOutline(0, 2000, 3000, 2100);
    AddOutline(0, 0, 1000, 500);
    ASSERT_TRUE(Outline());
    EXPECT_EQ(P(3000, 0).x, outline.GetBounds().right);
}

TEST_F(DSNStructureTest, OutlineWithAnArcRunsRoundItsCorner) {
    // Lines round a square whose lower-left corner is a quarter arc of 250 mil.
    AddLine(PcbLayerMgr::kBoard, P(250, 0), P(1000, 0));
    AddLine(PcbLayerMgr::kBoard, P(1000, 0), P(1000, 1000));
    AddLine(PcbLayerMgr::kBoard, P(1000, 1000), P(0, 1000));
    AddLine(PcbLayerMgr::kBoard, P(0, 1000), P(0, 250));
    AddArc(PcbLayerMgr::kBoard, P(250, 250), Mil(250), 1800, 2700);
    ASSERT_TRUE(Outline());
    // The arc's 16 steps of pi/32 and the three corners.
    EXPECT_EQ(3 + 17, outline.GetCount());
    EXPECT_EQ(AppRect(AppRect::kCorners, 0, 0, Mil(1000), Mil(1000)), outline.GetBounds());
}

TEST(LineKeepoutChainsTest, PathsGrowAtEitherEndByTheFirstLineThatEndsThere) {
    const auto line = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return std::unique_ptr<Line>(Line::LineFromCoords(x1, y1, x2, y2, 1, 0));
    };
    std::vector<std::unique_ptr<Line>> lines;
    lines.push_back(line(0, 0, 1, 0));
    lines.push_back(line(1, 0, 2, 0));   // starts at the path's last point
    lines.push_back(line(5, 5, 0, 0));   // ends at its first
    lines.push_back(line(9, 9, 8, 8));   // a path of its own
    lines.push_back(line(2, 0, 1, 0));   // found after the path has passed its point
    std::vector<const Line*> list;
    for (const auto& l : lines) {
        list.push_back(l.get());
    }
    LineKeepoutChains chains(list);
    std::vector<std::vector<AppPoint>> paths;
    while (!chains.Empty()) {
        AppPoly path;
        chains.Take(path);
        std::vector<AppPoint> points;
        path.GetPoints(points);
        paths.push_back(points);
    }
    const std::vector<std::vector<AppPoint>> expected = {
        {{5, 5}, {0, 0}, {1, 0}, {2, 0}, {1, 0}}, {{9, 9}, {8, 8}}};
    EXPECT_EQ(expected, paths);
}

TEST_F(DSNStructureTest, BoundaryGrowsByAFifthOfATenthOfTheLargerSide) {
    AddOutline(0, 0, 2000, 1000);
    const std::string text = Exported();
    // 5 percent of 2000 mil is 100 mil, 2.54 mm.
    EXPECT_TRUE(HasLine(text, "(rect pcb -2.54 -2.54 53.34 27.94)")) << text;
    // The path closes on its first vertex.
    EXPECT_TRUE(HasLine(text, "0.0 25.4 0.0 0.0 50.8 0.0 50.8 25.4 0.0 25.4")) << text;
}

TEST_F(DSNStructureTest, PlaneLayerListsItsNetsAndBreaksAfterColumn72) {
    AddOutline(0, 0, 2000, 1000);
    PcbLayer& power = AddLayer(12, PcbLayer::kPlane, "Power");
    power.SetPlaneNet(AddNet("GROUND_NET_WITH_A_LONG_NAME").GetIndex());
    for (int32_t i = 0; i < 4; ++i) {
        PcbNet& net = AddNet(("SUPPLY_RAIL_NUMBER_" + std::to_string(i)).c_str());
        auto* region = new Plane(Mil(10));
        AppPoly square;
        square.SetRectCorners(P(100 + 300 * i, 100), P(300 + 300 * i, 300));
        region->SetPolygon(square, false);
        region->SetLayer(12);
        region->SetNetIndex(net.GetIndex());
        region->RebuildLines();
        Add(region);
    }
    const std::string text = Exported();
    const std::string layer = Block(text, "(layer Power");
    EXPECT_NE(std::string::npos,
              layer.find("  (use_net GROUND_NET_WITH_A_LONG_NAME SUPPLY_RAIL_NUMBER_0 "
                         "SUPPLY_RAIL_NUMBER_1\n           SUPPLY_RAIL_NUMBER_2 "
                         "SUPPLY_RAIL_NUMBER_3\n  )\n"))
        << layer;
    // Every region, then the rest of the board for the layer's own net.
    EXPECT_NE(std::string::npos, text.find("(plane SUPPLY_RAIL_NUMBER_3\n  (polygon Power 0.254\n"));
    EXPECT_NE(std::string::npos, text.find("(plane GROUND_NET_WITH_A_LONG_NAME\n  (polygon Power 1\n"));
}

TEST_F(DSNStructureTest, ClearancesAreOneLineWhenAllTenAgree) {
    AddOutline(0, 0, 2000, 1000);
    AddRule(Layers().GetPcbLayer(PcbLayerMgr::kBottom)->GetRules(), 14612, "6mil");
    const std::string text = Exported();
    EXPECT_NE(std::string::npos, Block(text, "(layer Top").find("(rule (clearance 0.3048))"));
    const std::string bottom = Block(text, "(layer Bottom");
    EXPECT_NE(std::string::npos, bottom.find("(rule (clearance 0.3048 (type pin_pin)))"));
    EXPECT_NE(std::string::npos, bottom.find("(rule (clearance 0.1524 (type wire_wire)))"));
    EXPECT_EQ(10, std::count(bottom.begin(), bottom.end(), '\n') - 3) << bottom;
}

TEST_F(DSNStructureTest, TextsBecomeKeepoutsTurnedWithThem) {
    AddOutline(0, 0, 2000, 1000);
    AddText(PcbLayerMgr::kTop, "UP", P(500, 500), 900);
    AddText(PcbLayerMgr::kTop, "SLANT", P(1000, 500), 450);
    const std::string text = Exported();
    std::vector<std::string> keepouts;
    for (size_t at = text.find("(polygon Top 0\n"); at != std::string::npos;
         at = text.find("(polygon Top 0\n", at + 1)) {
        const size_t start = text.find('\n', at) + 1;
        keepouts.push_back(text.substr(start, text.find('\n', start) - start));
    }
    ASSERT_EQ(2u, keepouts.size());
    // The text at 90 degrees keeps its box; the one at 45 a box turned about its anchor.
    std::istringstream first(keepouts[0]);
    double x[4];
    double y[4];
    for (int i = 0; i < 4; ++i) {
        first >> x[i] >> y[i];
    }
    EXPECT_EQ(x[0], x[3]);
    EXPECT_EQ(y[0], y[1]);
    std::istringstream second(keepouts[1]);
    for (int i = 0; i < 4; ++i) {
        second >> x[i] >> y[i];
    }
    // The bottom edge and the left edge run at 45 and 135 degrees.
    EXPECT_NEAR(x[1] - x[0], y[1] - y[0], 0.001);
    EXPECT_GT(x[1], x[0]);
    EXPECT_NEAR(x[0] - x[3], y[3] - y[0], 0.001);
}

TEST_F(DSNStructureTest, ViaStyleNamedLikeAPadStyleIsCctviaEverywhereAndFlipsAreNamed) {
    AddOutline(0, 0, 2000, 1000);
    const PadViaStyle* pad = AddStyle(ObjKind::kPadStyle, "ROUND", PadShape::kEllipse, 60, 60, 30);
    const PadViaStyle* via = AddStyle(ObjKind::kViaStyle, "ROUND", PadShape::kEllipse, 30, 30, 12);
    auto* v = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()), P(300, 300), 0);
    v->SetFlipped(1);
    Add(v);
    auto* free = new PadVia(ObjKind::kPad, static_cast<uint16_t>(pad->GetIndex()), P(600, 300), 0);
    free->SetFlipped(1);
    Add(free);
    const std::string text = Exported();
    const std::string vias = Block(text, "(via\n");
    EXPECT_TRUE(HasLine(vias, "CCTVIA_ROUND")) << vias;
    EXPECT_TRUE(HasLine(vias, "flipped__CCTVIA_ROUND")) << vias;
    EXPECT_TRUE(HasLine(Block(vias, "(spare"), "flipped__ROUND")) << vias;
    EXPECT_NE(std::string::npos, text.find("(padstack CCTVIA_ROUND\n"));
    EXPECT_NE(std::string::npos, text.find("(padstack flipped__CCTVIA_ROUND\n"));
    EXPECT_NE(std::string::npos, text.find("(padstack flipped__ROUND\n"));
    EXPECT_NE(std::string::npos, text.find("(via flipped__CCTVIA_ROUND 7.62 7.62\n"));
}

TEST_F(DSNStructureTest, ParserNamesSignalLayersAndTheTestPointLayers) {
    AddOutline(0, 0, 2000, 1000);
    std::string text = Exported();
    EXPECT_NE(std::string::npos,
              text.find("(constant Top 1)\n (constant Bottom 2)\n (constant TestPointLayerNumFront 10)\n"
                        " (constant TestPointLayerNumBack 11)\n)\n (resolution MM 100000)\n"));
    // A signal layer named for the test points does not count; a non-signal one does.
    AddRule(*design.GetAttrMgr(), 14647, "Bottom");
    AddRule(*design.GetAttrMgr(), 14648, "bot silk");
    text = Exported();
    EXPECT_TRUE(HasLine(text, "(constant TestPointLayerNumFront 10)"));
    EXPECT_TRUE(HasLine(text, "(constant TestPointLayerNumBack 7)"));
}

}  // namespace
}  // namespace dsntest
