// Up-down (spin) controls: a position within a range. Each step the user takes is first told
// to the parent (kNotifyUpDownDeltaPos with the step); a non-zero answer keeps the position.
// With the set-buddy style the buddy control shows the position as a number.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace plat {

class UpDown : public Control {
public:
    UpDown(uint32_t id, uint64_t style) : Control(ControlKind::UpDown, id, style) {}
    ~UpDown() override { DestroyUnmapped(); }

    void SetRange(int32_t low, int32_t high);
    int32_t Low() const { return low_; }
    int32_t High() const { return high_; }
    int32_t Position() const { return position_; }
    // Clamped to the range.
    void SetPosition(int32_t position);
    // 10 or 16.
    void SetBase(int32_t base) { base_ = base == 16 ? 16 : 10; }
    int32_t Base() const { return base_; }
    void SetBuddy(Control* buddy);
    Control* Buddy() const;

    // The user pressed up (a positive step) or down.
    void Step(int32_t delta);

private:
    void ShowInBuddy();

    int32_t low_ = 0;
    int32_t high_ = 100;
    int32_t position_ = 0;
    int32_t base_ = 10;
    WindowId buddy_ = 0;
};

}  // namespace plat
