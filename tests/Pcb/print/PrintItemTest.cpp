// Print items and the print manager: record 38 in its full and shortened forms, the layer
// list checked against the board, and section 700.
#include "Pcb/print/PrintItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Pcb/print/PcbPrintMgr.h"
#include "cmn/files/FileObj.h"
#include "tests/Pcb/fixtures/BoardFixture.h"

namespace {

// The output item records that follow record 38.
void WriteBaseRecords(FileObj& s, const char* name) {
    // The base part is written by OutputItem itself, so these tests spell out only the fields of
    // record 38 and do not depend on the layout of the base.
    OutputItem base;
    base.AllocateFlags();
    base.SetName(name);
    base.Write(&s);
}

// Record 38 holding the mandatory fields 1 to 7 and whatever `rest` appends, then the base.
std::vector<uint8_t> ItemRecords(const std::function<void(FileObj&)>& rest, double scale = 2.0,
                                 double factorX = 0.5, double factorY = 1.5) {
    // The calls below are the file format: their order and widths must match what PrintItem reads.
    // EXPECT is used because the function returns a value, which the ASSERT macros do not allow.
    test::MemoryRecordStream s;
    EXPECT_TRUE(s.OpenWrite());
    s.BeginRecord(PrintItem::kRecordType);
    s.PutByte(1);  // rotate
    s.PutByte(1);  // outline display
    s.PutByte(0);  // cutouts
    s.PutDouble(scale);
    s.PutDouble(factorX);
    s.PutDouble(factorY);
    // Field 7 holds one byte per layer, counted from 1, so the second and fifth bytes switch on
    // layers 2 and 5. The tests of shortened records expect exactly these two back.
    for (int32_t layer = 1; layer <= PrintItem::kOldLayerFlags; ++layer) {
        s.PutByte(layer == 2 || layer == 5 ? 1 : 0);
    }
    // Runs while the record is open; it may only append fields. Where it stops is where the record
    // is cut.
    rest(s);
    s.EndRecord();
    WriteBaseRecords(s, "Job");
    EXPECT_TRUE(s.Close());
    return s.Bytes();
}

// The order matters: flags first, then the stream, then the first record, because PrintItem::Read
// starts from a record already loaded. A false can come from any of the steps.
bool ReadItem(const std::vector<uint8_t>& bytes, PrintItem& item) {
    test::MemoryRecordStream s;
    return item.AllocateFlags() && s.OpenRead(bytes) && s.ReadRecord(FileObj::kAnyType) &&
           item.Read(&s);
}

class PrintItemTest : public testing::Test {
protected:
    // Needed although no test calls it: the layer list is checked against the board, and layers it
    // does not have are dropped.
    boardtest::Board board;
};

TEST_F(PrintItemTest, AWrittenItemReadsBackWithItsLayerOrderAndSettings) {
    PrintItem item;
    ASSERT_TRUE(item.AllocateFlags());
    item.SetName("Assembly");
    // Not in ascending order on purpose. A list rebuilt from flags alone would come back sorted
    // and fail the comparison.
    item.SetLayerList({3, 1, boardtest::Board::kInner, 2, 777});
    item.rotate = 1;
    item.outlineDisplay = 1;
    // Text display and whole extents are set to 0 because both read as 1 when the record lacks
    // them; a field lost in writing would show.
    item.textDisplay = 0;
    item.scale = 2.5;
    item.factorX = 0.25;
    item.factorY = 2.0;
    item.fitToPage = 1;
    item.wholeExtents = 0;
    // Corners are given as left, bottom, right, top. Four different values, two of them negative,
    // reveal any swapped edge or lost sign.
    item.region = AppRect(AppRect::kCorners, -10, -20, 300, 400);
    item.SetFlag(PrintItem::kTestPoints, true);
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(item);

    PrintItem back;
    ASSERT_TRUE(ReadItem(bytes, back));
    std::vector<int32_t> layers;
    back.GetLayerList(layers);
    // Layer 777 is not on the board: dropped when the list was set.
    EXPECT_EQ(layers, (std::vector<int32_t>{3, 1, boardtest::Board::kInner, 2}));
    EXPECT_EQ(back.rotate, 1);
    EXPECT_EQ(back.textDisplay, 0);
    EXPECT_DOUBLE_EQ(back.scale, 2.5);
    EXPECT_DOUBLE_EQ(back.factorX, 0.25);
    EXPECT_DOUBLE_EQ(back.factorY, 2.0);
    EXPECT_EQ(back.fitToPage, 1);
    EXPECT_EQ(back.wholeExtents, 0);
    EXPECT_EQ(back.region.left, -10);
    EXPECT_EQ(back.region.bottom, -20);
    EXPECT_EQ(back.region.right, 300);
    EXPECT_EQ(back.region.top, 400);
    EXPECT_TRUE(back.GetFlag(PrintItem::kTestPoints));
    EXPECT_EQ(back.GetNameString(), "Assembly");
}

// A record may end after any of the fields tried here and is still read; each missing field keeps
// its default, which is 1 for whole extents and for text display.
TEST_F(PrintItemTest, ShortRecordsTakeTheDefaultsOfWhatTheyLack) {
    struct Case {
        const char* what;
        std::function<void(FileObj&)> rest;
        uint8_t wholeExtents;
        // A region counts as present when it is not all zero.
        bool hasRegion;
        uint8_t textDisplay;
    };
    const Case cases[] = {
        {"ends after field 10", [](FileObj& s) { s.PutByte(1), s.PutByte(1), s.PutByte(1); }, 1,
         false, 1},
        {"ends after field 11",
         [](FileObj& s) { s.PutByte(0), s.PutByte(0), s.PutByte(0), s.PutByte(0); }, 0, false, 1},
        {"region cut after two values",
         [](FileObj& s) {
             s.PutByte(0), s.PutByte(0), s.PutByte(0), s.PutByte(0);
             // Two of the four edges are there. The region is taken whole or not at all, so 5 and
             // 9 are dropped and it stays zero.
             s.PutInt32(5), s.PutInt32(9);
         },
         0, false, 1},
        {"whole region and text display",
         [](FileObj& s) {
             s.PutByte(0), s.PutByte(0), s.PutByte(0), s.PutByte(0);
             s.PutInt32(5), s.PutInt32(9), s.PutInt32(8), s.PutInt32(6);
             s.PutByte(0);
         },
         0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintItem item;
        ASSERT_TRUE(ReadItem(ItemRecords(c.rest), item));
        EXPECT_EQ(item.wholeExtents, c.wholeExtents);
        EXPECT_EQ(!item.region.IsZero(), c.hasRegion);
        EXPECT_EQ(item.textDisplay, c.textDisplay);
        // The 99 older flags give the list when nothing newer follows.
        std::vector<int32_t> layers;
        item.GetLayerList(layers);
        EXPECT_EQ(layers, (std::vector<int32_t>{2, 5}));
    }
    PrintItem item;
    ASSERT_TRUE(ReadItem(ItemRecords([](FileObj& s) {
                             for (int i = 0; i < 4; ++i)
                                 s.PutByte(0);
                             // The file's order differs from that of the AppRect constructor: 5,
                             // 9, 8, 6 become left 5, right 9, top 8 and bottom 6.
                             s.PutInt32(5), s.PutInt32(9), s.PutInt32(8), s.PutInt32(6);
                             s.PutByte(0);
                         }),
                         item));
    // Stored left, right, top, bottom.
    EXPECT_EQ(item.region.left, 5);
    EXPECT_EQ(item.region.right, 9);
    EXPECT_EQ(item.region.top, 8);
    EXPECT_EQ(item.region.bottom, 6);
}

TEST_F(PrintItemTest, ARecordCutInsideALayerListIsRefused) {
    // Fills each field before the newer layer lists: four bytes, the four edges of the region and
    // the text display. What follows a call is therefore read as layer data.
    auto upToLists = [](FileObj& s) {
        for (int i = 0; i < 4; ++i)
            s.PutByte(0);
        for (int i = 0; i < 4; ++i)
            s.PutInt32(0);
        s.PutByte(0);
    };
    PrintItem cutFlags;
    // Five hundred flags stop short of kLayerFlags. Unlike a cut region, a cut list fails the
    // whole read, so no item comes back with part of its layers.
    EXPECT_FALSE(ReadItem(ItemRecords([&](FileObj& s) {
                              upToLists(s);
                              for (int i = 0; i < 500; ++i)
                                  s.PutByte(1);
                          }),
                          cutFlags));
    PrintItem noEnd;
    EXPECT_FALSE(ReadItem(ItemRecords([&](FileObj& s) {
                              upToLists(s);
                              for (int i = 0; i < PrintItem::kLayerFlags; ++i)
                                  s.PutByte(0);
                              s.PutByte(0);
                              // The flags are complete, but the ordered list breaks off after
                              // layers 3 and 1 without its end.
                              s.PutInt16(3), s.PutInt16(1);
                          }),
                          noEnd));
}

TEST_F(PrintItemTest, AScaleOrFactorPrintingCannotUseIsRefused) {
    // The limits are inclusive: a scale from 0.1 to 20, a factor above 0 and up to 2, so 2.0 is
    // read and 2.01 refused. NaN needs its own rows because every ordered comparison with it is
    // false, and a test for "too small or too large" alone would let it pass.
    struct Case {
        double scale, factorX, factorY;
        bool read;
    } cases[] = {
        {0.1, 2.0, 2.0, true},           {20.0, 0.01, 1.0, true},         {0.09, 1.0, 1.0, false},
        {20.01, 1.0, 1.0, false},        {0.0, 1.0, 1.0, false},          {-1.0, 1.0, 1.0, false},
        {1.0, 0.0, 1.0, false},          {1.0, 1.0, 2.01, false},         {1.0, -0.5, 1.0, false},
        {std::nan(""), 1.0, 1.0, false}, {1.0, 1.0, std::nan(""), false},
    };
    for (const Case& c : cases) {
        PrintItem item;
        // Nothing is appended after field 7, so the accepted rows also show that the shortest form
        // of the record can be read.
        EXPECT_EQ(ReadItem(ItemRecords([](FileObj&) {}, c.scale, c.factorX, c.factorY), item),
                  c.read)
            << c.scale << " " << c.factorX << " " << c.factorY;
    }
}

TEST_F(PrintItemTest, NamesAreAtMostTwentyCharacters) {
    PrintItem item;
    // Twenty-one characters are one too many. The size reported below is 21, one more than the
    // longest name.
    EXPECT_FALSE(item.SetName("123456789012345678901"));
    EXPECT_TRUE(item.SetName("12345678901234567890"));
    EXPECT_EQ(item.MaxNameSize(), 21);
}

TEST_F(PrintItemTest, TheManagerReadsSectionSevenHundredAndWritesItBack) {
    PcbPrintMgr mgr;
    for (const char* name : {"Top", "Bottom"}) {
        auto* item = new PrintItem();
        item->AllocateFlags();
        item->SetName(name);
        // Taken just before the item is added: the next search for a free index then finds this
        // one in use.
        item->SetIndex(static_cast<int16_t>(mgr.FindFreeIndex()));
        item->SetLayer(std::string(name) == "Top" ? 1 : 2, true);
        ASSERT_TRUE(mgr.Add(item));
    }
    // An arbitrary value, to be found again in the copy.
    mgr.jobDrillSymbolSize = 12345;
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(mgr);

    PcbPrintMgr back;
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenRead(bytes));
    // No record is loaded beforehand, unlike for a single item: the manager fetches the records of
    // its section itself.
    ASSERT_TRUE(back.Read(&s));
    EXPECT_EQ(back.jobDrillSymbolSize, 12345);
    EXPECT_EQ(back.CountMembers(), 2);
    // Must hold before the next line uses the result. The name was stored as "Bottom", so both
    // lookups also show that case does not matter.
    ASSERT_NE(back.FindItemNoCase("BOTTOM"), nullptr);
    EXPECT_TRUE(back.FindItemNoCase("bottom")->HasLayer(2));
    // Nothing is left in the stream, so the manager consumed its section to the last record.
    EXPECT_EQ(s.PeekType(), FileObj::kAnyType);

    // Another record where an item would start ends the section with a failure.
    test::MemoryRecordStream bad;
    ASSERT_TRUE(bad.OpenWrite());
    bad.BeginRecord(PcbPrintMgr::kSizeRecord);
    bad.PutInt32(1);
    bad.EndRecord();
    // The size record before it is valid, so the failure can only come from this one: items start
    // with record 38.
    bad.BeginRecord(39);
    bad.EndRecord();
    ASSERT_TRUE(bad.Rewind());
    EXPECT_FALSE(back.Read(&bad));
}

}  // namespace
