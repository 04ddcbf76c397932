// The copper pours' clearances from the board's design rules: the pair clearance of the pour
// and an obstacle on a layer, the design's largest clearance, and a signal layer's clearance
// for a new pour's backoff. The check of a thermal spoke comes with the rule checks.
#pragma once

#include <cstdint>

#include "Pcb/pours/PourRuleChecker.h"

class PcbPourRuleChecker : public PourRuleChecker {
public:
    // The larger of the layer's pad-to-line and line-to-line rules: a pour's copper is line
    // copper, so these are the two it keeps from pads and from lines.
    int32_t GetLayerClearance(int32_t layer) override;
    int32_t GetClearance(const CopperPour& pour, const DrawObj& object, int32_t layer) override;
    int32_t GetLargestClearance(const CopperPour& pour) override;
};
