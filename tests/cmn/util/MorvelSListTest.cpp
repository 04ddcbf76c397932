/*
 * Exercises a singly linked list of untyped pointers that keeps a head, a tail, a count and a
 * cursor for walking. The fixture starts most tests with the addresses of v[0] to v[2], and the
 * checks compare pointers, not the integers behind them. Changes at either end are followed by
 * appends or tail checks, since a stale tail would lose later items. A list must be emptied before
 * it is destroyed, or its destructor raises an assertion.
 */
#include "cmn/util/MorvelSList.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/util/MorvelArray.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Walks with the list's own cursor, so calling this moves it. A test that depends on the cursor
// must not call it midway.
std::vector<void*> Items(MorvelSList& list) {
    std::vector<void*> out;
    void* item = nullptr;
    for (bool ok = list.First(&item); ok; ok = list.Next(&item)) {
        out.push_back(item);
    }
    return out;
}

// Negative puts the new item before the existing one. The plain subtraction suits the small keys
// used here but could overflow for large ones.
int CompareInts(void* newItem, void* existing) {
    return *static_cast<int*>(newItem) - *static_cast<int*>(existing);
}

class MorvelSListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            list.Append(&v[i]);
        }
    }
    void TearDown() override { list.TruncateFrom(nullptr); }
    int v[6] = {0, 1, 2, 3, 4, 5};
    MorvelSList list;
};

TEST_F(MorvelSListTest, TruncateFromCutsTheTailAndTheHeadEmptiesTheList) {
    // An item that is not in the list cuts nothing. Null, by contrast, empties the list and
    // succeeds even when it is already empty.
    EXPECT_FALSE(list.TruncateFrom(&v[5]));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.TruncateFrom(&v[1]));
    EXPECT_EQ(Items(list), (std::vector<void*>{&v[0]}));
    EXPECT_EQ(list.GetTail()->item, &v[0]);
    // Lands behind v[0] only if the cut also moved the tail back.
    list.Append(&v[4]);
    EXPECT_EQ(Items(list), (std::vector<void*>{&v[0], &v[4]}));
    EXPECT_TRUE(list.TruncateFrom(&v[0]));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_TRUE(list.TruncateFrom(nullptr));
}

TEST_F(MorvelSListTest, RemoveAndPopKeepHeadTailAndCount) {
    EXPECT_EQ(list.Remove(&v[2]), &v[2]);  // the tail
    list.Append(&v[3]);
    EXPECT_EQ(Items(list), (std::vector<void*>{&v[0], &v[1], &v[3]}));
    EXPECT_EQ(list.Remove(&v[5]), nullptr);
    EXPECT_EQ(list.PopFirst(), &v[0]);
    EXPECT_EQ(list.Pop(), &v[1]);
    EXPECT_EQ(list.PopFirst(), &v[3]);
    EXPECT_EQ(list.PopFirst(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_TRUE(list.Append(&v[4]));
    EXPECT_EQ(Items(list), (std::vector<void*>{&v[4]}));
}

TEST_F(MorvelSListTest, InsertAtAndInsertSorted) {
    // With three items the valid positions are 0 to 3.
    EXPECT_FALSE(list.InsertAt(&v[5], 4));
    EXPECT_TRUE(list.InsertAt(&v[3], 0));
    EXPECT_TRUE(list.InsertAt(&v[4], 4));  // at the end: becomes the tail
    EXPECT_TRUE(list.InsertAt(&v[5], 2));
    EXPECT_EQ(Items(list), (std::vector<void*>{&v[3], &v[0], &v[5], &v[1], &v[2], &v[4]}));
    EXPECT_EQ(list.GetTail()->item, &v[4]);

    MorvelSList sorted;
    int keys[5] = {2, 1, 2, 0, 3};
    for (int& k : keys) {
        // Equal keys keep their order of arrival: keys[0] and keys[2] are both 2, and keys[0]
        // stays first.
        sorted.InsertSorted(&k, CompareInts);
    }
    EXPECT_EQ(Items(sorted),
              (std::vector<void*>{&keys[3], &keys[1], &keys[0], &keys[2], &keys[4]}));
    EXPECT_EQ(sorted.GetTail()->item, &keys[4]);
    sorted.TruncateFrom(nullptr);
}

TEST_F(MorvelSListTest, WalkingBothWaysAndUnlinkingTheCursor) {
    void* item = nullptr;
    ASSERT_TRUE(list.Last(&item));
    EXPECT_EQ(item, &v[2]);
    ASSERT_TRUE(list.Prev(&item));
    EXPECT_EQ(item, &v[1]);
    ASSERT_TRUE(list.Prev(&item));
    EXPECT_FALSE(list.Prev(&item));
    // The failed Prev left the cursor on the head, so this step brings it to v[1].
    list.Next(&item);
    list.Remove(&v[1]);  // the cursor's node
    EXPECT_FALSE(list.Current(&item));

    test::AssertRecorder rec;
    EXPECT_FALSE(list.First(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/MorvSlst"));
}

TEST_F(MorvelSListTest, FindPrevNodeAndUnlinkChecks) {
    MorvelSList::Node* head = list.GetHead();
    MorvelSList::Node* second = head->next;
    EXPECT_EQ(list.FindPrevNode(head), nullptr);
    EXPECT_EQ(list.FindPrevNode(second->next), second);

    test::AssertRecorder rec;
    // The node before second->next is second, not head, so nothing is unlinked and the count stays
    // 3.
    list.Unlink(second->next, head);  // the wrong previous node
    EXPECT_TRUE(rec.Raised("cmn/MorvSlst"));
    EXPECT_EQ(list.GetCount(), 3);
    // Null as the previous node is accepted even for a node that is not the head.
    list.Unlink(second->next, nullptr);
    EXPECT_EQ(list.GetTail(), second);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(MorvelSListTest, CopyToAndIsEqual) {
    MorvelSList copy;
    EXPECT_TRUE(list.CopyTo(copy));
    EXPECT_TRUE(list.IsEqual(copy));
    EXPECT_FALSE(list.CopyTo(copy));  // not empty
    copy.PopFirst();
    // Puts another item where the first one was, so the lengths match and only the contents
    // differ.
    copy.InsertAt(&v[5], 0);
    EXPECT_FALSE(list.IsEqual(copy));
    copy.TruncateFrom(nullptr);

    MorvelArray array;
    EXPECT_TRUE(list.CopyTo(array));
    EXPECT_EQ(array.GetCount(), 3);
    test::AssertRecorder rec;
    // The array holds the same three items, but IsEqual does not compare with this kind of
    // collection: it answers false and reports it.
    EXPECT_FALSE(list.IsEqual(array));
    EXPECT_TRUE(rec.Raised("cmn/MorvSlst"));
}

TEST(MorvelSListLifeTest, DestroyingAListThatStillHoldsNodesIsReported) {
    int a = 0;
    test::AssertRecorder rec;
    {
        // The inner block ends the list's life while the recorder is still there to catch the
        // destructor's report.
        MorvelSList list;
        list.Append(&a);
    }
    EXPECT_TRUE(rec.Raised("cmn/MorvSlst"));
}

}  // namespace
