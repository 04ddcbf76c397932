// The board's rules pages.
#include "Pcb/rulesdialogs/PcbNetRulesPg.h"

#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Gives the board's net, class and class pair pages their shared behaviour through two helpers,
// one for tab stops and one for the largest clearance. Each page overrides the same hooks and
// forwards to them, so a change in a helper reaches the three pages together.
constexpr int32_t kRulesTabStops[] = {0, 10, 60, 100};

void SetLayerRuleTabs(RulesPage& page) {
    page.ListSetTabStops(RulesPage::kLayerRulesList, 4, kRulesTabStops);
}

void RecomputeMaxClearance() {
    // Without a design or its rules manager there is no clearance to bring up to date, and the
    // call does nothing.
    if (CurrentDesign != nullptr && CurrentDesign->rulesMgr != nullptr) {
        CurrentDesign->rulesMgr->RecomputeMaxClearance();
    }
}

}  // namespace

void PcbNetRulesPage::InitLayerRulesList() {
    SetLayerRuleTabs(*this);
}

void PcbNetRulesPage::OnRulesChanged() {
    RecomputeMaxClearance();
}

bool PcbNetRulesPage::RunItemEditor() {
    GetRulesDialogHooks().RunModifyNet(GetSheet());
    return true;
}

void PcbNetClassRulesPage::InitLayerRulesList() {
    SetLayerRuleTabs(*this);
}

void PcbNetClassRulesPage::OnRulesChanged() {
    RecomputeMaxClearance();
}

bool PcbNetClassRulesPage::RunItemEditor() {
    // The dialog lives on the stack, and RunModal returns only once it has ended; its result is
    // not used.
    PcbNetClassDlg dialog(nullptr, 1, PcbNetClassDlg::kBoardTemplateId);
    dialog.RunModal();
    return true;
}

void PcbClassToClassRulesPage::InitLayerRulesList() {
    SetLayerRuleTabs(*this);
}

void PcbClassToClassRulesPage::OnRulesChanged() {
    RecomputeMaxClearance();
}
