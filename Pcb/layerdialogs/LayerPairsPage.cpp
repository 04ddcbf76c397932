// The layer pairs page.
#include "Pcb/layerdialogs/LayerPairsPage.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/optiondialogs/ListColumns.h"
#include "cmn/optiondialogs/TitleTipListCtrl.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows the board's layers with their pair partners and lets the user pair or unpair the selected
// ones. The layer manager holds the pairs; the list is only a view of it, and selected rows are
// turned back into layers by the name in their first column. A selection change recomputes which
// buttons are enabled. A pair or unpair command checks the selection again, changes the manager,
// then refills the list, marks the design modified and updates the buttons.
constexpr uint32_t kLayerHeader = 21653;
constexpr uint32_t kPartnerHeader = 21654;

// Null counts as no user layer, so callers can pass a failed lookup straight in.
bool IsUserLayer(const PcbLayer* layer) {
    return layer != nullptr && layer->GetNumber() >= PcbLayerMgr::kFixedLayerCount;
}

}  // namespace

LayerPairsPage::LayerPairsPage(PcbLayerMgr* layers, MorvelPropertySheet* sheet)
    : MorvelPropertyPage(sheet), layers_(layers) {
    ZASSERT(layers_ != nullptr);
}

bool LayerPairsPage::OnInitPage() {
    // The control is attached only when the list is not already of this type, so running the
    // initialisation again does not attach a second one.
    if (plat::Dialog* page = ItemHost();
        page != nullptr && dynamic_cast<TitleTipListCtrl*>(page->GetControl(kPairList)) == nullptr) {
        TitleTipListCtrl::Attach(*page, kPairList);
    }
    // The page's window is made anew each time it is shown: a list without columns is new.
    if (NeedsColumns(Item(kPairList))) {
        const plat::Control* list = Item(kPairList);
        // Each column gets half the client width; without a list control the width is 0.
        const int32_t width = list != nullptr ? list->ClientRect().Width() : 0;
        ListViewInsertColumn(kPairList, 0, LoadResString(kLayerHeader).c_str(), 0, width / 2, 0);
        ListViewInsertColumn(kPairList, 1, LoadResString(kPartnerHeader).c_str(), 0, width / 2, 1);
    }
    FillList();
    UpdateButtons();
    return true;
}

// Goes by position, not by layer number, so the rows follow the order of the positions, and empty
// positions add no row.
void LayerPairsPage::FillList() {
    SetItemRedraw(kPairList, false);
    ListViewDeleteAll(kPairList);
    if (layers_ != nullptr) {
        for (int32_t position = 1; position <= layers_->GetMaxPosition(); ++position) {
            const PcbLayer* layer = layers_->LayerAtPosition(position);
            if (layer == nullptr) {
                continue;
            }
            int32_t row = -1;
            ListViewInsertItem(kPairList, layer->GetNameString().c_str(), &row, false);
            const int32_t partner = layers_->GetMirrorLayer(layer->GetNumber());
            // A layer that is its own mirror has no partner, so its second column stays blank.
            if (partner == layer->GetNumber() || row < 0) {
                continue;
            }
            const PcbLayer* other = layers_->GetPcbLayer(partner);
            ZASSERT(other != nullptr);
            if (other != nullptr) {
                ListViewSetItemText(kPairList, row, 1, other->GetNameString().c_str());
            }
        }
    }
    SetItemRedraw(kPairList, true);
    // The refill loses the old selection; the first row is selected in its place.
    ListViewSelectItem(kPairList, true, 0);
}

// Returns one entry per selected row, null where no layer has the row's name, so the size still
// tells how many rows are selected. Callers have to check the entries for null.
std::vector<PcbLayer*> LayerPairsPage::SelectedLayers() const {
    std::vector<PcbLayer*> selected;
    const int32_t count = ListViewGetSelCount(kPairList);
    if (count <= 0 || layers_ == nullptr) {
        return selected;
    }
    std::vector<int32_t> rows(static_cast<size_t>(count));
    const int32_t got = ListViewGetSelItems(kPairList, count, rows.data());
    // Cuts the buffer to the rows actually delivered, and to none when the call reports a negative
    // count.
    rows.resize(static_cast<size_t>(got > 0 ? got : 0));
    for (int32_t row : rows) {
        PcbLayer* layer = layers_->FindByName(ListViewGetItemText(kPairList, row, 0));
        ZASSERT(layer != nullptr);
        selected.push_back(layer);
    }
    return selected;
}

// One user layer enables unpairing, whether or not it has a partner. Two user layers enable
// unpairing if they are each other's partners, else pairing if their types agree: a signal and a
// plane layer enable neither. Any other selection disables both buttons.
void LayerPairsPage::UpdateButtons() {
    const std::vector<PcbLayer*> selected = SelectedLayers();
    bool pair = false;
    bool unpair = false;
    if (selected.size() == 1) {
        unpair = IsUserLayer(selected[0]);
    } else if (selected.size() == 2 && IsUserLayer(selected[0]) && IsUserLayer(selected[1])) {
        // layers_ is not null here, as SelectedLayers returns nothing without it.
        if (layers_->GetMirrorLayer(selected[0]->GetNumber()) == selected[1]->GetNumber()) {
            unpair = true;
        } else {
            pair = selected[0]->GetType() == selected[1]->GetType();
        }
    }
    EnableItem(kPair, pair);
    EnableItem(kUnpair, unpair);
}

// The buttons come last, because FillList moves the selection to the first row and their state has
// to match that.
void LayerPairsPage::Changed() {
    FillList();
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->SetModified();
    }
    UpdateButtons();
}

bool LayerPairsPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kPairList:
            if (code == plat::kNotifyListViewItemChanged) {
                UpdateButtons();
            }
            return true;
        // Ids 1 and 2 count as handled and do nothing on this page.
        case 1:
        case 2:
            return true;
        case kPair: {
            const std::vector<PcbLayer*> selected = SelectedLayers();
            // The enable rule keeps other selections away from the button.
            if (selected.size() != 2 || !IsUserLayer(selected[0]) || selected[1] == nullptr ||
                selected[0]->GetType() != selected[1]->GetType()) {
                ZASSERT_FAILED();
                return true;
            }
            layers_->SetLayerPair(selected[0]->GetNumber(), selected[1]->GetNumber());
            Changed();
            return true;
        }
        case kUnpair: {
            const std::vector<PcbLayer*> selected = SelectedLayers();
            if (selected.empty()) {
                return true;
            }
            if (!IsUserLayer(selected[0])) {
                ZASSERT_FAILED();
                return true;
            }
            // Only the first layer is passed on. With two rows selected, the button is enabled
            // only if they are partners, so either one names the pair.
            layers_->UnpairLayer(selected[0]->GetNumber());
            Changed();
            return true;
        }
        default:
            return false;
    }
}
