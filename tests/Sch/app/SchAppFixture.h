// The schematic viewer's application started in-process, headless, over the built resource
// module and fonts, with a settings folder of its own and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Sch/app/SchApp.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/ResourceText.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace test {

// Climbs two levels from the test data folder: "/a/tests/data" gives "/a/examples/generated.sch".
// A trailing slash in the macro would use up one of the two steps.
inline std::filesystem::path ExampleSchematic() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.sch";
}

// The seam a setter has installed now, left installed.
template <class Hooks>
Hooks* Installed(Hooks* (*set)(Hooks*)) {
    // The setter returns the hooks it replaces, so the current ones are read by swapping in null
    // and putting them straight back. For that moment nothing is installed.
    Hooks* hooks = set(nullptr);
    set(hooks);
    return hooks;
}

class SchAppTest : public testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so messages left by an earlier test are
        // dropped before an application starts.
        plat::TheMessageQueue().Reset();
        plat::SetResourceSearchFolders({BuiltResourceFolder().string()});
        FontFinder::SetProgramFolderForTest((BuiltResourceFolder() / "fonts").c_str());
        // The language variables are taken out so that the machine's locale cannot sway a test.
        // The value is copied before the removal, because the pointer from getenv need not survive
        // it, and an unset variable is kept apart from an empty one.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            locale_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        InstallUnexpectedAssertionHandler();
        FontFinder::SetProgramFolderForTest(nullptr);
        plat::ResetResourceSearchFolders();
        ResetShellGlobals();
        // Start-up turns these two statics on and they outlast the application, so without this
        // they would carry over into later tests.
        MorvelText::RightReadingSwitch = false;
        MorvelText::UnmirrorSwitch = false;
        for (const auto& [name, value] : locale_) {
            // A variable that was absent is removed again instead of being set to an empty text.
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }
    std::string SettingsFolder() const { return folders_.Folder("settings").string(); }
    // Reads the file from disk, inside the folder handed to the application, so it shows what has
    // been written so far and not what the managers hold in memory.
    std::string Settings() const { return ReadFileText(folders_.Root() / "settings/Selvane.INI"); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : boxes_.Shown()) {
            texts.push_back(request.text);
        }
        return texts;
    }
    // Ends a started application as the program does.
    static void Shut(SchApp& app) {
        // The documents go first, while the application they belong to is still fully running.
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }

    // Members are destroyed in reverse order, so the temporary folder outlives the message boxes
    // and the backend.
    ScopedTempConfig folders_;
    ScriptedMessageBoxes boxes_;
    plat::HeadlessBackend backend_;
    std::vector<std::pair<const char*, std::optional<std::string>>> locale_;
};

}  // namespace test
