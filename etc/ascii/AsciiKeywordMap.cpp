// The keyword table, filled from the keyword lists that the writers share.
#include "etc/ascii/AsciiKeywordMap.h"

#include <array>
#include <cstring>
#include <string>

#include "etc/ascii/AsciiTokens.h"

NameIdMap TextKeywordMap;

namespace {

// A power of two above twice the keyword count, so that probe runs stay short.
constexpr size_t kKeywordSlots = 4096;
static_assert(kKeywordSlots >= 2 * (kTextOpenerCount + kTextBareWordCount));
static_assert(kTextOpenerCount + kTextBareWordCount <= UINT16_MAX);

uint64_t Bytes(const char* text, size_t n) {
    uint64_t word = 0;
    std::memcpy(&word, text, n < 8 ? n : 8);
    return word;
}

// A word as its first and last eight bytes and its length: for a word of up to 16 bytes these
// are all of its bytes, so that most comparisons need no walk over the text.
struct WordKey {
    uint64_t head = 0;
    uint64_t tail = 0;
    size_t length = 0;
};

WordKey KeyOf(std::string_view word) {
    const size_t n = word.size();
    return {Bytes(word.data(), n), n > 8 ? Bytes(word.data() + n - 8, 8) : 0, n};
}

size_t KeywordSlot(const WordKey& key) {
    uint64_t h = (key.head * 0x9E3779B97F4A7C15ull) ^ (key.tail * 0xC2B2AE3D27D4EB4Full) ^ key.length;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<size_t>(h) & (kKeywordSlots - 1);
}

// 24 bytes, so that the whole table stays in the nearer caches.
struct KeywordSlotEntry {
    uint64_t head = 0;
    uint64_t tail = 0;
    uint16_t length = 0;
    // Where a word longer than 16 bytes is kept, to compare it whole.
    uint16_t name = 0;
    int32_t id = 0;
};

class KeywordTable {
public:
    KeywordTable() {
        for (int32_t i = 0; i < kTextOpenerCount; ++i) {
            Add(TextOpeners[i], OpenerToken(i));
        }
        for (int32_t i = 0; i < kTextBareWordCount; ++i) {
            Add(TextBareWords[i], BareWordToken(i));
        }
    }

    int32_t Find(std::string_view word) const {
        const WordKey key = KeyOf(word);
        for (size_t slot = KeywordSlot(key);; slot = (slot + 1) & (kKeywordSlots - 1)) {
            const KeywordSlotEntry& entry = slots_[slot];
            if (entry.id == 0) {
                return kTokenUnknown;
            }
            if (entry.length == key.length && entry.head == key.head && entry.tail == key.tail &&
                (key.length <= 16 || names_[entry.name] == word)) {
                return entry.id;
            }
        }
    }

private:
    // As the keyword map: upper-cased, and a word already there keeps its first number.
    void Add(const char* keyword, int32_t id) {
        std::string word(keyword);
        for (char& c : word) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        if (word.empty() || Find(word) != kTokenUnknown) {
            return;
        }
        names_[count_] = std::move(word);
        const WordKey key = KeyOf(names_[count_]);
        size_t slot = KeywordSlot(key);
        while (slots_[slot].id != 0) {
            slot = (slot + 1) & (kKeywordSlots - 1);
        }
        slots_[slot] = {key.head, key.tail, static_cast<uint16_t>(key.length),
                        static_cast<uint16_t>(count_), id};
        ++count_;
    }

    std::array<std::string, kTextOpenerCount + kTextBareWordCount> names_;
    size_t count_ = 0;
    std::array<KeywordSlotEntry, kKeywordSlots> slots_{};
};

}  // namespace

int32_t TextKeywordToken(std::string_view upperWord) {
    static const KeywordTable table;
    if (TextKeywordMap.GetCount() == 0 || upperWord.empty()) {
        return kTokenUnknown;
    }
    return table.Find(upperWord);
}

void BuildTextKeywordTable() {
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        TextKeywordMap.Add(TextOpeners[i], true, OpenerToken(i));
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        TextKeywordMap.Add(TextBareWords[i], true, BareWordToken(i));
    }
}

void ClearTextKeywordTable() {
    TextKeywordMap.Clear();
}
