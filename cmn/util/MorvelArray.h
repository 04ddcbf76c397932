// Growable array of object pointers with null holes, so indices stay stable. Never owns
// the objects.
#pragma once

#include <cstdint>

#include "cmn/util/MorvelCollection.h"
#include "gen/tvector.h"

class MorvelArray : public MorvelCollection {
public:
    explicit MorvelArray(int32_t growthStep = 4);
    MorvelArray(const MorvelArray& other);
    MorvelArray& operator=(const MorvelArray&) = delete;
    // Frees the buffer, never the items.
    ~MorvelArray() override;

    bool Append(void* item) override;
    // Finds the item with IndexOf and removes it with compaction.
    void* Remove(void* item) override;
    void* Pop() override { return PopLast(); }
    // Null empties the array and frees its buffer; otherwise keeps the entries up to and
    // including the item's; false when the item is absent.
    bool Truncate(void* item) override;
    bool First(void** out) override;
    bool Next(void** out) override;
    bool Prev(void** out) override;
    bool Last(void** out) override;
    bool Current(void** out) override;
    bool IsEqual(const MorvelCollection& other) const override;

    // This array must be empty.
    virtual MorvelArray& Assign(const MorvelArray& other);
    // A new array (the caller's) holding this array's entries, then the other's.
    virtual MorvelArray* Concat(const MorvelArray& other) const;
    virtual void AppendAll(const MorvelArray& other);
    virtual void AppendAllSorted(const MorvelArray& other, MorvelCompareFn compare);
    // Stable: equal items keep their order.
    virtual void Sort(MorvelCompareFn compare);

    // The target must be empty; it takes count, cursor, growth step and capacity.
    bool CopyTo(MorvelArray& target) const;
    // The last entry is tried first, since removing the newest item is the common case.
    int32_t IndexOf(const void* item) const;
    // Fills a hole at the index without moving anything; otherwise shifts up.
    bool InsertAt(void* item, int32_t index);
    // Before the first entry the compare function places it before; equal items go behind.
    bool InsertSorted(void* item, MorvelCompareFn compare, int32_t* indexOut);
    void* Remove(void* item, bool compact);
    // Without compaction the entry becomes a hole.
    void* RemoveAt(int32_t index, bool compact);
    void* PopLast();
    // The first hole, from index 0 or from index 1; -1 when none.
    int32_t FindHole(bool includeFirst) const;
    bool GetAt(int32_t index, void** out) const;

    int32_t GetCapacity() const { return static_cast<int32_t>(buffer.GetCount()); }
    int32_t GetCursor() const { return cursor; }
    int32_t GetGrowthStep() const { return growthStep; }

private:
    bool Reserve(int32_t needed);

    tvector<void*> buffer;
    int32_t cursor = 0;
    int32_t growthStep;
};
