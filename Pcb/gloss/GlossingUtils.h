// What the glossing phases share: building the chains from a route's lines, the segments just
// before and after a chain, splicing a replacement into a chain and the design, small line
// helpers, and the clear chord search that slides a blocked chord toward the position it
// replaces.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/gloss/GlossingChain.h"
#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Line;
class Shape;

namespace GlossingUtils {

// --- chains ---
// Appends one chain per run of the lines (the engine's collected lines, newest first); each
// reaches from the first to the last collected line on its trace.
void BuildChains(const std::vector<Line*>& lines, GlossingChainList& chains);
// The whole run through the seed, oriented end to start.
void BuildChain(const GlossingChainList& chains, Line* seed, GlossingChain& chain);
// Extends the chain from the point, the free end of the line, neighbour by neighbour, at its
// back or its front.
void ExtendChain(const GlossingChainList& chains, Line* line, bool atBack, AppPoint point,
                 GlossingChain& chain);
// The one movable line that continues the line at the point; null at a junction, a pad, via
// or arc, a fixed or protected line, or nothing.
Line* FindNeighbour(const GlossingChainList& chains, const GlossingChain& chain, Line* line,
                    const AppPoint& point);
Line* NeighbourAtEnd(Line* line, bool atSecondEnd);
// The line leading into the chain's first segment, or continuing from its last; null when
// none does in the chain's direction.
Line* PrevOfChain(const GlossingChain& chain);
Line* NextOfChain(const GlossingChain& chain);
// The chains of the glossing run in progress. While it is in scope, a line that another of
// them holds is no line before or after a chain: glossed together with the chain, it would
// leave the design while that chain still lists it.
class ScopedGlossedChains {
public:
    explicit ScopedGlossedChains(const GlossingChainList& chains);
    ~ScopedGlossedChains();
    ScopedGlossedChains(const ScopedGlossedChains&) = delete;
    ScopedGlossedChains& operator=(const ScopedGlossedChains&) = delete;

private:
    const GlossingChainList* previous_;
};
// Replaces the chain's run from the first to the last old segment it holds by the new ones,
// and the old segments (which may include the lines before and after the chain) by the new
// ones in the design, in one batch of net changes. The new lines pass to the design.
void ReplaceInChain(GlossingChain& chain, const std::vector<Line*>& oldSegments,
                    const std::vector<Line*>& newSegments);

// --- line helpers ---
// The lines connected at one end of the line (1 its second end, -1 its first, 0 both):
// second-end lines first; an end with a pad or via gives none.
void LinesAtEnd(Line* line, int32_t end, std::vector<Line*>& out);
// The other end of a line, connection line or arc (in its path direction).
AppPoint OtherEnd(const DrawObj* object, const AppPoint& point);
// The end of a that touches b.
AppPoint CommonEnd(const Line* a, const Line* b);
// The same two end points, in either order.
bool IsSameSegment(const Line* a, const Line* b);
// Both ends of the line touch something besides the other object.
bool BothEndsConnectedElsewhere(Line* line, const DrawObj* other);
bool IsInAnyChain(const GlossingChainList& chains, const DrawObj* object);

// --- clear chord search ---
// The unblocked chord nearest to the ideal one (p1, p2), sliding toward the existing position
// (q1, q2), which may be one point given twice; false when nothing better than the existing
// position is clear. The reference line's width, net and layer govern the search.
bool FindClearChord(const Line& reference, const AppPoint& p1, const AppPoint& p2,
                    const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                    AppPoint& outEnd);
// The clearance shapes of other nets' objects around the two segments; the shapes belong to
// the violation utilities' shape cache.
void CollectObstacles(const Line& reference, const AppPoint& a1, const AppPoint& a2,
                      const AppPoint& b1, const AppPoint& b2, std::vector<const Shape*>& out);
bool IsPathBlocked(const std::vector<const Shape*>& obstacles, const AppPoint& p,
                   const AppPoint& q);
// The chord half way along the legs (p1, q1) and (p2, q2), on the grid; false when the legs
// are not longer than a grid period or the chord would not move.
bool MidChord(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1, const AppPoint& q2,
              AppPoint& out1, AppPoint& out2);
bool BisectChord(const std::vector<const Shape*>& obstacles, const AppPoint& p1,
                 const AppPoint& p2, const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                 AppPoint& outEnd);

}  // namespace GlossingUtils
