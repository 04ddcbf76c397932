// Packed bit array.
#include "gen/BitArray.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "gen/Assert.h"

namespace {

// Mask of the bits below count within one word (all ones for a multiple of 32).
uint32_t LowMask(int32_t count) {
    // A full last word is singled out because shifting a 32-bit value by 32 is undefined. A count
    // of 40 gives used = 8 and the mask 0xFF. A count of 0 gives all ones too, so callers first
    // make sure that there is a last word.
    const int32_t used = count % 32;
    return used == 0 ? 0xFFFFFFFFu : (0xFFFFFFFFu >> (32 - used));
}

// At least one word is allocated even for a count of 0, so a successful call gives a pointer that
// is not null. The class depends on that: null words mean either not allocated or given back.
uint32_t* NewClearedWords(int32_t count) {
    uint32_t* words = new (std::nothrow) uint32_t[count > 0 ? count : 1];
    if (words != nullptr) {
        std::fill(words, words + (count > 0 ? count : 1), 0u);
    }
    return words;
}

}  // namespace

BitArray::BitArray(int32_t bitCount) : bitCount(bitCount) {
    if (bitCount < 0) {
        ZASSERT_FAILED();
        this->bitCount = 0;
    }
}

const uint32_t BitArray::kClearWords[kMaxHeldBackWords] = {};

// A held-back source hands over only its word count, which makes this copy held back as well
// without allocating. A source that was never allocated leaves the copy unallocated, with just the
// bit count.
BitArray::BitArray(const BitArray& other) : bitCount(other.bitCount) {
    if (other.HeldBack()) {
        wordCount = other.wordCount;
    } else if (other.words != nullptr && !other.CopyTo(*this)) {
        ZASSERT_FAILED();
    }
}

BitArray::~BitArray() {
    delete[] words;
}

// Also turns a held-back array into one with real words: its words are null, so the check passes,
// and the fresh cleared words hold the same value as the held-back ones.
bool BitArray::Allocate() {
    if (words != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t count = WordsFor(bitCount);
    words = NewClearedWords(count);
    if (words == nullptr) {
        return false;
    }
    wordCount = count;
    return true;
}

bool BitArray::Reallocate(int32_t newBitCount) {
    if (newBitCount <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    // The old words go before the new ones are requested, so a failed allocation loses the old
    // bits and leaves the array unallocated with the new bit count.
    delete[] words;
    words = nullptr;
    wordCount = 0;
    bitCount = newBitCount;
    return Allocate();
}

bool BitArray::CopyTo(BitArray& target) const {
    if (target.bitCount != bitCount) {
        ZASSERT_FAILED();
        return false;
    }
    if (target.words == nullptr && !target.Allocate()) {
        return false;
    }
    if (words == nullptr) {
        target.ClearAll();
        return true;
    }
    // Only the bits below the count are copied, as a bit-by-bit copy would.
    std::memcpy(target.words, words, sizeof(uint32_t) * static_cast<size_t>(wordCount));
    if (wordCount > 0) {
        target.words[wordCount - 1] &= LowMask(bitCount);
    }
    return true;
}

// Fills whole words, so bits past the bit count in the last word become ones too. CopyTo, AllSet
// and Resize mask the last word for that reason.
void BitArray::SetAll() {
    if (HeldBack() && !Allocate()) {
        return;
    }
    if (words == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::fill(words, words + wordCount, 0xFFFFFFFFu);
}

void BitArray::ClearAll() {
    // Held-back must be tested before null words, since both states have a null pointer and only
    // the unallocated one is an error.
    if (HeldBack()) {
        return;
    }
    if (words == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::fill(words, words + wordCount, 0u);
}

bool BitArray::Reaches(int32_t index) const {
    if (words == nullptr && !HeldBack()) {
        ZASSERT_FAILED();
        return false;
    }
    if (index < 0 || index >= bitCount) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool BitArray::Set(int32_t index) {
    // The index is checked before the words are made, so a refused index does not bring a
    // held-back array's words back.
    if (!Reaches(index) || (HeldBack() && !Allocate())) {
        return false;
    }
    words[index / 32] |= 1u << (index % 32);
    return true;
}

bool BitArray::Reset(int32_t index) {
    if (!Reaches(index)) {
        return false;
    }
    if (HeldBack()) {
        return true;
    }
    words[index / 32] &= ~(1u << (index % 32));
    return true;
}

void BitArray::SetValue(int32_t index, bool value) {
    if (index < 0 || index >= bitCount) {
        ZASSERT_FAILED();
        return;
    }
    if (value) {
        Set(index);
    } else {
        Reset(index);
    }
}

bool BitArray::Test(int32_t index) const {
    if (!Reaches(index) || HeldBack()) {
        return false;
    }
    return (words[index / 32] >> (index % 32)) & 1u;
}

bool BitArray::AllSet() const {
    if (HeldBack()) {
        return false;
    }
    if (words == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (wordCount == 0) {
        return true;
    }
    for (int32_t i = 0; i < wordCount - 1; ++i) {
        if (words[i] != 0xFFFFFFFFu) {
            return false;
        }
    }
    const uint32_t mask = LowMask(bitCount);
    return (words[wordCount - 1] & mask) == mask;
}

bool BitArray::FindInRange(int32_t* indexOut, bool wanted, int32_t from, int32_t to) const {
    // Word at a time: a word of the unwanted value is skipped whole.
    const uint32_t* all = GetWords();
    // Each pass handles the part of one word that lies in [from, to). With from 30, to 70 and bit
    // 65 the only one set, the passes start at 30, 32 and 64; the last keeps the low 6 bits, finds
    // offset 1 and answers 2 * 32 + 1 = 65.
    for (int32_t i = from; i < to;) {
        const int32_t word = i / 32;
        uint32_t bits = wanted ? all[word] : ~all[word];
        bits &= 0xFFFFFFFFu << (i % 32);
        const int32_t wordEnd = std::min(to, (word + 1) * 32);
        if (wordEnd % 32 != 0) {
            bits &= LowMask(wordEnd);
        }
        if (bits != 0) {
            *indexOut = word * 32 + __builtin_ctz(bits);
            return true;
        }
        i = wordEnd;
    }
    return false;
}

bool BitArray::FindNext(int32_t* indexOut, bool wanted, int32_t start, bool wrap) const {
    if (GetWords() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (indexOut == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (start < 0 || start >= bitCount) {
        if (!wrap) {
            return false;
        }
        start = 0;
    }
    if (FindInRange(indexOut, wanted, start, bitCount)) {
        return true;
    }
    // The second search stops before start, as the first one covered the rest. After an
    // out-of-range start was set to 0 this range is empty.
    return wrap && FindInRange(indexOut, wanted, 0, start);
}

void BitArray::Resize(int32_t n) {
    if (n <= 0 || n == bitCount) {
        return;
    }
    const int32_t newWordCount = WordsFor(n);
    // A changed word count needs a new block, which also gives words to an array that had none.
    // Going from 40 to 70 bits copies two words into three and masks the second with LowMask(40) =
    // 0xFF, so bits 40 to 63 start clear.
    if (newWordCount != wordCount) {
        uint32_t* fresh = NewClearedWords(newWordCount);
        if (fresh == nullptr) {
            // Refused: the array keeps its bits and its count.
            return;
        }
        const int32_t kept = std::min(wordCount, newWordCount);
        if (words != nullptr && kept > 0) {
            std::memcpy(fresh, words, sizeof(uint32_t) * static_cast<size_t>(kept));
            // Bits past the smaller count (set by SetAll, or dropped) come back clear.
            fresh[kept - 1] &= LowMask(std::min(bitCount, n));
        }
        delete[] words;
        words = fresh;
        wordCount = newWordCount;
        bitCount = n;
        return;
    }
    if (words != nullptr && wordCount > 0) {
        // Bits 0 to n - 1 survive, bit n - 1 included.
        words[wordCount - 1] &= LowMask(std::min(bitCount, n));
    }
    bitCount = n;
}

void BitArray::Grow(int32_t delta) {
    // The sum is taken in 64 bits so that it cannot overflow. A negative delta shrinks the array,
    // and a result below 1 or above INT32_MAX changes nothing.
    const int64_t n = static_cast<int64_t>(bitCount) + delta;
    if (n <= 0 || n > INT32_MAX) {
        return;
    }
    Resize(static_cast<int32_t>(n));
}

void BitArray::GiveBackIfClear() {
    if (words == nullptr || wordCount == 0 || wordCount > kMaxHeldBackWords ||
        std::any_of(words, words + wordCount, [](uint32_t w) { return w != 0; })) {
        return;
    }
    // wordCount stays as it is: null words with a positive word count are what HeldBack
    // recognises. The limit checked above keeps GetWords within the fixed block of cleared words.
    delete[] words;
    words = nullptr;
}
