// Reference and info points: bounds, records, the stored text of info points and their kinds.
#include <gtest/gtest.h>

#include <string>

#include "cmn/database/Design.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/files/FileObj.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

class DocPointsTest : public testing::Test {
protected:
    DocPointsTest() {
        design.refPointSize = 400;
        design.infoPointSize = 400;
    }
    // Streams of the larger block size of design files, whose records hold the longest texts.
    static constexpr int16_t kLargeBlock = 32767;

    template <class T>
    std::vector<uint8_t> Bytes(T& object, int16_t block = 4096) {
        test::MemoryRecordStream stream{block, block};
        EXPECT_TRUE(stream.OpenWrite());
        EXPECT_TRUE(object.Write(&stream));
        EXPECT_TRUE(stream.Close());
        return stream.Bytes();
    }
    template <class T>
    bool ReadBack(const std::vector<uint8_t>& bytes, T& object, int16_t block = 4096) {
        test::MemoryRecordStream stream{block, block};
        return stream.OpenRead(bytes) && stream.ReadRecord(FileObj::kAnyType) &&
               object.Read(&stream);
    }

    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

TEST_F(DocPointsTest, ReferencePointBoundsAndRecords) {
    RefPoint ref(1000, 1000);
    EXPECT_EQ(ref.GetBounds(), GenRect(800, 800, 1200, 1200));
    const auto bytes = Bytes(ref);
    // Type 16 with no payload, then the point record.
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_EQ(bytes[0], RefPoint::kRecordType);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 4);
    RefPoint back;
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back.GetPoint(), AppPoint(1000, 1000));
}

TEST_F(DocPointsTest, LongTextIsCutAtItsLastLineFeed) {
    std::string text;
    while (text.size() < 40000) {
        text += std::string(99, 'e') + "\n";
    }
    text.resize(40000);
    InfoPoint point(AppPoint(0, 0), text.c_str(), 1, 2, 3, 0);
    const std::string stored = point.GetTruncatedText(InfoPoint::kStoredTextLimit);
    const size_t lastFeed = text.substr(0, 31763).rfind('\n');
    EXPECT_EQ(stored, text.substr(0, lastFeed + 1) + "...\n");

    const std::string plain(40000, 'x');
    InfoPoint unbroken(AppPoint(0, 0), plain.c_str(), 1);
    EXPECT_EQ(unbroken.GetTruncatedText(InfoPoint::kStoredTextLimit), plain.substr(0, 31763));

    InfoPoint back(AppPoint(), "x", 0);
    ASSERT_TRUE(ReadBack(Bytes(point, kLargeBlock), back, kLargeBlock));
    EXPECT_EQ(back.GetTextString(), stored);
    EXPECT_EQ(back.ruleClass, 1);
    EXPECT_EQ(back.rule, 2);
    EXPECT_EQ(back.number, 3);
}

TEST_F(DocPointsTest, KindsOutsideTheFourStoreZero) {
    InfoPoint point(AppPoint(0, 0), "note", 1);
    EXPECT_TRUE(point.SetKind(3));
    EXPECT_EQ(point.GetInfoKind(), 3);
    EXPECT_FALSE(point.SetKind(4));
    EXPECT_EQ(point.GetInfoKind(), 0);
}

TEST_F(DocPointsTest, InfoRecordWithoutTheOptionalGroupOrMarker) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    stream.BeginRecord(InfoPoint::kRecordType);
    stream.PutInt32(7);
    stream.PutInt32(0);
    stream.PutInt32(0);
    stream.PutString("short");
    stream.EndRecord();
    // A reference point's records are the marker, the point and the base.
    RefPoint(5, 6).Write(&stream);
    ASSERT_TRUE(stream.Close());
    std::vector<uint8_t> bytes = stream.Bytes();
    InfoPoint back(AppPoint(), "x", 0);
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back.ruleClass, 0);
    EXPECT_EQ(back.rule, 0);
    EXPECT_EQ(back.GetInfoKind(), 0);
    EXPECT_EQ(back.GetPoint(), AppPoint(5, 6));

    // Anything but the marker after record 60 fails.
    const size_t marker = 3 + 12 + 6;
    bytes[marker] = 17;
    InfoPoint broken(AppPoint(), "x", 0);
    EXPECT_FALSE(ReadBack(bytes, broken));
}

}  // namespace
