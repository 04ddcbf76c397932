// List boxes with title tips.
#include "cmn/dialogs/TitleTipListBox.h"

#include "cmn/dialogs/DialogControlAttach.h"

namespace {
// Supplies the tip margins and the attach call for plain list boxes; the message handling that
// shows and hides the tips comes from TitleTipList.
constexpr ListTitleTips::Margins kTipMargins{2, 1, 6, 2};
}  // namespace

TitleTipListBox::TitleTipListBox(uint32_t id, uint64_t style)
    : TitleTipList<plat::ListBox>(id, style, kTipMargins) {}

TitleTipListBox::~TitleTipListBox() {
    DestroyUnmapped();
}

TitleTipListBox* TitleTipListBox::Attach(plat::Dialog& dialog, uint32_t id) {
    return AttachDialogControl<TitleTipListBox>(dialog, id, plat::ControlKind::ListBox);
}
