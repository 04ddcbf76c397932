// The followers a rubber-band manager holds, one line each in record and end order: the clone,
// the source it stands for (null for a stub), its end and its owner.
#pragma once

#include <cstdint>
#include <vector>

#include "Sch/nets/SchRubberMgr.h"

namespace test {

struct RubberFollower {
    DrawObj* owner;
    Wire* follower;
    Wire* source;
    int32_t end;
};

inline std::vector<RubberFollower> Followers(const SchRubberMgr* mgr) {
    std::vector<RubberFollower> out;
    if (mgr == nullptr) {
        return out;
    }
    for (const auto& record : mgr->Records()) {
        for (int32_t end = SchRubberMgr::kFirstEnd; end <= SchRubberMgr::kWhole; ++end) {
            const auto& wires = record->wires[static_cast<size_t>(end - 1)];
            const auto& sources = record->sources[static_cast<size_t>(end - 1)];
            for (size_t i = 0; i < wires.size(); ++i) {
                out.push_back({record->owner, wires[i], i < sources.size() ? sources[i] : nullptr,
                               end});
            }
        }
    }
    return out;
}

}  // namespace test
