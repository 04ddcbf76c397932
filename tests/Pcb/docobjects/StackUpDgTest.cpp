// The layer stack-up diagram: labels from the shown entries of the board's stack, its bar and
// cross-section drawings, the title's legend, and record 112.
#include "Pcb/docobjects/StackUpDg.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cmn/database/LocIter.h"
#include "tests/Pcb/docobjects/BoardFixtures.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;
using doctest::TextsOf;

// Each test sets the fake board's stack, builds a diagram from it and inspects the text and line
// members that result. The origin is set before drawing, since the finished drawing is placed by
// it. Later tests regenerate a diagram, send it through a record stream and let the design refresh
// it, checking that old members or the old object are replaced and not added to.
class StackUpDgTest : public ::testing::Test {
protected:
    StackUpDgTest() {
        // Each row gives name, material, thickness, dielectric constant and a shown flag. "Hidden"
        // has flag 0, so three of the four rows reach the drawing.
        board.stack = {{"Top", "Copper", "1.4mil", "", 1},
                       {"Core", "FR-4", "20mil", "4.7", 1},
                       {"Hidden", "x", "y", "z", 0},
                       {"Bottom", "", "1.4mil", "", 1}};
    }
    doctest::DocScene scene;
    boardtest::TestBoard board;
};

TEST_F(StackUpDgTest, LabelsOfTheShownEntriesBottomFirst) {
    StackUpDg diagram;
    diagram.title = "STACK";
    diagram.SetOrigin({Mil(2000), Mil(2000)});
    ASSERT_TRUE(diagram.BuildDrawing());
    const std::vector<std::string> texts = TextsOf(diagram.GetMembers());
    ASSERT_EQ(texts.size(), 4u);
    // An empty field is written as two spaces in place of the comma and value. Bottom lacks a
    // material and a constant, hence the gap after its name and the two spaces at the end.
    EXPECT_EQ(texts[0], "Bottom  , 1.4mil  ");
    EXPECT_EQ(texts[1], "Core, FR-4, 20mil, 4.7");
    EXPECT_EQ(texts[2], "Top, Copper, 1.4mil  ");
    EXPECT_EQ(texts[3], "STACK - Layer, Material, Thickness, Dielectric Constant");
    // The finished drawing's lower-left corner is the origin.
    EXPECT_EQ(diagram.GetBounds().left, Mil(2000));
    EXPECT_EQ(diagram.GetBounds().bottom, Mil(2000));
}

TEST_F(StackUpDgTest, LegendNamesOnlyColumnsThatHaveValues) {
    board.stack = {{"Top", "", "1mil", "", 1}};
    StackUpDg diagram;
    diagram.title = "S";
    diagram.SetOrigin({Mil(2000), Mil(2000)});
    ASSERT_TRUE(diagram.BuildDrawing());
    // Columns without values leave a single space in the legend, not the two used in the labels.
    // Material and the constant are empty here, so a space follows both Layer and Thickness.
    EXPECT_EQ(TextsOf(diagram.GetMembers()).back(), "S - Layer , Thickness ");
}

TEST_F(StackUpDgTest, BarsStyleDrawsSixLinesPerEntryAndNothingWithoutEntries) {
    StackUpDg diagram;
    diagram.style = StackUpDg::kBarsStyle;
    diagram.SetOrigin({Mil(2000), Mil(2000)});
    ASSERT_TRUE(diagram.BuildDrawing());
    int32_t lines = 0;
    for (const DrawObj* m : diagram.GetMembers()) {
        lines += m->GetKind() == ObjKind::kLine ? 1 : 0;
    }
    EXPECT_EQ(lines, 3 * 6);  // no title: no underline

    // With no entries the drawing still succeeds and holds the caption alone.
    board.stack.clear();
    StackUpDg none;
    none.style = StackUpDg::kBarsStyle;
    none.caption = "caption";
    none.SetOrigin({Mil(2000), Mil(2000)});
    ASSERT_TRUE(none.BuildDrawing());
    EXPECT_EQ(TextsOf(none.GetMembers()), std::vector<std::string>{"caption"});
}

TEST_F(StackUpDgTest, RecordRoundTripsAndRegenerateReplacesTheMembers) {
    StackUpDg diagram;
    diagram.lineWidth = Mil(4);
    diagram.style = 2;
    diagram.SetOrigin({Mil(2000), Mil(2000)});
    diagram.SetLayer(3);
    ASSERT_TRUE(diagram.Regenerate(nullptr));
    const size_t members = diagram.GetMembers().size();
    // The second call has to clear the members of the first, otherwise their number would double.
    ASSERT_TRUE(diagram.Regenerate(nullptr));
    EXPECT_EQ(diagram.GetMembers().size(), members);
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(diagram.Write(&s));
    ASSERT_TRUE(s.Rewind());
    // The record must be fetched from the stream by its type before Read can take its fields.
    ASSERT_TRUE(s.ReadRecord(StackUpDg::kRecordType));
    StackUpDg read;
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.lineWidth, Mil(4));
    EXPECT_EQ(read.style, 2);
    EXPECT_EQ(read.GetMembers().size(), members);
    EXPECT_EQ(read.GetLayer(), 3);
}

// Refreshing the design gives the diagram of today's stack, through the design's own hooks.
TEST_F(StackUpDgTest, RefreshingTheDesignRegeneratesTheDiagram) {
    auto* diagram = new StackUpDg();
    diagram->SetLayer(1);
    diagram->SetOrigin({Mil(2000), Mil(2000)});
    ASSERT_TRUE(diagram->Regenerate(nullptr));
    ASSERT_TRUE(scene.layers.Index(1)->Insert(diagram));
    // The stack changes after the diagram was drawn, so the old labels persist until the refresh.
    board.stack = {{"Only", "Cu", "2mil", "", 1}};
    ASSERT_TRUE(scene.design.RefreshDocumentationObjects(false, false));
    LocIter it(scene.layers.Index(1));
    const DrawObj* refreshed = it.StartAll();
    ASSERT_NE(refreshed, nullptr);
    // The refresh puts a new object in the layer. The old pointer is compared but not followed
    // from here on.
    EXPECT_NE(refreshed, diagram);
    const std::vector<std::string> texts =
        TextsOf(static_cast<const StackUpDg*>(refreshed)->GetMembers());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Only, Cu, 2mil  "), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Core, FR-4, 20mil, 4.7"), texts.end());
}

}  // namespace
