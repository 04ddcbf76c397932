// Dialog bars.
#include "platform/framework/DialogBar.h"

#include "platform/framework/ButtonControl.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "platform/resources/ResourceModule.h"

namespace plat {

DialogBar::~DialogBar() {
    DestroyUnmapped();
}

bool DialogBar::CreateDialogBar(MainFrame& frame, uint32_t templateId, DockSide side) {
    const ResourceModule* module = CurrentResourceModule();
    const DialogTemplate* found = module != nullptr ? module->FindDialog(templateId) : nullptr;
    return found != nullptr && CreateDialogBar(frame, DialogTemplate(*found), side);
}

bool DialogBar::CreateDialogBar(MainFrame& frame, const DialogTemplate& dialogTemplate,
                                DockSide side) {
    units_ = DialogUnits(dialogTemplate.fontPoints);
    defaultSize_ =
        units_.ToPixels(DialogRect{0, 0, dialogTemplate.rect.width, dialogTemplate.rect.height});
    const bool horizontal = side == DockSide::Top || side == DockSide::Bottom;
    if (!CreateBar(frame, side, horizontal ? defaultSize_.Height() : defaultSize_.Width(), false)) {
        return false;
    }
    if (!controls_.Build(*this, dialogTemplate, units_)) {
        Destroy();
        return false;
    }
    OnInitBar();
    Show(kShowNoActivate);
    return Exists();
}

int64_t DialogBar::HandleMessage(const Message& message) {
    const int64_t result = ControlBar::HandleMessage(message);
    if (message.id == kMsgDestroy) {
        controls_.Clear();
    }
    return result;
}

void DialogBar::UpdateCommandUi() {
    for (const auto& control : controls_.All()) {
        const uint32_t id = control->ControlId();
        CommandUi ui(id);
        if (id == 0 || !QueryUpdate(id, ui)) {
            continue;
        }
        if (ui.EnableWasSet() && control->IsEnabled() != ui.IsEnabled()) {
            control->Enable(ui.IsEnabled());
            NotifyChanged();
        }
        if (ui.CheckWasSet()) {
            if (auto* button = dynamic_cast<ButtonControl*>(control.get())) {
                button->SetCheck(ui.Check());
            }
        }
        if (ui.Text() && control->Text() != *ui.Text()) {
            control->SetText(*ui.Text());
        }
    }
}

bool DialogBar::PreTranslateMessage(const Message& message) {
    if (message.id != kMsgKeyDown) {
        return false;
    }
    std::vector<Control*> order;
    for (const auto& control : controls_.All()) {
        order.push_back(control.get());
    }
    return TranslateDialogKey(message, order, [this](uint32_t id) {
        // OK and Cancel of a bar are commands to its own handlers, then to the frame.
        Send(kMsgCommand, PackCommand(id, kNotifyClicked));
    });
}

}  // namespace plat
