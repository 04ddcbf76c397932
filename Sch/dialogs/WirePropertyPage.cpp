// The wire page: fills the controls from the template and takes the label state and a typed
// width back when the page is left.
#define ZASSERT_SOURCE "Sch/WirePropertyPage"
#include "Sch/dialogs/WirePropertyPage.h"

#include <memory>
#include <string>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/CurText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Unit code 5: the configured display unit.
constexpr int32_t kWireDisplayUnit = 5;
constexpr size_t kWireNetNameLength = 31;
constexpr size_t kLabelStyleNameLength = 14;
constexpr size_t kLabelStyleNameRead = 22;
constexpr size_t kWireWidthTextLength = 128;
// A marker in place of a width, not a length: it is shown as an empty text and checks no radio
// button.
constexpr int32_t kWidthDiffers = -1;
// The third state of the label check box, neither on nor off.
constexpr int32_t kLabelDiffers = 2;

std::string WireLengthText(int32_t value) {
    return UnitsToCString(value, kWireDisplayUnit, true);
}

}  // namespace

WirePropertyPage::WirePropertyPage(MorvelPropertySheet* sheet, Wire* prototype, bool multi)
    : MorvelPropertyPage(sheet), prototype_(prototype), multi_(multi) {
    ZASSERT(sheet != nullptr && prototype != nullptr);
}

WirePropertyPage::~WirePropertyPage() = default;

// The radio buttons are set with the multi flag alone, by exact value: 25400 checks narrow, 38100
// wide, and 12700 (5 mil) the user width. The text is written in either case.
void WirePropertyPage::ShowWidth(int32_t width) {
    if (multi_) {
        if (width == kNarrowWidth) {
            CheckRadioButton(kNarrow, kWide, kUserWidth);
            EnableItem(kWidth, false);
        } else if (width == kWideWidth) {
            CheckRadioButton(kWide, kWide, kUserWidth);
            EnableItem(kWidth, false);
        } else if (width != kWidthDiffers) {
            CheckRadioButton(kUserWidth, kWide, kUserWidth);
        }
    }
    SetItemText(kWidth, width == kWidthDiffers ? "" : WireLengthText(width).c_str());
}

// A negative net index disables the field. Otherwise the net page's name is preferred, the netlist
// is asked if that page gives none, and the field is left empty if both fail.
void WirePropertyPage::ShowNetName() {
    if (prototype_->GetNetIndex() < 0) {
        EnableItem(kNetName, false);
        return;
    }
    std::string name;
    if (!GetSchPageMakers().GetNetPageName(netPage_, name) &&
        !GetSchNetlistHooks().GetNetName(prototype_->GetNetIndex(), name)) {
        name.clear();
    }
    SetItemText(kNetName, name.substr(0, kWireNetNameLength).c_str());
}

void WirePropertyPage::ShowLabelStyle() {
    std::string name;
    // The label is a copy owned here and freed at the end of the block, so the style's name is
    // copied out while it lives. Without a label, a style or a name, the placeholder below is
    // shown.
    if (std::unique_ptr<MorvelText> label = prototype_->CopyLabel()) {
        if (const TextStyle* style = label->GetTextStyle()) {
            name = style->GetNameString().substr(0, kLabelStyleNameLength);
        }
    }
    SetItemText(kLabelStyle, name.empty() ? "(WireStyle)" : name.c_str());
}

// Fills the controls first and locks them last, because ShowWidth may change the state of the
// width field on the way.
bool WirePropertyPage::OnInitPage() {
    if (prototype_ == nullptr) {
        return false;
    }
    MorvelPropertySheet* sheet = GetSheet();
    // The sheet's tip shows the whole name when the label has to cut it.
    sheet->MakeEllipsisLabel(kNetName);
    const int32_t width = prototype_->GetWidth();
    ShowWidth(width);
    const uint8_t shown = prototype_->GetLabelShown();
    // Differing widths also put the box in its third state: a label state of 1 with a width of -1
    // shows as 2, not as checked.
    SetButtonState(kLabelShown, shown > 1 || width == kWidthDiffers ? kLabelDiffers : shown);
    ShowNetName();
    const AppPoint first = prototype_->StartPoint();
    const AppPoint second = prototype_->EndPoint();
    SetItemText(kFirstX, WireLengthText(first.x).c_str());
    SetItemText(kFirstY, WireLengthText(first.y).c_str());
    SetItemText(kSecondX, WireLengthText(second.x).c_str());
    SetItemText(kSecondY, WireLengthText(second.y).c_str());
    if (multi_) {
        ShowLabelStyle();
    } else {
        EnableItem(kStyleButton, false);
    }
    // The viewer only shows the values.
    ShowItem(kStyleButton, false);
    for (const uint32_t id : {kLabelShown, kWide, kNarrow, kUserWidth}) {
        EnableItem(id, false);
    }
    EditSetReadOnly(kWidth, true);
    return true;
}

// The label state is stored before the width is checked, so it stays in the template even when the
// width is refused and the page is not left.
bool WirePropertyPage::OnLeavePage() {
    if (prototype_ == nullptr) {
        return true;
    }
    switch (IsButtonChecked(kLabelShown)) {
        case 0: prototype_->SetLabelShown(0); break;
        case 1: prototype_->SetLabelShown(1); break;
        // The third state goes back as the mixed value, so leaving the page does not turn it into
        // on or off.
        default: prototype_->SetLabelShown(Wire::kLabelMixed); break;
    }
    // Text the user has not edited is not converted back. The template then keeps its exact width,
    // or the -1 marker behind an empty field, instead of a value parsed from the displayed text.
    if (!IsEditModified(kWidth)) {
        return true;
    }
    const std::string text = GetItemText(kWidth).substr(0, kWireWidthTextLength);
    int32_t width = 0;
    // The limits are 1 and 254000 units: 100 mil is accepted, while 0, 254001 or text that is no
    // length leads to the message and keeps the page open.
    if (TextToUnits(text.c_str(), &width, ConfiguredDisplayUnit()) && width > 0 &&
        width <= kMaxWidth) {
        prototype_->SetWidth(width);
        return true;
    }
    ErrorBox(kButtonsOk, kInvalidWidth, GetSheet());
    FocusItem(kWidth);
    return false;
}

// The style is handed on by the name in the label field, which may be the "(WireStyle)"
// placeholder.
void WirePropertyPage::RunTextStyleDialog() {
    RunCurTextDlgOnStyle(GetItemText(kLabelStyle).substr(0, kLabelStyleNameRead), GetSheet());
}

// The two fixed widths lock the field and write their value into it; the user width unlocks it and
// leaves the text as a starting point.
bool WirePropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel: return true;
        case kWide:
            EnableItem(kWidth, false);
            SetItemText(kWidth, WireLengthText(kWideWidth).c_str());
            return true;
        case kNarrow:
            EnableItem(kWidth, false);
            SetItemText(kWidth, WireLengthText(kNarrowWidth).c_str());
            return true;
        case kUserWidth:
            // Enabling comes first, since a disabled control cannot take the focus.
            EnableItem(kWidth, true);
            FocusItem(kWidth);
            return true;
        case kStyleButton: RunTextStyleDialog(); return true;
        default: return false;
    }
}
