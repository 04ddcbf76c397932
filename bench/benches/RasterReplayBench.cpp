// The raster's share of view_bench's redraws: the drawing calls the board view makes for the 1%
// window (or the fit) of the generated 100,000-object board, recorded once through a device that
// passes them on to a raster, then replayed onto a fresh 1920 x 1080 raster alone. One line: the
// best of the replays (wall / processor ms) and the digest of the replayed picture beside that of
// the recorded one, which must be the same.
// raster_replay_bench [RUNS [window|fit]]

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/view/BrascaMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/BoardViewGlobals.h"
#include "bench/benches/RasterBench.h"
#include "bench/benches/ViewWindows.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"

namespace {

using plat::Dc;

// Draws a generated board once through a recording device, then times how long a plain raster
// takes to play the recorded calls back. The port asks its window for a device context and gets
// the tee, which draws each call on one raster and appends it to a shared list of closures. The
// replay loop runs that list, in order, on a new raster of the same size for every run. The list
// must therefore hold everything the drawing depended on, state changes as well as shapes, with no
// pointer into the caller's memory. The final comparison of pixel digests shows whether it did.
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

using Call = std::function<void(Dc&)>;

// Passes every call on to the raster and keeps it to be made again. Copies only from itself.
class TeeDc : public Dc {
public:
    // Holds references only, so the raster and the list must outlive this object; main declares
    // both before it. Recording has to begin while the raster is newly made: state set on it
    // earlier would not be in the list, and a replay would start out different.
    TeeDc(plat::RasterDc& target, std::vector<Call>& calls) : target_(target), calls_(calls) {}

    // The raster answers for its kind and capabilities, so drawing code that adapts to the device
    // sees the raster's values rather than the tee's.
    plat::DeviceKind Kind() const override { return target_.Kind(); }
    plat::DeviceCaps Caps() const override { return target_.Caps(); }
    // Hands out the raster itself. Anything drawn straight on it reaches the recorded picture but
    // not the list, and would show up as a digest mismatch.
    plat::RasterDc* AsRaster() override { return &target_; }

    // The pattern for all the state setters: Keep changes the raster and records the call, then
    // the base class updates the tee's own state and supplies the return value. Without the base
    // call, the tee's inherited state would fall behind what the raster draws with. Arguments are
    // captured by value, as the caller's objects may be gone at replay.
    plat::Pen SetPen(const plat::Pen& pen) override {
        Keep([=](Dc& d) { d.SetPen(pen); });
        return Dc::SetPen(pen);
    }
    plat::Brush SetBrush(const plat::Brush& brush) override {
        Keep([=](Dc& d) { d.SetBrush(brush); });
        return Dc::SetBrush(brush);
    }
    plat::RasterOp SetRop(plat::RasterOp op) override {
        Keep([=](Dc& d) { d.SetRop(op); });
        return Dc::SetRop(op);
    }
    plat::BackgroundMode SetBackgroundMode(plat::BackgroundMode mode) override {
        Keep([=](Dc& d) { d.SetBackgroundMode(mode); });
        return Dc::SetBackgroundMode(mode);
    }
    plat::Colour SetBackgroundColour(plat::Colour colour) override {
        Keep([=](Dc& d) { d.SetBackgroundColour(colour); });
        return Dc::SetBackgroundColour(colour);
    }
    plat::Colour SetTextColour(plat::Colour colour) override {
        Keep([=](Dc& d) { d.SetTextColour(colour); });
        return Dc::SetTextColour(colour);
    }
    uint32_t SetTextAlign(uint32_t align) override {
        Keep([=](Dc& d) { d.SetTextAlign(align); });
        return Dc::SetTextAlign(align);
    }
    plat::FillMode SetFillMode(plat::FillMode mode) override {
        Keep([=](Dc& d) { d.SetFillMode(mode); });
        return Dc::SetFillMode(mode);
    }
    void SetFont(const plat::Font& font) override {
        Keep([=](Dc& d) { d.SetFont(font); });
        Dc::SetFont(font);
    }
    void SetClipRect(const plat::DevRect& rect) override {
        Keep([=](Dc& d) { d.SetClipRect(rect); });
        Dc::SetClipRect(rect);
    }
    void IntersectClipRect(const plat::DevRect& rect) override {
        Keep([=](Dc& d) { d.IntersectClipRect(rect); });
        Dc::IntersectClipRect(rect);
    }
    void RemoveClip() override {
        Keep([](Dc& d) { d.RemoveClip(); });
        Dc::RemoveClip();
    }
    // The tee's base, the raster and every replay target each save their own state, so saves and
    // restores have to be recorded in the same order as the changes between them.
    int32_t SaveState() override {
        Keep([](Dc& d) { d.SaveState(); });
        return Dc::SaveState();
    }
    bool RestoreState() override {
        Keep([](Dc& d) { d.RestoreState(); });
        return Dc::RestoreState();
    }
    bool SetWindowOrg(int32_t x, int32_t y) override {
        Keep([=](Dc& d) { d.SetWindowOrg(x, y); });
        return Dc::SetWindowOrg(x, y);
    }
    bool SetWindowExt(int32_t width, int32_t height) override {
        Keep([=](Dc& d) { d.SetWindowExt(width, height); });
        return Dc::SetWindowExt(width, height);
    }

    void MoveTo(int32_t x, int32_t y) override {
        Keep([=](Dc& d) { d.MoveTo(x, y); });
        Dc::MoveTo(x, y);
    }
    void LineTo(int32_t x, int32_t y) override {
        Keep([=](Dc& d) { d.LineTo(x, y); });
        // The line is already drawn by Keep; the base only has to learn the new current position.
        // After MoveTo(10, 10) and LineTo(50, 10) it stands at (50, 10).
        Dc::MoveTo(x, y);
    }
    void Polyline(const plat::DevPoint* points, int32_t count) override {
        // The points are copied because the caller's array need not live until the replay. A
        // negative count is taken as 0 and gives an empty list.
        std::vector<plat::DevPoint> kept(points, points + std::max(count, 0));
        Keep([kept](Dc& d) { d.Polyline(kept.data(), static_cast<int32_t>(kept.size())); });
    }
    void Polygon(const plat::DevPoint* points, int32_t count) override {
        std::vector<plat::DevPoint> kept(points, points + std::max(count, 0));
        Keep([kept](Dc& d) { d.Polygon(kept.data(), static_cast<int32_t>(kept.size())); });
    }
    void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
        Keep([=](Dc& d) { d.Rectangle(l, t, r, b); });
    }
    void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override {
        Keep([=](Dc& d) { d.RoundRect(l, t, r, b, w, h); });
    }
    void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
        Keep([=](Dc& d) { d.Ellipse(l, t, r, b); });
    }
    void Arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
             int32_t ey) override {
        Keep([=](Dc& d) { d.Arc(l, t, r, b, sx, sy, ex, ey); });
    }
    void Chord(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
               int32_t ey) override {
        Keep([=](Dc& d) { d.Chord(l, t, r, b, sx, sy, ex, ey); });
    }
    void Pie(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex,
             int32_t ey) override {
        Keep([=](Dc& d) { d.Pie(l, t, r, b, sx, sy, ex, ey); });
    }
    void SetPixel(int32_t x, int32_t y, plat::Colour colour) override {
        Keep([=](Dc& d) { d.SetPixel(x, y, colour); });
    }
    void TextOut(int32_t x, int32_t y, std::string_view text) override {
        // A string_view does not own its characters, so the closure keeps a string of its own.
        Keep([=, kept = std::string(text)](Dc& d) { d.TextOut(x, y, kept); });
    }
    void FrameRect(const plat::DevRect& rect, const plat::Brush& brush) override {
        Keep([=](Dc& d) { d.FrameRect(rect, brush); });
    }
    void FloodFill(int32_t x, int32_t y, plat::Colour border) override {
        Keep([=](Dc& d) { d.FloodFill(x, y, border); });
    }
    std::unique_ptr<Dc> CreateCompatible(int32_t, int32_t) override {
        // A recorded call could not recreate the bitmap or what was drawn on it, so the program
        // ends here rather than time an incomplete list.
        std::fprintf(stderr, "raster_replay_bench: off-screen bitmaps are not replayed\n");
        std::exit(1);
    }
    bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                int32_t srcY, plat::BlitOp op) override {
        if (source != nullptr && source != this) {
            std::fprintf(stderr,
                         "raster_replay_bench: copies from other devices are not replayed\n");
            std::exit(1);
        }
        // A copy from the tee must read from whichever device is being drawn on, so only this flag
        // is kept, not the pointer: the closure passes the replay target as its own source. A null
        // source stays null.
        const bool fromItself = source != nullptr;
        Keep([=](Dc& d) {
            d.BitBlt(x, y, width, height, fromItself ? &d : nullptr, srcX, srcY, op);
        });
        return true;
    }

private:
    template <typename Make>
    void Keep(Make make) {
        // The same closure is stored and then run at once, so the recorded picture comes from
        // exactly the calls that will be replayed.
        calls_.push_back(make);
        make(target_);
    }

    plat::RasterDc& target_;
    std::vector<Call>& calls_;
};

// Out of line, for profiles to find.
__attribute__((noinline)) void Replay(const std::vector<Call>& calls, plat::RasterDc& target) {
    for (const Call& call : calls) {
        call(target);
    }
    // Writes out what is still pending.
    target.GetPixel(0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    // Text that is not a number reads as 0 and is raised to 1, so at least one replay runs and the
    // digest gets set.
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string which = argc > 2 ? argv[2] : "window";
    const auto resources = boardgen::LoadBoardResourcesFor("view_bench");
    if (resources == nullptr) {
        return 1;
    }
    std::string error;
    boardgen::Options options;
    options.objects = 100000;
    const std::string path = bench::ScratchPath("raster_replay_bench.pcb").string();
    // The generator's board stays while the opened one is drawn, as in view_bench.
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr || !board->Write(path)) {
        std::fprintf(stderr, "raster_replay_bench: %s\n",
                     board == nullptr ? error.c_str() : "not written");
        return 1;
    }
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    const bool opened = design->OnOpenDocument(path);
    // Removed before the result is looked at, so that a failed open leaves no scratch file behind.
    std::remove(path.c_str());
    if (!opened) {
        bench::Fail("the generated board did not open");
        return bench::Finish(0);
    }
    auto globals = std::make_unique<bench::BoardViewGlobals>();
    BrascaMgr& mgr = globals->View();

    std::unique_ptr<plat::RasterDc> recorded = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
    std::vector<Call> calls;
    TeeDc tee(*recorded, calls);
    bench::DcWindow window(&tee);
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, kWidth, kHeight);
    port.isMapped = true;
    CurrentPort = &port;
    const GenRect extents = bench::LayerExtents(*design);
    // Any word other than "fit" selects the centre window, though the result line prints the word
    // as given.
    const GenRect view = which == "fit" ? extents : bench::CentreWindow(extents, kWidth, kHeight);
    port.SetWorldWindow(view.left, view.bottom, view.right, view.top, true);
    port.BeginDraw();
    mgr.DrawDesign(nullptr, port.worldWindow);
    port.EndDraw();

    double bestWall = 1e30;
    double bestCpu = 1e30;
    uint64_t digest = 0;
    for (int32_t run = 0; run < runs; ++run) {
        // Made outside the timed part. Each run needs a new raster, since the list assumes the
        // same starting picture and state as the recording had.
        std::unique_ptr<plat::RasterDc> target = plat::RasterDc::Create(kWidth, kHeight, 0x000000);
        double wall = 0;
        // The wall clock runs inside the processor clock, so one replay gives both figures. The
        // two minimums are kept apart and may come from different runs.
        const double cpu =
            bench::CpuMillis([&] { wall = bench::Millis([&] { Replay(calls, *target); }); });
        bestWall = std::min(bestWall, wall);
        bestCpu = std::min(bestCpu, cpu);
        // Only the last picture is digested, after its timing has ended.
        if (run + 1 == runs) {
            digest = bench::RasterDigest(*target);
        }
    }
    std::printf("%s raster replay (%zu calls): %.2f / %.2f ms, digest %016" PRIx64
                " (recorded %016" PRIx64 ", %s)\n",
                which.c_str(), calls.size(), bestWall, bestCpu, digest,
                bench::RasterDigest(*recorded),
                bench::Compare(digest, bench::RasterDigest(*recorded),
                               "the replayed raster against the recorded one"));
    // Teardown order: the global port pointer is cleared while the port still exists, the view
    // globals go before the design, and CurrentDesign still points at the design until its
    // destructor has finished.
    CurrentPort = nullptr;
    globals.reset();
    design.reset();
    CurrentDesign = nullptr;
    return bench::Finish(digest);
}
