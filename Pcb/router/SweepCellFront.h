// The cells of a running decomposition sweep. The sweep's cells grow band by band, and filing
// each grown cell again in the index would cost a removal and an insertion per band, so the
// front holds them instead and files them all once the sweep is done. Its touching query asks
// only the cells whose top lies at or above the current band's bottom: a new band's cell
// touches only those, which stay about one row of cells long however large the window. The
// answers come in the order the index would give them (grid pair, column, cell, filing order
// within the cell), and the cells are filed in their last filing order, so the index ends as it
// would have with every filing done at once.
#pragma once

#include <cstdint>
#include <vector>

#include "Pcb/router/RouterTrapezoid.h"
#include "cmn/database/Locator.h"

class SweepCellFront {
public:
    // Starts over for a fresh index, which the front files its cells in at the end.
    void Reset(Locator* index);
    // Takes the cell as filed (or filed again with new bounds); false, and the cell is not
    // held, when the index could not hold it.
    bool File(RouterTrapezoid* cell);
    // File for a cell the front does not hold (one made since), without looking for it.
    bool FileNew(RouterTrapezoid* cell);
    // The cell is no longer filed; false when it was not.
    bool Unfile(const RouterTrapezoid* cell);
    // The sweep has reached height y: cells ending below it can touch nothing from here on.
    void DropBelow(int32_t y);
    // The held cells whose bounds touch the rectangle, in the index's order; the rectangle's
    // bottom must lie at or above the last DropBelow height.
    void Touching(const AppRect& rect, std::vector<RouterTrapezoid*>& out);
    // Files every held cell in the index, in the order they were last filed, and lets go of
    // them; false when the index refused one (it is left out).
    bool FileAll();
    size_t Size() const { return cells.size(); }

private:
    struct Entry {
        RouterTrapezoid* cell = nullptr;
        FTreeCellRef filedIn;
        // Filing order: a cell filed later lies after the others of its grid cell.
        uint64_t order = 0;
    };
    static bool IndexOrder(const Entry& a, const Entry& b);

    Locator* index = nullptr;
    // The cells the sweep can still touch, and those it has left behind.
    std::vector<Entry> cells;
    std::vector<Entry> passed;
    // The touching query's answers before they are put in order.
    std::vector<const Entry*> found;
    uint64_t nextOrder = 0;
};
