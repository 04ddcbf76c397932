// File slots, the page cache, record sizes and the chunks of table rows.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/olddb/MdTables.h"
#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

// Tests how the store beneath the old database reads files, keeps pages, sizes records and hands
// out row memory. The file tests write numbered bytes, open them into slots and compare what is
// read with the offsets asked for, while the page view shows which pages the ring holds, the most
// recently used first. Slots and pages outlive a single call, so these tests close what they open.
// The record and chunk tests need no file.
class MdStore : public test::OldDbTest {
protected:
    // A file of `size` bytes whose byte i is i modulo 251.
    std::string Numbered(const std::string& name, size_t size) {
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; ++i) {
            // 251 is prime, so bytes a power of two apart differ and a read from the wrong page
            // shows: byte 256 is 5, not 0.
            bytes[i] = static_cast<unsigned char>(i % 251);
        }
        return WriteBytes(name, bytes);
    }
};

TEST_F(MdStore, ReadsStopAtTheLogicalSize) {
    MdFileSlot* slot = md_file_open(Numbered("ten", 10).c_str(), MdOpen::Binary);
    ASSERT_NE(slot, nullptr);
    unsigned char buffer[16] = {};
    md_file_seek(slot, 6, 0);
    EXPECT_EQ(md_file_read(slot, 8, buffer), 4);  // straddles the end: the bytes up to it
    EXPECT_EQ(buffer[3], 9);
    EXPECT_EQ(md_file_tell(slot), 10);
    EXPECT_EQ(md_file_read(slot, 4, buffer), 0);  // at the end
    md_file_seek(slot, 20, 0);
    EXPECT_EQ(md_file_read(slot, 4, buffer), 0);  // past it
    // Origin 2 counts from the end: 10 - 2 gives 8, whatever position the earlier seek left.
    EXPECT_EQ(md_file_seek(slot, -2, 2), 8);
    EXPECT_EQ(md_file_close(slot), 0);
}

TEST_F(MdStore, AReadAcrossPagesGivesBothAndAFifthPageEvictsTheLeastRecentlyUsed) {
    MdFileSlot* slot = md_file_open(Numbered("pages", 6 * kMdPageSize).c_str(), MdOpen::Binary);
    ASSERT_NE(slot, nullptr);
    std::vector<unsigned char> buffer(16);
    md_file_seek(slot, kMdPageSize - 8, 0);
    ASSERT_EQ(md_file_read(slot, 16, buffer.data()), 16);
    // The read began 8 bytes before the boundary, so its last byte lies at kMdPageSize - 8 + 15,
    // seven bytes into the second page.
    EXPECT_EQ(buffer[15], (kMdPageSize + 7) % 251);
    MdPageView pages[kMdPageCount];
    ASSERT_EQ(md_cache_view(pages, kMdPageCount), kMdPageCount);
    EXPECT_EQ(pages[0].pageOffset, kMdPageSize);  // the later page is the head
    EXPECT_EQ(pages[1].pageOffset, 0);
    // Pages 1 and 0 are already in the ring; 2 and 3 fill it, and 4 has to take a place.
    for (int32_t page : {2, 3, 4}) {
        md_file_seek(slot, page * kMdPageSize, 0);
        md_file_read(slot, 4, buffer.data());
    }
    // Pages 4, 3, 2, 1 are held: page 0, used least recently, went.
    md_cache_view(pages, kMdPageCount);
    std::vector<int32_t> held;
    for (const MdPageView& view : pages) {
        held.push_back(view.pageOffset / kMdPageSize);
    }
    EXPECT_EQ(held, (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(md_file_close(slot), 0);
    EXPECT_EQ(md_cache_view(pages, kMdPageCount), 0);  // the last close frees the ring
}

TEST_F(MdStore, AnEleventhOpenFails) {
    const std::string path = Numbered("shared", 4);
    std::vector<MdFileSlot*> open;
    for (int32_t i = 0; i < kMdSlotCount; ++i) {
        open.push_back(md_file_open(path.c_str(), MdOpen::Binary));
        ASSERT_NE(open.back(), nullptr);
    }
    // Each open takes a slot of its own even for the same path, so one file can use up the table.
    EXPECT_EQ(md_file_open(path.c_str(), MdOpen::Binary), nullptr);
    EXPECT_EQ(md_file_open(PathOf("missing").c_str(), MdOpen::Binary), nullptr);
    for (MdFileSlot* slot : open) {
        md_file_close(slot);
    }
    EXPECT_EQ(md_open_slot_count(), 0);
    MdFileSlot* again = md_file_open(path.c_str(), MdOpen::Binary);
    ASSERT_NE(again, nullptr);
    // Room for more pages than the ring has, so the count returned is the ring's size and not the
    // caller's limit.
    MdPageView pages[8];
    EXPECT_EQ(md_cache_view(pages, 8), kMdPageCount);  // four fresh pages
    md_file_close(again);
}

// Stands in for a row codec: the characters go through the row, the integer through a local zero,
// and && stops at the first item that fails.
bool_t FourCharsAndAnInt(XDR* xdrs, void* row) {
    auto* bytes = static_cast<u_char*>(row);
    int32_t value = 0;
    return xdr_u_char(xdrs, &bytes[0]) && xdr_u_char(xdrs, &bytes[1]) && xdr_u_char(xdrs, &bytes[2]) &&
           xdr_u_char(xdrs, &bytes[3]) && xdr_int(xdrs, &value);
}

TEST_F(MdStore, RecordsSizeAsTheirZeroedEncoding) {
    int32_t size = 0;
    ASSERT_TRUE(md_record_size(FourCharsAndAnInt, 8, size));
    EXPECT_EQ(size, 20);  // the characters are widened to four bytes each
    // On-disk sizes in kind order. A new kind needs its entry here, as a missing one would be 0.
    const int32_t onDisk[kMdKindCount] = {80, 4, 76, 908, 24, 44, 44, 32, 68, 84, 8, 16, 72};
    for (int32_t kind = 0; kind < kMdKindCount; ++kind) {
        ASSERT_TRUE(md_record_size(md_kind_codec(kind), md_kind_memory_size(kind), size));
        EXPECT_EQ(size, onDisk[kind]) << "kind " << kind;
    }
}

TEST_F(MdStore, ChunksHold409RowsOfForty) {
    md_chunk_free_all();
    ASSERT_EQ(md_chunk_init(), 0);
    auto* first = static_cast<char*>(md_chunk_alloc(40));
    char* last = first;
    for (int32_t i = 1; i < 409; ++i) {
        last = static_cast<char*>(md_chunk_alloc(40));
        // Rows lie side by side: row 408 starts 16320 bytes in and ends at 16360.
        EXPECT_EQ(last, first + 40 * i);
    }
    char* next = static_cast<char*>(md_chunk_alloc(40));
    EXPECT_FALSE(next >= first && next < first + kMdChunkSize);  // the 410th starts a new chunk
    EXPECT_EQ(next[0], 0);
    md_chunk_free_all();
}

}  // namespace
