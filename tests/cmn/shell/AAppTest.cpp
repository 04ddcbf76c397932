// The application base: the three-step search for the resource module, the main window class,
// the printer and the print-setup command.
#include "cmn/shell/AApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cmn/shell/WinUtil.h"
#include "cmn/view/PortHooks.h"
#include "platform/framework/WindowClass.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ConfigPaths.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Sets or clears one environment variable for a scope and puts the former state back. Only the
// pointer to the name is kept, so the name must outlive the object, as the string literals passed
// here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the text getenv points to may change with the next
        // setenv. A variable that was not set leaves saved_ empty, and the destructor then unsets
        // it instead of setting it to an empty string.
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class BoardApp : public AApp {
public:
    int32_t GetProductCode() const override { return kBoardViewer; }
};

// LC_ALL and LC_MESSAGES are cleared because they would take precedence over LANG; with them gone,
// de_DE makes DEU the suffix of the language module. outer_ stands for a module that is already
// current before the application loads its own. The members are destroyed in reverse order, so the
// temporary folder goes last.
class AAppTest : public testing::Test {
protected:
    void SetUp() override { plat::SetResourceSearchFolders({tmp_.Folder("prog").string()}); }
    void TearDown() override { plat::ResetResourceSearchFolders(); }

    // Writes a module into the search folder whose only string is 2401. Its text tells the tests
    // which of several candidates was loaded.
    void Module(const std::string& name, const char* text) {
        tmp_.WriteFile("prog/" + name, std::string("STRINGTABLE\n2401 \"") + text + "\"\nEND\n");
    }

    test::ScopedTempConfig tmp_;
    ScopedEnv lcAll_{"LC_ALL", nullptr};
    ScopedEnv lcMessages_{"LC_MESSAGES", nullptr};
    ScopedEnv lang_{"LANG", "de_DE.UTF-8"};
    test::ScopedResourceStrings outer_{{2401, "outer"}};
    BoardApp app_;
};

// The named module lies outside the search folder and is given by its full path. A usable language
// module is there as well, so reading "named" shows that the WIN.INI value comes before it.
TEST_F(AAppTest, WinIniValueNamesTheModuleFirst) {
    Module("BrascaDEU.res", "language");
    const auto own = tmp_.WriteFile("elsewhere/mine.res", "STRINGTABLE\n2401 \"named\"\nEND\n");
    ASSERT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", own.string()));
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "named");
    app_.ExitInstance(0);
}

// The value names a file that does not exist. That is no failure: the search goes on, and with
// both other modules present the language module beats the plain one.
TEST_F(AAppTest, MissingNamedModuleFallsBackToTheLanguageModule) {
    Module("BrascaDEU.res", "language");
    Module("Brascarsc.res", "plain");
    ASSERT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", "NoSuch.res"));
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "language");
    app_.ExitInstance(0);
}

TEST_F(AAppTest, WithoutValueOrLanguageModuleThePlainModuleLoads) {
    // A module for another language is no substitute: with LANG at de_DE the ENU file is passed
    // over.
    Module("BrascaENU.res", "english, not the user's language");
    Module("Brascarsc.res", "plain");
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "plain");
    // Exit frees it, leaves no module current and answers the loop's code.
    EXPECT_EQ(app_.ExitInstance(3), 3);
    // The module that was current before loading does not come back: outer_ was current at the
    // start, and after the exit there is none.
    EXPECT_EQ(app_.GetResourceModule(), nullptr);
    EXPECT_EQ(plat::CurrentResourceModule(), nullptr);
}

// Neither file will do: the first has another program's base name, the second has the right name
// but its string has no quotes and does not load. Both the current module and the application's
// own pointer stay as they were.
TEST_F(AAppTest, NoModuleLeavesTheCurrentOneAndSaysSo) {
    Module("SelvaneDEU.res", "other program");
    tmp_.WriteFile("prog/Brascarsc.res", "STRINGTABLE\n2401 unquoted\nEND\n");
    EXPECT_FALSE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(plat::CurrentResourceModule(), &outer_.Module());
    EXPECT_EQ(app_.GetResourceModule(), nullptr);

    test::ScriptedMessageBoxes boxes;
    ShowResourceFileNotLoaded("Brasca");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Resource File Not Loaded!");
    EXPECT_EQ(boxes.Last().caption, "Brasca");
}

// The class is looked up after the repeated and the empty registration, so the checks also show
// that neither disturbed the first entry.
TEST(AAppClassTest, MainWindowClassCarriesTheProgramIconAndTheArrow) {
    ASSERT_TRUE(RegisterMainWindowClass("Ombrix Pellin PCB"));
    // Registering again keeps the class; an empty name cannot be registered.
    EXPECT_TRUE(RegisterMainWindowClass("Ombrix Pellin PCB"));
    EXPECT_FALSE(RegisterMainWindowClass(""));
    const plat::WindowClass* registered = plat::FindWindowClass("Ombrix Pellin PCB");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->style, 11u);
    EXPECT_EQ(registered->iconId, 140u);
    EXPECT_EQ(registered->cursorId, 32512u);
}

// Installs itself as both sets of hooks while it lives and restores the earlier ones at the end.
// The answers and the log are declared before the two saved pointers, so they are already
// constructed when the hooks are set.
class PrinterHooks : public PortHooks, public AppHooks {
public:
    PrinterHooks() : previousPort_(SetPortHooks(this)), previousApp_(SetAppHooks(this)) {}
    ~PrinterHooks() override {
        SetPortHooks(previousPort_);
        SetAppHooks(previousApp_);
    }
    std::string GetDefaultPrinterSetting() override { return system; }
    bool IsEventRecording() override { return recording; }
    void AddRecordedDelay() override { log.push_back("delay"); }
    // Logs the device the dialog is opened with, before any choice overwrites it. Without a choice
    // it acts as a cancelled dialog and leaves the settings untouched.
    bool RunPrintSetupDialog(PrinterSettings& settings) override {
        log.push_back("setup " + settings.device);
        if (!choice) {
            return false;
        }
        settings = *choice;
        return true;
    }

    std::string system;
    bool recording = false;
    std::optional<PrinterSettings> choice;
    std::vector<std::string> log;

private:
    PortHooks* previousPort_;
    AppHooks* previousApp_;
};

// Traces two runs of the command. The first is cancelled and not recorded, so it logs just "setup
// Office". The second logs "delay" before the dialog, which again starts from Office because the
// cancelled run stored nothing.
TEST(AAppPrinterTest, PrintSetupChoosesThePrinterAfterADelayInTheRecording) {
    PrinterHooks hooks;
    BoardApp app;
    EXPECT_EQ(app.GetDefaultPrinterName(), "");
    // The setting is device, driver and port separated by commas; the printer name is the part
    // before the first comma.
    hooks.system = "Office,lp,LPT1:";
    EXPECT_EQ(app.GetDefaultPrinterName(), "Office");

    // Cancelled: the system's printer stays.
    app.OnFilePrintSetup();
    EXPECT_EQ(app.GetDefaultPrinterName(), "Office");
    hooks.recording = true;
    hooks.choice = PrinterSettings{"Plotter", "lp", "USB1:"};
    app.OnFilePrintSetup();
    EXPECT_EQ(app.GetDefaultPrinterName(), "Plotter");
    // A printer chosen in the dialog is kept by the application, so losing the system's default no
    // longer matters.
    hooks.system = "";
    EXPECT_EQ(app.GetDefaultPrinterName(), "Plotter");
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"setup Office", "delay", "setup Office"}));
}

}  // namespace
