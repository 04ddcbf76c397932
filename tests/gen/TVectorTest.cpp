/*
 * Checks that a resize keeps the leading elements and zeroes a new one, and that a refused resize
 * reports and leaves the count as it was.
 */
#include "gen/tvector.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(TVectorTest, ResizeIsExactAndKeepsTheFirstElements) {
    tvector<int32_t> v;
    ASSERT_TRUE(v.Resize(3));
    v[0] = 7;
    v[1] = 8;
    v[2] = 9;
    ASSERT_TRUE(v.Resize(5));
    EXPECT_EQ(v.GetCount(), 5u);
    EXPECT_EQ(v[2], 9);
    EXPECT_EQ(v[4], 0);
    ASSERT_TRUE(v.Resize(2));
    EXPECT_EQ(v[1], 8);
    ASSERT_TRUE(v.Resize(0));
    EXPECT_EQ(v.data(), nullptr);
}

TEST(TVectorTest, CountsBeyondTwoGigabytesAreRefused) {
    tvector<int32_t> small;
    tvector<int64_t> wide;
    small.Resize(2);
    test::AssertRecorder rec;
    // 0x1FFFFF01 four-byte elements take 0x7FFFFC04 bytes and 0xFFFFF81 eight-byte ones
    // 0x7FFFFC08, so the refusal already starts slightly below 2^31 bytes.
    EXPECT_FALSE(small.Resize(0x1FFFFF01u));
    EXPECT_FALSE(wide.Resize(0xFFFFF81u));
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Raised("gen/tvector"));
    EXPECT_EQ(small.GetCount(), 2u);
}

}  // namespace
