// Growable array of object pointers with holes.
#include "cmn/util/MorvelArray.h"

#include <algorithm>
#include <vector>

#define ZASSERT_SOURCE "cmn/MorvArry"
#include "gen/Assert.h"

namespace {

// The byte limit of the vector expressed in pointers, so it depends on the pointer size.
constexpr int32_t kMaxCapacity = static_cast<int32_t>(kTVectorMaxBytes / sizeof(void*));

// Bottom-up merge sort: stable, and safe whatever the compare function answers.
void MergeSort(std::vector<void*>& items, MorvelCompareFn compare) {
    const size_t n = items.size();
    std::vector<void*> scratch(n);
    // Each pass merges neighbouring sorted runs of the given width into scratch and swaps, so
    // items holds the latest result. Five items take three passes, with widths 1, 2 and 4.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Clamping handles a short tail: with 5 items and width 2, the run at 4 has mid and hi
            // both 5 and is simply copied.
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t left = lo;
            size_t right = mid;
            size_t out = lo;
            while (left < mid && right < hi) {
                // The later item goes first only when it sorts strictly before.
                if (compare(items[right], items[left]) < 0) {
                    scratch[out++] = items[right++];
                } else {
                    scratch[out++] = items[left++];
                }
            }
            while (left < mid) {
                scratch[out++] = items[left++];
            }
            while (right < hi) {
                scratch[out++] = items[right++];
            }
        }
        items.swap(scratch);
    }
}

}  // namespace

MorvelArray::MorvelArray(int32_t growthStep)
    : MorvelCollection(kKindArray), growthStep(growthStep) {}

MorvelArray::MorvelArray(const MorvelArray& other)
    : MorvelCollection(kKindArray), growthStep(other.growthStep) {
    // CopyTo accepts only an empty target, so this relies on the base constructor starting with a
    // count of 0.
    other.CopyTo(*this);
}

MorvelArray::~MorvelArray() = default;

bool MorvelArray::Reserve(int32_t needed) {
    const int32_t capacity = GetCapacity();
    if (needed <= capacity) {
        return true;
    }
    // Geometric growth keeps a long run of appends linear; the step is the least growth.
    const int64_t step = std::max<int64_t>(growthStep, 1);
    // With a step of 4, a capacity of 4 grows to 8 (the step wins), and a capacity of 100 grows to
    // 150 (the half wins).
    int64_t wanted = std::max<int64_t>(capacity + step, capacity + capacity / 2);
    wanted = std::max<int64_t>(wanted, needed);
    // Near the limit only the surplus growth is given up; a need that is itself above the limit
    // goes on to Resize unchanged.
    if (wanted > kMaxCapacity && needed <= kMaxCapacity) {
        wanted = kMaxCapacity;
    }
    return buffer.Resize(static_cast<uint32_t>(std::min<int64_t>(wanted, UINT32_MAX)));
}

bool MorvelArray::CopyTo(MorvelArray& target) const {
    if (target.count != 0) {
        ZASSERT_FAILED();
        return false;
    }
    // Built on the side, so the target is untouched when the allocation fails. The whole buffer is
    // copied, spare capacity included.
    tvector<void*> copy;
    if (!copy.Resize(buffer.GetCount())) {
        return false;
    }
    std::copy(buffer.begin(), buffer.end(), copy.begin());
    target.buffer = std::move(copy);
    target.count = count;
    target.kind = kind;
    target.cursor = cursor;
    target.growthStep = growthStep;
    return true;
}

// With duplicates the last entry wins, otherwise the lowest index: A is found at 2 in {A, B, A},
// but at 0 in {A, A, B}. Searching for null finds a hole.
int32_t MorvelArray::IndexOf(const void* item) const {
    if (count == 0) {
        return -1;
    }
    if (buffer[count - 1] == item) {
        return count - 1;
    }
    for (int32_t i = 0; i < count - 1; ++i) {
        if (buffer[i] == item) {
            return i;
        }
    }
    return -1;
}

bool MorvelArray::InsertAt(void* item, int32_t index) {
    if (index < 0 || index > count) {
        ZASSERT_FAILED();
        return false;
    }
    // Filling a hole leaves count as it is: X at 1 turns {A, null, C} into {A, X, C}, while {A, B,
    // C} becomes {A, X, B, C}.
    if (index < count && buffer[index] == nullptr) {
        buffer[index] = item;
        return true;
    }
    if (count >= GetCapacity() && !Reserve(count + 1)) {
        return false;
    }
    // Taken only after Reserve, which may move the buffer. The copy runs backward because source
    // and destination overlap.
    void** data = buffer.data();
    std::copy_backward(data + index, data + count, data + count + 1);
    data[index] = item;
    ++count;
    return true;
}

bool MorvelArray::Append(void* item) {
    return InsertAt(item, count);
}

bool MorvelArray::InsertSorted(void* item, MorvelCompareFn compare, int32_t* indexOut) {
    int32_t position = 0;
    // Holes are handed to the compare function as null, so it has to cope with null when the array
    // has any. If the position found is a hole, InsertAt fills it.
    while (position < count && compare(item, buffer[position]) >= 0) {
        ++position;
    }
    if (indexOut != nullptr) {
        *indexOut = position;
    }
    return InsertAt(item, position);
}

void* MorvelArray::RemoveAt(int32_t index, bool compact) {
    // Remove for an absent item and PopLast on an empty array both arrive here with -1 and get
    // null.
    if (index < 0 || index >= count) {
        return nullptr;
    }
    void* item = buffer[index];
    if (!compact) {
        // The count stays the same, even when the hole is the last entry.
        buffer[index] = nullptr;
        return item;
    }
    void** data = buffer.data();
    std::copy(data + index + 1, data + count, data + index);
    --count;
    data[count] = nullptr;
    // A cursor on the former last slot steps back to stay in range: with 3 entries and the cursor
    // at 2, it moves to 1. A cursor further down keeps its index, which may now hold the following
    // entry.
    if (cursor == count && cursor > 0) {
        --cursor;
    }
    return item;
}

void* MorvelArray::Remove(void* item, bool compact) {
    return RemoveAt(IndexOf(item), compact);
}

void* MorvelArray::Remove(void* item) {
    return Remove(item, true);
}

void* MorvelArray::PopLast() {
    return RemoveAt(count - 1, true);
}

bool MorvelArray::Truncate(void* item) {
    if (item == nullptr) {
        buffer.Resize(0);
        count = 0;
        return true;
    }
    // The index comes from IndexOf, so an item that is also the last entry keeps the whole array.
    const int32_t index = IndexOf(item);
    if (index < 0) {
        return false;
    }
    count = index + 1;
    buffer.Resize(static_cast<uint32_t>(count));
    return true;
}

bool MorvelArray::First(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (count == 0) {
        return false;
    }
    cursor = 0;
    *out = buffer[0];
    return true;
}

// A hole gives true with a null pointer, so loops have to test the result and not the pointer. At
// the end the cursor stays on the last entry.
bool MorvelArray::Next(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (count == 0 || cursor + 1 >= count || cursor + 1 < 0) {
        return false;
    }
    ++cursor;
    *out = buffer[cursor];
    return true;
}

bool MorvelArray::Prev(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (count == 0 || cursor <= 0 || cursor - 1 >= count) {
        return false;
    }
    --cursor;
    *out = buffer[cursor];
    return true;
}

bool MorvelArray::Last(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (count == 0) {
        return false;
    }
    cursor = count - 1;
    *out = buffer[cursor];
    return true;
}

bool MorvelArray::Current(void** out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The range test is needed because Truncate shortens the array without moving the cursor.
    if (cursor < 0 || cursor >= count) {
        return false;
    }
    *out = buffer[cursor];
    return true;
}

int32_t MorvelArray::FindHole(bool includeFirst) const {
    for (int32_t i = includeFirst ? 0 : 1; i < count; ++i) {
        if (buffer[i] == nullptr) {
            return i;
        }
    }
    return -1;
}

bool MorvelArray::GetAt(int32_t index, void** out) const {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (index < 0 || index >= count) {
        return false;
    }
    *out = buffer[index];
    return true;
}

bool MorvelArray::IsEqual(const MorvelCollection& other) const {
    // The kind has to be checked before the cast below. Entries are compared as pointers, holes
    // included, not by what they point to.
    if (other.GetKind() != kKindArray) {
        ZASSERT_FAILED();
        return false;
    }
    const auto& array = static_cast<const MorvelArray&>(other);
    return count == array.count &&
           std::equal(buffer.begin(), buffer.begin() + count, array.buffer.begin());
}

MorvelArray& MorvelArray::Assign(const MorvelArray& other) {
    other.CopyTo(*this);
    ZASSERT(count == other.count);
    return *this;
}

MorvelArray* MorvelArray::Concat(const MorvelArray& other) const {
    auto* result = new MorvelArray(*this);
    const int32_t otherCount = other.count;
    for (int32_t i = 0; i < otherCount; ++i) {
        void* item = nullptr;
        other.GetAt(i, &item);
        // Append writes at the end, so holes are carried over as entries: {A, null} and {B} give
        // {A, null, B}.
        result->Append(item);
    }
    return result;
}

void MorvelArray::AppendAll(const MorvelArray& other) {
    const int32_t before = count;
    // Fixing the count first lets an array be appended to itself: {A, B} becomes {A, B, A, B},
    // where a live count would keep the loop running.
    const int32_t otherCount = other.count;
    if (!Reserve(before + otherCount)) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t i = 0; i < otherCount; ++i) {
        void* item = nullptr;
        other.GetAt(i, &item);
        Append(item);
    }
    ZASSERT(count == before + otherCount);
}

void MorvelArray::AppendAllSorted(const MorvelArray& other, MorvelCompareFn compare) {
    AppendAll(other);
    // The whole array is sorted, not just the added part, so it need not be in order beforehand.
    Sort(compare);
}

void MorvelArray::Sort(MorvelCompareFn compare) {
    if (count < 2) {
        return;
    }
    // Without holes, only the first count entries are sorted in a separate vector and copied back;
    // the spare capacity is left alone.
    if (FindHole(true) < 0) {
        std::vector<void*> items(buffer.begin(), buffer.begin() + count);
        MergeSort(items, compare);
        std::copy(items.begin(), items.end(), buffer.begin());
        return;
    }
    // With holes, re-insertion lets later items fill the holes, so it is done item by item.
    MorvelArray copy(*this);
    const int32_t copyCount = copy.count;
    // The entries are read from the copy, as the insertions overwrite this buffer. Filling a hole
    // does not raise the count, so the array can end up with fewer entries than before.
    count = 0;
    for (int32_t i = 0; i < copyCount; ++i) {
        InsertSorted(copy.buffer[i], compare, nullptr);
    }
}
