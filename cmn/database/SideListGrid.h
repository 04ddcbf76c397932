// A uniform grid over a layer's side list (its from-to connections), each connection filed in
// every cell along it, so that a hit test meets only the connections near it and not every one
// of them. The grid holds
// positions in the list, so a query hands its candidates back in list order. It is a cache: the
// index drops it whenever the list changes, and it is made again when any connection has moved
// since (see NoteConnectionMoved).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/geometry/AppRect.h"

class DrawObj;

// Called whenever a from-to connection's ends or bounds may have changed: connections move in
// their side list without being taken out, so every side list grid made before is stale.
void NoteConnectionMoved();
// Changes at every such call: a cache made under another epoch is stale.
uint64_t ConnectionEpoch();

class SideListGrid {
public:
    // Lists shorter than this are walked whole: a grid would not pay.
    static constexpr size_t kMinEntries = 256;
    // An entry other than a straight connection whose bounds cover more cells than this is a
    // candidate of every query.
    static constexpr int64_t kMaxCellsPerEntry = 16;
    // Cells along the longer side of the list's extent.
    static constexpr int32_t kCellsAcross = 64;

    // Empty when the list is too short to index, or its positions do not fit 32 bits.
    void Build(const std::vector<DrawObj*>& list);
    void Drop();
    // Built from the list as it is now and no connection moved since.
    bool IsCurrent() const;
    // Sets the bit of every position that may pass a hit test of the rectangle: a straight
    // connection whose outline (as it was filed) comes into the rectangle's cells, any other
    // entry whose bounds touch them. The bit set must have a bit for every list position.
    void MarkCandidates(const AppRect& rect, std::vector<uint64_t>& bits) const;

    // Bytes held, for reports of memory per object.
    size_t HeldBytes() const;

private:
    int32_t CellX(int64_t x) const;
    int32_t CellY(int64_t y) const;
    bool IsWide(const DrawObj* object, const AppRect& bounds) const;
    // The cells an entry is filed in.
    template <typename Fn>
    void ForEachCellOf(const DrawObj* object, const AppRect& bounds, Fn&& fn) const;

    bool built_ = false;
    uint64_t epoch_ = 0;
    AppRect extent_;
    int64_t cellWidth_ = 1;
    int64_t cellHeight_ = 1;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    // The positions in cell c are entries_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> entries_;
    // Positions whose bounds cover too many cells.
    std::vector<uint32_t> wide_;
};
