// The completion of an older text sheet: bus entries drawn as lines or short wires become wires
// and bus entries, a wire drawn along a bus goes, other lines stay graphic lines; the steps show
// their progress and Cancel ends the read as cancelled. A wire the full net table refuses fails
// the read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/CompleteOlderTextSheet.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {
namespace completion {

constexpr int32_t kMil = 2540;

const std::string kHeader =
    "MORVEL_SCHEMATIC 1 0 A\n"
    "SHEET 0 0 11000 8500 0\n"
    "SIZE 0 0 0 0 0 0\n";
// A named bus up at x = 3000 from y = 1000 to 4000, and a named wire ending 100 mil short of it.
const std::string kBus = "BUS 3000 1000 3000 4000\nATTR \"BUS\" 1 \"D\" 3010 1500 0 0 2\n";
const std::string kWire = "WIRE 1000 2000 2900 2000\nATTR \"NET\" 1 \"A\" 1500 2010 0 0 0\n";

// One sheet read from memory into a new schematic, with its log.
struct ReadSheet {
    explicit ReadSheet(const std::string& records) {
        InitAttributeRegistry();
        OldSchReader reader(*s.design);
        auto collector = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = collector.get();
        reader.log = std::move(collector);
        const std::string text = kHeader + records;
        result = ReadOlderTextSheet(reader, text.data(), text.size());
        log = lines->out;
    }
    std::vector<DrawObj*> Objects(int32_t kind) {
        std::vector<DrawObj*> found;
        const int32_t kinds[] = {kind, 0};
        LocIter it(s.Sheets().GetCurrentSheet()->GetLocator());
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            found.push_back(obj);
        }
        return found;
    }
    std::string NetName(int32_t id) {
        SchNet* net = s.design->GetSchNetMgr()->GetSchNet(id);
        return net != nullptr ? net->GetNameString() : "?";
    }
    SchNetMgr& Nets() { return *s.design->GetSchNetMgr(); }

    test::ScopedSchEnvironment environment;
    test::NewSchematic s{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    int32_t result = -1;
    std::string log;
};

TEST(OldSchCompletion, EntriesDrawnAsLinesOrWiresBecomeWiresAndBusEntries) {
    struct Case {
        const char* what;
        std::string records;
        int32_t entries;      // bus entries, each of net A on bus D
        int32_t lines;        // graphic lines left
        int32_t busTop;       // the top of bus D in mil, 0 for no bus
    } cases[] = {
        {"a short line from the wire's end to the bus", kBus + kWire + "LINE 2900 2000 3000 2050 0 0\n",
         1, 0, 4000},
        {"a short wire from the wire's end to the bus", kBus + kWire + "WIRE 2900 2000 3000 2050\n",
         1, 0, 4000},
        // Within 5 mil of the wire's end is near enough.
        {"a line starting 4 mil off the wire's end", kBus + kWire + "LINE 2904 2004 3000 2050 0 0\n",
         1, 0, 4000},
        // The wire ends above the bus: the new wire stops level with it, and the bus is drawn up
        // to there.
        {"a line to the bus's end from above it",
         kBus + "WIRE 1000 4100 2900 4100\nATTR \"NET\" 1 \"A\" 1500 4110 0 0 0\n"
                "LINE 2900 4100 3000 4000 0 0\n",
         1, 0, 4100},
        {"a line that touches no bus", kWire + "LINE 2900 2000 2950 2050 0 0\n", 0, 1, 0},
        {"a line that touches no wire", kBus + "LINE 2000 3000 3000 3050 0 0\n", 0, 1, 4000},
        {"a line that touches two wires",
         kBus + kWire + "WIRE 2950 1500 2950 2500\nLINE 2900 2000 3000 2050 0 0\n", 0, 1, 4000},
        {"a line whose ends are far from the wire's ends",
         kBus + "WIRE 2000 1000 2000 3000\nATTR \"NET\" 1 \"A\" 2010 1500 0 0 0\n"
                "LINE 1990 2000 3000 2050 0 0\n",
         0, 1, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadSheet sheet(c.records);
        ASSERT_EQ(sheet.result, 0) << sheet.log;
        const std::vector<DrawObj*> entries = sheet.Objects(ObjKind::kBusEntry);
        EXPECT_EQ(static_cast<int32_t>(entries.size()), c.entries);
        for (DrawObj* obj : entries) {
            EXPECT_EQ(sheet.NetName(obj->GetNetIndex()), "A");
            BusNet* bus = sheet.Nets().GetBusNetById(static_cast<ChicFoot*>(obj)->GetBusNet());
            ASSERT_NE(bus, nullptr);
            EXPECT_EQ(bus->GetNameString(), "D");
        }
        EXPECT_EQ(static_cast<int32_t>(sheet.Objects(ObjKind::kLine).size()), c.lines);
        int32_t busTop = 0;
        for (DrawObj* obj : sheet.Objects(ObjKind::kBus)) {
            const auto* segment = static_cast<Wire*>(obj);
            busTop = std::max({busTop, segment->StartPoint().y / kMil, segment->EndPoint().y / kMil});
        }
        EXPECT_EQ(busTop, c.busTop);
    }
}

TEST(OldSchCompletion, AWireAtABusGoesAlongItAndBecomesALineAcrossIt) {
    // Along the bus from its top end, one way or the other: dropped.
    for (const char* along : {"WIRE 3000 4000 3000 4500\n", "WIRE 3000 4500 3000 4000\n"}) {
        ReadSheet sheet(kBus + along);
        ASSERT_EQ(sheet.result, 0) << sheet.log;
        EXPECT_TRUE(sheet.Objects(ObjKind::kWire).empty()) << along;
        EXPECT_TRUE(sheet.Objects(ObjKind::kLine).empty()) << along;
    }
    // A wire across from the bus whose net has no pin at its ends is a drawing: it becomes a
    // graphic line, and with no wire at its other end it stays one.
    ReadSheet across(kBus + "WIRE 1000 2000 3000 2000\nATTR \"NET\" 1 \"A\" 1500 2010 0 0 0\n");
    ASSERT_EQ(across.result, 0) << across.log;
    EXPECT_TRUE(across.Objects(ObjKind::kWire).empty());
    EXPECT_TRUE(across.Objects(ObjKind::kBusEntry).empty());
    EXPECT_EQ(across.Objects(ObjKind::kLine).size(), 1u);
}

// Net ids are signed 16 bits. A wire for which no net can be made any more was once left out
// without a word (and every later junction on it said it could not be made): it fails the read.
TEST(OldSchCompletion, AWireNoNetCanBeMadeForFailsTheRead) {
    test::ScopedSchEnvironment environment;
    test::NewSchematic s{"[Selvane]\n"};
    ASSERT_TRUE(s.created);
    InitAttributeRegistry();
    SchNetMgr& nets = *s.design->GetSchNetMgr();
    while (nets.FindFreeIndex() <= INT16_MAX) {
        ASSERT_NE(nets.CreateDefaultNet(), nullptr);
    }
    EXPECT_EQ(nets.CreateDefaultNet(), nullptr);
    OldSchReader reader(*s.design);
    auto collector = std::make_unique<test::TextCollector>();
    test::TextCollector* log = collector.get();
    reader.log = std::move(collector);
    const std::string text = kHeader + "WIRE 1000 1000 2000 1000\n";
    EXPECT_EQ(ReadOlderTextSheet(reader, text.data(), text.size()), 1);
    EXPECT_EQ(reader.errorCount, 1);
    EXPECT_NE(log->out.find("Line 4: the object could not be made"), std::string::npos) << log->out;
}

// A shown bus or net name placed outside the sheet: the object taken out to show it was never
// put back, and was lost.
TEST(OldSchCompletion, ANameShownOutsideTheSheetKeepsItsBus) {
    ReadSheet sheet("BUS 3000 1000 3400 4000\nATTR \"BUS\" 1 \"D\" 10 -1500 0 0 2\n");
    ASSERT_EQ(sheet.result, 0) << sheet.log;
    ASSERT_EQ(sheet.Objects(ObjKind::kBus).size(), 1u);
    EXPECT_EQ(sheet.Nets().GetBusNetById(sheet.Objects(ObjKind::kBus)[0]->GetNetIndex())
                  ->GetNameString(),
              "D");
}

// --- progress and Cancel ---

class OldSchCompletionCancel : public dlgtest::DialogTest {
protected:
    OldSchCompletionCancel() : DialogTest(dlgtest::ShippedResources("Selvane")) {}
};

TEST_F(OldSchCompletionCancel, EachStepShowsItsProgressAndCancelStopsIt) {
    struct Case {
        std::string records;
        std::string shown;  // the dialog's text when Cancel was seen
    } cases[] = {
        {kBus + kWire + "LINE 100 100 200 100 0 0\nLINE 2900 2000 3000 2050 0 0\n",
         "Converting lines: 1 of 2"},
        {kBus + kWire, "Checking nets: 1 of 2"},
        {"JUNC 100 100\n", "Checking junctions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::ScopedSchEnvironment environment;
        test::NewSchematic s{"[Selvane]\n"};
        ASSERT_TRUE(s.created);
        InitAttributeRegistry();
        OldSchReader reader(*s.design);
        reader.log = std::make_unique<test::TextCollector>();
        const std::string text = kHeader + c.records;
        reader.scanner.OpenMemory(text.data(), text.size());
        ASSERT_EQ(OldSchParseFile(reader), 0);
        reader.scanner.Close();
        bool failed = true;
        reader.progress = OpenReadProgress(2562, 2562, &failed);
        ASSERT_NE(reader.progress, nullptr);
        plat::TheMessageQueue().Post(reader.progress->Id(), plat::kMsgCommand,
                                     plat::PackCommand(plat::kIdCancel));
        EXPECT_FALSE(CompleteOlderTextSheet(reader));
        EXPECT_TRUE(reader.cancelled);
        EXPECT_EQ(reader.errorCount, 0);
        EXPECT_EQ(reader.progress->StatusText(), c.shown);
        reader.progress.reset();
    }
}

}  // namespace completion
}  // namespace
