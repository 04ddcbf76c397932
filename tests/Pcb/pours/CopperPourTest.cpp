// The pour object: its defaults, record 13 with the fill and its tolerant reading of older
// and hostile forms, the older fill form's boundary records and spokes, and the text form.
#include "Pcb/pours/CopperPour.h"

#include <gtest/gtest.h>

#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Pcb/pours/PourFixtures.h"

namespace {

using boardtest::Mil;
using pourtest::AddSquare;

// Checks a pour mostly by writing it to a record stream in memory and reading the bytes into a
// second pour. Current-form bytes come from RecordBytes on a live pour, while CutRecord and
// OlderForm put the fields down by hand to get short and older layouts. Fills start as AddSquare's
// boundary records, which BuildImageFromBoundary turns into islands with cutouts; spokes are
// attached after that, when there are islands to take them. The defaults and the text form are
// checked without a read.
class CopperPourTest : public testing::Test {
protected:
    // A 1000 mil square on layer 1. Removal type 0 replaces the 1 that a new pour starts with.
    CopperPourTest() {
        pour.SetRectangle(AppPoint(0, 0), AppPoint(Mil(1000), Mil(1000)));
        pour.SetLayer(1);
        pour.SetIslandRemovalType(0);
    }
    // Record 13 cut after the given number of payload bytes, then the polygon part.
    std::vector<uint8_t> CutRecord(int32_t keep, int16_t marker = CopperPour::kNoFill) {
        // Running payload sizes after the fields below are 2, 6, 10, 14, 16, 20, 22 (marker), 24,
        // 28, 30, 32 and 40 (area). So 20 loses the marker, 22 ends just after it and 40 keeps
        // everything.
        test::MemoryRecordStream out;
        EXPECT_TRUE(out.OpenWrite());
        out.BeginRecord(CopperPour::kRecordType);
        int32_t written = 0;
        const auto put16 = [&](int16_t v) {
            // A field that does not fit is skipped, not split, and later ones are still tried.
            // keep must therefore be one of the running sizes: with 26, the four-byte field after
            // byte 24 would be left out and the next two-byte one written in its place.
            if (written + 2 <= keep) {
                out.PutInt16(v);
                written += 2;
            }
        };
        const auto put32 = [&](int32_t v) {
            if (written + 4 <= keep) {
                out.PutInt32(v);
                written += 4;
            }
        };
        put16(1);
        put32(Mil(20));
        put32(Mil(45));
        put32(Mil(8));
        put16(2);
        put32(Mil(14));
        put16(marker);
        put16(1);
        put32(3);
        put16(2);
        put16(1);
        if (written + 8 <= keep) {
            out.PutDouble(5.0);
            written += 8;
        }
        out.EndRecord();
        // The qualified call runs the base class's Write, not CopperPour's own, which would add a
        // complete record 13 after the cut one.
        EXPECT_TRUE(pour.VPcbPolyObj::Write(&out));
        EXPECT_TRUE(out.Close());
        return out.Bytes();
    }

    // Declared before pour, so it is constructed first and destroyed last. A new pour's backoff
    // depends on the board's current layer.
    boardtest::Board board;
    CopperPour pour;
};

TEST_F(CopperPourTest, NewPourTakesTheDefaultsAndTheLayerClearance) {
    CopperPour fresh;
    // Lengths are in units of 2540 to the mil: 63500 is 25 mil, 127000 is 50, 30480 is 12 and
    // 38100 is 15. The removal area is in square units: 40 mil is 101600, and 101600 squared is
    // 10322560000.
    EXPECT_EQ(fresh.GetLineWidth(), 63500);
    EXPECT_EQ(fresh.GetLineSpacing(), 127000);
    EXPECT_EQ(fresh.GetBackoff(), 30480);
    EXPECT_EQ(fresh.GetThermalWidth(), 38100);
    EXPECT_EQ(fresh.GetThermalSpokes(), 4);
    EXPECT_EQ(fresh.GetViaThermalWidth(), 38100);
    EXPECT_EQ(fresh.GetIslandRemovalType(), 1);
    EXPECT_EQ(fresh.GetIslandRemovalArea(), 10322560000.0);
    EXPECT_EQ(fresh.GetBackoffFromRules(), 1);
    // The constructor installs this checker and the destructor puts the previous one back, so
    // fresh above was made without it.
    pourtest::TestRules rules;
    rules.layerClearance = 40000;
    EXPECT_EQ(CopperPour().GetBackoff(), 40000);
    // The checker still answers 40000 here, yet the backoff falls back to 30480: off a signal
    // layer its clearance is not used.
    board.Layers().SetCurrentLayer(3);  // not a signal layer
    EXPECT_EQ(CopperPour().GetBackoff(), 30480);
}

TEST_F(CopperPourTest, ShortRecordsKeepTheDefaultsOfWhatTheyLack) {
    CopperPour fixed;
    ASSERT_TRUE(boardtest::ReadBack(CutRecord(22), fixed));
    // Not the constructor's 1: a record that ends at the marker reads as a fixed backoff.
    EXPECT_EQ(fixed.GetBackoffFromRules(), 0);
    EXPECT_EQ(fixed.GetLineWidth(), Mil(20));
    EXPECT_EQ(fixed.GetSmoothness(), 1);
    EXPECT_EQ(fixed.GetIslandRemovalType(), 1);
    EXPECT_FALSE(fixed.HasFill());
    // With the removal area but no via fields the vias take the pads' settings.
    CopperPour older;
    ASSERT_TRUE(boardtest::ReadBack(CutRecord(40), older));
    EXPECT_EQ(older.GetBackoffFromRules(), 1);
    EXPECT_EQ(older.GetSmoothness(), 3);
    EXPECT_EQ(older.GetViaThermalType(), 2);
    // The 14 mil written as the pads' thermal width, just before the marker.
    EXPECT_EQ(older.GetViaThermalWidth(), Mil(14));
    EXPECT_EQ(older.GetViaThermalSpokes(), 2);
    CopperPour cut;
    // Twenty bytes stop short of the marker, which the reader cannot do without.
    EXPECT_FALSE(boardtest::ReadBack(CutRecord(20), cut));
}

TEST_F(CopperPourTest, WidthsAndSpacingsOutsideTheDialogsRangeFailTheRead) {
    // Just below the range, well below it and just above it. The setter and the writer let these
    // values through, so it is the read that refuses them.
    for (const int32_t width : {0, -5, CopperPour::kMaxLength + 1}) {
        pour.SetLineWidth(width);
        CopperPour read;
        EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(pour), read)) << width;
    }
    // Both ends of the range are themselves valid: 1 for the width, kMaxLength for the spacing.
    pour.SetLineWidth(1);
    pour.SetLineSpacing(CopperPour::kMaxLength);
    CopperPour read;
    EXPECT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(pour), read));
}

TEST_F(CopperPourTest, FilledPourReadsBackItsIslandsCutoutsAndSpokes) {
    std::vector<BoundaryRecord> records;
    AddSquare(records, 0, 0, Mil(900), 0);
    // Squares from 100 to 300 mil and from 500 to 600 mil, both inside the 900 mil one, so they
    // become cutouts of a single island.
    AddSquare(records, Mil(100), Mil(100), Mil(200), 0);
    AddSquare(records, Mil(500), Mil(500), Mil(100), 0);
    ASSERT_TRUE(pour.BuildImageFromBoundary(records));
    // The spoke runs from 50 to 60 mil on the diagonal, in the copper between the outer edge and
    // the first cutout at 100 mil, so it belongs to the one island.
    pour.AttachThermalSpokes({ThermalSpoke{{Mil(50), Mil(50)}, {Mil(60), Mil(60)}, Mil(12)}});
    CopperPour read;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(pour), read));
    ASSERT_TRUE(read.HasFill());
    auto islands = read.GetImage()->GetIslands();
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0]->GetCutoutCount(), 2);
    // AddSquare lists its corners counter-clockwise, so the cutout's direction has been turned by
    // the time it is read back.
    EXPECT_TRUE(islands[0]->GetCutout(0)->GetOutlinePolygon().IsClockwise());
    ASSERT_EQ(islands[0]->GetSpokeCount(), 1);
    EXPECT_EQ(islands[0]->GetSpoke(0).width, Mil(12));
    EXPECT_EQ(islands[0]->GetLayer(), 1);
    // Marker 0 reads as the outline alone: nothing inside it is contained, rectangles hit.
    pour.ClearFill();
    CopperPour bare;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(pour), bare));
    EXPECT_FALSE(bare.HasFill());
    EXPECT_FALSE(bare.ContainsPoint(AppPoint(Mil(500), Mil(500))));
    EXPECT_TRUE(bare.HitTestRect(AppRect(AppRect::kCorners, Mil(10), Mil(10), Mil(20), Mil(20))));
    AppPoly outline;
    // Without a fill the call still succeeds and hands back an empty polygon, so callers must look
    // at the count as well as the result.
    EXPECT_TRUE(bare.GetOutline(outline, 0, 1, 0));
    EXPECT_EQ(outline.GetCount(), 0);
}

TEST_F(CopperPourTest, AnIslandOrCutoutOfFewerThanThreeVerticesFailsTheRead) {
    const AppPoly segment({{0, 0}, {Mil(10), 0}});
    for (const bool asCutout : {false, true}) {
        CopperPour subject;
        subject.SetRectangle(AppPoint(0, 0), AppPoint(Mil(900), Mil(900)));
        subject.SetLayer(1);
        std::vector<BoundaryRecord> records;
        AddSquare(records, 0, 0, Mil(900), 0);
        // Starts from a valid island, so the two-vertex segment added below is what makes the read
        // fail.
        ASSERT_TRUE(subject.BuildImageFromBoundary(records));
        if (asCutout) {
            subject.GetImage()->GetIslands()[0]->AddCutout(
                std::make_unique<CopperPourIsland>(&subject, segment));
        } else {
            ASSERT_TRUE(subject.GetImage()->AddIsland(new CopperPourIsland(&subject, segment)));
        }
        CopperPour read;
        EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(subject), read)) << asCutout;
    }
}

// The older fill form: a dropped hatch record, boundary records, spokes.
std::vector<uint8_t> OlderForm(CopperPour& pour, const std::vector<BoundaryRecord>& records,
                               const std::vector<ThermalSpoke>& spokes) {
    test::MemoryRecordStream out;
    EXPECT_TRUE(out.OpenWrite());
    out.BeginRecord(CopperPour::kRecordType);
    // Fields up to the marker stand in the same order and sizes as in CutRecord; the record ends
    // at the marker, with no removal or via settings.
    out.PutInt16(0);
    out.PutInt32(pour.GetLineWidth());
    out.PutInt32(pour.GetLineSpacing());
    out.PutInt32(pour.GetBackoff());
    out.PutInt16(1);
    out.PutInt32(pour.GetThermalWidth());
    out.PutInt16(CopperPour::kOlderFill);
    out.EndRecord();
    EXPECT_TRUE(pour.VPcbPolyObj::Write(&out));
    AppPoly hatch = pourtest::MilRect(0, 0, 10, 10);
    // Laid out like the hatch record in FillPolyTest: two 32-bit values, the angle, the polygon
    // count, then the polygons up to an end record.
    out.BeginRecord(73);
    out.PutInt32(10);
    out.PutInt32(10);
    out.PutInt16(0);
    out.PutInt16(1);
    out.EndRecord();
    hatch.Write(&out);
    out.WriteEndRecord();
    for (const BoundaryRecord& r : records) {
        out.BeginRecord(CopperPour::kBoundaryRecord);
        out.PutByte(static_cast<uint8_t>(r.direction));
        out.PutByte(r.contourStart);
        out.EndRecord();
        AppPoint(r.x, r.y).Write(&out);
    }
    // The hatch polygons, the boundary points and the spokes are three lists with an end record
    // apiece. An empty list still needs its own, or the reader would run on into what follows.
    out.WriteEndRecord();
    for (const ThermalSpoke& s : spokes) {
        // The spoke record has no payload, only the two points after it, so the width in the
        // ThermalSpoke is not stored.
        out.BeginRecord(CopperPourIsland::kSpokeRecord);
        out.EndRecord();
        s.from.Write(&out);
        s.to.Write(&out);
    }
    out.WriteEndRecord();
    EXPECT_TRUE(out.Close());
    return out.Bytes();
}

TEST_F(CopperPourTest, OlderFillTracesItsIslandsAndTiesItsSpokesBeforeClearingEmptyFills) {
    std::vector<BoundaryRecord> records;
    AddSquare(records, 0, 0, Mil(1000), 0);
    AddSquare(records, Mil(400), Mil(400), Mil(200), 0);
    const ThermalSpoke spoke{{Mil(300), Mil(300)}, {Mil(350), Mil(350)}, 0};
    CopperPour read;
    ASSERT_TRUE(boardtest::ReadBack(OlderForm(pour, records, {spoke}), read));
    ASSERT_TRUE(read.HasFill());
    auto islands = read.GetImage()->GetIslands();
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0]->GetCutoutCount(), 1);
    ASSERT_EQ(islands[0]->GetSpokeCount(), 1);
    // The spoke went in with width 0; the reader gives it the pour's thermal width.
    EXPECT_EQ(islands[0]->GetSpoke(0).width, pour.GetThermalWidth());
    // The older form carries no removal type and reads as 0, unlike the short record without a
    // fill, which reads as 1.
    EXPECT_EQ(read.GetIslandRemovalType(), 0);
    // Records that close no contour leave no island: the fill goes, the spoke with it.
    std::vector<BoundaryRecord> open(records.begin(), records.begin() + 3);
    CopperPour empty;
    ASSERT_TRUE(boardtest::ReadBack(OlderForm(pour, open, {}), empty));
    EXPECT_FALSE(empty.HasFill());
}

class Collect : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        out += text;
        return true;
    }
    std::string out;
};

TEST_F(CopperPourTest, TextFormNamesTheSettingsAndTheIslands) {
    std::vector<BoundaryRecord> records;
    AddSquare(records, 0, 0, Mil(900), 0);
    ASSERT_TRUE(pour.BuildImageFromBoundary(records));
    // The two values combine as flags, so both the AREA and the UNCONNECTED entries must appear in
    // the text.
    pour.SetIslandRemovalType(CopperPour::kRemoveSmall | CopperPour::kRemoveUnconnected);
    test::ScopedMilConfig mil;
    Collect text;
    int netMgrStandIn = 0;
    // Makes the pointer non-null with no manager behind it, so nothing called from WriteAscii here
    // may reach through it.
    board.design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn);
    const bool written = pour.WriteAscii(&text, nullptr);
    // Reset before the ASSERT, which leaves the test on failure and would otherwise leave the
    // board pointing at a dead local.
    board.design.netMgr = nullptr;
    ASSERT_TRUE(written);
    // The area is a plain number that the reader multiplies by 2540: (40 mil) squared.
    for (const char* word : {"(COPPERPOUR95", "(POURTYPE SOLIDPOUR)", "(USEDESIGNRULES TRUE)",
                             "(THERMALTYPE THERM45)", "(ISLANDREMOVAL (AREA 4064000)",
                             " UNCONNECTED)\n",
                             "(ISLAND", "(ISLANDOUTLINE"}) {
        EXPECT_NE(text.out.find(word), std::string::npos) << word << "\n" << text.out;
    }
}

}  // namespace
