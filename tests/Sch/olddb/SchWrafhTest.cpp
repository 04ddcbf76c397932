// Nets of older schematic databases: the name check of the file's nets, the net records
// turned into nets with their wires and attributes, and the ports their name labels become.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Wire.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafhPorts.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/interchange/WrafObj3.h"
#include "cmn/nets/Net.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"

namespace {
namespace nets {

namespace fs = std::filesystem;

// Design units in one mil; expected coordinates and widths below are multiples of it.
constexpr int32_t kMil = 2540;
// 200 mil, or 508000 design units. It is 64 bits wide, so arithmetic with it is 64-bit too, and
// results are narrowed only where a 32-bit coordinate is made from them.
constexpr int64_t kReach = 200 * kMil;

// The product is formed in 32 bits, so arguments have to stay within about 845,000 mil either way;
// the tests use a few thousand at most.
AppPoint Mils(int32_t x, int32_t y) {
    return AppPoint(x * kMil, y * kMil);
}

SchLabelWire WireMils(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {Mils(x1, y1), Mils(x2, y2)};
}

// --- the placement of a label's port, without a design ---

struct LabelCase {
    // Printed when the case fails, as the table has no other key to tell its rows apart.
    const char* what;
    int32_t justification;
    AppPoint point;
    SchLabelWire wire;
    // Empty when the label must get no port.
    std::optional<SchLabelPortPlace> expected;
};

SchLabelPortPlace OnWire(AppPoint at, int32_t rotation) {
    return {SchLabelPortPlace::kOnWire, at, rotation};
}
SchLabelPortPlace AtEnd(AppPoint at, int32_t rotation) {
    return {SchLabelPortPlace::kAtEnd, at, rotation};
}

TEST(OlderSchematicLabelPorts, EachJustificationPlacesItsPortOrNone) {
    // Both wires start at their right or upper end, so a search that took the first point for the
    // left or lower end would fail the cases that depend on an end.
    const SchLabelWire flat = WireMils(1000, 500, 0, 500);      // drawn right to left
    const SchLabelWire upright = WireMils(300, 900, 300, 100);  // drawn top to bottom
    // Y grows upwards and the reach is inclusive: with the wire at y 500, a label at 700 is
    // exactly 200 mil away and gets a port, one at 701 does not. Code 0 beside the wire shows the
    // one-sided measure: x -100 is 100 mil from the left end at 0 and fits, while x 1100 is 1100
    // mil from that same end and fails, though the right end is only 100 mil away.
    const LabelCase cases[] = {
        {"1 above the middle", 1, Mils(500, 600), flat, OnWire(Mils(500, 500), 0)},
        {"1 too far above", 1, Mils(500, 701), flat, std::nullopt},
        {"1 at the reach", 1, Mils(500, 700), flat, OnWire(Mils(500, 500), 0)},
        {"1 below", 1, Mils(500, 400), flat, std::nullopt},
        {"9 below the middle", 9, Mils(500, 400), flat, OnWire(Mils(500, 500), 1800)},
        {"4 just right of the right end", 4, Mils(1010, 500), flat, AtEnd(Mils(1000, 500), 0)},
        {"4 right of the end but off its line", 4, Mils(1010, 510), flat, std::nullopt},
        {"8 just right of the right end", 8, Mils(1010, 500), flat, std::nullopt},
        {"6 just left of the left end", 6, Mils(-50, 500), flat, AtEnd(Mils(0, 500), 1800)},
        {"2 on the wire", 2, Mils(400, 500), flat, OnWire(Mils(400, 500), 1800)},
        {"0 on the wire", 0, Mils(400, 500), flat, OnWire(Mils(400, 500), 0)},
        {"0 left of both ends", 0, Mils(-100, 550), flat, AtEnd(Mils(0, 500), 1800)},
        // The reach beside the wire counts from its left end, on either side.
        {"0 right of both ends", 0, Mils(1100, 550), flat, std::nullopt},
        {"5 on the wire: 9 before 1", 5, Mils(400, 500), flat, OnWire(Mils(400, 500), 1800)},
        {"4 right of an upright wire", 4, Mils(400, 500), upright, AtEnd(Mils(300, 500), 0)},
        {"6 left of an upright wire", 6, Mils(200, 500), upright, AtEnd(Mils(300, 500), 1800)},
        {"1 above an upright wire", 1, Mils(300, 1000), upright, OnWire(Mils(300, 900), 0)},
        {"9 below an upright wire", 9, Mils(300, 50), upright, OnWire(Mils(300, 100), 1800)},
        {"0 beside an upright wire", 0, Mils(350, 950), upright, std::nullopt},
        {"10 anywhere", 10, Mils(500, 600), flat, std::nullopt},
    };
    // The lone wire is wrapped in a list for the search. Comparing optionals covers both outcomes
    // at once: a port that should not exist fails just as a missing or misplaced one does.
    for (const LabelCase& c : cases) {
        EXPECT_EQ(SchFindLabelPort(c.justification, c.point, {c.wire}, kReach), c.expected)
            << c.what;
    }
}

TEST(OlderSchematicLabelPorts, ADiagonalWireNeverTakesAPort) {
    // The three points are those that would suit a straight wire: on it, 100 mil above its middle
    // and just right of its upper end. With codes 0 to 10 that makes 33 searches, each of which
    // has to come back empty.
    const SchLabelWire diagonal = WireMils(0, 0, 1000, 1000);
    for (int32_t justification = 0; justification <= 10; ++justification) {
        for (const AppPoint& p : {Mils(500, 500), Mils(500, 600), Mils(1010, 1000)}) {
            EXPECT_FALSE(SchFindLabelPort(justification, p, {diagonal}, kReach)) << justification;
        }
    }
}

// The label at (500, 500) lies 100 mil above the first wire and 10 mil right of the second one's
// end at 490. Trying code 4 on both wires before any other code would give an end port at (490,
// 500); the expected place on the first wire shows that a segment is tested with its possible
// codes before the next segment is looked at.
TEST(OlderSchematicLabelPorts, TheFirstSegmentThatFitsWinsOverALaterCode) {
    // Code 4 of the second wire would fit, code 1 of the first fits: the wire order rules.
    const std::vector<SchLabelWire> wires = {WireMils(0, 400, 1000, 400),
                                             WireMils(0, 500, 490, 500)};
    EXPECT_EQ(SchFindLabelPort(4, Mils(500, 500), wires, kReach), OnWire(Mils(500, 400), 0));
}

// Compares the index with the plain search over the same wires, taking the plain search as the
// reference. A change to the placement rules has to reach both, or this test fails.
TEST(OlderSchematicLabelPorts, TheIndexOverManySegmentsAnswersAsTheWalk) {
    // Segments and points on a coarse grid of half the reach, so that many points lie on the
    // wires, at their ends and at the reach exactly.
    std::mt19937 random(75);
    // Gives multiples of half the reach, starting 10 reaches below zero: 40 cells run from -10 to
    // +9.5 reaches. The fixed seed repeats the same scenes on each run of a build.
    auto coordinate = [&](int32_t cells) {
        return static_cast<int32_t>(random() % cells) * (kReach / 2) - 10 * kReach;
    };
    for (int32_t scene = 0; scene < 8; ++scene) {
        std::vector<SchLabelWire> wires;
        for (int32_t n = 0; n < 200; ++n) {
            const AppPoint a(coordinate(40), coordinate(40));
            const int32_t shape = static_cast<int32_t>(random() % 4);
            // Adding the 10 reaches back cancels the offset, which leaves 0 to 4.5 reaches. Length
            // 0 is possible, so segments shrunk to a single point are compared as well.
            const int32_t length = coordinate(10) + 10 * kReach;
            // Four shapes: rightwards, downwards, diagonal, and a horizontal wire 2000 reaches
            // long. The last one is 1,016,000,000 units, which still fits a 32-bit coordinate
            // after the start is added, and makes the index cope with a segment far larger than
            // the scene.
            const AppPoint b = shape == 0   ? AppPoint(a.x + length, a.y)
                               : shape == 1 ? AppPoint(a.x, a.y - length)
                               : shape == 2 ? AppPoint(a.x + length, a.y + length)
                                            : AppPoint(a.x + 2000 * kReach, a.y);
            wires.push_back({a, b});
        }
        // Built once per scene, after the last wire is added, and with the same reach as the plain
        // search; a different reach would make the answers differ.
        const SchLabelWireIndex index(wires, kReach);
        int32_t placed = 0;
        for (int32_t n = 0; n < 500; ++n) {
            const int32_t justification = static_cast<int32_t>(random() % 11);
            // Points use 44 cells against 40 for the wire starts, so some lie up to two reaches
            // beyond the highest start, to the right or above.
            const AppPoint p(coordinate(44), coordinate(44));
            const auto walked = SchFindLabelPort(justification, p, wires, kReach);
            EXPECT_EQ(index.Find(justification, p), walked) << scene << " " << n;
            placed += walked.has_value() ? 1 : 0;
        }
        // Guards against an empty comparison: if hardly any label found a port, the two searches
        // would agree without having shown anything.
        EXPECT_GT(placed, 50) << scene;
    }
}

// --- net records converted into a design ---

// The first predefined layer, converted by default; the fourth is not.
constexpr int32_t kUsedLayer = 11491;
constexpr int32_t kUnusedLayer = 11494;

// File values are tenths of a mil before the unit factor of 10.
WrafPoint File(int32_t xMils, int32_t yMils) {
    // The divisor is a double, so mils that are no multiple of 10 keep their fraction: 5 becomes
    // 0.5, where an integer division would give 0.
    return {xMils / 10.0, yMils / 10.0};
}

// Takes the width in mils and stores it in the file's unit: 30 is stored as 3.0 and is expected
// back as 30 mil on the wire.
std::unique_ptr<Wraf_W> Polyline(std::vector<WrafPoint> points, double widthMils = 0,
                                 int32_t layer = kUsedLayer) {
    auto wire = std::make_unique<Wraf_W>();
    wire->layer = layer;
    wire->points = std::move(points);
    wire->width = widthMils / 10.0;
    return wire;
}

// Each point is an anchor of the same name, so one label can yield several ports. The size is the
// same for all labels here, and both the expected text style and the extended reach depend on it.
std::unique_ptr<Wraf_Nn> Label(int32_t justification, std::vector<WrafPoint> points,
                               int32_t layer = kUsedLayer) {
    auto label = std::make_unique<Wraf_Nn>();
    label->layer = layer;
    label->points = std::move(points);
    label->settings.justification = justification;
    label->settings.size = 10.0;  // 100 mil
    return label;
}

std::unique_ptr<Wraf_Nat> NetAttribute(const char* name, const char* value) {
    auto attribute = std::make_unique<Wraf_Nat>();
    attribute->name = name;
    attribute->value = value;
    return attribute;
}

// The records of one net: its items and attributes are made afresh for every read.
struct NetRecord {
    std::string name;
    // May be left empty; the net then has graphics and attributes without any entries.
    std::function<void(Wraf_DG&, Wraf_ATR&)> fill;
};

// Runs the import on records held in memory. A test describes its nets with AddNet, calls
// ConvertNets or ConvertNet, then looks at the net list, the ports on the sheets, the wires still
// held by the importer and, last, the log.
class OlderSchematicNets : public ::testing::Test {
protected:
    OlderSchematicNets() {
        // The registry is reached through free functions and so outlives a single test; clearing
        // and refilling it gives each test the same starting state.
        ClearAttributeRegistry();
        InitAttributeRegistry();
        auto memory = std::make_unique<MemoryMdSource>();
        // Kept before the source is moved into the importer, which owns it from then on. The
        // pointer is good for as long as the importer lives.
        records = memory.get();
        // The list is searched at the time of the read, so nets added after this constructor are
        // found. Names must match exactly, and the first of two equal names answers.
        records->net = [this](const std::string& name, Wraf_N& record) {
            for (const NetRecord& net : nets) {
                if (net.name == name) {
                    record.name = name;
                    // Both containers are made even for a net without fill, so the converter meets
                    // empty lists rather than null pointers.
                    record.graphics = std::make_unique<Wraf_DG>();
                    record.attributes = std::make_unique<Wraf_ATR>();
                    if (net.fill) {
                        net.fill(*record.graphics, *record.attributes);
                    }
                    return 0;
                }
            }
            // Nonzero tells the importer that the record could not be read; a name that is listed
            // but has no record ends up here.
            return 1;
        };
        importer = std::make_unique<SchMdIn>(*schematic.design, std::move(memory));
        importer->environment.dbUnit = std::make_unique<Wraf_DBunit>();
        importer->layerMap.Build({"NETS"});
        importer->layerMap.ApplyDefaultUse();
        // Lines as wide as the import writes them.
        importer->log.SetLineWidth(400);
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(importer->log.Open(logPath.string().c_str(), PagedReportWriter::kModeCreate,
                                       nullptr, true));
    }
    ~OlderSchematicNets() override { fs::remove(logPath); }

    // Fills two lists: the names the importer walks through, and the records it gets when it asks
    // for one of them. A name put only into the first stands for a net whose record cannot be
    // read.
    void AddNet(const std::string& name, std::function<void(Wraf_DG&, Wraf_ATR&)> fill = {}) {
        records->netNames.push_back(name);
        nets.push_back({name, std::move(fill)});
    }
    // Closes the log first so that its whole text is in the file before it is read. Call it after
    // the last conversion of a test.
    std::string Log() {
        importer->log.Close(false);
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    SchNetMgr& Netlist() { return *schematic.design->GetSchNetMgr(); }
    // Collects from both the tree and the side list of each sheet's index, since an object may be
    // held in either. The order is that of the index, not of creation, so a test with several
    // ports has to sort them. Sheets that are null or have no index are passed over.
    std::vector<SchPort*> Ports() {
        std::vector<SchPort*> found;
        for (Layer* sheet : schematic.Sheets().GetLayers()) {
            const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
            if (index == nullptr) {
                continue;
            }
            auto take = [&](DrawObj* obj) {
                if (obj->GetKind() == ObjKind::kPort) {
                    found.push_back(static_cast<SchPort*>(obj));
                }
            };
            index->GetTree().ForEachObject(take);
            for (DrawObj* obj : index->GetSideList()) {
                take(obj);
            }
        }
        return found;
    }
    // The cast relies on these tests leaving nothing but wires among the pending objects. The
    // importer keeps ownership, so the pointers must not outlive it.
    std::vector<Wire*> PendingWires() {
        std::vector<Wire*> wires;
        for (const auto& obj : importer->pendingObjects) {
            wires.push_back(static_cast<Wire*>(obj.get()));
        }
        return wires;
    }

    // The process id keeps test programs running at the same time from writing to one another's
    // log.
    const fs::path logPath =
        fs::temp_directory_path() / ("older-sch-nets-" + std::to_string(::getpid()) + ".ERR");
    // Declared before the importer on purpose: members are destroyed in reverse order, so the
    // importer goes before the design it refers to and before the records its source reads.
    test::NewSchematic schematic;
    MemoryMdSource* records = nullptr;
    std::vector<NetRecord> nets;
    std::unique_ptr<SchMdIn> importer;
};

// The label stands 100 mil above the wire, so its port drops straight down from (500, 600) to
// (500, 500). The record's name is in lower case, while the net and the port's text are expected
// in capitals.
TEST_F(OlderSchematicNets, ALabelAboveAWireBecomesAPortOnIt) {
    AddNet("clk", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(Polyline({File(0, 500), File(1000, 500)}));
        graphics.items.push_back(Label(1, {File(500, 600)}));
    });
    ASSERT_EQ(importer->ConvertNets(), 0);

    Net* net = Netlist().FindNet("CLK");
    ASSERT_NE(net, nullptr);
    const std::vector<SchPort*> ports = Ports();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0]->GetStyle(), SchLabelPortPlace::kOnWire);
    EXPECT_EQ(ports[0]->GetRotation(), 0);
    EXPECT_EQ(ports[0]->GetLocation(), Mils(500, 500));
    EXPECT_EQ(ports[0]->GetNetIndex(), net->GetIndex());
    ASSERT_NE(ports[0]->NameText(), nullptr);
    EXPECT_EQ(ports[0]->NameText()->GetTextString(), "CLK");
    // Written in the style of the label's height of 100 mil.
    EXPECT_EQ(ports[0]->GetTextStyleIndex(), importer->TextStyleFor(100 * kMil));
    // The wire waits for the end of the file, already on its net and marked as named.
    const std::vector<Wire*> wires = PendingWires();
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0]->GetNetIndex(), net->GetIndex());
    EXPECT_EQ(wires[0]->GetLabelShown(), 1);
    EXPECT_EQ(wires[0]->GetWidth(), Wire::kWireWidth);
}

// The points lie 100 mil above the first wire and exactly 200 mil above the second. The nearer
// wire is passed over: the expected ports sit at y 400, on the wire that comes later in the
// record.
TEST_F(OlderSchematicNets, LabelsTryTheLaterHorizontalWireFirstAndPlaceAPortPerAnchor) {
    AddNet("D0", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(Polyline({File(0, 500), File(1000, 500)}));
        graphics.items.push_back(Polyline({File(0, 400), File(1000, 400)}));
        // Both wires lie under these points within reach.
        graphics.items.push_back(Label(1, {File(100, 600), File(300, 600), File(900, 600)}));
    });
    ASSERT_EQ(importer->ConvertNets(), 0);

    std::vector<AppPoint> places;
    for (const SchPort* port : Ports()) {
        places.push_back(port->GetLocation());
    }
    // Sorted by x because the ports come back in the order of the sheet's index.
    std::sort(places.begin(), places.end(),
              [](const AppPoint& a, const AppPoint& b) { return a.x < b.x; });
    EXPECT_EQ(places, (std::vector<AppPoint>{Mils(100, 400), Mils(300, 400), Mils(900, 400)}));
}

// The first label is 710 - 500 = 210 mil above the wire, so a search with the bare 200 mil would
// give it no port.
TEST_F(OlderSchematicNets, ALabelReachesAsFarAsThePortDistanceAndTheNamesSize) {
    AddNet("RESET", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(Polyline({File(0, 500), File(1000, 500)}));
        // Past the port distance of 200 mil, but within it and the name's size.
        graphics.items.push_back(Label(1, {File(200, 710)}));
        // 1000 mil above the wire, beyond even the extended reach; without a limit there would be
        // two ports.
        graphics.items.push_back(Label(1, {File(400, 1500)}));
    });
    ASSERT_EQ(importer->ConvertNets(), 0);
    const std::vector<SchPort*> ports = Ports();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0]->GetLocation(), Mils(200, 500));
}

// Four points give three segments, a single point gives none and two points give one, which makes
// the four wires expected. Each segment starts where the one before it ended.
TEST_F(OlderSchematicNets, APolylineGivesItsSegmentsInOrder) {
    AddNet("N1", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(
            Polyline({File(0, 0), File(0, 300), File(500, 300), File(500, 0)}, 30));
        graphics.items.push_back(Polyline({File(700, 700)}));
        // Width 0 takes the wire's own.
        graphics.items.push_back(Polyline({File(900, 0), File(900, 100)}));
    });
    ASSERT_EQ(importer->ConvertNets(), 0);

    const std::vector<Wire*> wires = PendingWires();
    ASSERT_EQ(wires.size(), 4u);
    EXPECT_EQ(wires[0]->StartPoint(), Mils(0, 0));
    EXPECT_EQ(wires[0]->EndPoint(), Mils(0, 300));
    EXPECT_EQ(wires[1]->StartPoint(), Mils(0, 300));
    EXPECT_EQ(wires[1]->EndPoint(), Mils(500, 300));
    EXPECT_EQ(wires[2]->EndPoint(), Mils(500, 0));
    EXPECT_EQ(wires[0]->GetWidth(), 30 * kMil);
    EXPECT_EQ(wires[3]->GetWidth(), Wire::kWireWidth);
}

// The position within a polyline lives in the caller's cursor, not in the importer. A position
// shared between calls would make the second polyline start at its second point after the first
// was left unfinished.
TEST_F(OlderSchematicNets, EachPolylineCountsItsOwnSegments) {
    const auto first = Polyline({File(0, 0), File(100, 0), File(200, 0)});
    const auto second = Polyline({File(0, 900), File(100, 900)});
    SchMdSegmentCursor a;
    ASSERT_NE(importer->NextWireSegment(*first, 100, a), nullptr);
    // The first polyline stops half-way; the next one still starts at its first point.
    SchMdSegmentCursor b;
    std::unique_ptr<Wire> next = importer->NextWireSegment(*second, 100, b);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->StartPoint(), Mils(0, 900));
    EXPECT_EQ(importer->NextWireSegment(*second, 100, b), nullptr);
    // Reaching the end sets the cursor back to the start, so it can serve another polyline.
    EXPECT_EQ(b.next, 0);
    // Scale in percent.
    SchMdSegmentCursor c;
    std::unique_ptr<Wire> half = importer->NextWireSegment(*first, 50, c);
    ASSERT_NE(half, nullptr);
    // At 50 percent the first segment's end at 100 mil comes to 50.
    EXPECT_EQ(half->EndPoint(), Mils(50, 0));
}

// 31 characters is the one length that is accepted but shortened: the net is made under the first
// 30, and the log names it in full.
TEST_F(OlderSchematicNets, NamesAreCutAt30AndRefusedPast31) {
    const std::string name31(31, 'A');
    AddNet(name31);
    ASSERT_EQ(importer->ConvertNets(), 0);
    EXPECT_NE(Netlist().FindNet(name31.substr(0, 30).c_str()), nullptr);
    EXPECT_NE(Log().find("The name " + name31 + " is longer than 30 characters"),
              std::string::npos);
}

// The good net comes first in the list and is still not made, so the names are checked in full
// before any net is converted. Checking each name just before its conversion would leave GOOD
// behind in the design.
TEST_F(OlderSchematicNets, ANameOf32CharactersStopsTheFilesNets) {
    const std::string name32(32, 'B');
    AddNet("GOOD");
    AddNet(name32);
    EXPECT_EQ(importer->ConvertNets(), 1);
    EXPECT_EQ(Netlist().FindNet("GOOD"), nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("The net name " + name32 + " is longer than 31 characters."),
              std::string::npos)
        << log;
    EXPECT_GT(importer->errorCount, 0);
}

// The walk hands out its one name and then ends with the error. Unlike a name that is too long,
// this leaves the net in place, though the result is still a failure.
TEST_F(OlderSchematicNets, AStorageErrorFailsTheWalkButKeepsTheNetsRead) {
    AddNet("A");
    records->netWalkEnd = MdSource::kStorageError;
    EXPECT_EQ(importer->ConvertNets(), 1);
    EXPECT_NE(Netlist().FindNet("A"), nullptr);
}

TEST_F(OlderSchematicNets, UnknownRecordsAreLeftOutAndTheOtherNetsConvert) {
    // Goes into the name list only, so the read fails for this net; VCC after it has to be
    // converted all the same, and the call still returns 0.
    records->netNames.push_back("MISSING");
    AddNet("VCC", [](Wraf_DG& graphics, Wraf_ATR& attributes) {
        graphics.items.push_back(std::make_unique<Wraf_V>());
        // Set to a converted layer so that the item is judged by its kind and not dropped by the
        // layer check. It is reached through back() because the list already owns it.
        graphics.items.back()->layer = kUsedLayer;
        graphics.items.push_back(std::make_unique<Wraf_Arc>());
        graphics.items.back()->layer = kUsedLayer;
        graphics.items.push_back(Polyline({File(0, 0), File(100, 0)}));
        attributes.settings.push_back(std::make_unique<Wraf_Ns>());
        attributes.settings.push_back(std::make_unique<Wraf_Rats>());
        attributes.settings.push_back(std::make_unique<Wraf_Un>());
        // A name the import translates: it is expected as "Pad-Line Clearance", whereas "Rule"
        // below keeps its own name. These two are the only entries of the record that become
        // attributes of the net.
        attributes.attributes.push_back(NetAttribute("PADLINE", "12"));
        attributes.attributes.push_back(NetAttribute("Rule", "wide"));
        attributes.attributes.push_back(std::make_unique<Wraf_At>());
    });
    ASSERT_EQ(importer->ConvertNets(), 0);

    Net* net = Netlist().FindNet("VCC");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(PendingWires().size(), 1u);
    const std::vector<Attr*>& attrs = net->GetAttrs().Attributes();
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_EQ(attrs[0]->GetName(), "Pad-Line Clearance");
    EXPECT_EQ(attrs[0]->GetValue(), "12");
    EXPECT_EQ(attrs[1]->GetName(), "Rule");
    for (const Attr* attr : attrs) {
        EXPECT_EQ(attr->GetVisibility(), 0);
    }
    // The record not read, the arc and the label attribute: one text, written once.
    const std::string log = Log();
    const std::string leftOut = "A record of the database cannot be converted; it is left out.";
    ASSERT_NE(log.find(leftOut), std::string::npos);
    // The second search starts one character past the first hit, so it finds only a repeated
    // message.
    EXPECT_EQ(log.find(leftOut, log.find(leftOut) + 1), std::string::npos);
}

// The layout is doubled: a wire with a label 100 mil above it, once on each layer. Without the
// layer check the first pair would add a second wire and a second port at y 500.
TEST_F(OlderSchematicNets, ItemsOfALayerNotConvertedAreSkipped) {
    AddNet("SENSE", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(Polyline({File(0, 500), File(1000, 500)}, 0, kUnusedLayer));
        graphics.items.push_back(Label(1, {File(500, 600)}, kUnusedLayer));
        graphics.items.push_back(Polyline({File(0, 900), File(1000, 900)}));
        graphics.items.push_back(Label(1, {File(500, 1000)}));
        // Of another kind, but on a layer not converted: no message either.
        graphics.items.push_back(std::make_unique<Wraf_Arc>());
        graphics.items.back()->layer = kUnusedLayer;
    });
    ASSERT_EQ(importer->ConvertNets(), 0);
    const std::vector<Wire*> wires = PendingWires();
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0]->StartPoint(), Mils(0, 900));
    const std::vector<SchPort*> ports = Ports();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0]->GetLocation(), Mils(500, 900));
    // The sum is zero only if neither an error nor a warning was counted, so skipping by layer has
    // to stay silent.
    EXPECT_EQ(importer->errorCount + importer->warningCount, 0);
}

// Converts the same record twice by calling ConvertNet directly, without the walk over the names.
// The net must be the same object both times, while the wire is added again: two equal wires wait,
// both with the index of that net.
TEST_F(OlderSchematicNets, ASecondRecordOfANetJoinsTheNetAlreadyMade) {
    AddNet("BUSY", [](Wraf_DG& graphics, Wraf_ATR&) {
        graphics.items.push_back(Polyline({File(0, 0), File(100, 0)}));
    });
    ASSERT_EQ(importer->ConvertNet("BUSY"), 0);
    const Net* first = Netlist().FindNet("BUSY");
    ASSERT_EQ(importer->ConvertNet("BUSY"), 0);
    EXPECT_EQ(Netlist().FindNet("BUSY"), first);
    const std::vector<Wire*> wires = PendingWires();
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(wires[1]->GetNetIndex(), first->GetIndex());
}

}  // namespace nets
}  // namespace
