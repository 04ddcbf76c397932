// Cancel dialogs with a percentage bar.
#include "cmn/dialogs/PercentCancelDlg.h"

#include <cstdio>

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Paint.h"

namespace {
constexpr plat::Colour kWhite = plat::MakeColour(255, 255, 255);
}  // namespace

PercentCancelDlg::PercentCancelDlg(plat::Window* parent, const char* caption,
                                   const char* statusText, int32_t position, int32_t range,
                                   bool createNow, bool cancelAllowed)
    : CancelDlg(parent, caption, statusText, false, cancelAllowed, kTemplateId),
      position_(position),
      range_(range) {
    if (createNow) {
        CreateModeless(false);
    }
    SetPosition(position);
}

PercentCancelDlg::~PercentCancelDlg() = default;

int32_t PercentCancelDlg::Percentage() const {
    if (range_ == 0) {
        return 100;
    }
    const double percent = position_ * 100.0 / range_;
    // A position beyond the range is done; one before its start has not begun.
    if (percent >= 100.0) {
        return 100;
    }
    return percent < 0.0 ? 0 : static_cast<int32_t>(percent);
}

void PercentCancelDlg::SetPosition(int32_t position) {
    position_ = position;
    if (range_ == 0) {
        return;
    }
    const int32_t percent = Percentage();
    if (percent - shownPercentage_ >= step_) {
        OnDialogPaint();
        shownPercentage_ = percent;
    }
}

void PercentCancelDlg::SetTotal(int32_t total) {
    range_ = total;
    shownPercentage_ = 0;
}

void PercentCancelDlg::SetProgress(const char* text, int32_t position) {
    SetStatusText(text);
    SetPosition(position);
}

bool PercentCancelDlg::OnInitControls() {
    CancelDlg::OnInitControls();
    if (const plat::Control* frame = GetControl(kBarId)) {
        bar_ = frame->ClientRect();
        const plat::Point origin = ScreenToClient(frame->ClientToScreen({0, 0}));
        bar_ = {origin.x, origin.y, origin.x + bar_.Width(), origin.y + bar_.Height()};
    }
    return true;
}

bool PercentCancelDlg::OnDialogPaint() {
    if (!Exists()) {
        return false;
    }
    // Painted at once, also between paint messages: the window lends its surface.
    if (plat::Dc* dc = plat::AcquireWindowDc(*this)) {
        PaintBar(*dc);
        plat::ReleaseWindowDc(*this, dc);
    }
    return false;
}

void PercentCancelDlg::PaintBar(plat::Dc& dc) const {
    const int32_t percent = Percentage();
    char text[16];
    std::snprintf(text, sizeof text, "%3d%%", percent);
    const TextSize size = MeasureControlText(*this, text);
    const int32_t width = bar_.Width();
    const int32_t x = bar_.left + (width - size.width) / 2;
    const int32_t y = bar_.top + (bar_.Height() - size.height) / 2;
    const int32_t filledRight = bar_.left + width * percent / 100;
    const plat::Rect filled{bar_.left + 1, bar_.top + 1, filledRight, bar_.bottom - 1};
    const plat::Rect empty{filledRight + 1, bar_.top + 1, bar_.right - 1, bar_.bottom - 1};
    dc.SaveState();
    dc.SetFont(ControlFont(*this));
    DrawOpaqueText(dc, filled, x, y, text, kWhite, barColour_);
    DrawOpaqueText(dc, empty, x, y, text, barColour_, kWhite);
    dc.RestoreState();
}
