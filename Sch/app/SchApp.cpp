// The schematic viewer's start-up, open road and shut-down.
#include "Sch/app/SchApp.h"

#include <cstdio>

#include "Sch/addon/SchKyxTopicObj.h"
#include "Sch/app/SchChildFrame.h"
#include "Sch/app/SchEnvironment.h"
#include "Sch/app/SchProgramHooks.h"
#include "Sch/document/SchDesign.h"
#include "Sch/events/SchEventRecordMgr.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/highlight/SchHighlightTopicObj.h"
#include "cmn/topics/TopicMgr.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/print/SchProut.h"
#include "Sch/rules/ErcMgr.h"
#include "Sch/rules/RulesCheckMgr.h"
#include "Sch/view/Selvane.h"
#include "Sch/view/SelvaneMgr.h"
#include "cmn/addon/MmfChannel.h"
#include "cmn/addon/MmfMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ACommandLineInfo.h"
#include "cmn/shell/AChildFrame.h"
#include "cmn/shell/AMultiDocTemplate.h"
#include "cmn/shell/AboutDialog.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/LibraryEngineHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/ProgramPath.h"
#include "platform/resources/ResourceModule.h"

namespace {

// The main window is created with this size at 0, 0; its RestoreSettings runs later, once the
// command line's design has been dealt with.
constexpr int32_t kMainWindowWidth = 1024;
constexpr int32_t kMainWindowHeight = 768;
constexpr uint32_t kAppTitle = 2400;

// Set by the constructor and cleared by the destructor only while it still points to that object,
// so a newer application object keeps its place.
SchApp* theApp = nullptr;

// Compares the text from the last dot, in any case, so "amp.LIB" counts and "amp.lib.sch" does
// not. A dot before the last slash belongs to a folder: "/work.lib/amp" has no extension.
bool HasLibraryExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    return StrCompareNoCase(path.substr(dot).c_str(), ".lib") == 0;
}

}  // namespace

SchApp* TheSchApp() {
    return theApp;
}

// Only stores the settings folder and maps the commands; everything that can fail waits for
// InitInstance. The handlers capture this object, so they must not run after it is gone.
SchApp::SchApp(std::string settingsFolder) : settingsFolder_(std::move(settingsFolder)) {
    theApp = this;
    MapCommand(kCommandNew, [this] { OnFileNew(); });
    MapCommand(kCommandOpen, [this] { OnFileOpen(); });
    MapCommand(kCommandAbout, [] {
        AboutDialog about;
        about.RunModal();
    });
    MapCommand(kCommandPrintSetup, [this] { OnFilePrintSetup(); });
    MapCommand(kCommandHelp, [this] { OnHelp(); });
    // The menu's exit is routed on as kCommandExit, the same command a batch run posts when it has
    // finished.
    MapCommand(kCommandFileExit, [this] { RouteCommand(kCommandExit, Route::Execute, nullptr); });
}

// Also cleans up after a start-up that stopped halfway. Both calls test what still exists, so
// running them after ExitInstance has released most of it does no harm.
SchApp::~SchApp() {
    StopServices();
    ReleaseObjects();
    if (theApp == this) {
        theApp = nullptr;
    }
}

// What start-up made and shut-down did not release goes, the recorder and frame first.
void SchApp::ReleaseObjects() {
    // Each global pointer is cleared only if it points to this application's own object, and
    // before that object is deleted, so nobody is left with a dangling pointer and another owner's
    // object stays published.
    if (TheEventRecorder == recorder_.get()) {
        TheEventRecorder = nullptr;
    }
    recorder_.reset();
    // The window is destroyed while its frame object is still whole; a frame whose window has
    // already gone is only deleted.
    if (frame_ != nullptr && frame_->Exists()) {
        frame_->Destroy();
    }
    frame_.reset();
    SetMainFrame(nullptr);
    if (TheViewMgr == viewMgr_.get()) {
        TheViewMgr = nullptr;
    }
    viewMgr_.reset();
    clipboard_.reset();
    if (TheDisplayMgr == display_.get()) {
        TheDisplayMgr = nullptr;
    }
    if (ThePrintDisplayMgr == printDisplay_.get()) {
        ThePrintDisplayMgr = nullptr;
    }
    printDisplay_.reset();
    display_.reset();
    if (GetConfigMgr() == config_.get()) {
        SetConfigMgr(nullptr);
    }
    config_.reset();
    if (TheEnvironment == environment_.get()) {
        TheEnvironment = nullptr;
    }
    environment_.reset();
    hooks_.reset();
    if (TheIniFile == settings_.get()) {
        TheIniFile = nullptr;
    }
    settings_.reset();
    // These switches belong to the process, not to this object. InitInstance turned them on, so
    // they go back to off for whatever runs next in the process.
    MorvelText::RightReadingSwitch = false;
    MorvelText::UnmirrorSwitch = false;
}

// Hands the result back so that a start-up step can be run and tested in one condition. A true
// result leaves startup_ alone; only the end of InitInstance sets it to Ready.
bool SchApp::Step(bool ok) {
    if (!ok) {
        startup_ = Startup::Failed;
    }
    return ok;
}

// Builds the program in order of need: settings, environment, frame, recorder, configuration,
// displays, views, clipboard, registries, services, then the first design. A failed step returns 0
// and leaves what was already made to the destructor. startup_ is Failed from the first line, so
// an early return needs no further marking.
int32_t SchApp::InitInstance(const std::vector<std::string>& arguments) {
    startup_ = Startup::Failed;
    const ShellStart shell =
        StartShell(kWindowClass, kMakerName, kProgramName, settingsFolder_, settings_);
    // A missing resource module gets its own state, so that it can be told from the other
    // failures, which stay Failed.
    if (shell != ShellStart::Ready) {
        if (shell == ShellStart::NoResourceModule) {
            startup_ = Startup::NoResourceModule;
        }
        return 0;
    }
    hooks_ = std::make_unique<SchProgramHooks>();
    AddDocTemplate(AMultiDocTemplate::Make<SchDesign, SchChildFrame, Selvane>(kDocTemplateId));
    ZASSERT(environment_ == nullptr);
    environment_ = std::make_unique<SchEnvironment>();
    TheEnvironment = environment_.get();
    if (!Step(environment_->InitFonts())) {
        return 0;
    }
    environment_->LoadProductTexts();
    // The schematic keeps mirrored texts in their TrueType font and turns texts at 180 and
    // 270 degrees to read from the right; the board viewer leaves both off.
    MorvelText::UnmirrorSwitch = true;
    MorvelText::RightReadingSwitch = true;
    ACommandLineInfo commandLine;
    plat::ParseCommandLine(commandLine, arguments);
    AChildFrame::LoadShowState();
    frame_ = std::make_unique<SchMainFrame>();
    frame_->SetWindowClassName(kWindowClass);
    SetMainFrame(frame_.get());
    frame_->SetAppTitle(LoadResString(kAppTitle));
    if (!Step(frame_->Create(nullptr, {0, 0, kMainWindowWidth, kMainWindowHeight}, false))) {
        return 0;
    }
    // The recorder is given the frame's pointer, so the frame must exist first; ReleaseObjects
    // deletes them the other way round.
    recorder_ = std::make_unique<SchEventRecordMgr>(frame_.get());
    TheEventRecorder = recorder_.get();
    SetDialogHoldRecorder(recorder_.get());
    ZASSERT(config_ == nullptr);
    config_ = std::make_unique<SchCfMgr>();
    if (!Step(config_->InitTables())) {
        return 0;
    }
    // Defaults go in before Load so that the stored values land on top of them; the other order
    // would overwrite what was loaded. The manager is published only after both.
    config_->SetDefaults();
    config_->Load();
    SetConfigMgr(config_.get());
    environment_->Load();
    ZASSERT(display_ == nullptr && printDisplay_ == nullptr);
    display_ = std::make_unique<SchDisplayMgr>();
    TheDisplayMgr = display_.get();
    display_->Load();
    printDisplay_ = std::make_unique<SchPrintDisplayMgr>();
    ThePrintDisplayMgr = printDisplay_.get();
    printDisplay_->Load();
    viewMgr_ = std::make_unique<SelvaneMgr>();
    TheViewMgr = viewMgr_.get();
    clipboard_ = std::make_unique<Clipboard>();
    if (!Step(clipboard_->Init(Clipboard::kSchematicFormatName))) {
        return 0;
    }
    SetTheClipboard(clipboard_.get());
    // ExitInstance clears these two registries in the opposite order, field names first.
    InitAttributeRegistry();
    InitFieldNameRegistry();
    ErcMgr::RegisterErrorTypes();
    if (!Step(InitGridKit())) {
        return 0;
    }
    ErcMgr::LoadOptions();
    // The library engine takes the viewer's resources; the viewer runs with or without it.
    StartLibraryEngine(plat::CurrentResourceModule());
    if (!Step(StartServices())) {
        return 0;
    }
    // A batch run skips showing the window and accepting dropped files, but still goes through the
    // rest of start-up, since the conversion works through the frame.
    batchRequested_ = commandLine.m_bBatchA != 0;
    if (!batchRequested_) {
        // Design files dropped on the window open as File > Open opens them.
        frame_->DragAcceptFiles();
        frame_->ShowMainWindow(commandLine.m_bMinimized != 0 ? plat::kShowMinimize
                                                             : plat::kShowNormal);
    }
    // True means only that the arguments named a file, even if it failed to open; false means that
    // OnFileNew ran instead. The printing below depends on that difference.
    const bool opened = ProcessShellCommand(arguments);
    frame_->RestoreSettings();
    // A design that failed to open leaves none current: nothing to fit then.
    SchDesign* design = CurrentSchDesign();
    // Reached only for the new design made when no file was named.
    if (!opened && design != nullptr) {
        design->FitTitleSheet(false);
    }
    settings_->SetSection(kProgramName);
    // An empty selection is passed on when none was given; PrintFromCommandLine turns it into the
    // marked sheets.
    if (commandLine.m_bPrint != 0) {
        PrintFromCommandLine(opened, commandLine.fileName,
                             commandLine.m_bPrintSelection != 0
                                 ? commandLine.m_strPrintSelection
                                 : std::string());
    }
    // Set only after the last step that can fail, and cleared by ExitInstance, so the full
    // shut-down with its saving belongs to a complete start.
    initialised_ |= 1;
    startup_ = Startup::Ready;
    // The conversion runs here, before the message loop. The exit command is posted rather than
    // carried out, so InitInstance still returns 1 and the program leaves by its normal way out.
    if (batchRequested_) {
        converted_ = frame_->BatchConvert(commandLine.m_strBatch1, commandLine.m_strBatch2);
        frame_->Post(plat::kMsgCommand, plat::PackCommand(kCommandExit));
    }
    return 1;
}

// Opens the named file or else a new design. It parses the arguments into its own copy, so the
// changes made to the shell command here do not reach InitInstance's.
bool SchApp::ProcessShellCommand(const std::vector<std::string>& arguments) {
    ACommandLineInfo commandLine;
    plat::ParseCommandLine(commandLine, arguments);
    using Shell = plat::CommandLineInfo::ShellCommand;
    // A DDE start is treated as an ordinary one: with a file name it becomes an open, without one
    // a new design.
    if (commandLine.shellCommand == Shell::Dde) {
        commandLine.shellCommand = commandLine.fileName.empty() ? Shell::NewFile : Shell::OpenFile;
    }
    if (commandLine.shellCommand != Shell::OpenFile || commandLine.fileName.empty()) {
        OnFileNew();
        return false;
    }
    // A library names no design: an empty one opens before the refusal.
    if (HasLibraryExtension(commandLine.fileName)) {
        OnFileNew();
    }
    // OpenDocumentFile refuses a library with a message and returns null, so a library named on
    // the command line counts as a failed design too.
    namedDesignFailed_ = OpenDocumentFile(commandLine.fileName) == nullptr;
    return true;
}

// Only the design the command line opened is printed; a failed open prints nothing.
void SchApp::PrintFromCommandLine(bool fileNamed, const std::string& fileName,
                                  const std::string& sheetList) {
    // Set before any check, so that a request which printed nothing can be told from no request;
    // printFailure_ then holds the reason.
    printRequested_ = true;
    // The current design must carry exactly the path given on the command line. Otherwise the
    // request fails, so a different design that happens to be current is not printed in its place.
    SchDesign* design = CurrentSchDesign();
    if (!fileNamed) {
        printFailure_ = "no design file is named";
    } else if (namedDesignFailed_ || design == nullptr ||
               design->GetPathString() != fileName) {
        printFailure_ = "the design " + fileName + " could not be opened";
    } else {
        // Without a list the resource text for the marked sheets stands in, so PrintSheetList has
        // one kind of input to handle.
        printed_ = PrintSheetList(sheetList.empty()
                                      ? LoadResString(SchPrintOutputDlg::kStrMarkedSheets)
                                      : sheetList,
                                  printFailure_);
    }
}

// Saves the settings and takes the program down, services first. After an incomplete start it
// saves nothing, so half-loaded settings cannot replace the stored ones. The frame, clipboard,
// hooks and settings file object stay until the destructor.
int32_t SchApp::ExitInstance(int32_t loopExitCode) {
    if (!IsInitialised()) {
        return AApp::ExitInstance(loopExitCode);
    }
    AChildFrame::SaveShowState();
    ExitGridKit();
    // The topics and the channel go while the managers and the environment still stand, so no
    // outside call arrives in the middle of the teardown below.
    StopServices();
    ZASSERT(environment_ != nullptr);
    if (environment_ != nullptr) {
        environment_->Save();
    }
    // Save comes first, then the global pointer is cleared, then the object deleted; the display
    // managers below follow the same order.
    if (config_ != nullptr) {
        config_->Save();
        SetConfigMgr(nullptr);
        config_.reset();
    }
    if (display_ != nullptr) {
        display_->Save();
        TheDisplayMgr = nullptr;
        display_.reset();
    }
    ZASSERT(printDisplay_ != nullptr);
    if (printDisplay_ != nullptr) {
        printDisplay_->Save();
        ThePrintDisplayMgr = nullptr;
        printDisplay_.reset();
    }
    ErcMgr::SaveOptions();
    if (TheEventRecorder == recorder_.get()) {
        TheEventRecorder = nullptr;
    }
    recorder_.reset();
    ZASSERT(viewMgr_ != nullptr);
    TheViewMgr = nullptr;
    viewMgr_.reset();
    TheEnvironment = nullptr;
    environment_.reset();
    ClearFieldNameRegistry();
    ClearAttributeRegistry();
    // Saved above; the next start in this process begins from the defaults again.
    RulesCheckMgr::ResetProgramState();
    ErcMgr::ResetOptions();
    StopLibraryEngine();
    // A second call now takes the short way at the top and does not save again from released
    // objects.
    initialised_ = 0;
    return AApp::ExitInstance(loopExitCode);
}

// The manager gets a plain pointer while addonTopic_ keeps ownership, so the endpoint must be
// unregistered before it is deleted.
bool SchApp::RegisterAddonEndpoint(MmfObj* endpoint) {
    return TheMmfMgr().Register(endpoint);
}

namespace {
constexpr const char* kServiceName = "SCH";
// Used for cross-probing and for the add-on channel alike, and as the prefix of the channel's
// error message.
constexpr const char* kSocketProgram = "selvane";
}  // namespace

// A failed Init is reported on stderr and the result is still true: the viewer runs without
// cross-probing. The manager object remains, which is why its users ask IsInitialized and not just
// for null.
bool SchApp::InitTopicService() {
    topicMgr_ = std::make_unique<TopicMgr>();
    topicMgr_->SetTell(TellCrossProbing(kSocketProgram));
    if (!topicMgr_->Init(kServiceName)) {
        std::fprintf(stderr, "selvane: no cross-probing: %s\n", topicMgr_->Problem().c_str());
    }
    return true;
}

// Having no working manager counts as success, since there is nothing to join. False comes only
// from a running manager that refuses the topic, and that stops the start-up.
bool SchApp::AddTopic(SchHighlightTopicObj* topic) {
    return topicMgr_ == nullptr || !topicMgr_->IsInitialized() || topicMgr_->AddTopic(topic);
}

// Brings up cross-probing, then the add-on topic, then its channel. A topic that cannot be added
// or registered fails the start; a cross-probing service or channel that does not come up is only
// reported.
bool SchApp::StartServices() {
    if (!InitTopicService()) {
        return false;
    }
    ZASSERT(highlightTopic_ == nullptr);
    highlightTopic_ = std::make_unique<SchHighlightTopicObj>();
    highlightTopic_->Init();
    if (!AddTopic(highlightTopic_.get())) {
        highlightTopic_.reset();
        return false;
    }
    SetHighlightTopic(highlightTopic_.get());
    // The service is announced after its topic has been added, so a client that finds it finds the
    // topic as well.
    if (topicMgr_ != nullptr && topicMgr_->IsInitialized()) {
        topicMgr_->RegisterService();
    }
    // One add-on topic per process: another one still standing is a fault of the start-up.
    ZASSERT(addonTopic_ == nullptr && TheSchKyxTopicObj() == nullptr);
    addonTopic_ = std::make_unique<SchKyxTopicObj>();
    addonTopic_->Init();
    if (!RegisterAddonEndpoint(addonTopic_.get())) {
        // Unregistering after a refused registration makes sure that the manager holds no pointer
        // to the topic deleted on the next line.
        TheMmfMgr().Unregister(addonTopic_.get());
        addonTopic_.reset();
        return false;
    }
    addonRegistered_ = true;
    // The handler is in place before the channel starts, so the first call to arrive already has
    // somewhere to go.
    SetMmfAppMessageHandler(&TheMmfMgr());
    addonChannel_ = std::make_unique<MmfChannel>();
    std::string problem;
    // On failure the channel object is kept but not running, and GetAddonEndpoint then answers
    // with an empty string.
    if (!addonChannel_->Start(kSocketProgram, &problem)) {
        std::fprintf(stderr, "%s: no add-on channel: %s\n", kSocketProgram, problem.c_str());
    }
    return true;
}

std::string SchApp::GetAddonEndpoint() const {
    return addonChannel_ != nullptr && addonChannel_->IsRunning() ? addonChannel_->Path()
                                                                  : std::string();
}

// Runs from ExitInstance and again from the destructor; pointers and flags are cleared on the way,
// so the second run finds nothing to do. After a start that broke off it takes down only what had
// been set up.
void SchApp::StopServices() {
    if (topicMgr_ != nullptr && topicMgr_->IsInitialized()) {
        topicMgr_->UnregisterService();
    }
    if (highlightTopic_ != nullptr) {
        // Nothing is told once the topic has left the manager.
        if (GetHighlightTopic() == highlightTopic_.get()) {
            SetHighlightTopic(nullptr);
        }
        if (topicMgr_ != nullptr && topicMgr_->IsInitialized()) {
            topicMgr_->RemoveTopic(highlightTopic_.get());
        }
        highlightTopic_.reset();
    }
    topicMgr_.reset();
    // The channel stops before the topic is unregistered and deleted, because a call coming in
    // later would reach an object that is gone.
    if (addonChannel_ != nullptr) {
        addonChannel_->Stop();
        addonChannel_.reset();
    }
    if (addonTopic_ != nullptr) {
        if (addonRegistered_) {
            SetMmfAppMessageHandler(nullptr);
            TheMmfMgr().Unregister(addonTopic_.get());
            addonRegistered_ = false;
        }
        addonTopic_.reset();
    }
}

// Command-line opens, File > Open and OpenFileAsDocument all come through here. Null means
// refused, during print preview or for a library, or failed to open.
plat::Document* SchApp::OpenDocumentFile(const std::string& path) {
    if (frame_ != nullptr && frame_->IsInPrintPreview()) {
        return nullptr;
    }
    if (HasLibraryExtension(path)) {
        ErrorBox(kButtonsOk, kMsgLibraryFile, nullptr, path);
        return nullptr;
    }
    // A recording does not take the open's own events.
    const bool suspend = recorder_ != nullptr && recorder_->IsRecording();
    // The flag is kept for the end of the method, so only a recording suspended here is resumed.
    // No return lies between the two, which keeps them paired when the open fails.
    if (suspend) {
        recorder_->SuspendRecording();
    }
    // The qualified name runs the framework's own open; without it this method would call itself.
    plat::Document* document = plat::Application::OpenDocumentFile(path);
    if (document != nullptr) {
        ZASSERT(TheViewMgr != nullptr);
        if (TheViewMgr != nullptr && CurrentView != nullptr) {
            TheViewMgr->FirstFit();
        }
    } else if (frame_ != nullptr && frame_->GetActiveChild() != nullptr) {
        // A failed open may have switched the current context: the active view takes it back.
        if (auto* view = dynamic_cast<AView*>(frame_->GetActiveChild()->GetActiveView())) {
            TheContextMgr.ActivateView(view);
        }
    }
    if (suspend) {
        recorder_->ResumeRecording();
    }
    return document;
}

// For callers that need only success or failure, with the same refusals as OpenDocumentFile.
bool SchApp::OpenFileAsDocument(const std::string& path) {
    return OpenDocumentFile(path) != nullptr;
}

void SchApp::OnFileNew() {
    // A new design's view shows the whole workspace first, as an opened one does.
    if (NewDocument() != nullptr && TheViewMgr != nullptr && CurrentView != nullptr) {
        TheViewMgr->FirstFit();
    }
}

// Any dialog result other than 1 opens nothing. The chosen files open one after another and their
// results are not looked at, so one that fails does not hold up the rest.
void SchApp::OnFileOpen() {
    AFileDialog dialog(true, kOpenExtension, "", kOpenFlags, kOpenFilter,
                       AFileDialog::kOpenTitle, frame_.get());
    dialog.SetMultiSelect(true);
    if (dialog.DoModal() != 1) {
        return;
    }
    for (const std::string& path : dialog.GetPaths()) {
        OpenDocumentFile(path);
    }
}

// The viewer ships without a help system: the help command reaches nothing.
void SchApp::OnHelp() {}
