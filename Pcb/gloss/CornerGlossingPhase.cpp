// The chord replacement of the corner phases.
#include "Pcb/gloss/CornerGlossingPhase.h"

#include "Pcb/gloss/GlossingUtils.h"
#include "Pcb/gloss/PhaseSegments.h"
#include "cmn/drawobjects/Line.h"
#include "gen/GenStr.h"

// Replaces a corner by up to three pieces: the rest of the first leg, the chord and the rest of
// the second leg. The derived phase supplies the ideal chord, and the pair stays untouched when
// there is no such chord or no clear place for it.
bool CornerGlossingPhase::GlossPair(GlossingChain& chain, Line* pa, Line* pb) {
    if (pa == nullptr || pb == nullptr) {
        return false;
    }
    Line& a = *pa;
    Line& b = *pb;
    const AppPoint corner = a.EndPoint();
    if (corner != b.StartPoint()) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    AppPoint idealStart;
    AppPoint idealEnd;
    if (!IdealChord(a, b, idealStart, idealEnd)) {
        return false;
    }
    AppPoint s;
    AppPoint t;
    // The chord slides toward the corner until it clears other nets' copper.
    if (!GlossingUtils::FindClearChord(a, idealStart, idealEnd, corner, corner, s, t)) {
        return false;
    }
    if (s == t) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    std::vector<Line*> replacement;
    // A chord that begins at a's start leaves nothing of that leg, and a piece of zero length must
    // not enter the chain; the same holds for b's end below.
    if (s != a.StartPoint()) {
        replacement.push_back(PhaseSegments::CopyBetween(a, a.StartPoint(), s));
    }
    replacement.push_back(PhaseSegments::CopyBetween(a, s, t));
    if (t != b.EndPoint()) {
        replacement.push_back(PhaseSegments::CopyBetween(b, t, b.EndPoint()));
    }
    return PhaseSegments::Replace(chain, {&a, &b}, replacement);
}
