// Combo boxes.
#include "platform/framework/ComboBox.h"

#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"

namespace plat {

ComboBox::~ComboBox() {
    DestroyUnmapped();
}

EditControl* ComboBox::EditPart() const {
    return editPart_ != nullptr && editPart_->Exists() ? editPart_.get() : nullptr;
}

int64_t ComboBox::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgCreate:
            if (!HasStyle(style::kDropDownList)) {
                const uint64_t editStyle = Style() & (style::kUpperCase | style::kAutoHScroll);
                editPart_ = std::make_unique<EditControl>(0, editStyle);
                const Rect r = ClientRect();
                editPart_->Create(this, Rect{0, 0, r.right, std::min(r.bottom, 24)}, true);
                editPart_->Window::SetText(Window::Text());
            }
            return 0;
        case kMsgCommand:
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
}

void ComboBox::ItemRemoved(int32_t index) {
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
}

void ComboBox::ItemsCleared() {
    selected_ = -1;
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
    dropped_ = true;
    NotifyChanged();
}

void ComboBox::Choose(int32_t index) {
    if (!IsUsable() || !items_.Valid(index)) {
        return;
    }
    SetCurSel(index);
    Notify(kNotifyComboSelChange);
    if (dropped_) {
        dropped_ = false;
        Notify(kNotifyComboSelEndOk);
        Notify(kNotifyComboCloseUp);
    }
}

void ComboBox::CloseUp() {
    if (!dropped_) {
        return;
    }
    dropped_ = false;
    Notify(kNotifyComboSelEndCancel);
    Notify(kNotifyComboCloseUp);
}

void ComboBox::TypeText(std::string_view text) {
    if (EditControl* edit = EditPart(); edit != nullptr && IsUsable()) {
        edit->UserSetText(text);
    }
}

}  // namespace plat
