// The keyboard shortcuts: keys of a view reach the main frame as commands of the two tables,
// and key names are made and read back with the texts of the resource module.
#include "cmn/shell/KeybdMgr.h"

#include <gtest/gtest.h>

#include "platform/framework/Input.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

KeyInfo Key(uint32_t code, uint32_t modifiers = 0) {
    KeyInfo key;
    key.key = code;
    key.modifiers = modifiers;
    return key;
}

TEST(KeybdMgrTest, AViewsKeyReachesTheFrameAsTheBoundCommandOncePerPress) {
    test::ShellScene scene;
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
        scene.backend.KeyDown(key);
        scene.backend.KeyUp(key);
        plat::TheMessageQueue().Pump();
    };
    press(plat::kKeyF1 + 1);
    scene.backend.KeyDown(plat::kKeyControl);
    press('Z');
    // Ctrl+F2 and a bare Z are not bound.
    press(plat::kKeyF1 + 1);
    scene.backend.KeyUp(plat::kKeyControl);
    press('Z');
    EXPECT_EQ(log, (std::vector<std::string>{"frame about", "view zoom"}));

    uint32_t command = 0;
    EXPECT_TRUE(TheKeybdMgr->GetCommandForKey(Key('Z', KeyInfo::kCtrl | KeyInfo::kAlt), command));
    EXPECT_EQ(command, test::kCommandZoomIn);
    EXPECT_FALSE(TheKeybdMgr->GetCommandForKey(Key('Z', KeyInfo::kShift), command));
    EXPECT_FALSE(TheKeybdMgr->GetCommandForKey(Key(255), command));
    // The manager goes with the frame's window.
    scene.app.CloseAllDocuments();
    scene.frame->Destroy();
    EXPECT_EQ(TheKeybdMgr, nullptr);
}

TEST(KeybdMgrTest, BindingsOutsideTheTablesOrTheMatrixAreRefused) {
    const uint32_t commands[] = {32768, 0};
    const uint32_t names[] = {14200, 0};
    KeybdMgr keys(commands, names, commands, names);
    test::AssertRecorder asserts;
    keys.Bind('A', 0, KeybdMgr::kTable1, 14999);
    keys.Bind('A', 0, 3, 14200);
    keys.Bind(255, 0, KeybdMgr::kTable1, 14200);
    keys.SetEntry('A', 4, KeybdMgr::kTable1, 0);
    EXPECT_EQ(asserts.Count(), 4u);
    uint32_t command = 0;
    EXPECT_FALSE(keys.GetCommandForKey(Key('A'), command));
    keys.Bind('A', KeybdMgr::kCtrlBit | KeybdMgr::kShiftBit, KeybdMgr::kTable2, 14200);
    EXPECT_TRUE(keys.GetCommandForKey(Key('A', KeyInfo::kCtrl | KeyInfo::kShift), command));
    EXPECT_EQ(command, 32768u);
    // Without a main frame the command has nowhere to go.
    EXPECT_TRUE(keys.TranslateKey(Key('A', KeyInfo::kCtrl | KeyInfo::kShift)));
    EXPECT_EQ(asserts.Count(), 5u);
}

TEST(KeybdMgrNameTest, KeyNamesAreMadeFromTheModulesTexts) {
    test::ScopedBuiltResourceModule module("Brasca");
    struct Case {
        int32_t key;
        int32_t modifiers;
        const char* name;
    };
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
        ASSERT_TRUE(KeybdMgr::KeyCodeToName(c.key, c.modifiers, name)) << c.key;
        EXPECT_EQ(name, c.name);
    }
    std::string name = "kept";
    EXPECT_FALSE(KeybdMgr::KeyCodeToName(16, 1, name));
    EXPECT_EQ(name, "");
    EXPECT_FALSE(KeybdMgr::KeyCodeToName(108, 0, name));
}

TEST(KeybdMgrNameTest, NamesReadBackToTheirKeyWithoutRegardToCase) {
    test::ScopedBuiltResourceModule module("Brasca");
    // Every named key reads back; function keys up to 16 do.
    for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
        std::string name;
        if (!KeybdMgr::KeyCodeToName(key, 3, name)) {
            continue;
        }
        int32_t read = -1;
        int32_t modifiers = -1;
        const bool back = KeybdMgr::KeyNameToCode(name, read, modifiers);
        if (key > 127 && key <= 135) {
            EXPECT_FALSE(back) << name;
            continue;
        }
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
    const Case cases[] = {
        {"ctrl+shift+pgup", true, 33, 3},
        {"?", true, 191, 0},
        {"F", true, 70, 0},
        {"f16", true, 127, 0},
        {"F0", false, 0, 0},
        {"F99999999999999999999", false, 0, 0},
        {"Fx", false, 0, 0},
        {"a", true, 'a', 0},
        {"Shift+q", true, 'q', 2},
        {"Ctrl+", false, 0, 0},
        {"Enterprise", false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t key = 0;
        int32_t modifiers = 0;
        EXPECT_EQ(KeybdMgr::KeyNameToCode(c.name, key, modifiers), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(key, c.key) << c.name;
            EXPECT_EQ(modifiers, c.modifiers) << c.name;
        }
    }
}

}  // namespace
