// A KiCad twin of a generated board: its nets, components with their pads, the lines and
// vias of its signal layers and its outline, written as a KiCad 6 board file, for the design
// rule check benches to set beside KiCad's own check.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PcbDesign;

namespace bench {

struct KiCadTwinCounts {
    int64_t footprints = 0;
    int64_t pads = 0;
    int64_t segments = 0;
    int64_t vias = 0;
    int64_t nets = 0;
};

// False when the file cannot be written.
bool WriteKiCadTwin(PcbDesign& design, const std::string& path, KiCadTwinCounts* counts);

struct KiCadDrcRun {
    double loadMs = -1.0;
    double drcMs = -1.0;
    int64_t clearance = 0;
    int64_t shorts = 0;
    int64_t total = 0;
    // "kind:count,..." of every finding.
    std::string kinds;
    // The first position of each clearance or short finding, in board units.
    std::vector<std::pair<int32_t, int32_t>> places;
};

// KiCad's design rule check of the twin (its pcbnew module's WriteDRCReport) with every
// clearance set to the one given; a negative time, with the reason, when it cannot run.
KiCadDrcRun RunKiCadDrc(const std::string& twin, const std::string& report, int32_t clearance,
                        std::string& why);

}  // namespace bench
