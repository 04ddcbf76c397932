// The add-on session's cancel dialog.
#include "cmn/addon/KyxCancelDlg.h"

#include "cmn/addon/KyxTopicObj.h"

// Holds the parent by window id, not by pointer, and looks it up again at each use, so a parent
// that no longer exists is skipped. Close, the destructor and Cancel enable the parent first and
// take the dialog's window down after that.
KyxCancelDlg::KyxCancelDlg(plat::Window* parent, KyxTopicObj& topic)
    : ADialog(kTemplateId, parent), parentId_(parent != nullptr ? parent->Id() : 0), topic_(topic) {}

KyxCancelDlg::~KyxCancelDlg() {
    Close();
}

void KyxCancelDlg::EnableParent() {
    if (plat::Window* parent = plat::Window::FromId(parentId_)) {
        parent->Enable(true);
    }
}

void KyxCancelDlg::Close() {
    EnableParent();
    DestroyModeless();
}

bool KyxCancelDlg::OnInitControls() {
    topic_.OnReattach();
    if (plat::Window* parent = plat::Window::FromId(parentId_)) {
        parent->Enable(false);
    }
    Enable(true);
    return true;
}

bool KyxCancelDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != plat::kIdCancel) {
        return false;
    }
    topic_.Cancel();
    EnableParent();
    DestroyModeless();
    return true;
}
