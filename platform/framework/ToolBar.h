// Toolbars: buttons by command id and separators, from a toolbar resource. A pressed button
// sends its command to the frame (or the window the bar lives in); buttons take their enabled
// and check state from the route at idle, and their prompts and tips from the command's
// resource string (CommandText.h). A button may give its place to a control, such as a
// drop-down list, that is a child window of the bar.
#pragma once

#include <cstdint>
#include <map>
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
        WindowId control = 0;  // a control that took the button's place
        int32_t width = 0;     // the control's width
    };

    ~ToolBar() override;

    // Creates the bar along the frame's top edge with the buttons of the toolbar resource;
    // false when the current resource module has no toolbar with the id.
    bool CreateToolBar(MainFrame& frame, uint32_t toolbarId, DockSide side = DockSide::Top);
    // The same at the top of another window, which takes the bar's commands.
    bool CreateToolBarInside(Window& owner, uint32_t toolbarId);
    // The buttons in order, each taking the next image of the strip.
    void SetButtons(const std::vector<uint32_t>& commandIds);
    // Takes the command's button off; the others keep their images, and a separator left
    // beside another (or at an end of the bar) goes with it.
    void RemoveButton(uint32_t commandId);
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
    // A tip of the program's own in place of the command's (a custom tool's name); an empty
    // text gives the command's back.
    void SetButtonTip(uint32_t commandId, std::string tip);
    // The button (or separator) at the index gives its place to the control, a child window
    // of the bar moved there at the width given; the place keeps the button's command, which
    // the control stands for. False for a bad index or a control that is no child of the bar.
    bool SetSlotControl(size_t index, Window& control, int32_t width);

    // The pointer rests on a button: the bar's command window shows the command's prompt
    // (kMsgSetMessageString); the pointer left the bar: it shows its own text again.
    void HoverButton(uint32_t commandId);
    void LeaveButtons();

    // The user pressed the button: an enabled one sends its command to the frame.
    bool Press(uint32_t commandId);
    void UpdateCommandUi() override;

protected:
    int64_t DefaultMessage(const Message& message) override;

private:
    bool LoadTemplate(uint32_t toolbarId);
    int32_t Across() const;

    std::vector<Button> buttons_;
    int32_t buttonWidth_ = 16;
    int32_t buttonHeight_ = 15;
    std::string imagePath_;
    std::map<uint32_t, std::string> tips_;
    bool prompting_ = false;
};

}  // namespace plat
