// Drill symbols: the 72 shapes and their drawing, the search of a hole's symbol, the check of
// used holes, the display configurations and section 800 of binary boards.
#include "Pcb/drill/DrlSyMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/drill/DrillSym.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// A port that logs what it is asked to draw, in world units.
class WorldLogPort : public APort {
public:
    WorldLogPort() : APort(&window_, APort::kKindWindow) { test::MapHundredUnitsPerPixel(*this); }
    // The colour is logged in decimal, so expected strings have to be written that way too. The
    // style is not logged.
    bool SelectPen(int32_t style, int32_t width, plat::Colour colour) override {
        log.push_back("pen " + std::to_string(width) + " " + std::to_string(colour));
        return true;
    }
    void MoveToPoint(const AppPoint& p) override { log.push_back("move " + Text(p)); }
    void LineToPoint(const AppPoint& p) override { log.push_back("line " + Text(p)); }
    // Logged without coordinates, unlike DrawArcAt, so a test can see that an arc was drawn this
    // way but not where.
    void DrawArc(const AppArc& arc) override { log.push_back("arc"); }
    void DrawArcAt(const AppPoint& c, int32_t r, int32_t, int32_t) override {
        log.push_back("arc " + Text(c) + " " + std::to_string(r));
    }
    int32_t DrawText(const char* text, const GenRect&, int32_t, bool, int32_t) override {
        log.push_back(std::string("text ") + text);
        return 1;
    }
    static std::string Text(const AppPoint& p) {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
    std::vector<std::string> log;

private:
    test::RecordingWindow window_;
};

// Gives each test a fresh board and points both the screen and the print display manager at one
// member. The old globals are saved by the initialisers of the private members, before the
// constructor's body replaces them, and put back before display is destroyed.
class DrillSymTest : public testing::Test {
protected:
    DrillSymTest() {
        TheDisplayMgr = &display;
        ThePrintDisplayMgr = &display;
    }
    ~DrillSymTest() override {
        TheDisplayMgr = previousDisplay_;
        ThePrintDisplayMgr = previousPrint_;
    }
    DrillSymMgr& Mgr() { return *board.design.GetDrillSymMgr(); }

    // Section 800 as the manager writes it.
    std::vector<uint8_t> Section() {
        test::MemoryRecordStream s;
        // EXPECT is needed here: ASSERT works only in functions that return void.
        EXPECT_TRUE(s.OpenWrite());
        EXPECT_TRUE(Mgr().Write(&s));
        EXPECT_TRUE(s.Close());
        return s.Bytes();
    }
    // Reads into this board's manager, on top of the symbols it already holds. False means that
    // either the stream would not open or Read refused the content.
    bool ReadSection(const std::vector<uint8_t>& bytes) {
        test::MemoryRecordStream s;
        return s.OpenRead(bytes) && Mgr().Read(&s);
    }

    boardtest::Board board;
    DisplayMgr display;

private:
    DisplayMgr* previousDisplay_ = TheDisplayMgr;
    DisplayMgr* previousPrint_ = ThePrintDisplayMgr;
};

// A hole size of 0 marks a symbol that has no hole yet. Plated is the default, so tests that read
// a symbol from a section store 0 there to see a change.
TEST_F(DrillSymTest, ANewBoardHasSeventyTwoUnassignedPlatedSymbols) {
    ASSERT_EQ(Mgr().GetCount(), DrillSymbol::kSymbolCount);
    for (int32_t i = 0; i < DrillSymbol::kSymbolCount; ++i) {
        const DrillSymbol* symbol = Mgr().GetSymbol(i);
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->GetIndex(), i);
        EXPECT_EQ(symbol->holeSize, 0);
        EXPECT_EQ(symbol->plated, 1);
        EXPECT_FALSE(symbol->GetNameString().empty()) << i;
    }
}

TEST_F(DrillSymTest, LettersSkipTheCapitalsTXYAndTheSmallX) {
    // Index 23 is the last drawn figure and has no letter; letters start at 24.
    EXPECT_EQ(DrillSymbolLetter(23), 0);
    EXPECT_EQ(DrillSymbolLetter(24), 'A');
    EXPECT_EQ(DrillSymbolLetter(42), 'S');
    EXPECT_EQ(DrillSymbolLetter(43), 'U');
    EXPECT_EQ(DrillSymbolLetter(45), 'W');
    EXPECT_EQ(DrillSymbolLetter(46), 'Z');
    EXPECT_EQ(DrillSymbolLetter(47), 'a');
    EXPECT_EQ(DrillSymbolLetter(69), 'w');
    EXPECT_EQ(DrillSymbolLetter(70), 'y');
    EXPECT_EQ(DrillSymbolLetter(71), 'z');
    int letters = 0;
    for (int32_t i = 0; i < DrillSymbol::kSymbolCount; ++i) {
        const char c = DrillSymbolLetter(i);
        letters += c != 0 ? 1 : 0;
        EXPECT_TRUE(c != 'T' && c != 'X' && c != 'Y' && c != 'x');
    }
    // Both alphabets have 52 letters, and leaving out T, X, Y and x makes 48, which exactly fills
    // the indexes 24 to 71.
    EXPECT_EQ(letters, 48);
    // Name ids do not rise with the index: symbol 46 has a higher id than symbol 70. An id
    // therefore cannot be had by adding the index to a base.
    EXPECT_EQ(DrillSymbolNameId(46), 16051u);
    EXPECT_EQ(DrillSymbolNameId(70), 16024u);
}

TEST_F(DrillSymTest, ShapesOfTheOutlinedPlusesAndTheCircle) {
    const AppPoint c(1000, 2000);
    DrillSymbolShape shape;
    using Path = std::vector<AppPoint>;
    // Size 200 reaches 100 to each side of the centre. The horizontal stroke comes first, then the
    // vertical one from top to bottom; the comparison depends on this order and direction.
    const std::vector<Path> plus = {{{900, 2000}, {1100, 2000}}, {{1000, 2100}, {1000, 1900}}};

    ASSERT_TRUE(DescribeDrillSymbol(12, c, 200, shape));  // square
    ASSERT_EQ(shape.paths.size(), 3u);
    // The outline is the first path, and a closed one repeats its first point, so four corners
    // take five points.
    EXPECT_EQ(shape.paths[0],
              (Path{{900, 1900}, {900, 2100}, {1100, 2100}, {1100, 1900}, {900, 1900}}));
    EXPECT_EQ(std::vector<Path>(shape.paths.begin() + 1, shape.paths.end()), plus);

    ASSERT_TRUE(DescribeDrillSymbol(11, c, 200, shape));  // diamond
    ASSERT_EQ(shape.paths.size(), 3u);
    EXPECT_EQ(shape.paths[0],
              (Path{{1000, 2100}, {1100, 2000}, {1000, 1900}, {900, 2000}, {1000, 2100}}));
    EXPECT_EQ(std::vector<Path>(shape.paths.begin() + 1, shape.paths.end()), plus);

    // The circle is not a path: it is reported through the flag and the radius. The same shape
    // object is used for every call, so the outline of the diamond must be gone from the paths.
    ASSERT_TRUE(DescribeDrillSymbol(20, c, 200, shape));
    EXPECT_TRUE(shape.circle);
    EXPECT_EQ(shape.radius, 100);
    EXPECT_EQ(shape.paths, plus);

    // The 45-degree figures use d * 0.7071067814, truncated: 70 for d = 100.
    ASSERT_TRUE(DescribeDrillSymbol(19, c, 200, shape));
    // Only this figure's own truncated offset appears: 100 * 0.7071 = 70.71 becomes 70, giving x =
    // 930 and 1070 and y = 2070.
    EXPECT_EQ(shape.paths, (std::vector<Path>{{{930, 2070}, {1000, 2000}, {1070, 2070}}}));

    ASSERT_TRUE(DescribeDrillSymbol(24, c, 200, shape));
    EXPECT_EQ(shape.letter, 'A');
    EXPECT_TRUE(shape.paths.empty());
}

TEST_F(DrillSymTest, SizeOneCollapsesEveryShapeToItsCentre) {
    const AppPoint c(-5, 7);
    // Half of size 1 is 0 in whole numbers, so every offset vanishes. The loop stops at the first
    // letter because letters have no paths to look at.
    for (int32_t i = 0; i < DrillSymbol::kFirstLetter; ++i) {
        DrillSymbolShape shape;
        ASSERT_TRUE(DescribeDrillSymbol(i, c, 1, shape));
        EXPECT_EQ(shape.radius, 0);
        for (const auto& path : shape.paths) {
            for (const AppPoint& p : path) {
                EXPECT_EQ(p, c) << "index " << i;
            }
        }
    }
    // Size 3: d = 1 and t = 0, so the small V of index 9 is a point while its outline is not.
    DrillSymbolShape shape;
    ASSERT_TRUE(DescribeDrillSymbol(9, c, 3, shape));
    EXPECT_EQ(shape.paths[1], (std::vector<AppPoint>{c, c, c}));
    EXPECT_NE(shape.paths[0][0], c);
}

TEST_F(DrillSymTest, AnIndexOutsideTheTableDrawsNothing) {
    test::AssertRecorder asserts;
    DrillSymbolShape shape;
    // 72 is one past the last symbol and -1 one before the first. Both are refused with a false
    // result, and an assert is raised as well.
    EXPECT_FALSE(DescribeDrillSymbol(72, AppPoint(0, 0), 100, shape));
    EXPECT_FALSE(DescribeDrillSymbol(-1, AppPoint(0, 0), 100, shape));
    EXPECT_TRUE(asserts.Raised("Pcb/DrillSym"));
}

TEST_F(DrillSymTest, DrawingSelectsAFiveUnitPenInTheColour) {
    WorldLogPort port;
    // Draw is given no port; it uses the current one, which this object sets to the logging port
    // for the rest of the test.
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    Mgr().GetSymbol(0)->Draw(AppPoint(0, 0), 100, 0x123456);
    // Symbol 0 is the bare plus. Size 100 gives strokes from -50 to 50, and 1193046 is 0x123456 in
    // decimal.
    const std::vector<std::string> expected = {"pen 5 1193046", "move -50,0", "line 50,0",
                                               "move 0,50",     "line 0,-50"};
    EXPECT_EQ(port.log, expected);
}

TEST_F(DrillSymTest, ALetterDrawsWithoutChangingTheDesign) {
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    WorldLogPort port;
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    // Drawing text needs a style. The count is taken beforehand to show that no style is left
    // behind in the design by the drawing.
    const int32_t styles = board.design.GetTextStyles().GetCount();
    board.design.SetModifiedFlag(false);
    board.design.changed = 0;
    test::AssertRecorder asserts;
    Mgr().GetSymbol(24)->Draw(AppPoint(0, 0), Mil(50), 0xFF);
    ASSERT_FALSE(port.log.empty());
    // Other entries, such as pens, may come before the text, so the last one is checked and not
    // the whole log.
    EXPECT_EQ(port.log.back(), "text A");
    EXPECT_EQ(board.design.GetTextStyles().GetCount(), styles);
    EXPECT_FALSE(board.design.IsModified());
    EXPECT_EQ(board.design.changed, 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(DrillSymTest, MatchingIsExactAndTheLowerIndexWins) {
    // A hole of 30.01 mil must not be taken for one of 30 mil: there is no tolerance in the
    // search.
    Mgr().SetSymbolHole(5, Mil(30.01), 1);
    EXPECT_EQ(Mgr().FindSymbol(Mil(30), 1), nullptr);
    EXPECT_EQ(Mgr().OrdinalOfHole(Mil(30), 1), -1);
    // Symbol 9 gets the hole before symbol 7 does, so finding 7 shows that the index decides and
    // not the order of assignment. Symbol 3 is lower still, but holds the not plated hole of that
    // size, which counts as a different one.
    Mgr().SetSymbolHole(9, Mil(30), 1);
    Mgr().SetSymbolHole(7, Mil(30), 1);
    Mgr().SetSymbolHole(3, Mil(30), 0);
    ASSERT_NE(Mgr().FindSymbol(Mil(30), 1), nullptr);
    EXPECT_EQ(Mgr().FindSymbol(Mil(30), 1)->GetIndex(), 7);
    EXPECT_EQ(Mgr().OrdinalOfHole(Mil(30), 1), 7);
    EXPECT_EQ(Mgr().FindSymbol(Mil(30), 0)->GetIndex(), 3);
    // No symbol with this index: nothing happens.
    Mgr().SetSymbolHole(200, Mil(40), 1);
    EXPECT_EQ(Mgr().FindSymbol(Mil(40), 1), nullptr);
}

TEST_F(DrillSymTest, ANameOfTwentyOneCharactersIsRefused) {
    DrillSymbol* symbol = Mgr().GetSymbol(0);
    const std::string before = symbol->GetNameString();
    // Twenty characters are the longest name accepted. A longer one is refused whole, not cut, and
    // the old name stays.
    EXPECT_FALSE(symbol->SetName("123456789012345678901"));
    EXPECT_EQ(symbol->GetNameString(), before);
    EXPECT_TRUE(symbol->SetName("12345678901234567890"));
}

TEST_F(DrillSymTest, CheckOfUsedHolesShowsTheMessageOnce) {
    PadViaStyle* used = board.AddStyle(ObjKind::kPadStyle, "P28", Mil(28));
    // This style is never placed and its 33 mil hole never gets a symbol, yet the second check
    // succeeds: holes that are not on the board are not asked for.
    board.AddStyle(ObjKind::kPadStyle, "Unused", Mil(33));
    board.Place(ObjKind::kPad, used, {Mil(100), Mil(100)});
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(Mgr().CheckHolesAssigned(board.design));
    EXPECT_EQ(boxes.Count(), 1u);
    // The plating is taken from the style, since a symbol with the other plating would not match
    // the hole.
    Mgr().SetSymbolHole(0, Mil(28), used->IsPlated() ? 1 : 0);
    EXPECT_TRUE(Mgr().CheckHolesAssigned(board.design));
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(DrillSymTest, SectionRoundTripsByteForByte) {
    Mgr().SetSymbolHole(0, Mil(28), 0);
    // Symbols 0 and 71 are the two ends of the table, so a shift by one while writing or reading
    // would show.
    Mgr().SetSymbolHole(71, Mil(40), 1);
    auto config = std::make_unique<DrillSymbolDisplayConfig>("Drill");
    config->SetPlatingFilter(DrillSymbolDisplayConfig::kNonPlatedOnly);
    config->SetObjectFilter(DrillSymbolDisplayConfig::kViasOnly);
    config->SetSpan(1, 2);
    ASSERT_TRUE(Mgr().AddConfig(config));
    const std::vector<uint8_t> bytes = Section();

    boardtest::Board other;
    DrillSymMgr& read = *other.design.GetDrillSymMgr();
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenRead(bytes));
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.FindSymbol(Mil(28), 0)->GetIndex(), 0);
    EXPECT_EQ(read.FindSymbol(Mil(40), 1)->GetIndex(), 71);
    const DrillSymbolDisplayConfig* got = read.FindConfig("DRILL");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, *Mgr().FindConfig("Drill"));
    // Writing what was read gives the same bytes again, which covers fields that the checks above
    // do not look at.
    EXPECT_EQ(boardtest::RecordBytes(read), bytes);
}

// Builds a section: symbol records for the given indexes, then configuration payloads.
std::vector<uint8_t> SymbolSection(const std::vector<int16_t>& indexes,
                                   const std::vector<std::vector<uint8_t>>& configs = {}) {
    // A symbol takes two records: one with hole size and plating, then one with index and name.
    // The hole size is 1000 plus the index, so a test can tell which record reached a symbol;
    // index 1 gives 1001.
    test::MemoryRecordStream s;
    EXPECT_TRUE(s.OpenWrite());
    for (const int16_t index : indexes) {
        s.BeginRecord(DrillSymbol::kRecordType);
        s.PutInt32(1000 + index);
        s.PutByte(0);
        s.EndRecord();
        s.BeginRecord(SetObj::kRecordType);
        s.PutInt16(index);
        s.PutString("Read");
        s.EndRecord();
    }
    for (const auto& payload : configs) {
        s.BeginRecord(DrillSymbolDisplayConfig::kRecordType);
        for (const uint8_t b : payload) {
            s.PutByte(b);
        }
        s.EndRecord();
    }
    // The end record closes the section and has to come after the last configuration.
    s.WriteEndRecord();
    EXPECT_TRUE(s.Close());
    return s.Bytes();
}

TEST_F(DrillSymTest, FewerRecordsLeaveTheOtherSymbolsAsTheyWere) {
    Mgr().SetSymbolHole(5, Mil(12), 1);
    ASSERT_TRUE(ReadSection(SymbolSection({0, 1})));
    EXPECT_EQ(Mgr().GetSymbol(1)->holeSize, 1001);
    EXPECT_EQ(Mgr().GetSymbol(1)->plated, 0);
    EXPECT_EQ(Mgr().GetSymbol(1)->GetNameString(), "Read");
    // Symbol 5 has no record in the section and keeps its 12 mil hole: reading overwrites symbol
    // by symbol and does not reset the table first.
    EXPECT_EQ(Mgr().GetSymbol(5)->holeSize, Mil(12));
}

TEST_F(DrillSymTest, DamagedSectionsFailTheRead) {
    // A stored index other than the symbol's own, such as 200, would put a symbol beyond the
    // shape table.
    EXPECT_FALSE(ReadSection(SymbolSection({0, 200})));
    EXPECT_EQ(Mgr().GetSymbol(1)->GetIndex(), 1);
    // 1200 is 1000 + 200, the hole size in the refused record. Neither its index nor its hole may
    // reach symbol 1.
    EXPECT_NE(Mgr().GetSymbol(1)->holeSize, 1200);
    ASSERT_EQ(Mgr().GetCount(), DrillSymbol::kSymbolCount);
    // More symbol records than symbols.
    std::vector<int16_t> all;
    // The limit is included on purpose: indexes 0 to 72 make 73 records for 72 symbols.
    for (int16_t i = 0; i <= DrillSymbol::kSymbolCount; ++i) {
        all.push_back(i);
    }
    EXPECT_FALSE(ReadSection(SymbolSection(all)));
    // A configuration cut short, and a section without its end record.
    EXPECT_FALSE(ReadSection(SymbolSection({}, {{'A', 0, 1, 2}})));
    std::vector<uint8_t> unended = SymbolSection({0});
    // The end record was written last, so cutting the tail damages that record first.
    unended.resize(unended.size() - 3);
    EXPECT_FALSE(ReadSection(unended));
}

TEST_F(DrillSymTest, ConfigurationFlagsMapToTheFilters) {
    struct Case {
        uint8_t first, second;
        int32_t filter;
    };
    // Each row gives a pair of flags and the filter expected from it. Equal flags, both set or
    // both clear, mean no restriction, which is 2; the first alone gives 0 and the second alone 1.
    // The pair is used for plated and non-plated and again for pads and vias.
    const Case cases[] = {{1, 1, 2}, {0, 0, 2}, {1, 0, 0}, {0, 1, 1}};
    for (const Case& c : cases) {
        // Name "C", size, plated, non-plated, colour, pads, vias, start, end.
        std::vector<uint8_t> payload = {'C', 0, 100, 0, 0, 0, c.first, c.second, 1, 2, 3, 0,
                                        c.first, c.second, 0xFF, 0xFF, 0xFF, 0xFF};
        // A fresh board for each case, so that FindConfig cannot return the "C" read by an earlier
        // one.
        boardtest::Board fresh;
        DrillSymMgr& mgr = *fresh.design.GetDrillSymMgr();
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenRead(SymbolSection({}, {payload})));
        ASSERT_TRUE(mgr.Read(&s));
        const DrillSymbolDisplayConfig* config = mgr.FindConfig("C");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GetPlatingFilter(), c.filter);
        EXPECT_EQ(config->GetObjectFilter(), c.filter);
        EXPECT_EQ(config->GetSize(), 100);
        // The colour bytes 1, 2, 3, 0 are stored lowest first and so read as 0x030201. The same
        // order makes 100, 0, 0, 0 the size 100.
        EXPECT_EQ(config->GetColour(), 0x030201u);
        // Start and end are both FF FF, which is -1 as a signed 16-bit number and means that the
        // layer is not set.
        EXPECT_FALSE(config->HasSpan());
    }
}

TEST_F(DrillSymTest, ConfigurationValidityFollowsTheStack) {
    DrillSymbolDisplayConfig config("Span");
    EXPECT_TRUE(config.IsValid());
    // A half span is not checked.
    config.SetSpan(3, -1);
    EXPECT_TRUE(config.IsValid());
    config.SetSpan(1, board.kInner);
    EXPECT_TRUE(config.IsValid());
    config.SetSpan(board.kInner, 1);  // upwards
    EXPECT_FALSE(config.IsValid());
    config.SetSpan(1, 3);  // a documentation layer
    EXPECT_FALSE(config.IsValid());
    config.SetSpan(1, 77);  // no such layer
    EXPECT_FALSE(config.IsValid());
    DrillSymbolDisplayConfig unnamed;
    EXPECT_FALSE(unnamed.IsValid());
}

TEST_F(DrillSymTest, ConfigurationsMatchOnSpanPlatingAndKind) {
    PadViaStyle* through = board.AddStyle(ObjKind::kViaStyle, "V12", Mil(12));
    PadVia* via = board.Place(ObjKind::kVia, through, {Mil(50), Mil(50)});
    int32_t first = 0;
    int32_t last = 0;
    via->GetHoleSpan(first, last);
    DrillSymbolDisplayConfig config("M");
    // Without a span, and with the filters at their defaults, the configuration accepts this via.
    EXPECT_TRUE(config.Matches(*via));
    config.SetSpan(static_cast<int16_t>(first), static_cast<int16_t>(last));
    EXPECT_TRUE(config.Matches(*via));
    // The via runs through Inner and beyond. A span that it merely covers is not enough: both ends
    // must be equal.
    config.SetSpan(static_cast<int16_t>(first), board.kInner);
    EXPECT_FALSE(config.Matches(*via));
    // A half span is valid but matches no hole here, so it does not act as an open-ended range.
    config.SetSpan(3, -1);
    EXPECT_FALSE(config.Matches(*via));
    // The span is cleared first, so that the refusal below can come from the object filter alone.
    config.SetSpan(-1, -1);
    config.SetObjectFilter(DrillSymbolDisplayConfig::kPadsOnly);
    EXPECT_FALSE(config.Matches(*via));
    // Vias are let through again, leaving the plating filter, set to the opposite of this via's
    // plating, as the one reason to refuse.
    config.SetObjectFilter(DrillSymbolDisplayConfig::kViasOnly);
    config.SetPlatingFilter(via->GetStylePlated() != 0 ? DrillSymbolDisplayConfig::kNonPlatedOnly
                                                      : DrillSymbolDisplayConfig::kPlatedOnly);
    EXPECT_FALSE(config.Matches(*via));
}

TEST_F(DrillSymTest, ConfigurationsAreHeldByNameWithoutRegardToCase) {
    auto a = std::make_unique<DrillSymbolDisplayConfig>("Alpha");
    ASSERT_TRUE(Mgr().AddConfig(a));
    // On success the manager owns the configuration and the caller's pointer is empty. After a
    // refusal, as with the duplicate name below, the caller still holds it.
    EXPECT_EQ(a, nullptr);
    auto same = std::make_unique<DrillSymbolDisplayConfig>("ALPHA");
    EXPECT_FALSE(Mgr().AddConfig(same));
    EXPECT_NE(same, nullptr);
    auto invalid = std::make_unique<DrillSymbolDisplayConfig>("Bad");
    // The span runs upwards, from 2 to 1, which makes the configuration invalid although its name
    // is free.
    invalid->SetSpan(2, 1);
    EXPECT_FALSE(Mgr().AddConfig(invalid));

    DrillConfigMap copy;
    Mgr().CopyConfigsTo(copy);
    // One entry: neither the duplicate nor the invalid configuration got in.
    ASSERT_EQ(copy.size(), 1u);
    copy.emplace("beta", std::make_unique<DrillSymbolDisplayConfig>("beta"));
    auto broken = std::make_unique<DrillSymbolDisplayConfig>("Gamma");
    broken->SetSpan(1, 3);
    copy.emplace("Gamma", std::move(broken));
    // The map is filled directly, without the checks of AddConfig, so AssignConfigs has to judge
    // each entry itself: "beta" is taken and "Gamma", whose span ends on a documentation layer, is
    // dropped.
    Mgr().AssignConfigs(copy);
    EXPECT_NE(Mgr().FindConfig("Beta"), nullptr);
    EXPECT_EQ(Mgr().FindConfig("Gamma"), nullptr);
    // The key keeps the spelling the configuration was added with, even though lookups ignore
    // case.
    EXPECT_EQ(Mgr().GetConfigs().begin()->first, "Alpha");
}

}  // namespace
