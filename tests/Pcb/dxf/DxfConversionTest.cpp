// DXF entities into board objects: units, layers, arcs, lines, polylines, solids, ellipses,
// inserts and the limits that keep a hostile drawing from running away.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Pcb/objects/PcbPoly.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "tests/Pcb/dxf/DxfFixture.h"

namespace dxftest {
namespace {

using test::DxfGroupList;

// Board units per inch and per mil. At 100000 units to the millimetre, an inch of 25.4 mm is
// 2540000 units and a mil is a thousandth of that, so both are exact integers and the tests can
// compare coordinates for equality.
constexpr int32_t kInch = 2540000;
constexpr int32_t kMil = 2540;

// Coordinates are passed as text so that a test controls the exact characters in the drawing, such
// as "1e300". This function hides the board object class of the same name inside the namespace,
// which is why the tests write ::Line for the object.
DxfGroupList Line(const char* layer, const char* x1, const char* y1, const char* x2, const char* y2) {
    return {{0, "LINE"}, {8, layer}, {10, x1}, {20, y1}, {11, x2}, {21, y2}};
}

// Angles are in tenths of a degree, counterclockwise from the positive X axis. Equal start and end
// angles stand for a full circle.
struct ArcValues {
    AppPoint centre;
    int32_t radius;
    int32_t start;
    int32_t end;
};

// The width that GetArc also hands back is dropped here; a test that cares about it asks the
// object's GetWidth.
ArcValues Values(const MorvelArc& arc) {
    ArcValues v{};
    int32_t width = 0;
    arc.GetArc(&v.centre, &v.radius, &v.start, &v.end, &width);
    return v;
}

// The points keep the polygon's own order, so a comparison with a literal list also fixes the
// starting vertex and the direction.
std::vector<AppPoint> Vertices(const VPolyObj& polygon) {
    std::vector<AppPoint> points;
    polygon.GetPolygonRef().GetPoints(points);
    return points;
}

using DxfConversionTest = DxfBoardTest;

TEST_F(DxfConversionTest, UnitsConvertZeroToZeroAndRefuseWhatLeavesTheWorkspace) {
    for (int32_t units : {DxfInMgr::kInch, DxfInMgr::kMillimetre, DxfInMgr::kCentimetre}) {
        mgr.SetUnits(units);
        EXPECT_EQ(mgr.ToUnits(0.0), 0) << units;
    }
    mgr.SetUnits(DxfInMgr::kMillimetre);
    EXPECT_EQ(mgr.ToUnits(1.5), 150000);
    mgr.SetUnits(DxfInMgr::kCentimetre);
    EXPECT_EQ(mgr.ToUnits(-2.0), -2000000);
    mgr.SetUnits(DxfInMgr::kInch);
    // This is 0.508 of a unit, so rounding to the nearest gives 1 where truncation would give 0.
    EXPECT_EQ(mgr.ToUnits(0.0000002), 1);
    // 61 inches is 154940000 units, which still fits 32 bits, so it is the workspace bound that
    // refuses it and not an overflow. The other values cannot be represented in an int32_t at all.
    for (double bad : {61.0, -1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        // Refusal is an empty optional and not 0, because 0 is a valid coordinate.
        EXPECT_FALSE(mgr.ToUnitsInRange(bad).has_value()) << bad;
    }
    {
        test::AssertRecorder assertions;
        // A unit code outside the supported ones raises the internal check and converts everything
        // to 0. The manager keeps that state, so a supported unit has to be set again before the
        // next conversion.
        mgr.SetUnits(4);
        EXPECT_EQ(mgr.ToUnits(1.0), 0);
        EXPECT_TRUE(assertions.Raised("cmn/DxfInMgr"));
    }
    // A LINE beyond the range fails with its own message.
    mgr.SetUnits(DxfInMgr::kInch);
    EXPECT_FALSE(Convert(Line("Silk", "0", "0", "1e300", "0")));
    EXPECT_TRUE(log.Has(": A LINE gives no line."));
    EXPECT_TRUE(out.empty());
}

TEST_F(DxfConversionTest, AnEntityOnALayerThatIsNotImportedStopsItsListAfterTheObjectsBefore) {
    // The third entity is on the layer that is not imported, so the list ends there: the valid
    // Silk line after it is never reached and only the first two lines come out.
    EXPECT_FALSE(Convert(Line("Silk", "1", "1", "2", "1") + Line("Copper", "1", "2", "2", "2") +
                         Line("Skip", "1", "3", "2", "3") + Line("Silk", "1", "4", "2", "4") +
                         Line("Unmapped", "1", "5", "2", "5")));
    // This has to be an ASSERT: Object reads with out.at and a reference dynamic_cast, both of
    // which throw when an object is missing or of another type.
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kLine, ObjKind::kLine}));
    EXPECT_EQ(Object<::Line>(0).GetLayer(), PcbLayerMgr::kTopSilk);
    EXPECT_EQ(Object<::Line>(1).GetLayer(), PcbLayerMgr::kTop);
    EXPECT_EQ(Object<::Line>(1).StartPoint(), AppPoint(kInch, 2 * kInch));
    EXPECT_TRUE(log.Has("A LINE gives no line."));
    EXPECT_TRUE(log.Has("Warning, line 0: The entity list stops"));
    // An unknown layer answers -1, while a known one is found regardless of case: "SILK" matches
    // the mapped "Silk".
    EXPECT_EQ(mgr.GetBoardLayer("unmapped"), -1);
    EXPECT_EQ(mgr.GetBoardLayer("SILK"), PcbLayerMgr::kTopSilk);
}

TEST_F(DxfConversionTest, ArcsTakeTheirAnglesInTenthsMirrorOnANegativeExtrusionAndDropTinyOnes) {
    // The chord of 0.5 degrees at 1 inch is shorter than a 90th of the radius.
    EXPECT_FALSE(Convert({{0, "ARC"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, "1"}, {50, "10"}, {51, "10.5"}}));
    EXPECT_TRUE(log.Has("An ARC or CIRCLE gives no arc."));
    EXPECT_TRUE(out.empty());

    struct Case {
        const char* start;
        int32_t tenths;
    };
    // Single precision decides the hundredths digit: 359.96 lies just below it.
    for (const Case& c : {Case{"45.36", 454}, Case{"45.35", 453}, Case{"359.97", 0},
                          Case{"359.96", 3599}, Case{"-90", 2700}}) {
        // Convert appends to out, so the previous case's arc must go first or Object(0) would
        // still be that one.
        DeleteDxfObjects(out);
        ASSERT_TRUE(Convert({{0, "ARC"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {40, "1"}, {50, c.start}, {51, "200"}}))
            << c.start;
        EXPECT_EQ(Values(Object<MorvelArc>(0)).start, c.tenths) << c.start;
    }

    DeleteDxfObjects(out);
    // An extrusion of -1 mirrors X: the centre (2,3) moves to (-2,3) and an angle a becomes 180 -
    // a. Mirroring also reverses the direction, so the ends swap: 10 to 100 degrees becomes 80 to
    // 170.
    ASSERT_TRUE(Convert({{0, "ARC"}, {8, "Silk"}, {10, "2"}, {20, "3"}, {40, "1"}, {50, "10"}, {51, "100"}, {230, "-1"},
                         {0, "CIRCLE"}, {8, "Copper"}, {10, "1"}, {20, "1"}, {40, "0.00001"}}));
    const ArcValues mirrored = Values(Object<MorvelArc>(0));
    EXPECT_EQ(mirrored.centre, AppPoint(-2 * kInch, 3 * kInch));
    EXPECT_EQ(mirrored.start, 800);
    EXPECT_EQ(mirrored.end, 1700);
    // A circle of any size is a full arc, 1 mil wide without a lineweight.
    const ArcValues circle = Values(Object<MorvelArc>(1));
    EXPECT_EQ(circle.start, 0);
    EXPECT_EQ(circle.end, 0);
    EXPECT_EQ(Object<MorvelArc>(1).GetWidth(), kMil);
}

TEST_F(DxfConversionTest, PolylinesBecomeLinesArcsOrAPolygonOfTheirDistinctVertices) {
    // Flag 0 leaves the outline open, so three vertices give two lines and no closing one.
    const DxfGroupList open = {{0, "LWPOLYLINE"}, {8, "Silk"}, {70, "0"}, {10, "0"}, {20, "0"},
                               {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}};
    ASSERT_TRUE(Convert(open));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kLine, ObjKind::kLine}));
    EXPECT_EQ(Object<::Line>(0).GetWidth(), kMil);
    EXPECT_EQ(Object<::Line>(1).EndPoint(), AppPoint(kInch, kInch));

    // A closed one repeating its first vertex, with a run of equal ones.
    DeleteDxfObjects(out);
    // Five vertices go in. The repeated (2,0) and the final (0,0), which equals the first, are
    // dropped, leaving a triangle.
    ASSERT_TRUE(Convert({{0, "POLYLINE"}, {8, "Copper"}, {70, "1"},
                         {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "2"}, {20, "0"},
                         {0, "VERTEX"}, {10, "2"}, {20, "0"}, {0, "VERTEX"}, {10, "2"}, {20, "1"},
                         {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"}}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kPcbPoly}));
    EXPECT_EQ(Vertices(Object<PcbPoly>(0)),
              (std::vector<AppPoint>{{0, 0}, {2 * kInch, 0}, {2 * kInch, kInch}}));
    EXPECT_EQ(Object<PcbPoly>(0).GetLayer(), PcbLayerMgr::kTop);

    // A bow-tie is no polygon: its four sides become lines, the closing one included.
    DeleteDxfObjects(out);
    // The sides (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5,0.5). Group 43 is the constant width:
    // 0.01 inch, or 10 mil, which the fallback lines must keep.
    ASSERT_TRUE(Convert({{0, "LWPOLYLINE"}, {8, "Silk"}, {70, "1"}, {43, "0.01"}, {10, "0"}, {20, "0"},
                         {10, "1"}, {20, "1"}, {10, "1"}, {20, "0"}, {10, "0"}, {20, "1"}}));
    EXPECT_TRUE(log.Has("A polygon outline crosses itself."));
    ASSERT_EQ(Kinds(), std::vector<int32_t>(4, ObjKind::kLine));
    EXPECT_EQ(Object<::Line>(3).EndPoint(), AppPoint(0, 0));
    EXPECT_EQ(Object<::Line>(3).GetWidth(), 10 * kMil);

    // A bulge of 1 from (0,0) to (2,0) is the half circle below the chord.
    DeleteDxfObjects(out);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees, and a
    // positive one runs counterclockwise. The arc leaves (0,0) at 180 degrees and reaches (2,0) at
    // 0, with half the chord as its radius.
    ASSERT_TRUE(Convert({{0, "LWPOLYLINE"}, {8, "Silk"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1"},
                         {10, "2"}, {20, "0"}}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kArc}));
    const ArcValues half = Values(Object<MorvelArc>(0));
    EXPECT_EQ(half.centre, AppPoint(kInch, 0));
    EXPECT_EQ(half.radius, kInch);
    EXPECT_EQ(half.start, 1800);
    EXPECT_EQ(half.end, 0);
}

TEST_F(DxfConversionTest, SolidsEllipsesAndInsertsTakeTheirShapeAndPlace) {
    // The solid's fourth corner repeats its third, so it is a triangle. Groups 11 and 21 give an
    // ellipse's major half axis relative to its centre, and 40 the ratio of minor to major: a half
    // axis of 2 with ratio 0.5 spans 4 by 2 inches.
    ASSERT_TRUE(Convert({{0, "SOLID"}, {8, "Silk"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                         {12, "1"}, {22, "1"}, {13, "1"}, {23, "1"},
                         {0, "ELLIPSE"}, {8, "Silk"}, {10, "5"}, {20, "5"}, {11, "2"}, {21, "0"}, {40, "0.5"},
                         {0, "ELLIPSE"}, {8, "Silk"}, {10, "5"}, {20, "5"}, {11, "0"}, {21, "2"}, {40, "0.5"}}));
    ASSERT_EQ(Kinds(), std::vector<int32_t>(3, ObjKind::kPcbPoly));
    EXPECT_EQ(Object<PcbPoly>(0).GetVertexCount(), 3);
    const AppRect wide = Object<PcbPoly>(1).GetPolygonRef().GetBounds();
    EXPECT_EQ(wide.right - wide.left, 4 * kInch);
    EXPECT_EQ(wide.top - wide.bottom, 2 * kInch);
    const AppRect tall = Object<PcbPoly>(2).GetPolygonRef().GetBounds();
    EXPECT_EQ(tall.right - tall.left, 2 * kInch);
    EXPECT_EQ(tall.top - tall.bottom, 4 * kInch);

    // The X scale alone scales; the block's line turns about the insertion point.
    DeleteDxfObjects(out);
    // The block's end point (1,0) scales to (2,0), turns 90 degrees to (0,2) and moves to (10,2).
    // The default width of 1 mil doubles too, and "bar" finds the block "BAR".
    ASSERT_TRUE(Convert({{0, "INSERT"}, {8, "0"}, {2, "bar"}, {10, "10"}, {20, "0"}, {41, "2"}, {42, "5"}, {50, "90"}},
                        {{"BAR", Line("Silk", "0", "0", "1", "0")}}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kLine}));
    EXPECT_EQ(Object<::Line>(0).StartPoint(), AppPoint(10 * kInch, 0));
    EXPECT_EQ(Object<::Line>(0).EndPoint(), AppPoint(10 * kInch, 2 * kInch));
    EXPECT_EQ(Object<::Line>(0).GetWidth(), 2 * kMil);
}

TEST_F(DxfConversionTest, SelfInsertingAndDeepBlocksFailTheirInsertAndTheObjectLimitStopsTheList) {
    // A block that inserts itself through another.
    EXPECT_FALSE(Convert({{0, "INSERT"}, {8, "0"}, {2, "A"}, {10, "1"}, {20, "1"}},
                         {{"A", Line("Silk", "0", "0", "1", "0") + DxfGroupList{{0, "INSERT"}, {2, "B"}}},
                          {"B", {{0, "INSERT"}, {2, "A"}}}}));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Has("An INSERT cannot be converted."));

    // Sixteen levels of nesting convert; seventeen do not.
    for (int depth : {16, 17}) {
        DeleteDxfObjects(out);
        std::vector<test::DxfBlockText> blocks;
        // Builds a chain in which L0 inserts L1 and so on, and only the last block holds a line.
        // One object therefore comes out when the whole chain converts, and none otherwise.
        for (int i = 0; i < depth; ++i) {
            const std::string name = "L" + std::to_string(i);
            blocks.push_back({name, i + 1 < depth ? DxfGroupList{{0, "INSERT"}, {2, "L" + std::to_string(i + 1)}}
                                                  : Line("Silk", "0", "0", "1", "0")});
        }
        EXPECT_EQ(Convert({{0, "INSERT"}, {2, "L0"}, {10, "1"}, {20, "1"}}, blocks), depth == 16) << depth;
        EXPECT_EQ(out.size(), depth == 16 ? 1u : 0u) << depth;
    }

    // Ten inserts of a block of ten lines, under a limit of 50 objects.
    DeleteDxfObjects(out);
    // The count runs on across conversions, so objects made above would otherwise use up part of
    // the limit.
    mgr.ResetCounts();
    mgr.SetObjectLimit(50);
    DxfGroupList ten;
    DxfGroupList inserts;
    for (int i = 0; i < 10; ++i) {
        ten = ten + Line("Silk", "0", std::to_string(i).c_str(), "1", std::to_string(i).c_str());
        inserts = inserts + DxfGroupList{{0, "INSERT"}, {2, "TEN"}, {10, "1"}, {20, "1"}};
    }
    // Earlier conversions in this test failed and logged too; clearing makes the last check match
    // this conversion alone.
    log.lines.clear();
    EXPECT_FALSE(Convert(inserts, {{"TEN", ten}}));
    // The inserts ask for 100 lines. The first five fill the limit with 50 and the sixth fails,
    // and the count may stand one above the limit for the object that was refused.
    EXPECT_LE(mgr.GetObjectCount(), 51);
    EXPECT_EQ(out.size(), 50u);
    EXPECT_TRUE(log.Has("The entity list stops"));
}

}  // namespace
}  // namespace dxftest
