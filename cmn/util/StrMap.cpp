// One key-value entry of the text-format import's string map.
#include "cmn/util/StrMap.h"

#include <algorithm>
#include <cstring>

#include "gen/Assert.h"

namespace {

// The caller owns the array and releases it with delete[]. The terminator is copied along with the
// text.
char* CopyText(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

int32_t CopyOut(const char* text, char* buffer, int32_t length) {
    if (buffer == nullptr || length <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t available = text != nullptr ? std::strlen(text) : 0;
    // length is at least 1 here, so the subtraction cannot go below zero before the unsigned cast.
    // "RED" with length 3 gives "RE" and answers 2; length 1 leaves room for the terminator alone.
    const size_t copied = std::min(available, static_cast<size_t>(length - 1));
    if (copied > 0) {
        std::memcpy(buffer, text, copied);
    }
    buffer[copied] = '\0';
    return static_cast<int32_t>(copied);
}

}  // namespace

StrMap::~StrMap() {
    delete[] key;
    delete[] value;
}

int32_t StrMap::GetKey(char* buffer, int32_t length) const {
    return CopyOut(key, buffer, length);
}

void StrMap::SetKey(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Copied before the old key is freed, so the entry keeps its old key if the allocation throws.
    char* copy = CopyText(text);
    delete[] key;
    key = copy;
}

int32_t StrMap::GetValue(char* buffer, int32_t length) const {
    return CopyOut(value, buffer, length);
}

void StrMap::SetValue(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char* copy = CopyText(text);
    delete[] value;
    value = copy;
}
