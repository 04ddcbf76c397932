/*
 * Finds a stroke's kept runs by hashing its width and offsets, adding an empty entry for a new
 * shape.
 */
#include "platform/graphics/KeptStrokes.h"

namespace plat {

size_t KeptStrokes::KeyHash::operator()(const Key& key) const {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint32_t>(key.width);
    for (const DevPoint& p : key.offsets) {
        h = (h ^ static_cast<uint32_t>(p.x)) * 1099511628211ull;
        h = (h ^ static_cast<uint32_t>(p.y)) * 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

std::vector<KeptRun>& KeptStrokes::Entry(int32_t width, const std::vector<DevPoint>& offsets,
                                         bool& made) {
    // The reused probe keeps its vector's capacity, sparing most lookups an allocation.
    probe_.width = width;
    probe_.offsets.assign(offsets.begin(), offsets.end());
    const auto found = entries_.find(probe_);
    if (found != entries_.end()) {
        made = false;
        return found->second;
    }
    if (entries_.size() >= kMostEntries) {
        // Clearing invalidates every reference returned earlier, so callers must not hold one
        // across calls.
        entries_.clear();
    }
    made = true;
    return entries_.emplace(probe_, std::vector<KeptRun>{}).first->second;
}

}  // namespace plat
