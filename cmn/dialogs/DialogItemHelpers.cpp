// Control helpers by id: general ones, buttons and edit fields.
#define ZASSERT_SOURCE "cmn/ADialog"
#include "cmn/dialogs/DialogItemHelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ItemControl.h"
#include "platform/framework/ListView.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text as a number, or nothing: blanks around it, a minus only when signed.
bool ParseItemNumber(const std::string& text, bool isSigned, int64_t& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    const bool negative = isSigned && begin < end && text[begin] == '-';
    const size_t digits = begin + (negative ? 1 : 0);
    if (digits >= end || end - digits > 10) {
        return false;
    }
    int64_t number = 0;
    for (size_t i = digits; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        number = number * 10 + (text[i] - '0');
    }
    value = negative ? -number : number;
    return isSigned ? value >= INT32_MIN && value <= INT32_MAX : value <= UINT32_MAX;
}

}  // namespace

plat::Control* DialogItemHelpers::Item(uint32_t id) const {
    plat::Dialog* host = ItemHost();
    return host != nullptr ? host->GetControl(id) : nullptr;
}

plat::ListView* DialogItemHelpers::RequiredListView(uint32_t id) const {
    auto* view = ItemAs<plat::ListView>(id);
    ZASSERT(view != nullptr);
    return view;
}

int32_t DialogItemHelpers::CopyText(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

bool DialogItemHelpers::StoreAnswer(int32_t value, int32_t* out) {
    if (value < 0) {
        return false;
    }
    if (out != nullptr) {
        *out = value;
    }
    return true;
}

bool DialogItemHelpers::AddItem(plat::ItemControl* box, const char* text, int32_t* indexOut) {
    ZASSERT(text != nullptr);
    return box != nullptr && text != nullptr && StoreAnswer(box->AddString(text), indexOut);
}

bool DialogItemHelpers::InsertItem(plat::ItemControl* box, int32_t index, const char* text,
                                   int32_t* indexOut) {
    ZASSERT(text != nullptr);
    return box != nullptr && text != nullptr &&
           StoreAnswer(box->InsertString(index, text), indexOut);
}

bool DialogItemHelpers::FindItem(const plat::ItemControl* box, int32_t start, const char* text,
                                 bool exact, int32_t* indexOut) {
    ZASSERT(text != nullptr && indexOut != nullptr);
    if (box == nullptr || text == nullptr) {
        return false;
    }
    return StoreAnswer(exact ? box->FindStringExact(start, text) : box->FindString(start, text),
                       indexOut);
}

std::string DialogItemHelpers::ShortItemText(std::string text) {
    constexpr size_t kLimit = 255;
    text.resize(std::min(text.size(), kLimit));
    return text;
}

void DialogItemHelpers::SetTitle(const char* text) {
    ZASSERT(text != nullptr);
    if (plat::Dialog* host = ItemHost(); host != nullptr && text != nullptr) {
        host->SetText(text);
    }
}

bool DialogItemHelpers::GetItemRect(uint32_t id, plat::Rect& rect) const {
    const plat::Control* control = Item(id);
    if (control == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    rect = control->ScreenRect();
    return true;
}

void DialogItemHelpers::MoveItemToBottom(uint32_t id, int32_t offset) {
    plat::Dialog* host = ItemHost();
    plat::Control* control = Item(id);
    if (host == nullptr || control == nullptr) {
        return;
    }
    const plat::Rect item = control->ScreenRect();
    const plat::Rect client = host->ClientRect();
    const int32_t left = (client.Width() - item.Width()) / 2;
    const int32_t top = item.top + client.Height() + offset - host->ScreenRect().bottom;
    // The control's rectangle is in its parent's client coordinates (a page's or the dialog's).
    const plat::Point origin =
        control->Parent() != nullptr ? control->Parent()->ClientToScreen({0, 0}) : plat::Point{};
    const plat::Point hostOrigin = host->ClientToScreen({0, 0});
    const int32_t x = left + hostOrigin.x - origin.x;
    const int32_t y = top + hostOrigin.y - origin.y;
    control->SetRect({x, y, x + item.Width(), y + item.Height()});
}

void DialogItemHelpers::ShowCloseButtonOnly() {
    constexpr uint32_t kCloseText = 25092;
    ShowItem(plat::kIdOk, false);
    SetItemTextById(plat::kIdCancel, kCloseText);
    MoveItemToBottom(plat::kIdCancel, 0);
}

std::string DialogItemHelpers::GetItemText(uint32_t id) const {
    const plat::Control* control = Item(id);
    return control != nullptr ? control->Text() : std::string();
}

int32_t DialogItemHelpers::GetItemTextTo(uint32_t id, std::string& text) const {
    const std::string now = GetItemText(id);
    if (!now.empty()) {
        text = now;
    }
    return static_cast<int32_t>(now.size());
}

int32_t DialogItemHelpers::GetItemTextBuf(uint32_t id, char* buffer, int32_t size) const {
    return CopyText(GetItemText(id), buffer, size);
}

int32_t DialogItemHelpers::GetItemTextLength(uint32_t id) const {
    return static_cast<int32_t>(GetItemText(id).size());
}

bool DialogItemHelpers::SetItemText(uint32_t id, const char* text) {
    ZASSERT(text != nullptr);
    plat::Control* control = Item(id);
    if (control == nullptr || text == nullptr) {
        return false;
    }
    control->SetText(text);
    return true;
}

bool DialogItemHelpers::SetItemTextById(uint32_t id, uint32_t stringId) {
    return SetItemText(id, LoadResString(stringId).c_str());
}

int32_t DialogItemHelpers::GetItemInt(uint32_t id, bool* ok, bool isSigned) const {
    int64_t value = 0;
    const plat::Control* control = Item(id);
    const bool parsed = control != nullptr && ParseItemNumber(control->Text(), isSigned, value);
    if (ok != nullptr) {
        *ok = parsed;
    }
    return parsed ? static_cast<int32_t>(static_cast<uint32_t>(value)) : 0;
}

bool DialogItemHelpers::SetItemInt(uint32_t id, int32_t value, bool isSigned) {
    const std::string text =
        isSigned ? std::to_string(value) : std::to_string(static_cast<uint32_t>(value));
    return SetItemText(id, text.c_str());
}

bool DialogItemHelpers::EnableItem(uint32_t id, bool enable) {
    plat::Control* control = Item(id);
    if (control == nullptr) {
        return false;
    }
    control->Enable(enable);
    return true;
}

bool DialogItemHelpers::IsItemEnabled(uint32_t id) const {
    const plat::Control* control = Item(id);
    return control != nullptr && control->IsEnabled();
}

bool DialogItemHelpers::ShowItem(uint32_t id, bool show) {
    plat::Control* control = Item(id);
    if (control == nullptr) {
        return false;
    }
    control->Show(show ? plat::kShow : plat::kShowHide);
    return true;
}

bool DialogItemHelpers::FocusItem(uint32_t id) {
    plat::Control* control = Item(id);
    if (control == nullptr) {
        return false;
    }
    plat::SetFocus(control);
    return true;
}

bool DialogItemHelpers::ItemHasFocus(uint32_t id) const {
    const plat::Control* control = Item(id);
    return control != nullptr && control->HasFocus();
}

void DialogItemHelpers::SetItemRedraw(uint32_t id, bool redraw) {
    (void)Item(id);
    (void)redraw;
}

TextSize DialogItemHelpers::GetItemTextExtent(uint32_t id, const char* text, int32_t length) const {
    ZASSERT(text != nullptr);
    const plat::Control* control = Item(id);
    if (control == nullptr || text == nullptr || length < 0) {
        return {};
    }
    return MeasureControlText(*control, std::string_view(text, strnlen(text, length)));
}

bool DialogItemHelpers::CheckButton(uint32_t id, bool check) {
    return SetButtonState(id, check ? 1 : 0);
}

bool DialogItemHelpers::SetButtonState(uint32_t id, int32_t state) {
    auto* button = ItemAs<plat::ButtonControl>(id);
    if (button == nullptr) {
        return false;
    }
    button->SetCheck(state);
    return true;
}

bool DialogItemHelpers::CheckRadioButton(uint32_t id, uint32_t firstId, uint32_t lastId) {
    for (uint32_t other = std::min(firstId, lastId); other <= std::max(firstId, lastId); ++other) {
        if (auto* button = ItemAs<plat::ButtonControl>(other);
            button != nullptr && other != id && button->Kind() == plat::ControlKind::RadioButton) {
            button->SetCheck(0);
        }
    }
    return SetButtonState(id, 1);
}

int32_t DialogItemHelpers::IsButtonChecked(uint32_t id) const {
    const auto* button = ItemAs<plat::ButtonControl>(id);
    return button != nullptr ? button->Check() : 0;
}

bool DialogItemHelpers::IsEditModified(uint32_t id) const {
    const auto* edit = ItemAs<plat::EditControl>(id);
    return edit != nullptr && edit->IsModified();
}

bool DialogItemHelpers::SetEditModified(uint32_t id, bool modified) {
    auto* edit = ItemAs<plat::EditControl>(id);
    if (edit == nullptr) {
        return false;
    }
    edit->SetModified(modified);
    return true;
}

bool DialogItemHelpers::EditLimitText(uint32_t id, int32_t maximum) {
    auto* edit = ItemAs<plat::EditControl>(id);
    if (edit == nullptr) {
        return false;
    }
    edit->SetLimit(static_cast<size_t>(std::max(maximum, 0)));
    return true;
}

bool DialogItemHelpers::EditSetReadOnly(uint32_t id, bool readOnly) {
    auto* edit = ItemAs<plat::EditControl>(id);
    if (edit == nullptr) {
        return false;
    }
    edit->SetReadOnly(readOnly);
    return true;
}

bool DialogItemHelpers::EditSetSel(uint32_t id, int32_t start, int32_t end, bool keepScroll) {
    auto* edit = ItemAs<plat::EditControl>(id);
    if (edit == nullptr) {
        return false;
    }
    // The caret comes into view by itself: there is no scroll position to keep.
    (void)keepScroll;
    edit->SetSelection(start, end);
    return true;
}
