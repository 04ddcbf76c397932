// The layers page of the board design rules sheet.
#include "Pcb/rulesdialogs/LayerRulesPage.h"

#include <algorithm>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Shows the clearances of the board's signal and plane layers as a read-only table. OnInitPage
// creates the columns first and then the rows, because each row's cells are written by column
// index. The rows come from the current layer manager through FillList, already converted to text
// in the display unit. No value goes back to the design from here: the edit fields and buttons of
// the template are hidden, and OnControlCommand just acknowledges what the sheet and the list
// send.
constexpr uint32_t kFullRowSelect = 32;

struct Column {
    uint32_t header;
    // Fraction of the list's client width. The seven shares add up to 1.00 and each width is cut
    // to whole pixels: a width of 410 gives 82 for 0.20, 57 for 0.14 and 53 for 0.13, 408
    // together, so the columns never exceed the list.
    double share;
};
// The layer name, then the pad-pad, pad-line, line-line, pad-via, via-line and via-via
// clearances.
constexpr Column kColumns[] = {{25115, 0.20}, {25130, 0.13}, {25131, 0.14}, {25132, 0.14},
                               {25133, 0.13}, {25134, 0.13}, {25135, 0.13}};

}  // namespace

LayerRulesPage::LayerRulesPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
}

void LayerRulesPage::AddColumns() {
    const auto* list = ItemAs<plat::ListView>(kList);
    // Existing columns are kept, so a second call does not add them twice.
    if (list == nullptr || list->ColumnCount() > 0) {
        return;
    }
    const int32_t width = list->ClientRect().Width();
    int32_t column = 0;
    for (const Column& c : kColumns) {
        ListViewInsertColumn(kList, column, LoadResString(c.header).c_str(), 0,
                             static_cast<int32_t>(width * c.share), column);
        ++column;
    }
}

bool LayerRulesPage::OnInitPage() {
    AddColumns();
    ListViewAddExStyle(kList, kFullRowSelect);
    FillList();
    // One index serves both arrays, so kLabels must have as many entries as kEdits.
    for (size_t i = 0; i < kEdits.size(); ++i) {
        ShowItem(kEdits[i], false);
        ShowItem(kLabels[i], false);
    }
    for (uint32_t id : kButtons) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

void LayerRulesPage::FillList() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr || GetConfigMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SetItemRedraw(kList, false);
    ListViewDeleteAll(kList);
    int32_t last = 0;
    for (const Layer* layer : layers->GetLayers()) {
        last = std::max(last, static_cast<int32_t>(layer->GetNumber()));
    }
    // Walking by number up to the highest one found gives rows in layer number order, whatever the
    // order of GetLayers.
    for (int32_t number = 1; number <= last; ++number) {
        // Layer numbers need not be consecutive: a board may have layers 1, 2 and 40 only.
        PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr || (!layer->IsSignal() && !layer->IsPlane())) {
            continue;
        }
        const std::string name = layer->GetNameString();
        if (name.empty()) {
            // A layer without a name ends the filling. The rows so far stay, and the break still
            // reaches the call that turns redrawing on again.
            ZASSERT_FAILED();
            break;
        }
        int32_t row = -1;
        if (ListViewInsertItem(kList, name.c_str(), &row, false) == 0) {
            continue;
        }
        // Column 0 holds the name, so cell 1 takes kClearanceIds[0] and cell 6 takes
        // kClearanceIds[5].
        for (int32_t cell = 1; cell <= 6; ++cell) {
            const std::string value = UnitsToCString(
                layer->GetRuleValue(PcbLayer::kClearanceIds[cell - 1]), kUnitDisplay, true);
            ZASSERT(!value.empty());
            if (!value.empty()) {
                ListViewSetItemText(kList, row, cell, value.c_str());
            }
        }
    }
    SetItemRedraw(kList, true);
    if (ListViewGetCount(kList) > 0) {
        ListViewSelectItem(kList, true, 0);
    }
}

bool LayerRulesPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == 0 && code == 1) {
        OnLeavePage();
        return true;
    }
    return id == plat::kIdOk || id == plat::kIdCancel ||
           (id == kList && code == plat::kNotifyListViewItemChanged);
}
