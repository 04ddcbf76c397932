// Title tips of list views.
#include "cmn/optiondialogs/TitleTipListCtrl.h"

#include <algorithm>
#include <string>

#include "cmn/dialogs/ControlLook.h"
#include "cmn/dialogs/DialogControlAttach.h"
#include "platform/framework/Cursor.h"

namespace {

// Shows a cell's whole text in a tip while the mouse rests on a cell too narrow for it. A mouse
// move goes from OnMouseMove through HitCell to UpdateTip, which measures the text against the
// rectangle from CellRect and shows or hides tip_. UpdateTip then ends in FollowCapture, which
// settles whether the control holds the mouse capture. lastMouse_ and capturing_ carry that state
// from one move to the next.
constexpr uint32_t kFirstButtonMessage = 0x201;
constexpr uint32_t kLastButtonMessage = 0x206;

// The tip grows past the text by these on each side.
constexpr int32_t kGrowTop = 1;
constexpr int32_t kGrowRight = 7;
constexpr int32_t kGrowBottom = 2;

bool ProgramIsActive() {
    return plat::FocusWindow() != nullptr;
}

}  // namespace

TitleTipListCtrl::TitleTipListCtrl(uint32_t id, uint64_t style) : plat::ListView(id, style) {
    MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) { return OnMouseMove(m); });
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
        // The framework repaints a list view whole on every change; nothing is left to redraw.
        if (tip_.Exists() && tip_.IsVisible()) {
            tip_.Hide();
        }
        return DefaultMessage(m);
    });
    // The message's first parameter names the window that gets the focus. If that is the tip
    // itself, the tip stays, since hiding it would undo its own showing.
    MapMessage(plat::kMsgKillFocus, [this](const plat::Message& m) {
        const int64_t result = DefaultMessage(m);
        if (!tip_.Exists() || static_cast<plat::WindowId>(m.first) != tip_.Id()) {
            tip_.Hide();
        }
        return result;
    });
    MapMessage(plat::kMsgDestroy, [this](const plat::Message& m) {
        tip_.Hide();
        tip_.Destroy();
        // The capture is released only if this control still holds it; another window may have
        // taken it since capturing_ was set.
        if (capturing_ && plat::CaptureWindow() == this) {
            plat::ReleaseCapture();
        }
        capturing_ = false;
        return DefaultMessage(m);
    });
}

TitleTipListCtrl::~TitleTipListCtrl() {
    DestroyUnmapped();
}

TitleTipListCtrl* TitleTipListCtrl::Attach(plat::Dialog& dialog, uint32_t id) {
    return AttachDialogControl<TitleTipListCtrl>(dialog, id, plat::ControlKind::ListView);
}

int32_t TitleTipListCtrl::ColumnLeft(int32_t column) const {
    int32_t left = 0;
    for (int32_t c = 0; c < column; ++c) {
        left += GetColumn(c)->width;
    }
    return left;
}

int32_t TitleTipListCtrl::RowsWidth() const {
    return ColumnLeft(ColumnCount());
}

bool TitleTipListCtrl::CellRect(int32_t item, int32_t column, plat::Rect& rect) const {
    if (ColumnCount() == 0 || item < 0 || item >= Count() || column < 0 ||
        column >= ColumnCount()) {
        return false;
    }
    // Rows count from the first visible one, so an item scrolled off above gets a negative top.
    // Only the right edge is clipped: with columns of 100 and 80 in a client 150 wide, column 1
    // spans 100 to 150.
    const int32_t top = (item - TopIndex()) * ItemHeight();
    const int32_t left = ColumnLeft(column);
    rect = {left, top, left + GetColumn(column)->width, top + ItemHeight()};
    rect.right = std::min(rect.right, ClientRect().right);
    return true;
}

int32_t TitleTipListCtrl::HitCell(plat::Point point, int32_t& column) const {
    column = kNoCell;
    // Tested before the division, which rounds toward zero: y = -5 would otherwise count as the
    // top row. For a valid point, with top item 10 and rows 16 high, y = 40 gives item 12.
    if (point.y < 0 || point.x < 0) {
        return kNoCell;
    }
    const int32_t item = TopIndex() + point.y / ItemHeight();
    if (item >= Count() || point.x >= RowsWidth()) {
        return kNoCell;
    }
    int32_t left = 0;
    for (int32_t c = 0; c < ColumnCount(); ++c) {
        const int32_t width = GetColumn(c)->width;
        if (point.x >= left && point.x < left + width) {
            column = c;
            break;
        }
        left += width;
    }
    return item;
}

void TitleTipListCtrl::UpdateTip(int32_t item, int32_t column) {
    if (!tip_.Exists()) {
        tip_.Create(*this);
    }
    plat::Rect cell;
    if (item == kNoCell || column == kNoCell || !CellRect(item, column, cell)) {
        tip_.Hide();
        FollowCapture();
        return;
    }
    const std::string text = ItemText(item, column);
    const int32_t width = text.empty() ? 0 : MeasureControlText(*this, text).width;
    // The text needs more than 4 pixels to spare: in a cell 100 wide, a text of 95 fits and one of
    // 96 gets a tip. The cell is already clipped, so text running past the client's edge counts as
    // too wide.
    if (width + 4 < cell.Width()) {
        tip_.Hide();
        FollowCapture();
        return;
    }
    cell.right = cell.left + width;
    const plat::Point topLeft = ClientToScreen({cell.left, cell.top - kGrowTop});
    const plat::Point bottomRight =
        ClientToScreen({cell.right + kGrowRight, cell.bottom + kGrowBottom});
    plat::Rect screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    tip_.text = text;
    tip_.Show(screen);
    FollowCapture();
}

void TitleTipListCtrl::FollowCapture() {
    capturing_ = tip_.FollowCapture(*this, capturing_, lastMouse_);
}

int64_t TitleTipListCtrl::OnMouseMove(const plat::Message& message) {
    const plat::Point point{plat::PointX(message.second), plat::PointY(message.second)};
    // A move to the same point is dropped, so a tip hidden by a key or button stays hidden until
    // the mouse really moves.
    if (point == lastMouse_ || !ProgramIsActive()) {
        return 0;
    }
    // Stored before UpdateTip, because FollowCapture passes this point on to the tip.
    lastMouse_ = point;
    int32_t column = kNoCell;
    const int32_t item = ClientRect().Contains(point) ? HitCell(point, column) : kNoCell;
    UpdateTip(item, column);
    return DefaultMessage(message);
}

bool TitleTipListCtrl::PreTranslateMessage(const plat::Message& message) {
    if (message.id >= kFirstButtonMessage && message.id <= kLastButtonMessage) {
        tip_.Hide();
    }
    return plat::ListView::PreTranslateMessage(message);
}
