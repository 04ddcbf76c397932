// Properties and property lists: identity, comparison by value, lookups, cloning and the
// differences between two lists; the arenas that short-lived lists are made in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyArena.h"
#include "cmn/attributes/PropertyList.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

constexpr int32_t kWidth = 18100;
constexpr int32_t kHeight = 18101;
constexpr int32_t kNamed = Property::kNamedPropertyId1;
constexpr int32_t kNamed2 = Property::kNamedPropertyId2;

std::unique_ptr<Property> Prop(int32_t id, const char* name, int32_t value) {
    return std::make_unique<Property>(id, AString(name), std::make_unique<PropertyValueInt>(value));
}
std::unique_ptr<Property> Bare(int32_t id, const char* name = "") {
    return std::make_unique<Property>(id, AString(name), nullptr);
}

TEST(Property, KeyIsTheIdAndForTheNamedIdsAlsoTheNameIgnoringCase) {
    struct Case {
        int32_t id1;
        const char* name1;
        int32_t id2;
        const char* name2;
        bool same;
    } cases[] = {
        {kNamed, "Value", kNamed, "VALUE", true},   {kNamed, "Value", kNamed, "Type", false},
        {kNamed2, "Value", kNamed, "Value", false}, {kWidth, "", kWidth, "", true},
        {kWidth, "", kHeight, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bare(c.id1, c.name1)->HasSameKey(*Bare(c.id2, c.name2)), c.same)
            << c.id1 << c.name1 << " " << c.id2 << c.name2;
    }
}

TEST(Property, ComparisonsFollowTheValuesAndTheirPresence) {
    struct Case {
        const char* what;
        std::unique_ptr<Property> a;
        std::unique_ptr<Property> b;
        // equal, not equal, less, greater, less or equal, greater or equal, matches
        const char* expected;
    };
    std::vector<Case> cases;
    cases.push_back({"values", Prop(kWidth, "", 3), Prop(kWidth, "", 5), "FTTFTFF"});
    cases.push_back({"equal values", Prop(kWidth, "", 5), Prop(kWidth, "", 5), "TFFFTTT"});
    cases.push_back({"neither value", Bare(kWidth), Bare(kWidth), "TFFFTTT"});
    cases.push_back({"only one value", Prop(kWidth, "", 5), Bare(kWidth), "FTFFFFF"});
    cases.push_back({"other keys", Prop(kWidth, "", 5), Prop(kHeight, "", 5), "FTFFFFF"});
    cases.push_back({"other names", Prop(kNamed, "a", 5), Prop(kNamed, "b", 5), "FTFFFFF"});
    // Values that cannot convert compare as nothing, and nothing is thrown past them.
    cases.push_back(
        {"mismatched values",
         std::make_unique<Property>(kWidth, AString(), std::make_unique<PropertyValueBool>(true)),
         std::make_unique<Property>(kWidth, AString(), std::make_unique<PropertyValueDateTime>(5)),
         "FTFFFFF"});
    for (const Case& c : cases) {
        std::string got;
        for (bool r :
             {c.a->IsEqual(*c.b), c.a->IsNotEqual(*c.b), c.a->IsLess(*c.b), c.a->IsGreater(*c.b),
              c.a->IsLessOrEqual(*c.b), c.a->IsGreaterOrEqual(*c.b), c.a->Matches(*c.b)}) {
            got += r ? 'T' : 'F';
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(c.a->NotMatches(*c.b), !c.a->Matches(*c.b)) << c.what;
    }
    // The other property's value is the pattern.
    Property subject(kWidth, AString(), std::make_unique<PropertyValueString>(AString("R12")));
    Property pattern(kWidth, AString(), std::make_unique<PropertyValueString>(AString("r1*")));
    EXPECT_TRUE(subject.Matches(pattern));
    EXPECT_FALSE(pattern.Matches(subject));
}

TEST(Property, NamesCloneAndOwnership) {
    test::ScopedResourceStrings res{{kWidth, "Width"}};
    EXPECT_EQ(Bare(kWidth)->GetName(), "Width");
    EXPECT_EQ(Bare(kNamed, "Value")->GetName(), "Value");

    auto original = Prop(kNamed2, "Tol", 4);
    original->SetFlag(0);
    std::unique_ptr<Property> copy = original->Clone();
    original->GetValue()->SetInt(9);
    EXPECT_EQ(copy->GetId(), kNamed2);
    EXPECT_EQ(copy->GetOwnName(), "Tol");
    EXPECT_EQ(copy->GetFlag(), 0);
    EXPECT_EQ(copy->GetValue()->GetInt(), 4);
    EXPECT_EQ(Bare(kWidth)->Clone()->GetValue(), nullptr);
    EXPECT_EQ(Bare(kWidth)->GetFlag(), 1);

    std::unique_ptr<PropertyValue> holder = std::make_unique<PropertyValueBool>(true);
    copy->SetValue(std::move(holder));
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(copy->GetValue()->GetType(), kPropertyTypeBool);

    test::AssertRecorder rec;
    Property misnamed(kWidth, AString("Stray"), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/Property"));
    EXPECT_EQ(misnamed.GetOwnName(), "Stray");
}

std::vector<std::string> Keys(const PropertyList& list) {
    std::vector<std::string> keys;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const Property* p = list.GetAt(i);
        keys.push_back(std::to_string(p->GetId()) + p->GetOwnName() +
                       (p->GetValue() != nullptr ? "=v" : ""));
    }
    return keys;
}

TEST(PropertyList, FindsByKeyByDisplayedNameAndById) {
    test::ScopedResourceStrings res{{kWidth, "Width"}, {kHeight, "Height"}};
    PropertyList list;
    list.Add(Prop(kWidth, "", 1));
    list.Add(Prop(kNamed2, "Height", 2));
    list.Add(Prop(kHeight, "", 3));
    EXPECT_EQ(list.FindByName(AString("WIDTH")), list.GetAt(0));
    // The named property's own name equals the displayed name of kHeight, and comes first.
    EXPECT_EQ(list.FindById(kHeight), list.GetAt(1));
    EXPECT_EQ(list.FindSameKey(*Bare(kHeight)), list.GetAt(2));
    EXPECT_EQ(list.FindSameKey(*Bare(kNamed2, "HEIGHT")), list.GetAt(1));
    EXPECT_EQ(list.FindByName(AString("Depth")), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    test::AssertRecorder rec;
    list.Add(nullptr);
    EXPECT_TRUE(rec.Raised("cmn/PropertyList"));
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(PropertyList, CloneCopiesEveryMemberInOrder) {
    EXPECT_EQ(PropertyList().Clone()->GetSize(), 0);
    PropertyList list;
    list.Add(Prop(kHeight, "", 1));
    list.Add(Bare(kNamed, "n"));
    list.Add(Prop(kWidth, "", 2));
    std::unique_ptr<PropertyList> copy = list.Clone();
    EXPECT_EQ(Keys(*copy), Keys(list));
    EXPECT_NE(copy->GetAt(0), list.GetAt(0));
    EXPECT_EQ(copy->GetAt(2)->GetValue()->GetInt(), 2);
}

TEST(PropertyList, CollectDifferencesListsEachDifferingKeyOnceWithoutValues) {
    PropertyList first;
    first.Add(Prop(kWidth, "", 1));
    first.Add(Prop(kHeight, "", 2));
    first.Add(Prop(kNamed, "Value", 7));
    first.Add(Prop(kHeight, "", 9));  // a repeated key is listed once
    first.Add(Prop(kNamed2, "Only", 1));
    PropertyList second;
    second.Add(Prop(kNamed, "VALUE", 7));
    second.Add(Prop(kHeight, "", 3));
    second.Add(Bare(kNamed, "Extra"));
    second.Add(Prop(kWidth, "", 1));
    second.Add(Prop(18300, "", 1));

    PropertyList diff;
    diff.CollectDifferences(first, second);
    EXPECT_EQ(Keys(diff), (std::vector<std::string>{"18101", "18202Only", "18201Extra", "18300"}));

    // A repeated key is matched against the first member of that key in the other list.
    PropertyList same;
    same.CollectDifferences(first, *first.Clone());
    EXPECT_EQ(Keys(same), (std::vector<std::string>{"18101"}));

    PropertyList equal;
    PropertyList a;
    PropertyList b;
    a.Add(Prop(kWidth, "", 1));
    b.Add(Prop(kWidth, "", 1));
    equal.CollectDifferences(a, b);
    EXPECT_EQ(equal.GetSize(), 0);

    // Two rows of one table: the same keys in the same order, compared place by place.
    PropertyList rowA;
    PropertyList rowB;
    for (PropertyList* row : {&rowA, &rowB}) {
        row->Add(Prop(kWidth, "", 1));
        row->Add(Prop(kNamed, "Value", row == &rowA ? 7 : 8));
        row->Add(Prop(kNamed2, "Only", 1));
    }
    PropertyList rows;
    rows.CollectDifferences(rowA, rowB);
    EXPECT_EQ(Keys(rows), (std::vector<std::string>{"18201Value"}));

    test::AssertRecorder rec;
    a.CollectDifferences(a, b);
    EXPECT_TRUE(rec.Raised("cmn/PropertyList"));
    EXPECT_EQ(a.GetSize(), 1);
}

// What is made while an arena is open comes from it and needs no free; what came from the
// heap goes back to the heap whenever it is deleted. A piece handed to the wrong side shows as
// a bad free or a leak under the sanitizers.
std::unique_ptr<PropertyList> ArenaRow(int32_t cells) {
    auto row = std::make_unique<PropertyList>();
    for (int32_t i = 0; i < cells; ++i) {
        row->Add(std::make_unique<Property>(
            kWidth, AString(),
            std::make_unique<PropertyValueString>(AString("R" + std::to_string(i)))));
    }
    return row;
}

TEST(PropertyArena, RowsMadeUnderAnArenaComeFromItAndKeepTheirCells) {
    PropertyArena arena;
    std::vector<std::unique_ptr<PropertyList>> rows;
    for (int32_t r = 0; r < 2000; ++r) {
        rows.push_back(ArenaRow(r % 9));
    }
    // Well past the first block: the arena has grown and every piece stayed intact.
    EXPECT_GT(arena.GetUsed(), size_t{64} << 10);
    for (int32_t r = 0; r < 2000; ++r) {
        ASSERT_EQ(rows[r]->GetSize(), r % 9);
        for (int32_t i = 0; i < rows[r]->GetSize(); ++i) {
            EXPECT_EQ(std::string(rows[r]->GetAt(i)->GetValue()->GetString()),
                      "R" + std::to_string(i));
        }
    }
    // Deleted out of the order they were made, as a sorted report writes them.
    for (size_t r = rows.size(); r-- > 0;) {
        rows[(r * 7) % rows.size()].reset();
    }
}

// The blocks of a closed arena serve the arenas after it, each block one arena's at a time: an
// arena nested in another, then the outer one growing from the blocks both the first and the
// nested one left, keep every row they made whole.
TEST(PropertyArena, AClosedArenasBlocksServeLaterArenasOneAtATime) {
    {
        PropertyArena first;
        std::vector<std::unique_ptr<PropertyList>> rows;
        for (int32_t r = 0; r < 4000; ++r) {
            rows.push_back(ArenaRow(r % 9));
        }
        ASSERT_GT(first.GetUsed(), size_t{256} << 10);
    }
    std::vector<std::unique_ptr<PropertyList>> outerRows;
    std::vector<std::unique_ptr<PropertyList>> innerRows;
    PropertyArena outer;
    {
        PropertyArena inner;
        for (int32_t r = 0; r < 4000; ++r) {
            innerRows.push_back(ArenaRow(r % 9));
        }
        for (int32_t r = 0; r < 4000; ++r) {
            ASSERT_EQ(innerRows[r]->GetSize(), r % 9);
            for (int32_t i = 0; i < innerRows[r]->GetSize(); ++i) {
                ASSERT_EQ(std::string(innerRows[r]->GetAt(i)->GetValue()->GetString()),
                          "R" + std::to_string(i));
            }
        }
        innerRows.clear();
    }
    // The inner arena's blocks are spare again; the outer one takes them while it grows.
    for (int32_t r = 0; r < 8000; ++r) {
        outerRows.push_back(ArenaRow(r % 7));
    }
    for (int32_t r = 0; r < 8000; ++r) {
        ASSERT_EQ(outerRows[r]->GetSize(), r % 7);
        for (int32_t i = 0; i < outerRows[r]->GetSize(); ++i) {
            ASSERT_EQ(std::string(outerRows[r]->GetAt(i)->GetValue()->GetString()),
                      "R" + std::to_string(i));
        }
    }
    outerRows.clear();
}

TEST(PropertyArena, HeapPiecesGoBackToTheHeapWhileArenasAreOpen) {
    auto before = ArenaRow(3);
    PropertyArena outer;
    auto fromOuter = ArenaRow(2);
    const size_t outerUsed = outer.GetUsed();
    {
        PropertyArena inner;
        auto fromInner = ArenaRow(2);
        EXPECT_EQ(outer.GetUsed(), outerUsed);
        EXPECT_GT(inner.GetUsed(), size_t{0});
        // A heap list, an outer arena's list and the inner arena's own all go while the inner
        // one is open.
        before.reset();
        fromOuter.reset();
        fromInner.reset();
    }
    // The outer arena is the innermost again.
    auto later = ArenaRow(1);
    EXPECT_GT(outer.GetUsed(), outerUsed);
}

TEST(PropertyArena, PiecesAreAlignedApartAndLargeOnesComeFromTheHeap) {
    PropertyArena arena;
    std::vector<std::pair<void*, size_t>> pieces;
    for (size_t size : {1, 7, 8, 13, 40, 64, 3}) {
        void* piece = PropertyArena::Allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % PropertyArena::kAlignment, 0u);
        std::memset(piece, static_cast<int>(size), size);
        pieces.emplace_back(piece, size);
    }
    for (const auto& [piece, size] : pieces) {
        const auto* bytes = static_cast<const unsigned char*>(piece);
        for (size_t i = 0; i < size; ++i) {
            ASSERT_EQ(bytes[i], size) << size;
        }
        PropertyArena::Release(piece, size);
    }
    const size_t used = arena.GetUsed();
    constexpr size_t kLarge = size_t{1} << 20;
    void* large = PropertyArena::Allocate(kLarge);
    std::memset(large, 1, kLarge);
    EXPECT_EQ(arena.GetUsed(), used);
    PropertyArena::Release(large, kLarge);
}

}  // namespace

TEST(PropertyArena, ARowOutlivingItsArenaIsReportedAndStaysWhole) {
    std::unique_ptr<PropertyList> kept;
    test::AssertRecorder recorder;
    {
        PropertyArena arena;
        kept = ArenaRow(3);
        auto gone = ArenaRow(2);
    }
    // The arena reports the row still in use and keeps its blocks rather than freeing them.
    EXPECT_TRUE(recorder.Raised("cmn/PropertyList"));
    ASSERT_EQ(kept->GetSize(), 3);
    EXPECT_EQ(std::string(kept->GetAt(2)->GetValue()->GetString()), "R2");
    // Deleting it later, with no arena open, hands nothing to the heap that the heap never gave.
    kept.reset();
    // An arena whose pieces are all gone by its close reports nothing.
    recorder.Clear();
    {
        PropertyArena arena;
        auto row = ArenaRow(4);
    }
    EXPECT_EQ(recorder.Count(), 0u);
}
