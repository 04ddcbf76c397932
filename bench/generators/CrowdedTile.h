// The crowded routing tile: a straight connection between two pads with a bus of other nets
// at minimum clearance lying across its way, a second bus below it, a row of vias and fixed
// pads between the two buses, a via on the connection's line near its far end and, in every
// other tile, a fixed pad on the line near its start.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class PcbNetMgr;

namespace boardgen {
namespace routeboard {

// Tile layout in mils from the tile's corner, every point on the 25 mil grid.
namespace crowded {
// The connection runs along this row, from pad to pad.
constexpr double kRouteRow = 500;
constexpr double kFromColumn = 100;
constexpr double kToColumn = 900;
// Bus traces: 13 mil wide at a 25 mil pitch, a little more than the board's 10 mil clearance
// apart (the clearance outlines are grown outward onto the grid).
constexpr double kBusWidth = 13;
constexpr double kBusPitch = 25;
// The upper bus: its first trace lies on the connection's row, so routing the connection
// pushes the bus trace by trace.
constexpr int32_t kUpperTraces = 3;
// The lower bus starts this far below the row, clear of the connection.
constexpr double kLowerOffset = 100;
constexpr int32_t kLowerTraces = 4;
// The row of vias and fixed pads between the connection and the lower bus.
constexpr double kBetweenOffset = 50;
// Straight buses in the bands above and below, as many traces each, from pad column to pad
// column.
constexpr double kTopBand = 750;
constexpr double kBottomBand = 75;
constexpr int32_t kBandTraces = 6;
// The via on the connection's line between the upper bus and the far pad.
constexpr double kLineViaColumn = 825;
// The fixed pad of the other tiles, on the line between the first pad and the bus: it pushes
// the new route around itself, and a fixed route back, until a fourth ring is refused.
constexpr double kLinePadColumn = 175;
}  // namespace crowded

// Styles and nets the tiles share: bus trace k of every tile is in busNets[k] (upper bus
// first), so neighbouring traces always differ in net.
struct CrowdedParts {
    uint16_t viaStyle = 0;
    uint16_t fixedPadStyle = 0;
    std::vector<int32_t> busNets;
    std::vector<int32_t> obstacleNets;
};

// The nets a crowded board needs for its buses: one per upper and lower bus trace.
constexpr int32_t kCrowdedBusNets = crowded::kUpperTraces + crowded::kLowerTraces;

// Adds one tile's obstacles around a connection already placed at the tile's pads, with the
// fixed pad on the line when asked. Answers how many objects were added, -1 when the net
// manager refused one.
int32_t AddCrowdedTile(PcbNetMgr& nets, const CrowdedParts& parts, const AppPoint& corner,
                       bool padOnLine, int32_t tileIndex);

}  // namespace routeboard
}  // namespace boardgen
