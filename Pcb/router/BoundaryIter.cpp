// The collected walk over a spatial index: the objects of a rectangle, those on its edges last.
#include "Pcb/router/BoundaryIter.h"

#include <algorithm>

DrawObj* BoundaryIter::Start(const AppRect& rect, const int32_t* kinds) {
    listDone = false;
    found.clear();
    position = 0;
    for (DrawObj* object = LocIter::Start(rect, kinds, kTouching); object != nullptr;
         object = LocIter::Next()) {
        found.push_back(object);
    }
    // Degenerate rectangles along the top, bottom, left and right edges, in that order.
    const AppRect edges[4] = {
        AppRect(AppRect::kCorners, rect.left, rect.top, rect.right, rect.top),
        AppRect(AppRect::kCorners, rect.left, rect.bottom, rect.right, rect.bottom),
        AppRect(AppRect::kCorners, rect.left, rect.bottom, rect.left, rect.top),
        AppRect(AppRect::kCorners, rect.right, rect.bottom, rect.right, rect.top),
    };
    for (const AppRect& edge : edges) {
        for (DrawObj* object = StartHitTest(edge, kinds); object != nullptr;
             object = LocIter::Next()) {
            const auto it = std::find(found.begin(), found.end(), object);
            if (it != found.end()) {
                found.erase(it);
            }
            found.push_back(object);
        }
    }
    return Next();
}

DrawObj* BoundaryIter::Next() {
    if (listDone) {
        return LocIter::Next();
    }
    if (position < found.size()) {
        return found[position++];
    }
    found.clear();
    position = 0;
    listDone = true;
    return nullptr;
}
