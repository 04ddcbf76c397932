// The iterator over one layer's spatial index: the objects that pass a rectangle test in one
// of five modes, optionally only of listed kinds. It lives on the caller's stack; while it
// runs, the index refuses changes.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/Locator.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;

class LocIter {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kHitTest = 1;   // the object's own rectangle hit test accepts A
    static constexpr int32_t kInside = 2;    // bounds strictly inside A
    static constexpr int32_t kOutside = 3;   // bounds not touching B, over the whole workspace
    static constexpr int32_t kAll = 4;       // every object of the extent
    static constexpr int32_t kTouching = 5;  // bounds overlapping or touching A
    // The kind table covers the codes 0 to kKindTableSize - 1.
    static constexpr int32_t kKindTableSize = 128;

    explicit LocIter(Locator* locator);
    ~LocIter();
    LocIter(const LocIter&) = delete;
    LocIter& operator=(const LocIter&) = delete;

    // The kind list is a 0-terminated array of kind codes, or null for every kind.
    DrawObj* Start(const AppRect& query, const int32_t* kinds, int32_t mode);
    DrawObj* StartHitTest(const AppRect& rect, const int32_t* kinds = nullptr);
    DrawObj* StartAtPoint(const AppPoint& point, const int32_t* kinds = nullptr);
    DrawObj* StartInside(const AppRect& rect, const int32_t* kinds = nullptr);
    DrawObj* StartOutside(const AppRect& rect, const int32_t* kinds = nullptr);
    DrawObj* StartAll(const int32_t* kinds = nullptr);
    DrawObj* StartTouching(const AppRect& rect, const int32_t* kinds = nullptr);
    // Null at the end, which ends the iteration; null when idle.
    DrawObj* Next();
    void Reset();

    int32_t GetMode() const { return mode; }
    // Leaves the side list (an index's from-to connections) out of every walk from now on: a
    // caller that has no use for connections then does not pay for the many of a board whose
    // nets are unrouted.
    void LeaveOutSideList() { sideListLeftOut = true; }

private:
    struct RowRange {
        bool valid = false;
        bool empty = true;
        int32_t first = -1;
        int32_t last = -1;
    };
    struct CellCursor {
        int32_t heldSlot = -1;  // in the index's list of pairs that hold objects
        int32_t yLevel = -1;
        int32_t column = -1;  // position in the grid's occupied columns
        int32_t row = -1;     // position in the column's occupied cells; -1 before its first
        int32_t firstColumn = -1;
        int32_t lastColumn = -1;
        int32_t firstRow = -1;
        int32_t lastRow = -1;
    };

    bool Passes(const DrawObj* object) const;
    bool PassesKind(int32_t kind) const;
    // Moves the cursor to the next cell that holds objects; false when none is left.
    bool NextCell();
    // Where the cell the walk is in lies in the grids.
    FTreeCellRef CurrentCellRef() const;
    DrawObj* NextInSideList();
    // Hit tests and touching walks of a long side list visit only the positions its grid or its
    // stepped bounds name.
    void StartSideList();
    int32_t NextSidePosition(int32_t after) const;
    // Fetches the objects of the next batch of candidates when the walk is due for one.
    void FetchCandidatesAhead();

    Locator* locator;
    int32_t sidePosition = -1;
    // The last candidate fetched, and the one whose visit fetches the next batch.
    int32_t sideFetchedPosition = -1;
    int32_t sideBatchMark = -1;
    CellCursor cursor;
    RowRange rowRanges[FTree::kMaxLevels];
    AppRect cellRect;
    const FTreeCell* cell = nullptr;
    int32_t cellPosition = -1;
    int32_t mode = kIdle;
    bool inSideList = false;
    bool sideCandidatesOnly = false;
    std::vector<uint64_t> sideCandidates;  // a bit per side list position
    AppRect rectA;
    AppRect rectB;
    uint8_t kindTable[kKindTableSize] = {};
    bool kindFilterActive = false;
    bool sideListLeftOut = false;
};
