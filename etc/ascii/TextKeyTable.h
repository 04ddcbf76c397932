// A table from byte-string keys to pointers that keeps the first pointer entered under a key.
// Entries live in one open-addressed array, short keys inside their entry and longer ones side
// by side in one buffer, so that a table of a board's million pads costs no allocation per
// entry and most lookups touch one entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

template <typename T>
class TextKeyTable {
public:
    // Room for this many keys without growing.
    void Reserve(size_t count) {
        size_t want = 16;
        while (want < count * 2) {
            want *= 2;
        }
        if (want > slots_.size()) {
            Rehash(want);
        }
    }

    // Enters the value under the key unless the key is already there (the first one stays).
    // Throws std::bad_alloc when memory runs out.
    void Insert(std::string_view key, T* value) {
        // Lengths are kept in 32 bits; no key of a file comes near.
        if (value == nullptr || key.size() > UINT32_MAX) {
            return;
        }
        if ((count_ + 1) * 2 > slots_.size()) {
            Rehash(slots_.empty() ? 16 : slots_.size() * 2);
        }
        const uint64_t hash = HashOf(key);
        for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.value == nullptr) {
                slot.hash = static_cast<uint32_t>(hash);
                slot.length = static_cast<uint32_t>(key.size());
                if (key.size() > kInline) {
                    slot.offset = keys_.size();
                    keys_.append(key);
                } else if (!key.empty()) {
                    std::memcpy(slot.text, key.data(), key.size());
                }
                slot.value = value;
                ++count_;
                return;
            }
            if (Matches(slot, hash, key)) {
                return;
            }
        }
    }

    // The value entered first under the key; null when there is none.
    T* Find(std::string_view key) const {
        if (count_ == 0) {
            return nullptr;
        }
        const uint64_t hash = HashOf(key);
        for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[i];
            if (slot.value == nullptr) {
                return nullptr;
            }
            if (Matches(slot, hash, key)) {
                return slot.value;
            }
        }
    }

    size_t Size() const { return count_; }

private:
    // Keys of up to this many bytes are kept in their entry.
    static constexpr size_t kInline = 16;

    struct Slot {
        // The low bits of the key's hash and its length.
        uint32_t hash = 0;
        uint32_t length = 0;
        union {
            char text[kInline];
            // Where a longer key starts in the buffer.
            size_t offset;
        };
        // Null marks a free slot: null values are not entered.
        T* value = nullptr;
    };

    static uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    bool Matches(const Slot& slot, uint64_t hash, std::string_view key) const {
        if (slot.hash != static_cast<uint32_t>(hash) || slot.length != key.size()) {
            return false;
        }
        if (key.empty()) {
            return true;
        }
        const char* stored = key.size() <= kInline ? slot.text : keys_.data() + slot.offset;
        return std::memcmp(stored, key.data(), key.size()) == 0;
    }

    void Rehash(size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.value == nullptr) {
                continue;
            }
            size_t i = slot.hash & (slots_.size() - 1);
            while (slots_[i].value != nullptr) {
                i = (i + 1) & (slots_.size() - 1);
            }
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::string keys_;
    size_t count_ = 0;
};
