// The base of the viewers' dialog bars: made from a dialog template of the resource module,
// optionally in the frame's bar font, with every control notification offered to the bar
// before it goes on to the frame, and a refresh hook for what the bar paints itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/DialogBar.h"

class ADialogBar : public plat::DialogBar {
public:
    ADialogBar();
    ~ADialogBar() override;

    // The template with the id, docked at the side; with useFont in the face and point size
    // given. The bar id is what the frame knows the bar by. False when there is no such
    // template or the bar cannot be made.
    bool Create(plat::MainFrame& parent, uint32_t templateId, plat::DockSide side, uint32_t barId,
                const std::string& fontFace, int32_t fontSize, bool useFont);
    uint32_t GetBarId() const { return barId_; }

    // Repaints what the bar draws itself; nothing in the base.
    virtual void Refresh() {}

protected:
    // A control's notification (or a command) reaching the bar; true when the bar took it,
    // with the answer for the control. What it does not take goes on to the frame.
    virtual bool OnBarCommand(uint32_t id, int32_t code, int64_t extra, int64_t& answer) {
        return false;
    }

private:
    uint32_t barId_ = 0;
};
