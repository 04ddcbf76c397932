// Drives the manual route tool the way the board view does: it installs a tool as the
// design's current tool and passes it presses, moves, double clicks, keys, pop-up commands and
// layer changes through the ordinary tool calls. Tests, benchmarks and route_board share it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Environment;
class ManualRouteTool;
class PcbDesign;
class Tool;

namespace routedriver {

// One connection line of the board: its net and its two ends.
struct Connection {
    int32_t net = 0;
    AppPoint from;
    AppPoint to;
};

// What routing one connection gave.
struct RouteResult {
    bool routed = false;
    // Length of the new lines and arcs, database units.
    double length = 0.0;
    int32_t segments = 0;
    double ms = 0.0;
    // The route's objects, still on the board.
    std::vector<DrawObj*> objects;
};

// The shortest octilinear length between the points.
double OctilinearBound(const AppPoint& a, const AppPoint& b);

// Every connection line of the board, net by net in index order.
std::vector<Connection> ConnectionLines(PcbDesign& design);
// The connection lines of one net.
int32_t CountConnectionLines(PcbDesign& design, int32_t net);

class RouteDriver {
public:
    // Installs a new route tool (or the given one, not owned) as the design's current tool
    // and makes the design current; the previous tool comes back at the end.
    explicit RouteDriver(PcbDesign& design, ManualRouteTool* tool = nullptr);
    ~RouteDriver();
    RouteDriver(const RouteDriver&) = delete;
    RouteDriver& operator=(const RouteDriver&) = delete;

    ManualRouteTool& GetTool() { return *tool_; }

    // The view's calls: the cursor moves to the point first, as it does in the view.
    bool Press(const AppPoint& point);
    void Move(const AppPoint& point);
    void DoubleClick(const AppPoint& point);
    void RightClick(const AppPoint& point);
    // A key with modifiers (KeyInfo's bits); 0x1B Esc, 0x08 Backspace.
    bool Key(uint32_t key, uint32_t modifiers = 0);
    bool Command(int32_t id);
    // The layer made current and the tool told, as the layer bar does.
    void ChangeLayer(int32_t layer);

    // One connection end to end: a press on its first end, a move and a committed step to
    // the far end, then completion to the target and finish while the route still runs; a
    // route that completion could not take to the target is cancelled instead.
    RouteResult RouteConnection(const Connection& connection);

private:
    PcbDesign& design_;
    std::unique_ptr<ManualRouteTool> owned_;
    ManualRouteTool* tool_ = nullptr;
    Tool* previousTool_ = nullptr;
    int32_t previousToolId_ = 0;
    std::unique_ptr<Environment> environment_;
    Environment* previousEnvironment_ = nullptr;
};

}  // namespace routedriver
