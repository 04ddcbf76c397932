// Walks of the loaded database, the pad shapes and the texts of chains.
#include <gtest/gtest.h>

#include "cmn/olddb/MdCursors.h"
#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

using test::AddText;

// Walks the chains of a loaded database and checks that its settings sections are refused when
// their counts do not fit. The MdWalks tests write a file, open it and step with pairs of first
// and next calls, whose place is kept in the variables passed in by the caller. The MdSettings
// tests append a section to the design's settings holder in memory and load it into the shared
// tables for shapes, layer pairs or pads. Flavour starts an empty database, so it is called before
// each further section that must stand alone.
class MdWalks : public test::OldDbTest {};

TEST_F(MdWalks, DefinitionContentsWalkOnlyTheirHolderKindAndModeOneOnlyItsSubtype) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t d = w.AddDefinition();
    const int32_t instance = w.AddInstance();
    w.Instance(instance).definition = d;
    // Each holder carries one pair whose second value is its own kind, so the values collected by
    // a walk tell which holders it visited. The 9 between the two 10s must be skipped without
    // ending the walk.
    for (const int32_t kind : {10, 9, 10}) {
        w.AddHolder(kind, kind, d, w.Definition(d).contents, {{{MdTag::LastTag - 9, kind}}});
    }
    // The instance's holders are numbered 1, 2 and 3 in the order they are added, for subtypes 3,
    // 5 and 5.
    int32_t order = 0;
    for (const int32_t subtype : {3, 5, 5}) {
        w.AddHolder(MdOwner::InstanceItems, subtype, instance, w.Instance(instance).firstItemHolder,
                    {{{MdTag::LastTag - 9, ++order}}});
    }
    const std::string path = PathOf("walks.db");
    ASSERT_TRUE(w.Write(path));
    ASSERT_NE(md_set_flavour(20), nullptr);
    ASSERT_EQ(md_open_design(path.c_str()), 0);
    MdInstanceRow* row = nullptr;
    ASSERT_EQ(md_instance(instance, row), 0);
    int32_t subtype = 0, count = 0;
    const MdPair* pairs = nullptr;
    // The first call runs before this body, as its result is the argument, so pairs already points
    // at the first holder when the loop reads it. Each next call moves pairs on.
    auto holdersWalked = [&](int32_t first, auto next) {
        std::vector<int32_t> values;
        for (int32_t found = first; found == 0; found = next()) {
            values.push_back(pairs[0].second);
        }
        return values;
    };
    EXPECT_EQ(holdersWalked(md_first_definition_chain(10, row, kMdEveryHolder, subtype, count, pairs),
                            [&] { return md_next_definition_chain(10, row, kMdEveryHolder, subtype, count, pairs); }),
              (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(holdersWalked(md_first_definition_chain(9, row, kMdEveryHolder, subtype, count, pairs),
                            [&] { return md_next_definition_chain(9, row, kMdEveryHolder, subtype, count, pairs); }),
              (std::vector<int32_t>{9}));
    // The subtype is an input in this mode and must be set before the first call. Holder 1 is
    // passed over for its subtype 3, holder 2 matches, and the walk ends there although holder 3
    // has subtype 5 as well.
    subtype = 5;
    const std::vector<int32_t> fives = holdersWalked(
        md_first_holder_chain(MdOwner::InstanceItems, row, kMdOneSubtype, subtype, count, pairs),
        [&] { return md_next_holder_chain(MdOwner::InstanceItems, row, kMdOneSubtype, subtype, count, pairs); });
    EXPECT_EQ(fives, (std::vector<int32_t>{2}));  // the second holder only
    EXPECT_EQ(md_first_holder_chain(MdOwner::Reference, row, kMdEveryHolder, subtype, count, pairs), kMdFailed);
}

TEST_F(MdWalks, NextPinAfterTheLastAnswersNoneTwice) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t instance = w.AddInstance();
    w.Instance(instance).definition = 0;
    const int32_t pin = w.AddPin();
    // Instance and pin are linked both ways: the instance names its first pin and the pin names
    // its instance.
    w.Instance(instance).firstPin = pin;
    w.Pin(pin).instance = instance;
    const std::string path = PathOf("pins.db");
    ASSERT_TRUE(w.Write(path));
    ASSERT_NE(md_set_flavour(20), nullptr);
    ASSERT_EQ(md_open_design(path.c_str()), 0);
    MdInstanceRow* row = nullptr;
    ASSERT_EQ(md_instance(instance, row), 0);
    int32_t index = -1;
    MdPinRow* found = nullptr;
    ASSERT_EQ(md_first_pin(kMdPinsOfInstance, row, index, found), 0);
    EXPECT_EQ(index, pin);
    // Asking again after the end must give the same answer, neither starting over at the first pin
    // nor reading past the last.
    EXPECT_EQ(md_next_pin(kMdPinsOfInstance, row, index, found), kMdNone);
    EXPECT_EQ(md_next_pin(kMdPinsOfInstance, row, index, found), kMdNone);
}

class MdSettings : public test::OldDbMemoryTest {
protected:
    // The pad-shape section of the definitions, its value the pairs to the segment's end plus
    // `valueOffset`.
    int32_t LoadShapes(const std::vector<std::vector<MdPair>>& definitions, int32_t valueOffset = 0,
                       int32_t format = 'P') {
        std::vector<MdPair> section = {{MdTag::PadShapes, 0}, {format, 0}};
        for (const auto& d : definitions) {
            section.insert(section.end(), d.begin(), d.end());
        }
        // The value is one more than the section's pairs. One round shape gives two leading pairs
        // and two of its own, so the value is 5, and an offset of -1 makes it a wrong 4.
        section[0].second = static_cast<int32_t>(section.size()) + 1 + valueOffset;
        EXPECT_EQ(md_holder_append(MdOwner::Settings, Design(), kMdSettingsSubtype, MdOwner::Settings,
                                   section.data(), static_cast<int32_t>(section.size())),
                  0);
        return md_shapes_load();
    }
    // A shape definition of the type at the index with its data pairs.
    static std::vector<MdPair> Shape(int32_t index, int32_t type, std::vector<MdPair> data) {
        // The count includes the head pair, so it is taken before the insert changes the size. One
        // data pair gives c = 2, stored from bit 8 with the type from bit 24, while the index
        // fills the high half of the first word.
        const auto c = static_cast<int32_t>(data.size() + 1);
        data.insert(data.begin(), {(index << 16) | 7, (type << 24) | (c << 8)});
        return data;
    }
};

TEST_F(MdSettings, PadShapesThatDoNotFitTheirTypeAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::vector<MdPair>> definitions;
        int32_t valueOffset;
        int32_t format;
        int32_t result;
    };
    const std::vector<MdPair> eleven(11, MdPair{1, 1});
    const std::vector<MdPair> ten(10, MdPair{1, 1});
    // The pair counts in the names include the head pair: a round may have two or three, and a
    // polygon ten vertices behind its head. The last case claims nine pairs where two are left. An
    // unknown format has a result of its own, apart from kMdFailed.
    const Case cases[] = {
        {"a section value one short", {Shape(1, 1, {{500, 0}})}, -1, 'P', kMdFailed},
        {"a round of two pairs", {Shape(1, 1, {{500, 0}})}, 0, 'P', 0},
        {"a round with its hole", {Shape(1, 1, {{500, 0}, {30, 0}})}, 0, 'P', 0},
        {"a round of four pairs", {Shape(1, 1, {{500, 0}, {30, 0}, {1, 1}})}, 0, 'P', kMdFailed},
        {"a polygon of ten vertices", {Shape(1, 4, ten)}, 0, 'P', 0},
        {"a polygon of eleven vertices", {Shape(1, 4, eleven)}, 0, 'P', kMdFailed},
        {"a thermal of format F", {Shape(1, 5, {{1, 2}, {3, 4}, {5, 0}})}, 0, 'F', kMdFailed},
        {"an unknown format", {Shape(1, 1, {{500, 0}})}, 0, 'Q', kMdShapeBadFormat},
        {"an index past the table", {Shape(1000, 1, {{500, 0}})}, 0, 'P', kMdFailed},
        {"a count past the section", {{{(1 << 16), (1 << 24) | (9 << 8)}, {5, 0}}}, 0, 'P', kMdFailed},
    };
    for (const Case& c : cases) {
        // A fresh database for each case, or the section of the case before would still be in the
        // settings holder.
        Flavour(kMdFlavourBoard);
        EXPECT_EQ(LoadShapes(c.definitions, c.valueOffset, c.format), c.result) << c.what;
        // A refused section must leave no shapes behind, not even those read before the bad one.
        if (c.result == kMdFailed) {
            EXPECT_EQ(md_highest_shape(), 0) << c.what;
        }
    }
    Flavour(kMdFlavourBoard);
    // Two definitions in one section are told apart by their counts, 2 and 3. The highest shape is
    // an index, so it is 3 although two shapes were loaded.
    ASSERT_EQ(LoadShapes({Shape(2, 1, {{500, 0}}), Shape(3, 1, {{500, 0}, {30, 0}})}), 0);
    EXPECT_EQ(md_shape(2)->holeKind, 0);
    EXPECT_EQ(md_shape(3)->holeKind, 1);
    EXPECT_EQ(md_highest_shape(), 3);
    Flavour(kMdFlavourBoard);
    EXPECT_EQ(md_shapes_load(), kMdShapeNoSection);
}

TEST_F(MdSettings, TextsPackEightCharactersToAPairWithTheirZero) {
    // A text takes its length plus the zero byte, rounded up to eight: 7 + 1 fits one pair, 8 + 1
    // needs two. A padded width sets the size instead, so three characters in 24 bytes take three
    // pairs.
    EXPECT_EQ(md_text_pair_count(7, 0), 1);
    EXPECT_EQ(md_text_pair_count(8, 0), 2);
    EXPECT_EQ(md_text_pair_count(3, 24), 3);
    std::vector<MdPair> pairs;
    AddText(pairs, "ABCDEFGH");
    EXPECT_EQ(pairs[1].first, 0);
    std::string text;
    int32_t used = 0;
    md_text_from_pairs(pairs.data(), 2, 0, text, used);
    EXPECT_EQ(text, "ABCDEFGH");
    EXPECT_EQ(used, 2);
    // A text whose zero byte is missing ends with the pairs there are.
    md_text_from_pairs(pairs.data(), 1, 0, text, used);
    EXPECT_EQ(text, "ABCDEFGH");
    // The fourth argument cuts the text to that many characters, while the 0 used above means no
    // limit.
    md_text_from_pairs(pairs.data(), 2, 3, text, used);
    EXPECT_EQ(text, "ABC");
    // A cut text still takes every pair up to its zero byte.
    EXPECT_EQ(used, 2);
    // "AB" ends in the first pair. The eleven letters with their zero take two, and the limit of
    // 10 drops the K but not a pair. If the reader ran past the zero byte, used would count the
    // extra pair and "AB" would gain letters.
    for (const std::string& whole : {std::string("AB"), std::string("ABCDEFGHIJK")}) {
        std::vector<MdPair> packed;
        AddText(packed, whole);
        packed.push_back({0x41414141, 0x41414141});  // the next record's, not the text's
        md_text_from_pairs(packed.data(), static_cast<int32_t>(packed.size()), 10, text, used);
        EXPECT_EQ(text, whole.substr(0, 10));
        EXPECT_EQ(used, md_text_pair_count(whole.size(), 0)) << whole;
    }
}

TEST_F(MdSettings, LayerPairsAndPadTablesMustHoldWhatTheySay) {
    // The 65 counts the tag pair and 64 pairs of data. Each word holds one layer's entry in two
    // halves, two layers to a pair, so the first pair fills layers 0 and 1.
    std::vector<MdPair> pairs = {{MdTag::LayerPairs, 65}, {(23 << 16) | 24, (1 << 16) | 126}};
    pairs.resize(65, MdPair{0, 0});
    ASSERT_EQ(md_holder_append(MdOwner::Settings, Design(), kMdSettingsSubtype, MdOwner::Settings,
                               pairs.data(), 65), 0);
    ASSERT_EQ(md_load_layer_pairs(), 0);
    EXPECT_EQ(md_layer_pairs()[0].first, 23);
    EXPECT_EQ(md_layer_pairs()[0].second, 24);
    EXPECT_EQ(md_layer_pairs()[1].second, 126);

    Flavour(kMdFlavourBoard);
    // This section claims 65 pairs but holds two, so the load must fail and not read what lies
    // behind it.
    std::vector<MdPair> shortPairs = {{MdTag::LayerPairs, 65}, {0, 0}};
    md_holder_append(MdOwner::Settings, Design(), kMdSettingsSubtype, MdOwner::Settings, shortPairs.data(), 2);
    EXPECT_EQ(md_load_layer_pairs(), kMdFailed);

    // The table holds a single entry of two pairs. A highest index of 5 would need six entries,
    // twelve pairs, and 1000 far more.
    for (const int32_t highest : {1000, 5}) {
        Flavour(kMdFlavourBoard);
        std::vector<MdPair> table = {{MdTag::PadTable, highest}, {1, 2}, {3, 4}};
        md_holder_append(MdOwner::Settings, Design(), kMdSettingsSubtype, MdOwner::Settings, table.data(), 3);
        EXPECT_EQ(md_load_pad_table(), kMdFailed) << highest;
    }
}

}  // namespace
