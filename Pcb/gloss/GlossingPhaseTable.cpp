// The phase instances the engine lists by option code.
#include "Pcb/gloss/GlossingPhaseTable.h"

#include "Pcb/gloss/AcuteGlossingPhase.h"
#include "Pcb/gloss/CollinearTraceGlossingPhase.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/gloss/LoopGlossingPhase.h"
#include "Pcb/gloss/OrthoCornerGlossingPhase.h"
#include "Pcb/gloss/ShortTraceGlossingPhase.h"
#include "Pcb/gloss/TopHatGlossingPhase.h"

// Turns an option code into the shared phase object that the class's own Instance() returns; the
// table holds no state, so a phase put in its place through the engine's SetPhase does not show
// here.
GlossingPhase* GlossingPhaseInstance(int32_t code) {
    switch (code) {
        case GlossEngine::kLoop:
            return LoopGlossingPhase::Instance();
        case GlossEngine::kCollinear:
            return CollinearTraceGlossingPhase::Instance();
        case GlossEngine::kTopHat:
            return TopHatGlossingPhase::Instance();
        case GlossEngine::kAcute:
            return AcuteGlossingPhase::Instance();
        case GlossEngine::kOrthoCorner:
            return OrthoCornerGlossingPhase::Instance();
        case GlossEngine::kShortTrace:
            return ShortTraceGlossingPhase::Instance();
        // Code 4 lies within the engine's kOptionCount yet lands here, so a loop over the codes
        // must expect null.
        default:
            return nullptr;
    }
}
