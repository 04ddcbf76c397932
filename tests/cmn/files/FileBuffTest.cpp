// The paged file buffer.
#include "cmn/files/FileBuff.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Byte i is (i * 131 + i / 251) mod 256. The quotient shifts the pattern as the file goes on, so
// byte 0 is 0 but byte 256 is 1, and a read served from the wrong page shows up as a mismatch. The
// temporary stream closes at the end of its statement, so the file is complete on disk before a
// test opens it.
Bytes MakeFile(const test::TempPath& path, size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 131 + i / 251);
    }
    std::ofstream(path.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    return bytes;
}

TEST(FileBuffTest, RandomReadsDeliverTheFileBytesInEveryPageSetUp) {
    test::TempPath path;
    const Bytes content = MakeFile(path, 20011);
    // 20011 bytes in pages of 4000 make six pages, which fit in 8 buffers. 100 pages of 100 hold
    // 10000 bytes, so buffers have to be reused. The last set-up holds the whole file in one page
    // that stays partly empty.
    const struct {
        int32_t pages;
        int32_t size;
    } setups[] = {{8, 4000}, {100, 100}, {2, 7}, {1, 5}, {3, 64000}};
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.size);
        FileBuffer fb;
        ASSERT_TRUE(fb.Open(path.c_str(), "rb", setup.pages, setup.size));
        EXPECT_TRUE(fb.IsPaged());
        EXPECT_EQ(20011, fb.GetFileSize());
        std::mt19937 rng(3);
        for (int i = 0; i < 300; ++i) {
            const auto offset = static_cast<int32_t>(rng() % 20011);
            // The clamp keeps offset + count within 20011, so a failed read here is an error of
            // the buffer. Counts up to 8999 make one read run over many small pages.
            const auto count =
                static_cast<int32_t>(std::min<uint32_t>(rng() % 9000, 20011 - offset));
            Bytes out(static_cast<size_t>(count));
            ASSERT_TRUE(fb.ReadAt(out.data(), count, offset));
            ASSERT_TRUE(std::equal(out.begin(), out.end(), content.begin() + offset)) << offset;
            EXPECT_EQ(offset + count, fb.GetPosition());
        }
        uint8_t two[2];
        ASSERT_TRUE(fb.ReadAt(two, 1, 100));
        ASSERT_TRUE(fb.Read(two, 2));  // goes on at the position
        EXPECT_EQ(content[101], two[0]);
        EXPECT_EQ(content[102], two[1]);
    }
}

TEST(FileBuffTest, ReadsAtOrPastTheEnd) {
    test::TempPath path;
    const Bytes content = MakeFile(path, 1000);
    // With 64-byte pages the last page holds 40 bytes (1000 = 15 * 64 + 40); with 1000-byte pages
    // the file ends exactly on a page end.
    for (int32_t pageSize : {64, 1000}) {
        FileBuffer fb;
        ASSERT_TRUE(fb.Open(path.c_str(), "rb", pageSize == 64 ? 4 : 1, pageSize));
        Bytes out(50, 0xEE);
        EXPECT_FALSE(fb.ReadAt(out.data(), 1, 1000));
        EXPECT_EQ(0xEE, out[0]);
        // From 980 there are 20 bytes left. They are delivered although the read of 50 reports
        // failure.
        EXPECT_FALSE(fb.ReadAt(out.data(), 50, 980));
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + 20, content.begin() + 980));
        // Stops at the end of the file: nothing is delivered beyond it, and no hang.
        EXPECT_FALSE(fb.ReadAt(out.data(), INT32_MAX, 990));
        // 990 + INT32_MAX does not fit in 32 bits. The ten bytes that exist are read and the
        // position stays at the file's end.
        EXPECT_EQ(1000, fb.GetPosition());
        EXPECT_TRUE(fb.ReadAt(out.data(), 0, 999));
    }
}

// Two buffers serve three file pages. After offsets 10 and 110 both are taken, and 210 has to
// replace page 0 because the page at 100 is current. Whenever a read switches buffers, the one
// left behind must still hold its old file offset.
TEST(FileBuffTest, TheCurrentPageIsNeverTheVictim) {
    test::TempPath path;
    MakeFile(path, 300);
    FileBuffer fb;
    ASSERT_TRUE(fb.Open(path.c_str(), "rb", 2, 100));
    uint8_t b;
    const int32_t offsets[] = {10, 110, 210, 110, 10, 210, 10};
    for (int32_t offset : offsets) {
        const int32_t before = fb.GetCurrentPage();
        const int32_t beforeOffset = before >= 0 ? fb.GetPageOffset(before) : -1;
        ASSERT_TRUE(fb.ReadAt(&b, 1, offset));
        if (before >= 0 && fb.GetCurrentPage() != before) {
            EXPECT_EQ(beforeOffset, fb.GetPageOffset(before));
        }
        EXPECT_EQ(offset / 100 * 100, fb.GetPageOffset(fb.GetCurrentPage()));
    }
}

TEST(FileBuffTest, RefusedOpensAndReads) {
    test::TempPath path;
    MakeFile(path, 10);
    FileBuffer fb;
    test::AssertRecorder rec;
    // One byte more than the 64000 that an earlier test opens successfully.
    EXPECT_FALSE(fb.Open(path.c_str(), "rb", 2, 64001));
    EXPECT_FALSE(fb.Open(path.c_str(), "r", 2, 100));
    EXPECT_FALSE(fb.Open(path.c_str(), "rb", 0, 100));
    EXPECT_FALSE(fb.Open(nullptr, "rb", 1, 100));
    uint8_t b;
    EXPECT_FALSE(fb.ReadAt(&b, 1, 0));  // closed
    EXPECT_TRUE(rec.Raised("cmn/FileBuff"));
    rec.Clear();
    EXPECT_FALSE(fb.Open("/nonexistent/font.chr", "rb", 1, 100));
    // A file that does not exist is an ordinary failure and raises no assertion, unlike the bad
    // arguments above.
    EXPECT_EQ(0u, rec.Count());
    ASSERT_TRUE(fb.Open(path.c_str(), "rb", 1, 100));
    EXPECT_FALSE(fb.ReadAt(&b, -1, 0));
    EXPECT_FALSE(fb.ReadAt(&b, 1, -1));
    EXPECT_FALSE(fb.ReadAt(nullptr, 1, 0));
    EXPECT_FALSE(fb.Open(path.c_str(), "rb", 1, 100));
    // Three bad reads and the Open on an already open buffer raise one assertion apiece.
    EXPECT_EQ(4u, rec.Count());
    fb.Close();
    EXPECT_FALSE(fb.IsOpen());
    EXPECT_EQ(-1, fb.GetCurrentPage());
}

}  // namespace
