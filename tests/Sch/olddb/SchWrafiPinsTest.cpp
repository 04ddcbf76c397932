// Older schematic database import: a symbol's pins out of its definition's lines and pin
// positions, and the completion or removal of components merged from single-gate types.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "cmn/attributes/Attr.h"
#include "etc/CmpPin.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace olddbpins {
namespace {

namespace fs = std::filesystem;

// Runs single steps of the importer SchMdIn directly and checks the symbols and components they
// leave. Lines of a definition first become pins through PinFromLine, positions still untaken are
// then served by AddRemainingPins, and AddSymbolGraphicsAndPins runs both on a whole picture.
// CompleteMergedParts is tried on components built by hand and once after a real conversion. The
// fixtures share one importer over records in memory and one log file. Log() closes that log, so a
// test reads it only after its import steps are done.
constexpr int32_t kMil = 2540;

// Expected places are written in mils and turned into design units here: AtMil(300, 0) is x = 300
// * 2540 = 762000. The product is an int32_t, which leaves room for coordinates up to about 845000
// mil.
AppPoint AtMil(int32_t x, int32_t y) {
    return AppPoint(x * kMil, y * kMil);
}

// Gives each test an importer on the design of NetsTest. The importer is built on *s.design, so it
// has to be made after the base SetUp and dropped before the base TearDown.
class OldDbPins : public schnets::NetsTest {
protected:
    void SetUp() override {
        NetsTest::SetUp();
        importer = std::make_unique<SchMdIn>(*s.design, std::make_unique<MemoryMdSource>());
        importer->environment.dbUnit = std::make_unique<Wraf_DBunit>();
        // A fatal failure here makes gtest skip the test body, while TearDown still runs. A test
        // can therefore count on an open log.
        ASSERT_TRUE(importer->log.Open(logPath_.string().c_str(), PagedReportWriter::kModeCreate,
                                       nullptr, true));
        // The tests search the log for whole sentences, so a message must not be broken over two
        // lines. The widest setting gives long messages the most room.
        importer->log.SetLineWidth(PagedReportWriter::kMaxWidth);
    }
    void TearDown() override {
        // The importer holds the log, so it goes before the log file is removed, and before the
        // base class takes down the design it was built on.
        importer.reset();
        fs::remove(logPath_);
        NetsTest::TearDown();
    }

    // Closes the log before reading it back, so that what was written is in the file. Nothing can
    // be logged afterwards, which is why tests call this last and keep the text when they search
    // it more than once. A file that cannot be opened gives an empty string.
    std::string Log() {
        importer->log.Close(false);
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Makes untaken positions in the order given. The order matters to the tests, because a pin's
    // number is the index of its position plus one.
    static std::vector<SchMdIn::PinPosition> Positions(const std::vector<AppPoint>& points) {
        std::vector<SchMdIn::PinPosition> positions;
        for (const AppPoint& p : points) {
            positions.push_back({p, false});
        }
        return positions;
    }

    std::unique_ptr<SchMdIn> importer;

private:
    // The process id keeps test processes running at the same time from writing to one file.
    // Within a process the tests run one after another and TearDown removes the file, so one name
    // is enough.
    fs::path logPath_ =
        fs::temp_directory_path() / ("olddb-pins-" + std::to_string(::getpid()) + ".log");
};

// What a pin should look like. The pin starts at origin and runs for length in the direction of
// rotation, given in tenths of a degree, and its far end lies on the pin position. For example,
// origin (0, 200) mil, length 200 mil and rotation 2700 end at (0, 0).
struct PinShape {
    AppPoint origin;
    int32_t length;
    int32_t rotation;
    int32_t number;
};

// The null check returns from this helper only, not from the calling test. A missing pin is thus
// reported once without being dereferenced, and the test goes on with its next line.
void ExpectPin(const Pin* pin, const PinShape& want) {
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetOrigin(), want.origin);
    EXPECT_EQ(pin->GetLength(), want.length);
    EXPECT_EQ(pin->GetRotation(), want.rotation);
    EXPECT_EQ(pin->GetPinNumber(), want.number);
}

TEST_F(OldDbPins, ALineEndingOnAPinPositionBecomesThePinPointingAtThatEnd) {
    struct Case {
        const char* what;
        AppPoint start, end;
        std::vector<AppPoint> positions;
        // False for lines that must give no pin; the expected shape is then left empty and not
        // looked at.
        bool made;
        PinShape pin;
    };
    // Positions are tried in list order, whichever end of the line they touch. In "first matching
    // of two" both ends match, and position 1 at (0, 0) wins, so the pin starts at the other end
    // (300, 0) and points left with 1800. In "second position" the first one touches nothing, so
    // the pin gets number 2. Only an end point of a horizontal or vertical line with some length
    // counts.
    const std::vector<Case> cases = {
        {"right end",
         AtMil(0, 0),
         AtMil(300, 0),
         {AtMil(300, 0)},
         true,
         {AtMil(0, 0), 300 * kMil, 0, 1}},
        {"left end",
         AtMil(0, 0),
         AtMil(300, 0),
         {AtMil(0, 0)},
         true,
         {AtMil(300, 0), 300 * kMil, 1800, 1}},
        {"top end",
         AtMil(0, 0),
         AtMil(0, 200),
         {AtMil(0, 200)},
         true,
         {AtMil(0, 0), 200 * kMil, 900, 1}},
        {"bottom end",
         AtMil(0, 200),
         AtMil(0, 0),
         {AtMil(0, 0)},
         true,
         {AtMil(0, 200), 200 * kMil, 2700, 1}},
        {"second position",
         AtMil(0, 0),
         AtMil(300, 0),
         {AtMil(50, 50), AtMil(300, 0)},
         true,
         {AtMil(0, 0), 300 * kMil, 0, 2}},
        {"first matching of two",
         AtMil(0, 0),
         AtMil(300, 0),
         {AtMil(0, 0), AtMil(300, 0)},
         true,
         {AtMil(300, 0), 300 * kMil, 1800, 1}},
        {"diagonal", AtMil(0, 0), AtMil(100, 100), {AtMil(100, 100)}, false, {}},
        {"no length", AtMil(10, 10), AtMil(10, 10), {AtMil(10, 10)}, false, {}},
        {"position mid-way", AtMil(0, 0), AtMil(300, 0), {AtMil(150, 0)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchLine line;
        line.SetPoints(c.start, c.end, kMil);
        std::vector<SchMdIn::PinPosition> positions = Positions(c.positions);
        std::unique_ptr<Pin> pin = importer->PinFromLine(line, positions);
        // Fatal on purpose: the branch below dereferences the pin whenever one was expected.
        ASSERT_EQ(pin != nullptr, c.made);
        if (c.made) {
            ExpectPin(pin.get(), c.pin);
            EXPECT_EQ(pin->GetShowDesignator(), 1);
            EXPECT_EQ(pin->GetShowName(), 1);
            // Making a pin marks its position as used, which keeps a second line or
            // AddRemainingPins from serving it again. Pin number 2, for instance, belongs to
            // positions[1].
            EXPECT_TRUE(positions[static_cast<size_t>(c.pin.number - 1)].taken);
        } else {
            // A refused line must leave the positions as they were, or they would end up without a
            // pin.
            for (const auto& p : positions) {
                EXPECT_FALSE(p.taken);
            }
        }
    }
}

TEST_F(OldDbPins, ATakenPositionIsPassedOverAndKeepsItsIndex) {
    SchLine line;
    line.SetPoints(AtMil(0, 0), AtMil(300, 0), kMil);
    std::vector<SchMdIn::PinPosition> positions = Positions({AtMil(300, 0), AtMil(0, 0)});
    // Position 0 at (300, 0) is out of play, so the line can match only position 1 at (0, 0). The
    // pin starts at (300, 0), points left and is number 2: skipping a position does not renumber
    // the ones after it.
    positions[0].taken = true;
    ExpectPin(importer->PinFromLine(line, positions).get(), {AtMil(300, 0), 300 * kMil, 1800, 2});
    // The call above took position 1 as well, so the same line now has no free position at either
    // end and gives no pin.
    EXPECT_EQ(importer->PinFromLine(line, positions), nullptr);
}

// The line first becomes one pin of 300 mil from (0, 0) to (300, 0), for position 1. Position 2 is
// left at that pin's origin, so the pin is cut at its middle (150, 0): it keeps its end and half
// the length, and a new pin of 150 mil runs back to (0, 0).
TEST_F(OldDbPins, PositionsAtBothEndsOfALineGiveTwoHalfPinsPointingOut) {
    Symbol symbol;
    SchLine line;
    line.SetPoints(AtMil(0, 0), AtMil(300, 0), kMil);
    std::vector<SchMdIn::PinPosition> positions = Positions({AtMil(300, 0), AtMil(0, 0)});
    std::unique_ptr<Pin> first = importer->PinFromLine(line, positions);
    ASSERT_NE(first, nullptr);
    // The pin has to be in the symbol before the next step, because AddRemainingPins looks for
    // pins to halve among the symbol's own.
    ASSERT_TRUE(symbol.AddPin(first.release()));
    int32_t count = 0;
    importer->AddRemainingPins(positions, symbol, 0, count);
    // Only the added pin is counted; the one that was shortened is not new.
    EXPECT_EQ(count, 1);
    ASSERT_EQ(symbol.Pins().size(), 2u);
    ExpectPin(symbol.Pins()[0], {AtMil(150, 0), 150 * kMil, 0, 1});
    ExpectPin(symbol.Pins()[1], {AtMil(150, 0), 150 * kMil, 1800, 2});
    EXPECT_EQ(symbol.Pins()[0]->GetEndPoint(), AtMil(300, 0));
    EXPECT_EQ(symbol.Pins()[1]->GetEndPoint(), AtMil(0, 0));
    EXPECT_TRUE(positions[1].taken);
}

TEST_F(OldDbPins, AnUntouchedPositionGetsAOneMilPinHiddenForAPowerSymbol) {
    // The same positions are served twice, with a new symbol each time, so that the power flag is
    // the only difference between the passes.
    for (const int32_t powerFlag : {0, 1}) {
        SCOPED_TRACE(powerFlag);
        Symbol symbol;
        // A pin already ends at the second position: it is not halved there.
        symbol.AddPin(new Pin(100 * kMil, AtMil(0, 0), 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        // The first two positions lie on the same spot. The taken one gets nothing; the other gets
        // its own pin of one mil, because the existing pin ends there and does not start there.
        std::vector<SchMdIn::PinPosition> positions =
            Positions({AtMil(100, 0), AtMil(100, 0), AtMil(500, 700)});
        positions[0].taken = true;
        // Starts above zero to show that the count is added to and not reset: 5 plus the two pins
        // made is 7.
        int32_t count = 5;
        importer->AddRemainingPins(positions, symbol, powerFlag, count);
        EXPECT_EQ(count, 7);
        ASSERT_EQ(symbol.Pins().size(), 3u);
        ExpectPin(symbol.Pins()[0], {AtMil(0, 0), 100 * kMil, 0, 1});
        ExpectPin(symbol.Pins()[1], {AtMil(100, 0), kMil, 0, 2});
        ExpectPin(symbol.Pins()[2], {AtMil(500, 700), kMil, 0, 3});
        EXPECT_EQ(symbol.Pins()[2]->GetShowDesignator(), powerFlag == 1 ? 0 : 1);
        EXPECT_EQ(symbol.Pins()[2]->GetShowName(), powerFlag == 1 ? 0 : 1);
    }
}

// A definition's picture and pin positions, in file units (a tenth of a mil before the
// import's factor of 10).
class OldDbSymbolPicture : public OldDbPins {
protected:
    // Lines on this layer either become pins or draw the body. On the other used layer a line can
    // still become a pin, but is not drawn when it does not.
    static constexpr int32_t kSymbolLayer = 11493;
    static constexpr int32_t kOtherUsedLayer = 11491;
    static constexpr int32_t kIgnoredLayer = 11494;

    // The base SetUp must run first, since it makes the importer whose layer map is filled here.
    // The map decides which items of a picture are converted at all, so it has to be ready before
    // a test converts the definition.
    void SetUp() override {
        OldDbPins::SetUp();
        importer->layerMap.Build({"NOTES"});
        importer->layerMap.ApplyDefaultUse();
        definition.name = "NAND";
        definition.package = std::make_unique<Wraf_PKG>();
        definition.picture = std::make_unique<Wraf_PIC>();
    }

    // Takes file units: 30 becomes 300 mil at scale 100. The order of the calls gives the pin
    // numbers.
    void Position(double x, double y) {
        auto position = std::make_unique<Wraf_Pnl>();
        position->point = {x, y};
        definition.package->pinLocations.push_back(std::move(position));
    }
    // Adds an item to the picture and returns it for the test to fill in. The reference is taken
    // before the pointer is moved away, and it stays good when the list grows, because the item
    // itself lives on the heap.
    template <class T>
    T& Item(int32_t layer) {
        auto item = std::make_unique<T>();
        item->layer = layer;
        T& made = *item;
        definition.picture->items.push_back(std::move(item));
        return made;
    }
    // A polyline of n points stands for n - 1 segments, each of which is drawn as a line of its
    // own.
    void Polyline(int32_t layer, std::vector<WrafPoint> points) {
        auto& line = Item<Wraf_L>(layer);
        line.points = std::move(points);
        line.width = 1.0;
    }
    int32_t CountKind(const Symbol& symbol, int32_t kind) {
        return static_cast<int32_t>(
            std::count_if(symbol.Graphics().begin(), symbol.Graphics().end(),
                          [&](const DrawObj* g) { return g->GetKind() == kind; }));
    }

    Wraf_COMP_DEF definition;
};

TEST_F(OldDbSymbolPicture, LinesOnPinPositionsBecomePinsAndOnlyTheSymbolLayerDrawsTheBody) {
    Position(30, 0);   // reached by a line on the symbol layer
    Position(50, 50);  // reached by nothing
    Position(80, 0);   // reached by a line on another used layer
    Polyline(kSymbolLayer, {{0, 0}, {30, 0}});
    Polyline(kSymbolLayer, {{0, 10}, {20, 10}, {20, 20}});
    Polyline(kOtherUsedLayer, {{70, 0}, {80, 0}});
    Polyline(kOtherUsedLayer, {{0, 40}, {10, 40}});
    auto& box = Item<Wraf_R>(kSymbolLayer);
    box.second = {10, 10};
    auto& filled = Item<Wraf_Fr>(kSymbolLayer);
    filled.first = {40, 40};
    filled.second = {45, 48};
    auto& text = Item<Wraf_T>(kOtherUsedLayer);
    text.text = "NAND";
    text.settings.size = 10;
    auto& circle = Item<Wraf_C>(kOtherUsedLayer);
    circle.radius = 5;
    auto& ignored = Item<Wraf_T>(kIgnoredLayer);
    ignored.text = "IGNORED";
    ignored.settings.size = 10;

    Symbol symbol;
    // The last two arguments are the scale in percent and the power flag. The type name "7400"
    // differs from the definition's name, and the log messages give both.
    importer->AddSymbolGraphicsAndPins(definition, "7400", symbol, 100, 0);

    ASSERT_EQ(symbol.Pins().size(), 3u);
    // Pins made from lines come first, in the order of the lines, and the filled-in ones follow.
    // That is why numbers 1 and 3 stand before number 2 here.
    ExpectPin(symbol.Pins()[0], {AtMil(0, 0), 300 * kMil, 0, 1});
    ExpectPin(symbol.Pins()[1], {AtMil(700, 0), 100 * kMil, 0, 3});
    ExpectPin(symbol.Pins()[2], {AtMil(500, 500), kMil, 0, 2});
    EXPECT_EQ(symbol.Pins()[0]->GetShowDesignator(), 1);
    // Two segments, four sides, the filled box and the text; the circle and the line off the
    // symbol layer are not drawn, the text on an ignored layer is not converted.
    EXPECT_EQ(symbol.Graphics().size(), 8u);
    EXPECT_EQ(CountKind(symbol, ObjKind::kLine), 6);
    EXPECT_EQ(CountKind(symbol, ObjKind::kPoly), 1);
    EXPECT_EQ(CountKind(symbol, ObjKind::kText), 1);
    for (const DrawObj* graphic : symbol.Graphics()) {
        EXPECT_EQ(graphic->GetNetIndex(), 0);
        EXPECT_EQ(graphic->GetLayer(), 1);
    }
    // Three positions gave three pins, so the message about a shortfall must not appear.
    EXPECT_EQ(Log().find("pin position"), std::string::npos);
}

TEST_F(OldDbSymbolPicture, TheInstanceScaleAppliesAndAPowerSymbolHidesItsPins) {
    Position(30, 0);
    Position(1e30, 0);  // no coordinate holds it: no pin can be made there
    Polyline(kSymbolLayer, {{0, 0}, {30, 0}});
    Symbol symbol;
    importer->AddSymbolGraphicsAndPins(definition, "7400", symbol, 200, 1);
    ASSERT_EQ(symbol.Pins().size(), 1u);
    // 30 file units are 300 mil, and the scale of 200 percent makes the pin 600 mil long.
    ExpectPin(symbol.Pins()[0], {AtMil(0, 0), 600 * kMil, 0, 1});
    EXPECT_EQ(symbol.Pins()[0]->GetShowDesignator(), 0);
    EXPECT_EQ(symbol.Pins()[0]->GetShowName(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("1 pin(s) were made for the 2 pin position(s) of definition NAND (type "
                       "7400)."),
              std::string::npos)
        << log;
}

// Components merged from single-gate types: each part of a component is a sheet's gate, the
// part's text tells that it was placed.
class OldDbMergedParts : public OldDbPins {
protected:
    struct PinSpec {
        const char* designator;
        const char* name;
        // The part the pin belongs to, counted from 1, or -1 for a pin common to all parts.
        int32_t part;
        int32_t symbolPin;
    };

    // Builds a component of the given number of parts, but places symbols only for placedParts;
    // the others are the parts missing from the sheets. The component must be in the manager
    // before its symbols are inserted, as they refer to it by index. Failures are reported through
    // gtest, and a null result means that the component was not added.
    CmpInst* Component(const char* ref, const char* type, int32_t parts,
                       const std::vector<int32_t>& placedParts, const std::vector<PinSpec>& pins,
                       bool homogeneous = false) {
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(mgr->FindFreeComponentId()));
        c->SetName(ref);
        c->SetOriginalName(type);
        c->SetHomogeneous(homogeneous);
        c->ResizePartTexts(parts, true, false, false);
        for (const PinSpec& p : pins) {
            auto* pin = new CmpPin();
            pin->SetDesignator(p.designator);
            pin->SetPinName(p.name);
            pin->SetPartNumber(p.part);
            pin->SetSymbolPinNumber(p.symbolPin);
            // Pins of a single part get a nonzero equivalence, so that a test can see it cleared
            // when the pin becomes common.
            pin->gateEquivalence = p.part == -1 ? 0 : 3;
            c->AddPin(pin);
        }
        c->AttachPattern("DIP14", c->GetPinCount());
        CmpInst* component = c.get();
        if (!mgr->AddComponent(c.release(), false, false, nullptr, false)) {
            ADD_FAILURE() << ref;
            return nullptr;
        }
        for (const int32_t part : placedParts) {
            // The text holds the type and the part, such as "LS00-1". It marks the part as placed,
            // and after a copy it shows which component the part came from.
            component->SetPartText((std::string(type) + "-" + std::to_string(part)).c_str(), part,
                                   0);
            auto symbol = std::make_unique<Symbol>(component->GetIndex());
            symbol->SetLayer(1);
            symbol->SetPartNumber(part);
            symbol->SetRefDes(parts > 1 ? MakePartRef(ref, part, true).c_str() : ref);
            symbol->AddPin(new Pin(100 * kMil, NetsTest::Mil(part * 1000, 0), 0, 1, 0, 0, 0, 0, 1,
                                   1, nullptr, nullptr));
            // Texts at the origin would lie outside the sheet.
            for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
                if (Attr* a = symbol->FindAttribute(id)) {
                    a->SetLocation(NetsTest::Mil(part * 1000, 200));
                }
            }
            symbol->UpdateBounds();
            // The symbol stays owned here until the insertion has succeeded. On failure it is
            // destroyed on return; on success release() keeps it from being deleted twice.
            if (!mgr->InsertObject(symbol.get())) {
                ADD_FAILURE() << ref << " part " << part << ": " << mgr->lastError;
                return component;
            }
            symbol.release();
        }
        return component;
    }

    // The component must exist, as the lookup is not checked. The tests make sure of that with a
    // fatal check first.
    std::string PartText(const char* ref, int32_t part) {
        char text[64] = {};
        mgr->FindComponentByName(ref)->GetPartText(part, 0, text, sizeof text);
        return text;
    }
};

TEST_F(OldDbMergedParts, AComponentWhosePartsNoSheetHasIsRemovedWithItsSymbols) {
    Component("U1", "7400", 3, {1}, {{"1", "A", 1, 1}, {"7", "GND", 1, 2}});
    // A component with all its parts placed, to show that completion leaves such a one alone.
    Component("R1", "RES", 1, {1}, {{"1", "1", 1, 1}}, true);
    importer->CompleteMergedParts();
    EXPECT_EQ(mgr->FindComponentByName("U1"), nullptr);
    EXPECT_EQ(mgr->FindSymbol("U1:A"), nullptr);
    EXPECT_NE(mgr->FindComponentByName("R1"), nullptr);
    EXPECT_NE(mgr->FindSymbol("R1"), nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("Type 7400: part(s) B,C are on no sheet, so component U1 is removed"),
              std::string::npos)
        << log;
    EXPECT_EQ(importer->warningCount, 1);
}

// U1 has part 1 and U2 has part 2, and the types differ only in case, so each can supply what the
// other lacks. Each ends with pins 1, 4 and 7. Pin 7 has the same name and symbol pin on both
// sides, so it is merged and not taken for a clash.
TEST_F(OldDbMergedParts, MissingPartsAreCopiedFromAComponentOfTheSameTypeInAnyCase) {
    CmpInst* u1 = Component("U1", "LS00", 2, {1}, {{"1", "A", 1, 1}, {"7", "GND", 1, 2}});
    CmpInst* u2 = Component("U2", "ls00", 2, {2}, {{"4", "B", 2, 1}, {"7", "GND", 2, 2}});
    importer->CompleteMergedParts();
    ASSERT_EQ(mgr->FindComponentByName("U1"), u1);
    ASSERT_EQ(mgr->FindComponentByName("U2"), u2);
    EXPECT_EQ(PartText("U1", 2), "ls00-2");
    EXPECT_EQ(PartText("U2", 1), "LS00-1");
    for (CmpInst* c : {u1, u2}) {
        SCOPED_TRACE(c->GetNameString());
        EXPECT_EQ(c->GetPinCount(), 3);
        ASSERT_NE(c->FindPin("1"), nullptr);
        ASSERT_NE(c->FindPin("4"), nullptr);
        EXPECT_EQ(c->FindPin("1")->partNumber, 1);
        EXPECT_EQ(c->FindPin("4")->partNumber, 2);
        // The pin both parts have is common to all parts now, without equivalences.
        const CmpPin* ground = c->FindPin("7");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->partNumber, -1);
        EXPECT_EQ(ground->gateEquivalence, 0);
        EXPECT_EQ(ground->pinEquivalence, 0);
        EXPECT_EQ(c->GetAttachedPatternNameString(), "DIP14");
        // The pattern started with two pads, one per pin, and must grow with the added pin.
        EXPECT_EQ(c->GetPadCount(), 3);
    }
    EXPECT_EQ(Log().find("Type"), std::string::npos);
}

// U1 lacks part 3 and U2 lacks part 2. Copying adds only the missing part's own pin, 9 or 4, so
// both end with the four pins 1, 4, 7 and 9, and pin 7 is not doubled.
TEST_F(OldDbMergedParts, APinCommonToAllPartsOnBothSidesIsNoClashWhenAPartIsCopied) {
    CmpInst* u1 = Component("U1", "7400", 3, {1, 2},
                            {{"1", "A", 1, 1}, {"4", "B", 2, 1}, {"7", "GND", -1, 2}});
    CmpInst* u2 = Component("U2", "7400", 3, {1, 3},
                            {{"1", "A", 1, 1}, {"9", "C", 3, 1}, {"7", "GND", -1, 2}});
    importer->CompleteMergedParts();
    ASSERT_EQ(mgr->FindComponentByName("U1"), u1);
    ASSERT_EQ(mgr->FindComponentByName("U2"), u2);
    EXPECT_EQ(PartText("U1", 3), "7400-3");
    EXPECT_EQ(PartText("U2", 2), "7400-2");
    for (CmpInst* c : {u1, u2}) {
        SCOPED_TRACE(c->GetNameString());
        EXPECT_EQ(c->GetPinCount(), 4);
        ASSERT_NE(c->FindPin("7"), nullptr);
        EXPECT_EQ(c->FindPin("7")->partNumber, -1);
    }
    EXPECT_EQ(Log().find("clashes"), std::string::npos);
}

TEST_F(OldDbMergedParts, APinThatClashesStopsTheCopyAndTheComponentGoes) {
    Component("U1", "7400", 2, {1}, {{"1", "A", 1, 1}});
    // Pin 1 is already on part 1 of U1 under the name A. The same designator under another name
    // cannot be a common pin, unlike GND in the tests above, so the part cannot be copied.
    Component("U2", "7400", 2, {2}, {{"1", "OTHER", 2, 1}});
    importer->CompleteMergedParts();
    EXPECT_EQ(mgr->FindComponentByName("U1"), nullptr);
    // With U1 gone, no component has U2's first part either.
    EXPECT_EQ(mgr->FindComponentByName("U2"), nullptr);
    const std::string log = Log();
    EXPECT_NE(log.find("Pin 1 of part 2 of type 7400 clashes"), std::string::npos) << log;
    EXPECT_NE(log.find("part(s) B are on no sheet, so component U1"), std::string::npos) << log;
    EXPECT_NE(log.find("part(s) A are on no sheet, so component U2"), std::string::npos) << log;
}

TEST_F(OldDbMergedParts, ASingleGateTypeMergedIntoAThreePartTargetAloneGoesAfterTheFile) {
    SchMdMergeEntry entry;
    entry.oldName = "7400A";
    entry.target = "7400";
    entry.partCount = 3;
    entry.index = 1;
    // Entries are looked up by the bucket of the old name, so one put into another bucket would
    // not be found.
    importer->mergeTable[static_cast<size_t>(SchMdIn::MergeBucketOf("7400A"))].push_back(entry);
    importer->BuildLayerMap(Wraf_Lyrstr());
    auto definition = std::make_unique<HashedWraf_COMP_DEF>();
    definition->name = "7400A";
    definition->pinDef = std::make_unique<Wraf_PIN_DEF>();
    definition->package = std::make_unique<Wraf_PKG>();
    auto part = std::make_unique<Wraf_Sd>();
    part->name = "A";
    for (const char* designator : {"1", "2"}) {
        auto pin = std::make_unique<Wraf_P>();
        pin->name = std::string("P") + designator;
        definition->pinDef->pins.emplace_back(std::move(pin));
        part->pinNames.emplace_back(designator);
        auto at = std::make_unique<Wraf_Pnl>();
        at->point = {0, designator[0] == '1' ? 0.0 : 10.0};
        definition->package->pinLocations.emplace_back(std::move(at));
    }
    definition->package->sections.emplace_back(std::move(part));
    importer->definitions.Insert(definition.release());
    // The cast holds because SetUp gave the importer a MemoryMdSource.
    auto& source = static_cast<MemoryMdSource&>(*importer->source);
    source.instanceNames = {"U1"};
    source.instance = [](const std::string&, Wraf_I& record) {
        // In an instance record, name is the definition and typeName is the component's
        // designator.
        record.name = "7400A";
        record.typeName = "U1";
        record.gates = std::make_unique<Wraf_ASG>();
        record.gates->name = "A";
        record.gates->designator = std::make_unique<Wraf_Rd>();
        record.gates->designator->name = "U1";
        record.attributes = std::make_unique<Wraf_ATR>();
        auto place = std::make_unique<Wraf_Pl>();
        place->point = {300, 300};
        record.attributes->settings.emplace_back(std::move(place));
        return 0;
    };
    // The conversion itself succeeds and keeps U1 with one part of three, since a later instance
    // could still bring the others. Only the completion after the file can tell that B and C never
    // came.
    ASSERT_EQ(importer->ConvertInstances(), 0);
    ASSERT_NE(mgr->FindComponentByName("U1"), nullptr);

    importer->CompleteMergedParts();
    EXPECT_EQ(mgr->FindComponentByName("U1"), nullptr);
    EXPECT_EQ(mgr->CountComponents(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Type 7400: part(s) B,C are on no sheet, so component U1 is removed"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace olddbpins
