// The schematic design manager's button bar.
#include "Sch/designmgr/DMVButtonsDialog.h"

#include "platform/framework/EditControl.h"

DMVButtonsDialog::DMVButtonsDialog(DesignManagerView* panel)
    : plat::Dialog(kTemplateId), panel_(panel) {}

DMVButtonsDialog::~DMVButtonsDialog() {
    DestroyUnmapped();
}

void DMVButtonsDialog::ShowDimPercent() {}
bool DMVButtonsDialog::ApplyDimPercent() {
    return false;
}
void DMVButtonsDialog::OnDimEditKillFocus() {}
bool DMVButtonsDialog::RunCommand(uint32_t) {
    return false;
}
bool DMVButtonsDialog::IsChecked(uint32_t) const {
    return false;
}
bool DMVButtonsDialog::IsButtonEnabled(uint32_t) {
    return true;
}
void DMVButtonsDialog::UpdateButtons() {}
uint32_t DMVButtonsDialog::SetMessageString(uint32_t) {
    return 0;
}
int32_t DMVButtonsDialog::PopMessageString() {
    return 0;
}
bool DMVButtonsDialog::ToolTipText(uint32_t, std::string&) {
    return false;
}
plat::EditControl* DMVButtonsDialog::GetDimEdit() const {
    return GetControlAs<plat::EditControl>(kDimEdit);
}
bool DMVButtonsDialog::OnInitDialog() {
    return true;
}
int64_t DMVButtonsDialog::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    return plat::Dialog::OnCommand(id, code, extra);
}
void DMVButtonsDialog::OnOK() {}
bool DMVButtonsDialog::OnToolTipText(const plat::Window&, std::string&) {
    return false;
}
