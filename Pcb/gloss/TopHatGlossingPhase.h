// The Top Hat phase: a bump where the trace leaves its line, runs along a crown and comes
// back is flattened by a chord across its base, parallel to the crown.
#pragma once

#include <string>

#include "Pcb/gloss/GlossingPhase.h"
#include "cmn/geometry/AppPoint.h"

class TopHatGlossingPhase : public GlossingPhase {
public:
    static TopHatGlossingPhase* Instance();
    std::string GetName() const override { return "Top Hat"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

    // Both turns go the same way and are each 45 or 90 degrees.
    static bool IsTopHat(const Line& a, const Line& b, const Line& c);

protected:
    bool GlossTriple(GlossingChain& chain, Line* a, Line* b, Line* c) override;
    const char* SourceName() const override { return "Pcb/TopHatGlossingPhase"; }

private:
    // The base of the hat from a's first end point to c's second one.
    bool IdealChord(const Line& a, const Line& b, const Line& c, AppPoint& start,
                    AppPoint& end) const;
};
