// Docking panels: a control bar that holds one content window filling it, docked along an
// edge with a thickness the user can change, or floating.
#pragma once

#include "platform/framework/ControlBar.h"

namespace plat {

class DockPanel : public ControlBar {
public:
    ~DockPanel() override;

    // The content is a child of the panel (or made one) and follows its size.
    void SetContent(Window* content);
    Window* Content() const;

    // Fits the content after every size change, whoever handled it.
    int64_t HandleMessage(const Message& message) override;
    // Shown while it floats with its content off every monitor, the panel docks at the left.
    bool Show(int32_t showCommand) override;

private:
    void FitContent();

    WindowId content_ = 0;
};

}  // namespace plat
