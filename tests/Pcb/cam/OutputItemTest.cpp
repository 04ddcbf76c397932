// Output items: record 37 in its full and its older, shorter forms, names, copies and the
// text form.
#include "Pcb/cam/OputItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Checks how an output item is stored as record 37, read back, copied and written as text. The
// fixture supplies an item with its flags allocated and installs its own configuration as the
// global one, putting the earlier one back at the end. Tests of old or overlong data build their
// bytes by hand through Records, while the round trip compares the bytes of a written item with
// those of the item read from them and of its copy. The text checks rest on display units 0, where
// 2540 stored units print as 1.0.
class OutputItemTest : public testing::Test {
protected:
    OutputItemTest() {
        config.m_nDisplayUnits = 0;
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        EXPECT_TRUE(item.AllocateFlags());
    }
    ~OutputItemTest() override { SetConfigMgr(previousConfig_); }

    // Record 37 with the given payload, then the offset and set-member records.
    static std::vector<uint8_t> Records(const std::function<void(FileObj&)>& payload) {
        test::MemoryRecordStream s;
        EXPECT_TRUE(s.OpenWrite());
        s.BeginRecord(OutputItem::kRecordType);
        payload(s);
        s.EndRecord();
        AppPoint(7, -8).Write(&s);
        s.BeginRecord(SetObj::kRecordType);
        // Index first, then name: the reading test gets 3 from GetIndex and "Top copper" from
        // GetNameString.
        s.PutInt16(3);
        s.PutString("Top copper");
        s.EndRecord();
        EXPECT_TRUE(s.Close());
        return s.Bytes();
    }

    ConfigMgr config;
    boardtest::Board board;
    OutputItem item;

private:
    ConfigMgr* previousConfig_;
};

TEST_F(OutputItemTest, ANewItemWritesItsDefaults) {
    item.SetName("Job");
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(item.Write(&s));
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(OutputItem::kRecordType));
    const std::vector<uint8_t> payload(s.GetRecordBuffer(),
                                       s.GetRecordBuffer() + s.GetRecordLength());
    // The length is stored low byte first: 0x000319C0 is 203200, which the text form below prints
    // as 80.0 (203200 / 2540).
    std::vector<uint8_t> expected = {0xC0, 0x19, 0x03, 0x00};  // 203,200
    expected.insert(expected.end(), 12, 0);                    // flags 0 to 11
    expected.insert(expected.end(), {1, 1, 0, 0, 0});          // choices, flags 12, 13, title
    EXPECT_EQ(payload, expected);
    EXPECT_EQ(item.GetIndex(), 1);

    test::TextCollector text;
    test::AssertRecorder asserts;  // nobody supplies the design's text-writer context yet
    EXPECT_TRUE(item.WriteText(&text));
    EXPECT_EQ(text.out, "(ISSELECTED FALSE)\n(DRILLSYMSIZE 80.0)\n");
    EXPECT_TRUE(asserts.Raised("Pcb/OputItem"));
}

// Each case cuts the same record at another place. A cut is accepted between fields that were
// added together, but not between choices A and B: with 2 extra bytes flag 11 and A are present, B
// is missing and the read fails.
TEST_F(OutputItemTest, ShorterOlderRecordsReadWithTheDefaultsOfWhatTheyLack) {
    struct Case {
        const char* what;
        int32_t extraBytes;  // after the eleven leading flags: flag 11, A, B, 12, 13, title
        bool reads;
    } cases[] = {
        {"ends after flag 10", 0, true}, {"cut inside the choice", 2, false},
        {"ends after choice B", 3, true}, {"ends after flag 12", 4, true},
        {"ends after flag 13", 5, true},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Records([&](FileObj& s) {
            s.PutInt32(1000);
            for (int i = 0; i < 11; ++i) {
                s.PutByte(i == 10 ? 1 : 0);
            }
            // In order flag 11, A, B, flag 12 and flag 13. B is 0 here while its default is 1, so
            // the check on choiceB tells a stored value from a default one.
            const uint8_t tail[] = {1, 1, 0, 1, 1};
            for (int i = 0; i < c.extraBytes; ++i) {
                s.PutByte(tail[i]);
            }
        });
        OutputItem read;
        ASSERT_TRUE(read.AllocateFlags());
        // None of these records reaches the title, so this old one must not survive the read.
        read.SetTitle("stale");
        ASSERT_EQ(boardtest::ReadBack(bytes, read), c.reads) << c.what;
        if (!c.reads) {
            continue;
        }
        EXPECT_EQ(read.length, 1000) << c.what;
        EXPECT_TRUE(read.GetFlag(10)) << c.what;
        EXPECT_EQ(read.GetFlag(11), c.extraBytes >= 1) << c.what;
        EXPECT_EQ(read.choiceA, 1) << c.what;
        EXPECT_EQ(read.choiceB, c.extraBytes >= 3 ? 0 : 1) << c.what;
        EXPECT_EQ(read.GetFlag(12), c.extraBytes >= 4) << c.what;
        EXPECT_EQ(read.GetFlag(13), c.extraBytes >= 5) << c.what;
        EXPECT_EQ(read.GetTitle(), "") << c.what;
        EXPECT_EQ(read.offset, AppPoint(7, -8)) << c.what;
        EXPECT_EQ(read.GetNameString(), "Top copper") << c.what;
        EXPECT_EQ(read.GetIndex(), 3) << c.what;
    }
}

TEST_F(OutputItemTest, EverySettingReadsBackAndCopies) {
    item.length = 5080;
    item.choiceB = 0;
    item.offset = AppPoint(254000, -2540);
    item.SetTitle("Variant A");
    for (const int32_t flag : {0, 3, 11, 13}) {
        item.SetFlag(flag, true);
    }
    item.SetName("Drill");
    item.SetIndex(9);
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(item);
    OutputItem read;
    ASSERT_TRUE(read.AllocateFlags());
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_EQ(boardtest::RecordBytes(read), bytes);
    EXPECT_EQ(read.GetTitle(), "Variant A");
    EXPECT_EQ(read.GetIndex(), 9);

    // No AllocateFlags here, unlike the items that are read into: CopyTo has to work on a target
    // fresh from its constructor.
    OutputItem copy;
    ASSERT_TRUE(read.CopyTo(copy));
    EXPECT_EQ(boardtest::RecordBytes(copy), bytes);

    test::TextCollector text;
    test::AssertRecorder asserts;
    EXPECT_TRUE(copy.WriteText(&text));
    EXPECT_EQ(text.out,
              "(ISSELECTED TRUE)\n(OFFSET 100.0 -1.0)\n(DRILLSYMSIZE 2.0)\n"
              "(OUTPUTDRILLSYMPLATED TRUE)\n(OUTPUTDRILLSYMNONPLATED FALSE)\n"
              "(OUTPUTVIAS TRUE)\n(OUTPUTNOMOUNTINGHOLE TRUE)\n(OUTPUTTESTPOINT TRUE)\n");
}

// Twenty characters are the limit. The refused name of 21 leaves the earlier one in place, unlike
// a stored title, which is shortened.
TEST_F(OutputItemTest, NamesOfMoreThanTwentyCharactersAreRefused) {
    ASSERT_TRUE(item.SetName("12345678901234567890"));
    EXPECT_FALSE(item.SetName("123456789012345678901"));
    EXPECT_EQ(item.GetNameString(), "12345678901234567890");
}

TEST_F(OutputItemTest, AStoredTitleIsCutToThirtyCharacters) {
    const std::vector<uint8_t> bytes = Records([](FileObj& s) {
        s.PutInt32(0);
        // Sixteen bytes stand between length and title: flags 0 to 11, choices A and B (i 12 and
        // 13, both 1), then flags 12 and 13.
        for (int i = 0; i < 16; ++i) {
            s.PutByte(i == 12 || i == 13 ? 1 : 0);
        }
        s.PutString("A title much longer than thirty characters");
    });
    OutputItem read;
    ASSERT_TRUE(read.AllocateFlags());
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_EQ(read.GetTitle(), "A title much longer than thirt");
}

}  // namespace
