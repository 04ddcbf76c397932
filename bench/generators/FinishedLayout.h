// The parts and copper of a finished generated board: patterns placed apart on a grid of
// tiles, each net made of the pads of neighbouring parts, and every net joined by its traces
// and vias along the router's grid, no two nets touching.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "bench/generators/GeneratedRouting.h"

class DrawObj;
class PcbNetMgr;

namespace boardgen {

// A square of the board that no part and no trace of the finished layout may use (a pour
// poured before the traces came), in board units, on Top only.
struct TopKeepout {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

struct FinishedLayout {
    BoardFrame frame;
    std::vector<TopKeepout> keepouts;
    // The nets the pads take, in turn: [firstNet, frame.netCount].
    int32_t firstNet = 3;
    // The objects the parts and their copper may add at most.
    int64_t budget = 0;
    // Adds an object to the board; false when the board refuses it.
    std::function<bool(DrawObj*)> add;
    // Names the next placed component ("U1", ...).
    std::function<void(char* refDes, size_t size)> nextRefDes;
};

struct FinishedResult {
    int64_t objects = 0;
    // Joins of a net's pads the router gave up on, left as connection lines.
    int64_t unjoined = 0;
    int64_t joins = 0;
};

// Places and routes; false when the board refuses an object.
bool AddFinishedParts(const FinishedLayout& layout, PcbNetMgr& nets, std::mt19937& random,
                      FinishedResult* result);

}  // namespace boardgen
