// The drill symbol page of the layers property sheet.
#define ZASSERT_SOURCE "Pcb/DrillSymbolConfigPage"
#include "Pcb/drill/DrillSymbolConfigPage.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSymConfigDlg.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Keeps three controls in step: a list of the non-signal layers, a combo of configuration names
// and the apply button. layers_ runs parallel to the list, so a selected line becomes a layer
// number and then a layer through SelectedLayers. ShowSelection turns the configurations of the
// selected layers into one combo entry, and Apply writes the chosen entry back to those layers.
// Combo entry 0 stands for no configuration, which a layer stores as an empty name. The combo must
// be filled before ShowSelection runs, because that looks its name up there.
constexpr int32_t kMaxLines = 1000;

}  // namespace

DrillSymbolConfigPage::DrillSymbolConfigPage(MorvelPropertySheet* sheet)
    : MorvelPropertyPage(sheet) {}

DrillSymbolConfigPage::~DrillSymbolConfigPage() = default;

bool DrillSymbolConfigPage::OnInitPage() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    ListReset(kLayers);
    layers_.clear();
    int32_t currentLine = 0;
    const PcbLayer* current = layers->GetCurrentPcbLayer();
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr || !layer->IsNonSignal()) {
            continue;
        }
        // When the current layer is a signal layer, no line matches and currentLine stays 0, so
        // the first line is selected.
        if (layer == current) {
            currentLine = static_cast<int32_t>(layers_.size());
        }
        // The list line and the layers_ element are added together; SelectedLayers uses the line
        // number as the index into layers_.
        ListAddString(kLayers, layer->GetNameString().c_str(), nullptr);
        layers_.push_back(layer->GetNumber());
    }
    FillConfigs();
    if (!layers_.empty()) {
        ListSetSel(kLayers, true, currentLine);
    }
    ShowSelection();
    return true;
}

// Gives the layers in the order the list reports its lines. A line outside layers_ or a number
// that no longer has a layer is left out, so the result can be shorter than the selection, or
// empty.
std::vector<PcbLayer*> DrillSymbolConfigPage::SelectedLayers() const {
    std::vector<PcbLayer*> out;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return out;
    }
    int32_t lines[kMaxLines];
    const int32_t n = ListGetSelItems(kLayers, kMaxLines, lines);
    for (int32_t i = 0; i < n; ++i) {
        if (lines[i] < 0 || lines[i] >= static_cast<int32_t>(layers_.size())) {
            continue;
        }
        if (PcbLayer* layer = layers->GetPcbLayer(layers_[static_cast<size_t>(lines[i])])) {
            out.push_back(layer);
        }
    }
    return out;
}

void DrillSymbolConfigPage::FillConfigs() {
    ComboReset(kConfigs);
    if (DrillSymMgr* mgr = CurrentDrillSymMgr()) {
        DrillConfigMap configs;
        mgr->CopyConfigsTo(configs);
        for (const auto& [name, config] : configs) {
            ComboAddString(kConfigs, name.c_str(), nullptr);
        }
    }
    // Goes in after the sorted names so that it ends up at index 0, the index Apply reads as none.
    // The reset drops the combo's selection, so callers run ShowSelection afterwards.
    ComboInsertString(kConfigs, 0, AString::LoadResString(DrillSymMgr::kNoConfigName).c_str(),
                      nullptr);
}

void DrillSymbolConfigPage::ShowSelection() {
    const std::vector<PcbLayer*> selected = SelectedLayers();
    std::string name;
    if (!selected.empty()) {
        name = selected.front()->GetDrillSymConfig();
        // Layers without a configuration store an empty name; the combo shows the text of entry 0
        // instead.
        if (name.empty()) {
            name = AString::LoadResString(DrillSymMgr::kNoConfigName);
        }
        for (const PcbLayer* layer : selected) {
            const std::string& other = layer->GetDrillSymConfig();
            // An empty name is compared with the stored name of the first layer, as name may
            // already hold the text of entry 0. With "A" and "a" the layers agree; with "A" and an
            // empty name they differ and the combo shows nothing.
            const bool same = other.empty() ? selected.front()->GetDrillSymConfig().empty()
                                            : StrCompareNoCase(other.c_str(), name.c_str()) == 0;
            if (!same) {
                name.clear();
                break;
            }
        }
    }
    int32_t index = -1;
    // An empty name here means that no layer is selected or that the selected layers disagree.
    if (name.empty() || !ComboSelectExact(kConfigs, -1, name.c_str(), &index)) {
        ComboSetCurSel(kConfigs, -1);
    }
    // The combo now shows what the layers already hold, so there is nothing to apply until the
    // user picks another entry.
    EnableItem(kApply, false);
}

void DrillSymbolConfigPage::Apply() {
    const int32_t entry = ComboGetCurSelIndex(kConfigs);
    if (entry < 0) {
        return;
    }
    const std::string name = entry == 0 ? std::string() : ComboGetCurSelText(kConfigs);
    for (PcbLayer* layer : SelectedLayers()) {
        layer->SetDrillSymConfig(name);
    }
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->SetModified();
    }
    EnableItem(kApply, false);
}

bool DrillSymbolConfigPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kLayers:
            if (code == plat::kNotifyListSelChange) {
                ShowSelection();
            }
            return true;
        case kConfigs:
            if (code == plat::kNotifyComboSelChange) {
                EnableItem(kApply, true);
            }
            return true;
        case kApply:
            Apply();
            return true;
        case kEditConfigs: {
            DrillSymbolDisplayConfigDlg dialog(GetSheet());
            dialog.RunModal();
            // The names may have changed while the dialog ran, so the combo is rebuilt however it
            // was closed, and the selection is then looked up again in the new entries.
            FillConfigs();
            ShowSelection();
            return true;
        }
        default:
            return MorvelPropertyPage::OnControlCommand(id, code, extra);
    }
}
