#include "platform/system/BulkFreeScope.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Documents are closed on the program's one thread.
int openBulkFreeScopes = 0;

#if defined(__GLIBC__)
// The largest block the heap keeps aside unmerged, as glibc sets it by default.
constexpr int kDefaultFastBlockLimit = 64 * static_cast<int>(sizeof(size_t)) / 4;

void SetFastBlockLimit(int bytes) {
    mallopt(M_MXFAST, bytes);
}
#else
void SetFastBlockLimit(int) {}
constexpr int kDefaultFastBlockLimit = 0;
#endif

}  // namespace

namespace plat {

BulkFreeScope::BulkFreeScope() {
    if (openBulkFreeScopes++ == 0) {
        SetFastBlockLimit(0);
    }
}

BulkFreeScope::~BulkFreeScope() {
    if (--openBulkFreeScopes == 0) {
        SetFastBlockLimit(kDefaultFastBlockLimit);
    }
}

}  // namespace plat
