// The small board to push on.
#include "bench/generators/PushBoard.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/push/PushEngine.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/route/RouteToolUtils.h"
#include "bench/benches/ObstacleBoard.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"

namespace pushboard {

namespace {

// Takes ownership of the object either way: the net manager holds it on success, and on refusal it
// is deleted here. Callers must therefore drop their pointer when this returns false, which is why
// Trace, Via and Pad then return null.
bool Place(PcbDesign& design, DrawObj* object) {
    object->UpdateBounds();
    if (!design.GetPcbNetMgr()->AddObject(object)) {
        delete object;
        return false;
    }
    return true;
}

}  // namespace

// Builds the board, then makes it and this object's own configuration the global ones. On a null
// return, `error` has been set here or was left to the board's maker.
std::unique_ptr<PushBoard> PushBoard::Make(const std::string& fontFolder, std::string* error) {
    std::unique_ptr<PushBoard> scene(new PushBoard());
    // The shape cache knows objects by serial number, which a test may start again.
    ViolationUtils::ClearViolationShapes();
    boardgen::routeboard::Options options;
    options.fontFolder = fontFolder;
    options.connections = 1;
    options.density = 0;
    scene->board_ = boardgen::routeboard::RouteBoard::Make(options, error);
    if (scene->board_ == nullptr) {
        return nullptr;
    }
    PcbDesign& design = scene->Design();
    CurrentDesign = &design;
    scene->previousConfig_ = GetConfigMgr();
    // The global manager now points into this object, so the previous one is saved first. Any
    // later early return destroys `scene`, and the destructor puts it back.
    SetConfigMgr(&scene->config_);
    design.GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop);
    // One connection was asked for above. Its start becomes the origin for At, and its net the one
    // LayRoute draws on.
    const boardgen::routeboard::Connection& connection = scene->board_->GetConnections().front();
    scene->origin_ = connection.from;
    scene->routeNet_ = connection.net;
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    for (int32_t i = 1; i <= 8; ++i) {
        const Net* net = nets.FindNet(("OBS" + std::to_string(i)).c_str());
        if (net == nullptr) {
            *error = "the board lacks its obstacle nets";
            return nullptr;
        }
        scene->otherNets_.push_back(net->GetIndex());
    }
    const StyleObj* via = design.GetViaStyles().FindByNameNoCase("ROUTEVIA");
    const StyleObj* pad = design.GetPadStyles().FindByNameNoCase("ROUTEPAD");
    if (via == nullptr || pad == nullptr) {
        *error = "the board lacks its pad and via styles";
        return nullptr;
    }
    scene->viaStyle_ = static_cast<uint16_t>(via->GetIndex());
    scene->padStyle_ = static_cast<uint16_t>(pad->GetIndex());
    return scene;
}

// Runs before the members go, so `config_` and the board still exist while the globals are moved
// off them. A null board means Make stopped before it touched the globals, so there is nothing to
// restore.
PushBoard::~PushBoard() {
    ViolationUtils::ClearViolationShapes();
    if (board_ != nullptr) {
        SetConfigMgr(previousConfig_);
        if (CurrentDesign == &Design()) {
            CurrentDesign = nullptr;
        }
    }
}

PcbDesign& PushBoard::Design() { return board_->Design(); }

AppPoint PushBoard::At(int32_t cellsRight, int32_t cellsUp) const {
    return AppPoint(origin_.x + cellsRight * boardgen::routeboard::kGridStep,
                    origin_.y + cellsUp * boardgen::routeboard::kGridStep);
}

// Wraps round the eight nets found in Make: 0 gives OBS1, 7 gives OBS8 and 8 gives OBS1 again.
int32_t PushBoard::OtherNet(int32_t i) const {
    return otherNets_[static_cast<size_t>(i) % otherNets_.size()];
}

uint16_t PushBoard::AddViaStyle(const char* name, int32_t sides) {
    PadViaStyle* style = obstacleboard::MakeRoundStyle(Design(), ObjKind::kViaStyle, name,
                                                       MilsToUnits(30), MilsToUnits(12));
    style->SetSimpleShapes(sides, PadShape::kEllipse, MilsToUnits(12), true, MilsToUnits(30),
                           MilsToUnits(30), PadShape::kDirect);
    return static_cast<uint16_t>(style->GetIndex());
}

Line* PushBoard::Trace(const AppPoint& a, const AppPoint& b, int32_t net, double widthMils,
                       int16_t layer) {
    Line* line = Line::LineFromPoints(a, b, MilsToUnits(widthMils), Line::kPenContinuous);
    line->SetLayer(layer);
    line->SetNetIndex(net);
    return Place(Design(), line) ? line : nullptr;
}

PadVia* PushBoard::Via(const AppPoint& at, int32_t net, uint16_t style) {
    auto* via = new PadVia(ObjKind::kVia, style, at, 0);
    via->SetNetIndex(net);
    return Place(Design(), via) ? via : nullptr;
}

PadVia* PushBoard::Pad(const AppPoint& at, int32_t net, bool fixed) {
    auto* pad = new PadVia(ObjKind::kPad, padStyle_, at, 0);
    pad->SetNetIndex(net);
    if (fixed) {
        pad->SetFixed(DrawObj::kFixed);
    }
    return Place(Design(), pad) ? pad : nullptr;
}

// Draws one 10 mil top-layer line between each pair of neighbouring points, so three points give
// two lines sharing the middle one. An empty result means that nothing was laid.
std::vector<DrawObj*> PushBoard::LayRoute(const std::vector<AppPoint>& points) {
    std::vector<DrawObj*> route;
    // The point count is tested first, so a list too short to draw opens no batch that would need
    // closing.
    if (points.size() < 2 || !RouteToolUtils::BeginBatch()) {
        return route;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        Line* line = Line::LineFromPoints(points[i - 1], points[i], MilsToUnits(10),
                                          Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(routeNet_);
        line->UpdateBounds();
        if (!RouteToolUtils::AddObject(line)) {
            // The refused line is still owned here. The lines added before it belong to the batch
            // being aborted, so their pointers are not handed back.
            delete line;
            RouteToolUtils::AbortBatch();
            return {};
        }
        route.push_back(line);
    }
    PushUtils::Stamp(route);
    RouteToolUtils::EndBatch();
    return route;
}

// Takes the lines from LayRoute; an empty route, as a failed LayRoute gives, returns a default
// outcome without running the engine.
Outcome PushBoard::Push(const std::vector<DrawObj*>& route, int32_t pushLevel) {
    Outcome outcome;
    if (route.empty()) {
        return outcome;
    }
    config_.pushLevel = pushLevel;
    // Must be taken before the push, since CheckAfter compares the changed board with it.
    const pushchecks::Before before = pushchecks::TakeBefore(Design());
    ViolationDetector detector;
    uint8_t touched = 0;
    outcome.pushed = PushEngine::Instance()->PushRoute(route, &detector, 1, false, pushLevel,
                                                       config_.glossLevel, touched);
    outcome.found = pushchecks::CheckAfter(Design(), before, outcome.pushed, routeNet_);
    return outcome;
}

}  // namespace pushboard
