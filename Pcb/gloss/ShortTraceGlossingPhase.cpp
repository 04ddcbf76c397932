// The Short Trace phase: the short-jog test, the moves to the next corner and to a pad, and
// the clearance check of each move.
#include "Pcb/gloss/ShortTraceGlossingPhase.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/gloss/GlossingUtils.h"
#include "Pcb/gloss/PhaseSegments.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "gen/GenStr.h"

namespace {

// Moves a short sideways step along its trace until it meets the next corner, a pad or a via,
// which turns three segments into two. GlossTriple filters the triples with IsShortJog and then
// tries up to four moves. Each move picks a target point, MoveJog builds the two new segments
// through it, and Validate either swaps them in or deletes them. The chain and design stay
// untouched until that last step, so a failed move leaves the triple ready for the next try.
bool IsPadOrVia(const DrawObj* object) {
    return object->GetKind() == ObjKind::kPad || object->GetKind() == ObjKind::kVia;
}

// The pad or via among the line's connected objects that connects at the point on the
// line's layer; null when there is none.
DrawObj* PadOrViaAt(Line& line, const AppPoint& point) {
    // The links of a net changed since they were last built are rebuilt first.
    if (line.GetNetIndex() > 0) {
        line.UpdateNetConnections();
    }
    const int32_t links = LinkCount(&line);
    for (int32_t i = 0; i < links; ++i) {
        DrawObj* other = LinkAt(&line, i);
        // A link alone is not enough, since the line may touch this object at its other end. The
        // first match in link order is returned.
        if (other != nullptr && IsPadOrVia(other) &&
            PcbNet::HasConnectionPointAt(other, point, line.GetLayer())) {
            return other;
        }
    }
    return nullptr;
}

AppPoint LocationOf(DrawObj& padOrVia) {
    AppPoint location;
    padOrVia.GetReferencePoint(location);
    return location;
}

}  // namespace

ShortTraceGlossingPhase* ShortTraceGlossingPhase::Instance() {
    static ShortTraceGlossingPhase instance;
    return &instance;
}

bool ShortTraceGlossingPhase::Run(GlossEngine* runEngine, PcbConfigMgr* /*config*/,
                                  PcbDesign* runDesign, GlossingChain& chain) {
    Begin(runEngine, runDesign);
    if (chain.empty()) {
        ReportAssertion(SourceName(), __LINE__);
    }
    return WalkTriples(chain);
}

bool ShortTraceGlossingPhase::IsShortJog(const Line& a, const Line& b, const Line& c) {
    // The limit itself does not count as short. A fixed b is refused because every move replaces
    // it.
    if (!(b.Length() < kShortSegmentLimit) || b.GetFixed() != 0 || b.HasOddCoordinate()) {
        return false;
    }
    const int32_t dA = PhaseSegments::DirectionOf(a);
    const int32_t dB = PhaseSegments::DirectionOf(b);
    // Testing a for -1 covers c as well, because the two codes must be equal.
    return dA >= 0 && dA == PhaseSegments::DirectionOf(c) && dA != dB;
}

bool ShortTraceGlossingPhase::GlossTriple(GlossingChain& chain, Line* pa, Line* pb, Line* pc) {
    if (pa == nullptr || pb == nullptr || pc == nullptr) {
        return false;
    }
    Line& a = *pa;
    Line& b = *pb;
    Line& c = *pc;
    // The moves take a's first point and c's second point as the far ends, which holds only while
    // the three run head to tail.
    if (a.EndPoint() != b.StartPoint() || b.EndPoint() != c.StartPoint()) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    if (!IsShortJog(a, b, c)) {
        return false;
    }
    // The order favours a corner over a pad and, within each, moving c over moving a. Evaluation
    // stops at the first success, which it must, because a, b and c have then been replaced.
    return MoveToNextCorner(chain, a, b, c, true) || MoveToNextCorner(chain, a, b, c, false) ||
           MoveToPad(chain, a, b, c, true) || MoveToPad(chain, a, b, c, false);
}

bool ShortTraceGlossingPhase::MoveToNextCorner(GlossingChain& chain, Line& a, Line& b, Line& c,
                                               bool movesC) {
    Line& moved = movesC ? c : a;
    std::vector<Line*> beyond;
    GlossingUtils::LinesAtEnd(&moved, movesC ? 1 : -1, beyond);
    // Exactly one line there: no pad, via or junction at the far end.
    if (beyond.size() != 1 || beyond[0]->HasOddCoordinate()) {
        return false;
    }
    const Line& d = *beyond[0];
    const AppPoint farEnd = movesC ? c.EndPoint() : a.StartPoint();
    // D's direction as the trace runs, whichever way the line itself is stored: away from
    // c's far end, or into a's.
    const AppPoint dOther = d.StartPoint() == farEnd ? d.EndPoint() : d.StartPoint();
    // With a from (0,0) to (10,0), b to (12,2), c to (30,2) and d on to (35,7), both b and d have
    // direction 1.
    const int32_t dD = movesC ? Ortho45Line(farEnd, dOther).GetDirection()
                              : Ortho45Line(dOther, farEnd).GetDirection();
    const int32_t dB = PhaseSegments::DirectionOf(b);
    // Equal codes put the moved jog in line with d, running the same way. A code 4 steps off is
    // also parallel but would make the trace double back.
    if (dD != dB) {
        return false;
    }
    return MoveJog(chain, a, b, c, movesC, farEnd, dB);
}

bool ShortTraceGlossingPhase::MoveToPad(GlossingChain& chain, Line& a, Line& b, Line& c,
                                        bool movesC) {
    Line& moved = movesC ? c : a;
    DrawObj* pad = PadOrViaAt(moved, movesC ? c.EndPoint() : a.StartPoint());
    if (pad == nullptr) {
        return false;
    }
    // No further segment has to match here, so the jog keeps its own direction and simply ends at
    // the reference point of the pad or via.
    return MoveJog(chain, a, b, c, movesC, LocationOf(*pad), PhaseSegments::DirectionOf(b));
}

bool ShortTraceGlossingPhase::MoveJog(GlossingChain& chain, Line& a, Line& b, Line& c, bool movesC,
                                      const AppPoint& target, int32_t jogDirection) {
    const Line& other = movesC ? a : c;
    AppPoint x;
    // For the example with target (30,2), the jog line meets a's line at (28,0).
    if (!IntersectLines(Ortho45Line(other.StartPoint(), other.EndPoint()),
                        Ortho45Line(jogDirection, target), x)) {
        ::ReportAssertion(SourceName(), __LINE__);
        return false;
    }
    std::vector<Line*> replacement;
    if (movesC) {
        // The side that stays is stretched or cut to x and the moved side disappears: (0,0) to
        // (28,0), then (28,0) to (30,2). Each copy takes its properties from the segment it stands
        // for.
        replacement.push_back(PhaseSegments::CopyBetween(a, a.StartPoint(), x));
        replacement.push_back(PhaseSegments::CopyBetween(b, x, target));
    } else {
        // Moving a instead sets the target to (0,0). The jog then runs to (2,2) on c's line, and
        // c's far end stays where it was.
        replacement.push_back(PhaseSegments::CopyBetween(b, target, x));
        replacement.push_back(PhaseSegments::CopyBetween(c, x, c.EndPoint()));
    }
    return Validate(chain, {&a, &b, &c}, replacement);
}

bool ShortTraceGlossingPhase::Validate(GlossingChain& chain, const std::vector<Line*>& oldSegments,
                                       std::vector<Line*>& newSegments) {
    const ViolationDetector* detector = engine != nullptr ? engine->GetDetector() : nullptr;
    // Without a detector or a design nothing can be checked, so the move is refused.
    bool clear = detector != nullptr && design != nullptr;
    if (clear) {
        std::vector<DrawObj*> segments;
        // A copy that could not be made counts as a refusal before the detector sees the list.
        for (Line* line : newSegments) {
            if (line == nullptr) {
                clear = false;
                break;
            }
            segments.push_back(line);
        }
        std::vector<ViolationDetector::Violation> violations;
        if (clear) {
            // The old triple is still in place during the check, so a refusal needs no undoing.
            detector->Detect(*design, segments, engine->GetMaxClearance(), violations);
            clear = violations.empty();
        }
    } else {
        ::ReportAssertion(SourceName(), __LINE__);
    }
    if (!clear) {
        // The new segments belong to this method until Replace takes them. Deleting a null entry
        // does nothing.
        for (Line* line : newSegments) {
            delete line;
        }
        return false;
    }
    return PhaseSegments::Replace(chain, oldSegments, newSegments);
}
