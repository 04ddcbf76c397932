// The wires, junctions, symbols, ports and bus entries filed in one sheet's index, held again in
// a fine grid of its own. Filing derives an object's net from what touches its box: a touching
// walk of the index for these kinds passes over every object of the coarse cells it meets, and
// a sheet's coarse cells hold dozens of symbols and ports each. Here a box meets only the
// objects near it, and they are handed back in the walk's own order (the merges depend on it).
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppRect.h"

class DrawObj;
class Locator;

class SheetNeighbours {
public:
    // Appends to |out| the objects of the kinds (a 0-terminated list) whose bounds touch the
    // box, in the order a touching walk of the index gives them. False, with |out| untouched,
    // when this copy does not answer: a kind it does not hold, a box it does not cover, or the
    // index changed behind its back and making it again is not yet worth it; the caller then
    // walks the index.
    bool Collect(Locator* index, const AppRect& box, const int32_t* kinds,
                 std::vector<DrawObj*>& out);
    // Takes in the object the index has just filed; |countBefore| is Locator::ChangeCount() read
    // just before the insert. Any other change of any index makes this copy out of date.
    void NoteInserted(Locator* index, DrawObj* object, uint64_t countBefore);
    // Lets go of every object and of the memory held (the copy is out of date afterwards).
    void Forget();
    // The copy the filing of objects asks.
    static SheetNeighbours& ForFiling();

private:
    // Where the walk meets an object: the grid (x level * y level count + y level), the cell's
    // column and row, then the filing order within the cell.
    struct WalkPlace {
        uint32_t pair;
        int32_t xCell;
        int32_t yCell;
        uint64_t sequence;
        bool operator<(const WalkPlace& other) const;
    };
    struct Entry {
        DrawObj* object;
        WalkPlace place;
        int32_t kind;
        uint32_t stamp;
    };

    // A fine cell's objects: a chain of links through |links|, newest first.
    struct Link {
        uint32_t entry;
        int32_t next;
    };

    static uint64_t KindBit(int32_t kind);
    bool IsCurrent(const Locator* index) const;
    // Made again from the index when out of date and worth it; false when not current.
    bool MakeCurrent(Locator* index);
    void Rebuild(Locator* index);
    void Add(DrawObj* object, const WalkPlace& place, int32_t kind);
    void Clear();
    // The head of the cell's chain, -1 when it holds nothing.
    int32_t HeadOf(uint64_t key) const;
    // The cell's head, the cell made when new.
    int32_t& HeadSlot(uint64_t key);
    void GrowTable();
    // Those not seen yet by this query, passing the kinds and touching the box, to |found|.
    void Gather(uint32_t entry, uint64_t kinds, const AppRect& query);

    Locator* locator = nullptr;
    bool synced = false;
    uint64_t syncedCount = 0;
    uint64_t nextSequence = 0;
    // Queries answered by the index itself since this copy went out of date.
    int64_t walksSinceStale = 0;
    uint32_t stamp = 0;
    std::vector<Entry> entries;
    std::vector<Link> links;
    // The occupied fine cells, open addressed by (column, row) packed in 64 bits; a free slot
    // holds kNoCell.
    std::vector<uint64_t> cellKeys;
    std::vector<int32_t> cellHeads;
    size_t cellCount = 0;
    // Objects spread over too many fine cells: every query looks at them.
    std::vector<uint32_t> spread;
    // The entries a query found, before they are put in the walk's order.
    std::vector<uint32_t> found;
};
