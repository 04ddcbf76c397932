// The Short Trace phase: a short jog between two segments running the same way is moved to
// the trace's next corner, or up to a pad or via, so that the step joins a longer run. Each
// move is checked against other nets' copper before it is made.
#pragma once

#include <cstdint>
#include <string>

#include "Pcb/gloss/GlossingPhase.h"
#include "cmn/geometry/AppPoint.h"

class ShortTraceGlossingPhase : public GlossingPhase {
public:
    // A jog shorter than a quarter inch is short.
    static constexpr int32_t kShortSegmentLimit = 635000;

    static ShortTraceGlossingPhase* Instance();
    std::string GetName() const override { return "Short Trace"; }
    bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
             GlossingChain& chain) override;

    // b is shorter than the limit, movable, on even coordinates, and steps sideways between a
    // and c, which run the same way.
    static bool IsShortJog(const Line& a, const Line& b, const Line& c);

protected:
    bool GlossTriple(GlossingChain& chain, Line* a, Line* b, Line* c) override;
    const char* SourceName() const override { return "Pcb/ShortTraceGlossingPhase"; }

private:
    // The moved side is c (its far end is its second end point) or a (its first).
    bool MoveToNextCorner(GlossingChain& chain, Line& a, Line& b, Line& c, bool movesC);
    bool MoveToPad(GlossingChain& chain, Line& a, Line& b, Line& c, bool movesC);
    // The segments that replace the triple with the jog moved to the point where the other
    // side's line meets the new jog line through the target.
    bool MoveJog(GlossingChain& chain, Line& a, Line& b, Line& c, bool movesC,
                 const AppPoint& target, int32_t jogDirection);
    // Accepts the new segments when they violate no other net's copper.
    bool Validate(GlossingChain& chain, const std::vector<Line*>& oldSegments,
                  std::vector<Line*>& newSegments);
};
