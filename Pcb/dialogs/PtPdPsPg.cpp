// The pads page.
#include "Pcb/dialogs/PtPdPsPg.h"

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/SetMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Lists the pins of a single pattern and shows what the selected pads have in common. OnInitPage
// fills the pin list and the style combo, selects the first pin and calls ShowDetails, which later
// selection changes call again. ShowDetails blanks the fields and then fills those on which the
// selected pads agree, leaving the drill tool to ShowDrillTool, which works from the style combo.
// When the page covers several patterns, only the graphics name of the first is shown and the pad
// controls are disabled.
constexpr uint32_t kNoPin = 2054;
// The labels of name, rotation, X, Y, net and drill tool, in that order. ShowDetails disables them
// all, and each is enabled again when its field gets a value.
constexpr uint32_t kLabels[] = {2843, 2846, 2850, 2852, 2844, 2848};
constexpr uint32_t kSeveralDisabled[] = {2318, 2507, 2062, 2949, 2945, 2947, 2946, 2948,
                                         2504, 2506, 2505, 3074, 2845, 2847, 2849, 2851};

// The display unit is asked for on each call, so a changed setting shows the next time the details
// are filled.
std::string Length(int32_t value) {
    char text[64] = "";
    UnitsToText(value, text, sizeof text, ConfiguredDisplayUnit(), true);
    return text;
}

}  // namespace

bool PatternPadPropertyPage::OnInitPage() {
    Pattern* p = patterns_.empty() ? nullptr : patterns_[0];
    if (p == nullptr) {
        return false;
    }
    SetItemText(kGraphicsName, p->GetCurrentGraphicsName().c_str());
    if (!single_) {
        for (const uint32_t id : kSeveralDisabled) {
            EnableItem(id, false);
        }
        return true;
    }
    EnableItem(kFlipped, false);
    if (p->GetPadCount() > 0) {
        SetItemText(kName, p->GetPadAt(0)->GetPadNameText().c_str());
    }
    MakeListNaturalSorted(kPads);
    ListReset(kPads);
    const std::string noPin = LoadResString(kNoPin);
    for (PadVia* pad : p->Pads()) {
        char pin[64] = "";
        pad->GetPinDes(pin, sizeof pin);
        // Pads with no pin text, or with the text of string 2054, are left out: the row's text is
        // the key by which ShowDetails finds the pad again.
        if (pin[0] != '\0' && StrCompareNoCase(pin, noPin.c_str()) != 0) {
            ListAddString(kPads, pin, nullptr);
        }
    }
    ComboReset(kStyle);
    if (PcbDesign* design = CurrentPcbDesign()) {
        StyleMgr& styles = design->GetPadStyles();
        for (SetObj* s = styles.First(); s != nullptr; s = styles.Next()) {
            ComboAddString(kStyle, s->GetNameString().c_str(), nullptr);
        }
        if (StyleObj* current = styles.GetCurrent()) {
            ComboSelectExact(kStyle, -1, current->GetNameString().c_str(), nullptr);
        }
    }
    FocusItem(kPads);
    // An empty list gets no selection, and ShowDetails then leaves the fields blank.
    if (ListGetCount(kPads) > 0) {
        ListSetSel(kPads, true, 0);
    }
    ShowDetails();
    // Has to follow ShowDetails, which enables both buttons when a pin is selected. Later calls
    // may enable them again but do not show them, so they stay hidden.
    for (const uint32_t id : {kApplyStyle, kStyleDialog}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    EnableItem(kStyle, false);
    return true;
}

// Works from the list selection alone and starts by clearing everything, so no value of an earlier
// selection survives, even on an early return.
void PatternPadPropertyPage::ShowDetails() {
    for (const uint32_t id : {kName, kX, kY, kRotation, kNet, kDrillTool}) {
        SetItemText(id, "");
    }
    CheckButton(kFlipped, false);
    ComboSetCurSel(kStyle, -1);
    for (const uint32_t id : kLabels) {
        EnableItem(id, false);
    }
    const int32_t count = ListGetSelCount(kPads);
    if (count <= 0) {
        EnableItem(kApplyStyle, false);
        EnableItem(kStyleDialog, false);
        return;
    }
    EnableItem(kApplyStyle, true);
    EnableItem(kStyleDialog, true);
    std::vector<int32_t> rows(static_cast<size_t>(count));
    ListGetSelItems(kPads, count, rows.data());
    std::vector<PadVia*> pads;
    for (const int32_t row : rows) {
        std::string pin;
        ListGetTextString(kPads, row, pin);
        // Looked up by text and not by row number, since the list is sorted and skips some pads,
        // so rows do not match pad positions.
        PadVia* pad = patterns_[0]->FindPadByPinDes(pin.c_str());
        if (pad == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        pads.push_back(pad);
    }
    // Compares each pad with the first, so pads must not be empty; the return for a count of 0
    // sees to that. With one pad selected the answer is always true. For pads at x 100, 100 and
    // 200 it is false, and the X field stays blank.
    auto same = [&](auto value) {
        for (const PadVia* pad : pads) {
            if (value(pad) != value(pads[0])) {
                return false;
            }
        }
        return true;
    };
    const PadVia& first = *pads[0];
    // Names are compared without regard to case, so the exact comparison above does not serve.
    // "A1" and "a1" count as the same, and the first pad's spelling is shown.
    bool sameName = true;
    for (const PadVia* pad : pads) {
        sameName = sameName && StrCompareNoCase(pad->GetPadNameText().c_str(),
                                                first.GetPadNameText().c_str()) == 0;
    }
    if (sameName) {
        SetItemText(kName, first.GetPadNameText().c_str());
        EnableItem(2843, true);
    }
    if (same([](const PadVia* p) { return p->location.x; })) {
        SetItemText(kX, Length(first.location.x).c_str());
        EnableItem(2850, true);
    }
    if (same([](const PadVia* p) { return p->location.y; })) {
        SetItemText(kY, Length(first.location.y).c_str());
        EnableItem(2852, true);
    }
    if (same([](const PadVia* p) { return p->rotation; })) {
        char angle[32] = "";
        AngleToText(angle, first.rotation, sizeof angle, true);
        SetItemText(kRotation, angle);
        EnableItem(2846, true);
    }
    // Sharing index 0 means the pads share having no net, so the field and its label stay off.
    if (same([](const PadVia* p) { return p->GetNetIndex(); }) && first.GetNetIndex() > 0) {
        const std::string net = GetBoardNetHooks().GetNetName(first.GetNetIndex());
        if (!net.empty()) {
            SetItemText(kNet, net.c_str());
            EnableItem(2844, true);
        }
    }
    if (same([](const PadVia* p) { return p->GetStyleIndex(); }) && first.GetStyle() != nullptr) {
        ComboSelectExact(kStyle, -1, first.GetStyle()->GetNameString().c_str(), nullptr);
        // Must follow the selection of the style, because the drill tool is found through the
        // combo's text.
        ShowDrillTool();
    }
    if (same([](const PadVia* p) { return p->IsFlipped(); })) {
        CheckButton(kFlipped, first.IsFlipped());
    }
}

// Also called alone when the style combo changes, so it clears the old tool itself. No selected
// style, an unknown one, or a tool number of 0 or less leaves the field blank.
void PatternPadPropertyPage::ShowDrillTool() {
    SetItemText(kDrillTool, "");
    EnableItem(2848, false);
    PcbDesign* design = CurrentPcbDesign();
    const std::string name = ComboGetCurSelText(kStyle);
    auto* style = design != nullptr && !name.empty()
                      ? static_cast<PadViaStyle*>(design->GetPadStyles().FindByName(name.c_str()))
                      : nullptr;
    if (style != nullptr && style->GetDrillTool() > 0) {
        SetItemInt(kDrillTool, style->GetDrillTool(), true);
        EnableItem(2848, true);
    }
}

bool PatternPadPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kPads:
            ShowDetails();
            return true;
        case kSelectNone:
        case kSelectAll:
            // An empty list would give a last row of -1.
            if (ListGetCount(kPads) > 0) {
                ListSelectRange(kPads, id == kSelectAll, 0, ListGetCount(kPads) - 1);
            }
            // The details are refreshed directly, without waiting for the list to report a
            // selection changed by code.
            ShowDetails();
            return true;
        case kStyle:
            ShowDrillTool();
            return true;
        // The usual OK and Cancel ids are reported as handled, but nothing is done for them here.
        case 1:
        case 2:
            return true;
        default:
            return false;
    }
}

// Leaving just clears the selection and puts the focus back on the list. Nothing is checked or
// stored, so it always succeeds.
bool PatternPadPropertyPage::OnLeavePage() {
    if (ListGetCount(kPads) > 0) {
        ListSelectRange(kPads, false, 0, ListGetCount(kPads) - 1);
    }
    FocusItem(kPads);
    return true;
}
