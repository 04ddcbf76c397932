// Title tips.
#include "cmn/dialogs/TitleTip.h"

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"

// Shows a tip and takes it away again by a timer. Create must succeed before Show does anything;
// Show then places the window, notes the pointer position and starts the timer, whose messages
// compare the pointer with the position noted last. FollowCapture changes no tip state: the holder
// calls it to bring its mouse capture in line with the tip's visibility, passing in the answer of
// the previous call.
TitleTip::TitleTip() {
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) {
        Paint();
        return 0;
    });
    MapMessage(plat::kMsgTimer, [this](const plat::Message& m) {
        if (m.first == kRestTimer) {
            OnRestTimer();
        }
        return 0;
    });
}

TitleTip::~TitleTip() {
    DestroyUnmapped();
}

bool TitleTip::Create(plat::Window& owner) {
    if (!plat::Window::Create(nullptr, {}, false)) {
        return false;
    }
    SetOwner(&owner);
    return true;
}

void TitleTip::Show(plat::Rect screen) {
    if (!Exists()) {
        return;
    }
    const int32_t screenWidth = plat::ScreenBounds().Width();
    if (screen.right > screenWidth) {
        // On a screen 1000 wide, a tip from 900 to 1100 shifts by 100 to 800 to 1000.
        const int32_t shift = screen.right - screenWidth;
        screen.left -= shift;
        screen.right -= shift;
    }
    if (screen.left < 0) {
        // The right edge must move before left is zeroed. This comes after the shift above, so a
        // tip wider than the screen keeps its start visible and runs off the right side.
        screen.right -= screen.left;
        screen.left = 0;
    }
    SetRect(screen);
    Show(plat::kShowNA);
    pointerAtShow_ = plat::PointerPosition();
    plat::TheMessageQueue().SetTimer(Id(), kRestTimer, kRestMs);
    plat::InvalidateRect(*this, nullptr, true);
}

bool TitleTip::FollowCapture(plat::Window& holder, bool capturing, plat::Point& lastMouse) const {
    const bool shown = IsVisible();
    if (shown && !capturing) {
        // A holder that already has the capture keeps its lastMouse, as the position is noted only
        // when the capture is taken here.
        if (plat::CaptureWindow() != &holder) {
            lastMouse = holder.ScreenToClient(plat::PointerPosition());
            plat::SetCapture(&holder);
        }
        return true;
    }
    if (!shown && capturing) {
        plat::ReleaseCapture();
        return false;
    }
    return capturing;
}

void TitleTip::Hide() {
    if (!Exists()) {
        return;
    }
    plat::TheMessageQueue().KillTimer(Id(), kRestTimer);
    Show(plat::kShowHide);
}

void TitleTip::OnRestTimer() {
    const plat::Point now = plat::PointerPosition();
    // If the pointer moves one second after Show, the tick at three seconds only notes the new
    // place and the one at six hides the tip.
    if (now == pointerAtShow_) {
        Hide();
    }
    pointerAtShow_ = now;
}

void TitleTip::Paint() {
    const plat::PaintInfo paint = plat::BeginPaint(*this);
    if (paint.dc != nullptr) {
        const plat::Window& fontOf = Owner() != nullptr ? *Owner() : *this;
        const TextSize size = MeasureControlText(fontOf, text);
        const plat::Rect client = ClientRect();
        paint.dc->SaveState();
        paint.dc->SetFont(ControlFont(fontOf));
        // Half the spare space goes on each side, so the text is centred in both directions.
        DrawOpaqueText(*paint.dc, client, (client.Width() - size.width) / 2,
                       (client.Height() - size.height) / 2, text, kColourInfoText,
                       kColourInfoBackground);
        paint.dc->RestoreState();
    }
    // Stands outside the test so that BeginPaint is matched even when it gave no device context.
    plat::EndPaint(*this, paint);
}
