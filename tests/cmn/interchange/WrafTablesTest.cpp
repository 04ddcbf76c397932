// The importers' hash table and the layer map of an import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/hashtbl.h"

namespace {

// Checks the two lookup structures: a hash table that stores pointers to the caller's items, and a
// layer map searched by name or number. The table's answers are compared by address, so they are
// the inserted objects themselves. The map tests set rows, look them up, edit them in place and
// walk their names.
struct Item {
    std::string key;
    int32_t id = 0;
};
// Returns a pointer into the item's own string, so the item must outlive its stay in the table
// with its key unchanged.
struct KeyOfItem {
    const char* operator()(const Item& item) const { return item.key.c_str(); }
};
using Table = HashTableOf<Item, KeyOfItem>;

TEST(HashTableOf, OneCharacterKeysHashToTheirMagnitudeModuloTheBuckets) {
    const Table table(101);
    EXPECT_EQ(table.BucketOf("A"), 65);
    EXPECT_EQ(table.BucketOf("\xC8"), 56 % 101);  // -56
    EXPECT_EQ(Table(7).BucketOf("z"), 122 % 7);
    // 66 + 65 * 256 is 16706, and 65 ^ 16706 is 16643, which leaves bucket 79.
    EXPECT_EQ(table.BucketOf("AB"), (65 ^ (66 + 65 * 256)) % 101);
}

TEST(HashTableOf, LookupsAreExactAndAnswerTheFirstOfEqualKeys) {
    Table table(101);
    EXPECT_EQ(table.Find("R1"), nullptr);
    EXPECT_FALSE(table.HasBuckets());
    Item first{"R1", 1};
    Item second{"R1", 2};
    Item lower{"r1", 3};
    ASSERT_TRUE(table.Insert(&first));
    ASSERT_TRUE(table.Insert(&second));
    ASSERT_TRUE(table.Insert(&lower));
    EXPECT_EQ(table.Find("R1"), &first);
    EXPECT_EQ(table.Find("r1"), &lower);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_TRUE(table.Remove(&first));
    EXPECT_EQ(table.Find("R1"), &second);
    std::vector<int32_t> taken;
    // TakeAny also removes the item, which is what ends the loop. Its order is left open, so the
    // test checks just the count.
    while (Item* item = table.TakeAny()) {
        taken.push_back(item->id);
    }
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.TakeAny(), nullptr);
}

WrafLayerMap ThreeRows() {
    WrafLayerMap map;
    map.SetRows({{"Top", 1, "Top", 11}, {"TOP", 2, "Inner", 12}, {"BOTTOMSIDE", 3, "Bottom", 13}});
    return map;
}

TEST(WrafLayerMap, LooksRowsUpByNameWithoutRegardToCaseAndByNumber) {
    const WrafLayerMap map = ThreeRows();
    // Top and TOP both match; the earlier row wins.
    EXPECT_EQ(map.IdOfName("top"), 1);
    EXPECT_EQ(map.IdOfName("MIDDLE"), 0);
    EXPECT_EQ(map.TargetOfId(2), 12);
    EXPECT_EQ(map.TargetOfId(9), 0);
    char name[5];
    ASSERT_TRUE(map.NameOfId(name, sizeof name, 3));
    EXPECT_STREQ(name, "BOTT");  // cut to the buffer; the row kept 8 characters
    EXPECT_FALSE(map.NameOfId(name, sizeof name, 9));
}

// A map whose rows are edited in place, as the board import's dialog edits its rows.
class RenamingLayerMap : public WrafLayerMap {
public:
    void Rename(size_t row, const std::string& name) { MutableRows()[row].name = name; }
};

TEST(WrafLayerMap, ANameAskedAgainFollowsTheRowsSetOrEditedSince) {
    RenamingLayerMap map;
    map.SetRows({{"Top", 1, "Top", 11}, {"Inner", 2, "Inner", 12}});
    EXPECT_EQ(map.IdOfName("INNER"), 2);
    // Asked twice in a row, so an answer remembered from the first call would have to be dropped
    // after the rename.
    EXPECT_EQ(map.IdOfName("INNER"), 2);
    map.Rename(1, "Mid");
    EXPECT_EQ(map.IdOfName("INNER"), 0);
    EXPECT_EQ(map.IdOfName("mid"), 2);
    map.SetRows({{"Inner", 7, "Inner", 12}});
    EXPECT_EQ(map.IdOfName("mid"), 0);
    EXPECT_EQ(map.IdOfName("INNER"), 7);
}

TEST(WrafLayerMap, TheNameWalkGivesEveryRowThenNothing) {
    WrafLayerMap map = ThreeRows();
    char name[16];
    std::vector<std::string> names;
    // The walk's position lives in the map, as NextName is given none, so the map can't be const
    // here. A length of 0 ends the walk.
    for (int32_t length = map.FirstName(name, sizeof name); length > 0;
         length = map.NextName(name, sizeof name)) {
        names.emplace_back(name, static_cast<size_t>(length));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "TOP", "BOTTOMSI"}));
    EXPECT_EQ(map.NextName(name, sizeof name), 0);
    EXPECT_EQ(WrafLayerMap().FirstName(name, sizeof name), 0);
}

}  // namespace
