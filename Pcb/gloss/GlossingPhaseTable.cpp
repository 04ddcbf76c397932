// The phase instances the engine lists by option code.
#include "Pcb/gloss/GlossingPhaseTable.h"

GlossingPhase* GlossingPhaseInstance(int32_t code) {
    // The phases come with their own sources; until then the engine has none of its own.
    return nullptr;
}
