// What the Gerber apertures, aperture assignments, CAM queues, drill symbol display
// configurations and the grid state of a text design file build, the messages their faults
// give, and that the save-as-text writer writes them back as they were read.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSymConfig.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/objects/PolyShape.h"
#include "bench/generators/GerberDigest.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

using FreshBoard = asciitest::ImportBoard;

using Case = asciitest::TextCase<FreshBoard>;

// Display configurations take their first colour from the display manager.
class TextGerberSettingsTest : public AsciiTest {
protected:
    // The global pointer is set in the constructor, so it is in place before a test body makes its
    // first board.
    TextGerberSettingsTest() { TheDisplayMgr = &display_; }
    // The old pointer is put back in the destructor body, which runs before the members are
    // destroyed, so the global does not point at a display manager that is gone.
    ~TextGerberSettingsTest() override { TheDisplayMgr = previous_; }

private:
    DisplayMgr display_;
    // Members get their values before the constructor body runs, so this still reads the pointer
    // that was there before the body replaces it. Setting it in the body after the assignment
    // would save the fixture's own manager instead.
    DisplayMgr* previous_ = TheDisplayMgr;
};

// Cases that leave the failure flag open count as imports that succeed, with or without messages.
// Only those that set it to true expect the import to fail.
void RunCases(std::vector<Case> cases) {
    for (Case& c : cases) {
        c.fails = c.fails.value_or(false);
    }
    asciitest::RunTextCases(cases);
}

// The design has two grids, 10 and 25 mils. A grid named in the grid state must be one of these,
// which is why the case with 33 mils gets a message.
std::string Board(const std::string& settings) {
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS "
           "(GRID \"10mil\") (GRID \"25mil\")) (DESIGNINFO)) (MULTILAYER)" +
           settings + ")";
}

// The DRAWPOLYGONS item is optional and stands before the apertures, assignments and queue
// entries. Left out, drawing polygons is expected to be on. The block starts with a space so that
// it can be joined straight to other settings.
std::string Gerber(const std::string& items, const std::string& drawPolygons = "") {
    return " (GERBERSETTINGS (UNITS IN) (NUMFORMAT GBR44) (AUTODRAWAPERTURESIZE 10) "
           "(OUTPUTPATH \"g\") (VIEWLOG FALSE) (AUTOCLEAR FALSE) (G54OPTION FALSE) "
           "(USEARCS TRUE) (EMBEDAPERTURES FALSE) (USEAPERTUREHOLES FALSE) (DRAWROTATED FALSE)" +
           drawPolygons + " " + items + ")";
}

// Width, height and hole differ (20, 10 and 5 mils), so a mix-up between them would show. The D
// code is a plain int here, which lets a case write numbers that an aperture cannot have, such as
// -1 or 70000.
std::string Aperture(int dCode, const std::string& shape, const std::string& more = "") {
    return "(APERTUREDEF (DCODE " + std::to_string(dCode) + ") (APERTURESHAPE " + shape +
           ") (WIDTH 20) (HEIGHT 10) (HOLEDIAM 5) (DESC \"d" + std::to_string(dCode) + "\")" +
           more + ")";
}

// The outline holds a single point, so the six corners expected after reading can only be worked
// out from the descriptor's sides, rotation and diameter.
const std::string kHexagon =
    " (POLYSHAPE (POLYDESCRIPTOR (SIDES 6) (ROTATION 30) (OUTSIDEDIAM 50)) (SHAPEOUTLINE (PT 0 0)))";
// This shape has no descriptor. Its three points are the outline itself, and it must not be taken
// for a regular polygon.
const std::string kTriangle = " (POLYSHAPE (SHAPEOUTLINE (PT -10 -10) (PT 10 -10) (PT 0 10)))";

// The strings are passed with their quotes and may be none at all. The aperture is named by its D
// code and has to be defined in the same settings for the assignment to be kept.
std::string Assignment(int dCode, const std::string& strings) {
    return "(APERTUREASSN (APERTUREREF (DCODE " + std::to_string(dCode) + ")) (ITEMMNEMONIC " +
           strings + "))";
}

// Each entry lists layers 1 and 10. The options follow as ready-made items, so a case can leave
// them out and see what an entry gets without them.
std::string CamEntry(const std::string& name, const std::string& options) {
    return "(CAMQUEUEENTRY \"" + name + "\" (LAYERLIST (LAYERNUMREF 1) (LAYERNUMREF 10)) " +
           options + ")";
}

// The drill settings use the same queue entries as the Gerber settings, but they are read into the
// drill manager's own queue.
std::string NcDrill(const std::string& items) {
    return " (NCDRILLSETTINGS (UNITS IN) (CODEFORMAT ASCIINONE) (ZEROFORMAT TRAILING) "
           "(OUTPUTPATH \"d\") (VIEWLOG FALSE) (AUTOCLEAR TRUE) " +
           items + ")";
}

// The four flags come in two pairs, plated with non-plated and pads with vias, and each pair is
// read as one filter. The size is text in mils, and the colour is the hexadecimal text ff00 in
// each configuration.
std::string DisplayConfig(const std::string& name, const std::string& size, bool plated,
                          bool nonPlated, bool pads, bool vias, int start, int end) {
    auto b = [](bool v) { return std::string(v ? "TRUE" : "FALSE"); };
    return "(DRILLSYMDISPLAYCONFIGDEF \"" + name + "\" (DRILLSYMSIZE " + size +
           ") (OUTPUTDRILLSYMPLATED " + b(plated) + ") (OUTPUTDRILLSYMNONPLATED " + b(nonPlated) +
           ") (DRILLSYMCOLOR \"ff00\") (OUTPUTPADS " + b(pads) + ") (OUTPUTVIAS " + b(vias) +
           ") (STARTRANGE " + std::to_string(start) + ") (ENDRANGE " + std::to_string(end) + "))";
}

// The display form of a grid of one step, as the grid state names it.
std::string GridText(double mils) {
    // The name is made by the same formatter that the checks use on the grids read back, so the
    // tests do not depend on how a grid is spelled.
    return GridMngr::FormatGridString({MilsToUnits(mils)}, false);
}

// The via grid and the visibility are whole items with a leading space, or empty to leave them
// out. The absolute grid is 25 mils and the relative one 10, so a reader that swapped them would
// be caught.
std::string GridState(const std::string& via, const std::string& visibility) {
    return " (PROGRAMSTATE (GRIDSTATE (CURRENTABSGRID \"" + GridText(25) +
           "\") (CURRENTRELGRID \"" + GridText(10) + "\")" + via +
           " (ISABSOLUTEGRID TRUE) (ISDOTTEDGRID TRUE) (ISVISIBLEGRID TRUE) "
           "(ISPROMPTFORREL FALSE)" +
           visibility + ") (ECOSTATE (ECORECORDING FALSE)))";
}

GerberMgr& GerberOf(FreshBoard& b) {
    return *b.design.GetGerberMgr();
}

// The aperture set is indexed by D code, not by position. A code without an aperture gives null,
// because the dynamic_cast passes null on. The argument must fit 16 bits: 70000 would wrap to 4464
// and look up another aperture.
ApertureDfn* ApertureOf(FreshBoard& b, int dCode) {
    return dynamic_cast<ApertureDfn*>(
        GerberOf(b).GetApertures().GetByIndex(static_cast<uint16_t>(dCode)));
}

// Collects the assignments in index order. An index that yields no assignment is passed over, so
// the result holds no null pointers, and a position in it equals the assignment's index only if
// there are no gaps.
std::vector<ApertureAssignment*> AssignmentsOf(FreshBoard& b) {
    std::vector<ApertureAssignment*> out;
    SetMgr& set = GerberOf(b).GetAssignments();
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        if (auto* a = dynamic_cast<ApertureAssignment*>(set.GetByIndex(static_cast<uint16_t>(i)))) {
            out.push_back(a);
        }
    }
    return out;
}

// Gives null after recording a failure if the queue does not hold exactly one entry. The test runs
// on after that, so the caller checks the result.
CamQueueEntry* OnlyEntry(SetMgr& queue) {
    if (queue.CountMembers() != 1) {
        ADD_FAILURE() << queue.CountMembers() << " entries";
        return nullptr;
    }
    return dynamic_cast<CamQueueEntry*>(queue.First());
}

// Faults have two grades here. A polygon without a usable shape loses only its own aperture, while
// a D code that is repeated, negative or too large for 16 bits makes the whole import fail.
TEST_F(TextGerberSettingsTest, GerberApertures) {
    RunCases({
        {"apertures of each form",
         Board(Gerber(Aperture(10, "ELLIPSE") +
                      Aperture(11, "RECT", " (APERTURETYPE DRAW) (ROTATION 45) (OFFSET 5 -5)") +
                      Aperture(12, "POLYGON", kHexagon) + Aperture(13, "POLYGON", kTriangle) +
                      Aperture(14, "DRLSYM", " (APERTURETYPE FLASHDRAW)") +
                      Aperture(15, "RECT", kHexagon))),
         {},
         [](FreshBoard& b) {
             // All six are counted, the rectangle that was given a polygon shape included: the
             // aperture stays and only its shape is dropped.
             EXPECT_EQ(GerberOf(b).GetApertures().CountMembers(), 6);
             // The text has no DRAWPOLYGONS item, so this is the default.
             EXPECT_EQ(GerberOf(b).drawPolygons, 1);
             ApertureDfn* round = ApertureOf(b, 10);
             ASSERT_NE(round, nullptr);
             EXPECT_EQ(round->GetNameString(), "10");
             EXPECT_EQ(round->shape, ApertureDfn::kEllipse);
             // Aperture 10 has no APERTURETYPE item, and flash is what it gets then.
             EXPECT_EQ(round->usage, ApertureDfn::kFlash);
             EXPECT_EQ(round->GetSize(), AppPoint(MilsToUnits(20), MilsToUnits(10)));
             EXPECT_EQ(round->holeOrGap, MilsToUnits(5));
             EXPECT_EQ(round->GetComment(), std::optional<std::string>("d10"));
             // The description the reports show is made with the comment.
             EXPECT_TRUE(round->GetDescriptionText().has_value());
             ApertureDfn* turned = ApertureOf(b, 11);
             ASSERT_NE(turned, nullptr);
             EXPECT_EQ(turned->usage, ApertureDfn::kDraw);
             // Angles are kept in tenths of a degree: 45 is read as 450, and the hexagon's 30
             // below as 300.
             EXPECT_EQ(turned->rotation, 450);
             EXPECT_EQ(turned->GetOffset(), AppPoint(MilsToUnits(5), MilsToUnits(-5)));
             const PolyShape* hexagon = ApertureOf(b, 12)->GetPolyShape();
             ASSERT_NE(hexagon, nullptr);
             EXPECT_EQ(hexagon->sides, 6);
             EXPECT_EQ(hexagon->rotation, 300);
             EXPECT_EQ(hexagon->size, MilsToUnits(50));
             // Six points from an outline that was written with one: they are built from the
             // descriptor.
             EXPECT_EQ(hexagon->GetOutline().GetCount(), 6);
             const PolyShape* triangle = ApertureOf(b, 13)->GetPolyShape();
             ASSERT_NE(triangle, nullptr);
             EXPECT_FALSE(triangle->IsRegular());
             EXPECT_EQ(triangle->GetOutline().GetCount(), 3);
             EXPECT_EQ(ApertureOf(b, 14)->shape, ApertureDfn::kDrillSymbol);
             EXPECT_EQ(ApertureOf(b, 14)->usage, ApertureDfn::kFlashDraw);
             // Only a polygon aperture keeps a polygon shape.
             EXPECT_EQ(ApertureOf(b, 15)->GetPolyShape(), nullptr);
         }},
        {"draw polygons off",
         Board(Gerber("", " (DRAWPOLYGONS FALSE)")),
         {},
         [](FreshBoard& b) { EXPECT_EQ(GerberOf(b).drawPolygons, 0); }},
        {"a polygon shape of two sides is no usable shape",
         Board(Gerber(Aperture(10, "ELLIPSE") +
                      Aperture(12, "POLYGON",
                               " (POLYSHAPE (POLYDESCRIPTOR (SIDES 2) (ROTATION 0) "
                               "(OUTSIDEDIAM 50)) (SHAPEOUTLINE (PT 0 0)))"))),
         {"aperture 12 has no usable shape"},
         [](FreshBoard& b) {
             // The good aperture before the faulty one must still be there, which shows that the
             // message did not stop the settings from being read.
             EXPECT_NE(ApertureOf(b, 10), nullptr);
             EXPECT_EQ(ApertureOf(b, 12), nullptr);
         }},
        {"two apertures of one D code",
         Board(Gerber(Aperture(10, "ELLIPSE") + Aperture(10, "RECT"))),
         {"aperture 10 cannot be added"},
         nullptr,
         true},
        {"a D code beyond 16 bits",
         Board(Gerber(Aperture(70000, "ELLIPSE"))),
         {"aperture 70000 cannot be added"},
         nullptr,
         true},
        {"a negative D code",
         Board(Gerber(Aperture(-1, "ELLIPSE"))),
         {"aperture -1 cannot be added"},
         nullptr,
         true},
    });
}

// Assignments are kept in file order and several may share a D code. An assignment to a D code
// without an aperture is reported and dropped, and one that only repeats the key of a plain line
// is dropped without a message.
TEST_F(TextGerberSettingsTest, GerberAssignments) {
    char plain[GerberMgr::kTextLimit];
    // The key for width 0 is taken from the manager and not typed in, so the second case follows
    // the manager if the wording of the key changes.
    GerberMgr::MakeWidthKey(0, plain, sizeof plain);
    std::string plainStrings;
    // Turns the key back into the quoted strings of an ITEMMNEMONIC item, one for each line. A key
    // of "a", a newline and "b" becomes "a" "b". The reader joins them again with newlines, so the
    // text gives the same key.
    for (const char* line = plain; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const std::string piece = end != nullptr ? std::string(line, end) : std::string(line);
        plainStrings += "\"" + piece + "\" ";
        // After a newline the next line starts one character further on. Without one the pointer
        // moves to the terminator, which ends the loop.
        line = end != nullptr ? end + 1 : line + piece.size();
    }
    RunCases({
        {"mnemonics of one, two and no strings",
         Board(Gerber(Aperture(10, "ELLIPSE") + Assignment(10, "\"a\"") +
                      Assignment(10, "\"a\" \"b\"") + Assignment(10, ""))),
         {},
         [](FreshBoard& b) {
             const std::vector<ApertureAssignment*> all = AssignmentsOf(b);
             ASSERT_EQ(all.size(), 3u);
             EXPECT_EQ(all[0]->GetKey(), std::optional<std::string>("a"));
             // Two strings become one key with a newline between them.
             EXPECT_EQ(all[1]->GetKey(), std::optional<std::string>("a\nb"));
             // No strings means no key at all, which is not the same as an empty key.
             EXPECT_FALSE(all[2]->GetKey().has_value());
             for (int32_t i = 0; i < 3; ++i) {
                 // The index counts from 0 in file order, and the name is that number as text. All
                 // three belong to D code 10, so the D code could not serve as the index.
                 EXPECT_EQ(all[i]->GetIndex(), i);
                 EXPECT_EQ(all[i]->GetNameString(), std::to_string(i));
                 EXPECT_EQ(all[i]->dCode, 10);
             }
         }},
        {"what a plain line gets anyway is not kept",
         Board(Gerber(Aperture(10, "ELLIPSE") + Assignment(10, plainStrings) +
                      Assignment(10, "\"x\""))),
         {},
         [](FreshBoard& b) {
             const std::vector<ApertureAssignment*> all = AssignmentsOf(b);
             ASSERT_EQ(all.size(), 1u);
             EXPECT_EQ(all[0]->GetKey(), std::optional<std::string>("x"));
             // The dropped assignment came first in the file but used up no number, so the one
             // after it gets index 0.
             EXPECT_EQ(all[0]->GetIndex(), 0);
         }},
        {"an assignment to a missing aperture",
         Board(Gerber(Aperture(10, "ELLIPSE") + Assignment(11, "\"a\""))),
         {"assignment to the D code 11"},
         [](FreshBoard& b) { EXPECT_TRUE(AssignmentsOf(b).empty()); }},
    });
}

// An entry's name is its key within a queue. A second TOP, or a name of 21 characters, cannot be
// added, and either one makes the import fail.
TEST_F(TextGerberSettingsTest, CamQueues) {
    RunCases({
        {"an entry with the defaults, one with options, and the NC drill queue",
         Board(Gerber(CamEntry("TOP", "(ISSELECTED TRUE)") +
                      CamEntry("BOTTOM",
                               "(ISSELECTED FALSE) (OFFSET 10 20) (DRILLSYMSIZE 50) "
                               "(OUTPUTDRILLSYMNONPLATED FALSE) (OUTPUTPADS TRUE) "
                               "(OUTPUTTESTPOINT TRUE) (VARIANTNAME \"V1\")")) +
               NcDrill(CamEntry("DRILL", "(ISSELECTED TRUE) (OUTPUTHOLES TRUE)"))),
         {},
         [](FreshBoard& b) {
             SetMgr& gerber = GerberOf(b).GetCamQueue();
             ASSERT_EQ(gerber.CountMembers(), 2);
             auto* top = dynamic_cast<CamQueueEntry*>(gerber.FindByName("TOP"));
             ASSERT_NE(top, nullptr);
             // Flag 0 holds ISSELECTED: set for TOP and clear for BOTTOM. The loop after it shows
             // that an entry with no other options has no other flag on.
             EXPECT_TRUE(top->GetFlag(0));
             for (int32_t flag = 1; flag < OutputItem::kFlagCount; ++flag) {
                 EXPECT_FALSE(top->GetFlag(flag)) << flag;
             }
             // Both kinds of drill symbols unless the file says otherwise.
             EXPECT_EQ(top->choiceA, 1);
             EXPECT_EQ(top->choiceB, 1);
             EXPECT_TRUE(top->GetLayers().Test(1));
             EXPECT_TRUE(top->GetLayers().Test(10));
             EXPECT_FALSE(top->GetLayers().Test(2));
             auto* bottom = dynamic_cast<CamQueueEntry*>(gerber.FindByName("BOTTOM"));
             ASSERT_NE(bottom, nullptr);
             // The two entries are found by name, so their order is not fixed here, only that they
             // do not share an index.
             EXPECT_NE(bottom->GetIndex(), top->GetIndex());
             EXPECT_FALSE(bottom->GetFlag(0));
             // BOTTOM switches on pads and test points, and these are read as flags 2 and 13.
             EXPECT_TRUE(bottom->GetFlag(2));
             EXPECT_TRUE(bottom->GetFlag(13));
             EXPECT_EQ(bottom->offset, AppPoint(MilsToUnits(10), MilsToUnits(20)));
             // The drill symbol size of the text is kept in the entry's length, and the variant
             // name below in its title.
             EXPECT_EQ(bottom->length, MilsToUnits(50));
             // Only the non-plated symbols were switched off in the text, and choiceB is the half
             // of the pair that records it.
             EXPECT_EQ(bottom->choiceB, 0);
             EXPECT_EQ(bottom->GetTitle(), "V1");
             CamQueueEntry* drill = OnlyEntry(b.design.GetNcDrillMgr()->GetCamQueue());
             ASSERT_NE(drill, nullptr);
             EXPECT_EQ(drill->GetNameString(), "DRILL");
             // OUTPUTHOLES is kept as flag 4.
             EXPECT_TRUE(drill->GetFlag(4));
         }},
        {"a name longer than an entry keeps",
         Board(Gerber(CamEntry(std::string(21, 'n'), "(ISSELECTED TRUE)"))),
         {"CAM queue entry nnnnnnnnnnnnnnnnnnnnn cannot be added"},
         nullptr,
         true},
        {"two entries of one name",
         Board(Gerber(CamEntry("TOP", "(ISSELECTED TRUE)") + CamEntry("TOP", "(ISSELECTED TRUE)"))),
         {"CAM queue entry TOP cannot be added"},
         nullptr,
         true},
    });
}

TEST_F(TextGerberSettingsTest, DrillSymbolDisplayConfigs) {
    RunCases({
        {"the flag pairs give the kinds; a check that fails drops the configuration",
         Board(" (DRILLSYMSETTINGS " +
               DisplayConfig("Both", "100", true, true, false, false, -1, -1) +
               DisplayConfig("Plated", "100", true, false, true, false, 1, 2) +
               DisplayConfig("Vias", "100", false, true, false, true, -1, -1) +
               DisplayConfig("NoSize", "0", true, true, true, true, -1, -1) +
               DisplayConfig("DocSpan", "100", true, true, true, true, 1, 10) +
               DisplayConfig("Vias", "50", true, true, true, true, -1, -1) +
               DisplayConfig("After", "100", true, true, true, true, -1, -1) + ")"),
         {},
         [](FreshBoard& b) {
             DrillSymMgr& symbols = *b.design.GetDrillSymMgr();
             // Seven configurations are written and four stay: Both, Plated, the first Vias and
             // After. The size of 0, the span from 1 to 10 and the repeated name are dropped, and
             // the case lists no message for them.
             EXPECT_EQ(symbols.GetConfigs().size(), 4u);
             DrillSymbolDisplayConfig* both = symbols.FindConfig("Both");
             ASSERT_NE(both, nullptr);
             EXPECT_EQ(both->GetPlatingFilter(), DrillSymbolDisplayConfig::kBothPlatings);
             // Neither pads nor vias is the same as both.
             EXPECT_EQ(both->GetObjectFilter(), DrillSymbolDisplayConfig::kBothObjects);
             // The colour text is read as a hexadecimal number without a prefix.
             EXPECT_EQ(both->GetColour(), 0xff00u);
             EXPECT_EQ(both->GetSize(), MilsToUnits(100));
             DrillSymbolDisplayConfig* plated = symbols.FindConfig("Plated");
             ASSERT_NE(plated, nullptr);
             // True for plated and false for non-plated gives the plated filter, and pads without
             // vias gives the pads filter. The Vias configuration has both pairs the other way
             // round.
             EXPECT_EQ(plated->GetPlatingFilter(), DrillSymbolDisplayConfig::kPlatedOnly);
             EXPECT_EQ(plated->GetObjectFilter(), DrillSymbolDisplayConfig::kPadsOnly);
             EXPECT_EQ(plated->GetStartLayer(), 1);
             EXPECT_EQ(plated->GetEndLayer(), 2);
             DrillSymbolDisplayConfig* vias = symbols.FindConfig("Vias");
             ASSERT_NE(vias, nullptr);
             EXPECT_EQ(vias->GetPlatingFilter(), DrillSymbolDisplayConfig::kNonPlatedOnly);
             EXPECT_EQ(vias->GetObjectFilter(), DrillSymbolDisplayConfig::kViasOnly);
             // The second of a name is refused and the first one stays.
             EXPECT_EQ(vias->GetSize(), MilsToUnits(100));
             EXPECT_EQ(symbols.FindConfig("NoSize"), nullptr);
             EXPECT_EQ(symbols.FindConfig("DocSpan"), nullptr);
             // After stands last in the text, so finding it shows that the reading went on past
             // each dropped configuration.
             EXPECT_NE(symbols.FindConfig("After"), nullptr);
         }},
    });
}

// The visibility word becomes the grid option: SHOW is 0, SHOW_AT_PLOWING is 1, and no word at all
// is 2. A via grid the design lacks gives a message, but the import still succeeds.
TEST_F(TextGerberSettingsTest, GridState) {
    RunCases({
        {"the via grid and its visibility",
         Board(GridState(" (CURRENTVIAGRID \"" + GridText(25) + "\")",
                         " (VIAGRIDVISIBILITY SHOW_AT_PLOWING)")),
         {},
         [](FreshBoard& b) {
             const GridMngr& grids = *b.design.gridMngr;
             // The manager hands out its current grids as references that GetGrid resolves. They
             // are compared by their text, so the test does not depend on the place a grid has in
             // the list.
             EXPECT_EQ(GridMngr::FormatGridString(*grids.GetGrid(grids.GetViaGrid()), false),
                       GridText(25));
             EXPECT_EQ(GridMngr::FormatGridString(*grids.GetGrid(grids.GetAbsoluteGrid()), false),
                       GridText(25));
             EXPECT_EQ(GridMngr::FormatGridString(*grids.GetGrid(grids.GetRelativeGrid()), false),
                       GridText(10));
             EXPECT_EQ(grids.GetGridOption(), 1);
         }},
        {"SHOW",
         Board(GridState("", " (VIAGRIDVISIBILITY SHOW)")),
         {},
         [](FreshBoard& b) { EXPECT_EQ(b.design.gridMngr->GetGridOption(), 0); }},
        {"without a visibility the via grid is hidden",
         Board(GridState("", "")),
         {},
         [](FreshBoard& b) { EXPECT_EQ(b.design.gridMngr->GetGridOption(), 2); }},
        {"a via grid the design does not have",
         Board(GridState(" (CURRENTVIAGRID \"" + GridText(33) + "\")", "")),
         {"via grid " + GridText(33) + " is not a grid of the design"},
         nullptr},
    });
}

// Imported, written, imported again: the same items, and the second writing the same bytes.
TEST_F(TextGerberSettingsTest, GerberItemsWrittenBackReadAsTheyWere) {
    // The variant name has quotes inside it. Its text form is "V \"1\"", which stands for V "1",
    // so the writer has to put the backslashes back or the second import would read something
    // else.
    const std::string file =
        std::string(kHeader) +
        Board(" (DRILLSYMSETTINGS (DRILLSYM CROSS (HOLEDIAM 30)) " +
              DisplayConfig("Plated", "100", true, false, true, false, 1, 2) +
              DisplayConfig("All", "80", true, true, true, true, -1, -1) + ")" +
              Gerber(Aperture(10, "ELLIPSE") +
                     Aperture(11, "RECT", " (APERTURETYPE DRAW) (ROTATION 45) (OFFSET 5 -5)") +
                     Aperture(12, "POLYGON", kHexagon) + Aperture(13, "POLYGON", kTriangle) +
                     Aperture(14, "THRM2_90", " (APERTURETYPE FLASHDRAW)") +
                     Assignment(10, "\"one\" \"two\" \"three\" \"four\"") + Assignment(12, "") +
                     CamEntry("TOP", "(ISSELECTED TRUE) (OUTPUTPADS TRUE)") +
                     CamEntry("BOTTOM",
                              "(ISSELECTED FALSE) (OFFSET 10 20) (DRILLSYMSIZE 50) "
                              "(OUTPUTDRILLSYMPLATED FALSE) (OUTPUTMIRROR TRUE) "
                              "(VARIANTNAME \"V \\\"1\\\"\")")) +
              NcDrill(CamEntry("DRILL", "(ISSELECTED TRUE) (OUTPUTHOLES TRUE)")) +
              GridState(" (CURRENTVIAGRID \"" + GridText(10) + "\")", " (VIAGRIDVISIBILITY SHOW)"));
    FreshBoard first;
    // Only the first board gets the clearance by hand. The second is left with what the written
    // text gives it.
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(file);
    TextDesignStream once;
    ASSERT_TRUE(WriteTextDesign(first.design, &once, "b.pcb"));
    FreshBoard second;
    asciitest::ImportCleanly(once.Text());
    TextDesignStream twice;
    ASSERT_TRUE(WriteTextDesign(second.design, &twice, "b.pcb"));

    // The digest has a named part for each group of settings, so a difference points to the group
    // it is in and not just to the file as a whole.
    const std::map<std::string, uint64_t> before = boardgen::GerberDigestParts(first.design);
    const std::map<std::string, uint64_t> after = boardgen::GerberDigestParts(second.design);
    for (const auto& [name, digest] : before) {
        // Each part of the first board must exist for the second as well: at() throws if the name
        // is missing, and the test then fails. The written text is added to the message because
        // the difference can usually be found there.
        EXPECT_EQ(after.at(name), digest) << name << " differ:\n" << once.Text();
    }
    // This comes on top of the digests and also catches a change in order or spelling between the
    // two writings.
    EXPECT_EQ(twice.Text(), once.Text());
    // The items are there to compare.
    EXPECT_EQ(GerberOf(second).GetApertures().CountMembers(), 5);
    // Of the two assignments one has four strings and the other none, so the one without a key has
    // to survive the writing too.
    EXPECT_EQ(GerberOf(second).GetAssignments().CountMembers(), 2);
    EXPECT_EQ(GerberOf(second).GetCamQueue().CountMembers(), 2);
    EXPECT_EQ(second.design.GetNcDrillMgr()->GetCamQueue().CountMembers(), 1);
    EXPECT_EQ(second.design.GetDrillSymMgr()->GetConfigs().size(), 2u);
    // SHOW was written in the text, and 0 is its option. A visibility lost on the way would have
    // come back as 2.
    EXPECT_EQ(second.design.gridMngr->GetGridOption(), 0);
}

}  // namespace
