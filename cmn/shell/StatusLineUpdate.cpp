// The status line's idle updates: coordinates in the display unit, the grid mode and its lamp,
// the record lamp, the grid and width texts, the layer controls; and its own painting.
#include <cstdio>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Paint.h"
#include "platform/graphics/Dc.h"

namespace {

// Keeps the bar in step with the program by polling. MapUpdates ties each control to an idle
// update, which compares the fresh value with the one last shown and touches the control only on a
// difference, which avoids needless repainting. The lamps are drawn straight into their windows,
// and the painted members remember what was drawn last. Refresh skips these comparisons and
// redraws from the stored members, as the paint message needs. The static functions at the end
// read the frame and the environment, both of which may be absent.
constexpr uint32_t kAbsoluteCaption = 4001;
constexpr uint32_t kRelativeCaption = 4002;
constexpr int32_t kCaptionSize = 10;
constexpr int32_t kWidthTextSize = 30;

// Red sits in the lowest byte and blue in the highest: 0x0000FF is red, and 0xFFFF00 is blue plus
// green, which gives cyan.
constexpr plat::Colour kWhite = 0xFFFFFF;
constexpr plat::Colour kCyan = 0xFFFF00;
constexpr plat::Colour kRed = 0x0000FF;
constexpr plat::Colour kGreen = 0x00FF00;
constexpr plat::Colour kYellow = 0x00FFFF;

// The decimals of millimetre coordinates when the setting holds none that fits.
constexpr int32_t kDefaultMmDecimals = 3;

plat::Colour RecorderColour(int32_t state) {
    switch (state) {
        case StatusLine::kRecorderIdle:
            return kWhite;
        case StatusLine::kRecorderRecording:
            return kRed;
        case StatusLine::kRecorderPlaying:
            return kGreen;
        default:
            // States 3 to 5 share yellow. A number outside 0 to 5 is reported and drawn like the
            // idle state.
            if (state < 0 || state > StatusLine::kRecorderLastState) {
                ZASSERT_FAILED();
                return kWhite;
            }
            return kYellow;
    }
}

// The coordinate in the display unit; false for a unit that has no coordinate form.
bool FormatCoordinate(int32_t value, std::string& text) {
    const ConfigMgr* config = GetConfigMgr();
    // Without a configuration the coordinates are shown in mils.
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : kUnitMil;
    char buffer[64];
    // The conversions take a point, so the single value travels as its x and the y result is
    // ignored. This serves for both axes.
    const AppPoint point(value, 0);
    double x = 0.0;
    double y = 0.0;
    switch (unit) {
        case kUnitMil:
            PointToMils(point, &x, &y);
            std::snprintf(buffer, sizeof buffer, "%6.1f", x);
            break;
        case kUnitInch:
            PointToInches(point, &x, &y);
            std::snprintf(buffer, sizeof buffer, "%6.3f", x);
            break;
        case kUnitMm:
        case kUnitCm: {
            int32_t decimals =
                config != nullptr ? config->GetInteger(ConfigMgr::kMmDecimals) : kDefaultMmDecimals;
            // Only 2 to 5 decimals are accepted from the setting; anything else becomes 3.
            if (decimals < 2 || decimals > 5) {
                decimals = kDefaultMmDecimals;
            }
            PointToMm(point, &x, &y);
            if (unit == kUnitCm) {
                x /= 10.0;
            }
            // The field width grows with the decimals, leaving three places before the point. With
            // 3 decimals the width is 7, so 15 mm reads " 15.000", and in centimetres, after the
            // division, "  1.500".
            std::snprintf(buffer, sizeof buffer, "%*.*f", decimals + 4, decimals, x);
            break;
        }
        default:
            // Database units, as whole numbers.
            std::snprintf(buffer, sizeof buffer, "%6d", static_cast<int>(value));
            break;
    }
    text = buffer;
    return true;
}

}  // namespace

// The answer lets an update stop early: a disabled control keeps the content it had.
bool StatusLine::EnableWithFrame(plat::CommandUi& ui) {
    const bool usable = IsFrameUsable();
    ui.Enable(usable);
    return usable;
}

void StatusLine::MapUpdates() {
    MapUpdate(kXId, [this](plat::CommandUi& ui) { UpdateCoordinates(ui, true); });
    MapUpdate(kYId, [this](plat::CommandUi& ui) { UpdateCoordinates(ui, false); });
    MapUpdate(kGridModeId, [this](plat::CommandUi& ui) { UpdateGridModeButton(ui); });
    MapUpdate(kGridId,
              [this](plat::CommandUi& ui) { UpdateBoxText(ui, kGridId, CurrentGridText()); });
    MapUpdate(kRecordId, [this](plat::CommandUi& ui) { UpdateRecordButton(ui); });
    MapUpdate(kLayerBoxId, [this](plat::CommandUi& ui) { UpdateLayerBoxState(ui); });
    MapUpdate(kLayerSpinId, [](plat::CommandUi& ui) { EnableWithFrame(ui); });
    MapUpdate(kWidthId,
              [this](plat::CommandUi& ui) { UpdateBoxText(ui, kWidthId, CurrentWidthText()); });
    // Not tied to the frame being usable, so a text stored while the bar was hidden appears here.
    MapUpdate(kTextId, [this](plat::CommandUi& ui) { ui.SetText(statusText_); });
    MapUpdate(kLayerSwatchId, [this](plat::CommandUi& ui) {
        if (plat::Control* square = GetControl(kLayerSwatchId)) {
            UpdateLayerSwatch(square);
        }
    });
    // Only enables the lamp; its colour is drawn by the update of the record button.
    MapUpdate(kRecordLampId, [](plat::CommandUi& ui) { EnableWithFrame(ui); });
    MapUpdate(kGridLampId, [this](plat::CommandUi& ui) { UpdateGridLamp(ui); });
}

void StatusLine::UpdateCoordinates(plat::CommandUi& ui, bool isX) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        return;
    }
    AppPoint position = GetCursorWorldPos();
    // Outside the workspace the last coordinates stay on show. The test has to come before the
    // origin is subtracted, since the workspace is compared with the absolute position.
    if (!CurrentDesign->layerMgr->GetWorkspace().ContainsPoint(position)) {
        return;
    }
    if (const GridMngr* grids = CurrentDesign->gridMngr;
        grids != nullptr && !grids->IsAbsoluteMode()) {
        // In relative mode the distance from the origin is shown: a cursor at 500 with the origin
        // at 200 gives 300.
        position.x -= grids->GetRelativeOrigin().x;
        position.y -= grids->GetRelativeOrigin().y;
    }
    std::string text;
    if (!FormatCoordinate(isX ? position.x : position.y, text)) {
        return;
    }
    std::string& stored = isX ? xText_ : yText_;
    // Compared with the stored text, not with the field, so a value being typed stays as long as
    // the cursor's coordinate does not change. The stored text is also what RevertEdits and
    // Refresh put back.
    if (text != stored) {
        stored = text;
        if (plat::Control* field = GetControl(isX ? kXId : kYId)) {
            field->SetText(stored);
        }
    }
}

void StatusLine::UpdateGridModeButton(plat::CommandUi& ui) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    const GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (grids == nullptr) {
        return;
    }
    char caption[kCaptionSize];
    if (!LoadStringToBuffer(grids->IsAbsoluteMode() ? kAbsoluteCaption : kRelativeCaption, caption,
                            sizeof caption)) {
        ZASSERT_FAILED();
        return;
    }
    plat::Control* button = GetControl(kGridModeId);
    // Setting the same caption again at each idle update would only cause repaints.
    if (button != nullptr && button->Text() != caption) {
        button->SetText(caption);
    }
}

void StatusLine::UpdateGridLamp(plat::CommandUi& ui) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    if (const GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr) {
        // Without a grid manager the last known mode is kept. The painted mode starts at 2, which
        // is neither mode, so the first update that gets here draws the lamp unless a Refresh
        // already has.
        gridModeShown_ = grids->IsAbsoluteMode() ? 1 : 0;
    }
    if (gridModeShown_ != gridModePainted_) {
        PaintGridLamp();
        if (plat::Control* button = GetControl(kGridModeId)) {
            plat::InvalidateRect(*button, nullptr, true);
        }
    }
}

void StatusLine::UpdateRecordButton(plat::CommandUi& ui) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    // The painted state starts at -1, outside the recorder's numbers, so the first comparison
    // differs too.
    if (recorderState_ != recorderPainted_) {
        PaintRecordLamp();
        if (plat::Control* button = GetControl(kRecordId)) {
            plat::InvalidateRect(*button, nullptr, true);
        }
    }
}

void StatusLine::UpdateBoxText(plat::CommandUi& ui, uint32_t id, const std::string& text) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    plat::EditControl* edit = ComboEdit(id);
    // Both conditions are needed to protect the text: an edit left behind when the focus moves out
    // of the bar is replaced by the current value. The focus is tested on the whole bar, so moving
    // on to another of its fields keeps the edit.
    if (edit == nullptr || (edit->IsModified() && IsFocusWithin(*this))) {
        return;
    }
    if (edit->Text() != text) {
        edit->SetText(text);
    }
}

void StatusLine::UpdateLayerBoxState(plat::CommandUi& ui) {
    if (!EnableWithFrame(ui)) {
        return;
    }
    plat::ComboBox* box = Combo(kLayerBoxId);
    // Here the focus is tested on the box alone, so the hook does not change the layer box while
    // the user works in it.
    if (box != nullptr && !IsFocusWithin(*box)) {
        UpdateLayerBox(box);
    }
}

void StatusLine::PaintLamp(uint32_t id, uint32_t colour) {
    plat::Control* lamp = GetControl(id);
    plat::Dc* dc = lamp != nullptr ? plat::AcquireWindowDc(*lamp) : nullptr;
    if (dc == nullptr) {
        return;
    }
    const plat::Rect client = lamp->ClientRect();
    const plat::Brush previous =
        dc->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, colour});
    // One pixel is left free on each side, hence 2 less in each direction: a 16 by 12 lamp gets a
    // 14 by 10 fill.
    dc->PatBlt(client.left + 1, client.top + 1, client.Width() - 2, client.Height() - 2,
               plat::BlitOp::PatternCopy);
    // The earlier brush goes back before the context is released, and each acquired context must
    // be released on the same control.
    dc->SetBrush(previous);
    plat::ReleaseWindowDc(*lamp, dc);
}

void StatusLine::PaintGridLamp() {
    PaintLamp(kGridLampId, gridModeShown_ == 1 ? kWhite : kCyan);
    // Recorded so that the next idle update sees no difference and leaves the lamp alone.
    gridModePainted_ = gridModeShown_;
}

void StatusLine::PaintRecordLamp() {
    PaintLamp(kRecordLampId, RecorderColour(recorderState_));
    recorderPainted_ = recorderState_;
}

void StatusLine::Refresh() {
    PaintGridLamp();
    PaintRecordLamp();
    for (const uint32_t id : {kGridModeId, kRecordId}) {
        if (plat::Control* button = GetControl(id)) {
            // The lamps are drawn directly, but the buttons draw themselves, so they are only
            // asked to repaint.
            plat::InvalidateRect(*button, nullptr, true);
        }
    }
    if (plat::Control* x = GetControl(kXId)) {
        x->SetText(xText_);
    }
    if (plat::Control* y = GetControl(kYId)) {
        y->SetText(yText_);
    }
}

void StatusLine::OnSizeChanged(int32_t width) {
    const int32_t change = width - lastWidth_;
    // Updated before the early return, so the next change is measured from this width even when
    // the text field is missing.
    lastWidth_ = width;
    plat::Control* field = GetControl(kTextId);
    if (change == 0 || field == nullptr) {
        return;
    }
    // The text field keeps its left edge and follows the bar's right edge.
    const plat::Rect r = field->GetRect();
    const int32_t right = r.right + change;
    // From 800 to 900 the change is 100, and a field from 600 to 790 then ends at 890. The field
    // is left alone if its left edge would lie beyond the bar or its width would drop to nothing.
    if (r.left < width && right > r.left) {
        field->SetRect({r.left, r.top, right, r.bottom});
    }
}

std::string StatusLine::WidthText(int32_t width) {
    char text[kWidthTextSize];
    // A width that cannot be formatted gives an empty text.
    return UnitsToText(width, text, sizeof text, ConfiguredDisplayUnit(), false) ? text
                                                                                 : std::string();
}

// --- what the status line reads of the main frame and the environment ---

bool StatusLine::IsFrameUsable() {
    return TheMainFrame != nullptr && TheMainFrame->Exists() && !TheMainFrame->IsInPrintPreview();
}

std::string StatusLine::CurrentWidthText() {
    // The environment has no width until one is set.
    const int32_t width = TheEnvironment != nullptr ? TheEnvironment->GetCurrentLineWidth() : 0;
    // Zero or less counts as no width and shows as an empty box, which FillWidthList accepts
    // without looking for a matching entry.
    return width > 0 ? WidthText(width) : std::string();
}

std::vector<int32_t> StatusLine::UsedWidths() {
    // A fresh copy for each call, empty without an environment; FillWidthList and
    // ApplyWidthSelection rely on its order being the same.
    std::vector<int32_t> widths;
    if (TheEnvironment != nullptr) {
        TheEnvironment->GetLineWidthList(widths);
    }
    return widths;
}
