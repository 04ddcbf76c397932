// While a whole document is freed: the heap merges each freed block with its free neighbours at
// once, where it would otherwise hold the small ones apart and merge them all later, when they
// have long left the cache. Scopes nest; the outermost one puts the heap back as it was made.
#pragma once

namespace plat {

class BulkFreeScope {
public:
    BulkFreeScope();
    ~BulkFreeScope();
    BulkFreeScope(const BulkFreeScope&) = delete;
    BulkFreeScope& operator=(const BulkFreeScope&) = delete;
};

}  // namespace plat
