// The route status line's fields and the message that sets them.
#include "Pcb/route/RouteStatusLine.h"

#include <memory>
#include <vector>

#include "cmn/dialogs/TitleTipComboBox.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"

RouteStatusLine* CurrentRouteStatusLine = nullptr;

RouteStatusLine::RouteStatusLine() {
    // The message is mapped at construction, and OnSetField copes with a missing control, so text
    // can be stored before the bar has its controls.
    MapMessage(kMsgSetField, [this](const plat::Message& message) { return OnSetField(message); });
}

const std::string& RouteStatusLine::GetField(int32_t field) const {
    // The result is a reference, so the empty string for a bad index has to outlive the call.
    static const std::string none;
    return field >= 0 && field < kFieldCount ? fields_[static_cast<size_t>(field)] : none;
}

void RouteStatusLine::OnInitBar() {
    StatusLine::OnInitBar();
    if (auto* list = GetControlAs<plat::ComboBox>(kListId)) {
        ReplaceControl(kListId, std::make_unique<TitleTipComboBox>(kListId, list->Style()));
    }
}

int64_t RouteStatusLine::OnSetField(const plat::Message& message) {
    // The index is unsigned here: a field of -1 given to ShowRouteStatus arrives as a huge number,
    // and this one test refuses it along with 2 and above.
    if (message.first >= static_cast<uint64_t>(kFieldCount)) {
        return 0;
    }
    std::string& field = fields_[static_cast<size_t>(message.first)];
    if (message.data != nullptr) {
        field.assign(message.data->begin(), message.data->end());
    } else {
        field.clear();
    }
    if (plat::Control* control = GetControl(kFieldIds[message.first])) {
        control->SetText(field);
    }
    return 0;
}

void ShowRouteStatus(int32_t field, const std::string& text) {
    if (CurrentRouteStatusLine == nullptr || !CurrentRouteStatusLine->Exists()) {
        return;
    }
    // The message shares ownership of this copy, so the text it carries does not depend on the
    // caller's string.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
    plat::TheMessageQueue().Send(CurrentRouteStatusLine->Id(), RouteStatusLine::kMsgSetField,
                                 static_cast<uint64_t>(field), 0, std::move(bytes));
}
