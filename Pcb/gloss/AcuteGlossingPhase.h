// The Acute phase: a trace that turns back by 135 degrees, leaving a 45-degree angle, is cut
// by a chord perpendicular to its horizontal or vertical leg.
#pragma once

#include <string>

#include "Pcb/gloss/CornerGlossingPhase.h"

class AcuteGlossingPhase : public CornerGlossingPhase {
public:
    static AcuteGlossingPhase* Instance();
    std::string GetName() const override { return "Acute"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

protected:
    bool IdealChord(const Line& a, const Line& b, AppPoint& start, AppPoint& end) override;
    const char* SourceName() const override { return "Pcb/AcuteGlossingPhase"; }
};
