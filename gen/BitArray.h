// Fixed-length array of bits packed into 32-bit words; a set of small non-negative integers,
// usually one bit per member index of a manager. The words are allocated in a separate step.
#pragma once

#include <cstdint>

class BitArray {
public:
    explicit BitArray(int32_t bitCount);
    BitArray(const BitArray& other);
    BitArray& operator=(const BitArray&) = delete;
    ~BitArray();

    // Cleared words for the bit count; the words must not exist yet.
    bool Allocate();
    // Frees the words and allocates cleared ones for the new, positive bit count.
    bool Reallocate(int32_t bitCount);
    // The bit counts must be equal; allocates the target's words when it has none.
    bool CopyTo(BitArray& target) const;

    void SetAll();
    void ClearAll();
    bool Set(int32_t index);
    bool Reset(int32_t index);
    void SetValue(int32_t index, bool value);
    bool Test(int32_t index) const;
    // Bits beyond the bit count in the last word are ignored.
    bool AllSet() const;
    // The first bit equal to the wanted value from the start on (going on from bit 0 with
    // wrap); a start out of range searches from 0 with wrap and fails without.
    bool FindNext(int32_t* indexOut, bool wanted, int32_t start, bool wrap) const;
    // Keeps the bits below the new count; bits gained come in clear.
    void Resize(int32_t bitCount);
    void Grow(int32_t delta);
    // Gives the words back when every bit is clear (and there are few): the array then reads
    // as cleared words until a bit is set, which makes them again. For arrays that stay clear
    // most of their life, one to an object held by the thousand.
    void GiveBackIfClear();

    int32_t GetBitCount() const { return bitCount; }
    int32_t GetWordCount() const { return wordCount; }
    bool IsAllocated() const { return words != nullptr || HeldBack(); }
    // Cleared words for an array whose words are given back.
    const uint32_t* GetWords() const { return HeldBack() ? kClearWords : words; }

private:
    static constexpr int32_t kMaxHeldBackWords = 64;
    static const uint32_t kClearWords[kMaxHeldBackWords];

    // Words given back: the count stays, the words read as cleared ones.
    bool HeldBack() const { return words == nullptr && wordCount > 0; }
    static int32_t WordsFor(int32_t bitCount) {
        return static_cast<int32_t>((static_cast<int64_t>(bitCount) + 31) / 32);
    }
    bool FindInRange(int32_t* indexOut, bool wanted, int32_t from, int32_t to) const;
    // Whether the bits are there and the index among them; an internal failure otherwise.
    bool Reaches(int32_t index) const;

    uint32_t* words = nullptr;
    int32_t bitCount;
    int32_t wordCount = 0;
};
