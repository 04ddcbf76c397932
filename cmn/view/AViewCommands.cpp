// The view commands both viewers share: prompts, the keyboard's cursor, page, click, zoom and
// centre commands, the guarded zoom window and the recorded switch of the application cursor.
#include "cmn/database/Design.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/Window.h"

namespace {

// The macro line of the cursor switch: the keyword, and its argument's name with on or off.
constexpr uint32_t kMacroCrossHair = 7036;
constexpr uint32_t kMacroCrossHairName = 7013;
constexpr uint32_t kMacroOn = 7011;
constexpr uint32_t kMacroOff = 7012;

}  // namespace

void AView::ShowCommandPrompt(uint32_t commandId) {
    const std::string text = LoadResString(commandId);
    // The string may hold a tool tip after a line break: "Zoom in\nZoom" shows "Zoom in". Without
    // a break, find gives npos and substr keeps the whole text.
    GetShellHooks().ShowPrompt(text.substr(0, text.find('\n')));
}

void AView::MapPromptedCommand(uint32_t commandId, std::function<void()> action) {
    // The handler keeps its own copies of the id and the action, since it runs long after this
    // call has returned. The prompt comes first, so a prompt or status text set by the action is
    // not overwritten by it.
    MapCommand(commandId, [commandId, action = std::move(action)] {
        ShowCommandPrompt(commandId);
        action();
    });
}

// Binds by position alone: the 14 actions take ids[0] to ids[13], in the order the header lists,
// and zoom in, zoom out and centre take ids[14], ids[15] and ids[16]. A new entry must go into the
// table, the array size and both viewers' lists at the same place.
void AView::MapKeyboardCommands(const KeyboardCommandIds& ids) {
    void (AView::*const actions[])() = {
        &AView::CursorUp,       &AView::CursorUpTen,       &AView::CursorDown,
        &AView::CursorDownTen,  &AView::CursorLeft,        &AView::CursorLeftTen,
        &AView::CursorRight,    &AView::CursorRightTen,    &AView::PageUp,
        &AView::PageDown,       &AView::PageLeft,          &AView::PageRight,
        &AView::KeyboardLeftClick, &AView::KeyboardRightClick,
    };
    size_t next = 0;
    for (auto action : actions) {
        MapCommand(ids[next++], [this, action] { (this->*action)(); });
    }
    MapCommand(ids[next++], [this] { ZoomAtCursor(true); });
    MapCommand(ids[next++], [this] { ZoomAtCursor(false); });
    MapCommand(ids[next], [this] { CentreAtCursor(); });
}

void AView::ZoomWindowUnlessBusy(bool (*busy)(int32_t toolState)) {
    Design* design = GetDesign();
    const Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr;
    // Without a design or a current tool nothing counts as busy, and the pick starts.
    if (tool != nullptr && busy(tool->GetState())) {
        ErrorBeep();
        return;
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->BeginZoomWindowPick();
    }
}

void AView::ToggleAppCursorRecorded() {
    // Worked out before the switch, so the macro line records the state the cursor is switched to.
    const bool on = !appCursorOn;
    EnableAppCursor(on);
    ShellHooks& shell = GetShellHooks();
    if (shell.IsMacroRecording()) {
        shell.MacroWriteCommand(LoadResString(kMacroCrossHair));
        shell.MacroWriteParam(LoadResString(kMacroCrossHairName),
                              LoadResString(on ? kMacroOn : kMacroOff));
        shell.MacroEndLine();
    }
}

void AView::ZoomAtCursor(bool zoomIn) {
    if (TheViewMgr == nullptr) {
        return;
    }
    // One point serves both directions, so the zoom is about the cursor and not about the middle
    // of the window.
    const AppPoint at = GetCursorWorldPos();
    if (zoomIn) {
        TheViewMgr->ZoomInAt(at, ViewMgr::kPickMove);
    } else {
        TheViewMgr->ZoomOutAt(at, ViewMgr::kPickMove);
    }
}

void AView::CentreAtCursor() {
    if (TheViewMgr != nullptr && pendingPick == nullptr) {
        TheViewMgr->CenterOn(GetCursorWorldPos(), ViewMgr::kPickMove);
    }
    // Reached even when a pending pick or a missing view manager has stopped the centring.
    plat::SetFocus(this);
}
