// Generated designs of older schematic databases opened as the viewer opens them: one sheet
// per database named after its file, the components with their symbols and parts, the nets
// with the writer's names and nodes and a port from each name label, and the log's counts;
// damaged copies of the example's databases import or fail with their log, a failure leaving
// the design cleared.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/objects/Symbol.h"
#include "cmn/text/MorvText.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Attr.h"
#include "Sch/objects/Wire.h"
#include "Sch/objects/Pin.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/OlderSchematicDbWriter.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicOpen.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/olddb/MdTables.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a counted log line up to its number.
std::string LeadOf(uint32_t id) {
    const std::string format = AString::LoadResString(id).c_str();
    return format.substr(0, format.find('%'));
}

// Named nets with their nodes, sheets left out.
std::set<std::pair<std::string, std::set<std::string>>> NamedNets() {
    std::set<std::pair<std::string, std::set<std::string>>> nets;
    for (const schgen::NetShape& net : schgen::ManagerNets(GetSchNetlistHooks())) {
        if (!net.name.empty()) {
            nets.insert({net.name, net.nodes});
        }
    }
    return nets;
}

int32_t CountOnSheet(Layer* layer, int32_t kind) {
    const int32_t kinds[] = {kind, 0};
    int32_t n = 0;
    if (layer->GetLocator() != nullptr) {
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            ++n;
        }
    }
    return n;
}

class OlderSchematicDbImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
    }
    void TearDown() override {
        md_shutdown();
        fs::remove_all(folder);
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    test::ScopedSchEnvironment schematicEnvironment;
    test::ScopedSettingsFile settings{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
    fs::path folder = fs::temp_directory_path() / ("oldschdbimport-" + std::to_string(::getpid()));
};

TEST_F(OlderSchematicDbImportTest, TheDesignOpensWithTheWritersSheetsComponentsAndNets) {
    schgen::OlderSchDbShape shape;
    shape.sheets = 3;
    shape.chainsPerSheet = 2;
    shape.symbolsPerChain = 5;
    schgen::OlderSchDbDesign design;
    ASSERT_TRUE(schgen::WriteOlderSchDbDesign(folder.string(), shape, design));
    md_shutdown();

    schgen::OpenedSchematic opened(design.config);
    ASSERT_TRUE(opened.Loaded());
    SchDesign& schematic = opened.GetDesign();

    // One sheet per database (beside sheet 0 of every design), named after its file, each
    // with a port per name label.
    SheetMgr* sheets = schematic.GetSheetMgr();
    ASSERT_EQ(sheets->GetLayers().size(), design.sheets.size() + 1);
    for (size_t s = 0; s < design.sheets.size(); ++s) {
        Sheet* sheet = sheets->GetSheet(static_cast<int32_t>(s) + 1);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetNameString(), design.sheets[s].name);
        EXPECT_EQ(CountOnSheet(sheet, ObjKind::kPort),
                  static_cast<int32_t>(design.sheets[s].nets.size()))
            << design.sheets[s].name;
    }

    // Every component with its type and its symbols' parts; the two-part gates as one
    // component each.
    SchNetMgr* nets = schematic.GetSchNetMgr();
    EXPECT_EQ(nets->CountComponents(), design.ComponentCount());
    std::set<std::pair<std::string, std::set<std::string>>> expected;
    for (const schgen::OlderSchDbSheet& sheet : design.sheets) {
        for (const schgen::OlderSchDbComponent& c : sheet.components) {
            CmpInst* component = nets->FindComponentByName(c.reference.c_str());
            ASSERT_NE(component, nullptr) << c.reference;
            for (size_t k = 0; k < c.symbols.size(); ++k) {
                Symbol* symbol = nets->FindSymbol(c.symbols[k].c_str());
                ASSERT_NE(symbol, nullptr) << c.symbols[k];
                EXPECT_EQ(symbol->GetPartNumber(), c.parts[k]) << c.symbols[k];
                EXPECT_EQ(symbol->GetSymbolNameString(), c.type) << c.symbols[k];
            }
        }
        for (const schgen::OlderSchDbNet& net : sheet.nets) {
            expected.insert({net.name, std::set<std::string>(net.nodes.begin(), net.nodes.end())});
        }
    }
    // The nets: the writer's names, each joining the two pins its wire reaches.
    EXPECT_EQ(NamedNets(), expected);

    // The log beside the configuration holds the counts.
    const std::string log = FileBytes(folder / "design.ERR");
    EXPECT_NE(log.find(LeadOf(16103)), std::string::npos) << log;
    EXPECT_NE(log.find(LeadOf(16105)), std::string::npos) << log;
}

// The texts an imported sheet shows: its symbols' attributes and pins' designators and names,
// and its wires' labels, each by its box.
std::vector<std::pair<std::string, AppRect>> ShownTexts(Layer& sheet) {
    std::vector<std::pair<std::string, AppRect>> texts;
    auto take = [&](const MorvelText& text, bool shown) {
        if (shown && !text.GetTextString().empty()) {
            texts.emplace_back(text.GetTextString(), text.GetBounds());
        }
    };
    sheet.GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
        if (obj->GetKind() == ObjKind::kSymbol) {
            auto* symbol = static_cast<Symbol*>(obj);
            if (AttrMgr* attributes = symbol->GetAttributes()) {
                for (const Attr* attr : attributes->Attributes()) {
                    take(*attr, attr->GetVisibility() == DrawObj::kShown);
                }
            }
            for (const Pin* pin : symbol->Pins()) {
                take(pin->DesignatorText(), pin->GetShowDesignator() == 1);
                take(pin->NameText(), pin->GetShowName() == 1);
            }
        } else if (obj->GetKind() == ObjKind::kWire) {
            const auto* wire = static_cast<const Wire*>(obj);
            if (wire->GetLabel() != nullptr) {
                take(*wire->GetLabel(), wire->GetLabelShown() == 1);
            }
        }
    });
    return texts;
}

// The bundled databases import into sheets where no shown text covers another.
TEST_F(OlderSchematicDbImportTest, TheBundledDatabasesShowNoTextOverAnother) {
    for (const auto& file : fs::directory_iterator(fs::path(ZENTOR_EXAMPLES) / "olddb")) {
        fs::copy_file(file.path(), folder / file.path().filename());
    }
    schgen::OpenedSchematic opened((folder / "design.cfg").string());
    ASSERT_TRUE(opened.Loaded());
    SheetMgr* sheets = opened.GetDesign().GetSheetMgr();
    for (int32_t number = 1; number <= 2; ++number) {
        Sheet* sheet = sheets->GetSheet(number);
        ASSERT_NE(sheet, nullptr);
        const std::vector<std::pair<std::string, AppRect>> texts = ShownTexts(*sheet);
        EXPECT_GT(texts.size(), 10u);
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const AppRect& a = texts[i].second;
                const AppRect& b = texts[j].second;
                const bool overlap =
                    a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
                EXPECT_FALSE(overlap) << "sheet " << number << ": \"" << texts[i].first
                                      << "\" and \"" << texts[j].first << "\"";
            }
        }
    }
}

uint32_t WordAt(const std::string& bytes, size_t at) {
    return uint32_t{static_cast<unsigned char>(bytes[at])} << 24 |
           uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16 |
           uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8 |
           static_cast<unsigned char>(bytes[at + 3]);
}

void PutWord(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// 200 damaged copies of the example's databases: cut, bit-flipped and with counts raised.
// Each imports or ends with 1 or 2 and its log; a failed one leaves the first sheet alone and
// neither nets nor components.
TEST_F(OlderSchematicDbImportTest, DamagedCopiesImportOrFailWithTheirLog) {
    const fs::path example = fs::path(ZENTOR_EXAMPLES) / "olddb";
    const std::string originals[] = {FileBytes(example / "SHEET1.SCH"), FileBytes(example / "SHEET2.SCH")};
    ASSERT_FALSE(originals[0].empty());
    const size_t counts = 324;
    const int32_t countAt[] = {MdCountsAt::Instances, MdCountsAt::Definitions, MdCountsAt::Holders,
                               MdCountsAt::Nets, MdCountsAt::Pins, MdCountsAt::Pairs};
    std::mt19937 random(75);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::map<int32_t, int32_t> results;
    for (int32_t copy = 0; copy < 200; ++copy) {
        std::string bytes = originals[copy % 2];
        switch (copy % 3) {
            case 0:  // cut anywhere past the first line's tag
                bytes.resize(64 + pick(bytes.size() - 64));
                break;
            case 1:  // a few bits flipped past the tag
                for (size_t n = 1 + pick(4); n > 0; --n) {
                    bytes[64 + pick(bytes.size() - 64)] ^= static_cast<char>(1 << pick(8));
                }
                break;
            default: {  // a count raised
                const size_t at = counts + static_cast<size_t>(countAt[pick(6)]);
                PutWord(bytes, at, WordAt(bytes, at) + 1 + static_cast<uint32_t>(pick(1000)));
                break;
            }
        }
        const fs::path path = folder / ("DAMAGED" + std::to_string(copy) + ".SCH");
        std::ofstream(path, std::ios::binary) << bytes;
        // The summary box is declined: the log is not shown.
        test::ScriptedMessageBoxes declined{plat::MessageAnswer::Cancel, plat::MessageAnswer::Cancel,
                                            plat::MessageAnswer::Cancel, plat::MessageAnswer::Cancel};
        SchDesign design;
        Design* previous = CurrentDesign;
        CurrentDesign = &design;
        ASSERT_TRUE(design.OnNewDocument());
        const int32_t result = ImportOldSchematicDesign(design, path.string().c_str());
        md_shutdown();
        ++results[result];
        EXPECT_TRUE(result == SchMdResult::kImported || result == SchMdResult::kCancelled ||
                    result == SchMdResult::kFailed)
            << "copy " << copy << ": " << result;
        fs::path log = path;
        log.replace_extension(".ERR");
        EXPECT_FALSE(FileBytes(log).empty()) << "copy " << copy;
        if (result != SchMdResult::kImported) {
            EXPECT_EQ(design.GetSheetMgr()->GetLayers().size(), 2u) << "copy " << copy;
            EXPECT_EQ(design.GetSchNetMgr()->CountComponents(), 0) << "copy " << copy;
            EXPECT_TRUE(NamedNets().empty()) << "copy " << copy;
        }
        CurrentDesign = previous;
    }
    // Both outcomes are among the copies.
    EXPECT_GT(results[SchMdResult::kImported], 0);
    EXPECT_GT(results[SchMdResult::kFailed] + results[SchMdResult::kCancelled], 0);
}

}  // namespace
