// The layer sets page.
#include "Pcb/layerdialogs/LayerSetPropertyPage.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerSetSource.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/Tool.h"
#include "platform/framework/ControlNotify.h"

namespace {

constexpr int32_t kMaxSetName = 20;

LayerSetSource* currentSets = nullptr;

bool ToolAllows(const PcbLayer& layer) {
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    const int32_t kind = tool != nullptr ? tool->GetKind() : 0;
    const bool signalOnly =
        kind == 17 || kind == 34 || kind == 36 || kind == 37 || kind == 40 || kind == 50;
    return !signalOnly || layer.IsSignal();
}

}  // namespace

LayerSetSource* CurrentLayerSets() {
    return currentSets;
}

LayerSetSource* SetCurrentLayerSets(LayerSetSource* source) {
    LayerSetSource* previous = currentSets;
    currentSets = source;
    return previous;
}

bool LayerSetPropertyPage::OnInitPage() {
    EditLimitText(kSetName, kMaxSetName);
    ListReset(kAllLayers);
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
            const PcbLayer* layer = layers->LayerAtPosition(position);
            ListAddString(kAllLayers, layer != nullptr ? layer->GetNameString().c_str() : "",
                          nullptr);
        }
    }
    ListReset(kSetList);
    for (int32_t row = 0; row < sets_.GetSetCount(); ++row) {
        ListAddString(kSetList, sets_.GetSetName(row).c_str(), nullptr);
    }
    ListSetCurSel(kSetList, sets_.GetCurrentSet());
    ShowCurrentSet();
    for (uint32_t id : {2410u, 2409u, 2407u, 2411u}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    EditSetReadOnly(kSetName, true);
    return true;
}

void LayerSetPropertyPage::ShowCurrentSet() {
    const int32_t row = sets_.GetCurrentSet();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    ListReset(kMemberList);
    ComboReset(kSetCurrentLayer);
    const std::vector<int32_t> members = sets_.GetSetLayers(row);
    const int32_t current = sets_.GetSetCurrentLayer(row);
    for (int32_t number : members) {
        const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(number) : nullptr;
        const std::string name = layer != nullptr ? layer->GetNameString() : std::string();
        ListAddString(kMemberList, name.c_str(), nullptr);
        int32_t index = -1;
        ComboAddString(kSetCurrentLayer, name.c_str(), &index);
        if (number == current) {
            ComboSetCurSel(kSetCurrentLayer, index);
        }
    }
    if (current <= 0) {
        ComboSetCurSel(kSetCurrentLayer, -1);
    }
    ListSelectRange(kAllLayers, false, 0, ListGetCount(kAllLayers) - 1);
    if (layers != nullptr) {
        for (int32_t number : members) {
            const int16_t position = layers->PositionOf(number);
            if (position >= 1) {
                ListSetSel(kAllLayers, true, position - 1);
            }
        }
    }
    SetItemText(kSetName, sets_.GetSetName(row).c_str());
}

bool LayerSetPropertyPage::ApplyCurrentSet() {
    const int32_t row = sets_.GetCurrentSet();
    const int32_t current = sets_.GetSetCurrentLayer(row);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (current <= 0) {
        ErrorBox(kButtonsOk, kMsgNoCurrentLayer, ItemHost());
        FocusItem(kSetList);
        return false;
    }
    PcbLayer* currentLayer = layers != nullptr ? layers->GetPcbLayer(current) : nullptr;
    // A set's current layer that names no layer cannot be applied either.
    if (currentLayer == nullptr || !ToolAllows(*currentLayer)) {
        ErrorBox(kButtonsOk, kMsgToolRefusesLayer, ItemHost());
        return false;
    }
    const std::vector<int32_t> members = sets_.GetSetLayers(row);
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        if (PcbLayer* layer = layers->LayerAtPosition(position)) {
            layer->SetEnabled(std::find(members.begin(), members.end(), layer->GetNumber()) !=
                              members.end());
        }
    }
    currentLayer->SetEnabled(true);
    layers->SetCurrentLayer(current);
    return true;
}

bool LayerSetPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kSetList: {
            const int32_t row = ListGetCaretIndex(kSetList);
            if (row >= 0 && row < sets_.GetSetCount()) {
                sets_.SetCurrentSet(row);
            }
            ShowCurrentSet();
            if (code == plat::kNotifyListDoubleClick && ApplyCurrentSet()) {
                if (MorvelPropertySheet* sheet = GetSheet()) {
                    sheet->EndModal(1);
                }
            }
            return true;
        }
        case kSetCurrentLayer: {
            if (code != plat::kNotifyComboSelChange) {
                return false;
            }
            const int32_t row = sets_.GetCurrentSet();
            const std::vector<int32_t> members = sets_.GetSetLayers(row);
            const int32_t index = ComboGetCurSelIndex(kSetCurrentLayer);
            if (index >= 0 && index < static_cast<int32_t>(members.size())) {
                sets_.SetSetCurrentLayer(row, members[static_cast<size_t>(index)]);
            }
            return true;
        }
        case kApply:
            ApplyCurrentSet();
            return true;
        case 1:
        case 2:
        case kAllLayers:
            return true;
        default:
            return false;
    }
}
