#include "cmn/util/MorvelArray.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cmn/util/MorvelSList.h"
#include "tests/support/AssertRecorder.h"

namespace {

struct Keyed {
    int key;
};

int CompareKeys(void* newItem, void* existing) {
    return static_cast<Keyed*>(newItem)->key - static_cast<Keyed*>(existing)->key;
}

std::vector<void*> Entries(const MorvelArray& array) {
    std::vector<void*> out;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        void* item = nullptr;
        EXPECT_TRUE(array.GetAt(i, &item));
        out.push_back(item);
    }
    return out;
}

class MorvelArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            array.Append(&v[i]);
        }
    }
    int v[8] = {};
    MorvelArray array;
};

TEST_F(MorvelArrayTest, HolesKeepIndicesAndInsertFillsThem) {
    EXPECT_EQ(array.RemoveAt(1, false), &v[1]);
    EXPECT_EQ(array.GetCount(), 4);
    EXPECT_EQ(array.FindHole(true), 1);
    EXPECT_TRUE(array.InsertAt(&v[5], 1));
    EXPECT_EQ(array.GetCount(), 4);
    EXPECT_EQ(Entries(array), (std::vector<void*>{&v[0], &v[5], &v[2], &v[3]}));
    EXPECT_EQ(array.FindHole(true), -1);

    // Inserting where no hole is shifts the later entries up.
    EXPECT_TRUE(array.InsertAt(&v[6], 1));
    EXPECT_EQ(Entries(array), (std::vector<void*>{&v[0], &v[6], &v[5], &v[2], &v[3]}));
}

TEST_F(MorvelArrayTest, FindHoleFromIndexOneNeverReportsIndexZero) {
    array.RemoveAt(0, false);
    EXPECT_EQ(array.FindHole(true), 0);
    EXPECT_EQ(array.FindHole(false), -1);
    array.RemoveAt(3, false);
    EXPECT_EQ(array.FindHole(false), 3);
    EXPECT_EQ(MorvelArray().FindHole(true), -1);
}

TEST_F(MorvelArrayTest, InsertOutsideTheEntriesIsRefused) {
    test::AssertRecorder rec;
    EXPECT_FALSE(array.InsertAt(&v[5], -1));
    EXPECT_FALSE(array.InsertAt(&v[5], 5));
    EXPECT_TRUE(rec.Raised("cmn/MorvArry"));
    EXPECT_EQ(array.GetCount(), 4);
    EXPECT_TRUE(array.InsertAt(&v[5], 4));
}

TEST_F(MorvelArrayTest, IndexOfTriesTheLastEntryFirst) {
    array.Append(&v[1]);  // v[1] now at 1 and at the end
    EXPECT_EQ(array.IndexOf(&v[1]), 4);
    EXPECT_EQ(array.IndexOf(&v[2]), 2);
    EXPECT_EQ(array.IndexOf(&v[7]), -1);
    EXPECT_EQ(MorvelArray().IndexOf(&v[0]), -1);
}

TEST_F(MorvelArrayTest, RemoveWithAndWithoutCompaction) {
    EXPECT_EQ(array.Remove(&v[1]), &v[1]);
    EXPECT_EQ(Entries(array), (std::vector<void*>{&v[0], &v[2], &v[3]}));
    EXPECT_EQ(array.Remove(&v[2], false), &v[2]);
    EXPECT_EQ(Entries(array), (std::vector<void*>{&v[0], nullptr, &v[3]}));
    EXPECT_EQ(array.Remove(&v[7]), nullptr);
    EXPECT_EQ(array.RemoveAt(3, true), nullptr);
    EXPECT_EQ(array.RemoveAt(-1, true), nullptr);
    EXPECT_EQ(array.Pop(), &v[3]);
    EXPECT_EQ(array.GetCount(), 2);
}

TEST_F(MorvelArrayTest, RemovingTheLastEntryAtTheCursorMovesTheCursorBack) {
    void* item = nullptr;
    ASSERT_TRUE(array.Last(&item));
    EXPECT_EQ(array.PopLast(), &v[3]);
    EXPECT_EQ(array.GetCursor(), 2);
    ASSERT_TRUE(array.Current(&item));
    EXPECT_EQ(item, &v[2]);

    MorvelArray single;
    single.Append(&v[0]);
    single.First(&item);
    single.PopLast();
    EXPECT_EQ(single.GetCursor(), 0);
}

TEST_F(MorvelArrayTest, TruncateKeepsUpToTheItemAndShrinksCapacity) {
    EXPECT_FALSE(array.Truncate(&v[7]));
    EXPECT_EQ(array.GetCount(), 4);
    EXPECT_TRUE(array.Truncate(&v[1]));
    EXPECT_EQ(Entries(array), (std::vector<void*>{&v[0], &v[1]}));
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_TRUE(array.Truncate(nullptr));
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_TRUE(array.Append(&v[4]));
}

TEST_F(MorvelArrayTest, WalkingAnswersHolesAsNullAndStopsAtTheEnds) {
    array.RemoveAt(1, false);
    void* item = &v[7];
    ASSERT_TRUE(array.First(&item));
    EXPECT_EQ(item, &v[0]);
    EXPECT_FALSE(array.Prev(&item));
    ASSERT_TRUE(array.Next(&item));
    EXPECT_EQ(item, nullptr);
    ASSERT_TRUE(array.Last(&item));
    EXPECT_EQ(item, &v[3]);
    EXPECT_FALSE(array.Next(&item));
    ASSERT_TRUE(array.Prev(&item));
    EXPECT_EQ(item, &v[2]);

    MorvelArray empty;
    for (auto step : {&MorvelArray::First, &MorvelArray::Next, &MorvelArray::Prev,
                      &MorvelArray::Last, &MorvelArray::Current}) {
        EXPECT_FALSE((empty.*step)(&item));
    }
}

TEST_F(MorvelArrayTest, InsertSortedPutsEqualItemsBehindAndSortIsStable) {
    Keyed k[6] = {{3}, {1}, {2}, {1}, {3}, {2}};
    MorvelArray sorted;
    int32_t index = -1;
    for (Keyed& item : k) {
        ASSERT_TRUE(sorted.InsertSorted(&item, CompareKeys, &index));
    }
    EXPECT_EQ(index, 3);  // the second 2 goes behind the first
    EXPECT_EQ(Entries(sorted), (std::vector<void*>{&k[1], &k[3], &k[2], &k[5], &k[0], &k[4]}));

    MorvelArray unsorted;
    for (Keyed& item : k) {
        unsorted.Append(&item);
    }
    unsorted.Sort(CompareKeys);
    EXPECT_TRUE(unsorted.IsEqual(sorted));

    Keyed more[2] = {{2}, {0}};
    MorvelArray extra;
    extra.Append(&more[0]);
    extra.Append(&more[1]);
    unsorted.AppendAllSorted(extra, CompareKeys);
    EXPECT_EQ(Entries(unsorted),
              (std::vector<void*>{&more[1], &k[1], &k[3], &k[2], &k[5], &more[0], &k[0], &k[4]}));
}

TEST(MorvelArrayScaleTest, SortOfManyItemsIsNotQuadratic) {
    constexpr int kCount = 300000;
    std::vector<Keyed> items(kCount);
    MorvelArray array;
    for (int i = 0; i < kCount; ++i) {
        items[i].key = (kCount - i) / 2;  // descending, with pairs of equal keys
        array.Append(&items[i]);
    }
    array.Sort(CompareKeys);
    void* previous = nullptr;
    for (int32_t i = 0; i < kCount; ++i) {
        void* item = nullptr;
        array.GetAt(i, &item);
        if (previous != nullptr) {
            const int a = static_cast<Keyed*>(previous)->key;
            const int b = static_cast<Keyed*>(item)->key;
            ASSERT_TRUE(a < b || (a == b && previous < item)) << i;
        }
        previous = item;
    }
}

TEST(MorvelArrayScaleTest, CapacityGrowsGeometricallyNotByTheFixedStep) {
    constexpr int kCount = 1000000;
    MorvelArray array(4);
    std::set<int32_t> capacities;
    for (intptr_t i = 1; i <= kCount; ++i) {
        ASSERT_TRUE(array.Append(reinterpret_cast<void*>(i)));
        capacities.insert(array.GetCapacity());
    }
    EXPECT_LT(capacities.size(), 60u);
    EXPECT_GE(array.GetCapacity(), kCount);
    void* item = nullptr;
    ASSERT_TRUE(array.GetAt(123456, &item));
    EXPECT_EQ(item, reinterpret_cast<void*>(123457));
    EXPECT_EQ(array.GetCount(), kCount);
}

TEST_F(MorvelArrayTest, CopiesTakeEntriesCursorAndCapacity) {
    void* item = nullptr;
    array.Next(&item);
    MorvelArray copy(array);
    EXPECT_TRUE(copy.IsEqual(array));
    EXPECT_EQ(copy.GetCursor(), 1);
    EXPECT_EQ(copy.GetCapacity(), array.GetCapacity());

    MorvelArray assigned;
    assigned.Assign(array);
    EXPECT_TRUE(assigned.IsEqual(array));

    test::AssertRecorder rec;
    EXPECT_FALSE(array.CopyTo(copy));  // target not empty
    assigned.Assign(array);            // neither
    EXPECT_TRUE(rec.Raised("cmn/MorvArry"));
    EXPECT_EQ(assigned.GetCount(), 4);
}

TEST_F(MorvelArrayTest, ConcatAndAppendAll) {
    MorvelArray other;
    other.Append(&v[5]);
    other.Append(nullptr);
    MorvelArray* joined = array.Concat(other);
    EXPECT_EQ(Entries(*joined), (std::vector<void*>{&v[0], &v[1], &v[2], &v[3], &v[5], nullptr}));
    EXPECT_EQ(array.GetCount(), 4);
    delete joined;

    array.AppendAll(array);  // appending itself doubles it once
    EXPECT_EQ(array.GetCount(), 8);
    void* item = nullptr;
    array.GetAt(7, &item);
    EXPECT_EQ(item, &v[3]);
}

TEST_F(MorvelArrayTest, IsEqualComparesPointersInOrder) {
    MorvelArray same;
    for (int i = 0; i < 4; ++i) {
        same.Append(&v[i]);
    }
    EXPECT_TRUE(array.IsEqual(same));
    same.RemoveAt(3, false);
    same.InsertAt(&v[7], 3);
    EXPECT_FALSE(array.IsEqual(same));

    MorvelSList list;
    test::AssertRecorder rec;
    EXPECT_FALSE(array.IsEqual(list));
    EXPECT_TRUE(rec.Raised("cmn/MorvArry"));
}

}  // namespace
