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
    // What the snap reads besides the shape: the grid's identity, steps and origin, whether
    // the route mode keeps outlines orthogonal, and the router's quarter turn.
    struct Context {
        const Ortho45Grid* grid = nullptr;
        std::vector<int32_t> steps;
        AppPoint origin;
        bool absolute = false;
        bool orthogonal = false;
        bool rotated = false;

        friend bool operator==(const Context& a, const Context& b) {
            return a.grid == b.grid && a.steps == b.steps && a.origin == b.origin &&
                   a.absolute == b.absolute && a.orthogonal == b.orthogonal &&
                   a.rotated == b.rotated;
        }
    };

    // The kept outlines are those of the context; another one forgets them all. False when
    // the context cannot be told apart from another (no grid the cache knows how to read).
    bool Use(const Context& context);
    // The router vertices kept for the object's grown shape; null when none are kept, the
    // shape differs from the one they were made of, or the shape is of a kind not kept.
    // Making them takes no serial number, so using them leaves the numbers of later objects
    // as they were.
    const std::vector<AppPoint>* Find(int32_t serial, const Shape& grown) const;
    // Keeps the vertices made of the grown shape (nothing for a kind not kept).
    void Keep(int32_t serial, const Shape& grown, const std::vector<AppPoint>& vertices);
    // The object changed: its entry goes.
    void Forget(int32_t serial);
    void Clear();
    size_t Size() const { return entries.size(); }

    // The one cache of the process: every router's windows lie on the current board.
    static SnappedOutlines& Shared();

private:
    struct Entry {
        // The grown shape's kind and numbers, as far as the snap reads them.
        std::vector<int32_t> shape;
        std::vector<AppPoint> vertices;
    };
    // The grown shape's kind and numbers into out; false for a kind not kept.
    static bool Describe(const Shape& grown, std::vector<int32_t>& out);

    // A board holds about 10^5 objects; past this many entries the cache starts over.
    static constexpr size_t kMaxEntries = size_t{1} << 18;

    bool hasContext = false;
    Context current;
    std::unordered_map<int32_t, Entry> entries;
    // The description of the last shape asked for, kept to spare an allocation per call.
    mutable std::vector<int32_t> scratch;
};
