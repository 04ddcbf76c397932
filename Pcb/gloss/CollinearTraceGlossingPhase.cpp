// The Collinear phase: joins segments that abut along one line.
#include "Pcb/gloss/CollinearTraceGlossingPhase.h"

#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"

// Joins neighbouring segments that have the same width and continue along one line. Run walks the
// pairs of the chain, and GlossPair tests a pair and swaps it for one copy of the first segment
// that reaches to the second one's end.
CollinearTraceGlossingPhase* CollinearTraceGlossingPhase::Instance() {
    static CollinearTraceGlossingPhase instance;
    return &instance;
}

bool CollinearTraceGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/,
                                      PcbDesign* runDesign, GlossingChain& chain) {
    Begin(runEngine, runDesign);
    if (chain.empty()) {
        ReportAssertion(SourceName(), __LINE__);
    }
    return WalkPairs(chain, false);
}

bool CollinearTraceGlossingPhase::GlossPair(GlossingChain& chain, Line* pa, Line* pb) {
    if (pa == nullptr || pb == nullptr) {
        return false;
    }
    Line& a = *pa;
    Line& b = *pb;
    // One segment has one width, so a pair of widths 8 and 10 stays as it is.
    if (a.GetWidth() != b.GetWidth()) {
        return false;
    }
    const Abstract45Line shapeA(a.StartPoint(), a.EndPoint());
    const Abstract45Line shapeB(b.StartPoint(), b.EndPoint());
    if (!shapeA.AbutsCollinear(shapeB)) {
        return false;
    }
    // From (0,0)-(5,0) and (5,0)-(9,0) comes (0,0)-(9,0).
    Line* joined = PhaseSegments::CopyBetween(a, a.StartPoint(), b.EndPoint());
    return PhaseSegments::Replace(chain, {&a, &b}, {joined});
}
