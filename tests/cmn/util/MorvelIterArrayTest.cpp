#include "cmn/util/MorvelIterArray.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(MorvelIterArrayTest, WalksWithItsOwnCursorAndStopsAtTheEnds) {
    int v[3] = {};
    MorvelArray array;
    array.Append(&v[0]);
    array.Append(&v[1]);
    array.Append(&v[2]);
    array.RemoveAt(1, false);

    MorvelIterArray iter(&array);
    void* item = &v[2];
    ASSERT_TRUE(iter.First(&item));
    EXPECT_EQ(item, &v[0]);
    EXPECT_FALSE(iter.Prev(&item));
    ASSERT_TRUE(iter.Next(&item));
    EXPECT_EQ(item, nullptr);  // the hole
    ASSERT_TRUE(iter.Next(&item));
    EXPECT_EQ(item, &v[2]);
    EXPECT_FALSE(iter.Next(&item));
    EXPECT_EQ(item, &v[2]);
    ASSERT_TRUE(iter.Last(&item));
    ASSERT_TRUE(iter.Current(&item));
    EXPECT_EQ(item, &v[2]);
    EXPECT_EQ(array.GetCursor(), 0);  // the array's own cursor is untouched

    // Removing under the cursor leaves it past the end, without reading outside.
    array.PopLast();
    array.PopLast();
    EXPECT_FALSE(iter.Current(&item));
    EXPECT_FALSE(iter.Next(&item));
}

TEST(MorvelIterArrayTest, EmptyOrMissingArrayLeavesTheOutputAlone) {
    int sentinel = 0;
    MorvelArray empty;
    for (const MorvelArray* array : std::initializer_list<const MorvelArray*>{&empty, nullptr}) {
        MorvelIterArray iter(array);
        void* item = &sentinel;
        EXPECT_FALSE(iter.First(&item));
        EXPECT_FALSE(iter.Last(&item));
        EXPECT_FALSE(iter.Current(&item));
        EXPECT_FALSE(iter.Next(&item));
        EXPECT_EQ(item, &sentinel);
    }
    test::AssertRecorder rec;
    MorvelIterArray iter(&empty);
    EXPECT_FALSE(iter.First(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/IterArry"));
}

}  // namespace
