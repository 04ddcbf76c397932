// The rubber-band rectangle.
#define ZASSERT_SOURCE "cmn/DragRect"

#include "cmn/select/DragRect.h"

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

// Keeps visible_ in step with the screen, because drawing the same corners twice in exclusive-or
// mode erases them. The constructor puts both corners on the anchor and shows the rectangle,
// MoveCorner erases, moves and redraws it, and the destructor hides it. XorDraw itself does not
// touch the flag, so direct calls have to come in pairs.
DragRect::DragRect(int32_t x, int32_t y, plat::Colour colour, int32_t penStyle)
    : colour_(colour), anchor_(x, y), penStyle_(penStyle) {
    SetRectCorners(anchor_, anchor_);
    Show();
}

DragRect::~DragRect() {
    Hide();
}

void DragRect::XorDraw() {
    APort* port = CurrentPort;
    if (port == nullptr || !port->BeginDraw()) {
        return;
    }
    plat::Dc* dc = port->GetDc();
    if (dc == nullptr) {
        // BeginDraw has succeeded by now, so this early exit owes the port an EndDraw too.
        port->EndDraw();
        return;
    }
    const plat::BackgroundMode oldMode = dc->SetBackgroundMode(plat::BackgroundMode::Transparent);
    port->SelectPen(penStyle_, 0, colour_);
    const int32_t oldRop = port->rop;
    port->SetRop(APort::kRopXor);
    port->DrawPolyline(*this, true);
    dc->SetBackgroundMode(oldMode);
    port->SetRop(oldRop);
    port->EndDraw();
}

void DragRect::Show() {
    if (visible_ == 0) {
        XorDraw();
        visible_ = 1;
    }
}

void DragRect::Hide() {
    if (visible_ != 0) {
        XorDraw();
        visible_ = 0;
    }
}

bool DragRect::MoveCorner(int32_t x, int32_t y) {
    if (visible_ == 0) {
        return false;
    }
    ZASSERT(CurrentView != nullptr);
    const bool wasDrawn = SetAppCursorShown(false);
    // The old corners must be drawn over before they change, or the old frame stays on the screen.
    XorDraw();
    SetRectCorners(anchor_, AppPoint(x, y));
    XorDraw();
    return SetAppCursorShown(wasDrawn);
}

bool DragRect::GetMovingCorner(AppPoint& corner) const {
    if (GetCount() != 4) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect& box = GetBounds();
    bool ok = true;
    // The free corner lies on the side the anchor does not hold: with the anchor at x 10 and a box
    // from 4 to 10, the answer is 4.
    if (box.left == anchor_.x) {
        corner.x = box.right;
    } else if (box.right == anchor_.x) {
        corner.x = box.left;
    } else {
        ZASSERT_FAILED();
        ok = false;
    }
    if (box.bottom == anchor_.y) {
        corner.y = box.top;
    } else if (box.top == anchor_.y) {
        corner.y = box.bottom;
    } else {
        ZASSERT_FAILED();
        ok = false;
    }
    return ok;
}
