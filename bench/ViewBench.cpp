// Board redraw benchmark: a board of 100,000 objects (pads and traces on Top and Bottom) drawn
// by the board view manager onto a 1920 x 1080 raster port, once fitted and once over a window
// of 1% of the board's area, which the layers' spatial indexes serve. One line per figure
// (the best of several runs) against its goal, and a digest of each raster.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/view/BrascaMgr.h"
#include "bench/BenchSupport.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/CurrentDisplayHooks.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/graphics/RasterDc.h"

namespace {

constexpr int32_t kMil = 254;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr int32_t kColumns = 250;
constexpr int32_t kRows = 200;  // two objects a cell: 100,000
constexpr int32_t kPitch = 100 * kMil;
constexpr int32_t kRuns = 5;
constexpr double kFitGoalMs = 150.0;
constexpr double kWindowGoalMs = 10.0;

class RasterWindow : public PortWindow {
public:
    explicit RasterWindow(plat::Dc* d) : dc(d) {}
    plat::Dc* AcquireDc() override { return dc; }
    bool ReleaseDc(plat::Dc* d) override { return d == dc; }
    plat::Dc* dc;
};

PadViaStyle* AddPadStyle(PcbDesign& design) {
    StyleObj* style = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    static_cast<PadViaStyle*>(style)->Create("B60", "B60", 30 * kMil, true, 0, 0, true);
    design.GetPadStyles().AddStyle(style);
    return static_cast<PadViaStyle*>(style);
}

// Pads in a grid with a trace from each to the right, on Top and Bottom in turn.
int64_t BuildBoard(PcbDesign& design) {
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    const PadViaStyle* style = AddPadStyle(design);
    Locator* multi = layers.GetLayer(0)->GetLocator();
    int64_t count = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const int32_t x = kPitch + column * kPitch;
            const int32_t y = kPitch + row * kPitch;
            auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
            pad->location = AppPoint(x, y);
            pad->UpdateBounds();
            count += multi->Insert(pad) ? 1 : 0;
            const int32_t layer = (row + column) % 2 == 0 ? PcbLayerMgr::kTop : PcbLayerMgr::kBottom;
            Line* line = Line::LineFromCoords(x, y, x + kPitch * 3 / 4, y + kPitch / 3, 10 * kMil, 0);
            line->SetLayer(static_cast<int16_t>(layer));
            count += layers.GetLayer(layer)->GetLocator()->Insert(line) ? 1 : 0;
        }
    }
    return count;
}

uint64_t RasterDigest(const plat::RasterDc& dc) {
    bench::Digest digest;
    for (int32_t y = 0; y < dc.Height(); ++y) {
        for (int32_t x = 0; x < dc.Width(); ++x) {
            digest.Add(dc.GetPixel(x, y));
        }
    }
    return digest.Value();
}

// The best time of a redraw of the window, and the digest of the picture.
double Redraw(BrascaMgr& mgr, APort& port, plat::RasterDc& dc, const GenRect& window,
              uint64_t& digest) {
    port.SetWorldWindow(window.left, window.bottom, window.right, window.top, true);
    double best = 1e30;
    for (int32_t run = 0; run < kRuns; ++run) {
        dc.SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, 0x000000});
        dc.Rectangle(0, 0, kWidth, kHeight);
        const double ms = bench::Millis([&] {
            port.BeginDraw();
            mgr.DrawDesign(nullptr, port.worldWindow);
            port.EndDraw();
        });
        best = std::min(best, ms);
    }
    digest = RasterDigest(dc);
    return best;
}

}  // namespace

int main() {
    auto design = std::make_unique<PcbDesign>();
    design->workspaceWidth = 30000 * kMil;
    design->workspaceHeight = 30000 * kMil;
    CurrentDesign = design.get();
    design->CreateManagers();
    PcbDisplayMgr display;
    TheDisplayMgr = &display;
    CurrentDisplayHooks displayHooks;
    SetDisplayMgrHooks(&displayHooks);
    BrascaMgr mgr;
    TheViewMgr = &mgr;
    const int64_t objects = BuildBoard(*design);

    std::unique_ptr<plat::RasterDc> dc = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    RasterWindow window(dc.get());
    APort port(&window, 0);
    port.SetDeviceWindow(0, 0, kWidth, kHeight);
    port.isMapped = true;
    CurrentPort = &port;

    const GenRect board(0, 0, (kColumns + 1) * kPitch, (kRows + 1) * kPitch);
    // A tenth of the width and of the height in the middle: 1% of the area.
    const int32_t w = board.right / 10;
    const int32_t h = board.top / 10;
    const GenRect part(board.right / 2 - w / 2, board.top / 2 - h / 2, board.right / 2 + w / 2,
                       board.top / 2 + h / 2);
    uint64_t fitDigest = 0;
    uint64_t partDigest = 0;
    const double fitMs = Redraw(mgr, port, *dc, board, fitDigest);
    const double partMs = Redraw(mgr, port, *dc, part, partDigest);

    std::printf("objects %" PRId64 "\n", objects);
    std::printf("fit redraw %dx%d: %.2f ms (goal < %.0f ms) %s\n", kWidth, kHeight, fitMs,
                kFitGoalMs, fitMs < kFitGoalMs ? "met" : "MISSED");
    std::printf("1%% window redraw: %.3f ms (goal < %.0f ms) %s\n", partMs, kWindowGoalMs,
                partMs < kWindowGoalMs ? "met" : "MISSED");
    std::printf("digest fit %016" PRIx64 " window %016" PRIx64 "\n", fitDigest, partDigest);
    CurrentPort = nullptr;
    TheViewMgr = nullptr;
    SetDisplayMgrHooks(nullptr);
    TheDisplayMgr = nullptr;
    design.reset();
    CurrentDesign = nullptr;
    return 0;
}
