// The board frame's command vocabulary: the sizes of its tables, the default keys naming rows
// that exist, and the enable rule over the states it distinguishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Pcb/frame/PcbCommandEnable.h"
#include "Pcb/frame/PcbCommandTables.h"
#include "tests/support/CommandNames.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

TEST(PcbCommandTablesTest, TablesHoldEveryRowOnceAndEndInZero) {
    // Each table has one element more than its count, and that last element is the zero. Reading
    // at the index of the count is therefore within the array.
    EXPECT_EQ(kPcbMenuCommands[kPcbMenuCommandCount], 0u);
    EXPECT_EQ(kPcbMenuCommandNames[kPcbMenuCommandCount], 0u);
    EXPECT_EQ(kPcbKeyCommands[kPcbKeyCommandCount], 0u);
    EXPECT_EQ(kPcbKeyCommandNames[kPcbKeyCommandCount], 0u);
    // A set drops repeated ids, so a table of 220 rows with one id listed twice would give 219
    // here.
    const std::set<uint32_t> menu(kPcbMenuCommands, kPcbMenuCommands + kPcbMenuCommandCount);
    const std::set<uint32_t> keys(kPcbKeyCommands, kPcbKeyCommands + kPcbKeyCommandCount);
    EXPECT_EQ(menu.size(), 220u);
    EXPECT_EQ(keys.size(), 50u);
    // A zero among the rows would end the table early for a reader that stops at the first zero.
    EXPECT_EQ(std::count(kPcbMenuCommands, kPcbMenuCommands + kPcbMenuCommandCount, 0u), 0);
    // Spot checks at the ends and at the runs written in step.
    EXPECT_EQ(kPcbMenuCommands[0], 32768u);
    EXPECT_EQ(kPcbMenuCommandNames[0], 14200u);
    EXPECT_EQ(kPcbMenuCommands[219], 32927u);
    EXPECT_EQ(kPcbMenuCommandNames[219], 14325u);
    // Command and name tables run in parallel: the position of an id in the first is the position
    // of its name id in the second. A row added to or removed from just one of them shifts the
    // pairs behind it, which this lookup in the middle and the checks at the ends are there to
    // notice.
    const auto tool16 = std::find(kPcbMenuCommands, kPcbMenuCommands + 220, 39016u);
    ASSERT_NE(tool16, kPcbMenuCommands + 220);
    EXPECT_EQ(kPcbMenuCommandNames[tool16 - kPcbMenuCommands], 3768u);
    EXPECT_EQ(kPcbKeyCommands[49], 32971u);
    EXPECT_EQ(kPcbKeyCommandNames[31], 21656u);
    EXPECT_EQ(CountPcbEditorCommands(), 133u);
}

// A default key names its command by name id, and its table field tells which pair of tables to
// search: 1 is the menu table, any other value the key table. An id that exists in the other table
// alone counts as not found.
TEST(PcbCommandTablesTest, EveryDefaultKeyNamesARowOfItsTable) {
    for (const PcbDefaultKey& key : PcbDefaultKeys()) {
        const uint32_t* names = key.table == 1 ? kPcbMenuCommandNames : kPcbKeyCommandNames;
        const size_t count = key.table == 1 ? kPcbMenuCommandCount : kPcbKeyCommandCount;
        EXPECT_NE(std::find(names, names + count, key.nameId), names + count)
            << "key " << key.key << " name " << key.nameId;
    }
    EXPECT_EQ(PcbDefaultKeys().size(), 52u);
}

// The board's names were stand-ins "Command<id>", so a key bound by a name of the table found
// nothing a user could read.
TEST(PcbCommandTablesTest, EveryCommandHasARealNameOfItsOwn) {
    // Stays in place until the end of the test, as the names behind the ids are looked up as
    // resource strings.
    test::ScopedBuiltResourceModule module("Brasca");
    test::ExpectEveryCommandNamedOnce(kPcbMenuCommands, kPcbMenuCommandNames, kPcbKeyCommands,
                                      kPcbKeyCommandNames);
}

// The two lists pin both answers of IsPcbEditorCommand. An id moved from one side to the other has
// to change lists here, and the total of 133 checked in the table test may change with it.
TEST(PcbCommandTablesTest, EditorCommandsAndOwnHandlersDoNotOverlap) {
    for (uint32_t own : {32770u, 32774u, 32784u, 32796u, 32802u, 32808u, 32815u, 32816u, 32879u,
                         32880u, 32883u, 32998u, 33041u, 33043u, 33082u}) {
        EXPECT_FALSE(IsPcbEditorCommand(own)) << own;
    }
    for (uint32_t noop : {32771u, 32775u, 32806u, 32858u, 32877u, 32926u, 33050u, 34136u}) {
        EXPECT_TRUE(IsPcbEditorCommand(noop)) << noop;
    }
}

struct EnableCase {
    const char* what;
    uint32_t id;
    PcbCommandState state;
    bool enabled;
};

// Starts from a default PcbCommandState and applies the changes from left to right, so State({})
// is the default itself. Changes to different fields add up; of two that set toolKind the last one
// would win.
PcbCommandState State(std::initializer_list<void (*)(PcbCommandState&)> changes) {
    PcbCommandState state;
    for (auto change : changes) {
        change(state);
    }
    return state;
}

// Each change below sets a single field and implies no other. OnlyComponents, for one, does not
// set hasSelection, so the row for 32975 that expects true passes Selection along with it.
void Busy(PcbCommandState& s) { s.busy = true; }
void NoEnvironment(PcbCommandState& s) { s.hasEnvironment = false; }
void Tool35(PcbCommandState& s) { s.toolKind = 35; }
void Tool39(PcbCommandState& s) { s.toolKind = 39; }
void Tool10(PcbCommandState& s) { s.toolKind = 10; }
void ManualRoute(PcbCommandState& s) { s.toolKind = 50; }
void Selection(PcbCommandState& s) { s.hasSelection = true; }
void Components(PcbCommandState& s) { s.hasComponents = true; }
void OnlyComponents(PcbCommandState& s) { s.selectionAllComponents = true; }
void Nets(PcbCommandState& s) { s.hasNets = true; }
void Rooms(PcbCommandState& s) { s.hasRooms = true; }
void Undo(PcbCommandState& s) { s.canUndo = true; }
void Locked(PcbCommandState& s) { s.selectLocked = true; }
void Recording(PcbCommandState& s) { s.recorderIdle = false; }
void NoTables(PcbCommandState& s) { s.selectionAllTables = false; }
void Preview(PcbCommandState& s) { s.printPreview = true; }

// Many rows come in pairs that differ in one change, which shows the condition that turns the
// answer. Open, 32769, is enabled in the default state and disabled by Busy, NoEnvironment or
// Preview taken alone.
TEST(PcbCommandEnableTest, TheRuleOfEachKindOfCommand) {
    // Busy does not act alike on all ids. With Busy set, 32883 is enabled under tool 50 but
    // disabled under tool 10 and the default tool, while 32886 is the other way round for tool 50
    // and the default one. The unlisted 33041 stays enabled with Busy and tool 35, yet Preview
    // disables it; 32790 is the row that stays enabled there.
    const EnableCase cases[] = {
        {"zoom without environment", 32818, State({NoEnvironment}), true},
        {"open without environment", 32769, State({NoEnvironment}), false},
        {"32861 without environment, tool 35", 32861, State({NoEnvironment, Tool35}), false},
        {"anything with region tool and no environment", 32818, State({NoEnvironment, Tool39}), false},
        {"print with region tool", 32774, State({Tool39}), true},
        {"print with region tool busy", 32774, State({Tool39, Busy}), false},
        {"layers with region tool", 32883, State({Tool39}), false},
        {"open", 32769, State({}), true},
        {"open busy", 32769, State({Busy}), false},
        {"close with tool 35", 32770, State({Tool35}), false},
        {"undo without step", 32791, State({}), false},
        {"undo with step", 32791, State({Undo}), true},
        {"highlight without selection", 32809, State({}), false},
        {"highlight with selection", 32809, State({Selection}), true},
        {"properties locked", 32802, State({Selection, Locked}), false},
        {"component operation", 32975, State({Selection, OnlyComponents}), true},
        {"component operation, mixed selection", 32975, State({Selection}), false},
        {"rooms without rooms", 32812, State({}), false},
        {"rooms", 32812, State({Rooms}), true},
        {"view component without nets", 32813, State({}), false},
        {"view component", 32813, State({Nets}), true},
        {"route mode without components", 32988, State({}), false},
        {"route mode", 32988, State({Components}), true},
        {"layers busy select", 32883, State({Busy}), false},
        {"layers busy other tool", 32883, State({ManualRoute, Busy}), true},
        {"layers busy tool 10", 32883, State({Tool10, Busy}), false},
        {"design rules busy manual route", 32886, State({ManualRoute, Busy}), false},
        {"design rules busy select", 32886, State({Busy}), true},
        {"record without idle recorder", 32940, State({Recording}), false},
        {"tables only", 32876, State({Selection, NoTables}), false},
        {"unroute selected nets", 32985, State({Components, Selection}), true},
        {"34045 needs components", 34045, State({}), false},
        {"34038 is not listed", 34038, State({Busy}), true},
        {"34037 select idle", 34037, State({Busy}), false},
        {"unlisted id", 33041, State({Busy, Tool35}), true},
        {"bar always", 32835, State({Busy, Tool35}), true},
        {"exit in the preview", 32790, State({Preview}), true},
        {"open in the preview", 32769, State({Preview}), false},
        {"zoom in the preview without environment", 32818, State({Preview, NoEnvironment}), false},
        {"unlisted id in the preview", 33041, State({Preview}), false},
    };
    for (const EnableCase& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports all the rows that
        // differ, each by its label.
        EXPECT_EQ(IsPcbCommandEnabled(c.id, c.state), c.enabled) << c.what;
    }
}

}  // namespace
