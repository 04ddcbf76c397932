// Iterator over a MorvelArray.
#include "cmn/util/MorvelIterArray.h"

#define ZASSERT_SOURCE "cmn/IterArry"
#include "gen/Assert.h"

namespace {
int32_t CountOf(const MorvelArray* array) {
    // A null array counts as empty, which is what keeps every step of the iterator off the null
    // pointer.
    return array != nullptr ? array->GetCount() : 0;
}
}  // namespace

bool MorvelIterArray::First(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (CountOf(array) == 0) {
        return false;
    }
    cursor = 0;
    return array->GetAt(cursor, out);
}

bool MorvelIterArray::Next(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The count is read again at each step, so entries added or removed meanwhile are honoured. A
    // fresh cursor stands at 0, not before the first entry, so a forward walk must open with
    // First; Next alone would begin at index 1.
    if (cursor < -1 || cursor + 1 >= CountOf(array)) {
        return false;
    }
    ++cursor;
    return array->GetAt(cursor, out);
}

bool MorvelIterArray::Prev(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // With the array cut to 3 entries, a cursor at 3 still steps back to index 2, while a cursor
    // at 5 is refused and stays.
    if (cursor <= 0 || cursor - 1 >= CountOf(array)) {
        return false;
    }
    --cursor;
    return array->GetAt(cursor, out);
}

bool MorvelIterArray::Last(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t count = CountOf(array);
    if (count == 0) {
        return false;
    }
    cursor = count - 1;
    return array->GetAt(cursor, out);
}

bool MorvelIterArray::Current(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (CountOf(array) == 0) {
        return false;
    }
    return array->GetAt(cursor, out);
}
