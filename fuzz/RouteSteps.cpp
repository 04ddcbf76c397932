// The manual route tool driven by bytes on a small routing board: presses, moves, double
// clicks, keys, layer changes and every pop-up command, at the connections' ends, on the grid
// or anywhere. Whenever a route is cancelled the board must be as it was before the press that
// began it (its digest), with the layer current that was then, and no step may crash or leave
// a batch open.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/RouteBoard.h"
#include "bench/generators/RouteDriver.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SessionSupport.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    // Past the end this yields 0, so a step whose operands are cut off still runs, with zeros for
    // the missing bytes.
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t I16() { return static_cast<int16_t>(U8() | (U8() << 8)); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Fixture {
    std::unique_ptr<boardgen::routeboard::RouteBoard> board;
    PcbConfigMgr config;
};

// A fresh board per input, so that each run starts from the same bytes.
std::unique_ptr<Fixture> MakeFixture() {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    auto fixture = std::make_unique<Fixture>();
    // The manager gets the address of a member, which stays valid when the fixture is returned
    // because the fixture itself is on the heap.
    SetConfigMgr(&fixture->config);
    boardgen::routeboard::Options options;
    options.connections = 2;
    options.density = 10;
    std::string error;
    fixture->board = boardgen::routeboard::RouteBoard::Make(options, &error);
    if (fixture->board == nullptr) {
        std::fprintf(stderr, "no board: %s\n", error.c_str());
        std::abort();
    }
    CurrentDesign = &fixture->board->Design();
    return fixture;
}

// A point near one of the connections' ends, on the grid or off it, or anywhere.
AppPoint PointFrom(Bytes& in, const std::vector<routedriver::Connection>& connections) {
    // Five bytes are taken whichever branch follows, so the kind of point does not shift how later
    // steps are read.
    const uint8_t how = in.U8();
    const int32_t dx = in.I16();
    const int32_t dy = in.I16();
    if ((how & 3) == 3 || connections.empty()) {
        return AppPoint(dx * 2540, dy * 2540);
    }
    // For 6 the low bits are 2, so the point starts from c.from in grid steps, and 6 >> 2 = 1
    // picks the second of two connections. Low bits 0 and 1 move in single units from c.from and
    // c.to.
    const routedriver::Connection& c = connections[(how >> 2) % connections.size()];
    const AppPoint& base = (how & 1) != 0 ? c.to : c.from;
    const int32_t step = (how & 2) != 0 ? boardgen::routeboard::kGridStep : 1;
    // The remainder keeps its sign, so offsets run from -63 to 63 steps: a dx of -130 becomes -2.
    return AppPoint(base.x + (dx % 64) * step, base.y + (dy % 64) * step);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<Fixture> fixture = MakeFixture();
    PcbDesign& design = fixture->board->Design();
    // Taken once before the first step, so points keep aiming at the ends of the untouched board
    // whatever has been routed since.
    const std::vector<routedriver::Connection> connections =
        routedriver::ConnectionLines(design);
    Bytes in(data, size);
    // The first three bytes set the modes for the whole run, before the driver and its tool exist.
    fixture->config.routeMode = in.U8() % 3;
    fixture->config.obstacleMode = in.U8() % 4;
    fixture->config.glossLevel = in.U8() % 3;

    // Declared after the fixture, so it is destroyed before the board it was built on.
    routedriver::RouteDriver driver(design);
    ManualRouteTool& tool = driver.GetTool();
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    uint64_t beforeRoute = boardgen::DesignDigest(design);
    int32_t layerBeforeRoute = layers.GetCurrentLayerNumber();
    for (int32_t op = 0; op < 64 && !in.Empty(); ++op) {
        const bool idle = tool.GetState() != ManualRouteTool::kRouting;
        // The baseline is taken again before each step while no route runs and stays frozen during
        // one. If a press at step 5 begins a route and step 7 cancels it, the comparison is with
        // the board just before step 5.
        if (idle) {
            beforeRoute = boardgen::DesignDigest(design);
            layerBeforeRoute = layers.GetCurrentLayerNumber();
        }
        const uint8_t code = in.U8();
        bool cancelled = false;
        // The low three bits choose the action and bit 3 refines some of them: 5 sends Escape and
        // 13 sends Backspace, 6 asks for the top layer and 14 for the bottom.
        switch (code % 8) {
        case 0:
        case 1:
            driver.Press(PointFrom(in, connections));
            break;
        case 2:
        case 3:
            driver.Move(PointFrom(in, connections));
            break;
        case 4: {
            // The + 1 makes the range include kLastCommand. Only kCmdCancel counts as a cancel
            // here, so the other commands are not held to the baseline.
            const int32_t id = ManualRouteTool::kFirstCommand +
                               in.U8() % (ManualRouteTool::kLastCommand -
                                          ManualRouteTool::kFirstCommand + 1);
            cancelled = id == ManualRouteTool::kCmdCancel;
            driver.Command(id);
            break;
        }
        case 5:
            cancelled = (code & 8) == 0;
            driver.Key(cancelled ? 0x1B : 0x08);
            break;
        case 6:
            driver.ChangeLayer((code & 8) != 0 ? PcbLayerMgr::kBottom : PcbLayerMgr::kTop);
            break;
        default:
            driver.DoubleClick(PointFrom(in, connections));
            break;
        }
        // idle was sampled before the step, so a cancel with no route running is not compared. The
        // digest comes last in the test and is computed only when a route was really cancelled.
        if (cancelled && !idle && boardgen::DesignDigest(design) != beforeRoute) {
            std::fprintf(stderr, "a cancelled route left the board changed (op %d)\n", op);
            std::abort();
        }
        if (cancelled && !idle && layers.GetCurrentLayerNumber() != layerBeforeRoute) {
            std::fprintf(stderr, "a cancelled route left another layer current (op %d)\n", op);
            std::abort();
        }
        // Checked after each step, also in the middle of a route, so the tool may not keep a batch
        // open from one step to the next.
        if (design.GetPcbNetMgr()->GetUndoMgr().IsGroupOpen()) {
            std::fprintf(stderr, "a batch was left open (op %d)\n", op);
            std::abort();
        }
    }
    // The input or the step limit may end in mid-route. The baseline still dates from before that
    // route's press, so cancelling here puts the restore to the same test even when the bytes held
    // no cancel.
    if (tool.GetState() == ManualRouteTool::kRouting) {
        tool.CancelRoute();
        if (boardgen::DesignDigest(design) != beforeRoute) {
            std::fprintf(stderr, "the final cancel left the board changed\n");
            std::abort();
        }
        if (layers.GetCurrentLayerNumber() != layerBeforeRoute) {
            std::fprintf(stderr, "the final cancel left another layer current\n");
            std::abort();
        }
    }
    // The configuration dies with the fixture on return, so the global pointer to it is cleared
    // first.
    SetConfigMgr(nullptr);
    return 0;
}
