// The selection list keeps insertion order, an object entered twice holds two places, and
// removing takes the earliest place of the object first.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/select/SelectionList.h"

namespace {

std::vector<DrawObj*> Order(const SelectionList& list) {
    return {list.begin(), list.end()};
}

TEST(SelectionList, AnObjectEnteredTwiceLeavesByItsEarliestPlace) {
    Line a(1, 0);
    Line b(1, 0);
    Line owner(1, 0);
    SelectionList list;
    list.Add(&a, nullptr);
    list.Add(&b, nullptr);
    list.Add(&a, &owner);
    EXPECT_EQ(Order(list), (std::vector<DrawObj*>{&a, &b, &a}));
    EXPECT_EQ(list.OwnerOf(&a), &owner);

    ASSERT_TRUE(list.Remove(&a));
    EXPECT_EQ(Order(list), (std::vector<DrawObj*>{&b, &a}));
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_FALSE(list.HasOwner(&a)) << "the owner entry goes with the first removal";

    list.Add(&b, nullptr);
    DrawObj* popped = nullptr;
    DrawObj* poppedOwner = nullptr;
    ASSERT_TRUE(list.PopFirst(popped, poppedOwner));
    EXPECT_EQ(popped, &b);
    EXPECT_TRUE(list.Contains(&b)) << "its later place is still held";
    ASSERT_TRUE(list.Remove(&b));
    EXPECT_EQ(Order(list), (std::vector<DrawObj*>{&a}));
    ASSERT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_FALSE(list.Remove(&a));
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
