// Title tips of list boxes.
#include "cmn/dialogs/ListTitleTips.h"

#include <algorithm>

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Cursor.h"

namespace {

// Mouse button messages, from the left button's press to the right button's double-click.
constexpr uint32_t kFirstButtonMessage = 0x201;
constexpr uint32_t kLastButtonMessage = 0x206;

// The keyboard focus lies in one of the program's windows only while it is the active program.
bool ProgramIsActive() {
    return plat::FocusWindow() != nullptr;
}

}  // namespace

ListTitleTips::ListTitleTips(plat::ListBox& list, Margins margins, TextInset inset)
    : list_(list), margins_(margins), inset_(std::move(inset)) {}

bool ListTitleTips::OnMouseMove(plat::Point point) {
    if (point == lastMouse_ || !ProgramIsActive()) {
        return false;
    }
    lastMouse_ = point;
    int32_t index = -1;
    plat::Rect client = list_.ClientRect();
    client.left += inset_();
    if (client.Contains(point)) {
        for (int32_t i = list_.TopIndex(); i < list_.Count(); ++i) {
            if (list_.ItemRect(i).Contains(point)) {
                index = i;
                break;
            }
        }
    }
    ShowTip(index);
    return true;
}

void ListTitleTips::ShowTip(int32_t index) {
    if (!tip_.Exists()) {
        tip_.Create(list_);
    }
    if (index == -1) {
        Hide();
        FollowCapture();
        return;
    }
    const plat::Rect client = list_.ClientRect();
    plat::Rect area = list_.ItemRect(index);
    area.left += inset_();
    area.right = std::min(area.right, client.right);
    const std::string text = list_.ItemText(index);
    const int32_t width = text.empty() ? 0 : MeasureControlText(list_, text).width;
    if (width + 4 < area.Width()) {
        Hide();
        FollowCapture();
        return;
    }
    area.right = area.left + width;
    const plat::Point topLeft =
        list_.ClientToScreen({area.left - margins_.left, area.top - margins_.top});
    const plat::Point bottomRight =
        list_.ClientToScreen({area.right + margins_.right, area.bottom + margins_.bottom});
    plat::Rect screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    tip_.text = text;
    tip_.Show(screen);
    FollowCapture();
}

void ListTitleTips::FollowCapture() {
    capturing_ = tip_.FollowCapture(list_, capturing_, lastMouse_);
}

void ListTitleTips::Hide() {
    tip_.Hide();
}

void ListTitleTips::OnFocusLost(plat::WindowId newFocus) {
    if (!tip_.Exists() || newFocus != tip_.Id()) {
        Hide();
    }
}

void ListTitleTips::OnDestroy() {
    Hide();
    tip_.Destroy();
    if (capturing_ && plat::CaptureWindow() == &list_) {
        plat::ReleaseCapture();
    }
    capturing_ = false;
}

void ListTitleTips::PreTranslate(const plat::Message& message) {
    if (message.id >= kFirstButtonMessage && message.id <= kLastButtonMessage) {
        Hide();
    }
}
