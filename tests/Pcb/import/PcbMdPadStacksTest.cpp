// Pad stacks into pad and via styles: holes from the defaults and the tool table, the plane
// connection, surface pads, the fold of the layers into class entries, thermal shapes from
// arcs and apertures, and the lookup by pad-stack number.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Pcb/objects/PadStyle.h"
#include "cmn/interchange/WrafObj2.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace olddbtest {
namespace {

using boardtest::Mil;

// Builds small pad-stack definitions in memory, has the importer turn them into pad and via
// styles, and checks holes, shapes and log lines. The helpers make circles and arcs, Definition
// files them under the name STACK in the importer's pad-stack record, and Make converts that name
// and hands back the resulting pad style. Layer names go through the scene's layer map, so hole
// defaults, the tool table, plane mappings and the aperture option have to be set before the
// conversion. Tests that read the log close it first and then open stacks.ERR from the fixture's
// folder.
class PcbMdPadStacksTest : public OldDbBoardTest {
protected:
    PcbMdPadStacksTest() : scene(PathOf("stacks.ERR")) {
        // Definition appends to this record without checking it, so it has to exist before the
        // first helper call.
        scene.importer.padStackRecord = std::make_unique<Wraf_PAD_STACK>();
    }

    // A definition named "STACK" of the records.
    Wraf_PAD_DEF& Definition(std::vector<std::unique_ptr<Wraf_Obj>> records, bool surface = false) {
        // The returned reference is taken before the pointer moves into the record. The definition
        // itself stays where it is on the heap, so the reference holds until the record's
        // definitions are cleared.
        auto definition = std::make_unique<Wraf_PAD_DEF>();
        definition->name = "STACK";
        definition->picture = std::make_unique<Wraf_PIC>();
        for (auto& record : records) {
            definition->picture->items.emplace_back(std::move(record));
        }
        definition->attributes = std::make_unique<Wraf_ATR>();
        auto smd = std::make_unique<Wraf_Smd>();
        // The setting is added in both cases, with 0 for a through-hole stack, so the importer
        // meets an explicit flag and not a definition without one.
        smd->flag = surface ? 1 : 0;
        definition->attributes->settings.emplace_back(std::move(smd));
        Wraf_PAD_DEF& kept = *definition;
        scene.importer.padStackRecord->definitions.emplace_back(std::move(definition));
        return kept;
    }
    std::unique_ptr<Wraf_Obj> Round(const char* layer, double diameter) {
        auto circle = std::make_unique<Wraf_C>();
        circle->layer = scene.Layer(layer);
        // Tests give diameters and the record holds a radius: Round("PADCOM", 60) stores 30, which
        // comes back as a signal entry 60 mils wide.
        circle->radius = diameter / 2;
        return circle;
    }
    std::unique_ptr<Wraf_Obj> Arc(const char* layer, double fromDegrees, double toDegrees) {
        auto arc = std::make_unique<Wraf_Arc>();
        arc->layer = scene.Layer(layer);
        const double pi = 4.0 * std::atan(1.0);
        // The ends lie on a circle of radius 30 about the pad's own point, with angles in degrees
        // from the x axis. From 10 to 80 degrees the arc starts near (29.5, 5.2) and ends near
        // (5.2, 29.5).
        arc->start = {30 * std::cos(fromDegrees * pi / 180), 30 * std::sin(fromDegrees * pi / 180)};
        arc->end = {30 * std::cos(toDegrees * pi / 180), 30 * std::sin(toDegrees * pi / 180)};
        arc->width = 4;
        return arc;
    }
    // The pad style the stack makes.
    const PadViaStyle* Make() {
        // The importer answers with indexes into the design's two style lists. Only the pad index
        // is followed here; a test that wants the via style calls MakePadStackStyles itself. The 5
        // is the pad-stack number, which also picks the hole in the tool table.
        int32_t pad = 0;
        int32_t via = 0;
        EXPECT_TRUE(scene.importer.MakePadStackStyles("STACK", 5, 0, pad, via));
        return static_cast<const PadViaStyle*>(design->GetPadStyles().GetByIndex(static_cast<uint16_t>(pad)));
    }
    static const LayerShape* ClassEntry(const PadViaStyle& style, int32_t layerClass) {
        for (int32_t i = 0; i < style.GetEntryCount(); ++i) {
            const LayerShape* entry = style.GetEntry(i);
            // Layer number 0 marks an entry that stands for a whole class of layers. An entry for
            // one particular layer is skipped even if its class matches, and null means that the
            // style has no entry for the class.
            if (entry->layerNumber == 0 && entry->layerClass == layerClass) {
                return entry;
            }
        }
        return nullptr;
    }

    ImporterScene scene;
};

TEST_F(PcbMdPadStacksTest, AThroughHoleStackGetsAPlaneThermalFromItsHole) {
    // The plane sizes expected below all derive from this hole and not from the 60 mil pads: the
    // width is twice the hole plus 2 units (64 mils + 2), the height one and a half times the hole
    // (48 mils), and the spoke a third of it.
    scene.importer.layerMap.padHole = Mil(32);
    std::vector<std::unique_ptr<Wraf_Obj>> records;
    records.push_back(Round("PADCOM", 60));
    records.push_back(Round("PADSLD", 60));
    Definition(std::move(records));
    const PadViaStyle* style = Make();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetHoleDiameter(), Mil(32));
    const LayerShape* plane = ClassEntry(*style, LayerClass::kPlane);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->shape, PadShape::kThermal4At45);
    EXPECT_EQ(plane->width, Mil(64) + 2);
    EXPECT_EQ(plane->height, Mil(48));
    EXPECT_EQ(plane->spokeWidth, Mil(32) / 3);
    const LayerShape* signal = ClassEntry(*style, LayerClass::kSignal);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(signal->shape, PadShape::kEllipse);
    EXPECT_EQ(signal->width, Mil(60));
}

// The class entries were made signal, non-signal, plane: a style out of its fixed order has
// no extent, and every pad of it asserted as it was bounded.
TEST_F(PcbMdPadStacksTest, AStackStyleKeepsItsFixedEntriesInOrderAndHasAnExtent) {
    for (const bool surface : {false, true}) {
        SCOPED_TRACE(surface);
        // Both rounds use the name STACK, so the first definition is removed to leave the lookup a
        // single candidate.
        scene.importer.padStackRecord->definitions.clear();
        std::vector<std::unique_ptr<Wraf_Obj>> records;
        records.push_back(Round("PADCOM", 60));
        records.push_back(Round("PADSLD", 60));
        Definition(std::move(records), surface);
        const PadViaStyle* style = Make();
        ASSERT_NE(style, nullptr);
        EXPECT_TRUE(style->HasFixedEntries());
        AppRect extent;
        bool polygon = false;
        EXPECT_TRUE(style->GetExtent(extent, polygon));
        // The extent is as wide as the 60 mil pad, with the surface flag and without it.
        EXPECT_EQ(extent.right - extent.left, Mil(60));
    }
}

// A polygon that leaves out the pad's own point is no pad shape: passed over with its message,
// where a style would refuse it with an internal error.
TEST_F(PcbMdPadStacksTest, APolygonAwayFromThePadIsPassedOverWithItsMessage) {
    auto poly = std::make_unique<Wraf_Poly>();
    poly->layer = scene.Layer("PADCOM");
    poly->outline = std::make_unique<Wraf_Ol>();
    // The square runs from 100 to 140 on both axes, so the pad's point at (0, 0) lies outside it.
    poly->outline->points = {{100, 100}, {140, 100}, {140, 140}, {100, 140}};
    std::vector<std::unique_ptr<Wraf_Obj>> records;
    records.push_back(std::move(poly));
    records.push_back(Round("PADSLD", 60));
    Definition(std::move(records));
    // The recorder is set up just before the conversion, so the count of 0 below covers the
    // asserts raised while the style is made.
    test::AssertRecorder asserts;
    const PadViaStyle* style = Make();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(asserts.Count(), 0u);
    // The top had nothing but the refused polygon, yet its signal entry is still a usable ellipse,
    // so passing over a shape does not leave the layer without a pad.
    EXPECT_EQ(style->FindEntry(PcbLayerMgr::kTop, LayerClass::kSignal)->shape, PadShape::kEllipse);
    scene.importer.log.Close(false);
    std::ifstream in(PathOf("stacks.ERR"));
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function called log and not a string.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("is no pad shape"), std::string::npos) << log;
}

// Copper on the top alone is taken as a surface pad, with no holes and no plane connection. Layers
// that are all unmapped give no such hint, so the default holes stay, 38 mils for pads and 18 for
// vias, and the plane is connected.
TEST_F(PcbMdPadStacksTest, OneSideOnlyOrNoLayerAtAllChangesTheHoles) {
    struct Case {
        const char* name;
        std::vector<const char*> layers;
        int32_t padHole;
        bool planeConnected;
    };
    for (const Case& c : {Case{"top only", {"PADCOM"}, 0, false},
                          Case{"unmapped only", {"SLDMSK", "PSTGTP"}, Mil(38), true}}) {
        scene.importer.padStackRecord->definitions.clear();
        std::vector<std::unique_ptr<Wraf_Obj>> records;
        for (const char* layer : c.layers) {
            records.push_back(Round(layer, 60));
        }
        Definition(std::move(records));
        int32_t pad = 0;
        int32_t via = 0;
        // Make is bypassed because the via style is needed as well.
        ASSERT_TRUE(scene.importer.MakePadStackStyles("STACK", 5, 0, pad, via)) << c.name;
        const auto* padStyle =
            static_cast<const PadViaStyle*>(design->GetPadStyles().GetByIndex(static_cast<uint16_t>(pad)));
        const auto* viaStyle =
            static_cast<const PadViaStyle*>(design->GetViaStyles().GetByIndex(static_cast<uint16_t>(via)));
        ASSERT_NE(padStyle, nullptr);
        ASSERT_NE(viaStyle, nullptr);
        EXPECT_EQ(padStyle->GetHoleDiameter(), c.padHole) << c.name;
        // The two holes go together: where the pad has none the via has none, otherwise the via
        // has its own default of 18 mils.
        EXPECT_EQ(viaStyle->GetHoleDiameter(), c.padHole == 0 ? 0 : Mil(18)) << c.name;
        const LayerShape* plane = ClassEntry(*padStyle, LayerClass::kPlane);
        ASSERT_NE(plane, nullptr);
        // The plane entry is there in both cases. A width of 0 is what says that the pad does not
        // connect to the plane.
        EXPECT_EQ(plane->width > 0, c.planeConnected) << c.name;
    }
}

TEST_F(PcbMdPadStacksTest, AToolTableHoleLargerThanThePadDropsBothHoles) {
    scene.importer.layerMap.drillTable = std::make_unique<DrillTable>();
    scene.importer.layerMap.drillTable->fill(0);
    (*scene.importer.layerMap.drillTable)[5] = Mil(50);
    std::vector<std::unique_ptr<Wraf_Obj>> records;
    records.push_back(Round("PADCOM", 40));
    records.push_back(Round("PADSLD", 40));
    Definition(std::move(records));
    const PadViaStyle* style = Make();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetHoleDiameter(), 0);
    // The log is closed before it is read back, so that the text written so far is in the file.
    scene.importer.log.Close(false);
    std::ifstream in(PathOf("stacks.ERR"));
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("is smaller than the pad hole"), std::string::npos) << log.str();
}

TEST_F(PcbMdPadStacksTest, ThermalShapesComeFromArcsAndApertures) {
    // Four arcs of 70 degrees centred on the diagonals leave spokes on the axes.
    {
        std::vector<std::unique_ptr<Wraf_Obj>> records;
        for (double centre : {45.0, 135.0, 225.0, 315.0}) {
            // Each arc reaches 35 degrees to both sides of its diagonal, so the first covers 10 to
            // 80 and the second 100 to 170. The gaps of 20 degrees lie around 0, 90, 180 and 270
            // degrees, which is why the plain four-spoke shape is expected and not the one turned
            // by 45.
            records.push_back(Arc("GNDCON", centre - 35, centre + 35));
        }
        records.push_back(Round("PADCOM", 60));
        records.push_back(Round("PADSLD", 60));
        Definition(std::move(records));
        // The ground row is mapped to a plane of the board.
        PcbLayer* plane = PcbWrafLayerMap::CreateLayer("GND", PcbLayer::kPlane, 999);
        ASSERT_NE(plane, nullptr);
        for (size_t i = 0; i < scene.importer.layerMap.RowCount(); ++i) {
            if (scene.importer.layerMap.Row(i).name == "GNDCON") {
                // The mapping has to be in place before Make, as the arcs count as a plane's
                // thermal only when their row leads to a plane layer.
                scene.importer.layerMap.MapTo(i, *plane);
            }
        }
        const PadViaStyle* style = Make();
        ASSERT_NE(style, nullptr);
        const LayerShape* planeEntry = ClassEntry(*style, LayerClass::kPlane);
        ASSERT_NE(planeEntry, nullptr);
        EXPECT_EQ(planeEntry->shape, PadShape::kThermal4);
    }
    // Thermal apertures by spoke count and angle.
    struct Case {
        double spokes, angle;
        int32_t shape;
    };
    scene.importer.layerMap.apertureOption = true;
    // The defaults depend on the aperture option, so the option is set first. With it on, FLCOMP
    // leads to the top layer, where the flash below is expected.
    scene.importer.layerMap.ApplyDefaults();
    // Four spokes at 45 degrees and two at 90 have shapes of their own. The other angles tried, 30
    // and 60, fall back to the plain shape for the spoke count.
    for (const Case& c : {Case{4, 45, PadShape::kThermal4At45}, Case{4, 30, PadShape::kThermal4},
                          Case{2, 90, PadShape::kThermal2At90}, Case{2, 60, PadShape::kThermal2}}) {
        scene.importer.padStackRecord->definitions.clear();
        // Each round numbers its aperture 1, so the one before has to go or the flash's reference
        // would be ambiguous.
        scene.importer.apertures.apertures.clear();
        auto aperture = std::make_unique<Wraf_Aprnum>();
        aperture->number = 1;
        aperture->shape = "THERMAL";
        aperture->size = 80;
        aperture->hole = 50;
        aperture->spokeCount = c.spokes;
        aperture->spokeAngle = c.angle;
        aperture->spokeWidth = 10;
        scene.importer.apertures.apertures.emplace_back(std::move(aperture));
        auto flash = std::make_unique<Wraf_Fl>();
        flash->layer = scene.Layer("FLCOMP");
        // This is the aperture's number, the link from the flash to the thermal described above.
        flash->first = 1;
        std::vector<std::unique_ptr<Wraf_Obj>> records;
        records.push_back(std::move(flash));
        Definition(std::move(records));
        const PadViaStyle* style = Make();
        ASSERT_NE(style, nullptr);
        const LayerShape* top = style->FindEntry(PcbLayerMgr::kTop, LayerClass::kSignal);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->shape, c.shape) << c.spokes << " spokes at " << c.angle;
        EXPECT_EQ(top->width, Mil(80));
        // In a thermal entry the width is the outer diameter and the height the inner one, so the
        // aperture's size of 80 and hole of 50 land in different fields of a round shape.
        EXPECT_EQ(top->height, Mil(50));
        EXPECT_EQ(top->spokeWidth, Mil(10));
    }
}

TEST_F(PcbMdPadStacksTest, PadsAndViasFindTheirStylesByStackAndNet) {
    // As the cases show, a row holds the stack number, the pad style on a net, the via style and
    // the pad style without a net. Stack 3 thus gives a pad 11 on net 5 and 12 on net 0, while a
    // via of stack 9 gets 23 either way.
    scene.importer.padStacks = {{3, 11, 21, 12}, {9, 13, 23, 14}};
    struct Case {
        int32_t stack, net;
        const char* component;
        int32_t style;
    };
    for (const Case& c : {Case{3, 0, "U1", 12}, Case{3, 5, "U1", 11}, Case{9, 5, nullptr, 23},
                          Case{9, 0, nullptr, 23}}) {
        // A null component name asks for a via, a given name for a pad.
        EXPECT_EQ(scene.importer.StyleForPadStack(c.stack, c.net, c.component), c.style)
            << c.stack << " " << c.net;
    }
    // A stack the table lacks gets a style of its own, the same one each time.
    const int32_t made = scene.importer.StyleForPadStack(4, 0, "U1");
    EXPECT_NE(made, 0);
    EXPECT_EQ(scene.importer.StyleForPadStack(4, 0, "U2"), made);
    // The trailing N marks a style made for an item without a net, here net 0.
    EXPECT_EQ(design->GetPadStyles().GetByIndex(static_cast<uint16_t>(made))->GetNameString(),
              "WRAF type 4N");
}

TEST_F(PcbMdPadStacksTest, AStackTheTableLacksIsLoggedOnceForEachMessage) {
    scene.importer.padStacks = {{3, 11, 21, 12}};
    PcbMdImporter& importer = scene.importer;
    const int32_t via = importer.StyleForPadStack(6, 5, nullptr);
    for (int32_t again = 0; again < 2; ++again) {
        EXPECT_EQ(importer.StyleForPadStack(6, 5, nullptr), via);
    }
    // Vias whose style comes from the table share it with and without a net. Styles made for a
    // lacking stack are kept apart by net, so net 0 gets a second one, named 6N.
    EXPECT_NE(importer.StyleForPadStack(6, 0, nullptr), via);
    const int32_t pad = importer.StyleForPadStack(6, 5, "U1");
    EXPECT_EQ(importer.StyleForPadStack(6, 5, "U1"), pad);
    EXPECT_EQ(importer.StyleForPadStack(6, 5, "U2"), pad);
    // The via and the pad style may bear the same name because they live in separate lists.
    EXPECT_EQ(design->GetViaStyles().GetByIndex(static_cast<uint16_t>(via))->GetNameString(),
              "WRAF type 6");
    EXPECT_EQ(design->GetPadStyles().GetByIndex(static_cast<uint16_t>(pad))->GetNameString(),
              "WRAF type 6");

    importer.log.Close(false);
    std::ifstream in(PathOf("stacks.ERR"));
    std::stringstream read;
    read << in.rdbuf();
    const std::string log = read.str();
    auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    // The seven calls above give four distinct messages. Repeats for vias or for U1 add nothing,
    // but U2 gets its own line although it reuses U1's style, because the text names the
    // component.
    for (const char* line :
         {"A via of pad stack 6 has no style; the style WRAF type 6 is made.",
          "A via of pad stack 6 has no style; the style WRAF type 6N is made.",
          "Component U1: pad stack 6 has no style; the style WRAF type 6 is made.",
          "Component U2: pad stack 6 has no style; the style WRAF type 6 is made."}) {
        EXPECT_EQ(count(line), 1u) << line << "\n" << log;
    }
}

}  // namespace
}  // namespace olddbtest
