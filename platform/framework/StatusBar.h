// Status bars: panes laid out from the left, each with an id, a width (or the rest of the bar)
// and a text. The first pane shows the frame's messages; panes with an id take their text and
// state from update handlers at idle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"

namespace plat {

class StatusBar : public ControlBar {
public:
    struct Pane {
        uint32_t id = 0;     // 0: no update handler is asked
        int32_t width = -1;  // pixels; -1 shares what the fixed panes leave
        std::string text;
        bool enabled = true;
    };

    ~StatusBar() override;

    // Creates the bar along the frame's bottom edge.
    bool CreateStatusBar(MainFrame& frame, int32_t height = 20);
    void SetPanes(const std::vector<Pane>& panes);
    size_t PaneCount() const { return panes_.size(); }
    const Pane& PaneAt(size_t index) const { return panes_[index]; }
    // -1 when no pane has the id.
    int32_t PaneIndex(uint32_t id) const;
    bool SetPaneText(size_t index, std::string text);
    bool SetPaneWidth(size_t index, int32_t width);
    // The pane's rectangle in the bar's client area.
    Rect PaneRect(size_t index) const;

    // The first pane's text.
    void SetText(std::string text) override;
    void UpdateCommandUi() override;

private:
    std::vector<Pane> panes_ = {Pane{}};
};

}  // namespace plat
