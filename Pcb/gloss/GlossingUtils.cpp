// The glossing chains: building them from a route's lines, their neighbours, and splicing a
// phase's replacement into a chain and the design.
#define ZASSERT_SOURCE "Pcb/GlossingUtils"
#include "Pcb/gloss/GlossingUtils.h"

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"

namespace GlossingUtils {

void BuildChains(const std::vector<Line*>& lines, GlossingChainList& chains) {}
void BuildChain(const GlossingChainList& chains, Line* seed, GlossingChain& chain) {}
void ExtendChain(const GlossingChainList& chains, Line* line, bool atBack, AppPoint point,
                 GlossingChain& chain) {}
Line* FindNeighbour(const GlossingChainList& chains, const GlossingChain& chain, Line* line,
                    const AppPoint& point) {
    return nullptr;
}
Line* NeighbourAtEnd(Line* line, bool atSecondEnd) {
    return nullptr;
}
Line* PrevOfChain(const GlossingChain& chain) {
    return nullptr;
}
Line* NextOfChain(const GlossingChain& chain) {
    return nullptr;
}
void ReplaceInChain(GlossingChain& chain, const std::vector<Line*>& oldSegments,
                    const std::vector<Line*>& newSegments) {}
void LinesAtEnd(Line* line, int32_t end, std::vector<Line*>& out) {}
AppPoint OtherEnd(const DrawObj* object, const AppPoint& point) {
    return {};
}
AppPoint CommonEnd(const Line* a, const Line* b) {
    return {};
}
bool IsSameSegment(const Line* a, const Line* b) {
    return false;
}
bool BothEndsConnectedElsewhere(Line* line, const DrawObj* other) {
    return false;
}
bool IsInAnyChain(const GlossingChainList& chains, const DrawObj* object) {
    return false;
}

}  // namespace GlossingUtils
