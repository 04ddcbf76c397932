// The attribute files dialog.
#include "cmn/reports/ImportFilesDlg.h"

bool ImportFilesDlg::OnInitControls() {
    SetItemText(kFirstPath, firstPath.c_str());
    SetItemText(kSecondPath, secondPath.c_str());
    EditLimitText(kCommentMarker, 1);
    SetItemText(kCommentMarker, commentMarker.c_str());
    return true;
}

bool ImportFilesDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != 1) {
        return false;
    }
    firstPath = GetItemText(kFirstPath);
    secondPath = GetItemText(kSecondPath);
    commentMarker = GetItemText(kCommentMarker);
    return false;
}
