// The schematic viewer's start-up, open road, command-line print and shut-down, in-process and
// headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Sch/app/SchEnvironment.h"
#include "Sch/ascii/SchTextActions.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/highlight/SchHighlightTopicObj.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/rules/ErcMgr.h"
#include "Sch/rules/RulesCheckMgr.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/database/Design.h"
#include "cmn/docobjects/TitleSheet.h"
#include "Sch/events/SchEventRecordMgr.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/PortHooks.h"
#include "etc/ascii/TextImportHooks.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/WindowClass.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/cmn/fixtures/TextFixtures.h"

namespace test {
namespace {

class FailingOleApp : public SchApp {
public:
    using SchApp::SchApp;
    // InitInstance reaches this override through the virtual call, so the failure is produced
    // without touching the real OLE set-up.
    bool InitOle() override { return false; }
};

// A topic manager that refuses the highlight topic, and an add-on channel that refuses the
// endpoint: each ends the start-up.
class RefusedTopicApp : public SchApp {
public:
    using SchApp::SchApp;
    bool AddTopic(SchHighlightTopicObj*) override { return false; }
};
class RefusedEndpointApp : public SchApp {
public:
    using SchApp::SchApp;
    bool RegisterAddonEndpoint(MmfObj*) override { return false; }
};

// Answers the open dialog with the paths, noting what it was asked.
class ScriptedFileDialog : public plat::FileDialogPolicy {
public:
    explicit ScriptedFileDialog(std::vector<std::string> paths) : paths_(std::move(paths)) {
        // Takes effect as soon as the object exists and gives way to the earlier policy when it
        // goes. A test therefore creates it just before the command that opens the dialog.
        previous_ = plat::SetFileDialogPolicy(this);
    }
    ~ScriptedFileDialog() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        // The request is copied, so a test can still examine it once the dialog call is over. The
        // answer is the same list of paths each time, with the filter the caller had preselected.
        asked.push_back(request);
        return plat::FileDialogAnswer{paths_, request.filterIndex};
    }
    std::vector<plat::FileDialogRequest> asked;

private:
    std::vector<std::string> paths_;
    plat::FileDialogPolicy* previous_ = nullptr;
};

TEST_F(SchAppTest, StartsWithOneEmptyDesignInAViewAndExitsByTheExitCommand) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_TRUE(app.IsInitialised());
    EXPECT_EQ(app.GetProductCode(), 400);
    EXPECT_EQ(TheAApp(), &app);
    // The text after the check is evaluated only when the check fails. There is then at least one
    // box, so front() never meets an empty list.
    EXPECT_EQ(boxes_.Count(), 0u) << BoxTexts().front();
    ASSERT_EQ(app.CountDocuments(), 1u);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    // A new design has no title sheet to fit; it shows in a view of its own.
    EXPECT_EQ(design->GetTitleSheet(), nullptr);
    ASSERT_NE(CurrentView, nullptr);
    EXPECT_EQ(CurrentView->GetDocument(), design);
    EXPECT_NE(plat::FindWindowClass("Ombrix Pellin Schematic"), nullptr);
    // Posted, not sent: the command waits in the queue until Run takes it out, and that is what
    // ends the loop with exit code 0.
    app.GetSchMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(SchApp::kCommandExit));
    EXPECT_EQ(app.Run(backend_), 0);
}

TEST_F(SchAppTest, AFailedOleGoesOnAndAMissingResourceModuleStops) {
    {
        // The inner scope destroys the first application before the second one is built.
        FailingOleApp app(SettingsFolder());
        EXPECT_EQ(app.InitInstance({}), 1);
        // More boxes may follow the first, so only its presence and text are checked.
        ASSERT_GE(boxes_.Count(), 1u);
        EXPECT_EQ(boxes_.Shown().front().text, "Failed to initialize OLE!");
        Shut(app);
    }
    // The shell's globals still carry the first run's state and have to be cleared before another
    // application starts in the same process.
    ResetShellGlobals();
    // The comparison at the end takes the whole list of texts, so the OLE message of the first run
    // must not be in it.
    boxes_.Clear();
    // An empty folder as the only search place makes sure that no resource module can be found.
    plat::SetResourceSearchFolders({folders_.Folder("empty").string()});
    SchApp app(SettingsFolder());
    EXPECT_EQ(app.InitInstance({}), 0);
    EXPECT_EQ(app.GetStartup(), SchApp::Startup::NoResourceModule);
    EXPECT_FALSE(app.IsInitialised());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Resource File Not Loaded!"}));
}

TEST_F(SchAppTest, ARefusedTopicOrAddOnEndpointStopsWithoutAMessage) {
    {
        RefusedTopicApp app(SettingsFolder());
        EXPECT_EQ(app.InitInstance({}), 0);
        EXPECT_EQ(app.GetStartup(), SchApp::Startup::Failed);
        EXPECT_EQ(GetHighlightTopic(), nullptr);
    }
    ResetShellGlobals();
    {
        RefusedEndpointApp app(SettingsFolder());
        EXPECT_EQ(app.InitInstance({}), 0);
        EXPECT_EQ(app.GetStartup(), SchApp::Startup::Failed);
    }
    // No box is cleared between the two starts, so this one count covers both refusals.
    EXPECT_EQ(boxes_.Count(), 0u) << BoxTexts().front();
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
}

// Every seam whose owner exists is the program's while it runs, and is given back after it.
TEST_F(SchAppTest, InstallsEverySeamWhoseOwnerExistsAndPutsThemBack) {
    {
        // The scope matters: the second half of the test looks at the seams after the
        // application's destructor has run as well as its exit.
        SchApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        EXPECT_TRUE(GetDesignHooks().HasMainWindow());
        EXPECT_TRUE(SchSheetHooksInstalled());
        EXPECT_TRUE(SchNetlistHooksInstalled());
        EXPECT_TRUE(SchDisplayHooksInstalled());
        EXPECT_TRUE(SchToolHooksInstalled());
        EXPECT_TRUE(SchChangeHooksInstalled());
        // Installed puts back what it reads, so asking does not disturb the running program, which
        // goes on using these hooks until it is shut.
        EXPECT_NE(Installed(SetPortHooks), nullptr);
        EXPECT_NE(Installed(SetAppHooks), nullptr);
        EXPECT_NE(Installed(SetDrawCollectionHooks), nullptr);
        EXPECT_NE(Installed(SetSolidColorPicker), nullptr);
        EXPECT_NE(Installed(SetSchPageMakers), nullptr);
        EXPECT_EQ(GetDisplayMgrHooks(), &GetSchDisplayHooks());
        EXPECT_EQ(GetHighlightTopic(), app.GetHighlightTopicObj());
        EXPECT_NE(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
        EXPECT_EQ(TheEventRecorder, app.GetEventRecorder());
        EXPECT_NE(TheSchEnvironment(), nullptr);
        EXPECT_NE(GetSchCfMgr(), nullptr);
        // The globals are declared with a more general type. The cast yields null for a manager of
        // another kind, so this checks the type as well as the presence.
        EXPECT_NE(dynamic_cast<SchDisplayMgr*>(TheDisplayMgr), nullptr);
        EXPECT_NE(dynamic_cast<SchPrintDisplayMgr*>(ThePrintDisplayMgr), nullptr);
        // A design's message boxes come through the program.
        boxes_.Clear();
        // Called through the hook as a design would call it. The scripted box catching the text,
        // with the file name in it, proves that the hook leads to the program's own message boxes.
        GetDesignHooks().ErrorBoxName(5100, "parts.lib");
        ASSERT_EQ(boxes_.Count(), 1u);
        EXPECT_NE(boxes_.Shown()[0].text.find("parts.lib"), std::string::npos);
        Shut(app);
    }
    // From here on the application is gone, and a seam still set would point at something that no
    // longer exists.
    EXPECT_FALSE(GetDesignHooks().HasMainWindow());
    EXPECT_FALSE(SchToolHooksInstalled());
    EXPECT_FALSE(SchChangeHooksInstalled());
    EXPECT_EQ(Installed(SetPortHooks), nullptr);
    EXPECT_EQ(Installed(SetAppHooks), nullptr);
    EXPECT_EQ(Installed(SetSchPageMakers), nullptr);
    EXPECT_EQ(Installed(SetDrawCollectionHooks), nullptr);
    EXPECT_EQ(Installed(SetTextDesignActions), nullptr);
    EXPECT_EQ(Installed(SetTextImportHooks), nullptr);
    EXPECT_EQ(GetHighlightTopic(), nullptr);
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
}

TEST_F(SchAppTest, ALibraryOnTheCommandLineOpensAnEmptyDesignThenSays5100) {
    // The extension is partly in capitals and the content is no design, so the file cannot be
    // opened as one.
    const std::string library = folders_.WriteFile("parts.LIB", "not a design").string();
    SchApp app(SettingsFolder());
    // The start-up still counts as a success: the user gets an empty design, and the failure is
    // told by the flag and by one box that carries the full path.
    ASSERT_EQ(app.InitInstance({library}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_TRUE(app.NamedDesignFailed());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Shown()[0].text.find(library), std::string::npos);
    Shut(app);
}

TEST_F(SchAppTest, TheOpenDialogAsksForSchematicsAndOpensEveryChosenFileInOrder) {
    const std::string first = folders_.Folder("designs").string() + "/first.sch";
    const std::string second = folders_.Folder("designs").string() + "/second.sch";
    // Two copies under different names are needed, because the order is later judged by the path
    // of the current design.
    std::filesystem::copy_file(ExampleSchematic(), first);
    std::filesystem::copy_file(ExampleSchematic(), second);
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    ScriptedFileDialog dialog({first, second});
    // Sent, not posted, so the command has been carried out on return and the recorded request can
    // be read at once.
    app.GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32769));
    ASSERT_EQ(dialog.asked.size(), 1u);
    const plat::FileDialogRequest& asked = dialog.asked[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.defaultExtension, "sch");
    EXPECT_TRUE(asked.mustExist);
    EXPECT_TRUE(asked.multiSelect);
    // Asserted because the next check indexes the first filter.
    ASSERT_EQ(asked.filters.size(), 4u);
    EXPECT_EQ(asked.filters[0].first, "Schematic Files (*.sch)");
    std::vector<std::string> patterns;
    for (const auto& filter : asked.filters) {
        patterns.push_back(filter.second);
    }
    EXPECT_EQ(patterns, (std::vector<std::string>{"*.sch", "*.s01", "*.cfg", "*.*"}));
    // The two in the order chosen; the untouched empty design of the start-up gave way to the
    // first.
    ASSERT_EQ(app.CountDocuments(), 2u);
    EXPECT_EQ(CurrentSchDesign()->GetPathString(), second);
    // While the print preview shows nothing opens.
    app.GetSchMainFrame()->SetInPrintPreview(true);
    // The file exists and opened a moment ago, so the null result comes from the preview state
    // alone.
    EXPECT_EQ(app.OpenDocumentFile(first), nullptr);
    // Switched off again so that the shut-down runs from the ordinary state.
    app.GetSchMainFrame()->SetInPrintPreview(false);
    Shut(app);
}

// The command line's print runs only over the design the command line opened, and over sheets
// the list names.
TEST_F(SchAppTest, APrintFromTheCommandLineNeedsTheDesignItNamedAndASheetOfIt) {
    // One command line together with the exact failure text the application has to keep for it.
    struct Case {
        std::vector<std::string> arguments;
        std::string failure;
    };
    const std::string missing = folders_.Root().string() + "/missing.sch";
    // The design is copied into the temporary folder, since the last check looks for a PDF beside
    // it and the examples folder should not be involved.
    const std::string example = folders_.Root().string() + "/generated.sch";
    std::filesystem::copy_file(ExampleSchematic(), example);
    const Case cases[] = {
        {{"-p", "-c", "NoSuchSheet", example}, "no sheet of the design is chosen for printing"},
        {{"-p", missing}, "the design " + missing + " could not be opened"},
        {{"-p"}, "no design file is named"},
    };
    for (const Case& c : cases) {
        SchApp app(SettingsFolder());
        // A print that cannot run does not stop the start-up. InitInstance still returns 1, and
        // the reason has to be read from GetPrintFailure.
        ASSERT_EQ(app.InitInstance(c.arguments), 1) << c.failure;
        EXPECT_TRUE(app.WasPrintRequested());
        EXPECT_FALSE(app.DidPrint());
        EXPECT_EQ(app.GetPrintFailure(), c.failure);
        Shut(app);
        // Three applications start one after another in this process, so each pass clears the
        // globals and the boxes for the next.
        ResetShellGlobals();
        boxes_.Clear();
    }
    // Only the first case gets as far as an open design, and its sheet list matches nothing, so no
    // PDF may have been written for it.
    EXPECT_FALSE(std::filesystem::exists(folders_.Root() / "generated.pdf"));
}

TEST_F(SchAppTest, ABatchConversionWritesTheTextDesignFile) {
    const std::string output = folders_.Root().string() + "/out.txt";
    SchApp app(SettingsFolder());
    // The switch is followed by the design to read and then by the text file to write.
    ASSERT_EQ(app.InitInstance({"-a", ExampleSchematic().string(), output}), 1);
    EXPECT_TRUE(app.WasBatchRequested());
    EXPECT_TRUE(app.DidConvert());
    std::ifstream in(output);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The header names the output as "out.txt", without its folder.
    EXPECT_EQ(content.rfind("OMBRIX_ASCII \"out.txt\"\n", 0), 0u) << content.substr(0, 60);
    // The main window is never shown.
    EXPECT_FALSE(app.GetSchMainFrame()->IsVisible());
    Shut(app);
}

TEST_F(SchAppTest, ShutDownSavesEveryManagersSettingsAndTheNextRunFindsThem) {
    {
        SchApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        // One value is changed in each of four owners: the schematic settings, the screen display,
        // the print display and the environment. A manager left out of the saving would show up as
        // its own failed check in the second run.
        GetSchCfMgr()->SetJunctionsAtPorts(true);
        dynamic_cast<SchDisplayMgr*>(TheDisplayMgr)->SetDimPercentage(37);
        auto* print = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr);
        print->SetObjectColor(0, 0x123456);
        // The colour change is followed by an explicit modified mark, which the other settings
        // changed here do without.
        print->SetModified();
        TheSchEnvironment()->SetWireWidth(50800);
        Shut(app);
    }
    const std::string settings = Settings();
    EXPECT_NE(settings.find("ChildWindowShowState="), std::string::npos) << settings;
    // With the globals cleared, the values found by the second application must come from the
    // settings file and not from memory left by the first.
    ResetShellGlobals();
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_TRUE(GetSchCfMgr()->GetJunctionsAtPorts());
    EXPECT_EQ(dynamic_cast<SchDisplayMgr*>(TheDisplayMgr)->GetDimPercentage(), 37);
    EXPECT_EQ(dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr)->GetObjectColor(0), 0x123456u);
    EXPECT_EQ(TheSchEnvironment()->GetWireWidth(), 50800);
    Shut(app);
}

TEST_F(SchAppTest, TheRulesCheckTypesAndSwitchesAreReadAtStartAndWrittenAtExit) {
    // Written before the application is created, since the switches are read during its start-up.
    // Only two keys are given; the rest have to come from defaults.
    folders_.WriteFile("settings/Selvane.INI",
                       "[Selvane]\nERCReportFile=YES\nUnconnected pin=1\n");
    {
        SchApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        InstallUnexpectedAssertionHandler();
        EXPECT_EQ(RulesCheckMgr::GetCheckTypes().size(), 56u);
        EXPECT_TRUE(ErcMgr::IsOptionOn(7808));
        EXPECT_EQ(RulesCheckMgr::FindCheckType(1)->severity, 1);
        ASSERT_NE(CurrentSchDesign(), nullptr);
        EXPECT_NE(CurrentSchDesign()->rulesCheckMgr, nullptr);
        Shut(app);
    }
    // The check types and switches are reached through static functions and could outlive the
    // application, so the exit has to empty them.
    EXPECT_TRUE(RulesCheckMgr::GetCheckTypes().empty());
    EXPECT_FALSE(ErcMgr::IsOptionOn(7808));
    const std::string settings = Settings();
    // The switch read as "YES" goes back as "Yes". The single-node and marker keys were absent
    // from the file given at the start, so their lines show that defaults are written out too.
    for (const char* line : {"ERCReportFile=Yes", "ERCSingleNodeNets=Yes", "Unconnected pin=1",
                             "Single-node net=0", "RulesCheckShowMarkers=1"}) {
        EXPECT_NE(settings.find(line), std::string::npos) << line << "\n" << settings;
    }
}

// The schematic turns texts at 180 degrees to read from the right: drawn as at 0 with the
// justification mirrored. The board viewer never switches it on.
TEST_F(SchAppTest, ATextAt180DegreesDrawsRightReadingOnceTheSchematicHasStarted) {
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    EXPECT_TRUE(MorvelText::RightReadingSwitch);
    EXPECT_TRUE(MorvelText::UnmirrorSwitch);
    // The switches stay as the start-up left them until the application goes; the scene
    // brings resource strings of its own.
    Shut(app);
    TextScene scene;
    const int16_t style = scene.AddStyle("Small", 1000, 100);
    const AppPoint at(30000, 30000);
    // The port has to be open for drawing while both texts are turned into lines, so EndDraw comes
    // only after the comparison.
    EXPECT_TRUE(scene.port.BeginDraw());
    // Angles are in tenths of a degree, so 1800 is the half turn. Justification 0 at 1800 must
    // give the same lines as justification 10 at angle 0, from the same point.
    auto turned = MakeText("AB", style, at, 0, 1800);
    auto readable = MakeText("AB", style, at, 10, 0);
    EXPECT_EQ(DrawnLines(scene, *turned), DrawnLines(scene, *readable));
    scene.port.EndDraw();
}

}  // namespace
}  // namespace test
