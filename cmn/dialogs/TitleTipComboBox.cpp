// Combo boxes with title tips in their drop-down lists.
#include "cmn/dialogs/TitleTipComboBox.h"

#include <memory>

#include "cmn/dialogs/DialogControlAttach.h"
#include "platform/framework/Paint.h"

// Swaps the plain drop-down list for a tip list when the open list sends its colour request. The
// default handling runs first and its answer is returned, so the sender gets the usual reply
// whether or not the list was replaced.
TitleTipComboBox::TitleTipComboBox(uint32_t id, uint64_t style) : plat::ComboBox(id, style) {
    MapMessage(plat::kMsgControlColour, [this](const plat::Message& m) {
        const int64_t answer = DefaultMessage(m);
        AttachTipList(m);
        return answer;
    });
}

TitleTipComboBox::~TitleTipComboBox() {
    DestroyUnmapped();
}

TitleTipComboBox* TitleTipComboBox::Attach(plat::Dialog& dialog, uint32_t id) {
    return AttachDialogControl<TitleTipComboBox>(dialog, id, plat::ControlKind::ComboBox);
}

TitleTipListBox* TitleTipComboBox::TipList() const {
    // Null also while the list is still a plain one, which is how AttachTipList knows that the
    // swap is yet to be done.
    return dynamic_cast<TitleTipListBox*>(DropList());
}

void TitleTipComboBox::AttachTipList(const plat::Message& request) {
    const plat::ListBox* list = DropList();
    const bool fromList = request.first == static_cast<uint64_t>(plat::ControlKind::ListBox);
    // The list must be open, still plain and the sender itself; requests from other controls
    // change nothing.
    if (!fromList || !IsDroppedDown() || TipList() != nullptr || list == nullptr ||
        request.second != list->Id()) {
        return;
    }
    ReplaceDropList(std::make_unique<TitleTipListBox>(kDropListId, list->Style()));
}
