// Interchange records into board objects and the free graphics of an older database: the
// cursors of the multi-object conversions, polygons and their voids, filled rectangles, the
// width a record's shapes share, barrier layers, and the kinds the board passes over.
#include <gtest/gtest.h>

#include <cmath>

#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/text/MorvText.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"

namespace olddbtest {
namespace {

using boardtest::Mil;

// Feeds hand-built records to the importer's converters and compares the board objects that come
// out; the last test runs a whole database import instead. NextLineSegment and NextPolyObject hand
// out one object per call and null at the end, remembering their place between calls, so a record
// must be drained or the cursors reset before another is begun. ImportGraphicsRecord puts its
// results on the board, where they are looked up by layer and kind. Record coordinates are in
// mils, and Mil converts them for comparison.
template <class T>
std::unique_ptr<T> Record(int32_t layer = 0) {
    auto record = std::make_unique<T>();
    record->layer = layer;
    return record;
}

std::unique_ptr<Wraf_Pv> Vertices(std::initializer_list<WrafPoint> points) {
    auto v = Record<Wraf_Pv>();
    v->points = points;
    return v;
}

class PcbMdRecordsTest : public OldDbBoardTest {
protected:
    PcbMdRecordsTest() : scene(PathOf("records.ERR")) {}
    PcbMdImporter& importer() { return scene.importer; }
    ImporterScene scene;
};

TEST_F(PcbMdRecordsTest, APolylineGivesItsSegmentsThenNoneAndTheNextStartsAtItsFirstPoint) {
    // Three points make two segments, (0,0) to (10,0) and (10,0) to (10,10); the third call
    // returns null.
    const std::vector<WrafPoint> three = {{0, 0}, {10, 0}, {10, 10}};
    const std::vector<WrafPoint> two = {{5, 5}, {6, 5}};
    std::unique_ptr<Line> first = importer().NextLineSegment(three, 2);
    std::unique_ptr<Line> second = importer().NextLineSegment(three, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->StartPoint(), AppPoint(Mil(10), 0));
    EXPECT_EQ(second->EndPoint(), AppPoint(Mil(10), Mil(10)));
    EXPECT_EQ(second->GetWidth(), Mil(2));
    // This null both ends the polyline and puts the cursor back to its start. Without the call,
    // the next polyline would be entered partway.
    EXPECT_EQ(importer().NextLineSegment(three, 2), nullptr);
    std::unique_ptr<Line> next = importer().NextLineSegment(two, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->StartPoint(), AppPoint(Mil(5), Mil(5)));
    EXPECT_EQ(next->GetWidth(), Mil(1));  // no width gives 1 mil
    EXPECT_EQ(importer().NextLineSegment(two, 0), nullptr);
    // A single point has no segment, so the first call already returns null.
    EXPECT_EQ(importer().NextLineSegment({{1, 1}}, 0), nullptr);
}

TEST_F(PcbMdRecordsTest, APolygonGivesItsAreaThenACutoutPerVoid) {
    Wraf_Poly poly;
    poly.outline = Record<Wraf_Ol>();
    // Clockwise, as the database may give it.
    poly.outline->points = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    // The voids come out in a fixed order, vertex lists before circles, which is why the circle is
    // looked for at made[3] below.
    poly.vertexLists.emplace_back(Vertices({{10, 10}, {20, 10}, {20, 20}}));
    poly.vertexLists.emplace_back(Vertices({{30, 30}, {40, 30}, {40, 40}}));
    auto circle = Record<Wraf_Cv>();
    circle->centre = {60, 60};
    circle->radius = 10;
    poly.arcVertices.emplace_back(std::move(circle));

    std::vector<std::unique_ptr<DrawObj>> made;
    for (std::unique_ptr<DrawObj> o = importer().NextPolyObject(poly); o != nullptr;
         o = importer().NextPolyObject(poly)) {
        made.push_back(std::move(o));
    }
    // One area, two cutouts from the vertex lists and one from the circle.
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0]->GetKind(), ObjKind::kCopperPour);
    for (size_t i = 1; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->GetKind(), ObjKind::kPolyCutout);
    }
    const auto& area = static_cast<const VPcbPolyObj&>(*made[0]);
    // The clockwise outline has been turned round: the area's polygon is held counterclockwise.
    EXPECT_FALSE(area.GetPolygonRef().IsClockwise());
    const AppPoly& ring = static_cast<const VPcbPolyObj&>(*made[3]).GetPolygonRef();
    ASSERT_EQ(ring.GetCount(), 20);  // a corner every 18 degrees
    for (int32_t i = 0; i < ring.GetCount(); ++i) {
        const double r = std::hypot(ring[i].x - Mil(60), ring[i].y - Mil(60));
        // Each corner must lie 10 mil from the centre (60,60); the tolerance of one board unit
        // allows for rounding to whole coordinates.
        EXPECT_NEAR(r, Mil(10), 1.0);
    }
    // The cursors are back at rest: the record starts over.
    ASSERT_NE(importer().NextPolyObject(poly), nullptr);
    // The call above left the record half read. The reset is static, so the position does not
    // belong to this importer alone and could otherwise reach later conversions.
    PcbMdImporter::ResetCursors();
}

TEST_F(PcbMdRecordsTest, FillKind2MakesAPourOfType3OnlyWithThePourOption) {
    struct Case {
        bool pours;
        int32_t fill;
        int32_t kind;
        // -1 marks a case whose result is no pour and so has no pour type to check.
        int32_t pourType;
    };
    for (const Case& c : {Case{true, 2, ObjKind::kCopperPour, 3}, Case{true, 1, ObjKind::kCopperPour, 0},
                          Case{false, 2, ObjKind::kPcbPoly, -1}}) {
        Wraf_Poly poly;
        poly.outline = Record<Wraf_Ol>();
        // The outline's value carries the fill kind.
        poly.outline->value = c.fill;
        poly.outline->points = {{0, 0}, {50, 0}, {50, 50}};
        // Set for each case, since the cases share one importer and the option would otherwise
        // carry over.
        importer().layerMap.pourOption = c.pours;
        std::unique_ptr<DrawObj> made = importer().NextPolyObject(poly);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetKind(), c.kind);
        if (c.pourType >= 0) {
            // The cast is valid only for a pour, hence the guard on pourType.
            const auto& pour = static_cast<const CopperPour&>(*made);
            EXPECT_EQ(pour.GetPourType(), c.pourType);
            EXPECT_EQ(pour.GetLineWidth(), Mil(25));  // neither the outline nor the design gives one
        }
        // With no voids the outline is the only object; this call also puts the cursor at rest for
        // the next case.
        EXPECT_EQ(importer().NextPolyObject(poly), nullptr);
    }
}

TEST_F(PcbMdRecordsTest, AFilledRectangleWithoutAreaIsAZeroWidthLine) {
    Wraf_Fr flat;
    // Both corners have x = 10, so the rectangle is 40 mil high but has no width.
    flat.first = {10, 0};
    flat.second = {10, 40};
    std::unique_ptr<DrawObj> line = importer().MakeFilledRect(flat);
    ASSERT_EQ(line->GetKind(), ObjKind::kLine);
    // Zero is kept here, unlike in NextLineSegment, which turns a missing width into 1 mil.
    EXPECT_EQ(static_cast<const Line&>(*line).GetWidth(), 0);
    Wraf_Fr square;
    square.first = {0, 0};
    square.second = {20, 20};
    std::unique_ptr<DrawObj> area = importer().MakeFilledRect(square);
    ASSERT_EQ(area->GetKind(), ObjKind::kPcbPoly);
    EXPECT_EQ(static_cast<const PcbPoly&>(*area).GetCornerCount(), 4);
}

TEST_F(PcbMdRecordsTest, TheShapesOfARecordAllTakeItsFirstWidth) {
    const int32_t top = scene.Layer("PADCOM");
    std::vector<WrafChild<Wraf_Obj>> items;
    // Three different widths on otherwise equal arcs: 8 comes first, so 12 and 20 must be ignored.
    for (double width : {8.0, 12.0, 20.0}) {
        auto arc = Record<Wraf_Arc>(top);
        // A quarter circle of radius 50 about (100,100), from its right to its top.
        arc->centre = {100, 100};
        arc->start = {150, 100};
        arc->end = {100, 150};
        arc->width = width;
        items.emplace_back(std::move(arc));
    }
    // The empty second argument means that no row counts as a barrier.
    importer().ImportGraphicsRecord(items, {});
    const std::vector<MorvelArc*> arcs = On<MorvelArc>(PcbLayerMgr::kTop, ObjKind::kArc);
    // The count is checked first, as the loop below would pass on an empty list.
    ASSERT_EQ(arcs.size(), 3u);
    for (const MorvelArc* arc : arcs) {
        EXPECT_EQ(arc->GetWidth(), Mil(8));
    }
}

TEST_F(PcbMdRecordsTest, BarrierRowsGiveKeepoutsButTheirTextsOnlyOnAMappedRow) {
    const int32_t barrier = 77;  // a row named "BAR..." of no keyword number
    std::vector<WrafChild<Wraf_Obj>> texts;
    auto text = Record<Wraf_T>(barrier);
    text->text = "KEEP";
    text->settings.size = 50;
    texts.emplace_back(std::move(text));
    // Unmapped, the barrier's text is passed over.
    importer().ImportGraphicsRecord(texts, {barrier});
    EXPECT_TRUE(On(PcbLayerMgr::kMultiLayer, ObjKind::kText).empty());

    // Its circle becomes line keepouts on the Multi layer along the circle's outer edge.
    std::vector<WrafChild<Wraf_Obj>> circles;
    auto circle = Record<Wraf_C>(barrier);
    circle->centre = {1000, 1000};
    circle->radius = 50;
    circle->width = 10;
    circles.emplace_back(std::move(circle));
    importer().ImportGraphicsRecord(circles, {barrier});
    const std::vector<LineKeepout*> ring =
        On<LineKeepout>(PcbLayerMgr::kMultiLayer, ObjKind::kLineKeepout);
    // The circle is approximated by straight keepouts, so a fair number of them is expected, not
    // an exact count.
    ASSERT_GT(ring.size(), 8u);
    for (const LineKeepout* keepout : ring) {
        for (const AppPoint& end : {keepout->StartPoint(), keepout->EndPoint()}) {
            // The outer edge lies at the radius plus half the line width: 50 + 10 / 2 = 55 mil.
            // Both ends of each keepout must be on it.
            EXPECT_NEAR(std::hypot(end.x - Mil(1000), end.y - Mil(1000)), Mil(55), 2.0);
        }
    }
}

TEST_F(PcbMdRecordsTest, AMappedBarrierRowTakesItsTextAsAnOrdinaryText) {
    // A row mapped in the dialog: barrier shapes become keepouts there, its texts stay texts.
    Wraf_Lyrstr names;
    names.entries = {{"BARTOP", 1}};
    importer().layerMap.InitFromLayers(&names, nullptr, nullptr);
    // Comes after InitFromLayers, which sets up the map from the layer names; this call then gives
    // row 0 its board layer.
    importer().layerMap.SetRow(0, "Top Silk", PcbLayerMgr::kTopSilk, 2, 0);
    // The number is read back from the map, so that the text is sure to lie on the row just
    // mapped.
    const int32_t barrier = importer().layerMap.Row(0).number;

    std::vector<WrafChild<Wraf_Obj>> items;
    auto text = Record<Wraf_T>(barrier);
    text->text = "KEEP";
    text->settings.size = 50;
    items.emplace_back(std::move(text));
    importer().ImportGraphicsRecord(items, importer().layerMap.BarrierNumbers());
    EXPECT_EQ(On(PcbLayerMgr::kTopSilk, ObjKind::kText).size(), 1u);
}

// Needs no scene of its own, since its test writes a database and runs the whole import.
class PcbMdFreeGraphicsTest : public OldDbBoardTest {};

TEST_F(PcbMdFreeGraphicsTest, RecordsOfKindsTheBoardLacksArePassedOverSilently) {
    Database database;
    const int32_t top = RowOf("PADCOM");
    // The unsupported record comes first on the same row as a plain line, so the line arriving
    // shows that reading goes on past it.
    database.Graphics(top, {{{static_cast<int32_t>(0x80000420), 0}, Point(1, 1), Point(2, 2)},
                            {{MdItemTag::Line, LineWord(5)}, Point(0, 0), Point(100, 0)}});
    ASSERT_EQ(Import(database), kOldDbImported);
    EXPECT_EQ(On(PcbLayerMgr::kTop, ObjKind::kLine).size(), 1u);
    // Silently means that not even a warning is counted in the log.
    EXPECT_TRUE(Logged("Warnings: 0")) << Log();
}

}  // namespace
}  // namespace olddbtest
