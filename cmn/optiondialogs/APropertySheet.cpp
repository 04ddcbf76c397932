// The framework property sheet base.
#include "cmn/optiondialogs/APropertySheet.h"

#include "platform/framework/Control.h"

namespace {
// Holds one page index for the whole process, shared by every APropertySheet: closing with OK or
// Cancel stores the active page, and the next RunModal starts from it.
int32_t lastActivePage = 0;
}  // namespace

APropertySheet::APropertySheet(std::string caption, plat::Window* parent)
    : plat::PropertySheet(std::move(caption)), parent_(parent) {}

int32_t APropertySheet::LastActivePage() {
    return lastActivePage;
}

void APropertySheet::ResetLastActivePage() {
    lastActivePage = 0;
}

int32_t APropertySheet::RunModal() {
    // The index may come from a sheet with more pages: a stored 4 in a sheet of three opens page
    // 0.
    SetActivePage(lastActivePage < PageCount() ? lastActivePage : 0);
    return plat::Dialog::RunModal(parent_);
}

bool APropertySheet::OnInitDialog() {
    if (!plat::PropertySheet::OnInitDialog()) {
        return false;
    }
    if (!applyShown_) {
        if (plat::Control* apply = GetControl(kApplyId)) {
            apply->Show(0);
            apply->Enable(false);
        }
    }
    return true;
}

void APropertySheet::RememberActivePage() {
    // With no active page the index is negative, and the earlier value stays.
    if (ActiveIndex() >= 0) {
        lastActivePage = ActiveIndex();
    }
}

void APropertySheet::OnOK() {
    RememberActivePage();
    plat::PropertySheet::OnOK();
}

void APropertySheet::OnCancel() {
    RememberActivePage();
    plat::PropertySheet::OnCancel();
}
