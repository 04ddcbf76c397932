// The point-to-point router's decomposition driven from outside: the bytes start a window,
// hand it pads and traces anywhere (degenerate, slanted, far past the workspace), change the
// grid, grow the window and bring the decomposition up to date. After every update on a
// one-step grid the cells must cover exactly the free space at sampled points. Queries ask for
// paths and nearest points: a path must run from its start to its goal outside every grown
// outline, and a point already in free space is its own nearest point.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/SnappedOutlines.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "fuzz/SessionSupport.h"
#include "tests/support/RouterFields.h"
#include "tests/support/RouterOracles.h"

namespace {

constexpr int32_t kMil = 254;
constexpr int16_t kLayer = PcbLayerMgr::kTop;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t I16() { return static_cast<int16_t>(U8() | (U8() << 8)); }
    int32_t I32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= uint32_t{U8()} << (8 * i);
        }
        return static_cast<int32_t>(v);
    }
    // A coordinate in mils, as boards hold them.
    int32_t Coordinate() { return I16() * kMil; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Board {
    PcbDesign* design = nullptr;
    uint16_t styles[2] = {};
};

Board& TheBoard() {
    static Board board = [] {
        sessionfuzz::LoadBoardEnvironment();
        Board made;
        made.design = new PcbDesign();
        made.design->CreateDefaultTextStyles();
        if (!made.design->CreateManagers()) {
            std::abort();
        }
        CurrentDesign = made.design;
        static DesignGridSource gridSource;
        SetGridSource(&gridSource);
        made.styles[0] = static_cast<uint16_t>(
            obstacleboard::MakeRoundStyle(*made.design, ObjKind::kPadStyle, "FZ60", 60 * kMil, 0)
                ->GetIndex());
        made.styles[1] = static_cast<uint16_t>(
            obstacleboard::MakeRoundStyle(*made.design, ObjKind::kPadStyle, "FZ15", 15 * kMil, 0)
                ->GetIndex());
        // Inconsistencies the router reports and goes past are no findings; a wrong cover is.
        SetAssertionCallback([](const char*, int32_t) {});
        return made;
    }();
    CurrentDesign = board.design;
    return board;
}

void Fail(const char* what, const AppPoint& p) {
    std::fprintf(stderr, "%s at (%d, %d)\n", what, p.x, p.y);
    std::abort();
}

// Every segment of the path, sampled, stays out of the inside of each grown outline.
void CheckPath(Point2PointRouter& router, routeroracles::GrownOutlineCache& cache,
               const Line& line, int32_t width, const std::vector<AppPoint>& path) {
    // Only obstacles whose outlines may reach the window or the path are judged.
    AppRect area = router.window;
    router.FromRouterRect(area);
    for (const AppPoint& p : path) {
        area.Union(AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y));
    }
    cache.Outlines(router, line, width, kLayer, &area);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const AppPoint& a = path[i];
        const AppPoint& b = path[i + 1];
        for (int64_t f = 0; f <= 4; ++f) {
            const AppPoint p(static_cast<int32_t>(a.x + (int64_t{b.x} - a.x) * f / 4),
                             static_cast<int32_t>(a.y + (int64_t{b.y} - a.y) * f / 4));
            for (const auto& outline : cache.Sides()) {
                if (outline.Of(p) == routeroracles::OutlineSides::kInside) {
                    // A cell holding the point is a wrong cover; none, a path off the cells.
                    Fail(routeroracles::Covered(router, p)
                             ? "a cell on the path covers blocked space"
                             : "a path runs inside a grown outline, off the cells",
                         p);
                }
            }
        }
    }
}

void Query(Point2PointRouter& router, routeroracles::GrownOutlineCache& cache, Bytes& in,
           uint8_t code, const Line* line, int32_t width, GridMngr* grid, bool oneStep) {
    const AppPoint from(in.Coordinate(), in.Coordinate());
    const AppPoint to(in.Coordinate(), in.Coordinate());
    const bool escape = (code & 0x02) != 0;
    const double startEscape = escape ? in.U8() * kMil : 0;
    const int32_t startAngle = in.I16();
    const double goalEscape = escape ? in.U8() * kMil : 0;
    const int32_t goalAngle = in.I16();
    router.mergePreference = (code >> 2) & 1;
    AppPoint a;
    AppPoint b;
    if (!router.FindPath(from, to, false, line, width, kLayer, &a, &b, grid, startEscape,
                         startAngle, goalEscape, goalAngle)) {
        return;
    }
    std::vector<AppPoint> path{a, b};
    AppPoint c;
    AppPoint d;
    while (router.NextSegment(&c, &d)) {
        if (c != path.back()) {
            Fail("a segment does not start where the last ended", c);
        }
        path.push_back(d);
    }
    // Escapes may start inside a pad on purpose; the rest of the path is judged without them.
    if (!oneStep || router.grown || escape) {
        return;
    }
    if (path.front() != from || path.back() != to) {
        Fail("a path ends away from its ends", path.front() != from ? path.front() : path.back());
    }
    CheckPath(router, cache, *line, width, path);
}

void Nearest(Point2PointRouter& router, Bytes& in, uint8_t code, const Line* line,
             GridMngr* grid, bool oneStep) {
    const AppPoint point(in.Coordinate(), in.Coordinate());
    const AppPoint direction = (code & 0x02) != 0 ? AppPoint(in.Coordinate(), in.Coordinate())
                                                  : AppPoint(0, 0);
    // Sometimes without the routed line, as a route tool between steps may ask.
    const Line* given = (code & 0x04) != 0 ? nullptr : line;
    AppPoint result;
    if (!router.NearestReachable(point, &result, given, direction, grid)) {
        return;
    }
    if (oneStep && !router.grown && direction == AppPoint(0, 0) &&
        routeroracles::Covered(router, point) && result != point) {
        Fail("a point in free space is moved", point);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Board& board = TheBoard();
    PcbDesign& design = *board.design;
    Bytes in(data, size);
    GridMngr* grid = design.gridMngr;
    routerfields::UseRoutingGrid(design);
    bool oneStep = true;
    // The grids the run added go with it.
    std::vector<GridMngr::Grid> addedGrids;

    const int32_t width = in.U8() * kMil;
    std::unique_ptr<Line> line(
        Line::LineFromPoints(AppPoint(), AppPoint(), width, Line::kPenContinuous));
    line->SetLayer(kLayer);
    line->SetNetIndex(routerfields::kRoutedNet);
    line->UpdateBounds();
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const int32_t margin = (width + 1) / 2 + (rules != nullptr ? rules->GetMaxClearance() : 0);

    std::vector<std::unique_ptr<DrawObj>> objects;
    // A router told to ignore a net is one routing that net: the line takes it, so that its
    // objects are neither obstacles nor a reason to rebuild.
    const int32_t ignoredNet = in.U8() % 6;
    if (ignoredNet != 0) {
        line->SetNetIndex(ignoredNet);
    }
    auto router = std::make_unique<Point2PointRouter>(ignoredNet);
    const bool rotated = (in.U8() & 1) != 0;
    AppRect window(AppRect::kCorners, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                   in.Coordinate());
    router->Begin(window, rotated);
    // The obstacles' outlines, snapped once each: the grid is fixed once a decomposition
    // stands, and the oracle asks after every update.
    auto cache = std::make_unique<routeroracles::GrownOutlineCache>();

    for (int32_t op = 0; op < 96 && !in.Empty(); ++op) {
        const uint8_t code = in.U8();
        // The top quarter of the codes asks queries; the rest change the decomposition.
        if (code >= 0xC0) {
            if ((code & 1) == 0) {
                Query(*router, *cache, in, code, line.get(), width, grid, oneStep);
            } else {
                Nearest(*router, in, code, line.get(), grid, oneStep);
            }
            continue;
        }
        switch (code % 6) {
            case 0:
            case 1: {
                if (objects.size() >= 64) {
                    break;
                }
                DrawObj* made = nullptr;
                if (code % 6 == 0) {
                    auto* pad = new PadVia(ObjKind::kPad, board.styles[in.U8() & 1]);
                    pad->location = AppPoint(in.Coordinate(), in.Coordinate());
                    made = pad;
                } else {
                    const AppPoint a(in.Coordinate(), in.Coordinate());
                    const AppPoint b((code & 0x40) != 0 ? a.x : in.Coordinate(), in.Coordinate());
                    Line* trace = Line::LineFromPoints(a, b, in.U8() * kMil, Line::kPenContinuous);
                    trace->SetLayer(kLayer);
                    made = trace;
                }
                made->SetNetIndex(in.U8() % 6);
                made->UpdateBounds();
                objects.emplace_back(made);
                router->AddObstacle(made, margin);
                break;
            }
            case 2: {
                // A damaged file's object near the 32-bit limits.
                if (objects.size() >= 64) {
                    break;
                }
                Line* trace = Line::LineFromCoords(in.I32(), in.I32(), in.I32(), in.I32(),
                                                   in.U8() * kMil, Line::kPenContinuous);
                trace->SetLayer(kLayer);
                trace->SetNetIndex(1);
                trace->UpdateBounds();
                objects.emplace_back(trace);
                router->AddObstacle(trace, margin);
                break;
            }
            case 3: {
                // The front end grows the window to include the new box.
                AppRect grownTo = router->window;
                router->FromRouterRect(grownTo);
                grownTo.Union(AppRect(AppRect::kCorners, in.Coordinate(), in.Coordinate(),
                                      in.Coordinate(), in.Coordinate()));
                router->ExtendBounds(grownTo);
                break;
            }
            case 4: {
                // Another grid before the first decomposition: one odd or zero step, or two
                // steps whose common divisor the decomposition runs on.
                if (router->decomposition != nullptr) {
                    break;
                }
                const int32_t a = in.U8() * 127;
                const int32_t b = in.U8() * 127;
                int32_t index = -1;
                bool existed = false;
                GridMngr::Grid steps = (code & 0x80) != 0 ? GridMngr::Grid{a, b}
                                                          : GridMngr::Grid{a};
                if (grid != nullptr && grid->FindOrAddGrid(steps, &index, &existed)) {
                    if (!existed) {
                        addedGrids.push_back(steps);
                    }
                    grid->SetActiveGrid(index);
                    oneStep = steps.size() == 1 && grid->IsActiveGridUniform();
                    cache = std::make_unique<routeroracles::GrownOutlineCache>();
                }
                break;
            }
            default: {
                if (!router->Update(false, line.get(), width, kLayer, grid) || !oneStep ||
                    router->grown) {
                    break;
                }
                AppRect board = router->window;
                router->FromRouterRect(board);
                cache->Outlines(*router, *line, width, kLayer, &board);
                const auto faults = routeroracles::CoverFaults(
                    *router, cache->Sides(), routeroracles::SamplePoints(board, 32, code));
                if (!faults.empty()) {
                    Fail(routeroracles::Covered(*router, faults[0]) ? "a cell covers blocked space"
                                                             : "free space has no cell",
                     faults[0]);
                }
                break;
            }
        }
    }
    router.reset();
    cache.reset();
    if (!addedGrids.empty() && grid != nullptr) {
        routerfields::UseRoutingGrid(design);
        for (const GridMngr::Grid& added : addedGrids) {
            int32_t index = -1;
            if (grid->FindGrid(added, index)) {
                grid->DeleteGrid(index);
            }
        }
    }
    // Nothing of the run stays: the next one would meet its outlines, and the leak check
    // libFuzzer runs after any run that ends with more blocks than it began runs over the
    // whole heap.
    ViolationUtils::ClearViolationShapes();
    SnappedOutlines::Shared().Clear();
    return 0;
}
