// Part references and designators taken apart and made.
#include <gtest/gtest.h>

#include "Sch/objects/PartRef.h"

TEST(PartRefTest, LabelsInDigitsAndLetters) {
    EXPECT_EQ(MakePartRef("U1", 2, false), "U1:2");
    EXPECT_EQ(MakePartRef("U1", 2, true), "U1:B");
    EXPECT_EQ(MakePartRef("U1", 27, true), "U1:AA");
    EXPECT_EQ(MakePartRef("U1", 0, false), "U1");
    std::string base;
    EXPECT_EQ(SplitPartRef("U1:AA", &base), 27);
    EXPECT_EQ(base, "U1");
    EXPECT_EQ(SplitPartRef("A:B:3", &base), 3);
    EXPECT_EQ(base, "A:B");
    EXPECT_EQ(SplitPartRef("R7", &base), 0);
    EXPECT_EQ(base, "R7");
    // A label that names no part, or one past the largest, names none.
    EXPECT_EQ(SplitPartRef("U1:9999", &base), 0);
    EXPECT_EQ(SplitPartRef("U1:x1", &base), 0);
}

TEST(PartRefTest, DesignatorsSplitIntoPrefixNumberAndPart) {
    RefDesParts parts;
    ASSERT_TRUE(SplitRefDes("IC12:3", parts));
    EXPECT_EQ(parts.prefix, "IC");
    EXPECT_EQ(parts.number, 12);
    EXPECT_EQ(parts.part, 3);
    EXPECT_FALSE(SplitRefDes("GND", parts));
    EXPECT_FALSE(SplitRefDes("R1234567890", parts));
    EXPECT_FALSE(SplitRefDes("", parts));
}
