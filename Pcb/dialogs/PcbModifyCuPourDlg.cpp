// The copper pour sheet and its style, connectivity and island removal pages: what each page
// shows of the template pour, how its controls enable one another, and what it writes back
// into the template when the sheet is confirmed.
#define ZASSERT_SOURCE "Pcb/PcbModCu"
#include "Pcb/dialogs/PcbModifyCuPourDlg.h"

#include <strings.h>

#include <memory>
#include <string>

#include "Pcb/dialogs/PadViaPageItems.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

using padviapage::kChecked;
using padviapage::kIndeterminate;
using padviapage::kUnchecked;
using Dlg = PcbModifyCuPourDlg;

// Square design units per unit of the removal area's text: (40 mil) squared reads 1600 mil.
constexpr double kAreaDivisor = 2540.0;
// Longest net name, in characters, put into the connectivity page's combo.
constexpr int32_t kMaxNetName = 100;

// The layer type of the pour's layer; -1 when the board has no such layer.
int32_t LayerTypeOf(const CopperPour& pour) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? layers->GetLayerType(pour.GetLayer()) : -1;
}

// The radio of the value among first..last (values base..); none for the wildcard, the first
// for a value out of range.
void ShowRadio(DialogItemHelpers& page, uint32_t first, uint32_t last, int32_t base,
               int32_t value) {
    // Clears the whole group first, so that the wildcard can leave it with no radio checked.
    for (uint32_t id = first; id <= last; ++id) {
        page.CheckButton(id, false);
    }
    if (value == CopperPour::kMixed) {
        return;
    }
    // The subtraction is done in 64 bits because value may lie near the int32_t limits. With base
    // 1, value 3 gives offset 2 and so the third radio.
    const int64_t offset = int64_t{value} - base;
    const uint32_t id = offset >= 0 && offset <= int64_t{last - first}
                            ? first + static_cast<uint32_t>(offset)
                            : first;
    page.CheckButton(id, true);
}

// The value of the checked radio; the wildcard when none is checked.
int32_t RadioValue(const DialogItemHelpers& page, uint32_t first, uint32_t last, int32_t base) {
    for (uint32_t id = first; id <= last; ++id) {
        // The first checked radio wins. With base 1 the third one gives 1 + 2 = 3, the reverse of
        // ShowRadio.
        if (page.IsButtonChecked(id) != kUnchecked) {
            return base + static_cast<int32_t>(id - first);
        }
    }
    return CopperPour::kMixed;
}

void ShowLength(DialogItemHelpers& page, uint32_t id, int32_t value) {
    // The wildcard is shown as an empty edit, which ReadLength turns back into the wildcard.
    page.SetItemText(id, value == CopperPour::kMixed ? "" : DialogLengthText(value, true).c_str());
}

// An empty edit gives the wildcard; a length outside low..high gives message 5518, the focus
// on the edit, and false.
bool ReadLength(DialogItemHelpers& page, MorvelPropertySheet* sheet, uint32_t id, int32_t low,
                int32_t high, int32_t& out) {
    const std::string text = page.GetItemText(id).substr(0, 128);
    if (text.empty()) {
        out = CopperPour::kMixed;
        return true;
    }
    int32_t value = 0;
    // Both limits are inclusive. Text that is not a length and a length out of range are answered
    // alike, and out keeps its old value.
    if (!ReadDialogLength(text, &value) || value < low || value > high) {
        ErrorBox(kButtonsOk, Dlg::kInvalidLength, sheet);
        page.FocusItem(id);
        return false;
    }
    out = value;
    return true;
}

// The viewer's pages only show: buttons disabled, edits read-only.
void ShowOnly(DialogItemHelpers& page, std::initializer_list<uint32_t> buttons,
              std::initializer_list<uint32_t> edits) {
    for (const uint32_t id : buttons) {
        page.EnableItem(id, false);
    }
    for (const uint32_t id : edits) {
        page.EditSetReadOnly(id, true);
    }
}

}  // namespace

// --- the sheet ---

Dlg::PcbModifyCuPourDlg(CopperPour* pour, const PolyCommonInfo& record, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), pour(pour), info(record) {
    ZASSERT(pour != nullptr);
    // Marks the sheet's copy as describing a selection; the caller's record is not changed.
    info.objectsMode = 1;
}

Dlg::PcbModifyCuPourDlg(CopperPour* pour, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), pour(pour) {
    ZASSERT(pour != nullptr);
    // The rest of info keeps its default values, as there is no selection record to copy.
    info.objectsMode = 0;
}

Dlg::StylePage* Dlg::GetStylePage() const {
    // The cast is unchecked, so this index and those in the next three getters must match the
    // order in which OnInitControls adds the pages.
    return static_cast<StylePage*>(GetPage(0));
}

Dlg::ConnectivityPage* Dlg::GetConnectivityPage() const {
    return static_cast<ConnectivityPage*>(GetPage(1));
}

Dlg::IslandRemovalPage* Dlg::GetIslandRemovalPage() const {
    return static_cast<IslandRemovalPage*>(GetPage(2));
}

PcbNetPropertyPage* Dlg::GetNetPage() const {
    return static_cast<PcbNetPropertyPage*>(GetPage(3));
}

bool Dlg::OnInitControls() {
    if (pour == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string title = LoadResString(IsForSelection() ? kSelectionTitle : kDefaultsTitle);
    ZASSERT(!title.empty());
    SetTitle(title.c_str());
    InitPageArea(kTabControlId, kPageAreaId);
    Net* net = nullptr;
    PcbNetMgr* nets = CurrentPcbNetMgr();
    // Net index 0 means no net; the net page is then made with a null net.
    if (pour->GetNetIndex() >= 1 && nets != nullptr) {
        net = nets->GetNet(pour->GetNetIndex());
    }
    auto connectivity = std::make_unique<ConnectivityPage>(this, pour);
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, false);
    netPage->LoadNetName();
    // The plain pointer is taken while netPage still owns the page; AddPage receives the ownership
    // below, after which netPage is empty.
    connectivity->SetNetPage(netPage.get());
    // The first four pages must stay in this order, since the page getters find them by number.
    // The chain stops at the first page that cannot be added.
    if (!AddPage(StylePage::kTemplateId, std::make_unique<StylePage>(this, pour)) ||
        !AddPage(ConnectivityPage::kTemplateId, std::move(connectivity)) ||
        !AddPage(IslandRemovalPage::kTemplateId, std::make_unique<IslandRemovalPage>(this, pour)) ||
        !AddPage(PcbNetPropertyPage::kTemplateId, std::move(netPage)) ||
        !AddPage(PolygonGeomPage::kTemplateId,
                 std::make_unique<PolygonGeomPage>(this, pour, info))) {
        ZASSERT_FAILED();
        return false;
    }
    CheckButton(kSaveDefaults, false);
    const bool ok = MorvelPropertySheet::OnInitControls();
    // Hidden after the base initialisation; its check mark was cleared before, so the box starts
    // off unchecked.
    ShowItem(kSaveDefaults, false);
    if (!editable) {
        ShowCloseButtonOnly();
    }
    return ok;
}

bool Dlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kSaveDefaults) {
        // Keeps the state in a member, so it can be read without asking the control. The command
        // still goes on to the base sheet.
        saveAsDefaults = IsButtonChecked(kSaveDefaults) != kUnchecked;
    }
    return MorvelPropertySheet::OnControlCommand(id, code, extra);
}

// --- the style page ---

Dlg::StylePage::StylePage(PcbModifyCuPourDlg* sheet, CopperPour* pour)
    : MorvelPropertyPage(sheet), owner(sheet), pour(pour) {}

bool Dlg::StylePage::OnInitPage() {
    const int32_t state = pour->GetFillState();
    for (const uint32_t id : {kKeepFill, kRemoveFill, kRepour}) {
        CheckButton(id, false);
    }
    // kLeaveFill checks none of the three radios.
    if (state != CopperPour::kLeaveFill) {
        // States other than keep and repour fall to the remove radio.
        CheckButton(state == CopperPour::kKeepFill    ? kKeepFill
                    : state == CopperPour::kRepourFill ? kRepour
                                                       : kRemoveFill,
                    true);
    }
    // Pouring again is offered only for a pour that already has a fill.
    EnableItem(kRepour, state != CopperPour::kLeaveFill && pour->HasFill());
    ShowRadio(*this, kFirstType, kLastType, 0, pour->GetPourType());
    // A solid pour has no gap between lines, so the edit is disabled. The wildcard type leaves it
    // enabled.
    EnableItem(kGap, pour->GetPourType() != CopperPour::kSolid);
    ShowLength(*this, kLineWidth, pour->GetLineWidth());
    // The pour stores the spacing between line centres, while the page shows the gap between the
    // lines: spacing 500 with width 300 shows 200. If either value is the wildcard the gap is
    // unknown and the edit stays empty.
    const bool gapKnown =
        pour->GetLineSpacing() != CopperPour::kMixed && pour->GetLineWidth() != CopperPour::kMixed;
    ShowLength(*this, kGap,
               gapKnown ? pour->GetLineSpacing() - pour->GetLineWidth() : CopperPour::kMixed);
    ShowLength(*this, kBackoff, pour->GetBackoff());
    const uint8_t bits = pour->GetBackoffFromRules();
    CheckButton(kFixedBackoff, false);
    CheckButton(kRulesBackoff, false);
    // Mixed bits leave both backoff radios unchecked.
    if (bits != CopperPour::kMixedBackoffBits) {
        // The rules choice exists only on a signal layer; elsewhere the fixed radio is checked
        // whatever the bits say.
        if (LayerTypeOf(*pour) != PcbLayer::kSignal) {
            EnableItem(kRulesBackoff, false);
            CheckButton(kFixedBackoff, true);
        } else {
            CheckButton(bits != 0 ? kRulesBackoff : kFixedBackoff, true);
        }
    }
    EnableItem(kBackoff, bits == 0);
    // Smoothness counts from 1, so value 1 is the first radio.
    ShowRadio(*this, kFirstSmoothness, kLastSmoothness, 1, pour->GetSmoothness());
    // A vertex count has a meaning only for one selected pour, not for several or for the
    // defaults.
    if (owner->IsForSelection() && owner->GetInfo().multiple == 0) {
        SetItemInt(kVertexCount, pour->GetVertexCount(), false);
        EnableItem(kVertexButton, true);
    } else {
        SetItemText(kVertexCount, "");
        EnableItem(kVertexButton, false);
    }
    // Must stay last: the lines above enable controls such as the repour radio and the vertex
    // button, and this locks them again.
    if (!owner->IsEditable()) {
        ShowOnly(*this,
                 {kKeepFill, kRemoveFill, kRepour, 2443, 2444, 2445, 2446, 2447, kFixedBackoff,
                  kRulesBackoff, 2633, 2634, 2635, kVertexButton},
                 {kLineWidth, kGap, kBackoff, kVertexCount});
    }
    return true;
}

bool Dlg::StylePage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    // The sheet's OK reaches the page as a command; false reports an input that was refused.
    if (id == plat::kIdOk) {
        return Apply();
    }
    // The first radio is type 0, the one without a gap; the others make the gap editable at once.
    if (id == kFirstType) {
        EnableItem(kGap, false);
    } else if (id > kFirstType && id <= kLastType) {
        EnableItem(kGap, true);
    } else if (id == kFixedBackoff || id == kRulesBackoff) {
        // The backoff length can be edited only while the fixed radio is checked.
        EnableItem(kBackoff, IsButtonChecked(kFixedBackoff) != kUnchecked);
    }
    return true;
}

bool Dlg::StylePage::Apply() {
    // Counts up from kKeepFill, so the radio ids and the fill states must run in the same order.
    const int32_t state = RadioValue(*this, kKeepFill, kRepour, CopperPour::kKeepFill);
    pour->SetFillState(state);
    pour->SetPourType(RadioValue(*this, kFirstType, kLastType, 0));
    // Kept before the width is overwritten, for the case where the gap edit is disabled. With
    // spacing 500 and width changed from 300 to 400, the spacing becomes 500 + 400 - 300 = 600 and
    // the gap is still 200.
    const int32_t oldWidth = pour->GetLineWidth();
    // A disabled edit is not read, so the pour keeps its value.
    if (IsItemEnabled(kLineWidth)) {
        int32_t width = 0;
        if (!ReadLength(*this, owner, kLineWidth, 1, kMaxLength, width)) {
            return false;
        }
        pour->SetLineWidth(width);
    }
    if (IsItemEnabled(kGap)) {
        int32_t gap = 0;
        // The low limit lets negative gaps through; the test on the resulting spacing is what
        // bounds them.
        if (!ReadLength(*this, owner, kGap, INT32_MIN + 1, kMaxLength, gap)) {
            return false;
        }
        if (gap == CopperPour::kMixed && GetItemText(kGap).empty()) {
            pour->SetLineSpacing(CopperPour::kMixed);
        } else {
            // Uses the width stored just above, so the width must be read first. The sum is taken
            // in 64 bits so that it cannot overflow before the test. With width 300, gap -100
            // gives 200 and is accepted, while gap -300 gives 0 and is refused.
            const int64_t spacing = int64_t{gap} + pour->GetLineWidth();
            if (spacing < 1 || spacing > kMaxLength) {
                ErrorBox(kButtonsOk, kInvalidLength, owner);
                FocusItem(kGap);
                return false;
            }
            pour->SetLineSpacing(static_cast<int32_t>(spacing));
        }
    } else if (IsItemEnabled(kLineWidth) && owner->IsForSelection() &&
               pour->GetLineSpacing() != CopperPour::kMixed && oldWidth != CopperPour::kMixed &&
               pour->GetLineWidth() != CopperPour::kMixed) {
        // The gap stays what it was.
        pour->SetLineSpacing(pour->GetLineSpacing() + pour->GetLineWidth() - oldWidth);
    }
    if (IsButtonChecked(kRulesBackoff) != kUnchecked) {
        // The backoff length is left as it was when the rules decide.
        pour->SetBackoffFromRules(1);
    } else if (IsButtonChecked(kFixedBackoff) != kUnchecked) {
        pour->SetBackoffFromRules(0);
        if (IsItemEnabled(kBackoff)) {
            int32_t value = 0;
            if (!ReadLength(*this, owner, kBackoff, 0, kMaxLength, value)) {
                return false;
            }
            pour->SetBackoff(value);
        }
    } else {
        // No radio checked means that the pours differ, so both the bits and the length go back as
        // wildcards.
        pour->SetBackoffFromRules(CopperPour::kMixedBackoffBits);
        pour->SetBackoff(CopperPour::kMixed);
    }
    pour->SetSmoothness(RadioValue(*this, kFirstSmoothness, kLastSmoothness, 1));
    return true;
}

// --- the connectivity page ---

Dlg::ConnectivityPage::ConnectivityPage(PcbModifyCuPourDlg* sheet, CopperPour* pour)
    : MorvelPropertyPage(sheet), owner(sheet), pour(pour) {}

bool Dlg::ConnectivityPage::OnInitPage() {
    const int32_t layerType = LayerTypeOf(*pour);
    // A pour whose layer the board does not know gives -1.
    ZASSERT(layerType >= 0);
    ShowRadio(*this, kFirstPadType, kLastPadType, 0, pour->GetThermalType());
    ShowLength(*this, kPadWidth, pour->GetThermalWidth());
    // Type 0 has no use for a width; the wildcard type leaves the edit enabled. The via width
    // below follows the same rule.
    EnableItem(kPadWidth, pour->GetThermalType() != 0);
    ShowRadio(*this, kFirstViaType, kLastViaType, 0, pour->GetViaThermalType());
    ShowLength(*this, kViaWidth, pour->GetViaThermalWidth());
    EnableItem(kViaWidth, pour->GetViaThermalType() != 0);
    ComboReset(kNet);
    // For a selection on a non-signal layer the combo stays empty and disabled, and Apply then
    // leaves the net alone.
    if (owner->IsForSelection() && layerType == PcbLayer::kNonSignal) {
        EnableItem(kNet, false);
    } else if (PcbNetMgr* nets = CurrentPcbNetMgr(); nets != nullptr) {
        // Stays empty for a pour without a net, and then no row is selected.
        std::string own;
        if (pour->GetNetIndex() > 0) {
            Net* net = nets->GetNet(pour->GetNetIndex());
            own = net != nullptr ? net->GetNameString() : std::string();
        }
        for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
            const std::string name = member->GetNameString().substr(0, kMaxNetName);
            int32_t index = -1;
            // A name that cannot be added fails the whole page.
            if (!ComboAddString(kNet, name.c_str(), &index)) {
                return false;
            }
            if (!own.empty() && strcasecmp(name.c_str(), own.c_str()) == 0) {
                ComboSetCurSel(kNet, index);
            }
        }
    }
    // Comes after the fill, because the lines above enable the width edits according to the types.
    if (!owner->IsEditable()) {
        ShowOnly(*this, {2628, 2629, 2630, 2631, 2632, 2633, kNet}, {kPadWidth, kViaWidth});
    }
    return true;
}

bool Dlg::ConnectivityPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk) {
        return Apply();
    }
    if (id >= kFirstPadType && id <= kLastPadType) {
        // The width is editable unless the first radio, type 0, is checked.
        EnableItem(kPadWidth, IsButtonChecked(kFirstPadType) == kUnchecked);
    } else if (id >= kFirstViaType && id <= kLastViaType) {
        EnableItem(kViaWidth, IsButtonChecked(kFirstViaType) == kUnchecked);
    }
    return true;
}

bool Dlg::ConnectivityPage::Apply() {
    const int32_t padType = RadioValue(*this, kFirstPadType, kLastPadType, 0);
    const int32_t viaType = RadioValue(*this, kFirstViaType, kLastViaType, 0);
    // Starts from the stored widths, so a disabled edit writes back the value the pour already
    // has.
    int32_t padWidth = pour->GetThermalWidth();
    int32_t viaWidth = pour->GetViaThermalWidth();
    if (IsItemEnabled(kPadWidth) && !ReadLength(*this, owner, kPadWidth, 1, kMaxLength, padWidth)) {
        return false;
    }
    // Both widths are read before either is stored, so a refused via width leaves the pad thermals
    // unchanged too.
    if (IsItemEnabled(kViaWidth) && !ReadLength(*this, owner, kViaWidth, 1, kMaxLength, viaWidth)) {
        return false;
    }
    // The page has no input for the spokes; they are passed back as they are.
    pour->SetPadThermals(padType, padWidth, pour->GetThermalSpokes());
    pour->SetViaThermals(viaType, viaWidth, pour->GetViaThermalSpokes());
    if (!IsItemEnabled(kNet)) {
        return true;
    }
    const std::string name = GetItemText(kNet).substr(0, 128);
    if (name.empty()) {
        // An emptied combo takes the net away from the pour and from the net page, which uses -1
        // where the pour uses 0.
        if (pour->GetNetIndex() > 0) {
            pour->SetNetIndex(0);
            if (netPage != nullptr) {
                netPage->SetNetByIndex(-1);
            }
        }
        return true;
    }
    const std::string current =
        netPage != nullptr ? netPage->GetNetName().substr(0, 31) : std::string();
    // The name is compared with the net page's, ignoring case; an unchanged net needs no lookup.
    if (strcasecmp(name.c_str(), current.c_str()) == 0) {
        return true;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    Net* net = nets != nullptr ? nets->FindNet(name.c_str()) : nullptr;
    // A name that no net has gives the message, leaves the pour without a net and returns false.
    if (net == nullptr) {
        ErrorBox(kButtonsOk, kUnknownNet, owner);
        pour->SetNetIndex(0);
        return false;
    }
    if (netPage != nullptr) {
        // Keeps the net page on the same net as the pour.
        netPage->SetNetByIndex(net->GetIndex());
    }
    pour->SetNetIndex(net->GetIndex());
    return true;
}

// --- the island removal page ---

Dlg::IslandRemovalPage::IslandRemovalPage(PcbModifyCuPourDlg* sheet, CopperPour* pour)
    : MorvelPropertyPage(sheet), owner(sheet), pour(pour) {}

bool Dlg::IslandRemovalPage::OnInitPage() {
    const uint8_t type = pour->GetIslandRemovalType();
    const bool mixed = type == CopperPour::kMixedRemovalType;
    const auto show = [&](uint32_t id, uint8_t bit) {
        // The type is a set of bits, one for each box; the mixed value shows all three boxes as
        // indeterminate instead.
        SetButtonState(id, mixed ? kIndeterminate : ((type & bit) != 0 ? kChecked : kUnchecked));
    };
    show(kSmall, CopperPour::kRemoveSmall);
    show(kInterior, CopperPour::kRemoveInterior);
    show(kUnconnected, CopperPour::kRemoveUnconnected);
    const double area = pour->GetIslandRemovalArea();
    // The area is shown as a length after dividing by kAreaDivisor: a stored 2540000 becomes the
    // length 1000. The mixed area gives an empty edit.
    SetItemText(kArea, area == CopperPour::kMixedArea
                           ? ""
                           : DialogLengthText(area / kAreaDivisor, true).c_str());
    EnableItem(kArea, (type & CopperPour::kRemoveSmall) != 0);
    CheckButton(kRemoveNow, false);
    // Without a fill there are no islands to remove now.
    EnableItem(kRemoveNow, pour->HasFill());
    if (!owner->IsEditable()) {
        ShowOnly(*this, {kSmall, kInterior, kUnconnected, kRemoveNow}, {kArea});
    }
    return true;
}

bool Dlg::IslandRemovalPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk) {
        return Apply();
    }
    if (id == kSmall) {
        // The area belongs to the removal of small islands, so its edit follows that box.
        EnableItem(kArea, IsButtonChecked(kSmall) != kUnchecked);
    } else if (id == kRemoveNow) {
        // Removing now sets a fill state of its own in Apply, so the style page's three fill
        // radios are locked while the box is checked and released when it is cleared.
        const bool now = IsButtonChecked(kRemoveNow) != kUnchecked;
        if (StylePage* style = owner->GetStylePage(); style != nullptr) {
            for (const uint32_t radio : {StylePage::kKeepFill, StylePage::kRemoveFill,
                                         StylePage::kRepour}) {
                style->EnableItem(radio, !now);
            }
        }
    }
    return true;
}

bool Dlg::IslandRemovalPage::Apply() {
    uint8_t type = 0;
    // When small islands are not to be removed, the stored area is left untouched.
    if (IsButtonChecked(kSmall) != kUnchecked) {
        type |= CopperPour::kRemoveSmall;
        if (IsItemEnabled(kArea)) {
            const std::string text = GetItemText(kArea).substr(0, 128);
            int32_t side = 0;
            // An empty edit stores the mixed area, matching how OnInitPage shows it.
            if (text.empty()) {
                pour->SetIslandRemovalArea(CopperPour::kMixedArea);
            } else if (!ReadDialogLength(text, &side) || side < 0) {
                ErrorBox(kButtonsOk, kInvalidLength, owner);
                FocusItem(kArea);
                return false;
            } else {
                // Reverses the division made for display: length 1000 is stored as 2540000. The
                // divisor is a double, so the product cannot overflow an integer.
                pour->SetIslandRemovalArea(side * kAreaDivisor);
            }
        }
    }
    if (IsButtonChecked(kInterior) != kUnchecked) {
        type |= CopperPour::kRemoveInterior;
    }
    if (IsButtonChecked(kUnconnected) != kUnchecked) {
        type |= CopperPour::kRemoveUnconnected;
    }
    // Stored only after the area has been accepted; a refused area returns above with the old type
    // kept.
    pour->SetIslandRemovalType(type);
    if (IsButtonChecked(kRemoveNow) != kUnchecked) {
        // Replaces the fill state in the pour; with the box unchecked that state is not touched
        // here.
        pour->SetFillState(CopperPour::kRemoveIslandsAgain);
    }
    return true;
}
