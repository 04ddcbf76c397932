// Parts of older text schematics placed from an open component library: the lookup by type,
// designators and gates, symbols turned and mirrored, pin records, attributes and patterns, and
// the sheet completion's pins that connect by position and power parts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/oldtext/OldSchReader.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {
// Apart from the other tests of the folder, which share one unit of compilation.
namespace placing {

namespace fs = std::filesystem;

constexpr int32_t kMil = 2540;

const std::string kHeader =
    "MORVEL_SCHEMATIC 1 0 A\n"
    "SHEET 0 0 11000 8500 0\n"
    "SIZE 0 0 0 0 0 0\n";

struct PinSpec {
    const char* designator;
    const char* name;
    int32_t part;
    int32_t symbolPin;
    int32_t type;
};

// A library component with its pins and one symbol named for every part.
bool StoreComponent(LibFile& lib, const char* name, const char* prefix, int32_t parts,
                    int32_t componentType, const char* symbolName,
                    const std::vector<PinSpec>& pins) {
    Cmponent c;
    c.SetName(name);
    c.SetRefDesPrefix(prefix);
    c.componentType = componentType;
    c.SetHomogeneous(true);
    c.ResizePartTexts(parts, true, false, false);
    c.SetPartText(symbolName, 1, 0);
    for (const PinSpec& p : pins) {
        auto pin = std::make_unique<CmpPin>();
        pin->SetDesignator(p.designator);
        pin->SetPinName(p.name);
        pin->SetPartNumber(p.part);
        pin->SetSymbolPinNumber(p.symbolPin);
        pin->SetPinType(p.type);
        if (!c.AddPin(pin.get())) {
            return false;
        }
        pin.release();
    }
    return lib.WriteRecord(LibFile::kComponent, name, &c) && lib.EndWrite();
}

// A symbol of pins along y, each 300 mil long pointing in +x from the origin.
bool StoreSymbol(LibFile& lib, const char* name, int32_t pinCount, int32_t show) {
    Symbol symbol;
    symbol.SetSymbolName(name);
    for (int32_t n = 1; n <= pinCount; ++n) {
        symbol.AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, (n - 1) * 100 * kMil), 0, n, 0, 0,
                              0, 0, show, show, nullptr, nullptr));
    }
    return lib.WriteRecord(LibFile::kSymbol, name, &symbol) && lib.EndWrite();
}

// Where pin n of a symbol placed at (x, y) mils without rotation connects.
AppPoint PinEnd(int32_t xMils, int32_t yMils, int32_t n) {
    Pin probe(Pin::kDefaultLength, AppPoint(xMils * kMil, (yMils + (n - 1) * 100) * kMil), 0, n,
              0, 0, 0, 0, 1, 1, nullptr, nullptr);
    return probe.GetEndPoint();
}

std::string Mils(const AppPoint& p) {
    return std::to_string(p.x / kMil) + " " + std::to_string(p.y / kMil);
}

// An ATTR record; without a position it stands at its part's location.
std::string Attr(const std::string& name, const std::string& value, int32_t display = 2,
                 std::optional<AppPoint> at = std::nullopt) {
    const std::string where =
        at ? std::to_string(at->x) + " " + std::to_string(at->y) : std::string("@@");
    return "ATTR \"" + name + "\" 1 \"" + value + "\" " + where + " 0 0 " +
           std::to_string(display) + "\n";
}

// PART at (x, y) mils with rotation, flip, count, positional, part number, then its ATTRs.
std::string Part(int32_t x, int32_t y, int32_t rotation, int32_t flip, int32_t count,
                 int32_t positional, int32_t part, std::string attrs,
                 std::string items = "LINE 0 0 10 0 0 0\n") {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    for (std::string* text : {&attrs, &items}) {
        for (size_t i = text->find("@@"); i != std::string::npos; i = text->find("@@")) {
            text->replace(i, 2, at);
        }
    }
    return "PART " + at + " 0 0 0 0 " + std::to_string(rotation) + " " + std::to_string(flip) +
           " " + std::to_string(count) + " " + std::to_string(positional) + " 0 0 0 " +
           std::to_string(part) + "\n" + attrs + items + "PARTEND\n";
}

std::string Type(const std::string& type) {
    return Attr("PARTTYPE", type, 0);
}

std::string RefDes(const std::string& name) {
    return Attr("REFDES", name, 2);
}

// PIN at (x, y) of an electrical type, its flag of connecting by position, and its PINDES.
std::string PinRecord(const AppPoint& at, int32_t type, int32_t positional,
                      const std::string& designator, const std::string& attrs = "") {
    return "PIN 0 0 " + Mils(at) + " " + std::to_string(type) + " 0 0 0 0 0 0 " +
           std::to_string(positional) + "\n" + attrs + "PINDES 0 \"" + designator +
           "\" 0 0 0 0 2\n";
}

class OldSchParts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s->created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        LibraryTable::CloseAll();
        folder_ = fs::temp_directory_path() / ("oldschparts-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string path = (folder_ / "older.lib").string();
        std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
        ASSERT_NE(lib, nullptr);
        // A resistor; a four-gate part whose power pins are hidden and tied by name; a power
        // symbol; a driver whose hidden supply pin connects by position.
        ASSERT_TRUE(StoreComponent(*lib, "RES", "R", 1, 0, "RESSYM",
                                   {{"1", "A", 1, 1, 1}, {"2", "B", 1, 2, 1}}) &&
                    StoreSymbol(*lib, "RESSYM", 2, 1));
        std::vector<PinSpec> gate;
        for (int32_t i = 0; i < 12; ++i) {
            designators_.push_back(std::to_string(i < 6 ? i + 1 : i + 2));
        }
        for (int32_t i = 0; i < 12; ++i) {
            gate.push_back({designators_[static_cast<size_t>(i)].c_str(), "IO", i / 3 + 1,
                            i % 3 + 1, 1});
        }
        gate.push_back({"14", "VCC", 0, 0, 10});
        gate.push_back({"7", "GND", 0, 0, 10});
        ASSERT_TRUE(StoreComponent(*lib, "7400", "U", 4, 0, "NAND", gate) &&
                    StoreSymbol(*lib, "NAND", 3, 1));
        ASSERT_TRUE(StoreComponent(*lib, "GND", "PWR", 1, 1, "GNDSYM", {{"1", "GND", 1, 1, 10}}) &&
                    StoreSymbol(*lib, "GNDSYM", 1, 0));
        ASSERT_TRUE(StoreComponent(*lib, "DRV", "Q", 1, 0, "DRVSYM",
                                   {{"1", "IN", 1, 1, 1}, {"2", "OUT", 1, 2, 1},
                                    {"3", "VDD", 0, 0, 10}}) &&
                    StoreSymbol(*lib, "DRVSYM", 2, 1));
        ASSERT_TRUE(LibraryTable::Add(path, std::move(lib)));
    }
    void TearDown() override {
        LibraryTable::CloseAll();
        fs::remove_all(folder_);
    }

    struct Outcome {
        int32_t result;
        int32_t errors;
        int32_t warnings;
        std::string log;
    };
    Outcome Read(const std::string& records) {
        const std::string text = kHeader + records;
        OldSchReader reader(*s->design);
        auto log = std::make_unique<test::TextCollector>();
        test::TextCollector* lines = log.get();
        reader.log = std::move(log);
        const int32_t result = ReadOlderTextSheet(reader, text.data(), text.size());
        return {result, reader.errorCount, reader.warningCount, lines->out};
    }
    static std::string Line(uint32_t id, int32_t line, const std::string& a = "",
                            const std::string& b = "") {
        char text[512];
        std::snprintf(text, sizeof text, LoadResString(id).c_str(), line, a.c_str(), b.c_str());
        return text;
    }
    SchNetMgr& Nets() { return *s->design->GetSchNetMgr(); }
    CmpInst* Component(const char* name) { return Nets().FindComponentByName(name); }
    int32_t NetOf(const char* name) {
        Net* net = Nets().FindNet(name);
        return net != nullptr ? net->GetIndex() : 0;
    }

    // Made anew for each case of a table.
    void Fresh() {
        s.reset();
        s.emplace();
        ASSERT_TRUE(s->created);
    }

    std::optional<test::NewSchematic> s{std::in_place};
    test::ScriptedMessageBoxes boxes;
    fs::path folder_;
    std::vector<std::string> designators_;
};

TEST_F(OldSchParts, EachPartIsFoundOrToldWithItsLine) {
    const std::string r1 = Part(2000, 2000, 0, 0, 1, 0, 0, Type("RES") + RefDes("R1"));
    struct Case {
        std::string records;
        int32_t result;
        int32_t errors;
        int32_t warnings;
        std::string logLine;
    } cases[] = {
        {r1, 0, 0, 0, ""},
        // A type in no open library is left out and the read goes on.
        {Part(2000, 2000, 0, 0, 1, 0, 0, Type("NOSUCH")) + "WIRE 100 100 900 100\n", 0, 0, 1,
         Line(kOldSchTypeNotFound, 4, "NOSUCH", "(2000.0, 2000.0)")},
        // A designator of a part of another type, and one whose symbol is placed already.
        {r1 + Part(3000, 2000, 0, 0, 4, 0, 1, Type("7400") + RefDes("R1")), 0, 0, 1,
         Line(5631, 9, "(3000.0, 2000.0)", "RES")},
        {r1 + Part(3000, 2000, 0, 0, 1, 0, 0, Type("RES") + RefDes("R1")), 0, 0, 1, ""},
        // A one-part component's symbol is named without the suffix its record's part gives.
        {Part(2000, 2000, 0, 0, 1, 0, 1, Type("RES") + RefDes("R1")) +
             Part(3000, 2000, 0, 0, 1, 0, 1, Type("RES") + RefDes("R1")),
         0, 0, 1, ""},
        {Part(2000, 2000, 0, 0, 1, 0, 0, Type("RES") + RefDes("R 1")), 0, 0, 1,
         Line(5633, 4, "R 1")},
        {Part(2000, 2000, 0, 0, 1, 0, 0, Type("RES") + RefDes("R1:")), 0, 0, 1,
         Line(5633, 4, "R1:")},
        // Strictly inside the workspace, or the read fails.
        {Part(60000, 2000, 0, 0, 1, 0, 0, Type("RES")), 1, 1, 0, Line(5556, 4)},
        {Part(2000, -50, 0, 0, 1, 0, 0, Type("RES")), 1, 1, 0, Line(5556, 4)},
    };
    for (const Case& c : cases) {
        Fresh();
        const Outcome got = Read(c.records);
        EXPECT_EQ(got.result, c.result) << c.records << got.log;
        EXPECT_EQ(got.errors, c.errors) << c.records << got.log;
        EXPECT_EQ(got.warnings, c.warnings) << c.records << got.log;
        if (!c.logLine.empty()) {
            EXPECT_NE(got.log.find(c.logLine), std::string::npos) << c.logLine << "\n" << got.log;
        }
    }
}

TEST_F(OldSchParts, GatesOfOneDesignatorShareTheirComponent) {
    const std::string records =
        Part(2000, 2000, 0, 0, 4, 0, 1, Type("7400") + RefDes("U1:A")) +
        Part(3000, 2000, 0, 0, 4, 0, 2, Type("7400") + RefDes("U1:B")) +
        Part(4000, 2000, 0, 0, 4, 0, 2, Type("7400") + RefDes("U?")) +
        Part(5000, 2000, 0, 0, 1, 0, 0, Type("RES"));
    const Outcome got = Read(records);
    ASSERT_EQ(got.result, 0) << got.log;
    EXPECT_EQ(got.warnings, 0) << got.log;
    CmpInst* u1 = Component("U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->GetOriginalNameString(), "7400");
    ASSERT_NE(Nets().FindSymbol("U1:A"), nullptr);
    Symbol* b = Nets().FindSymbol("U1:B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponentId(), u1->GetIndex());
    EXPECT_EQ(b->GetPartNumber(), 2);
    // "U?" is numbered to a new name; no designator takes the prefix numbered.
    ASSERT_NE(Component("U2"), nullptr);
    EXPECT_NE(Nets().FindSymbol("U2:B"), nullptr);
    EXPECT_NE(Component("R1"), nullptr);
}

TEST_F(OldSchParts, SymbolsAreTurnedAndMirroredAboutTheirLocation) {
    struct Case {
        int32_t rotation;
        int32_t flip;
        AppPoint end;  // pin 1's connection point, relative to the location
    } cases[] = {
        {0, 0, {300, 0}},    {90, 0, {0, 300}},   {180, 0, {-300, 0}}, {270, 0, {0, -300}},
        {0, 1, {-300, 0}},   {0, 2, {300, 0}},    {0, 3, {-300, 0}},
    };
    int32_t n = 1;
    for (const Case& c : cases) {
        const std::string name = "R" + std::to_string(n++);
        ASSERT_EQ(Read(Part(3000, 3000, c.rotation, c.flip, 1, 0, 0,
                            Type("RES") + RefDes(name)))
                      .result,
                  0);
        Symbol* symbol = Nets().FindSymbol(name.c_str());
        ASSERT_NE(symbol, nullptr) << name;
        const Pin* pin = symbol->Pins().front();
        const AppPoint end = pin->GetEndPoint();
        EXPECT_EQ(end.x, (3000 + c.end.x) * kMil) << c.rotation << " " << c.flip;
        EXPECT_EQ(end.y, (3000 + c.end.y) * kMil) << c.rotation << " " << c.flip;
    }
}

TEST_F(OldSchParts, AttributesGoOnTheSymbolAndThePatternOnTheComponent) {
    const std::string pins = PinRecord(PinEnd(2000, 2000, 1), 4, 0, "1", Attr("SWAP", "x", 0)) +
                             PinRecord(PinEnd(2000, 2000, 2), 9, 0, "2");
    const std::string records =
        Part(2000, 2000, 0, 0, 1, 0, 0,
             Type("RES") + RefDes("R7") + Attr("VALUE", "10k") + Attr("Pattern", "RC0805", 0) +
                 Attr("NOTE", "hidden", 0, AppPoint(100, 100)),
             pins);
    const Outcome got = Read(records);
    ASSERT_EQ(got.result, 0) << got.log;
    CmpInst* r7 = Component("R7");
    ASSERT_NE(r7, nullptr);
    EXPECT_EQ(r7->GetAttachedPatternNameString(), "RC0805");
    Symbol* symbol = Nets().FindSymbol("R7");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->FindAttributeByName(LoadResString(14690).c_str()), nullptr);
    EXPECT_EQ(symbol->GetValue().value_or(""), "10k");
    // A hidden attribute that is none of type, designator and value goes to the location.
    const ::Attr* note = symbol->FindAttributeByName("NOTE");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(note->GetLocation().x, 2000 * kMil);
    // Pin records: the older electrical type mapped, the pin's other attributes on the pin.
    const CmpPin* one = r7->FindPin("1");
    const CmpPin* two = r7->FindPin("2");
    EXPECT_EQ(one->pinType, 4);
    EXPECT_EQ(two->pinType, 7);
    ASSERT_NE(one->attrs, nullptr);
    EXPECT_NE(one->attrs->FindByName("SWAP"), nullptr);
    // The symbol's pin shows its designator as the record's PINDES does, and no net name.
    const Pin* shown = symbol->Pins().front();
    EXPECT_EQ(shown->GetShowDesignator(), 1);
    EXPECT_EQ(shown->GetShowName(), 0);
}

TEST_F(OldSchParts, APinThatConnectsByPositionJoinsWhatLiesThere) {
    // The driver's hidden supply pin 3 is drawn at the end of a named wire, on a resistor's pin
    // without a net, or where nothing lies.
    const AppPoint onWire(1000 * kMil, 1000 * kMil);
    const AppPoint onPin = PinEnd(5000, 5000, 2);
    const AppPoint nowhere(7000 * kMil, 1000 * kMil);
    struct Case {
        AppPoint at;
        const char* netAfter;  // the pin's net, empty for none
        int32_t warnings;
    } cases[] = {
        {onWire, "SUPPLY", 0},
        // Told, and the pin stays tied by its name.
        {onPin, "VDD", 1},
        {nowhere, "", 0},
    };
    for (const Case& c : cases) {
        Fresh();
        const std::string records =
            "WIRE 500 1000 1000 1000\n" + Attr("NET", "SUPPLY", 0, AppPoint(700, 1000)) +
            Part(5000, 5000, 0, 0, 1, 0, 0, Type("RES") + RefDes("R1")) +
            Part(3000, 3000, 0, 0, 1, 1, 0, Type("DRV") + RefDes("Q1"),
                 PinRecord(c.at, 7, 1, "3"));
        const Outcome got = Read(records);
        ASSERT_EQ(got.result, 0) << got.log;
        EXPECT_EQ(got.warnings, c.warnings) << got.log;
        if (c.warnings != 0) {
            EXPECT_NE(got.log.find(LoadResString(5568).substr(0, 10)), std::string::npos)
                << got.log;
        }
        CmpInst* q1 = Component("Q1");
        ASSERT_NE(q1, nullptr);
        const int32_t net = q1->GetPowerPinNetId("3");
        EXPECT_EQ(net, *c.netAfter != '\0' ? NetOf(c.netAfter) : 0) << got.log;
        // Untied, the supply net holds no node of it.
        if (Net* vdd = Nets().FindNet("VDD"); vdd != nullptr && *c.netAfter == '\0') {
            EXPECT_EQ(vdd->GetNodeCount(), 0);
        }
    }
}

TEST_F(OldSchParts, APinThatConnectsByPositionWithANetAlreadyIsTold) {
    // The first gate joins pin 14 to the wire's net; the second gate's record finds it taken.
    const std::string records =
        "WIRE 500 1000 1000 1000\n" + Attr("NET", "SUPPLY", 0, AppPoint(700, 1000)) +
        Part(3000, 3000, 0, 0, 4, 1, 1, Type("7400") + RefDes("U1:A"),
             PinRecord(AppPoint(1000 * kMil, 1000 * kMil), 7, 1, "14"));
    ASSERT_EQ(Read(records).result, 0);
    ASSERT_EQ(Component("U1")->GetPowerPinNetId("14"), NetOf("SUPPLY"));
    const Outcome got = Read(Part(4000, 3000, 0, 0, 4, 1, 2, Type("7400") + RefDes("U1:B"),
                                  PinRecord(AppPoint(1000 * kMil, 1000 * kMil), 7, 1, "14")));
    ASSERT_EQ(got.result, 0) << got.log;
    EXPECT_EQ(got.warnings, 1);
    EXPECT_NE(got.log.find(LoadResString(5569).substr(0, 10)), std::string::npos) << got.log;
}

TEST_F(OldSchParts, PowerPartsAreNamedAndJoinTheirNets) {
    // A gate ties its hidden pin 7 to the net GND by name; the power symbol's pin lies at the
    // end of a wire. A wire of a user-named net without nodes takes the power net in.
    const AppPoint end = PinEnd(2000, 2000, 1);
    struct Case {
        std::string wireName;
        const char* gateGround;  // the net the gate's ground pin is on afterwards
    } cases[] = {{"", "GND"}, {"AGND", "AGND"}};
    for (const Case& c : cases) {
        Fresh();
        const std::string wire = "WIRE " + Mils(end) + " " + std::to_string(end.x / kMil + 500) +
                                 " " + std::to_string(end.y / kMil) + "\n" +
                                 (c.wireName.empty() ? "" : Attr("NET", c.wireName, 0, AppPoint(0, 0)));
        const std::string records =
            wire + Part(5000, 5000, 0, 0, 4, 0, 1, Type("7400") + RefDes("U1:A")) +
            Part(2000, 2000, 0, 0, 1, 0, 0, Type("GND"));
        const Outcome got = Read(records);
        ASSERT_EQ(got.result, 0) << got.log;
        EXPECT_EQ(got.warnings, 0) << got.log;
        CmpInst* power = Component("PWR1");
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->componentType, 1);
        Symbol* symbol = Nets().FindSymbol("PWR1");
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->GetComponentId(), power->GetIndex());
        const int32_t ground = NetOf(c.gateGround);
        ASSERT_NE(ground, 0) << c.gateGround;
        EXPECT_EQ(Component("U1")->GetPowerPinNetId("7"), ground);
        EXPECT_EQ(symbol->Pins().front()->GetNetIndex(), ground);
        if (!c.wireName.empty()) {
            EXPECT_EQ(NetOf("GND"), 0);
        }
    }
}

}  // namespace placing
}  // namespace
