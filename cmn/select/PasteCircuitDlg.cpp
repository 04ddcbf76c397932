// The paste circuit dialog: its settings, the previews and the controls' commands.
#define ZASSERT_SOURCE "cmn/PasteCircuitDlg"

#include "cmn/select/PasteCircuitDlg.h"

#include <algorithm>
#include <cstdio>

#include "cmn/dialogs/ACheckListBox.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/MessageBox.h"

namespace {

// The samples the previews rename.
constexpr const char* kNetSample = "Clk";
constexpr const char* kRefDesSample = "R";
constexpr const char* kSampleNumber = "100";
// The same number as kSampleNumber, once for arithmetic and once as text; the two must stay equal.
constexpr int32_t kSampleValue = 100;
// Name kinds of the affixes: designators and nets.
constexpr int32_t kRefDesNameKind = 0;
constexpr int32_t kNetNameKind = 4;
// Stored affixes are read into this many bytes.
constexpr int32_t kAffixBuffer = 5;
constexpr int32_t kPasteIndeterminate = 2;

// Builds one sample name. With affix "_A" and text "Clk", position 1 gives "_AClk100", 2 gives
// "Clk_A100" and 3 gives "Clk100_A". With an empty affix the number goes up instead, giving
// "Clk101".
std::string Affixed(const std::string& affix, const char* text, int32_t position) {
    if (affix.empty()) {
        return std::string(text) + std::to_string(kSampleValue + 1);
    }
    switch (position) {
        case 1:
            return affix + text + kSampleNumber;
        case 2:
            return text + affix + kSampleNumber;
        default:
            return text + std::string(kSampleNumber) + affix;
    }
}

// A stored position: 1 stays, 2 and 3 read as 2; anything else keeps the default.
void ReadPosition(IniFile& settings, uint32_t key, int32_t& position) {
    int32_t stored = 0;
    // Without a stored entry the position keeps its value.
    if (!settings.GetIntById(key, stored)) {
        return;
    }
    if (stored == 1) {
        position = 1;
    } else if (stored == 2 || stored == 3) {
        position = 2;
    }
}

void ReadFlag(IniFile& settings, uint32_t key, bool& flag) {
    int32_t stored = 0;
    if (settings.GetIntById(key, stored)) {
        // Any stored number but 0 counts as on; an absent entry changes nothing.
        flag = stored != 0;
    }
}

void ReadAffix(IniFile& settings, uint32_t key, std::string& affix) {
    char buffer[kAffixBuffer] = {};
    // An absent or empty entry keeps the present affix, so an empty one that was stored does not
    // replace a default.
    if (settings.GetStringById(key, buffer, kAffixBuffer, "") > 0 && buffer[0] != '\0') {
        affix = buffer;
    }
}

uint32_t PositionButton(uint32_t first, int32_t position) {
    ZASSERT(position >= 1 && position <= 3);
    // Relies on the three buttons having consecutive ids in position order: position 2 gives the
    // first id plus 1. The clamp keeps a value out of range within the group after the assertion.
    return first + static_cast<uint32_t>(std::clamp(position, 1, 3) - 1);
}

}  // namespace

PasteCircuitDlg::PasteCircuitDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

PasteCircuitDlg::~PasteCircuitDlg() = default;

// Each value is replaced only by a usable stored one, so the members must hold their defaults
// before the call.
void PasteCircuitDlg::ReadSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    IniFile& settings = *TheIniFile;
    ReadFlag(settings, kUseRefDesAffixKey, useRefDesAffix);
    ReadAffix(settings, kRefDesAffixKey, refDesAffix);
    ReadPosition(settings, kRefDesPositionKey, refDesAffixPosition);
    ReadFlag(settings, kUseNetAffixKey, useNetAffix);
    ReadAffix(settings, kNetAffixKey, netAffix);
    ReadPosition(settings, kNetPositionKey, netAffixPosition);
    int32_t mode = 0;
    // Only modes 1 to 4 have a radio button; a stored 0 or 5 keeps the present mode.
    if (settings.GetIntById(kMergeModeKey, mode) && mode >= 1 && mode <= 4) {
        netMergeMode = mode;
    }
    ReadFlag(settings, kFirstGroupKey, firstGroupChecked);
    ReadFlag(settings, kSecondGroupKey, secondGroupChecked);
    ReadFlag(settings, kUseRefDesStepKey, useRefDesStep);
    // The affix and the step are never both on: the affix stays.
    if (useRefDesStep && useRefDesAffix) {
        useRefDesStep = false;
    }
    int32_t step = 0;
    // A step below 1 is ignored, since it would not lead to higher numbers.
    if (settings.GetIntById(kRefDesStepKey, step) && step > 0) {
        refDesStep = step;
    }
}

void PasteCircuitDlg::WriteSettings() const {
    // OnControlCommand and ReadSettings both keep the affix and the step from being on together;
    // this checks that rule before the pair is stored.
    ZASSERT(!(useRefDesAffix && useRefDesStep));
    if (TheIniFile == nullptr) {
        return;
    }
    IniFile& settings = *TheIniFile;
    settings.WriteIntById(kUseRefDesAffixKey, useRefDesAffix ? 1 : 0);
    settings.WriteStringById(kRefDesAffixKey, refDesAffix.c_str());
    settings.WriteIntById(kRefDesPositionKey, refDesAffixPosition);
    settings.WriteIntById(kUseNetAffixKey, useNetAffix ? 1 : 0);
    settings.WriteStringById(kNetAffixKey, netAffix.c_str());
    settings.WriteIntById(kNetPositionKey, netAffixPosition);
    settings.WriteIntById(kMergeModeKey, netMergeMode);
    settings.WriteIntById(kFirstGroupKey, firstGroupChecked ? 1 : 0);
    settings.WriteIntById(kSecondGroupKey, secondGroupChecked ? 1 : 0);
    settings.WriteIntById(kUseRefDesStepKey, useRefDesStep ? 1 : 0);
    settings.WriteIntById(kRefDesStepKey, refDesStep);
}

std::string PasteCircuitDlg::NetPreview() const {
    return Affixed(netAffix, kNetSample, netAffixPosition);
}

// With the affix on, one changed name is shown, otherwise three numbered ones. Step 10 gives R110,
// R120 and R130; with the step off too, the step is 1 and the names are R101, R102 and R103.
std::string PasteCircuitDlg::RefDesPreview() const {
    if (useRefDesAffix) {
        return Affixed(refDesAffix, kRefDesSample, refDesAffixPosition);
    }
    const int32_t step = useRefDesStep ? refDesStep : 1;
    char text[64];
    std::snprintf(text, sizeof text, "R%d\nR%d\nR%d", kSampleValue + step, kSampleValue + 2 * step,
                  kSampleValue + 3 * step);
    return text;
}

// Takes the affix from the edit control before building the preview, so the control must already
// hold its text; called earlier, it would overwrite the member with whatever the control contains.
void PasteCircuitDlg::ShowNetPreview() {
    netAffix = GetItemText(kNetAffix);
    SetItemText(kNetPreview, NetPreview().c_str());
}

void PasteCircuitDlg::ShowRefDesPreview() {
    SetItemText(kRefDesPreview, RefDesPreview().c_str());
}

void PasteCircuitDlg::EnableRefDesControls() {
    // The affix edit and its position buttons have consecutive ids, so the loop covers them as one
    // range. The step field follows its own flag.
    for (uint32_t id = kRefDesAffix; id <= kRefDesEnd; ++id) {
        EnableItem(id, useRefDesAffix);
    }
    EnableItem(kRefDesStep, useRefDesStep);
}

// Sets the check of every row belonging to the group. The rows are found by their exact text, so
// the list must be filled first; a name without a row raises the assertion and the remaining names
// are still handled.
void PasteCircuitDlg::CheckGroup(const std::vector<std::string>& group, bool check) {
    if (names_ == nullptr) {
        return;
    }
    for (const std::string& name : group) {
        int32_t row = -1;
        if (!ListFindExact(kNames, -1, name.c_str(), &row) || row < 0) {
            ZASSERT_FAILED();
            continue;
        }
        names_->SetCheck(row, check ? 1 : 0);
    }
}

// Derives the group's box from its rows. Of two names, both checked gives 1, none gives 0 and one
// of them gives the third state. Names without a row count for neither side, and an empty group
// leaves the box untouched.
void PasteCircuitDlg::ShowGroupState(uint32_t box, const std::vector<std::string>& group) {
    if (names_ == nullptr || group.empty()) {
        return;
    }
    bool anyChecked = false;
    bool anyClear = false;
    for (const std::string& name : group) {
        int32_t row = -1;
        if (ListFindExact(kNames, -1, name.c_str(), &row) && row >= 0) {
            (names_->GetCheck(row) != 0 ? anyChecked : anyClear) = true;
        }
    }
    const int32_t state = anyChecked && anyClear && group.size() > 1 ? kPasteIndeterminate
                          : anyChecked                               ? 1
                                                                     : 0;
    SetButtonState(box, state);
}

bool PasteCircuitDlg::OnInitControls() {
    // Comes first, because everything below shows the members it fills.
    ReadSettings();
    EditLimitText(kNetAffix, kMaxAffix);
    EditLimitText(kRefDesAffix, kMaxAffix);
    names_ = ACheckListBox::Attach(*this, kNames);
    // Redrawing is held back while the names are added, so the list does not repaint for each one.
    SetItemRedraw(kNames, false);
    for (const std::string& name : allNames_) {
        ListAddString(kNames, name.c_str(), nullptr);
    }
    SetItemRedraw(kNames, true);
    CheckButton(kUseNetAffix, useNetAffix);
    CheckButton(kUseRefDesAffix, useRefDesAffix);
    CheckButton(kUseRefDesStep, useRefDesStep);
    CheckRadioButton(PositionButton(kNetFront, netAffixPosition), kNetFront, kNetEnd);
    CheckRadioButton(PositionButton(kRefDesFront, refDesAffixPosition), kRefDesFront, kRefDesEnd);
    SetItemText(kNetAffix, netAffix.c_str());
    SetItemText(kRefDesAffix, refDesAffix.c_str());
    SetItemInt(kRefDesStep, refDesStep, false);
    // Must follow the filling of the affix field above, as it reads the affix back from there.
    ShowNetPreview();
    ShowRefDesPreview();
    EnableRefDesControls();
    ZASSERT(netMergeMode >= 1 && netMergeMode <= 4);
    // The merge buttons have consecutive ids in mode order: mode 3 is kMergeOverwrite plus 2.
    CheckRadioButton(kMergeOverwrite + static_cast<uint32_t>(std::clamp(netMergeMode, 1, 4) - 1),
                     kMergeOverwrite, kMergeNone);
    SetButtonState(kFirstGroup, firstGroupChecked ? 1 : 0);
    SetButtonState(kSecondGroup, secondGroupChecked ? 1 : 0);
    // Needs the list filled and names_ attached; the stored group flags then decide the checks of
    // the rows.
    CheckGroup(firstGroup_, firstGroupChecked);
    CheckGroup(secondGroup_, secondGroupChecked);
    for (uint32_t id = kNetAffix; id <= kNetEnd; ++id) {
        EnableItem(id, useNetAffix);
    }
    // In schematic mode only the first group is offered, under a caption of its own.
    if (schematicMode) {
        EnableItem(kSecondGroup, false);
        ShowItem(kSecondGroup, false);
        SetItemTextById(kFirstGroup, kSchematicGroupText);
    }
    return true;
}

// Accepts the typed affix if it is empty or valid for the name kind. Otherwise the edit goes back
// to the last accepted text and the member stays unchanged, so the member never takes a refused
// text.
void PasteCircuitDlg::OnAffixChanged(uint32_t edit, int32_t nameKind, std::string& affix) {
    const std::string text = GetItemText(edit);
    if (!text.empty() && !IsValidName(nameKind, text.c_str())) {
        plat::Beep();
        SetItemText(edit, affix.c_str());
        return;
    }
    affix = text;
}

bool PasteCircuitDlg::OnOk() {
    // Settings are written only on this path, so leaving the dialog another way does not store the
    // choices.
    WriteSettings();
    std::vector<std::string> kept;
    const int32_t count = ListGetCount(kNames);
    for (int32_t row = 0; row < count; ++row) {
        if (names_ != nullptr && names_->GetCheck(row) != 0) {
            std::string name;
            // The name is read from the row itself, so the result does not depend on the list
            // having the order of allNames_.
            ListGetTextString(kNames, row, name);
            kept.push_back(name);
        }
    }
    // After OK the list of names holds just the checked ones: from A, B and C with B cleared, A
    // and C remain. This must happen before the dialog ends, so the result is ready for the
    // caller.
    allNames_ = kept;
    EndModal(plat::kIdOk);
    return true;
}

bool PasteCircuitDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kUseNetAffix:
            useNetAffix = IsButtonChecked(kUseNetAffix) != 0;
            for (uint32_t item = kNetAffix; item <= kNetEnd; ++item) {
                EnableItem(item, useNetAffix);
            }
            return true;
        case kNetAffix:
            // The edit sends other notifications too; only a change of its text matters, and the
            // rest are declined.
            if (code != plat::kNotifyEditChange) {
                return false;
            }
            OnAffixChanged(kNetAffix, kNetNameKind, netAffix);
            ShowNetPreview();
            return true;
        case kNetFront:
        case kNetBetween:
        case kNetEnd:
            // Turns the consecutive button ids into positions 1 to 3, the reverse of
            // PositionButton.
            netAffixPosition = static_cast<int32_t>(id - kNetFront) + 1;
            ShowNetPreview();
            return true;
        case kFirstGroup:
            // The click flips the remembered flag, not the state the box shows. If the flag is on
            // and the box is in its third state because one row was cleared, the click turns the
            // flag off and clears the whole group.
            firstGroupChecked = !firstGroupChecked;
            SetButtonState(kFirstGroup, firstGroupChecked ? 1 : 0);
            CheckGroup(firstGroup_, firstGroupChecked);
            return true;
        case kSecondGroup:
            secondGroupChecked = !secondGroupChecked;
            SetButtonState(kSecondGroup, secondGroupChecked ? 1 : 0);
            CheckGroup(secondGroup_, secondGroupChecked);
            return true;
        case kUseRefDesAffix:
            useRefDesAffix = IsButtonChecked(kUseRefDesAffix) != 0;
            // Turning the affix on turns the step off, in the member and on its button alike.
            // Turning it off does not bring the step back, so both may be off.
            if (useRefDesAffix) {
                useRefDesStep = false;
                CheckButton(kUseRefDesStep, false);
            }
            EnableRefDesControls();
            ShowRefDesPreview();
            return true;
        case kUseRefDesStep:
            useRefDesStep = IsButtonChecked(kUseRefDesStep) != 0;
            // The counterpart of the affix case: the step switches the affix off, and
            // EnableRefDesControls then disables the affix fields.
            if (useRefDesStep) {
                useRefDesAffix = false;
                CheckButton(kUseRefDesAffix, false);
            }
            EnableRefDesControls();
            ShowRefDesPreview();
            return true;
        case kRefDesAffix:
            if (code != plat::kNotifyEditChange) {
                return false;
            }
            OnAffixChanged(kRefDesAffix, kRefDesNameKind, refDesAffix);
            ShowRefDesPreview();
            return true;
        case kRefDesFront:
        case kRefDesBetween:
        case kRefDesEnd:
            refDesAffixPosition = static_cast<int32_t>(id - kRefDesFront) + 1;
            ShowRefDesPreview();
            return true;
        case kRefDesStep: {
            if (code != plat::kNotifyEditChange) {
                return false;
            }
            bool read = false;
            const int32_t step = GetItemInt(kRefDesStep, &read, true);
            // Unreadable text or a number below 1 becomes 1 at once, in the member and in the
            // field, and the focus returns there; clearing the field therefore shows 1 again.
            if (!read || step < 1) {
                refDesStep = 1;
                SetItemInt(kRefDesStep, 1, false);
                FocusItem(kRefDesStep);
            } else {
                refDesStep = step;
            }
            ShowRefDesPreview();
            return true;
        }
        case plat::kIdOk:
            return OnOk();
        default:
            // The merge buttons are handled as an id range, and the offset plus 1 is the mode. Any
            // other id is declined.
            if (id >= kMergeOverwrite && id <= kMergeNone) {
                netMergeMode = static_cast<int32_t>(id - kMergeOverwrite) + 1;
                return true;
            }
            return false;
    }
}

// Brings the group boxes in line after a row was checked or cleared. Only the boxes change;
// firstGroupChecked and secondGroupChecked keep the value of the last click on a box, and that is
// what gets stored.
void PasteCircuitDlg::OnCheckChange(uint32_t id) {
    if (id != kNames) {
        return;
    }
    ShowGroupState(kFirstGroup, firstGroup_);
    ShowGroupState(kSecondGroup, secondGroup_);
}
