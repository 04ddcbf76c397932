// The objects a text design file's dimensions measure: attached to their dimensions once the
// import is through, never when the import dropped them, and written back with their links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

// Database units in one mil. The files below give plain numbers in mil and the board stores them
// scaled, so x 100 in the text is looked up as 100 * 2540 = 254000.
constexpr int32_t kMil = 2540;

// A dimension of the id with one zero offset per reference.
std::string MeasuringDimension(int32_t id, int32_t references) {
    // The number of offsets fixes how many reference places the dimension has after the import,
    // whether or not an object fills them: with 2 references the list is " (PT 0 0) (PT 0 0)" and
    // ReferenceCount() gives 2.
    std::string offsets;
    for (int32_t i = 0; i < references; ++i) {
        offsets += " (PT 0 0)";
    }
    return "(DIMENSION (DIMSTYLE DIM_POINT_TO_POINT) (PT 100 70) (ROTATION 0) (ISFLIPPED FALSE) "
           "(DIMORIENT DIM_HORIZONTAL) (DIMTEXTORIENT DIM_HORIZONTAL) (DIMPRECISION 2) "
           "(DIMDISPLAYUNITS TRUE) (DIMUNITS DIM_UNITS_MIL) (DIMLINEWIDTH 2540) "
           "(DIMLEADERSTYLE DIM_LEADER_STYLE_TEXT) (DIMLEADERSIZE 0) (DIMCENTERSIZE 0) "
           "(DIMPLUSLINEARTOL 0) (DIMMINUSLINEARTOL 0) (DIMPLUSDEGTOL 0) (DIMMINUSDEGTOL 0) "
           "(DIMSHOWTOLERANCE FALSE) (DIMSHOWDIASYMBOL FALSE) (DIMDIMLINEGRAPHICS) "
           "(DIMEXTLINEGRAPHICS) (DIMTEXTGRAPHICS) (DIMPOINTS (PT 100 70) (PT 300 70) (PT 200 50)) "
           "(DIMENSIONID " +
           std::to_string(id) + ") (DIMENSIONOFFSETS" + offsets + "))";
}

// The same measuring the centre of what it names.
std::string CentreMark(int32_t id, int32_t references) {
    std::string text = MeasuringDimension(id, references);
    // The style word occurs once in the text built above, so replacing its first occurrence is
    // enough. It has to match the word in MeasuringDimension exactly: if it is not found,
    // replace() throws std::out_of_range.
    const std::string from = "DIM_POINT_TO_POINT";
    return text.replace(text.find(from), from.size(), "DIM_CENTER");
}

// A vertical line from (x, 70) to (x, 70 + length), so length 30 ends at y 100. Length 0 gives two
// equal end points, which the import drops with a message. The refs go in as they stand; an empty
// string makes a line that measures nothing.
std::string LineText(int32_t x, int32_t length, const std::string& refs) {
    return "(LINE (PT " + std::to_string(x) + " 70) (PT " + std::to_string(x) + " " +
           std::to_string(70 + length) + ") " + refs + ")";
}

const std::string kPadStyle =
    "(PADSTYLEDEF \"P\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) (PADSHAPETYPE ELLIPSE) "
    "(OUTSIDEDIAM 60) (INSIDEDIAM 0)))";

// A library whose pattern's pad and line carry links of their own, a component of it.
std::string Library() {
    // Both links name dimension 0, place 1, the same id the boards below give their own dimension.
    // Every board built here carries them, so a case that fills or checks place 1 also shows that
    // the definition's objects do not claim it.
    return "(LIBRARY \"l\" " + kPadStyle +
           " (PATTERNDEF \"PAT\" (ORIGINALNAME \"PAT\") (MULTILAYER (PAD (PADNUM 1) "
           "(PADSTYLEREF \"P\") (PT 0 0) (DIMENSIONREF 0 1)) (ATTR \"RefDes\" \"\" (PT 0 0) "
           "(TEXTSTYLEREF \"(Default)\"))) (LAYERCONTENTS (LAYERNUMREF 1) (LINE (PT 0 0) (PT 10 0) "
           "(DIMENSIONREF 0 1)))) "
           "(COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) (REFDESPREFIX "
           "\"U\")) (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)) (ATTACHEDPATTERN "
           "(PATTERNNUM 1) (PATTERNNAME \"PAT\") (NUMPADS 1) (PADPINMAP (PADNUM 1) (COMPPINREF "
           "\"1\")))))";
}

// The first argument fills the board's multilayer section, the second the contents of layer 1,
// where LineAt searches. The netlist has U1 in every board, but its pattern is placed only when
// the caller passes kPlaced.
std::string Board(const std::string& multilayer, const std::string& layer1) {
    return Library() +
           " (NETLIST \"n\" (COMPINST \"U1\" (COMPREF \"C\") (ORIGINALNAME \"C\") (PATTERNNAME "
           "\"PAT\"))) (PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
           "(DESIGNINFO)) (MULTILAYER " +
           multilayer + ") (LAYERCONTENTS (LAYERNUMREF 1) " + layer1 + "))";
}

// U1 and PAT have to match the names in Board and Library. The closing parenthesis is the last
// character, which lets a test cut it off and add a link inside the pattern.
const std::string kPlaced = "(PATTERN (PATTERNREF \"PAT\") (REFDESREF \"U1\") (PT 500 500))";

struct FreshBoard : asciitest::ImportBoard {
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Ok};

    // The line starting at x mil on layer 1.
    DrawObj* LineAt(int32_t x) {
        // Compares the start point exactly and takes the first match, so the lines of one test
        // need different x values. Null means that no line starts there.
        for (DrawObj* obj : On(1, ObjKind::kLine)) {
            if (static_cast<Line*>(obj)->StartPoint().x == x * kMil) {
                return obj;
            }
        }
        return nullptr;
    }
    Dimension* Measuring(int32_t id) { return design.dimensionMgr->At(id); }
};

using Case = asciitest::TextCase<FreshBoard>;

class TextDimensionLinkTest : public AsciiTest {};

TEST_F(TextDimensionLinkTest, MeasuredObjectsAreAttachedAfterTheImport) {
    asciitest::RunTextCases<FreshBoard>({
        {"two lines measured",
         Board("", MeasuringDimension(0, 2) + LineText(100, 30, "(DIMENSIONREF 0 0)") +
                       LineText(300, 30, "(DIMENSIONREF 0 1)")),
         {},
         [](FreshBoard& b) {
             Dimension* d = b.Measuring(0);
             // A fatal check leaves only this lambda, before the pointer is used; the remaining
             // cases still run.
             ASSERT_NE(d, nullptr);
             ASSERT_EQ(d->ReferenceCount(), 2);
             EXPECT_EQ(d->GetReferenceAt(0), b.LineAt(100));
             EXPECT_EQ(d->GetReferenceAt(1), b.LineAt(300));
             // The association is held on both sides: the dimension names the line and the line
             // counts the dimension.
             EXPECT_EQ(b.LineAt(300)->GetDimensionLinkCount(), 1);
             EXPECT_TRUE(b.design.dimensionMgr->PendingObjects().empty());
             EXPECT_EQ(b.boxes.Count(), 0u);
         }},
        {"a line the import drops leaves its place empty",
         Board("", MeasuringDimension(0, 2) + LineText(100, 30, "(DIMENSIONREF 0 0)") +
                       LineText(300, 0, "(DIMENSIONREF 0 1)")),
         {"ends where it starts"},
         [](FreshBoard& b) {
             Dimension* d = b.Measuring(0);
             ASSERT_NE(d, nullptr);
             ASSERT_EQ(d->ReferenceCount(), 2);
             EXPECT_EQ(d->GetReferenceAt(0), b.LineAt(100));
             // The place of the dropped line stays, empty, and the later places would not move up:
             // the count is still 2.
             EXPECT_EQ(d->GetReferenceAt(1), nullptr);
             EXPECT_EQ(b.boxes.Count(), 0u);
         }},
        {"the library's objects measure nothing on the board",
         Board(kPlaced, MeasuringDimension(0, 2) + LineText(100, 30, "(DIMENSIONREF 0 0)")),
         {},
         [](FreshBoard& b) {
             Dimension* d = b.Measuring(0);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->GetReferenceAt(0), b.LineAt(100));
             // The placed pattern brings a pad and a line that name place 1, yet it stays empty.
             EXPECT_EQ(d->GetReferenceAt(1), nullptr);
         }},
        {"a link to no dimension drops every association",
         Board("", MeasuringDimension(0, 1) + LineText(100, 30, "(DIMENSIONREF 0 0)") +
                       LineText(300, 30, "(DIMENSIONREF 7 0)")),
         {},
         [](FreshBoard& b) {
             // Dimension 0 goes too, although the link of the line at 100 was valid: one unknown
             // id, here 7, costs the file all its associations.
             EXPECT_EQ(b.Measuring(0), nullptr);
             EXPECT_EQ(b.LineAt(100)->GetDimensionLinkCount(), 0);
             EXPECT_EQ(b.LineAt(300)->GetDimensionLinkCount(), 0);
             // One box for the whole file, not one per link. The empty message list of this case
             // means that the log stays silent about it.
             EXPECT_EQ(b.boxes.Count(), 1u);
         }},
        {"links in a file without dimensions are dropped",
         Board("", LineText(100, 30, "(DIMENSIONREF 3 0)")),
         {},
         [](FreshBoard& b) {
             EXPECT_EQ(b.LineAt(100)->GetDimensionLinkCount(), 0);
             EXPECT_EQ(b.boxes.Count(), 1u);
         }},
        {"a centre mark of two references is checked without any link in the file",
         Board("", CentreMark(0, 2) + LineText(100, 30, "")),
         {},
         [](FreshBoard& b) {
             // The line names no dimension, so the box comes from the mark itself.
             EXPECT_EQ(b.boxes.Count(), 1u);
         }},
    });
}

// A failed parse frees what it built; nothing of it may stay behind in the manager.
TEST_F(TextDimensionLinkTest, AFailedImportLeavesNothingPending) {
    FreshBoard board;
    // The faulty line comes last on purpose of order: the dimension and its linked line have been
    // read by the time the unknown net "NONE" ends the parse.
    const std::string file = std::string(kHeader) +
                             Board("", MeasuringDimension(0, 1) +
                                           LineText(100, 30, "(DIMENSIONREF 0 0)") +
                                           "(LINE (PT 1 1) (PT 2 2) (NETNAMEREF \"NONE\"))");
    EXPECT_NE(Parse(file), 0);
    EXPECT_TRUE(board.design.dimensionMgr->PendingObjects().empty());
    // Would walk over freed objects if the failed parse had left any in the list.
    board.design.dimensionMgr->ResolvePending(false);
}

TEST_F(TextDimensionLinkTest, LinksAreWrittenAndReadAgain) {
    const std::string file =
        std::string(kHeader) +
        Board(kPlaced.substr(0, kPlaced.size() - 1) +
                  " (DIMENSIONREF 0 3)) (PAD (PADNUM 0) (PADSTYLEREF \"P\") (PT 200 200) "
                  "(DIMENSIONREF 0 2))",
              MeasuringDimension(0, 5) + LineText(100, 30, "(DIMENSIONREF 0 0)") +
                  "(ARC (PT 400 400) (RADIUS 20) (STARTANGLE 0) (SWEEPANGLE 90) (WIDTH 10) "
                  "(DIMENSIONREF 0 1))" +
                  LineText(300, 30, "(DIMENSIONREF 0 4)"));
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(file);
    TextDesignStream out;
    ASSERT_TRUE(WriteTextDesign(first.design, &out, "b.pcb"));
    FreshBoard second;
    asciitest::ImportCleanly(out.Text());

    Dimension* d = second.Measuring(0);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->ReferenceCount(), 5);
    const int32_t kinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kPad, ObjKind::kPattern,
                             ObjKind::kLine};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(d->GetReferenceAt(i), nullptr);
        EXPECT_EQ(d->GetReferenceAt(i)->GetKind(), kinds[i]);
    }
    EXPECT_EQ(d->GetReferenceAt(4), second.LineAt(300));
    EXPECT_EQ(second.boxes.Count(), 0u);
}

}  // namespace
