// The schematic viewer's application started in-process with the Qt backend on the bundled
// example schematic: real widgets on Qt's offscreen platform, the built resource module and
// fonts, a settings folder of its own and scripted message boxes (a box nobody answers would
// wait).
#pragma once

#include <gtest/gtest.h>

#include <QMainWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/Message.h"
#include "platform/resources/ResourceText.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace qttest {

inline std::filesystem::path ExampleSchematic() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.sch";
}

class QtSchematicViewerTest : public QtTest {
protected:
    // The settings text, when given, is the settings file the program starts with.
    explicit QtSchematicViewerTest(const std::filesystem::path& design = ExampleSchematic(),
                                   const std::string& settings = {}) {
        if (!settings.empty()) {
            folders_.WriteFile("settings/Selvane.INI", settings);
        }
        plat::SetResourceSearchFolders({test::BuiltResourceFolder().string()});
        FontFinder::SetProgramFolderForTest((test::BuiltResourceFolder() / "fonts").c_str());
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            locale_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        app = std::make_unique<SchApp>(folders_.Folder("settings").string());
        started_ = app->InitInstance({design.string()}) == 1;
        app->OnIdle(0);
        Settle();
    }
    ~QtSchematicViewerTest() override {
        if (app != nullptr) {
            app->CloseAllDocuments();
            app->ExitInstance(0);
            app.reset();
        }
        Settle();
        test::InstallUnexpectedAssertionHandler();
        FontFinder::SetProgramFolderForTest(nullptr);
        plat::ResetResourceSearchFolders();
        test::ResetShellGlobals();
        MorvelText::RightReadingSwitch = false;
        MorvelText::UnmirrorSwitch = false;
        for (const auto& [name, value] : locale_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

    // The program started on the design with no box on the way.
    testing::AssertionResult Started() const {
        if (!started_) {
            return testing::AssertionFailure() << "the program did not start";
        }
        if (boxes_.Count() > 0) {
            return testing::AssertionFailure() << boxes_.Shown().front().text;
        }
        return testing::AssertionSuccess();
    }
    SchMainFrame& Frame() { return *app->GetSchMainFrame(); }
    QMainWindow* MainWindow() { return WidgetOf<QMainWindow>(Frame()); }
    // A command sent to the main frame as a menu item sends it, and the idle updates after it.
    void Command(uint32_t id) {
        Frame().Send(plat::kMsgCommand, plat::PackCommand(id));
        app->OnIdle(0);
        Settle();
    }
    int32_t CurrentSheetNumber() {
        SchDesign* design = CurrentSchDesign();
        Sheet* sheet = design != nullptr ? design->GetSheetMgr()->GetCurrentSheet() : nullptr;
        return sheet != nullptr ? sheet->GetNumber() : -1;
    }

    test::ScopedTempConfig folders_;
    test::ScriptedMessageBoxes boxes_;
    std::unique_ptr<SchApp> app;

private:
    bool started_ = false;
    std::vector<std::pair<const char*, std::optional<std::string>>> locale_;
};

}  // namespace qttest
