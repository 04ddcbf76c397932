// The annotation record read from its text: items of its kinds with the options between them,
// the array's growth, a failure that keeps what was read, and a second read of one record.
#include <gtest/gtest.h>

#include <string>

#include "cmn/interchange/WrafAnnotate.h"
#include "tests/cmn/interchange/WrafTextFixture.h"

namespace {

namespace K = WrafKeyword;

class WrafAnnotate : public test::WrafTextTest {
protected:
    static std::string Lines(int32_t count) {
        std::string text;
        for (int32_t i = 0; i < count; ++i) {
            text += "{L 0 0 " + std::to_string(i) + " 1} ";
        }
        return text;
    }
};

TEST_F(WrafAnnotate, ReadsEveryKindWithTheOptionsBeforeIt) {
    const auto record = Read<Wraf_ANNOTATE>(
        "{Arc 0 0 1 0 0 1} {C 5 5 2} {Cv 1 1 3} {Fl 2 2 1} {Fr 0 0 1 1} {L 0 0 1 1}\n"
        "{Poly {Polyap 1} {Ol 0 0 0 1 1 1 0}} {Pv 0 0 1 1} [Ly \"SILK\"] {R 0 0 2 2}\n"
        "{T \"note\" 3 4} }\n");
    ASSERT_TRUE(record.ok);
    const int32_t kinds[] = {K::Arc, K::C, K::Cv, K::Fl, K::Fr, K::L,
                             K::Poly, K::Pv, K::R, K::T};
    ASSERT_EQ(record->items.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(record->items[i]->keywordId, kinds[i]) << i;
    }
    EXPECT_EQ(record->items[7]->layer, 0);
    EXPECT_EQ(record->items[8]->layer, 3);
    EXPECT_EQ(record->line, 3);
}

TEST_F(WrafAnnotate, AnEmptyRecordHasNoItemAndTheFirstCapacity) {
    const auto record = Read<Wraf_ANNOTATE>("}");
    ASSERT_TRUE(record.ok);
    EXPECT_TRUE(record->items.empty());
    EXPECT_EQ(record->items.capacity(), 100u);
}

TEST_F(WrafAnnotate, TheArrayGrowsByAHundredOnceItIsFull) {
    const struct {
        int32_t items;
        size_t capacity;
    } cases[] = {{99, 100}, {100, 200}, {150, 200}, {200, 300}};
    for (const auto& c : cases) {
        const auto record = Read<Wraf_ANNOTATE>(Lines(c.items) + "}");
        ASSERT_TRUE(record.ok) << c.items;
        EXPECT_EQ(record->items.size(), static_cast<size_t>(c.items));
        EXPECT_EQ(record->items.capacity(), c.capacity) << c.items;
    }
}

TEST_F(WrafAnnotate, AFailureKeepsTheItemsReadBeforeIt) {
    const struct {
        const char* text;
        size_t kept;
    } failures[] = {
        {"{W 0 0 1 1} }", 2},       // a net wire is no annotation
        {"{Nowhere 1} }", 2},       // no keyword at all
        {"5 }", 2},                 // a value where an item should open
        {"[Arc 1 2 3 4 5 6] }", 2}, // an option opener before a record that is no option
        {"{T 1 2} }", 2},           // an item whose body fails is not kept
        {"{L 0 0 1 1 }", 3},        // the record's closer is missing: the text ends
    };
    for (const auto& failure : failures) {
        const auto record = Read<Wraf_ANNOTATE>(Lines(2) + failure.text);
        EXPECT_FALSE(record.ok) << failure.text;
        EXPECT_EQ(record->items.size(), failure.kept) << failure.text;
    }
}

TEST_F(WrafAnnotate, ASecondReadReplacesTheItemsOfTheFirst) {
    Wraf_ANNOTATE record;
    ASSERT_TRUE(record.Read(Open(Lines(150) + "}")));
    ASSERT_TRUE(record.Read(Open("{T \"again\" 1 1} }")));
    ASSERT_EQ(record.items.size(), 1u);
    EXPECT_EQ(record.items[0]->keywordId, K::T);
    EXPECT_EQ(record.items.capacity(), 100u);
}

}  // namespace
