// Scroll bar controls: a range, a page and a position. The user's scrolling reaches the
// parent as kMsgVScroll or kMsgHScroll; the parent moves the position.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace plat {

class ScrollBar : public Control {
public:
    ScrollBar(uint32_t id, uint64_t style) : Control(ControlKind::ScrollBar, id, style) {}
    ~ScrollBar() override { DestroyUnmapped(); }

    bool IsVertical() const { return HasStyle(style::kVertical); }
    void SetRange(int32_t low, int32_t high);
    int32_t Low() const { return low_; }
    int32_t High() const { return high_; }
    void SetPage(int32_t page) { page_ = page; }
    int32_t Page() const { return page_; }
    int32_t Position() const { return position_; }
    void SetPosition(int32_t position);

    // The user scrolled with the code (kScroll*); a thumb code carries its position.
    void UserScroll(int32_t code, int32_t thumbPosition = 0);

private:
    int32_t low_ = 0;
    int32_t high_ = 100;
    int32_t page_ = 0;
    int32_t position_ = 0;
};

}  // namespace plat
