// The tool base.
#include "cmn/view/Tool.h"

#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

// Gives tools their common behaviour: prompt and status texts, the companion dialog and the return
// to idle. The setters store a text before checking whether the shell has a place for it, so
// ShowPrompt can show it again later from the stored copy. Exit sets the state to 0, which
// IsActive reads as idle.
Tool::~Tool() {
    ZASSERT(kind != 0);
    Tool::SetPrompt("");
    Tool::SetStatusText("");
}

bool Tool::IsActive() {
    if (state == 0) {
        return false;
    }
    ZASSERT(state >= 1 && state <= kMaxState);
    return true;
}

void Tool::Exit() {
    ZASSERT(CurrentPort != nullptr);
    if (dialog != nullptr) {
        // Only a tool of the select kind asks its dialog to apply the edit; other kinds have it
        // dropped. Close destroys the dialog, so the pointer is cleared and not deleted.
        dialog->Close(kind == kSelectKind);
        dialog = nullptr;
    }
    if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
        CurrentPort->EndDraw();
    }
    state = 0;
}

bool Tool::Click(const AppPoint& point, bool flag) {
    OnLButtonDown(point, true);
    OnLButtonUp(point, true);
    return true;
}

void Tool::ShowPrompt() {
    ShellHooks& shell = GetShellHooks();
    if (shell.HasPromptBar()) {
        shell.ShowPrompt(prompt);
    }
    if (shell.HasStatusLine()) {
        shell.ShowStatusText(statusText);
    }
}

void Tool::SetPrompt(const std::string& text) {
    prompt = text;
    ShellHooks& shell = GetShellHooks();
    if (shell.HasPromptBar()) {
        shell.ShowPrompt(prompt);
    }
}

void Tool::SetPromptId(uint32_t stringId) {
    // A missing string is reported by the loader and leaves the prompt empty.
    SetPrompt(LoadResString(stringId));
}

void Tool::SetStatusText(const std::string& text) {
    statusText = text;
    ShellHooks& shell = GetShellHooks();
    if (shell.HasStatusLine()) {
        shell.ShowStatusText(statusText);
    }
}

void Tool::RefreshDialog() {
    if (dialog != nullptr) {
        dialog->RedrawPreview(0);
    }
}
