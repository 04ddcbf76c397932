// The push engine's operations, the wave loop over the work queue, and rollback.
#define ZASSERT_SOURCE "Pcb/PushEngine"
#include "Pcb/push/PushEngine.h"

#include "Pcb/push/Probe.h"
#include "gen/Assert.h"


namespace {

std::unique_ptr<PushEngine>& EngineSlot() {
    static std::unique_ptr<PushEngine> engine;
    return engine;
}

}  // namespace

PushEngine* PushEngine::Instance() {
    std::unique_ptr<PushEngine>& engine = EngineSlot();
    if (engine == nullptr) {
        engine = std::make_unique<PushEngine>();
    }
    return engine.get();
}

void PushEngine::ResetForTests() {
    EngineSlot() = std::make_unique<PushEngine>();
}

PushEngine::PushEngine() = default;
PushEngine::~PushEngine() = default;

bool PushEngine::PushRoute(const std::vector<DrawObj*>&, ViolationDetector*, int32_t, bool,
                           int32_t, int32_t, uint8_t& touched) {
    touched = 0;
    return false;
}

bool PushEngine::TrimAtBoardOutline(ViolationDetector*, std::vector<DrawObj*>&,
                                    uint8_t& touched) {
    touched = 0;
    return false;
}

bool PushEngine::GlossChanged(int32_t, const std::vector<DrawObj*>&, int32_t) {
    return false;
}

void PushEngine::BeginOperation(int32_t) {}

bool PushEngine::RunWaves() {
    return false;
}

void PushEngine::Protect(Probe&) {}

void PushEngine::ClearMarksSince(int32_t) {}

bool PushEngine::IsQueued(const DrawObj*) const {
    return false;
}

void PushEngine::Enqueue(std::unique_ptr<Probe> probe) {
    queue.push_back(QueueEntry{std::move(probe), 0});
}

void PushEngine::Rollback(int32_t) {}

void PushEngine::ClearQueue() {
    queue.clear();
}
