// Cancel dialogs of long operations.
#include "cmn/dialogs/CancelDlg.h"

#include <algorithm>

#include "cmn/dialogs/DialogHold.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

// The longest status text taken from the resource strings.
constexpr size_t kStatusTextLimit = 255;

bool QueryCancelled(const CancelDlg* dialog) {
    return dialog != nullptr && dialog->Cancelled();
}

}  // namespace

CancelDlg::CancelDlg(plat::Window* parent, const char* caption, const char* statusText,
                     bool createNow, bool cancelAllowed, uint32_t templateId)
    : ADialog(templateId, parent),
      caption_(caption != nullptr ? caption : ""),
      statusText_(statusText != nullptr ? statusText : ""),
      parentId_(parent != nullptr ? parent->Id() : 0),
      cancelAllowed_(cancelAllowed) {
    // The print abort procedure asks a running job's dialog through this.
    SetCancelledQuery(&QueryCancelled);
    ZASSERT(parent != nullptr);
    if (parent != nullptr) {
        parent->Enable(false);
    }
    if (createNow) {
        CreateModeless(false);
    }
}

CancelDlg::~CancelDlg() {
    if (holdTaken_) {
        ReleaseDialogHold();
    }
    ZASSERT(plat::Window::FromId(parentId_) != nullptr);
    EnableParent();
}

void CancelDlg::EnableParent() {
    if (plat::Window* parent = plat::Window::FromId(parentId_)) {
        parent->Enable(true);
    }
}

void CancelDlg::HoldStep() {
    if (!holdTaken_) {
        TakeDialogHold();
        holdTaken_ = true;
    }
}

void CancelDlg::SetStatusText(const char* text) {
    HoldStep();
    if (text == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    statusText_ = text;
    // A cancelled dialog has no window any more; the operation may still report.
    if (Exists()) {
        SetItemText(kStatusId, text);
    }
}

void CancelDlg::SetStatusTextId(uint32_t stringId) {
    std::string text = LoadResString(stringId);
    text.resize(std::min(text.size(), kStatusTextLimit));
    SetStatusText(text.c_str());
}

bool CancelDlg::IsCancelled() {
    if (cancelled_) {
        return true;
    }
    HoldStep();
    return PumpPendingMessages();
}

bool CancelDlg::OnInitControls() {
    TakeDialogHold();
    holdTaken_ = true;
    SetTitle(caption_.c_str());
    SetItemText(kStatusId, statusText_.c_str());
    ShowItem(plat::kIdCancel, cancelAllowed_);
    return true;
}

bool CancelDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != plat::kIdOk && id != plat::kIdCancel) {
        return false;
    }
    if (cancelAllowed_) {
        cancelled_ = true;
        EnableParent();
        DestroyModeless();
    }
    if (holdTaken_) {
        ReleaseDialogHold();
    }
    return true;
}

bool PollCancelled(CancelDlg* dialog) {
    if (dialog == nullptr) {
        return false;
    }
    dialog->IsCancelled();
    return dialog->Cancelled();
}

std::unique_ptr<CancelDlg> OpenReadProgress(uint32_t captionId, uint32_t textId, bool* failed) {
    *failed = false;
    plat::Application* app = plat::TheApplication();
    plat::Window* main = app != nullptr ? app->GetMainFrame() : nullptr;
    if (main == nullptr) {
        return nullptr;
    }
    char caption[100] = {};
    char text[100] = {};
    LoadStringToBuffer(captionId, caption, sizeof caption);
    LoadStringToBuffer(textId, text, sizeof text);
    auto dialog = std::make_unique<CancelDlg>(main, caption, "", true, true);
    if (!dialog->Exists()) {
        *failed = true;
        return nullptr;
    }
    dialog->SetStatusText(text);
    return dialog;
}
