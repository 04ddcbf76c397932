// The Acute phase: the ideal chord across a 45-degree corner.
#include "Pcb/gloss/AcuteGlossingPhase.h"

#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/GenStr.h"

// Finds the 45-degree corners of a chain and works out the chord that would cut each one. Run
// hands the chain to WalkPairs, and the inherited GlossPair asks IdealChord for the chord, fits it
// and replaces the pair. The phase is one shared instance.
AcuteGlossingPhase* AcuteGlossingPhase::Instance() {
    static AcuteGlossingPhase instance;
    return &instance;
}

bool AcuteGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/, PcbDesign* runDesign,
                             GlossingChain& chain) {
    Begin(runEngine, runDesign);
    // After a cut the segment before is looked at again: the chord can make a new corner
    // with it.
    return WalkPairs(chain, true);
}

bool AcuteGlossingPhase::IdealChord(const Line& a, const Line& b, AppPoint& start, AppPoint& end) {
    const int32_t dA = PhaseSegments::DirectionOf(a);
    const int32_t dB = PhaseSegments::DirectionOf(b);
    if (dA < 0 || dB < 0) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    const int32_t turn = PhaseSegments::TurnBetween(dA, dB);
    // Directions count in steps of 45 degrees, so legs in directions 0 and 3 turn by 135 degrees,
    // as do 0 and 5 the other way round. An odd turn also means that exactly one leg is horizontal
    // or vertical.
    if (turn != 3 && turn != 5) {
        return false;
    }
    const Ortho45Line lineA(a.StartPoint(), a.EndPoint());
    const Ortho45Line lineB(b.StartPoint(), b.EndPoint());
    // The chord is perpendicular to whichever leg runs horizontally or vertically.
    if (dA % 2 == 0) {
        const int32_t u = Ortho45Utils::RotateQuarter(dA, lineA.SideOf(b.EndPoint()) == 0);
        AppPoint hit;
        // The chord from a's start is tried first; when b is too short to be hit, the chord goes
        // through b's end instead. With a from (10,0) to (0,0) and b from (0,0) to (20,20) it runs
        // from (10,0) to (10,10); with b ending at (4,4) it runs from (4,0) to (4,4).
        if (RayHitsSegment(a.StartPoint(), u, b.StartPoint(), b.EndPoint(), hit)) {
            start = a.StartPoint();
            end = hit;
        } else if (IntersectLines(Ortho45Line(u, b.EndPoint()), lineA, start)) {
            end = b.EndPoint();
        } else {
            ::ReportAssertion(SourceName(), __LINE__);
            return false;
        }
    } else if (dB % 2 == 0) {
        const int32_t u = Ortho45Utils::RotateQuarter(dB, lineB.SideOf(a.StartPoint()) == 0);
        AppPoint hit;
        // The same construction seen from b's end; start still lies on a and end on b.
        if (RayHitsSegment(b.EndPoint(), u, a.StartPoint(), a.EndPoint(), hit)) {
            start = hit;
            end = b.EndPoint();
        } else if (IntersectLines(Ortho45Line(u, a.StartPoint()), lineB, end)) {
            start = a.StartPoint();
        } else {
            ::ReportAssertion(SourceName(), __LINE__);
            return false;
        }
    } else {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    if (!Ortho45Utils::IsOctilinearPair(start, end)) {
        ::ReportAssertion(SourceName(), __LINE__);
    }
    return true;
}
