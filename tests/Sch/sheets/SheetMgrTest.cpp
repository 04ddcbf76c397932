// The sheets of a new design: the list, the display order, names, the records and clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::NewSchematic;
using test::NewSheet;

// Logs sheet names with a "+" or "-" in front, so one list shows both the kind and the order of
// the events.
class SheetEvents : public Observer {
public:
    void OnSheetAdded(const AString& name) override { seen.push_back("+" + name); }
    void OnSheetDeleted(const AString& name) override { seen.push_back("-" + name); }
    std::vector<std::string> seen;
};

// Sheets 5, 3 and 4 added, in that order; 4 has no name.
void AddThreeSheets(NewSchematic& s) {
    // Numbers are added out of order on purpose: only then does the list, kept by number, differ
    // from the display order, kept by time of adding. A failed assertion ends this helper, not the
    // test that calls it.
    ASSERT_TRUE(s.Sheets().AddSheet(NewSheet(5, "Five", *s.design)));
    ASSERT_TRUE(s.Sheets().AddSheet(NewSheet(3, "", *s.design)));
    ASSERT_TRUE(s.Sheets().AddSheet(NewSheet(4, "Four", *s.design)));
}

std::vector<uint8_t> Written(SheetMgr& sheets) {
    test::MemoryRecordStream stream;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the bytes.
    EXPECT_TRUE(stream.OpenWrite());
    EXPECT_TRUE(sheets.Write(&stream));
    stream.Close();
    return stream.Bytes();
}

// Reads the bytes into the design's sheet manager.
bool ReadBack(SheetMgr& sheets, std::vector<uint8_t> bytes) {
    test::MemoryRecordStream stream;
    // Read starts from a record that is already loaded, so the group's first record is read here.
    // A first record of another type counts as a failed read too.
    if (!stream.OpenRead(std::move(bytes)) || !stream.ReadRecord(SheetMgr::kRecordType)) {
        return false;
    }
    return sheets.Read(&stream);
}

TEST(SheetMgr, AddingRemovingAndMovingKeepsTheListAndTheDisplayOrderApart) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    SheetEvents events;
    s.design->GetObserverMgr()->AddObserver(&events);
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.Order(3), (std::vector<int>{0, 1, -1}));
    AddThreeSheets(s);
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1, 3, 4, 5}));
    // New sheets go to the end of the order, so 5 comes before 3 and 4. One entry more than there
    // are sheets is asked for, to show the -1 behind the last one.
    EXPECT_EQ(s.Order(6), (std::vector<int>{0, 1, 5, 3, 4, -1}));
    EXPECT_EQ(s.Sheets().NumberAt(2), 5);
    EXPECT_EQ(s.Sheets().IndexOfSheetNumber(4), 4);

    // Drops what the additions above recorded, so that only removals are compared from here on.
    events.seen.clear();
    ASSERT_TRUE(s.Sheets().RemoveSheet(3));
    EXPECT_EQ(s.Order(5), (std::vector<int>{0, 1, 5, 4, -1}));
    EXPECT_TRUE(events.seen.empty()) << "a sheet without a name posts no event";
    ASSERT_TRUE(s.Sheets().RemoveSheet(4));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"-Four"}));
    // Sheet 4 comes back at the end: the order is now 0, 1, 5, 4, which the move below relies on.
    ASSERT_TRUE(s.Sheets().AddSheet(NewSheet(4, "", *s.design)));

    Sheet* duplicate = NewSheet(5, "Again", *s.design);
    EXPECT_FALSE(s.Sheets().AddSheet(duplicate));
    EXPECT_EQ(SheetMgr::GetLastError(), SheetMgr::kErrorSheetExists);
    // A refused sheet still belongs to the caller. The accepted ones are never deleted here, as
    // they have passed to the manager.
    delete duplicate;
    EXPECT_FALSE(s.Sheets().RemoveSheet(7));
    EXPECT_EQ(SheetMgr::GetLastError(), SheetMgr::kErrorNoSheet);

    // The arguments are places in the display order. The sheet at place 1 cannot pass sheet 0, and
    // the last one has no place below it.
    EXPECT_FALSE(s.Sheets().MoveUp(1));
    EXPECT_FALSE(s.Sheets().MoveDown(s.Sheets().LastOrderIndex()));
    // Takes the sheet number first, then the new place: 4 goes from place 3 to place 2 and pushes
    // 5 down to 3.
    EXPECT_TRUE(s.Sheets().MoveSheet(4, 2));
    EXPECT_EQ(s.Order(5), (std::vector<int>{0, 1, 4, 5, -1}));
    // The observer is declared after the design and so destroyed before it; it must be taken off
    // the list while both still exist.
    s.design->GetObserverMgr()->RemoveObserver(&events);
}

TEST(SheetMgr, NamesAreFoundWithoutRegardToCaseAndCutToThirtyCharacters) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    EXPECT_EQ(s.Sheets().FindSheetByName("sheet1"), s.Sheets().GetSheet(1));
    ASSERT_TRUE(s.Sheets().AddSheet(NewSheet(2, "multilayersheet", *s.design)));
    // Sheets 0 and 2 now match this name when case is ignored, and the lookup returns the first
    // match, sheet 0.
    EXPECT_EQ(s.Sheets().FindSheetByName("MULTILAYERSHEET"), s.Sheets().GetSheet(0));
    const std::string forty(40, 'n');
    Sheet* sheet = s.Sheets().GetSheet(2);
    sheet->SetSheetName(forty.c_str());
    EXPECT_EQ(sheet->GetNameString(), forty.substr(0, 30));
}

TEST(SheetMgr, WrittenSheetsReadBackWithTheirSettingsTitleSheetsAndOrder) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    AddThreeSheets(s);
    Sheet* five = s.Sheets().GetSheet(5);
    // The values set here differ from what a sheet has by default (options 1, 1, 0, scale 1.0, the
    // rest 0), so a setting lost on the way would show. printOption2 keeps its default of 1.
    five->printOption1 = 0;
    five->printOption3 = 1;
    five->printMode = 2;
    five->printScale = 0.5;
    five->printOffsetX = 11;
    five->printOffsetY = 12;
    five->printX1 = 21;
    five->printY1 = 22;
    five->printX2 = 23;
    five->printY2 = 24;
    five->SetValue(77);
    auto* title = new TitleSheet();
    title->name = "frame.sch";
    // The sheet takes over the title sheet, which is why nothing here deletes it.
    five->SetTitleSheet(title);
    // Sheet 4 and not the usual sheet 1, so that the current number after reading can only come
    // from the bytes.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(4, false));
    const std::vector<uint8_t> bytes = Written(s.Sheets());

    NewSchematic t;
    ASSERT_TRUE(t.created);
    ASSERT_TRUE(ReadBack(t.Sheets(), bytes));
    EXPECT_EQ(t.Numbers(), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(t.Order(6), (std::vector<int>{0, 1, 5, 3, 4, -1}));
    EXPECT_EQ(t.Sheets().GetCurrentLayerNumber(), 4);
    EXPECT_TRUE(t.Sheets().GetSheet(4)->IsVisible());
    EXPECT_FALSE(t.Sheets().GetSheet(1)->IsVisible());
    const Sheet* read = t.Sheets().GetSheet(5);
    EXPECT_EQ(read->GetNameString(), "Five");
    EXPECT_EQ(read->printOption1, 0);
    EXPECT_EQ(read->printOption2, 1);
    EXPECT_EQ(read->printOption3, 1);
    EXPECT_EQ(read->printMode, 2);
    EXPECT_EQ(read->printScale, 0.5);
    EXPECT_EQ(std::vector<int>({read->printOffsetX, read->printOffsetY, read->printX1,
                                read->printY1, read->printX2, read->printY2}),
              std::vector<int>({11, 12, 21, 22, 23, 24}));
    EXPECT_EQ(read->GetValue(), 77);
    ASSERT_NE(read->GetTitleSheet(), nullptr);
    EXPECT_EQ(read->GetTitleSheet()->name, "frame.sch");
    // A sheet written without a title sheet must not pick one up from its neighbours when read.
    EXPECT_EQ(t.Sheets().GetSheet(3)->GetTitleSheet(), nullptr);
    EXPECT_EQ(t.design->workspaceWidth, s.design->workspaceWidth);
}

// The bytes of one record in the written group: [type][int16 length][payload].
struct RecordSpan {
    uint8_t type;
    // Offset of the type byte; the payload starts 3 bytes further on.
    size_t at;
    // Counts the payload only, without the 3 header bytes.
    size_t length;
};

std::vector<RecordSpan> Records(const std::vector<uint8_t>& bytes) {
    // The memory stream writes plain blocks: the records follow one another from the start.
    std::vector<RecordSpan> spans;
    size_t at = 0;
    while (at + 3 <= bytes.size() && bytes[at] != 0xFF) {
        // The length is stored low byte first: E8 03 is 0x03E8, or 1000.
        const size_t length = bytes[at + 1] | (bytes[at + 2] << 8);
        spans.push_back({bytes[at], at, length});
        // An empty record of type 0 closes the group. It is pushed before the loop ends, so it is
        // the last span and the last sheet's record is the one before it.
        if (bytes[at] == 0 && length == 0) {
            break;
        }
        at += 3 + length;
    }
    return spans;
}

TEST(SheetMgr, ShortRecordsAndAMissingOrderReadWithTheirDefaults) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    AddThreeSheets(s);
    std::vector<uint8_t> bytes = Written(s.Sheets());
    std::vector<RecordSpan> spans = Records(bytes);
    ASSERT_GE(spans.size(), 4u);
    ASSERT_EQ(spans[2].type, SheetMgr::kOrderRecord);
    // Record 83 made into one the reader passes over (type 1 is no record of the group):
    // it is left out by cutting it from the bytes.
    std::vector<uint8_t> noOrder(bytes.begin(), bytes.begin() + spans[2].at);
    // Joins what precedes the order record to what follows its header and payload, so the
    // remaining records still touch.
    noOrder.insert(noOrder.end(), bytes.begin() + spans[2].at + 3 + spans[2].length, bytes.end());
    // Blocks keep their size: the padding after the block's end mark grows.
    noOrder.resize(bytes.size());
    NewSchematic t;
    ASSERT_TRUE(ReadBack(t.Sheets(), noOrder));
    // Without the order record the sheets fall back to number order; the written order was 0, 1,
    // 5, 3, 4.
    EXPECT_EQ(t.Order(6), (std::vector<int>{0, 1, 3, 4, 5, -1}));

    // Sheet 5's record (the last 46) cut after its name.
    spans = Records(bytes);
    const RecordSpan five = spans[spans.size() - 2];
    ASSERT_EQ(five.type, Sheet::kRecordType);
    // Header 3, then 2 bytes of sheet number, 1 byte, the 4 letters of "Five" and 1 byte more: the
    // cut lies 11 bytes after the record's start.
    const size_t nameEnd = five.at + 3 + 2 + 1 + std::string("Five").size() + 1;
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + nameEnd);
    // The stored length must shrink with the payload, here to 11 - 3 = 8. With the old length the
    // reader would take bytes of the next record as part of this one.
    cut[five.at + 1] = static_cast<uint8_t>(nameEnd - five.at - 3);
    cut[five.at + 2] = 0;
    cut.insert(cut.end(), bytes.begin() + five.at + 3 + five.length, bytes.end());
    cut.resize(bytes.size());
    NewSchematic u;
    ASSERT_TRUE(ReadBack(u.Sheets(), cut));
    const Sheet* read = u.Sheets().GetSheet(5);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<int>({read->printOption1, read->printOption2, read->printOption3,
                                read->printMode, read->printOffsetX, read->printX1,
                                read->printY2}),
              std::vector<int>({1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read->printScale, 1.0);
}

TEST(SheetMgr, DamagedGroupsFailTheReadWithoutOverrunning) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    AddThreeSheets(s);
    const std::vector<uint8_t> bytes = Written(s.Sheets());
    const std::vector<RecordSpan> spans = Records(bytes);
    const size_t order = spans[2].at + 3;
    // Works on a fresh copy and overwrites in place, so a case differs from the good bytes in one
    // spot and the record lengths still hold.
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = bytes;
        std::copy(with.begin(), with.end(), b.begin() + at);
        return b;
    };
    const size_t five = spans[spans.size() - 2].at + 3;
    // The order payload holds pairs of 16-bit place and number, 4 bytes a pair, so order + 4 is
    // the second pair's place. FF FF reads as -1, and FF FF FF 7F is the largest 32-bit signed
    // value.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"an order index beyond the table", patched(order, {0xE8, 0x03})},
        {"a negative order number", patched(order + 2, {0xFF, 0xFF})},
        {"the same index twice", patched(order + 4, {0x00, 0x00})},
        {"a sheet number beyond 999", patched(five, {0xE8, 0x03})},
        {"a second sheet 4", patched(five, {0x04, 0x00})},
        {"a workspace beyond 60 inches", patched(spans[1].at + 3, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"a cut group", std::vector<uint8_t>(bytes.begin(), bytes.begin() + five + 4)},
    };
    for (const auto& c : cases) {
        // A new design per case, so nothing left by one failed read can affect the next.
        NewSchematic t;
        test::AssertRecorder asserts;
        EXPECT_FALSE(ReadBack(t.Sheets(), c.bytes)) << c.what;
    }
    // An order that leaves a sheet out is rebuilt in number order.
    NewSchematic t;
    // 2 * 4 + 2 is the number in the third pair. It changes from 5 to 7, so sheet 5 has no place
    // and the read still succeeds.
    ASSERT_TRUE(ReadBack(t.Sheets(), patched(order + 2 * 4 + 2, {0x07, 0x00})));
    EXPECT_EQ(t.Order(6), (std::vector<int>{0, 1, 3, 4, 5, -1}));
    // A current sheet that does not exist falls back to the first one shown.
    NewSchematic u;
    test::AssertRecorder asserts;
    // The current number sits one byte into the first record's payload, hence 3 + 1. Sheet 9 does
    // not exist, and sheet 1 is chosen, not sheet 0.
    ASSERT_TRUE(ReadBack(u.Sheets(), patched(spans[0].at + 4, {0x09, 0x00})));
    EXPECT_EQ(u.Sheets().GetCurrentLayerNumber(), 1);
}

TEST(SheetMgr, ClearAllKeepsTheFirstTwoSheetsAndDeletesEveryFiledObject) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    AddThreeSheets(s);
    // The current sheet is one that the clearing deletes, so clearing also has to make sheet 1
    // current again.
    ASSERT_TRUE(s.Sheets().SetCurrentSheet(5, false));
    auto* line = new Line(254, 0);
    line->SetEnds(1000, 1000, 254000, 254000, 254);
    line->SetLayer(1);
    line->UpdateBounds();
    ASSERT_TRUE(s.Sheets().GetSheet(1)->GetLocator()->Insert(line));
    Locator* busy = s.Sheets().GetSheet(4)->GetLocator();
    // Acts as a walk over sheet 4's objects that is still running; clearing must refuse while it
    // lasts.
    busy->RaiseActiveIterations();
    {
        test::AssertRecorder asserts;
        EXPECT_FALSE(s.Sheets().ClearAll());
        EXPECT_TRUE(asserts.Raised("Sch/SheetMgr"));
    }
    // Sheet 3 is still there although it comes before the busy sheet 4, so the refusal comes
    // before anything is deleted.
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1, 3, 4, 5}));
    busy->LowerActiveIterations();
    // From here on busy points to a locator whose sheet is gone and must not be used.
    ASSERT_TRUE(s.Sheets().ClearAll());
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.Sheets().GetSheet(0)->GetNameString(), "MultiLayerSheet");
    EXPECT_EQ(s.Sheets().GetSheet(1)->GetNameString(), "Sheet1");
    EXPECT_EQ(s.Sheets().GetSheet(1)->GetLocator()->GetObjectCount(), 0);
    EXPECT_EQ(s.Sheets().GetCurrentLayerNumber(), 1);
    EXPECT_EQ(s.Order(3), (std::vector<int>{0, 1, -1}));
}

}  // namespace
