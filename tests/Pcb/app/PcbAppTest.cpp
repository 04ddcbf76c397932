// The board viewer's start-up, open road, frame and shut-down, in-process and headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/frame/PcbCommandTables.h"
#include "Pcb/frame/PcbStatusLine.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/Prompt.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/CopyData.h"
#include "platform/framework/FileDialog.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace test {
namespace {

class FailingOleApp : public PcbApp {
public:
    using PcbApp::PcbApp;
    bool InitOle() override { return false; }
};

// Answers the open dialog with the paths, noting what it was asked.
class ScriptedFileDialog : public plat::FileDialogPolicy {
public:
    explicit ScriptedFileDialog(std::vector<std::string> paths) : paths_(std::move(paths)) {
        previous_ = plat::SetFileDialogPolicy(this);
    }
    ~ScriptedFileDialog() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        asked.push_back(request);
        return plat::FileDialogAnswer{paths_, request.filterIndex};
    }
    std::vector<plat::FileDialogRequest> asked;

private:
    std::vector<std::string> paths_;
    plat::FileDialogPolicy* previous_ = nullptr;
};

TEST_F(PcbAppTest, StartsWithOneNewBoardAndOnlyTheMainBarsShowingThenExitsSavingItsSettings) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_TRUE(app.IsInitialised());
    ASSERT_EQ(app.CountDocuments(), 1u);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    // No work area is configured: a new board is 60,000 mil square, with its default styles.
    EXPECT_EQ(design->workspaceWidth, 152400000);
    EXPECT_EQ(design->workspaceHeight, 152400000);
    struct Style {
        StyleMgr& set;
        const char* name;
        double hole;
    };
    for (const Style& s : {Style{design->GetPadStyles(), "(Default)", 38},
                           Style{design->GetFallbackPadStyles(), "(DefAuLT)", 38},
                           Style{design->GetViaStyles(), "(Default)", 18},
                           Style{design->GetFallbackViaStyles(), "(DefAuLT)", 18}}) {
        auto* style = dynamic_cast<PadViaStyle*>(s.set.GetDefault());
        ASSERT_NE(style, nullptr) << s.name;
        EXPECT_EQ(style->GetNameString(), s.name);
        EXPECT_EQ(style->GetHoleDiameter(), MilsToUnits(s.hole)) << s.name;
    }

    PcbMainFrame& frame = *app.GetPcbMainFrame();
    std::vector<uint32_t> visible;
    for (uint32_t bar : {32827u, 32828u, 32829u, 32830u, 32832u, 32833u, 32834u, 32835u, 32972u,
                         32995u, 59393u}) {
        if (frame.IsBarVisible(bar)) {
            visible.push_back(bar);
        }
    }
    EXPECT_EQ(visible, (std::vector<uint32_t>{32827, 32830, 59393}));
    EXPECT_EQ(frame.GetPromptBar()->GetPrompt(), "Ready");
    EXPECT_NE(frame.GetFindErrorsDialog(), nullptr);
    // The DXF import manager lives from start-up to exit, with its settings of a new one.
    ASSERT_NE(ThePcbDxfInMgr(), nullptr);
    EXPECT_EQ(ThePcbDxfInMgr()->GetUnits(), DxfInMgr::kInch);
    EXPECT_EQ(boxes_.Count(), 0u) << BoxTexts().front();

    frame.Post(plat::kMsgCommand, plat::PackCommand(32790));
    EXPECT_EQ(app.Run(backend_), 0);
    EXPECT_EQ(ThePcbDxfInMgr(), nullptr);
    const std::string settings = Settings();
    for (const char* key : {"MainWindowPlacement=", "HighlightWholeNet=1", "PickCurrentLayerOnly=0",
                            "CurrentOrthoMode=0", "[Toolbars-Summary]", "Bars=9"}) {
        EXPECT_NE(settings.find(key), std::string::npos) << key << "\n" << settings;
    }
}

TEST_F(PcbAppTest, AFailedOleGoesOnAndAMissingResourceModuleStops) {
    {
        FailingOleApp app(SettingsFolder());
        EXPECT_EQ(app.InitInstance({}), 1);
        ASSERT_GE(boxes_.Count(), 1u);
        EXPECT_EQ(boxes_.Shown().front().text, "Failed to initialize OLE!");
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    ResetShellGlobals();
    boxes_.Clear();
    plat::SetResourceSearchFolders({folders_.Folder("empty").string()});
    PcbApp app(SettingsFolder());
    EXPECT_EQ(app.InitInstance({}), 0);
    EXPECT_EQ(app.GetStartup(), PcbApp::Startup::NoResourceModule);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Resource File Not Loaded!"}));
}

// A design reaches the main window, the message boxes and the macro recorder through the
// program; without the program it has none of them again.
TEST_F(PcbAppTest, DesignsFindTheMainWindowAndTheMessageBoxesThroughTheProgram) {
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        DesignHooks& hooks = GetDesignHooks();
        EXPECT_TRUE(hooks.HasMainWindow());
        EXPECT_EQ(hooks.GetMacroState(), 0);
        boxes_.Clear();
        hooks.ErrorBox(5139);
        hooks.ErrorBoxName(5100, "board.x");
        ASSERT_EQ(boxes_.Count(), 2u);
        EXPECT_NE(boxes_.Shown()[0].text.find(LoadResString(5139)), std::string::npos);
        EXPECT_NE(boxes_.Shown()[1].text.find("board.x"), std::string::npos);
        boxes_.Queue(plat::MessageAnswer::No);
        EXPECT_EQ(hooks.WarningBox(5139), 2);
        boxes_.Queue(plat::MessageAnswer::Yes);
        EXPECT_EQ(hooks.WarningBox(5139), 1);
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    EXPECT_FALSE(GetDesignHooks().HasMainWindow());
}

// The text design reader builds boards and finishes them as the board's while the program runs,
// and builds nothing after it.
TEST_F(PcbAppTest, TheTextReaderTakesTheBoardsActionsAndHooksWhileTheProgramRuns) {
    TextDesignActions* const outsideActions = SetTextDesignActions(nullptr);
    TextImportHooks* const outsideHooks = SetTextImportHooks(nullptr);
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        EXPECT_EQ(&TheTextDesignActions(), &ThePcbTextActions());
        EXPECT_EQ(&TheTextImportHooks(), &ThePcbTextImportHooks());
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    EXPECT_NE(&TheTextDesignActions(), &ThePcbTextActions());
    EXPECT_NE(&TheTextImportHooks(), &ThePcbTextImportHooks());
    SetTextImportHooks(outsideHooks);
    SetTextDesignActions(outsideActions);
}

// Tables, details and title sheets draw with the colours of the program's display services
// while it runs, and find no drawing environment after it.
TEST_F(PcbAppTest, DrawingCollectionsTakeTheProgramsDisplayColours) {
    auto installed = [] {
        DrawCollectionHooks* hooks = SetDrawCollectionHooks(nullptr);
        SetDrawCollectionHooks(hooks);
        return hooks;
    };
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        DrawCollectionHooks* hooks = installed();
        ASSERT_NE(hooks, nullptr);
        ASSERT_NE(GetDisplayMgrHooks(), nullptr);
        EXPECT_EQ(static_cast<plat::Colour>(hooks->SelectionColor()),
                  GetDisplayMgrHooks()->SelectionColor());
        EXPECT_EQ(static_cast<plat::Colour>(hooks->HighlightColor(3)),
                  GetDisplayMgrHooks()->PaletteColor(3));
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    EXPECT_EQ(installed(), nullptr);
}

// A resource module without the spare menu (132) still gives the frame what closing it uses.
TEST_F(PcbAppTest, WithoutTheSpareMenuTheFrameStillClosesThroughWhatItUses) {
    std::string module = ReadFileText(BuiltResourceFolder() / "BrascaENU.res");
    const size_t menu = module.find("\nMENU 132\n");
    ASSERT_NE(menu, std::string::npos);
    // The menu ends at the first unindented END.
    const size_t end = module.find("\nEND\n", menu);
    ASSERT_NE(end, std::string::npos);
    module.erase(menu, end + 4 - menu);
    folders_.WriteFile("spareless/BrascaENU.res", module);
    std::filesystem::create_directory_symlink(BuiltResourceFolder() / "images",
                                              folders_.Folder("spareless") / "images");
    plat::SetResourceSearchFolders({folders_.Folder("spareless").string()});
    PcbApp app(SettingsFolder());
    // The frame's own check of the missing menu goes to the program's internal error dialog.
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    PcbMainFrame& frame = *app.GetPcbMainFrame();
    EXPECT_NE(frame.GetFindErrorsDialog(), nullptr);
    frame.Post(plat::kMsgCommand, plat::PackCommand(32790));
    EXPECT_EQ(app.Run(backend_), 0);
}

TEST_F(PcbAppTest, AMinimisingOptionStartsTheWindowMinimised) {
    for (const char* option : {"-i", "-a", "-b"}) {
        PcbApp app(SettingsFolder());
        std::vector<std::string> arguments = {option};
        if (std::string(option) != "-i") {
            arguments.push_back("value");
        }
        ASSERT_EQ(app.InitInstance(arguments), 1) << option;
        EXPECT_EQ(app.GetPcbMainFrame()->GetShowState(), plat::ShowState::Minimized) << option;
        app.CloseAllDocuments();
        app.ExitInstance(0);
        ResetShellGlobals();
    }
}

TEST_F(PcbAppTest, ANetlistOnTheCommandLineGivesOneEmptyDesignThenMessage5100) {
    const std::string path = folders_.WriteFile("in/board.NET", "netlist\n").string();
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({path}), 1);
    EXPECT_EQ(app.CountDocuments(), 1u);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find(path), std::string::npos) << boxes_.Last().text;
    EXPECT_NE(boxes_.Last().text.find("is not a board design"), std::string::npos);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Another program reaches the frame only with blocks it copies, and only the ready query and
// the print option.
TEST_F(PcbAppTest, OtherProgramsReachTwoMessages) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    PcbMainFrame& frame = *app.GetPcbMainFrame();
    const uint8_t none[1] = {0};
    EXPECT_EQ(plat::SendCopyData(frame.Id(), PcbMainFrame::kMsgQueryReady, none), 1);
    // A cursor move from outside (2261, a point of two 32-bit numbers) is dropped.
    const AppPoint before = CurrentDesign->cursorPosition;
    const uint8_t point[8] = {0x10, 0, 0, 0, 0x20, 0, 0, 0};
    EXPECT_EQ(plat::SendCopyData(frame.Id(), 2261, point), 0);
    EXPECT_EQ(CurrentDesign->cursorPosition.x, before.x);
    EXPECT_EQ(CurrentDesign->cursorPosition.y, before.y);
    // Sent as a private message with the pointer in a parameter, it carries no block: ignored.
    frame.Send(2261, 0, reinterpret_cast<int64_t>(point));
    EXPECT_EQ(CurrentDesign->cursorPosition.x, before.x);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Save as text asks for the file with the text filter and writes the board there, a file the
// grammar accepts; a file that cannot be written is reported and never passes for a save.
// A recorded step that changes nothing.
class NoChange : public UndoMgr::UndoEvent {
public:
    void Undo(UndoMgr&) override {}
    void Redo(UndoMgr&) override {}
};

TEST_F(PcbAppTest, TheFrameAsksTheCurrentBoardForItsNetsComponentsAndUndoHistory) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    // The new empty board.
    EXPECT_FALSE(AMainFrame::HasNets());
    EXPECT_FALSE(AMainFrame::HasComponents());
    EXPECT_FALSE(AMainFrame::CanUndo());
    app.CloseAllDocuments();
    app.ExitInstance(0);

    PcbApp opened(SettingsFolder());
    const auto example = std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() /
                         "examples" / "generated.pcb";
    ASSERT_EQ(opened.InitInstance({example.string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(AMainFrame::HasNets());
    EXPECT_TRUE(AMainFrame::HasComponents());
    // Opening leaves no history; a recorded step can be undone, and once undone redone.
    EXPECT_FALSE(AMainFrame::CanUndo());
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    ASSERT_TRUE(undo.BeginGroup());
    ASSERT_TRUE(undo.RecordEvent(std::make_unique<NoChange>()));
    ASSERT_TRUE(undo.EndGroup(false));
    EXPECT_TRUE(AMainFrame::CanUndo());
    EXPECT_FALSE(AMainFrame::CanRedo());
    undo.Undo();
    EXPECT_FALSE(AMainFrame::CanUndo());
    EXPECT_TRUE(AMainFrame::CanRedo());
    opened.CloseAllDocuments();
    opened.ExitInstance(0);
}

TEST_F(PcbAppTest, SaveAsTextWritesTheBoardOrSaysItCouldNot) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    PcbMainFrame& frame = *app.GetPcbMainFrame();
    const std::string saved = (folders_.Folder("out") / "board.pcb").string();
    {
        ScriptedFileDialog dialog({saved});
        boxes_.Clear();
        frame.Send(plat::kMsgCommand, plat::PackCommand(32998));
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_FALSE(dialog.asked.front().open);
        ASSERT_FALSE(dialog.asked.front().filters.empty());
        EXPECT_EQ(dialog.asked.front().filters.front().first, "Zentor 2002 ASCII Files (*.pcb)");
        EXPECT_TRUE(dialog.asked.front().promptOverwrite);
        EXPECT_EQ(boxes_.Count(), 0u) << BoxTexts().front();
    }
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("OMBRIX_ASCII \"board.pcb\"", 0), 0u) << text.substr(0, 60);
    int32_t errors = -1;
    int32_t warnings = -1;
    std::string log;
    {
        PcbDesign target;
        ScopedCurrentContext context(nullptr, nullptr, &target);
        asciitest::PrepareImportTarget(target);
        EXPECT_EQ(ParseTextDesignFromMemory(text.data(), text.size(),
                                            std::make_unique<asciitest::StringLog>(&log), &errors,
                                            &warnings),
                  0)
            << log;
    }
    EXPECT_EQ(errors, 0) << log;
    EXPECT_EQ(warnings, 0) << log;

    const std::string nowhere = (folders_.Root() / "missing" / "board.pcb").string();
    {
        ScriptedFileDialog dialog({nowhere});
        boxes_.Clear();
        frame.Send(plat::kMsgCommand, plat::PackCommand(32998));
    }
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("could not be written"), std::string::npos)
        << boxes_.Last().text;
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

TEST_F(PcbAppTest, PrintingADesignThatDoesNotOpenPrintsNothing) {
    PcbApp app(SettingsFolder());
    const std::string missing = (folders_.Root() / "missing.pcb").string();
    ASSERT_EQ(app.InitInstance({"-p", missing}), 1);
    EXPECT_TRUE(app.WasPrintRequested());
    EXPECT_FALSE(app.DidPrint());
    // Only the failed open speaks: no print message for a design that is not there.
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text.find("Printing"), std::string::npos) << boxes_.Last().text;
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

TEST_F(PcbAppTest, TheOpenDialogAsksForBoardFilesAndOpensEachChosenFileInTurn) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    const std::string a = folders_.WriteFile("in/a.pcb", "yy\n").string();
    const std::string b = folders_.WriteFile("in/b.lib", "x\n").string();
    ScriptedFileDialog dialog({a, b});
    app.GetPcbMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32769));
    ASSERT_EQ(dialog.asked.size(), 1u);
    const plat::FileDialogRequest& asked = dialog.asked.front();
    EXPECT_TRUE(asked.open);
    EXPECT_TRUE(asked.multiSelect);
    EXPECT_EQ(asked.defaultExtension, "pcb");
    EXPECT_EQ(asked.title, "Open");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0], (std::pair<std::string, std::string>{"PCB File (*.pcb)", "*.pcb"}));
    EXPECT_EQ(asked.filters[1], (std::pair<std::string, std::string>{"All Files (*.*)", "*.*"}));
    // The first is refused by its first line, the second by its extension, in that order.
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_NE(boxes_.Shown()[0].text.find(a), std::string::npos);
    EXPECT_NE(boxes_.Shown()[1].text.find(b), std::string::npos);
    EXPECT_EQ(app.CountDocuments(), 1u);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

TEST_F(PcbAppTest, AConfiguredWorkAreaOutsideOneToSixtyInchesGivesTheLargestSquare) {
    struct Case {
        const char* stored;
        int32_t side;
    };
    for (const Case& c : {Case{"1270000,1270000", 152400000}, Case{"177800000,177800000", 152400000},
                          Case{"2540000,5080000", 2540000}}) {
        folders_.WriteFile("settings/Brasca.INI",
                           std::string("[Brasca]\nDefaultWorkspace=") + c.stored + "\n");
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        EXPECT_EQ(CurrentPcbDesign()->workspaceWidth, c.side) << c.stored;
        app.CloseAllDocuments();
        app.ExitInstance(0);
        ResetShellGlobals();
    }
}

// The board viewer draws a text at 180 degrees turned, as it stands: only the schematic viewer
// turns such texts to read from the right.
TEST_F(PcbAppTest, ATextAt180DegreesStaysTurnedInTheBoardViewer) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_FALSE(MorvelText::RightReadingSwitch);
    EXPECT_FALSE(MorvelText::UnmirrorSwitch);
    // The switches stay as the start-up left them until the application goes; the scene
    // brings resource strings of its own.
    app.CloseAllDocuments();
    app.ExitInstance(0);
    TextScene scene;
    const int16_t style = scene.AddStyle("Small", 1000, 100);
    const AppPoint at(30000, 30000);
    EXPECT_TRUE(scene.port.BeginDraw());
    auto turned = MakeText("AB", style, at, 0, 1800);
    auto readable = MakeText("AB", style, at, 10, 0);
    EXPECT_NE(DrawnLines(scene, *turned), DrawnLines(scene, *readable));
    scene.port.EndDraw();
}

}  // namespace
}  // namespace test
