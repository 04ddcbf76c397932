// Location iterator: walks the cells of a spatial index that a rectangle covers, then its
// side list.
#define ZASSERT_SOURCE "cmn/LocIter"
#include "cmn/database/LocIter.h"

#include <algorithm>

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"

namespace {
// How far ahead of the walk objects are fetched.
constexpr int32_t kLookAhead = 2;
// Candidates of a side list lie far apart in the list and in memory: their objects are
// fetched this many at a time, so that the fetches overlap, and the next batch once the walk is
// half way through the last.
constexpr int32_t kCandidateBatch = 16;

// Connection lines are read over their whole length (their ends lie at the far end): every
// cache line one covers is fetched.
void FetchConnection(const DrawObj* object) {
    if (object == nullptr) {
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(object);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + sizeof(Line) / 2);
    __builtin_prefetch(bytes + sizeof(Line) - 1);
}

}  // namespace

LocIter::LocIter(Locator* locator) : locator(locator) {
    ZASSERT(locator != nullptr);
}

LocIter::~LocIter() {
    ZASSERT(locator != nullptr);
    Reset();
}

void LocIter::Reset() {
    if (mode != kIdle && locator != nullptr) {
        locator->LowerActiveIterations();
    }
    cell = nullptr;
    cellPosition = -1;
    sidePosition = -1;
    mode = kIdle;
    inSideList = false;
    sideCandidatesOnly = false;
    if (kindFilterActive) {
        std::fill(std::begin(kindTable), std::end(kindTable), uint8_t{0});
    }
    kindFilterActive = false;
}

DrawObj* LocIter::Start(const AppRect& query, const int32_t* kinds, int32_t newMode) {
    if (locator == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const AppRect& ws = locator->GetWorkspace();
    const AppRect clipped = locator->ClipToWorkspace(query);

    Reset();
    if (newMode < kHitTest || newMode > kTouching) {
        ZASSERT_FAILED();
        return nullptr;
    }
    mode = newMode;
    // With a kind list, the grids are walked only when they hold an object of a listed kind.
    bool gridsMayPass = true;
    if (kinds != nullptr) {
        const FTree& tree = locator->GetTree();
        bool listedHeld = false;
        for (const int32_t* k = kinds; *k != 0; ++k) {
            if (*k > 0 && *k < kKindTableSize) {
                kindTable[*k] = 1;
                listedHeld = listedHeld || tree.MayHoldKind(*k);
            }
            kindFilterActive = true;
        }
        gridsMayPass = !kindFilterActive || listedHeld;
    }
    locator->RaiseActiveIterations();

    switch (mode) {
        case kOutside:
            rectA = ws;
            rectB = clipped;
            break;
        case kAll:
            locator->RecomputeExtent();
            rectA = locator->GetExtent();
            break;
        default:
            rectA = clipped;
            break;
    }
    cellRect = rectA;
    cursor = CellCursor{};
    cursor.heldSlot = 0;
    for (RowRange& r : rowRanges) {
        r = RowRange{};
    }
    if (gridsMayPass && locator->GetTree().GetObjectCount() > 0 && Locator::BoxesTouch(rectA, ws) &&
        NextCell()) {
        cellPosition = -1;
    } else {
        cell = nullptr;
    }
    return Next();
}

DrawObj* LocIter::StartHitTest(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, kHitTest);
}

DrawObj* LocIter::StartAtPoint(const AppPoint& p, const int32_t* kinds) {
    return Start(AppRect(AppRect::kCorners, p.x, p.y, p.x, p.y), kinds, kHitTest);
}

DrawObj* LocIter::StartInside(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, kInside);
}

DrawObj* LocIter::StartOutside(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, kOutside);
}

DrawObj* LocIter::StartAll(const int32_t* kinds) {
    if (locator == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return Start(locator->GetWorkspace(), kinds, kAll);
}

DrawObj* LocIter::StartTouching(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, kTouching);
}

inline bool LocIter::PassesKind(int32_t kind) const {
    return !kindFilterActive || (kind > 0 && kind < kKindTableSize && kindTable[kind] != 0);
}

bool LocIter::Passes(const DrawObj* object) const {
    const AppRect& b = object->GetBounds();
    switch (mode) {
        case kHitTest:
            return object->HitTestRect(rectA);
        case kInside:
            return b.left > rectA.left && b.right < rectA.right && b.bottom > rectA.bottom &&
                   b.top < rectA.top;
        case kOutside:
            return !Locator::BoxesTouch(b, rectB);
        case kAll:
            return true;
        case kTouching:
            return Locator::BoxesTouch(b, rectA);
        default:
            return false;
    }
}

bool LocIter::NextCell() {
    const FTree& tree = locator->GetTree();
    const std::vector<uint16_t>& held = tree.GetHeldPairs();
    const int32_t ny = tree.GetYLevelCount();
    const auto heldCount = static_cast<int32_t>(held.size());
    while (cursor.heldSlot >= 0 && cursor.heldSlot < heldCount) {
        const uint16_t pairIndex = held[static_cast<size_t>(cursor.heldSlot)];
        const FTreeLevelPair& pair = tree.GetPairAt(pairIndex);
        bool usable = !pair.rows.empty();
        if (usable && cursor.firstColumn < 0) {
            cursor.yLevel = pairIndex % ny;
            RowRange& rows = rowRanges[cursor.yLevel];
            if (!rows.valid) {
                rows.valid = true;
                rows.empty =
                    !pair.y.CellRange(cellRect.bottom, cellRect.top, &rows.first, &rows.last);
            }
            int32_t firstColumn = -1;
            int32_t lastColumn = -1;
            usable = !rows.empty &&
                     pair.x.CellRange(cellRect.left, cellRect.right, &firstColumn, &lastColumn);
            if (usable) {
                cursor.firstColumn = firstColumn;
                cursor.lastColumn = lastColumn;
                cursor.firstRow = rows.first;
                cursor.lastRow = rows.last;
                cursor.column =
                    static_cast<int32_t>(pair.LowerBound(firstColumn) - pair.rows.data());
                cursor.row = -1;
            }
        }
        if (usable) {
            // Column and row here are positions in the grid's occupied columns and in the
            // column's occupied cells; each is walked in ascending cell order.
            const auto columns = static_cast<int32_t>(pair.rows.size());
            while (cursor.column < columns) {
                const FTreeRow& row = pair.rows[static_cast<size_t>(cursor.column)];
                if (row.xCell > cursor.lastColumn) {
                    break;
                }
                if (cursor.row < 0) {
                    cursor.row =
                        static_cast<int32_t>(row.LowerBound(cursor.firstRow) - row.cells.data());
                }
                if (cursor.row < static_cast<int32_t>(row.cells.size())) {
                    const FTreeCell& entry = row.cells[static_cast<size_t>(cursor.row)];
                    if (entry.yCell <= cursor.lastRow) {
                        ++cursor.row;
                        cell = &entry;
                        return true;
                    }
                }
                ++cursor.column;
                cursor.row = -1;
            }
        }
        // This grid is done: on to the next one that holds objects, in level order.
        cursor.firstColumn = cursor.lastColumn = cursor.firstRow = cursor.lastRow = -1;
        cursor.column = cursor.row = -1;
        ++cursor.heldSlot;
    }
    cursor = CellCursor{};
    cell = nullptr;
    return false;
}

FTreeCellRef LocIter::CurrentCellRef() const {
    const FTree& tree = locator->GetTree();
    const uint16_t pairIndex = tree.GetHeldPairs()[static_cast<size_t>(cursor.heldSlot)];
    const FTreeLevelPair& pair = tree.GetPairAt(pairIndex);
    const FTreeRow& row = pair.rows[static_cast<size_t>(cursor.column)];
    const int32_t ny = tree.GetYLevelCount();
    return FTreeCellRef{pairIndex / ny, pairIndex % ny, row.xCell,
                        row.cells[static_cast<size_t>(cursor.row - 1)].yCell};
}

DrawObj* LocIter::Next() {
    if (mode == kIdle || locator == nullptr) {
        return nullptr;
    }
    if (!inSideList) {
        while (cell != nullptr) {
            // Where the cell keeps its objects and their kinds, looked up once per cell.
            DrawObj* const* const objects = cell->begin();
            const int16_t* const kinds = cell->Kinds();
            const int32_t size = static_cast<int32_t>(cell->size());
            while (++cellPosition < size) {
                const auto at = static_cast<size_t>(cellPosition);
#ifndef NDEBUG
                // Every object lies in the cell its bounds select: one whose bounds changed
                // while filed can be missed by walks and cannot be taken out.
                if (const DrawObj* filed = objects[at]; filed != nullptr) {
                    const FTreeCellRef here = CurrentCellRef();
                    const FTreeCellRef now = locator->GetTree().FindCell(filed->GetBounds());
                    ZASSERT(now.xLevel == here.xLevel && now.yLevel == here.yLevel &&
                            now.xCell == here.xCell && now.yCell == here.yCell);
                }
#endif
                // Objects of kinds not asked for are passed over on the cell's own kind codes.
                if (!PassesKind(kinds[at])) {
                    continue;
                }
                // The walk's caller reads each object it is handed: the one after the next is
                // brought into the cache meanwhile.
                if (cellPosition + kLookAhead < size) {
                    __builtin_prefetch(objects[at + kLookAhead]);
                }
                DrawObj* object = objects[at];
                if (object == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                // A walk of the whole extent takes every object: no rectangle test is called.
                if (mode == kAll || Passes(object)) {
                    return object;
                }
            }
            cellPosition = -1;
            if (!NextCell()) {
                break;
            }
        }
        inSideList = true;
        sidePosition = -1;
        StartSideList();
    }
    return NextInSideList();
}

void LocIter::StartSideList() {
    sideCandidatesOnly = false;
    if (sideListLeftOut || (kindFilterActive && kindTable[6] == 0)) {
        return;
    }
    // The grid answers hit tests (what a redraw asks) and the stepped bounds touching walks
    // (what a design view drawn asks); an unnormalised rectangle is left to the full walk.
    const size_t n = locator->GetSideList().size();
    if ((mode != kHitTest && mode != kTouching) || n < SideListGrid::kMinEntries ||
        rectA.left > rectA.right || rectA.bottom > rectA.top) {
        return;
    }
    sideCandidates.assign((n + 63) / 64, 0);
    if (mode == kHitTest) {
        locator->GetSideListGrid().MarkCandidates(rectA, sideCandidates);
    } else {
        locator->GetSideListBounds().MarkTouching(rectA, sideCandidates);
    }
    sideCandidatesOnly = true;
    sideFetchedPosition = -1;
    sideBatchMark = -1;
}

void LocIter::FetchCandidatesAhead() {
    if (sidePosition < sideBatchMark) {
        return;
    }
    const std::vector<DrawObj*>& side = locator->GetSideList();
    const auto size = static_cast<int32_t>(side.size());
    sideBatchMark = size;
    for (int32_t i = 0; i < kCandidateBatch; ++i) {
        sideFetchedPosition = NextSidePosition(sideFetchedPosition);
        if (sideFetchedPosition >= size) {
            break;
        }
        FetchConnection(side[static_cast<size_t>(sideFetchedPosition)]);
        if (i == kCandidateBatch / 2) {
            sideBatchMark = sideFetchedPosition;
        }
    }
}

int32_t LocIter::NextSidePosition(int32_t after) const {
    if (!sideCandidatesOnly) {
        return after + 1;
    }
    const size_t total = locator->GetSideList().size();
    size_t p = static_cast<size_t>(after + 1);
    while (p < total) {
        const size_t word = p >> 6;
        const uint64_t bits = sideCandidates[word] >> (p & 63);
        if (bits != 0) {
            return static_cast<int32_t>(p + static_cast<size_t>(__builtin_ctzll(bits)));
        }
        p = (word + 1) << 6;
    }
    return static_cast<int32_t>(total);
}

DrawObj* LocIter::NextInSideList() {
    const bool visit = !sideListLeftOut && (!kindFilterActive || kindTable[6] != 0);
    if (visit) {
        const std::vector<DrawObj*>& side = locator->GetSideList();
        const auto size = static_cast<int32_t>(side.size());
        while ((sidePosition = NextSidePosition(sidePosition)) < size) {
            if (sideCandidatesOnly) {
                FetchCandidatesAhead();
            } else if (sidePosition + kLookAhead < size) {
                __builtin_prefetch(side[static_cast<size_t>(sidePosition + kLookAhead)]);
            }
            DrawObj* object = side[static_cast<size_t>(sidePosition)];
            if (object == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            if (mode == kAll || Passes(object)) {
                return object;
            }
        }
    }
    Reset();
    return nullptr;
}
