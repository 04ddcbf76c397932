// What a text design file builds of its copper pours, dimensions and design information, over
// small files, with the messages their faults give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;
using asciitest::StringLog;

// Imports small files with copper pours, dimensions, design information and patterns of several
// graphics, and checks the objects they build against fixed values. The string helpers assemble
// the file text, Run passes tables of named cases to the shared case runner, and each check
// fetches its object from a FreshBoard through OnlyPour, OnlyDimension or Patterns. Two tests go
// further and write the board out, import that text into a second board and examine the result
// there. Lengths are mils in most of the text and database units in the objects, at 2540 to the
// mil.
constexpr int32_t kMil = 2540;

// The netlist defines GND because the pours refer to it by name. Contents land on layer 1, where
// OnlyPour and OnlyDimension look.
std::string Board(const std::string& contents, const std::string& info = "(DESIGNINFO)") {
    return "(LIBRARY \"l\") (NETLIST \"n\" (NET \"GND\")) (PCBDESIGN \"b\" (PCBDESIGNHEADER "
           "(WORKSPACESIZE 1000 1000) "
           "(GRIDDFNS) " +
           info + ") (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 1) " + contents + "))";
}

// A later-form pour over a 100 mil square with the settings between the outline and the
// islands given.
std::string Pour95(const std::string& thermals, const std::string& removal,
                   const std::string& islands = "") {
    // The removal text is placed between "(ISLANDREMOVAL " and a closing bracket. A caller may
    // therefore close that construct early and open another, which the same bracket then closes;
    // the case with VIATHERMALWIDTH does so.
    return "(COPPERPOUR95 (POURTYPE HATCH45POUR) (NETNAMEREF \"GND\") (WIDTH 10) (POURSPACING 20) "
           "(POURBACKOFF 12) (POURSMOOTHNESS 2.9) " +
           thermals + " (ISLANDREMOVAL " + removal +
           ") (POUROUTLINE (PT 200 200) (PT 300 200) (PT 300 300) (PT 200 300)) " + islands + ")";
}

// Two islands, the first with a triangular cutout and one spoke. The spoke has two points and no
// width, which lets the test see the width it is given instead.
const std::string kIslands =
    "(ISLAND (ISLANDOUTLINE (PT 200 200) (PT 250 200) (PT 250 300) (PT 200 300)) "
    "(CUTOUT (CUTOUTOUTLINE (PT 210 210) (PT 220 210) (PT 220 220))) (THERMAL (PT 205 205) (PT 205 "
    "200))) "
    "(ISLAND (ISLANDOUTLINE (PT 260 200) (PT 300 200) (PT 300 300) (PT 260 300)))";

std::string Dimension(const std::string& lineWidth, const std::string& units,
                      const std::string& tail) {
    // The sizes here are written as database units: a DIMLEADERSIZE of 1270000 is 500 mil. Of the
    // two DIMGRAPHICS rows one is empty on purpose. The round trip test searches for "(PT 100 70)
    // (ROTATION 0)" in this text, so changing that stretch means changing the search as well.
    return "(DIMENSION (DIMSTYLE DIM_POINT_TO_POINT) (PT 100 70) (ROTATION 0) (ISFLIPPED FALSE) "
           "(DIMORIENT DIM_VERTICAL) (DIMTEXTORIENT DIM_HORIZONTAL) (DIMPRECISION 2) "
           "(DIMDISPLAYUNITS TRUE) (DIMUNITS " +
           units + ") (DIMLINEWIDTH " + lineWidth +
           ") "
           "(DIMLEADERSTYLE DIM_LEADER_STYLE_SQUARE) (DIMLEADERSIZE 1270000) (DIMCENTERSIZE "
           "508000) "
           "(DIMPLUSLINEARTOL 12700) (DIMMINUSLINEARTOL 0) (DIMPLUSDEGTOL 0) (DIMMINUSDEGTOL 0) "
           "(DIMSHOWTOLERANCE FALSE) (DIMSHOWDIASYMBOL FALSE) "
           "(DIMDIMLINEGRAPHICS (DIMGRAPHICS (DIMGRAPHIC (LINE (PT 100 50) (PT 200 50))) "
           "(DIMGRAPHIC (POLY (PT 100 50) (PT 118 53) (PT 118 47)))) (DIMGRAPHICS)) "
           "(DIMEXTLINEGRAPHICS) (DIMTEXTGRAPHICS) "
           "(DIMPOINTS (PT 100 70) (PT 300 70) (PT 200 50)) " +
           tail + ")";
}

// A library of one component whose pattern MULTI has the graphics given, RefDes in each.
std::string MultiLibrary(const std::string& graphics, const std::string& current = "A",
                         const std::string& orientations = "") {
    // The component has one pin mapped to pad 1, so each of the graphics passed in needs a pad
    // numbered 1. The name in current selects which of them the pattern shows.
    return "(LIBRARY \"l\" (PADSTYLEDEF \"P\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) "
           "(PADSHAPETYPE ELLIPSE) (OUTSIDEDIAM 60) (INSIDEDIAM 0))) "
           "(PATTERNDEFEXTENDED \"MULTI\" (ORIGINALNAME \"MULTI\") (PATTERNGRAPHICSNAMEREF \"" +
           current + "\") " + graphics + orientations +
           ") "
           "(COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) (REFDESPREFIX "
           "\"U\")) "
           "(COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)) (ATTACHEDPATTERN "
           "(PATTERNNUM 1) (PATTERNNAME \"MULTI\") (NUMPADS 1) (PADPINMAP (PADNUM 1) (COMPPINREF "
           "\"1\")))))";
}

std::string Graphics(const std::string& name, int32_t x, const std::string& refDes = "") {
    // The x position sets the pad apart from that of another graphics, so a test can tell from a
    // pad's location which graphics is in use. The refDes text adds items to the attribute between
    // its point and its text style.
    return "(PATTERNGRAPHICSDEF (PATTERNGRAPHICSNAMEDEF \"" + name +
           "\") (MULTILAYER (PAD (PADNUM 1) "
           "(PADSTYLEREF \"P\") (PT " +
           std::to_string(x) + " 0)) (ATTR \"RefDes\" \"\" (PT 0 0) " + refDes +
           " (TEXTSTYLEREF \"(Default)\")))) ";
}

// Two cases insert text right after "(PT 500 500)", so the point has to stay in this form and be
// the first of its kind in the string.
const std::string kPlacedMulti =
    "(NETLIST \"n\" (COMPINST \"U1\" (COMPREF \"C\") (ORIGINALNAME \"C\") "
    "(PATTERNNAME \"MULTI\")) (NET \"GND\")) (PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 "
    "1000) "
    "(GRIDDFNS) (DESIGNINFO)) (MULTILAYER (PATTERN (PATTERNREF \"MULTI\") (REFDESREF \"U1\") "
    "(PT 500 500))))";

// A board design with its managers, current while it lives.
struct FreshBoard : asciitest::ImportBoard {
    CopperPour* OnlyPour() {
        const auto pours = On<CopperPour>(1, ObjKind::kCopperPour);
        // Null covers both no pour and more than one. Cases that expect a pour to be refused
        // compare with null.
        return pours.size() == 1 ? pours[0] : nullptr;
    }
    PcbDimension* OnlyDimension() {
        const auto dimensions = On<PcbDimension>(1, ObjKind::kPcbDimension);
        return dimensions.size() == 1 ? dimensions[0] : nullptr;
    }
};

using Case = asciitest::TextCase<FreshBoard>;

class TextPourDimensionTest : public AsciiTest {
protected:
    // The parameter has a concrete type so that tests can pass a braced list, from which the
    // runner's template argument could not be deduced.
    void Run(const std::vector<Case>& cases) {
        asciitest::RunTextCases(cases);
    }
};

TEST_F(TextPourDimensionTest, CopperPours) {
    // Each row holds a name, the file text, pieces of the expected messages and a check on the
    // board. The row "unknown net" writes its own design without a netlist, since Board would
    // define GND. There and with a spacing of 0 the pour is not built, whereas the fill polygon
    // that names a net costs a message but leaves the pour in place.
    Run({
        {"islands, cutouts and spokes",
         Board(Pour95("(THERMALTYPE THERM90) (THERMALWIDTH 15) (THERMALSPOKES 3.9)",
                      "INTERIOR UNCONNECTED", kIslands)),
         {},
         [](FreshBoard& b) {
             CopperPour* pour = b.OnlyPour();
             ASSERT_NE(pour, nullptr);
             EXPECT_EQ(pour->GetPourType(), CopperPour::kDiagonal);
             EXPECT_GT(pour->GetNetIndex(), 0);
             EXPECT_EQ(pour->GetLineSpacing(), 20 * kMil);
             // Fractions are cut off, not rounded: a smoothness of 2.9 becomes 2, and 3.9 spokes
             // become 3.
             EXPECT_EQ(pour->GetSmoothness(), 2);
             EXPECT_EQ(pour->GetThermalSpokes(), 3);
             // Without via thermals the vias follow the pads.
             EXPECT_EQ(pour->GetViaThermalType(), 2);
             EXPECT_EQ(pour->GetViaThermalWidth(), 15 * kMil);
             EXPECT_EQ(pour->GetViaThermalSpokes(), 3);
             // INTERIOR with UNCONNECTED gives 6 here, an area with INTERIOR gives 3 in the next
             // case, and an area with UNCONNECTED gives 5 in the last test. The three agree with a
             // sum of 1 for the area, 2 for INTERIOR and 4 for UNCONNECTED.
             EXPECT_EQ(pour->GetIslandRemovalType(), 6);
             EXPECT_EQ(pour->GetIslandRemovalArea(), 0.0);
             ASSERT_NE(pour->GetImage(), nullptr);
             ASSERT_EQ(pour->GetImage()->GetIslandCount(), 2);
             int32_t cutouts = 0;
             int32_t spokes = 0;
             for (CopperPourIsland* island : pour->GetImage()->GetIslands()) {
                 // The file gives the islands no layer of their own; they must take the one the
                 // pour lies on.
                 EXPECT_EQ(island->GetLayer(), 1);
                 cutouts += island->GetCutoutCount();
                 for (int32_t i = 0; i < island->GetSpokeCount(); ++i) {
                     ++spokes;
                     // A spoke without width takes the pour's thermal width.
                     EXPECT_EQ(island->GetSpoke(i).width, 15 * kMil);
                 }
             }
             EXPECT_EQ(cutouts, 1);
             EXPECT_EQ(spokes, 1);
         }},
        {"defaults and a removal area",
         Board(Pour95("", "(AREA 40) INTERIOR) (VIATHERMALWIDTH -1")),
         {},
         [](FreshBoard& b) {
             CopperPour* pour = b.OnlyPour();
             ASSERT_NE(pour, nullptr);
             // With no thermal items in the file, the pour has 4 spokes and thermal type 0.
             EXPECT_EQ(pour->GetThermalSpokes(), 4);
             EXPECT_EQ(pour->GetThermalType(), 0);
             // The file gives -1, which must not arrive as a negative width.
             EXPECT_EQ(pour->GetViaThermalWidth(), 0);
             EXPECT_EQ(pour->GetIslandRemovalType(), 3);
             // The area is scaled by 2540 once, not by its square: 40 becomes 101600.
             EXPECT_EQ(pour->GetIslandRemovalArea(), 40 * 2540.0);
             // No islands were given, so there is an outline and settings but no copper.
             EXPECT_FALSE(pour->HasFill());
         }},
        {"older form with a fill polygon on a net",
         Board("(COPPERPOUR (POURTYPE SOLIDPOUR) (WIDTH 10) (POURSPACING 10) (POURBACKOFF 10) "
               "(POUROUTLINE (PT 200 200) (PT 300 200) (PT 300 300)) (FILLPOLY (ROTATION 0) "
               "(POLY (PT 200 200) (PT 210 200) (PT 210 210) (NETNAMEREF \"GND\"))))"),
         {"fill"},
         [](FreshBoard& b) { EXPECT_NE(b.OnlyPour(), nullptr); }},
        {"unknown net",
         "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
         "(DESIGNINFO)) (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 1) " +
             Pour95("", "NONE") + "))",
         {"net GND is not defined"},
         [](FreshBoard& b) { EXPECT_EQ(b.OnlyPour(), nullptr); }},
        {"spacing 0",
         Board("(COPPERPOUR (POURTYPE SOLIDPOUR) (WIDTH 10) (POURSPACING 0) (POURBACKOFF 10) "
               "(POUROUTLINE (PT 0 0) (PT 100 0) (PT 100 100)))"),
         {"POURSPACING is 0"},
         [](FreshBoard& b) { EXPECT_EQ(b.OnlyPour(), nullptr); }},
    });
}

// The older pour's fill polygons were dropped and the pour opened unfilled. They are its copper:
// an outer polygon is an island, one inside it its cutout; the islands draw on a printer's
// port and stay islands once the board is saved and read again.
TEST_F(TextPourDimensionTest, AnOlderPoursFillPolygonsAreItsCopperDrawnAndKeptWhenSaved) {
    // The second polygon, 200 to 400 by 400 to 600, lies inside the first, which spans 120 to 480
    // by 120 to 880, and so becomes its cutout. The third starts at x 520, clear of the first, and
    // is an island of its own. The spoke at x 700 runs within that third polygon.
    const std::string file = Board(
        "(COPPERPOUR (POURTYPE SOLIDPOUR) (NETNAMEREF \"GND\") (WIDTH 10) (POURSPACING 10) "
        "(POURBACKOFF 10) (POUROUTLINE (PT 100 100) (PT 900 100) (PT 900 900) (PT 100 900)) "
        "(FILLPOLY (ROTATION 0) "
        "(POLY (PT 120 120) (PT 480 120) (PT 480 880) (PT 120 880)) "
        "(POLY (PT 200 400) (PT 400 400) (PT 400 600) (PT 200 600)) "
        "(POLY (PT 520 120) (PT 880 120) (PT 880 880) (PT 520 880))) "
        "(THERMAL (PT 700 500) (PT 700 130)))");
    // Sums the copper up as islands, cutouts and spokes, so that both boards can be held against
    // the same {2, 1, 1}. It uses the image without a check, hence the HasFill assertions before
    // the calls.
    const auto copper = [](const CopperPour& pour) {
        int32_t cutouts = 0;
        int32_t spokes = 0;
        for (CopperPourIsland* island : pour.GetImage()->GetIslands()) {
            cutouts += island->GetCutoutCount();
            spokes += island->GetSpokeCount();
        }
        return std::vector<int32_t>{pour.GetImage()->GetIslandCount(), cutouts, spokes};
    };
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(kHeader + file);
    CopperPour* pour = first.OnlyPour();
    ASSERT_NE(pour, nullptr);
    ASSERT_TRUE(pour->HasFill());
    EXPECT_EQ(copper(*pour), (std::vector<int32_t>{2, 1, 1}));

    // On a printer's port: copper in an island, none in its cutout or between the islands.
    {
        test::TestDisplay display;
        // Declared after the display it points to, so the hooks are taken down before the display
        // is destroyed.
        test::ScopedDisplayHooks displayHooks{&display};
        constexpr int32_t kSide = 100;
        test::RasterWindow window(kSide, kSide, 0x000000);
        APort port(&window, APort::kKindPrinter);
        port.SetDeviceWindow(0, 0, kSide, kSide);
        // 1000 mil are mapped onto 100 pixels, so one pixel covers 10 mil and the 40 mil gap
        // between the islands is 4 pixels wide.
        port.SetWorldWindow(0, 0, 1000 * kMil, 1000 * kMil, true);
        port.isMapped = true;
        // Remembered so that the port which was current before can be put back after drawing.
        APort* const previousPort = CurrentPort;
        CurrentPort = &port;
        ASSERT_TRUE(port.BeginDraw());
        // Green is the middle byte of the colour, so the comparison holds whether the red or the
        // blue byte comes first.
        pour->Draw(1, 0x00FF00);
        port.EndDraw();
        // Put back before the local port goes out of scope, as CurrentPort would otherwise point
        // at a destroyed object.
        CurrentPort = previousPort;
        const auto pixel = [&](int32_t x, int32_t y) {
            // WorldToDevice converts the point in place, so at holds world units before the call
            // and pixels after it.
            AppPoint at(x * kMil, y * kMil);
            EXPECT_TRUE(port.WorldToDevice(at));
            return window.dc->GetPixel(at.x, at.y) & 0xFFFFFF;
        };
        // Copper is probed at one point in each island. (300, 250) lies below the cutout's range
        // of 400 to 600, and (700, 700) lies off the spoke, which ends at y 500.
        EXPECT_EQ(pixel(300, 250), 0x00FF00u);
        EXPECT_EQ(pixel(700, 700), 0x00FF00u);
        // The middle of the cutout and then the middle of the gap between x 480 and 520 must still
        // show the black background.
        EXPECT_EQ(pixel(300, 500), 0x000000u);
        EXPECT_EQ(pixel(500, 500), 0x000000u);
    }

    TextDesignStream out;
    ASSERT_TRUE(WriteTextDesign(first.design, &out, "b.pcb"));
    FreshBoard second;
    asciitest::ImportCleanly(out.Text());
    CopperPour* saved = second.OnlyPour();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->HasFill());
    // The written file must keep the cutout as a cutout; if it came back as an island the counts
    // would differ.
    EXPECT_EQ(copper(*saved), (std::vector<int32_t>{2, 1, 1}));
}

TEST_F(TextPourDimensionTest, Dimensions) {
    // The last two rows separate two kinds of fault: an id out of range costs the dimension its id
    // but not its place on the board, while an arrowhead width of 0 keeps the dimension from being
    // built.
    Run({
        {"settings as read",
         Board(Dimension("2540.9", "DIM_UNITS_MIL_CM", "")),
         {},
         [](FreshBoard& b) {
             PcbDimension* d = b.OnlyDimension();
             ASSERT_NE(d, nullptr);
             // Plain-number lengths are database units whatever the file unit.
             EXPECT_EQ(d->lineWidth, 2540);
             EXPECT_EQ(d->displayUnits, 8);
             EXPECT_EQ(d->orientation, 1);
             EXPECT_EQ(d->leaderStyle, 2);
             EXPECT_EQ(d->leaderSize, 1270000);
             EXPECT_EQ(d->plusTolerance, 12700);
             EXPECT_EQ(d->showUnits, 1);
             EXPECT_EQ(d->precision, 2);
             // Neither arrowhead size is in the file, so these are the defaults of 62 and 187 mil.
             EXPECT_EQ(d->arrowWidth, 62 * kMil);
             EXPECT_EQ(d->arrowLength, 187 * kMil);
             // Stands for a dimension without an id, as the text has no DIMENSIONID.
             EXPECT_EQ(d->dimensionId, -1);
             EXPECT_EQ(d->referencePoint, AppPoint(100 * kMil, 70 * kMil));
             EXPECT_EQ(d->PointCount(), 3);
             // The graphics keep their rows; an empty row holds nothing to keep.
             ASSERT_EQ(d->DimensionLineRows().size(), 1u);
             EXPECT_EQ(d->DimensionLineRows()[0].size(), 2u);
             // The graphics name no layer in the file and take that of the LAYERCONTENTS around
             // them.
             EXPECT_EQ(d->DimensionLineRows()[0][0]->GetLayer(), 1);
         }},
        {"id and arrowheads",
         Board(Dimension("0", "DIM_UNITS_MIL_MM",
                         "(ARROWHEADWIDTH 10) (ARROWHEADHEIGHT 30) (DIMENSIONID 5)")),
         {},
         [](FreshBoard& b) {
             PcbDimension* d = b.OnlyDimension();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->displayUnits, 9);
             // Unlike the line width, the arrowhead sizes are read in the file's unit, so 10
             // becomes 25400.
             EXPECT_EQ(d->arrowWidth, 10 * kMil);
             EXPECT_EQ(d->arrowLength, 30 * kMil);
             // The id must also be registered: the manager has to return this very object for 5.
             EXPECT_EQ(b.design.dimensionMgr->At(5), d);
         }},
        {"id out of range",
         Board(Dimension("0", "DIM_UNITS_MM", "(DIMENSIONID 40000)")),
         {"DIMENSIONID is 40000"},
         [](FreshBoard& b) {
             PcbDimension* d = b.OnlyDimension();
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->dimensionId, -1);
         }},
        {"arrowhead of 0",
         Board(Dimension("0", "DIM_UNITS_MM", "(ARROWHEADWIDTH 0)")),
         {"ARROWHEADWIDTH is 0"},
         [](FreshBoard& b) { EXPECT_EQ(b.OnlyDimension(), nullptr); }},
    });
}

TEST_F(TextPourDimensionTest, DesignInfo) {
    Run({
        {"no field sets",
         Board("", "(DESIGNINFO (DESIGNTITLE \"T\") (DESIGNAUTHOR \"A\"))"),
         {},
         [](FreshBoard& b) {
             const FieldMgr& fields = *b.design.fieldMgr;
             // Title and author need a set to be stored in, so one named "(Default)" is expected
             // although the file has no FIELDSET.
             ASSERT_EQ(fields.SetCount(), 1);
             EXPECT_EQ(fields.GetFieldSets().GetSetName(0), "(Default)");
             FieldTable& table = b.design.fieldMgr->GetFieldTable();
             // In this table 8008 is the id of the title and 8005 that of the author; the second
             // argument is the index of the set.
             EXPECT_EQ(table.GetValue(8008, 0), "T");
             EXPECT_EQ(table.GetValue(8005, 0), "A");
         }},
        {"two sets, a field given twice",
         Board("",
               "(DESIGNINFO (FIELDSET \"First\" (FIELDDEF \"Checker\" \"x\") (FIELDDEF \"Checker\" "
               "\"y\") "
               "(NOTE 7 \"n1\") (NOTE 3 \"n2\")) (FIELDSET \"Second\"))"),
         {},
         [](FreshBoard& b) {
             FieldMgr& fields = *b.design.fieldMgr;
             ASSERT_EQ(fields.SetCount(), 2);
             EXPECT_EQ(fields.GetFieldSets().GetSetName(0), "First");
             EXPECT_EQ(fields.GetFieldSets().GetSetName(1), "Second");
             // The later of two definitions with the same name wins, and the count below shows
             // that it replaces the first and does not stand beside it.
             EXPECT_EQ(fields.GetFieldTable().GetValueByName("Checker", 0), "y");
             EXPECT_EQ(fields.GetFieldTable().GetUserValues(0).size(), 1u);
             // Notes are numbered by their place, not by the number written with them.
             ASSERT_EQ(fields.GetNoteTable(0).NoteCount(0), 2);
             // Notes count from 1 and sets from 0, so this is the first note of the first set,
             // written in the file with the number 7.
             EXPECT_EQ(fields.GetNoteTable(0).GetNote(1, 0).text, "n1");
         }},
    });
}

TEST_F(TextPourDimensionTest, PatternsOfSeveralGraphics) {
    auto placed = [](FreshBoard& b) -> Pattern* {
        const auto patterns = b.Patterns();
        return patterns.size() == 1 ? patterns[0] : nullptr;
    };
    // The last three rows have no check and are judged by their messages alone. The first two
    // append kPlacedMulti unchanged; the two about placed attributes insert a PATTERNGRAPHICSREF
    // into it first.
    Run({
        {"two graphics, the second current",
         MultiLibrary(
             Graphics("A", 0) + Graphics("B", 100), "B",
             "(PATTERNORIENTATIONSMAP (PATTERNORIENTATIONASSIGNMENT "
             "(PATTERNGRAPHICSNAMEREF \"A\") (PATTERNORIENTATION PATTERN_ORIENT_BOTTOM_90)))") +
             kPlacedMulti,
         {},
         [&](FreshBoard& b) {
             Pattern* p = placed(b);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->GetGraphicsCount(), 2);
             EXPECT_EQ(p->GetCurrentGraphicsName(), "B");
             // Entry 5 belongs to PATTERN_ORIENT_BOTTOM_90; the last test finds
             // PATTERN_ORIENT_TOP_180 in entry 2.
             EXPECT_EQ(p->GetOrientationEntry(5), "A");
             // Two graphics with a pad each, yet one pad in the list: it covers the current
             // graphics alone.
             ASSERT_EQ(p->Pads().size(), 1u);
             // The pad of B lies at x 100 in the pattern, which is placed at 500, hence 600. The
             // pad of A would give 500.
             EXPECT_EQ(p->Pads()[0]->location.x, 600 * kMil);
         }},
        {"orientation of a missing graphics",
         MultiLibrary(
             Graphics("A", 0), "A",
             "(PATTERNORIENTATIONSMAP (PATTERNORIENTATIONASSIGNMENT "
             "(PATTERNGRAPHICSNAMEREF \"Z\") (PATTERNORIENTATION PATTERN_ORIENT_TOP_90)))") +
             kPlacedMulti,
         {"no graphics Z for an orientation"},
         [&](FreshBoard& b) {
             ASSERT_NE(placed(b), nullptr);
             // The faulty assignment is dropped and the pattern itself is still placed.
             EXPECT_TRUE(placed(b)->OrientationEntries().empty());
         }},
        // The placed attribute keeps what the file gives it: hidden (no ISVISIBLE), turned.
        {"placed attribute hidden and turned",
         MultiLibrary(Graphics("A", 0, "(ISVISIBLE TRUE)")) +
             [] {
                 std::string text = kPlacedMulti;
                 const std::string at = "(PT 500 500)";
                 // The insertion point lies behind the pattern's location and before its closing
                 // bracket, which makes the new construct part of the PATTERN.
                 text.insert(
                     text.find(at) + at.size(),
                     " (PATTERNGRAPHICSREF (PATTERNGRAPHICSNAMEREF \"A\") (ATTR \"RefDes\" \"U1\" "
                     "(PT 10 10) (ROTATION 90) (TEXTSTYLEREF \"(Default)\")))");
                 return text;
             }(),
         {},
         [&](FreshBoard& b) {
             Pattern* p = placed(b);
             ASSERT_NE(p, nullptr);
             Attr* refDes = p->GetCurrentGraphics()->FindAttr("RefDes");
             ASSERT_NE(refDes, nullptr);
             // The definition says ISVISIBLE TRUE, so a hidden attribute shows that the
             // definition's setting was not carried over.
             EXPECT_EQ(refDes->GetVisibility(), DrawObj::kHidden);
             // Rotations are held in tenths of a degree, so 90 in the file is 900.
             EXPECT_EQ(refDes->GetRotation(), 900);
             // The attribute's point is relative to the pattern: 500 + 10 = 510 in both
             // directions.
             EXPECT_EQ(refDes->GetLocation(), AppPoint(510 * kMil, 510 * kMil));
         }},
        // Justified otherwise than the definition's, it is anchored where the file says.
        {"placed attribute justified otherwise",
         MultiLibrary(Graphics("A", 0)) +
             [] {
                 std::string text = kPlacedMulti;
                 const std::string at = "(PT 500 500)";
                 text.insert(
                     text.find(at) + at.size(),
                     " (PATTERNGRAPHICSREF (PATTERNGRAPHICSNAMEREF \"A\") (ATTR \"RefDes\" \"U1\" "
                     "(PT 10 -20) (JUSTIFY UPPERRIGHT) (TEXTSTYLEREF \"(Default)\")))");
                 return text;
             }(),
         {},
         [&](FreshBoard& b) {
             Pattern* p = placed(b);
             ASSERT_NE(p, nullptr);
             Attr* refDes = p->GetCurrentGraphics()->FindAttr("RefDes");
             ASSERT_NE(refDes, nullptr);
             EXPECT_EQ(refDes->GetJustification(), 10);  // upper right
             // Again relative to the pattern at (500, 500): 500 + 10 = 510 and 500 - 20 = 480.
             EXPECT_EQ(refDes->GetLocation(), AppPoint(510 * kMil, 480 * kMil));
         }},
        {"a graphics twice",
         MultiLibrary(Graphics("A", 0) + Graphics("A", 100)),
         {"graphics A twice"},
         nullptr},
        {"a name with a space",
         MultiLibrary(Graphics("A B", 0), "A B"),
         {"graphics name A B is not valid"},
         nullptr},
        {"pads 1 2 4 in a graphics",
         MultiLibrary("(PATTERNGRAPHICSDEF (PATTERNGRAPHICSNAMEDEF \"A\") (MULTILAYER "
                      "(PAD (PADNUM 1) (PADSTYLEREF \"P\") (PT 0 0)) (PAD (PADNUM 4) (PADSTYLEREF "
                      "\"P\") (PT 9 0)) "
                      "(ATTR \"RefDes\" \"\" (TEXTSTYLEREF \"(Default)\"))))"),
         {"not numbered 1 to their count"},
         nullptr},
    });
}

// Pours, dimensions, patterns of several graphics and field sets go out in the forms the
// import reads, and a second import builds them again.
TEST_F(TextPourDimensionTest, WhatIsReadIsWrittenAndReadAgain) {
    // Written out here because kPlacedMulti includes a design header of its own, and this test
    // needs one with field sets, pour order and solder flow.
    const std::string netlist =
        "(NETLIST \"n\" (COMPINST \"U1\" (COMPREF \"C\") "
        "(ORIGINALNAME \"C\") (PATTERNNAME \"MULTI\")) (NET \"GND\"))";
    const std::string file =
        std::string(kHeader) +
        MultiLibrary(
            Graphics("A", 0) + Graphics("B", 100), "B",
            "(PATTERNORIENTATIONSMAP (PATTERNORIENTATIONASSIGNMENT "
            "(PATTERNGRAPHICSNAMEREF \"A\") (PATTERNORIENTATION PATTERN_ORIENT_TOP_180)))") +
        netlist +
        " (PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO "
        "(FIELDSET \"First\" (FIELDDEF \"Checker\" \"x\")) (FIELDSET \"Second\")) (POURORDER "
        "FALSE) "
        "(SOLDERFLOWDIRECTION SOLDERFLOWLEFTTORIGHT)) (MULTILAYER (PATTERN (PATTERNREF \"MULTI\") "
        "(REFDESREF \"U1\") (PT 500 500))) (LAYERCONTENTS (LAYERNUMREF 1) " +
        Pour95("(THERMALTYPE THERM90) (THERMALWIDTH 15) (THERMALSPOKES 2)", "(AREA 40) UNCONNECTED",
               kIslands + " (ISFIXED TRUE)") +
        " " + Dimension("2540", "DIM_UNITS_MM", "(DIMENSIONID 3)") + "))";
    const std::string rotated = [&] {
        std::string text = file;
        // The rotation is part of the search text because "(PT 100 70)" occurs again among the
        // DIMPOINTS. Turning the dimension makes the test cover a rotation other than 0.
        const std::string from = "(PT 100 70) (ROTATION 0)";
        text.replace(text.find(from), from.size(), "(PT 100 70) (ROTATION 90)");
        return text;
    }();
    // Stays alive to the end, since the pour and the dimension of the second board are compared
    // with those of the first.
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(rotated);
    TextDesignStream out;
    ASSERT_TRUE(WriteTextDesign(first.design, &out, "b.pcb"));
    FreshBoard second;
    asciitest::ImportCleanly(out.Text());

    CopperPour* pour = second.OnlyPour();
    ASSERT_NE(pour, nullptr);
    EXPECT_EQ(pour->GetThermalType(), 2);
    EXPECT_EQ(pour->GetThermalSpokes(), 2);
    // An area together with UNCONNECTED, as the file text gives it.
    EXPECT_EQ(pour->GetIslandRemovalType(), 5);
    // Compared with the first board so that a change of the area in writing or reading shows up.
    EXPECT_EQ(pour->GetIslandRemovalArea(), first.OnlyPour()->GetIslandRemovalArea());
    EXPECT_NE(pour->GetFixed(), DrawObj::kNotFixed);
    ASSERT_NE(pour->GetImage(), nullptr);
    EXPECT_EQ(pour->GetImage()->GetIslandCount(), 2);
    EXPECT_EQ(pour->GetBounds(), first.OnlyPour()->GetBounds());

    PcbDimension* dimension = second.OnlyDimension();
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(dimension->rotation, 900);
    EXPECT_EQ(dimension->dimensionId, 3);
    EXPECT_EQ(dimension->lineWidth, 2540);
    EXPECT_EQ(dimension->DimensionLineRows().size(), 1u);
    // Equal bounds show that the turned graphics are not rotated a second time when they are read
    // back.
    EXPECT_EQ(dimension->GetBounds(), first.OnlyDimension()->GetBounds());

    const auto patterns = second.Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0]->GetGraphicsCount(), 2);
    EXPECT_EQ(patterns[0]->GetCurrentGraphicsName(), "B");
    // The name of the graphics has to come back under the same orientation; B being current does
    // not affect it.
    EXPECT_EQ(patterns[0]->GetOrientationEntry(2), "A");

    FieldMgr& fields = *second.design.fieldMgr;
    ASSERT_EQ(fields.SetCount(), 2);
    EXPECT_EQ(fields.GetFieldSets().GetSetName(1), "Second");
    EXPECT_EQ(fields.GetFieldTable().GetValueByName("Checker", 0), "x");
    // POURORDER FALSE in the file arrives as 0, and SOLDERFLOWLEFTTORIGHT as 3.
    EXPECT_EQ(second.design.pourOrder, 0);
    EXPECT_EQ(second.design.solderFlowDirection, 3);
}

}  // namespace
