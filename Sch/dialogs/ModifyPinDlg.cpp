// The pin dialog: length and its preset, number, name, stored text, display switches, the four
// decoration styles and the two text styles, all shown read-only.
#define ZASSERT_SOURCE "Sch/ModifyPinDlg"
#include "Sch/dialogs/ModifyPinDlg.h"

#include <string>
#include <strings.h>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Pin.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TextStyleCombo.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Copies one pin's values into the dialog's controls and then locks them. OnInitControls runs the
// Show methods in turn, each filling its own group of controls from pin_, and MakeReadOnly comes
// last. The selection_ flag decides which controls are switched off when the pin has no value to
// show, and which caption appears. No setter of the pin is called: command handling changes
// controls only, and the dialog ends with 0 on either button.
constexpr int32_t kLengthTextLimit = 80;
constexpr int32_t kStoredTextLimit = 20;
constexpr int32_t kNameLimit = 20;
// Two more than kNameLimit, so a name of 20 characters fits with its terminator.
constexpr int32_t kNameRead = 22;
// Counts the terminator: ShowTextStyles cuts a style name to 21 characters.
constexpr int32_t kStyleNameSize = 22;
constexpr uint32_t kSeveralValues = 2037;
// The preset lengths: 100, 300 and 500 mil.
constexpr int32_t kPreset100 = 254000;
// One mil is 2540 units here, so 300 mil is 300 * 2540 = 762000.
constexpr int32_t kPreset300 = 762000;
constexpr int32_t kPreset500 = 1270000;

// A decoration box: its entries (resource strings in order) and the pin's field it shows.
struct StyleBox {
    uint32_t id;
    std::initializer_list<uint32_t> entries;
    int32_t (Pin::*field)() const;
};

// The position of an entry is the field value it stands for, so the order must not change. For
// kInsideEdgeStyle, value 0 selects string 2505 and value 1 selects 2515.
const StyleBox kStyleBoxes[] = {
    {ModifyPinDlg::kOutsideStyle, {2505, 2506, 2507, 2508, 2509, 2510, 2511}, &Pin::GetOutsideStyle},
    {ModifyPinDlg::kOutsideEdgeStyle, {2505, 2512, 2513, 2514}, &Pin::GetOutsideEdgeStyle},
    {ModifyPinDlg::kInsideStyle,
     {2505, 2516, 2517, 2518, 2519, 2520, 2521, 2522, 2523, 2524, 2525, 2526},
     &Pin::GetInsideStyle},
    {ModifyPinDlg::kInsideEdgeStyle, {2505, 2515}, &Pin::GetInsideEdgeStyle},
};

// 0 unchecked, 1 checked, 2 the third state of a box.
int32_t BoxState(int32_t bits, int32_t checkedBits) {
    return bits == 0 ? 0 : bits == checkedBits ? 1 : 2;
}

}  // namespace

ModifyPinDlg::ModifyPinDlg(Pin* pin, bool selection, plat::Window* parent)
    : ADialog(kTemplateId, parent), pin_(pin), selection_(selection) {
    // OnInitControls tests for null again and then fills nothing.
    ZASSERT(pin != nullptr);
}

// A negative length is not a length to show: no text is set and no preset is checked. For a
// selection all length controls are disabled, otherwise the length and name edits.
void ModifyPinDlg::ShowLength() {
    const int32_t length = pin_->GetLength();
    if (length < 0) {
        if (selection_) {
            for (const uint32_t id : {kLength100, kLength300, kLength500, kLengthOther, kLength}) {
                EnableItem(id, false);
            }
        } else {
            EnableItem(kLength, false);
            EnableItem(kName, false);
        }
        return;
    }
    EditLimitText(kLength, kLengthTextLimit);
    SetItemText(kLength, UnitsToCString(length, ConfiguredDisplayUnit(), true)
                             .substr(0, kLengthTextLimit)
                             .c_str());
    // Only an exact match picks a preset: 762000 checks kLength300, while 762001 checks
    // kLengthOther.
    const uint32_t preset = length == kPreset100   ? kLength100
                            : length == kPreset300 ? kLength300
                            : length == kPreset500 ? kLength500
                                                   : kLengthOther;
    CheckRadioButton(preset, kLength100, kLengthOther);
    // MakeReadOnly does not disable this edit, so the state set here lasts: greyed for a preset,
    // enabled but read-only for any other length.
    EnableItem(kLength, preset == kLengthOther);
}

void ModifyPinDlg::ShowDisplay() {
    // Bits 0-1 of the display byte tell the designator, bits 2-3 the name.
    const int32_t display = pin_->GetShowDesignator() | (pin_->GetShowName() << 2);
    // A name switch of 1 is shifted to 4 and gives a checked box; 2 becomes 8, which is neither 0
    // nor 4, and gives the third state.
    SetButtonState(kShowName, BoxState(display & 0xC, 4));
    SetButtonState(kShowDesignator, BoxState(display & 0x3, 1));
}

void ModifyPinDlg::ShowStyles() {
    for (const StyleBox& box : kStyleBoxes) {
        ComboReset(box.id);
        for (const uint32_t entry : box.entries) {
            ComboAddString(box.id, LoadResString(entry).c_str(), nullptr);
        }
        const int32_t value = (pin_->*box.field)();
        // A value outside the list, such as -1, selects no entry.
        if (value >= 0 && value < static_cast<int32_t>(box.entries.size())) {
            ComboSetCurSel(box.id, value);
        }
    }
}

void ModifyPinDlg::ShowTexts() {
    const int32_t number = pin_->GetPinNumber();
    // Zero is a real pin number and is shown; a negative one leaves the edit without a number.
    if (number >= 0) {
        SetItemText(kNumber, std::to_string(number).c_str());
    } else if (selection_) {
        EnableItem(kNumber, false);
    }
    if (selection_) {
        EditLimitText(kStoredText, kStoredTextLimit);
        const std::string stored = pin_->GetDefaultDesignator();
        // Only a text that is the mark alone means differing texts; a longer text that begins with
        // the mark is shown as it stands.
        const bool differs = stored.size() == 1 && stored[0] == Pin::kMixedMark;
        SetItemText(kStoredText,
                    differs ? LoadResString(kDifferingText).c_str() : stored.c_str());
    } else {
        EnableItem(kStoredText, false);
    }
    EditLimitText(kName, kNameLimit);
    // Zero-filled, so it is an empty string even if nothing is written to it.
    char name[kNameRead] = {};
    pin_->GetName(name, sizeof name);
    // A name equal to the "several values" text, ignoring case, is not put into the edit.
    if (strcasecmp(name, LoadResString(kSeveralValues).c_str()) != 0) {
        SetItemText(kName, name);
    }
}

void ModifyPinDlg::ShowTextStyles() {
    FillTextStyleCombo(*this, kDesignatorStyle, kStyleNameSize);
    FillTextStyleCombo(*this, kNameStyle, kStyleNameSize);
    const auto select = [this](uint32_t id, const MorvelText& text) {
        // A negative index names no style, so the combo is left without a choice and no error is
        // raised.
        if (text.GetStyleIndex() < 0) {
            return;
        }
        const TextStyle* style = text.GetTextStyle();
        const std::string name =
            style != nullptr ? style->GetNameString().substr(0, kStyleNameSize - 1) : "";
        // A style that cannot be found gives an empty name, which is looked up too; a name the
        // combo does not list is reported as an internal error.
        if (!ComboSelectExact(id, -1, name.c_str(), nullptr)) {
            ZASSERT_FAILED();
        }
    };
    select(kDesignatorStyle, pin_->DesignatorText());
    select(kNameStyle, pin_->NameText());
}

void ModifyPinDlg::MakeReadOnly() {
    ShowCloseButtonOnly();
    ShowItem(kTextStyleButton, false);
    for (const uint32_t id :
         {kLength100, kLength300, kLength500, kLengthOther, kNameStyle, kDesignatorStyle,
          kOutsideStyle, kOutsideEdgeStyle, kInsideStyle, kInsideEdgeStyle, kShowName,
          kShowDesignator}) {
        EnableItem(id, false);
    }
    // Read-only rather than disabled, so the text can still be selected and copied.
    for (const uint32_t id : {kLength, kNumber, kName, kStoredText}) {
        EditSetReadOnly(id, true);
    }
}

bool ModifyPinDlg::OnInitControls() {
    if (pin_ == nullptr) {
        return true;
    }
    ZASSERT(CurrentSchDesign() != nullptr);
    ShowLength();
    ShowDisplay();
    ShowStyles();
    ShowTexts();
    ShowTextStyles();
    // MakeReadOnly disables both combos in either mode, so the label is the control that only this
    // step switches off.
    if (!selection_) {
        for (const uint32_t id : {kNameStyle, kDesignatorStyle, kStyleLabel}) {
            EnableItem(id, false);
        }
    }
    SetTitle(LoadResString(selection_ ? kSelectionCaption : kDefaultsCaption).c_str());
    MakeReadOnly();
    return true;
}

bool ModifyPinDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    // Changes the controls alone: the length text in the display unit, the checked button and the
    // edit, which a preset disables. The pin keeps its length.
    const auto preset = [this](uint32_t button, int32_t length) {
        SetItemText(kLength, UnitsToCString(length, ConfiguredDisplayUnit(), true).c_str());
        CheckRadioButton(button, kLength100, kLengthOther);
        EnableItem(kLength, false);
    };
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel: EndModal(0); return true;
        case kLength100: preset(kLength100, kPreset100); return true;
        case kLength300: preset(kLength300, kPreset300); return true;
        case kLength500: preset(kLength500, kPreset500); return true;
        case kLengthOther: EnableItem(kLength, true); return true;
        case kTextStyleButton: {
            // Both choices are kept as text, because the combo is refilled below and a position
            // could then mean another style. They are selected again by name, and a name that is
            // no longer listed is not reported.
            const std::string designator = ComboGetCurSelText(kDesignatorStyle);
            const std::string name = ComboGetCurSelText(kNameStyle);
            ChooseTextStyleFromCombo(*this, kDesignatorStyle, kStyleNameSize, true);
            FillTextStyleCombo(*this, kNameStyle, kStyleNameSize);
            ComboSelectExact(kDesignatorStyle, -1, designator.c_str(), nullptr);
            ComboSelectExact(kNameStyle, -1, name.c_str(), nullptr);
            return true;
        }
        default: return false;
    }
}
