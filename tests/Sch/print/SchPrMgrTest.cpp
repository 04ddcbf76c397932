// The sheet flags and their record in section 500, a sheet's scale at each page size and the
// area a sheet prints.
#include "Sch/print/SchPrMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Sch/sheets/Sheet.h"
#include "cmn/files/FileObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/geometry/AppRect.h"
#include "tests/Sch/document/SchFileWriter.h"
#include "tests/Sch/print/SchPrintFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

constexpr int32_t kPrInch = schprint::kInch;
constexpr int32_t kPrMil = schprint::kMil;

// Record 70 in the short (112 bytes) or long (1114 bytes) layout with the flags given, and
// whatever follows it.
std::vector<uint8_t> Records(const std::vector<uint8_t>& flags, bool longForm,
                             const std::function<bool(FileObj&)>& after = {}, int32_t cut = 0,
                             uint8_t type = SchPrintMgr::kRecordType) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    // The header takes 1 + 1 + 2 + 8 = 12 bytes. A hundred flags make 112, and the long form adds
    // a two-byte number and a thousand flags: 112 + 2 + 1000 = 1114.
    bool ok = stream.BeginRecord(type) && stream.PutByte(0) && stream.PutByte(1) &&
              stream.PutInt16(3) && stream.PutDouble(2.0);
    // Flags past the end of the list count as 0, so an empty list gives a record with every sheet
    // off.
    const auto flag = [&](int32_t i) {
        return i < static_cast<int32_t>(flags.size()) ? flags[i] : uint8_t{0};
    };
    // The long form's first hundred flags are the opposite of its thousand, which replace them.
    for (int32_t i = 0; i < 100 - (longForm ? 0 : cut); ++i) {
        ok = ok && stream.PutByte(longForm ? (flag(i) == 0 ? 1 : 0) : flag(i));
    }
    if (longForm) {
        // 999 is the index of the last flag, not their number; a thousand bytes follow it.
        ok = ok && stream.PutInt16(999);
        for (int32_t i = 0; i < 1000 - cut; ++i) {
            ok = ok && stream.PutByte(flag(i));
        }
    }
    // The records added by the caller go between the flag record and the end of the list, where
    // the reader looks for a point record. An empty function adds none.
    ok = ok && stream.EndRecord() && (!after || after(stream)) && stream.WriteEndRecord();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

class SchPrMgrTest : public schprint::PrintTest {
protected:
    // The stream stays with the caller, so a test can see which record the reader stopped at. The
    // other overload is for tests that need only the result.
    bool Read(const std::vector<uint8_t>& bytes, test::MemoryRecordStream& stream) {
        return stream.OpenRead(bytes) && Mgr().ReadPrintSettings(&stream);
    }
    bool Read(const std::vector<uint8_t>& bytes) {
        test::MemoryRecordStream stream;
        return Read(bytes, stream);
    }
};

TEST_F(SchPrMgrTest, ANewDesignPrintsEverySheetAndFlagsOutsideTheSheetNumbersAreRefused) {
    for (uint8_t flag : Mgr().sheetFlags) {
        ASSERT_EQ(flag, 1);
    }
    test::AssertRecorder asserts;
    // Sheet numbers run from 1 to 999. Two refused writes and one refused read make the three
    // assertions counted below, and the refused read answers 0.
    Mgr().SetSheetFlag(0, 0);
    Mgr().SetSheetFlag(1000, 0);
    EXPECT_EQ(Mgr().GetSheetFlag(1000), 0);
    EXPECT_EQ(asserts.Count(), 3u);
    // Slot 0 exists but is no sheet number, so it is read directly here; the access methods would
    // raise another assertion.
    EXPECT_EQ(Mgr().sheetFlags[0], 1);
    Mgr().SetSheetFlag(999, 0);
    EXPECT_EQ(Mgr().GetSheetFlag(999), 0);
}

TEST_F(SchPrMgrTest, AShortRecordSetsTheFirstHundredFlagsAndMarksTheRestForPrinting) {
    // All flags start at 0, so the ones found from 100 upwards must have been set by the read.
    Mgr().SetAllSheetFlags(0);
    std::vector<uint8_t> flags(100, 0);
    // The position in the record is the sheet number itself, so this is the flag of sheet 5.
    flags[5] = 1;
    // A point record belongs to the short form and is read with it.
    const auto point = [](FileObj& s) {
        return s.BeginRecord(SchPrintMgr::kPointRecordType) && s.PutInt32(1) && s.PutInt32(2) &&
               s.EndRecord();
    };
    test::MemoryRecordStream stream;
    ASSERT_TRUE(Read(Records(flags, false, point), stream));
    EXPECT_EQ(Mgr().GetSheetFlag(5), 1);
    EXPECT_EQ(Mgr().GetSheetFlag(6), 0);
    EXPECT_EQ(Mgr().GetSheetFlag(100), 1);
    EXPECT_EQ(Mgr().GetSheetFlag(999), 1);
    // Finding the end of the list next shows that the point record was consumed along with the
    // flags.
    EXPECT_EQ(PeekTypeAfterRecord(&stream), FileObj::kListEnd);
}

TEST_F(SchPrMgrTest, AShortRecordLeavesARecordOfAnotherTypeForTheLoader) {
    const auto other = [](FileObj& s) { return s.BeginRecord(9) && s.PutInt32(1) && s.EndRecord(); };
    test::MemoryRecordStream stream;
    ASSERT_TRUE(Read(Records({}, false, other), stream));
    // The reader looks at the type of the next record before taking it, so a record other than the
    // point record is still there to be read.
    EXPECT_EQ(PeekTypeAfterRecord(&stream), 9);
    // A point record cut short fails.
    const auto shortPoint = [](FileObj& s) {
        // The point needs two numbers and gets one. The whole read fails, although the flag record
        // before it was complete.
        return s.BeginRecord(SchPrintMgr::kPointRecordType) && s.PutInt32(1) && s.EndRecord();
    };
    EXPECT_FALSE(Read(Records({}, false, shortPoint)));
}

TEST_F(SchPrMgrTest, ALongRecordReplacesAllThousandFlags) {
    std::vector<uint8_t> flags(1000, 0);
    // In the first hundred flags these values are inverted: sheet 1 is on there and sheet 2 off.
    // The checks below find the opposite, so the later thousand have won.
    flags[2] = 1;
    flags[500] = 1;
    ASSERT_TRUE(Read(Records(flags, true)));
    EXPECT_EQ(Mgr().GetSheetFlag(1), 0);
    EXPECT_EQ(Mgr().GetSheetFlag(2), 1);
    EXPECT_EQ(Mgr().GetSheetFlag(500), 1);
    EXPECT_EQ(Mgr().GetSheetFlag(999), 0);
}

TEST_F(SchPrMgrTest, ARecordOfAnotherTypeOrOneThatEndsEarlyFailsTheLoad) {
    // The contents are valid and only the type, 71 in place of 70, is wrong.
    EXPECT_FALSE(Read(Records({}, false, {}, 0, 71)));
    // One flag is missing: 99 of 100 in the short form, then 999 of 1000 in the long form.
    EXPECT_FALSE(Read(Records({}, false, {}, 1)));
    EXPECT_FALSE(Read(Records({}, true, {}, 1)));
    // Only the header fields.
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(stream.BeginRecord(70) && stream.PutByte(0) && stream.PutByte(1) &&
                stream.EndRecord() && stream.Close());
    EXPECT_FALSE(Read(stream.Bytes()));
}

TEST_F(SchPrMgrTest, TheBinaryReaderTakesTheFlagsFromSection500AndFailsOnABadRecord) {
    // A new design has every flag on, so sheet 2 can be off after reading only if the file said
    // so.
    Mgr().SetAllSheetFlags(0);
    Mgr().SetSheetFlag(1, 1);
    test::TempPath path(".sch");
    const struct Case {
        std::function<bool(FileObj&)> records;
        bool loads;
    } cases[] = {
        {{}, true},
        {[](FileObj& s) { return s.BeginRecord(71) && s.PutByte(0) && s.EndRecord(); }, false},
        {[](FileObj& s) { return s.BeginRecord(70) && s.PutByte(0) && s.EndRecord(); }, false},
    };
    for (const Case& c : cases) {
        schtest::FileOptions options;
        options.printSettings = c.records;
        ASSERT_TRUE(schtest::WriteSchematic(*s.design, path.str(), options));
        // Every case reads into a new design, so nothing is left over from the case before. The
        // message boxes are scripted for the loads that fail.
        test::NewSchematic read;
        test::ScriptedMessageBoxes boxes;
        const int32_t result = read.design->ReadBinaryDesign(path.c_str());
        EXPECT_EQ(result == SchDesign::kReadLoaded, c.loads);
        if (c.loads) {
            EXPECT_EQ(read.design->printMgr->GetSheetFlag(1), 1);
            EXPECT_EQ(read.design->printMgr->GetSheetFlag(2), 0);
        }
    }
}

TEST_F(SchPrMgrTest, TheWrittenFormsReadBack) {
    Mgr().SetAllSheetFlags(0);
    Mgr().SetSheetFlag(7, 1);
    Mgr().SetSheetFlag(700, 1);
    for (auto form : {SchPrintMgr::RecordForm::Short, SchPrintMgr::RecordForm::ShortWithPoint,
                      SchPrintMgr::RecordForm::Long}) {
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenWrite());
        // The closing record is needed for the short forms too, since their reader looks at the
        // record after the flags.
        ASSERT_TRUE(Mgr().WritePrintSettings(&stream, form) && stream.WriteEndRecord());
        ASSERT_TRUE(stream.Close());
        SchPrintMgr read;
        test::MemoryRecordStream in;
        ASSERT_TRUE(in.OpenRead(stream.Bytes()) && read.ReadPrintSettings(&in));
        EXPECT_EQ(read.GetSheetFlag(7), 1);
        EXPECT_EQ(read.GetSheetFlag(8), 0);
        // The short forms hold sheets 0 to 99 only.
        EXPECT_EQ(read.GetSheetFlag(700), 1);
        EXPECT_EQ(read.GetSheetFlag(701), form == SchPrintMgr::RecordForm::Long ? 0 : 1);
        EXPECT_EQ(PeekTypeAfterRecord(&in), FileObj::kListEnd);
    }
}

TEST_F(SchPrMgrTest, PageSizeAHasAMarginOnLargeWorkspacesAndFitAndCustomScalesAreTheirOwn) {
    Sheet& sheet = SheetOne();
    // Page A is 11 by 8.5 inches. A workspace of 40 by 30 inches is enlarged by five per cent
    // first, giving 11 / 42 across, while one of 20 by 15 is used as it is, giving 11 / 20 = 0.55
    // across and 8.5 / 15 down. The two directions are scaled separately.
    const struct Case {
        int32_t width, height;
        uint32_t code;
        double x, y;
    } cases[] = {
        {101600000, 76200000, 0, 27940000 / (101600000 * 1.05), 21590000 / (76200000 * 1.05)},
        {20 * kPrInch, 15 * kPrInch, 0, 27940000.0 / (20 * kPrInch), 21590000.0 / (15 * kPrInch)},
        {20 * kPrInch, 15 * kPrInch, 4, 111760000.0 / (20 * kPrInch), 86360000.0 / (15 * kPrInch)},
        {20 * kPrInch, 15 * kPrInch, 9, 118700000.0 / (20 * kPrInch), 84100000.0 / (15 * kPrInch)},
        {20 * kPrInch, 15 * kPrInch, 10, 1.0, 1.0},
        {20 * kPrInch, 15 * kPrInch, 11, 2.5, 2.5},
    };
    // The sheet's own scale is set for every case but must show only in the one with code 11.
    sheet.printScale = 2.5;
    for (const Case& c : cases) {
        ASSERT_TRUE(s.Sheets().SetWorkspace(AppRect(AppRect::kCorners, 0, 0, c.width, c.height)));
        sheet.printMode = static_cast<int32_t>(c.code);
        double x = 0;
        double y = 0;
        ASSERT_TRUE(Mgr().ComputeScale(sheet, x, y)) << c.code;
        EXPECT_DOUBLE_EQ(x, c.x) << c.code;
        EXPECT_DOUBLE_EQ(y, c.y) << c.code;
    }
}

TEST_F(SchPrMgrTest, SettingsThatGiveNoFiniteScaleAreRefusedWithTheAssertion) {
    Sheet& sheet = SheetOne();
    // The codes end at 11, so 12 and -1 lie just outside. Code 11 uses the sheet's own scale,
    // which must be finite and above zero.
    const struct Case {
        int32_t code;
        double custom;
    } cases[] = {{12, 1.0}, {-1, 1.0}, {11, 0.0}, {11, -2.0},
                 {11, std::numeric_limits<double>::quiet_NaN()},
                 {11, std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases) {
        sheet.printMode = c.code;
        sheet.printScale = c.custom;
        // Both start at a value no case would produce, to show that a refusal leaves the caller's
        // variables alone.
        double x = 7;
        double y = 7;
        test::AssertRecorder asserts;
        EXPECT_FALSE(Mgr().ComputeScale(sheet, x, y)) << c.code << " " << c.custom;
        EXPECT_TRUE(asserts.Raised("Sch/SchPrMgr"));
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 7);
    }
    test::AssertRecorder asserts;
    EXPECT_FALSE(SchPrintMgr::CheckScaleRange(0.09, 1.0));
    // Both ends of the range, 0.1 and 20, are accepted. Only the 0.09 above raises an assertion,
    // hence the count of one.
    EXPECT_TRUE(SchPrintMgr::CheckScaleRange(0.1, 20.0));
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(SchPrMgrTest, TheExtentIsTheObjectsTheRegionOrTheViewAsTheSettingsSay) {
    Sheet& sheet = SheetOne();
    const AppRect& workspace = s.Sheets().GetWorkspace();
    GenRect extent;
    // Nothing on the sheet and no title sheet: from (0, 0) to the workspace corner.
    Mgr().ComputePrintExtent(sheet, extent);
    EXPECT_EQ(extent, GenRect(0, 0, workspace.right, workspace.top));

    AddLine(sheet, 1000, 2000, 3000, 2500);
    Mgr().ComputePrintExtent(sheet, extent);
    // The extent takes in the line's width as well as its end points, so it may reach slightly
    // past them, but by less than 100 mils on the right.
    EXPECT_LE(extent.left, 1000 * kPrMil);
    EXPECT_GE(extent.right, 3000 * kPrMil);
    EXPECT_LT(extent.right, 3100 * kPrMil);
    EXPECT_LE(extent.bottom, 2000 * kPrMil);

    // A region counts only while the whole-sheet flag is off, and stays as stored.
    sheet.printX1 = 500 * kPrMil;
    sheet.printY1 = 400 * kPrMil;
    sheet.printX2 = 100 * kPrMil;
    sheet.printY2 = 200 * kPrMil;
    GenRect whole;
    Mgr().ComputePrintExtent(sheet, whole);
    EXPECT_EQ(whole, extent);
    sheet.printOption2 = 0;
    Mgr().ComputePrintExtent(sheet, extent);
    EXPECT_EQ(extent, GenRect(500 * kPrMil, 400 * kPrMil, 100 * kPrMil, 200 * kPrMil));

    // Current-view printing takes the view's window grown by a pixel, nothing else.
    Mgr().printMode = SchPrintMgr::kModeCurrentView;
    Mgr().screenPort = &screenPort;
    Mgr().ComputePrintExtent(sheet, extent);
    // The port belongs to the fixture, so the manager's pointer to it is cleared as soon as the
    // extent has been computed.
    Mgr().screenPort = nullptr;
    // The view covers 8000 by 6000 mils and a pixel is 10 mils, which is added on all four sides.
    // The region is ignored although the whole-sheet flag is still off.
    EXPECT_EQ(extent, GenRect(-10 * kPrMil, -10 * kPrMil, 8010 * kPrMil, 6010 * kPrMil));
}

TEST_F(SchPrMgrTest, ATitleSheetWidensTheExtentOnlyWhenItPrints) {
    Sheet& sheet = SheetOne();
    auto* title = new TitleSheet();
    title->frameWidth = 4000 * kPrMil;
    title->frameHeight = 3000 * kPrMil;
    // The frame starts left of and below the line, so it sets the left and bottom of the extent.
    // Its right side is at -100 + 4000 = 3900 mils.
    title->origin = AppPoint(-100 * kPrMil, -200 * kPrMil);
    title->showBorder = 1;
    s.design->SetTitleSheet(title);
    AddLine(sheet, 1000, 1000, 2000, 1000);
    GenRect extent;
    Mgr().ComputePrintExtent(sheet, extent);
    EXPECT_EQ(extent.left, -100 * kPrMil);
    EXPECT_EQ(extent.bottom, -200 * kPrMil);
    EXPECT_EQ(extent.right, 3900 * kPrMil);
    // With the title sheet switched off only the line counts. It starts at 1000 mils, and the
    // check allows 10 more for its width.
    sheet.printOption1 = 0;
    Mgr().ComputePrintExtent(sheet, extent);
    EXPECT_GE(extent.left, 990 * kPrMil);
}

TEST_F(SchPrMgrTest, TheSetupSheetIsMadeWithTheDefaultsWhenFirstAskedFor) {
    std::string name = "x";
    test::AssertRecorder asserts;
    // Asking for the name does not make the sheet: it answers false with an assertion until
    // GetSetupSheet has been called.
    EXPECT_FALSE(Mgr().GetSetupSheetName(name));
    EXPECT_EQ(asserts.Count(), 1u);
    Sheet* setup = Mgr().GetSetupSheet();
    ASSERT_NE(setup, nullptr);
    // A second call returns the same sheet, so changes such as the name set below are kept.
    EXPECT_EQ(Mgr().GetSetupSheet(), setup);
    EXPECT_EQ(setup->printOption1, 1);
    EXPECT_EQ(setup->printOption2, 1);
    EXPECT_EQ(setup->printMode, 0);
    setup->SetSheetName("Power");
    EXPECT_TRUE(Mgr().GetSetupSheetName(name));
    EXPECT_EQ(name, "Power");
}

}  // namespace
