// What the undo records of routing edits call back: the route edit primitives of the board,
// which live above the nets. The board's routing code installs them before it records the
// first such edit; without them the records cannot act.
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;
class Line;
class AppPoint;

class RouteEditHooks {
public:
    virtual ~RouteEditHooks() = default;
    // b joins a's net linked to a and goes onto the board; and the way back.
    virtual void Connect(DrawObj* a, DrawObj* b) = 0;
    virtual void Disconnect(DrawObj* a, DrawObj* b) = 0;
    // The replaced objects leave the board and their net with the stamp as removal stamp, the
    // replacements take their place between the two neighbour lists.
    virtual void ApplyReplace(const std::vector<DrawObj*>& replaced,
                              const std::vector<DrawObj*>& replacements,
                              const std::vector<DrawObj*>& startNeighbours,
                              const std::vector<DrawObj*>& endNeighbours, int32_t stamp,
                              bool keepStamps) = 0;
    virtual void MoveStart(Line* line, const AppPoint& point) = 0;
};

// Install (not owned); null removes. Answers the previous hooks.
RouteEditHooks* SetRouteEditHooks(RouteEditHooks* hooks);
RouteEditHooks* GetRouteEditHooks();
