// The copper pour's fill progress of the board main frame.
#include "Pcb/frame/PcbPourProgress.h"

#include "cmn/database/Design.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Shows a fill's progress in one of two forms chosen at the start, a cancel dialog or the busy
// prompt with the status line, and tells the fill whether to go on. Begin saves the prompt's text,
// and that saved text also marks the progress as running until End puts it back and drops it. In
// between, Show picks its form by whether the dialog exists, and a false result from it means that
// the user asked to stop.
constexpr int32_t kPromptLength = 256;

// The selection follows the mouse: a dialog would take the mouse away from it.
bool SelectionIsMoving() {
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->selectTool : nullptr;
    return tool != nullptr &&
           (tool->GetState() == SelectTool::kDragging || tool->GetState() == SelectTool::kCopyDragging);
}

}  // namespace

PcbPourProgress::PcbPourProgress(plat::Window* mainWindow) : mainWindow_(mainWindow) {}

// The header only forward-declares CancelDlg, and the unique_ptr needs the full type to delete it,
// so the destructor is defined here.
PcbPourProgress::~PcbPourProgress() = default;

// A second call before End is refused, as it would overwrite the saved prompt text.
bool PcbPourProgress::Begin(bool useDialog, uint32_t messageId, int32_t promptMode) {
    Prompt* prompt = CurrentPromptBar;
    if (prompt == nullptr || CurrentStatusLine == nullptr || savedPrompt_ != nullptr ||
        dialog_ != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char text[kPromptLength] = "";
    prompt->GetText(text, sizeof text);
    savedPrompt_ = std::make_unique<std::string>(text);
    if (!useDialog || SelectionIsMoving()) {
        prompt->ShowPrompt(kMovingPrompt, promptMode);
        promptBusy_ = true;
        return true;
    }
    prompt->Clear();
    const std::string message = LoadResString(messageId);
    dialog_ = std::make_unique<CancelDlg>(mainWindow_, nullptr, message.c_str(), true, true);
    // End also brings back the prompt cleared above, so a false result leaves the progress ready
    // for another Begin.
    if (!dialog_->Exists()) {
        dialog_.reset();
        End();
        return false;
    }
    return true;
}

bool PcbPourProgress::Show(const std::string& text) {
    if (dialog_ != nullptr) {
        dialog_->SetStatusText(text.c_str());
        dialog_->IsCancelled();
        return !dialog_->Cancelled();
    }
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->SetText(text);
    }
    return CurrentPromptBar == nullptr || !CurrentPromptBar->CheckAbort();
}

void PcbPourProgress::End() {
    // Show writes to the status line only when there is no dialog, so only that form has it to
    // clear.
    if (dialog_ != nullptr) {
        dialog_.reset();
    } else if (promptBusy_) {
        if (CurrentPromptBar != nullptr) {
            CurrentPromptBar->EndBusy();
        }
        if (CurrentStatusLine != nullptr) {
            CurrentStatusLine->ClearText();
        }
    }
    promptBusy_ = false;
    if (CurrentPromptBar != nullptr) {
        if (savedPrompt_ != nullptr && !savedPrompt_->empty()) {
            CurrentPromptBar->ShowText(*savedPrompt_, Prompt::kPlain);
        } else {
            CurrentPromptBar->Clear();
        }
    }
    savedPrompt_.reset();
}
