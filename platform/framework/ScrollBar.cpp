// Scroll bar controls.
#include "platform/framework/ScrollBar.h"

#include <algorithm>

namespace plat {

// Keeps the position within the range, also when the range changes, while user scrolling only
// sends the parent a message.
void ScrollBar::SetRange(int32_t low, int32_t high) {
    low_ = std::min(low, high);
    high_ = std::max(low, high);
    SetPosition(position_);
}

void ScrollBar::SetPosition(int32_t position) {
    position_ = std::clamp(position, low_, high_);
    NotifyChanged();
}

void ScrollBar::UserScroll(int32_t code, int32_t thumbPosition) {
    Window* parent = Parent();
    if (!IsUsable() || parent == nullptr) {
        return;
    }
    const bool thumb = code == kScrollThumbPosition || code == kScrollThumbTrack;
    const int32_t position = thumb ? thumbPosition : position_;
    // The code fills the low 32 bits and the position the high 32. Going through uint32_t keeps a
    // negative code from sign-extending over the position.
    const uint64_t first = static_cast<uint32_t>(code) |
                           (static_cast<uint64_t>(static_cast<uint32_t>(position)) << 32);
    parent->Send(IsVertical() ? kMsgVScroll : kMsgHScroll, first, Id());
}

}  // namespace plat
