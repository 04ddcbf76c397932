// The name dictionary: ids handed out for new names, kept for known ones, found in any case
// when stored upper-cased, and cleared with the counter kept.
#include "cmn/rules/NameIdMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameIdMapTest, KnownNamesKeepTheirIdAndTakenIdsGiveTheNextFreeOne) {
    NameIdMap map;
    EXPECT_EQ(map.Add("", true, 5), 0);
    EXPECT_EQ(map.Add("pad", true, 5), 5);
    // Known, in another case: the first id stays.
    EXPECT_EQ(map.Add("PAD", true, 9), 5);
    // Wanted id taken, or none wanted: the counter moves past the ids in use.
    EXPECT_EQ(map.Add("VIA", false, 5), 1);
    EXPECT_EQ(map.Add("ARC", false, 0), 2);
    EXPECT_EQ(map.Add("LINE", false, 3), 3);
    EXPECT_EQ(map.Add("TEXT", false, 0), 4);
    EXPECT_EQ(map.Add("POLY", false, 0), 6);
    EXPECT_EQ(map.GetCount(), 6);

    int32_t id = -1;
    char lower[] = "pad";
    EXPECT_TRUE(map.FindId(lower, &id, true));
    EXPECT_EQ(id, 5);
    EXPECT_STREQ(lower, "PAD");
    char other[] = "pad";
    id = -1;
    EXPECT_FALSE(map.FindId(other, &id, false));
    EXPECT_EQ(id, -1);

    map.Clear();
    EXPECT_FALSE(map.FindId(std::string_view("PAD"), &id));
    EXPECT_EQ(map.Add("NET", false, 0), 7);
}

TEST(NameIdMapTest, ManyNamesAreFound) {
    NameIdMap map;
    for (int32_t i = 0; i < 5000; ++i) {
        ASSERT_EQ(map.Add(("N" + std::to_string(i)).c_str(), false, 1000 + i), 1000 + i);
    }
    for (int32_t i = 0; i < 5000; ++i) {
        int32_t id = 0;
        ASSERT_TRUE(map.FindId("N" + std::to_string(i), &id));
        EXPECT_EQ(id, 1000 + i);
    }
}

}  // namespace
