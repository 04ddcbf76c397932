// The base of the controls of dialogs and bars: a child window with an id, a kind and a style
// that tells its parent what the user did through command messages carrying the id and a
// notification code (ControlNotify.h).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Window.h"
#include "platform/resources/DialogTemplate.h"

namespace plat {

class Control : public Window {
public:
    Control(ControlKind kind, uint32_t id, uint64_t style);
    ~Control() override;

    uint32_t ControlId() const { return id_; }
    ControlKind Kind() const { return kind_; }
    uint64_t Style() const { return style_; }
    bool HasStyle(uint64_t bits) const { return (style_ & bits) == bits; }
    void SetStyle(uint64_t bits, bool on);

    // Sends the notification to the parent as kMsgCommand (PackCommand of the id and the
    // code, the extra value as second parameter); answers the parent's result.
    int64_t Notify(int32_t code, int64_t extra = 0);
    // Sends the parent the colour request (kMsgControlColour) that comes before a paint;
    // answers the parent's result. Nothing of the control is used after the parent answered,
    // so the parent may put another control in its place meanwhile.
    int64_t RequestColour();

    bool HasFocus() const { return FocusWindow() == this; }
    // Whether the user can reach it: enabled and shown.
    bool IsUsable() const { return IsEnabled() && IsShown(); }

protected:
    // Focus came (true) or went; controls that report it override this.
    virtual void OnFocusChanged(bool gained) {}
    int64_t DefaultMessage(const Message& message) override;

private:
    ControlKind kind_;
    uint32_t id_;
    uint64_t style_;
};

// A control of the template's kind with its id, style and text (not yet created).
std::unique_ptr<Control> MakeControl(const ControlTemplate& control);

// The control with the id among the window's children and their children; null for none.
Control* FindChildControl(const Window& parent, uint32_t id);

}  // namespace plat
