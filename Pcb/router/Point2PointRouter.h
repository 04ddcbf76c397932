// The point-to-point router: finds a path for one trace of a given width on one layer between
// two points, around the obstacles its owner hands it, over a decomposition of the routing
// window's free space into trapezoids whose parallel sides are horizontal (in router
// coordinates). The decomposition lives on between queries and is repaired locally as
// obstacles are added and the window grows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Pcb/router/EdgeSweep.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/SweepCellFront.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/database/Locator.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class AColor;
class DrawObj;
class GridMngr;
class Line;
class Shape;

class Point2PointRouter {
public:
    // The cells of the decomposition and their index, the sweep over the obstacle edges and
    // the links between cells.
    using Trapezoid = RouterTrapezoid;
    using TrapezoidLocator = ::TrapezoidLocator;
    using EdgeSweep = ::EdgeSweep;
    using TrapezoidGraph = ::TrapezoidGraph;

    // One vertex of a candidate path: the point and the length of the segment to the next
    // vertex (0 on the last one).
    struct RouteVertex {
        AppPoint point;
        int32_t length = 0;
    };
    using RouteVertexList = std::vector<RouteVertex>;

    // One entry of the search queue: the trapezoid, its cost so far (kUnreached: not reached)
    // and where the best known route enters it.
    struct SearchEntry {
        Trapezoid* trapezoid = nullptr;
        int32_t cost = 0;
        AppPoint entry;
    };
    static constexpr int32_t kUnreached = 2147483647;

    // Every locator of the router: plus and minus 60 inches, 300-mil cells, factors 4 and 4.
    static constexpr int32_t kWorkspaceLimit = 152400000;
    static AppRect Workspace();
    // Whether the point lies within the workspace (board or router coordinates alike).
    static bool InsideWorkspace(const AppPoint& p);
    static std::unique_ptr<Locator> MakeLocator();

    // The net whose objects never cause a rebuild; 0 for none.
    explicit Point2PointRouter(int32_t ignoredNet);
    ~Point2PointRouter();
    Point2PointRouter(const Point2PointRouter&) = delete;
    Point2PointRouter& operator=(const Point2PointRouter&) = delete;

    // --- state and operations ---
    // Starts over a new window (board coordinates); the owner has emptied `obstacles` and reset
    // `maxClearance` before, and adds the window's obstacles after.
    void Begin(const AppRect& boardWindow, bool rotate);
    // Files the object (not owned); after the decomposition exists, records the rectangle to
    // rebuild around it. The result of filing it.
    bool AddObstacle(DrawObj* object, int32_t clearance);
    // Grows the window to the rectangle (board coordinates): border strips are decomposed by
    // the next Update.
    void ExtendBounds(const AppRect& boardRect);
    // Builds or repairs the decomposition; false when there is none afterwards.
    bool Update(bool invalidate, const Line* line, int32_t width, int32_t layer, GridMngr* grid);
    void ClearDecomposition();

    // --- coordinates: the router may work turned by 90 degrees ---
    AppPoint ToRouterPoint(const AppPoint& p) const;
    AppPoint FromRouterPoint(AppPoint& p) const;
    AppRect ToRouterRect(AppRect& r) const;
    AppRect FromRouterRect(AppRect& r) const;
    void ToRouterPolygon(Shape* polygon) const;
    int32_t ToRouterAngle(int32_t angle) const;

    // --- grid helpers around each decomposition run ---
    bool UseCommonGrid(int32_t* addedIndex, int32_t* previousIndex);
    void RestoreGrid(bool added, int32_t addedIndex, int32_t previousIndex);
    // Folds the steps into their common divisor in place; the last entry is the answer.
    static int32_t CommonGridStep(int32_t* values, int32_t n);
    // How far an obstacle's outline may reach past its box grown by the clearance once it is
    // snapped outward to the grid: two grid periods.
    int32_t SnapAllowance() const;
    // How far past its bounds the outline of an object grown by the margin may reach, before
    // the snap: an object off the 45-degree directions (a slanted trace) gets an octilinear
    // outline that reaches about (1 + sqrt 2) times the margin past them along an axis.
    static int64_t OutlineReach(int64_t margin, bool octilinear) {
        return octilinear ? margin : 3 * margin;
    }
    static int32_t Gcd(int32_t a, int32_t b);

    // --- the free-space decomposition ---
    // A new locator of trapezoids covering the free part of the area (router coordinates),
    // linked among themselves in `adjacency`; null without a design, rules or line.
    TrapezoidLocator* Decompose(Locator* obstacleIndex, const AppRect& area, const Line* line,
                                int32_t width, int32_t layer);
    // The outline's vertices, counter-clockwise with y up.
    static void PolygonVertices(const Shape* outline, std::vector<AppPoint>* vertices);
    bool ResolveFlatTrapezoid(const Trapezoid* flat, const std::vector<Trapezoid*>& below,
                              std::vector<Trapezoid*>* pieces);

    // --- keeping the decomposition current ---
    // Kinds 0 to 3 add the left, right, top or bottom strip; 4 replaces `rebuildRect`.
    bool ReplaceRegion(TrapezoidLocator* fresh, int32_t kind);
    void SplitByRect(int32_t code, int32_t left, int32_t right, int32_t top, int32_t bottom,
                     Trapezoid* trapezoid, std::vector<Trapezoid*>* outside,
                     std::vector<Trapezoid*>* inside);
    bool StitchSeam(const AppRect& seam, int32_t side, TrapezoidLocator* first,
                    TrapezoidLocator* second);

    // --- the trapezoid graph search ---
    // The stretch at one height through which a path crosses from a into b; false when the
    // two do not touch.
    static bool SharedEdgeSpan(const Trapezoid& a, const Trapezoid& b, AppPoint& low,
                               AppPoint& high);
    // Whether the search passes over cells of no width (slivers where two grown outlines meet
    // along a slanted side): a path cannot be built through some of them, and a second search
    // without them may find one that can.
    bool avoidSlivers = false;
    bool SearchTrapezoids(Trapezoid* root, Trapezoid* goal, const AppPoint& rootPoint,
                          const AppPoint& goalPoint, TrapezoidLocator* trapezoids,
                          TrapezoidGraph* graph, TrapezoidGraph* tree);
    int32_t StepCost(Trapezoid* from, const AppPoint& entry, Trapezoid* to, Trapezoid* goal,
                     const AppPoint& goalPoint, AppPoint* crossing);

    // --- route query and path construction ---
    // Points in board coordinates; the angles in tenths; first and second are the first
    // segment of the path (equal when the path is a single point).
    bool FindPath(const AppPoint& from, const AppPoint& to, bool invalidate, const Line* line,
                  int32_t width, int32_t layer, AppPoint* first, AppPoint* second,
                  GridMngr* grid, double startEscape, int32_t startAngle, double goalEscape,
                  int32_t goalAngle);
    bool NextSegment(AppPoint* from, AppPoint* to);
    // The channels from the search tree's parent links, from s up to g; false on a broken tree.
    bool FollowParents(Trapezoid* s, Trapezoid* g);
    void AdvanceAlong(AppPoint* point, int32_t angle, double length, Trapezoid** trapezoid);
    bool RayExit(const AppPoint& point, int32_t angle, Trapezoid* trapezoid, AppPoint* exit);
    bool RayHitsEdge(const AppPoint& point, int32_t angle, const AppPoint& a, const AppPoint& b,
                     AppPoint* hit);
    static void PointAtDistance(AppPoint* out, const AppPoint& from, int32_t angle,
                                double length);
    bool BuildPaths(const AppPoint& from, const AppPoint& to);
    bool BuildChannelPath(const AppPoint& from, const AppPoint& to,
                          std::vector<Trapezoid*>* channel, RouteVertexList* list);
    // The steps from the point through the trapezoid to the side next lies on; false when no
    // octilinear step reaches it (the point outside the trapezoid, the two not touching).
    bool CrossTrapezoid(const AppPoint& point, Trapezoid* trapezoid, const AppPoint& target,
                        Trapezoid* next);
    bool CrossTrapezoidPart(const AppPoint& point, Trapezoid* trapezoid, const AppPoint& target);
    void AppendStepPoint(const AppPoint& point);
    bool FlushStepPoints(RouteVertexList* list);
    static void AppendRouteVertex(int32_t length, const AppPoint& point, RouteVertexList* list);
    bool MergeStep();
    bool FinishPath();

    // --- nearest reachable point and diagnostic drawing ---
    // Point and direction in board coordinates; on true, result holds the point.
    bool NearestReachable(const AppPoint& point, AppPoint* result, const Line* line,
                          const AppPoint& direction, GridMngr* grid);
    int32_t ClipToTrapezoid(const Trapezoid* trapezoid, const AppPoint& p1, const AppPoint& p2,
                            AppPoint* a, AppPoint* b) const;
    static int32_t ClipToEdge(const AppPoint& p1, const AppPoint& p2, const AppPoint& e1,
                              const AppPoint& e2, AppPoint* a, AppPoint* b);
    void DrawDebug(uint32_t mode, int32_t width, const AColor& colour);
    void InvalidateTrapezoids(TrapezoidLocator* locator);
    void InvalidateDecomposition();

    // --- fields: the front end reads and sets them directly ---
    GridMngr* grid = nullptr;  // of the current query; not owned
    std::unique_ptr<Locator> obstacles;  // board objects, not owned
    AppRect window;  // router coordinates
    int32_t maxClearance = 0;
    bool rotated = false;
    int32_t mergePreference = 0;  // which candidate stretch MergeStep keeps on a length tie
    bool needsRebuild = false;
    std::vector<AppRect> dirtyRects;
    AppRect rebuildRect;
    std::unique_ptr<EdgeSweep> sweep;
    // The current decomposition; the router owns it and every trapezoid in it.
    TrapezoidLocator* decomposition = nullptr;
    std::unique_ptr<TrapezoidGraph> adjacency;  // neighbour mode
    int32_t ignoredNet = 0;
    std::unique_ptr<TrapezoidGraph> searchTree;  // tree mode, made afresh by each FindPath
    // The room of the search's queue, kept from one query to the next.
    std::vector<SearchEntry> searchRoom;
    std::vector<Trapezoid*> forwardChannel;
    std::vector<Trapezoid*> backwardChannel;
    RouteVertexList forwardPath;
    RouteVertexList backwardPath;
    std::vector<AppPoint> stepPoints;
    std::vector<AppPoint> pathPoints;
    AppPoint start;
    AppPoint goal;
    AppPoint lastEnd;
    bool grown = false;
    AppRect newWindow;
    AppRect leftStrip;
    AppRect rightStrip;
    AppRect topStrip;
    AppRect bottomStrip;
    // The obstacles reaching into each strip, in the order left, right, top, bottom.
    std::array<std::unique_ptr<Locator>, 4> stripObstacles;

private:
    // The cells of the running decomposition sweep, filed in its index at the end; empty
    // between runs.
    SweepCellFront sweepFront;
    // Deletes the decomposition's trapezoids (out of `adjacency` first) and the locator.
    void DeleteDecomposition();
    // The steps of one decomposition run (RouterDecompose.cpp).
    bool AddObstacleEdges(Locator* obstacleIndex, const AppRect& area, const Line* line,
                          int32_t width, int32_t layer);
    void AddOutlineEdges(const std::vector<AppPoint>& v);
    // The sweep's cells are held by sweepFront until the sweep is done, and filed in the index
    // then.
    void PlaceTrapezoid(const Trapezoid& formed, const AppRect& area);
    // The held cells touching the rectangle, as the index would list them (out is emptied
    // first).
    void SweepTouching(const AppRect& rect, std::vector<Trapezoid*>& found);
    // The lists one placement works with, kept from one cell to the next.
    struct PlaceScratch {
        std::vector<Trapezoid*> touching;
        std::vector<Trapezoid*> neighbours;
        std::vector<Trapezoid*> flats;
        std::vector<Trapezoid*> aroundFlat;
        std::vector<Trapezoid*> flatNeighbours;
        std::vector<Trapezoid*> kept;
        std::vector<Trapezoid*> pieces;
        std::vector<Trapezoid*> uppers;
    };
    PlaceScratch placeScratch;
    // Both take the cells touching the formed one's bounds, in the index's order; the trim
    // answers whether it changed the cells.
    bool MergeBelow(const Trapezoid& formed, const std::vector<Trapezoid*>& touching);
    bool TrimFlatsUnder(const Trapezoid& formed, const std::vector<Trapezoid*>& touching);
    void InsertLinked(Trapezoid* t, const std::vector<Trapezoid*>& neighbours);
    // Files a new cell just added to the graph; one the index cannot hold leaves the graph
    // again.
    void FileLinked(Trapezoid* t);
    void InsertPieces(const std::vector<Trapezoid*>& pieces,
                      const std::vector<Trapezoid*>& neighbours);
    // The steps of the upkeep (RouterUpdate.cpp).
    // Files the object in `obstacles`, out of it first when it may be there already: taking
    // out an object the index does not hold still searches it and flushes its pending filings.
    bool FileObstacle(DrawObj* object);
    // The objects filed in `obstacles` by FileObstacle since the index was last empty.
    std::unordered_set<const DrawObj*> filedObstacles;
    // Records the rectangle to rebuild unless a recorded one holds it.
    void RecordRebuild(const AppRect& box);
    // Whether an obstacle added after the decomposition exists leaves it as it is.
    bool IgnoredForRebuild(const DrawObj& object) const;
    void ClipToWindow(TrapezoidLocator* fresh);
    void CutOutRebuildRect();
    // Takes the cell out of its index and the graph, noting its neighbours, and cuts it by the
    // rectangle.
    void TakeOutAndSplit(TrapezoidLocator* cells, Trapezoid* t, const AppRect& r,
                         std::vector<Trapezoid*>* neighbours, std::vector<Trapezoid*>* outside,
                         std::vector<Trapezoid*>* inside);
    // Moves the links of one cell whose other end touches the second (all of them with all).
    void MoveLinks(Trapezoid* from, Trapezoid* to, bool all);
    // Cuts the cell of the index at the height; the new part (lower or upper) takes the links
    // that touch it. Null when no part was made.
    Trapezoid* CutAtHeight(TrapezoidLocator* cells, Trapezoid* t, int32_t y, bool lowerNew);
    // Merges o into n when the two form one trapezoid; o leaves its index and is deleted.
    bool AbsorbInto(TrapezoidLocator* nCells, Trapezoid* n, TrapezoidLocator* oCells,
                    Trapezoid* o);
};
