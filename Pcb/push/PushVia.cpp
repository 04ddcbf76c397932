// Via push and via relocation: a via that gives way moves to the nearest free grid point and
// the traces that ended at it follow by short doglegs.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include "Pcb/push/Probe.h"
#include "gen/Assert.h"


bool PushEngine::PushVia(PadVia*, ViolationDetector*, int32_t, int32_t) {
    return false;
}

bool PushEngine::PushViaStep(PadVia*) {
    return false;
}

bool PushEngine::ShoveVia(PadVia*, const std::vector<DrawObj*>&) {
    return false;
}

bool PushEngine::RelocateVia(PadVia*, const std::vector<DrawObj*>&,
                             std::vector<std::unique_ptr<Probe>>&) {
    return false;
}

bool PushEngine::NewViaPosition(const std::vector<DrawObj*>&, PadVia*, AppPoint&) {
    return false;
}

AppPoint PushEngine::NearestFreePoint(const std::vector<DrawObj*>&, PadVia*) {
    return AppPoint{};
}

void PushEngine::ForbiddenRegion(const std::vector<DrawObj*>&, PadVia*, AppPoly&) {}

int32_t PushEngine::CheckLayer(const PadVia*, int32_t, const DrawObj*) {
    return 0;
}

bool PushEngine::PositionIsBad(const AppPoint&, PadVia*) {
    return true;
}

bool PushEngine::StacksOnSameNet(const PadVia*, const PadVia&) {
    return false;
}

bool PushEngine::CandidateViolates(Probe&) {
    return false;
}

void PushEngine::ReconnectTraces(const AppPoint&, const AppPoint&, PadVia*,
                                 std::vector<std::unique_ptr<Probe>>&) {}

void PushEngine::Dogleg(int32_t, int32_t, int32_t, const AppPoint&, const AppPoint&, Probe&) {}

PadVia* PushEngine::MoveVia(const AppPoint&, PadVia*) {
    return nullptr;
}

bool PushEngine::ResolveGroup(Probe&, bool) {
    return false;
}

int32_t PushEngine::PickViolation(const std::vector<Violation>&, bool) {
    return -1;
}

void PushEngine::GatherTouching(const Probe&, const Violation&, const std::vector<Violation>&,
                                bool, std::vector<DrawObj*>&) {}

bool PushEngine::Touches(const DrawObj*, const DrawObj*) {
    return false;
}

void PushEngine::CollectRuns(const std::vector<DrawObj*>&, const std::vector<Violation>&,
                             const Probe&, std::vector<DrawObj*>& run) {
    run.clear();
}

bool PushEngine::HugCluster(const std::vector<DrawObj*>&, std::vector<DrawObj*>&, Probe&) {
    return false;
}

int32_t PushEngine::Octant(const AppPoint&, const AppPoint&) {
    return 0;
}
