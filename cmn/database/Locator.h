// The spatial index of a layer's drawing objects: a fixed hierarchy of shifted uniform grids
// in which each object lives in one cell of the finest grid whose single cell holds its
// bounding rectangle; from-to connection lines (kind 6) stay apart in a side list. The index
// owns the objects filed in it.
#pragma once

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/database/SideListBounds.h"
#include "cmn/database/SideListGrid.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;

// One grid along one axis. Size and offset are kept in 64 bits: the coarsest level of a
// workspace wider than about 3,000,000,000 units is longer than 32 bits hold.
struct FTreeLevel {
    int32_t count = 1;
    int64_t size = 1;
    int64_t offset = 0;
    int32_t origin = 0;

    // The cell holding the coordinate; -1 left of (below) the origin or beyond the last cell.
    int32_t CellIndex(int32_t v) const;
    // The cell holding the whole of [lo, hi] (lo <= hi); -1 when no single cell does.
    int32_t SingleCell(int32_t lo, int32_t hi) const;
    // The cells an interval [lo, hi] meets; false when it meets none. A bound outside the
    // grid becomes the first or the last cell.
    bool CellRange(int32_t lo, int32_t hi, int32_t* first, int32_t* last) const;
};

// Inline: filing asks it of a level or two on each axis for every object.
inline int32_t FTreeLevel::SingleCell(int32_t lo, int32_t hi) const {
    int64_t a = static_cast<int64_t>(lo) - origin;
    if (a < 0) {
        return -1;
    }
    if (offset > 0) {
        a += size - offset;
    }
    // One division for both ends: the interval stays in the cell of its low end when it
    // ends before that cell does. Most coordinates and cells fit 32 bits, whose division is
    // much the quicker.
    const auto from = static_cast<uint64_t>(a);
    const auto cell = static_cast<uint64_t>(size);
    const uint64_t index = (from | cell) >> 32 == 0
                               ? static_cast<uint32_t>(from) / static_cast<uint32_t>(cell)
                               : from / cell;
    if (index >= static_cast<uint64_t>(count)) {
        return -1;
    }
    const uint64_t into = from - index * cell;
    const auto length = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return into + length < cell ? static_cast<int32_t>(index) : -1;
}

// The objects of a grid cell of more than one, in filing order, in one heap block together
// with its counts: a layer holds about as many cells as objects, so a separate vector header
// per cell and a fixed first capacity would cost more than the pointers themselves. Each
// object's kind code is kept beside its pointer (an object's kind never changes once it is
// made), so that a walk for some kinds passes over the others without reading them.
class alignas(DrawObj*) FTreeCellBlock {
public:
    FTreeCellBlock(const FTreeCellBlock&) = delete;
    FTreeCellBlock& operator=(const FTreeCellBlock&) = delete;

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    DrawObj* const* Items() const { return reinterpret_cast<DrawObj* const*>(this + 1); }
    // After the pointers of the whole capacity.
    const int16_t* Kinds() const { return reinterpret_cast<const int16_t*>(Items() + capacity); }

    // Appends the objects with their kind codes to the block in their order (null makes one of
    // exactly their count), moving a full block to one at least twice as large; the block
    // afterwards.
    static FTreeCellBlock* Append(FTreeCellBlock* block, DrawObj* const* objects,
                                  const int16_t* kinds, size_t n);
    // Takes the object out, keeping the others' order; false when it is not there.
    bool Remove(const DrawObj* object);
    // A block of the capacity holding the one object.
    static FTreeCellBlock* Holding(DrawObj* object, int16_t kind, size_t capacity);
    static void Free(FTreeCellBlock* block);
    // The block of exactly its size (itself when already so).
    static FTreeCellBlock* Fit(FTreeCellBlock* block);

private:
    explicit FTreeCellBlock(uint32_t capacity) : capacity(capacity) {}
    static FTreeCellBlock* Make(uint32_t capacity);
    // The block's objects moved to a new block of |capacity|; the old block is freed.
    static FTreeCellBlock* MovedTo(FTreeCellBlock* block, uint32_t capacity);
    DrawObj** Slots() { return reinterpret_cast<DrawObj**>(this + 1); }
    int16_t* KindSlots() { return reinterpret_cast<int16_t*>(Slots() + capacity); }

    uint32_t count = 0;
    uint32_t capacity;
};

// An occupied cell of a column: its y cell and its objects (never empty) in filing order. Most
// cells of a board's layer hold a single object once a load is done: that one is kept in the
// cell itself with its kind code, and only a cell of more has a block.
class FTreeCell {
public:
    explicit FTreeCell(int32_t yCell) : yCell(yCell) {}

    size_t size() const { return sole ? 1 : block != nullptr ? block->size() : 0; }
    bool empty() const { return size() == 0; }
    DrawObj* operator[](size_t i) const { return begin()[i]; }
    // The kind code of the object at i.
    int32_t KindAt(size_t i) const { return Kinds()[i]; }
    DrawObj* const* begin() const {
        return sole ? &object : block != nullptr ? block->Items() : nullptr;
    }
    DrawObj* const* end() const { return begin() + size(); }
    const int16_t* Kinds() const {
        return sole ? &soleKind : block != nullptr ? block->Kinds() : nullptr;
    }

    // Appends the objects with their kind codes in their order.
    void Append(DrawObj* const* objects, const int16_t* kinds, size_t n);
    // Takes the object out, keeping the others' order; false when it is not there.
    bool Remove(const DrawObj* object);
    // Gives back the block's spare room; a single object moves into the cell.
    void Fit();
    // Drops the block, if any; the cell holds nothing afterwards.
    void Free();

    int32_t yCell;

private:
    int16_t soleKind = 0;
    // Whether the cell holds its single object itself rather than in a block.
    bool sole = false;
    union {
        FTreeCellBlock* block = nullptr;
        DrawObj* object;
    };
};

// The occupied cells of one x cell of a grid, by ascending y cell. Only occupied columns and
// cells are kept: most grids of a sparse layer (a schematic sheet, a coarse level) hold a few
// objects over a workspace of hundreds of cells a side.
struct FTreeRow {
    int32_t xCell = -1;
    std::vector<FTreeCell> cells;

    // The first cell at or above the y cell.
    const FTreeCell* LowerBound(int32_t yCell) const;
};

// The grid of one x level and one y level.
struct FTreeLevelPair {
    FTreeLevel x;
    FTreeLevel y;
    int32_t objectCount = 0;
    std::vector<FTreeRow> rows;  // the occupied x cells, ascending

    // The first occupied x cell at or right of the x cell.
    const FTreeRow* LowerBound(int32_t xCell) const;
    // The cell at (x cell, y cell), null when it holds nothing.
    const FTreeCell* CellAt(int32_t xCell, int32_t yCell) const;
};

// Where a rectangle is filed; all -1 when no grid holds it.
struct FTreeCellRef {
    int32_t xLevel = -1;
    int32_t yLevel = -1;
    int32_t xCell = -1;
    int32_t yCell = -1;
    bool IsValid() const { return xLevel >= 0; }
};

// The levels of both axes of a grid hierarchy. Indexes built over the same workspace with the
// same cells and factors share one set: it never changes once built, and a design opens many
// such indexes (every sheet, every layer) that would otherwise each build and hold their own.
struct FTreeLevelSet {
    std::vector<FTreeLevel> x;
    std::vector<FTreeLevel> y;
};

class FTree {
public:
    // The iterator keeps one row-range cache per y level, so no axis gets more levels (and a
    // pair's index fits 16 bits).
    static constexpr int32_t kMaxLevels = 16;

    FTree();
    virtual ~FTree();
    FTree(const FTree&) = delete;
    FTree& operator=(const FTree&) = delete;

    // The levels of one axis over [lo, hi] with the finest cell size and the factor.
    static std::vector<FTreeLevel> BuildLevels(int32_t lo, int32_t hi, int32_t cellSize,
                                               int32_t factor);
    // The level set over [xLo, xHi] x [yLo, yHi]; the last one built on this thread is handed
    // out again while the parameters are the same.
    static std::shared_ptr<const FTreeLevelSet> SharedLevels(int32_t xLo, int32_t xHi, int32_t yLo,
                                                             int32_t yHi, int32_t cellWidth,
                                                             int32_t cellHeight, int32_t xFactor,
                                                             int32_t yFactor);
    // Replaces the levels and empties the grids (the objects are not touched).
    void SetLevels(std::shared_ptr<const FTreeLevelSet> levelSet);

    FTreeCellRef FindCell(const AppRect& rect) const;
    // Files without any checks; false when no grid holds the object's rectangle. The object
    // takes its place in the cell its rectangle selects now; the cells themselves are filled
    // with the next read of the grids or once a short list has gathered, each run of objects
    // of one cell in one step: a load files thousands of objects one by one, in the grids'
    // walk order when it reads back what they held. The counts are kept at once.
    bool File(DrawObj* object);
    // Takes the object out of the cell its rectangle selects; false when it is not there.
    bool Unfile(DrawObj* object);
    // Whether the object is filed in any cell (a walk of every grid).
    bool Holds(const DrawObj* object) const;
    // Every object of every grid, in grid, column, row and cell order.
    template <class Fn>
    void ForEachObject(Fn&& fn) const;
    // Hands every object over and empties every grid.
    void TakeAll(std::vector<DrawObj*>* out);
    // Moves every cell to a block of its size; the order of objects stays.
    void FitCells();

    int32_t GetXLevelCount() const { return static_cast<int32_t>(XLevels().size()); }
    int32_t GetYLevelCount() const { return static_cast<int32_t>(YLevels().size()); }
    int32_t GetObjectCount() const { return objectCount; }
    // False only when no object of the kind is filed (kinds beyond the counted ones may always
    // be): a walk for kinds that are absent need not look at any object.
    bool MayHoldKind(int32_t kind) const;
    const FTreeLevel& GetXLevel(int32_t i) const { return XLevels()[i]; }
    const FTreeLevel& GetYLevel(int32_t i) const { return YLevels()[i]; }
    // A pair without objects (and its levels unset) before the first object is filed.
    const FTreeLevelPair& GetPair(int32_t xLevel, int32_t yLevel) const;
    // The pairs that hold objects, as indexes x level * y level count + y level, ascending: a
    // query walks these alone instead of every pair of levels.
    const std::vector<uint16_t>& GetHeldPairs() const {
        FilePending();
        return heldPairs;
    }
    const FTreeLevelPair& GetPairAt(uint16_t index) const {
        FilePending();
        return pairs[index];
    }

private:
    static constexpr size_t kPendingLimit = 128;
    // An object filed and not yet in its cell.
    struct PendingFiling {
        DrawObj* object;
        uint32_t pairIndex;
        int32_t xCell;
        int32_t yCell;
        int16_t kind;
    };
    // Puts the objects filed since the last read of the grids into their cells, as filing
    // each in turn would have.
    void FilePending() const {
        if (!pending.empty()) {
            const_cast<FTree*>(this)->FilePendingRuns();
        }
    }
    void FilePendingRuns();
    // The run of objects of one cell appended to it.
    void FileRun(const PendingFiling* first, const PendingFiling* last);
    bool UnfileAt(DrawObj* object, const FTreeCellRef& ref);
    void FreeCells();
    void BuildPairs();
    // Inline: every filing counts its object's kind.
    void CountKind(int32_t kind, int32_t by) {
        if (kind < 0 || kind >= kCountedKinds) {
            return;
        }
        if (kindCounts.empty()) {
            kindCounts.assign(kCountedKinds, 0);
        }
        kindCounts[static_cast<size_t>(kind)] += by;
    }
    void MarkHeld(size_t pairIndex, bool held);

    const std::vector<FTreeLevel>& XLevels() const { return levels->x; }
    const std::vector<FTreeLevel>& YLevels() const { return levels->y; }

    static constexpr int32_t kCountedKinds = 128;
    // Never null: a tree without levels holds an empty set.
    std::shared_ptr<const FTreeLevelSet> levels;
    int32_t objectCount = 0;
    // Filed objects by kind; empty before the first.
    std::vector<int32_t> kindCounts;
    std::vector<FTreeLevelPair> pairs;  // empty until the first object is filed
    std::vector<uint16_t> heldPairs;
    std::vector<PendingFiling> pending;  // in filing order
};

template <class Fn>
void FTree::ForEachObject(Fn&& fn) const {
    FilePending();
    for (const uint16_t held : heldPairs) {
        const FTreeLevelPair& pair = pairs[held];
        for (const FTreeRow& row : pair.rows) {
            for (const FTreeCell& cell : row.cells) {
                for (DrawObj* object : cell) {
                    fn(object);
                }
            }
        }
    }
}

class Locator {
public:
    // The system's parameters: 300-mil finest cells, factor 4 between levels.
    static constexpr int32_t kCellSize = 762000;
    static constexpr int32_t kFactor = 4;

    Locator(const AppRect& workspace, bool sideListOption, int32_t cellWidth, int32_t cellHeight,
            int32_t xFactor, int32_t yFactor);
    // Clears with deletion.
    virtual ~Locator();
    Locator(const Locator&) = delete;
    Locator& operator=(const Locator&) = delete;

    // Refused while an iteration runs, for null, and when no grid holds the object.
    bool Insert(DrawObj* object);
    // Out of the cell the object's current rectangle selects, or out of the side list.
    bool Remove(DrawObj* object);
    // Updates every object's bounds and files them again; the side list stays.
    bool RefileAll();
    // Rebuilds the grids over the rectangle, keeping the objects; refused when their extent
    // does not lie inside it.
    bool SetWorkspace(const AppRect& rect);
    bool Clear(bool deleteObjects);
    // Only when stale.
    void RecomputeExtent();
    // Gives back the spare room of the cells and the side list, for when a load has filed
    // everything it brings.
    void TrimSpareCapacity();

    const FTree& GetTree() const { return tree; }
    const AppRect& GetWorkspace() const { return workspace; }
    // The rectangle a walk asks about: the given one clipped to the workspace.
    AppRect ClipToWorkspace(const AppRect& rect) const {
        AppRect clipped = rect;
        clipped.left = std::max(clipped.left, workspace.left);
        clipped.bottom = std::max(clipped.bottom, workspace.bottom);
        clipped.right = std::min(clipped.right, workspace.right);
        clipped.top = std::min(clipped.top, workspace.top);
        return clipped;
    }
    // Whether two boxes meet as a walk tests a filed box against its query, edges included.
    static bool BoxesTouch(const AppRect& a, const AppRect& b) {
        return a.left <= b.right && a.right >= b.left && a.bottom <= b.top && a.top >= b.bottom;
    }
    // Made again first when a removal left it stale.
    const AppRect& GetExtent() const;
    bool IsExtentStale() const { return extentStale; }
    uint32_t GetActiveIterations() const { return activeIterations; }
    void RaiseActiveIterations() { ++activeIterations; }
    // A count already at 0 is a consistency failure and stays 0.
    void LowerActiveIterations();
    const std::vector<DrawObj*>& GetSideList() const { return sideList; }
    // The grid over the side list and its stepped bounds, each made again first when stale.
    const SideListGrid& GetSideListGrid();
    const SideListBounds& GetSideListBounds();
    bool HasSideListOption() const { return sideListOption; }
    // Private indexes (a fill run's obstacles) change no design: off, Insert, Remove and
    // SetWorkspace leave the current design's modified flag alone.
    void SetMarksDesignModified(bool on) { marksDesignModified = on; }
    // Objects in the grids, not counting the side list.
    int32_t GetObjectCount() const { return tree.GetObjectCount(); }
    // Counts, over every index of the process, the objects filed, taken out, refiled and
    // cleared: a table built over the indexes' objects stands while the count does.
    static uint64_t ChangeCount() { return changeCount; }

private:
    bool IsSideListObject(const DrawObj* object) const;
    void MarkModified() const;
    void Build();
    void GrowExtent(const AppRect& rect);

    FTree tree;
    AppRect workspace;
    AppRect extent;
    bool extentStale = false;
    uint32_t activeIterations = 0;
    // The caches over the side list, made with its first query: most indexes never hold a
    // connection.
    struct SideListCaches {
        SideListGrid grid;
        SideListBounds bounds;
    };
    SideListCaches& Caches();
    void DropSideListCaches();

    std::vector<DrawObj*> sideList;
    std::unique_ptr<SideListCaches> sideCaches;
    bool sideListOption;
    bool marksDesignModified = true;
    static inline uint64_t changeCount = 0;
    int32_t cellWidth;
    int32_t cellHeight;
    int32_t xFactor;
    int32_t yFactor;
};
