// Combo boxes.
#include "platform/framework/ComboBox.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Paint.h"

namespace plat {

ComboBox::ComboBox(uint32_t id, uint64_t style) : ItemControl(ControlKind::ComboBox, id, style) {}

ComboBox::~ComboBox() {
    DestroyUnmapped();
}

EditControl* ComboBox::EditPart() const {
    return editPart_ != nullptr && editPart_->Exists() ? editPart_.get() : nullptr;
}

ListBox* ComboBox::DropList() const {
    return dropList_ != nullptr && dropList_->Exists() ? dropList_.get() : nullptr;
}

Rect ComboBox::FieldRect() const {
    const Rect r = ClientRect();
    return Rect{0, 0, r.right, std::min(r.bottom, 24)};
}

Rect ComboBox::DropListRect(const ListBox& list) const {
    const Rect field = FieldRect();
    const int32_t bottom = std::max(ClientRect().bottom, field.bottom + list.ItemHeight());
    return Rect{0, field.bottom, field.right, bottom};
}

void ComboBox::CreateDropList() {
    if (dropList_ == nullptr) {
        dropList_ = std::make_unique<ListBox>(kDropListId, 0);
    }
    if (dropList_->Create(this, DropListRect(*dropList_), false)) {
        FillDropList(*dropList_);
    }
}

void ComboBox::FillDropList(ListBox& list) const {
    list.ResetContent();
    for (int32_t i = 0; i < Count(); ++i) {
        list.InsertString(-1, items_.At(i).text);
    }
    list.SetCurSel(selected_);
}

ListBox* ComboBox::ReplaceDropList(std::unique_ptr<ListBox> replacement) {
    if (replacement == nullptr || replacement->ControlId() != kDropListId) {
        return nullptr;
    }
    if (!Exists()) {
        dropList_ = std::move(replacement);
        return dropList_.get();
    }
    const bool visible = dropList_ != nullptr && dropList_->IsVisible();
    if (!replacement->Create(this, DropListRect(*replacement), visible)) {
        return nullptr;
    }
    FillDropList(*replacement);
    if (dropList_ != nullptr) {
        dropList_->Destroy();
    }
    dropList_ = std::move(replacement);
    return dropList_.get();
}

void ComboBox::SetDropped(bool dropped) {
    dropped_ = dropped;
    ListBox* list = DropList();
    if (list == nullptr) {
        return;
    }
    if (!dropped) {
        list->Show(kShowHide);
        return;
    }
    list->SetRect(DropListRect(*list));
    list->SetCurSel(selected_);
    // The list asks for its colours as it comes into view; the answer may replace it.
    list->Show(kShowNA);
}

int64_t ComboBox::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgCreate:
            dropped_ = false;
            if (!HasStyle(style::kDropDownList)) {
                const uint64_t editStyle = Style() & (style::kUpperCase | style::kAutoHScroll);
                editPart_ = std::make_unique<EditControl>(0, editStyle);
                editPart_->Create(this, FieldRect(), true);
                editPart_->Window::SetText(Window::Text());
            }
            CreateDropList();
            return 0;
        case kMsgControlColour:
            // The list's request: the box's parent answers for it.
            return Parent() != nullptr ? Parent()->Send(message.id, message.first, message.second)
                                       : 0;
        case kMsgCommand:
            if (CommandIdOf(message.first) == kDropListId) {
                // Choosing in the open list picks the item.
                if (NotifyCodeOf(message.first) == kNotifyListSelChange && DropList() != nullptr) {
                    Choose(DropList()->CurSel());
                }
                return 0;
            }
            // From the edit part.
            switch (NotifyCodeOf(message.first)) {
                case kNotifyEditChange:
                    if (EditPart() != nullptr && EditPart()->IsModified()) {
                        Notify(kNotifyComboEditChange);
                    }
                    return 0;
                case kNotifyEditSetFocus:
                    Notify(kNotifyComboSetFocus);
                    return 0;
                case kNotifyEditKillFocus:
                    Notify(kNotifyComboKillFocus);
                    return 0;
                default:
                    return 0;
            }
        case kMsgSetFocus:
            if (EditControl* edit = EditPart()) {
                SetFocus(edit);
            } else {
                Notify(kNotifyComboSetFocus);
            }
            return 0;
        case kMsgKillFocus:
            if (EditPart() == nullptr) {
                Notify(kNotifyComboKillFocus);
            }
            return 0;
        default:
            return Control::DefaultMessage(message);
    }
}

void ComboBox::ItemInserted(int32_t index) {
    if (selected_ >= index) {
        ++selected_;
    }
    if (ListBox* list = DropList()) {
        list->InsertString(index, items_.At(index).text);
    }
}

void ComboBox::ItemRemoved(int32_t index) {
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    if (ListBox* list = DropList()) {
        list->DeleteString(index);
    }
}

void ComboBox::ItemsCleared() {
    selected_ = -1;
    if (ListBox* list = DropList()) {
        list->ResetContent();
    }
    if (EditControl* edit = EditPart()) {
        edit->Window::SetText({});
    }
}

int32_t ComboBox::SelectString(int32_t start, std::string_view prefix) {
    const int32_t found = FindString(start, prefix);
    if (found >= 0) {
        SetCurSel(found);
    }
    return found;
}

void ComboBox::ShowSelectionText() {
    if (EditControl* edit = EditPart()) {
        // The box sets its own edit part: no change is reported for it.
        edit->Window::SetText(ItemText(selected_));
        edit->SetModified(false);
    }
    NotifyChanged();
}

bool ComboBox::SetCurSel(int32_t index) {
    if (!items_.Valid(index)) {
        selected_ = -1;
        ShowSelectionText();
        return false;
    }
    selected_ = index;
    ShowSelectionText();
    return true;
}

const std::string& ComboBox::Text() const {
    if (EditControl* edit = EditPart()) {
        return edit->Text();
    }
    static const std::string none;
    return items_.Valid(selected_) ? items_.At(selected_).text : none;
}

void ComboBox::SetText(std::string text) {
    if (EditControl* edit = EditPart()) {
        edit->Window::SetText(std::move(text));
        edit->SetModified(false);
        NotifyChanged();
        return;
    }
    // A drop-down list shows only its items: the text selects the item that equals it.
    SetCurSel(FindStringExact(-1, text));
}

void ComboBox::DropDown() {
    if (!IsUsable() || dropped_) {
        return;
    }
    Notify(kNotifyComboDropDown);
    SetDropped(true);
    NotifyChanged();
}

void ComboBox::Choose(int32_t index) {
    if (!IsUsable() || !items_.Valid(index)) {
        return;
    }
    SetCurSel(index);
    Notify(kNotifyComboSelChange);
    if (dropped_) {
        SetDropped(false);
        Notify(kNotifyComboSelEndOk);
        Notify(kNotifyComboCloseUp);
    }
}

void ComboBox::CloseUp() {
    if (!dropped_) {
        return;
    }
    SetDropped(false);
    Notify(kNotifyComboSelEndCancel);
    Notify(kNotifyComboCloseUp);
}

void ComboBox::TypeText(std::string_view text) {
    if (EditControl* edit = EditPart(); edit != nullptr && IsUsable()) {
        edit->UserSetText(text);
    }
}

}  // namespace plat
