// A dictionary from names to numbers: names are unique keys, an id is handed out per name, and
// a name can be stored upper-cased so that lookups ignore case. The text design format keeps
// its keywords in one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameIdMap {
public:
    NameIdMap() = default;
    NameIdMap(const NameIdMap&) = delete;
    NameIdMap& operator=(const NameIdMap&) = delete;

    // The id under which the name is known afterwards. An empty name stores nothing and gives
    // 0; a known name keeps its id. A new name takes the wanted id unless that is 0 or held by
    // another name; then it takes the next free one.
    int32_t Add(const char* name, bool upperCase, int32_t wantedId);
    // With upperCase the caller's text is upper-cased in place first. The id is written only
    // when the name is known.
    bool FindId(char* name, int32_t* id, bool upperCase) const;
    // The name as it stands, without upper-casing.
    bool FindId(std::string_view name, int32_t* id) const;
    // Every entry goes; the next id to hand out is kept.
    void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        int32_t id;
    };
    static uint32_t Hash(std::string_view name);
    // The slot of the name, or of the empty slot where it would go.
    size_t SlotOf(std::string_view name, uint32_t hash) const;
    bool HasId(int32_t id) const;
    void Grow();

    std::vector<Entry> entries_;
    // Open addressing over entries_: 0 empty, else entry index + 1.
    std::vector<uint32_t> slots_;
    std::vector<int32_t> ids_;
    int32_t nextId_ = 1;
};
