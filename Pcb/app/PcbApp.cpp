// The board viewer's start-up, open road and shut-down.
#include "Pcb/app/PcbApp.h"

#include <algorithm>
#include <cstdio>

#include "Pcb/addon/PcbKyxObj.h"
#include "Pcb/app/PcbEnvironment.h"
#include "Pcb/app/ProgramHooks.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/events/PcbEventRecordMgr.h"
#include "Pcb/frame/PcbChildFrame.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "Pcb/view/Brasca.h"
#include "Pcb/view/BrascaMgr.h"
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
#include "cmn/topics/TopicMgr.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/HighlightTool.h"
#include "Pcb/app/PcbHighlightTopicObj.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/WindowClass.h"
#include "platform/system/ProgramPath.h"
#include "platform/resources/ResourceModule.h"

namespace {

// Brings the board viewer up, opens designs in it and takes it down again. InitInstance makes the
// managers one after another, publishes them through global pointers, starts the services and then
// acts on the command line, printing included. Named files go through OpenDocumentFile, whether
// they come from the command line, the dialog or OpenDesignByPath. ExitInstance saves and releases
// what a complete start made, while the destructor also clears up after a start that broke off.
// Both call StopServices, which therefore has to bear a second call.
constexpr uint32_t kCommandNew = 32768;
constexpr uint32_t kCommandOpen = 32769;
constexpr uint32_t kCommandExit = 32790;
constexpr uint32_t kCommandAbout = 32927;
constexpr uint32_t kCommandCustomReports = 32946;
constexpr uint32_t kAppTitle = 2400;
// Descriptions and patterns alternate between the bars, and the double bar closes the list.
constexpr const char* kOpenFilter = "PCB File (*.pcb)|*.pcb|All Files (*.*)|*.*||";
constexpr uint32_t kOpenFlags = 0x1A04;
constexpr int32_t kMainWindowWidth = 1024;
constexpr int32_t kMainWindowHeight = 768;
// The cross-probing service of the board viewer and the file name its sockets go by.
constexpr const char* kServiceName = "PCB";
constexpr const char* kSocketProgram = "brasca";

PcbApp* theApp = nullptr;

bool HasRefusedExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "boards.net/main" has no extension and is
    // not refused, while "main.NET" is, as case does not count.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    const std::string extension = path.substr(dot);
    for (const char* refused : {".lib", ".net", ".alt"}) {
        if (StrCompareNoCase(extension.c_str(), refused) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

PcbApp* ThePcbApp() {
    return theApp;
}

PcbApp::PcbApp(std::string settingsFolder) : settingsFolder_(std::move(settingsFolder)) {
    // ThePcbApp answers this object from here until the destructor, and a second PcbApp would take
    // its place.
    theApp = this;
    MapCommand(kCommandNew, [this] { OnFileNew(); });
    MapCommand(kCommandOpen, [this] { OnFileOpen(); });
    MapCommand(kCommandExit, [this] {
        if (plat::MainFrame* frame = GetMainFrame()) {
            // The close message is posted, so the frame closes through its own message handling
            // after this command has returned.
            frame->Post(plat::kMsgClose);
        }
    });
    MapCommand(kCommandAbout, [] {
        AboutDialog about;
        about.RunModal();
    });
    MapCommand(32773, [this] { OnFilePrintSetup(); });
    // The board's custom reports: the frame passes this command on.
    MapCommand(kCommandCustomReports, [] {
        if (CurrentDesign != nullptr && CurrentDesign->GetVariantsMgr() != nullptr) {
            CurrentDesign->GetVariantsMgr()->ShowCustomReports();
        }
    });
}

PcbApp::~PcbApp() {
    // Services stop before the managers are freed, so no outside request arrives halfway. After a
    // normal ExitInstance this finds nothing left to stop.
    StopServices();
    // What start-up made and shut-down did not release goes now, the recorder and frame first.
    if (TheEventRecorder == recorder_.get()) {
        TheEventRecorder = nullptr;
    }
    recorder_.reset();
    // The window is destroyed while its frame object still exists; releasing the object comes
    // after.
    if (frame_ != nullptr && frame_->Exists()) {
        frame_->Destroy();
    }
    frame_.reset();
    SetMainFrame(nullptr);
    // The global is cleared only if it still points to this program's own manager, and before that
    // manager is freed. The same pattern protects the other globals here.
    if (TheViewMgr == viewMgr_.get()) {
        TheViewMgr = nullptr;
    }
    viewMgr_.reset();
    clipboard_.reset();
    // The two display managers are only withdrawn from their globals here; the members themselves
    // are released after this body ends.
    if (TheDisplayMgr == display_.get()) {
        TheDisplayMgr = nullptr;
    }
    if (ThePrintDisplayMgr == printDisplay_.get()) {
        ThePrintDisplayMgr = nullptr;
    }
    if (GetConfigMgr() == config_.get()) {
        SetConfigMgr(nullptr);
    }
    config_.reset();
    if (TheEnvironment == environment_.get()) {
        TheEnvironment = nullptr;
    }
    environment_.reset();
    PcbEnvironment::CloseAllLibraries();
    hooks_.reset();
    if (TheIniFile == settings_.get()) {
        TheIniFile = nullptr;
    }
    settings_.reset();
    if (theApp == this) {
        theApp = nullptr;
    }
}

// Hands its argument back, so that InitInstance can test a step and record its failure in one
// expression. Success changes nothing, since Ready is set only at the very end.
bool PcbApp::Step(bool ok) {
    if (!ok) {
        startup_ = Startup::Failed;
    }
    return ok;
}

int32_t PcbApp::InitInstance(const std::vector<std::string>& arguments) {
    // Failure is assumed from the start, so an early return needs no further note. Only a missing
    // resource module is told apart from the other failures.
    startup_ = Startup::Failed;
    const ShellStart shell =
        StartShell(kWindowClass, kMakerName, kProgramName, settingsFolder_, settings_);
    if (shell != ShellStart::Ready) {
        if (shell == ShellStart::NoResourceModule) {
            startup_ = Startup::NoResourceModule;
        }
        return 0;
    }
    hooks_ = std::make_unique<ProgramHooks>();
    DrcMgr::InitChecks();
    AddDocTemplate(AMultiDocTemplate::Make<PcbDesign, PcbChildFrame, Brasca>(
        kDocumentIconId));
    environment_ = std::make_unique<PcbEnvironment>();
    TheEnvironment = environment_.get();
    if (!Step(environment_->InitFonts())) {
        return 0;
    }
    environment_->LoadProductTexts();
    ACommandLineInfo commandLine;
    // This parse serves the window state and the print request; ProcessCommandLine parses the same
    // arguments again for the file to open.
    plat::ParseCommandLine(commandLine, arguments);
    AChildFrame::LoadShowState();
    frame_ = std::make_unique<PcbMainFrame>();
    frame_->SetWindowClassName(kWindowClass);
    SetMainFrame(frame_.get());
    frame_->SetAppTitle(LoadResString(kAppTitle));
    if (!Step(frame_->Create(nullptr, {0, 0, kMainWindowWidth, kMainWindowHeight}, false))) {
        return 0;
    }
    // The recorder is given the frame, so it is made after the frame exists and released before
    // the frame goes.
    recorder_ = std::make_unique<PcbEventRecordMgr>(frame_.get());
    TheEventRecorder = recorder_.get();
    SetDialogHoldRecorder(recorder_.get());
    config_ = std::make_unique<PcbConfigMgr>();
    if (!Step(config_->InitTables())) {
        return 0;
    }
    // Defaults go in before Load, so that loaded settings replace them and not the other way
    // round.
    config_->SetDefaults();
    config_->Load();
    SetConfigMgr(config_.get());
    environment_->Load();
    display_ = std::make_unique<PcbDisplayMgr>();
    printDisplay_ = std::make_unique<PcbPrintDisplayMgr>();
    TheDisplayMgr = display_.get();
    ThePrintDisplayMgr = printDisplay_.get();
    display_->Load();
    printDisplay_->Load();
    viewMgr_ = std::make_unique<BrascaMgr>();
    TheViewMgr = viewMgr_.get();
    clipboard_ = std::make_unique<Clipboard>();
    clipboard_->Init(Clipboard::kBoardFormatName);
    SetTheClipboard(clipboard_.get());
    // The rule-check registry and the grid kit come with their own subsystems: nothing to
    // start yet.
    InitAttributeRegistry();
    InitFieldNameRegistry();
    // The library engine takes the viewer's resources; the viewer runs with or without it.
    StartLibraryEngine(plat::CurrentResourceModule());
    if (!Step(StartServices())) {
        return 0;
    }
    // The DXF import manager follows the add-on channel's registration.
    dxfIn_ = std::make_unique<PcbDxfInMgr>();
    SetThePcbDxfInMgr(dxfIn_.get());
    frame_->DragAcceptFiles();
    // The window is shown once the managers and services stand, and before the command line opens
    // a design in it.
    frame_->ShowMainWindow(commandLine.m_bMinimized != 0 ? plat::kShowMinimize
                                                         : plat::kShowNormal);
    // This has to follow the making of the view manager, which OpenDocumentFile uses to fit the
    // new view.
    ProcessCommandLine(arguments);
    frame_->RestoreSettings();
    settings_->SetSection(kProgramName);
    const bool fileNamed = commandLine.shellCommand != plat::CommandLineInfo::ShellCommand::NewFile &&
                           !commandLine.fileName.empty();
    if (CurrentDesign != nullptr && fileNamed) {
        CurrentDesign->RefreshDocumentationObjects(false, false);
    }
    // Only a design the command line opened is printed: a failed open prints nothing.
    if (commandLine.m_bPrint != 0 && !fileNamed) {
        // The request is noted with a reason even though nothing can be printed, and the start
        // still ends as Ready.
        printRequested_ = true;
        printFailure_ = "no design file is named";
    }
    if (commandLine.m_bPrint != 0 && fileNamed) {
        printRequested_ = true;
        PcbDesign* design = CurrentPcbDesign();
        // The path is compared because a failed open can leave another design current, or none,
        // and that one must not be printed.
        if (design != nullptr && design->GetPathName() == commandLine.fileName) {
            // The named items are used only when the switch and a text for it are both given;
            // otherwise the marked items are printed.
            const std::string items = commandLine.m_bPrintSelection != 0 &&
                                              !commandLine.m_strPrintSelection.empty()
                                          ? commandLine.m_strPrintSelection
                                          : LoadResString(PrintFileDlg::kStrMarkedItems);
            PrintFileDlg print(false, frame_.get());
            printed_ = print.PrintFromCommandLine(items);
            printFailure_ = print.GetFailureReason();
        } else {
            printFailure_ = "the design " + commandLine.fileName + " could not be opened";
        }
    }
    // ExitInstance tests this flag, so it is set only after the last step. A start that broke off
    // earlier leaves the clearing up to the destructor.
    initialised_ = 1;
    startup_ = Startup::Ready;
    return 1;
}

void PcbApp::ProcessCommandLine(const std::vector<std::string>& arguments) {
    ACommandLineInfo commandLine;
    plat::ParseCommandLine(commandLine, arguments);
    using Shell = plat::CommandLineInfo::ShellCommand;
    // A DDE start gets a blank board even when a file name came with it.
    if (commandLine.shellCommand == Shell::Dde || commandLine.fileName.empty()) {
        OnFileNew();
        return;
    }
    // For a refused file a blank board is opened first, so the user is not left without one. The
    // open below still runs: it shows the message and sets namedDesignFailed_.
    if (HasRefusedExtension(commandLine.fileName)) {
        OnFileNew();
    }
    namedDesignFailed_ = OpenDocumentFile(commandLine.fileName) == nullptr;
}

int32_t PcbApp::ExitInstance(int32_t loopExitCode) {
    // After an incomplete start nothing is saved, so settings that were never fully loaded do not
    // overwrite the stored ones.
    if (initialised_ == 0) {
        return AApp::ExitInstance(loopExitCode);
    }
    AChildFrame::SaveShowState();
    StopServices();
    if (TheEventRecorder == recorder_.get()) {
        TheEventRecorder = nullptr;
    }
    recorder_.reset();
    if (environment_ != nullptr) {
        environment_->Save();
    }
    if (config_ != nullptr) {
        // Each manager is saved first, then withdrawn from its global and only then freed, so the
        // global does not point to a freed object.
        config_->Save();
        SetConfigMgr(nullptr);
        config_.reset();
    }
    if (display_ != nullptr) {
        display_->Save();
        TheDisplayMgr = nullptr;
        display_.reset();
    }
    if (printDisplay_ != nullptr) {
        printDisplay_->Save();
        ThePrintDisplayMgr = nullptr;
        printDisplay_.reset();
    }
    // A complete start has made both, so a null here means that something released them too early.
    ZASSERT(viewMgr_ != nullptr && environment_ != nullptr);
    TheViewMgr = nullptr;
    viewMgr_.reset();
    clipboard_.reset();
    TheEnvironment = nullptr;
    environment_.reset();
    SetThePcbDxfInMgr(nullptr);
    dxfIn_.reset();
    // The registries are cleared in the reverse of their set-up order, field names before
    // attributes.
    ClearFieldNameRegistry();
    ClearAttributeRegistry();
    StopLibraryEngine();
    // With the flag down, a second call takes the short way at the top.
    initialised_ = 0;
    return AApp::ExitInstance(loopExitCode);
}

// Only a failed registration of the add-on topic makes this return false and ends the start.
// Trouble with cross-probing or with the add-on channel is printed to stderr, and the viewer runs
// without it.
bool PcbApp::StartServices() {
    topicMgr_ = std::make_unique<TopicMgr>();
    topicMgr_->SetTell(TellCrossProbing(kSocketProgram));
    if (topicMgr_->Init(kServiceName)) {
        // The topic is added before the service is registered, so a client that finds the service
        // can find the topic too.
        StartHighlightTopic();
        topicMgr_->RegisterService();
    }
    if (!topicMgr_->Problem().empty()) {
        std::fprintf(stderr, "%s: no cross-probing: %s\n", kSocketProgram,
                     topicMgr_->Problem().c_str());
    }
    ZASSERT(kyxTopic_ == nullptr);
    kyxTopic_ = std::make_unique<PcbKyxObj>();
    kyxTopic_->Init();
    if (!TheMmfMgr().Register(kyxTopic_.get())) {
        // A registration that failed is still withdrawn before the topic is freed, so the manager
        // keeps no pointer to it.
        TheMmfMgr().Unregister(kyxTopic_.get());
        kyxTopic_.reset();
        return false;
    }
    // The handler is in place before the channel starts, so the first message already has
    // somewhere to go.
    SetMmfAppMessageHandler(&TheMmfMgr());
    addonChannel_ = std::make_unique<MmfChannel>();
    std::string problem;
    if (!addonChannel_->Start(kSocketProgram, &problem)) {
        std::fprintf(stderr, "%s: no add-on channel: %s\n", kSocketProgram, problem.c_str());
    }
    return true;
}

void PcbApp::StartHighlightTopic() {
    ZASSERT(highlightTopic_ == nullptr);
    // The topic stays in a local until Init and AddTopic have both succeeded. On failure it is
    // freed on return and highlightTopic_ stays null, which StopHighlightTopic reads as nothing to
    // do.
    auto topic = std::make_unique<PcbHighlightTopicObj>();
    if (!topic->Init() || !topicMgr_->AddTopic(topic.get())) {
        ZASSERT_FAILED();
        return;
    }
    highlightTopic_ = std::move(topic);
    TheHighlightTopic = highlightTopic_.get();
    SetHighlightTopic(highlightTopic_.get());
}

void PcbApp::StopHighlightTopic() {
    if (highlightTopic_ == nullptr) {
        return;
    }
    // Nothing is told once the topic has left the manager.
    if (GetHighlightTopic() == highlightTopic_.get()) {
        SetHighlightTopic(nullptr);
    }
    TheHighlightTopic = nullptr;
    // The manager was given a raw pointer, so the topic has to leave it before it is freed.
    topicMgr_->RemoveTopic(highlightTopic_.get());
    highlightTopic_.reset();
}

// Each part is tested, stopped and set to null, which makes a repeated call harmless: ExitInstance
// calls this first and the destructor calls it again.
void PcbApp::StopServices() {
    if (topicMgr_ != nullptr) {
        topicMgr_->UnregisterService();
        StopHighlightTopic();
        topicMgr_.reset();
    }
    if (addonChannel_ != nullptr) {
        // The channel is stopped before the topic behind it is unregistered and freed, so no
        // message can reach a topic that is gone.
        addonChannel_->Stop();
        addonChannel_.reset();
    }
    if (kyxTopic_ != nullptr) {
        SetMmfAppMessageHandler(nullptr);
        TheMmfMgr().Unregister(kyxTopic_.get());
        kyxTopic_.reset();
    }
}

// An empty string means that the channel was not made, did not start or has been stopped. A
// channel that failed to start is kept as an object, hence the test of IsRunning.
std::string PcbApp::GetAddonEndpoint() const {
    return addonChannel_ != nullptr && addonChannel_->IsRunning() ? addonChannel_->Path()
                                                                  : std::string();
}

// True means that the file was refused and the user has been told. The caller must stop there
// without a message of its own.
bool PcbApp::RefuseLibraryOrNetlistFile(const std::string& path) {
    if (!HasRefusedExtension(path)) {
        return false;
    }
    ErrorBox(kButtonsOk, kMsgLibraryOrNetlist, nullptr, path);
    return true;
}

plat::Document* PcbApp::OpenDocumentFile(const std::string& path) {
    if (RefuseLibraryOrNetlistFile(path)) {
        return nullptr;
    }
    plat::Document* document = plat::Application::OpenDocumentFile(path);
    if (document != nullptr) {
        // Fitting needs both a view manager and a current view, and an open without them still
        // counts as a success.
        if (TheViewMgr != nullptr && CurrentView != nullptr) {
            TheViewMgr->FirstFit();
        }
    } else if (frame_ != nullptr && frame_->GetActiveChild() != nullptr) {
        // A failed open may have switched the current context: the active view takes it back.
        if (auto* view = dynamic_cast<AView*>(frame_->GetActiveChild()->GetActiveView())) {
            TheContextMgr.ActivateView(view);
        }
    }
    return document;
}

bool PcbApp::OpenDesignByPath(const std::string& path) {
    return OpenDocumentFile(path) != nullptr;
}

void PcbApp::OnFileNew() {
    // A new board's view shows the whole work area first, as an opened one does.
    if (NewDocument() != nullptr && TheViewMgr != nullptr && CurrentView != nullptr) {
        TheViewMgr->FirstFit();
    }
}

void PcbApp::OnFileOpen() {
    AFileDialog dialog(true, "pcb", "", kOpenFlags, kOpenFilter, AFileDialog::kOpenTitle,
                       frame_.get());
    // Any result but 1, such as a cancelled dialog, opens nothing.
    if (dialog.DoModal() != 1) {
        return;
    }
    // Several files can be chosen, and one that fails to open does not keep the rest from being
    // tried.
    for (const std::string& path : dialog.GetPaths()) {
        OpenDocumentFile(path);
    }
}
