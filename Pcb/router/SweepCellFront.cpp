// The sweep's front of cells and its touching query in the index's order.
#include "Pcb/router/SweepCellFront.h"

#include <algorithm>
#include <iterator>
#include <tuple>

// Cells still held are dropped without being inserted anywhere, so FileAll must come first if they
// are wanted.
void SweepCellFront::Reset(Locator* cellIndex) {
    index = cellIndex;
    cells.clear();
    passed.clear();
    found.clear();
    nextOrder = 0;
}

// Filing a held cell again reads its bounds afresh and gives it a new order number, as a removal
// and insertion in the index would: of cells numbered 0, 1 and 2, the first filed again becomes 3
// and sorts last in its grid cell.
bool SweepCellFront::File(RouterTrapezoid* cell) {
    if (index == nullptr || cell == nullptr) {
        return false;
    }
    const FTreeCellRef at = index->GetTree().FindCell(cell->GetBounds());
    const auto held = std::find_if(cells.begin(), cells.end(),
                                   [cell](const Entry& entry) { return entry.cell == cell; });
    if (!at.IsValid()) {
        if (held != cells.end()) {
            cells.erase(held);
        }
        return false;
    }
    if (held != cells.end()) {
        held->filedIn = at;
        held->order = nextOrder++;
    } else {
        cells.push_back(Entry{cell, at, nextOrder++});
    }
    return true;
}

// A cell already held would gain a second entry, come twice from Touching and be inserted twice by
// FileAll.
bool SweepCellFront::FileNew(RouterTrapezoid* cell) {
    if (index == nullptr || cell == nullptr) {
        return false;
    }
    const FTreeCellRef at = index->GetTree().FindCell(cell->GetBounds());
    if (!at.IsValid()) {
        return false;
    }
    cells.push_back(Entry{cell, at, nextOrder++});
    return true;
}

// Searches only the cells still in reach: one that DropBelow has moved to passed answers false and
// remains due for FileAll.
bool SweepCellFront::Unfile(const RouterTrapezoid* cell) {
    const auto at = std::find_if(cells.begin(), cells.end(),
                                 [cell](const Entry& entry) { return entry.cell == cell; });
    if (at == cells.end()) {
        return false;
    }
    cells.erase(at);
    return true;
}

void SweepCellFront::DropBelow(int32_t y) {
    // Strictly below, since touching includes shared edges: at y = 100 a cell with top 100 stays,
    // one with top 99 goes.
    const auto below = [y](const Entry& entry) { return entry.cell->GetBounds().top < y; };
    // The copy must precede remove_if, which leaves the tail of the vector with unspecified
    // values.
    std::copy_if(cells.begin(), cells.end(), std::back_inserter(passed), below);
    cells.erase(std::remove_if(cells.begin(), cells.end(), below), cells.end());
}

bool SweepCellFront::FileAll() {
    passed.insert(passed.end(), cells.begin(), cells.end());
    cells.clear();
    // Order numbers are unique within a sweep, so the sort restores the filing order however
    // DropBelow split the cells.
    std::sort(passed.begin(), passed.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    bool complete = true;
    for (const Entry& entry : passed) {
        // Insert stands before complete in the condition, so one refusal does not keep the later
        // cells from being inserted.
        complete = index != nullptr && index->Insert(entry.cell) && complete;
    }
    passed.clear();
    return complete;
}

bool SweepCellFront::IndexOrder(const Entry& a, const Entry& b) {
    // Grid pairs by x level then y level, then columns, then cells of a column.
    return std::tie(a.filedIn.xLevel, a.filedIn.yLevel, a.filedIn.xCell, a.filedIn.yCell, a.order) <
           std::tie(b.filedIn.xLevel, b.filedIn.yLevel, b.filedIn.xCell, b.filedIn.yCell, b.order);
}

void SweepCellFront::Touching(const AppRect& rect, std::vector<RouterTrapezoid*>& out) {
    out.clear();
    if (index == nullptr) {
        return;
    }
    // The index's walk clips the rectangle to its workspace and finds nothing outside it.
    const AppRect& ws = index->GetWorkspace();
    AppRect r = rect;
    r.left = std::max(r.left, ws.left);
    r.bottom = std::max(r.bottom, ws.bottom);
    r.right = std::min(r.right, ws.right);
    r.top = std::min(r.top, ws.top);
    const auto touches = [](const AppRect& a, const AppRect& b) {
        return a.left <= b.right && a.right >= b.left && a.bottom <= b.top && a.top >= b.bottom;
    };
    // A rectangle outside the workspace comes out of the clipping inverted and fails here: 50 to
    // 60 against a right edge of 40 becomes left 50, right 40.
    if (!touches(r, ws)) {
        return;
    }
    found.clear();
    for (const Entry& entry : cells) {
        if (touches(entry.cell->GetBounds(), r)) {
            // These pointers lead into cells and hold only until that vector next changes, so they
            // are used up within this call.
            found.push_back(&entry);
        }
    }
    // The filing order makes the index's order total: any sort gives the one answer.
    if (found.size() > 1) {
        std::sort(found.begin(), found.end(),
                  [](const Entry* a, const Entry* b) { return IndexOrder(*a, *b); });
    }
    for (const Entry* entry : found) {
        out.push_back(entry->cell);
    }
}
