// The route tool driven through the view's tool calls.
#include "bench/generators/RouteDriver.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/route/ManualRouteTool.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/KeyInfo.h"

namespace routedriver {

namespace {

// Feeds input calls to a ManualRouteTool and measures what they leave on a net. The constructor
// makes the tool the design's current one and the destructor puts the former one back, so all
// input has to come between the two. Input methods that take a point set the design's cursor
// before they call the tool. RouteConnection chains those methods into one timed route, then
// judges the outcome by comparing the net's object list and its count of connection lines with
// what they were before.
double SegmentLength(const DrawObj* object) {
    if (object->GetKind() == ObjKind::kLine) {
        const auto* line = static_cast<const Line*>(object);
        const AppPoint s = line->StartPoint();
        const AppPoint e = line->EndPoint();
        // The first operand is widened before the subtraction, so far-apart coordinates cannot
        // overflow an integer difference.
        return std::hypot(static_cast<double>(e.x) - s.x, static_cast<double>(e.y) - s.y);
    }
    if (object->GetKind() == ObjKind::kArc) {
        return static_cast<const MorvelArc*>(object)->Length();
    }
    return 0.0;
}

// Index 0 and below mean no net, as does a design without a net manager; callers get null and
// treat it as a net with no objects.
PcbNet* NetOf(PcbDesign& design, int32_t index) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    return nets != nullptr && index > 0 ? nets->GetPcbNet(index) : nullptr;
}

}  // namespace

double OctilinearBound(const AppPoint& a, const AppPoint& b) {
    const double dx = std::fabs(static_cast<double>(a.x) - b.x);
    const double dy = std::fabs(static_cast<double>(a.y) - b.y);
    // The shorter offset is covered diagonally and the rest straight. For offsets of 300 and 100
    // that is 300 + 0.414 * 100 = 341.4, the same as a diagonal of 141.4 and a straight run of
    // 200.
    return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
}

std::vector<Connection> ConnectionLines(PcbDesign& design) {
    std::vector<Connection> found;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (nets == nullptr) {
        return found;
    }
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        // The manager's set is walked as generic members, so anything in it that is not a PcbNet
        // is passed over.
        auto* net = dynamic_cast<PcbNet*>(member);
        if (net == nullptr) {
            continue;
        }
        for (DrawObj* object = net->GetHead(); object != nullptr;
             object = object->GetNextInNet()) {
            if (object->GetKind() == ObjKind::kFromTo) {
                const auto* fromTo = static_cast<const PcbFromTo*>(object);
                found.push_back({net->GetIndex(), fromTo->StartPoint(), fromTo->EndPoint()});
            }
        }
    }
    // The sort is stable so that several connection lines of one net stay in the order of the
    // net's object list.
    std::stable_sort(found.begin(), found.end(),
                     [](const Connection& a, const Connection& b) { return a.net < b.net; });
    return found;
}

int32_t CountConnectionLines(PcbDesign& design, int32_t index) {
    PcbNet* net = NetOf(design, index);
    int32_t count = 0;
    // A missing net starts the walk at null and gives a count of 0.
    for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
         object = object->GetNextInNet()) {
        count += object->GetKind() == ObjKind::kFromTo ? 1 : 0;
    }
    return count;
}

RouteDriver::RouteDriver(PcbDesign& design, ManualRouteTool* tool) : design_(design) {
    CurrentDesign = &design;
    if (tool == nullptr) {
        owned_ = std::make_unique<ManualRouteTool>();
        tool = owned_.get();
    }
    tool_ = tool;
    // An environment is made only when there is none yet; environment_ staying null is what later
    // tells the destructor to leave the global alone.
    if (TheEnvironment == nullptr) {
        environment_ = std::make_unique<Environment>();
        previousEnvironment_ = TheEnvironment;
        TheEnvironment = environment_.get();
    }
    // The old tool id has to be read before SetCurrentTool puts the route kind in its place; the
    // destructor needs both the id and the tool.
    previousToolId_ = design.GetCurrentToolId();
    previousTool_ = design.SetCurrentTool(tool_, ManualRouteTool::kRouteKind);
}

RouteDriver::~RouteDriver() {
    // A route still running is cancelled while the tool is installed and alive, since an owned
    // tool is destroyed with the driver's members right after this body.
    if (tool_->GetState() == ManualRouteTool::kRouting) {
        tool_->CancelRoute();
    }
    design_.SetCurrentTool(previousTool_, previousToolId_);
    if (environment_ != nullptr) {
        TheEnvironment = previousEnvironment_;
    }
}

bool RouteDriver::Press(const AppPoint& point) {
    design_.cursorPosition = point;
    return tool_->OnLButtonDown(point, true);
}

void RouteDriver::Move(const AppPoint& point) {
    design_.cursorPosition = point;
    tool_->OnMouseMove(point, false, 0);
}

void RouteDriver::DoubleClick(const AppPoint& point) {
    design_.cursorPosition = point;
    tool_->OnLButtonDblClk(point, true);
}

void RouteDriver::RightClick(const AppPoint& point) {
    design_.cursorPosition = point;
    tool_->OnRButtonDown(point, true);
}

bool RouteDriver::Key(uint32_t key, uint32_t modifiers) {
    KeyInfo info;
    info.key = key;
    info.modifiers = modifiers;
    return tool_->OnKeyDown(info);
}

bool RouteDriver::Command(int32_t id) { return tool_->OnCommand(id); }

void RouteDriver::ChangeLayer(int32_t layer) {
    if (PcbLayerMgr* layers = design_.GetPcbLayerMgr()) {
        // The tool hears of the change only when the layer manager accepts the layer.
        if (layers->SetCurrentLayer(layer)) {
            tool_->OnLayersChanged();
        }
    }
}

RouteResult RouteDriver::RouteConnection(const Connection& connection) {
    RouteResult result;
    PcbNet* net = NetOf(design_, connection.net);
    // Objects already on the net are remembered by address, so that the scan after routing can
    // pick out the ones the route added.
    std::unordered_set<const DrawObj*> before;
    for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
         object = object->GetNextInNet()) {
        before.insert(object);
    }
    const int32_t linesBefore = CountConnectionLines(design_, connection.net);
    result.ms = bench::Millis([&] {
        // A refused press, or one that starts no route, ends the timed part early; the scan below
        // still runs and routed stays false unless a connection line went.
        if (!Press(connection.from) || tool_->GetState() != ManualRouteTool::kRouting) {
            return;
        }
        Move(connection.to);
        Press(connection.to);
        // The committed step may already have ended the route at its target, and completion is
        // asked for only if it did not.
        if (tool_->GetState() == ManualRouteTool::kRouting) {
            Command(ManualRouteTool::kCmdComplete);
        }
        // A route that completion could not take to its target is taken back, as a user who
        // gives the connection up cancels it: no part of it stays on the board.
        if (tool_->GetState() == ManualRouteTool::kRouting &&
            CountConnectionLines(design_, connection.net) >= linesBefore) {
            tool_->CancelRoute();
        }
        // The state is read afresh because completion or the cancel above may have ended the
        // route; finish goes only to one still running.
        if (tool_->GetState() == ManualRouteTool::kRouting) {
            Command(ManualRouteTool::kCmdFinish);
        }
    });
    for (DrawObj* object = net != nullptr ? net->GetHead() : nullptr; object != nullptr;
         object = object->GetNextInNet()) {
        const int32_t kind = object->GetKind();
        if (before.count(object) == 0 &&
            (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia)) {
            result.objects.push_back(object);
            result.length += SegmentLength(object);
            // A via is listed among the objects but counts as no segment and adds no length, so
            // two lines joined by a via give 3 objects and 2 segments.
            result.segments += kind == ObjKind::kVia ? 0 : 1;
        }
    }
    // Success is judged by the board, not by the tool's answers: at least one connection line of
    // the net must be gone. A net that had none before can never count as routed.
    result.routed = CountConnectionLines(design_, connection.net) < linesBefore;
    return result;
}

}  // namespace routedriver
