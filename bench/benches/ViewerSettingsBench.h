// The viewers' settings managers loaded from and saved to their settings files: the board
// viewer's and the schematic viewer's configuration, display, print display and environment
// settings, side by side in one run.
#pragma once

#include "bench/benches/BenchSupport.h"

namespace bench {

// Prints the figures beside their goals; false when a resource module cannot be loaded.
bool RunViewerSettings(Digest& digest);

}  // namespace bench
