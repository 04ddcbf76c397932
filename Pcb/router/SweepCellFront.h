// The cells a running decomposition sweep can still touch: every cell of the sweep's index
// whose top lies at or above the current band's bottom. A new band's cell touches only cells
// of this front, which stays about one row of cells long however large the window, so the
// touching queries of the sweep ask the front instead of the whole index. The answers come in
// the index's own order (grid pair, column, cell, filing order within the cell), so whatever
// the sweep does with the first match or with the order of links stays as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/router/RouterTrapezoid.h"
#include "cmn/database/Locator.h"

class SweepCellFront {
public:
    // Starts over for a fresh index.
    void Reset(const Locator* index);
    // After the cell was filed in the index (or filed again with new bounds).
    void Filed(RouterTrapezoid* cell);
    // Before or after the cell left the index.
    void Unfiled(const RouterTrapezoid* cell);
    // The sweep has reached height y: cells ending below it can touch nothing from here on.
    void DropBelow(int32_t y);
    // The front's cells whose bounds touch the rectangle, in the index's order; the rectangle's
    // bottom must lie at or above the last DropBelow height.
    void Touching(const AppRect& rect, std::vector<RouterTrapezoid*>& out);
    size_t Size() const { return cells.size(); }

private:
    struct Entry {
        RouterTrapezoid* cell = nullptr;
        FTreeCellRef filedIn;
        // Filing order: a cell filed later lies after the others of its grid cell.
        uint64_t order = 0;
    };
    static bool IndexOrder(const Entry& a, const Entry& b);

    const Locator* index = nullptr;
    std::vector<Entry> cells;
    std::vector<Entry> found;
    uint64_t nextOrder = 0;
};
