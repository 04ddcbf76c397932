// Toolbars.
#include "platform/framework/ToolBar.h"

#include "platform/framework/CommandText.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Frame.h"
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {
// A button's frame around its image, and the gap a separator leaves.
constexpr int32_t kButtonMargin = 7;
constexpr int32_t kSeparatorWidth = 8;
}  // namespace

ToolBar::~ToolBar() {
    DestroyUnmapped();
}

bool ToolBar::LoadTemplate(uint32_t toolbarId) {
    const ResourceModule* module = CurrentResourceModule();
    const ToolbarTemplate* found = module != nullptr ? module->FindToolbar(toolbarId) : nullptr;
    if (found == nullptr) {
        return false;
    }
    SetButtonSize(found->buttonWidth, found->buttonHeight);
    SetButtons(found->buttons);
    imagePath_ = found->resolvedImagePath;
    return true;
}

bool ToolBar::CreateToolBar(MainFrame& frame, uint32_t toolbarId, DockSide side) {
    if (!LoadTemplate(toolbarId)) {
        return false;
    }
    const bool horizontal = side == DockSide::Top || side == DockSide::Bottom;
    return CreateBar(frame, side, (horizontal ? buttonHeight_ : buttonWidth_) + kButtonMargin + 1);
}

bool ToolBar::CreateToolBarInside(Window& owner, uint32_t toolbarId) {
    return LoadTemplate(toolbarId) && CreateInside(owner, buttonHeight_ + kButtonMargin + 1);
}

void ToolBar::SetButtons(const std::vector<uint32_t>& commandIds) {
    buttons_.clear();
    int32_t image = 0;
    for (uint32_t id : commandIds) {
        buttons_.push_back(Button{id, id != 0 ? image++ : -1});
    }
    NotifyChanged();
}

void ToolBar::RemoveButton(uint32_t commandId) {
    const int32_t index = ButtonIndex(commandId);
    if (index < 0) {
        return;
    }
    buttons_.erase(buttons_.begin() + index);
    const auto separatorAt = [this](size_t i) {
        return i < buttons_.size() && buttons_[i].commandId == 0 && buttons_[i].control == 0;
    };
    const size_t at = static_cast<size_t>(index);
    // The gap closed between at - 1 and at; a separator that now has no button on one side
    // goes.
    if (separatorAt(at) && (at == 0 || separatorAt(at - 1) || at + 1 == buttons_.size())) {
        buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (at > 0 && separatorAt(at - 1) && (at == 1 || at == buttons_.size())) {
        buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(at - 1));
    }
    NotifyChanged();
}

void ToolBar::SetButtonSize(int32_t width, int32_t height) {
    buttonWidth_ = std::max(width, 1);
    buttonHeight_ = std::max(height, 1);
}

int32_t ToolBar::ButtonIndex(uint32_t commandId) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (commandId != 0 && buttons_[i].commandId == commandId) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t ToolBar::Across() const {
    const bool vertical = Side() == DockSide::Left || Side() == DockSide::Right;
    return (vertical ? buttonWidth_ : buttonHeight_) + kButtonMargin;
}

Rect ToolBar::ButtonRect(size_t index) const {
    const bool vertical = Side() == DockSide::Left || Side() == DockSide::Right;
    int32_t at = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        const int32_t length = button.control != 0    ? button.width
                               : button.commandId == 0 ? kSeparatorWidth
                                                       : (vertical ? buttonHeight_ : buttonWidth_) +
                                                             kButtonMargin;
        if (i == index) {
            const int32_t across = Across();
            return vertical ? Rect{0, at, across, at + length} : Rect{at, 0, at + length, across};
        }
        at += length;
    }
    return Rect{};
}

bool ToolBar::SetSlotControl(size_t index, Window& control, int32_t width) {
    if (index >= buttons_.size() || !control.Exists() || control.Parent() != this) {
        return false;
    }
    buttons_[index].control = control.Id();
    buttons_[index].width = std::max(width, 1);
    // A list keeps the height it drops down to; only its place moves.
    const Rect slot = ButtonRect(index);
    const Rect now = control.GetRect();
    control.SetRect({slot.left, slot.top, slot.right, slot.top + std::max(now.Height(), 1)});
    NotifyChanged();
    return true;
}

void ToolBar::HoverButton(uint32_t commandId) {
    Window* owner = CommandWindow();
    if (owner == nullptr || ButtonIndex(commandId) < 0) {
        return;
    }
    prompting_ = true;
    owner->Send(kMsgSetMessageString, commandId);
}

void ToolBar::LeaveButtons() {
    Window* owner = CommandWindow();
    if (!prompting_ || owner == nullptr) {
        return;
    }
    prompting_ = false;
    owner->Send(kMsgPopMessageString);
}

std::string ToolBar::ButtonTip(uint32_t commandId) const {
    const auto own = tips_.find(commandId);
    return own != tips_.end() ? own->second : CommandTip(commandId);
}

void ToolBar::SetButtonTip(uint32_t commandId, std::string tip) {
    if (tip.empty()) {
        tips_.erase(commandId);
    } else {
        tips_[commandId] = std::move(tip);
    }
    NotifyChanged();
}

bool ToolBar::Press(uint32_t commandId) {
    const int32_t index = ButtonIndex(commandId);
    Window* target = CommandWindow();
    if (index < 0 || !buttons_[static_cast<size_t>(index)].enabled ||
        buttons_[static_cast<size_t>(index)].control != 0 || !IsShown() || target == nullptr) {
        return false;
    }
    target->Send(kMsgCommand, PackCommand(commandId, kNotifyMenu));
    return true;
}

void ToolBar::UpdateCommandUi() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const uint32_t id = buttons_[i].commandId;
        if (id == 0 || buttons_[i].control != 0) {
            continue;
        }
        const CommandUi ui = ResolveCommand(id);
        if (i >= buttons_.size() || buttons_[i].commandId != id) {
            return;
        }
        if (ApplyCommandState(ui, buttons_[i].enabled, buttons_[i].check)) {
            NotifyChanged();
        }
    }
}

int64_t ToolBar::DefaultMessage(const Message& message) {
    if (message.id == kMsgLeftUp) {
        const Point p{PointX(message.second), PointY(message.second)};
        for (size_t i = 0; i < buttons_.size(); ++i) {
            if (buttons_[i].commandId != 0 && buttons_[i].control == 0 &&
                ButtonRect(i).Contains(p)) {
                Press(buttons_[i].commandId);
                break;
            }
        }
        return 0;
    }
    return ControlBar::DefaultMessage(message);
}

}  // namespace plat
