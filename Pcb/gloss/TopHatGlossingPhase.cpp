// The Top Hat phase: the top-hat test, the base chord and its replacement.
#include "Pcb/gloss/TopHatGlossingPhase.h"

#include "Pcb/gloss/GlossingUtils.h"
#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/GenStr.h"

// Flattens a bump of three segments into a chord with up to two leftover pieces of its legs.
// GlossTriple checks that the segments join and are octilinear, asks IsTopHat for the shape and
// IdealChord for the lowest chord, then lets FindClearChord raise that chord if copper is in the
// way. New segments are made only after a clear chord is found, so each earlier exit leaves the
// chain as it was.
TopHatGlossingPhase* TopHatGlossingPhase::Instance() {
    static TopHatGlossingPhase instance;
    return &instance;
}

bool TopHatGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/,
                              PcbDesign* runDesign, GlossingChain& chain) {
    Begin(runEngine, runDesign);
    return WalkTriples(chain);
}

bool TopHatGlossingPhase::IsTopHat(const Line& a, const Line& b, const Line& c) {
    const int32_t dA = PhaseSegments::DirectionOf(a);
    const int32_t dB = PhaseSegments::DirectionOf(b);
    const int32_t dC = PhaseSegments::DirectionOf(c);
    if (dA < 0 || dB < 0 || dC < 0) {
        return false;
    }
    // Directions 1, 0, 7 give turns 7 and 7, a hat. Directions 1, 0, 1 give 7 and 1, a sideways
    // step that is not one.
    const int32_t first = PhaseSegments::TurnBetween(dA, dB);
    const int32_t second = PhaseSegments::TurnBetween(dB, dC);
    const auto left = [](int32_t turn) { return turn == 1 || turn == 2; };
    const auto right = [](int32_t turn) { return turn == 6 || turn == 7; };
    return (left(first) && left(second)) || (right(first) && right(second));
}

bool TopHatGlossingPhase::IdealChord(const Line& a, const Line& b, const Line& c, AppPoint& start,
                                     AppPoint& end) const {
    const AppPoint p = a.StartPoint();
    const AppPoint q = c.EndPoint();
    // Ends that already line up are joined directly, and no leg has to be cut.
    if (Ortho45Utils::IsOctilinearPair(p, q)) {
        start = p;
        end = q;
        return true;
    }
    // The chord runs parallel to the crown through whichever end lies nearer to it.
    const int32_t dB = PhaseSegments::DirectionOf(b);
    const Ortho45Line lineA(a.StartPoint(), a.EndPoint());
    const Ortho45Line lineC(c.StartPoint(), c.EndPoint());
    const Ortho45Line throughP(dB, p);
    const int32_t sideOfQ = lineA.SideOf(q);
    // Take a from (0,0) to (10,10), the crown to (20,10) and c down to (26,4). Seen from a's
    // start, q lies on the crown's side, so it is the nearer end and the chord goes through it.
    const bool fromQ = throughP.SideOf(q) == (sideOfQ == 0 ? 1 : 0);
    bool met = false;
    if (fromQ) {
        end = q;
        // The crown's direction is reversed to run from q back to a's line, which it meets at
        // (4,4).
        met = IntersectLines(Ortho45Line(PhaseSegments::Turn(dB, 4), q), lineA, start);
    } else {
        start = p;
        // Had c gone on down to (34,-4), the chord would start at (0,0) and meet c's line at
        // (30,0).
        met = IntersectLines(throughP, lineC, end);
    }
    if (!met) {
        ::ReportAssertion(SourceName(), __LINE__);
    }
    return met;
}

bool TopHatGlossingPhase::GlossTriple(GlossingChain& chain, Line* pa, Line* pb, Line* pc) {
    if (pa == nullptr || pb == nullptr || pc == nullptr) {
        return false;
    }
    Line& a = *pa;
    Line& b = *pb;
    Line& c = *pc;
    if (a.EndPoint() != b.StartPoint() || b.EndPoint() != c.StartPoint()) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    if (!a.IsOrtho45() || !b.IsOrtho45() || !c.IsOrtho45()) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    if (!IsTopHat(a, b, c)) {
        return false;
    }
    AppPoint idealStart;
    AppPoint idealEnd;
    if (!IdealChord(a, b, c, idealStart, idealEnd)) {
        return false;
    }
    AppPoint s;
    AppPoint t;
    // The chord slides from the base toward the crown until it clears other nets' copper.
    if (!GlossingUtils::FindClearChord(a, idealStart, idealEnd, b.StartPoint(), b.EndPoint(), s,
                                       t)) {
        return false;
    }
    const AppPoint p = a.StartPoint();
    const AppPoint q = c.EndPoint();
    std::vector<Line*> replacement;
    // A leg keeps a piece wherever the chord misses its outer end. If the chord from (4,4) to
    // (26,4) is raised to run from (7,7) to (23,7), both pieces are needed, (0,0) to (7,7) and
    // (23,7) to (26,4).
    if (s != p) {
        replacement.push_back(PhaseSegments::CopyBetween(a, p, s));
    }
    // The chord is copied from a, the same line whose width, net and layer governed the search.
    replacement.push_back(PhaseSegments::CopyBetween(a, s, t));
    if (t != q) {
        replacement.push_back(PhaseSegments::CopyBetween(c, t, q));
    }
    return PhaseSegments::Replace(chain, {&a, &b, &c}, replacement);
}
