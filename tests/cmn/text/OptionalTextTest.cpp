// The one-word optional text: none, inline and heap forms, copies and moves, and reassignment
// between the forms.
#include "cmn/text/OptionalText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

TEST(OptionalTextTest, NoneReadsAsEmptyWithoutValue) {
    OptionalText text;
    EXPECT_FALSE(text.has_value());
    EXPECT_FALSE(text);
    EXPECT_EQ(text.size(), 0u);
    EXPECT_STREQ(text.c_str(), "");
}

// Lengths on both sides of the inline limit keep their characters and terminator.
TEST(OptionalTextTest, HoldsStringsOfEveryLength) {
    for (const std::string& value :
         {std::string(), std::string("1"), std::string("VCC"), std::string("ABCDEF"),
          std::string("ABCDEFG"), std::string("a text far longer than one word"),
          std::string(1999, 'x')}) {
        OptionalText text;
        text = value;
        ASSERT_TRUE(text.has_value()) << value;
        EXPECT_EQ(text.size(), value.size());
        EXPECT_EQ(*text, value);
        EXPECT_EQ(std::strlen(text.c_str()), value.size());
        EXPECT_EQ(text.empty(), value.empty());
    }
}

TEST(OptionalTextTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    for (const char* value : {"R1", "a designator longer than six"}) {
        OptionalText original;
        original = value;
        OptionalText copy(original);
        original = "other";
        EXPECT_EQ(*copy, value);
        OptionalText assigned;
        assigned = copy;
        copy.reset();
        EXPECT_FALSE(copy.has_value());
        EXPECT_EQ(*assigned, value);
        OptionalText moved(std::move(assigned));
        EXPECT_FALSE(assigned.has_value());
        EXPECT_EQ(*moved, value);
    }
}

// Each form replaces the other; a text set from its own characters keeps them.
TEST(OptionalTextTest, ReassignsBetweenFormsAndFromItself) {
    OptionalText text;
    text = "short";
    text = "now longer than a word";
    EXPECT_EQ(*text, "now longer than a word");
    text = *text;
    EXPECT_EQ(*text, "now longer than a word");
    text = "tiny";
    EXPECT_EQ(*text, "tiny");
    EXPECT_EQ(text->find('n'), 2u);
    EXPECT_EQ(text->find_first_of("xy"), 3u);
    text = "";
    EXPECT_TRUE(text.has_value());
    EXPECT_TRUE(text.empty());
}

}  // namespace
