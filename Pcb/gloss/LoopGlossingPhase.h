// The Loop phase: a segment that runs back over the one before it along the same line is
// folded away, leaving one segment to where the trace ends, or none when it returns to its
// start.
#pragma once

#include <string>

#include "Pcb/gloss/GlossingPhase.h"

class LoopGlossingPhase : public GlossingPhase {
public:
    static LoopGlossingPhase* Instance();
    std::string GetName() const override { return "Loop"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

protected:
    bool GlossPair(GlossingChain& chain, Line* a, Line* b) override;
    const char* SourceName() const override { return "Pcb/LoopGlossingPhase"; }
};
