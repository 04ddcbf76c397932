// Where a net's name label of an older schematic database becomes a port: the label's
// justification decides which placements are tried, on which side of which wire segment, and
// how far from it the label may stand.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cmn/geometry/AppPoint.h"

// A port found for one anchor point of a label.
struct SchLabelPortPlace {
    static constexpr int32_t kOnWire = 19;  // a port on the wire
    static constexpr int32_t kAtEnd = 20;   // a port beside a wire's end or side

    int32_t type = 0;
    AppPoint at;
    int32_t rotation = 0;  // tenths of a degree
    bool operator==(const SchLabelPortPlace&) const = default;
};

// A wire segment as the search sees it: its two ends as they were drawn.
struct SchLabelWire {
    AppPoint first;
    AppPoint second;
};

// The placement codes tried for a label of the justification (vertical * 4 + horizontal), in
// their order.
std::vector<int32_t> SchLabelCodes(int32_t justification);

// The port that the code places for the anchor point on the segment, within `limit` units of
// it; none when the code does not fit this segment (a segment neither horizontal nor vertical
// never fits).
std::optional<SchLabelPortPlace> SchMatchLabelCode(int32_t code, const AppPoint& point,
                                                   const SchLabelWire& wire, int64_t limit);

// The first placement over the segments in trial order, each with the label's codes in order.
std::optional<SchLabelPortPlace> SchFindLabelPort(int32_t justification, const AppPoint& point,
                                                  const std::vector<SchLabelWire>& wires,
                                                  int64_t limit);

// The same search over many segments: each anchor point looks only at the segments whose box,
// grown by the limit, holds it (no placement lies farther), and takes the first of them in
// trial order that fits, so the answer is the one the walk over all segments gives.
class SchLabelWireIndex {
public:
    SchLabelWireIndex(std::vector<SchLabelWire> wires, int64_t limit);
    std::optional<SchLabelPortPlace> Find(int32_t justification, const AppPoint& point) const;

private:
    // Few segments are walked in order, as an index would cost more than it saves.
    static constexpr size_t kWalkedAtMost = 32;
    // A segment whose grown box covers more cells than this is tried for every point.
    static constexpr int64_t kMaxCellsPerWire = 4096;

    static uint64_t CellKey(int64_t column, int64_t row);
    int64_t CellOf(int64_t coordinate) const;

    std::vector<SchLabelWire> wires_;
    int64_t limit_;
    int64_t cellSize_ = 1;
    bool indexed_ = false;
    // Trial positions of the segments under each cell, and of the large ones, in order.
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> everywhere_;
};
