// Status bars.
#include "platform/framework/StatusBar.h"

#include "platform/framework/CommandUi.h"

namespace plat {

StatusBar::~StatusBar() {
    DestroyUnmapped();
}

bool StatusBar::CreateStatusBar(MainFrame& frame, int32_t height) {
    return CreateBar(frame, DockSide::Bottom, height);
}

void StatusBar::SetPanes(const std::vector<Pane>& panes) {
    panes_ = panes.empty() ? std::vector<Pane>{Pane{}} : panes;
    NotifyChanged();
}

int32_t StatusBar::PaneIndex(uint32_t id) const {
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool StatusBar::SetPaneText(size_t index, std::string text) {
    if (index >= panes_.size()) {
        return false;
    }
    if (panes_[index].text != text) {
        panes_[index].text = std::move(text);
        NotifyChanged();
    }
    return true;
}

bool StatusBar::SetPaneWidth(size_t index, int32_t width) {
    if (index >= panes_.size()) {
        return false;
    }
    panes_[index].width = width;
    NotifyChanged();
    return true;
}

Rect StatusBar::PaneRect(size_t index) const {
    const Rect client = ClientRect();
    int32_t fixed = 0;
    int32_t stretching = 0;
    for (const Pane& pane : panes_) {
        pane.width >= 0 ? fixed += pane.width : ++stretching;
    }
    const int32_t spare = std::max(client.Width() - fixed, 0);
    int32_t x = 0;
    int32_t seen = 0;
    for (size_t i = 0; i < panes_.size(); ++i) {
        int32_t width = panes_[i].width;
        if (width < 0) {
            // The last stretching pane takes what division leaves over.
            width = ++seen == stretching ? spare - (spare / stretching) * (stretching - 1)
                                         : spare / stretching;
        }
        if (i == index) {
            return Rect{x, 0, x + width, client.Height()};
        }
        x += width;
    }
    return Rect{};
}

void StatusBar::SetText(std::string text) {
    SetPaneText(0, text);
    Window::SetText(std::move(text));
}

void StatusBar::UpdateCommandUi() {
    for (size_t i = 0; i < panes_.size(); ++i) {
        const uint32_t id = panes_[i].id;
        CommandUi ui(id);
        if (id == 0 || !QueryUpdate(id, ui)) {
            continue;
        }
        if (i >= panes_.size() || panes_[i].id != id) {
            return;  // the handler changed the panes
        }
        if (ui.Text()) {
            SetPaneText(i, *ui.Text());
        }
        if (ui.EnableWasSet() && panes_[i].enabled != ui.IsEnabled()) {
            panes_[i].enabled = ui.IsEnabled();
            NotifyChanged();
        }
    }
}

}  // namespace plat
