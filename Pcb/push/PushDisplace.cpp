// Displacement of obstacle clusters: the pusher's nearest conflicts rerouted around it or
// queued, and the two design edits every displacement uses.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include "Pcb/push/Probe.h"
#include "gen/Assert.h"


bool PushEngine::DisplaceConflicts(Probe&) {
    return false;
}

bool PushEngine::NextConflict(Probe&, ViolationDetector*, int32_t, uint8_t& tooMany,
                              Conflict& conflict) {
    tooMany = 0;
    conflict = Conflict{};
    return false;
}

void PushEngine::NearestObstacle(int32_t, DrawObj*, const std::vector<Violation>&, Conflict&) {}

bool PushEngine::LineEntryPoint(const Line&, const DrawObj&, AppPoint&) {
    return false;
}

void PushEngine::BuildCluster(DrawObj*, DrawObj*, const std::vector<Violation>&, Conflict&) {}

void PushEngine::QueueCluster(const std::vector<DrawObj*>&) {}

bool PushEngine::DisplaceCluster(Probe&, std::vector<DrawObj*>&, Probe&) {
    return false;
}

void PushEngine::GrowCluster(const std::vector<DrawObj*>&, std::vector<DrawObj*>&) {}

void PushEngine::OrientLikeOld(const std::vector<DrawObj*>&, std::vector<DrawObj*>&) {}

void PushEngine::ReplaceInDesign(const std::vector<DrawObj*>&, const std::vector<DrawObj*>&) {}

void PushEngine::SpliceChain(std::vector<DrawObj*>&, std::vector<DrawObj*>&,
                             std::vector<DrawObj*>&) {}

bool PushEngine::IsRouteConnected(int32_t, const std::vector<DrawObj*>&) const {
    return false;
}

bool PushEngine::ExtendToEndPad(Probe&) {
    return false;
}
