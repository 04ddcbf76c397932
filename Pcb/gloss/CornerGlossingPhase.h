// The phases that cut a corner of a trace with a straight chord (Acute, Ortho Corner): each
// finds its ideal chord, and the corner is replaced by the clear chord nearest to it.
#pragma once

#include "Pcb/gloss/GlossingPhase.h"
#include "cmn/geometry/AppPoint.h"

class CornerGlossingPhase : public GlossingPhase {
protected:
    bool GlossPair(GlossingChain& chain, Line* a, Line* b) override;
    // The ideal chord that cuts the corner where a meets b; false when the pair is not the
    // phase's corner.
    virtual bool IdealChord(const Line& a, const Line& b, AppPoint& start, AppPoint& end) = 0;
};
