// The copper pours' clearances from the current board's rules manager.
#include "Pcb/rules/PcbPourRuleChecker.h"

#include <algorithm>

#include "Pcb/pours/CopperPour.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"

namespace {

PcbRulesMgr* BoardRules() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbRulesMgr*>(CurrentDesign->rulesMgr)
                                    : nullptr;
}

}  // namespace

int32_t PcbPourRuleChecker::GetLayerClearance(int32_t layer) {
    PcbRulesMgr* rules = BoardRules();
    if (rules == nullptr || layer < 1) {
        return PourRuleChecker::GetLayerClearance(layer);
    }
    int32_t largest = 0;
    for (const int32_t rule : {PcbRulesMgr::kPadToLine, PcbRulesMgr::kLineToLine}) {
        int32_t value = 0;
        if (rules->GetLayerRule(rule, layer, value, PcbRulesMgr::kTypeDisplayUnit)) {
            largest = std::max(largest, value);
        }
    }
    return largest;
}

int32_t PcbPourRuleChecker::GetClearance(const CopperPour& pour, const DrawObj& object,
                                         int32_t layer) {
    PcbRulesMgr* rules = BoardRules();
    return rules != nullptr ? rules->GetClearance(&pour, &object, layer)
                            : PourRuleChecker::GetClearance(pour, object, layer);
}

int32_t PcbPourRuleChecker::GetLargestClearance(const CopperPour& pour) {
    PcbRulesMgr* rules = BoardRules();
    return rules != nullptr ? rules->GetMaxClearance() : PourRuleChecker::GetLargestClearance(pour);
}
