// The schematic selection mask dialog: the sixteen kinds' boxes over a copy of the first mask
// block, the block mode radio buttons, none and all, the arc's filter, and OK writing the copy
// back with its macro line.
#define ZASSERT_SOURCE "Sch/SchSelectionMaskDlg"
#include "Sch/dialogs/SchSelectionMaskDlg.h"

#include <memory>
#include <string>

#include "Sch/app/SchEnvironment.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ButtonControl.h"

namespace {

// Edits the selection mask in block_, a copy of the environment's first block taken by the
// constructor. Clicks on the kind boxes, and the none and all buttons, change the copy at once,
// while the block mode is read from its radio buttons only on OK. Apply then writes the whole copy
// back, marks the schematic environment modified and records the macro; Cancel drops the copy. The
// kRows table ties each object kind to its box and filter button and drives showing, reading and
// command lookup alike.
constexpr uint32_t kMacroCommand = 7580;
constexpr uint32_t kMacroMode = 7581;
constexpr uint32_t kMacroKind = 7582;
constexpr uint32_t kArcFilter = 4177;
// Box states.
constexpr int32_t kUnchecked = 0;
constexpr int32_t kChecked = 1;
constexpr int32_t kIndeterminate = 2;
constexpr int32_t kNever = 0;

// Zero is never. An indeterminate box gives the filtered value only on a three-state row; on a
// two-state row any state but unchecked counts as all, so state 2 gives kModeFiltered for an arc
// but kModeAll for a line.
int32_t ValueOfState(int32_t state, bool threeState) {
    if (state == kUnchecked) {
        return kNever;
    }
    return threeState && state == kIndeterminate ? Environment::kModeFiltered
                                                 : Environment::kModeAll;
}

// An empty resource string would leave the macro line without its keyword, so it is asserted
// against.
std::string MacroText(uint32_t id) {
    std::string text = LoadResString(id);
    ZASSERT(!text.empty());
    return text;
}

}  // namespace

// Columns are kind, box, filter button and three-state flag. The kind, not the row's position,
// indexes the block's values, so rows may be reordered. Only arcs and attributes can show the
// filtered value.
const std::array<SchSelectionMaskDlg::KindRow, 16> SchSelectionMaskDlg::kRows = {{
    {ObjKind::kLine, 4470, 4180, false},
    {ObjKind::kArc, 4463, 4177, true},
    {ObjKind::kPoly, 4473, 0, false},
    {ObjKind::kText, 4476, 4184, false},
    {ObjKind::kAttr, 4464, 4399, true},
    {ObjKind::kField, 4468, 0, false},
    {ObjKind::kRefPoint, 4475, 0, false},
    {ObjKind::kSymbol, 4471, 4181, false},
    {ObjKind::kPin, 4472, 4182, false},
    {ObjKind::kInfoPoint, 4467, 0, false},
    {ObjKind::kJunction, 4469, 0, false},
    {ObjKind::kBusEntry, 4466, 0, false},
    {ObjKind::kWire, 4477, 4185, false},
    {ObjKind::kBus, 4465, 0, false},
    {ObjKind::kPort, 4474, 4183, false},
    {ObjKind::kDrawTable, 4478, 0, false},
}};

// Copies every kind and layer, not just the sixteen with a box, so that WriteTo can put back
// unedited values unchanged.
SchSelectionMaskDlg::Block SchSelectionMaskDlg::Block::FromEnvironment(
    const Environment& environment) {
    Block block;
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        block.kinds[kind] = environment.GetBlockMode(kind);
    }
    block.mode = environment.GetBlockMask();
    for (int32_t layer = 0; layer < Environment::kLayerCount; ++layer) {
        block.layers[layer] = environment.GetBlockLayer(layer);
    }
    return block;
}

// Must cover the same fields as FromEnvironment; one read there but not written here would lose
// its edits.
void SchSelectionMaskDlg::Block::WriteTo(Environment& environment) const {
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        environment.SetBlockMode(kind, kinds[kind]);
    }
    environment.SetBlockMask(mode);
    for (int32_t layer = 0; layer < Environment::kLayerCount; ++layer) {
        environment.SetBlockLayer(layer, layers[layer]);
    }
}

SchSelectionMaskDlg::SchSelectionMaskDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {
    if (TheEnvironment == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    block_ = Block::FromEnvironment(*TheEnvironment);
}

// Brings all boxes in line with block_, at start-up and after none or all. On three-state rows the
// filter button is enabled only for the filtered value.
void SchSelectionMaskDlg::ShowKinds() {
    for (const KindRow& row : kRows) {
        const int32_t value = block_.kinds[row.kind];
        if (row.threeState) {
            const int32_t state = value == kNever                      ? kUnchecked
                                  : value == Environment::kModeFiltered ? kIndeterminate
                                                                        : kChecked;
            SetButtonState(row.box, state);
            EnableItem(row.filter, value == Environment::kModeFiltered);
            continue;
        }
        // A two-state box cannot show the filtered value: it is asserted against and then shown as
        // checked, while the copy keeps it until the box is clicked.
        if (value != kNever && value != Environment::kModeAll) {
            ZASSERT_FAILED();
        }
        SetButtonState(row.box, value == kNever ? kUnchecked : kChecked);
    }
}

bool SchSelectionMaskDlg::OnInitControls() {
    ShowKinds();
    switch (block_.mode) {
        case 0: CheckRadioButton(kBlockMode0, kBlockMode0, kBlockMode2); break;
        case 1: CheckRadioButton(kBlockMode1, kBlockMode0, kBlockMode2); break;
        case 2: CheckRadioButton(kBlockMode2, kBlockMode0, kBlockMode2); break;
        // An unknown mode falls back to the first button. As Apply reads the buttons, OK then
        // stores mode 0.
        default:
            ZASSERT_FAILED();
            CheckRadioButton(kBlockMode0, kBlockMode0, kBlockMode2);
            break;
    }
    // The kinds whose filters only an editor offers keep two states, and their filter buttons
    // go away.
    for (const KindRow& row : kRows) {
        // Rows without a filter button, and the arc with its working one, stay as they are.
        if (row.filter == 0 || row.filter == kArcFilter) {
            continue;
        }
        // Replaces a three-state box by a plain check box with the same id, style and text, so
        // that clicking cannot reach the indeterminate state. ShowKinds must have run before,
        // since the check carried over comes from it.
        if (auto* box = GetControlAs<plat::ButtonControl>(row.box);
            !row.threeState && box != nullptr && box->Kind() == plat::ControlKind::ThreeState) {
            // Read before the replacement, after which the old box may no longer be used.
            const int32_t state = box->Check();
            auto plain = std::make_unique<plat::ButtonControl>(plat::ControlKind::CheckBox, row.box,
                                                               box->Style());
            plain->SetText(box->Text());
            if (auto* made = dynamic_cast<plat::ButtonControl*>(
                    ReplaceControl(row.box, std::move(plain)))) {
                made->SetCheck(state);
            }
        }
        EnableItem(row.filter, false);
        ShowItem(row.filter, false);
    }
    return true;
}

// Takes the state the box has when its command arrives, and keeps the filter button enabled only
// while the box is indeterminate.
void SchSelectionMaskDlg::TakeBox(const KindRow& row) {
    const int32_t state = IsButtonChecked(row.box);
    block_.kinds[row.kind] = ValueOfState(state, row.threeState);
    if (row.threeState) {
        EnableItem(row.filter, state == kIndeterminate);
    }
}

// Fills the whole array, so kinds without a box get the value too, and OK writes them back.
void SchSelectionMaskDlg::SetAllKinds(int32_t value) {
    block_.kinds.fill(value);
    ShowKinds();
}

void SchSelectionMaskDlg::RunFilter(uint32_t filterId) {
    if (filterId != kArcFilter) {
        // The other kinds' filters belong to the editor: their buttons are hidden here.
        return;
    }
    // The arc edits the environment's filter arc; the temporary one only opens it.
    MorvelArc arc(1);
    arc.EditProperties(false, nullptr, 1);
}

// Layer 0 keeps its copied value, as the loop starts at 1.
void SchSelectionMaskDlg::Apply() {
    for (int32_t layer = 1; layer < Environment::kLayerCount; ++layer) {
        block_.layers[layer] = 1;
    }
    const int32_t checked = (IsButtonChecked(kBlockMode0) == 1 ? 1 : 0) +
                            (IsButtonChecked(kBlockMode1) == 1 ? 1 : 0) +
                            (IsButtonChecked(kBlockMode2) == 1 ? 1 : 0);
    ZASSERT(checked == 1);
    // Should no button be checked, the mode copied from the environment stays. Should several be,
    // mode 1 wins, then 0, then 2.
    if (IsButtonChecked(kBlockMode1) == 1) {
        block_.mode = 1;
    } else if (IsButtonChecked(kBlockMode0) == 1) {
        block_.mode = 0;
    } else if (IsButtonChecked(kBlockMode2) == 1) {
        block_.mode = 2;
    }
    // Leaving here skips the macro as well, so no line is recorded for a mask that was not stored.
    if (TheEnvironment == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    block_.WriteTo(*TheEnvironment);
    if (SchEnvironment* schematic = TheSchEnvironment()) {
        schematic->SetModified();
    }
    RecordMacro();
}

// Writes the mode, then one parameter for each kind in the block, boxed or not, as kind number,
// space and value: kind 3 set to never gives "3 0". The line must be ended, or the next command
// would run on from it.
void SchSelectionMaskDlg::RecordMacro() const {
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    shell.MacroWriteCommand(MacroText(kMacroCommand));
    shell.MacroWriteParam(MacroText(kMacroMode), std::to_string(block_.mode));
    const std::string kindName = MacroText(kMacroKind);
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        shell.MacroWriteParam(kindName,
                              std::to_string(kind) + " " + std::to_string(block_.kinds[kind]));
    }
    shell.MacroEndLine();
}

bool SchSelectionMaskDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
            // Must come before EndModal, as it reads the radio buttons of the open dialog.
            Apply();
            EndModal(plat::kIdOk);
            return true;
        case plat::kIdCancel: EndModal(plat::kIdCancel); return true;
        case kNone: SetAllKinds(kNever); return true;
        case kAll: SetAllKinds(Environment::kModeAll); return true;
        default: break;
    }
    for (const KindRow& row : kRows) {
        if (id == row.box) {
            TakeBox(row);
            return true;
        }
        // The test against 0 keeps an id of 0 from matching the rows that have no filter button.
        if (row.filter != 0 && id == row.filter) {
            RunFilter(id);
            return true;
        }
    }
    return false;
}

// The result is not needed: on OK the mask has been applied before the dialog ends.
void RunSchSelectionMask(plat::Window* parent) {
    SchSelectionMaskDlg dialog(parent);
    dialog.RunModal();
}
