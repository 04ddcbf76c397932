// The layer order dialog.
#include "Pcb/layerdialogs/LayerOrderDlg.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

// Lets the user reorder layer names, with the list control itself holding the working order.
// names_ fills the list at the start and takes the order back only on OK, so leaving by Cancel
// keeps the names as they were given. A move or a restore reads all the rows, works out the new
// order and refills the list, after which the selection has to be set again and the buttons
// brought up to date.
LayerOrderDlg::LayerOrderDlg(const std::vector<std::string>& names, plat::Window* parent)
    : ADialog(kTemplateId, parent), names_(names) {}

bool LayerOrderDlg::OnInitControls() {
    for (const std::string& name : names_) {
        ZASSERT(!name.empty());
    }
    Refill(names_);
    // Selected before UpdateButtons, which derives the button states from the caret.
    ListSetCurSel(kList, 0);
    UpdateButtons();
    return true;
}

std::vector<std::string> LayerOrderDlg::Rows() const {
    std::vector<std::string> rows;
    for (int32_t row = 0; row < ListGetCount(kList); ++row) {
        std::string text;
        ListGetTextString(kList, row, text);
        rows.push_back(text);
    }
    return rows;
}

void LayerOrderDlg::Refill(const std::vector<std::string>& rows) {
    // Redrawing is off while the rows are replaced, so the list does not repaint for each one.
    SetItemRedraw(kList, false);
    ListReset(kList);
    for (const std::string& row : rows) {
        ListAddString(kList, row.c_str(), nullptr);
    }
    SetItemRedraw(kList, true);
}

// With three rows, caret 0 allows only down, caret 1 both, and caret 2 only up because 3 == 2 + 1.
// A caret of -1 disables both moves.
void LayerOrderDlg::UpdateButtons() {
    const int32_t count = ListGetCount(kList);
    const int32_t caret = ListGetCaretIndex(kList);
    EnableItem(kMoveUp, caret > 0);
    EnableItem(kMoveDown, caret >= 0 && count != caret + 1);
    EnableItem(kRestore, count > 1);
}

// first is the upper of the two neighbouring rows, so it must have a row below it. The refill
// drops the selection, which the caller restores.
void LayerOrderDlg::Swap(int32_t first) {
    std::vector<std::string> rows = Rows();
    if (first < 0 || first + 1 >= static_cast<int32_t>(rows.size())) {
        ZASSERT_FAILED();
        return;
    }
    std::swap(rows[static_cast<size_t>(first)], rows[static_cast<size_t>(first) + 1]);
    Refill(rows);
}

// Walks the board's layers by ascending number and keeps the names that are in the list, so the
// order comes from the board and the list serves only as a filter.
void LayerOrderDlg::Restore() {
    const std::vector<std::string> rows = Rows();
    std::vector<std::string> ordered;
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
            const PcbLayer* layer = layers->GetPcbLayer(number);
            if (layer != nullptr &&
                std::find(rows.begin(), rows.end(), layer->GetNameString()) != rows.end()) {
                ordered.push_back(layer->GetNameString());
            }
        }
    }
    Refill(ordered);
    ListSetCurSel(kList, 0);
}

bool LayerOrderDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // Read before any refill, because the moves need the old position to work out the new
    // selection.
    const int32_t caret = ListGetCaretIndex(kList);
    switch (id) {
        case 1:
            // The rows are copied while the list still exists, before the dialog ends.
            names_ = Rows();
            EndModal(1);
            return true;
        case 2:
            EndModal(0);
            return true;
        case kList:
            if (code == plat::kNotifyListSelChange) {
                UpdateButtons();
            }
            return true;
        case kMoveUp:
            if (caret < 1) {
                ZASSERT_FAILED();
                return true;
            }
            // Moving up from caret 2 swaps rows 1 and 2 and selects 1; moving down from 2 swaps 2
            // and 3 and selects 3. The selection thus follows the moved name.
            Swap(caret - 1);
            ListSetCurSel(kList, caret - 1);
            changed_ = true;
            UpdateButtons();
            return true;
        case kMoveDown:
            if (caret < 0 || caret + 1 >= ListGetCount(kList)) {
                ZASSERT_FAILED();
                return true;
            }
            Swap(caret);
            ListSetCurSel(kList, caret + 1);
            changed_ = true;
            UpdateButtons();
            return true;
        case kRestore:
            Restore();
            changed_ = true;
            UpdateButtons();
            return true;
        default:
            return false;
    }
}
