// Dimensions in design files: the optional groups of record 0x58, the point correction of
// older files, the rows of graphics and what a failed read must not leave behind.
#include <gtest/gtest.h>

#include <functional>

#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;

// A board dimension: only it registers with the manager.
class RecordDimension : public Dimension {
public:
    explicit RecordDimension(int32_t kind) : Dimension(kind) { SetKind(ObjKind::kPcbDimension); }
};

// Fields 1 to 18 of a point to point dimension, then what the test adds, then the reference
// point, the base records, the points and three empty row lists.
void WriteRecord(test::MemoryRecordStream& s, const std::function<void()>& tail,
                 const std::vector<AppPoint>& points = {}, AppPoint reference = {},
                 uint8_t kind = 0, const std::function<void()>& rows = {}) {
    // A fatal assertion here only leaves this helper. The calling test goes on, and its own
    // ReadBack then works on an incomplete stream.
    ASSERT_TRUE(s.OpenWrite());
    s.BeginRecord(Dimension::kRecordType);
    // The kind is the first byte of the record, which is how a test can store a kind that no
    // constructed dimension has.
    for (uint8_t b : {kind, uint8_t{0}, uint8_t{0}, uint8_t{2}, uint8_t{1}, uint8_t{1}}) {
        s.PutByte(b);
    }
    s.PutInt32(Mil(5));
    s.PutByte(0);
    for (int32_t v : {Mil(500), Mil(200), Mil(5), Mil(5)}) {
        s.PutInt32(v);
    }
    s.PutInt16(0);
    s.PutInt16(0);
    for (uint8_t b : {0, 0, 0}) {
        s.PutByte(b);
    }
    s.PutInt16(0);
    // The tail runs while the record is still open, so whatever it puts lengthens this same
    // record. An empty tail ends the record right after field 18.
    tail();
    s.EndRecord();
    reference.Write(&s);
    test::BoxObj().Write(&s);
    for (const AppPoint& p : points) {
        p.Write(&s);
    }
    // This end record closes the list of points, and it is needed even when there are none.
    s.WriteEndRecord();
    // A test that passes rows replaces all three lists and has to write their end records itself.
    // Without rows each list is a single end record.
    if (rows) {
        rows();
    } else {
        for (int i = 0; i < 3; ++i) {
            s.WriteEndRecord();
        }
    }
    ASSERT_TRUE(s.Rewind());
}

class DimensionRecordTest : public ::testing::Test {
protected:
    // ReadRecord has to load the dimension's record before Read can take its fields. False means
    // that either step failed.
    bool ReadBack(test::MemoryRecordStream& s, Dimension& d) {
        return s.ReadRecord(Dimension::kRecordType) && d.Read(&s);
    }
    doctest::DocScene scene;
};

TEST_F(DimensionRecordTest, RecordEndingAfterFieldEighteenKeepsTheDefaults) {
    test::MemoryRecordStream s;
    WriteRecord(s, [] {});
    Dimension d(Dimension::kPointToPoint);
    ASSERT_TRUE(ReadBack(s, d));
    EXPECT_EQ(d.dimensionId, -1);
    EXPECT_TRUE(d.GetOffsets().empty());
    // No arrow group was stored, so the 187 and 62 mil are the defaults of the dimension, not
    // values from the stream.
    EXPECT_EQ(d.arrowLength, MilsToUnits(187));
    EXPECT_EQ(d.arrowWidth, MilsToUnits(62));
    EXPECT_EQ(d.suppressLeadingZeros, 0);
    EXPECT_EQ(d.textStyleIndex, -1);  // no texts

    // Written back, every group is there: 18 fields take 36 bytes, the rest 4 + 8 + 2.
    test::MemoryRecordStream out;
    ASSERT_TRUE(out.OpenWrite());
    ASSERT_TRUE(d.Write(&out));
    ASSERT_TRUE(out.Rewind());
    ASSERT_TRUE(out.ReadRecord(Dimension::kRecordType));
    // The 18 fields are eleven bytes... 6 + 4 + 1 + 16 + 4 + 3 + 2 = 36 in the order WriteRecord
    // puts them. The 4 are the id and an offset count of zero, and the 8 are the two arrow sizes,
    // which makes 50 in all.
    EXPECT_EQ(out.GetRecordLength(), 36 + 4 + 8 + 2);
}

TEST_F(DimensionRecordTest, GroupsThatAreBegunMustBeComplete) {
    // Each case stops inside a group. The first has an id without the offset count, the second
    // announces two offsets but holds one pair, and the third has a complete id and count followed
    // by an arrow length without its width.
    const std::vector<std::pair<const char*, std::function<void(test::MemoryRecordStream&)>>>
        cases = {{"id only", [](test::MemoryRecordStream& s) { s.PutInt16(3); }},
                 {"offsets short",
                  [](test::MemoryRecordStream& s) {
                      s.PutInt16(3);
                      s.PutInt16(2);
                      s.PutInt32(1);
                      s.PutInt32(2);
                  }},
                 {"arrow length only", [](test::MemoryRecordStream& s) {
                      s.PutInt16(-1);
                      s.PutInt16(0);
                      s.PutInt32(7);
                  }}};
    for (const auto& [name, tail] : cases) {
        SCOPED_TRACE(name);
        test::MemoryRecordStream s;
        // Not every compiler lets a lambda capture a structured binding, while a plain reference
        // to it can always be captured.
        const auto& writeTail = tail;
        WriteRecord(s, [&] { writeTail(s); });
        Dimension d(Dimension::kPointToPoint);
        EXPECT_FALSE(ReadBack(s, d));
    }
}

TEST_F(DimensionRecordTest, KindAboveSevenIsRefused) {
    test::MemoryRecordStream s;
    // Only the stored byte is 8. The dimension that reads it is built with a valid kind, so the
    // refusal comes from the record.
    WriteRecord(
        s, [] {}, {}, {}, 8);
    Dimension d(Dimension::kPointToPoint);
    EXPECT_FALSE(ReadBack(s, d));
}

TEST_F(DimensionRecordTest, PointsOfFilesBelowVersionFourteenFollowTheReferencePoint) {
    FileHeader header;
    header.SetFields(1, "Brasca", "13.0", 3, "");
    // Read is given nothing but the stream, so the file version reaches it through the scene's
    // design. The header must be set before the read.
    scene.design.SetFileHeader(header);
    test::MemoryRecordStream s;
    WriteRecord(s, [] {}, {{0, 0}, {50, 0}, {25, 40}}, {100, 100});
    Dimension d(Dimension::kPointToPoint);
    ASSERT_TRUE(ReadBack(s, d));
    // Each point is moved by the reference point (100, 100), so (25, 40) becomes (125, 140).
    EXPECT_EQ(d.GetPointList(), (std::vector<AppPoint>{{100, 100}, {150, 100}, {125, 140}}));

    // The same points and reference point are stored again and only the header differs. The
    // version text may carry a leading V.
    header.SetFields(1, "Brasca", "V14.0", 3, "");
    scene.design.SetFileHeader(header);
    test::MemoryRecordStream s14;
    WriteRecord(s14, [] {}, {{0, 0}, {50, 0}, {25, 40}}, {100, 100});
    Dimension d14(Dimension::kPointToPoint);
    ASSERT_TRUE(ReadBack(s14, d14));
    EXPECT_EQ(d14.GetPointList(), (std::vector<AppPoint>{{0, 0}, {50, 0}, {25, 40}}));
}

TEST_F(DimensionRecordTest, BuiltDimensionRoundTripsWithItsRowsLayerAndStyle) {
    DimensionMgr mgr;
    // The design only borrows the manager, which is a local of the test. The destructor of
    // DocScene clears the pointer.
    scene.design.dimensionMgr = &mgr;
    RecordDimension d(Dimension::kPointToPoint);
    d.SetLayer(2);
    d.SetPoints({{0, 0}, {Mil(3000), 0}, {Mil(1500), Mil(500)}});
    // The rows come from this call. Without it the lists compared below would have nothing in them
    // to lose.
    ASSERT_TRUE(d.RegenerateKind());
    // The id is set without registering d, so the entry found under 4 at the end has to come from
    // the read.
    d.dimensionId = 4;
    d.SetOffsets({{1, 2}});
    d.SetReferences({nullptr});
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(d.Write(&s));
    ASSERT_TRUE(s.Rewind());
    RecordDimension read(Dimension::kPointToPoint);
    ASSERT_TRUE(ReadBack(s, read));
    EXPECT_EQ(doctest::Count(read.DimensionLineRows()), doctest::Count(d.DimensionLineRows()));
    EXPECT_EQ(doctest::Count(read.ExtensionLineRows()), doctest::Count(d.ExtensionLineRows()));
    EXPECT_EQ(doctest::Count(read.TextRows()).texts, 1);
    EXPECT_EQ(read.GetLayer(), 2);
    // With a text in the rows the style index is 0, where a dimension without texts reads back -1.
    EXPECT_EQ(read.textStyleIndex, 0);
    EXPECT_EQ(read.GetOffsets(), (std::vector<AppPoint>{{1, 2}}));
    EXPECT_EQ(mgr.At(4), &read);
}

// The scene sets no dimension manager by itself, so the id 4 is not kept and the default of -1
// comes back.
TEST_F(DimensionRecordTest, WithoutManagerTheWriterStoresNoAssociation) {
    Dimension d(Dimension::kPointToPoint);
    d.dimensionId = 4;
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(d.Write(&s));
    ASSERT_TRUE(s.Rewind());
    Dimension read(Dimension::kPointToPoint);
    ASSERT_TRUE(ReadBack(s, read));
    EXPECT_EQ(read.dimensionId, -1);
}

TEST_F(DimensionRecordTest, RowHoldingAnotherRecordTypeFailsTheRead) {
    // The line is the control case: the same layout with a valid row must read, so the failure of
    // 0x30 is due to the record type alone.
    for (const uint8_t type : {Line::kRecordType, uint8_t{0x30}}) {
        SCOPED_TRACE(int{type});
        test::MemoryRecordStream s;
        WriteRecord(
            s, [] {}, {}, {}, 0,
            [&] {
                if (type == Line::kRecordType) {
                    Line line(10, Line::kPenContinuous);
                    line.SetCoords(0, 0, 100, 0, 10, Line::kPenContinuous);
                    line.Write(&s);
                } else {
                    s.BeginRecord(type);
                    s.EndRecord();
                }
                // One end record closes the row and three close the lists, the first holding this
                // row and the other two empty.
                for (int i = 0; i < 4; ++i) {
                    s.WriteEndRecord();
                }
            });
        Dimension d(Dimension::kPointToPoint);
        EXPECT_EQ(ReadBack(s, d), type == Line::kRecordType);
    }
}

// A read that fails after group A left its dimension registered, and the caller then deleted
// it: the manager kept a freed dimension.
TEST_F(DimensionRecordTest, FailedReadLeavesNoRegisteredDimension) {
    DimensionMgr mgr;
    scene.design.dimensionMgr = &mgr;
    test::MemoryRecordStream s;
    // The fields are written by hand because WriteRecord always adds a reference point, and this
    // stream must end before it.
    ASSERT_TRUE(s.OpenWrite());
    s.BeginRecord(Dimension::kRecordType);
    for (int i = 0; i < 6; ++i) {
        s.PutByte(0);
    }
    s.PutInt32(0);
    s.PutByte(0);
    for (int i = 0; i < 4; ++i) {
        s.PutInt32(0);
    }
    s.PutInt16(0);
    s.PutInt16(0);
    for (int i = 0; i < 3; ++i) {
        s.PutByte(0);
    }
    s.PutInt16(0);
    // Id 6 and an offset count of zero complete the first group, so the read gets past the id
    // before it fails.
    s.PutInt16(6);  // id
    s.PutInt16(0);
    s.EndRecord();
    ASSERT_TRUE(s.Rewind());  // no reference point follows
    {
        // The inner scope destroys the dimension before the manager is asked, as a caller would
        // after a failed read. It is a RecordDimension because the manager refuses a plain
        // Dimension with an id.
        auto d = std::make_unique<RecordDimension>(Dimension::kPointToPoint);
        EXPECT_FALSE(ReadBack(s, *d));
    }
    EXPECT_EQ(mgr.At(6), nullptr);
}

}  // namespace
