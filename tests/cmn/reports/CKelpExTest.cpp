// The typed tree class: the empty-value placeholder, numbers as 32-bit texts with a defined
// result on overflow, booleans and date-times, system properties, child placement and the
// node name bound.
#include "cmn/reports/CKelpEx.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/ckelp/KelpTestHelpers.h"

namespace {

// One cursor serves each test. After SetUp it stands on "Node", so properties, parameters and
// children added through it belong to that node.
class CKelpExTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test works on a tree
        // that did not start or attach.
        ASSERT_TRUE(tree.bStartNewKelp());
        tree.vEnableDirtyBit(false);
        ASSERT_TRUE(tree.Attach(1u));
        tree.AddChildNode(true, "Node");
    }
    // A fresh property holding the raw texts, read back through the wrapper.
    void SetRaw(const char* name, std::initializer_list<const char*> values) {
        // The b-prefixed calls store the texts as given, without the conversions of AddPropVal.
        // Malformed values can only be set up this way.
        tree.bAddProp(name);
        for (const char* value : values) {
            tree.bAddPropVal(value);
        }
    }

    CKelpEx tree;
};

TEST_F(CKelpExTest, AnEmptyTextIsStoredAsThePlaceholder) {
    ASSERT_TRUE(tree.AddProp("p"));
    ASSERT_TRUE(tree.AddPropVal(""));
    // The stored text is "__", yet reading it as text gives "" back. Read as a number it fails and
    // sets the number to 0, so the old 5 does not survive.
    EXPECT_STREQ(tree.szFirstPropValNoIncr("p"), "__");
    std::string text = "x";
    EXPECT_TRUE(tree.FirstPropVal("p", text));
    EXPECT_EQ(text, "");
    int32_t number = 5;
    EXPECT_FALSE(tree.FirstPropVal("p", number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(tree.FirstPropVal("", text));
    EXPECT_FALSE(tree.FirstPropVal("missing", text));
}

TEST_F(CKelpExTest, UnsignedNumbersSurviveAsTheSignedTextOfTheirBits) {
    ASSERT_TRUE(tree.AddProp("u"));
    // 4294967295 has all 32 bits set, which as a signed number is -1. The unsigned read turns "-1"
    // back into the same bits.
    ASSERT_TRUE(tree.AddPropVal(4294967295u));
    ASSERT_TRUE(tree.AddPropVal(static_cast<int32_t>(-7)));
    EXPECT_STREQ(tree.szFirstPropValNoIncr("u"), "-1");
    uint32_t value = 0;
    ASSERT_TRUE(tree.FirstPropVal("u", value));
    EXPECT_EQ(value, 4294967295u);
    int32_t next = 0;
    ASSERT_TRUE(tree.NextPropVal(next));
    EXPECT_EQ(next, -7);
}

TEST_F(CKelpExTest, NumbersAreReadAsTheLeadingDecimalHeldAtTheEnds) {
    // "abc" has no digits and reads as 0 but still counts as a value read; leading blanks are
    // skipped. Numbers beyond 32 bits stop at INT32_MAX or INT32_MIN instead of wrapping.
    SetRaw("n", {"12abc", "abc", "  -3", "99999999999", "-99999999999"});
    int32_t value = 1;
    ASSERT_TRUE(tree.FirstPropVal("n", value));
    EXPECT_EQ(value, 12);
    const int32_t expected[] = {0, -3, INT32_MAX, INT32_MIN};
    for (const int32_t e : expected) {
        ASSERT_TRUE(tree.NextPropVal(value));
        EXPECT_EQ(value, e);
    }
    // Past the last value the read fails and the number becomes 0, so a caller that ignores the
    // result does not see INT32_MIN again.
    EXPECT_FALSE(tree.NextPropVal(value));
    EXPECT_EQ(value, 0);
}

TEST_F(CKelpExTest, BooleansAreTrueOrFalseInAnyCase) {
    SetRaw("b", {"TRUE", "yes", "False"});
    bool flag = false;
    ASSERT_TRUE(tree.FirstPropVal("b", flag));
    EXPECT_TRUE(flag);
    // "yes" is neither word: the read fails and the flag keeps its old value, unlike numbers,
    // which are set to 0. The walk still moves on, so the next call reads "False".
    EXPECT_FALSE(tree.NextPropVal(flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(tree.NextPropVal(flag));
    EXPECT_FALSE(flag);
}

TEST_F(CKelpExTest, DateTimesAreWrittenAndParsedInTheMonthForm) {
    CKelpDateTime when;
    when.year = 2006;
    when.month = 3;
    when.day = 5;
    when.hour = 14;
    when.minute = 7;
    when.second = 9;
    ASSERT_TRUE(tree.AddProp("d"));
    ASSERT_TRUE(tree.AddPropVal(when));
    EXPECT_STREQ(tree.szFirstPropValNoIncr("d"), "Mar 05, 2006 14:07:09");
    // The slash form puts the month first, so 3/5 is the fifth of March. February 30 fails the
    // calendar check and yields the zero date-time, and the walk goes on to a date without a time,
    // which is accepted.
    SetRaw("e", {"3/5/2006 14:07", "February 30, 2006", "Dec 31, 1999"});

    CKelpDateTime back;
    ASSERT_TRUE(tree.FirstPropVal("d", back));
    EXPECT_EQ(back, when);
    ASSERT_TRUE(tree.FirstPropVal("e", back));
    EXPECT_EQ(back.hour, 14);
    EXPECT_EQ(back.day, 5);
    EXPECT_FALSE(tree.NextPropVal(back));
    EXPECT_EQ(back, CKelpDateTime());
    ASSERT_TRUE(tree.NextPropVal(back));
    EXPECT_EQ(back.year, 1999);
    // After the last value: false and the zero date-time.
    back.year = 2000;
    EXPECT_FALSE(tree.NextPropVal(back));
    EXPECT_EQ(back, CKelpDateTime());
}

TEST_F(CKelpExTest, SystemPropertiesAreSkippedByTheUserWalk) {
    // Two leading underscores mark a system property; "_one" has a single one and belongs to the
    // user. System names stand both before and between the user's, so the first and the next call
    // must each skip.
    for (const char* name : {"__Url", "_one", "__x", "two"}) {
        tree.AddProp(name);
        tree.AddPropVal("v");
    }
    std::string name;
    ASSERT_TRUE(tree.FirstUserProp(name));
    EXPECT_EQ(name, "_one");
    ASSERT_TRUE(tree.NextUserProp(name));
    EXPECT_EQ(name, "two");
    EXPECT_FALSE(tree.NextUserProp(name));
    EXPECT_EQ(name, "");
}

TEST_F(CKelpExTest, ParametersReadAfterTheFirstWithTheirTypes) {
    ASSERT_TRUE(tree.AddParmVal("first"));
    ASSERT_TRUE(tree.AddParmVal(""));
    // A literal "__" is the same as the stored form of an empty text. That is why the number read
    // below fails on it, and that failed read still uses the parameter up.
    ASSERT_TRUE(tree.AddParmVal("__"));
    ASSERT_TRUE(tree.AddParmVal(true));
    ASSERT_TRUE(tree.AddParmVal(static_cast<int32_t>(42)));
    EXPECT_STREQ(tree.szFirstParm(), "first");
    std::string text = "x";
    ASSERT_TRUE(tree.NextParm(text));
    EXPECT_EQ(text, "");
    int32_t number = 3;
    EXPECT_FALSE(tree.NextParm(number));
    bool flag = false;
    ASSERT_TRUE(tree.NextParm(flag));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(tree.NextParm(number));
    EXPECT_EQ(number, 42);
    EXPECT_FALSE(tree.NextParm(text));
}

TEST_F(CKelpExTest, ChildrenGoAfterTheLastOrBeforeTheFirst) {
    // The copy is a second cursor on the same tree. It stays on "Node" while the child cursors
    // made from it move to the nodes they add; with one cursor for all, "b" would end up below
    // "a".
    CKelpEx parent(tree);
    for (const char* name : {"a", "b", "c"}) {
        CKelpEx child(parent);
        child.AddChildNode(true, name);
    }
    CKelpEx last(parent);
    last.AddChildNode(true, "d");
    EXPECT_STREQ(last.szNodeName(), "d");
    CKelpEx front(parent);
    // False places the child before the first one, true after the last. The integer 0 becomes the
    // node name "0".
    front.AddChildNode(false, static_cast<int32_t>(0));
    EXPECT_EQ(kelptest::OutlineNode(parent), "Node(){0() a() b() c() d()}");
}

TEST_F(CKelpExTest, NodeNamesOverTwoHundredFiftyCharactersAreNotAdded) {
    CKelpEx cursor(tree);
    // A refused name leaves the cursor where it was. 251 characters are too many for a child and
    // for a sibling alike, while 250 are accepted and the cursor moves to the new node.
    cursor.AddChildNode(true, std::string(251, 'n').c_str());
    EXPECT_STREQ(cursor.szNodeName(), "Node");
    cursor.AddSiblingNode(false, std::string(251, 'n').c_str());
    EXPECT_STREQ(cursor.szNodeName(), "Node");
    cursor.AddChildNode(true, std::string(250, 'n').c_str());
    EXPECT_EQ(std::string(cursor.szNodeName()), std::string(250, 'n'));
}

}  // namespace
