// A small board to push on: one routing tile with its connection's pads on the 25 mil grid
// and nothing else in it, the route options installed, helpers that place other nets'
// traces, vias and pads around the connection, lay a route as the route tool lays a step and
// push it with the checks after the push. The fuzz target and the damaged-board tests share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/options/PcbConfigMgr.h"
#include "bench/generators/PushChecks.h"
#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Line;
class PadVia;
class PcbDesign;

namespace boardgen {
namespace routeboard {
class RouteBoard;
}  // namespace routeboard
}  // namespace boardgen

namespace pushboard {

struct Outcome {
    bool pushed = false;
    pushchecks::Findings found;
};

class PushBoard {
public:
    // Null with the reason when the board cannot be made; the board viewer's resource module
    // must be current. Makes the board current and installs its route options.
    static std::unique_ptr<PushBoard> Make(const std::string& fontFolder, std::string* error);
    ~PushBoard();
    PushBoard(const PushBoard&) = delete;
    PushBoard& operator=(const PushBoard&) = delete;

    PcbDesign& Design();
    PcbConfigMgr& Config() { return config_; }
    // The grid point cells (25 mil) right of and above the connection's first pad.
    AppPoint At(int32_t cellsRight, int32_t cellsUp) const;
    int32_t RouteNet() const { return routeNet_; }
    // One of eight nets of other copper.
    int32_t OtherNet(int32_t i) const;
    uint16_t ViaStyle() const { return viaStyle_; }
    uint16_t PadStyle() const { return padStyle_; }
    // A round 30 mil via style with copper on both sides (0), the top only (1) or the bottom
    // only (2).
    uint16_t AddViaStyle(const char* name, int32_t sides);

    // Board objects placed as a file read places them (no undo).
    Line* Trace(const AppPoint& a, const AppPoint& b, int32_t net, double widthMils = 10,
                int16_t layer = 1);
    PadVia* Via(const AppPoint& at, int32_t net, uint16_t style);
    PadVia* Pad(const AppPoint& at, int32_t net, bool fixed);

    // The route net's lines through the points on the top layer, 10 mil wide, added and
    // stamped in one batch as a route step is.
    std::vector<DrawObj*> LayRoute(const std::vector<AppPoint>& points);
    // The engine's route push at the push level with the checks after it; the state before
    // is taken once the route is laid.
    Outcome Push(const std::vector<DrawObj*>& route, int32_t pushLevel);

private:
    PushBoard() = default;

    std::unique_ptr<boardgen::routeboard::RouteBoard> board_;
    PcbConfigMgr config_;
    ConfigMgr* previousConfig_ = nullptr;
    AppPoint origin_;
    int32_t routeNet_ = 0;
    std::vector<int32_t> otherNets_;
    uint16_t viaStyle_ = 0;
    uint16_t padStyle_ = 0;
};

}  // namespace pushboard
