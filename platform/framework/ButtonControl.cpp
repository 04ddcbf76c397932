// Buttons and their check states.
#include "platform/framework/ButtonControl.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"

namespace plat {

// Keeps a button's check state and steps it when the user clicks. Mouse and space bar messages
// lead to Click, which changes the state by the button's kind and only then notifies, so a handler
// of the click reads the new state. State changes go through SetCheck, which keeps the value
// within what the kind allows and reports a change only when there is one.
void ButtonControl::SetCheck(int32_t check) {
    check = std::clamp(check, 0, 2);
    if (check == 2 && Kind() != ControlKind::ThreeState) {
        check = 1;
    }
    if (check != check_) {
        check_ = check;
        NotifyChanged();
    }
}

void ButtonControl::ClearGroup() {
    Window* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    // A group runs from a control with the group style to the next one.
    const auto& siblings = parent->Children();
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    auto first = self;
    // Walks back from this button, itself included, to the nearest control with the group style,
    // or to the first child if none has it. For A(group), B, C, D(group), E, a click on C starts
    // at A, clears A and B, and stops at D.
    while (first != siblings.begin()) {
        auto* control = dynamic_cast<Control*>(*first);
        if (control != nullptr && control->HasStyle(style::kGroup)) {
            break;
        }
        --first;
    }
    for (auto it = first; it != siblings.end(); ++it) {
        auto* control = dynamic_cast<Control*>(*it);
        // The starting control carries the group style itself, so it must not end its own group.
        if (it != first && control != nullptr && control->HasStyle(style::kGroup)) {
            break;
        }
        auto* radio = dynamic_cast<ButtonControl*>(*it);
        // This button is skipped so that clicking a checked radio button does not clear and check
        // it again, with two change reports.
        if (radio != nullptr && radio != this && radio->Kind() == ControlKind::RadioButton) {
            radio->SetCheck(0);
        }
    }
}

void ButtonControl::Click() {
    if (!IsUsable()) {
        return;
    }
    switch (Kind()) {
        case ControlKind::CheckBox:
            SetCheck(check_ == 0 ? 1 : 0);
            break;
        case ControlKind::ThreeState:
            // Steps 0, 1, 2 and back to 0.
            SetCheck((check_ + 1) % 3);
            break;
        case ControlKind::RadioButton:
            ClearGroup();
            SetCheck(1);
            break;
        default:
            break;
    }
    Notify(kNotifyClicked);
}

int64_t ButtonControl::DefaultMessage(const Message& message) {
    if (message.id == kMsgLeftUp || (message.id == kMsgChar && message.first == ' ')) {
        Click();
        return 0;
    }
    return Control::DefaultMessage(message);
}

}  // namespace plat
