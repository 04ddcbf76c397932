/*
 * Checks what a Layer owns, how the layer iterator behaves at the ends of its list, and how bit
 * arrays pass through records. Ownership is read from counters compared before, inside and after
 * the scope that holds the layer. The record tests write to a memory stream, rewind it and load
 * the record before handing the stream to ReadBitArray, which works on the record already loaded.
 */
#include "cmn/database/Layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelLayerIterator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/BitVectr.h"
#include "gen/BitArray.h"
#include "tests/cmn/fixtures/IndexedBox.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::IndexedBox;
using test::MemoryRecordStream;

const AppRect kWorkspace(AppRect::kCorners, 0, 0, 25400000, 25400000);

// A title sheet that counts its deletion.
class CountedSheet : public TitleSheet {
public:
    // The counter must outlive the sheet, whose destructor writes to it.
    explicit CountedSheet(int* deleted) : deleted_(deleted) {}
    ~CountedSheet() override { ++*deleted_; }

private:
    int* deleted_;
};

TEST(Layer, OwnsItsIndexObjectsAndTitleSheet) {
    const int32_t before = IndexedBox::Alive();
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    int sheetsDeleted = 0;
    {
        Layer layer(3, 1);
        EXPECT_EQ(layer.GetKind(), 33);
        EXPECT_EQ(layer.GetNumber(), 3);
        EXPECT_EQ(layer.GetFlag(), 1);
        EXPECT_EQ(layer.GetValue(), 0);
        EXPECT_TRUE(layer.IsNonSignal());
        ASSERT_TRUE(layer.CreateIndex(kWorkspace));
        ASSERT_NE(layer.GetLocator(), nullptr);
        EXPECT_EQ(layer.GetLocator()->GetWorkspace(), kWorkspace);
        EXPECT_TRUE(layer.GetLocator()->Insert(new IndexedBox(5, 10, 10, 20, 20)));
        EXPECT_TRUE(layer.GetLocator()->Insert(new IndexedBox(6, 10, 10, 20, 20)));
        layer.SetTitleSheet(new CountedSheet(&sheetsDeleted));
        // Replacing the sheet deletes the first one at once, hence the count of 1 here; the second
        // goes with the layer and makes it 2.
        layer.SetTitleSheet(new CountedSheet(&sheetsDeleted));
        EXPECT_EQ(sheetsDeleted, 1);
        EXPECT_EQ(IndexedBox::Alive(), before + 2);

        test::AssertRecorder rec;
        Locator* first = layer.GetLocator();
        // A second index is refused and reported. The first one must survive, since it holds the
        // two boxes inserted above.
        layer.CreateIndex(kWorkspace);
        EXPECT_TRUE(rec.Raised("cmn/Layer"));
        EXPECT_EQ(layer.GetLocator(), first);
    }
    EXPECT_EQ(IndexedBox::Alive(), before);
    EXPECT_EQ(sheetsDeleted, 2);
}

TEST(LayerIter, WalksTheListBothWays) {
    Layer a(1, 0), b(2, 0), c(3, 0);
    const std::vector<Layer*> list{&a, &b, &c};
    MorvelLayerIterator it(&list);
    void* out = nullptr;
    ASSERT_TRUE(it.Last(&out));
    EXPECT_EQ(out, &c);
    // A failed step changes neither the output nor the position: the iterator is still on c, so
    // the next Prev gives b.
    EXPECT_FALSE(it.Next(&out));
    EXPECT_EQ(out, &c);
    ASSERT_TRUE(it.Prev(&out));
    EXPECT_EQ(out, &b);
    ASSERT_TRUE(it.First(&out));
    EXPECT_EQ(out, &a);
    EXPECT_FALSE(it.Prev(&out));
    ASSERT_TRUE(it.Current(&out));
    EXPECT_EQ(out, &a);

    const std::vector<Layer*> none;
    MorvelLayerIterator empty(&none);
    // Preset to a known address, to show that failing calls on an empty list do not write to it.
    out = &a;
    EXPECT_FALSE(empty.First(&out));
    EXPECT_FALSE(empty.Current(&out));
    EXPECT_EQ(out, &a);
    test::AssertRecorder rec;
    // The iterator stands on the first of three layers, so only the null output can make this step
    // fail.
    EXPECT_FALSE(it.Next(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/MorvelLayerIterator"));
}

TEST(BitVectorRecord, ThirtyThreeBitsAreTwoWords) {
    // 33 bits are the smallest count that needs a second 32-bit word; bits 31 and 32 lie on either
    // side of the boundary.
    BitArray bits(33);
    ASSERT_TRUE(bits.Allocate());
    bits.Set(0);
    bits.Set(31);
    bits.Set(32);
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(WriteBitArray(bits, &s));
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(kBitArrayRecordType));
    // Four bytes of bit count, two of word count and two words of four bytes.
    ASSERT_EQ(s.GetRecordLength(), 4 + 2 + 8);
    const uint8_t* p = s.GetRecordBuffer();
    const std::vector<uint8_t> payload(p, p + 14);
    // Low bytes come first: bits 0 and 31 make the first word 0x80000001, stored as 01 00 00 80,
    // and bit 32 is the lowest bit of the second.
    EXPECT_EQ(payload, (std::vector<uint8_t>{33, 0, 0, 0, 2, 0, 0x01, 0, 0, 0x80, 0x01, 0, 0, 0}));

    // Starts with another size and with bit 4 set, so the loop below also proves that old contents
    // are gone.
    BitArray back(5);
    ASSERT_TRUE(back.Allocate());
    back.Set(4);
    ASSERT_TRUE(ReadBitArray(back, &s));
    EXPECT_EQ(back.GetBitCount(), 33);
    for (int32_t i = 0; i < 33; ++i) {
        EXPECT_EQ(back.Test(i), i == 0 || i == 31 || i == 32) << i;
    }
}

TEST(BitVectorRecord, DamagedRecordsFailAndKeepTheArray) {
    struct Case {
        const char* what;
        uint8_t type;
        int32_t bitCount;
        int16_t wordCount;
        int32_t wordsStored;
    };
    // 40 bits need two words and 8 bits need one. Each row breaks one rule; the last is consistent
    // in its counts and differs only in its record type.
    const Case cases[] = {
        {"words end early", kBitArrayRecordType, 40, 2, 1},
        {"word count too small", kBitArrayRecordType, 40, 1, 1},
        {"word count too large", kBitArrayRecordType, 8, 30000, 0},
        {"negative bit count", kBitArrayRecordType, -1, 0, 0},
        {"negative word count", kBitArrayRecordType, 8, -1, 0},
        {"wrong type", 0x30, 8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(s.BeginRecord(c.type));
        ASSERT_TRUE(s.PutInt32(c.bitCount));
        ASSERT_TRUE(s.PutInt16(c.wordCount));
        for (int32_t i = 0; i < c.wordsStored; ++i) {
            // Stores a word with all bits set, so that data leaking into the array would be
            // noticed.
            ASSERT_TRUE(s.PutInt32(-1));
        }
        ASSERT_TRUE(s.EndRecord());
        ASSERT_TRUE(s.Rewind());
        // Any type is accepted here, so that the wrong one gets as far as ReadBitArray and is
        // refused there.
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        BitArray bits(3);
        ASSERT_TRUE(bits.Allocate());
        // A recognisable pattern: after the failed read both the size of 3 and this bit must be
        // unchanged.
        bits.Set(1);
        EXPECT_FALSE(ReadBitArray(bits, &s));
        EXPECT_EQ(bits.GetBitCount(), 3);
        EXPECT_TRUE(bits.Test(1));
    }
}

}  // namespace
