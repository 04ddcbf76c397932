// Reading older text board files into a board: which files are taken, the grammar and its
// refusals, the handling all object statements share, what each statement builds, the
// components put together after the parse, and how the import ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/morvel2/File2rdr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/morvel2/Morvel2Fixture.h"
#include "tests/support/Mils.h"

namespace {

using morvel2test::kHead;
using Format = PcbDesign::SourceFormat;

using testunits::Mil;

// A component statement of designator, pattern name and number at (1000, 1000).
std::string Comp(const std::string& refDes, const std::string& pattern, int number,
                 const std::string& type = "") {
    return "COMP \"" + refDes + "\" \"" + type + "\" \"\" \"" + pattern +
           "\" \"\" 1000 1000 0 0 0 0 " + std::to_string(number) + " 0\n";
}

// A round pad of 60 mil with a 35 mil hole on all layers.
std::string Pad(const std::string& pin, int x, int net, int component, const char* plane = "NP") {
    return std::string("PAD EL 60 60 35 AL ") + plane + " \"" + pin + "\" " + std::to_string(x) +
           " 1000 " + std::to_string(net) + " " + std::to_string(component) + " 0\n";
}

class ReaderTest : public morvel2test::Morvel2Test {
protected:
    // The texts of the boxes shown, all messages.
    std::vector<std::string> AllBoxes() const {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& shown : boxes.Shown()) {
            texts.push_back(shown.caption + ": " + shown.text);
        }
        return texts;
    }
    std::string StyleName(StyleMgr& styles, int32_t index) {
        SetObj* style = styles.GetByIndex(static_cast<uint16_t>(index));
        return style != nullptr ? style->GetNameString() : std::string();
    }
};

// --- the files that are taken ---

TEST_F(ReaderTest, TheDispatcherAndTheReaderTakeTheSameFiles) {
    struct Case {
        std::string text;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{
             {"\n; a comment\n\n  version 1 3 A\n", true},
             {"\t VERSION 1 3 A\r\n", true},
             {"VERSION\n", true},
             // The whole word: a longer one beginning with the same letters is no version line.
             {"VERSAILLES 1 3 A\n", false},
             {"Versions 1 3 A\n", false},
             {"; only a comment\n\n   \n", false},
             {"BOARD 0 0 1 1 1 1\nVERSION 1 3 A\n", false},
             // Zero bytes are no blanks: a line of them decides, as any other line would.
             {std::string("\0\0\0\nVERSION 1 3 A\n", 18), false},
             {"", false},
         }) {
        morvel2test::WriteFile(Path(), c.text);
        EXPECT_EQ(IsOlderTextDesign(Path().c_str()), c.taken) << c.text;
        const std::string first = c.text.substr(0, c.text.find('\n'));
        char line[50] = {};
        std::snprintf(line, sizeof line, "%s", first.c_str());
        EXPECT_EQ(PcbDesign::ClassifyFirstLine(line, Path().c_str()) == Format::kOlderText, c.taken)
            << c.text;
    }
    // A file of comments and blanks is not imported, and nothing is said.
    EXPECT_EQ(Import("; only\n\n;more\n"), kOlderTextFailed);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ReaderTest, AWordLikeVersionIsRefusedAsAnUnknownFile) {
    EXPECT_FALSE(Open("VERSAILLES 1 3 A\nBOARD 0 0 0 0 0 0\n"));
    EXPECT_EQ(Boxes(5015).size(), 0u);
    EXPECT_EQ(Boxes(5100).size(), 1u);
}

// --- the grammar ---

TEST_F(ReaderTest, TheVersionAndBoardLinesMustHoldTheirValues) {
    struct Case {
        std::string text;
        int32_t result;
        uint32_t box;
    };
    for (const Case& c : std::vector<Case>{
             {"version 1 3 a\nBOARD 0 0 32000 32000 0 -5\n\n", kOlderTextImported, 0},
             {"VERSION 1 4 A\nBOARD 0 0 0 0 0 0\n\n", kOlderTextFailed, 5592},
             {"VERSION 2 3 A\nBOARD 0 0 0 0 0 0\n\n", kOlderTextFailed, 5592},
             {"VERSION 1 3 B\nBOARD 0 0 0 0 0 0\n\n", kOlderTextFailed, 5592},
             {"VERSION 1 3 A\nBOARD -5 0 0 0 0 0\n\n", kOlderTextFailed, 5593},
             {"VERSION 1 3 A\nBOARD 0 0 0 32001 0 0\n\n", kOlderTextFailed, 5593},
             // Beyond 32 bits a field is out of range, never wrapped into it.
             {"VERSION 1 3 A\nBOARD 0 0 0 0 0 4294967296\n\n", kOlderTextFailed, 5593},
             // At least one statement after the board line; a blank line counts.
             {"VERSION 1 3 A\nBOARD 0 0 0 0 0 0\n", kOlderTextFailed, 5015},
         }) {
        Reset();
        EXPECT_EQ(Import(c.text), c.result) << c.text;
        if (c.box != 0) {
            EXPECT_EQ(Boxes(c.box).size(), 1u) << c.text;
        } else {
            EXPECT_EQ(boxes.Count(), 0u) << c.text;
        }
    }
}

// A run of 1,097 zero bytes gave 1,097 boxes; one box now tells of the run, and how long it is.
TEST_F(ReaderTest, ARunOfStrayCharactersGaveOneBoxForEachOfThem) {
    EXPECT_EQ(Import(kHead + std::string(1097, '\0') + "\n_\n"), kOlderTextImported);
    const std::vector<std::string> runs = Boxes(5014);
    ASSERT_EQ(runs.size(), 1u) << ::testing::PrintToString(AllBoxes());
    EXPECT_NE(runs[0].find("1097 times in a row from line 3"), std::string::npos) << runs[0];
    // A character alone keeps its own box.
    EXPECT_EQ(Boxes(5016).size(), 1u);
}

TEST_F(ReaderTest, ATokenOutsideTheGrammarEndsTheParseWithItsLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             // A line statement of 8 values: the error is at its line end, on its own line.
             {kHead + "\nLINE 10 0 1000 1000 2000 1000 0 0\n", "Syntax error in line 4"},
             {kHead + "LINE 10 0 1000, 1000 2000 1000 0 0 0\n", "Syntax error in line 3"},
             {"VERSION 1 3 A, \nBOARD 0 0 0 0 0 0\n\n", "Syntax error in line 1"},
             {kHead + "NET \"N\" 1 1 0 0 NP = \n", "Syntax error in line 3"},
             {kHead + "OMBRIX\n", "Syntax error in line 3"},
             // A blank line ends the polygon: the next point line stands alone.
             {kHead + "FILL 0 4 0 0 0\nPNT 1 1\nPNT 2 2\n\nPNT 3 3\n", "Syntax error in line 7"},
             {kHead + "TEXT \"" + std::string(120, 'x') + "\" 10 0 8 8 100 100 0 0 4 4 0 0\n",
              "Token buffer overflow in line 3"},
         }) {
        Reset();
        EXPECT_EQ(Import(c.text), kOlderTextFailed) << c.text;
        const std::vector<std::string> shown = Boxes(5015);
        ASSERT_EQ(shown.size(), 1u) << c.text;
        EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
        EXPECT_EQ(boxes.Count(), 1u) << c.text;
    }
}

// --- what every object statement shares ---

TEST_F(ReaderTest, ADeletedObjectIsDroppedWithoutAWord) {
    const std::string deleted = std::to_string(32768 + 5);
    EXPECT_EQ(Import(kHead + "LINE 10 0 100 100 200 100 0 " + deleted + " 0\n" +
                     "ARC 50 0 90 10 0 500 500 0 " + deleted + " 0\n" +
                     "PAD EL 60 60 35 AL NP \"1\" 100 100 0 " + deleted + " 0\n" +
                     "VIA CR 30 15 NP 100 100 0 " + deleted + " 0\n" +
                     "TEXT \"t\" 50 0 8 8 100 100 0 0 4 4 " + deleted + " 0\n" + "FILL 0 3 0 " +
                     deleted + " 0\nPNT 1 1\nPNT 200 1\nPNT 1 200\n" +
                     "COMP \"U1\" \"\" \"\" \"P\" \"\" 10 10 0 0 0 0 " + deleted + " 0\n"),
              kOlderTextImported);
    // The deleted component statement is counted in the summary.
    EXPECT_EQ(AllBoxes(), std::vector<std::string>{
                              "Warning (5599): 1 statements marked as deleted were left out."});
    EXPECT_TRUE(Patterns().empty());
    EXPECT_TRUE(On(1, ObjKind::kLine).empty());
    EXPECT_TRUE(On(0, ObjKind::kPad).empty());
}

TEST_F(ReaderTest, AFieldOutOfRangeIsWarnedWithItsDetailAndLine) {
    // Width 0 is a connection's own; elsewhere it is out of range.
    EXPECT_EQ(Import(kHead + "LINE 0 15 100 100 200 100 0 0 0\nLINE 0 0 100 100 200 100 0 0 0\n" +
                     "LINE 4294967306 0 100 100 200 100 0 0 0\n"),
              kOlderTextImported);
    const std::vector<std::string> shown = Boxes(5596);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "An object statement cannot be read (0) in line 4; 1 so far. Read on?");
    EXPECT_EQ(shown[1], "An object statement cannot be read (0) in line 5; 2 so far. Read on?");
    EXPECT_EQ(On(0, ObjKind::kFromTo).size(), 1u);
    EXPECT_TRUE(On(1, ObjKind::kLine).empty());
}

TEST_F(ReaderTest, OldNetsAreNamedInTheOrderOfFirstUseUntilANetStatementNamesThem) {
    EXPECT_EQ(Import(kHead + "LINE 10 0 100 100 200 100 7 0 0\nLINE 10 0 300 100 400 100 7 0 0\n" +
                     "LINE 10 0 500 100 600 100 3 0 0\nNET \"gnd\" 7 3 0 0 NP\n" +
                     "NET \"Other\" 3 0 0 0 NP\n"),
              kOlderTextImported);
    const std::vector<Line*> lines = On<Line>(1, ObjKind::kLine);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> names;
    for (const Line* line : lines) {
        names.push_back(NetName(line->GetNetIndex()));
    }
    std::sort(names.begin(), names.end());
    // Net names are upper case; field 3 of 0 leaves the net as it was.
    EXPECT_EQ(names, (std::vector<std::string>{"GND", "GND", "NET_2"}));
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ReaderTest, ANetRefusingItsNameKeepsItsOldOneAndItsObjects) {
    EXPECT_EQ(Import(kHead + "LINE 10 0 100 100 200 100 7 0 0\nLINE 10 0 300 100 400 100 8 0 0\n" +
                     "NET \"GND\" 7 3 0 0 NP\nNET \"GND\" 8 3 0 0 NP\n" + "NET \"" +
                     std::string(17, 'N') + "\" 8 3 0 0 NP\n"),
              kOlderTextImported);
    const std::vector<std::string> shown = Boxes(5597);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "A net cannot be set (1022) in line 6; 1 so far. Read on?");
    EXPECT_EQ(shown[1], "A net cannot be set (5594) in line 7; 2 so far. Read on?");
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    ASSERT_NE(nets.FindNet("NET_2"), nullptr);
    EXPECT_EQ(nets.FindNet("NET_2")->GetObjectCount(), 1);
    EXPECT_EQ(nets.FindNet("GND")->GetObjectCount(), 1);
}

TEST_F(ReaderTest, NoToAWarningFailsTheImport) {
    for (const std::string& refused :
         {std::string("LINE 0 0 100 100 200 100 0 0 0\n"), Comp("U1", "P", 0),
          std::string("NET \"N\" 9000 3 0 0 NP\n")}) {
        Reset();
        boxes.Queue(plat::MessageAnswer::No);
        EXPECT_EQ(Import(kHead + refused + "LINE 10 0 100 100 200 100 0 0 0\n"), kOlderTextFailed)
            << refused;
        EXPECT_EQ(boxes.Count(), 1u) << refused;
        EXPECT_TRUE(On(1, ObjKind::kLine).empty()) << refused;
    }
}

// --- lines, arcs, polygons and texts ---

TEST_F(ReaderTest, TheConnectionAndKeepoutLayersMakeTheirOwnObjects) {
    EXPECT_EQ(Import(kHead + Comp("U1", "P", 4) + Pad("1", 1000, 0, 4) +
                     "LINE 40 15 100 100 200 100 7 4 0\nLINE 40 15 100 300 200 300 7 0 0\n" +
                     "LINE 20 17 100 500 900 500 7 0 0\n" +
                     "ARC 100 350 20 10 0 3000 3000 0 0 0\nARC 100 0 360 10 17 6000 3000 7 0 0\n" +
                     "TEXT \"gone\" 50 0 8 17 5000 5000 0 0 4 4 0 0\n"),
              kOlderTextImported);
    // A connection is 8 mil on layer 0 and on the board even when it names a component; its net
    // only when it names none.
    const std::vector<PcbFromTo*> connections = On<PcbFromTo>(0, ObjKind::kFromTo);
    ASSERT_EQ(connections.size(), 2u);
    for (const PcbFromTo* c : connections) {
        EXPECT_EQ(c->GetWidth(), Mil(8));
    }
    EXPECT_NE(connections[0]->GetNetIndex() == 0, connections[1]->GetNetIndex() == 0);
    // Keepouts are on layer 0 without a net.
    const std::vector<PolyKeepout*> keepouts = On<PolyKeepout>(0, ObjKind::kPolyKeepout);
    ASSERT_EQ(keepouts.size(), 2u);
    for (const PolyKeepout* k : keepouts) {
        EXPECT_EQ(k->GetNetIndex(), 0);
        EXPECT_GE(k->GetCornerCount(), 8);
    }
    const std::vector<MorvelArc*> arcs = On<MorvelArc>(1, ObjKind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    AppPoint centre;
    int32_t radius = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t width = 0;
    arcs[0]->GetArc(&centre, &radius, &start, &end, &width);
    EXPECT_EQ(start, 3500);
    EXPECT_EQ(end, 100);
    EXPECT_EQ(Boxes(5595), std::vector<std::string>{
                               "The text in line 10 is on the keepout layer; it is left out."});
    EXPECT_TRUE(On(0, ObjKind::kText).empty());
}

TEST_F(ReaderTest, APolygonTakesTheCornersItAnnouncedIfItHasThreeAndDoesNotCrossItself) {
    EXPECT_EQ(Import(kHead +
                     // A bow tie crosses itself.
                     "FILL 0 4 0 0 0\nPNT 0 0\nPNT 1000 1000\nPNT 1000 0\nPNT 0 1000\n" +
                     // Three of five point lines; the rest are passed over without a word.
                     "POLY 1 3 0 0 0\nPNT 100 100\nPNT 900 100\nPNT 100 900\nPNT 5 5\nPNT 6 6\n" +
                     "FILL 0 2 0 0 0\nPNT 0 0\nPNT 50 50\n" + "FILL 0 0 0 0 0\nPNT 0 0\n"),
              kOlderTextImported);
    EXPECT_TRUE(On(1, ObjKind::kPcbPoly).empty());
    const std::vector<PcbPoly*> polygons = On<PcbPoly>(2, ObjKind::kPcbPoly);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->GetCornerCount(), 3);
    EXPECT_EQ(
        Boxes(5601),
        std::vector<std::string>{
            "A polygon point in line 18 is more than its polygon announced; it is left out."});
    EXPECT_EQ(Boxes(5615),
              std::vector<std::string>{"1 polygons crossing themselves were left out."});
    EXPECT_EQ(boxes.Count(), 2u);
    // A polygon still short of its points when the file ends never reaches the board, and the
    // import's end frees it.
    Reset();
    EXPECT_EQ(Import(kHead + "FILL 0 5 0 0 0\nPNT 0 0\nPNT 500 0\nPNT 0 500\n"),
              kOlderTextImported);
    EXPECT_TRUE(On(1, ObjKind::kPcbPoly).empty());
}

TEST_F(ReaderTest, ATextIsSizedByItsStyleAndShiftedAlongItsReading) {
    // Height 21 is a style height of 32 mil; the text moves by 7 mil against its direction.
    struct Case {
        int orientation;
        AppPoint at;
        int32_t rotation;
        bool mirrored;
    };
    for (const Case& c : std::vector<Case>{
             {0, {Mil(5000), Mil(4993)}, 0, false},
             {1, {Mil(5007), Mil(5000)}, 900, false},
             {2, {Mil(5000), Mil(5007)}, 1800, false},
             {3, {Mil(4993), Mil(5000)}, 2700, false},
             {4, {Mil(5000), Mil(4993)}, 0, true},
             {5, {Mil(5007), Mil(5000)}, 2700, true},
             {6, {Mil(5000), Mil(5007)}, 1800, true},
             {7, {Mil(4993), Mil(5000)}, 900, true},
         }) {
        Reset();
        ASSERT_EQ(Import(kHead + "TEXT \"T\" 21 " + std::to_string(c.orientation) +
                         " 6 0 5000 5000 0 0 4 4 0 0\n"),
                  kOlderTextImported);
        const std::vector<MorvelText*> texts = On<MorvelText>(1, ObjKind::kText);
        ASSERT_EQ(texts.size(), 1u) << c.orientation;
        EXPECT_EQ(StyleName(design->GetTextStyles(), texts[0]->GetStyleIndex()), "T:H32W6");
        EXPECT_EQ(texts[0]->GetLocation(), c.at) << c.orientation;
        EXPECT_EQ(texts[0]->GetRotation(), c.rotation) << c.orientation;
        EXPECT_EQ(texts[0]->IsMirrored(), c.mirrored) << c.orientation;
    }
}

TEST_F(ReaderTest, ATextOnTheWorkspaceEdgeOrTooLongIsLeftOut) {
    EXPECT_EQ(
        Import(kHead + "TEXT \"edge\" 50 0 8 0 0 5000 0 0 4 4 0 0\n" +
               "TEXT \"top\" 50 0 8 0 5000 32000 0 0 4 4 0 0\n" + "TEXT \"" + std::string(61, 'x') +
               "\" 50 0 8 0 5000 5000 0 0 4 4 0 0\n" +
               // An escaped quote counts once.
               "TEXT \"" + std::string(59, 'x') + "\\\\\\\"\" 50 0 8 0 5000 5000 0 0 4 4 0 0\n"),
        kOlderTextImported);
    const std::vector<std::string> outside = Boxes(5587);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].substr(0, 28), "The text in line 3 of " + Path().substr(0, 6));
    EXPECT_EQ(Boxes(5596).size(), 1u);
    const std::vector<MorvelText*> texts = On<MorvelText>(1, ObjKind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetTextString(), std::string(59, 'x') + "\"");
}

// --- pads, vias and plane layers ---

TEST_F(ReaderTest, PadAndViaStylesAreNamedAfterTheirValues) {
    EXPECT_EQ(Import(kHead + "PAD EL 60 60 35 AL PT \"1\" 1000 1000 0 0 0\n" +
                     "PAD EL 60 60 35 AL GD \"1\" 1200 1000 0 0 0\n" +
                     "PAD EL 60 60 35 AL GD \"1\" 1400 1000 0 0 0\n" +
                     "VIA CR 62 35 PD 2000 2000 0 0 0\n" +
                     "PAD EL 4000 4000 32000 TL PD \"1\" 1600 1000 0 0 0\n"),
              kOlderTextImported);
    const std::vector<PadVia*> pads = On<PadVia>(0, ObjKind::kPad);
    ASSERT_EQ(pads.size(), 3u);
    std::vector<std::string> names;
    for (const PadVia* pad : pads) {
        const PadViaStyle* style = pad->GetStyle();
        names.push_back(style->GetNameString());
        const int32_t plane = style->GetEntry(PadViaStyle::kPlaneEntry)->shape;
        EXPECT_EQ(plane,
                  names.back() == "P:EX60Y60D35A" ? PadShape::kThermal4At45 : PadShape::kDirect);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"P:EX60Y60D35A", "P:EX60Y60D35APD", "P:EX60Y60D35APD"}));
    EXPECT_EQ(pads[1]->GetStyleIndex() == pads[2]->GetStyleIndex(),
              pads[1]->GetStyle() == pads[2]->GetStyle());
    const std::vector<PadVia*> vias = On<PadVia>(0, ObjKind::kVia);
    ASSERT_EQ(vias.size(), 1u);
    EXPECT_EQ(vias[0]->GetStyle()->GetNameString(), "V:CX62Y62D35APD");
    // 22 characters are too many for a style's name.
    EXPECT_EQ(Boxes(5596),
              std::vector<std::string>{
                  "An object statement cannot be read (1000) in line 7; 1 so far. Read on?"});
}

TEST_F(ReaderTest, PowerAndGroundNetsTieToPlaneLayers) {
    EXPECT_EQ(Import(kHead + Pad("1", 1000, 1, 0, "PT") + Pad("2", 1100, 2, 0, "PT") +
                     Pad("3", 1200, 3, 0, "PT") + Pad("4", 1300, 1, 0, "PT") +
                     "VIA CR 30 15 GD 2000 2000 4 0 0\nVIA CR 30 15 GD 2100 2000 5 0 0\n" +
                     "LINE 10 0 100 100 200 100 0 0 0\n"),
              kOlderTextImported);
    PcbLayerMgr& layers = *design->GetPcbLayerMgr();
    struct Plane {
        int32_t number;
        std::string name;
        std::string net;
    };
    std::vector<Plane> planes;
    for (Layer* each : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(each);
        if (layer->IsPlane()) {
            planes.push_back(
                {layer->GetNumber(), layer->GetNameString(), NetName(layer->GetPlaneNet())});
        }
    }
    // The extra power planes are numbered after the last layer but never where the format's
    // ground plane is: the ground vias' last net has layer 22.
    ASSERT_EQ(planes.size(), 4u);
    EXPECT_EQ(planes[0].number, 21);
    EXPECT_EQ(planes[0].net, "NET_1");
    EXPECT_EQ(planes[1].number, 22);
    EXPECT_EQ(planes[1].net, "NET_5");
    EXPECT_EQ(planes[2].number, 24);
    EXPECT_EQ(planes[2].name, "Power Plane1");
    EXPECT_EQ(planes[2].net, "NET_2");
    EXPECT_EQ(planes[3].number, 25);
    EXPECT_EQ(planes[3].name, "Power Plane2");
    EXPECT_EQ(planes[3].net, "NET_3");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ReaderTest, ARenamedNetKeepsItsPlaneLayer) {
    EXPECT_EQ(Import(kHead + Pad("1", 1000, 1, 0, "PT") + "NET \"VCC\" 1 1 0 0 NP\n" +
                     Pad("2", 1100, 1, 0, "PT")),
              kOlderTextImported);
    ASSERT_NE(BoardLayer(21), nullptr);
    EXPECT_EQ(NetName(BoardLayer(21)->GetPlaneNet()), "VCC");
    // The second pad finds its net's plane: no other plane layer is made for it.
    EXPECT_EQ(BoardLayer(24), nullptr);
}

TEST_F(ReaderTest, APlaneLayerNoPadTiesGetsANetOfItsOwn) {
    EXPECT_EQ(Import(kHead + "LINE 10 2 100 100 200 100 0 0 0\n"), kOlderTextImported);
    ASSERT_NE(BoardLayer(21), nullptr);
    EXPECT_EQ(NetName(BoardLayer(21)->GetPlaneNet()), "NET_POWER PLANE");
    EXPECT_EQ(Boxes(5617), std::vector<std::string>{
                               "No pad or via ties a net to the plane layer Power Plane; the net "
                               "NET_POWER PLANE is made for it."});
}

// --- components ---

TEST_F(ReaderTest, PinsTakeTheNaturalOrderOfTheirNames) {
    EXPECT_EQ(Import(kHead + Pad("10", 1000, 1, 2) + Comp("U1", "SO3", 2) + Pad("1", 1100, 2, 2) +
                     Pad("2", 1200, 3, 2) + "LINE 10 8 900 900 1300 900 0 2 0\n"),
              kOlderTextImported);
    // The pad of pin 10 was read before its component statement: no net node for it.
    EXPECT_EQ(Boxes(5597),
              std::vector<std::string>{"A net cannot be set (5614) in line 3; 1 so far. Read on?"});
    const std::vector<Pattern*> patterns = Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    Cmponent* component = patterns[0]->GetComponent();
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->GetPinCount(), 3);
    EXPECT_STREQ(component->GetPin(0)->GetDesignator(), "1");
    EXPECT_STREQ(component->GetPin(1)->GetDesignator(), "2");
    EXPECT_STREQ(component->GetPin(2)->GetDesignator(), "10");
    std::map<std::string, int32_t> numbers;
    for (PadVia* pad : patterns[0]->Pads()) {
        char pin[32];
        pad->GetPinDes(pin, sizeof pin);
        numbers[pin] = pad->padNumber;
    }
    EXPECT_EQ(numbers, (std::map<std::string, int32_t>{{"1", 1}, {"2", 2}, {"10", 3}}));
    // The pins read after the statement are nodes of their nets.
    EXPECT_EQ(design->GetPcbNetMgr()->FindNet("NET_2")->GetNodeCount(), 1);
    EXPECT_EQ(patterns[0]->GetCompTypeAttr(), "SO3");
}

TEST_F(ReaderTest, EqualComponentsShareTheirLibraryComponent) {
    EXPECT_EQ(Import(kHead + Comp("R1", "RES", 1) + Pad("1", 1000, 0, 1) + Pad("2", 1100, 0, 1) +
                     Comp("R2", "RES", 2) + Pad("2", 2100, 0, 2) + Pad("1", 2000, 0, 2) +
                     Comp("R3", "RES", 3) + Pad("A", 3000, 0, 3) + Pad("B", 3100, 0, 3) +
                     // A type other than the pattern name is the key: it matches no pattern.
                     Comp("Q1", "TO92", 4, "NPN") + Pad("1", 4000, 0, 4) +
                     Comp("Q2", "TO92", 5, "NPN") + Pad("1", 5000, 0, 5)),
              kOlderTextImported);
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    std::vector<std::string> names;
    for (int32_t i = 1; i < nets.GetLibComponentSlotCount(); ++i) {
        if (Cmponent* c = nets.GetLibComponent(i)) {
            names.push_back(c->GetNameString());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RES", "[1]", "NPN", "[2]"}));
    std::map<std::string, Pattern*> patterns = PatternsByName();
    ASSERT_EQ(patterns.size(), 5u);
    EXPECT_EQ(patterns["R1"]->GetComponentIndex(), patterns["R2"]->GetComponentIndex());
    EXPECT_NE(patterns["R1"]->GetComponentIndex(), patterns["R3"]->GetComponentIndex());
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ReaderTest, ComponentsThatCannotBeBuiltFailTheImport) {
    // A component number that no component statement names.
    EXPECT_EQ(Import(kHead + Pad("1", 1000, 0, 7)), kOlderTextFailed);
    EXPECT_EQ(Boxes(5588), std::vector<std::string>{"The component of pattern  cannot be built."});
    // Two unconnected pads of one name: the second gets a name made up for it.
    Reset();
    EXPECT_EQ(Import(kHead + Comp("U1", "P", 1) + Pad("1", 1000, 0, 1) + Pad("1", 1100, 0, 1)),
              kOlderTextImported);
    ASSERT_EQ(Patterns().size(), 1u);
    Cmponent* component = Patterns()[0]->GetComponent();
    ASSERT_EQ(component->GetPinCount(), 2);
    EXPECT_STREQ(component->GetPin(0)->GetDesignator(), "#1");
    // Connected, the second is refused, and its component then lacks a pin.
    Reset();
    EXPECT_EQ(Import(kHead + Comp("U1", "P", 1) + Pad("1", 1000, 1, 1) + Pad("1", 1100, 2, 1)),
              kOlderTextFailed);
    EXPECT_EQ(Boxes(5596),
              std::vector<std::string>{
                  "An object statement cannot be read (1018) in line 5; 1 so far. Read on?"});
    EXPECT_EQ(Boxes(5588), std::vector<std::string>{"The component of pattern P cannot be built."});
}

// --- the end of the import ---

TEST_F(ReaderTest, UnusedUserLayersGoAndEachImportNamesAlike) {
    const std::string text = kHead + "LINE 10 4 100 100 200 100 1 0 0\n" + Comp("U1", "P", 1) +
                             "LINE 10 19 100 100 200 100 0 1 0\n" + Pad("1", 1000, 2, 1);
    for (int round = 0; round < 2; ++round) {
        Reset();
        ASSERT_EQ(Import(text), kOlderTextImported);
        std::vector<int32_t> numbers;
        for (Layer* layer : design->GetPcbLayerMgr()->GetLayers()) {
            numbers.push_back(layer->GetNumber());
        }
        // Layer 12 holds a line, layer 16 a component's graphics; 13 to 15 and 17 to 20 go.
        EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}));
        EXPECT_EQ(NetName(On(12, ObjKind::kLine)[0]->GetNetIndex()), "NET_1");
        EXPECT_NE(design->GetPcbNetMgr()->FindNet("NET_2"), nullptr);
    }
}

TEST_F(ReaderTest, AnOpenedBoardIsModifiedWithItsTrueTypeStyleAndItsNets) {
    ASSERT_TRUE(Open(kHead + Comp("U1", "P", 1) + Pad("1", 1000, 7, 1) + Pad("2", 1100, 7, 1) +
                     "LINE 10 0 1000 1000 1100 1000 7 0 0\n"));
    EXPECT_TRUE(design->IsModified());
    EXPECT_EQ(design->sourceFormat, static_cast<int32_t>(Format::kOlderText));
    EXPECT_NE(design->GetTextStyles().FindByNameNoCase("(TrueType)"), nullptr);
    Net* net = design->GetPcbNetMgr()->FindNet("NET_1");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetNodeCount(), 2);
    EXPECT_EQ(boxes.Count(), 0u);
    // A failed import fails the open and leaves the document unmodified.
    EXPECT_FALSE(Open(kHead + "LINE 10 0 1000\n"));
    EXPECT_FALSE(design->IsModified());
}

}  // namespace
