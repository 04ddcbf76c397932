// The display configuration dialog: its lists, the controls of one configuration, and add,
// modify and delete on the working copy.
#define ZASSERT_SOURCE "Pcb/DrillSymConfigDlg"
#include "Pcb/drill/DrillSymConfigDlg.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyDlg.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/dialogs/APaletteCtrl.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Edits a working copy of the board's display configurations, which is taken when the dialog is
// built and handed back only on OK. Selecting a name loads that configuration into the controls;
// Add and Modify read the controls into a new configuration and store it under the typed name.
// After each change to the copy the name list is refilled and the buttons are set again from the
// typed name. The layer list has a parallel list of layer numbers, and its selection is kept as
// one unbroken range that stands for the span.
plat::Colour Highlight() {
    return TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightRgb() : 0;
}

// Ignores case and compares by multibyte character, so names that differ only in case count as the
// same configuration.
bool SameName(const std::string& a, const std::string& b) {
    return DbcsCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

DrillSymbolDisplayConfigDlg::DrillSymbolDisplayConfigDlg(plat::Window* parent)
    : ADialog(kTemplate, parent) {
    // Without a manager the dialog still opens, with an empty list.
    if (DrillSymMgr* mgr = CurrentDrillSymMgr()) {
        mgr->CopyConfigsTo(working_);
    } else {
        ZASSERT_FAILED();
    }
}

DrillSymbolDisplayConfigDlg::~DrillSymbolDisplayConfigDlg() = default;

void DrillSymbolDisplayConfigDlg::SetColour(plat::Colour colour) {
    if (palette_ != nullptr) {
        palette_->SetColor(0, colour);
        // Cleared because the colour came from the program and not from a choice by the user.
        palette_->modified = false;
    }
}

plat::Colour DrillSymbolDisplayConfigDlg::GetColour() const {
    // The highlight colour is the answer when the palette could not be attached.
    plat::Colour colour = Highlight();
    if (palette_ != nullptr) {
        palette_->GetColors(&colour);
    }
    return colour;
}

bool DrillSymbolDisplayConfigDlg::OnInitControls() {
    palette_ = std::make_unique<APaletteCtrl>(false);
    const plat::Colour start = Highlight();
    if (!palette_->AttachToDialog(&start, kColour, this)) {
        palette_.reset();
    }
    // The lists must be filled before ShowSelected: it takes the name from the selected line and
    // finds the span's layers by their lines in the layer list.
    FillConfigs(working_.empty() ? std::string() : working_.begin()->first);
    FillLayers();
    EditLimitText(kName, DrillSymbolDisplayConfig::kMaxName);
    ShowSelected();
    UpdateButtons();
    return true;
}

// The lines are added in the map's order, so the running count is the line number of the name.
// With an empty name, or one not in the map, no line is selected here.
void DrillSymbolDisplayConfigDlg::FillConfigs(const std::string& select) {
    ListReset(kConfigs);
    int32_t line = 0;
    for (const auto& [name, config] : working_) {
        ListAddString(kConfigs, name.c_str(), nullptr);
        if (!select.empty() && SameName(name, select)) {
            ListSetCurSel(kConfigs, line);
        }
        ++line;
    }
}

// Line n of the list is entry n of layerNumbers_, so the two are cleared and filled together.
// Positions without a layer and non-signal layers are skipped, which is why a line number cannot
// stand in for a position or a layer number.
void DrillSymbolDisplayConfigDlg::FillLayers() {
    ListReset(kLayers);
    layerNumbers_.clear();
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer != nullptr && !layer->IsNonSignal()) {
            ListAddString(kLayers, layer->GetNameString().c_str(), nullptr);
            layerNumbers_.push_back(static_cast<int16_t>(layer->GetNumber()));
        }
    }
}

std::string DrillSymbolDisplayConfigDlg::SelectedConfigName() const {
    return ListHasSelection(kConfigs) ? ListGetCaretTextString(kConfigs) : std::string();
}

int32_t DrillSymbolDisplayConfigDlg::LineOfLayer(int16_t number) const {
    for (size_t line = 0; line < layerNumbers_.size(); ++line) {
        if (layerNumbers_[line] == number) {
            return static_cast<int32_t>(line);
        }
    }
    return -1;
}

// Clears the whole selection and then selects one range, which is remembered for OnLayerSelection.
// An empty list is left alone, since clamping needs an upper bound of at least 0.
void DrillSymbolDisplayConfigDlg::SelectLayerRange(int32_t first, int32_t last) {
    const int32_t count = ListGetCount(kLayers);
    if (count == 0) {
        return;
    }
    ListSelectRange(kLayers, false, 0, count - 1);
    first = std::clamp(first, 0, count - 1);
    // The lower bound is the clamped first line, so the range cannot turn round: with 4 lines, 2
    // to 9 becomes 2 to 3, and 3 to 1 becomes 3 alone.
    last = std::clamp(last, first, count - 1);
    ListSelectRange(kLayers, true, first, last);
    rangeFirst_ = first;
    rangeLast_ = last;
}

// A null configuration shows the defaults under the default name, as when nothing is selected.
void DrillSymbolDisplayConfigDlg::ShowConfig(const DrillSymbolDisplayConfig* config) {
    const DrillSymbolDisplayConfig defaults(kDefaultName);
    const DrillSymbolDisplayConfig& shown = config != nullptr ? *config : defaults;
    SetItemText(kName, shown.GetName().c_str());
    SetItemText(kSize, UnitsToCString(shown.GetSize(), kUnitDisplay, true).c_str());
    // The filter value is added to the first button's id, so the three ids must be consecutive and
    // in the order of the filter constants. Clamping keeps a stray value, such as one set through
    // SetPlatingFilter, from reaching another control.
    CheckRadioButton(kPlatedOnly + static_cast<uint32_t>(std::clamp(shown.GetPlatingFilter(), 0, 2)),
                     kPlatedOnly, kBothPlatings);
    CheckRadioButton(kPadsOnly + static_cast<uint32_t>(std::clamp(shown.GetObjectFilter(), 0, 2)),
                     kPadsOnly, kBothObjects);
    SetColour(shown.GetColour());
    const int32_t count = ListGetCount(kLayers);
    // Without a span every layer is shown selected, but the list is disabled because the selection
    // has no meaning then.
    if (!shown.HasSpan()) {
        CheckRadioButton(kAllLayers, kAllLayers, kLayerRange);
        SelectLayerRange(0, count - 1);
        EnableItem(kLayers, false);
        return;
    }
    // A span may name one layer only (the other below 1, or gone from the stack): the range
    // shows what there is of it.
    int32_t first = LineOfLayer(shown.GetStartLayer());
    int32_t last = LineOfLayer(shown.GetEndLayer());
    if (first < 0 && last < 0) {
        first = 0;
        last = count - 1;
    } else if (first < 0 || last < 0) {
        first = last = std::max(first, last);
    }
    // Ordered by line, so a span stored from bottom to top still shows as a range.
    SelectLayerRange(std::min(first, last), std::max(first, last));
    CheckRadioButton(kLayerRange, kAllLayers, kLayerRange);
    EnableItem(kLayers, true);
}

void DrillSymbolDisplayConfigDlg::ShowSelected() {
    const std::string name = SelectedConfigName();
    const auto it = working_.find(name);
    ShowConfig(!name.empty() && it != working_.end() ? it->second.get() : nullptr);
}

// The typed name decides, not the selected line: a name in the map allows Modify and Delete, a new
// one allows Add, and an empty one allows none. The layer list is usable only while the layer
// range button is checked.
void DrillSymbolDisplayConfigDlg::UpdateButtons() {
    EnableItem(kLayers, IsButtonChecked(kLayerRange) == 1);
    EnableItem(kAdd, false);
    EnableItem(kModify, false);
    EnableItem(kDelete, false);
    const std::string name = GetItemText(kName);
    if (name.empty()) {
        return;
    }
    const bool exists = working_.count(name) != 0;
    EnableItem(kModify, exists);
    EnableItem(kDelete, exists);
    EnableItem(kAdd, !exists);
}

// Gives nothing when the name is empty or the size is unreadable or not above 0, so the callers
// leave the map alone. The size text is read in the configured display unit.
std::optional<DrillSymbolDisplayConfig> DrillSymbolDisplayConfigDlg::ReadControls() const {
    const std::string name = GetItemText(kName);
    int32_t size = 0;
    const std::string sizeText = GetItemText(kSize);
    if (name.empty() || !TextToUnits(sizeText.c_str(), &size, ConfiguredDisplayUnit()) ||
        size <= 0) {
        return std::nullopt;
    }
    DrillSymbolDisplayConfig config(name.c_str());
    config.SetSize(size);
    config.SetPlatingFilter(IsButtonChecked(kPlatedOnly) == 1      ? 0
                            : IsButtonChecked(kNonPlatedOnly) == 1 ? 1
                                                                   : 2);
    config.SetObjectFilter(IsButtonChecked(kPadsOnly) == 1   ? 0
                           : IsButtonChecked(kViasOnly) == 1 ? 1
                                                             : 2);
    config.SetColour(GetColour());
    int32_t selected[1000];
    const int32_t n = ListGetSelItems(kLayers, 1000, selected);
    // Only the first and last selected lines count, which is enough because the selection is kept
    // unbroken. With all layers checked the span stays at kNoLayer, although the disabled list
    // still has its lines selected.
    if (IsButtonChecked(kLayerRange) == 1 && n > 0) {
        const auto numberOf = [&](int32_t line) -> int16_t {
            if (line < 0 || line >= static_cast<int32_t>(layerNumbers_.size())) {
                ZASSERT_FAILED();
                return DrillSymbolDisplayConfig::kNoLayer;
            }
            return layerNumbers_[static_cast<size_t>(line)];
        };
        config.SetSpan(numberOf(selected[0]), numberOf(selected[n - 1]));
    }
    return config;
}

void DrillSymbolDisplayConfigDlg::Add() {
    changed_ = true;
    std::optional<DrillSymbolDisplayConfig> config = ReadControls();
    if (!config || working_.count(config->GetName()) != 0) {
        return;
    }
    // This name is reserved, in any case of letters, so a configuration may not take it; the beep
    // is the only sign of the refusal.
    if (ResStrCompareNoCase(DrillSymMgr::kNoConfigName, config->GetName().c_str()) == 0) {
        ErrorBeep();
        return;
    }
    const std::string name = config->GetName();
    working_.emplace(name, std::make_unique<DrillSymbolDisplayConfig>(*config));
    FillConfigs(name);
    UpdateButtons();
}

// Replaces one entry with what the controls hold. With A selected and B typed, an existing B is
// replaced and A stays; if there is no B, A is removed and its place taken by B.
void DrillSymbolDisplayConfigDlg::Modify() {
    std::optional<DrillSymbolDisplayConfig> config = ReadControls();
    if (!config) {
        return;
    }
    std::string replaced = SelectedConfigName();
    if (replaced.empty()) {
        ZASSERT_FAILED();
        return;
    }
    const std::string typed = config->GetName();
    if (!SameName(typed, replaced) && working_.count(typed) != 0) {
        replaced = working_.find(typed)->first;
    }
    // The old entry goes first, so that a name whose letters changed only in case is stored with
    // its new spelling.
    working_.erase(replaced);
    working_.emplace(typed, std::make_unique<DrillSymbolDisplayConfig>(*config));
    changed_ = true;
    FillConfigs(typed);
    UpdateButtons();
}

void DrillSymbolDisplayConfigDlg::Delete() {
    const std::string name = GetItemText(kName);
    // The typed name is deleted, which need not be the selected one.
    const auto it = working_.find(name);
    if (it == working_.end()) {
        ZASSERT_FAILED();
        return;
    }
    // The selection and its line are taken before the erase, because refilling the list resets
    // both.
    const std::string previous = SelectedConfigName();
    const int32_t position = ListGetCaretIndex(kConfigs);
    working_.erase(it);
    changed_ = true;
    if (!previous.empty() && working_.count(previous) != 0) {
        FillConfigs(previous);
    } else {
        FillConfigs(std::string());
        const int32_t count = ListGetCount(kConfigs);
        if (count > 0) {
            ListSetCurSel(kConfigs, std::clamp(position, 0, count - 1));
        }
    }
    // The controls still show the deleted configuration, so they are loaded from the new
    // selection, or with the defaults when the list is empty.
    ShowSelected();
    UpdateButtons();
}

void DrillSymbolDisplayConfigDlg::OnLayerSelection() {
    int32_t selected[1000];
    const int32_t n = ListGetSelItems(kLayers, 1000, selected);
    if (n > 0) {
        SelectLayerRange(selected[0], selected[n - 1]);
    } else if (rangeFirst_ >= 0) {
        SelectLayerRange(rangeFirst_, rangeLast_);
    } else {
        SelectLayerRange(0, ListGetCount(kLayers) - 1);
    }
}

bool DrillSymbolDisplayConfigDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kConfigs:
            if (code == plat::kNotifyListSelChange) {
                ShowSelected();
                UpdateButtons();
            }
            return true;
        case kName:
            if (code == plat::kNotifyEditChange) {
                int32_t line = -1;
                const std::string name = GetItemText(kName);
                // Typing the name of a listed configuration moves the selection to it, so that
                // Modify replaces that entry. The other controls are not reloaded here, which
                // keeps values the user has already entered.
                if (!name.empty() && ListFindExact(kConfigs, -1, name.c_str(), &line) &&
                    line >= 0) {
                    ListSetCurSel(kConfigs, line);
                }
                UpdateButtons();
            }
            return true;
        case kLayers:
            if (code == plat::kNotifyListSelChange) {
                OnLayerSelection();
            }
            return true;
        case kLayerRange:
            // With nothing selected ReadControls would store no span despite the checked button,
            // so the whole stack is taken as the starting range.
            if (ListGetSelCount(kLayers) == 0) {
                SelectLayerRange(0, ListGetCount(kLayers) - 1);
            }
            UpdateButtons();
            return true;
        case kAllLayers:
            UpdateButtons();
            return true;
        case kAssignSymbols: {
            AttachDrillSymDlg symbols(this);
            symbols.RunModal();
            return true;
        }
        case kAdd:
            Add();
            return true;
        case kModify:
            Modify();
            return true;
        case kDelete:
            Delete();
            return true;
        case plat::kIdOk:
            if (DrillSymMgr* mgr = CurrentDrillSymMgr()) {
                mgr->AssignConfigs(working_);
                // The working copy is handed over in either case, but the design is marked as
                // modified only after an edit, so that OK alone does not ask for a save.
                if (changed_ && CurrentDesign != nullptr) {
                    CurrentDesign->SetModified();
                }
            }
            EndModal(1);
            return true;
        case plat::kIdCancel:
            EndModal(1);
            return true;
        default:
            return false;
    }
}
