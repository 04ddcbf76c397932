// The glossing chains: building them from a route's lines by following connected-objects
// records, the lines just before and after a chain, splicing a phase's replacement into a
// chain and the design, and the small line helpers the phases share.
#define ZASSERT_SOURCE "Pcb/GlossingUtils"
#include "Pcb/gloss/GlossingUtils.h"

#include <algorithm>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/push/ProbeUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "gen/Assert.h"

namespace GlossingUtils {

namespace {

// Connection lines, pour islands and board polygons never take part in a chain.
bool IsIgnoredKind(const DrawObj* object) {
    const int32_t kind = object->GetKind();
    return kind == ObjKind::kFromTo || kind == ObjKind::kCopperPourIsland ||
           kind == ObjKind::kPcbPoly;
}

bool IsLine(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kLine;
}

// Whether the object connects electrically at the point on the layer. A pour connects by its
// pieces, which the contact test does not see: one whose bounds hold the point counts, so that
// a chain never runs on through copper that joins its end.
bool ConnectsAt(const DrawObj* object, const AppPoint& point, int32_t layer) {
    if (object->GetKind() == ObjKind::kCopperPour) {
        const AppRect& box = object->GetBounds();
        return (layer == 0 || object->GetLayer() == 0 || object->GetLayer() == layer) &&
               box.left <= point.x && point.x <= box.right && box.bottom <= point.y &&
               point.y <= box.top;
    }
    return PcbNet::HasConnectionPointAt(object, point, layer);
}

// The object's connected objects, its net's links brought up to date first.
std::vector<DrawObj*> LinksOf(DrawObj* object) {
    std::vector<DrawObj*> links;
    if (object->GetNetIndex() > 0) {
        object->UpdateNetConnections();
    }
    const int32_t count = LinkCount(object);
    links.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        if (DrawObj* other = LinkAt(object, i)) {
            links.push_back(other);
        }
    }
    return links;
}

bool Contains(const GlossingChain& chain, const DrawObj* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

// Whether anything but the excluded object (and the ignored kinds) connects to the object at
// the point on the layer.
bool OtherConnectsAt(DrawObj* object, const DrawObj* excluded, const AppPoint& point,
                     int32_t layer) {
    for (DrawObj* other : LinksOf(object)) {
        if (other != excluded && !IsIgnoredKind(other) && ConnectsAt(other, point, layer)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Line* FindNeighbour(const GlossingChainList& chains, const GlossingChain& chain, Line* line,
                    const AppPoint& point) {
    Line* result = nullptr;
    for (DrawObj* other : LinksOf(line)) {
        if (IsIgnoredKind(other) || !ConnectsAt(other, point, other->GetLayer())) {
            continue;
        }
        if (IsLine(other)) {
            auto* candidate = static_cast<Line*>(other);
            // A line collected already meets this one at the point: a junction with a branch
            // that another chain holds, or the ring closing. Either ends the chain here; were
            // it passed over, the chain would run on through the junction and a gloss of it
            // would cut the branch off.
            if (IsInAnyChain(chains, candidate) || Contains(chain, candidate)) {
                return nullptr;
            }
            // A segment lying on top of the line continues it only where nothing else
            // touches the common point and not both of its ends lead elsewhere.
            if (IsSameSegment(line, candidate)) {
                if (BothEndsConnectedElsewhere(line, candidate)) {
                    return nullptr;
                }
                if (OtherConnectsAt(line, candidate, point, line->GetLayer()) ||
                    OtherConnectsAt(candidate, line, point, line->GetLayer())) {
                    continue;
                }
            }
        }
        // A junction, a pad, via or arc, or a line that may not move ends the chain here.
        if (result != nullptr || !IsLine(other) || !other->IsMovable()) {
            return nullptr;
        }
        result = static_cast<Line*>(other);
    }
    return result;
}

void ExtendChain(const GlossingChainList& chains, Line* line, bool atBack, AppPoint point,
                 GlossingChain& chain) {
    while (Line* next = FindNeighbour(chains, chain, line, point)) {
        ZASSERT(!Contains(chain, next));
        if (atBack) {
            chain.push_back(next);
        } else {
            chain.insert(chain.begin(), next);
        }
        point = OtherEnd(next, point);
        line = next;
    }
}

void BuildChain(const GlossingChainList& chains, Line* seed, GlossingChain& chain) {
    chain.clear();
    chain.push_back(seed);
    ExtendChain(chains, seed, false, seed->StartPoint(), chain);
    ExtendChain(chains, seed, true, seed->EndPoint(), chain);
    if (chain.size() < 2) {
        return;
    }
    const AppPoint firstEnd = chain[0]->EndPoint();
    if (!(firstEnd == chain[1]->StartPoint()) && !(firstEnd == chain[1]->EndPoint())) {
        ProbeUtils::ReverseLine(chain[0]);
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        ProbeUtils::OrientPair(chain[i], chain[i + 1]);
        ZASSERT(chain[i]->EndPoint() == chain[i + 1]->StartPoint());
    }
}

void BuildChains(const std::vector<Line*>& lines, GlossingChainList& chains) {
    for (Line* line : lines) {
        line->SetChainMark(true);
    }
    GlossingChain full;
    for (Line* line : lines) {
        ZASSERT(IsLine(line));
        if (!line->GetChainMark()) {
            continue;
        }
        if (!line->IsMovable()) {
            line->SetChainMark(false);
            continue;
        }
        BuildChain(chains, line, full);
        // From the first to the last collected line of the trace, with the lines between.
        const auto first = std::find_if(full.begin(), full.end(),
                                        [](const Line* l) { return l->GetChainMark(); });
        const auto last = std::find_if(full.rbegin(), full.rend(),
                                       [](const Line* l) { return l->GetChainMark(); });
        ZASSERT(first != full.end());
        if (first != full.end()) {
            chains.push_back(std::make_unique<GlossingChain>(first, last.base()));
        }
        for (Line* segment : full) {
            segment->SetChainMark(false);
        }
    }
}

Line* NeighbourAtEnd(Line* line, bool atSecondEnd) {
    static const GlossingChainList kNoChains;
    static const GlossingChain kNoChain;
    return FindNeighbour(kNoChains, kNoChain, line,
                         atSecondEnd ? line->EndPoint() : line->StartPoint());
}

namespace {

const GlossingChainList* gGlossedChains = nullptr;

bool HeldByOtherChain(const GlossingChain& chain, const Line* line) {
    if (gGlossedChains == nullptr) {
        return false;
    }
    for (const auto& other : *gGlossedChains) {
        if (other.get() != &chain && Contains(*other, line)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScopedGlossedChains::ScopedGlossedChains(const GlossingChainList& chains)
    : previous_(gGlossedChains) {
    gGlossedChains = &chains;
}

ScopedGlossedChains::~ScopedGlossedChains() {
    gGlossedChains = previous_;
}

Line* PrevOfChain(const GlossingChain& chain) {
    if (chain.empty()) {
        return nullptr;
    }
    Line* first = chain.front();
    ZASSERT(IsLine(first));
    Line* before = NeighbourAtEnd(first, false);
    return before != nullptr && before->EndPoint() == first->StartPoint() &&
                   !HeldByOtherChain(chain, before)
               ? before
               : nullptr;
}

Line* NextOfChain(const GlossingChain& chain) {
    if (chain.empty()) {
        return nullptr;
    }
    Line* last = chain.back();
    ZASSERT(IsLine(last));
    Line* after = NeighbourAtEnd(last, true);
    return after != nullptr && after->StartPoint() == last->EndPoint() &&
                   !HeldByOtherChain(chain, after)
               ? after
               : nullptr;
}

void ReplaceInChain(GlossingChain& chain, const std::vector<Line*>& oldSegments,
                    const std::vector<Line*>& newSegments) {
    const auto inChain = [&chain](const Line* l) { return Contains(chain, l); };
    const auto a = std::find_if(oldSegments.begin(), oldSegments.end(), inChain);
    const auto b = std::find_if(oldSegments.rbegin(), oldSegments.rend(), inChain);
    ZASSERT(a != oldSegments.end());
    if (a != oldSegments.end()) {
        const auto from = std::find(chain.begin(), chain.end(), *a);
        const auto to = std::find(chain.begin(), chain.end(), *b);
        if (from <= to) {
            const auto at = chain.erase(from, to + 1);
            chain.insert(at, newSegments.begin(), newSegments.end());
        } else {
            // A ring: the line before its first segment is its last, so the run wraps round
            // its end. Both pieces go and the new segments lead into what remains.
            chain.erase(from, chain.end());
            chain.erase(chain.begin(), std::find(chain.begin(), chain.end(), *b) + 1);
            chain.insert(chain.begin(), newSegments.begin(), newSegments.end());
        }
    }
    RouteToolUtils::BeginBatch();
    RouteToolUtils::ReplaceObjects(std::vector<DrawObj*>(oldSegments.begin(), oldSegments.end()),
                                   std::vector<DrawObj*>(newSegments.begin(), newSegments.end()));
    RouteToolUtils::EndBatch();
}

void LinesAtEnd(Line* line, int32_t end, std::vector<Line*>& out) {
    std::vector<Line*> atSecond;
    std::vector<Line*> atFirst;
    bool padAtSecond = false;
    bool padAtFirst = false;
    for (DrawObj* other : LinksOf(line)) {
        const bool padOrVia = ProbeUtils::IsPadOrVia(other);
        if (!padOrVia) {
            if (!IsLine(other) || other->GetLayer() != line->GetLayer()) {
                continue;
            }
            const auto* l = static_cast<const Line*>(other);
            if (!IsOctilinear(l->StartPoint(), l->EndPoint())) {
                continue;
            }
        }
        const int32_t touching = ProbeUtils::TouchingEnd(line, other, true);
        if (touching == 0 || (end != 0 && touching != end)) {
            continue;
        }
        if (padOrVia) {
            (touching == 1 ? padAtSecond : padAtFirst) = true;
        } else {
            (touching == 1 ? atSecond : atFirst).push_back(static_cast<Line*>(other));
        }
    }
    if (!padAtSecond) {
        out.insert(out.end(), atSecond.begin(), atSecond.end());
    }
    if (!padAtFirst) {
        out.insert(out.end(), atFirst.begin(), atFirst.end());
    }
}

AppPoint OtherEnd(const DrawObj* object, const AppPoint& point) {
    const int32_t kind = object->GetKind();
    if (kind == ObjKind::kLine || kind == ObjKind::kFromTo) {
        const auto* line = static_cast<const Line*>(object);
        if (point == line->StartPoint()) {
            return line->EndPoint();
        }
        ZASSERT(point == line->EndPoint());
        return line->StartPoint();
    }
    if (kind == ObjKind::kArc) {
        const auto* arc = static_cast<const MorvelArc*>(object);
        if (point == arc->PathStart()) {
            return arc->PathEnd();
        }
        ZASSERT(point == arc->PathEnd());
        return arc->PathStart();
    }
    ZASSERT_FAILED();
    return point;
}

AppPoint CommonEnd(const Line* a, const Line* b) {
    const AppPoint end = a->EndPoint();
    if (end == b->StartPoint() || end == b->EndPoint()) {
        return end;
    }
    const AppPoint start = a->StartPoint();
    ZASSERT(start == b->StartPoint() || start == b->EndPoint());
    return start;
}

bool IsSameSegment(const Line* a, const Line* b) {
    return (a->StartPoint() == b->StartPoint() && a->EndPoint() == b->EndPoint()) ||
           (a->StartPoint() == b->EndPoint() && a->EndPoint() == b->StartPoint());
}

bool BothEndsConnectedElsewhere(Line* line, const DrawObj* other) {
    bool first = false;
    bool second = false;
    for (DrawObj* linked : LinksOf(line)) {
        if (linked == other || IsIgnoredKind(linked)) {
            continue;
        }
        if (ConnectsAt(linked, line->StartPoint(), line->GetLayer())) {
            first = true;
        } else if (ConnectsAt(linked, line->EndPoint(), line->GetLayer())) {
            second = true;
        }
    }
    return first && second;
}

bool IsInAnyChain(const GlossingChainList& chains, const DrawObj* object) {
    return std::any_of(chains.begin(), chains.end(),
                       [object](const auto& chain) { return Contains(*chain, object); });
}

}  // namespace GlossingUtils
