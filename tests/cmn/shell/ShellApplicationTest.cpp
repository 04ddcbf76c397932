// A small viewer on the shell's bases, end to end and headless: it starts in the order the
// viewers start, with the board viewer's resource module and a settings file, opens a design
// in place of the untitled one, routes menu commands and shortcuts, updates its menu at idle,
// and saves what the frames, the environment and the configuration keep when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cmn/shell/ACommandLineInfo.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/FontFndr.h"
#include "platform/framework/Menu.h"
#include "platform/framework/WindowClass.h"
#include "platform/resources/ResourceText.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

constexpr uint32_t kCommandPrintSetup = 32773;

// The viewers' start-up, step by step, and their exit in the reverse order.
class MiniViewerApp : public AApp {
public:
    MiniViewerApp(std::string programFolder, std::string currentFolder)
        : programFolder_(std::move(programFolder)), currentFolder_(std::move(currentFolder)) {
        MapCommand(kCommandPrintSetup, [this] { OnFilePrintSetup(); });
    }
    int32_t GetProductCode() const override { return kBoardViewer; }

    bool InitInstance(const std::vector<std::string>& arguments) {
        if (!RegisterMainWindowClass("Ombrix Pellin PCB")) {
            return false;
        }
        if (!LoadResourceModule("Ombrix", "Brasca")) {
            ShowResourceFileNotLoaded("Brasca");
            return false;
        }
        SetAssertionCallback(AssertionCallback);
        settings_.OpenIn("Ombrix", "Brasca", programFolder_, currentFolder_, true);
        TheIniFile = &settings_;
        SetProfilePath(settings_.GetPath().value_or(""));
        AddDocTemplate(
            AMultiDocTemplate::Make<test::ShellDesign, test::ShellChildFrame, test::ShellView>(
                kDocumentIconId));
        environment_ = std::make_unique<Environment>();
        TheEnvironment = environment_.get();
        if (!environment_->InitFonts()) {
            return false;
        }
        environment_->SetProductName(LoadResString(2404));
        environment_->SetProductNote(LoadResString(2405));
        ACommandLineInfo commandLine;
        plat::ParseCommandLine(commandLine, arguments);
        AChildFrame::LoadShowState();
        frame_ = std::make_unique<test::ShellMainFrame>();
        if (!frame_->Create(nullptr, {0, 0, 800, 600}, false)) {
            return false;
        }
        SetMainFrame(frame_.get());
        config_.InitTables();
        config_.SetDefaults();
        config_.Load();
        SetConfigMgr(&config_);
        environment_->Load();
        TheDisplayMgr = &display_;
        TheViewMgr = &viewMgr_;
        frame_->ShowMainWindow(commandLine.m_bMinimized != 0 ? plat::kShowMinimize
                                                             : plat::kShowNormal);
        if (commandLine.fileName.empty()) {
            NewDocument();
        } else {
            OpenDocumentFile(commandLine.fileName);
        }
        frame_->RestoreSettings();
        return true;
    }

    int32_t ExitInstance(int32_t loopExitCode) override {
        AChildFrame::SaveShowState();
        environment_->Save();
        config_.Save();
        environment_.reset();
        SetConfigMgr(nullptr);
        TheDisplayMgr = nullptr;
        TheViewMgr = nullptr;
        TheIniFile = nullptr;
        settings_.Close();
        return AApp::ExitInstance(loopExitCode);
    }

    test::ShellMainFrame& Frame() { return *frame_; }

private:
    std::string programFolder_;
    std::string currentFolder_;
    IniFile settings_;
    std::unique_ptr<Environment> environment_;
    std::unique_ptr<test::ShellMainFrame> frame_;
    ConfigMgr config_;
    DisplayMgr display_;
    ViewMgr viewMgr_;
};

class ShellApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        plat::TheMessageQueue().Reset();
        plat::SetResourceSearchFolders({test::BuiltResourceFolder().string()});
        FontFinder::SetProgramFolderForTest((test::BuiltResourceFolder() / "fonts").c_str());
        // English: the module the build makes.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            locale_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        test::InstallUnexpectedAssertionHandler();
        FontFinder::SetProgramFolderForTest(nullptr);
        plat::ResetResourceSearchFolders();
        test::ResetShellGlobals();
        for (const auto& [name, value] : locale_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }
    std::string Settings() const { return test::ReadFileText(folders_.Root() / "prog/Brasca.INI"); }

    test::ScopedTempConfig folders_;
    test::ScriptedMessageBoxes boxes_;
    plat::HeadlessBackend backend_;
    std::vector<std::pair<const char*, std::optional<std::string>>> locale_;
};

TEST_F(ShellApplicationTest, AViewerStartsOpensRoutesUpdatesAndSavesWhatItKeeps) {
    folders_.WriteFile("prog/Brasca.INI",
                       "[Brasca]\nMainWindowPlacement=0,1,-1,-1,-1,-1,20,30,620,430\n"
                       "ChildWindowShowState=1\nBlockMask=1\n");
    MiniViewerApp app(folders_.Folder("prog").string(), folders_.Folder("cwd").string());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(GetAssertionCallback(), &AssertionCallback);
    test::InstallUnexpectedAssertionHandler();
    EXPECT_NE(plat::FindWindowClass("Ombrix Pellin PCB"), nullptr);
    EXPECT_EQ(LoadResString(2404), "Zentor Brasca");
    EXPECT_EQ(TheEnvironment->GetProductName(), "Zentor Brasca");
    EXPECT_EQ(TheEnvironment->GetBlockMask(), 1);
    test::ShellMainFrame& frame = app.Frame();
    EXPECT_EQ(frame.GetRect(), (plat::Rect{20, 30, 620, 430}));
    ASSERT_NE(frame.MenuBar(), nullptr);
    ASSERT_NE(frame.Accelerators(), nullptr);

    // The untitled design of the start gives way to the file.
    ASSERT_EQ(app.CountDocuments(), 1u);
    auto* design = static_cast<test::ShellDesign*>(app.OpenDocumentFile("/designs/board.pcb"));
    ASSERT_NE(design, nullptr);
    plat::TheMessageQueue().Pump();
    ASSERT_EQ(app.CountDocuments(), 1u);
    EXPECT_EQ(CurrentDesign, design);
    EXPECT_EQ(frame.GetActiveChild()->GetShowState(), plat::ShowState::Normal);

    // A command goes to the view, then the document, the frame and the application.
    std::vector<std::string> log;
    auto* view = static_cast<test::ShellView*>(design->Views().front());
    view->MapCommand(32900, [&log] { log.push_back("view"); });
    design->MapCommand(32900, [&log] { log.push_back("design"); });
    design->MapCommand(test::kCommandOpen, [&log] { log.push_back("design open"); });
    frame.MapCommand(32900, [&log] { log.push_back("frame"); });
    frame.MapCommand(test::kCommandOpen, [&log] { log.push_back("frame open"); });
    frame.MapCommand(32901, [&log] { log.push_back("frame 32901"); });
    for (uint32_t command : {32900u, 32901u}) {
        frame.Post(plat::kMsgCommand, plat::PackCommand(command));
    }
    // Ctrl+O of the module's shortcut table, then F2 of the keyboard manager.
    backend_.KeyDown(plat::kKeyControl);
    backend_.KeyDown('O');
    plat::TheMessageQueue().Pump();
    backend_.KeyUp('O');
    backend_.KeyUp(plat::kKeyControl);
    frame.MapCommand(test::kCommandAbout, [&log] { log.push_back("frame about"); });
    backend_.KeyDown(plat::kKeyF1 + 1);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"view", "frame 32901", "design open", "frame about"}));

    // The menu's states come from the route at idle: the application sets the printer up,
    // nothing lists custom tools yet.
    app.OnIdle(0);
    const plat::Menu& menu = *frame.MenuBar();
    for (const auto& [command, enabled] :
         {std::pair{kCommandPrintSetup, true}, std::pair{32919u, false}}) {
        const plat::MenuItem* item = menu.FindCommand(command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_EQ(item->enabled, enabled) << command;
    }

    // Exit from the menu: the frame closes, the loop ends, the exit saves.
    frame.Show(plat::kShowMaximized);
    frame.Post(plat::kMsgCommand, plat::PackCommand(plat::kCommandAppExit));
    EXPECT_EQ(app.Run(backend_), 0);
    EXPECT_EQ(app.GetResourceModule(), nullptr);
    EXPECT_EQ(app.CountDocuments(), 0u);
    const std::string text = Settings();
    EXPECT_NE(text.find("MainWindowPlacement=2,3,-1,-1,-1,-1,20,30,620,430"), std::string::npos)
        << text;
    EXPECT_NE(text.find("SnapToGrid=no"), std::string::npos);
    EXPECT_NE(text.find("CursorStyle="), std::string::npos);
    EXPECT_NE(text.find("BarFontFace=Helv"), std::string::npos);
    EXPECT_NE(text.find("ChildWindowShowState=1"), std::string::npos);
    EXPECT_NE(text.find("BlockMask=1"), std::string::npos);
    EXPECT_NE(text.find("SinglePickFromPopup=1"), std::string::npos);
    EXPECT_NE(text.find("MinPrintLineWidth=1"), std::string::npos);
    EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(ShellApplicationTest, WithoutAResourceModuleTheStartUpSaysSoAndStops) {
    plat::SetResourceSearchFolders({folders_.Folder("empty").string()});
    MiniViewerApp app(folders_.Folder("prog").string(), folders_.Folder("cwd").string());
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text, "Resource File Not Loaded!");
    EXPECT_EQ(TheIniFile, nullptr);
}

}  // namespace
