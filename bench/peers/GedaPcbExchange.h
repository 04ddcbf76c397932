// The routing board in the layout format of gEDA's pcb, the peer of route_compare: the pads
// of the connections to route as one-pin elements with their netlist, other nets' pads, vias
// and traces and the keepouts as copper without a net; and the lines and vias its
// autorouter added, read back from the layout it saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generators/RouteBoard.h"
#include "cmn/geometry/AppPoint.h"

class PcbDesign;

namespace gedapeer {

// Where the board lies in pcb's coordinates: x from the workspace's left side, y downward
// from its top.
struct Frame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct PeerLine {
    AppPoint from;
    AppPoint to;
    int32_t width = 0;
    // PcbLayerMgr::kTop or kBottom.
    int32_t layer = 0;
};

struct PeerVia {
    AppPoint at;
    int32_t diameter = 0;
};

struct PeerRoute {
    std::vector<PeerLine> lines;
    std::vector<PeerVia> vias;
};

// Trace width and clearance of the peer's route style.
struct RouteStyle {
    int32_t width = 0;
    int32_t clearance = 0;
};

Frame FrameOf(PcbDesign& design);

// The layout text of the board; the connections' pads become elements "F<n>" and "T<n>"
// joined by net "ROUTE<n>" in the netlist. Empty for a board with keepouts, which the format
// cannot hold.
std::string WriteLayout(PcbDesign& design,
                        const std::vector<boardgen::routeboard::Connection>& connections,
                        const RouteStyle& style);
bool WriteLayoutFile(PcbDesign& design,
                     const std::vector<boardgen::routeboard::Connection>& connections,
                     const RouteStyle& style, const std::string& path);

// The lines and vias marked as the autorouter's in a saved layout, in board units and
// layers; false, with the reason, when the text is not a layout it can read.
bool ReadRoute(const std::string& layout, const Frame& frame, PeerRoute& out, std::string* error);

// One number of the layout format with its unit ("12.50mil", "0.3000mm", "1500" in
// hundredths of a mil), in board units; false when it is not one.
bool ParseMeasure(const std::string& text, int64_t& units);

}  // namespace gedapeer
