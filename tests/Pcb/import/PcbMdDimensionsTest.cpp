// Imported dimensions: the kinds taken by their type names, those left out, arrows attached
// from their instances, and dimensions on signal layers skipped.
#include <gtest/gtest.h>

#include "cmn/database/MorvelObj.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "cmn/docobjects/Dimensin.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"

namespace olddbtest {
namespace {

// Drives the importer directly with dimension, arrow and component records built in memory, so no
// database file is read. The builders fill in only the fields a case needs, and the tests pass the
// results to DimensionKind, ImportDimension and AttachArrowInstance. Outcomes are then read from
// the board's objects and from the log, which the shared scene writes. Arrows need an order: a
// dimension must be in the importer's collection before instances are offered to it, and is
// imported last.
class PcbMdDimensionsTest : public OldDbBoardTest {
protected:
    PcbMdDimensionsTest() : scene(PathOf("dimensions.ERR")) {}

    // A point-to-point dimension on the database row, a line and the named arrows.
    static std::unique_ptr<Wraf_DIMENSION> MakeDimension(const char* type, int32_t layer,
                                                     const std::vector<std::string>& arrows = {}) {
        auto dimension = std::make_unique<Wraf_DIMENSION>();
        dimension->typeName = type;
        dimension->layer = layer;
        auto line = std::make_unique<Wraf_DL>();
        line->points = {{0, 0}, {500, 0}};
        dimension->parts.emplace_back(std::move(line));
        for (const std::string& name : arrows) {
            // An arrow starts with a name only; its shape comes later, from the instance of the
            // same name.
            auto arrow = std::make_unique<Wraf_Arrow>();
            arrow->name = name;
            dimension->parts.emplace_back(std::move(arrow));
        }
        return dimension;
    }
    // An arrowhead definition drawn with a line of the corner count.
    static std::unique_ptr<HashedWraf_COMP_DEF> ArrowDefinition(size_t corners) {
        auto made = std::make_unique<HashedWraf_COMP_DEF>();
        HashedWraf_COMP_DEF& definition = *made;
        definition.name = "ARROW";
        definition.picture = std::make_unique<Wraf_PIC>();
        auto line = std::make_unique<Wraf_L>();
        for (size_t i = 0; i < corners; ++i) {
            // The corners zigzag so that neighbours never coincide: four give (0,0), (10,5),
            // (0,10), (10,15).
            line->points.push_back({10.0 * static_cast<double>(i % 2), 5.0 * static_cast<double>(i)});
        }
        definition.picture->items.emplace_back(std::move(line));
        return made;
    }
    static std::unique_ptr<Wraf_I> ArrowInstance(const std::string& refDes) {
        auto made = std::make_unique<Wraf_I>();
        Wraf_I& instance = *made;
        instance.name = "ARROW";
        // The instance's own designator goes into typeName, while name refers to the definition it
        // places. The arrow lookup is by the designator.
        instance.typeName = refDes;
        instance.attributes = std::make_unique<Wraf_ATR>();
        auto place = std::make_unique<Wraf_Pl>();
        place->point = {0, 0};
        instance.attributes->settings.emplace_back(std::move(place));
        return made;
    }
    // Closes the log before opening the same path for reading, so call it after the last import
    // step whose messages matter.
    std::string LogText() {
        scene.importer.log.Close(false);
        std::ifstream in(PathOf("dimensions.ERR"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int32_t Row(const char* name) const { return scene.Layer(name); }

    // Must be given the same file name that LogText opens, or the log checks would read another
    // file.
    ImporterScene scene;
};

TEST_F(PcbMdDimensionsTest, TypeNamesGiveTheKinds) {
    struct Case {
        const char* type;
        int32_t kind;
    };
    // A result of -1 stands for a kind that is not imported. The lower-case "radius" shows that
    // the match is case-sensitive.
    for (const Case& c : {Case{"Point", Dimension::kPointToPoint}, Case{"Datum_NL", Dimension::kBaseline},
                          Case{"Datum_WL", Dimension::kBaseline}, Case{"Leader", Dimension::kLeader},
                          Case{"Center_All", Dimension::kCenterMark}, Case{"Radius", Dimension::kRadius},
                          Case{"Diameter", Dimension::kDiameter}, Case{"Angle", Dimension::kAngular},
                          Case{"Center_Dim", -1}, Case{"Notype", -1}, Case{"radius", -1}}) {
        Wraf_DIMENSION dimension;
        dimension.typeName = c.type;
        EXPECT_EQ(PcbMdImporter::DimensionKind(dimension), c.kind) << c.type;
    }
}

TEST_F(PcbMdDimensionsTest, KindsNotImportedAndSignalLayersAreSkippedAndLogged) {
    // A dimension that is left out still returns true, so skipping one does not count as a failure
    // of the import.
    EXPECT_TRUE(scene.importer.ImportDimension(*MakeDimension("Notype", Row("BRDOUT"))));
    EXPECT_TRUE(scene.importer.ImportDimension(*MakeDimension("Point", Row("PADCOM"))));
    EXPECT_TRUE(scene.importer.ImportDimension(*MakeDimension("Radius", Row("BRDOUT"))));
    const std::vector<PcbDimension*> made = On<PcbDimension>(PcbLayerMgr::kBoard, ObjKind::kPcbDimension);
    // Two of the three dimensions are on BRDOUT, so a count of one also proves that "Notype" made
    // nothing there.
    ASSERT_EQ(made.size(), 1u) << LogText();
    EXPECT_EQ(made[0]->GetDimensionKind(), Dimension::kRadius);
    // PADCOM is the top layer's row, so a dimension wrongly kept from it would turn up here.
    EXPECT_TRUE(On(PcbLayerMgr::kTop, ObjKind::kPcbDimension).empty());
    const std::string log = LogText();
    EXPECT_NE(log.find("A dimension of the database cannot be imported (0)."), std::string::npos);
    EXPECT_NE(log.find("A dimension on a signal layer is left out."), std::string::npos);
}

TEST_F(PcbMdDimensionsTest, AnArrowInstanceMakesNoComponentAndAShortArrowIsLeftOut) {
    // Collected first, because the names "A1" and "A2" can be matched only against arrows of
    // dimensions the importer already holds.
    scene.importer.dimensions.push_back(MakeDimension("Point", Row("BRDOUT"), {"A1", "A2"}));
    // Attached whole or not, an instance naming a collected arrow is no component.
    EXPECT_TRUE(scene.importer.AttachArrowInstance("A1", *ArrowDefinition(4), *ArrowInstance("A1")));
    // Two corners are too few for an arrowhead, yet the result is true: the return value tells
    // that the name was claimed, not that the shape was usable.
    EXPECT_TRUE(scene.importer.AttachArrowInstance("A2", *ArrowDefinition(2), *ArrowInstance("A2")));
    // No collected arrow is called "U1", so false leaves the instance to be treated as a
    // component.
    EXPECT_FALSE(scene.importer.AttachArrowInstance("U1", *ArrowDefinition(4), *ArrowInstance("U1")));
    EXPECT_TRUE(Patterns().empty());
    EXPECT_TRUE(scene.importer.ImportDimension(*scene.importer.dimensions.front()));
    // The incomplete arrow costs only itself; its dimension is still made.
    EXPECT_EQ(On(PcbLayerMgr::kBoard, ObjKind::kPcbDimension).size(), 1u);
    EXPECT_NE(LogText().find("An arrow of a dimension is incomplete; it is left out (0)."),
              std::string::npos);
}

}  // namespace
}  // namespace olddbtest
