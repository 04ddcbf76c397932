// The import's collections and keyword table: value lists hand items out in file order, name
// tables keep every entry and find the first of a name, the keyword table holds each reserved
// word once under the scanner's number.
#include "etc/ascii/AsciiLists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/TextKeyTable.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"

namespace {

TEST(AsciiListsTest, ValueListHandsOutItsItemsInFileOrder) {
    TextStringList* list = ValueListOf(new std::string("1"));
    for (const char* item : {"2", "3", "4", "5"}) {
        list = AppendToValueList(list, new std::string(item));
        ASSERT_NE(list, nullptr);
    }
    EXPECT_EQ(list->Size(), 5u);
    std::string order;
    while (std::unique_ptr<std::string> item = list->PopFirst()) {
        order += *item;
    }
    EXPECT_EQ(order, "12345");
    EXPECT_TRUE(list->Empty());
    delete list;
}

TEST(AsciiListsTest, PointListKeepsItsPointsInOrder) {
    AppPoly* poly = NewPolyWithPoint(new AppPoint(1, 2));
    poly = AppendPointToPoly(poly, new AppPoint(3, 4));
    poly = AppendPointToPoly(poly, new AppPoint(-5, 6));
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->GetCount(), 3);
    EXPECT_EQ((*poly)[2], AppPoint(-5, 6));
    delete poly;
}

TEST(AsciiListsTest, NameTableKeepsBothEntriesOfANameAndFindsTheFirst) {
    TextImportTables tables;
    TextNameTable<TextInstanceEntry>* instances = EnsureTextTable(tables.instances);
    ASSERT_NE(instances, nullptr);
    EXPECT_EQ(EnsureTextTable(tables.instances), instances);
    for (int16_t index : {int16_t{4}, int16_t{9}}) {
        ASSERT_TRUE(instances->Insert("U1", std::make_unique<TextInstanceEntry>(
                                                TextInstanceEntry{"U1", index})));
    }
    EXPECT_EQ(instances->Size(), 2u);
    EXPECT_EQ(instances->Find("U1")->componentIndex, 4);
    EXPECT_EQ(instances->Find("u1"), nullptr);
    // Names compare over their first 999 characters.
    const std::string longName(1200, 'R');
    ASSERT_TRUE(instances->Insert(longName, std::make_unique<TextInstanceEntry>()));
    EXPECT_NE(instances->Find(std::string(999, 'R').append("X")), nullptr);
    tables.Clear();
    EXPECT_EQ(tables.instances, nullptr);
}

// Keys short enough to sit in their entry and longer ones, through several growths, with a
// second value under a key that must not replace the first.
TEST(AsciiListsTest, KeyTableFindsTheFirstValueOfEveryKeyAfterGrowing) {
    TextKeyTable<int> table;
    std::vector<int> values(3000);
    auto keyOf = [](size_t i) {
        return (i % 3 == 0 ? std::string(20 + i % 7, 'K') : std::string()) + "R" + std::to_string(i);
    };
    for (size_t i = 0; i < values.size(); ++i) {
        table.Insert(keyOf(i), &values[i]);
        table.Insert(keyOf(i), &values[(i + 1) % values.size()]);
    }
    int empty = 0;
    table.Insert("", &empty);
    EXPECT_EQ(table.Size(), values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(table.Find(keyOf(i)), &values[i]) << keyOf(i);
    }
    EXPECT_EQ(table.Find(""), &empty);
    EXPECT_EQ(table.Find("R3000"), nullptr);
    // Same length and, for the long key, the same first sixteen bytes.
    EXPECT_EQ(table.Find("R0001"), nullptr);
    EXPECT_EQ(table.Find(std::string(20, 'K').append("R1")), nullptr);
    EXPECT_EQ(TextKeyTable<int>().Find("R1"), nullptr);
}

TEST(AsciiListsTest, KeywordTableHoldsEveryWordOnceUnderItsNumber) {
    BuildTextKeywordTable();
    BuildTextKeywordTable();
    EXPECT_EQ(TextKeywordMap.GetCount(), kTextOpenerCount + kTextBareWordCount);
    std::set<int32_t> numbers;
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        int32_t id = 0;
        ASSERT_TRUE(TextKeywordMap.FindId(TextOpeners[i], &id));
        EXPECT_EQ(id, OpenerToken(i));
        numbers.insert(id);
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        int32_t id = 0;
        ASSERT_TRUE(TextKeywordMap.FindId(TextBareWords[i], &id));
        numbers.insert(id);
    }
    EXPECT_EQ(numbers.size(), 933u);
    EXPECT_EQ(*numbers.begin(), kFirstKeywordToken);
    EXPECT_EQ(*numbers.rbegin(), kLastKeywordToken);
    char mixed[] = "(PcbDesign";
    int32_t id = 0;
    EXPECT_TRUE(TextKeywordMap.FindId(mixed, &id, true));
    ClearTextKeywordTable();
    EXPECT_EQ(TextKeywordMap.GetCount(), 0);
}

// The scanner's lookup answers as the keyword map: every word under its number, the near
// misses (one letter less or more) as the map does, lower case and unknown words unknown.
TEST(AsciiListsTest, ScannerLookupFindsEveryKeywordAndNoNearMiss) {
    EXPECT_EQ(TextKeywordToken("(PCBDESIGN"), kTokenUnknown) << "before the table is built";
    BuildTextKeywordTable();
    auto mapToken = [](const std::string& word) {
        int32_t id = 0;
        return TextKeywordMap.FindId(word, &id) ? id : kTokenUnknown;
    };
    for (int32_t i = 0; i < kTextOpenerCount + kTextBareWordCount; ++i) {
        const std::string word = i < kTextOpenerCount ? TextOpeners[i] : TextBareWords[i - kTextOpenerCount];
        ASSERT_NE(mapToken(word), kTokenUnknown) << word;
        EXPECT_EQ(TextKeywordToken(word), mapToken(word)) << word;
        EXPECT_EQ(TextKeywordToken(word + "X"), mapToken(word + "X")) << word;
        EXPECT_EQ(TextKeywordToken(word.substr(0, word.size() - 1)),
                  mapToken(word.substr(0, word.size() - 1)))
            << word;
    }
    for (const char* miss : {"(pcbdesign", "PCBDESIGN", "", "(", "(PCBDESIGNHEADERX"}) {
        EXPECT_EQ(TextKeywordToken(miss), kTokenUnknown) << miss;
    }
    ClearTextKeywordTable();
}

}  // namespace
