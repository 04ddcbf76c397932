// Up-down controls.
#include "platform/framework/UpDown.h"

#include <algorithm>
#include <cstdio>

#include "platform/framework/ControlNotify.h"

namespace plat {

// Keeps a position inside a range whose ends may come in either order. SetRange and Step both go
// through SetPosition, which clamps, writes the number into the buddy and tells the backend. The
// buddy is held by id and looked up at each use.
void UpDown::SetRange(int32_t low, int32_t high) {
    low_ = low;
    high_ = high;
    SetPosition(position_);
}

void UpDown::SetPosition(int32_t position) {
    position_ = std::clamp(position, std::min(low_, high_), std::max(low_, high_));
    ShowInBuddy();
    NotifyChanged();
}

void UpDown::SetBuddy(Control* buddy) {
    buddy_ = buddy != nullptr ? buddy->Id() : 0;
    ShowInBuddy();
}

Control* UpDown::Buddy() const {
    return dynamic_cast<Control*>(Window::FromId(buddy_));
}

void UpDown::ShowInBuddy() {
    Control* buddy = Buddy();
    if (buddy == nullptr || !HasStyle(style::kSetBuddyInt)) {
        return;
    }
    char text[16];
    if (base_ == 16) {
        std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(position_));
    } else {
        std::snprintf(text, sizeof text, "%d", position_);
    }
    buddy->SetText(text);
}

void UpDown::Step(int32_t delta) {
    if (!IsUsable() || delta == 0) {
        return;
    }
    const WindowId self = Id();
    // The parent's handler may destroy this control, so it is looked up again by id before its
    // members are touched.
    if (Notify(kNotifyUpDownDeltaPos, delta) != 0 || Window::FromId(self) != this) {
        return;
    }
    const int32_t low = std::min(low_, high_);
    const int32_t high = std::max(low_, high_);
    // Moving up is towards the range's second end.
    int64_t next = int64_t{position_} + (high_ >= low_ ? delta : -int64_t{delta});
    // With a range of 0 to 100, position 98 and a step of 5, next is 103: it wraps to 0 or stops
    // at 100.
    if (next > high) {
        next = HasStyle(style::kWrap) ? low : high;
    } else if (next < low) {
        next = HasStyle(style::kWrap) ? high : low;
    }
    SetPosition(static_cast<int32_t>(next));
}

}  // namespace plat
