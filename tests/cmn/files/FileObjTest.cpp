// The record stream: record and block layout, get and put primitives, damaged blocks.
#include "cmn/files/FileObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using test::MemoryRecordStream;

// A record is a type byte, a two-byte little-endian payload length and the payload. The first one
// has 2 + 4 + 3 = 9 payload bytes, as a string is stored with its NUL. The test checks the raw
// block first and then reads the same values back.
TEST(FileObjTest, ValuesRoundTripLittleEndianInTheRecordLayout) {
    MemoryRecordStream s(64, 64);
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(0x14));
    ASSERT_TRUE(s.PutInt16(-2));
    ASSERT_TRUE(s.PutInt32(0x01020304));
    ASSERT_TRUE(s.PutString("ab"));
    ASSERT_TRUE(s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(0x15));
    ASSERT_TRUE(s.PutByte(0xFE));
    ASSERT_TRUE(s.PutUInt32(0xFFFFFFF0u));
    ASSERT_TRUE(s.PutFloat(-1.5f));
    ASSERT_TRUE(s.PutDouble(1e-300));
    ASSERT_TRUE(s.PutString(""));
    ASSERT_TRUE(s.PutInt16(-32768));
    ASSERT_TRUE(s.EndRecord());
    ASSERT_TRUE(s.WriteEndRecord());
    ASSERT_TRUE(s.Rewind());

    const Bytes& b = s.Bytes();
    ASSERT_EQ(64u, b.size());
    const Bytes first = {0x14, 9, 0, 0xFE, 0xFF, 4, 3, 2, 1, 'a', 'b', 0};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), b.begin()));
    // The first record takes 12 bytes; the second has a 3-byte header and 1 + 4 + 4 + 8 + 1 + 2 =
    // 20 payload bytes. The list end therefore starts at 35. It is a record of type 0 and length
    // 0, followed by the 0xFF end marker at 38.
    const size_t listEnd = first.size() + 3 + 20;
    EXPECT_EQ(0, b[listEnd]);
    EXPECT_EQ(0, b[listEnd + 1]);
    EXPECT_EQ(0, b[listEnd + 2]);
    EXPECT_EQ(0xFF, b[listEnd + 3]);
    // The unused rest of a block is written as zeros.
    for (size_t i = listEnd + 4; i < b.size(); ++i) {
        ASSERT_EQ(0, b[i]) << i;
    }

    ASSERT_TRUE(s.ReadRecord(0x14));
    int16_t i16 = 0;
    int32_t i32 = 0;
    char text[8];
    EXPECT_TRUE(s.AtRecordStart());
    EXPECT_TRUE(s.GetInt16(&i16));
    EXPECT_EQ(-2, i16);
    EXPECT_TRUE(s.GetInt32(&i32));
    EXPECT_EQ(0x01020304, i32);
    // The result is the length without the NUL, but the NUL is consumed too, so nothing is left in
    // the record.
    EXPECT_EQ(2, s.GetString(text, sizeof(text)));
    EXPECT_STREQ("ab", text);
    EXPECT_FALSE(s.HasBytesLeft());

    ASSERT_EQ(0x15, s.PeekType());
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    uint8_t byte = 0;
    uint32_t u32 = 0;
    float f = 0;
    double d = 0;
    // Starts non-empty to show that reading an empty string overwrites the old value.
    std::string str = "x";
    int32_t widened = 0;
    EXPECT_TRUE(s.GetByte(&byte));
    EXPECT_EQ(0xFE, byte);
    EXPECT_TRUE(s.GetUInt32(&u32));
    EXPECT_EQ(0xFFFFFFF0u, u32);
    EXPECT_TRUE(s.GetFloat(&f));
    EXPECT_EQ(-1.5f, f);
    EXPECT_TRUE(s.GetDouble(&d));
    EXPECT_EQ(1e-300, d);
    EXPECT_TRUE(s.GetStringValue(&str));
    EXPECT_EQ("", str);
    EXPECT_TRUE(s.GetInt16AsInt(&widened));
    EXPECT_EQ(-32768, widened);

    EXPECT_EQ(FileObj::kListEnd, s.PeekType());
    EXPECT_TRUE(s.ReadRecord(FileObj::kListEnd));
    EXPECT_EQ(0, s.GetRecordLength());
    // With no record left, PeekType answers kAnyType, the same value that ReadRecord takes as a
    // wildcard.
    EXPECT_EQ(FileObj::kAnyType, s.PeekType());
    EXPECT_FALSE(s.ReadRecord(FileObj::kAnyType));
}

// The same two bytes, FF FF, are read three ways: 65535 in 16 bits, 65535 widened without sign,
// and -1 widened with sign.
TEST(FileObjTest, SixteenBitValuesWidenSignedOrUnsigned) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(1) && s.PutInt16(-1) && s.PutInt16(-1) && s.PutInt16(-1) &&
                s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(1));
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    ASSERT_TRUE(s.GetUInt16(&u16) && s.GetUInt16AsInt(&u32) && s.GetInt16AsInt(&i32));
    EXPECT_EQ(0xFFFF, u16);
    EXPECT_EQ(0xFFFFu, u32);
    EXPECT_EQ(-1, i32);
}

// Records lie packed in a block; one that does not fit before the block's last byte starts the
// next block, so that byte is always left for the end marker.
TEST(FileObjTest, RecordsMoveToTheNextBlockOnlyWhenTheyDoNotFit) {
    // The first record fills bytes 0 to 12. With 15 payload bytes the second takes 18 and ends at
    // byte 30, leaving byte 31 for the marker. With 16 it would take byte 31 as well, so it moves
    // to the next block.
    for (int16_t payload : {15, 16}) {
        SCOPED_TRACE(payload);
        MemoryRecordStream s(32, 64);
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(s.BeginRecord(7) && s.PutInt32(1) && s.PutInt32(2) && s.PutInt16(3) &&
                    s.EndRecord());  // 13 bytes
        ASSERT_TRUE(s.BeginRecord(8));
        for (int i = 0; i < payload; ++i) {
            ASSERT_TRUE(s.PutByte(static_cast<uint8_t>(i)));
        }
        ASSERT_TRUE(s.EndRecord());
        ASSERT_TRUE(s.Rewind());
        const Bytes& b = s.Bytes();
        ASSERT_EQ(payload == 15 ? 32u : 64u, b.size());
        if (payload == 15) {
            EXPECT_EQ(8, b[13]);
            EXPECT_EQ(0xFF, b[31]);
        } else {
            // The first block is closed right behind its last record and the rest stays zero.
            EXPECT_EQ(0xFF, b[13]);
            EXPECT_EQ(0, b[14]);
            EXPECT_EQ(8, b[32]);
        }
        ASSERT_TRUE(s.ReadRecord(7));
        ASSERT_TRUE(s.ReadRecord(8));
        EXPECT_EQ(payload, s.GetRecordLength());
        // Payload byte i holds i, so the last one shows that the payload was read through to its
        // end.
        EXPECT_EQ(payload - 1, s.GetRecordBuffer()[payload - 1]);
    }
}

TEST(FileObjTest, ARecordOfAnotherTypeIsConsumedAndStaysLoaded) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(0x15) && s.PutInt32(42) && s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(0x14) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    // The return value tells whether the type matched, not whether a record was loaded. A caller
    // that gets false can still look at the type and read the values, but asking again moves on to
    // the next record.
    EXPECT_FALSE(s.ReadRecord(0x14));
    EXPECT_EQ(0x15, s.GetRecordType());
    EXPECT_TRUE(s.AtRecordStart());
    // The next record's type is at hand before this one is read whole, as a reader that takes
    // less than a damaged or newer record holds peeks at it.
    EXPECT_EQ(0x14, s.PeekType());
    int32_t v = 0;
    EXPECT_TRUE(s.GetInt32(&v));
    EXPECT_EQ(42, v);
    EXPECT_TRUE(s.ReadRecord(0x14));
}

// The record holds three bytes. A four-byte or eight-byte get fails without using any of them, so
// smaller gets can still follow from the same place.
TEST(FileObjTest, GetsThatFindTooFewBytesLeaveTheirOutputAndTheCursor) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(1) && s.PutByte(1) && s.PutByte(2) && s.PutByte(3) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(1));
    int32_t i32 = -7;
    double d = 2.5;
    EXPECT_FALSE(s.GetInt32(&i32));
    EXPECT_FALSE(s.GetDouble(&d));
    EXPECT_EQ(-7, i32);
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(0, s.GetRecordCursor());
    int16_t i16 = 0;
    uint8_t byte = 0;
    EXPECT_TRUE(s.GetInt16(&i16));
    // One byte is left. The failed get keeps 0x0201 in i16 and leaves that byte for GetByte.
    EXPECT_FALSE(s.GetInt16(&i16));
    EXPECT_TRUE(s.GetByte(&byte));
    EXPECT_FALSE(s.GetByte(&byte));
    EXPECT_EQ(0x0201, i16);
    EXPECT_EQ(3, byte);
}

// A null output, or a stream that has no record buffer, is one internal error per get and
// reads nothing.
TEST(FileObjTest, IntegerGetsReportANullOutputOrAMissingBufferOnce) {
    // The smallest concrete stream: it implements the pure virtual calls and never sets buffers,
    // so its gets have no record to read from.
    struct Bare : FileObj {
        bool ReadBlock() override { return false; }
        bool WriteBlock() override { return true; }
        bool Close() override { return true; }
    };
    MemoryRecordStream loaded;
    ASSERT_TRUE(loaded.OpenWrite());
    ASSERT_TRUE(loaded.BeginRecord(1) && loaded.PutInt32(1) && loaded.PutInt32(2) &&
                loaded.EndRecord());
    ASSERT_TRUE(loaded.Rewind());
    ASSERT_TRUE(loaded.ReadRecord(1));
    Bare bare;
    uint8_t u8 = 5;
    int16_t i16 = 5;
    uint16_t u16 = 5;
    int32_t i32 = 5;
    uint32_t u32 = 5;
    // One signature for the five integer gets, so the loop can run them against either stream with
    // a valid or a null output.
    const std::function<bool(FileObj&, bool)> gets[] = {
        [&](FileObj& s, bool null) { return s.GetByte(null ? nullptr : &u8); },
        [&](FileObj& s, bool null) { return s.GetInt16(null ? nullptr : &i16); },
        [&](FileObj& s, bool null) { return s.GetUInt16(null ? nullptr : &u16); },
        [&](FileObj& s, bool null) { return s.GetInt32(null ? nullptr : &i32); },
        [&](FileObj& s, bool null) { return s.GetUInt32(null ? nullptr : &u32); },
    };
    for (size_t i = 0; i < std::size(gets); ++i) {
        SCOPED_TRACE(i);
        test::AssertRecorder rec;
        // The loaded stream is shared by the five rounds. A null output must not move its cursor,
        // or the later rounds would start elsewhere.
        EXPECT_FALSE(gets[i](loaded, true));
        EXPECT_EQ(rec.Count(), 1u);
        EXPECT_EQ(loaded.GetRecordCursor(), 0);
        EXPECT_FALSE(gets[i](bare, false));
        EXPECT_EQ(rec.Count(), 2u);
        EXPECT_TRUE(rec.Raised("cmn/FileObj"));
    }
    // Five outputs that still hold 5; a failed get has written to none of them.
    EXPECT_EQ(u8 + i16 + u16 + i32 + u32, 25);
}

// The text has 20 characters. A buffer of 8 receives seven and a NUL, yet the cursor moves by 21,
// past the stored NUL, so the byte 9 behind the string is read correctly.
TEST(FileObjTest, StringsAreCutToTheBufferButConsumedWhole) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(1) && s.PutString("abcdefghijklmnopqrst") && s.PutByte(9) &&
                s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(2) && s.PutByte('a') && s.PutByte('b') && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(1));
    EXPECT_EQ(20, s.NextStringLength());
    char buf[8];
    EXPECT_EQ(7, s.GetString(buf, sizeof(buf)));
    EXPECT_STREQ("abcdefg", buf);
    EXPECT_EQ(21, s.GetRecordCursor());
    uint8_t byte = 0;
    EXPECT_TRUE(s.GetByte(&byte));
    EXPECT_EQ(9, byte);

    ASSERT_TRUE(s.ReadRecord(2));  // no NUL inside the record
    EXPECT_EQ(-1, s.NextStringLength());
    std::string str = "kept";
    // Without a NUL in the record the string has no end. The get must not search on beyond the
    // record, and the output keeps its old text.
    EXPECT_FALSE(s.GetStringValue(&str));
    EXPECT_EQ("kept", str);
    // The file's damage, not an internal error: the get fails and leaves the cursor.
    EXPECT_EQ(-1, s.GetString(buf, sizeof(buf)));
    EXPECT_EQ(0, s.GetRecordCursor());
}

// ReadSectionCode returns 0 for a record that is no marker, for a code below 1 and for the end of
// the stream. Callers need GetReadStatus and IsDamaged to tell these apart.
TEST(FileObjTest, SectionCodes) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(3) && s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(0x30) && s.PutInt16(4) && s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(0) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    EXPECT_EQ(3, s.ReadSectionCode());
    // The 0x30 record holds a 4 that would be a valid code, but its type is checked first.
    EXPECT_EQ(0, s.ReadSectionCode());  // not a marker, consumed all the same
    EXPECT_EQ(0x30, s.GetRecordType());
    EXPECT_EQ(FileObj::ReadStatus::OtherType, s.GetReadStatus());
    EXPECT_FALSE(s.IsDamaged());
    EXPECT_EQ(0, s.ReadSectionCode());  // a code below 1 is the file's damage
    EXPECT_TRUE(s.IsDamaged());
    EXPECT_EQ(0, s.ReadSectionCode());  // end of the stream
    EXPECT_EQ(FileObj::ReadStatus::EndOfData, s.GetReadStatus());
}

// Bytes 0 to 3 are the signature, and the record of type 0x20 with its single byte 0x55 starts at
// byte 4. Read from byte 0, the signature would pass for a header of type 0x49 with length 0x0249,
// or 585, far beyond the 64-byte block.
TEST(FileObjTest, SignedStreamsStartTheirFirstRecordBehindTheSignature) {
    Bytes block(64, 0);
    const Bytes start = {0x49, 0x49, 2, 4, 0x20, 1, 0, 0x55, 0xFF};
    std::copy(start.begin(), start.end(), block.begin());
    MemoryRecordStream s(64, 64);
    ASSERT_TRUE(s.OpenRead(block));
    ASSERT_TRUE(s.CheckBlockSignature(0x49, 0x49, 2, 4));
    EXPECT_EQ(0x49, s.GetSignature(0));
    ASSERT_TRUE(s.ReadRecord(0x20));
    uint8_t byte = 0;
    EXPECT_TRUE(s.GetByte(&byte));
    EXPECT_EQ(0x55, byte);

    MemoryRecordStream other(64, 64);
    ASSERT_TRUE(other.OpenRead(block));
    // One differing signature byte is enough to refuse the block.
    EXPECT_FALSE(other.CheckBlockSignature(0x42, 0x49, 2, 4));
}

// Three blocks of 16 bytes. The first starts with its end marker. The second holds one record of 3
// + 13 = 16 bytes, which leaves no room for a marker, so the reader also has to stop at the block
// size. The third has an empty record and then a marker.
TEST(FileObjTest, EmptyBlocksAndBlocksWithoutMarkerAreSteppedOver) {
    Bytes bytes(48, 0);
    bytes[0] = 0xFF;                                                           // an empty block
    const Bytes full = {5, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};  // no marker
    std::copy(full.begin(), full.end(), bytes.begin() + 16);
    bytes[32] = 6;  // type 6, empty payload
    bytes[35] = 0xFF;
    MemoryRecordStream s(16, 64);
    ASSERT_TRUE(s.OpenRead(bytes));
    ASSERT_TRUE(s.ReadRecord(5));
    EXPECT_EQ(13, s.GetRecordLength());
    EXPECT_EQ(13, s.GetRecordBuffer()[12]);
    while (s.HasBytesLeft()) {
        uint8_t b;
        s.GetByte(&b);
    }
    // The peek crosses into the third block, since the second one is used up.
    EXPECT_EQ(6, s.PeekType());
    EXPECT_TRUE(s.ReadRecord(6));
    EXPECT_EQ(FileObj::kAnyType, s.PeekType());
}

TEST(FileObjTest, DamagedRecordHeadersFailWithoutReadingBeyondTheBlock) {
    struct Case {
        const char* name;
        Bytes block;  // 16 bytes
    };
    // The first two blocks open with a whole record. In one it ends at byte 13, so the next header
    // would need byte 16; in the other the second header fills bytes 13 to 15 and its five payload
    // bytes lie outside. The rest fail at once: FF FF is -1, 0x4000 is 16384 against a 32-byte
    // record buffer, and 3 + 14 is 17 bytes in a block of 16.
    const std::vector<Case> cases = {
        {"header cut by the block end", {1, 11, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x33}},
        {"last header's payload beyond the block",
         {1, 10, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 5, 0}},
        {"negative length", {1, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"length beyond the record buffer", {1, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"payload past the block end", {1, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record buffer is larger than the block, so a length of 14 passes the buffer check
        // and has to be caught by the block end.
        MemoryRecordStream s(16, 32);
        ASSERT_TRUE(s.OpenRead(c.block));
        ASSERT_EQ(16u, c.block.size());
        bool damaged = false;
        // Four reads are more than these blocks need: the damage shows at the first or second
        // read, and the limit keeps an unnoticed case from looping.
        for (int i = 0; i < 4 && !damaged; ++i) {
            damaged = !s.ReadRecord(FileObj::kAnyType);
            if (!damaged) {
                EXPECT_LE(s.GetBlockPosition(), 16);
            }
        }
        EXPECT_TRUE(damaged);
        EXPECT_EQ(FileObj::ReadStatus::Damaged, s.GetReadStatus());
        EXPECT_TRUE(s.IsDamaged());
        uint8_t b = 0;
        EXPECT_FALSE(s.GetByte(&b));  // the damaged record is empty
    }
    // The end of the data after whole records is no damage, and reopening forgets damage.
    MemoryRecordStream s(16, 32);
    ASSERT_TRUE(s.OpenRead(cases[2].block));
    // Marks the stream as damaged first, so that the reopening below has something to forget.
    EXPECT_FALSE(s.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(s.Close());
    ASSERT_TRUE(s.OpenRead({1, 2, 0, 7, 7, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(s.IsDamaged());
    EXPECT_TRUE(s.ReadRecord(1));
    EXPECT_EQ(FileObj::ReadStatus::Record, s.GetReadStatus());
    EXPECT_FALSE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_EQ(FileObj::ReadStatus::EndOfData, s.GetReadStatus());
    EXPECT_FALSE(s.IsDamaged());
}

// Covers the two limits on writing: a put is refused when the record buffer is full, and EndRecord
// refuses a record too long for an empty block.
TEST(FileObjTest, WritingRefusesWhatDoesNotFit) {
    MemoryRecordStream s(16, 8);
    ASSERT_TRUE(s.OpenWrite());
    test::AssertRecorder rec;
    ASSERT_TRUE(s.BeginRecord(1));
    EXPECT_TRUE(s.PutDouble(1.0));
    EXPECT_FALSE(s.PutByte(1));
    // Even an empty string needs one byte for its NUL, and the double has filled all eight.
    EXPECT_FALSE(s.PutString(""));
    EXPECT_EQ(8, s.GetRecordLength());
    EXPECT_TRUE(rec.Raised("cmn/FileObj"));
    rec.Clear();

    MemoryRecordStream big(16, 32);
    ASSERT_TRUE(big.OpenWrite());
    ASSERT_TRUE(big.BeginRecord(1));
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(big.PutByte(0));
    }
    EXPECT_TRUE(big.EndRecord());  // 12 = block size - 4: fits an empty block
    // EndRecord does not empty the record, so this becomes its 13th payload byte. With the header
    // that makes 16, which leaves no byte for the end marker, and the next EndRecord fails.
    EXPECT_TRUE(big.PutByte(0));
    EXPECT_FALSE(big.EndRecord());
    EXPECT_TRUE(rec.Raised("cmn/FileObj"));
    rec.Clear();

    // This stream is open and has its buffers already; asking for new ones is refused.
    EXPECT_FALSE(s.SetBuffers(16, 16));
    EXPECT_TRUE(rec.Raised("cmn/FileObj"));
}

// Before SetBuffers succeeds a stream has no block position, reported as -1, and BeginRecord
// fails. Zero and negative sizes are refused for the block and the record buffer alike, and 1 is
// the lowest accepted value for both.
TEST(FileObjTest, SetBuffersNeedsPositiveSizesAndBeginRecordABuffer) {
    struct Bare : FileObj {
        bool ReadBlock() override { return false; }
        bool WriteBlock() override { return true; }
        bool Close() override { return true; }
    } bare;
    EXPECT_EQ(-1, bare.GetBlockPosition());
    test::AssertRecorder rec;
    EXPECT_FALSE(bare.BeginRecord(1));
    EXPECT_FALSE(bare.SetBuffers(0, 16));
    EXPECT_FALSE(bare.SetBuffers(16, -1));
    EXPECT_TRUE(rec.Raised("cmn/FileObj"));
    EXPECT_TRUE(bare.SetBuffers(1, 1));
}

}  // namespace
