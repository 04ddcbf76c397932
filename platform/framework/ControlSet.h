// The controls of a dialog or a dialog bar: made from a template (or added at run time) as
// children of their host window, found by id, kept in tab order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/DialogUnits.h"

namespace plat {

class ControlSet {
public:
    ControlSet() = default;
    ControlSet(const ControlSet&) = delete;
    ControlSet& operator=(const ControlSet&) = delete;
    ~ControlSet();

    // One control per template line; an up-down control with the set-buddy style takes the
    // control before it as its buddy, a tab control takes its tabs from its text. False when a
    // control could not be created.
    bool Build(Window& host, const DialogTemplate& dialogTemplate, const DialogUnits& units);
    // Creates the control in the host; null when the id is taken or creation failed.
    Control* Add(Window& host, std::unique_ptr<Control> control, const Rect& rect);
    bool Remove(uint32_t id);
    // Puts another control object in the place of the one with the id (a box of the shell's
    // own kind taking over a template's control): same id, rectangle, text, style, state and
    // tab order. Null when there is no such control or the replacement cannot be created.
    Control* Replace(Window& host, uint32_t id, std::unique_ptr<Control> replacement);
    void Clear();

    Control* Find(uint32_t id) const;
    const std::vector<std::unique_ptr<Control>>& All() const { return controls_; }

private:
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<uint32_t, Control*> byId_;
};

// Gives the control the focus as a dialog does: an edit field's whole text gets selected.
void FocusFromDialog(Control* control);

// The keys a dialog takes for itself before its controls: Enter presses the focused push
// button, else the default one (OK when no button is the default), Esc is Cancel, Tab and
// Shift+Tab move the focus among the usable controls with the tab-stop style. command carries
// out OK, Cancel or a button's id. True when the key was taken.
bool TranslateDialogKey(const Message& message, const std::vector<Control*>& tabOrder,
                        const std::function<void(uint32_t)>& command);

}  // namespace plat
