// Tests of the design objects' properties dialogs: the programs' shared resources (the dialog
// templates and their texts) over a headless application, a design with its default text
// styles and one layer over (0, 0) to (1,000,000, 1,000,000), lengths shown in mil, net 7
// named "GND", scripted message boxes, and design hooks that count macro lines and cleared
// undo histories.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/ConfigMgr.h"
#include "cmn/Design.h"
#include "cmn/DrawObj.h"
#include "cmn/TextHooks.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "tests/cmn/DialogFixture.h"
#include "tests/cmn/DisplayFixtures.h"
#include "tests/cmn/FontFixtures.h"
#include "tests/cmn/TextFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace objdlg {

// The shipped texts both programs share.
inline std::string SharedResources() {
    std::ifstream file(ZENTOR_TEST_DATA "/../../res/common/ENU.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RecordingDesignHooks : public test::TextDesignHooks {
public:
    int32_t GetMacroState() override { return recording ? 1 : 0; }
    void MacroWriteCommand(const char* text) override { macroCommands.emplace_back(text); }
    bool MacroEndLine() override {
        ++macroLines;
        return true;
    }
    void ClearUndoHistory() override { ++undoCleared; }

    bool recording = false;
    std::vector<std::string> macroCommands;
    int32_t macroLines = 0;
    int32_t undoCleared = 0;
};

// The environment's prototype of each kind, owned as the shell keeps them, and a
// current-text-style dialog that runs the test's function.
class EnvironmentHooks : public TextHooks {
public:
    EnvironmentHooks() : previous_(SetTextHooks(this)) {}
    ~EnvironmentHooks() override { SetTextHooks(previous_); }
    EnvironmentHooks(const EnvironmentHooks&) = delete;
    EnvironmentHooks& operator=(const EnvironmentHooks&) = delete;

    DrawObj* GetCurrentObject(int32_t kind) override {
        const auto found = objects.find(kind);
        return found != objects.end() ? found->second.get() : nullptr;
    }
    bool SetCurrentObject(DrawObj* object) override {
        objects[object->GetKind()].reset(object);
        return true;
    }
    int32_t RunCurrentTextStyleDialog() override {
        return currentTextStyleDialog ? currentTextStyleDialog() : 0;
    }

    std::map<int32_t, std::unique_ptr<DrawObj>> objects;
    std::function<int32_t()> currentTextStyleDialog;

private:
    TextHooks* previous_;
};

class ObjectDialogTest : public dlgtest::DialogTest {
protected:
    ObjectDialogTest()
        : DialogTest(SharedResources()),
          previousHooks_(SetDesignHooks(&hooks)),
          previousConfig_(GetConfigMgr()) {
        test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
        design.CreateDefaultStyles();
        design.layerMgr = &layers;
        hooks.index = layers.Index();
        config.m_nDisplayUnits = 0;
        SetConfigMgr(&config);
    }
    ~ObjectDialogTest() override {
        design.layerMgr = nullptr;
        SetConfigMgr(previousConfig_);
        SetDesignHooks(previousHooks_);
    }

    // Controls of a running dialog.
    static bool IsReadOnly(const plat::Dialog& dialog, uint32_t id) {
        const auto* edit = dialog.GetControlAs<plat::EditControl>(id);
        return edit != nullptr && edit->IsReadOnly();
    }
    static bool IsEnabled(const plat::Dialog& dialog, uint32_t id) {
        const plat::Control* control = dialog.GetControl(id);
        return control != nullptr && control->IsEnabled();
    }
    static bool IsShown(const plat::Dialog& dialog, uint32_t id) {
        const plat::Control* control = dialog.GetControl(id);
        return control != nullptr && control->IsShown();
    }
    static int32_t CheckState(const plat::Dialog& dialog, uint32_t id) {
        const auto* button = dialog.GetControlAs<plat::ButtonControl>(id);
        return button != nullptr ? button->Check() : -1;
    }
    // The form of a dialog that only shows: OK hidden, Cancel captioned "Close".
    static void ExpectCloseOnly(const plat::Dialog& dialog) {
        EXPECT_FALSE(IsShown(dialog, plat::kIdOk));
        EXPECT_EQ(dialog.ItemText(plat::kIdCancel), "Close");
    }

    test::ScriptedMessageBoxes boxes;
    EnvironmentHooks environment;
    test::FontScope fonts;
    RecordingDesignHooks hooks;
    test::TestDisplay display;
    test::ScopedDisplayHooks scopedDisplay{&display};
    Design design;
    test::OneLayerMgr layers{AppRect(AppRect::kCorners, 0, 0, 1000000, 1000000)};
    ConfigMgr config;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};

private:
    DesignHooks* previousHooks_;
    ConfigMgr* previousConfig_;
};

}  // namespace objdlg
