// The layer sets page.
#include "Pcb/layerdialogs/LayerSetPropertyPage.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows the current board's layer sets and applies one of them to the board. Choosing a row makes
// that set current in the layer manager at once, and ShowCurrentSet then redraws the member list,
// the combo and the highlights from the manager. Applying goes through ApplyCurrentSet, from the
// button or by a double click, which also closes the sheet on success. The page keeps no copy of
// the sets and asks for the manager again in each method, so a board without one gives empty
// lists.
constexpr int32_t kMaxSetName = 20;

}  // namespace

LayerSetPropertyPage::LayerSetPropertyPage(MorvelPropertySheet* sheet)
    : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
}

// The manager hands out 16-bit numbers; they are widened here so callers can compare them with the
// 32-bit layer numbers used elsewhere.
std::vector<int32_t> LayerSetPropertyPage::Members(const PcbLayerMgr& layers) const {
    std::vector<int16_t> stored;
    layers.GetLayerSetLayers(layers.GetCurrentSet(), stored);
    return std::vector<int32_t>(stored.begin(), stored.end());
}

bool LayerSetPropertyPage::OnInitPage() {
    EditLimitText(kSetName, kMaxSetName);
    ListReset(kAllLayers);
    ListReset(kSetList);
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        for (const std::string& name : layers->GetLayerNamesInOrder()) {
            ListAddString(kAllLayers, name.c_str(), nullptr);
        }
        for (int32_t row = 0; row < layers->GetLayerSetCount(); ++row) {
            ListAddString(kSetList, layers->GetSetName(row).c_str(), nullptr);
        }
        ListSetCurSel(kSetList, layers->GetCurrentSet());
    }
    // Runs without a layer manager too, in which case it just leaves the member list and the combo
    // empty.
    ShowCurrentSet();
    for (uint32_t id : {2410u, 2409u, 2407u, 2411u}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    EditSetReadOnly(kSetName, true);
    return true;
}

void LayerSetPropertyPage::ShowCurrentSet() {
    ListReset(kMemberList);
    ComboReset(kSetCurrentLayer);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    const int32_t row = layers->GetCurrentSet();
    const std::vector<int32_t> members = Members(*layers);
    const int32_t current = layers->GetSetCurrentLayer(row);
    for (int32_t number : members) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        // A member number that names no layer still gets a row with an empty name. The combo
        // handler passes the combo index to GetSetLayer, so leaving a member out would shift the
        // members after it.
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
    // The highlights of the set shown before must go first, because the loop below only adds to
    // the selection.
    ListSelectRange(kAllLayers, false, 0, ListGetCount(kAllLayers) - 1);
    for (int32_t number : members) {
        const int32_t position = layers->PositionOf(number);
        // Positions count from 1 and rows from 0, so position 3 is row 2. This needs the list
        // filled in position order; a member with a position below 1 has no row and is passed
        // over.
        if (position >= 1) {
            ListSetSel(kAllLayers, true, position - 1);
        }
    }
    SetItemText(kSetName, layers->GetSetName(row).c_str());
}

// The checks come before the first SetEnabled, so a refused set leaves the enabled state of the
// board's layers as it was.
bool LayerSetPropertyPage::ApplyCurrentSet() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const int32_t current = layers->GetSetCurrentLayer(layers->GetCurrentSet());
    if (current <= 0) {
        ErrorBox(kButtonsOk, kMsgNoCurrentLayer, ItemHost());
        FocusItem(kSetList);
        return false;
    }
    PcbLayer* currentLayer = layers->GetPcbLayer(current);
    // A set's current layer that names no layer cannot be applied either.
    if (currentLayer == nullptr || !layers->IsLayerAllowedForTool(current)) {
        ErrorBox(kButtonsOk, kMsgToolRefusesLayer, ItemHost());
        return false;
    }
    const std::vector<int32_t> members = Members(*layers);
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        if (PcbLayer* layer = layers->LayerAtPosition(position)) {
            layer->SetEnabled(std::find(members.begin(), members.end(), layer->GetNumber()) !=
                              members.end());
        }
    }
    // The set's current layer need not be among its members. The loop would then have disabled it,
    // so it is enabled again before it becomes current.
    currentLayer->SetEnabled(true);
    layers->SetCurrentLayer(current);
    return true;
}

bool LayerSetPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    switch (id) {
        case kSetList: {
            const int32_t row = ListGetCaretIndex(kSetList);
            if (layers != nullptr && row >= 0 && row < layers->GetLayerSetCount()) {
                // Must come before ShowCurrentSet, which reads the current set back from the
                // manager.
                layers->SetCurrentSet(row);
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
            if (code != plat::kNotifyComboSelChange || layers == nullptr) {
                return false;
            }
            const int32_t index = ComboGetCurSelIndex(kSetCurrentLayer);
            // With nothing chosen in the combo the index is negative, the layer becomes -1, and
            // the set keeps the current layer it had.
            const int32_t layer =
                index >= 0 ? layers->GetSetLayer(layers->GetCurrentSet(), index) : -1;
            if (layer > 0) {
                layers->SetSetCurrentLayer(layers->GetCurrentSet(), layer);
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
