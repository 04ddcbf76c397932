// The schematic viewer's application: start-up in its fixed order (resource module, settings,
// document template, environment and the two text options, main frame, recorder,
// configuration, display settings, view manager, clipboard, registries, the cross-probing
// topic and the add-on endpoint), the road by which a file becomes an open design, the File
// Open command, the command-line print and batch conversion, and shut-down in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/shell/AApp.h"

class Clipboard;
class IniFile;
class MmfChannel;
class MmfObj;
class SchKyxTopicObj;
class SchCfMgr;
class SchDisplayMgr;
class SchEnvironment;
class SchEventRecordMgr;
class SchHighlightTopicObj;
class TopicMgr;
class SchMainFrame;
class SchPrintDisplayMgr;
class SchProgramHooks;
class ViewMgr;

class SchApp : public AApp {
public:
    static constexpr const char* kProgramName = "Selvane";
    static constexpr const char* kMakerName = "Ombrix";
    static constexpr const char* kWindowClass = "Ombrix Pellin Schematic";
    static constexpr uint32_t kMsgLibraryFile = 5100;
    static constexpr uint32_t kDocTemplateId = 137;
    static constexpr uint32_t kCommandNew = 32768;
    static constexpr uint32_t kCommandOpen = 32769;
    // The framework's exit; 32790 is one of the editing commands here.
    static constexpr uint32_t kCommandExit = 57665;
    // The File menu's exit, which the print preview takes over while it shows.
    static constexpr uint32_t kCommandFileExit = 32782;
    static constexpr uint32_t kCommandPrintSetup = 32774;
    static constexpr uint32_t kCommandAbout = 32887;
    static constexpr uint32_t kCommandHelp = 57670;
    static constexpr uint32_t kOpenFlags = 0x1A04;
    static constexpr const char* kOpenExtension = "sch";
    static constexpr const char* kOpenFilter =
        "Schematic Files (*.sch)|*.sch|Older Text Schematic Files (*.s01)|*.s01|"
        "Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*||";
    // Why the command line's print did nothing yet.

    // Why a start-up stopped, for the program's exit code.
    enum class Startup { Ready, NoResourceModule, Failed };

    // The settings file lives in the settings folder (else the current folder).
    explicit SchApp(std::string settingsFolder);
    ~SchApp() override;

    int32_t GetProductCode() const override { return kSchematicViewer; }

    // The program's arguments without its name; 1 when ready, 0 when the program ends.
    int32_t InitInstance(const std::vector<std::string>& arguments);
    int32_t ExitInstance(int32_t loopExitCode) override;
    Startup GetStartup() const { return startup_; }
    bool IsInitialised() const { return (initialised_ & 1) != 0; }

    // Null while the print preview shows and for library files (5100 with the path).
    plat::Document* OpenDocumentFile(const std::string& path) override;
    bool OpenFileAsDocument(const std::string& path);

    // The command line named a design that did not open.
    bool NamedDesignFailed() const { return namedDesignFailed_; }
    // A print asked for on the command line, whether it was carried out and why not.
    bool WasPrintRequested() const { return printRequested_; }
    bool DidPrint() const { return printed_; }
    const std::string& GetPrintFailure() const { return printFailure_; }
    // The batch conversion of option "a": whether it ran, and whether it wrote its output.
    bool WasBatchRequested() const { return batchRequested_; }
    bool DidConvert() const { return converted_; }

    SchMainFrame* GetSchMainFrame() const { return frame_.get(); }
    SchEventRecordMgr* GetEventRecorder() const { return recorder_.get(); }
    SchHighlightTopicObj* GetHighlightTopicObj() const { return highlightTopic_.get(); }
    TopicMgr* GetTopicMgr() const { return topicMgr_.get(); }
    SchKyxTopicObj* GetKyxTopic() const { return addonTopic_.get(); }
    // The path of the add-on channel's socket; empty when the channel does not run.
    std::string GetAddonEndpoint() const;

    // Hooks for the platform's no-ops, which succeed until they exist: the grid kit, the
    // library engine, the cross-probing service and the add-on channel (OLE: AApp::InitOle).
    virtual bool InitGridKit() { return true; }
    virtual void ExitGridKit() {}
    // The cross-probing service "SCH"; a viewer without a per-user runtime folder goes on
    // without it (and says so).
    virtual bool InitTopicService();
    // The topic joins the service when it runs; false when the service refuses it.
    virtual bool AddTopic(SchHighlightTopicObj* topic);
    virtual bool RegisterAddonEndpoint(MmfObj* endpoint);

private:
    bool Step(bool ok);
    void OnFileNew();
    void OnFileOpen();
    void OnHelp();
    // Steps 28 and 29: the shell command; answers whether it was "open".
    bool ProcessShellCommand(const std::vector<std::string>& arguments);
    // The sheets the list names (16143 when none was given) into one output.
    void PrintFromCommandLine(bool fileNamed, const std::string& fileName,
                              const std::string& sheetList);
    bool StartServices();
    void StopServices();
    void ReleaseObjects();

    std::string settingsFolder_;
    uint8_t initialised_ = 0;
    Startup startup_ = Startup::Failed;
    bool namedDesignFailed_ = false;
    bool printRequested_ = false;
    bool printed_ = false;
    std::string printFailure_;
    bool batchRequested_ = false;
    bool converted_ = false;
    std::unique_ptr<IniFile> settings_;
    std::unique_ptr<SchProgramHooks> hooks_;
    std::unique_ptr<SchEnvironment> environment_;
    std::unique_ptr<SchMainFrame> frame_;
    std::unique_ptr<SchEventRecordMgr> recorder_;
    std::unique_ptr<SchCfMgr> config_;
    std::unique_ptr<SchDisplayMgr> display_;
    std::unique_ptr<SchPrintDisplayMgr> printDisplay_;
    std::unique_ptr<ViewMgr> viewMgr_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<TopicMgr> topicMgr_;
    std::unique_ptr<SchHighlightTopicObj> highlightTopic_;
    std::unique_ptr<SchKyxTopicObj> addonTopic_;
    std::unique_ptr<MmfChannel> addonChannel_;
    bool addonRegistered_ = false;
};

// The running schematic application; null when there is none.
SchApp* TheSchApp();
