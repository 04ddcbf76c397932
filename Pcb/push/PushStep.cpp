// The push step for one pusher and the triage of what it violates.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include "Pcb/push/Probe.h"
#include "gen/Assert.h"


bool PushEngine::PushProbe(Probe&) {
    return false;
}

void PushEngine::TriageObstacles(Probe&, std::vector<PadVia*>&, std::vector<PadVia*>&) {}

void PushEngine::HugVias(const std::vector<PadVia*>&, Probe&, std::vector<PadVia*>&) {}

bool PushEngine::ShoveVias(const std::vector<PadVia*>&, const std::vector<DrawObj*>&) {
    return false;
}

bool PushEngine::AllMovable(const std::vector<DrawObj*>&) {
    return false;
}

bool PushEngine::ViaFreeOnLayer(const PadVia*, int32_t) {
    return false;
}

int32_t PushEngine::FrontHasMovableVia() const {
    return 0;
}

bool PushEngine::TiedToViolatedVia(const std::vector<Violation>&, DrawObj*) {
    return false;
}
