// Toolbars.
#include "platform/framework/ToolBar.h"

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

bool ToolBar::CreateToolBar(MainFrame& frame, uint32_t toolbarId, DockSide side) {
    const ResourceModule* module = CurrentResourceModule();
    const ToolbarTemplate* found = module != nullptr ? module->FindToolbar(toolbarId) : nullptr;
    if (found == nullptr) {
        return false;
    }
    SetButtonSize(found->buttonWidth, found->buttonHeight);
    SetButtons(found->buttons);
    imagePath_ = found->resolvedImagePath;
    const bool horizontal = side == DockSide::Top || side == DockSide::Bottom;
    return CreateBar(frame, side, (horizontal ? buttonHeight_ : buttonWidth_) + kButtonMargin + 1);
}

void ToolBar::SetButtons(const std::vector<uint32_t>& commandIds) {
    buttons_.clear();
    int32_t image = 0;
    for (uint32_t id : commandIds) {
        buttons_.push_back(Button{id, id != 0 ? image++ : -1});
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

Rect ToolBar::ButtonRect(size_t index) const {
    const bool vertical = Side() == DockSide::Left || Side() == DockSide::Right;
    int32_t at = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int32_t length = buttons_[i].commandId == 0
                                   ? kSeparatorWidth
                                   : (vertical ? buttonHeight_ : buttonWidth_) + kButtonMargin;
        if (i == index) {
            const int32_t across = (vertical ? buttonWidth_ : buttonHeight_) + kButtonMargin;
            return vertical ? Rect{0, at, across, at + length} : Rect{at, 0, at + length, across};
        }
        at += length;
    }
    return Rect{};
}

std::string ToolBar::ButtonTip(uint32_t commandId) const {
    const ResourceModule* module = CurrentResourceModule();
    const std::string* text = module != nullptr ? module->FindString(commandId) : nullptr;
    if (text == nullptr) {
        return {};
    }
    const size_t feed = text->find('\n');
    return feed == std::string::npos ? std::string() : text->substr(feed + 1);
}

bool ToolBar::Press(uint32_t commandId) {
    const int32_t index = ButtonIndex(commandId);
    MainFrame* frame = Frame();
    if (index < 0 || !buttons_[static_cast<size_t>(index)].enabled || !IsShown() ||
        frame == nullptr) {
        return false;
    }
    frame->Send(kMsgCommand, PackCommand(commandId, kNotifyMenu));
    return true;
}

void ToolBar::UpdateCommandUi() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const uint32_t id = buttons_[i].commandId;
        if (id == 0) {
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
            if (buttons_[i].commandId != 0 && ButtonRect(i).Contains(p)) {
                Press(buttons_[i].commandId);
                break;
            }
        }
        return 0;
    }
    return ControlBar::DefaultMessage(message);
}

}  // namespace plat
