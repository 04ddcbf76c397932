// Toolbars: buttons by command id and separators, from a toolbar resource. A pressed button
// sends its command to the frame; buttons take their enabled and check state from the route at
// idle, and their tips from the command's resource string (the part after its line feed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"

namespace plat {

class ToolBar : public ControlBar {
public:
    struct Button {
        uint32_t commandId = 0;  // 0 for a separator
        int32_t image = -1;      // index in the image strip
        bool enabled = true;
        int32_t check = 0;
    };

    ~ToolBar() override;

    // Creates the bar along the frame's top edge with the buttons of the toolbar resource;
    // false when the current resource module has no toolbar with the id.
    bool CreateToolBar(MainFrame& frame, uint32_t toolbarId, DockSide side = DockSide::Top);
    void SetButtons(const std::vector<uint32_t>& commandIds);
    void SetButtonSize(int32_t width, int32_t height);
    // The size of one image of the strip.
    int32_t ButtonWidth() const { return buttonWidth_; }
    int32_t ButtonHeight() const { return buttonHeight_; }
    const std::string& ImagePath() const { return imagePath_; }

    size_t ButtonCount() const { return buttons_.size(); }
    const Button& ButtonAt(size_t index) const { return buttons_[index]; }
    // -1 when no button has the command.
    int32_t ButtonIndex(uint32_t commandId) const;
    Rect ButtonRect(size_t index) const;
    std::string ButtonTip(uint32_t commandId) const;

    // The user pressed the button: an enabled one sends its command to the frame.
    bool Press(uint32_t commandId);
    void UpdateCommandUi() override;

protected:
    int64_t DefaultMessage(const Message& message) override;

private:
    std::vector<Button> buttons_;
    int32_t buttonWidth_ = 16;
    int32_t buttonHeight_ = 15;
    std::string imagePath_;
};

}  // namespace plat
