/*
 * Exercises a bit array kept in 32-bit words, mostly at the places where the bit count is no
 * multiple of 32. The arrays start without words and must be allocated before bits can be set. The
 * tests then resize, search, copy and clear them, and count the set bits to see that no unused bit
 * of the last word leaks into a result. Misuse is expected to be refused and reported through the
 * assertion recorder. The last test covers words that are given back while clear and return when a
 * bit is set.
 */
#include "gen/BitArray.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

// Sets the bits one at a time, so the unused high bits of the last word stay clear, unlike after
// SetAll.
BitArray Filled(int32_t bits) {
    BitArray array(bits);
    EXPECT_TRUE(array.Allocate());
    for (int32_t i = 0; i < bits; ++i) {
        array.Set(i);
    }
    return array;
}

// Counts through Test, so only bits below the bit count are seen, whatever the rest of the last
// word holds.
int32_t CountSet(const BitArray& array) {
    int32_t n = 0;
    for (int32_t i = 0; i < array.GetBitCount(); ++i) {
        n += array.Test(i) ? 1 : 0;
    }
    return n;
}

TEST(BitArrayTest, AllSetIgnoresBitsBeyondTheCount) {
    // 33 bits take two words, with a single bit used in the second. The other 31 are clear here
    // and must not make AllSet fail.
    BitArray array = Filled(33);
    EXPECT_EQ(array.GetWordCount(), 2);
    EXPECT_TRUE(array.AllSet());
    array.Reset(32);
    EXPECT_FALSE(array.AllSet());

    BitArray full(33);
    full.Allocate();
    full.SetAll();
    // SetAll fills whole words, so the 31 unused bits are set this time. AllSet has to give the
    // same answer either way.
    EXPECT_EQ(full.GetWords()[1], 0xFFFFFFFFu);
    EXPECT_TRUE(full.AllSet());
    EXPECT_TRUE(Filled(64).AllSet());
}

TEST(BitArrayTest, ResizeKeepsBitNMinusOne) {
    struct Case {
        int32_t from;
        int32_t to;
    };
    // Within one word count, and across word counts both ways.
    for (const Case c : {Case{40, 35}, Case{40, 33}, Case{64, 20}, Case{70, 64}, Case{32, 31}}) {
        BitArray array = Filled(c.from);
        array.Resize(c.to);
        EXPECT_EQ(array.GetBitCount(), c.to);
        // The last bit kept is the one a wrong mask would lose: for 40 to 35 that is bit 34.
        EXPECT_TRUE(array.Test(c.to - 1)) << c.from << " -> " << c.to;
        EXPECT_EQ(CountSet(array), c.to) << c.from << " -> " << c.to;
    }
}

TEST(BitArrayTest, BitsGainedByResizeComeInClear) {
    for (const int32_t to : {40, 64, 100}) {
        BitArray array = Filled(40);
        array.Resize(35);  // drops 35 to 39
        // Growing back to 40 stays in the same two words, so bits 35 to 39 would return as set if
        // shrinking or growing did not clear them.
        array.Resize(to);
        EXPECT_EQ(CountSet(array), 35) << to;
    }
    // SetAll also sets the unused high bits of the last word; they must not surface.
    BitArray array(33);
    array.Allocate();
    array.SetAll();
    // Grow adds to the count, 33 + 40 = 73, where Resize sets it. The first clear bit must then be
    // 33, the first one gained.
    array.Grow(40);
    EXPECT_EQ(array.GetBitCount(), 73);
    EXPECT_EQ(CountSet(array), 33);
    int32_t index = -1;
    ASSERT_TRUE(array.FindNext(&index, false, 0, false));
    EXPECT_EQ(index, 33);
}

TEST(BitArrayTest, ResizeAndGrowIgnoreNonPositiveCounts) {
    BitArray array = Filled(10);
    array.Resize(0);
    array.Resize(-3);
    // Would leave 0 bits, so it is ignored like the two calls before it. The next one leaves 10 -
    // 4 = 6 and is carried out.
    array.Grow(-10);
    EXPECT_EQ(array.GetBitCount(), 10);
    array.Grow(-4);
    EXPECT_EQ(array.GetBitCount(), 6);
    EXPECT_EQ(CountSet(array), 6);
}

TEST(BitArrayTest, FindNext) {
    BitArray array(70);
    array.Allocate();
    array.Set(5);
    array.Set(40);
    struct Case {
        bool wanted;
        int32_t start;
        bool wrap;
        bool found;
        int32_t index;
    };
    // The start bit itself is part of the search: from 5 the answer is 5, from 6 it is 40. A start
    // of 70, the bit count, finds nothing without wrap, and -1 with wrap finds 5. When nothing is
    // found the index is still -1.
    const Case cases[] = {
        {true, 0, false, true, 5},    {true, 5, false, true, 5},  {true, 6, false, true, 40},
        {true, 41, false, false, -1}, {true, 41, true, true, 5},  {true, 70, false, false, -1},
        {true, -1, true, true, 5},    {false, 5, false, true, 6}, {false, 69, false, true, 69},
    };
    for (const Case& c : cases) {
        int32_t index = -1;
        EXPECT_EQ(array.FindNext(&index, c.wanted, c.start, c.wrap), c.found) << c.start;
        EXPECT_EQ(index, c.index) << c.start;
    }

    // From the last bit of a full array with wrap, the first clear bit is found at the start.
    BitArray full = Filled(50);
    full.Reset(2);
    int32_t index = -1;
    // Bit 49 is set, so the search goes on from bit 0 and stops at 2. Once that bit is set too,
    // the search must end after one round.
    ASSERT_TRUE(full.FindNext(&index, false, 49, true));
    EXPECT_EQ(index, 2);
    full.Set(2);
    EXPECT_FALSE(full.FindNext(&index, false, 49, true));
}

TEST(BitArrayTest, OutOfRangeAndMissingWordsAreReportedAndRefused) {
    BitArray array(8);
    test::AssertRecorder rec;
    EXPECT_FALSE(array.Set(1));  // no words yet
    EXPECT_FALSE(array.AllSet());
    ASSERT_TRUE(array.Allocate());
    EXPECT_FALSE(array.Allocate());
    EXPECT_FALSE(array.Test(-1));
    EXPECT_FALSE(array.Set(8));
    EXPECT_FALSE(array.Reset(-1));
    array.SetValue(8, true);
    EXPECT_FALSE(array.Reallocate(0));
    BitArray negative(-5);
    EXPECT_EQ(negative.GetBitCount(), 0);
    // One report for each misuse: two calls without words, a second Allocate, four indexes out of
    // range, a Reallocate to 0 and a negative size. The single good Allocate adds none.
    EXPECT_EQ(rec.Count(), 9u);
    EXPECT_TRUE(rec.Raised("gen/BitArray"));
    EXPECT_EQ(CountSet(array), 0);
}

TEST(BitArrayTest, CopiesAndReallocation) {
    BitArray source(40);
    source.Allocate();
    source.Set(3);
    source.Set(39);
    BitArray copy(source);
    EXPECT_TRUE(copy.Test(3));
    EXPECT_TRUE(copy.Test(39));
    EXPECT_EQ(CountSet(copy), 2);

    BitArray unallocated(40);
    BitArray copyOfNothing(unallocated);
    // Copying an array without words gives another without words and does not allocate any.
    EXPECT_FALSE(copyOfNothing.IsAllocated());

    BitArray other(41);
    test::AssertRecorder rec;
    // 40 and 41 bits need the same two words, yet the copy is refused: the bit counts have to
    // agree, not just the word counts.
    EXPECT_FALSE(source.CopyTo(other));
    EXPECT_TRUE(rec.Raised("gen/BitArray"));

    ASSERT_TRUE(copy.Reallocate(100));
    // 100 bits need four words, since three hold only 96. Reallocate starts afresh, so bits 3 and
    // 39 are gone, where Resize would have kept them.
    EXPECT_EQ(copy.GetWordCount(), 4);
    EXPECT_EQ(CountSet(copy), 0);
}

// Words given back while every bit is clear read as cleared words through every reader, and
// come back at the first bit set.
TEST(BitArrayTest, WordsGivenBackReadAsClearedUntilABitIsSet) {
    BitArray kept = Filled(70);
    kept.Reset(5);
    kept.GiveBackIfClear();  // bits set: kept
    EXPECT_EQ(kept.GetWords() != nullptr && kept.Test(6), true);

    BitArray array(70);
    ASSERT_TRUE(array.Allocate());
    array.Set(69);
    array.ClearAll();
    // Every bit is clear, so the words may go. To a caller the array still looks allocated, with
    // three words that read as zero.
    array.GiveBackIfClear();
    EXPECT_TRUE(array.IsAllocated());
    EXPECT_EQ(array.GetWordCount(), 3);
    ASSERT_NE(array.GetWords(), nullptr);
    EXPECT_EQ(array.GetWords()[0] | array.GetWords()[1] | array.GetWords()[2], 0u);
    EXPECT_EQ(CountSet(array), 0);
    EXPECT_FALSE(array.AllSet());
    int32_t at = -1;
    EXPECT_FALSE(array.FindNext(&at, true, 0, true));
    EXPECT_TRUE(array.FindNext(&at, false, 68, false));
    EXPECT_EQ(at, 68);
    // Clearing a bit that is clear already succeeds and changes nothing a reader can see.
    EXPECT_TRUE(array.Reset(3));
    array.ClearAll();

    BitArray copy(array);  // a copy of cleared words is cleared words
    EXPECT_TRUE(copy.IsAllocated());
    EXPECT_EQ(CountSet(copy), 0);
    BitArray target = Filled(70);
    EXPECT_TRUE(array.CopyTo(target));
    EXPECT_EQ(CountSet(target), 0);

    {
        test::AssertRecorder rec;  // out of range is reported as before
        EXPECT_FALSE(array.Test(70));
        EXPECT_FALSE(array.Set(-1));
        EXPECT_EQ(rec.Count(), 2u);
    }
    // The first bit set needs real words again, and they must come in clear: only bit 64 is
    // counted afterwards.
    EXPECT_TRUE(array.Set(64));
    EXPECT_TRUE(array.Test(64));
    EXPECT_EQ(CountSet(array), 1);
    EXPECT_EQ(CountSet(copy), 0);  // the copy has words of its own when it needs them
    // Setting the copy's bits must not show in the array it was made from, which still has one bit
    // set.
    copy.SetAll();
    EXPECT_TRUE(copy.AllSet());
    EXPECT_EQ(CountSet(array), 1);
}

}  // namespace
