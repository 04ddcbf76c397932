// Docking panels.
#include "platform/framework/DockPanel.h"

namespace plat {

DockPanel::~DockPanel() {
    DestroyUnmapped();
}

void DockPanel::SetContent(Window* content) {
    content_ = content != nullptr ? content->Id() : 0;
    if (content != nullptr && content->Parent() != this) {
        content->SetParent(this);
    }
    FitContent();
}

Window* DockPanel::Content() const {
    Window* content = Window::FromId(content_);
    return content != nullptr && content->Parent() == this ? content : nullptr;
}

void DockPanel::FitContent() {
    if (Window* content = Content(); content != nullptr && content->GetRect() != ClientRect()) {
        content->SetRect(ClientRect());
    }
}

int64_t DockPanel::HandleMessage(const Message& message) {
    const int64_t result = ControlBar::HandleMessage(message);
    if (message.id == kMsgSize && Exists()) {
        FitContent();
    }
    return result;
}

bool DockPanel::Show(int32_t showCommand) {
    if (showCommand != kShowHide) {
        if (const Window* content = Content()) {
            DockIfOffMonitors(*content, DockSide::Left);
        }
    }
    return ControlBar::Show(showCommand);
}

}  // namespace plat
