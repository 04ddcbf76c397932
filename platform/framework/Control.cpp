// Controls: ids, styles, notifications, and making them from templates.
#include "platform/framework/Control.h"

#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Paint.h"
#include "platform/framework/ScrollBar.h"
#include "platform/framework/StaticControl.h"
#include "platform/framework/TabControl.h"
#include "platform/framework/TreeView.h"
#include "platform/framework/UpDown.h"

namespace plat {

Control::Control(ControlKind kind, uint32_t id, uint64_t style)
    : kind_(kind), id_(id), style_(style) {}

Control::~Control() {
    DestroyUnmapped();
}

void Control::SetStyle(uint64_t bits, bool on) {
    const uint64_t before = style_;
    style_ = on ? (style_ | bits) : (style_ & ~bits);
    if (style_ != before) {
        NotifyChanged();
    }
}

int64_t Control::Notify(int32_t code, int64_t extra) {
    Window* parent = Parent();
    if (parent == nullptr || !Exists()) {
        return 0;
    }
    return TheMessageQueue().Send(parent->Id(), kMsgCommand, PackCommand(id_, code), extra);
}

int64_t Control::RequestColour() {
    Window* parent = Parent();
    if (parent == nullptr || !Exists()) {
        return 0;
    }
    return TheMessageQueue().Send(parent->Id(), kMsgControlColour, static_cast<uint64_t>(kind_),
                                  Id());
}

int64_t Control::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgSetFocus:
            OnFocusChanged(true);
            return 0;
        case kMsgKillFocus:
            OnFocusChanged(false);
            return 0;
        default:
            return Window::DefaultMessage(message);
    }
}

std::unique_ptr<Control> MakeControl(const ControlTemplate& control) {
    std::unique_ptr<Control> made;
    switch (control.kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
            made = std::make_unique<StaticControl>(control.kind, control.id, control.style);
            break;
        case ControlKind::Edit:
            made = std::make_unique<EditControl>(control.id, control.style);
            break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::ThreeState:
        case ControlKind::RadioButton:
            made = std::make_unique<ButtonControl>(control.kind, control.id, control.style);
            break;
        case ControlKind::ComboBox:
            made = std::make_unique<ComboBox>(control.id, control.style);
            break;
        case ControlKind::ListBox:
            made = std::make_unique<ListBox>(control.id, control.style);
            break;
        case ControlKind::CheckList:
            made = std::make_unique<CheckListBox>(control.id, control.style);
            break;
        case ControlKind::ListView:
            made = std::make_unique<ListView>(control.id, control.style);
            break;
        case ControlKind::TreeView:
            made = std::make_unique<TreeView>(control.id, control.style);
            break;
        case ControlKind::UpDown:
            made = std::make_unique<UpDown>(control.id, control.style);
            break;
        case ControlKind::Tabs:
            made = std::make_unique<TabControl>(control.id, control.style);
            break;
        case ControlKind::ScrollBar:
            made = std::make_unique<ScrollBar>(control.id, control.style);
            break;
    }
    made->Window::SetText(control.text);
    return made;
}

Control* FindChildControl(const Window& parent, uint32_t id) {
    if (id == 0) {
        return nullptr;
    }
    for (Window* child : parent.Children()) {
        if (auto* control = dynamic_cast<Control*>(child); control && control->ControlId() == id) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace plat
