// The board viewer's main window: the shell's main frame with the board's toolbars, the status
// and route status lines, the prompt bar and the design manager bar (whose visibility and
// docking are kept in the settings file), the keyboard manager with the board's default keys,
// the custom tools, the find-errors window, the private and registered messages through which
// the status line and other programs drive the viewer, and the board command table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/frame/PcbCommandEnable.h"
#include "cmn/rulesdialogs/FindErrorsDlg.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/FrameBars.h"

class AdvancedRouteBar;
class PcbPourProgress;
class PcbStatusLine;
class PourProgress;
class Prompt;
class RouteStatusLine;
class StatusLine;

namespace plat {
class ControlBar;
class DockPanel;
class Menu;
class ToolBar;
}  // namespace plat

class PcbMainFrame : public AMainFrame {
public:
    static constexpr uint32_t kMainResource = 140;
    static constexpr uint32_t kSpareMenu = 132;
    static constexpr uint32_t kMainToolBar = 32827;
    static constexpr uint32_t kToolBar32828 = 32828;
    static constexpr uint32_t kToolBar32829 = 32829;
    static constexpr uint32_t kRouteStatusLine = 32832;
    static constexpr uint32_t kToolBar32833 = 32833;
    static constexpr uint32_t kCustomToolsBar = 32834;
    static constexpr uint32_t kDocToolsBar = 32835;
    static constexpr uint32_t kDesignManagerBar = 32972;
    static constexpr uint32_t kRouteBar = 32995;
    static constexpr uint32_t kPromptBar = 59393;
    static constexpr uint32_t kSelectCommand = 32816;
    // Options, Libraries: the component library files kept open.
    static constexpr uint32_t kLibraryOptions = 33094;
    static constexpr uint32_t kFirstCustomTool = 39001;
    // Private messages.
    static constexpr uint32_t kMsgQueryReady = 2324;
    static constexpr uint32_t kMsgSelectPrinter = 2344;
    static constexpr uint32_t kMsgRestorePrinter = 2345;
    static constexpr uint32_t kMsgPrintOption = 2346;

    PcbMainFrame();
    ~PcbMainFrame() override;

    // The enable rule of every command, over the program's state now (during an update
    // pass, the state the pass began with).
    bool IsCommandEnabled(uint32_t commandId) override;
    static PcbCommandState CurrentCommandState();
    // Looks at the program once for all the items of the pass.
    void UpdateCommandUi() override;
    void SetDefaultKeys() override;
    bool SelectDefaultTool();
    plat::Window* GetFindErrorsDialog() override {
        return findErrors_ != nullptr ? &findErrors_->Dialog() : nullptr;
    }
    void HideFloatingBars() override;
    void ShowFloatingBars() override;
    void OnLastDocumentClosed() override;
    void CloseReplacedDocument() override;

    // Shows or hides a bar; whether it was visible before. False for an unknown bar.
    bool ShowToolbar(uint32_t barId, bool show);
    plat::ControlBar* FindBar(uint32_t barId) const override;
    PcbStatusLine* GetStatusLine() const { return statusLine_.get(); }
    Prompt* GetPromptBar() const { return promptBar_.get(); }
    plat::DockPanel* GetDesignManagerBar() const { return designManagerBar_.get(); }
    const CustomTool* GetCustomTool(int32_t slot) const;
    // The printer another program selected with message 2344, while one is saved.
    const std::optional<std::string>& GetSelectedPrinter() const { return selectedPrinter_; }
    bool IsRouteListFocused() const { return routeListFocus_; }
    AdvancedRouteBar* GetRouteBar() const { return routeBar_; }
    // The entry (a string id) a route bar list shows; 0 before its first update.
    uint32_t GetRouteListSelection(uint32_t listId) const;
    // An item chosen from one of the route bar's lists, by its text's string id: the option
    // takes the item's value (an obstacle mode is then checked against the grid), and the
    // focus goes back to the view.
    void OnRouteListChoice(uint32_t listId, uint32_t entryId);
    // While a list has the focus, the idle update leaves its selection alone.
    void OnRouteListFocus(bool focused);

    // The ortho mode the router reads, 0..7.
    static int32_t CurrentOrthoMode;

protected:
    int64_t OnCreate() override;
    void OnDestroy() override;
    void OnClose(const plat::Message& message) override;

private:
    // Window creation, in its steps.
    bool CreateToolBars();
    bool CreateRouteBar();
    bool CreateStatusBars();
    void DockBars();
    void LoadBarState();
    void SaveBarState();
    void LoadCustomTools();
    void SaveCustomTools();
    void LoadOrthoMode();
    void SaveOrthoMode();
    bool CreateFindErrorsWindow();

    // The command table and its handlers.
    void MapCommands();
    void MapUpdates();
    void MapPrivateMessages();
    void OnUpdateCommand(plat::CommandUi& ui);
    void OnUpdateCustomTool(plat::CommandUi& ui);
    void OnCloseDesign();
    void OnLayers();
    void MapOptionCommands();
    void OnOptions();
    void OnDisplayOptions();
    void OnDesignInfo();
    void OnSaveAsText();
    // Command 33000: the board as a router design file with its log.
    void OnExportDsn();
    // Command 33001: a router session file read back into the board, its log beside it.
    void OnImportSession();
    // Commands 32964 and 32965: an IDF board file taken back, the board as IDF files.
    void OnImportIdf();
    void OnExportIdf();
    void OnGrids();
    void StepGrid(int32_t direction);
    void OnNextWidth(bool next);
    void OnRouteList(uint32_t listId);
    void OnCycleRouteOption(uint32_t commandId);
    void OnToggleRouteOption(uint32_t commandId);
    // The print dialogs, and the region pick they may ask for.
    void OnPrint();
    void ReplaceToolWithoutSelectTool(Tool* tool, int32_t commandId);
    // A command whose subsystem the viewer does not have yet: taken and ignored.
    void OnEditorCommand() {}
    // The unroute commands (PcbUnroute).
    void OnUnrouteAll();
    void OnUnrouteNet();
    void OnUnrouteSelectedNets();
    void OnUnrouteSelection();
    void OnUnrouteNetsOfSelection();

    // Private messages.
    int64_t OnMoveCursor(const plat::Message& message);
    int64_t OnToggleGridMode();
    int64_t OnTypedGrid(const plat::Message& message);
    int64_t OnChooseGrid(int32_t index);
    int64_t OnChooseLayer(const plat::Message& message);
    int64_t OnStepLayer(int32_t previous);
    int64_t OnTypedWidth(int32_t width, bool checkRange);
    int64_t OnStatusWidth(uint32_t messageId, int32_t width);
    int64_t OnQueryReady() const;
    int64_t OnSelectPrinter(const plat::Message& message);
    int64_t OnRestorePrinter();
    int64_t OnPrintOption(int64_t value);
    int64_t OnAppToAppMessage(const plat::Message& message);
    // Only the two messages other programs may send arrive from a copy-data block.
    int64_t OnCopyDataFromOutside(const plat::Message& message);
    // Whether the active grid suits the current tool; the message that says why not.
    bool GridSuitsTool(uint32_t& messageId) const;

    std::unique_ptr<PcbStatusLine> statusLine_;
    // The copper pours' fill progress, installed while the frame exists.
    std::unique_ptr<PcbPourProgress> pourProgress_;
    PourProgress* previousPourProgress_ = nullptr;
    std::unique_ptr<RouteStatusLine> routeStatusLine_;
    std::map<uint32_t, std::unique_ptr<plat::ToolBar>> toolBars_;
    std::unique_ptr<plat::DockPanel> designManagerBar_;
    std::unique_ptr<plat::Window> designManagerContent_;
    std::unique_ptr<Prompt> promptBar_;
    CustomToolList customTools_;
    std::unique_ptr<FindErrorsHost> findErrors_;
    std::unique_ptr<plat::Menu> spareMenu_;
    // Floating bars hidden while a view copies its pixels.
    WindowsOverView hiddenOverView_;
    bool routeListFocus_ = false;
    AdvancedRouteBar* routeBar_ = nullptr;  // one of toolBars_
    // The state of the update pass that runs; none outside one.
    std::optional<PcbCommandState> passState_;
    std::optional<std::string> selectedPrinter_;
};

// The program's main frame when it is the board's; null otherwise.
PcbMainFrame* ThePcbMainFrame();
