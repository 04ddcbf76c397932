// KiCad as the benches' peer: the counts of a generated board that it builds its own board
// with, and the time its Python module (through the system python3) takes to export that board
// as a router design file or to save it as its own text board file.
#pragma once

#include <cstdint>
#include <string>

class PcbDesign;

namespace bench {

struct KiCadCounts {
    int64_t footprints = 0;
    int64_t pads = 0;
    int64_t tracks = 0;
    int64_t vias = 0;
    int64_t nets = 0;
};

// Patterns, their pads and the free ones, lines and arcs on signal layers, vias, nets.
KiCadCounts CountForKiCad(PcbDesign& design);

struct KiCadRun {
    double ms = -1.0;
    // The processor time of an export (negative for a save).
    double cpuMs = -1.0;
    // The size of the file written (saves only).
    int64_t bytes = 0;
};

// KiCad's export (or, with |save|, its save) of a board of the counts into |path|; a negative
// time, with the reason, when its module cannot run.
KiCadRun RunKiCad(const KiCadCounts& counts, const std::string& path, bool save,
                  std::string& why);

}  // namespace bench
