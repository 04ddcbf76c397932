// The base of every interactive mode of a view: it receives the view's mouse and key input in
// world coordinates, keeps the prompt and status texts shown while it is current, and may own
// a modeless companion dialog. Every operation has a default, so a tool overrides only what it
// needs.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/geometry/AppPoint.h"
#include "cmn/view/KeyInfo.h"

// The modeless dialog of a tool.
class ToolDialog {
public:
    virtual ~ToolDialog() = default;
    // Hides the dialog, applies or drops its edit and destroys its window.
    virtual void Close(bool apply) = 0;
    // Draws the object it previews into the current view again.
    virtual void RedrawPreview(int32_t flag) = 0;
};

class Tool {
public:
    // Kinds the shell itself tells apart.
    static constexpr int32_t kSelectKind = 1;
    static constexpr int32_t kTextKind = 10;
    static constexpr int32_t kNullKind = 51;
    static constexpr int32_t kMaxState = 19;

    Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;
    // Empties the prompt bar and the status line.
    virtual ~Tool();

    // An operation is under way (a state 1 to 19).
    virtual bool IsActive();
    // Closes the dialog, ends one drawing level of the current port, goes idle.
    virtual void Exit();
    virtual bool OnMouseEnter(bool leftButtonHeld) { return false; }
    virtual bool OnMouseLeave(int32_t flag) { return false; }
    virtual bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t extra) {
        return false;
    }
    virtual bool OnLButtonDblClk(const AppPoint& point, bool inWorkspace) { return false; }
    virtual bool OnLButtonDown(const AppPoint& point, bool inWorkspace) { return true; }
    virtual bool OnLButtonUp(const AppPoint& point, bool inWorkspace) { return false; }
    virtual bool OnRButtonDblClk(const AppPoint& point, bool inWorkspace) { return false; }
    virtual bool OnRButtonDown(const AppPoint& point, bool inWorkspace) { return false; }
    virtual bool OnRButtonUp(const AppPoint& point, bool inWorkspace) { return false; }
    // A press and a release at the point, both inside the workspace.
    virtual bool Click(const AppPoint& point, bool flag);
    // The view snaps points to the active grid before passing them.
    virtual bool WantsSnap() { return true; }
    // Moves reach the tool without a button held.
    virtual bool WantsFreeMoves() { return false; }
    virtual bool AcceptsNonUniformGrid() { return true; }
    virtual bool AcceptsOddGrid() { return true; }
    // True when the key is consumed.
    virtual bool OnKeyDown(KeyInfo key) { return false; }
    virtual void OnLayersChanged() {}
    virtual void OnViewDeactivate() {}
    // Shows the stored prompt and status text again.
    virtual void ShowPrompt();
    virtual void SetPrompt(const std::string& text);
    virtual void SetPromptId(uint32_t stringId);
    virtual void SetStatusText(const std::string& text);
    virtual void RefreshDialog();
    virtual void OnDialogClosing() {}
    // Around a redraw of the view: derived tools take their feedback off and put it back.
    virtual void Suspend() { suspended = 1; }
    virtual void Resume() { suspended = 0; }

    int32_t GetKind() const { return kind; }
    int32_t GetState() const { return state; }
    void SetState(int32_t value) { state = value; }
    // The step within the state, which some board tools keep.
    int32_t GetSubState() const { return subState; }
    void SetSubState(int32_t value) { subState = value; }
    // 1 when the tool wants the crossing traces of what it adds split; only the tools that
    // route traces say so.
    virtual int32_t GetSplitFlag() const { return 0; }
    // Asked by the board's online check of the route tool (kind 50) that made the changes:
    // false suspends the clearance categories for the run. Other tools keep every category.
    virtual bool KeepsOnlineChecks() const { return true; }
    bool IsSuspended() const { return suspended != 0; }
    const std::string& GetPrompt() const { return prompt; }
    const std::string& GetStatusText() const { return statusText; }
    ToolDialog* GetDialog() const { return dialog; }
    // A tool that works with a text dialog: whether the dialog holds text not placed yet, and
    // placing it (the dialog's placing click) before the tool is replaced.
    bool HasPendingText() const;
    void PlaceFromDialog();
    // Not owned: the dialog destroys itself.
    void SetDialog(ToolDialog* d) { dialog = d; }

protected:
    int32_t kind = 0;
    int32_t state = 0;
    int32_t subState = 0;
    uint8_t suspended = 0;
    uint8_t derivedFlag = 0;
    std::string prompt;
    std::string statusText;
    void* derivedObject = nullptr;
    ToolDialog* dialog = nullptr;
};
