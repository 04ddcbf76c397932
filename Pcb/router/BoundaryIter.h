// An iteration over a spatial index that first collects the objects of a rectangle, those on
// its edges last, and then hands them out one by one, so that the caller may change the index
// while it walks them.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/LocIter.h"

class BoundaryIter : public LocIter {
public:
    explicit BoundaryIter(Locator* locator) : LocIter(locator) {}

    // The first object, or null; kinds is an optional 0-terminated kind list.
    DrawObj* Start(const AppRect& rect, const int32_t* kinds);
    DrawObj* Next();

private:
    bool listDone = true;
    std::vector<DrawObj*> found;
    size_t position = 0;
};
