// The multi-document main window base of both viewers: its placement and a few frame settings
// in the settings file, a 10-second timer that keeps the idle updates going, the relay of
// copy-data blocks into its own queue, the add-on channel's registered message, the switch of
// the current design's tool, the command-state questions the derived frames enable their
// commands by, and the hooks through which documents and views ask the derived frame to act.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/framework/CopyData.h"
#include "platform/framework/Frame.h"

class Design;
class KeybdMgr;
class Prompt;
class ShellHooks;
class StatusLine;
class Tool;

namespace plat {
class ControlBar;
}  // namespace plat

// What the main frame asks of the select tool, the text tool, the undo history and the net
// manager, which come with their own subsystems. The defaults answer as a design without them.
class MainFrameHooks {
public:
    virtual ~MainFrameHooks() = default;
    virtual bool CanUndo(Design* design) { return false; }
    virtual bool CanRedo(Design* design) { return false; }
    virtual int32_t CountNets(Design* design) { return 0; }
    virtual int32_t CountComponents(Design* design) { return 0; }
    // The select tool's busy byte: an action is in progress.
    virtual bool IsSelectToolBusy(Tool* selectTool) { return false; }
    // Carries out an object popup menu's item on the selection.
    virtual bool RunSelectPopupCommand(Tool* selectTool, uint32_t itemId) { return false; }
    // A text tool places the text its dialog still holds.
    virtual void CommitPendingText(Tool* textTool) {}
};

// Installs the hooks (not owned); null goes back to the defaults. Returns the previous ones.
MainFrameHooks* SetMainFrameHooks(MainFrameHooks* hooks);
MainFrameHooks& GetMainFrameHooks();

// The add-on interface's handler of the registered message "MmfAppMessage" (operation code,
// mapping); installed by the add-on channel. Without one the message answers 0.
class MmfAppMessageHandler {
public:
    virtual ~MmfAppMessageHandler() = default;
    virtual int64_t OnAppMessage(uint64_t first, int64_t second) = 0;
};
void SetMmfAppMessageHandler(MmfAppMessageHandler* handler);
// The id of "MmfAppMessage", registered on first use.
uint32_t RegisterMmfAppMessage();

class AMainFrame : public plat::MainFrame {
public:
    // Settings keys (resource string ids) of the frame.
    static constexpr uint32_t kLegacyMaximizedKey = 6040;
    static constexpr uint32_t kPlacementKey = 6042;
    static constexpr uint32_t kBarFontFaceKey = 7384;
    static constexpr uint32_t kBarFontSizeKey = 7385;
    static constexpr uint32_t kTimerPeriodMs = 10000;

    // 'p' for the board viewer, 's' for the schematic viewer.
    explicit AMainFrame(char programLetter);
    ~AMainFrame() override;

    // --- virtual operations, in table order ---
    // Enters the frame's default key bindings.
    virtual void SetDefaultKeys() {}
    virtual void SetCurrentToolCommand(int32_t commandId) { currentToolCommand_ = commandId; }
    virtual int32_t GetCurrentToolCommand() const { return currentToolCommand_; }
    virtual bool IsCommandEnabled(uint32_t commandId) { return true; }
    virtual bool OnUndo() { return false; }
    virtual bool ReturnToSelectTool(int32_t value) { return false; }
    // The document base asks for a new empty design after the last one closed, and for the
    // untitled document to go when a file replaces it.
    virtual void OnLastDocumentClosed() {}
    virtual void CloseReplacedDocument() {}
    virtual int32_t HighlightSelection(int32_t value) { return 0; }
    virtual int32_t UnhighlightSelection(int32_t value) { return 0; }
    virtual plat::Window* GetFindErrorsDialog() { return nullptr; }
    virtual bool RunBatch(const std::string& first, const std::string& second) { return false; }
    // Around view operations that copy pixels under floating bars.
    virtual void HideFloatingBars() {}
    virtual void ShowFloatingBars() {}
    // The frame's bar of an id; null for an unknown one.
    virtual plat::ControlBar* FindBar(uint32_t barId) const { return nullptr; }

    bool IsBarVisible(uint32_t barId) const;
    // Shows or hides a bar at once; whether it was visible before. False for an unknown bar.
    bool ShowBar(uint32_t barId, bool show);

    // Shows the window once at start-up, at its stored placement when there is one.
    void ShowMainWindow(int32_t showCommand);
    // The stored placement; false unless all ten numbers were read.
    bool LoadPlacement(plat::WindowPlacement& placement) const;
    void SavePlacement(const plat::WindowPlacement& placement) const;
    // At close: snapping and the bar font. At start-up, after the command line.
    void SaveSettings();
    void RestoreSettings();

    void StartTimer();
    void StopTimer();
    uint32_t GetTimerId() const { return timerId_; }

    // Kept for the options sheet only; reset at every start.
    int32_t GetOptionPeriod() const { return optionPeriod_; }
    int32_t SetOptionPeriod(int32_t value);
    int32_t GetOptionCount() const { return optionCount_; }
    int32_t SetOptionCount(int32_t value);
    bool GetOptionSwitch() const { return optionSwitch_ != 0; }
    bool SetOptionSwitch(bool on);
    void ResetOptionValues();

    bool IsClosing() const { return closing_ != 0; }
    char GetProgramLetter() const { return programLetter_; }
    const std::string& GetBarFontFace() const { return barFontFace_; }
    int32_t GetBarFontSize() const { return barFontSize_; }
    bool IsBarFontFound() const { return barFontFound_ != 0; }
    bool IsInPrintPreview() const { return inPrintPreview_ != 0; }
    void SetInPrintPreview(bool on) { inPrintPreview_ = on ? 1 : 0; }

    // Documents of every template of the application.
    int32_t CountOpenDocuments() const;

    // Makes the tool (taken over) the current design's tool with the command that chose it;
    // the tool it replaces exits and goes, unless it is the design's select tool.
    void SetTool(Tool* tool, int32_t commandId);
    // Layer 1 to 999: another view of the current design shows it as the current layer.
    bool IsLayerCurrentInOtherView(int32_t layer) const;

    // The status line and prompt bar the derived frame made become the program's current ones
    // (tools, grids and the recorder write to them) until the frame's window goes; the prompt
    // bar also takes the frame's messages.
    void PublishBars(StatusLine* statusLine, Prompt* promptBar);

    // Command states of the current design; false without one.
    static bool CanUndo();
    static bool CanRedo();
    static bool IsSelectToolCurrent();
    static bool HasSelection();
    static bool IsSelectToolIdle();
    static bool IsSelectToolWaiting();
    static bool HasNets();
    static bool HasComponents();
    static bool HasPendingEcos();
    // An empty selection counts as all components; true also without a selection to ask.
    static bool SelectionIsAllComponents();
    static bool SelectionIsAllTables();
    static bool HasTables();

    // While the print preview shows, the preview answers for its own commands, and every
    // other command is enabled by the frame's rule alone (which leaves the exit), whoever
    // else would take it.
    bool RouteCommand(uint32_t commandId, Route route, plat::CommandUi* ui) override;

protected:
    // The design's data and placed objects, which another program's request may change.
    uint64_t CommandUiMark() const override;
    // Message handlers; derived frames that extend one call the base's.
    virtual int64_t OnCreate();
    virtual void OnDestroy();
    virtual void OnClose(const plat::Message& message);
    void OnEndSession(bool ending);
    void OnTimer(uint32_t timerId) {}
    // Relays a block from another program as one of this program's own messages.
    int64_t OnCopyData(const plat::Message& message);
    int64_t OnMmfAppMessage(const plat::Message& message);
    // The private messages a copy-data block may become.
    virtual plat::RelayRange RelayedMessages() const { return plat::RelayRange(); }
    // Relays a block from another program only when its message number is one of those
    // listed; every other number, the messages the program sends itself among them, answers 0.
    int64_t RelayFromOutside(const plat::Message& message,
                             std::initializer_list<uint32_t> accepted);
    // The status line's record button: the event recorder starts when idle, stops when
    // recording.
    static void ToggleEventRecording();
    // Hands the event player's steps (the program's own messages from first to last) to it, and
    // lets a dialog that waits for the user release a playback held for it.
    void MapPlaybackMessages(uint32_t first, uint32_t last);
    // Makes the keyboard manager over the program's two tables of bindable commands (lists
    // ending in 0) and enters the default keys; the frame deletes it with its window.
    void CreateKeyboardManager(const uint32_t* commandIds1, const uint32_t* nameIds1,
                               const uint32_t* commandIds2, const uint32_t* nameIds2);

private:
    uint32_t timerId_ = 0;
    int32_t currentToolCommand_ = 0;
    uint8_t closing_ = 0;
    int32_t optionCount_ = 3;
    uint8_t optionSwitch_ = 1;
    int32_t optionPeriod_ = 30;
    char programLetter_;
    std::string barFontFace_ = "Helv";
    int32_t barFontSize_ = 8;
    uint8_t barFontFound_ = 0;
    uint8_t inPrintPreview_ = 0;
    std::unique_ptr<KeybdMgr> keyboard_;
    // Answers the shell's questions about the frame; the others go to the hooks before.
    std::unique_ptr<ShellHooks> shellHooks_;
    ShellHooks* previousShellHooks_ = nullptr;
};

// The callback of object popup menus' items: the item id goes to the select tool.
bool SelectToolPopupCommand(uint32_t itemId);

// The program's main frame; null before it is made and after it has closed for good.
extern AMainFrame* TheMainFrame;
