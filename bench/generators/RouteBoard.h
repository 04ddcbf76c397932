// Seeded routing boards for the router's tests and benchmark: a 25 mil grid from an even
// origin, two-pin nets whose pads sit on grid points with a connection line between them, and
// around them other nets' traces, vias and pads and keepouts at a chosen density.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class PcbDesign;

namespace boardgen {

class GeneratedBoard;

namespace routeboard {

// The grid every route point and pad sits on: 25 mil.
constexpr int32_t kGridStep = 63500;
// Each connection has a square tile of this side (mils) to itself.
constexpr int32_t kTileMils = 1000;

struct Options {
    // Two-pin nets to route, one per tile.
    int32_t connections = 12;
    // Obstacles per square inch (one tile), other nets' copper and keepouts.
    int32_t density = 20;
    uint32_t seed = 1;
    // Crowded tiles instead of scattered obstacles (density is then unused): each connection
    // runs straight along a row into a bus of other nets at minimum clearance, with a second
    // bus, vias and fixed pads below it and a board outline near the right edge; every other
    // tile has a fixed pad on the row too.
    bool crowded = false;
    // Line keepouts among the scattered obstacles; without them their draws lay nothing, so
    // that the rest of the board is the same (a peer whose format holds no keepout gets the
    // board without them, and so does the router it is compared with).
    bool keepouts = true;
    // Where the stroke fonts are; empty: beside the program.
    std::string fontFolder;
};

// One net to route: its number and its two pads' centres.
struct Connection {
    int32_t net = 0;
    AppPoint from;
    AppPoint to;
};

class RouteBoard {
public:
    // Null, with the reason, when the object model refuses a step; the board viewer's
    // resource module must be current.
    static std::unique_ptr<RouteBoard> Make(const Options& options, std::string* error);
    ~RouteBoard();
    RouteBoard(const RouteBoard&) = delete;
    RouteBoard& operator=(const RouteBoard&) = delete;

    PcbDesign& Design();
    const std::vector<Connection>& GetConnections() const { return connections_; }
    int64_t GetObstacleCount() const { return obstacles_; }
    // The board file and, beside it, its text twin.
    bool Write(const std::string& path);
    bool WriteText(const std::string& path);

private:
    RouteBoard() = default;
    bool Build(const Options& options, std::string* error);

    std::unique_ptr<GeneratedBoard> board_;
    std::vector<Connection> connections_;
    int64_t obstacles_ = 0;
};

// The routed nets of a board read back: the two-pin nets with one connection line each, by
// the ends of that line.
std::vector<Connection> FindConnections(PcbDesign& design);

}  // namespace routeboard
}  // namespace boardgen
