// The schematic viewer's main window: the shell's main frame with the schematic toolbars, the
// status line, the prompt bar and the docked design manager bar (whose saved state is taken only
// when every one of them was saved), the keyboard manager with the schematic default keys, the
// custom tools, the find-errors window, the command table (the editing commands the viewer takes
// and ignores among them), and the private messages through which the status line, the event
// player and other programs drive the viewer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/frame/SchCommandEnable.h"
#include "cmn/rulesdialogs/FindErrorsDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/FrameBars.h"

class Prompt;
class StatusLine;
class Tool;

namespace plat {
class CommandUi;
class ControlBar;
class DockPanel;
class ToolBar;
}  // namespace plat

class SchMainFrame : public AMainFrame {
public:
    static constexpr uint32_t kMainResource = 140;
    static constexpr const char* kWindowClass = "Ombrix Pellin Schematic";

    // Bars.
    static constexpr uint32_t kStandardToolBar = 32817;
    static constexpr uint32_t kSecondToolBar = 32818;
    static constexpr uint32_t kCustomToolsBar = 32819;
    static constexpr uint32_t kDocToolsBar = 32820;
    static constexpr uint32_t kStatusLineBar = 32821;
    static constexpr uint32_t kDesignManagerBar = 32896;
    static constexpr uint32_t kPromptBar = 59393;

    // Commands the frame and the other parts of the program post or run.
    static constexpr uint32_t kCmdNewDesign = 32768;
    static constexpr uint32_t kCmdOpen = 32769;
    static constexpr uint32_t kCmdCloseDesign = 32770;
    static constexpr uint32_t kCmdPrint = 32773;
    static constexpr uint32_t kCmdExit = 32782;
    static constexpr uint32_t kCmdHighlight = 32792;
    static constexpr uint32_t kCmdUnhighlight = 32793;
    static constexpr uint32_t kCmdUnhighlightAll = 32794;
    static constexpr uint32_t kCmdEditNets = 32796;
    static constexpr uint32_t kCmdMeasure = 32797;
    static constexpr uint32_t kCmdSelectMode = 32798;
    static constexpr uint32_t kCmdZoomIn = 32806;
    static constexpr uint32_t kCmdViewCommand32812 = 32812;
    static constexpr uint32_t kCmdPushDown = 32815;
    static constexpr uint32_t kCmdPopUp = 32816;
    static constexpr uint32_t kCmdGrids = 32845;
    static constexpr uint32_t kCmdOptions = 32846;
    static constexpr uint32_t kCmdSheets = 32848;
    static constexpr uint32_t kCmdCheckHierarchy = 32870;
    static constexpr uint32_t kCmdSaveAsText = 32895;
    static constexpr uint32_t kCmdCoordinateField = 33000;
    static constexpr uint32_t kCmdNextSheet = 33004;
    static constexpr uint32_t kCmdPreviousSheet = 33005;
    static constexpr uint32_t kFirstCustomTool = 39001;
    static constexpr uint32_t kLastCustomTool = 39016;

    // Private messages.
    static constexpr uint32_t kMsgClickAtPoint = 2261;
    static constexpr uint32_t kMsgNothing2262 = 2262;
    static constexpr uint32_t kMsgSetGridText = 2263;
    static constexpr uint32_t kMsgSetGridIndex = 2264;
    static constexpr uint32_t kMsgToggleRecording = 2265;
    static constexpr uint32_t kMsgSelectSheetByName = 2267;
    static constexpr uint32_t kMsgOpenSheetsDialog = 2269;
    static constexpr uint32_t kMsgSetLineWidthChecked = 2271;
    static constexpr uint32_t kMsgSetLineWidth = 2272;
    static constexpr uint32_t kMsgStepSheet = 2273;
    static constexpr int64_t kStepNext = 0;
    static constexpr int64_t kStepPrevious = 1;
    static constexpr uint32_t kMsgPlayerDelay = 2280;
    static constexpr uint32_t kMsgPlayerSuspend = 2281;
    static constexpr uint32_t kMsgPlayerRunProgram = 2282;
    static constexpr uint32_t kMsgPlayerPause = 2283;
    static constexpr uint32_t kMsgPlayerWait = 2284;
    static constexpr uint32_t kMsgQueryReady = 2324;
    static constexpr uint32_t kMsgNothing2343 = 2343;
    static constexpr uint32_t kMsgSetPrinter = 2344;
    static constexpr uint32_t kMsgRestorePrinter = 2345;
    static constexpr uint32_t kMsgSetBatchPrint = 2346;

    SchMainFrame();
    ~SchMainFrame() override;

    // --- virtual operations of the shell's frame ---
    void SetDefaultKeys() override;
    bool OnUndo() override;
    bool ReturnToSelectTool(int32_t value) override;
    void OnLastDocumentClosed() override;
    void CloseReplacedDocument() override;
    int32_t HighlightSelection(int32_t value) override;
    int32_t UnhighlightSelection(int32_t value) override;
    plat::Window* GetFindErrorsDialog() override {
        return findErrors_ != nullptr ? &findErrors_->Dialog() : nullptr;
    }
    void HideFloatingBars() override { HideWindowsOverView(); }
    void ShowFloatingBars() override { RestoreWindowsOverView(); }

    // Hides the floating bars and windows over the current view; whether the design manager bar
    // floats. The restore shows again what was hidden.
    bool HideWindowsOverView();
    void RestoreWindowsOverView();

    // Shows or hides a bar at once; whether it was visible before. False for an unknown bar.
    bool ShowToolBar(uint32_t barId, bool show);
    plat::ControlBar* FindBar(uint32_t barId) const override;
    StatusLine* GetStatusLine() const { return statusLine_.get(); }
    Prompt* GetPromptBar() const { return promptBar_.get(); }
    plat::DockPanel* GetDesignManagerBar() const { return designManagerBar_.get(); }
    // Slot 0 to 15; null where no tool is defined.
    const CustomTool* GetCustomTool(int32_t slot) const;
    int32_t CountCustomTools() const;

    // Re-issues a tool command (measure, select mode, the ignored editing tools, the pass-on
    // command); false for any other id.
    bool RunToolCommand(uint32_t commandId);
    // Writes the command's macro line while the recorder records.
    void RecordToolCommand(uint32_t commandId);
    // Makes the design's select tool current unless it already is.
    void ActivateSelectTool();

    // The orthogonal mode tools read, 0..7.
    static int32_t CurrentOrthoMode;

    // private messages and checks (SchMainFrameMessages.cpp, SchMainFrameChecks.cpp)
    void MapPrivateMessages();
    // Command 32870: the hierarchy tree built and checked, its outcome shown; false (not
    // handled) when it found a problem.
    bool OnCheckHierarchy();
    // Command 32895: the save dialog for text design files. Nothing is written yet: once a
    // file is chosen the user is told so (or that the file is read-only), and the command
    // reports itself not handled.
    bool OnSaveAsText();
    // The command line's conversion of a schematic into a text design file; false, with the
    // reason in a message box (standard error when headless), when the paths do not allow it
    // or nothing was written, which until the schematic text writer lands is always.
    bool BatchConvert(const std::string& input, const std::string& output);
    bool RunBatch(const std::string& input, const std::string& output) override {
        return BatchConvert(input, output);
    }
    // While another program's printer choice (2344) is selected, the printer it replaced.
    bool IsHoldingPrinter() const { return holdingPrinter_; }

private:
    int64_t OnClickAtPoint(const plat::Message& message);
    int64_t OnSetGridText(const plat::Message& message);
    int64_t OnSetGridIndex(int32_t index);
    int64_t OnSelectSheetByName(const std::string& name);
    int64_t OnStepSheet(int64_t direction);
    int64_t OnIsReady() const;
    int64_t OnSetPrinter(const plat::Message& message);
    int64_t OnRestorePrinter();
    int64_t OnSetBatchPrint(const plat::Message& message);
    int64_t OnAppToAppMsg(const plat::Message& message);
    // Only the messages other programs may send arrive from a copy-data block.
    int64_t OnCopyDataFromOutside(const plat::Message& message);

    bool holdingPrinter_ = false;
    std::string heldDevice_;
    std::string heldDriver_;
    std::string heldPort_;

public:
    // end of private messages and checks

    // command enabling (SchCommandEnable.cpp)
    // Over the program's state now (during an update pass, the state the pass began with).
    bool IsCommandEnabled(uint32_t commandId) override;
    // The program's state now, as the enable rule reads it; what only 32841 asks (a walk over
    // every sheet) is left out.
    SchCommandState CurrentCommandState() const;
    // Looks at the program once for all the items of the pass.
    void UpdateCommandUi() override;
    // end of command enabling

protected:
    int64_t OnCreate() override;
    void OnDestroy() override;
    void OnClose(const plat::Message& message) override;

private:
    // Window creation, in its steps.
    bool CreateToolBars();
    bool CreateStatusLine();
    bool CreateDesignManagerBar();
    bool CreatePromptBar();
    void DockBars();
    void BuildCustomToolsBar();
    void HideStatusControls();

    // The command table and its handlers (SchMainFrameCommands.cpp).
    void MapCommands();
    void MapUpdates();
    void OnUpdateCommand(plat::CommandUi& ui);
    void OnUpdateCustomTool(plat::CommandUi& ui);
    void OnUpdateCustomToolsMenu(plat::CommandUi& ui);
    // A command that would edit the design: taken and ignored.
    void OnEditorCommand() {}
    void OnPrint();
    void OnEditNets();
    bool OnMeasure();
    void OnGrids();
    void OnSheets();
    void OnSwitchFocus();
    void StepGrid(bool next);

    std::map<uint32_t, std::unique_ptr<plat::ToolBar>> toolBars_;
    std::unique_ptr<StatusLine> statusLine_;
    std::unique_ptr<plat::DockPanel> designManagerBar_;
    std::unique_ptr<Prompt> promptBar_;
    CustomToolList customTools_;
    std::unique_ptr<FindErrorsHost> findErrors_;
    // Floating bars and windows hidden while a view copies its pixels.
    WindowsOverView hiddenOverView_;
    // The state of the update pass that runs (the sheet walk once 32841 asked); none outside.
    std::optional<SchCommandState> passState_;
    std::optional<bool> passTableObjects_;
};

// The program's main frame when it is the schematic one; null otherwise.
SchMainFrame* TheSchMainFrame();
