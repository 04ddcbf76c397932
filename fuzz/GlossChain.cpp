// The glossing engine over traces made from bytes on a small board: a path of octilinear
// segments (with branches, vias and odd widths) among a few other nets' vias and lines, glossed
// at any level and option set in any route mode. Traces joined in the middle of a segment are
// left out: the route tool splits a trace where another joins or crosses it. Afterwards every free end
// of the trace is still an end of its copper, the net holds no more pieces than before, and no
// object of another net is violated that was not violated before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Abstract45Line.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "fuzz/SessionSupport.h"

namespace {

constexpr int32_t kMil = 2540;
constexpr int16_t kLayer = PcbLayerMgr::kTop;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class RouteToolStandIn : public Tool {
public:
    RouteToolStandIn() { kind = GlossEngine::kRouteToolKind; }
};

void Fail(const char* what, const AppPoint& p) {
    std::fprintf(stderr, "%s at (%d, %d)\n", what, p.x, p.y);
    std::abort();
}

// Eight directions in grid steps.
constexpr int32_t kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int32_t kStepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

struct Board {
    std::unique_ptr<PcbDesign> design;
    int32_t net = 0;
    int32_t other = 0;
    uint16_t viaStyle = 0;
};

int32_t AddNet(PcbDesign& design, const char* name) {
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    auto* net = static_cast<PcbNet*>(nets.NewNet(static_cast<int16_t>(nets.FindFreeIndex())));
    net->SetName(name);
    nets.Add(net);
    return net->GetIndex();
}

Board MakeBoard() {
    Board board;
    board.design = std::make_unique<PcbDesign>();
    board.design->CreateDefaultTextStyles();
    if (!board.design->CreateManagers()) {
        std::abort();
    }
    CurrentDesign = board.design.get();
    GridMngr* grid = board.design->gridMngr;
    int32_t index = -1;
    if (grid == nullptr || (!grid->IsInitialised() && !grid->Init(true)) ||
        !grid->FindOrAddGrid(GridMngr::Grid{10 * kMil}, &index, nullptr)) {
        std::abort();
    }
    grid->SetActiveGrid(index);
    board.net = AddNet(*board.design, "A");
    board.other = AddNet(*board.design, "B");
    board.viaStyle = static_cast<uint16_t>(
        obstacleboard::MakeRoundStyle(*board.design, ObjKind::kViaStyle, "FZV", 30 * kMil,
                                      12 * kMil)
            ->GetIndex());
    board.design->GetPcbLayerMgr()->SetCurrentLayer(kLayer);
    return board;
}

AppPoint GridPoint(Bytes& in) {
    return AppPoint((in.U8() % 64) * 10 * kMil, (in.U8() % 64) * 10 * kMil);
}

void AddLine(Board& board, const AppPoint& a, const AppPoint& b, int32_t width, int32_t net) {
    Line* line = Line::LineFromPoints(a, b, width, Line::kPenContinuous);
    line->SetLayer(kLayer);
    line->SetNetIndex(net);
    line->UpdateBounds();
    if (!board.design->GetPcbNetMgr()->AddObject(line)) {
        delete line;
    }
}

void AddVia(Board& board, const AppPoint& at, int32_t net) {
    auto* via = new PadVia(ObjKind::kVia, board.viaStyle, at, 0);
    via->SetNetIndex(net);
    via->UpdateBounds();
    if (!board.design->GetPcbNetMgr()->AddObject(via)) {
        delete via;
    }
}

// The copper of a net on the trace's layer and the multi layer.
std::vector<DrawObj*> NetCopper(PcbDesign& design, int32_t net) {
    std::vector<DrawObj*> copper;
    for (const int32_t number : {0, static_cast<int32_t>(kLayer)}) {
        Layer* layer = design.GetPcbLayerMgr()->GetLayer(number);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            if (o->GetNetIndex() == net &&
                (o->GetKind() == ObjKind::kLine || o->GetKind() == ObjKind::kVia)) {
                copper.push_back(o);
            }
        }
    }
    return copper;
}

// Points where exactly one line of the copper ends and no via sits.
std::set<std::pair<int32_t, int32_t>> FreeEnds(const std::vector<DrawObj*>& copper) {
    std::vector<std::pair<int32_t, int32_t>> ends;
    std::set<std::pair<int32_t, int32_t>> vias;
    for (const DrawObj* o : copper) {
        if (o->GetKind() == ObjKind::kVia) {
            const AppPoint at = static_cast<const PadVia*>(o)->location;
            vias.insert({at.x, at.y});
            continue;
        }
        const auto* line = static_cast<const Line*>(o);
        if (line->StartPoint() == line->EndPoint()) {
            continue;
        }
        ends.emplace_back(line->StartPoint().x, line->StartPoint().y);
        ends.emplace_back(line->EndPoint().x, line->EndPoint().y);
    }
    std::set<std::pair<int32_t, int32_t>> free;
    for (const auto& end : ends) {
        if (std::count(ends.begin(), ends.end(), end) == 1 && vias.count(end) == 0) {
            free.insert(end);
        }
    }
    return free;
}

bool IsEndOf(const std::vector<DrawObj*>& copper, const std::pair<int32_t, int32_t>& end) {
    const AppPoint p(end.first, end.second);
    for (const DrawObj* o : copper) {
        if (o->GetKind() == ObjKind::kVia && static_cast<const PadVia*>(o)->location == p) {
            return true;
        }
        if (o->GetKind() == ObjKind::kLine) {
            const auto* line = static_cast<const Line*>(o);
            if (line->StartPoint() == p || line->EndPoint() == p) {
                return true;
            }
        }
    }
    return false;
}

// Whether every joint of the copper is at line ends, as the route tool leaves a trace: no
// line end or via strictly inside another line, no lines that cross. Glossing follows traces from end to end, so
// a branch joined in the middle of a segment is no joint it keeps.
bool JoinedAtEnds(const std::vector<DrawObj*>& copper) {
    std::vector<AppPoint> points;
    for (const DrawObj* o : copper) {
        if (o->GetKind() == ObjKind::kVia) {
            points.push_back(static_cast<const PadVia*>(o)->location);
        } else {
            const auto* line = static_cast<const Line*>(o);
            points.push_back(line->StartPoint());
            points.push_back(line->EndPoint());
        }
    }
    std::vector<const Line*> lines;
    for (const DrawObj* o : copper) {
        if (o->GetKind() == ObjKind::kLine) {
            lines.push_back(static_cast<const Line*>(o));
        }
    }
    for (const Line* line : lines) {
        const Abstract45Line segment(line->StartPoint(), line->EndPoint());
        for (const AppPoint& p : points) {
            if (segment.ContainsPointStrictly(p)) {
                return false;
            }
        }
        // Lines that cross meet where neither ends.
        for (const Line* other : lines) {
            const bool shareEnd = line->StartPoint() == other->StartPoint() ||
                                  line->StartPoint() == other->EndPoint() ||
                                  line->EndPoint() == other->StartPoint() ||
                                  line->EndPoint() == other->EndPoint();
            if (other != line && !shareEnd &&
                segment.TouchesLine(Abstract45Line(other->StartPoint(), other->EndPoint()))) {
                return false;
            }
        }
    }
    return true;
}

size_t Pieces(const std::vector<DrawObj*>& copper) {
    std::set<int32_t> groups;
    for (DrawObj* o : copper) {
        groups.insert(o->UpdateNetConnections());
    }
    return groups.size();
}

std::set<const DrawObj*> Violated(PcbDesign& design, const std::vector<DrawObj*>& copper,
                                  int32_t margin) {
    std::vector<DrawObj*> lines;
    for (DrawObj* o : copper) {
        if (o->GetKind() == ObjKind::kLine) {
            lines.push_back(o);
        }
    }
    std::vector<ViolationDetector::Violation> violations;
    ViolationDetector().Detect(design, lines, margin, violations);
    std::set<const DrawObj*> objects;
    for (const auto& violation : violations) {
        objects.insert(violation.second);
    }
    return objects;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironment();
    static PcbConfigMgr config;
    SetConfigMgr(&config);
    static DesignGridSource gridSource;
    SetGridSource(&gridSource);
    // Inconsistencies of damaged geometry are reported and gone past: no findings.
    SetAssertionCallback([](const char*, int32_t) {});

    Bytes in(data, size);
    Board board = MakeBoard();
    PcbDesign& design = *board.design;
    RouteToolStandIn tool;
    design.SetCurrentTool(&tool, 1);
    config.routeMode = in.U8() % 3;
    const uint8_t setup = in.U8();

    // Other nets' copper.
    const int32_t obstacles = in.U8() % 6;
    for (int32_t i = 0; i < obstacles; ++i) {
        const AppPoint at = GridPoint(in);
        if (in.U8() & 1) {
            AddVia(board, at, board.other);
        } else {
            AddLine(board, at, GridPoint(in), 10 * kMil, board.other);
        }
    }

    // The trace: each byte a direction and a length in grid steps; a few bytes branch, end
    // at a via or change the width.
    AppPoint at = GridPoint(in);
    AppPoint branchFrom = at;
    int32_t width = 10 * kMil;
    std::vector<DrawObj*> route;
    for (int32_t i = 0; i < 40 && !in.Empty(); ++i) {
        const uint8_t code = in.U8();
        if (code >= 0xF0) {
            switch (code & 3) {
                case 0: at = branchFrom; break;
                case 1: AddVia(board, at, board.net); break;
                case 2: width = (in.U8() % 40 + 1) * kMil; break;
                default: branchFrom = at; break;
            }
            continue;
        }
        const int32_t direction = code & 7;
        const int32_t steps = (code >> 3) % 16 + 1;
        const AppPoint next(at.x + kStepX[direction] * steps * 10 * kMil,
                            at.y + kStepY[direction] * steps * 10 * kMil);
        AddLine(board, at, next, width, board.net);
        at = next;
    }
    for (DrawObj* o : NetCopper(design, board.net)) {
        if (o->GetKind() == ObjKind::kLine) {
            route.push_back(o);
        }
    }

    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const int32_t margin = rules != nullptr ? rules->GetMaxClearance() : 0;
    const std::vector<DrawObj*> before = NetCopper(design, board.net);
    if (!JoinedAtEnds(before)) {
        ViolationUtils::ClearViolationShapes();
        design.TakeCurrentTool();
        CurrentDesign = nullptr;
        return 0;
    }
    const auto ends = FreeEnds(before);
    const size_t pieces = Pieces(before);
    const auto violated = Violated(design, before, margin);

    GlossEngine engine;
    // Level 1 or 2 mostly; 0 glosses nothing.
    engine.SetLevel((setup & 3) == 3 ? 0 : 1 + (setup & 1));
    if (setup & 4) {
        engine.DisableAll();
        for (int32_t code = 0; code < GlossEngine::kOptionCount; ++code) {
            if (code != 4 && ((setup >> 3) & (1 << (code % 5))) != 0) {
                engine.SetOption(code, true);
            }
        }
    }
    ViolationDetector detector;
    engine.Run(route, board.net, &detector, margin, &config, &design);

    ViolationUtils::ClearViolationShapes();
    const std::vector<DrawObj*> after = NetCopper(design, board.net);
    for (const auto& end : ends) {
        if (!IsEndOf(after, end)) {
            Fail("a free end of the trace is lost", AppPoint(end.first, end.second));
        }
    }
    if (Pieces(after) > pieces) {
        Fail("the trace falls apart", AppPoint());
    }
    for (const DrawObj* object : Violated(design, after, margin)) {
        if (violated.count(object) == 0) {
            Fail("glossing made a new violation", AppPoint(object->GetBounds().left, object->GetBounds().bottom));
        }
    }

    ViolationUtils::ClearViolationShapes();
    design.TakeCurrentTool();
    CurrentDesign = nullptr;
    return 0;
}
