// The generic hash map: a fixed number of buckets chosen by the key's own hash, entries kept
// in insertion order inside each bucket, equal keys allowed (a lookup finds the earliest).
#pragma once

#include <cstdint>
#include <utility>

#include "gen/GenStr.h"
#include "gen/tvector.h"

// K needs Hash(bucketCount) and Compare(other); both must agree on what is equal.
template <class K, class V>
class TMap {
public:
    struct Entry {
        K key{};
        V value{};
    };

    // Sets the bucket count; existing entries are dropped. 0 frees the buckets.
    bool InitHashTable(uint32_t bucketCount) {
        buckets_.Resize(0);
        count_ = 0;
        return buckets_.Resize(bucketCount);
    }

    // Empties every bucket and keeps the bucket count.
    void RemoveAll() {
        const uint32_t bucketCount = buckets_.GetCount();
        buckets_.Resize(0);
        buckets_.Resize(bucketCount);
        count_ = 0;
    }

    // Appends the entry without looking for an equal key. A map without buckets is an
    // internal error.
    bool Insert(const K& key, const V& value) {
        if (buckets_.GetCount() == 0) {
            ::ReportAssertion("gen/tmap", 137);
            return false;
        }
        Bucket& bucket = buckets_[key.Hash(buckets_.GetCount())];
        if (bucket.used == bucket.items.GetCount()) {
            // Geometric growth: a bucket may hold many entries in a large map.
            const uint32_t grown =
                bucket.used < 4 ? bucket.used + 1 : bucket.used + bucket.used / 2;
            if (!bucket.items.Resize(grown)) {
                return false;
            }
        }
        bucket.items[bucket.used].key = key;
        bucket.items[bucket.used].value = value;
        ++bucket.used;
        ++count_;
        return true;
    }

    // The earliest entry under an equal key; out is written only when found. A map without
    // buckets is an internal error.
    bool Lookup(const K& key, V* out) const {
        if (buckets_.GetCount() == 0) {
            ::ReportAssertion("gen/tmap", 172);
            return false;
        }
        const Bucket& bucket = buckets_[key.Hash(buckets_.GetCount())];
        for (uint32_t i = 0; i < bucket.used; ++i) {
            if (bucket.items[i].key.Compare(key)) {
                if (out != nullptr) {
                    *out = bucket.items[i].value;
                }
                return true;
            }
        }
        return false;
    }

    int32_t GetCount() const { return count_; }
    uint32_t GetBucketCount() const { return buckets_.GetCount(); }

private:
    struct Bucket {
        TVector<Entry> items;
        uint32_t used = 0;
    };

    int32_t count_ = 0;
    TVector<Bucket> buckets_;
};
