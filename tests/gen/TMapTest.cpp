// The generic hash map: buckets by the key's hash, earliest equal key found first, and the
// reports of a map used without buckets.
#include <gtest/gtest.h>

#include <string>

#include "cmn/util/AString.h"
#include "gen/tmap.h"
#include "tests/support/AssertRecorder.h"

namespace {

TEST(TMap, FindsTheEarliestEqualKeyAndFollowsTheComparisonSwitch) {
    TMap<AString, int32_t> map;
    // 2002 entries over 211 buckets make more than nine to a bucket on average, so lookups must
    // walk past other keys.
    ASSERT_TRUE(map.InitHashTable(211));
    EXPECT_EQ(map.GetBucketCount(), 211u);
    // Enough keys that buckets hold several entries each.
    for (int32_t i = 0; i < 2000; ++i) {
        ASSERT_TRUE(map.Insert(AString("key" + std::to_string(i)), i));
    }
    ASSERT_TRUE(map.Insert(AString("Key7"), -7));
    // An equal key is added, not replaced: 2000 plus Key7 plus the second key7 gives 2002.
    ASSERT_TRUE(map.Insert(AString("key7"), 7007));
    EXPECT_EQ(map.GetCount(), 2002);
    int32_t value = -1;
    EXPECT_TRUE(map.Lookup(AString("key1999"), &value));
    EXPECT_EQ(value, 1999);
    EXPECT_TRUE(map.Lookup(AString("key7"), &value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(map.Lookup(AString("KEY7"), &value) == false);
    // The switch is static, so other strings see it too until the reset. KEY7 now equals key7,
    // Key7 and the later key7; the first one inserted, with 7, wins.
    AString::SetCaseSensitive(false);
    EXPECT_TRUE(map.Lookup(AString("KEY7"), &value));
    AString::ResetSwitches();
    EXPECT_EQ(value, 7);
    // A failed lookup must leave the caller's value alone.
    value = 42;
    EXPECT_FALSE(map.Lookup(AString("absent"), &value));
    EXPECT_EQ(value, 42);

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.GetBucketCount(), 211u);
    EXPECT_FALSE(map.Lookup(AString("key1"), &value));
}

TEST(TMap, AMapWithoutBucketsReportsAndFindsNothing) {
    TMap<AString, int32_t> map;
    // The recorder must exist before the calls it counts, one report from Insert and one from
    // Lookup.
    test::AssertRecorder rec;
    EXPECT_FALSE(map.Insert(AString("a"), 1));
    int32_t value = 5;
    EXPECT_FALSE(map.Lookup(AString("a"), &value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(map.GetCount(), 0);
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.Reports()[0].source, "gen/tmap");
    EXPECT_EQ(rec.Reports()[1].source, "gen/tmap");
}

}  // namespace
