// Contours of pushed chains: the pusher's clearance outline, where the chain's ends meet it,
// and the new segments that hug the outline or cut the chain back to it. The design is never
// changed here; every new line belongs to the caller.
#define ZASSERT_SOURCE "Pcb/PushUtils"
#include "Pcb/push/PushUtils.h"

#include <algorithm>
#include <memory>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/push/OutlineGeometry.h"
#include "Pcb/push/ProbeUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace PushUtils {

namespace {

using outline::Hit;

// The chain's start (endIndex 0) or end (1) at an object entered with the code, and the
// object's other end.
void OuterAndInner(const DrawObj* object, int32_t endIndex, int32_t code, AppPoint& outer,
                   AppPoint& inner) {
    // A pad or via has code 0, which counts as forward here. Example: endIndex 1 with
    // kChainBackward gives forward false, so outer is the line's start, because a line run against
    // its direction ends the chain at its start.
    const AppPoint start = ProbeUtils::StartPoint(object);
    const AppPoint end = ProbeUtils::EndPoint(object);
    const bool forward = code != kChainBackward;
    const bool outerIsStart = endIndex == 0 ? forward : !forward;
    outer = outerIsStart ? start : end;
    inner = outerIsStart ? end : start;
}

Line* NewContourSegment(const AppPoint& a, const AppPoint& b, int32_t width, int16_t layer,
                        int32_t net) {
    Line* line = Line::LineFromPoints(a, b, width, Line::kPenContinuous);
    line->SetLayer(layer);
    line->SetNetIndex(net);
    line->UpdateBounds();
    return line;
}

// Meant for lines made by NewContourSegment that nobody else holds. The old segments are the
// pushed objects themselves and must not be passed in.
void DeleteContourSegments(std::vector<DrawObj*>& objects) {
    for (DrawObj* object : objects) {
        delete object;
    }
    objects.clear();
}

// The pusher objects that can stand in the chain's way: on its layer, the Multi layer or
// the Board layer.
std::vector<DrawObj*> SelectPusher(const std::vector<DrawObj*>& pusher, int16_t layer) {
    std::vector<DrawObj*> selected;
    for (DrawObj* object : pusher) {
        const int32_t l = object->GetLayer();
        if (l == layer || l == PcbLayerMgr::kMultiLayer || l == PcbLayerMgr::kBoard) {
            selected.push_back(object);
        }
    }
    return selected;
}

bool RebuildOutline(const std::vector<std::unique_ptr<Shape>>& polygons, AppPoly& outline) {
    std::vector<const Shape*> shapes;
    shapes.reserve(polygons.size());
    for (const auto& p : polygons) {
        shapes.push_back(p.get());
    }
    // A union of fewer than three vertices encloses nothing and counts as a failure, which also
    // covers an empty polygon list.
    if (!UniteOutlines(shapes, outline, true) || outline.GetCount() < 3) {
        return false;
    }
    // A fixed orientation gives "in vertex order" and "against it" the same meaning for each
    // outline that is walked.
    outline.MakeCounterClockwise();
    return true;
}

// The clearance outlines of the pusher objects against the template and their union,
// counter-clockwise; false when no outline could be made or the union failed.
bool BuildOutline(const std::vector<DrawObj*>& objects, const Line& templ, int32_t width,
                  std::vector<std::unique_ptr<Shape>>& polygons, AppPoly& outline) {
    polygons.clear();
    for (const DrawObj* object : objects) {
        const Shape* grown = nullptr;
        // Declared inside the loop because InflateAgainst hands its result to an output that has
        // to be empty on entry. The grown shape belongs to a cache, so only the polygon is kept.
        std::unique_ptr<Shape> polygon;
        // An object that yields no polygon is left out and the others still form the outline.
        if (InflateAgainst(*object, templ, width, grown, polygon) && polygon != nullptr) {
            polygons.push_back(std::move(polygon));
        }
    }
    return RebuildOutline(polygons, outline);
}

// Anything but a line counts as touching, so trimming stops there. Lines are tested without their
// width, since the polygons are already grown by half of it.
bool TouchesAnyPolygon(const DrawObj* object, const std::vector<std::unique_ptr<Shape>>& polygons) {
    if (!ProbeUtils::IsLine(object)) {
        return true;
    }
    const Abstract45Line form = ProbeUtils::FromLine(*static_cast<const Line*>(object));
    return std::any_of(polygons.begin(), polygons.end(),
                       [&](const std::unique_ptr<Shape>& p) { return p->Overlaps(form); });
}

// Drops the chain's end lines that meet none of the pusher's polygons; true when any went.
bool TrimChain(std::vector<DrawObj*>& chain, std::vector<int32_t>& codes,
               const std::vector<std::unique_ptr<Shape>>& polygons) {
    // Only the two ends are shortened; a line in the middle stays even if it meets no polygon.
    // With lines A B C D of which B and D touch, A goes and B C D remain. Chain and codes shrink
    // together because codes[i] describes chain[i]. The chain may end up empty, which the caller
    // has to check.
    bool trimmed = false;
    while (!chain.empty() && !TouchesAnyPolygon(chain.front(), polygons)) {
        chain.erase(chain.begin());
        codes.erase(codes.begin());
        trimmed = true;
    }
    while (!chain.empty() && !TouchesAnyPolygon(chain.back(), polygons)) {
        chain.pop_back();
        codes.pop_back();
        trimmed = true;
    }
    return trimmed;
}

// The chain's start or end point.
AppPoint ChainEnd(const std::vector<DrawObj*>& chain, const std::vector<int32_t>& codes,
                  bool last) {
    // The chain must not be empty, as front() and back() are read unchecked.
    AppPoint outer;
    AppPoint inner;
    if (last) {
        OuterAndInner(chain.back(), 1, codes.back(), outer, inner);
    } else {
        OuterAndInner(chain.front(), 0, codes.front(), outer, inner);
    }
    return outer;
}

}  // namespace

// Runs in stages: order the pushed objects into a chain, refuse it unless it consists of free
// lines, build the pusher's outline, find where both ends meet it, then either cut the chain back
// or walk the outline and join the ends to the walk. On any result but kContourMade both segment
// lists are empty, and blockers is filled only with kContourBlocked.
int32_t ComputeContour(const std::vector<DrawObj*>& pusher, const std::vector<DrawObj*>& pushed,
                       int32_t mode, bool directPath, ViolationDetector* /*detector*/,
                       std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments,
                       int32_t& side, std::vector<DrawObj*>& blockers, bool& farEndInside) {
    // Clearing does not delete, so the caller must have taken over any new lines of an earlier
    // call before passing the list in again.
    oldSegments.clear();
    newSegments.clear();
    blockers.clear();
    side = -1;
    farEndInside = false;
    if (pusher.empty()) {
        ZASSERT_FAILED();
        return kContourNoCrossing;
    }

    std::vector<DrawObj*> chain;
    std::vector<int32_t> codes;
    if (!ExtractChain(pushed, chain, codes)) {
        return kContourNotAChain;
    }
    bool firstBlocked = false;
    bool middleBlocked = false;
    bool lastBlocked = false;
    ChainFlags(chain, firstBlocked, middleBlocked, lastBlocked);
    if (firstBlocked && !lastBlocked) {
        // The fixed object goes last, where the caller looks for it.
        blockers.assign(chain.rbegin(), chain.rend());
        return kContourBlocked;
    }
    // With both ends blocked, or only the last or an inner object, the chain order is kept.
    if (firstBlocked || middleBlocked || lastBlocked) {
        blockers = chain;
        return kContourBlocked;
    }

    if (chain.empty() || chain.size() != codes.size()) {
        ZASSERT_FAILED();
        return kContourNotAChain;
    }
    for (const DrawObj* object : chain) {
        if (object->GetLayer() == PcbLayerMgr::kBoard) {
            ZASSERT_FAILED();
            return kContourNotAChain;
        }
    }
    // The last object's net and layer stand for the whole chain; all new lines get them. Zero is
    // refused for both.
    const int32_t net = chain.back()->GetNetIndex();
    const int16_t layer = chain.back()->GetLayer();
    if (net <= 0 || layer <= 0) {
        ZASSERT_FAILED();
        return kContourNotAChain;
    }
    // The widest line decides both the outline's growth and the width of the new lines. Widths 6
    // and 10 give 10, so the outline lies half of that, 5, plus the clearance away from the
    // pusher.
    const int32_t width = ChainWidth(chain);
    const std::unique_ptr<Line> templ(TemplateLine(net, layer, chain));

    const std::vector<DrawObj*> selected = SelectPusher(pusher, layer);
    const bool boardOutline =
        ProbeUtils::ClassifyObjects(selected, mode == kContourShove) == ProbeUtils::kBoardOutline;
    std::vector<std::unique_ptr<Shape>> polygons;
    AppPoly outline;
    if (selected.empty() || !BuildOutline(selected, *templ, width, polygons, outline)) {
        return kContourUnionFailed;
    }

    Crossing first;
    Crossing last;
    // EndCrossing resets its output, so this can run again on a trimmed chain. Against a board
    // outline the last end may stay without a crossing.
    auto findCrossings = [&]() {
        EndCrossing(chain.front(), 0, codes.front(), outline, first);
        EndCrossing(chain.back(), 1, codes.back(), outline, last);
        return first.state != kCrossingNone && (boardOutline || last.state != kCrossingNone);
    };
    if (!findCrossings()) {
        return kContourNoCrossing;
    }
    bool trimmed = false;
    // An inside end with something connected gets a second try on the chain without its untouched
    // end lines. From then on chain means the shortened one, and the lines trimmed off do not
    // appear in oldSegments.
    if (!EndsFree(chain, codes, first, last)) {
        if (boardOutline) {
            return kContourBoardEndConnected;
        }
        trimmed = TrimChain(chain, codes, polygons);
        if (chain.empty()) {
            return kContourNoCrossing;
        }
        if (!RebuildOutline(polygons, outline)) {
            return kContourUnionFailed;
        }
        if (!findCrossings()) {
            return kContourNoCrossing;
        }
        if (!EndsFree(chain, codes, first, last)) {
            return kContourEndConnected;
        }
    }

    // Cutting back treats the last end as inside whatever its crossing was, so CutBackPath keeps
    // the piece at the first end. If the first end is inside too, CutBackPath refuses and the
    // outline walk below takes over.
    if (mode == kContourCutBack) {
        last.state = kCrossingInside;
    }
    if (mode == kContourCutBack || directPath) {
        if (CutBackPath(chain, codes, first, last, oldSegments, newSegments)) {
            if (!trimmed) {
                TidySegments(outline, first.state, last.state, side, newSegments);
            }
            // In cut-back mode this is always true, because the state was set above.
            farEndInside = last.state == kCrossingInside;
            return kContourMade;
        }
        oldSegments.clear();
        DeleteContourSegments(newSegments);
    }

    // Filled only for a shove whose first end lies inside. In other cases a shove turns into the
    // shorter hug and the reference stays without a crossing.
    Crossing reference;
    if (mode == kContourShove) {
        if (first.state == kCrossingInside) {
            if (!CheckStartSide(outline, chain, reference)) {
                return kContourStartSideFailed;
            }
        } else {
            mode = kContourHugShorter;
        }
    }
    // A walk that stays put is only worth taking when the chain has something to reach on
    // both sides of the outline.
    const bool firstInside = first.state == kCrossingInside;
    const bool lastInside = last.state == kCrossingInside;
    // In the three excluded cases JoinEnd adds nothing at either end: it returns early for an
    // inside end and for a crossing at the chain's own end point. A walk that stays put would then
    // leave no new segment at all.
    const bool allowEmpty = !((firstInside && lastInside) ||
                              (firstInside && last.point == ChainEnd(chain, codes, true)) ||
                              (lastInside && first.point == ChainEnd(chain, codes, false)));
    std::vector<AppPoint> path;
    int32_t walkSide = -1;
    if (!OutlinePath(outline, first, last, reference, mode, allowEmpty, path, walkSide)) {
        return kContourNoCrossing;
    }
    // A path of 4 points gives 3 lines. Comparing i + 1 with the size keeps an empty path from
    // wrapping the unsigned count.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        newSegments.push_back(NewContourSegment(path[i], path[i + 1], width, layer, net));
    }
    side = walkSide;
    // Both lists must be filled before the joins: JoinEnd takes a kept line out of oldSegments and
    // puts its new lines before and after the walk. Example: a single line from (0,0) to (100,0)
    // crossing at x = 30 and x = 70 becomes (0,0)-(30,0), the walk, and (70,0)-(100,0).
    oldSegments = chain;
    JoinEnd(chain.front(), 0, codes.front(), first, width, oldSegments, newSegments);
    JoinEnd(chain.back(), 1, codes.back(), last, width, oldSegments, newSegments);
    if (!trimmed) {
        TidySegments(outline, first.state, last.state, side, newSegments);
    }
    // The joined pieces took net and layer from their own line; this makes the whole list agree
    // with the chain's values.
    for (DrawObj* segment : newSegments) {
        segment->SetNetIndex(net);
        segment->SetLayer(layer);
    }
    farEndInside = last.state == kCrossingInside;
    return kContourMade;
}

void EndCrossing(const DrawObj* endObject, int32_t endIndex, int32_t code, const AppPoly& outline,
                 Crossing& crossing) {
    crossing = Crossing{};
    if (endObject == nullptr || outline.GetCount() < 3) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint outer;
    AppPoint inner;
    OuterAndInner(endObject, endIndex, code, outer, inner);
    int32_t index = -1;
    bool atVertex = false;
    // The boundary is tested before the inside, so an end exactly on the outline is a crossing and
    // not an inside end.
    if (outline::OnBoundary(outline, outer, index, atVertex)) {
        crossing = Crossing{kCrossingOnOutline, outer, index, atVertex};
        return;
    }
    // Index and vertex flag keep their defaults here, as an inside point lies on no edge.
    if (outline.IsInside(outer)) {
        crossing.state = kCrossingInside;
        crossing.point = outer;
        return;
    }
    // The octilinear form of the end's segment, from the chain's end inwards.
    std::vector<Hit> hits;
    if (outer != inner) {
        AppPoint towards = inner;
        // The form's ends need not be the given points in order, so the one farther from the outer
        // end is taken as the direction inwards.
        if (!IsOctilinear(outer, inner)) {
            const Abstract45Line form(outer, inner);
            towards =
                outline::Distance(form.GetStart(), outer) > outline::Distance(form.GetEnd(), outer)
                    ? form.GetStart()
                    : form.GetEnd();
        }
        outline::SegmentHits(outline, outer, towards, hits);
    }
    // A line that passes right through the outline has several hits. With hits 30 and 70 away from
    // the outer end, the one at 30 counts, where the chain first enters.
    Hit nearest;
    if (outline::NearestHit(hits, outer, nearest)) {
        if (!outline::OnBoundary(outline, nearest.point, index, atVertex)) {
            ZASSERT_FAILED();
            return;
        }
        crossing = Crossing{kCrossingOnOutline, nearest.point, index, atVertex};
        return;
    }
    // Last resort: the line reaches the outline only with its inner end. If that fails too, the
    // state stays kCrossingNone.
    if (outline::OnBoundary(outline, inner, index, atVertex)) {
        crossing = Crossing{kCrossingOnOutline, inner, index, atVertex};
    }
}

bool EndsFree(const std::vector<DrawObj*>& chain, const std::vector<int32_t>& codes,
              const Crossing& first, const Crossing& last) {
    if (chain.empty() || chain.size() != codes.size()) {
        ZASSERT_FAILED();
        return false;
    }
    // The chain codes double as end codes. A forward first line passes 1 with the swap on, which
    // means its start; a backward last line passes 2 without the swap, also its start. Both are
    // the chain's outer ends.
    auto freeAt = [](DrawObj* object, int32_t code, bool chainStart) {
        if (!ProbeUtils::IsLine(object)) {
            return false;
        }
        std::vector<DrawObj*> found;
        std::vector<int32_t> foundCodes;
        ConnectedAtEnd(static_cast<Line*>(object), code, chainStart, found, foundCodes);
        return found.empty();
    };
    if (first.state == kCrossingInside && !freeAt(chain.front(), codes.front(), true)) {
        return false;
    }
    // Only inside ends are checked; an end on the outline or without a crossing counts as free.
    return last.state != kCrossingInside || freeAt(chain.back(), codes.back(), false);
}

bool CutBackPath(const std::vector<DrawObj*>& chain, const std::vector<int32_t>& codes,
                 const Crossing& first, const Crossing& last, std::vector<DrawObj*>& oldSegments,
                 std::vector<DrawObj*>& newSegments) {
    const bool firstInside = first.state == kCrossingInside;
    const bool lastInside = last.state == kCrossingInside;
    // With both ends inside, or neither, there is no single outer part to keep. The lists are
    // still untouched at this point.
    if (firstInside == lastInside || chain.empty() || chain.size() != codes.size()) {
        return false;
    }
    const int32_t width = ChainWidth(chain);
    // The whole chain is marked old, then the outer end is joined. For lines A B C with the first
    // end inside and a crossing within C, all three are old and one new piece of C remains; if C
    // meets the outline exactly at its inner end, C is kept and only A and B are old.
    oldSegments = chain;
    if (firstInside) {
        JoinEnd(chain.back(), 1, codes.back(), last, width, oldSegments, newSegments);
    } else {
        JoinEnd(chain.front(), 0, codes.front(), first, width, oldSegments, newSegments);
    }
    return true;
}

void JoinEnd(DrawObj* endObject, int32_t endIndex, int32_t code, const Crossing& crossing,
             int32_t width, std::vector<DrawObj*>& oldSegments,
             std::vector<DrawObj*>& newSegments) {
    if (!ProbeUtils::IsLine(endObject)) {
        ZASSERT_FAILED();
        return;
    }
    const auto* line = static_cast<const Line*>(endObject);
    // A width below 1 falls back to the line's own.
    const int32_t w = width < 1 ? line->GetWidth() : width;
    AppPoint outer;
    AppPoint inner;
    OuterAndInner(line, endIndex, code, outer, inner);
    // Nothing of this line lies outside the outline at this end, so no piece is made and the line
    // stays in the old list.
    if (crossing.state == kCrossingInside || crossing.point == outer) {
        return;
    }
    if (crossing.point == inner) {
        // The whole line stays outside: it is kept as it is.
        oldSegments.erase(std::remove(oldSegments.begin(), oldSegments.end(), endObject),
                          oldSegments.end());
        return;
    }
    AppPoint at = crossing.point;
    const Ortho45Grid* grid = CurrentGrid();
    // The joint moves only along an octilinear piece, so the direction is kept. If the grid point
    // found is the outer end itself, the crossing stays off the grid, as the new line would
    // otherwise have zero length.
    if (grid != nullptr && !grid->IsOnGrid(at) && IsOctilinear(at, outer)) {
        const AppPoint snapped = outline::GridPointTowards(*grid, at, outer);
        if (snapped != outer) {
            at = snapped;
        }
    }
    // In chain order: from the chain's start to the outline, and from the outline on to the
    // chain's end, so that the new list runs along the chain as the outline walk does.
    if (endIndex == 0) {
        newSegments.insert(newSegments.begin(),
                           NewContourSegment(outer, at, w, line->GetLayer(), line->GetNetIndex()));
    } else {
        newSegments.push_back(
            NewContourSegment(at, outer, w, line->GetLayer(), line->GetNetIndex()));
    }
}

bool ChainCodes(const std::vector<DrawObj*>& objects, std::vector<int32_t>& codes) {
    codes.clear();
    if (objects.empty()) {
        return false;
    }
    // The shared point is the exit of the earlier object and the entry of the later one. Example:
    // (0,0)-(10,0) left at (10,0) is forward; (20,0)-(10,0) entered at (10,0) is entered at its
    // end, so it is backward.
    auto codeOf = [](const DrawObj* object, const AppPoint& shared, bool sharedIsExit) {
        if (ProbeUtils::IsPadOrVia(object)) {
            return kChainPadVia;
        }
        const bool atEnd = ProbeUtils::EndPoint(object) == shared;
        return atEnd == sharedIsExit ? kChainForward : kChainBackward;
    };
    // A single line has no neighbour to give it a direction and is read start first.
    if (objects.size() == 1) {
        codes.push_back(ProbeUtils::IsPadOrVia(objects[0]) ? kChainPadVia : kChainForward);
        return true;
    }
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        const DrawObj* a = objects[i];
        const DrawObj* b = objects[i + 1];
        const AppPoint aEnds[2] = {ProbeUtils::StartPoint(a), ProbeUtils::EndPoint(a)};
        const AppPoint bEnds[2] = {ProbeUtils::StartPoint(b), ProbeUtils::EndPoint(b)};
        bool met = false;
        AppPoint shared;
        // A line entered at one end leaves by the other.
        const int32_t from = i == 0                           ? -1
                             : codes.back() == kChainBackward ? 0
                             : codes.back() == kChainForward  ? 1
                                                              : -1;
        // The start is tried first, so if the first two lines share both ends, the first one is
        // coded as backward.
        for (int32_t ia = 0; ia < 2 && !met; ++ia) {
            if (from >= 0 && ia != from) {
                continue;
            }
            for (const AppPoint& pb : bEnds) {
                if (aEnds[ia] == pb) {
                    met = true;
                    shared = pb;
                    break;
                }
            }
        }
        // A partial list is never handed out; on failure the codes are empty.
        if (!met) {
            codes.clear();
            return false;
        }
        // The first object's direction is known only once its exit towards the second is found.
        if (i == 0) {
            codes.push_back(codeOf(a, shared, true));
        }
        // b is entered at the shared point.
        codes.push_back(codeOf(b, shared, false));
    }
    return true;
}

}  // namespace PushUtils
