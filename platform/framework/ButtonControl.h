// Push buttons, check boxes, three-state boxes and radio buttons. A click by the user steps a
// box's check state, or checks a radio button and clears the others of its group, and then
// reports kNotifyClicked.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace plat {

class ButtonControl : public Control {
public:
    ButtonControl(ControlKind kind, uint32_t id, uint64_t style) : Control(kind, id, style) {}
    ~ButtonControl() override { DestroyUnmapped(); }

    // 0 clear, 1 checked, 2 indeterminate (three-state boxes only; others take it as 1).
    int32_t Check() const { return check_; }
    void SetCheck(int32_t check);

    // The user clicked: nothing while disabled or hidden.
    void Click();

    bool IsDefault() const { return HasStyle(style::kDefault); }

protected:
    int64_t DefaultMessage(const Message& message) override;

private:
    void ClearGroup();

    int32_t check_ = 0;
};

}  // namespace plat
