// The finished board's parts and copper: a part per tile of the board's square, visited row
// by row in turn (each row the other way, so that the next part is always a neighbour), the
// pads given to nets in that order, and the nets joined by the grid router.
#include "bench/generators/FinishedLayout.h"

#include <algorithm>
#include <memory>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/generators/GeneratedParts.h"
#include "bench/generators/GridRouter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {
namespace {

// Router nodes 25 mil apart: every pad pitch and row gap of the library is a multiple.
constexpr double kPitchMils = 25;
// A part per 500 mil tile, its first pad 100 mil in from the tile's corner.
constexpr int32_t kTileNodes = 20;
constexpr int32_t kInsetNodes = 4;
constexpr double kTraceMils = 8;
// What a placed part is expected to cost: itself, and about five runs and vias for four pads.
constexpr int64_t kObjectsPerFourPads = 5;
// The smallest and largest count of pads a net takes.
constexpr int32_t kNetPadsMin = 2;
constexpr int32_t kNetPadsMax = 5;

struct PlacedPad {
    PadVia* pad;
    GridPoint at;
    bool surface;
};

class Placer {
public:
    Placer(const FinishedLayout& layout, PcbNetMgr& nets, std::mt19937& random)
        : layout_(layout),
          nets_(nets),
          random_(random),
          pitch_(MilsToUnits(kPitchMils)),
          router_(layout.frame.side / pitch_ + 1, layout.frame.side / pitch_ + 1, Directions()) {}

    bool Run(FinishedResult* result) {
        for (const TopKeepout& k : layout_.keepouts) {
            router_.Block(1u, NodeBox(k.x0, k.y0, k.x1, k.y1, 1));
        }
        if (!PlaceParts() || !GiveNets()) {
            return false;
        }
        if (!RouteNets()) {
            return false;
        }
        result->objects = objects_;
        result->unjoined = unjoined_;
        result->joins = joins_;
        return true;
    }

private:
    std::vector<bool> Directions() const {
        // Odd signal layers run along x, even ones along y.
        std::vector<bool> horizontal;
        for (size_t i = 0; i < layout_.frame.signalLayers.size(); ++i) {
            horizontal.push_back(i % 2 == 0);
        }
        return horizontal;
    }

    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random_);
    }

    // The nodes of a board rectangle, widened by |margin| nodes, rounded outwards.
    GridBox NodeBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin) const {
        const int32_t o = layout_.frame.origin;
        auto down = [&](int32_t v) { return (v - o) >= 0 ? (v - o) / pitch_ : -1; };
        auto up = [&](int32_t v) { return (v - o + pitch_ - 1) / pitch_; };
        return GridBox{down(x0) - margin, down(y0) - margin, up(x1) + margin, up(y1) + margin};
    }

    bool TileFree(int32_t tx, int32_t ty) const {
        const int32_t tile = kTileNodes * pitch_;
        const int32_t x0 = layout_.frame.origin + tx * tile;
        const int32_t y0 = layout_.frame.origin + ty * tile;
        for (const TopKeepout& k : layout_.keepouts) {
            if (k.x0 < x0 + tile && x0 < k.x1 && k.y0 < y0 + tile && y0 < k.y1) {
                return false;
            }
        }
        return true;
    }

    bool PlaceParts() {
        const int32_t tiles = std::max(1, router_.Columns() / kTileNodes);
        int64_t expected = 0;
        for (int32_t ty = 0; ty < tiles; ++ty) {
            for (int32_t i = 0; i < tiles; ++i) {
                const int32_t tx = ty % 2 == 0 ? i : tiles - 1 - i;
                if (!TileFree(tx, ty)) {
                    continue;
                }
                const size_t which = static_cast<size_t>(Uniform(0, kShapeCount - 1));
                const PatternShape& shape = kShapes[which];
                const int64_t cost =
                    1 + int64_t{shape.rows} * shape.padsPerRow * kObjectsPerFourPads / 4;
                if (expected + cost > layout_.budget) {
                    return true;
                }
                expected += cost;
                if (!Place(shape, which, GridPoint{tx * kTileNodes + kInsetNodes,
                                                   ty * kTileNodes + kInsetNodes})) {
                    return false;
                }
            }
        }
        return true;
    }

    bool Place(const PatternShape& shape, size_t which, const GridPoint& first) {
        const AppPoint at(layout_.frame.origin + first.x * pitch_,
                          layout_.frame.origin + first.y * pitch_);
        char refDes[16];
        layout_.nextRefDes(refDes, sizeof refDes);
        std::unique_ptr<Pattern> pattern =
            MakePattern(shape, static_cast<int16_t>(which + 1), *layout_.frame.padStyles[which],
                        at, refDes);
        Pattern* placed = pattern.get();
        if (!layout_.add(pattern.release())) {
            return false;
        }
        ++objects_;
        const int32_t pitchNodes = MilsToUnits(shape.pitchMils) / pitch_;
        const int32_t gapNodes = MilsToUnits(shape.rowGapMils) / pitch_;
        // MakePattern adds the pads row by row, along x.
        size_t n = 0;
        const std::vector<PadVia*>& pads = placed->Pads();
        for (int32_t row = 0; row < shape.rows; ++row) {
            for (int32_t i = 0; i < shape.padsPerRow && n < pads.size(); ++i, ++n) {
                // The surface pads are the SMD style's, on Top.
                pads_.push_back({pads[n], GridPoint{first.x + i * pitchNodes, first.y + row * gapNodes},
                                 layout_.frame.padStyles[which]->GetHoleDiameter() == 0});
            }
        }
        return true;
    }

    // Pads of the parts in placement order, a few to a net: as many as the board's nets
    // allow, and no pad left over gets a net.
    bool GiveNets() {
        const int32_t first = layout_.firstNet;
        const int32_t last = std::max(first, layout_.frame.netCount);
        const double perNet = static_cast<double>(pads_.size()) / (last - first + 1);
        const int32_t most = std::max(kNetPadsMax, static_cast<int32_t>(2 * perNet + 0.5) - 1);
        int32_t net = first;
        int32_t left = Uniform(kNetPadsMin, most);
        terminals_.assign(static_cast<size_t>(last) + 1, {});
        for (const PlacedPad& p : pads_) {
            PcbNet* owner = nets_.GetPcbNet(net);
            if (owner == nullptr || !owner->AddNode(p.pad)) {
                return false;
            }
            const uint32_t layers = p.surface ? 1u : GridRouter::kAllLayers;
            const auto id = static_cast<int16_t>(net);
            router_.Claim(id, layers, GridBox{p.at.x - 1, p.at.y - 1, p.at.x + 1, p.at.y + 1});
            terminals_[static_cast<size_t>(net)].push_back({p.at, layers});
            if (--left == 0) {
                if (net == last) {
                    break;
                }
                ++net;
                left = Uniform(kNetPadsMin, most);
            }
        }
        return true;
    }

    AppPoint Board(const GridPoint& p) const {
        return AppPoint(layout_.frame.origin + p.x * pitch_, layout_.frame.origin + p.y * pitch_);
    }

    bool RouteNets() {
        const PadViaStyle& via = *layout_.frame.viaStyles.back();
        for (size_t net = 0; net < terminals_.size(); ++net) {
            const std::vector<GridRouter::Terminal>& terminals = terminals_[net];
            if (terminals.size() < 2) {
                continue;
            }
            const auto id = static_cast<int16_t>(net);
            const GridRouter::Routed routed =
                router_.RouteNet(id, terminals, std::max<int64_t>(0, layout_.budget - objects_));
            joins_ += static_cast<int64_t>(terminals.size()) - 1;
            unjoined_ += routed.unjoined;
            for (const GridRouter::Run& run : routed.runs) {
                Line* line = Line::LineFromPoints(Board(run.from), Board(run.to),
                                                  MilsToUnits(kTraceMils), Line::kPenContinuous);
                line->SetLayer(static_cast<int16_t>(layout_.frame.signalLayers[static_cast<size_t>(run.layer)]));
                line->SetNetIndex(id);
                if (!layout_.add(line)) {
                    return false;
                }
            }
            for (const GridPoint& at : routed.vias) {
                auto* v = new PadVia(ObjKind::kVia, static_cast<uint16_t>(via.GetIndex()), Board(at), 0);
                v->SetNetIndex(id);
                if (!layout_.add(v)) {
                    return false;
                }
            }
            objects_ += static_cast<int64_t>(routed.runs.size() + routed.vias.size());
        }
        return true;
    }

    const FinishedLayout& layout_;
    PcbNetMgr& nets_;
    std::mt19937& random_;
    int32_t pitch_;
    GridRouter router_;
    std::vector<PlacedPad> pads_;
    std::vector<std::vector<GridRouter::Terminal>> terminals_;
    int64_t objects_ = 0;
    int64_t unjoined_ = 0;
    int64_t joins_ = 0;
};

}  // namespace

bool AddFinishedParts(const FinishedLayout& layout, PcbNetMgr& nets, std::mt19937& random,
                      FinishedResult* result) {
    return Placer(layout, nets, random).Run(result);
}

}  // namespace boardgen
