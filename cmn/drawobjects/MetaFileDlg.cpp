// The picture's properties dialog.
#include "cmn/drawobjects/MetaFileDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/shell/ErrorBx.h"

MetaFileDlg::MetaFileDlg(const DrawMetaFile& picture, bool modify, plat::Window* parent)
    : ADialog(kTemplateId, parent),
      scale_(std::trunc(picture.scale * 1000.0) * 0.001),
      modify_(modify) {}

bool MetaFileDlg::OnInitControls() {
    char text[64] = "";
    if (scale_ != 0.0) {
        std::snprintf(text, sizeof text, "%.3f", scale_);
    }
    SetItemText(kScale, text);
    EditSetReadOnly(kScale, true);
    ShowCloseButtonOnly();
    // Close answers Enter, and the headless rule: the hidden OK ends the dialog the same way.
    SetDefaultButton(plat::kIdCancel);
    return true;
}

bool MetaFileDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // Every way out leaves the pictures as they are.
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(plat::kIdCancel);
    }
    return true;
}

void MetaFileDlg::OnOK() {
    if (IsEditModified(kScale)) {
        const std::string text = GetItemText(kScale);
        char* end = nullptr;
        const double typed = std::strtod(text.c_str(), &end);
        const bool number = end != text.c_str() && std::isfinite(typed);
        if (!number || typed < kSmallestScale || typed > kLargestScale) {
            WarningBox(kButtonsOk, kMsgScaleRange, this);
            FocusItem(kScale);
            return;
        }
        scale_ = typed;
    }
    ADialog::OnOK();
}
