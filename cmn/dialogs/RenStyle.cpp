// The rename style dialog: the typed name checked and handed to the style manager.
#include "cmn/dialogs/RenStyle.h"

#include <cstring>
#include <string>

#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Runs one rename from the buffer into the edit field and back. OnInitControls shows the buffer's
// name, and OK sends OnControlCommand into Rename, which checks the typed text, asks the style
// manager for the change and then overwrites the buffer. A refusal shows an error box and puts the
// focus back in the field without ending the dialog.
constexpr uint32_t kNameEmpty = 5041;
constexpr uint32_t kNameRefused = 5064;
// A name is read as at most 21 characters.
constexpr int32_t kReadSize = 22;

}  // namespace

RenameStyleDlg::RenameStyleDlg(StyleMgr* styles, char* name, int32_t size, plat::Window* parent)
    : ADialog(kTemplateId, parent), styles_(styles), name_(name), size_(size) {
    ZASSERT(styles != nullptr && name != nullptr && size >= 1);
    if (styles != nullptr && name != nullptr && size >= 1) {
        ZASSERT(strnlen(name, static_cast<size_t>(size)) <= StyleObj::kMaxStyleName + 1u);
        ZASSERT(styles->FindByName(name) != nullptr);
    }
}

bool RenameStyleDlg::OnInitControls() {
    EditLimitText(kNameEdit, StyleObj::kMaxStyleName);
    if (name_ != nullptr && size_ >= 1) {
        // The length is bounded by size_, so a buffer without a terminator is not read past its
        // end.
        SetItemText(kNameEdit,
                    std::string(name_, strnlen(name_, static_cast<size_t>(size_))).c_str());
    }
    FocusItem(kNameEdit);
    return false;
}

bool RenameStyleDlg::Rename() {
    char typed[kReadSize] = {};
    GetItemTextBuf(kNameEdit, typed, sizeof typed);
    const std::string newName = SkipChars(StrTrim(typed), "* ");
    // The test comes after the trimming, so text that the trimming uses up counts as empty too.
    if (newName.empty()) {
        ErrorBox(kButtonsOk, kNameEmpty, this);
        return false;
    }
    const std::string oldName(name_, strnlen(name_, static_cast<size_t>(size_)));
    // With the check on, the style's own name is found as well: changing "Body" to "BODY" is
    // refused here, but reaches the manager when the check is skipped.
    const bool taken = !skipNameCheck_ && styles_->FindByNameNoCase(newName.c_str()) != nullptr;
    if (taken || !styles_->Rename(oldName.c_str(), newName.c_str())) {
        ErrorBox(kButtonsOk, kNameRefused, this, newName);
        return false;
    }
    if (newName.size() >= static_cast<size_t>(size_)) {
        ZASSERT_FAILED();
        return true;
    }
    // The terminator is copied too, so with size_ 8 a name of seven characters fits and one of
    // eight does not get here.
    std::memcpy(name_, newName.c_str(), newName.size() + 1);
    return true;
}

bool RenameStyleDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != plat::kIdOk) {
        return false;
    }
    // Rename uses both pointers without testing them, so this guard must stay ahead of it.
    if (styles_ == nullptr || name_ == nullptr || size_ < 1) {
        return false;
    }
    if (!Rename()) {
        FocusItem(kNameEdit);
        // A refused name still counts as a handled command; the dialog stays open because EndModal
        // is not reached.
        return true;
    }
    EndModal(plat::kIdOk);
    return true;
}
