// The route tool's path finder: it owns one point-to-point router, keeps the router's
// free-space decomposition between calls while nothing that shaped it changed, sizes the
// router's window from the object density of the current layer, feeds it the window's
// obstacles and turns the router's answer into lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Line;
class Point2PointRouter;
class ViolationDetector;

class FindRoutePath {
public:
    // The objects one square box of this area is expected to hold.
    static constexpr double kTargetObjects = 120.0;
    // The density of a layer without countable objects, per square mil.
    static constexpr double kEmptyDensity = 0.00001;
    // The smallest side of a search box, in mils.
    static constexpr double kMinSideMils = 400.0;
    // The farthest right or top a search box reaches: 60 inches.
    static constexpr int32_t kMaxCoordinate = 152400000;

    FindRoutePath();
    ~FindRoutePath();
    FindRoutePath(const FindRoutePath&) = delete;
    FindRoutePath& operator=(const FindRoutePath&) = delete;

    // Prepares the router for a route from `from` to `to`: rebuilds the decomposition when
    // the cache is stale, else grows it towards `to` when `to` left the window.
    void RouteToPoint(int32_t routeMode, const AppPoint& from, const AppPoint& to, int32_t width,
                      int32_t layer, int16_t net, const DrawObj* anchor);
    // The path from the first segment's start to the last one's end around every obstacle,
    // appended to `out` as new lines owned by the caller; false leaves `out` unchanged.
    bool RouteAlong(const Line& templateLine, const std::vector<Line*>& segments,
                    ViolationDetector* detector, std::vector<Line*>& out);
    // The reachable point nearest to `point`, into `result`; false without one or without a
    // line.
    bool NearestReachable(const AppPoint& point, AppPoint& result, const Line* line);
    // The router's diagnostic picture in grey.
    void DrawDebug();
    // Marks the screen area of the decomposition's trapezoids for repainting.
    void InvalidateDecomposition();

    // --- internal steps, public for their tests ---
    bool IsStale(int32_t routeMode) const;
    void Remember(int32_t routeMode);
    void ComputeDensity();
    AppRect SearchBox(const AppPoint& p, const AppPoint& q) const;
    bool PreferHorizontal(const DrawObj* anchor, int32_t layer) const;
    int32_t ClearanceMargin(const DrawObj* line) const;
    static bool IsSameNetPolygon(const DrawObj* a, const DrawObj* b);
    void CollectObstacles(const AppRect& rect, int32_t layer, std::vector<DrawObj*>& out) const;
    bool AddObstacles(const AppRect& rect, Point2PointRouter* router = nullptr,
                      const Line* line = nullptr);
    // Grows the router's window to include the box; the strips by which it grew come back.
    void GrowBox(const AppRect& box, Point2PointRouter& router, AppRect& left, AppRect& right,
                 AppRect& top, AppRect& bottom);
    bool ExtendBox(const AppRect& box, Point2PointRouter* router = nullptr,
                   const Line* line = nullptr);
    bool EmitSegments(const AppPoint& start, const AppPoint& end, std::vector<Line*>& output);
    bool TracePath(const AppPoint& start, const AppPoint& end, std::vector<Line*>& output);

    double GetDensity() const { return density; }
    Point2PointRouter& GetRouter() { return *router; }

private:
    // Whether the point lies strictly inside the router's window, in board coordinates.
    bool InsideRouterWindow(const AppPoint& point) const;
    void RefreshRouter();

    double density = 0.0;
    // The line being routed, only during a call.
    Line* probeLine = nullptr;
    std::unique_ptr<Point2PointRouter> router;
    // The cache key of the decomposition.
    int32_t width = 0;
    std::string currentGridText;
    std::string alternateGridText;
    uint8_t gridModeFlag = 0;
    AppPoint gridOrigin;
    int32_t routeMode = 0;
    int32_t obstacleMode = 0;
    int32_t layer = 0;
    uint8_t layerDirectionFlag = 0;
};
