// Title sheets: the frame inset from the workspace, the zone band and zone references, an
// empty frame, frames at the end of the coordinate range, and record 93 with its title block.
#include "cmn/docobjects/TitleSheet.h"

#include <gtest/gtest.h>

#include "cmn/attributes/Field.h"
#include "cmn/database/Layer.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;
using doctest::TextsOf;

// Every test gets a scene of its own, since gtest builds the fixture anew for each TEST_F. The
// last two tests hang their sheets on the scene's layers; the others work on a sheet alone.
class TitleSheetTest : public ::testing::Test {
protected:
    doctest::DocScene scene;
};

TEST_F(TitleSheetTest, FrameIsInsetFromTheWorkspaceAndZonesNameThePoints) {
    TitleSheet sheet;
    EXPECT_EQ(sheet.origin, AppPoint(Mil(500), Mil(500)));
    EXPECT_EQ(sheet.frameWidth, Mil(9000));
    EXPECT_EQ(sheet.frameHeight, Mil(9000));
    // The letter names the zone across and the number the zone up. An axis on which the point lies
    // outside the frame gets a question mark while the other keeps its label: x = 100 mil is left
    // of the frame's start at 500, so "[?1]".
    EXPECT_EQ(sheet.ZoneOfPoint({Mil(1000), Mil(1000)}), "[A1]");
    EXPECT_EQ(sheet.ZoneOfPoint({Mil(100), Mil(1000)}), "[?1]");
    EXPECT_EQ(sheet.ZoneOfPoint({Mil(1000), Mil(100)}), "[A?]");
    // The frame now has height but no width. Without an area the answer is a single question mark,
    // not one for each axis.
    sheet.SetFrame(true, 0, Mil(100), {});
    EXPECT_EQ(sheet.ZoneOfPoint({0, 0}), "[?]");
}

TEST_F(TitleSheetTest, ZoneBandLabelsVerticalZonesFromTheTop) {
    TitleSheet sheet;
    sheet.showZones = 1;
    // The three values are the count, the kind of label and the order.
    sheet.verticalZones = {3, TitleSheet::kNumbers, 1};
    sheet.horizontalZones = {2, TitleSheet::kLetters, 1};
    sheet.BuildFrame();
    EXPECT_EQ(sheet.Border().GetMembers().size(), 4u);
    // Each label twice: the vertical zones bottom to top, then the horizontal ones.
    EXPECT_EQ(TextsOf(sheet.ZoneBand().GetMembers()),
              (std::vector<std::string>{"3", "3", "2", "2", "1", "1", "A", "A", "B", "B"}));
    // The frame runs from 500 to 9500 mil. Three vertical zones are 3000 high, so y = 9000 falls
    // in the top one, labelled 1, and y = 600 in the bottom one, labelled 3. Two horizontal zones
    // meet at x = 5000, which puts 600 in A and 9000 in B.
    EXPECT_EQ(sheet.ZoneOfPoint({Mil(600), Mil(9000)}), "[A1]");
    EXPECT_EQ(sheet.ZoneOfPoint({Mil(9000), Mil(600)}), "[B3]");

    // A count of zero on one axis removes the whole band, the labels of the other axis included.
    // The second build also replaces what the first one made instead of adding to it.
    sheet.horizontalZones.count = 0;
    sheet.BuildFrame();
    EXPECT_TRUE(sheet.ZoneBand().GetMembers().empty());
}

TEST_F(TitleSheetTest, EmptyFrameBuildsAndWritesNothing) {
    TitleSheet sheet;
    sheet.SetFrame(true, 0, 0, {});
    sheet.showZones = 1;
    sheet.BuildFrame();
    EXPECT_TRUE(sheet.Border().GetMembers().empty());
    EXPECT_TRUE(sheet.ZoneBand().GetMembers().empty());
    test::TextCollector writer;
    // Having nothing to write counts as success, so the return value does not tell an empty frame
    // from a written one.
    EXPECT_TRUE(sheet.WriteDxf(&writer, 0, "0", false, 0));
    EXPECT_TRUE(writer.out.empty());
    // The point starts away from zero to show that the failing call still overwrites it with (0,
    // 0).
    AppPoint corner(1, 1);
    EXPECT_FALSE(sheet.GetTitleBlockCorner(corner));
    EXPECT_EQ(corner, AppPoint(0, 0));
}

// The origin plus the frame's size went past 32 bits.
TEST_F(TitleSheetTest, FrameAtTheEndOfTheRangeDoesNotWrap) {
    TitleSheet sheet;
    // Origin plus size is 2^32 - 12 here, which as a 32-bit number would come out as -12 and put
    // the far border left of the near one.
    sheet.SetFrame(true, INT32_MAX, INT32_MAX, {INT32_MAX - 10, INT32_MAX - 10});
    sheet.BuildFrame();
    for (const DrawObj* member : sheet.Border().GetMembers()) {
        const auto* line = static_cast<const Line*>(member);
        EXPECT_GE(line->StartPoint().x, INT32_MAX - 10);
        EXPECT_GE(line->EndPoint().y, INT32_MAX - 10);
    }
    EXPECT_EQ(sheet.ZoneOfPoint({INT32_MAX, INT32_MAX}), "[A1]");
    AppPoint corner;
    EXPECT_TRUE(sheet.GetTitleBlockCorner(corner));
    // The far edge is held at the largest coordinate instead.
    EXPECT_EQ(corner.x, INT32_MAX);
}

TEST_F(TitleSheetTest, RecordRoundTripsWithItsTitleBlock) {
    TitleSheet sheet;
    sheet.SetName("A3 sheet");
    sheet.verticalZones = {4, TitleSheet::kLetters, 2};
    sheet.showBorder = 1;
    // The negative y offset comes back as 0 below, while x returns unchanged.
    sheet.SetTitleBlockOffset(Mil(10), -5);
    auto* block = new DrawCollection();
    Line line(Mil(1), Line::kPenContinuous);
    line.SetCoords(0, 0, Mil(100), 0, Mil(1), Line::kPenContinuous);
    block->AddMember(&line, false);
    sheet.SetTitleBlock(block);
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(sheet.Write(&s));
    ASSERT_TRUE(s.Rewind());
    TitleSheet read;
    // Read is called with no ReadRecord before it, unlike DrawCollection::Read, whose caller has
    // already stepped onto the record.
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.name, "A3 sheet");
    EXPECT_EQ(read.verticalZones.count, 4);
    EXPECT_EQ(read.verticalZones.labelKind, TitleSheet::kLetters);
    EXPECT_EQ(read.verticalZones.order, 2);
    EXPECT_EQ(read.horizontalZones.labelKind, TitleSheet::kLetters);
    EXPECT_EQ(read.showBorder, 1);
    EXPECT_EQ(read.titleBlockOffsetX, Mil(10));
    EXPECT_EQ(read.titleBlockOffsetY, 0);
    ASSERT_NE(read.GetTitleBlock(), nullptr);
    EXPECT_EQ(read.GetTitleBlock()->GetMembers().size(), 1u);

    // A record 93 followed by another record brings no title block.
    TitleSheet bare;
    test::MemoryRecordStream t;
    ASSERT_TRUE(t.OpenWrite());
    ASSERT_TRUE(bare.Write(&t));
    // The line's record stands where a title block's would. Read must tell the two apart and still
    // succeed.
    line.Write(&t);
    ASSERT_TRUE(t.Rewind());
    TitleSheet readBare;
    ASSERT_TRUE(readBare.Read(&t));
    EXPECT_EQ(readBare.GetTitleBlock(), nullptr);
}

// The frame's collections are made when first asked for, yet keep the numbers they took
// with the sheet, and making them numbers nothing else: the serials of later objects do not
// depend on which title sheets were drawn.
TEST_F(TitleSheetTest, FrameCollectionsKeepTheNumbersTakenWithTheSheet) {
    const int32_t before = MorvelObj::GetSerialCounter();
    TitleSheet sheet;
    EXPECT_EQ(MorvelObj::GetSerialCounter(), before + 2);
    DrawCollection later;
    EXPECT_EQ(later.GetSerial(), before + 3);
    // The band is asked for before the border, yet has the higher number: the numbers follow the
    // sheet's construction, not the order of first use.
    EXPECT_EQ(sheet.ZoneBand().GetSerial(), before + 2);
    EXPECT_EQ(sheet.Border().GetSerial(), before + 1);
    EXPECT_EQ(MorvelObj::GetSerialCounter(), before + 3);
    sheet.BuildFrame();
    EXPECT_EQ(sheet.Border().GetSerial(), before + 1);
    // Building the frame does move the counter on, but the border keeps its number.
    EXPECT_GT(MorvelObj::GetSerialCounter(), before + 3);
}

TEST_F(TitleSheetTest, LayerOwnsItsSheet) {
    Layer* layer = scene.layers.GetLayer(1);
    auto* sheet = new TitleSheet();
    layer->SetTitleSheet(sheet);
    EXPECT_EQ(layer->GetTitleSheet(), sheet);
    // An owner that deleted its old sheet before storing the new one would keep a dangling pointer
    // here.
    layer->SetTitleSheet(sheet);  // the same sheet stays
    EXPECT_EQ(layer->GetTitleSheet(), sheet);
}

TEST_F(TitleSheetTest, RefreshingTheDesignReevaluatesTheTitleBlocksFields) {
    auto* sheet = new TitleSheet();
    auto* block = new DrawCollection();
    Field count(0);
    ASSERT_TRUE(count.SetFieldKind(Field::kLayerCount));
    // The wrong text makes sure that the "3" below can only come from the refresh.
    count.SetText("stale");
    ASSERT_TRUE(block->AddMember(&count, false));
    sheet->SetTitleBlock(block);
    scene.layers.GetLayer(2)->SetTitleSheet(sheet);
    ASSERT_TRUE(scene.design.RefreshDocumentationObjects(false, false));
    // AddMember stored a clone, so the result is looked up in the block; the local field is not
    // the one refreshed.
    const auto* refreshed = dynamic_cast<const Field*>(block->GetMembers().at(0));
    ASSERT_NE(refreshed, nullptr);
    EXPECT_EQ(refreshed->GetTextString(), "3");  // layers 1 to 3
}

}  // namespace
