// The copper pours' clearances from the current board's rules manager.
#include "Pcb/rules/PcbPourRuleChecker.h"

#include <algorithm>

#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/DrcViolation.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Answers the pour filler's clearance questions from the current design's rules manager, which is
// looked up afresh on each call. BoardRules gives null when there is no design or its manager is
// of another type; the clearance queries then use the base class's answer, and CheckSpoke returns
// without adding a net.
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

void PcbPourRuleChecker::CheckSpoke(const Line& spoke, int32_t layer, int32_t padNet,
                                    std::vector<int32_t>& violatingNets) {
    DrcMgr* drc = CurrentDrcMgr();
    PcbRulesMgr* rules = BoardRules();
    if (drc == nullptr || rules == nullptr) {
        return;
    }
    AppPoint from;
    AppPoint to;
    spoke.GetEndPoints(from, to);
    // The check runs on a temporary line with the spoke's end points and width, so the layer can
    // be set without touching the spoke. Its bounds must be updated before the region is grown
    // from them.
    std::unique_ptr<Line> probe(
        Line::LineFromPoints(from, to, spoke.GetWidth(), Line::kPenContinuous));
    probe->SetLayer(static_cast<int16_t>(layer));
    probe->UpdateBounds();
    const AppRect region =
        DrcMgr::GrownRect(probe->GetBounds(), std::max(0, rules->GetMaxClearance()));
    drc->SetCheckRegion(region.left, region.bottom, region.right, region.top);
    MorvelSList records;
    drc->CheckOnLayer(probe.get(), layer, padNet, records, nullptr);
    for (MorvelSList::Node* node = records.GetHead(); node != nullptr; node = node->next) {
        const auto* record = static_cast<const DrcViolation*>(node->item);
        // Nets are appended without removing duplicates, and a record may lack a second object.
        // They must be read before FreeViolations releases the records.
        if (record->second != nullptr) {
            violatingNets.push_back(record->second->GetNetIndex());
        }
    }
    DrcMgr::FreeViolations(records);
}
