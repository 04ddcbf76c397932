// The Ortho Corner phase: the ideal chamfer of a right-angle corner.
#include "Pcb/gloss/OrthoCornerGlossingPhase.h"

#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/GenStr.h"

// Works out the chord that cuts a right-angle corner as far back as the shorter leg allows. Run
// calls Begin and then walks the chain in pairs, while IdealChord does only the geometry for one
// pair and changes neither segment nor chain.
OrthoCornerGlossingPhase* OrthoCornerGlossingPhase::Instance() {
    static OrthoCornerGlossingPhase instance;
    return &instance;
}

bool OrthoCornerGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/,
                                   PcbDesign* runDesign, GlossingChain& chain) {
    Begin(runEngine, runDesign);
    return WalkPairs(chain, false);
}

bool OrthoCornerGlossingPhase::IdealChord(const Line& a, const Line& b, AppPoint& start,
                                          AppPoint& end) {
    const int32_t dA = PhaseSegments::DirectionOf(a);
    const int32_t dB = PhaseSegments::DirectionOf(b);
    // Code -1 has to stop here, because TurnBetween would count -1 to 1 as 2, a right angle.
    if (dA < 0 || dB < 0) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    const int32_t turn = PhaseSegments::TurnBetween(dA, dB);
    if (turn != 2 && turn != 6) {
        return false;
    }
    const Ortho45Line lineA(a.StartPoint(), a.EndPoint());
    const Ortho45Line lineB(b.StartPoint(), b.EndPoint());
    // The diagonal that cuts the corner, on the side the trace turns to.
    const int32_t u = PhaseSegments::Turn(dA, lineA.SideOf(b.EndPoint()) == 0 ? 1 : -1);
    // The shorter leg is used up whole. With a from (0,0) to (10,0) and b up to (10,20), the chord
    // runs from (0,0) to (10,10).
    if (b.Length() >= a.Length()) {
        start = a.StartPoint();
        if (!IntersectLines(Ortho45Line(u, a.StartPoint()), lineB, end)) {
            ::ReportAssertion(SourceName(), __LINE__);
            return false;
        }
    } else {
        end = b.EndPoint();
        // If b ends at (10,6) instead, the reversed diagonal runs back from there and meets a's
        // line at (4,0).
        if (!IntersectLines(Ortho45Line(PhaseSegments::Turn(u, 4), b.EndPoint()), lineA, start)) {
            ::ReportAssertion(SourceName(), __LINE__);
            return false;
        }
    }
    return true;
}
