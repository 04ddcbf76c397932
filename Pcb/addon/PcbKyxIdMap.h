// The board's objects by id, for the add-on look-ups that would otherwise walk every layer per
// call. For each id it keeps what the walk over the layers finds first: among the placed
// objects, and among the placed objects with the graphic items and pads of the components'
// current pattern graphics. Made on first use; made again once any index filed or dropped an
// object since.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DrawObj;
class Design;
class Pattern;
class PatternGraphics;

class PcbKyxIdMap {
public:
    // Null when no object has the id.
    DrawObj* Find(Design& design, int32_t id, bool searchInsideComponents);
    void Drop();
    // The entries the table holds (ids with an object).
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        int32_t id;
        // The component holding the first object of the id, -1 when that object is placed.
        int32_t owner;
        // The first placed object, and the first object at all.
        DrawObj* placed;
        DrawObj* any;
    };
    // A component whose items and pads entered the table, with the graphic they came from,
    // which must still be its current one.
    struct Owner {
        Pattern* component;
        PatternGraphics* graphic;
    };
    void Build(Design& design);
    bool IsCurrent(const Design& design) const;

    std::vector<Entry> entries_;
    std::vector<Owner> owners_;
    const Design* design_ = nullptr;
    uint64_t changeCount_ = 0;
    bool built_ = false;
};
