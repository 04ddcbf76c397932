// Walking the member lists of many nets at once. The members of a large design's nets are
// scattered over its memory: one list followed link by link waits on memory at every member.
// Walking several lists side by side lets those waits overlap.
#pragma once

#include <array>
#include <cstddef>

#include "cmn/database/DrawObj.h"

// Walks lists 0 .. count - 1, `kWays` of them side by side; a walk that ends takes the next
// list at once. `first(list)` gives the list's first member (null: nothing to walk), asked once
// per list in list order; `visit(list, member)` sees each member in its list's order and answers
// whether that list's walk goes on.
template <size_t kWays, class First, class Visit>
void WalkMemberListsSideBySide(size_t count, First&& first, Visit&& visit) {
    struct Walk {
        DrawObj* at = nullptr;
        size_t list = 0;
    };
    std::array<Walk, kWays> walks;
    size_t next = 0;
    const auto start = [&](Walk& walk) {
        while (next < count) {
            const size_t list = next++;
            walk = {first(list), list};
            if (walk.at != nullptr) {
                return true;
            }
        }
        walk.at = nullptr;
        return false;
    };
    size_t active = 0;
    for (Walk& walk : walks) {
        active += start(walk) ? 1 : 0;
    }
    while (active > 0) {
        for (Walk& walk : walks) {
            DrawObj* member = walk.at;
            if (member == nullptr) {
                continue;
            }
            walk.at = member->GetNextInNet();
            if (!visit(walk.list, member)) {
                walk.at = nullptr;
            }
            if (walk.at == nullptr && !start(walk)) {
                --active;
            }
        }
    }
}
