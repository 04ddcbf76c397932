// The hierarchy pickers' list.
#include "Sch/hierarchy/PickListDlg.h"

#include "Sch/hierarchy/HierNames.h"
#include "platform/framework/ControlNotify.h"

// Fills a list box from texts_ and keeps its own copy of the selected line's text in chosenText_.
// OnInitControls and the list's notifications refresh that copy through CopySelection.
// GetChosenIndex then works from the two members alone and never asks the list box.
PickListDlg::PickListDlg(uint32_t templateId, uint32_t listId, int32_t maxText,
                         std::vector<std::string> texts, plat::Window* parent)
    : ADialog(templateId, parent),
      listId_(listId),
      maxText_(static_cast<size_t>(maxText)),
      texts_(std::move(texts)) {}

int32_t PickListDlg::GetChosenIndex() const {
    if (chosenText_.empty()) {
        return -1;
    }
    for (size_t i = 0; i < texts_.size(); ++i) {
        // chosenText_ was cut to maxText_, so the comparison gets the same limit. With "R1" and
        // "r1" in the list, choosing the second still gives 0.
        if (hier::EqualNoCase(texts_[i], chosenText_, maxText_)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool PickListDlg::OnInitControls() {
    for (const std::string& text : texts_) {
        ListAddString(listId_, text.c_str(), nullptr);
    }
    if (!texts_.empty()) {
        ListSetCurSel(listId_, 0);
        // Without this copy, OK pressed before any selection change would leave chosenText_ empty
        // and the index -1.
        CopySelection();
    }
    return true;
}

void PickListDlg::CopySelection() {
    const int32_t index = ListGetCurSel(listId_);
    std::string text;
    if (index < 0 || !ListGetTextString(listId_, index, text)) {
        // Clearing drops the earlier line's text, which would otherwise still count as chosen.
        chosenText_.clear();
        return;
    }
    chosenText_ = text.substr(0, maxText_);
}

bool PickListDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 1:
            EndModal(1);
            return true;
        case 2:
            EndModal(2);
            return true;
        default:
            break;
    }
    if (id != listId_) {
        return false;
    }
    if (code == plat::kNotifyListSelChange) {
        CopySelection();
        return true;
    }
    if (code == plat::kNotifyListDoubleClick) {
        CopySelection();
        EndModal(1);
        return true;
    }
    return false;
}
