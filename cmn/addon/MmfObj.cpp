// The endpoint base.
#define ZASSERT_SOURCE "cmn/MmfObj"
#include "cmn/addon/MmfObj.h"
#include "gen/Assert.h"

#include <algorithm>
#include <cstring>


// Copies the name, cut to size - 1 characters and zero-terminated: "abcdef" with size 4 gives
// "abc" and returns 3; an unset name gives "" and 0.
int32_t MmfObj::GetName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t length =
        name_ ? std::min(name_->size(), static_cast<size_t>(size - 1)) : size_t{0};
    if (length > 0) {
        std::memcpy(buffer, name_->data(), length);
    }
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}
