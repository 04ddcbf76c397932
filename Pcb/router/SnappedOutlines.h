// The obstacles' outlines as the decomposition sweeps them, kept from one window to the next:
// snapping a grown outline to the grid costs more than the rest of an obstacle's edges, and
// neighbouring windows share most of their obstacles. An entry remembers everything the snap
// read (the grown shape's own numbers, the grid, the route mode and the quarter turn) and is
// used only while all of it is the same: a changed obstacle, layer or clearance gives another
// grown shape and is snapped afresh.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class Ortho45Grid;
class Shape;

class SnappedOutlines {
public:
    // What the snap reads besides the shape: the grid's identity, steps and origin, and
    // whether the route mode keeps outlines orthogonal.
    struct Context {
        const Ortho45Grid* grid = nullptr;
        std::vector<int32_t> steps;
        AppPoint origin;
        bool absolute = false;
        bool orthogonal = false;

        friend bool operator==(const Context& a, const Context& b) {
            return a.grid == b.grid && a.steps == b.steps && a.origin == b.origin &&
                   a.absolute == b.absolute && a.orthogonal == b.orthogonal;
        }
    };

    // The kept outlines are those of the context; another one forgets them all. The router's
    // quarter turn picks one of two sets of them, both kept: windows of either turn follow
    // each other. False when the context cannot be told apart from another (no grid the
    // cache knows how to read).
    bool Use(const Context& context, bool rotated);
    // The router vertices kept for the object's grown shape into vertices (emptied first);
    // false when none are kept, the shape differs from the one they were made of, or the
    // shape is of a kind not kept. Making them takes no serial number, so using them leaves
    // the numbers of later objects as they were.
    bool Find(int32_t serial, const Shape& grown, std::vector<AppPoint>& vertices) const;
    // Keeps the vertices made of the grown shape (nothing for a kind not kept).
    void Keep(int32_t serial, const Shape& grown, const std::vector<AppPoint>& vertices);
    // The object changed: its entries go.
    void Forget(int32_t serial);
    void Clear();
    size_t Size() const { return slots.size(); }

    // The one cache of the process: every router's windows lie on the current board.
    static SnappedOutlines& Shared();

private:
    // Where an entry lies in the store: the grown shape's description (its kind and numbers,
    // as far as the snap reads them), then the vertices' coordinates, x and y in turn.
    struct Slot {
        size_t at = 0;
        uint32_t described = 0;
        uint32_t vertices = 0;
    };
    // The grown shape's kind and numbers into out; false for a kind not kept.
    static bool Describe(const Shape& grown, std::vector<int32_t>& out);

    // A board holds about 10^5 objects of some two dozen numbers each; past this many numbers
    // (a replaced entry's old ones included) the cache starts over.
    static constexpr size_t kMaxStored = size_t{1} << 22;

    // An entry's key: the object's serial number and the turn.
    int64_t KeyOf(int32_t serial) const { return int64_t{serial} * 2 + (turned ? 1 : 0); }

    bool hasContext = false;
    Context current;
    bool turned = false;
    // Every entry's numbers one after another, in one block: a window looks up a few hundred
    // of them, mostly not in the processor's caches.
    std::vector<int32_t> store;
    std::unordered_map<int64_t, Slot> slots;
    // The description of the last shape asked for, kept to spare an allocation per call.
    mutable std::vector<int32_t> scratch;
};
