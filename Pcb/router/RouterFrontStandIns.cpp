// Stand-ins for the router operations the front end calls until they are built: no window,
// no obstacles taken, no path.
#include "Pcb/router/Point2PointRouter.h"

#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/view/AColor.h"

// Begin and ExtendBounds turn a board rectangle into router coordinates and store it as the
// window, while the path and update calls answer at once without reading that window or their
// arguments.
Point2PointRouter::Point2PointRouter(int32_t net) : obstacles(MakeLocator()), ignoredNet(net) {}
Point2PointRouter::~Point2PointRouter() = default;
void Point2PointRouter::Begin(const AppRect& boardWindow, bool rotate) {
    // Set ahead of the conversion below, so that the member state already holds the new
    // orientation when ToRouterRect runs.
    rotated = rotate;
    AppRect copy = boardWindow;
    window = ToRouterRect(copy);
}
bool Point2PointRouter::AddObstacle(DrawObj*, int32_t) { return true; }
// The converted rectangle replaces the window whole: no union with the previous one is formed, and
// rotated stays as Begin left it.
void Point2PointRouter::ExtendBounds(const AppRect& boardRect) {
    AppRect copy = boardRect;
    window = ToRouterRect(copy);
}
bool Point2PointRouter::Update(bool, const Line*, int32_t, int32_t, GridMngr*) { return false; }
// The output points are not written on this false return, so a caller must not read them
// afterwards.
bool Point2PointRouter::FindPath(const AppPoint&, const AppPoint&, bool, const Line*, int32_t,
                                 int32_t, AppPoint*, AppPoint*, GridMngr*, double, int32_t, double,
                                 int32_t) {
    return false;
}
bool Point2PointRouter::NextSegment(AppPoint*, AppPoint*) { return false; }
bool Point2PointRouter::NearestReachable(const AppPoint&, AppPoint*, const Line*, const AppPoint&,
                                         GridMngr*) {
    return false;
}
void Point2PointRouter::DrawDebug(uint32_t, int32_t, const AColor&) {}
void Point2PointRouter::InvalidateTrapezoids(TrapezoidLocator*) {}
