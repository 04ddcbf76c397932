// The Loop phase: removes a trace that doubles back over itself.
#include "Pcb/gloss/LoopGlossingPhase.h"

#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "gen/GenStr.h"

// Folds a trace's double-back into at most one segment. Run calls Begin before it walks the chain,
// and GlossPair tests a pair and hands the swap to PhaseSegments. One static instance serves all
// callers.
LoopGlossingPhase* LoopGlossingPhase::Instance() {
    static LoopGlossingPhase instance;
    return &instance;
}

bool LoopGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/, PcbDesign* runDesign,
                            GlossingChain& chain) {
    Begin(runEngine, runDesign);
    return WalkPairs(chain, false);
}

bool LoopGlossingPhase::GlossPair(GlossingChain& chain, Line* pa, Line* pb) {
    if (pa == nullptr || pb == nullptr) {
        return false;
    }
    Line& a = *pa;
    Line& b = *pb;
    if (a.GetWidth() != b.GetWidth()) {
        return false;
    }
    const Abstract45Line shapeA(a.StartPoint(), a.EndPoint());
    const Abstract45Line shapeB(b.StartPoint(), b.EndPoint());
    // Two segments that merely meet end to end along one line are a straight run, so they are left
    // alone.
    if (!shapeA.OverlapsCollinear(shapeB) || shapeA.AbutsCollinear(shapeB)) {
        return false;
    }
    if (a.EndPoint() != b.StartPoint()) {
        ::ReportAssertion(SourceName(), __LINE__);
    }
    std::vector<Line*> replacement;
    // With a from (0,0) to (10,0) and b back to (4,0), one segment (0,0) to (4,0) remains. When b
    // returns to (0,0), the list stays empty and both segments go.
    if (a.StartPoint() != b.EndPoint()) {
        replacement.push_back(PhaseSegments::CopyBetween(a, a.StartPoint(), b.EndPoint()));
    }
    return PhaseSegments::Replace(chain, {&a, &b}, replacement);
}
