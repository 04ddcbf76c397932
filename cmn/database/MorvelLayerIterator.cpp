// Iterator over a layer manager's list of layers.
#define ZASSERT_SOURCE "cmn/MorvelLayerIterator"
#include "cmn/database/MorvelLayerIterator.h"

#include "gen/Assert.h"

bool MorvelLayerIterator::First(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (Count() == 0) {
        return false;
    }
    cursor = 0;
    *out = (*layers)[0];
    return true;
}

bool MorvelLayerIterator::Next(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (cursor < -1 || cursor + 1 >= Count()) {
        return false;
    }
    ++cursor;
    *out = (*layers)[static_cast<size_t>(cursor)];
    return true;
}

bool MorvelLayerIterator::Prev(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (cursor <= 0 || cursor - 1 >= Count()) {
        return false;
    }
    --cursor;
    *out = (*layers)[static_cast<size_t>(cursor)];
    return true;
}

bool MorvelLayerIterator::Last(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (Count() == 0) {
        return false;
    }
    cursor = Count() - 1;
    *out = (*layers)[static_cast<size_t>(cursor)];
    return true;
}

bool MorvelLayerIterator::Current(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (cursor < 0 || cursor >= Count()) {
        return false;
    }
    *out = (*layers)[static_cast<size_t>(cursor)];
    return true;
}
