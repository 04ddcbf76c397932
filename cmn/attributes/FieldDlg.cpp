// The field dialog: the field's name and value by mode, its placement in the display unit
// and its text style.
#include "cmn/attributes/FieldDlg.h"

#include "cmn/attributes/Field.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TextStyleCombo.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Fills the dialog once from the field it was given and then restricts its controls.
// OnInitControls chooses by mode between ShowField, ShowPlacement and ClearPlacement, and
// ShowTextStyle then selects the style. The read-only and disabled states come last, because
// ShowField may enable the value edit and give it the focus. OK and Cancel both end the dialog
// with 0, and no typed text is carried back to the field.
constexpr int32_t kFieldNameLimit = 20;
constexpr int32_t kFieldValueLimit = 1999;
// Style names of the text styles button are cut to this size.
constexpr int32_t kFieldStyleNameSize = 22;
constexpr int32_t kListedStyleNameSize = 128;

// The justification codes 0 to 10 and their buttons (3 and 7 have none).
constexpr uint32_t kJustificationButtons[11] = {1239, 1240, 1241, 0,    1236, 1237,
                                                1238, 0,    1233, 1234, 1235};

constexpr uint32_t kPlacementEdits[] = {
    FieldPropertiesDlg::kLocationX, FieldPropertiesDlg::kLocationY, FieldPropertiesDlg::kRotation};

}  // namespace

FieldPropertiesDlg::FieldPropertiesDlg(Field* field, int32_t mode, int32_t value,
                                       plat::Window* parent)
    : ADialog(kTemplateId, parent), field_(field), mode_(mode) {}

uint32_t FieldPropertiesDlg::JustificationButton(int32_t code) {
    // Code 4 gives 1236 and code 10 gives 1235. Codes 3 and 7 lie inside the range but give 0, so
    // a caller must test the result before using it as a control id.
    return code >= 0 && code <= 10 ? kJustificationButtons[code] : 0;
}

bool FieldPropertiesDlg::OnInitControls() {
    EditLimitText(kName, kFieldNameLimit);
    EditLimitText(kValue, kFieldValueLimit);
    if (field_ == nullptr || GetConfigMgr() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MakeComboNaturalSorted(kTextStyle);
    // A new field has nothing to show yet, so the field object is used only for its text style in
    // this mode.
    if (mode_ == kModeNew) {
        SetItemText(kName, "");
        SetItemText(kValue, "");
        EnableItem(kName, true);
        EnableItem(kValue, true);
        FocusItem(kName);
        ClearPlacement();
    } else if (mode_ == kModeShow) {
        ShowField();
        // Only the name and value are shown in this mode; the placement stays blank.
        ClearPlacement();
    } else if (field_->IsMixedKind()) {
        // Fields of different kinds have no one name or value.
        SetItemText(kName, "");
        SetItemText(kValue, "");
        EnableItem(kName, false);
        EnableItem(kValue, false);
        ClearPlacement();
    } else {
        ShowField();
        ShowPlacement();
    }
    ShowTextStyle();
    // This follows the mode branches because they can leave the name or value enabled; an enabled
    // edit that is read-only still takes no typing.
    for (const uint32_t id : {kName, kValue, kLocationX, kLocationY}) {
        EditSetReadOnly(id, true);
    }
    EnableItem(kFlipped, false);
    for (uint32_t id = kFirstJustification; id <= kLastJustification; ++id) {
        EnableItem(id, false);
    }
    EnableItem(kTextStyle, false);
    ShowCloseButtonOnly();
    ShowItem(kTextStylesButton, false);
    // False is also the result of a normal start, so it does not tell a caller that the setup
    // failed.
    return false;
}

void FieldPropertiesDlg::ShowField() {
    SetItemText(kName, field_->GetDisplayName().c_str());
    EnableItem(kName, false);
    const int32_t kind = field_->GetFieldKind();
    if (kind == Field::kVariantName || kind == Field::kVariantDescription) {
        // GetValue recomputes the text first. ComputeText has no value for the variant kinds, so
        // what appears is normally the name in braces.
        SetItemText(kValue, field_->GetValue().c_str());
        EnableItem(kValue, false);
        return;
    }
    // Other kinds show the text the field holds now, without a refresh.
    SetItemText(kValue, field_->GetTextString().c_str());
    // A computed value would be replaced at the next refresh, so its edit is disabled; any other
    // value gets the focus.
    if (IsComputedField(field_->GetDisplayName())) {
        EnableItem(kValue, false);
    } else {
        EnableItem(kValue, true);
        FocusItem(kValue);
    }
}

void FieldPropertiesDlg::ShowPlacement() {
    const AppPoint& at = field_->GetLocation();
    SetItemText(kLocationX, DialogLengthText(at.x, false).c_str());
    SetItemText(kLocationY, DialogLengthText(at.y, false).c_str());
    CheckButton(kFlipped, field_->GetFlipped() != 0);
    char angle[32] = {};
    // A rotation of -1 is no angle but the mark for none to show, and the edit stays empty. A
    // justification of -1 likewise leaves the radio buttons alone.
    if (field_->GetRotation() != -1) {
        AngleToText(angle, field_->GetRotation(), sizeof angle, true);
    }
    SetItemText(kRotation, angle);
    const int32_t code = field_->GetJustification();
    if (code == -1) {
        return;
    }
    const uint32_t button = JustificationButton(code);
    if (button == 0) {
        ZASSERT_FAILED();
        return;
    }
    CheckRadioButton(button, kFirstJustification, kLastJustification);
}

void FieldPropertiesDlg::ClearPlacement() {
    for (const uint32_t id : kPlacementEdits) {
        SetItemText(id, "");
        EnableItem(id, false);
    }
    CheckButton(kFlipped, false);
    EnableItem(kFlipped, false);
    // The justification buttons have consecutive ids, 1233 to 1241, which this loop depends on.
    for (uint32_t id = kFirstJustification; id <= kLastJustification; ++id) {
        CheckButton(id, false);
        EnableItem(id, false);
    }
}

void FieldPropertiesDlg::ShowTextStyle() {
    if (!FillTextStyleCombo(*this, kTextStyle, kListedStyleNameSize)) {
        return;
    }
    const int32_t index = field_->GetStyleIndex();
    // The index must be tested before the cast below, which would turn -1 into 65535. With a
    // negative index no style is selected.
    if (index < 0) {
        return;
    }
    SetObj* style = CurrentDesign->GetTextStyles().GetByIndex(static_cast<uint16_t>(index));
    if (style == nullptr) {
        return;
    }
    const std::string name = style->GetNameString();
    if (name.empty()) {
        ZASSERT_FAILED();
        return;
    }
    // The style is selected by name because the combo is sorted, so a position in its list need
    // not match the style index.
    ComboSelectExact(kTextStyle, -1, name.c_str(), nullptr);
}

bool FieldPropertiesDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    const Design* design = CurrentDesign;
    if (GetConfigMgr() == nullptr || design == nullptr || design->layerMgr == nullptr ||
        field_ == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            EndModal(0);
            break;
        case kRetiredCommand:
            ZASSERT_FAILED();
            break;
        case kTextStylesButton:
            ChooseTextStyleFromCombo(*this, kTextStyle, kFieldStyleNameSize, true);
            break;
        default:
            break;
    }
    // Every path reports the command as handled, including ids that the switch does not know.
    return true;
}
