// The board's net class dialog.
#include "Pcb/rulesdialogs/PcbNetClassDlg.h"

#include "cmn/database/Design.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"

namespace {

// Adapts the shared net class dialog to the board by preparing its two rule lists and filling the
// per-layer one. The shared dialog drives the work through the overridden methods, and each of
// them asks ChosenClass afresh, so no choice is stored here. With no class chosen the per-layer
// list is empty and disabled.
constexpr int32_t kRuleListExtent = 3030;
constexpr int32_t kTabStops[] = {0, 10};

}  // namespace

std::vector<uint32_t> PcbNetClassDlg::InertControls() const {
    return {4728, kNameEdit, 1178, 1180, 1184, 1181, 1179, 1183, 1746, 1747, 1988};
}

bool PcbNetClassDlg::OnInitControls() {
    ListSetHorizontalExtent(kRulesList, kRuleListExtent);
    ListSetHorizontalExtent(kLayerRulesList, kRuleListExtent);
    ListSetTabStops(kLayerRulesList, 2, kTabStops);
    return NetClassDlg::OnInitControls();
}

void PcbNetClassDlg::UpdateControls(uint32_t changedId) {
    // The shared update runs first, so the two settings below have the last word on their
    // controls.
    NetClassDlg::UpdateControls(changedId);
    const bool chosen = ChosenClass() != nullptr;
    EnableItem(kFreeNets, chosen);
    EnableItem(kLayerRulesList, chosen);
}

void PcbNetClassDlg::FillLayerRulesList() {
    // Emptied before the null test, so the lines of the class chosen before do not remain when
    // there are no rules to show.
    ListReset(kLayerRulesList);
    const LayerRulesMgr* rules = ClassLayerRules(ChosenClass());
    if (rules == nullptr) {
        return;
    }
    SetItemRedraw(kLayerRulesList, false);
    for (const std::string& line : RulesPg::LayerRuleLines(*rules)) {
        ListAddString(kLayerRulesList, line.c_str(), nullptr);
    }
    SetItemRedraw(kLayerRulesList, true);
}

void PcbNetClassDlg::OnClose(bool ok) {
    if (ok && CurrentDesign != nullptr) {
        CurrentDesign->FlushObservers();
    }
    BeginWaitCursor();
    EndWaitCursor();
    if (CurrentDesign != nullptr) {
        CurrentDesign->MarkChanged();
    }
    EndModal(1);
}
