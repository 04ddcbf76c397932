#include "cmn/database/ConnectionLinks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int slots[40];

void* Item(int i) {
    return &slots[i];
}

std::vector<void*> Contents(const ConnectionLinks& links) {
    std::vector<void*> out;
    for (int32_t i = 0; i < links.GetCount(); ++i) {
        void* item = nullptr;
        EXPECT_TRUE(links.GetAt(i, &item));
        out.push_back(item);
    }
    return out;
}

// Lists crossing the in-place size, and the length past which the count moves into the
// buffer, both ways keep their order and count, whatever is removed.
TEST(ConnectionLinksTest, KeepsOrderAcrossGrowthAndShrinking) {
    for (const int size : {1, 3, 4, 7, 10, 11, 12, 25}) {
        for (int removed = 0; removed < size; ++removed) {
            ConnectionLinks links;
            std::vector<void*> expected;
            for (int i = 0; i < size; ++i) {
                ASSERT_TRUE(links.Append(Item(i)));
                expected.push_back(Item(i));
            }
            ASSERT_EQ(Contents(links), expected) << size;
            EXPECT_EQ(links.Remove(Item(removed)), Item(removed));
            expected.erase(expected.begin() + removed);
            EXPECT_EQ(Contents(links), expected) << size << " without " << removed;
            // Appending after a shrink lands behind the survivors.
            ASSERT_TRUE(links.Append(Item(39)));
            expected.push_back(Item(39));
            EXPECT_EQ(Contents(links), expected) << size << " without " << removed;
        }
    }
}

// Shrinking a long list leaves its buffer as it was; growing it again, past the room it had
// and back across the in-place size, must keep every entry (ASan sees an overrun).
TEST(ConnectionLinksTest, ShrinkingAndRegrowingKeepsEveryEntry) {
    ConnectionLinks links;
    std::vector<void*> expected;
    auto append = [&](int n) {
        for (int i = 0; i < n; ++i) {
            void* item = Item(static_cast<int>(expected.size() * 7 % 40));
            ASSERT_TRUE(links.Append(item));
            expected.push_back(item);
        }
    };
    auto removeFrontAndBack = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const bool front = i % 2 == 0;
            void* item = front ? expected.front() : expected.back();
            // Remove takes the last equal entry first, as IndexOf finds it.
            const int32_t at = links.IndexOf(item);
            ASSERT_GE(at, 0);
            EXPECT_EQ(links.Remove(item), item);
            expected.erase(expected.begin() + at);
        }
    };
    append(30);
    removeFrontAndBack(26);
    EXPECT_EQ(Contents(links), expected);
    append(12);
    EXPECT_EQ(Contents(links), expected);
    removeFrontAndBack(14);
    EXPECT_EQ(Contents(links), expected);
    append(40);
    EXPECT_EQ(Contents(links), expected);
}

TEST(ConnectionLinksTest, FindsDuplicatesLastFirstThenFromTheFront) {
    ConnectionLinks links;
    for (const int i : {1, 2, 1, 3, 1}) {
        links.Append(Item(i));
    }
    EXPECT_EQ(links.IndexOf(Item(1)), 4);
    EXPECT_EQ(links.IndexOf(Item(3)), 3);
    links.Remove(Item(1));
    EXPECT_EQ(links.IndexOf(Item(1)), 0);
    links.Remove(Item(1));
    EXPECT_EQ(Contents(links), (std::vector<void*>{Item(2), Item(1), Item(3)}));
}

TEST(ConnectionLinksTest, RefusesAbsentItemsAndOutOfRangeIndices) {
    ConnectionLinks links;
    EXPECT_EQ(links.IndexOf(Item(0)), -1);
    EXPECT_EQ(links.Remove(Item(0)), nullptr);
    links.Append(Item(0));
    EXPECT_EQ(links.Remove(Item(1)), nullptr);
    void* out = Item(5);
    EXPECT_FALSE(links.GetAt(1, &out));
    EXPECT_FALSE(links.GetAt(-1, &out));
    EXPECT_EQ(out, Item(5));
    EXPECT_FALSE(links.GetAt(0, nullptr));
    EXPECT_EQ(links.GetCount(), 1);
    // The low bits of the slots hold the count: an item that is not four-aligned is refused.
    EXPECT_FALSE(links.Append(reinterpret_cast<char*>(Item(2)) + 1));
    EXPECT_EQ(Contents(links), std::vector<void*>{Item(0)});
}

// The count read back at every length on the way up and down, in place, coded in the slots
// and kept in the buffer.
TEST(ConnectionLinksTest, CountsEveryLengthUpAndDown) {
    ConnectionLinks links;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(links.GetCount(), i);
        ASSERT_TRUE(links.Append(Item(i)));
        EXPECT_EQ(links.IndexOf(Item(i)), i);
    }
    for (int i = 30; i > 0; --i) {
        EXPECT_EQ(links.GetCount(), i);
        EXPECT_EQ(links.Remove(Item(i - 1)), Item(i - 1));
        EXPECT_EQ(links.IndexOf(Item(i - 1)), -1);
    }
    EXPECT_EQ(links.GetCount(), 0);
}

}  // namespace
