// The attribute registry: name lookups ignoring case, category listings in byte order, the
// value type names, and the sorted name lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Checks the attribute registry, the global table that maps names to ids, value types and
// categories, together with the sorted string lists its listings are returned in. Names are read
// from the resource strings when the registry is initialised, so each test sets its strings first,
// then initialises, and clears at the end. Listings are turned into plain vectors here for
// comparison, and the list's items must be freed separately.
std::vector<std::string> Items(MorvelSList& list) {
    std::vector<std::string> items;
    for (const char* item = FirstItem(list); item != nullptr; item = NextItem(list)) {
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> Names(int32_t first, int32_t last) {
    std::vector<std::string> names;
    // Both ends are included. The ids used have five digits each, so counting upwards also gives
    // the byte order the listings are expected in.
    for (int32_t id = first; id <= last; ++id) {
        names.push_back("n" + std::to_string(id));
    }
    return names;
}

// Every registered id is named "n<id>"; three type names are real words.
class AttrRegTest : public testing::Test {
protected:
    AttrRegTest() : res_{{20668, "Text"}, {20628, "Integer"}, {20637, "Code12"}} {
        for (int32_t id = 14500; id <= 14760; ++id) {
            res_.Module().SetString(static_cast<uint32_t>(id), "n" + std::to_string(id));
        }
        res_.Module().SetString(2139, "n2139");
        for (uint32_t id = 20627; id <= 20678; ++id) {
            // The three real words were set by the initialiser above and must not be overwritten
            // here.
            if (id != 20668 && id != 20628 && id != 20637) {
                res_.Module().SetString(id, "t" + std::to_string(id));
            }
        }
        res_.Module().SetString(10590, "t10590");
        // This comes last because the registry takes its names from the strings present at this
        // moment.
        InitAttributeRegistry();
    }
    ~AttrRegTest() override {
        ClearAttributeRegistry();
        // The list's strings are allocated for it and are released by this call.
        FreeItems(list_);
    }

    test::ScopedResourceStrings res_;
    MorvelSList list_;
};

TEST_F(AttrRegTest, LooksNamesUpIgnoringCaseWithDefaultsForUnknownNames) {
    EXPECT_EQ(GetAttributeId(AString("n14540")), 14540);
    EXPECT_EQ(GetAttributeId(AString("N14540")), 14540);
    // The type belongs to the registered name; an unknown name gets 53 instead, as "Colour" shows
    // below.
    EXPECT_EQ(GetAttributeValueType(AString("N14540")), 41);
    EXPECT_EQ(GetAttributeId(AString("n2139")), 2139);
    EXPECT_EQ(GetAttributeValueType(AString("n14734")), 13);
    EXPECT_EQ(GetAttributeId(AString("")), 14525);
    EXPECT_EQ(GetAttributeId(AString("Colour")), 14525);
    EXPECT_EQ(GetAttributeValueType(AString("Colour")), 53);
    // The user-defined id is not registered.
    EXPECT_EQ(GetAttributeId(AString("n14525")), 14525);
    // Lookups leave the comparison switch as it was.
    EXPECT_TRUE(AString::IsCaseSensitive());
}

TEST_F(AttrRegTest, ANameRegisteredTwiceFindsItsEarliestRegistration) {
    // Changing a string does not touch a registry already filled, so it is cleared and initialised
    // again. Ids 14540 and 14652 then share one name, and the lookup has to settle on 14540.
    ClearAttributeRegistry();
    res_.Module().SetString(14652, "n14540");
    InitAttributeRegistry();
    EXPECT_EQ(GetAttributeId(AString("N14540")), 14540);
    EXPECT_EQ(GetAttributeValueType(AString("N14540")), 41);
}

TEST_F(AttrRegTest, ListsACategoryOnceEachInByteOrder) {
    // Ten ids from 14526 to 14535 and the separate 14537 make 11.
    EXPECT_EQ(ListAttributeNames(1, list_), 11);
    std::vector<std::string> expected = Names(14526, 14535);
    expected.push_back("n14537");
    EXPECT_EQ(Items(list_), expected);

    // The same list is passed again and ends up with these 22 names alone, so a listing drops what
    // the list held before.
    EXPECT_EQ(ListAttributeNames(9, list_), 22);
    EXPECT_EQ(Items(list_), Names(14739, 14760));

    // Category 12 can be listed when asked for by number; only the listing of all categories
    // passes it over.
    EXPECT_EQ(ListAttributeNames(12, list_), 6);

    // All categories: each name once, category 12 left out.
    const int32_t count = ListAttributeNames(0, list_);
    const std::vector<std::string> all = Items(list_);
    EXPECT_EQ(count, static_cast<int32_t>(all.size()));
    EXPECT_EQ(count, 149);
    for (size_t i = 1; i < all.size(); ++i) {
        // A strict "less than" between neighbours proves the order and the absence of duplicates
        // at once.
        EXPECT_LT(std::strcmp(all[i - 1].c_str(), all[i].c_str()), 0) << all[i];
    }
    for (const char* left : {"n14590", "n14690", "n14694"}) {
        EXPECT_EQ(std::find(all.begin(), all.end(), left), all.end()) << left;
    }
    EXPECT_NE(std::find(all.begin(), all.end(), "n2139"), all.end());

    test::AssertRecorder rec;
    EXPECT_EQ(ListAttributeNames(13, list_), 0);
    EXPECT_EQ(ListAttributeNames(-1, list_), 0);
    EXPECT_TRUE(rec.Raised("cmn/AttrReg"));
    // The refused calls also empty the list, which still held the 149 names from before.
    EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(AttrRegTest, TypeNamesAndCodes) {
    EXPECT_EQ(FindAttributeTypeCode(AString("text")), 43);
    EXPECT_EQ(FindAttributeTypeCode(AString("Integer")), 0);
    // Failure is -1 because 0 is a real code, that of "Integer".
    EXPECT_EQ(FindAttributeTypeCode(AString("Nothing")), -1);
    EXPECT_EQ(GetAttributeTypeName(43), "Text");
    EXPECT_EQ(GetAttributeTypeName(12), "Code12");
    EXPECT_EQ(GetAttributeTypeName(53), "");
    // The recorder starts only now, so the assertion it sees comes from code 5 and not from 53
    // above.
    test::AssertRecorder rec;
    EXPECT_EQ(GetAttributeTypeName(5), "");
    EXPECT_TRUE(rec.Raised("cmn/AttrReg"));
}

TEST_F(AttrRegTest, AfterClearLookupsGiveTheirDefaultsWithoutAnAssertion) {
    // The fixture's destructor clears once more, so clearing an empty registry has to work.
    ClearAttributeRegistry();
    EXPECT_EQ(GetAttributeId(AString("n14540")), 14525);
    EXPECT_EQ(GetAttributeValueType(AString("n14540")), 53);
    test::AssertRecorder rec;
    EXPECT_EQ(ListAttributeNames(1, list_), 0);
    EXPECT_TRUE(rec.Raised("cmn/AttrReg"));
}

TEST(AttrReg, AMissingNameIsReportedAndRegisteredEmpty) {
    test::ScopedResourceStrings res{};
    test::AssertRecorder rec;
    InitAttributeRegistry();
    EXPECT_TRUE(rec.Raised("cmn/AString"));
    // Every registration went in under the empty name; the first one answers.
    EXPECT_EQ(GetAttributeValueType(AString("")), 43);
    // An unknown name gives 14525 too; it is the type 43 above, rather than the default 53, that
    // shows a registration was found.
    EXPECT_EQ(GetAttributeId(AString("")), 14525);
    MorvelSList list;
    // Nothing is listed although registrations exist, since empty names are left out.
    EXPECT_EQ(ListAttributeNames(0, list), 0);
    ClearAttributeRegistry();
}

TEST(AttrReg, SortedListsKeepByteOrderWithoutDuplicates) {
    MorvelSList list;
    // The second "pin" is dropped while "Pin" stays beside it, as case counts here. Bytes compare
    // as unsigned, so \xE9 (233) sorts after 'p' (112); compared as signed characters it would
    // come first.
    for (const char* text : {"pin", "Pin", "pi", "\xE9t\xE9", "Zeta", "pin"}) {
        InsertSortedUnique(list, text);
    }
    EXPECT_FALSE(InsertSortedUnique(list, "Pin"));
    EXPECT_TRUE(InsertSortedUnique(list, "Alpha"));
    EXPECT_EQ(Items(list),
              (std::vector<std::string>{"Alpha", "Pin", "Zeta", "pi", "pin", "\xE9t\xE9"}));
    test::ScopedResourceStrings res{{900, "Beta"}};
    EXPECT_TRUE(InsertSortedUniqueId(list, 900));
    // There is no string 901, so nothing is inserted: six items and "Beta" make the 7 below.
    EXPECT_FALSE(InsertSortedUniqueId(list, 901));
    EXPECT_EQ(list.GetCount(), 7);
    FreeItems(list);
    EXPECT_EQ(FirstItem(list), nullptr);

    // The list itself comes from new, and DeleteAll disposes of it along with its items.
    auto* owned = new MorvelSList;
    InsertSortedUnique(*owned, "x");
    DeleteAll(owned);
}

}  // namespace

// An attribute record keeps at most kNameBufferSize - 1 characters of the name: a shipped name
// any longer comes back cut, no longer names its registered attribute and reads as a user one.
TEST(AttrReg, EveryShippedNameFitsTheRecordsNameField) {
    test::ScopedBuiltResourceModule module{"Brasca"};
    InitAttributeRegistry();
    MorvelSList names;
    // Without this bound the loop below would pass without checking anything if the names failed
    // to load.
    ASSERT_GT(ListAttributeNames(0, names), 100);
    for (const std::string& name : Items(names)) {
        EXPECT_LT(static_cast<int32_t>(name.size()), Attr::kNameBufferSize) << name;
    }
    FreeItems(names);
    ClearAttributeRegistry();
}
