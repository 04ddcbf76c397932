// The program-wide instance of each glossing phase by option code.
#pragma once

#include <cstdint>

class GlossingPhase;

// Null for a code that names no phase.
GlossingPhase* GlossingPhaseInstance(int32_t code);
