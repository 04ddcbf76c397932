// The base of the glossing phases: each looks for one kind of unwanted shape in consecutive
// segments of a chain and replaces them by a cleaner set. A phase has one program-wide
// instance (its Instance accessor) and keeps only the engine and design of the call it runs.
#pragma once

#include <cstdint>
#include <string>

#include "Pcb/gloss/GlossingChain.h"

class GlossEngine;
class Line;
class PcbConfigMgr;
class PcbDesign;

class GlossingPhase {
public:
    GlossingPhase() = default;
    GlossingPhase(const GlossingPhase&) = delete;
    GlossingPhase& operator=(const GlossingPhase&) = delete;
    virtual ~GlossingPhase() = default;

    // May change the chain in place and the design (through GlossingUtils::ReplaceInChain);
    // true when it replaced any segments.
    virtual bool Run(GlossEngine* engine, PcbConfigMgr* config, PcbDesign* design,
                     GlossingChain& chain) = 0;
    // "Loop", "Collinear", "Acute", "Top Hat", "Short Trace" or "Ortho Corner".
    virtual std::string GetName() const = 0;

protected:
    // Stores the engine and design of the call being run.
    void Begin(GlossEngine* runEngine, PcbDesign* runDesign) {
        engine = runEngine;
        design = runDesign;
    }

    // The pair walk of Loop, Collinear, Acute and Ortho Corner: (line before the chain,
    // segment 0), then (i, i + 1) while i + 1 is below the chain's length, then (last
    // segment, line after the chain). After a replacement the walk stops on an empty chain;
    // otherwise it examines index i again, or i - 1 (0 at 0) when stepBack is set. True when
    // any pair was replaced.
    bool WalkPairs(GlossingChain& chain, bool stepBack);
    // The triple walk of Top Hat and Short Trace: (line before, 0, 1), then (j, j + 1, j + 2)
    // while j + 1 is below the length, the line after the chain standing in for a member past
    // the end; a triple with a missing member is skipped. After a replacement the same j is
    // examined again, and the walk ends at once on an empty chain.
    bool WalkTriples(GlossingChain& chain);

    // One pair or triple of the walks, already oriented end to start; true when the phase
    // replaced it (through GlossingUtils::ReplaceInChain).
    virtual bool GlossPair(GlossingChain& chain, Line* a, Line* b) { return false; }
    virtual bool GlossTriple(GlossingChain& chain, Line* a, Line* b, Line* c) { return false; }
    // The source name the walks' checks report under ("Pcb/LoopGlossingPhase" and so on).
    virtual const char* SourceName() const = 0;

    GlossEngine* engine = nullptr;
    PcbDesign* design = nullptr;

private:
    // Reports a chain segment that is not a line, is fixed or is not octilinear; the walk
    // goes on either way.
    void CheckSegment(const Line* segment) const;
};
