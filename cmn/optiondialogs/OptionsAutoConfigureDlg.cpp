// The technology template choice.
#include "cmn/optiondialogs/OptionsAutoConfigureDlg.h"

#include <filesystem>
#include <memory>

#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "platform/storage/CompoundStorage.h"

namespace {

// {17B33B0F-9C95-11D0-BEE5-000092900630} as stored.
constexpr plat::ClassId kTemplateRootClass = {0x0F, 0x3B, 0xB3, 0x17, 0x95, 0x9C, 0xD0, 0x11,
                                              0xBE, 0xE5, 0x00, 0x00, 0x92, 0x90, 0x06, 0x30};

}  // namespace

// Judges the file by the class id in the root of its compound storage, not by its extension. A
// file that does not open as compound storage, or whose class id cannot be read, gives a plain
// false; the message is left to TakeTemplate.
bool OptionsAutoConfigureDlg::IsTemplateFile(const std::string& path) {
    std::shared_ptr<plat::Storage> root;
    if (plat::StorageFailed(plat::OpenCompoundFile(path, plat::kStorageRead, &root)) ||
        root == nullptr) {
        return false;
    }
    plat::ClassId id{};
    if (plat::StorageFailed(root->GetClassId(&id))) {
        return false;
    }
    return id == kTemplateRootClass;
}

bool OptionsAutoConfigureDlg::OnInitControls() {
    ShowPath();
    return true;
}

void OptionsAutoConfigureDlg::ShowPath() {
    // Only the shown text is shortened; templatePath keeps the full path.
    SetItemText(kPathText, AFilenameString(templatePath).CompactToLength(kShownLength).c_str());
}

// An empty path is refused silently, a missing file and a wrong kind of file each with their own
// message. templatePath changes only after all the checks, so a refused file leaves the former
// choice in place.
bool OptionsAutoConfigureDlg::TakeTemplate(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    // With an error code, exists answers false for a failed lookup instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        ErrorBox(kButtonsOk, kMsgMissing, this, path.c_str());
        return false;
    }
    if (!IsTemplateFile(path)) {
        ErrorBox(kButtonsOk, kMsgNotTemplate, this);
        return false;
    }
    templatePath = path;
    ShowPath();
    return true;
}

bool OptionsAutoConfigureDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kBrowse: {
            AFileDialog dialog(true, "dtp", {},
                               AFileDialog::kHideReadOnly | AFileDialog::kPathMustExist,
                               LoadResString(kFilter), 0u, this);
            // Cancelling the file dialog skips TakeTemplate and changes nothing.
            if (dialog.DoModal() == 1 && !TakeTemplate(dialog.GetPathName())) {
                FocusItem(kBrowse);
            }
            return true;
        }
        // OK does not require a template, so templatePath may still be empty after a result of 1.
        case 1:
            EndModal(1);
            return true;
        case 2:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
