// Spatial index: the grid hierarchy, filing and the index's own bookkeeping.
#define ZASSERT_SOURCE "cmn/Locator"
#include "cmn/database/Locator.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// The flag goes to whichever design is current at the call; with none open nothing happens.
// Locator::MarkModified comes here only while its own marksDesignModified is set.
void MarkDesignModified() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
}

// Deletes every object of the list in its order. The objects lie scattered over the heap: each
// is asked for a few ahead of its deletion, with the heap's record just before it, so that the
// waits on memory overlap.
void DeleteAll(const std::vector<DrawObj*>& list) {
    constexpr size_t kAhead = 8;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // With 20 objects, the pass for item 0 asks for item 8 and the pass for item 11 asks for
        // item 19; items 0 to 7 are deleted without a request. The test keeps list[i + kAhead]
        // within the list during the last eight passes.
        if (i + kAhead < count) {
            const auto* ahead = reinterpret_cast<const char*>(list[i + kAhead]);
            __builtin_prefetch(ahead - 32, 1);
            __builtin_prefetch(ahead, 1);
            __builtin_prefetch(ahead + 64, 1);
        }
        delete list[i];
    }
}

// The empty level set of a tree that has none yet.
const std::shared_ptr<const FTreeLevelSet>& NoLevels() {
    // One empty set is made at the first call and shared by all trees without levels, so `levels`
    // is never null and XLevels and YLevels need no special case.
    static const std::shared_ptr<const FTreeLevelSet> none =
        std::make_shared<const FTreeLevelSet>();
    return none;
}

// Where `key` stands or goes in a list sorted by `member`. A file read back in the grids'
// walk order files at the end of the columns and of a column's cells, so the last entry is
// looked at before the search.
template <class Entry, class Search>
typename std::vector<Entry>::iterator PlaceOf(std::vector<Entry>& list, int32_t key,
                                              int32_t Entry::*member, Search lowerBound) {
    // In a list with keys 3, 7 and 9, key 12 gives the end, key 9 gives the last entry, and key 8
    // is searched for and gives the place of 9. The caller must therefore compare the key found
    // there and insert at that place if it differs, which keeps the list sorted.
    if (list.empty() || list.back().*member < key) {
        return list.end();
    }
    if (list.back().*member == key) {
        return list.end() - 1;
    }
    return list.begin() + (lowerBound(key) - list.data());
}

}  // namespace

// --- levels and grids ---

int32_t FTreeLevel::CellIndex(int32_t v) const {
    // The subtraction is done in 64 bits because two 32-bit coordinates can lie further apart than
    // 32 bits hold. A value before the origin is refused before the division, which rounds toward
    // zero and could otherwise put it in cell 0.
    int64_t a = static_cast<int64_t>(v) - origin;
    if (a < 0) {
        return -1;
    }
    // On a shifted level cell 0 is only `offset` wide and the others are `size` wide. With origin
    // 0, size 200 and offset 50, value 49 becomes 199 and falls in cell 0, while value 50 becomes
    // 200 and starts cell 1.
    if (offset > 0) {
        a += size - offset;
    }
    const int64_t index = a / size;
    return index < count ? static_cast<int32_t>(index) : -1;
}

bool FTreeLevel::CellRange(int32_t lo, int32_t hi, int32_t* first, int32_t* last) const {
    int32_t f = CellIndex(lo);
    // A point's interval (what connection queries ask) needs one division, not two.
    int32_t l = hi == lo ? f : CellIndex(hi);
    if (f < 0 && l < 0) {
        return false;
    }
    // An end that misses the grid is clipped to the grid's edge when the other end hits it. On ten
    // cells of 100 from 0, the interval -50 to 250 gives cells 0 to 2.
    if (f < 0) {
        f = 0;
    }
    if (l < 0) {
        l = count - 1;
    }
    *first = f;
    *last = l;
    // An upside-down interval whose ends lie in different cells fails here, after both outputs
    // were written, so callers must go by the result and not by the outputs.
    return f <= l;
}

// This relies on the cells being sorted by yCell, which FileRun maintains. The result may be one
// past the last cell or a cell with a greater yCell, so callers check both before using it.
const FTreeCell* FTreeRow::LowerBound(int32_t yCell) const {
    return std::lower_bound(cells.data(), cells.data() + cells.size(), yCell,
                            [](const FTreeCell& c, int32_t y) { return c.yCell < y; });
}

const FTreeRow* FTreeLevelPair::LowerBound(int32_t xCell) const {
    return std::lower_bound(rows.data(), rows.data() + rows.size(), xCell,
                            [](const FTreeRow& r, int32_t x) { return r.xCell < x; });
}

// Null means that no object is filed in that cell, since UnfileAt removes cells and columns as
// they empty. The pointer goes into a vector, so it holds only until cells are next added or
// removed.
const FTreeCell* FTreeLevelPair::CellAt(int32_t xCell, int32_t yCell) const {
    const FTreeRow* row = LowerBound(xCell);
    if (row == rows.data() + rows.size() || row->xCell != xCell) {
        return nullptr;
    }
    const FTreeCell* cell = row->LowerBound(yCell);
    return cell != row->cells.data() + row->cells.size() && cell->yCell == yCell ? cell : nullptr;
}

FTree::FTree() : levels(NoLevels()) {}

// Only the cell storage is released here. The objects belong to the Locator, which deletes them in
// Clear.
FTree::~FTree() {
    FreeCells();
}

// Levels run from fine to coarse and end with a single cell. For 0 to 1000 with cell size 100 and
// factor 2, the sizes are 100, 200, 400, 800 and 1600, the offsets 0, 50, 150, 350 and 0, and the
// counts 10, 6, 4, 2 and 1, provided kMaxLevels leaves room for five.
std::vector<FTreeLevel> FTree::BuildLevels(int32_t lo, int32_t hi, int32_t cellSize,
                                           int32_t factor) {
    // Sizes and counts are worked out in 64 bits: the coarse levels of a wide workspace do
    // not fit 32. A finer cell or a smaller factor than 2 would never reach a single cell.
    const int64_t width = std::max<int64_t>(static_cast<int64_t>(hi) - lo, 0);
    const int64_t c = std::max<int32_t>(cellSize, 1);
    const int64_t f = std::max<int32_t>(factor, 2);
    // Gathered on the stack and copied out once: every layer of a design builds its levels
    // when it opens.
    std::array<FTreeLevel, kMaxLevels> built;
    size_t builtCount = 0;
    int64_t previousSize = 0;
    int64_t multiplier = 1;
    int64_t offset = 0;
    for (;;) {
        FTreeLevel level;
        // Each level's borders are shifted by half the previous cell, so that a small object lying
        // across a border of one level can fit within a cell of the next. In the example above, 95
        // to 105 crosses the border at 100 on level 0, but on level 1 the borders are at 50 and
        // 250 and both ends fall in cell 1.
        offset += previousSize / 2;
        const int64_t size = c * multiplier;
        int64_t count =
            offset != 0 ? (2 * size + width - offset - 1) / size : (size + width - 1) / size;
        level.size = size;
        level.offset = offset;
        level.origin = lo;
        if (count < 1 || size >= width) {
            count = 1;
            level.offset = 0;
        } else if (builtCount == kMaxLevels - 1) {
            // The last level the iterator can track: one cell over the whole workspace.
            count = 1;
            level.offset = 0;
            // The extra unit makes the upper end of the workspace count as inside: its distance
            // from the origin is `width`, and dividing by width + 1 still gives cell 0.
            level.size = width + 1;
        }
        level.count = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
        built[builtCount++] = level;
        if (level.count <= 1) {
            break;
        }
        previousSize = size;
        multiplier *= f;
    }
    return std::vector<FTreeLevel>(built.begin(), built.begin() + builtCount);
}

std::shared_ptr<const FTreeLevelSet> FTree::SharedLevels(int32_t xLo, int32_t xHi, int32_t yLo,
                                                         int32_t yHi, int32_t cellWidth,
                                                         int32_t cellHeight, int32_t xFactor,
                                                         int32_t yFactor) {
    struct Built {
        std::array<int32_t, 8> key{};
        std::shared_ptr<const FTreeLevelSet> levels;
    };
    // Only the latest set is remembered, one per thread, so no lock is needed. Layers opened one
    // after another with the same eight values share it. Each tree holds its own shared pointer,
    // so a set stays alive after another one replaces it here.
    thread_local Built last;
    const std::array<int32_t, 8> key{xLo, xHi, yLo, yHi, cellWidth, cellHeight, xFactor, yFactor};
    if (last.levels == nullptr || last.key != key) {
        auto built = std::make_shared<FTreeLevelSet>();
        built->x = BuildLevels(xLo, xHi, cellWidth, xFactor);
        built->y = BuildLevels(yLo, yHi, cellHeight, yFactor);
        last.key = key;
        last.levels = std::move(built);
    }
    return last.levels;
}

// Cells go first because their indexes mean something only on the old levels; objects still filed
// are dropped from the tree, not deleted, so callers take them out beforehand. Clearing the pairs
// makes the next filing build them from the new levels.
void FTree::SetLevels(std::shared_ptr<const FTreeLevelSet> levelSet) {
    FreeCells();
    levels = levelSet != nullptr ? std::move(levelSet) : NoLevels();
    pairs.clear();
}

// The grids are made with the first object filed: a layer opened and left empty (most sheets
// of a large schematic) then costs its levels only.
void FTree::BuildPairs() {
    const std::vector<FTreeLevel>& xs = XLevels();
    const std::vector<FTreeLevel>& ys = YLevels();
    pairs.resize(xs.size() * ys.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        for (size_t j = 0; j < ys.size(); ++j) {
            // Pairs are stored with the y level running fastest, and File, GetPair and UnfileAt
            // compute the same index. With four y levels, x level 2 and y level 1 make pair 9,
            // which Unfile splits again as 9 / 4 and 9 % 4.
            FTreeLevelPair& pair = pairs[i * ys.size() + j];
            pair.x = xs[i];
            pair.y = ys[j];
        }
    }
}

const FTreeLevelPair& FTree::GetPair(int32_t xLevel, int32_t yLevel) const {
    static const FTreeLevelPair kNoObjects;
    // Objects may still be waiting in the pending list, and the first filing is also what creates
    // the pairs. Both must be settled before `pairs` is looked at.
    FilePending();
    return pairs.empty() ? kNoObjects : pairs[xLevel * GetYLevelCount() + yLevel];
}

// The x levels are tried from the finest and, for the first that takes both ends, the y levels
// likewise, so the axes can end on different levels. With the levels of 0 to 1000 on both axes, a
// rectangle of 95 to 105 by 10 to 20 lands on x level 1, cell 1, and y level 0, cell 0. A
// rectangle that no level takes yields an invalid reference.
FTreeCellRef FTree::FindCell(const AppRect& rect) const {
    const int64_t w = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t h = static_cast<int64_t>(rect.top) - rect.bottom;
    // An upside-down rectangle goes by each end's own cell.
    auto cellOf = [](const FTreeLevel& level, int32_t lo, int32_t hi, int64_t length) {
        if (length >= 0) {
            return level.SingleCell(lo, hi);
        }
        const int32_t c = level.CellIndex(lo);
        return c >= 0 && c == level.CellIndex(hi) ? c : -1;
    };
    const std::vector<FTreeLevel>& xLevels = XLevels();
    const std::vector<FTreeLevel>& yLevels = YLevels();
    for (int32_t i = 0; i < GetXLevelCount(); ++i) {
        const FTreeLevel& xl = xLevels[i];
        // A cell smaller than the rectangle cannot hold both ends, so the level is skipped without
        // working out any cell. A negative length passes this test and is left to cellOf.
        if (xl.size < w) {
            continue;
        }
        const int32_t xc = cellOf(xl, rect.left, rect.right, w);
        if (xc < 0) {
            continue;
        }
        for (int32_t j = 0; j < GetYLevelCount(); ++j) {
            const FTreeLevel& yl = yLevels[j];
            if (yl.size < h) {
                continue;
            }
            const int32_t yc = cellOf(yl, rect.bottom, rect.top, h);
            if (yc >= 0) {
                return FTreeCellRef{i, j, xc, yc};
            }
        }
    }
    return FTreeCellRef{};
}

// Header, object pointers and kinds share one allocation: with 8-byte pointers, capacity 4 adds 40
// bytes to the header. Since the memory comes from ::operator new, a block must be released
// through Free and never with a plain delete.
FTreeCellBlock* FTreeCellBlock::Make(uint32_t capacity) {
    void* memory = ::operator new (sizeof(FTreeCellBlock) +
                                   (sizeof(DrawObj*) + sizeof(int16_t)) * size_t{capacity});
    return new (memory) FTreeCellBlock(capacity);
}

FTreeCellBlock* FTreeCellBlock::Holding(DrawObj* object, int16_t kind, size_t capacity) {
    ZASSERT(capacity >= 1 && capacity <= std::numeric_limits<uint32_t>::max() / 2);
    FTreeCellBlock* block = Make(static_cast<uint32_t>(capacity));
    block->Slots()[0] = object;
    block->KindSlots()[0] = kind;
    block->count = 1;
    return block;
}

// The old block is freed, so the caller must replace its pointer with the result. `capacity` must
// be at least the block's count, as the copies do not check it.
FTreeCellBlock* FTreeCellBlock::MovedTo(FTreeCellBlock* block, uint32_t capacity) {
    FTreeCellBlock* moved = Make(capacity);
    std::copy(block->Items(), block->Items() + block->count, moved->Slots());
    std::copy(block->Kinds(), block->Kinds() + block->count, moved->KindSlots());
    moved->count = block->count;
    Free(block);
    return moved;
}

FTreeCellBlock* FTreeCellBlock::Append(FTreeCellBlock* block, DrawObj* const* objects,
                                       const int16_t* kinds, size_t n) {
    ZASSERT(n <= std::numeric_limits<uint32_t>::max() / 2);
    const auto added = static_cast<uint32_t>(n);
    if (block == nullptr) {
        block = Make(added);
    } else if (block->capacity - block->count < added) {
        ZASSERT(block->capacity <= std::numeric_limits<uint32_t>::max() / 2);
        // Doubling keeps repeated small additions from moving the block each time. A full block of
        // 4 grows to 8 for one new object, and to 14 for ten.
        block = MovedTo(block, std::max(block->capacity * 2, block->count + added));
    }
    std::copy(objects, objects + n, block->Slots() + block->count);
    std::copy(kinds, kinds + n, block->KindSlots() + block->count);
    block->count += added;
    return block;
}

bool FTreeCellBlock::Remove(const DrawObj* object) {
    DrawObj** first = Slots();
    DrawObj** last = first + count;
    DrawObj** it = std::find(first, last, object);
    if (it == last) {
        return false;
    }
    const auto at = static_cast<size_t>(it - first);
    // Objects and kinds are closed up in the same way, because a kind belongs to the object at the
    // same position. Shifting, rather than moving the last entry into the gap, keeps the filing
    // order.
    std::copy(it + 1, last, it);
    int16_t* kinds = KindSlots();
    std::copy(kinds + at + 1, kinds + count, kinds + at);
    --count;
    return true;
}

FTreeCellBlock* FTreeCellBlock::Fit(FTreeCellBlock* block) {
    if (block == nullptr || block->count == block->capacity || block->count == 0) {
        return block;
    }
    return MovedTo(block, block->count);
}

void FTreeCellBlock::Free(FTreeCellBlock* block) {
    if (block != nullptr) {
        block->~FTreeCellBlock();
        ::operator delete(block);
    }
}

// `sole` tells which form the cell has: true means `object` and `soleKind` hold its one entry,
// false means `block` holds the entries, or is null in an empty cell. A cell with a single object
// thus needs no allocation. When three more join a sole object, the block is made for four and the
// append needs no move.
void FTreeCell::Append(DrawObj* const* objects, const int16_t* kinds, size_t n) {
    if (n == 0) {
        return;
    }
    if (!sole && block == nullptr && n == 1) {
        sole = true;
        object = objects[0];
        soleKind = kinds[0];
        return;
    }
    if (sole) {
        // The single object goes first into a block that takes the new ones too, made at once
        // of the size a block of one would have grown to.
        DrawObj* const held = object;
        const int16_t heldKind = soleKind;
        sole = false;
        block = FTreeCellBlock::Holding(held, heldKind, std::max<size_t>(2, n + 1));
    }
    block = FTreeCellBlock::Append(block, objects, kinds, n);
}

bool FTreeCell::Remove(const DrawObj* taken) {
    if (sole) {
        if (object != taken) {
            return false;
        }
        sole = false;
        // Without this reset the cell would have neither a sole object nor a valid block pointer,
        // and later calls read `block` as soon as `sole` is false.
        block = nullptr;
        return true;
    }
    return block != nullptr && block->Remove(taken);
}

void FTreeCell::Fit() {
    if (sole || block == nullptr) {
        return;
    }
    if (block->size() != 1) {
        block = FTreeCellBlock::Fit(block);
        return;
    }
    // A block that has shrunk to one object goes back to the form without a block. Both values are
    // read out before the block that holds them is freed.
    DrawObj* const held = block->Items()[0];
    const int16_t heldKind = block->Kinds()[0];
    FTreeCellBlock::Free(block);
    sole = true;
    object = held;
    soleKind = heldKind;
}

void FTreeCell::Free() {
    if (!sole) {
        FTreeCellBlock::Free(block);
    }
    sole = false;
    block = nullptr;
}

// The cell is chosen from the bounds at this moment, but the object only joins the pending list;
// the counts already include it. A false result means that no cell takes the rectangle, and then
// nothing has changed.
bool FTree::File(DrawObj* object) {
    const FTreeCellRef ref = FindCell(object->GetBounds());
    if (!ref.IsValid()) {
        return false;
    }
    const auto pairIndex = static_cast<uint32_t>(ref.xLevel * GetYLevelCount() + ref.yLevel);
    pending.push_back(PendingFiling{object, pairIndex, ref.xCell, ref.yCell,
                                    static_cast<int16_t>(object->GetKind())});
    ++objectCount;
    CountKind(object->GetKind(), 1);
    // A short list: a cell's run is rarely longer, and a load leaves little unfiled.
    if (pending.size() == kPendingLimit) {
        FilePendingRuns();
    }
    return true;
}

void FTree::FilePendingRuns() {
    if (pairs.empty()) {
        BuildPairs();
    }
    // Each run of objects filed one after another into the same cell goes in at once; runs
    // stay in filing order, so every cell lists its objects as filing each in turn would.
    const PendingFiling* first = pending.data();
    const PendingFiling* const end = first + pending.size();
    // Objects filed to cells A, A, B, A make three runs. Cell A receives two objects and then one
    // more, in the order in which they were filed.
    while (first != end) {
        const PendingFiling* last = first + 1;
        while (last != end && last->pairIndex == first->pairIndex && last->xCell == first->xCell &&
               last->yCell == first->yCell) {
            ++last;
        }
        FileRun(first, last);
        first = last;
    }
    pending.clear();
}

void FTree::FileRun(const PendingFiling* first, const PendingFiling* last) {
    FTreeLevelPair& pair = pairs[first->pairIndex];
    // The pair is entered in the held list only on its way from zero objects to some, before the
    // count rises. MarkHeld does not look for duplicates, and a pair entered twice would be
    // visited twice.
    if (pair.objectCount == 0) {
        MarkHeld(first->pairIndex, true);
    }
    auto rowAt = PlaceOf(pair.rows, first->xCell, &FTreeRow::xCell,
                         [&pair](int32_t x) { return pair.LowerBound(x); });
    if (rowAt == pair.rows.end() || rowAt->xCell != first->xCell) {
        rowAt = pair.rows.insert(rowAt, FTreeRow{});
        rowAt->xCell = first->xCell;
    }
    // The references are taken only after the insertion, which can move the vector's entries.
    FTreeRow& row = *rowAt;
    auto cellAt = PlaceOf(row.cells, first->yCell, &FTreeCell::yCell,
                          [&row](int32_t y) { return row.LowerBound(y); });
    if (cellAt == row.cells.end() || cellAt->yCell != first->yCell) {
        cellAt = row.cells.insert(cellAt, FTreeCell(first->yCell));
    }
    // These arrays can hold any run, because File empties the pending list as soon as it reaches
    // kPendingLimit.
    std::array<DrawObj*, kPendingLimit> objects;
    std::array<int16_t, kPendingLimit> kinds;
    const auto n = static_cast<size_t>(last - first);
    for (size_t i = 0; i < n; ++i) {
        objects[i] = first[i].object;
        kinds[i] = first[i].kind;
    }
    cellAt->Append(objects.data(), kinds.data(), n);
    pair.objectCount += static_cast<int32_t>(n);
}

void FTree::MarkHeld(size_t pairIndex, bool held) {
    const auto index = static_cast<uint16_t>(pairIndex);
    const auto at = std::lower_bound(heldPairs.begin(), heldPairs.end(), index);
    if (held) {
        heldPairs.insert(at, index);
    } else if (at != heldPairs.end() && *at == index) {
        heldPairs.erase(at);
    }
}

bool FTree::MayHoldKind(int32_t kind) const {
    // Kinds outside the counted range always get true, meaning only that they cannot be ruled out.
    // A counted kind gets true only while its count is above zero.
    return kind < 0 || kind >= kCountedKinds ||
           (!kindCounts.empty() && kindCounts[static_cast<size_t>(kind)] > 0);
}

// Only addresses are compared, so the pointer passed in is not dereferenced. The walk goes over
// the whole tree even after a match.
bool FTree::Holds(const DrawObj* object) const {
    bool found = false;
    ForEachObject([object, &found](const DrawObj* filed) { found = found || filed == object; });
    return found;
}

bool FTree::Unfile(DrawObj* object) {
    FilePending();
    if (UnfileAt(object, FindCell(object->GetBounds()))) {
        return true;
    }
    // Not in the cell of the rectangle it has now: its bounds changed while it was filed. It is
    // looked for in every cell, so that no index keeps an object that left it.
    const int32_t yLevels = GetYLevelCount();
    for (const uint16_t held : heldPairs) {
        const FTreeLevelPair& pair = pairs[held];
        for (const FTreeRow& row : pair.rows) {
            for (const FTreeCell& cell : row.cells) {
                if (std::find(cell.begin(), cell.end(), object) != cell.end()) {
                    const FTreeCellRef ref{held / yLevels, held % yLevels, row.xCell, cell.yCell};
                    // The search must end with this call: UnfileAt can erase the cell, the column
                    // and the entry in heldPairs that these loops stand on. The reference is a
                    // copy and stays valid.
                    return UnfileAt(object, ref);
                }
            }
        }
    }
    return false;
}

bool FTree::UnfileAt(DrawObj* object, const FTreeCellRef& ref) {
    if (!ref.IsValid() || pairs.empty()) {
        return false;
    }
    const size_t pairIndex = static_cast<size_t>(ref.xLevel * GetYLevelCount() + ref.yLevel);
    FTreeLevelPair& pair = pairs[pairIndex];
    const FTreeRow* foundRow = pair.LowerBound(ref.xCell);
    if (foundRow == pair.rows.data() + pair.rows.size() || foundRow->xCell != ref.xCell) {
        return false;
    }
    const auto rowAt = pair.rows.begin() + (foundRow - pair.rows.data());
    FTreeRow& row = *rowAt;
    const FTreeCell* foundCell = row.LowerBound(ref.yCell);
    if (foundCell == row.cells.data() + row.cells.size() || foundCell->yCell != ref.yCell) {
        return false;
    }
    const auto cellAt = row.cells.begin() + (foundCell - row.cells.data());
    FTreeCell& cell = *cellAt;
    if (!cell.Remove(object)) {
        return false;
    }
    if (--pair.objectCount == 0) {
        MarkHeld(pairIndex, false);
    }
    --objectCount;
    // The object must still have the kind it was filed with; otherwise the wrong count goes down
    // and MayHoldKind can rule out a kind that is present.
    CountKind(object->GetKind(), -1);
    // Emptied cells and columns go: a walk never meets an empty one.
    if (cell.empty()) {
        // Removing the last object of a block leaves the empty block allocated, so it is freed
        // before the cell that points to it is erased.
        cell.Free();
        row.cells.erase(cellAt);
        if (row.cells.empty()) {
            pair.rows.erase(rowAt);
        }
    }
    return true;
}

// The objects are appended to whatever `out` already holds, and the tree is left empty with its
// levels kept. From then on the list is the only record of them here, so the caller must file them
// again or delete them.
void FTree::TakeAll(std::vector<DrawObj*>* out) {
    out->reserve(out->size() + static_cast<size_t>(objectCount));
    ForEachObject([out](DrawObj* object) { out->push_back(object); });
    FreeCells();
}

void FTree::FitCells() {
    FilePending();
    pending.shrink_to_fit();
    for (const uint16_t held : heldPairs) {
        FTreeLevelPair& pair = pairs[held];
        pair.rows.shrink_to_fit();
        for (FTreeRow& row : pair.rows) {
            row.cells.shrink_to_fit();
            for (FTreeCell& cell : row.cells) {
                cell.Fit();
            }
        }
    }
}

// Blocks are freed cell by cell before the rows that point to them go. The pairs themselves stay,
// so the tree can be filled again on the same levels, and pending objects are discarded without
// being filed.
void FTree::FreeCells() {
    for (FTreeLevelPair& pair : pairs) {
        for (FTreeRow& row : pair.rows) {
            for (FTreeCell& cell : row.cells) {
                cell.Free();
            }
        }
        pair.rows.clear();
        pair.rows.shrink_to_fit();
        pair.objectCount = 0;
    }
    objectCount = 0;
    kindCounts.clear();
    heldPairs.clear();
    pending.clear();
}

// --- Locator ---

Locator::Locator(const AppRect& ws, bool sideListOption, int32_t cellWidth, int32_t cellHeight,
                 int32_t xFactor, int32_t yFactor)
    : workspace(ws),
      sideListOption(sideListOption),
      cellWidth(cellWidth),
      cellHeight(cellHeight),
      xFactor(xFactor),
      yFactor(yFactor) {
    Build();
}

Locator::~Locator() {
    ZASSERT(activeIterations == 0);
    // Clear refuses to work while an iteration is counted, and the objects would then remain
    // undeleted.
    activeIterations = 0;
    Clear(true);
}

void Locator::Build() {
    tree.SetLevels(FTree::SharedLevels(workspace.left, workspace.right, workspace.bottom,
                                       workspace.top, cellWidth, cellHeight, xFactor, yFactor));
}

// Both caches are built from the side list, so every change to the list must come through here.
// The next request for either one builds it again.
void Locator::DropSideListCaches() {
    if (sideCaches != nullptr) {
        sideCaches->grid.Drop();
        sideCaches->bounds.Drop();
    }
}

// Insert and Remove both decide by this test, so an object must give the same answer at both times
// or it is looked for in the wrong place.
bool Locator::IsSideListObject(const DrawObj* object) const {
    return sideListOption && object->GetKind() == ObjKind::kFromTo;
}

void Locator::GrowExtent(const AppRect& r) {
    // A zero rectangle stands for no extent yet, and the first rectangle replaces it. Joining them
    // would pull in the origin: a first object from 500 to 600 would give an extent from 0 to 600.
    if (extent.IsZero()) {
        extent = r;
        return;
    }
    extent.left = std::min(extent.left, r.left);
    extent.bottom = std::min(extent.bottom, r.bottom);
    extent.right = std::max(extent.right, r.right);
    extent.top = std::max(extent.top, r.top);
}

void Locator::LowerActiveIterations() {
    // The count must not pass below zero, as any value other than zero makes the index refuse
    // changes.
    if (activeIterations == 0) {
        ZASSERT_FAILED();
        return;
    }
    --activeIterations;
}

void Locator::MarkModified() const {
    if (marksDesignModified) {
        MarkDesignModified();
    }
}

// On true the index owns the object and Clear(true) will delete it; on false it stays with the
// caller. Nothing checks for an object that is already held, so the caller must not insert one
// twice. Side list objects do not affect the extent.
bool Locator::Insert(DrawObj* object) {
    if (activeIterations != 0 || object == nullptr) {
        return false;
    }
    ++changeCount;
    if (IsSideListObject(object)) {
        sideList.push_back(object);
        DropSideListCaches();
        MarkModified();
        return true;
    }
    // A stale extent stays stale, grown: whoever reads it makes it again once, rather than
    // every insert after a removal at the edge walking the whole tree.
    if (!tree.File(object)) {
        return false;
    }
    GrowExtent(object->GetBounds());
    MarkModified();
    return true;
}

// The object is handed back to the caller, not deleted.
bool Locator::Remove(DrawObj* object) {
    if (activeIterations != 0 || object == nullptr) {
        return false;
    }
    ++changeCount;
    if (IsSideListObject(object)) {
        auto it = std::find(sideList.begin(), sideList.end(), object);
        if (it == sideList.end()) {
            return false;
        }
        sideList.erase(it);
        DropSideListCaches();
        MarkModified();
        return true;
    }
    if (!tree.Unfile(object)) {
        return false;
    }
    const AppRect& b = object->GetBounds();
    // Only an object on the extent's edge can shrink it. With an extent of 0 to 1000, removing one
    // at 200 to 300 changes nothing, while removing one that ends at 1000 marks the extent stale,
    // and it is worked out again only when needed.
    if (b.left == extent.left || b.bottom == extent.bottom || b.right == extent.right ||
        b.top == extent.top) {
        extentStale = true;
    }
    MarkModified();
    return true;
}

// This suits an index that has been filled: the next object added to a fitted block has to move
// the block again.
void Locator::TrimSpareCapacity() {
    tree.FitCells();
    sideList.shrink_to_fit();
}

Locator::SideListCaches& Locator::Caches() {
    if (sideCaches == nullptr) {
        sideCaches = std::make_unique<SideListCaches>();
    }
    return *sideCaches;
}

// The grid is built on demand from the list as it stands, and the reference describes it only
// until the next side list change. GetSideListBounds works the same way.
const SideListGrid& Locator::GetSideListGrid() {
    SideListGrid& grid = Caches().grid;
    if (!grid.IsCurrent()) {
        grid.Build(sideList);
    }
    return grid;
}

const SideListBounds& Locator::GetSideListBounds() {
    SideListBounds& bounds = Caches().bounds;
    if (!bounds.IsCurrent()) {
        bounds.Build(sideList);
    }
    return bounds;
}

const AppRect& Locator::GetExtent() const {
    if (extentStale) {
        // The extent is a cache of the tree's objects: filling it changes nothing they hold.
        const_cast<Locator*>(this)->RecomputeExtent();
    }
    return extent;
}

void Locator::RecomputeExtent() {
    if (!extentStale) {
        return;
    }
    extent = AppRect();
    tree.ForEachObject([this](DrawObj* object) { GrowExtent(object->GetBounds()); });
    extentStale = false;
}

bool Locator::RefileAll() {
    if (activeIterations != 0) {
        return false;
    }
    ++changeCount;
    std::vector<DrawObj*> objects;
    // Everything is taken out before any bounds change, since the bounds decide which cell an
    // object is filed in. The extent then starts afresh from the new rectangles.
    tree.TakeAll(&objects);
    for (DrawObj* object : objects) {
        object->UpdateBounds();
    }
    extent = AppRect();
    for (DrawObj* object : objects) {
        if (tree.File(object)) {
            GrowExtent(object->GetBounds());
        }
    }
    extentStale = false;
    return true;
}

bool Locator::SetWorkspace(const AppRect& rect) {
    if (activeIterations != 0) {
        return false;
    }
    ++changeCount;
    if (tree.GetObjectCount() == 0) {
        workspace = rect;
        Build();
        return true;
    }
    // A stale extent can be too wide and cause a needless refusal. If the objects now end at 400
    // but the extent still says 1000, a workspace up to 500 is accepted only after this. The check
    // precedes TakeAll, so a refusal leaves all objects filed.
    RecomputeExtent();
    if (extent.left < rect.left || extent.bottom < rect.bottom || extent.right > rect.right ||
        extent.top > rect.top) {
        return false;
    }
    std::vector<DrawObj*> objects;
    tree.TakeAll(&objects);
    workspace = rect;
    extent = AppRect();
    Build();
    for (DrawObj* object : objects) {
        if (tree.File(object)) {
            GrowExtent(object->GetBounds());
        }
    }
    extentStale = false;
    MarkModified();
    return true;
}

// The tree is emptied before the deletions, so it holds no pointer to a deleted object. With
// deleteObjects false the objects live on and the caller needs its own pointers to them. Unlike
// Insert and Remove, this does not mark the design as modified.
bool Locator::Clear(bool deleteObjects) {
    if (activeIterations != 0) {
        return false;
    }
    ++changeCount;
    std::vector<DrawObj*> objects;
    tree.TakeAll(&objects);
    if (deleteObjects) {
        DeleteAll(objects);
        DeleteAll(sideList);
    }
    sideList.clear();
    DropSideListCaches();
    extent = AppRect();
    extentStale = false;
    return true;
}
