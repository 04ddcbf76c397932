// Board polygons of a text design file with rounded corners: corners, radii and chord height
// as read, the outline generated from them, and the fillets written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/geometry/FilletPoly.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

// Imports a square polygon, plain or as a keepout, with a FILLETS block, and looks at two things:
// the corner descriptors kept as read and the outline generated from them. The string helpers
// assemble the file text, Only fetches the single polygon of a kind from layer 1, and
// ExpectRounded holds the checks shared by the table of cases and the test that writes and reads
// again. Lengths in the texts are mils and lengths in the objects are database units, 2540 to the
// mil.
constexpr int32_t kMil = 2540;

// The text starts without kHeader, which the writing test puts in front itself.
std::string Board(const std::string& contents) {
    return "(LIBRARY \"l\") (NETLIST \"n\") (PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 "
           "1000) (GRIDDFNS) (DESIGNINFO)) (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 1) " +
           contents + "))";
}

const std::string kSquare = "(PT 100 100) (PT 300 100) (PT 300 300) (PT 100 300)";

// The square's corners, the first two rounded.
std::string Fillets(const std::string& chordHeight, const std::string& radius) {
    // The descriptors repeat the points of kSquare in the same order; a radius of 0 marks a corner
    // that stays sharp.
    return "(FILLETS (CHORDHEIGHT " + chordHeight + ") (FILLETDESC (PT 100 100) (RADIUS " + radius +
           ")) (FILLETDESC (PT 300 100) (RADIUS " + radius +
           ")) (FILLETDESC (PT 300 300) (RADIUS 0)) (FILLETDESC (PT 100 300) (RADIUS 0)))";
}

// Corners of 300,000 mil radius at the finest chord height the file can give.
std::string HugeFillets(int32_t corners) {
    std::string text = "(FILLETS (CHORDHEIGHT 0.0004)";
    for (int32_t i = 0; i < corners; ++i) {
        // Each corner lies 1 mil beside the last. The radius of 300000 mil is 762,000,000 database
        // units and still fits in 32 bits; the chord height of 0.0004 mil is about one unit.
        text += " (FILLETDESC (PT " + std::to_string(100 + i) + " 100) (RADIUS 300000))";
    }
    return text + ")";
}

struct FreshBoard : asciitest::ImportBoard {
    VPcbPolyObj* Only(int32_t kind) {
        const std::vector<VPcbPolyObj*> found = On<VPcbPolyObj>(1, kind);
        // Null stands for none as well as for several, so callers check the pointer before using
        // it.
        return found.size() == 1 ? found[0] : nullptr;
    }
};

using Case = asciitest::TextCase<FreshBoard>;

// Two rounded corners of 20 mil at a chord height of 1 mil.
void ExpectRounded(VPcbPolyObj* poly) {
    // A failed ASSERT leaves this helper alone and not the calling test, so a caller that goes on
    // using the pointer needs its own check.
    ASSERT_NE(poly, nullptr);
    const FilletPoly& corners = poly->GetCornerPolygon();
    ASSERT_EQ(corners.GetCount(), 4);
    const auto& d = corners.GetDescriptors();
    EXPECT_EQ(d[0].corner, AppPoint(100 * kMil, 100 * kMil));
    EXPECT_EQ(d[0].radius, 20 * kMil);
    EXPECT_EQ(d[3].radius, 0);
    EXPECT_EQ(corners.GetDefaultTolerance(), kMil);
    EXPECT_TRUE(d[0].IsFilleted());
    EXPECT_TRUE(d[1].IsFilleted());
    EXPECT_FALSE(d[2].IsFilleted());
    // Each rounded corner becomes the points of its arc.
    EXPECT_GT(poly->GetPolygonRef().GetCount(), 6);
}

class TextPolygonFilletTest : public AsciiTest {};

TEST_F(TextPolygonFilletTest, FilletsRoundTheirCorners) {
    asciitest::RunTextCases<FreshBoard>({
        {"rounded corners",
         Board("(PCBPOLY " + kSquare + " " + Fillets("1", "20") + ")"),
         {},
         [](FreshBoard& b) { ExpectRounded(b.Only(ObjKind::kPcbPoly)); }},
        {"a keepout keeps its fillets",
         Board("(POLYKEEPOUT (PCBPOLY " + kSquare + " " + Fillets("1", "20") + "))"),
         {},
         [](FreshBoard& b) { ExpectRounded(b.Only(ObjKind::kPolyKeepout)); }},
        {"fillets without corners leave the points",
         Board("(PCBPOLY " + kSquare + " (FILLETS (CHORDHEIGHT 1)))"),
         {},
         [](FreshBoard& b) {
             VPcbPolyObj* poly = b.Only(ObjKind::kPcbPoly);
             ASSERT_NE(poly, nullptr);
             // With a chord height but no FILLETDESC, the corners come from the polygon's own four
             // points.
             EXPECT_EQ(poly->GetCornerCount(), 4);
             EXPECT_EQ(poly->GetPolygonRef().GetCount(), 4);
         }},
        {"a chord height of 0 keeps the outline sharp",
         Board("(PCBPOLY " + kSquare + " " + Fillets("0", "20") + ")"),
         {},
         [](FreshBoard& b) {
             VPcbPolyObj* poly = b.Only(ObjKind::kPcbPoly);
             ASSERT_NE(poly, nullptr);
             // The radius is kept as data, 20 * 2540 = 50800, even though the outline does not use
             // it.
             EXPECT_EQ(poly->GetCornerPolygon().GetDescriptors()[0].radius, 20 * kMil);
             EXPECT_EQ(poly->GetPolygonRef().GetCount(), 4);
         }},
        // Huge radii at the finest chord height would tessellate into millions of points.
        {"an outline beyond all bounds is refused",
         Board("(PCBPOLY " + kSquare + " " + HugeFillets(20) + ")"),
         {"Out of memory"},
         [](FreshBoard& b) {
             VPcbPolyObj* poly = b.Only(ObjKind::kPcbPoly);
             ASSERT_NE(poly, nullptr);
             // The block lists 20 corners, yet the polygon survives with the four points of the
             // square: the message does not cost the board its polygon.
             EXPECT_EQ(poly->GetPolygonRef().GetCount(), 4);
         }},
    });
}

TEST_F(TextPolygonFilletTest, FilletsAreWrittenAndReadAgain) {
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(std::string(kHeader) +
                             Board("(PCBPOLY " + kSquare + " " + Fillets("1", "20") + ")"));
    TextDesignStream out;
    ASSERT_TRUE(WriteTextDesign(first.design, &out, "b.pcb"));
    FreshBoard second;
    asciitest::ImportCleanly(out.Text());
    VPcbPolyObj* poly = second.Only(ObjKind::kPcbPoly);
    ExpectRounded(poly);
    // Repeated because the check inside ExpectRounded cannot end this test.
    ASSERT_NE(poly, nullptr);
    // Equal point counts and bounds show that the written radii and chord height generate the same
    // outline again.
    EXPECT_EQ(poly->GetPolygonRef().GetCount(),
              first.Only(ObjKind::kPcbPoly)->GetPolygonRef().GetCount());
    EXPECT_EQ(poly->GetBounds(), first.Only(ObjKind::kPcbPoly)->GetBounds());
}

}  // namespace
