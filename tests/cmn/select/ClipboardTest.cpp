// The clipboard transport: how records fill the 4096-byte blocks of its memory and the memory
// grows, what reading takes from the clipboard (a short last piece from another program, only
// a metafile), and placing written data while another program holds the clipboard.
#include "cmn/select/Clipbrd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Clipboard.h"
#include "platform/framework/DragDrop.h"
#include "platform/framework/MessageQueue.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

class ClipboardTest : public testing::Test {
protected:
    ClipboardTest() {
        plat::TheLocalClipboard().Reset();
        plat::TheMessageQueue().Reset();
        EXPECT_TRUE(clipboard.Init(Clipboard::kBoardFormatName));
    }
    ~ClipboardTest() override {
        plat::TheLocalClipboard().Reset();
        plat::TheMessageQueue().Reset();
    }

    static bool PutRecord(FileObj& s, uint8_t type, int32_t payload) {
        if (!s.BeginRecord(type)) {
            return false;
        }
        for (int32_t i = 0; i < payload; ++i) {
            s.PutByte(static_cast<uint8_t>(i));
        }
        return s.EndRecord();
    }

    // The bytes of the private format on the clipboard; empty when there are none.
    std::vector<uint8_t> Placed() {
        std::vector<uint8_t> bytes;
        plat::LocalClipboard& local = plat::TheLocalClipboard();
        if (local.Open(0)) {
            local.GetData(clipboard.GetFormat(), bytes);
            local.Close();
        }
        return bytes;
    }

    void PlaceRaw(uint32_t format, std::vector<uint8_t> bytes) {
        plat::LocalClipboard& local = plat::TheLocalClipboard();
        ASSERT_TRUE(local.Open(0));
        local.Empty();
        local.SetData(format, std::move(bytes));
        local.Close();
    }

    test::ScopedResourceStrings strings{{2172, "Zentor Board Objects"}};
    Clipboard clipboard;
};

// The records of each block as its type bytes say, up to its end marker; -1 for a block
// without one.
std::vector<int32_t> RecordsPerBlock(const std::vector<uint8_t>& bytes) {
    std::vector<int32_t> counts;
    for (size_t block = 0; block + Clipboard::kBlockSize <= bytes.size();
         block += Clipboard::kBlockSize) {
        size_t at = block;
        int32_t count = 0;
        while (at < block + Clipboard::kBlockSize && bytes[at] != 0xFF) {
            at += 3 + (bytes[at + 1] | (bytes[at + 2] << 8));
            ++count;
        }
        counts.push_back(at < block + Clipboard::kBlockSize ? count : -1);
    }
    return counts;
}

TEST_F(ClipboardTest, RecordsFillWholeBlocksEachEndedByItsMarker) {
    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
    EXPECT_EQ(clipboard.GetMemorySize(), Clipboard::kMemoryStep);
    for (int32_t i = 0; i < 100; ++i) {
        ASSERT_TRUE(PutRecord(clipboard, 7, 100));
    }
    ASSERT_TRUE(clipboard.Close());
    const std::vector<uint8_t> bytes = Placed();
    ASSERT_EQ(bytes.size(), 3U * Clipboard::kBlockSize);
    EXPECT_EQ(RecordsPerBlock(bytes), (std::vector<int32_t>{39, 39, 22}));
    EXPECT_EQ(bytes[39 * 103], 0xFF);

    // The largest record fills a block: its last byte at 4094, the marker at 4095.
    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
    ASSERT_TRUE(PutRecord(clipboard, 7, Clipboard::kBlockSize - 4));
    ASSERT_TRUE(clipboard.Close());
    const std::vector<uint8_t> full = Placed();
    ASSERT_EQ(full.size(), static_cast<size_t>(Clipboard::kBlockSize));
    EXPECT_EQ(full[4094], static_cast<uint8_t>((Clipboard::kBlockSize - 5) & 0xFF));
    EXPECT_EQ(full[4095], 0xFF);
}

TEST_F(ClipboardTest, TheMemoryGrowsByItsStepBeforeTheBlockThatWouldLeaveTooLittleRoom) {
    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
    // Each of these records takes a block of its own; a block is written when the next begins.
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(PutRecord(clipboard, 7, Clipboard::kBlockSize - 4));
    }
    EXPECT_EQ(clipboard.GetOffset(), 3 * Clipboard::kBlockSize);
    EXPECT_EQ(clipboard.GetMemorySize(), Clipboard::kMemoryStep);
    ASSERT_TRUE(PutRecord(clipboard, 7, Clipboard::kBlockSize - 4));
    EXPECT_EQ(clipboard.GetOffset(), 4 * Clipboard::kBlockSize);
    EXPECT_EQ(clipboard.GetMemorySize(), 2 * Clipboard::kMemoryStep);
    ASSERT_TRUE(clipboard.Close());
    EXPECT_EQ(Placed().size(), 5U * Clipboard::kBlockSize);
}

TEST_F(ClipboardTest, AShortLastPieceReadsNoRecordsOfTheBlockBefore) {
    // Another program's data: a full block of records, then 40 bytes holding one record.
    std::vector<uint8_t> bytes(Clipboard::kBlockSize, 0);
    for (size_t at = 0; at + 103 < bytes.size(); at += 103) {
        bytes[at] = 5;
        bytes[at + 1] = 100;
    }
    bytes[39 * 103] = 0xFF;
    const uint8_t last[] = {9, 2, 0, 0xAB, 0xCD};
    bytes.insert(bytes.end(), std::begin(last), std::end(last));
    bytes.resize(Clipboard::kBlockSize + 40, 0xFF);
    PlaceRaw(clipboard.GetFormat(), bytes);

    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kRead));
    std::vector<uint8_t> types;
    while (clipboard.ReadRecord(FileObj::kAnyType)) {
        types.push_back(clipboard.GetRecordType());
    }
    EXPECT_FALSE(clipboard.IsDamaged());
    ASSERT_EQ(types.size(), 40U);
    EXPECT_EQ(types.back(), 9);
    ASSERT_TRUE(clipboard.Close());
}

TEST_F(ClipboardTest, OnlyAMetafileOnTheClipboardOpensNothingToRead) {
    PlaceRaw(plat::kClipboardEnhMetafile, {1, 0, 0, 0});
    EXPECT_FALSE(clipboard.Open(nullptr, FileObj::kRead));
    EXPECT_FALSE(clipboard.IsFormatAvailable());
    EXPECT_TRUE(Clipboard::IsFormatAvailable(plat::kClipboardEnhMetafile));
    // Reading left the clipboard closed for others.
    EXPECT_FALSE(plat::TheLocalClipboard().IsOpen());

    // A written stream takes an attached metafile along.
    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
    ASSERT_TRUE(PutRecord(clipboard, 7, 1));
    clipboard.AttachEnhMetafile({2, 0, 0, 0});
    ASSERT_TRUE(clipboard.Close());
    EXPECT_TRUE(clipboard.IsFormatAvailable());
    EXPECT_TRUE(Clipboard::IsFormatAvailable(plat::kClipboardEnhMetafile));
}

TEST_F(ClipboardTest, AHeldClipboardIsTriedEveryHalfSecondForAMinute) {
    struct Case {
        int64_t held;
        int64_t waited;
        bool placed;
    };
    for (const Case c : {Case{2200, 2500, true}, Case{70000, 60000, false}}) {
        SCOPED_TRACE(c.held);
        PlaceRaw(plat::kClipboardEnhMetafile, {1});
        plat::TheLocalClipboard().HoldFor(c.held);
        const int64_t start = plat::TheMessageQueue().Now();
        test::AssertRecorder asserts;
        ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
        ASSERT_TRUE(PutRecord(clipboard, 7, 10));
        EXPECT_TRUE(clipboard.Close());
        EXPECT_EQ(plat::TheMessageQueue().Now() - start, c.waited);
        plat::TheLocalClipboard().HoldFor(0);
        EXPECT_EQ(asserts.Raised("cmn/Clipbrd"), !c.placed);
        EXPECT_EQ(Placed().size(), c.placed ? static_cast<size_t>(Clipboard::kBlockSize) : 0U);
        // Nothing placed leaves what was there.
        EXPECT_NE(Clipboard::IsFormatAvailable(plat::kClipboardEnhMetafile), c.placed);
        EXPECT_EQ(clipboard.GetMode(), FileObj::kClosed);
        plat::TheLocalClipboard().Reset();
    }
}

TEST(ClipboardFormats, EachViewerRegistersItsOwnPrivateFormat) {
    uint32_t formats[2] = {};
    const char* programs[2] = {"Brasca", "Selvane"};
    const uint32_t names[2] = {Clipboard::kBoardFormatName, Clipboard::kSchematicFormatName};
    for (int i = 0; i < 2; ++i) {
        test::ScopedBuiltResourceModule module(programs[i]);
        Clipboard clipboard;
        ASSERT_TRUE(clipboard.Init(names[i]));
        formats[i] = clipboard.GetFormat();
        ASSERT_NE(formats[i], 0U) << programs[i];
    }
    EXPECT_NE(formats[0], formats[1]);
    EXPECT_EQ(plat::ClipboardFormatName(formats[1]), "Zentor Schematic Objects");
}

}  // namespace
