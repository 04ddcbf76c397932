// Stand-ins for the route start, chain and step operations until they are built: a route
// starts on the picked object itself and lays nothing. This file goes when the real ones come.
#include "Pcb/route/ManualRouteTool.h"

#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/database/DrawObj.h"

// Gives callers the smallest answers that let a route session go on: the picked object is the
// start, the route stays at its start point, and no copper or connection line is created.
// RebuildChain keeps the chain at the start object alone, and the head methods answer from the
// start point without reading the chain. RouteStep reports success and PlaceVia reports failure,
// both with tentative cleared, while the building methods empty the caller's segment list so that
// no old pointers are read.
DrawObj* ManualRouteTool::ResolveStart(const AppPoint& point, DrawObj* picked,
                                       AppPoint& startPointOut, PcbFromTo*& connectionOut) {
    connectionOut = nullptr;
    // On a refused pick startPointOut is not written, so the returned pointer has to be tested
    // before that point is read.
    if (picked == nullptr || picked->GetKind() == 6 || picked->GetKind() == 11) {
        return nullptr;
    }
    startPointOut = NearestPointOf(picked, point);
    return picked;
}

void ManualRouteTool::SplitAt(DrawObj*, const AppPoint&, DrawObj*& firstPart,
                              DrawObj*& secondPart) {
    firstPart = nullptr;
    secondPart = nullptr;
}

void ManualRouteTool::AddStartStub() {}

// The chain mirrors startObject: one entry when there is a start, empty when there is none. The
// flag has no effect here.
void ManualRouteTool::RebuildChain(bool) {
    chain.clear();
    if (startObject != nullptr) {
        chain.push_back(startObject);
    }
}

AppPoint ManualRouteTool::GetHeadPoint() const { return startPoint; }

PcbFromTo* ManualRouteTool::GetHeadConnection() const { return nullptr; }

bool ManualRouteTool::ShouldRecomputeConnections() const { return false; }

void ManualRouteTool::RecomputeConnections(DrawObj*, const AppPoint&) {}

void ManualRouteTool::ReanchorConnection(const AppPoint&, PcbFromTo*) {}

void ManualRouteTool::AdoptConnection(const AppPoint&, PcbFromTo*, AppPoint&) {}

void ManualRouteTool::MoveConnectionStart(PcbFromTo*, const AppPoint&) {}

bool ManualRouteTool::FarEndReachable(PcbFromTo*) const { return false; }

void ManualRouteTool::AddConnection(int32_t, int32_t, int32_t, int32_t) {}

void ManualRouteTool::AddConnectionCallback(Net*, int32_t, int32_t, int32_t, int32_t) {}

bool ManualRouteTool::RouteStep(const AppPoint&, bool) {
    tentative = 0;
    return true;
}

bool ManualRouteTool::PlaceVia(const AppPoint&, bool) {
    tentative = 0;
    return false;
}

// endPoint takes the requested point although nothing is built, so the empty list, not endPoint,
// tells a caller that no segment exists.
void ManualRouteTool::BuildStep(const AppPoint&, const AppPoint& point,
                                std::vector<DrawObj*>& segments, AppPoint& endPoint, bool) {
    segments.clear();
    endPoint = point;
}

void ManualRouteTool::BuildSegments(bool, const AppPoint&, const AppPoint&,
                                    std::vector<DrawObj*>& segments) {
    segments.clear();
}

bool ManualRouteTool::CommitStep(int32_t, DrawObj*, std::vector<DrawObj*>&, const AppPoint&) {
    return true;
}

PadVia* ManualRouteTool::CreateVia(const AppPoint&, int32_t, bool) { return nullptr; }

void ManualRouteTool::GlossRoute(int32_t) {}

void ManualRouteTool::UpdateSectors(int32_t, int32_t) {}

AppPoint ManualRouteTool::NearestPointOf(const DrawObj*, const AppPoint& p) const { return p; }
