// The crowded routing tile's obstacles, placed through the board net manager.
#include "bench/generators/CrowdedTile.h"

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {
namespace routeboard {

namespace {

// Places lines, pads and vias whose positions are given in mils from the tile's corner, and counts
// those the net manager accepts. It holds the manager by reference, so the manager must outlive
// the builder.
class TileBuilder {
public:
    TileBuilder(PcbNetMgr& nets, const AppPoint& corner) : nets_(nets), corner_(corner) {}

    // The corner is already in board units; only the offsets are converted, so a mil value must
    // not be passed as the corner.
    AppPoint At(double x, double y) const {
        return AppPoint(corner_.x + MilsToUnits(x), corner_.y + MilsToUnits(y));
    }

    // Lays one line for each pair of neighbouring points, so four points give three lines and
    // fewer than two give none and still succeed. When a line is refused, the ones before it stay
    // placed.
    bool Trace(const std::vector<AppPoint>& points, int32_t net) {
        for (size_t i = 1; i < points.size(); ++i) {
            Line* line = Line::LineFromPoints(points[i - 1], points[i],
                                              MilsToUnits(crowded::kBusWidth),
                                              Line::kPenContinuous);
            // Layer and net are set before Place, so the manager receives a finished object.
            line->SetLayer(PcbLayerMgr::kTop);
            line->SetNetIndex(net);
            if (!Place(line)) {
                return false;
            }
        }
        return true;
    }

    bool PadOrVia(int32_t kind, uint16_t style, const AppPoint& at, int32_t net, bool fixed) {
        auto* object = new PadVia(kind, style, at, 0);
        object->SetNetIndex(net);
        if (fixed) {
            object->SetFixed(DrawObj::kFixed);
        }
        return Place(object);
    }

    int32_t Added() const { return added_; }

private:
    // Every object goes through here. A refused one is deleted, so callers must not use the
    // pointer after a false return.
    bool Place(DrawObj* object) {
        object->UpdateBounds();
        if (!nets_.AddObject(object)) {
            delete object;
            return false;
        }
        ++added_;
        return true;
    }

    PcbNetMgr& nets_;
    AppPoint corner_;
    int32_t added_ = 0;
};

// A bus trace of the given rank: legs at both ends turn away from the connection (up for
// the upper bus, down for the lower), nested so that lower ranks run outside.
std::vector<AppPoint> BusTrace(const TileBuilder& tile, double row, double direction, int32_t rank,
                               int32_t traces) {
    using namespace crowded;
    const double y = row + direction * kBusPitch * rank;
    // The end does not depend on rank, so all legs of a bus stop level, 50 mil past where one more
    // trace would run. With 3 traces, rank 0 has legs of three pitches plus 50, and rank 2 of one
    // pitch plus 50.
    const double end = row + direction * (kBusPitch * traces + 50);
    // Each rank moves both legs inward by a pitch; pitch times rank must stay below 250 or the two
    // sides would cross.
    const double left = 250 + kBusPitch * rank;
    const double right = 750 - kBusPitch * rank;
    return {tile.At(left, end), tile.At(left, y), tile.At(right, y), tile.At(right, end)};
}

}  // namespace

// Returns the number of objects placed, or -1 when nets are lacking or an object is refused; a
// refusal midway leaves the earlier objects on the board.
int32_t AddCrowdedTile(PcbNetMgr& nets, const CrowdedParts& parts, const AppPoint& corner,
                       bool padOnLine, int32_t tileIndex) {
    using namespace crowded;
    // An empty obstacle list must stop here, because its size is the divisor in the net choices
    // below.
    if (parts.busNets.size() < static_cast<size_t>(kCrowdedBusNets) ||
        parts.obstacleNets.empty()) {
        return -1;
    }
    TileBuilder tile(nets, corner);
    for (int32_t k = 0; k < kUpperTraces; ++k) {
        if (!tile.Trace(BusTrace(tile, kRouteRow, 1, k, kUpperTraces), parts.busNets[k])) {
            return -1;
        }
    }
    for (int32_t k = 0; k < kLowerTraces; ++k) {
        // The lower bus takes the bus nets that follow the upper bus's.
        if (!tile.Trace(BusTrace(tile, kRouteRow - kLowerOffset, -1, k, kLowerTraces),
                        parts.busNets[kUpperTraces + k])) {
            return -1;
        }
    }
    // Straight buses fill the tile's top and bottom bands, away from the connection.
    for (int32_t k = 0; k < kBandTraces; ++k) {
        // The k-th traces of both bands share one net.
        const int32_t net = parts.obstacleNets[static_cast<size_t>(k) % parts.obstacleNets.size()];
        for (const double y : {kTopBand + kBusPitch * k, kBottomBand + kBusPitch * k}) {
            if (!tile.Trace({tile.At(kFromColumn, y), tile.At(kToColumn, y)}, net)) {
                return -1;
            }
        }
    }
    // Vias and fixed pads by turns, 100 mil apart, in nets that change from tile to tile.
    const size_t netCount = parts.obstacleNets.size();
    for (int32_t i = 0; i < 5; ++i) {
        const AppPoint at = tile.At(300 + 100 * i, kRouteRow - kBetweenOffset);
        const int32_t net = parts.obstacleNets[static_cast<size_t>(tileIndex + i) % netCount];
        // Vias stand at columns 300, 500 and 700, fixed pads at 400 and 600. With 3 nets and tile
        // 1, the five take net entries 1, 2, 0, 1, 2.
        const bool pad = i % 2 == 1;
        if (!tile.PadOrVia(pad ? ObjKind::kPad : ObjKind::kVia,
                           pad ? parts.fixedPadStyle : parts.viaStyle, at, net, pad)) {
            return -1;
        }
    }
    const int32_t lineViaNet = parts.obstacleNets[static_cast<size_t>(tileIndex) % netCount];
    if (!tile.PadOrVia(ObjKind::kVia, parts.viaStyle, tile.At(kLineViaColumn, kRouteRow),
                       lineViaNet, false)) {
        return -1;
    }
    // The optional pad takes the entry after the line via's, so the two differ in entry once there
    // are at least two.
    if (padOnLine &&
        !tile.PadOrVia(ObjKind::kPad, parts.fixedPadStyle, tile.At(kLinePadColumn, kRouteRow),
                       parts.obstacleNets[static_cast<size_t>(tileIndex + 1) % netCount], true)) {
        return -1;
    }
    // Each bus trace counts as three objects and each band trace as one.
    return tile.Added();
}

}  // namespace routeboard
}  // namespace boardgen
