// The board viewer's application: start-up in its fixed order (resource module, settings,
// document template, environment, main frame, configuration, display settings, view manager,
// registries), the one road by which a file becomes an open design, and shut-down in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/shell/AApp.h"

class Clipboard;
class IniFile;
class MmfChannel;
class PcbHighlightTopicObj;
class PcbKyxObj;
class TopicMgr;
class PcbConfigMgr;
class PcbDisplayMgr;
class PcbDxfInMgr;
class PcbEnvironment;
class PcbEventRecordMgr;
class PcbMainFrame;
class PcbPrintDisplayMgr;
class ProgramHooks;
class ViewMgr;

class PcbApp : public AApp {
public:
    static constexpr const char* kProgramName = "Brasca";
    static constexpr const char* kMakerName = "Ombrix";
    static constexpr const char* kWindowClass = "Ombrix Pellin PCB";
    static constexpr uint32_t kMsgLibraryOrNetlist = 5100;

    // Why a start-up stopped, for the program's exit code.
    enum class Startup { Ready, NoResourceModule, Failed };

    // The settings file lives in the settings folder (else the current folder).
    explicit PcbApp(std::string settingsFolder);
    ~PcbApp() override;

    int32_t GetProductCode() const override { return kBoardViewer; }

    // The program's arguments without its name; 1 when ready, 0 when the program ends.
    int32_t InitInstance(const std::vector<std::string>& arguments);
    int32_t ExitInstance(int32_t loopExitCode) override;
    Startup GetStartup() const { return startup_; }
    bool IsInitialised() const { return initialised_ != 0; }

    // Library, netlist and ".alt" files are refused with 5100.
    plat::Document* OpenDocumentFile(const std::string& path) override;
    bool OpenDesignByPath(const std::string& path);
    static bool RefuseLibraryOrNetlistFile(const std::string& path);

    // The command line named a design that did not open.
    bool NamedDesignFailed() const { return namedDesignFailed_; }
    // A print asked for on the command line, and whether it was carried out.
    bool WasPrintRequested() const { return printRequested_; }
    bool DidPrint() const { return printed_; }
    // Why the print asked for wrote nothing.
    const std::string& GetPrintFailure() const { return printFailure_; }

    // The services by which other programs reach the viewer: the cross-probing service "PCB"
    // and the add-on channel with its topic. Either may be missing when the per-user runtime
    // folder is not safe; the start-up says why on standard error and goes on.
    TopicMgr* GetTopicMgr() const { return topicMgr_.get(); }
    PcbKyxObj* GetKyxTopic() const { return kyxTopic_.get(); }
    PcbHighlightTopicObj* GetHighlightTopicObj() const { return highlightTopic_.get(); }
    // The add-on channel's socket; empty while it does not run.
    std::string GetAddonEndpoint() const;

    PcbMainFrame* GetPcbMainFrame() const { return frame_.get(); }
    PcbEventRecordMgr* GetEventRecorder() const { return recorder_.get(); }

private:
    bool Step(bool ok);
    void OnFileNew();
    void OnFileOpen();
    void ProcessCommandLine(const std::vector<std::string>& arguments);
    bool StartServices();
    void StopServices();
    // Cross-probing's topic, only beside a started topic manager.
    void StartHighlightTopic();
    void StopHighlightTopic();

    std::string settingsFolder_;
    uint8_t initialised_ = 0;
    Startup startup_ = Startup::Failed;
    bool namedDesignFailed_ = false;
    bool printRequested_ = false;
    bool printed_ = false;
    std::string printFailure_;
    std::unique_ptr<IniFile> settings_;
    std::unique_ptr<PcbEnvironment> environment_;
    std::unique_ptr<PcbMainFrame> frame_;
    std::unique_ptr<PcbEventRecordMgr> recorder_;
    std::unique_ptr<PcbConfigMgr> config_;
    std::unique_ptr<PcbDisplayMgr> display_;
    std::unique_ptr<PcbPrintDisplayMgr> printDisplay_;
    std::unique_ptr<ViewMgr> viewMgr_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<ProgramHooks> hooks_;
    std::unique_ptr<TopicMgr> topicMgr_;
    std::unique_ptr<PcbKyxObj> kyxTopic_;
    std::unique_ptr<PcbHighlightTopicObj> highlightTopic_;
    std::unique_ptr<MmfChannel> addonChannel_;
    std::unique_ptr<PcbDxfInMgr> dxfIn_;
};

// The running board application; null when there is none.
PcbApp* ThePcbApp();
