// Dialog bars: a control bar whose controls come from a dialog template, sized by the
// template. Controls with an id take their state from update handlers at idle (only what a
// handler set); Enter and Esc in the bar are the commands OK and Cancel.
#pragma once

#include <cstdint>

#include "platform/framework/ControlBar.h"
#include "platform/framework/ControlSet.h"
#include "platform/framework/DialogUnits.h"

namespace plat {

class DialogBar : public ControlBar {
public:
    ~DialogBar() override;

    // The template with the id from the current resource module; false without one.
    bool CreateDialogBar(MainFrame& frame, uint32_t templateId, DockSide side = DockSide::Bottom);
    bool CreateDialogBar(MainFrame& frame, const DialogTemplate& dialogTemplate,
                         DockSide side = DockSide::Bottom);

    Control* GetControl(uint32_t id) const { return controls_.Find(id); }
    template <class T>
    T* GetControlAs(uint32_t id) const {
        return dynamic_cast<T*>(GetControl(id));
    }
    // A control object of the caller's class takes over the control with the id.
    Control* ReplaceControl(uint32_t id, std::unique_ptr<Control> replacement) {
        return controls_.Replace(*this, id, std::move(replacement));
    }
    const DialogUnits& Units() const { return units_; }
    // The size the template asks for, in pixels.
    Rect DefaultSize() const { return defaultSize_; }

    void UpdateCommandUi() override;
    int64_t HandleMessage(const Message& message) override;

protected:
    // After the controls exist.
    virtual void OnInitBar() {}
    bool PreTranslateMessage(const Message& message) override;

private:
    ControlSet controls_;
    DialogUnits units_;
    Rect defaultSize_;
};

}  // namespace plat
