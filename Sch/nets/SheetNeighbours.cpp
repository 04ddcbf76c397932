// A fine grid over the connection objects of a sheet's index, answering touching queries in the
// index's walk order.
#include "Sch/nets/SheetNeighbours.h"

#include <algorithm>
#include <tuple>

#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"

// Inside a namespace of their own: the unity build compiles this file with others.
namespace {
namespace sheetgrid {

// 300 mil, the index's finest cell: a symbol with its pins spans one to three cells, a wire
// between neighbours one or two; finer cells cost more to fill and to visit than they save.
constexpr int64_t kCellSize = Locator::kCellSize;
// An object over more cells than this is looked at by every query instead.
constexpr int64_t kMaxCellsPerObject = 64;
// A query over more cells than this is left to the index.
constexpr int64_t kMaxCellsPerQuery = 256;
// Once the index has answered this many queries per this many of its objects since the copy
// went out of date, the copy is made again: making it costs about as much as that many walks.
constexpr int64_t kObjectsPerStaleWalk = 16;

int64_t CellOf(int32_t v) {
    const int64_t x = v;
    return x >= 0 ? x / kCellSize : -((-x + kCellSize - 1) / kCellSize);
}

uint64_t CellKey(int64_t column, int64_t row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) |
           static_cast<uint32_t>(row);
}

struct CellSpan {
    int64_t firstColumn;
    int64_t lastColumn;
    int64_t firstRow;
    int64_t lastRow;
    int64_t Count() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
};

// The cells under a rectangle; an upside-down one covers the span between its sides.
CellSpan SpanOf(const AppRect& r) {
    return CellSpan{CellOf(std::min(r.left, r.right)), CellOf(std::max(r.left, r.right)),
                    CellOf(std::min(r.bottom, r.top)), CellOf(std::max(r.bottom, r.top))};
}

// A free slot of the cell table.
constexpr uint64_t kNoCell = ~uint64_t{0};

// Both halves of the key reach the low bits the table uses.
size_t SlotOf(uint64_t key, size_t mask) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask;
}

}  // namespace sheetgrid
}  // namespace

bool SheetNeighbours::WalkPlace::operator<(const WalkPlace& other) const {
    return std::tie(pair, xCell, yCell, sequence) <
           std::tie(other.pair, other.xCell, other.yCell, other.sequence);
}

uint64_t SheetNeighbours::KindBit(int32_t kind) {
    switch (kind) {
        case ObjKind::kWire:
        case ObjKind::kJunction:
        case ObjKind::kSymbol:
        case ObjKind::kPort:
        case ObjKind::kBusEntry:
            return uint64_t{1} << kind;
        default:
            return 0;
    }
}

bool SheetNeighbours::IsCurrent(const Locator* index) const {
    return synced && locator == index && syncedCount == Locator::ChangeCount();
}

bool SheetNeighbours::MakeCurrent(Locator* index) {
    if (IsCurrent(index)) {
        return true;
    }
    if (locator != index) {
        Clear();
        locator = index;
        walksSinceStale = 0;
    }
    synced = false;
    ++walksSinceStale;
    if (walksSinceStale * sheetgrid::kObjectsPerStaleWalk < index->GetObjectCount()) {
        return false;
    }
    Rebuild(index);
    return true;
}

void SheetNeighbours::Clear() {
    entries.clear();
    links.clear();
    cellKeys.clear();
    cellHeads.clear();
    cellCount = 0;
    spread.clear();
}

void SheetNeighbours::Forget() {
    locator = nullptr;
    synced = false;
    walksSinceStale = 0;
    entries = {};
    links = {};
    cellKeys = {};
    cellHeads = {};
    cellCount = 0;
    spread = {};
    found = {};
}

SheetNeighbours& SheetNeighbours::ForFiling() {
    static SheetNeighbours neighbours;
    return neighbours;
}

void SheetNeighbours::Rebuild(Locator* index) {
    Clear();
    nextSequence = 0;
    // Grids, columns, rows and cells in the walk's order: the sequence alone orders a cell.
    const FTree& tree = index->GetTree();
    for (const uint16_t pair : tree.GetHeldPairs()) {
        for (const FTreeRow& row : tree.GetPairAt(pair).rows) {
            for (const FTreeCell& cell : row.cells) {
                for (size_t i = 0; i < cell.size(); ++i) {
                    const WalkPlace place{pair, row.xCell, cell.yCell, nextSequence++};
                    if (KindBit(cell.KindAt(i)) != 0) {
                        Add(cell[i], place, cell.KindAt(i));
                    }
                }
            }
        }
    }
    locator = index;
    synced = true;
    syncedCount = Locator::ChangeCount();
    walksSinceStale = 0;
}

int32_t SheetNeighbours::HeadOf(uint64_t key) const {
    if (cellKeys.empty()) {
        return -1;
    }
    const size_t mask = cellKeys.size() - 1;
    for (size_t slot = sheetgrid::SlotOf(key, mask);; slot = (slot + 1) & mask) {
        if (cellKeys[slot] == key) {
            return cellHeads[slot];
        }
        if (cellKeys[slot] == sheetgrid::kNoCell) {
            return -1;
        }
    }
}

int32_t& SheetNeighbours::HeadSlot(uint64_t key) {
    if ((cellCount + 1) * 2 > cellKeys.size()) {
        GrowTable();
    }
    const size_t mask = cellKeys.size() - 1;
    size_t slot = sheetgrid::SlotOf(key, mask);
    while (cellKeys[slot] != key && cellKeys[slot] != sheetgrid::kNoCell) {
        slot = (slot + 1) & mask;
    }
    if (cellKeys[slot] == sheetgrid::kNoCell) {
        cellKeys[slot] = key;
        cellHeads[slot] = -1;
        ++cellCount;
    }
    return cellHeads[slot];
}

void SheetNeighbours::GrowTable() {
    std::vector<uint64_t> oldKeys(std::max<size_t>(cellKeys.size() * 2, 1024), sheetgrid::kNoCell);
    std::vector<int32_t> oldHeads(oldKeys.size(), -1);
    oldKeys.swap(cellKeys);
    oldHeads.swap(cellHeads);
    const size_t mask = cellKeys.size() - 1;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] == sheetgrid::kNoCell) {
            continue;
        }
        size_t slot = sheetgrid::SlotOf(oldKeys[i], mask);
        while (cellKeys[slot] != sheetgrid::kNoCell) {
            slot = (slot + 1) & mask;
        }
        cellKeys[slot] = oldKeys[i];
        cellHeads[slot] = oldHeads[i];
    }
}

void SheetNeighbours::Add(DrawObj* object, const WalkPlace& place, int32_t kind) {
    const auto at = static_cast<uint32_t>(entries.size());
    entries.push_back(Entry{object, place, kind, 0});
    const sheetgrid::CellSpan span = sheetgrid::SpanOf(object->GetBounds());
    if (span.Count() > sheetgrid::kMaxCellsPerObject) {
        spread.push_back(at);
        return;
    }
    for (int64_t c = span.firstColumn; c <= span.lastColumn; ++c) {
        for (int64_t r = span.firstRow; r <= span.lastRow; ++r) {
            int32_t& head = HeadSlot(sheetgrid::CellKey(c, r));
            links.push_back(Link{at, head});
            head = static_cast<int32_t>(links.size() - 1);
        }
    }
}

void SheetNeighbours::NoteInserted(Locator* index, DrawObj* object, uint64_t countBefore) {
    if (!synced || locator != index || syncedCount != countBefore ||
        Locator::ChangeCount() != countBefore + 1) {
        synced = false;
        return;
    }
    syncedCount = countBefore + 1;
    const int32_t kind = object->GetKind();
    if (KindBit(kind) == 0) {
        return;
    }
    // The index appends the object to the cell its bounds select: after all that cell holds.
    const FTree& tree = index->GetTree();
    const FTreeCellRef ref = tree.FindCell(object->GetBounds());
    if (!ref.IsValid()) {
        synced = false;
        return;
    }
    const auto pair = static_cast<uint32_t>(ref.xLevel * tree.GetYLevelCount() + ref.yLevel);
    Add(object, WalkPlace{pair, ref.xCell, ref.yCell, nextSequence++}, kind);
}

void SheetNeighbours::Gather(uint32_t at, uint64_t kinds, const AppRect& query) {
    Entry& e = entries[at];
    if (e.stamp == stamp) {
        return;
    }
    e.stamp = stamp;
    if ((kinds & (uint64_t{1} << e.kind)) != 0 &&
        Locator::BoxesTouch(e.object->GetBounds(), query)) {
        found.push_back(at);
    }
}

bool SheetNeighbours::Collect(Locator* index, const AppRect& box, const int32_t* kinds,
                              std::vector<DrawObj*>& out) {
    if (index == nullptr || kinds == nullptr || kinds[0] == 0) {
        return false;
    }
    uint64_t wanted = 0;
    for (const int32_t* k = kinds; *k != 0; ++k) {
        const uint64_t bit = KindBit(*k);
        if (bit == 0) {
            return false;
        }
        wanted |= bit;
    }
    // The walk's query: the box clipped to the workspace.
    const AppRect query = index->ClipToWorkspace(box);
    if (query.left > query.right || query.bottom > query.top) {
        return false;
    }
    const sheetgrid::CellSpan span = sheetgrid::SpanOf(query);
    if (span.Count() > sheetgrid::kMaxCellsPerQuery || !MakeCurrent(index)) {
        return false;
    }
    if (++stamp == 0) {
        for (Entry& e : entries) {
            e.stamp = 0;
        }
        stamp = 1;
    }
    found.clear();
    for (int64_t c = span.firstColumn; c <= span.lastColumn; ++c) {
        for (int64_t r = span.firstRow; r <= span.lastRow; ++r) {
            for (int32_t l = HeadOf(sheetgrid::CellKey(c, r)); l >= 0;
                 l = links[static_cast<size_t>(l)].next) {
                Gather(links[static_cast<size_t>(l)].entry, wanted, query);
            }
        }
    }
    for (const uint32_t at : spread) {
        Gather(at, wanted, query);
    }
    std::sort(found.begin(), found.end(),
              [this](uint32_t a, uint32_t b) { return entries[a].place < entries[b].place; });
    out.reserve(out.size() + found.size());
    for (const uint32_t at : found) {
        out.push_back(entries[at].object);
    }
    return true;
}
