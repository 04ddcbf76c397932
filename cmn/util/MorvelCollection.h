// The abstract object-pointer collection under the design database's arrays and lists.
// Collections never own the objects they point to.
#pragma once

#include <cstdint>

// Places newItem before existing when it answers a negative number.
using MorvelCompareFn = int (*)(void* newItem, void* existing);

class MorvelCollection {
public:
    static constexpr int32_t kKindArray = 1;
    static constexpr int32_t kKindSList = 2;

    virtual ~MorvelCollection() = default;

    virtual bool Append(void* item) = 0;
    // Takes the entry holding the item out; null when absent.
    virtual void* Remove(void* item) = 0;
    // The last entry of an array, the first of a list; null when empty.
    virtual void* Pop() = 0;
    // An array keeps the entries up to the item, a list drops the item and all after it.
    virtual bool Truncate(void* item) = 0;
    virtual bool First(void** out) = 0;
    virtual bool Next(void** out) = 0;
    virtual bool Prev(void** out) = 0;
    virtual bool Last(void** out) = 0;
    virtual bool Current(void** out) = 0;
    virtual bool IsEqual(const MorvelCollection& other) const = 0;

    // For an array, holes included.
    int32_t GetCount() const { return count; }
    int32_t GetKind() const { return kind; }

protected:
    explicit MorvelCollection(int32_t kind) : kind(kind) {}
    MorvelCollection(const MorvelCollection&) = default;
    MorvelCollection& operator=(const MorvelCollection&) = default;

    int32_t count = 0;
    int32_t kind;
};
