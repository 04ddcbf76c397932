#include "Pcb/objects/PadName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Names share table slots: renaming, clearing or dropping one holder must leave the others'
// texts as they were, and a slot given up and taken again must not show through.
TEST(PadNameTest, HoldersOfOneTextKeepItWhateverTheOthersDo) {
    auto a = std::make_unique<PadName>();
    *a = "A1";
    PadName b(*a);
    PadName c;
    c = b;
    EXPECT_TRUE(*a == b);
    *a = "B7";
    EXPECT_EQ(std::string(b), "A1");
    EXPECT_EQ(std::string(c.c_str()), "A1");
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(std::string(c), "A1");
    a.reset();
    c = "";
    // Both A1 and B7 are free now; new texts take their slots.
    std::vector<PadName> names(3);
    names[0] = "X";
    names[1] = "Y2";
    names[2] = names[0].c_str();
    EXPECT_EQ(std::string(names[0]), "X");
    EXPECT_EQ(std::string(names[1]), "Y2");
    EXPECT_TRUE(names[2] == names[0]);
    EXPECT_FALSE(names[1] == names[0]);
    EXPECT_TRUE(names[1] == "Y2");
    names[1] = names[1].c_str();
    EXPECT_EQ(std::string(names[1]), "Y2");
}

TEST(PadNameTest, TextsAreCutToTheCapacityAndNullIsEmpty) {
    PadName name;
    const std::string longest(PadName::kCapacity, 'N');
    name = (longest + "XYZ").c_str();
    EXPECT_EQ(std::string(name), longest);
    EXPECT_EQ(name.size(), PadName::kCapacity);
    name = static_cast<const char*>(nullptr);
    EXPECT_TRUE(name.empty());
    EXPECT_STREQ(name.c_str(), "");
}

}  // namespace
