// The ordered list of selected drawing objects, each with an optional owner (the object that
// holds it, such as the component of a pad). The list keeps insertion order and does not
// refuse an object it already holds; only objects added with an owner have an owner entry.
// Lookups go through hash maps so that a selection of a million objects stays quick; the
// order, the owners and every answer are those of a plain list with an owner table.
#pragma once

#include <cstdint>
#include <list>
#include <memory_resource>
#include <unordered_map>
#include <vector>

class DrawObj;

class SelectionList {
public:
    using Items = std::pmr::list<DrawObj*>;

    SelectionList() : items_(&pool_), positions_(&pool_) {}
    SelectionList(const SelectionList&) = delete;
    SelectionList& operator=(const SelectionList&) = delete;

    // Appends the object (asserted non-null) and, with an owner, its owner entry.
    bool Add(DrawObj* object, DrawObj* owner);
    // Takes the first object off with its owner (null when it has none); false when empty.
    bool PopFirst(DrawObj*& object, DrawObj*& owner);
    // The owner of the object's first entry; null when it has none.
    DrawObj* OwnerOf(const DrawObj* object) const;
    // Unlinks the first entry of the object and its owner entry; false when it is not there.
    bool Remove(DrawObj* object);
    bool Contains(const DrawObj* object) const { return positions_.count(object) != 0; }
    bool HasOwner(const DrawObj* object) const { return owners_.count(object) != 0; }
    // Objects entered with an owner.
    int32_t GetPairCount() const { return static_cast<int32_t>(owners_.size()); }
    int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    DrawObj* First() const { return items_.empty() ? nullptr : items_.front(); }
    void Clear();
    // Room for this many objects in all, so that a large selection is not rehashed as it grows.
    void Reserve(size_t objects) { positions_.reserve(objects); }

    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }
    // A copy in order, for walks that change the list.
    std::vector<DrawObj*> ToVector() const { return {items_.begin(), items_.end()}; }

private:
    // Every entry of an object, oldest first: the first is the one earliest in the list. An
    // object is nearly always entered once, so its first entry needs no block of its own.
    struct Positions {
        Items::iterator first;
        std::vector<Items::iterator> later;
    };

    void ForgetFirstPosition(const DrawObj* object);

    // The entries' blocks come from the list's own pool: selecting every object of a sheet
    // takes two blocks per object, and deselecting them gives them back.
    std::pmr::unsynchronized_pool_resource pool_;
    Items items_;
    std::pmr::unordered_map<const DrawObj*, Positions> positions_;
    std::unordered_multimap<const DrawObj*, DrawObj*> owners_;
};
