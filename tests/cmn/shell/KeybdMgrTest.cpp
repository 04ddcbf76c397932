// The keyboard shortcuts: keys of a view reach the main frame as commands of the two tables,
// and key names are made and read back with the texts of the resource module.
#include "cmn/shell/KeybdMgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "cmn/attributes/AttrReg.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"

#include "platform/framework/Input.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// The modifiers are the flags of KeyInfo, as a key event carries them. The binding calls take a
// modifier state from 0 to 3 instead, and the lookup translates between the two.
KeyInfo Key(uint32_t code, uint32_t modifiers = 0) {
    KeyInfo key;
    key.key = code;
    key.modifiers = modifiers;
    return key;
}

// The whole path is run: a key pressed in the backend goes through the message queue to the view,
// and the command found for it is handled by the frame or by the view, depending on who mapped it.
TEST(KeybdMgrTest, AViewsKeyReachesTheFrameAsTheBoundCommandOncePerPress) {
    test::ShellScene scene;
    // Creating the frame also creates the global manager; the test does not build one itself.
    ASSERT_TRUE(scene.CreateFrame());
    scene.frame->Show(plat::kShowNormal);
    test::ShellDesign* design = scene.Open("/designs/board.pcb");
    ASSERT_NE(TheKeybdMgr, nullptr);
    std::vector<std::string> log;
    scene.frame->MapCommand(test::kCommandAbout, [&log] { log.push_back("frame about"); });
    auto* view = static_cast<test::ShellView*>(design->Views().front());
    view->MapCommand(test::kCommandZoomIn, [&log] { log.push_back("view zoom"); });

    // The view reads the modifiers as each key is handled.
    auto press = [&scene](int32_t key) {
        // Both events are queued before the pump. A command that also ran on the release would
        // therefore show up twice in the log.
        scene.backend.KeyDown(key);
        scene.backend.KeyUp(key);
        plat::TheMessageQueue().Pump();
    };
    press(plat::kKeyF1 + 1);
    // Control is held down across the next two presses. It is released only after they are pumped,
    // because releasing it earlier would turn Ctrl+Z into a plain Z.
    scene.backend.KeyDown(plat::kKeyControl);
    press('Z');
    // Ctrl+F2 and a bare Z are not bound.
    press(plat::kKeyF1 + 1);
    scene.backend.KeyUp(plat::kKeyControl);
    press('Z');
    EXPECT_EQ(log, (std::vector<std::string>{"frame about", "view zoom"}));

    uint32_t command = 0;
    // Alt is not part of a binding, so Ctrl+Alt+Z finds the same command as Ctrl+Z. Shift does
    // count, and Shift+Z has no command.
    EXPECT_TRUE(TheKeybdMgr->LookupKeystroke(Key('Z', KeyInfo::kCtrl | KeyInfo::kAlt), command));
    EXPECT_EQ(command, test::kCommandZoomIn);
    EXPECT_FALSE(TheKeybdMgr->LookupKeystroke(Key('Z', KeyInfo::kShift), command));
    EXPECT_FALSE(TheKeybdMgr->LookupKeystroke(Key(255), command));
    // The manager goes with the frame's window.
    scene.app.CloseAllDocuments();
    scene.frame->Destroy();
    EXPECT_EQ(TheKeybdMgr, nullptr);
}

TEST(KeybdMgrTest, BindingsOutsideTheTablesOrTheMatrixAreRefused) {
    // The command table and the name table run in parallel and end with 0, so name 14200 stands
    // for command 32768. The same pair serves both groups here.
    const uint32_t commands[] = {32768, 0};
    const uint32_t names[] = {14200, 0};
    KeybdMgr keys(commands, names, commands, names);
    test::AssertRecorder asserts;
    // Four calls, four reasons to refuse: a name id that is not in the table, a kind that is not a
    // command group, a key past the last column, and a modifier state above 3.
    keys.AssignById('A', 0, KeybdMgr::kGroup1, 14999);
    keys.AssignById('A', 0, 3, 14200);
    keys.AssignById(255, 0, KeybdMgr::kGroup1, 14200);
    keys.SetEntry('A', 4, KeybdMgr::kGroup1, 0);
    EXPECT_EQ(asserts.Count(), 4u);
    uint32_t command = 0;
    EXPECT_FALSE(keys.LookupKeystroke(Key('A'), command));
    // The two bits add up to state 3, and the lookup reaches it from the two KeyInfo flags.
    keys.AssignById('A', KeybdMgr::kCtrlBit | KeybdMgr::kShiftBit, KeybdMgr::kGroup2, 14200);
    EXPECT_TRUE(keys.LookupKeystroke(Key('A', KeyInfo::kCtrl | KeyInfo::kShift), command));
    EXPECT_EQ(command, 32768u);
    // Without a main frame the command has nowhere to go.
    EXPECT_TRUE(keys.RunKeystroke(Key('A', KeyInfo::kCtrl | KeyInfo::kShift)));
    EXPECT_EQ(asserts.Count(), 5u);
}

TEST(KeybdMgrNameTest, KeyNamesAreMadeFromTheModulesTexts) {
    test::ScopedBuiltResourceModule module("Brasca");
    struct Case {
        int32_t key;
        int32_t modifiers;
        const char* name;
    };
    // State 1 is Ctrl, 2 is Shift and 3 is both, with Ctrl written first. Function keys count up
    // from 112, so 135 is F24.
    const Case cases[] = {
        {112, 3, "Ctrl+Shift+F1"},
        {135, 0, "F24"},
        {'O', 1, "Ctrl+O"},
        {'7', 2, "Shift+7"},
        {8, 0, "Backspace"},
        {46, 1, "Ctrl+Del"},
        {96, 0, "Num0"},
        {107, 0, "NumPlus"},
        {111, 0, "Num/"},
        {191, 0, "/"},
        {220, 0, "\\"},
        {221, 0, "]"},
        {192, 0, "`"},
        {186, 0, ";"},
    };
    for (const Case& c : cases) {
        std::string name;
        ASSERT_TRUE(KeybdMgr::FormatKeyNameText(c.key, c.modifiers, name)) << c.key;
        EXPECT_EQ(name, c.name);
    }
    // A key without a name returns false and leaves the caller's text alone, even when a modifier
    // is given.
    std::string name = "kept";
    EXPECT_FALSE(KeybdMgr::FormatKeyNameText(16, 1, name));
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(KeybdMgr::FormatKeyNameText(108, 0, name));
}

TEST(KeybdMgrNameTest, NamesReadBackToTheirKeyWithoutRegardToCase) {
    test::ScopedBuiltResourceModule module("Brasca");
    // Every named key reads back, function keys up to F24 too, so recorded keys replay.
    for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
        // State 3 puts both prefixes in front of the name, so that they are parsed along with the
        // key.
        std::string name;
        if (!KeybdMgr::FormatKeyNameText(key, 3, name)) {
            continue;
        }
        // Neither a key nor a state can be -1, so outputs that were not written would be noticed.
        int32_t read = -1;
        int32_t modifiers = -1;
        const bool back = KeybdMgr::ParseKeyNameText(name, read, modifiers);
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(read, key) << name;
        EXPECT_EQ(modifiers, 3) << name;
    }
    struct Case {
        const char* name;
        bool read;
        int32_t key;
        int32_t modifiers;
    };
    // "F" alone is the letter, and F with a number must lie between 1 and 24: f16 is 112 + 15 =
    // 127. The long number has to be refused without overflowing. Ctrl must come before Shift, a
    // prefix needs a key after it, and "Enterprise" fails because the whole word has to match, not
    // just its start. "?" reads as key 191, the one that is written as "/".
    const Case cases[] = {
        {"ctrl+shift+pgup", true, 33, 3},
        {"?", true, 191, 0},
        {"F", true, 70, 0},
        {"f16", true, 127, 0},
        {"F0", false, 0, 0},
        {"F99999999999999999999", false, 0, 0},
        {"Fx", false, 0, 0},
        {"a", true, 'A', 0},
        {"Shift+q", true, 'Q', 2},
        {"f24", true, 135, 0},
        {"F25", false, 0, 0},
        {"Ctrl+", false, 0, 0},
        {"Shift+Ctrl+A", false, 0, 0},
        {"Shift+A", true, 'A', 2},
        {"Enterprise", false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t key = 0;
        int32_t modifiers = 0;
        EXPECT_EQ(KeybdMgr::ParseKeyNameText(c.name, key, modifiers), c.read) << c.name;
        // A name that fails has no defined key here, so the outputs are compared after a success
        // only.
        if (c.read) {
            EXPECT_EQ(key, c.key) << c.name;
            EXPECT_EQ(modifiers, c.modifiers) << c.name;
        }
    }
}

}  // namespace

namespace {

// Two small groups named by the schematic viewer's module: FileOpen, FileClose, FilePrint;
// JumpToCoordinates, PromptPane.
const uint32_t kMenuCommands[] = {32769, 32770, 32773, 0};
// Entries pair up by position with the commands above: index 1 is name 14202 and command 32770.
// Tests that bind by id pass the name id and look up the command.
const uint32_t kMenuNames[] = {14201, 14202, 14205, 0};
const uint32_t kKeyCommands[] = {33000, 33001, 0};
const uint32_t kKeyNames[] = {14400, 14401, 0};

// The module is declared before the manager, so its texts are there while the manager is used and
// outlast it. The manager starts without bindings, because no key definitions have been loaded.
class KeyTableTest : public testing::Test {
protected:
    std::vector<test::KeyBinding> Bound() const { return test::BoundKeys(keys); }
    // The items are C strings held by the list. They are copied before FreeItems runs, so the
    // result does not depend on the list.
    static std::vector<std::string> Texts(MorvelSList& list) {
        std::vector<std::string> names;
        for (MorvelSList::Node* node = list.GetHead(); node != nullptr; node = node->next) {
            names.emplace_back(static_cast<const char*>(node->item));
        }
        FreeItems(list);
        return names;
    }
    // The sorted list of the keyboard page.
    std::vector<std::string> KeysBoundTo(int32_t kind, int32_t index) const {
        MorvelSList list;
        keys.ListKeysBoundTo(kind, index, list);
        return Texts(list);
    }
    // The list in the matrix's order.
    std::vector<std::string> KeysCollected(int32_t kind, int32_t index) const {
        MorvelSList list;
        // The returned count has to agree with the list, which is checked here for each caller.
        const int32_t count = keys.CollectKeysOfBinding(kind, index, list);
        EXPECT_EQ(count, list.GetCount());
        return Texts(list);
    }

    test::ScopedBuiltResourceModule module{"Selvane"};
    KeybdMgr keys{kMenuCommands, kMenuNames, kKeyCommands, kKeyNames};
};

// A keystroke has one cell in the matrix. Ctrl+P first gets FilePrint from group 1, then
// PromptPane from group 2, and just the second is left: kind 2, index 1, which is command 33001.
TEST_F(KeyTableTest, CommandsAreBoundByNameIgnoringCaseAndASecondBindingReplacesTheFirst) {
    EXPECT_EQ(keys.GetEntryCount(1), 3);
    EXPECT_EQ(keys.GetEntryCount(2), 2);
    EXPECT_EQ(keys.GetEntryNameId(1, 2), 14205u);
    // Kind 3 stands for macros. They have names but no name ids, so the answer is 0.
    EXPECT_EQ(keys.GetEntryNameId(3, 0), 0u);
    EXPECT_TRUE(keys.BindByName('P', 1, 1, "fileprint"));
    EXPECT_TRUE(keys.BindByName('P', 1, 2, "PROMPTPANE"));
    // An unknown name returns false and leaves Q without a binding, as the list of bound keys then
    // shows.
    EXPECT_FALSE(keys.BindByName('Q', 0, 1, "NoSuchCommand"));
    EXPECT_EQ(Bound(), (std::vector<test::KeyBinding>{{'P', 1, 2, 1}}));
    uint32_t command = 0;
    ASSERT_TRUE(keys.LookupKeystroke(Key('P', KeyInfo::kCtrl), command));
    EXPECT_EQ(command, 33001u);
    EXPECT_EQ(keys.BindingNameText('P', 1), "PromptPane");
    EXPECT_TRUE(keys.IsChanged());
    keys.Save();
    EXPECT_FALSE(keys.IsChanged());
}

// Names are compared without case, so M and Shift+N share slot 0 and "Other" takes slot 1. The
// spelling of the first binding is the one that is kept.
TEST_F(KeyTableTest, AMacroNameTakesOneSlotInAnyCaseAndIsNeverACommand) {
    ASSERT_TRUE(keys.BindByName('M', 0, 3, "Measure"));
    ASSERT_TRUE(keys.BindByName('N', 2, 3, "MEASURE"));
    ASSERT_TRUE(keys.BindByName('O', 0, 3, "Other"));
    EXPECT_EQ(keys.MacroSlotCount(), 2);
    EXPECT_EQ(keys.BindingNameText('N', 2), "Measure");
    MorvelSList list;
    EXPECT_EQ(keys.ListKeysBoundToMacro("measure", list), 2);
    FreeItems(list);
    EXPECT_EQ(keys.CollectKeysOfMacro("MeAsUrE", list), 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"M", "Shift+N"}));
    EXPECT_EQ(keys.CollectKeysOfMacro("Absent", list), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(KeysBoundTo(3, 0), (std::vector<std::string>{"M", "Shift+N"}));
    uint32_t command = 0;
    // The lookup is for commands, so a key bound to a macro is not found. RunKeystroke is the way
    // to the macro.
    EXPECT_FALSE(keys.LookupKeystroke(Key('M'), command));
}

// Collecting goes through the modifier states in order and through the key codes within each: A is
// 65, Z is 90 and F2 is 113, then Ctrl, then Ctrl+Shift. The page sorts the same names as text,
// which moves F2 behind the Ctrl entries. Y belongs to another command and appears in neither
// list.
TEST_F(KeyTableTest, KeysOfABindingAreCollectedByModifierSetThenKeyAndListedSortedForThePage) {
    keys.AssignById('B', 3, 1, 14201);
    keys.AssignById('Z', 0, 1, 14201);
    keys.AssignById(plat::kKeyF1 + 1, 0, 1, 14201);
    keys.AssignById('A', 0, 1, 14201);
    keys.AssignById('C', 1, 1, 14201);
    keys.AssignById('Y', 0, 1, 14202);
    EXPECT_EQ(KeysCollected(1, 0),
              (std::vector<std::string>{"A", "Z", "F2", "Ctrl+C", "Ctrl+Shift+B"}));
    EXPECT_EQ(KeysBoundTo(1, 0),
              (std::vector<std::string>{"A", "Ctrl+C", "Ctrl+Shift+B", "F2", "Z"}));
    EXPECT_TRUE(KeysCollected(2, 0).empty());
    // An index past the end of the group gives an empty list.
    EXPECT_TRUE(KeysCollected(1, 300).empty());
}

TEST_F(KeyTableTest, BindingTextAndFileNameAreCutToOneLessThanTheBufferAndTerminated) {
    ASSERT_TRUE(keys.BindByName('P', 0, 2, "PromptPane"));
    ASSERT_TRUE(keys.BindByName('M', 0, 3, "Measure"));
    // A file that does not exist still loads with true. Its name is remembered, and the bindings
    // made above remain.
    ASSERT_TRUE(keys.LoadKeyDefinitionFile("/no/such/folder/keys.key"));
    const struct {
        const char* what;
        std::function<int32_t(char*, int32_t)> copy;
        const char* whole;
    } cases[] = {
        {"command", [this](char* b, int32_t n) { return keys.GetBindingText('P', 0, b, n); },
         "PromptPane"},
        {"macro", [this](char* b, int32_t n) { return keys.GetBindingText('M', 0, b, n); },
         "Measure"},
        {"unbound", [this](char* b, int32_t n) { return keys.GetBindingText('Q', 0, b, n); }, ""},
        {"file name",
         [this](char* b, int32_t n) {
             keys.GetKeyDefinitionFileName(b, n);
             // The file name call gives no length back, so it is measured to fit the same check as
             // the others.
             return static_cast<int32_t>(std::strlen(b));
         },
         "/no/such/folder/keys.key"},
    };
    for (const auto& c : cases) {
        // With a length of 5, "PromptPane" becomes "Prom" and the result is 4; with 64 the whole
        // text fits. The character just behind the given length must keep its filling.
        for (int32_t length : {5, 64}) {
            char buffer[80];
            std::memset(buffer, 'X', sizeof buffer);
            const std::string expected = std::string(c.whole).substr(0, length - 1);
            EXPECT_EQ(c.copy(buffer, length), static_cast<int32_t>(expected.size())) << c.what;
            EXPECT_EQ(std::string(buffer), expected) << c.what;
            EXPECT_EQ(buffer[length], 'X') << c.what << ": written past the buffer";
        }
    }
}

// Clearing empties the macro texts but keeps their places. First and Second held 0 and 1, so Third
// gets slot 2 and the count becomes 3.
TEST_F(KeyTableTest, ClearBindingsUnbindsEveryKeystrokeAndANewMacroGoesAfterTheEmptiedPlaces) {
    keys.AssignById('A', 0, 1, 14201);
    keys.BindByName('M', 0, 3, "First");
    keys.BindByName('N', 0, 3, "Second");
    // Saving resets the changed mark, so the check after ClearBindings shows that clearing does
    // not set it.
    keys.Save();
    keys.ClearBindings();
    EXPECT_TRUE(Bound().empty());
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            ASSERT_EQ(keys.BindingNameText(key, state), "") << key;
        }
    }
    EXPECT_FALSE(keys.IsChanged());
    ASSERT_TRUE(keys.BindByName('M', 0, 3, "Third"));
    EXPECT_EQ(keys.MacroSlotCount(), 3);
    EXPECT_EQ(keys.GetEntry('M', 0), (KeybdMgr::Entry{3, 2}));
    // An emptied place is an empty text: an earlier name is appended again, not found there.
    ASSERT_TRUE(keys.BindByName('N', 0, 3, "first"));
    EXPECT_EQ(keys.GetEntry('N', 0), (KeybdMgr::Entry{3, 3}));
    keys.Unbind('N', 0);
    EXPECT_EQ(keys.GetEntry('N', 0), KeybdMgr::Entry{});
    EXPECT_TRUE(keys.IsChanged());
}

TEST_F(KeyTableTest, MacroSlotsPastTheOneByteIndexAreRefusedInsteadOfRunningAnotherMacro) {
    // The same key is bound again and again. Each new name takes a slot of its own, and the slots
    // of replaced bindings are not given back, so the list fills up with one key bound.
    for (int32_t i = 0; i < KeybdMgr::kMacroSlotLimit; ++i) {
        ASSERT_TRUE(keys.AssignByName('M', 0, 3, "m" + std::to_string(i))) << i;
    }
    // An entry holds its index in one byte, so slot 256 would come out as 0 and run "m0". The
    // binding is refused and N stays empty.
    EXPECT_FALSE(keys.AssignByName('N', 0, 3, "one-too-many"));
    EXPECT_EQ(keys.GetEntry('N', 0), KeybdMgr::Entry{});
    EXPECT_EQ(keys.BindingNameText('M', 0), "m255");
    // A full list takes its emptied places again, so that reloading never runs out of room.
    for (int32_t round = 0; round < 3; ++round) {
        // With the list full there is no place to append, so after clearing the search starts
        // again at slot 0. The number of slots stays at the limit in each round.
        keys.ClearBindings();
        ASSERT_TRUE(keys.AssignByName('N', 0, 3, "again" + std::to_string(round)));
        EXPECT_EQ(keys.GetEntry('N', 0), (KeybdMgr::Entry{3, 0}));
    }
    EXPECT_EQ(keys.MacroSlotCount(), KeybdMgr::kMacroSlotLimit);
}

// A macro name becomes part of a file path. Separators of both kinds, two dots in a row and the
// empty name are refused before a slot is taken, while a single dot is fine.
TEST_F(KeyTableTest, MacroNamesThatWouldLeaveTheMacroFolderAreRefused) {
    for (const char* name : {"../secret", "a/b", "a\\b", "..", "x..y", ""}) {
        EXPECT_FALSE(keys.AssignByName('M', 0, 3, name)) << name;
    }
    EXPECT_TRUE(Bound().empty());
    EXPECT_EQ(keys.MacroSlotCount(), 0);
    EXPECT_TRUE(keys.AssignByName('M', 0, 3, "my.macro"));
}

// Removing 32770 shortens group 1, so what followed it moves down: C was bound at index 2 and must
// now lead to 32773 at index 1. B loses its binding, and group 2 is not touched. Command 40000 is
// in neither table and changes nothing.
TEST_F(KeyTableTest, RemovingACommandKeepsTheOtherBindingsOnTheirCommands) {
    keys.AssignById('A', 0, 1, 14201);
    keys.AssignById('B', 0, 1, 14202);
    keys.AssignById('C', 0, 1, 14205);
    keys.AssignById('D', 0, 2, 14401);
    keys.RemoveCommand(32770);
    keys.RemoveCommand(40000);
    EXPECT_EQ(keys.GroupCount(1), 2);
    uint32_t command = 0;
    EXPECT_FALSE(keys.LookupKeystroke(Key('B'), command));
    ASSERT_TRUE(keys.LookupKeystroke(Key('C'), command));
    EXPECT_EQ(command, 32773u);
    ASSERT_TRUE(keys.LookupKeystroke(Key('A'), command));
    EXPECT_EQ(command, 32769u);
    ASSERT_TRUE(keys.LookupKeystroke(Key('D'), command));
    EXPECT_EQ(command, 33001u);
}

TEST_F(KeyTableTest, KeyNamesAreTheModulesTextsAndReadBackToTheirKeys) {
    // The expected name is put together from the same texts the manager uses: both prefixes, the
    // letter of the function keys and the number. Key 123 is 112 + 11, which is F12.
    const std::string name =
        LoadResString(14000) + LoadResString(14001) + LoadResString(14018) + "12";
    char buffer[KeybdMgr::kNameBuffer];
    EXPECT_EQ(KeybdMgr::FormatKeyName(123, 3, buffer, sizeof buffer),
              static_cast<int32_t>(name.size()));
    EXPECT_EQ(buffer, name);
    int32_t key = 0;
    int32_t state = 0;
    ASSERT_TRUE(KeybdMgr::ParseKeyName(buffer, key, state));
    EXPECT_EQ(std::make_pair(key, state), std::make_pair(123, 3));
    // Two texts read as key 191, but writing the key back uses just one of them, 14022.
    ASSERT_TRUE(KeybdMgr::ParseKeyNameText(LoadResString(14025), key, state));
    EXPECT_EQ(std::make_pair(key, state), std::make_pair(191, 0));
    KeybdMgr::FormatKeyName(191, 0, buffer, sizeof buffer);
    EXPECT_EQ(buffer, LoadResString(14022));
    // No name: no prefixes either.
    EXPECT_EQ(KeybdMgr::FormatKeyName(91, 3, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    char small[4];
    // Four characters leave room for three and the terminator. State 1 has no Shift, but the start
    // of the name is the same Ctrl prefix, so the comparison holds.
    EXPECT_EQ(KeybdMgr::FormatKeyName(123, 1, small, sizeof small), 3);
    EXPECT_EQ(std::string(small), name.substr(0, 3));
}

// A recorder whose state the test sets.
class StateRecorder : public EventRecordMgr {
public:
    explicit StateRecorder(plat::Window* main) : EventRecordMgr(main) {}
    using EventRecordMgr::SetState;
};

// RunKeystroke returns false for a macro key in each of these states: no recorder, one that is
// recording or playing, and an idle one without a design. The last case alone raises an assertion.
TEST_F(KeyTableTest, AMacroKeyDoesNothingWhileTheRecorderIsBusyOrAbsent) {
    keys.AssignByName('M', 0, 3, "Measure");
    // The global is put back at the end, because the recorder set below is a local object and
    // would leave the pointer dangling.
    EventRecordMgr* previous = TheEventRecorder;
    TheEventRecorder = nullptr;
    EXPECT_FALSE(keys.RunKeystroke(Key('M')));
    plat::Window main;
    ASSERT_TRUE(main.Create(nullptr, {0, 0, 100, 100}));
    StateRecorder recorder(&main);
    TheEventRecorder = &recorder;
    for (int32_t state : {EventRecordMgr::kRecording, EventRecordMgr::kPlaying}) {
        recorder.SetState(state);
        EXPECT_FALSE(keys.RunKeystroke(Key('M'))) << state;
    }
    // Idle, but no design to play it in.
    recorder.SetState(EventRecordMgr::kIdle);
    test::AssertRecorder asserts;
    EXPECT_FALSE(keys.RunKeystroke(Key('M')));
    EXPECT_EQ(asserts.Count(), 1u);
    TheEventRecorder = previous;
}

}  // namespace
