// The schematic environment's defaults and the sixteen selection-mask kinds it keeps in the
// settings file.
#include <gtest/gtest.h>

#include <string>

#include "Sch/app/SchEnvironment.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

// Checks how SchEnvironment turns the text of a settings file into block modes and back. Most
// tests put a ScopedSettingsFile in place first, then let a fresh environment load from it or save
// to it, and compare the result kind by kind with SchEnvironment::kMaskKeys. That table drives the
// loops, so a row added to it is tested too. Key names come from string resources, which is why
// the fixture holds a resource module for the whole of each test.
class SchEnvironmentMask : public testing::Test {
protected:
    // A settings file whose section holds the one key with the value.
    static std::string OneKey(uint32_t keyId, const std::string& value) {
        return "[Brasca]\n" + LoadResString(keyId) + "=" + value + "\n";
    }
    // The destructor body runs before members are destroyed, so the library tables close while
    // resources_ still exists.
    ~SchEnvironmentMask() override { LibraryTable::CloseAll(); }

    test::ScopedBuiltResourceModule resources_{"Selvane"};
};

TEST_F(SchEnvironmentMask, EveryKeyReadsItsKindWithTheRangeAndTheTwoStateRule) {
    struct Case {
        const char* stored;
        int32_t filtered;  // what a kind with a filtered state reads
        int32_t twoState;  // what a kind without one reads
    };
    // A fresh kind holds 2; values outside 0 to 2 leave it.
    const Case cases[] = {
        {"0", 0, 0},     {"1", 1, 0},         {"2", 2, 2},  {"", 2, 2},
        {" 1", 1, 0},    {"1abc", 1, 0},      {"abc", 0, 0}, {"12abc", 2, 2},
        {"-1", 2, 2},    {"3", 2, 2},         {"4294967296", 2, 2},
        {"99999999999999999999", 2, 2},
    };
    // Each round gets its own file and environment, so a mode left by one case cannot hide the
    // failure of the next.
    for (const SchEnvironment::MaskKey& key : SchEnvironment::kMaskKeys) {
        for (const Case& c : cases) {
            test::ScopedSettingsFile file(OneKey(key.keyId, c.stored));
            SchEnvironment env;
            env.LoadSelectionMask();
            // "1abc" parses to 1, which a two-state kind reads as 0. "12abc" parses to 12, out of
            // range, so the 2 stays. "abc" has no digits and gives 0, unlike the empty value,
            // which changes nothing. 4294967296 is 2 to the 32nd: cut to 32 bits it would become
            // an acceptable 0, so the expected 2 shows that it is refused.
            EXPECT_EQ(env.GetBlockMode(key.kind), key.oneReadsAsZero ? c.twoState : c.filtered)
                << "key " << key.keyId << " value '" << c.stored << "'";
            // The other kinds keep theirs.
            for (const SchEnvironment::MaskKey& other : SchEnvironment::kMaskKeys) {
                if (other.kind != key.kind) {
                    ASSERT_EQ(env.GetBlockMode(other.kind), 2) << other.keyId;
                }
            }
        }
    }
}

TEST_F(SchEnvironmentMask, TheSixTwoStateKindsAreThoseWithoutAFilteredBox) {
    int32_t twoState = 0;
    for (const SchEnvironment::MaskKey& key : SchEnvironment::kMaskKeys) {
        const bool expected = key.kind == ObjKind::kLine || key.kind == ObjKind::kSymbol ||
                              key.kind == ObjKind::kPin || key.kind == ObjKind::kPort ||
                              key.kind == ObjKind::kText || key.kind == ObjKind::kWire;
        EXPECT_EQ(key.oneReadsAsZero, expected) << key.keyId;
        // The count catches what the row check cannot: a two-state kind missing from the table or
        // listed twice would still pass row by row.
        twoState += key.oneReadsAsZero ? 1 : 0;
    }
    EXPECT_EQ(twoState, 6);
    EXPECT_EQ(SchEnvironment::kMaskKeys[9].keyId, 2531u) << "the pin's key";
    EXPECT_EQ(SchEnvironment::kMaskKeys[0].keyId, 2013u) << "the arc's key";
}

TEST_F(SchEnvironmentMask, TheLeadingIntegerOfAStoredValue) {
    // No range applies at this stage: 12 comes back whole here, and it is the loading that refuses
    // it.
    EXPECT_EQ(SchEnvironment::MaskValueOf("12abc"), 12);
    EXPECT_EQ(SchEnvironment::MaskValueOf("abc"), 0);
    EXPECT_EQ(SchEnvironment::MaskValueOf("-7"), -7);
}

TEST_F(SchEnvironmentMask, SavingWritesAllSixteenKeysInTableOrder) {
    // The section starts without keys, so every key found below was written by the save.
    test::ScopedSettingsFile file("[Brasca]\n");
    SchEnvironment env;
    env.SetBlockMode(ObjKind::kArc, 1);
    env.SetBlockMode(ObjKind::kPin, 0);
    env.SaveSelectionMask();
    const std::string text = file.Text();
    size_t previous = 0;
    for (const SchEnvironment::MaskKey& key : SchEnvironment::kMaskKeys) {
        const std::string value = key.kind == ObjKind::kArc ? "1" : key.kind == ObjKind::kPin ? "0" : "2";
        // The closing line break makes the whole value match: "=1" would also be found in "=10".
        const size_t at = text.find(LoadResString(key.keyId) + "=" + value + "\n");
        ASSERT_NE(at, std::string::npos) << key.keyId << "\n" << text;
        EXPECT_GE(at, previous) << key.keyId;
        previous = at;
    }
    // What was saved reads back.
    SchEnvironment again;
    again.LoadSelectionMask();
    // The arc has a filtered state, so its 1 survives the round trip; a two-state kind would read
    // it back as 0.
    EXPECT_EQ(again.GetBlockMode(ObjKind::kArc), 1);
    EXPECT_EQ(again.GetBlockMode(ObjKind::kPin), 0);
    EXPECT_EQ(again.GetBlockMode(ObjKind::kWire), 2);
}

TEST_F(SchEnvironmentMask, AFreshEnvironmentWithoutItsKeysKeepsTheDefaults) {
    test::ScopedSettingsFile file("[Brasca]\n");
    SchEnvironment env;
    env.Load();
    EXPECT_EQ(env.GetBusEntryStyle(), 5);
    EXPECT_EQ(env.GetWireWidth(), 25400);
    EXPECT_EQ(env.GetSettingA(), 0);
    EXPECT_TRUE(env.GetSettingB());
    EXPECT_EQ(env.GetNetNameStep(), 1);
    EXPECT_FALSE(env.IsModified());
    // Runs over every kind index, not just the kinds that have a key in the table.
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        ASSERT_EQ(env.GetBlockMode(kind), 2) << kind;
    }
}

TEST_F(SchEnvironmentMask, TheNetNameStepTakesItsLeadingIntegerAndRefusesHugeOnes) {
    const struct {
        const char* stored;
        int32_t step;
    } cases[] = {{"5", 5}, {"-3", -3}, {"7abc", 7}, {"abc", 0},
                 {"4294967296", 1}, {"-99999999999999999999", 1}};
    // Unlike the mask there is no small range here, so -3 is taken. Text without digits gives 0,
    // while numbers too large for 32 bits leave the default step of 1.
    for (const auto& c : cases) {
        test::ScopedSettingsFile file(OneKey(7815, c.stored));
        SchEnvironment env;
        env.Load();
        EXPECT_EQ(env.GetNetNameStep(), c.step) << c.stored;
    }
}

}  // namespace
