// The two walks over a chain that every glossing phase uses: by pairs and by triples.
#include "Pcb/gloss/GlossingPhase.h"

#include "Pcb/gloss/GlossingUtils.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "gen/GenStr.h"

// Slides a window of two or three segments along a chain and hands each to the phase's GlossPair
// or GlossTriple, which may rewrite the chain under the walk. Positions are therefore kept as
// indices, and the length and outside neighbours are read anew. A replacement does not advance the
// index, so the walks end only if a phase stops finding something to replace.
void GlossingPhase::CheckSegment(const Line* segment) const {
    if (segment == nullptr || segment->GetKind() != ObjKind::kLine || segment->IsFixed() ||
        !IsOctilinear(segment->StartPoint(), segment->EndPoint())) {
        ReportAssertion(SourceName(), __LINE__);
    }
}

bool GlossingPhase::WalkPairs(GlossingChain& chain, bool stepBack) {
    if (chain.empty()) {
        return false;
    }
    bool replaced = false;
    if (Line* before = GlossingUtils::PrevOfChain(chain)) {
        CheckSegment(chain.front());
        if (GlossPair(chain, before, chain.front())) {
            replaced = true;
            if (chain.empty()) {
                return true;
            }
        }
    }
    // Written as i + 1 below the size because size() - 1 would wrap round on an empty chain.
    for (size_t i = 0; i + 1 < chain.size();) {
        CheckSegment(chain[i]);
        CheckSegment(chain[i + 1]);
        if (!GlossPair(chain, chain[i], chain[i + 1])) {
            ++i;
            continue;
        }
        replaced = true;
        if (chain.empty()) {
            return true;
        }
        // After a change at i = 2, going back to 1 pairs segment 1 with the new segment 2.
        if (stepBack && i > 0) {
            --i;
        }
    }
    // Looked up only now, since the loop may have replaced the last segment.
    if (Line* after = GlossingUtils::NextOfChain(chain)) {
        CheckSegment(chain.back());
        if (GlossPair(chain, chain.back(), after)) {
            replaced = true;
        }
    }
    return replaced;
}

bool GlossingPhase::WalkTriples(GlossingChain& chain) {
    if (chain.empty()) {
        return false;
    }
    bool replaced = false;
    Line* before = GlossingUtils::PrevOfChain(chain);
    // For a chain of one segment this is the sole triple, as the loop below needs at least two.
    Line* second = chain.size() == 1 ? GlossingUtils::NextOfChain(chain) : chain[1];
    if (before != nullptr && second != nullptr) {
        CheckSegment(chain[0]);
        if (chain.size() > 1) {
            CheckSegment(chain[1]);
        }
        if (GlossTriple(chain, before, chain[0], second)) {
            replaced = true;
            if (chain.empty()) {
                return true;
            }
        }
    }
    for (size_t j = 0; j + 1 < chain.size();) {
        // In a chain of four, j = 2 takes the line after the chain as its third.
        Line* third = j + 2 < chain.size() ? chain[j + 2] : GlossingUtils::NextOfChain(chain);
        if (third == nullptr) {
            ++j;
            continue;
        }
        CheckSegment(chain[j]);
        CheckSegment(chain[j + 1]);
        if (j + 2 < chain.size()) {
            CheckSegment(chain[j + 2]);
        }
        if (!GlossTriple(chain, chain[j], chain[j + 1], third)) {
            ++j;
            continue;
        }
        replaced = true;
        if (chain.empty()) {
            return true;
        }
    }
    return replaced;
}
