// Router session files made from a board, as the autorouter writes them back: the placement of
// every component and the board's routes (wires of lines, quarter arcs, vias) per net, in
// database units, with the names encoded as the router design file encodes them. Test data,
// fuzz seeds and bench input for the session import; and a digest of a board's routes that an
// import of such a file must give back.
#pragma once

#include <cstdint>
#include <string>

class PcbDesign;

namespace sessiongen {

struct Written {
    std::string text;
    int64_t wires = 0;
    int64_t vias = 0;
    int64_t placements = 0;
    // Arcs that are no quarter arc between the axes through their centre: left out.
    int64_t skippedArcs = 0;
};

// The session of the board's placement and routes.
Written WriteSession(PcbDesign& design, const std::string& name);

// Over every line and arc of the signal layers and every via: kind, layer, net name, width,
// end points (a via: its point and style), independent of the order the board holds them in.
uint64_t RouteDigest(PcbDesign& design);

}  // namespace sessiongen
