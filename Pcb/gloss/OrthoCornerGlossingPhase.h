// The Ortho Corner phase: a right-angle corner is chamfered by a 45-degree chord that first
// spans the whole shorter leg.
#pragma once

#include <string>

#include "Pcb/gloss/CornerGlossingPhase.h"

class OrthoCornerGlossingPhase : public CornerGlossingPhase {
public:
    static OrthoCornerGlossingPhase* Instance();
    std::string GetName() const override { return "Ortho Corner"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

protected:
    bool IdealChord(const Line& a, const Line& b, AppPoint& start, AppPoint& end) override;
    const char* SourceName() const override { return "Pcb/OrthoCornerGlossingPhase"; }
};
