// The name dictionary, hashed so that a lookup costs one short probe whatever the size.
#include "cmn/rules/NameIdMap.h"

#include <algorithm>
#include <cctype>

namespace {

void UpperCase(std::string& text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

}  // namespace

// 32-bit FNV-1a; the multiplication is meant to wrap, which unsigned arithmetic allows.
uint32_t NameIdMap::Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char c : name) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

size_t NameIdMap::SlotOf(std::string_view name, uint32_t hash) const {
    // Masking replaces a modulo, so the slot count must be a power of two and not zero. The probe
    // ends only at the name or at an empty slot, so the table must never be full.
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    while (slots_[slot] != 0 && entries_[slots_[slot] - 1].name != name) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void NameIdMap::Grow() {
    const size_t size = std::max<size_t>(64, slots_.size() * 2);
    // A slot depends on the mask, so the old positions are worthless after a size change and every
    // entry is placed anew.
    slots_.assign(size, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        slots_[SlotOf(entries_[i].name, Hash(entries_[i].name))] = static_cast<uint32_t>(i + 1);
    }
}

bool NameIdMap::HasId(int32_t id) const {
    return std::binary_search(ids_.begin(), ids_.end(), id);
}

int32_t NameIdMap::Add(const char* name, bool upperCase, int32_t wantedId) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    std::string key(name);
    if (upperCase) {
        UpperCase(key);
    }
    int32_t known = 0;
    if (FindId(key, &known)) {
        return known;
    }
    int32_t id = wantedId;
    // With ids 1 and 2 already taken as wanted ids, the first automatic id is 3.
    if (id == 0 || HasId(id)) {
        while (HasId(nextId_)) {
            ++nextId_;
        }
        id = nextId_++;
    }
    // Keeps the table at most half full: 64 slots take 32 names, and the 33rd doubles them. This
    // must happen before SlotOf, whose result a regrowth would invalidate.
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        Grow();
    }
    const uint32_t hash = Hash(key);
    const size_t slot = SlotOf(key, hash);
    entries_.push_back({std::move(key), id});
    slots_[slot] = static_cast<uint32_t>(entries_.size());
    // Inserting at the upper bound keeps ids_ sorted, as the binary search in HasId requires.
    ids_.insert(std::upper_bound(ids_.begin(), ids_.end(), id), id);
    return id;
}

bool NameIdMap::FindId(std::string_view name, int32_t* id) const {
    // SlotOf cannot work on an empty table, the state before the first Add and after Clear.
    if (slots_.empty()) {
        return false;
    }
    const uint32_t entry = slots_[SlotOf(name, Hash(name))];
    if (entry == 0) {
        return false;
    }
    *id = entries_[entry - 1].id;
    return true;
}

bool NameIdMap::FindId(char* name, int32_t* id, bool upperCase) const {
    if (name == nullptr) {
        return false;
    }
    if (upperCase) {
        for (char* p = name; *p != '\0'; ++p) {
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        }
    }
    return FindId(std::string_view(name), id);
}

void NameIdMap::Clear() {
    entries_.clear();
    slots_.clear();
    ids_.clear();
}
