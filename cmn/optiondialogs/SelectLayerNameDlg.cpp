// The layer name dialog.
#include "cmn/optiondialogs/SelectLayerNameDlg.h"

#include "cmn/dialogs/TitleTipListBox.h"
#include "platform/framework/ControlNotify.h"

// Shows the names in a list and keeps the text at the caret as the chosen name. OK and a double
// click both go through Accept, and Cancel ends the dialog without touching the chosen name.
SelectLayerNameDlg::SelectLayerNameDlg(std::vector<std::string> names, std::string title,
                                       plat::Window* parent)
    : ADialog(kTemplateId, parent), names_(std::move(names)), title_(std::move(title)) {}

bool SelectLayerNameDlg::OnInitControls() {
    TitleTipListBox::Attach(*this, kList);
    if (!title_.empty()) {
        SetTitle(title_.c_str());
    }
    for (const std::string& name : names_) {
        ListAddString(kList, name.c_str(), nullptr);
    }
    // The first row starts as the current one, so OK can accept it without a click.
    ListSetCurSel(kList, 0);
    return true;
}

void SelectLayerNameDlg::Accept() {
    chosen_ = ListGetCaretTextString(kList);
    // An empty text keeps the dialog open, so a result of 1 comes with a name.
    if (!chosen_.empty()) {
        EndModal(1);
    }
}

bool SelectLayerNameDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 1:
            Accept();
            return true;
        case kList:
            if (code == plat::kNotifyListDoubleClick) {
                Accept();
                return true;
            }
            return false;
        case 2:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
