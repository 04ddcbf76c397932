// The copper pours' clearances from the board's design rules: the pair clearance of the pour
// and an obstacle on a layer, the design's largest clearance, a signal layer's clearance for a
// new pour's backoff, and the check of a thermal spoke against its neighbours.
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
    // The design rule checker's neighbour search on the layer, over the spoke's bounds grown
    // by the largest clearance (which becomes the check region).
    void CheckSpoke(const Line& spoke, int32_t layer, int32_t padNet,
                    std::vector<int32_t>& violatingNets) override;
};
