// The nets of an older database on the board: their names, their copper on the mapped
// layers with the warning of a wire off the signal layers, their polygons with the voids
// cut out net-less, and their vias restyled at the end of the run beside what else lies on
// the Multi layer.
#include <gtest/gtest.h>

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"

namespace olddbtest {
namespace {

Section Wire(double width, std::initializer_list<MdPair> points) {
    Section s = {{MdItemTag::Wire, LineWord(width)}};
    s.insert(s.end(), points.begin(), points.end());
    return s;
}

class PcbMdNetsTest : public OldDbBoardTest {};

TEST_F(PcbMdNetsTest, ANetNameLongerThan31CharactersFailsTheImport) {
    // Tildes double in net names: 9 of them and 14 letters make 32 characters.
    Database database;
    database.Net("~~~~~~~~~ABCDEFGHIJKLMN", RowOf("PADCOM"), {Wire(1, {Point(0, 0), Point(10, 0)})});
    EXPECT_EQ(Import(database), kOldDbFailed);
    EXPECT_TRUE(Logged("longer than 31 characters"));
    EXPECT_TRUE(Logged("Errors: 2"));  // the message and the failed name
}

TEST_F(PcbMdNetsTest, AWireOnAPlaneLayerIsAddedWithAWarning) {
    // The mapping kept in the settings sends the ground row to a plane layer it makes.
    settings_.File().SetSection("OlderDatabaseImport");
    settings_.File().WriteString("Layer0", "GNDCON,GND,1,0,");
    settings_.File().SetSection("Brasca");
    Database database;
    database.Net("VCC", RowOf("GNDCON"), {Wire(8, {Point(0, 0), Point(100, 0)})});
    ASSERT_EQ(Import(database), kOldDbImported);
    const PcbLayer* plane = design->GetPcbLayerMgr()->FindByName("GND");
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->IsPlane());
    const std::vector<Line*> wires = On<Line>(plane->GetNumber(), ObjKind::kLine);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(design->GetPcbNetMgr()->GetNet(wires[0]->GetNetIndex())->GetNameString(), "VCC");
    EXPECT_TRUE(Logged("Net VCC has a wire or arc on layer GNDCON"));
}

TEST_F(PcbMdNetsTest, ANetPolygonGivesItsPourOnTheNetAndItsVoidsWithout) {
    Database database;
    Section polygon = {{MdItemTag::Polygon, LineWord(10)},
                       Point(0, 0), Point(1000, 0), Point(1000, 1000), Point(0, 1000),
                       {MdItemTag::PolyVertices, 0}, Point(100, 100), Point(200, 100), Point(200, 200),
                       {MdItemTag::PolyVertices, 0}, Point(500, 500), Point(600, 500), Point(600, 600),
                       {MdItemTag::PolyEnd, 0}};
    database.Net("GND", RowOf("PADCOM"), {polygon});
    ASSERT_EQ(Import(database), kOldDbImported);
    const std::vector<DrawObj*> pours = On(PcbLayerMgr::kTop, ObjKind::kCopperPour);
    const std::vector<DrawObj*> cutouts = On(PcbLayerMgr::kTop, ObjKind::kPolyCutout);
    ASSERT_EQ(pours.size(), 1u);
    ASSERT_EQ(cutouts.size(), 2u);
    EXPECT_NE(pours[0]->GetNetIndex(), 0);
    for (const DrawObj* cutout : cutouts) {
        EXPECT_EQ(cutout->GetNetIndex(), 0);
    }
}

TEST_F(PcbMdNetsTest, ViasAreRestyledAndTheMultiLayersKeepoutsStay) {
    // A barrier row left unmapped puts its keepouts on the Multi layer beside the vias.
    Database database({"BARALL"});
    database.Graphics(0, {{{MdItemTag::Frame, LineWord(1)}, Point(0, 0), Point(50, 50)}});
    database.Net("SIG", RowOf("PADCOM"),
                 {{{MdItemTag::Via, 7}, Point(300, 300), Point(400, 300)}});
    ASSERT_EQ(Import(database), kOldDbImported);
    EXPECT_EQ(On(PcbLayerMgr::kMultiLayer, ObjKind::kPolyKeepout).size(), 1u);
    const std::vector<PadVia*> vias = On<PadVia>(PcbLayerMgr::kMultiLayer, ObjKind::kVia);
    ASSERT_EQ(vias.size(), 2u);
    for (const PadVia* via : vias) {
        const PadViaStyle* style = via->GetStyle();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetNameString(), "WRAF type 7");  // the database has no stack 7
        EXPECT_NE(via->GetNetIndex(), 0);
    }
}

}  // namespace
}  // namespace olddbtest
