// The small modeless dialog of a long operation: a status text and, when cancelling is
// allowed, a Cancel button. The window that started the operation is disabled while the
// dialog exists. The operation polls IsCancelled, which lets waiting messages through, and
// then reads the cancelled flag. The dialog takes part in the event recorder's dialog hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/dialogs/ADialog.h"

class CancelDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 206;
    static constexpr uint32_t kStatusId = 1395;

    // The parent is required; with createNow the dialog shows at once.
    CancelDlg(plat::Window* parent, const char* caption, const char* statusText, bool createNow,
              bool cancelAllowed, uint32_t templateId = kTemplateId);
    ~CancelDlg() override;

    void SetStatusText(const char* text);
    // The text last shown, kept after the dialog's window is gone.
    const std::string& StatusText() const { return statusText_; }
    // At most 255 characters of the resource string.
    void SetStatusTextId(uint32_t stringId);
    // Lets the waiting messages through: true when the queue was emptied, false when the
    // program is quitting. Not the cancel state: read Cancelled after it.
    bool IsCancelled();
    bool Cancelled() const { return cancelled_; }
    bool CancelAllowed() const { return cancelAllowed_; }

protected:
    bool OnInitControls() override;
    // OK and Cancel (Enter and Esc too) cancel, when cancelling is allowed.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The first sign of life of the dialog takes the playback hold.
    void HoldStep();
    void EnableParent();

    std::string caption_;
    std::string statusText_;
    plat::WindowId parentId_;
    bool cancelled_ = false;
    bool cancelAllowed_;
    bool holdTaken_ = false;
};

// What a long operation asks between its steps: the waiting messages let through, then whether
// the user cancelled. False without a dialog.
bool PollCancelled(CancelDlg* dialog);

// A reader's progress dialog over the main window, caption and status text from resource
// strings (at most 99 characters each); none in a program without a main window. `failed` tells
// a dialog that could not be made.
std::unique_ptr<CancelDlg> OpenReadProgress(uint32_t captionId, uint32_t textId, bool* failed);
