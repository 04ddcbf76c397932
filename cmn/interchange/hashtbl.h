// The chained hash table of the importers, over any item type: a fixed number of buckets
// made at the first insertion, keys hashed as the set managers hash names (HashTable::
// HashName), items with equal keys kept side by side (a lookup answers the first). The table
// never owns its items.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "cmn/database/SetMgr.h"
#include "gen/Assert.h"

// KeyOf(const Item&) answers the item's key text.
template <class Item, class KeyOf>
class HashTableOf {
public:
    // Keys compare on at most this many characters.
    static constexpr size_t kKeyCompareLength = 999;

    explicit HashTableOf(int32_t bucketCount) : bucketCount_(bucketCount > 0 ? bucketCount : 1) {}
    HashTableOf(const HashTableOf&) = delete;
    HashTableOf& operator=(const HashTableOf&) = delete;

    int32_t BucketCount() const { return bucketCount_; }
    // |hash| modulo the bucket count, the absolute value taken as an unsigned number.
    int32_t BucketOf(const char* key) const {
        const int32_t h = HashTable::HashName(key);
        const uint32_t magnitude =
            h < 0 ? 0u - static_cast<uint32_t>(h) : static_cast<uint32_t>(h);
        return static_cast<int32_t>(magnitude % static_cast<uint32_t>(bucketCount_));
    }

    bool Insert(Item* item) {
        if (item == nullptr || lockCount_ != 0) {
            ZASSERT_FAILED();
            return false;
        }
        if (buckets_ == nullptr) {
            buckets_.reset(new (std::nothrow) std::vector<Item*>[static_cast<size_t>(bucketCount_)]);
            if (buckets_ == nullptr) {
                return false;
            }
        }
        buckets_[static_cast<size_t>(BucketOf(KeyOf()(*item)))].push_back(item);
        return true;
    }

    // The first item whose key equals the text exactly; null without buckets.
    Item* Find(const char* key) const {
        if (buckets_ == nullptr || key == nullptr) {
            return nullptr;
        }
        for (Item* item : buckets_[static_cast<size_t>(BucketOf(key))]) {
            if (std::strncmp(KeyOf()(*item), key, kKeyCompareLength) == 0) {
                return item;
            }
        }
        return nullptr;
    }

    bool Remove(Item* item) {
        if (lockCount_ != 0 || item == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (buckets_ == nullptr) {
            return false;
        }
        std::vector<Item*>& bucket = buckets_[static_cast<size_t>(BucketOf(KeyOf()(*item)))];
        for (auto it = bucket.begin(); it != bucket.end(); ++it) {
            if (*it == item) {
                bucket.erase(it);
                return true;
            }
        }
        return false;
    }

    // The last item of the first bucket that holds one, taken out; null when empty.
    Item* TakeAny() {
        if (lockCount_ != 0) {
            ZASSERT_FAILED();
            return nullptr;
        }
        if (buckets_ == nullptr) {
            return nullptr;
        }
        for (int32_t i = 0; i < bucketCount_; ++i) {
            std::vector<Item*>& bucket = buckets_[static_cast<size_t>(i)];
            if (!bucket.empty()) {
                Item* item = bucket.back();
                bucket.pop_back();
                return item;
            }
        }
        return nullptr;
    }

    // Forgets every item without deleting any, and the buckets with them.
    void Clear() { buckets_.reset(); }

    int32_t Count() const {
        if (buckets_ == nullptr) {
            return 0;
        }
        size_t count = 0;
        for (int32_t i = 0; i < bucketCount_; ++i) {
            count += buckets_[static_cast<size_t>(i)].size();
        }
        return static_cast<int32_t>(count);
    }
    bool HasBuckets() const { return buckets_ != nullptr; }

    // Visits the buckets in order and each bucket's items from first to last; the table is
    // locked against changes meanwhile.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        if (buckets_ == nullptr) {
            return;
        }
        ++lockCount_;
        for (int32_t i = 0; i < bucketCount_; ++i) {
            for (Item* item : buckets_[static_cast<size_t>(i)]) {
                fn(item);
            }
        }
        --lockCount_;
    }

private:
    int32_t bucketCount_;
    std::unique_ptr<std::vector<Item*>[]> buckets_;
    mutable int32_t lockCount_ = 0;
};
