// Seeded routing boards: a small generated board, then a tile per connection to its right,
// each with its two pads on the 25 mil grid, their connection line, and obstacles of other
// nets and keepouts scattered around them clear of the pads.
#include "bench/generators/RouteBoard.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/BoardWriter.h"
#include "bench/generators/CrowdedTile.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"

namespace boardgen {
namespace routeboard {

namespace {

constexpr int32_t kObstacleNets = 8;
// Obstacles keep this far (mils) from the connection's pads, so every pad can be left.
constexpr double kPadClearMils = 120;

PcbNet* NewNet(PcbNetMgr& nets, const std::string& name) {
    auto* net = static_cast<PcbNet*>(nets.NewNet(static_cast<int16_t>(nets.FindFreeIndex())));
    if (net == nullptr || !net->SetName(name.c_str()) || !nets.Add(net)) {
        delete net;
        return nullptr;
    }
    return net;
}

template <typename Object>
bool Place(PcbNetMgr& nets, Object* object) {
    object->UpdateBounds();
    if (!nets.AddObject(object)) {
        delete object;
        return false;
    }
    return true;
}

// The obstacle nets grow to thousands of members: their links are found once at the end, as
// a file read finds them, instead of by a walk of the net per added object.
class DeferredLinks {
public:
    explicit DeferredLinks(PcbNetMgr& nets) : nets_(nets) { nets_.BeginJoiningAll(); }
    ~DeferredLinks() { nets_.EndJoiningAll(); }
    DeferredLinks(const DeferredLinks&) = delete;
    DeferredLinks& operator=(const DeferredLinks&) = delete;

private:
    PcbNetMgr& nets_;
};

// The directions of obstacle traces: along x, along y and the two diagonals.
const int32_t kTraceSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The crowded tiles' bus nets and the style of their fixed pads.
bool MakeCrowdedParts(PcbDesign& design, PcbNetMgr& nets, const PadViaStyle& viaStyle,
                      const std::vector<int32_t>& obstacleNets, CrowdedParts& parts) {
    for (int32_t k = 1; k <= kCrowdedBusNets; ++k) {
        PcbNet* net = NewNet(nets, "BUS" + std::to_string(k));
        if (net == nullptr) {
            return false;
        }
        parts.busNets.push_back(net->GetIndex());
    }
    PadViaStyle* fixedPad = obstacleboard::MakeRoundStyle(design, ObjKind::kPadStyle, "BUSPAD",
                                                          MilsToUnits(30), MilsToUnits(12));
    if (fixedPad == nullptr) {
        return false;
    }
    parts.fixedPadStyle = static_cast<uint16_t>(fixedPad->GetIndex());
    parts.viaStyle = static_cast<uint16_t>(viaStyle.GetIndex());
    parts.obstacleNets = obstacleNets;
    return true;
}

// A closed outline of lines on the Board layer around the tiles.
bool AddOutline(PcbNetMgr& nets, const AppRect& box) {
    const AppPoint corners[4] = {AppPoint(box.left, box.bottom), AppPoint(box.right, box.bottom),
                                 AppPoint(box.right, box.top), AppPoint(box.left, box.top)};
    for (int32_t i = 0; i < 4; ++i) {
        Line* side = Line::LineFromPoints(corners[i], corners[(i + 1) % 4], MilsToUnits(10),
                                          Line::kPenContinuous);
        side->SetLayer(PcbLayerMgr::kBoard);
        if (!Place(nets, side)) {
            return false;
        }
    }
    return true;
}

// The generated base scatters its nets' traces and vias at random, and some seeds lay two
// nets' traces across each other: a board born with a short. Such copper goes, so that the
// board keeps the rules before anything is routed on it. The number of objects dropped comes
// back.
int32_t DropTracesBreakingClearance(PcbDesign& design, PcbNetMgr& nets) {
    std::vector<DrawObj*> traces;
    for (SetObj* member = nets.First(); member != nullptr; member = nets.Next()) {
        auto* net = dynamic_cast<PcbNet*>(member);
        for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
             object = object->GetNextInNet()) {
            const int32_t kind = object->GetKind();
            if (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia) {
                traces.push_back(object);
            }
        }
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, traces, rules != nullptr ? rules->GetMaxClearance() : 0,
                               violations);
    std::vector<bool> dropped(traces.size(), false);
    int32_t count = 0;
    for (const ViolationDetector::Violation& violation : violations) {
        const auto index = static_cast<size_t>(violation.first);
        const DrawObj* other = violation.second;
        // A trace stays when what it meets is gone already.
        const auto at = std::find(traces.begin(), traces.end(), other);
        if (index >= traces.size() || dropped[index] ||
            (at != traces.end() && dropped[static_cast<size_t>(at - traces.begin())])) {
            continue;
        }
        if (nets.RemoveObject(traces[index])) {
            delete traces[index];
            dropped[index] = true;
            ++count;
        }
    }
    return count;
}

}  // namespace

std::unique_ptr<RouteBoard> RouteBoard::Make(const Options& options, std::string* error) {
    std::unique_ptr<RouteBoard> board(new RouteBoard());
    if (!board->Build(options, error)) {
        return nullptr;
    }
    return board;
}

RouteBoard::~RouteBoard() = default;

PcbDesign& RouteBoard::Design() {
    return board_->Design();
}

bool RouteBoard::Write(const std::string& path) {
    return WriteBoardFile(Design(), path, true);
}

bool RouteBoard::WriteText(const std::string& path) {
    return board_->WriteText(path);
}

bool RouteBoard::Build(const Options& options, std::string* error) {
    boardgen::Options base;
    base.objects = 10;
    base.seed = options.seed;
    base.signalLayers = 2;
    base.documentation = false;
    base.fontFolder = options.fontFolder;
    board_ = GeneratedBoard::Make(base, error);
    if (board_ == nullptr) {
        return false;
    }
    PcbDesign& design = Design();
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    DropTracesBreakingClearance(design, nets);
    GridMngr* grid = design.gridMngr;
    int32_t gridIndex = -1;
    if (grid == nullptr || !grid->FindOrAddGrid({kGridStep}, &gridIndex, nullptr)) {
        *error = "the routing grid could not be set";
        return false;
    }
    grid->SetAbsoluteMode(true);
    grid->SetAbsoluteGrid(gridIndex);
    // The obstacles lie on Top: the board opens there, so that a route laid on the current
    // layer meets them.
    layers.SetCurrentLayer(PcbLayerMgr::kTop);

    // Tiles to the right of what the generator placed, on grid points.
    const int32_t columns =
        static_cast<int32_t>(std::ceil(std::sqrt(std::max(options.connections, 1))));
    const int32_t rows = (std::max(options.connections, 1) + columns - 1) / columns;
    const AppRect used = layers.GetObjectsExtent(true);
    const int32_t left = (std::max(used.right, 0) / MilsToUnits(1000) + 2) * MilsToUnits(1000);
    const int32_t bottom = MilsToUnits(1000);
    const int64_t right =
        int64_t{left} + int64_t{columns} * MilsToUnits(kTileMils) + MilsToUnits(1000);
    const int64_t top =
        int64_t{bottom} + int64_t{rows} * MilsToUnits(kTileMils) + MilsToUnits(1000);
    if (right > 152400000 || top > 152400000) {
        *error = "the connections do not fit a 60 inch board";
        return false;
    }
    const AppRect& workspace = layers.GetWorkspace();
    const AppRect wanted(AppRect::kCorners, 0, 0,
                         std::max(workspace.right, static_cast<int32_t>(right)),
                         std::max(workspace.top, static_cast<int32_t>(top)));
    if (!layers.SetWorkspace(wanted)) {
        *error = "the workspace could not be grown";
        return false;
    }
    design.workspaceWidth = wanted.right - wanted.left;
    design.workspaceHeight = wanted.top - wanted.bottom;

    PadViaStyle* padStyle = obstacleboard::MakeRoundStyle(design, ObjKind::kPadStyle, "ROUTEPAD",
                                                          MilsToUnits(60), MilsToUnits(30));
    PadViaStyle* viaStyle = obstacleboard::MakeRoundStyle(design, ObjKind::kViaStyle, "ROUTEVIA",
                                                          MilsToUnits(30), MilsToUnits(12));
    if (padStyle == nullptr || viaStyle == nullptr) {
        *error = "the pad and via styles could not be made";
        return false;
    }
    std::vector<int32_t> obstacleNets;
    for (int32_t i = 1; i <= kObstacleNets; ++i) {
        PcbNet* net = NewNet(nets, "OBS" + std::to_string(i));
        if (net == nullptr) {
            *error = "an obstacle net could not be made";
            return false;
        }
        obstacleNets.push_back(net->GetIndex());
    }
    CrowdedParts crowdedParts;
    if (options.crowded && !MakeCrowdedParts(design, nets, *viaStyle, obstacleNets, crowdedParts)) {
        *error = "the crowded tiles' nets and styles could not be made";
        return false;
    }
    const DeferredLinks deferred(nets);

    std::mt19937 random(options.seed);
    // Grid points of a tile, 25 mil apart: 0 to 40.
    std::uniform_int_distribution<int32_t> cell(2, 38);
    std::uniform_int_distribution<int32_t> padRow(4, 36);
    std::uniform_int_distribution<int32_t> kind(0, 9);
    std::uniform_int_distribution<int32_t> direction(0, 3);
    std::uniform_int_distribution<int32_t> steps(2, 8);
    std::uniform_int_distribution<int32_t> netPick(0, kObstacleNets - 1);
    auto onGrid = [](int32_t origin, int32_t cells) { return origin + cells * kGridStep; };
    for (int32_t i = 0; i < options.connections; ++i) {
        const int32_t tileX = left + (i % columns) * MilsToUnits(kTileMils);
        const int32_t tileY = bottom + (i / columns) * MilsToUnits(kTileMils);
        PcbNet* net = NewNet(nets, "ROUTE" + std::to_string(i + 1));
        if (net == nullptr) {
            *error = "a connection's net could not be made";
            return false;
        }
        Connection connection;
        connection.net = net->GetIndex();
        if (options.crowded) {
            connection.from = AppPoint(tileX + MilsToUnits(crowded::kFromColumn),
                                       tileY + MilsToUnits(crowded::kRouteRow));
            connection.to = AppPoint(tileX + MilsToUnits(crowded::kToColumn),
                                     tileY + MilsToUnits(crowded::kRouteRow));
        } else {
            connection.from = AppPoint(onGrid(tileX, 4), onGrid(tileY, padRow(random)));
            connection.to = AppPoint(onGrid(tileX, 36), onGrid(tileY, padRow(random)));
        }
        for (const AppPoint& at : {connection.from, connection.to}) {
            auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                                   at, 0);
            if (!Place(nets, pad)) {
                *error = "a pad was refused";
                return false;
            }
            // A pad on the board joins its net as a node, as a component's pads do: it is a
            // member the route tool finds, targets and keeps connection lines to.
            if (!net->AddNode(pad)) {
                *error = "a pad did not join its net";
                return false;
            }
        }
        auto* fromTo = new PcbFromTo();
        fromTo->SetPoints(connection.from, connection.to, PcbFromTo::kWidth);
        fromTo->SetNetIndex(connection.net);
        if (!Place(nets, fromTo)) {
            *error = "a connection line was refused";
            return false;
        }
        connections_.push_back(connection);
        if (options.crowded) {
            const int32_t added = AddCrowdedTile(nets, crowdedParts, AppPoint(tileX, tileY),
                                                 i % 2 == 1, i);
            if (added < 0) {
                *error = "a crowded tile's obstacle was refused";
                return false;
            }
            obstacles_ += added;
            continue;
        }

        // The distance (mils) from a pad's centre to the segment a-b, a point when they agree.
        auto padDistance = [](const AppPoint& pad, const AppPoint& a, const AppPoint& b) {
            const double ax = UnitsToMils(a.x - pad.x);
            const double ay = UnitsToMils(a.y - pad.y);
            const double dx = UnitsToMils(b.x - a.x);
            const double dy = UnitsToMils(b.y - a.y);
            const double length = dx * dx + dy * dy;
            const double t =
                length > 0 ? std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0) : 0.0;
            return std::hypot(ax + t * dx, ay + t * dy);
        };
        // An obstacle from a to b (a point when they agree) keeps clear of both pads along its
        // whole length: a trace that only starts and ends clear may still cross one.
        auto clearOfPads = [&](const AppPoint& a, const AppPoint& b) {
            for (const AppPoint& pad : {connection.from, connection.to}) {
                if (padDistance(pad, a, b) < kPadClearMils) {
                    return false;
                }
            }
            return true;
        };
        for (int32_t n = 0; n < options.density; ++n) {
            // x is drawn before y in one statement each: the order of a call's arguments is
            // the compiler's, and a seed must make the same board whichever built it.
            const int32_t cellX = cell(random);
            const int32_t cellY = cell(random);
            const AppPoint at(onGrid(tileX, cellX), onGrid(tileY, cellY));
            const int32_t what = kind(random);
            const int32_t obstacleNet = obstacleNets[static_cast<size_t>(netPick(random))];
            const int32_t* step = kTraceSteps[direction(random)];
            const int32_t length = steps(random);
            const AppPoint end(at.x + step[0] * length * kGridStep,
                               at.y + step[1] * length * kGridStep);
            // Inside its own tile, so that it comes near no other tile's pads either.
            const auto inTile = [&](const AppPoint& p) {
                return p.x >= tileX && p.x <= tileX + MilsToUnits(kTileMils) && p.y >= tileY &&
                       p.y <= tileY + MilsToUnits(kTileMils);
            };
            const AppPoint& last = what < 4 || what >= 8 ? end : at;
            if (!inTile(at) || !inTile(last) || !clearOfPads(at, last)) {
                continue;
            }
            bool placed = false;
            if (what < 4) {
                Line* line = Line::LineFromPoints(at, end, MilsToUnits(10), Line::kPenContinuous);
                line->SetLayer(PcbLayerMgr::kTop);
                line->SetNetIndex(obstacleNet);
                placed = Place(nets, line);
            } else if (what < 8) {
                const bool isVia = what < 6;
                auto* padVia = new PadVia(
                    isVia ? ObjKind::kVia : ObjKind::kPad,
                    static_cast<uint16_t>((isVia ? viaStyle : padStyle)->GetIndex()), at, 0);
                padVia->SetNetIndex(obstacleNet);
                placed = Place(nets, padVia);
            } else if (options.keepouts) {
                auto* keepout = new LineKeepout(at, end);
                keepout->SetLayer(PcbLayerMgr::kTop);
                placed = Place(nets, keepout);
            }
            obstacles_ += placed ? 1 : 0;
        }
    }
    if (options.crowded) {
        const int32_t outlineRight = left + columns * MilsToUnits(kTileMils) - MilsToUnits(50);
        const int32_t outlineTop = bottom + rows * MilsToUnits(kTileMils) + MilsToUnits(100);
        if (!AddOutline(nets, AppRect(AppRect::kCorners, left - MilsToUnits(100),
                                      bottom - MilsToUnits(100), outlineRight, outlineTop))) {
            *error = "the board outline was refused";
            return false;
        }
    }
    return true;
}

std::vector<Connection> FindConnections(PcbDesign& design) {
    std::vector<Connection> found;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (nets == nullptr) {
        return found;
    }
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        auto* net = dynamic_cast<PcbNet*>(member);
        if (net == nullptr) {
            continue;
        }
        int32_t lines = 0;
        Connection connection;
        for (DrawObj* object = net->GetHead(); object != nullptr; object = object->GetNextInNet()) {
            if (object->GetKind() == ObjKind::kFromTo) {
                const auto* fromTo = static_cast<const PcbFromTo*>(object);
                connection.net = net->GetIndex();
                connection.from = fromTo->StartPoint();
                connection.to = fromTo->EndPoint();
                ++lines;
            }
        }
        if (lines == 1) {
            found.push_back(connection);
        }
    }
    return found;
}

}  // namespace routeboard
}  // namespace boardgen
