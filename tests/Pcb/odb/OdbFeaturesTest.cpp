// The features of a layer: the board objects as records, polygons as clockwise islands, pours
// as their fill lines and island outlines, texts as strokes, the pads with their symbols and
// the user symbols the job carries for them.
#include <gtest/gtest.h>

#include "Pcb/objects/PcbPoly.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/Pcb/odb/OdbFixture.h"

#include <sstream>

namespace odbtest {
namespace {

using dsntest::Mil;
using dsntest::P;

// Sizes are written in mils to one decimal and turns are given in tenths of a degree. A half turn
// changes nothing and a quarter turn swaps width and height, so both keep a plain name; other
// turns need a polygon symbol whose name ends in the angle.
TEST(ODBSymbolNamesTest, ShapesRotationsAndMirrorsName) {
    const int32_t m60 = Mil(60);
    const int32_t m40 = Mil(40);
    // An ellipse with equal sides is a circle, so its turn of 300 drops out, while a square turned
    // by 450 still needs its own outline and ends in 3600 - 450 = 3150. The target and the
    // mounting hole are given two sizes each, and their names carry the larger one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ODBMgr::ShapeSymbolName("el", m60, m40, 0, false), "el60.0x40.0"},
        {ODBMgr::ShapeSymbolName("el", m60, m40, 1800, false), "el60.0x40.0"},
        {ODBMgr::ShapeSymbolName("el", m60, m40, 900, false), "el40.0x60.0"},
        {ODBMgr::ShapeSymbolName("el", m60, m40, 300, false), "polyel60.0x40.0_3300"},
        {ODBMgr::ShapeSymbolName("el", m60, m60, 300, false), "el60.0x60.0"},
        {ODBMgr::ShapeSymbolName("oval", m60, m40, 2700, false), "oval40.0x60.0"},
        {ODBMgr::ShapeSymbolName("rect", Mil(50), Mil(50), 450, false), "polyrect50.0x50.0_3150"},
        {ODBMgr::ShapeSymbolName("rect", m60, m40, 300, true), "polyrect60.0x40.0_2100"},
        {ODBMgr::RoundedRectSymbolName(Mil(80), m40, 0, false), "rect80.0x40.0xr10.0"},
        {ODBMgr::RoundedRectSymbolName(Mil(80), m40, 900, false), "rect40.0x80.0xr10.0"},
        {ODBMgr::ThermalSymbolName(PadShape::kThermal4At45, Mil(80), m60, Mil(15)),
         "thr80.0x60.0x45x4x15.0"},
        {ODBMgr::ThermalSymbolName(PadShape::kThermal2At90, Mil(80), m60, Mil(15)),
         "thr80.0x60.0x90x2x15.0"},
        {ODBMgr::TargetSymbolName(Mil(100), m40), "targetpad_100.0"},
        {ODBMgr::MountingHoleSymbolName(m40, Mil(125)), "mtholepad_125.0"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(expected, name);
    }
    // Without a mirror the angle runs the other way, so 300 becomes 3600 - 300 = 3300. The
    // mirrored cases between 0 and 1800 gain a half turn, as in 300 + 1800 = 2100, while 0, 2000
    // and 3300 stay as they are.
    for (const auto& [r, mirrored, angle] : std::vector<std::tuple<int32_t, bool, int32_t>>{
             {0, false, 0}, {0, true, 0}, {300, false, 3300}, {300, true, 2100},
             {900, true, 2700}, {1500, true, 3300}, {2000, true, 2000}, {3300, true, 3300}}) {
        EXPECT_EQ(angle, ODBMgr::SymbolAngle(r, mirrored)) << r << " " << mirrored;
    }
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

class OdbFeatures : public OdbBoard {
protected:
    // Each test thus starts with the top layer selected. A test that needs the bottom adds that
    // record itself, and it comes after this one.
    OdbFeatures() { AddRecord(Record("Top")); }

    // The record with its symbol index written as the symbol's name.
    static std::string Named(const FeatureFile& file, const std::string& record, size_t at) {
        // A record refers to its symbol by an index into its own file's table, so comparing names
        // keeps the expected texts free of the table's order. The position counts words from 0: 5
        // for a line, 7 for an arc, 3 for a pad.
        std::vector<std::string> words;
        std::istringstream in(record);
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        words.at(at) = file.symbols.at(std::stoul(words.at(at)));
        std::string text;
        for (const std::string& word : words) {
            text += (text.empty() ? "" : " ") + word;
        }
        return text;
    }

    // The reference points into the job, so the job has to outlive it.
    const FeatureFile& Top(const odbtest::Job& job) { return job.layers.at("top"); }

    PadVia* FreePad(const PadViaStyle* style, const AppPoint& at, int16_t rotation = 0) {
        auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), at, 0);
        pad->rotation = rotation;
        return Add(pad);
    }
};

TEST_F(OdbFeatures, LinesArcsAndPolygonsBecomeRecordsAndClockwiseIslands) {
    AddLine(PcbLayerMgr::kTop, P(0, 0), P(1000, 0), Mil(10));
    // Centre (500, 500) and radius 100 mils from 0 to 90 degrees run from (600, 500) to (500,
    // 600). The record gives start, end and centre in inches, and its closing N says the arc is
    // not clockwise.
    AddArc(PcbLayerMgr::kTop, P(500, 500), Mil(100), 0, 900, Mil(8));
    // No record selects the bottom layer, and no other object here has this width, so a leak into
    // the top file would show up as an extra r12.0 symbol.
    AddLine(PcbLayerMgr::kBottom, P(0, 0), P(1000, 0), Mil(12));
    auto* poly = new PcbPoly();
    AppPoly counterClockwise;
    for (const AppPoint& p : {P(100, 100), P(300, 100), P(300, 200), P(100, 200)}) {
        counterClockwise.Append(p);
    }
    // The test proves a reversal only if the drawn order really is counter-clockwise.
    ASSERT_FALSE(counterClockwise.IsClockwise());
    ASSERT_TRUE(poly->SetPolygon(counterClockwise, false));
    poly->SetLayer(PcbLayerMgr::kTop);
    Add(poly);
    const odbtest::Job job = CleanRun();
    const FeatureFile& top = Top(job);
    EXPECT_EQ((std::vector<std::string>{"r10.0", "r8.0"}), Sorted(top.symbols));
    ASSERT_EQ(1u, Records(top, "L").size());
    EXPECT_EQ("L 0.0000 0.0000 1.0000 0.0000 r10.0 P 0", Named(top, Records(top, "L")[0], 5));
    ASSERT_EQ(1u, Records(top, "A").size());
    EXPECT_EQ("A 0.6000 0.5000 0.5000 0.6000 0.5000 0.5000 r8.0 P 0 N",
              Named(top, Records(top, "A")[0], 7));
    // Made clockwise, so its first point is the last of the drawn ones.
    EXPECT_EQ(std::vector<std::string>{"OB 0.1000 0.2000 I"}, Records(top, "OB"));
    EXPECT_EQ(std::vector<std::string>{"SE"}, Records(top, "SE"));
}

TEST_F(OdbFeatures, ASolidPourIsItsFillLinesAndIslandOutlinesNeverASurface) {
    PourBoardHooks hooks;
    BoardPourHooks* previous = SetBoardPourHooks(&hooks);
    auto* pour = new CopperPour(CopperPour::kSolid);
    pour->SetRectangle(P(0, 0), P(1000, 1000));
    pour->SetLayer(PcbLayerMgr::kTop);
    pour->SetIslandRemovalType(0);
    pour->SetBackoffFromRules(0);
    Add(pour);
    ASSERT_TRUE(pour->Repour(false, false));
    const odbtest::Job job = CleanRun();
    SetBoardPourHooks(previous);
    ASSERT_NE(nullptr, pour->GetImage());
    // The count below takes in this one island, so the pour has to come out as a single piece.
    CopperPourIsland& island = *pour->GetImage()->GetIslands().at(0);
    std::vector<BufferedFillLine> fill;
    const int32_t fillLines = island.BuildFillLines(fill);
    ASSERT_GT(fillLines, 0);
    const FeatureFile& top = Top(job);
    EXPECT_TRUE(Records(top, "S").empty());
    // A closed outline has as many edges as points, so an outline of four points adds four line
    // records to those of the fill.
    EXPECT_EQ(static_cast<size_t>(fillLines + island.GetOutlinePolygon().GetCount()),
              Records(top, "L").size());
    // Fill and outline are drawn with the same line width, so the table holds a single round
    // symbol.
    EXPECT_EQ(std::vector<std::string>{"r" + ODBMgr::MilsText(pour->GetLineWidth())}, top.symbols);
}

TEST_F(OdbFeatures, AHiddenTextAddsNothingAndAShownOneItsStrokes) {
    AddText(PcbLayerMgr::kTop, "HIDDEN", P(100, 100), 0)->SetVisibility(DrawObj::kHidden);
    CleanRun();
    EXPECT_TRUE(Top(ReadJob(Job())).features.empty());
    AddText(PcbLayerMgr::kTop, "L", P(100, 100), 0);
    // The first run left a job in the folder and no answer is queued, so the question takes its
    // default button. The strokes appear only if that lets the new job replace the old one.
    const odbtest::Job job = CleanRun();
    EXPECT_FALSE(Records(Top(job), "L").empty());
    EXPECT_EQ(1u, Top(job).symbols.size());
}

TEST_F(OdbFeatures, PadsCarryTheirShapeSizeAndTurnInTheSymbol) {
    const PadViaStyle* round = AddStyle(ObjKind::kPadStyle, "E60", PadShape::kEllipse, 60, 60, 0);
    const PadViaStyle* ellipse = AddStyle(ObjKind::kPadStyle, "E6040", PadShape::kEllipse, 60, 40, 0);
    const PadViaStyle* square = AddStyle(ObjKind::kPadStyle, "S50", PadShape::kRect, 50, 50, 0);
    // Turning the round pad by 45 degrees must leave it r60.0, and turning the square by 90 must
    // leave it s50.0. Only the ellipse at 30 degrees and the square at 45 call for user symbols,
    // hence the count of two.
    FreePad(round, P(100, 100), 450);
    FreePad(ellipse, P(200, 100), 0);
    FreePad(ellipse, P(300, 100), 900);
    FreePad(ellipse, P(400, 100), 300);
    FreePad(square, P(500, 100), 450);
    FreePad(square, P(600, 100), 900);
    const odbtest::Job job = CleanRun();
    const FeatureFile& top = Top(job);
    // Each pad at its place with orientation 0; the turned ones have outlines of their own.
    std::vector<std::string> pads;
    for (const std::string& record : Records(top, "P")) {
        pads.push_back(Named(top, record, 3));
    }
    EXPECT_EQ(Sorted({"P 0.1000 0.1000 r60.0 P 0 0", "P 0.2000 0.1000 el60.0x40.0 P 0 0",
                      "P 0.3000 0.1000 el40.0x60.0 P 0 0",
                      "P 0.4000 0.1000 polyel60.0x40.0_3300 P 0 0",
                      "P 0.5000 0.1000 polyrect50.0x50.0_3150 P 0 0", "P 0.6000 0.1000 s50.0 P 0 0"}),
              Sorted(pads));
    EXPECT_EQ(2u, job.userSymbols.size());
    const FeatureFile& turned = job.userSymbols.at("polyel60.0x40.0_3300");
    ASSERT_EQ(1u, turned.features.size());
    EXPECT_EQ(Feature::kSurface, turned.features[0].kind);
}

TEST_F(OdbFeatures, TargetsTakeTheirLineByTheirSize) {
    const PadViaStyle* large = AddStyle(ObjKind::kPadStyle, "T100", PadShape::kTarget, 100, 100, 0);
    const PadViaStyle* small = AddStyle(ObjKind::kPadStyle, "T999", PadShape::kTarget, 99.9, 99.9, 0);
    FreePad(large, P(100, 100));
    FreePad(small, P(300, 100));
    const odbtest::Job job = CleanRun();
    // Lines count from 0, so this is the file's fourth line, where the symbol table names the pen.
    // 100.0 mils takes r5 and 99.9 takes r2, so the change lies between them.
    EXPECT_EQ("$0 r5", job.userSymbols.at("targetpad_100.0").lines.at(3));
    EXPECT_EQ("$0 r2", job.userSymbols.at("targetpad_99.9").lines.at(3));
    EXPECT_EQ(6u, job.userSymbols.at("targetpad_100.0").features.size());
}

TEST_F(OdbFeatures, AUserSymbolOfOneLayerHeadsTheNextLayersTable) {
    // The bottom is written after the top, so the user symbol the top needed is already known when
    // the bottom's table starts.
    AddRecord(Record("Bottom"));
    PadViaStyle* ellipse = AddStyle(ObjKind::kPadStyle, "E6040", PadShape::kEllipse, 60, 40, 0);
    // Copper on the top only.
    ASSERT_TRUE(ellipse->SetLayerShape(PcbLayerMgr::kBottom, PadShape::kEllipse, 0, 0, 0, false,
                                       nullptr));
    const PadViaStyle* round = AddStyle(ObjKind::kPadStyle, "R30", PadShape::kEllipse, 30, 30, 12);
    FreePad(ellipse, P(100, 100), 300);
    FreePad(round, P(300, 100));
    const odbtest::Job job = CleanRun();
    EXPECT_EQ("polyel60.0x40.0_3300", Symbols(job, "top").at(0));
    // The ellipse has no copper on the bottom; its symbol still comes first.
    EXPECT_EQ((std::vector<std::string>{"polyel60.0x40.0_3300", "r30.0"}), Symbols(job, "bottom"));
    EXPECT_EQ(1u, Records(job.layers.at("bottom"), "P").size());
}

TEST_F(OdbFeatures, APatternsViasAreCopperOnTheLayersTheyReach) {
    const PadViaStyle* pad = AddStyle(ObjKind::kPadStyle, "R60", PadShape::kEllipse, 60, 60, 30);
    const PadViaStyle* via = AddStyle(ObjKind::kViaStyle, "V24", PadShape::kEllipse, 24, 24, 12);
    const Cmponent* part = Define("PART", 1);
    Pattern* pattern = Make(part, "FP", "U1", P(500, 500), pad, {P(0, 0)});
    // The via's place is in board coordinates, not relative to the pattern at (500, 500): it comes
    // out at 0.7000 inch, not at 1.2000.
    pattern->AddItem(new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()), P(700, 500), 0));
    Add(pattern);
    AddRecord(Record("Bottom"));
    const odbtest::Job job = CleanRun();
    for (const char* layer : {"top", "bottom"}) {
        const FeatureFile& file = job.layers.at(layer);
        std::vector<std::string> pads;
        for (const std::string& record : Records(file, "P")) {
            pads.push_back(Named(file, record, 3));
        }
        EXPECT_EQ(Sorted({"P 0.7000 0.5000 r24.0 P 0 0", "P 0.5000 0.5000 r60.0 P 0 0"}),
                  Sorted(pads))
            << layer;
    }
}

}  // namespace
}  // namespace odbtest
