// Check lists with title tips and selection lists.
#include "cmn/dialogs/ACheckListBox.h"

#include "cmn/dialogs/DialogControlAttach.h"

namespace {
constexpr ListTitleTips::Margins kTipMargins{0, 1, 7, 2};

// The framework puts the check box at the left of the item, as wide as the item is high.
plat::Rect FrameworkCheckRect(const plat::Rect& item) {
    return plat::Rect{item.left, item.top, item.left + item.Height(), item.bottom};
}
}  // namespace

ACheckListBox::ACheckListBox(uint32_t id, uint64_t style)
    : TitleTipList<plat::CheckListBox>(id, style, kTipMargins) {}

ACheckListBox::~ACheckListBox() {
    DestroyUnmapped();
}

ACheckListBox* ACheckListBox::Attach(plat::Dialog& dialog, uint32_t id) {
    return AttachDialogControl<ACheckListBox>(dialog, id, plat::ControlKind::CheckList);
}

std::unique_ptr<AStringSelectionList> ACheckListBox::GetSelection() const {
    auto selection = std::make_unique<AStringSelectionList>();
    for (int32_t i = 0; i < Count(); ++i) {
        selection->Add(ItemText(i), static_cast<uint8_t>(GetCheck(i)));
    }
    return selection;
}

void ACheckListBox::SetSelection(const AStringSelectionList& selection) {
    ResetContent();
    for (int32_t i = 0; i < selection.GetCount(); ++i) {
        const int32_t index = AddString(selection.GetText(i));
        SetCheck(index, selection.GetFlag(i));
    }
}

plat::Rect ACheckListBox::OnGetCheckPosition(const plat::Rect& item, const plat::Rect& checkBox) {
    checkBoxWidth_ = checkBox.Width();
    return checkBox;
}

int32_t ACheckListBox::TextInset() {
    // The check box is placed anew for every item the list lays out; its width is the same.
    const plat::Rect item = ItemRect(TopIndex());
    const plat::Rect row = item.Height() > 0 ? item : plat::Rect{0, 0, 0, ItemHeight()};
    OnGetCheckPosition(row, FrameworkCheckRect(row));
    return checkBoxWidth_;
}
