// Generated designs of older schematic databases read back through the older database's own
// conversions: each sheet's database gives the environment, the nets with their wire and label,
// the instances with their designators and gates and the two definitions the writer meant;
// the bundled example is what the tool writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/generators/OlderSchematicDbWriter.h"
#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafdCfg.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdTables.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

namespace fs = std::filesystem;

class OlderSchematicDbTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        md_shutdown();
        ResetWrafState();
        fs::remove_all(folder);
    }

    // The sheet's database converted as an import reads it, every layer row mapped by name.
    void Convert(const std::string& path, OldDbTree& tree) {
        WrafReader reader(kWrafSchematicMode, 1.0);
        ASSERT_EQ(reader.OpenOldDatabase(path.c_str(), kMdFlavourSchematic), 0) << path;
        layers = OldDbIdentityLayerMap();
        WrafState().layerMap = &layers;
        std::string step;
        ASSERT_EQ(OldDbConvertAll(reader, path.c_str(), tree, step), 0) << step;
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    WrafLayerMap layers;
    fs::path folder = fs::temp_directory_path() / ("oldschdb-" + std::to_string(::getpid()));
};

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(OlderSchematicDbTest, EachSheetReadsBackAsTheWriterMeantIt) {
    schgen::OlderSchDbShape shape;
    shape.sheets = 3;
    shape.chainsPerSheet = 2;
    shape.symbolsPerChain = 5;
    shape.metricSheet = true;
    schgen::OlderSchDbDesign design;
    ASSERT_TRUE(schgen::WriteOlderSchDbDesign(folder.string(), shape, design));
    md_shutdown();
    ASSERT_EQ(design.sheets.size(), 3u);

    // The configuration names the cross-reference and the sheets by their base names.
    EXPECT_TRUE(fs::exists(design.xref));
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(design.config.c_str()));
    char entry[260];
    ASSERT_TRUE(cfg.GetXrefFile(entry, sizeof entry));
    EXPECT_EQ(fs::path(design.xref).filename(), entry);
    std::vector<std::string> sheets;
    for (bool found = cfg.FirstSheetFile(entry, sizeof entry); found;
         found = cfg.NextSheetFile(entry, sizeof entry)) {
        sheets.push_back(entry);
    }
    EXPECT_EQ(sheets, (std::vector<std::string>{"SHEET1", "SHEET2", "SHEET3"}));

    for (size_t s = 0; s < design.sheets.size(); ++s) {
        const schgen::OlderSchDbSheet& sheet = design.sheets[s];
        SCOPED_TRACE(sheet.name);
        // Five symbols a chain: three resistors and two gate parts, four nets.
        EXPECT_EQ(sheet.nets.size(), 8u);
        OldDbTree tree;
        Convert(sheet.file, tree);
        if (HasFatalFailure()) {
            return;
        }

        const Wraf_ENVIRONMENT& env = *tree.environment;
        ASSERT_TRUE(env.dbType && env.dbUnit && env.layerNames);
        EXPECT_EQ(env.dbType->text, "Schematic");
        EXPECT_EQ(env.dbUnit->text, s + 1 == design.sheets.size() ? "MM" : "MIL");
        ASSERT_EQ(env.layerNames->entries.size(), static_cast<size_t>(schgen::kOlderSchLayerRows));
        EXPECT_EQ(env.layerNames->entries[2].name, "USER3");
        EXPECT_EQ(env.layerNames->entries[18].name, "NOTES");
        ASSERT_TRUE(tree.view && tree.view->gridSpacing);
        EXPECT_EQ(tree.view->gridSpacing->point, (WrafPoint{5.0, 10.0}));

        // The annotations: four on a layer the defaults convert, one on the database's own.
        std::map<int32_t, int32_t> graphicsOnLayer;
        for (const auto& item : tree.graphics) {
            ++graphicsOnLayer[item->layer];
        }
        EXPECT_EQ(graphicsOnLayer[schgen::kOlderSchWireRow], sheet.annotations);
        EXPECT_EQ(graphicsOnLayer[schgen::kOlderSchOwnRow], sheet.ignoredAnnotations);

        // Nets: the writer's names in order, one horizontal wire and a label of
        // justification 1 above the wire's middle each.
        ASSERT_EQ(tree.nets.size(), sheet.nets.size());
        for (size_t n = 0; n < tree.nets.size(); ++n) {
            const Wraf_N& net = *tree.nets[n];
            EXPECT_EQ(net.name, sheet.nets[n].name);
            ASSERT_TRUE(net.graphics);
            ASSERT_EQ(net.graphics->items.size(), 2u) << net.name;
            const auto* wire = dynamic_cast<const Wraf_W*>(net.graphics->items[0].get());
            const auto* label = dynamic_cast<const Wraf_Nn*>(net.graphics->items[1].get());
            ASSERT_TRUE(wire && label) << net.name;
            ASSERT_EQ(wire->points.size(), 2u);
            EXPECT_EQ(wire->points[0].y, wire->points[1].y);
            ASSERT_EQ(label->points.size(), 1u);
            EXPECT_EQ(label->settings.justification, 1);
            EXPECT_EQ(label->points[0].x, (wire->points[0].x + wire->points[1].x) / 2);
            EXPECT_EQ(label->points[0].y, wire->points[0].y + 10.0);
        }

        // Definitions: the resistor without part records, the gate with parts A and B.
        std::map<std::string, const HashedWraf_COMP_DEF*> definitions;
        for (const auto& d : tree.definitions) {
            definitions[d->name] = d.get();
        }
        ASSERT_EQ(definitions.size(), 2u);
        const HashedWraf_COMP_DEF* res = definitions["RES"];
        const HashedWraf_COMP_DEF* gate = definitions["GATE2"];
        ASSERT_TRUE(res && gate && res->package && gate->package);
        EXPECT_TRUE(res->package->sections.empty());
        EXPECT_FALSE(res->package->id);
        EXPECT_EQ(res->package->pinLocations.size(), 2u);
        ASSERT_EQ(gate->package->sections.size(), 2u);
        EXPECT_EQ(gate->package->sections[0]->name, "A");
        EXPECT_EQ(gate->package->sections[1]->name, "B");
        EXPECT_EQ(gate->package->sections[1]->pinNames, (std::vector<std::string>{"3", "4"}));
        ASSERT_EQ(gate->pinDef->pins.size(), 2u);
        EXPECT_EQ(gate->pinDef->pins[0]->name, "IN");
        EXPECT_EQ(gate->picture->items.size(), 3u);

        // Instances: one per symbol, each named by its designator, gate parts by "U/part".
        size_t symbols = 0;
        for (const schgen::OlderSchDbComponent& c : sheet.components) {
            symbols += c.symbols.size();
        }
        ASSERT_EQ(tree.instances.size(), symbols);
        std::map<std::string, std::vector<std::string>> gatesOf;
        for (const auto& in : tree.instances) {
            if (in->name == "GATE2") {
                ASSERT_TRUE(in->gates && in->gates->designator);
                gatesOf[in->typeName].push_back(in->gates->designator->name);
            }
        }
        for (const schgen::OlderSchDbComponent& c : sheet.components) {
            if (c.type == "GATE2" && c.symbols.size() == 2) {
                EXPECT_EQ(gatesOf[c.reference],
                          (std::vector<std::string>{c.reference + "/A", c.reference + "/B"}));
            }
        }
    }
}

// Through the import's own source and the default layer map: the title item, the annotations
// the defaults convert and the one they leave out, the nets in the writer's order and every
// placed symbol.
TEST_F(OlderSchematicDbTest, TheImportsSourceReadsTheSheetUnderTheDefaultLayerMap) {
    schgen::OlderSchDbSheet sheet;
    const std::string path = (folder / "SHEET1.SCH").string();
    ASSERT_TRUE(schgen::OlderSchDbSheetWriter(1, 2, 4, false, true, sheet).Write(path));
    md_shutdown();
    WrafReader reader(kWrafSchematicMode, 10.0);
    MdIn source;
    ASSERT_EQ(source.Open(path.c_str()), 0);
    ASSERT_EQ(source.ReadEnvironment(reader), 0);
    ASSERT_TRUE(reader.environment.layerNames);
    std::vector<std::string> table;
    for (const auto& entry : reader.environment.layerNames->entries) {
        table.push_back(entry.name);
    }
    WrafLymp map;
    map.Build(table);
    map.ApplyDefaultUse();
    WrafState().layerMap = &map;

    ASSERT_EQ(source.ReadSheetSymbol(reader), 0);
    ASSERT_TRUE(reader.symbol.attributes);
    std::vector<std::string> titles;
    for (const auto& item : reader.symbol.attributes->attributes) {
        const auto* at = dynamic_cast<const Wraf_At*>(item.get());
        if (at != nullptr && at->name == "TITLE") {
            titles.push_back(at->value);
        }
    }
    EXPECT_EQ(titles, std::vector<std::string>{sheet.title});

    Wraf_ANNOTATE annotations;
    ASSERT_EQ(source.ReadAnnotations(annotations), 0);
    int32_t used = 0;
    int32_t left = 0;
    for (const auto& item : annotations.items) {
        ++(map.IsUsed(item->layer) ? used : left);
    }
    EXPECT_EQ(used, sheet.annotations);
    EXPECT_EQ(left, sheet.ignoredAnnotations);

    std::vector<std::string> names;
    std::string name;
    for (int32_t found = source.FirstNetName(name); found == 0; found = source.NextNetName(name)) {
        names.push_back(name);
        Wraf_N net;
        ASSERT_EQ(source.ReadNet(name, net), 0) << name;
        ASSERT_TRUE(net.graphics);
        for (const auto& item : net.graphics->items) {
            EXPECT_TRUE(map.IsUsed(item->layer)) << name;
        }
    }
    std::vector<std::string> written;
    for (const schgen::OlderSchDbNet& net : sheet.nets) {
        written.push_back(net.name);
    }
    EXPECT_EQ(names, written);

    size_t symbols = 0;
    for (const schgen::OlderSchDbComponent& c : sheet.components) {
        symbols += c.symbols.size();
    }
    size_t instances = 0;
    for (int32_t found = source.FirstInstance(name); found == 0; found = source.NextInstance(name)) {
        Wraf_I instance;
        ASSERT_EQ(source.ReadInstance(instance), 0) << name;
        ++instances;
    }
    EXPECT_EQ(instances, symbols);
    source.Close();
    WrafState().layerMap = nullptr;
}

// The example the README opens is the tool's output; a change to the writer regenerates it.
TEST_F(OlderSchematicDbTest, TheBundledExampleIsWhatTheWriterWrites) {
    schgen::OlderSchDbDesign design;
    ASSERT_TRUE(schgen::WriteOlderSchDbDesign(folder.string(), schgen::OlderSchDbShape{}, design));
    const fs::path example = fs::path(ZENTOR_EXAMPLES) / "olddb";
    for (const char* name : {"design.cfg", "DESIGN.FIL", "SHEET1.SCH", "SHEET2.SCH"}) {
        EXPECT_EQ(Bytes(folder / name), Bytes(example / name))
            << name << " differs: run make_older_sch_db examples/olddb";
    }
}

}  // namespace
