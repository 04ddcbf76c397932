// The multiple selection dialog.
#include "cmn/optiondialogs/MultiSelectionDlg.h"

// Fills the list from the texts and selects the entries whose choice is set; OK copies the
// selection back into the caller's vector. The dialog keeps references to both vectors, so they
// must outlive it. The clear and select all buttons change only the list, and Cancel leaves the
// vector untouched.
MultiSelectionDlg::MultiSelectionDlg(std::vector<bool>& choices,
                                     const std::vector<std::string>& texts, plat::Window* parent)
    : ADialog(kTemplateId, parent), choices_(choices), texts_(texts) {}

bool MultiSelectionDlg::OnInitControls() {
    for (size_t i = 0; i < texts_.size(); ++i) {
        int32_t index = -1;
        ListAddString(kList, texts_[i].c_str(), &index);
        if (i < choices_.size() && choices_[i] && index >= 0) {
            ListSetSel(kList, true, index);
        }
    }
    return true;
}

bool MultiSelectionDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    const int32_t count = ListGetCount(kList);
    switch (id) {
        case 1:
            // Growing first keeps the indexed writes below in range: 2 choices for 5 entries get
            // three more false values. A vector longer than the list keeps its surplus choices
            // unchanged.
            if (choices_.size() < static_cast<size_t>(count)) {
                choices_.resize(static_cast<size_t>(count), false);
            }
            for (int32_t i = 0; i < count; ++i) {
                choices_[static_cast<size_t>(i)] = ListIsSelected(kList, i) > 0;
            }
            EndModal(1);
            return true;
        case 2:
            EndModal(0);
            return true;
        case kClearAll:
        case kSelectAll:
            if (count > 0) {
                ListSelectRange(kList, id == kSelectAll, 0, count - 1);
            }
            return true;
        default:
            return false;
    }
}
