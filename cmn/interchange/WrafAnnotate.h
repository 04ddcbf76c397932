// The free graphics of a schematic sheet: arcs, circles, curves, dimensions, fills, filled
// rectangles, lines, polygons, vertices, rectangles and texts, in reading order. The older
// database import fills it from the database; the interchange text form reads it here.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/interchange/WrafObj1.h"

class Wraf_ANNOTATE : public Wraf_Obj {
public:
    static constexpr int32_t kCapacityStep = 100;

    explicit Wraf_ANNOTATE(int32_t keywordId = WrafKeyword::ANNOTATE) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_ANNOTATE&) const = default;

    // The tokenizer's line when the last read ended.
    int32_t line = 0;
    // Owned items in reading order; items.capacity() grows in steps of kCapacityStep.
    std::vector<WrafChild<Wraf_Obj>> items;

protected:
    bool ReadFields(FileTok& tok) override;

private:
    bool ReadItems(FileTok& tok);
};
