// Generated older text schematic sets opened as the viewer opens them: every sheet is read,
// every net and bus holds the wires the writer gave it, the nets are the connectivity oracle's
// for the writer's drawing and every tapped wire has its bus entry; damaged copies of the example
// set read or stop with their logged message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/OlderSchLibrary.h"
#include "bench/generators/OlderTextSchematicWriter.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicOpen.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Each net and bus net by name with the wires or bus segments of all sheets that carry it.
std::map<std::string, int32_t> WiresOfNets(SchDesign& design) {
    // Counts drawn objects, not nets: a net with two wires on sheet 1 and three on sheet 2 gives
    // 5. Nets and bus nets share the one map, so a bus and a net of the same name would be added
    // together.
    std::map<std::string, int32_t> wires;
    SchNetMgr* nets = design.GetSchNetMgr();
    // The zero ends the list of kinds for the iterator; an added kind has to go before it.
    static const int32_t kKinds[] = {ObjKind::kWire, ObjKind::kBus, 0};
    for (Layer* layer : design.GetSheetMgr()->GetLayers()) {
        // A layer without a locator has nothing to iterate and adds nothing to the counts.
        Locator* index = layer->GetLocator();
        if (index == nullptr) {
            continue;
        }
        LocIter it(index);
        for (DrawObj* obj = it.StartAll(kKinds); obj != nullptr; obj = it.Next()) {
            // The net index of a bus is looked up among the bus nets, that of a wire among the
            // ordinary nets, so the kind has to be tested before the name is fetched.
            if (obj->GetKind() == ObjKind::kBus) {
                ++wires[nets->GetBusNetById(obj->GetNetIndex())->GetNameString()];
            } else {
                ++wires[nets->GetSchNet(obj->GetNetIndex())->GetNameString()];
            }
        }
    }
    return wires;
}

// The members are built in the order they are declared and destroyed in reverse, so the schematic
// environment comes up after the board environment and goes down before it. Keep that order when
// adding a member.
class OlderTextSchematicSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitAttributeRegistry();
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    // The schematic's own environment over it, as the viewer has (bus entries take its style).
    test::ScopedSchEnvironment schematicEnvironment;
    test::ScopedSettingsFile settings{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    fs::path folder = fs::temp_directory_path() / ("oldschset-" + std::to_string(::getpid()));
};

// The nets of each bus entry, and the names of the bus nets they join.
std::multiset<std::string> EntryNets(SchDesign& design, std::set<std::string>& buses) {
    // A multiset keeps repeats, so a net that wrongly got two entries differs from the writer's
    // list even though its name is expected.
    std::multiset<std::string> nets;
    SchNetMgr* mgr = design.GetSchNetMgr();
    static const int32_t kKinds[] = {ObjKind::kBusEntry, 0};
    for (Layer* layer : design.GetSheetMgr()->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(kKinds); obj != nullptr; obj = it.Next()) {
            nets.insert(mgr->GetSchNet(obj->GetNetIndex())->GetNameString());
            // A bus entry carries two nets: its own net index is the wire's net, and GetBusNet
            // gives the bus it joins. The cast holds because the iterator was asked for bus
            // entries alone.
            buses.insert(mgr->GetBusNetById(static_cast<ChicFoot*>(obj)->GetBusNet())->GetNameString());
        }
    }
    return nets;
}

TEST_F(OlderTextSchematicSetTest, EverySheetIsReadAndItsNetsAreTheOracles) {
    // The third argument of the writer grows with the size: 11, 101 and 1001 for the three passes.
    // Each pass has its own base name, so the files and the log of one size are not mistaken for
    // those of another.
    for (const int32_t objects : {100, 1000, 10000}) {
        SCOPED_TRACE(objects);
        const std::string base = (folder / ("set" + std::to_string(objects))).string();
        const schgen::OlderTextSchematicSet set =
            schgen::WriteOlderTextSchematicSet(base, objects, objects / 10 + 1, true);
        ASSERT_EQ(set.files.size(), 3u);
        ASSERT_TRUE(schgen::OpenOlderSchLibrary(set.library));
        // Closes the libraries at the end of each pass, also when an ASSERT leaves the test early.
        // It is declared before the opened schematic and so runs after that one is destroyed.
        struct Closing {
            ~Closing() { LibraryTable::CloseAll(); }
        } closing;
        schgen::OpenedSchematic opened(set.files.front());
        ASSERT_TRUE(opened.Loaded());
        SchDesign& design = opened.GetDesign();
        // The smallest set may come out without parts, so their presence is asserted from 1000
        // objects on.
        if (objects >= 1000) {
            EXPECT_GT(set.parts, 0);
        }
        // The layer list holds one layer more than there are sheets, hence the subtraction: three
        // files go with four layers.
        EXPECT_EQ(design.GetSheetMgr()->GetLayers().size() - 1, set.files.size());
        // Whole maps are compared, so a lost net, an extra net and a wrong wire count all fail
        // here.
        EXPECT_EQ(WiresOfNets(design), set.wiresOfNet);
        // Names, nodes and sheets of every net, against the writer's drawing.
        EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())),
                  schgen::DescribeNets(set.oracle.Nets()));
        // Each tapped wire reaches its sheet's bus through one bus entry.
        std::set<std::string> buses;
        const std::multiset<std::string> entries = EntryNets(design, buses);
        EXPECT_EQ(entries, std::multiset<std::string>(set.tappedNets.begin(), set.tappedNets.end()));
        // Many entries share a bus, so the names are gathered in a set: one bus for each of the
        // three sheets.
        EXPECT_EQ(buses, (std::set<std::string>{"B1", "B2", "B3"}));
        // A read without warnings leaves no log.
        EXPECT_FALSE(fs::exists(base + ".ERR"));
    }
}

TEST_F(OlderTextSchematicSetTest, PartsArePlacedFromTheLibraryBesideTheSet) {
    const std::string base = (folder / "parts").string();
    const schgen::OlderTextSchematicSet set =
        schgen::WriteOlderTextSchematicSet(base, 2000, 400, true);
    ASSERT_FALSE(set.files.empty());
    ASSERT_GT(set.parts, 10);
    ASSERT_TRUE(schgen::OpenOlderSchLibrary(set.library));
    {
        // The inner block ends the opened schematic before CloseAll closes the library its parts
        // were placed from.
        schgen::OpenedSchematic opened(set.files.front());
        ASSERT_TRUE(opened.Loaded());
        EXPECT_FALSE(fs::exists(base + ".ERR"));
        SchNetMgr& nets = *opened.GetDesign().GetSchNetMgr();
        EXPECT_EQ(nets.CountComponents(), set.parts);
        EXPECT_EQ(WiresOfNets(opened.GetDesign()), set.wiresOfNet);
        // The resistor of sheet 2's wire 30 ends on it and on wire 29.
        Symbol* r = nets.FindSymbol("R20030");
        // The pins are read through this pointer next, so a part that was not placed has to stop
        // the test here.
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Pins().size(), 2u);
        // The pin order matters: the first pin lies on the part's own wire, the second on the wire
        // numbered one lower.
        EXPECT_EQ(nets.GetSchNet(r->Pins()[0]->GetNetIndex())->GetNameString(), "S2N30");
        EXPECT_EQ(nets.GetSchNet(r->Pins()[1]->GetNetIndex())->GetNameString(), "S2N29");
    }
    LibraryTable::CloseAll();
}

// A wire from a part's pin to a bus is a connection, not a drawing of a bus entry: it stays a
// wire of the pin's net and the bus takes its entry.
TEST_F(OlderTextSchematicSetTest, AWireFromAPinToABusStaysAWireWithItsEntry) {
    const std::string library = (folder / "pin.lib").string();
    ASSERT_TRUE(schgen::WriteOlderSchLibrary(library));
    ASSERT_TRUE(schgen::OpenOlderSchLibrary(library));
    const std::string path = (folder / "pin.sch").string();
    {
        // The block closes the stream, so the text is flushed to disk before the schematic is
        // opened from the same path.
        std::ofstream out(path, std::ios::binary);
        // The bus runs upright at x 1000 from y 1000 to 4000. The wire starts on pin 1 at (2000,
        // 2000) and ends at (1000, 2000), within the bus's length. Pin 2 at (2000, 1900) touches
        // nothing.
        out << "MORVEL_SCHEMATIC 1 0 A\nSHEET 0 0 11000 8500 0\nSIZE 0 0 0 0 0 0\n"
               "BUS 1000 1000 1000 4000\nATTR \"BUS\" 1 \"D\" 1010 1500 0 0 2\n"
               "PART 2300 2000 0 0 0 0 180 0 1 0 0 0 0 0\n"
               "ATTR \"PARTTYPE\" 1 \"" << schgen::kOlderResistor << "\" 2300 2000 0 0 0\n"
               "ATTR \"REFDES\" 1 \"R1\" 2200 2020 0 0 2\n"
               "PIN 0 0 2000 2000 1 0 0 0 0 0 0 0\nPINDES 0 \"1\" 2150 2000 0 0 0\n"
               "PIN 0 0 2000 1900 1 0 0 0 0 0 0 0\nPINDES 0 \"2\" 2150 1900 0 0 0\n"
               "PARTEND\n"
               "WIRE 2000 2000 1000 2000\nATTR \"NET\" 1 \"A\" 1500 2010 0 0 0\n";
    }
    {
        schgen::OpenedSchematic opened(path);
        ASSERT_TRUE(opened.Loaded());
        SchDesign& design = opened.GetDesign();
        std::map<std::string, int32_t> wires = WiresOfNets(design);
        // Indexing the map yields 0 for an absent net, so a wire turned wholly into a bus entry
        // fails the check rather than the lookup.
        EXPECT_GE(wires["A"], 1);
        std::set<std::string> buses;
        EXPECT_EQ(EntryNets(design, buses), std::multiset<std::string>{"A"});
        EXPECT_EQ(buses, std::set<std::string>{"D"});
        // Only R1-1 is listed: pin 2 is on no wire and the bus is not a net of its own in this
        // text.
        EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())),
                  "A: R1-1 | sheets 1\n");
    }
    LibraryTable::CloseAll();
}

std::string FileText(const fs::path& path) {
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(OlderTextSchematicSetTest, TheBundledSetIsTheWritersOwn) {
    const schgen::OlderTextSchematicSet set =
        schgen::WriteOlderTextSchematicSet((folder / "generated").string(), 300, 30, false, true);
    ASSERT_EQ(set.files.size(), 3u);
    for (const std::string& file : set.files) {
        // The bundled file is found by the generated file's own name, so the base name "generated"
        // above has to match the names in the examples folder.
        const fs::path bundled = fs::path(ZENTOR_EXAMPLES) / "older" / fs::path(file).filename();
        EXPECT_EQ(FileText(file), FileText(bundled)) << bundled;
    }
}

// Cut, bit-flipped and line-swapped copies of the example's sheets.
std::vector<std::string> DamagedCopies(const std::vector<std::string>& sheets, int32_t count) {
    // The fixed seed gives the same copies on each run, so a failure can be repeated.
    std::mt19937 random(74);
    std::vector<std::string> copies;
    for (int32_t i = 0; i < count; ++i) {
        std::string text = sheets[static_cast<size_t>(i) % sheets.size()];
        switch (i % 3) {
            case 0:
                // The remainder is below the size, so the copy is always shorter and may be empty.
                // The text must not be empty itself, or this divides by zero; the caller asserts
                // that.
                text.resize(random() % text.size());
                break;
            case 1:
                // One to five flips, depending on the index: copy 1 gets two, copy 4 gets five,
                // copy 10 gets one.
                for (int32_t flips = 0; flips < 1 + i % 5; ++flips) {
                    // Flips one bit of one byte, leaving the length unchanged. The result can be
                    // any byte value: bit 5 flipped in a space gives a zero byte.
                    text[random() % text.size()] ^= static_cast<char>(1 << (random() % 8));
                }
                break;
            default: {
                std::vector<std::string> lines;
                std::istringstream in(text);
                for (std::string line; std::getline(in, line);) {
                    lines.push_back(line);
                }
                // Both draws may pick the same line, which leaves the order as it was, so not each
                // of these copies is really damaged. That is why the test accepts a clean read.
                std::swap(lines[random() % lines.size()], lines[random() % lines.size()]);
                text.clear();
                for (const std::string& line : lines) {
                    text += line + "\n";
                }
                break;
            }
        }
        copies.push_back(std::move(text));
    }
    return copies;
}

TEST_F(OlderTextSchematicSetTest, DamagedCopiesOfTheExampleReadOrStopWithTheirMessage) {
    std::vector<std::string> sheets;
    for (const char* name : {"generated.S01", "generated.S02", "generated.S03"}) {
        std::ifstream in(fs::path(ZENTOR_EXAMPLES) / "older" / name, std::ios::binary);
        sheets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(sheets.back().empty()) << name;
    }
    int32_t stopped = 0;
    for (const std::string& copy : DamagedCopies(sheets, 200)) {
        // A new design for each copy keeps whatever a broken read left behind out of the next one.
        // It is made current before OnNewDocument is called.
        auto design = std::make_unique<SchDesign>();
        Design* previous = CurrentDesign;
        CurrentDesign = design.get();
        ASSERT_TRUE(design->OnNewDocument());
        {
            // The reader refers to the design, so the block ends it before the design is
            // destroyed.
            OldSchReader reader(*design);
            // The size goes along with the pointer because a flipped byte may be zero and would
            // end a plain C string early.
            const int32_t result = ReadOlderTextSheet(reader, copy.data(), copy.size());
            // A read that stopped logged why.
            if (result != 0) {
                ++stopped;
                EXPECT_GT(reader.errorCount, 0) << copy;
            }
        }
        // The design is destroyed while it is still the current one; the former design is put back
        // after that.
        design.reset();
        CurrentDesign = previous;
    }
    // Without a single stopped read the error count above would never have been checked.
    EXPECT_GT(stopped, 0);
}

}  // namespace
