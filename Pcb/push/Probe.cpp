// The probe's list and the net and layer it works on.
#define ZASSERT_SOURCE "Pcb/Probe"
#include "Pcb/push/Probe.h"

#include "cmn/database/DrawObj.h"
#include "gen/Assert.h"

Probe::Probe(const std::vector<DrawObj*>* objects) {
    if (objects != nullptr) {
        objects_ = *objects;
    }
}

// A null object still makes a list of one entry, so the probe is not empty; the loops below test
// each entry for null.
Probe::Probe(DrawObj* object) : objects_{object} {}

Probe::~Probe() = default;

bool Probe::Assign(const std::vector<DrawObj*>& objects) {
    objects_ = objects;
    return true;
}

void Probe::SetProtectionMark(bool on) {
    for (DrawObj* obj : objects_) {
        ZASSERT(obj != nullptr);
        if (obj != nullptr) {
            obj->SetProtectionMark(on);
        }
    }
}

// Null entries are passed over, and the search goes on past nets of 0 or less: nets 0, -1, 5 give
// 5, while 0, -1 give -1.
int32_t Probe::GetNet() const {
    int32_t net = 0;
    for (const DrawObj* obj : objects_) {
        if (obj == nullptr) {
            continue;
        }
        net = obj->GetNetIndex();
        if (net > 0) {
            return net;
        }
    }
    return net;
}

// Layer 0 never settles the answer: objects on layers 0, 0, 3 give 3.
int32_t Probe::GetLayer() const {
    for (const DrawObj* obj : objects_) {
        ZASSERT(obj != nullptr);
        if (obj != nullptr && obj->GetLayer() != 0) {
            return obj->GetLayer();
        }
    }
    return 0;
}
