// The fields that most records take from a drawing object in the same way: its bounds, its
// fixed and flipped states and its highlight colour.
#pragma once

#include <cstdint>

#include "cmn/addon/KyxRecords.h"
#include "cmn/database/DrawObj.h"

// A stored state of 0, 1 or 2 (mixed) as 0, 1 or -1.
inline int32_t KyxTriState(uint8_t state) {
    return state == DrawObj::kFixedMixed ? -1 : state;
}

// Fixed or mixed as 1.
inline int32_t KyxFixedFlag(const DrawObj& object) {
    return object.GetFixed() != DrawObj::kNotFixed ? 1 : 0;
}

inline int32_t KyxHighlightOf(const DrawObj& object) {
    return object.GetHighlightColor(0);
}

inline void KyxPutBounds(KyxRecordWriter& writer, const GenRect& box) {
    writer.Bounds(box.left, box.bottom, box.right, box.top);
}
