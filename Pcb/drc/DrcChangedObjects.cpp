// The changed-object set of the online check.
#include "Pcb/drc/DrcChangedObjects.h"

// Keeps a list for the order and a map from object to slot for lookup, changed together so that
// they agree.
bool DrcChangedObjects::Add(DrawObj* object) {
    if (object == nullptr || !index_.emplace(object, order_.size()).second) {
        return false;
    }
    order_.push_back(object);
    return true;
}

bool DrcChangedObjects::Remove(const DrawObj* object) {
    const auto found = index_.find(object);
    if (found == index_.end()) {
        return false;
    }
    // The slot is blanked, not erased, so the slot numbers held in the map stay right.
    order_[found->second] = nullptr;
    index_.erase(found);
    if (index_.empty()) {
        order_.clear();
    }
    return true;
}

void DrcChangedObjects::Clear() {
    order_.clear();
    index_.clear();
}
