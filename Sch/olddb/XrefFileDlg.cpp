// The cross-reference file dialog.
#define ZASSERT_SOURCE "Sch/XrefFileDlg"
#include "Sch/olddb/XrefFileDlg.h"

#include "cmn/dialogs/AFileDialog.h"

XrefFileDlg::XrefFileDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

bool XrefFileDlg::OnInitControls() {
    // The proposed path is not shown: only a file the user browsed for is.
    return true;
}

void XrefFileDlg::Browse() {
    AFileDialog dialog(true, "xrf", path,
                       AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt,
                       "Cross Reference (*.fil)|*.fil||", kTitle, this);
    // Backing out of the file box changes nothing, so a file chosen earlier in the same run still
    // stands.
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return;
    }
    chosen = true;
    path = dialog.GetPathName().substr(0, kMaxPath);
    SetItemText(kPathLabel, path.c_str());
}

bool XrefFileDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    (void)code;
    (void)extra;
    switch (id) {
        case kBrowse:
            Browse();
            return true;
        case plat::kIdOk:
            // The proposed path is still in `path` if the user never browsed; clearing it keeps it
            // from being returned as a choice.
            if (!chosen) {
                path.clear();
            }
            EndModal(1);
            return true;
        case plat::kIdCancel:
            // Cancel leaves `path` as it is, possibly with a browsed file; ChooseXrefFile ignores
            // it on this result.
            EndModal(0);
            return true;
        default:
            return false;
    }
}
