// The Collinear phase: two consecutive segments of one width that continue each other along
// one line become one segment. The engine runs it after every other phase's change.
#pragma once

#include <string>

#include "Pcb/gloss/GlossingPhase.h"

class CollinearTraceGlossingPhase : public GlossingPhase {
public:
    static CollinearTraceGlossingPhase* Instance();
    std::string GetName() const override { return "Collinear"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

protected:
    bool GlossPair(GlossingChain& chain, Line* a, Line* b) override;
    const char* SourceName() const override { return "Pcb/CollinearTraceGlossingPhase"; }
};
