// The line dialog: width and its preset, line style, end points and the selected lines'
// length, all shown read-only.
#define ZASSERT_SOURCE "Sch/SchModifyLineDlg"
#include "Sch/dialogs/SchModifyLineDlg.h"

#include <cmath>
#include <limits>
#include <string>

#include "Sch/objects/SchLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Fills the line dialog from one SchLine and a length handed over at construction, and only reads
// that line. Start-up shows width, style and points, disables what the width rules out, and
// finishes by locking the remaining value controls. A width or coordinate of -1, or a style of 3,
// means that the merged lines differ, so its control stays empty or unchecked. The command handler
// changes controls alone, never the line.
constexpr int32_t kEditLimit = 13;
constexpr size_t kLineTextLimit = 128;
constexpr int32_t kDiffers = -1;
constexpr int32_t kStyleDiffers = 3;
constexpr int32_t kPreset30 = 76200;
constexpr int32_t kPreset10 = 25400;
// Controls that only the selected lines have.
constexpr uint32_t kSelectionOnly[] = {4367, 4369, 4368, 4370, 4056, 4058, 4057, 4059, 4366, 4365};

// Cuts the text in the configured display unit to at most 128 characters.
std::string LengthText(int32_t value) {
    return UnitsToCString(value, ConfiguredDisplayUnit(), true).substr(0, kLineTextLimit);
}

// A differing value shows empty.
std::string CoordinateText(int32_t value) {
    return value == kDiffers ? std::string() : LengthText(value);
}

// Rounds halves away from zero, so 1234.5 gives 1235. The negated comparison also catches NaN,
// which fails every comparison; NaN and lengths from 2147483647 up give 2147483647 instead of
// overflowing the cast.
int32_t RoundedLength(double length) {
    if (!(length < static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(std::lround(length));
}

}  // namespace

SchModifyLineDlg::SchModifyLineDlg(SchLine* line, bool single, double length,
                                   plat::Window* parent)
    : ADialog(kTemplateId, parent), line_(line), single_(single), length_(length) {
    ZASSERT(line != nullptr);
}

void SchModifyLineDlg::ShowWidthAndStyle() {
    const int32_t width = line_->GetWidth();
    if (width != kDiffers) {
        SetItemText(kWidth, LengthText(width).c_str());
        // A width matching neither preset counts as other: 76200 checks kWidth30, 25400 checks
        // kWidth10, and 50800 checks kWidthOther.
        const uint32_t preset = width == kPreset30   ? kWidth30
                                : width == kPreset10 ? kWidth10
                                                     : kWidthOther;
        CheckRadioButton(preset, kWidth30, kWidthOther);
    }
    switch (line_->GetPenStyle()) {
        case 0: CheckRadioButton(kStyleSolid, kStyleSolid, kStyleDotted); break;
        case 1: CheckRadioButton(kStyleDashed, kStyleSolid, kStyleDotted); break;
        case 2: CheckRadioButton(kStyleDotted, kStyleSolid, kStyleDotted); break;
        case kStyleDiffers: break;
        default: ZASSERT_FAILED(); break;
    }
}

// Shows the length given at construction, not one worked out from the point fields. Zero, negative
// and NaN lengths show empty, so RoundedLength gets positive values only.
void SchModifyLineDlg::ShowLength() {
    SetItemText(kLength, length_ > 0 ? LengthText(RoundedLength(length_)).c_str() : "");
}

void SchModifyLineDlg::ShowPoints() {
    const AppPoint first = line_->StartPoint();
    const AppPoint second = line_->EndPoint();
    SetItemText(kStartX, CoordinateText(first.x).c_str());
    SetItemText(kStartY, CoordinateText(first.y).c_str());
    SetItemText(kEndX, CoordinateText(second.x).c_str());
    SetItemText(kEndY, CoordinateText(second.y).c_str());
    if (single_) {
        ShowLength();
        return;
    }
    SetItemText(kLength, "");
    // The list holds the four coordinate fields and the length field too, so for the environment's
    // line they are disabled as well as read-only.
    for (const uint32_t id : kSelectionOnly) {
        EnableItem(id, false);
    }
}

void SchModifyLineDlg::EnableStyles(bool enable) {
    for (const uint32_t id : {kStyleSolid, kStyleDashed, kStyleDotted}) {
        EnableItem(id, enable);
    }
}

// Line styles stay available only at width 25400; at any other known width they are disabled. A
// differing width disables nothing unless single_ is set, where a differing width or style
// disables all the width and style controls.
void SchModifyLineDlg::EnableByWidth() {
    const int32_t width = line_->GetWidth();
    if (single_ && (width == kDiffers || line_->GetPenStyle() == kStyleDiffers)) {
        EnableStyles(false);
        for (const uint32_t id : {kWidth30, kWidth10, kWidthOther, kWidth}) {
            EnableItem(id, false);
        }
    } else if (width == kPreset30) {
        EnableItem(kWidth, false);
        EnableStyles(false);
    } else if (width == kPreset10) {
        EnableItem(kWidth, false);
    } else if (width != kDiffers) {
        EnableStyles(false);
    }
}

// Text fields become read-only rather than disabled, so this adds no greying to them; radio
// buttons have no such state and are disabled.
void SchModifyLineDlg::MakeReadOnly() {
    ShowCloseButtonOnly();
    for (const uint32_t id :
         {kWidth30, kWidth10, kWidthOther, kStyleSolid, kStyleDashed, kStyleDotted}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kWidth, kStartX, kEndX, kStartY, kEndY}) {
        EditSetReadOnly(id, true);
    }
}

bool SchModifyLineDlg::OnInitControls() {
    // Without a line there are no values to show, and the steps below would dereference null.
    if (line_ == nullptr) {
        return true;
    }
    for (const uint32_t id : {kWidth, kStartX, kStartY, kEndX, kEndY}) {
        EditLimitText(id, kEditLimit);
    }
    ShowWidthAndStyle();
    ShowPoints();
    EnableByWidth();
    SetTitle(LoadResString(single_ ? kSelectionCaption : kDefaultsCaption).c_str());
    MakeReadOnly();
    return true;
}

bool SchModifyLineDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel: EndModal(0); return true;
        case kStartX:
        case kStartY:
        case kEndX:
        case kEndY:
            // Rewrites the same stored length: the edited coordinates do not enter into it.
            if (code == plat::kNotifyEditChange && single_) {
                ShowLength();
            }
            return true;
        case kWidth30:
            SetItemText(kWidth, LengthText(kPreset30).c_str());
            CheckRadioButton(kStyleSolid, kStyleSolid, kStyleDotted);
            EnableStyles(false);
            return true;
        case kWidth10:
            SetItemText(kWidth, LengthText(kPreset10).c_str());
            EnableStyles(true);
            return true;
        // The field must be enabled before it is given the focus, since a disabled control cannot
        // take it.
        case kWidthOther:
            EnableItem(kWidth, true);
            CheckRadioButton(kStyleSolid, kStyleSolid, kStyleDotted);
            EnableStyles(false);
            FocusItem(kWidth);
            return true;
        default: return false;
    }
}
