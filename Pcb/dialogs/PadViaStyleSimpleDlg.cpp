// The simple pad and via style dialog: the copy of the style and what the simple form shows.
#define ZASSERT_SOURCE "Pcb/PadStyle"
#include "Pcb/dialogs/PadViaStyleSimpleDlg.h"

#include "Pcb/objects/PadStyle.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Shows a style that can be summed up as one shape, with radio buttons for the sides it is on and
// for its plane connection. OnInitControls calls ShowStyle, which copies the style into copy_ and
// fills the controls, and then locks them. When ShowStyle returns false, OnInitControls drops the
// copy and ends with kOpenFailed. The kind test is shared by the constructor, which asserts it,
// and ShowStyle, which turns it into a failed opening.
bool IsStyle(const PadViaStyle* style) {
    return style != nullptr &&
           (style->GetKind() == ObjKind::kPadStyle || style->GetKind() == ObjKind::kViaStyle);
}

}  // namespace

PadViaStyleSimpleDlg::PadViaStyleSimpleDlg(uint32_t templateId, PadViaStyle* style,
                                           plat::Window* parent)
    : ADialog(templateId, parent), style_(style) {
    ZASSERT(parent != nullptr);
    ZASSERT(IsStyle(style));
}

PadViaStyleSimpleDlg::~PadViaStyleSimpleDlg() = default;

bool PadViaStyleSimpleDlg::OnInitControls() {
    if (!ShowStyle()) {
        copy_.reset();
        EndModal(kOpenFailed);
        return false;
    }
    ShowCloseButtonOnly();
    // Counts through the ids 2660 to 2664, which are the five radio buttons. They must stay
    // consecutive and in this order, as the CheckRadioButton ranges in ShowStyle need it too.
    for (uint32_t id = kThrough; id <= kDirect; ++id) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kWidth, kHeight, kHole, kLocalSwell}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id :
         {kWidthLabel, kHeightLabel, kHoleLabel, kLocalSwellLabel, kShapeLabel}) {
        EnableItem(id, true);
    }
    for (const uint32_t id : {kShape, kPlated, kGlobalSwell}) {
        EnableItem(id, false);
    }
    // Reads copy_, so it has to follow a successful ShowStyle.
    SetTitle(LoadResString(copy_->IsPadStyle() ? PadStyleDialogParts::kPadTitle
                                               : PadStyleDialogParts::kViaTitle)
                 .c_str());
    return true;
}

// On failure it may leave copy_ set and some controls filled; OnInitControls clears the copy.
bool PadViaStyleSimpleDlg::ShowStyle() {
    if (!IsStyle(style_)) {
        return false;
    }
    copy_ = std::make_unique<PadViaStyle>(style_->GetKind(), style_->GetIndex());
    if (!style_->CopyTo(*copy_)) {
        return false;
    }
    const PadViaStyle& s = *copy_;
    SetItemText(kName, s.GetNameString().c_str());
    SetItemText(kHole, DialogLengthText(s.GetHoleDiameter(), true).c_str());
    // This form has no offset fields, so an offset hole couldn't be shown.
    ZASSERT(s.GetHoleOffsetX() == 0 && s.GetHoleOffsetY() == 0);
    CheckButton(kGlobalSwell, s.UsesGlobalSwell());
    EnableItem(kLocalSwellLabel, !s.UsesGlobalSwell());
    EnableItem(kLocalSwell, !s.UsesGlobalSwell());
    SetItemText(kLocalSwell, DialogLengthText(s.GetLocalSwell(), true).c_str());
    CheckButton(kPlated, s.IsPlated() && s.GetHoleDiameter() > 0);
    const uint32_t shapes[] = {PadShape::kEllipse,   PadShape::kOval,   PadShape::kRect,
                               PadShape::kRoundRect, PadShape::kTarget, PadShape::kMountingHole};
    ComboReset(kShape);
    for (const uint32_t code : shapes) {
        // The loop ends at the first pad-only shape, so those have to stay at the end of the list.
        if (code >= PadShape::kTarget && !s.IsPadStyle()) {
            break;
        }
        ComboAddString(kShape, LoadResString(PadStyleDialogParts::kFirstShapeName + code).c_str(),
                       nullptr);
    }
    const LayerShape* shown = nullptr;
    // The plane entry decides between thermal and direct; the size and shape come from a copper
    // entry.
    const LayerShape* plane = s.GetEntry(PadViaStyle::kPlaneEntry);
    // Kind 1 is a through style, 2 a pad on the top side and 3 one on the bottom side. Other kinds
    // don't fit this form and fail the opening.
    switch (s.GetSimpleKind()) {
        case 1:
            CheckRadioButton(kThrough, kThrough, kBottomOnly);
            shown = s.GetEntry(PadViaStyle::kTopEntry);
            // A target on the plane counts as thermal. With any other plane shape but direct, a
            // mounting hole on top also shows as thermal, and the remaining combinations are
            // refused.
            if (PadShape::IsThermal(plane->shape) || plane->shape == PadShape::kTarget) {
                CheckRadioButton(kThermal, kThermal, kDirect);
            } else if (plane->shape == PadShape::kDirect) {
                CheckRadioButton(kDirect, kThermal, kDirect);
            } else if (shown->shape == PadShape::kMountingHole) {
                CheckRadioButton(kThermal, kThermal, kDirect);
            } else {
                ZASSERT_FAILED();
                return false;
            }
            break;
        case 2:
        case 3:
            CheckRadioButton(s.GetSimpleKind() == 2 ? kTopOnly : kBottomOnly, kThrough,
                             kBottomOnly);
            shown = s.GetEntry(s.GetSimpleKind() == 2 ? PadViaStyle::kTopEntry
                                                      : PadViaStyle::kBottomEntry);
            // A surface pad has no plane size, so thermal is checked without looking at the plane
            // shape.
            ZASSERT(plane->width == 0 && plane->height == 0);
            CheckRadioButton(kThermal, kThermal, kDirect);
            break;
        default:
            ZASSERT_FAILED();
            return false;
    }
    SetItemText(kWidth, DialogLengthText(shown->width, true).c_str());
    SetItemText(kHeight, DialogLengthText(shown->height, true).c_str());
    int32_t code = shown->shape;
    const bool listed = (code >= PadShape::kEllipse && code <= PadShape::kRoundRect) ||
                        code == PadShape::kTarget || code == PadShape::kMountingHole;
    // A shape without a row is reported and shown as an ellipse, while the width and height remain
    // those of the entry.
    if (!listed) {
        ZASSERT_FAILED();
        code = PadShape::kEllipse;
    }
    // Selected by name, because the rows skip some codes and so a code isn't a row number.
    ComboSelectExact(kShape, -1, LoadResString(PadStyleDialogParts::kFirstShapeName + code).c_str(),
                     nullptr);
    return true;
}

// OK and Cancel both just close, with result 0.
bool PadViaStyleSimpleDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        copy_.reset();
        EndModal(0);
    }
    return true;
}
