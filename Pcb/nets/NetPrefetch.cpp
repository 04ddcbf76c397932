#include "Pcb/nets/NetPrefetch.h"

#include <vector>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"

namespace {

// The bytes of a member the rebuild reads: its base fields and the first of its own.
constexpr size_t kObjectBytes = 128;

void Prefetch(const void* at) {
    __builtin_prefetch(at, 0, 3);
}

// Every line the first bytes of the object lie on: the heap starts objects at 16-byte steps,
// so those bytes may reach into one line more than their count suggests.
void PrefetchObjectFrom(const void* obj, size_t bytes) {
    const auto* p = static_cast<const char*>(obj);
    for (size_t at = 0; at < bytes; at += 64) {
        Prefetch(p + at);
    }
    Prefetch(p + bytes - 1);
}

// What a member points to that the work reads: its links and, for a pad, its pattern.
void PrefetchMemberRecords(DrawObj* m) {
    if (m->HasConnectivityRecord()) {
        Prefetch(&m->GetConnectedObjects()->objects);
    }
    // A pattern's pad asks its pattern for the component.
    if (m->GetKind() == ObjKind::kPad) {
        if (const Pattern* owner = static_cast<PadVia*>(m)->ownerPattern; owner != nullptr) {
            Prefetch(owner);
        }
    }
}

}  // namespace

void PrefetchNetMembers(PcbNet* const* nets, size_t count) {
    // One cursor per net, each advanced a step per round: the loads of different lists do not
    // wait on each other.
    std::vector<DrawObj*> cursors;
    cursors.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (nets[i] != nullptr && nets[i]->GetHead() != nullptr) {
            cursors.push_back(nets[i]->GetHead());
        }
    }
    while (!cursors.empty()) {
        // Every cursor's lines are asked for before any is read, so that all of the round's
        // misses are under way together.
        for (const DrawObj* m : cursors) {
            PrefetchObjectFrom(m, kObjectBytes);
        }
        size_t live = 0;
        for (DrawObj* m : cursors) {
            PrefetchMemberRecords(m);
            if (DrawObj* next = m->GetNextInNet(); next != nullptr) {
                cursors[live++] = next;
            }
        }
        cursors.resize(live);
    }
}

void PrefetchNet(const PcbNet* net) {
    if (net != nullptr) {
        PrefetchObjectFrom(net, sizeof(PcbNet));
    }
}

void PrefetchNetEnds(const PcbNet* net) {
    if (net == nullptr) {
        return;
    }
    if (const NetConnectivityGraph* graph = net->GetGraph(); graph != nullptr) {
        PrefetchObjectFrom(graph, sizeof(PcbNetConnectivityGraph));
    }
    if (const DrawObj* head = net->GetHead(); head != nullptr) {
        PrefetchObjectFrom(head, sizeof(DrawObj));
    }
}
