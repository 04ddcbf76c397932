/*
 * Decodes a byte string into board options, obstacles and a route, in that order, on a PushBoard
 * the caller has made. Values are reduced by remainders or bit masks, and reads past the end give
 * 0, so input of any length decodes. The order and number of reads are the format: changing either
 * gives stored inputs another meaning.
 */
#include "bench/generators/PushSceneBytes.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/view/GridMngr.h"

namespace pushboard {
namespace {

// A forward-only reader that keeps the caller's pointer, so the data must outlive it.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t S8() { return static_cast<int8_t>(U8()); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A point of the scene: grid cells around the pad, and now and then an offset off the grid.
AppPoint PointFrom(Bytes& in, const PushBoard& scene) {
    // The remainder keeps the sign, so x lies in -47 to 47 and y in -15 to 15; a byte of 0x80
    // gives x = -128 % 48 = -32.
    const int32_t x = in.S8() % 48;
    const int32_t y = in.S8() % 16;
    const uint8_t off = in.U8();
    AppPoint p = scene.At(x, y);
    // Only bytes with both top bits set move the point: 0xC5 adds 5000 to x and takes 3500 from y.
    if ((off & 0xC0) == 0xC0) {
        p.x += (off & 0x3F) * 1000;
        p.y -= (off & 0x3F) * 700;
    }
    return p;
}

}  // namespace

BytesScene SceneFromBytes(PushBoard& scene, const uint8_t* data, size_t size) {
    Bytes in(data, size);
    BytesScene made;
    made.pushLevel = in.U8() % 3;
    scene.Config().obstacleMode = 2 + in.U8() % 2;
    scene.Config().glossLevel = in.U8() % 3;
    scene.Config().routeMode = 1 + in.U8() % 2;

    const int32_t objects = in.U8() % 24;
    // Stopping at the end of the input keeps a large count from adding obstacles made of zeros.
    for (int32_t i = 0; i < objects && !in.Empty(); ++i) {
        const uint8_t what = in.U8();
        const int32_t net = scene.OtherNet(what >> 4);
        // One byte picks net, kind and flags: 0x2D is net choice 2 and 45 % 5 = 0, a trace, with
        // bits 8 and 4 making it zero length on the bottom.
        switch (what % 5) {
        case 0:
        case 1: {
            const AppPoint a = PointFrom(in, scene);
            const AppPoint b = (what & 8) != 0 ? a : PointFrom(in, scene);
            const double width = 2 + in.U8() % 40;
            const int16_t layer = (what & 4) != 0 ? PcbLayerMgr::kBottom : PcbLayerMgr::kTop;
            scene.Trace(a, b, net, width, layer);
            break;
        }
        case 2:
            scene.Via(PointFrom(in, scene), net, scene.ViaStyle());
            break;
        case 3:
            scene.Pad(PointFrom(in, scene), net, (what & 8) != 0);
            break;
        default: {
            // An odd grid: more than one step, or a step that is not the pads' grid.
            GridMngr& grid = *scene.Design().gridMngr;
            const int32_t step = boardgen::routeboard::kGridStep;
            const GridMngr::Grid steps =
                (what & 8) != 0 ? GridMngr::Grid{step, step / 2 + 1 + in.U8()}
                                : GridMngr::Grid{step / 3 + in.U8() * 100};
            int32_t index = -1;
            if (grid.FindOrAddGrid(steps, &index, nullptr)) {
                grid.SetAbsoluteGrid(index);
            }
            break;
        }
        }
    }
    // The route as the route tool lays it: octilinear steps on the grid.
    static const int32_t kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<AppPoint> points = {scene.At(0, 0)};
    int32_t x = 0;
    int32_t y = 0;
    const int32_t segments = 1 + in.U8() % 4;
    for (int32_t i = 0; i < segments; ++i) {
        const uint8_t step = in.U8();
        // At least one cell, so no segment has zero length; with the bytes used up, the route is
        // one cell to the right.
        const int32_t cells = 1 + in.U8() % 32;
        x += kSteps[step % 8][0] * cells;
        y += kSteps[step % 8][1] * cells;
        points.push_back(scene.At(x, y));
    }
    made.route = scene.LayRoute(points);
    return made;
}

}  // namespace pushboard
