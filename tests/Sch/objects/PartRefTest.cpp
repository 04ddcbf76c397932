// Part references and designators taken apart and made.
#include <gtest/gtest.h>

#include "Sch/objects/PartRef.h"
#include "cmn/util/MorvelLibNames.h"

// Builds part references from a base and a part number, then takes them apart again, so each
// direction checks the other. SplitPartRef returns the part number and leaves the base in its out
// argument, giving 0 and the whole name when no valid part follows. The designator calls split the
// base further into prefix and number. Letters count A to Z and then AA, so 27 is 26 + 1 and reads
// "AA".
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
    // Ten digits are refused, while the nine of R999999999 further down are still accepted.
    EXPECT_FALSE(SplitRefDes("R1234567890", parts));
    EXPECT_FALSE(SplitRefDes("", parts));
}

TEST(PartRefTest, LibraryFormsOfPartNamesAndDesignators) {
    std::string base;
    EXPECT_EQ(SplitPartRef("U1:2:B", &base), 2);
    EXPECT_EQ(base, "U1:2");
    // A colon in the first place only is no part suffix.
    EXPECT_EQ(SplitPartRef(":X", &base), 0);
    EXPECT_EQ(base, ":X");

    EXPECT_EQ(MakePartRef(" U1\t", 27, 30, true), "U1:AA");
    EXPECT_EQ(MakePartRef("U1", 0, 30, true), "U1");
    // A limit of 5 leaves four characters of the base, and the suffix is not counted in it:
    // "LONG:2" has six.
    EXPECT_EQ(MakePartRef("LONGNAME", 2, 5, false), "LONG:2");
    // Three letters end at ZZZ; beyond it the part keeps its number in digits.
    EXPECT_EQ(FormatPartDesignator(18278, true), "ZZZ");
    EXPECT_EQ(FormatPartDesignator(18279, true), "18279");
    EXPECT_EQ(MakePartRef("U1", 20000, 30, true), "U1:20000");
    EXPECT_EQ(MakeRefDes(" IC ", 12, 3, 30, true), "IC12:C");
    EXPECT_EQ(MakeRefDes("IC", 0, 0, 30, false), "IC");

    struct Case {
        const char* name;
        bool parsed;
        const char* prefix;
        int32_t number;
        int32_t part;
    };
    const Case cases[] = {
        {"IC12:3", true, "IC", 12, 3},
        {"R", true, "R", 0, 0},
        {"U7:B", true, "U", 7, 2},
        {"R999999999", true, "R", 999999999, 0},
        {"R1234567890", false, "", 0, 0},
        {"VERYLONGPREFIX1", true, "VERY", 1, 0},
    };
    for (const Case& c : cases) {
        std::string prefix;
        // Starting at -1 shows that "R" has 0 written to both numbers, not merely left there.
        int32_t number = -1;
        int32_t part = -1;
        ASSERT_EQ(ParseRefDes(c.name, prefix, 5, number, part), c.parsed) << c.name;
        if (c.parsed) {
            EXPECT_EQ(prefix, c.prefix) << c.name;
            EXPECT_EQ(number, c.number) << c.name;
            EXPECT_EQ(part, c.part) << c.name;
        }
    }
}
