// Older schematic database import: a symbol's pins out of its definition's lines and pin
// positions, and the completion or removal of components merged from single-gate types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "cmn/attributes/Attr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "etc/CmpPin.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kMil = 2540;

AppPoint Mil(int32_t x, int32_t y) { return AppPoint(x * kMil, y * kMil); }

class OldDbPins : public schnets::NetsTest {
protected:
    void SetUp() override {
        NetsTest::SetUp();
        importer = std::make_unique<SchMdIn>(*s.design, std::make_unique<MemoryMdSource>());
        importer->environment.dbUnit = std::make_unique<Wraf_DBunit>();
        ASSERT_TRUE(importer->log.Open(logPath_.string().c_str(), PagedReportWriter::kModeCreate,
                                       nullptr, true));
    }
    void TearDown() override {
        importer.reset();
        fs::remove(logPath_);
        NetsTest::TearDown();
    }

    std::string Log() {
        importer->log.Close(false);
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<SchMdIn::PinPosition> Positions(const std::vector<AppPoint>& points) {
        std::vector<SchMdIn::PinPosition> positions;
        for (const AppPoint& p : points) {
            positions.push_back({p, false});
        }
        return positions;
    }

    std::unique_ptr<SchMdIn> importer;

private:
    fs::path logPath_ =
        fs::temp_directory_path() / ("olddb-pins-" + std::to_string(::getpid()) + ".log");
};

struct PinShape {
    AppPoint origin;
    int32_t length;
    int32_t rotation;
    int32_t number;
};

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
        bool made;
        PinShape pin;
    };
    const std::vector<Case> cases = {
        {"right end", Mil(0, 0), Mil(300, 0), {Mil(300, 0)}, true, {Mil(0, 0), 300 * kMil, 0, 1}},
        {"left end", Mil(0, 0), Mil(300, 0), {Mil(0, 0)}, true, {Mil(300, 0), 300 * kMil, 1800, 1}},
        {"top end", Mil(0, 0), Mil(0, 200), {Mil(0, 200)}, true, {Mil(0, 0), 200 * kMil, 900, 1}},
        {"bottom end", Mil(0, 200), Mil(0, 0), {Mil(0, 0)}, true, {Mil(0, 200), 200 * kMil, 2700, 1}},
        {"second position", Mil(0, 0), Mil(300, 0), {Mil(50, 50), Mil(300, 0)}, true,
         {Mil(0, 0), 300 * kMil, 0, 2}},
        {"first matching of two", Mil(0, 0), Mil(300, 0), {Mil(0, 0), Mil(300, 0)}, true,
         {Mil(300, 0), 300 * kMil, 1800, 1}},
        {"diagonal", Mil(0, 0), Mil(100, 100), {Mil(100, 100)}, false, {}},
        {"no length", Mil(10, 10), Mil(10, 10), {Mil(10, 10)}, false, {}},
        {"position mid-way", Mil(0, 0), Mil(300, 0), {Mil(150, 0)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchLine line;
        line.SetPoints(c.start, c.end, kMil);
        std::vector<SchMdIn::PinPosition> positions = Positions(c.positions);
        std::unique_ptr<Pin> pin = importer->PinFromLine(line, positions);
        ASSERT_EQ(pin != nullptr, c.made);
        if (c.made) {
            ExpectPin(pin.get(), c.pin);
            EXPECT_EQ(pin->GetShowDesignator(), 1);
            EXPECT_EQ(pin->GetShowName(), 1);
            EXPECT_TRUE(positions[static_cast<size_t>(c.pin.number - 1)].taken);
        } else {
            for (const auto& p : positions) {
                EXPECT_FALSE(p.taken);
            }
        }
    }
}

TEST_F(OldDbPins, ATakenPositionIsPassedOverAndKeepsItsIndex) {
    SchLine line;
    line.SetPoints(Mil(0, 0), Mil(300, 0), kMil);
    std::vector<SchMdIn::PinPosition> positions = Positions({Mil(300, 0), Mil(0, 0)});
    positions[0].taken = true;
    ExpectPin(importer->PinFromLine(line, positions).get(), {Mil(300, 0), 300 * kMil, 1800, 2});
    EXPECT_EQ(importer->PinFromLine(line, positions), nullptr);
}

TEST_F(OldDbPins, PositionsAtBothEndsOfALineGiveTwoHalfPinsPointingOut) {
    Symbol symbol;
    SchLine line;
    line.SetPoints(Mil(0, 0), Mil(300, 0), kMil);
    std::vector<SchMdIn::PinPosition> positions = Positions({Mil(300, 0), Mil(0, 0)});
    std::unique_ptr<Pin> first = importer->PinFromLine(line, positions);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(symbol.AddPin(first.release()));
    int32_t count = 0;
    importer->AddRemainingPins(positions, symbol, 0, count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(symbol.Pins().size(), 2u);
    ExpectPin(symbol.Pins()[0], {Mil(150, 0), 150 * kMil, 0, 1});
    ExpectPin(symbol.Pins()[1], {Mil(150, 0), 150 * kMil, 1800, 2});
    EXPECT_EQ(symbol.Pins()[0]->GetEndPoint(), Mil(300, 0));
    EXPECT_EQ(symbol.Pins()[1]->GetEndPoint(), Mil(0, 0));
    EXPECT_TRUE(positions[1].taken);
}

TEST_F(OldDbPins, AnUntouchedPositionGetsAOneMilPinHiddenForAPowerSymbol) {
    for (const int32_t powerFlag : {0, 1}) {
        SCOPED_TRACE(powerFlag);
        Symbol symbol;
        // A pin already ends at the second position: it is not halved there.
        symbol.AddPin(new Pin(100 * kMil, Mil(0, 0), 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        std::vector<SchMdIn::PinPosition> positions =
            Positions({Mil(100, 0), Mil(100, 0), Mil(500, 700)});
        positions[0].taken = true;
        int32_t count = 5;
        importer->AddRemainingPins(positions, symbol, powerFlag, count);
        EXPECT_EQ(count, 7);
        ASSERT_EQ(symbol.Pins().size(), 3u);
        ExpectPin(symbol.Pins()[0], {Mil(0, 0), 100 * kMil, 0, 1});
        ExpectPin(symbol.Pins()[1], {Mil(100, 0), kMil, 0, 2});
        ExpectPin(symbol.Pins()[2], {Mil(500, 700), kMil, 0, 3});
        EXPECT_EQ(symbol.Pins()[2]->GetShowDesignator(), powerFlag == 1 ? 0 : 1);
        EXPECT_EQ(symbol.Pins()[2]->GetShowName(), powerFlag == 1 ? 0 : 1);
    }
}

// Components merged from single-gate types: each part of a component is a sheet's gate, the
// part's text tells that it was placed.
class OldDbMergedParts : public OldDbPins {
protected:
    struct PinSpec {
        const char* designator;
        const char* name;
        int32_t part;
        int32_t symbolPin;
    };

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
            pin->gateEquivalence = 3;
            c->AddPin(pin);
        }
        c->AttachPattern("DIP14", c->GetPinCount());
        CmpInst* component = c.get();
        if (!mgr->AddComponent(c.release(), false, false, nullptr, false)) {
            ADD_FAILURE() << ref;
            return nullptr;
        }
        for (const int32_t part : placedParts) {
            component->SetPartText((std::string(type) + "-" + std::to_string(part)).c_str(),
                                   part, 0);
            auto symbol = std::make_unique<Symbol>(component->GetIndex());
            symbol->SetLayer(1);
            symbol->SetPartNumber(part);
            symbol->SetRefDes(parts > 1 ? MakePartRef(ref, part, true).c_str() : ref);
            symbol->AddPin(new Pin(100 * kMil, NetsTest::Mil(part * 1000, 0), 0, 1, 0, 0, 0, 0, 1, 1,
                                   nullptr, nullptr));
            // Texts at the origin would lie outside the sheet.
            for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
                if (Attr* a = symbol->FindAttribute(id)) {
                    a->SetLocation(NetsTest::Mil(part * 1000, 200));
                }
            }
            symbol->UpdateBounds();
            if (!mgr->InsertObject(symbol.get())) {
                ADD_FAILURE() << ref << " part " << part << ": " << mgr->lastError;
                return component;
            }
            symbol.release();
        }
        return component;
    }

    std::string PartText(const char* ref, int32_t part) {
        char text[64] = {};
        mgr->FindComponentByName(ref)->GetPartText(part, 0, text, sizeof text);
        return text;
    }
};

TEST_F(OldDbMergedParts, AComponentWhosePartsNoSheetHasIsRemovedWithItsSymbols) {
    Component("U1", "7400", 3, {1}, {{"1", "A", 1, 1}, {"7", "GND", 1, 2}});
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
        EXPECT_EQ(c->GetPadCount(), 3);
    }
    EXPECT_EQ(Log().find("Type"), std::string::npos);
}

TEST_F(OldDbMergedParts, APinThatClashesStopsTheCopyAndTheComponentGoes) {
    Component("U1", "7400", 2, {1}, {{"1", "A", 1, 1}});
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

}  // namespace
