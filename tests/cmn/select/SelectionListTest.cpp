// The selection list keeps insertion order, an object entered twice holds two places, and
// removing takes the earliest place of the object first.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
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

// Seeded runs of adds, removals and pops, with and without owners, checked after every step
// against a plain list and owner table; enough removals to pack the taken entries away.
TEST(SelectionList, LongRunsAnswerAsAPlainListWithAnOwnerTable) {
    std::vector<std::unique_ptr<Line>> objects;
    for (int32_t i = 0; i < 40; ++i) {
        objects.push_back(std::make_unique<Line>(1, 0));
    }
    Line owner(1, 0);
    for (const uint32_t seed : {1u, 7u, 42u, 1234u}) {
        std::mt19937 random(seed);
        SelectionList list;
        std::list<DrawObj*> plain;
        std::multimap<const DrawObj*, DrawObj*> owners;
        for (int32_t step = 0; step < 3000; ++step) {
            DrawObj* object = objects[random() % objects.size()].get();
            const uint32_t what = random() % 10;
            const bool held = std::find(plain.begin(), plain.end(), object) != plain.end();
            if (what < 5 && !held && random() % 3 == 0) {
                list.AddUnheld(object);
                plain.push_back(object);
            } else if (what < 5) {
                const bool owned = random() % 4 == 0;
                list.Add(object, owned ? &owner : nullptr);
                plain.push_back(object);
                if (owned) {
                    owners.emplace(object, &owner);
                }
            } else if (what < 8) {
                const auto found = std::find(plain.begin(), plain.end(), object);
                ASSERT_EQ(list.Remove(object), found != plain.end()) << seed << " " << step;
                if (found != plain.end()) {
                    plain.erase(found);
                    if (const auto pair = owners.find(object); pair != owners.end()) {
                        owners.erase(pair);
                    }
                }
            } else if (what < 9) {
                DrawObj* popped = nullptr;
                DrawObj* poppedOwner = nullptr;
                ASSERT_EQ(list.PopFirst(popped, poppedOwner), !plain.empty());
                if (!plain.empty()) {
                    ASSERT_EQ(popped, plain.front());
                    const auto pair = owners.find(popped);
                    ASSERT_EQ(poppedOwner, pair != owners.end() ? pair->second : nullptr);
                    if (pair != owners.end()) {
                        owners.erase(pair);
                    }
                    plain.pop_front();
                }
            } else if (random() % 20 == 0) {
                list.Clear();
                plain.clear();
                owners.clear();
            }
            ASSERT_EQ(Order(list), std::vector<DrawObj*>(plain.begin(), plain.end()))
                << seed << " " << step;
            ASSERT_EQ(list.GetCount(), static_cast<int32_t>(plain.size()));
            ASSERT_EQ(list.First(), plain.empty() ? nullptr : plain.front());
            ASSERT_EQ(list.GetPairCount(), static_cast<int32_t>(owners.size()));
            if (list.IsKnownDistinct()) {
                std::vector<DrawObj*> sorted(plain.begin(), plain.end());
                std::sort(sorted.begin(), sorted.end());
                ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
                    << "an object held twice in a list known to hold each once, " << seed << " "
                    << step;
            }
            // Asked only now and then, so that removals also find places not yet looked up.
            if (step % 7 == 0) {
                ASSERT_EQ(list.Contains(object),
                          std::find(plain.begin(), plain.end(), object) != plain.end());
            }
        }
    }
}

// A walk reaches the objects added while it goes, as a walk of a linked list does.
TEST(SelectionList, AWalkReachesWhatIsAddedOnTheWay) {
    Line a(1, 0);
    Line b(1, 0);
    SelectionList list;
    list.Add(&a, nullptr);
    std::vector<DrawObj*> walked;
    for (DrawObj* object : list) {
        walked.push_back(object);
        if (walked.size() < 100) {
            list.Add(&b, nullptr);
        }
    }
    EXPECT_EQ(walked.size(), 100u);
    EXPECT_EQ(walked.front(), &a);
}

// The list knows it holds each object once while every add was vouched for or checked against
// the places; an add it cannot check makes it unsure until it is emptied.
TEST(SelectionList, KnowsWhenEachObjectIsHeldOnce) {
    Line a(1, 0);
    Line b(1, 0);
    Line c(1, 0);
    SelectionList list;
    EXPECT_TRUE(list.IsKnownDistinct());
    list.Add(&a, nullptr);
    EXPECT_TRUE(list.IsKnownDistinct()) << "the first object of an empty list";
    list.AddUnheld(&b);
    EXPECT_TRUE(list.IsKnownDistinct());
    ASSERT_TRUE(list.Contains(&a));
    list.Add(&c, nullptr);
    EXPECT_TRUE(list.IsKnownDistinct()) << "checked against the places, now kept";
    list.Add(&a, nullptr);
    EXPECT_FALSE(list.IsKnownDistinct()) << "held twice";
    list.Clear();
    EXPECT_TRUE(list.IsKnownDistinct());
    list.Add(&a, nullptr);
    list.Add(&b, nullptr);
    EXPECT_FALSE(list.IsKnownDistinct()) << "added without the places to check it against";
    ASSERT_TRUE(list.Remove(&a));
    ASSERT_TRUE(list.Remove(&b));
    EXPECT_TRUE(list.IsKnownDistinct()) << "emptied entry by entry";
}

// The prefetching walk visits what a plain walk visits, in order: taken entries passed over,
// entries added on the way reached, and it stops where the caller says.
TEST(SelectionList, AFetchingWalkVisitsWhatAPlainWalkVisits) {
    std::vector<std::unique_ptr<Line>> objects;
    for (int32_t i = 0; i < 30; ++i) {
        objects.push_back(std::make_unique<Line>(1, 0));
    }
    SelectionList list;
    for (const auto& object : objects) {
        list.Add(object.get(), nullptr);
    }
    for (const int32_t taken : {0, 1, 7, 8, 20, 29}) {
        ASSERT_TRUE(list.Remove(objects[static_cast<size_t>(taken)].get()));
    }
    const std::vector<DrawObj*> plain = Order(list);
    std::vector<DrawObj*> fetched;
    list.ForEachFetchingAhead([&](DrawObj* object) {
        fetched.push_back(object);
        return true;
    });
    EXPECT_EQ(fetched, plain);

    fetched.clear();
    list.ForEachFetchingAhead([&](DrawObj* object) {
        fetched.push_back(object);
        if (fetched.size() == 2) {
            list.Add(objects[0].get(), nullptr);
        }
        return true;
    });
    ASSERT_EQ(fetched.size(), plain.size() + 1);
    EXPECT_EQ(fetched.back(), objects[0].get());

    fetched.clear();
    list.ForEachFetchingAhead([&](DrawObj* object) {
        fetched.push_back(object);
        return fetched.size() < 3;
    });
    EXPECT_EQ(fetched, std::vector<DrawObj*>(plain.begin(), plain.begin() + 3));
}
