// What the copper pours ask of the board's design rules: clearances and the check of a
// thermal spoke against its neighbours. The rule-check manager installs the real checker;
// until then the stand-in answers as if there were no rules: the pour's own backoff as every
// clearance, no layer clearance, and no violation.
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;
class Line;
class CopperPour;

class PourRuleChecker {
public:
    virtual ~PourRuleChecker() = default;
    // The larger of the layer's two clearance rule values; 0 without rules.
    virtual int32_t GetLayerClearance(int32_t layer);
    // The clearance between the pour and the object on the layer.
    virtual int32_t GetClearance(const CopperPour& pour, const DrawObj& object, int32_t layer);
    // The design's largest clearance.
    virtual int32_t GetLargestClearance(const CopperPour& pour);
    // Checks the spoke line against its neighbours on the layer (the pad's net passed
    // along); appends the net index of every object it violates the rules with.
    virtual void CheckSpoke(const Line& spoke, int32_t layer, int32_t padNet,
                            std::vector<int32_t>& violatingNets) {}
};

// Install (not owned); null goes back to the stand-in. Answers the previous one.
PourRuleChecker* SetPourRuleChecker(PourRuleChecker* checker);
PourRuleChecker& GetPourRuleChecker();
