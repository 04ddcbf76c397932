// The base view's scroll bars and wheel: proportional bars from 1 to 10000 over the
// workspace, the vertical one upside down (1 is the top of the design).
#define ZASSERT_SOURCE "cmn/AView"

#include <algorithm>
#include <cmath>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"
#include "platform/framework/WindowScrollBars.h"

namespace {

// Converts between a view's world window and the positions of its two scroll bars, in both
// directions. Bar messages, wheel turns and single steps end in a thumb position, which ScrollToH
// and ScrollToV turn into a world offset and hand to the view manager as a pan; they do not set
// the thumb themselves. SyncHScroll and SyncVScroll go the other way, from a world edge to a
// thumb. Both directions read the workspace through ScrollWorkspace, and the vertical bar is
// turned over only where a thumb and a world edge are converted.
int32_t RoundHalfAway(double value) {
    return static_cast<int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// The thumb position of a window edge at `edge` over a span of `span` world units.
int32_t ThumbFor(int64_t edge, int64_t span) {
    // These two tests also protect the division: an edge above 0 and below the span means the span
    // is positive. An edge of 300 over a span of 1200 gives 2500.
    if (edge <= 0) {
        return AView::kScrollMin;
    }
    if (edge >= span) {
        return AView::kScrollMax;
    }
    return RoundHalfAway(static_cast<double>(edge) * AView::kScrollMax / static_cast<double>(span));
}

// Where the window starts along an axis for a thumb position: at 0 for the first position,
// against the workspace's far edge for the last, proportionally between.
int64_t WindowStartFor(int32_t position, int64_t workspaceEnd, int64_t extent) {
    if (position <= AView::kScrollMin) {
        return 0;
    }
    // The inverse of ThumbFor: with a workspace end of 1200 and an extent of 200 the start can
    // travel 1000, so position 2500 gives 250 and position 10000 gives 1000.
    if (position >= AView::kScrollMax) {
        return workspaceEnd - extent;
    }
    return RoundHalfAway(position * 0.0001 * static_cast<double>(workspaceEnd - extent));
}

plat::WindowBar BarOf(bool horizontal) {
    return horizontal ? plat::WindowBar::Horizontal : plat::WindowBar::Vertical;
}

}  // namespace

// Checks the port as well as the design, so that a caller with a non-null result may use GetPort()
// without testing it again.
const AppRect* AView::ScrollWorkspace() const {
    const Design* design = GetDesign();
    if (design == nullptr || design->layerMgr == nullptr || GetPort() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return &design->layerMgr->GetWorkspace();
}

bool AView::ScrollToH(int32_t position) {
    const AppRect* workspace = ScrollWorkspace();
    if (workspace != nullptr && TheViewMgr != nullptr) {
        const GenRect& w = GetPort()->worldWindow;
        // The extent is widened to 64 bits before the subtraction, as two int32 edges of opposite
        // sign can be further apart than an int32 holds.
        const int64_t left = WindowStartFor(position, workspace->right, int64_t{w.right} - w.left);
        TheViewMgr->PanBy(static_cast<int32_t>(left - w.left), 0);
    }
    return true;
}

bool AView::ScrollToV(int32_t position) {
    const AppRect* workspace = ScrollWorkspace();
    if (workspace != nullptr && TheViewMgr != nullptr) {
        const GenRect& w = GetPort()->worldWindow;
        // Turned over by 10001 - position: thumb 1 becomes 10000 and puts the window against the
        // workspace top, thumb 10000 becomes 1 and puts its bottom at 0.
        const int64_t bottom =
            WindowStartFor(kScrollMax + 1 - position, workspace->top, int64_t{w.top} - w.bottom);
        TheViewMgr->PanBy(0, static_cast<int32_t>(bottom - w.bottom));
    }
    return true;
}

void AView::SetThumb(bool horizontal, int32_t position) {
    const plat::WindowBar bar = BarOf(horizontal);
    // A thumb already in place is left alone. Otherwise the range goes first, so that the position
    // is taken on the 1 to 10000 scale.
    if (position != plat::GetWindowBarPos(*this, bar)) {
        plat::SetWindowBarRange(*this, bar, kScrollMin, kScrollMax, false);
        plat::SetWindowBarPos(*this, bar, position, true);
    }
}

void AView::SyncHScroll(int32_t worldLeft) {
    if (const AppRect* workspace = ScrollWorkspace()) {
        const GenRect& w = GetPort()->worldWindow;
        // The span is the way the left edge can travel, the workspace end less the window width,
        // as in WindowStartFor; the two must use the same span or a thumb would not lead back to
        // its window.
        SetThumb(true, ThumbFor(worldLeft, workspace->right - (int64_t{w.right} - w.left)));
    }
}

void AView::SyncVScroll(int32_t worldBottom) {
    if (const AppRect* workspace = ScrollWorkspace()) {
        const GenRect& w = GetPort()->worldWindow;
        SetThumb(false, kScrollMax + 1 -
                            ThumbFor(worldBottom, workspace->top - (int64_t{w.top} - w.bottom)));
    }
}

int32_t AView::ScrollStep(bool page, bool horizontal) {
    const AppRect* workspaceRect = ScrollWorkspace();
    if (workspaceRect == nullptr) {
        return 1;
    }
    const GenRect& w = GetPort()->worldWindow;
    const AppRect& ws = *workspaceRect;
    const double window = horizontal ? int64_t{w.right} - w.left : int64_t{w.top} - w.bottom;
    const double workspace = horizontal ? int64_t{ws.right} - ws.left : int64_t{ws.top} - ws.bottom;
    if (workspace <= 0) {
        return 1;
    }
    // A window of 200 in a workspace of 1000 gives 300 for a line (0.2 * 0.15 * 9999, rounded) and
    // 1700 for a page.
    const auto step = static_cast<int32_t>(window / workspace * (page ? 0.85 : 0.15) * 9999 + 0.5);
    ZASSERT(step >= 0);
    // Zoomed far in, the step rounds to 0; a step of 1 still moves the thumb.
    return step == 0 ? 1 : step;
}

void AView::StepScroll(bool horizontal, bool page, int32_t sign) {
    const int32_t position = std::clamp(
        plat::GetWindowBarPos(*this, BarOf(horizontal)) + sign * ScrollStep(page, horizontal),
        kScrollMin, kScrollMax);
    if (horizontal) {
        ScrollToH(position);
    } else {
        ScrollToV(position);
    }
    if (page) {
        SyncCursorToMouse();
    }
}

bool AView::IsScrollBarHidden(int32_t bar) const {
    if (bar == kHorizontalBar) {
        return !hScrollShown;
    }
    if (bar == kVerticalBar) {
        return !vScrollShown;
    }
    ZASSERT_FAILED();
    return true;
}

void AView::ShowScrollBarEx(int32_t bar, bool show) {
    if (bar != kHorizontalBar && bar != kVerticalBar) {
        ZASSERT_FAILED();
        return;
    }
    (bar == kHorizontalBar ? hScrollShown : vScrollShown) = show;
    plat::ShowWindowBar(*this, BarOf(bar == kHorizontalBar), show);
}

void AView::OnScroll(bool horizontal, int32_t code, int32_t position) {
    switch (code) {
        case plat::kScrollLineUp:
            horizontal ? LineLeft() : LineUp();
            break;
        case plat::kScrollLineDown:
            horizontal ? LineRight() : LineDown();
            break;
        case plat::kScrollPageUp:
            horizontal ? PageLeft() : PageUp();
            break;
        case plat::kScrollPageDown:
            horizontal ? PageRight() : PageDown();
            break;
        case plat::kScrollThumbPosition:
            horizontal ? ScrollToH(position) : ScrollToV(position);
            break;
        // Dragging the thumb does not pan; the view moves when kScrollThumbPosition arrives.
        case plat::kScrollThumbTrack:
        case plat::kScrollEnd:
            break;
        case plat::kScrollTop:
            horizontal ? ScrollToH(kScrollMin) : ScrollToV(kScrollMin);
            break;
        case plat::kScrollBottom:
            horizontal ? ScrollToH(kScrollMax) : ScrollToV(kScrollMax);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    SyncCursorToMouse();
}

void AView::OnMouseWheel(uint64_t keyFlags, int32_t delta) {
    // One wheel notch is 120. Forward turns are positive and are subtracted, towards thumb
    // position 1: a delta of 240 with a step of 300 takes the thumb from 5000 to 4400.
    const int32_t notches = delta / 120;
    const bool shift = (keyFlags & plat::kMouseFlagShift) != 0;
    const bool ctrl = (keyFlags & plat::kMouseFlagControl) != 0;
    if (!shift && !ctrl) {
        ScrollToV(std::clamp(plat::GetWindowBarPos(*this, plat::WindowBar::Vertical) -
                                 notches * ScrollStep(false, false),
                             kScrollMin, kScrollMax));
    } else if (shift && !ctrl) {
        ScrollToH(std::clamp(plat::GetWindowBarPos(*this, plat::WindowBar::Horizontal) -
                                 notches * ScrollStep(false, true),
                             kScrollMin, kScrollMax));
    } else if (ctrl && !shift && TheViewMgr != nullptr) {
        if (notches > 0) {
            TheViewMgr->ZoomInAt(GetCursorWorldPos(), ViewMgr::kPickMove);
        } else {
            TheViewMgr->ZoomOutAt(GetCursorWorldPos(), ViewMgr::kPickMove);
        }
    }
    SyncCursorToMouse();
}
