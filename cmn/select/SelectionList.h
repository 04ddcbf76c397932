// The ordered list of selected drawing objects, each with an optional owner (the object that
// holds it, such as the component of a pad). The list keeps insertion order and does not
// refuse an object it already holds; only objects added with an owner have an owner entry.
// Lookups go through hash maps so that a selection of a million objects stays quick; the
// order, the owners and every answer are those of a plain list with an owner table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

class DrawObj;

class SelectionList {
public:
    // Walks the entries in order. It holds a place, not an address, so entries added during a
    // walk are reached, as in a linked list.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawObj*;
        using difference_type = std::ptrdiff_t;
        using pointer = DrawObj* const*;
        using reference = DrawObj* const&;

        const_iterator() = default;
        reference operator*() const { return (*entries_)[place_]; }
        pointer operator->() const { return &(*entries_)[place_]; }
        const_iterator& operator++() {
            ++place_;
            SkipTaken();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.AtEnd() ? b.AtEnd() : !b.AtEnd() && a.place_ == b.place_;
        }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) {
            return !(a == b);
        }

    private:
        friend class SelectionList;
        const_iterator(const std::vector<DrawObj*>* entries, size_t place)
            : entries_(entries), place_(place) {
            SkipTaken();
        }
        bool AtEnd() const { return entries_ == nullptr || place_ >= entries_->size(); }
        void SkipTaken() {
            while (!AtEnd() && (*entries_)[place_] == nullptr) {
                ++place_;
            }
        }

        const std::vector<DrawObj*>* entries_ = nullptr;
        size_t place_ = 0;
    };

    SelectionList() = default;
    SelectionList(const SelectionList&) = delete;
    SelectionList& operator=(const SelectionList&) = delete;

    // Appends the object (asserted non-null) and, with an owner, its owner entry.
    bool Add(DrawObj* object, DrawObj* owner);
    // Appends an object the caller knows the list does not hold, without an owner: the list
    // stays known to hold each object once.
    bool AddUnheld(DrawObj* object);
    // Takes the first object off with its owner (null when it has none); false when empty.
    bool PopFirst(DrawObj*& object, DrawObj*& owner);
    // The owner of the object's first entry; null when it has none.
    DrawObj* OwnerOf(const DrawObj* object) const;
    // Unlinks the first entry of the object and its owner entry; false when it is not there.
    bool Remove(DrawObj* object);
    bool Contains(const DrawObj* object) const;
    bool HasOwner(const DrawObj* object) const { return owners_.count(object) != 0; }
    // Objects entered with an owner.
    int32_t GetPairCount() const { return static_cast<int32_t>(owners_.size()); }
    int32_t GetCount() const { return static_cast<int32_t>(count_); }
    bool IsEmpty() const { return count_ == 0; }
    // True when each object is known to be held once; false when one may be held twice (an
    // object added without its places kept or its absence vouched for).
    bool IsKnownDistinct() const { return knownDistinct_; }
    DrawObj* First() const { return count_ == 0 ? nullptr : entries_[head_]; }
    void Clear();
    // Room for this many objects in all, so that a large selection does not grow as it fills.
    void Reserve(size_t objects) { entries_.reserve(objects); }

    // Calls fn with each object in order until it answers false, bringing an object some
    // entries ahead into the cache meanwhile: selected objects lie scattered in memory, and a
    // walk of a large selection otherwise waits on each in turn. Entries added meanwhile are
    // reached; none may be taken out.
    template <class Fn>
    void ForEachFetchingAhead(Fn&& fn) const {
        constexpr size_t kAhead = 8;
        for (size_t place = head_; place < entries_.size(); ++place) {
            if (place + kAhead < entries_.size()) {
                __builtin_prefetch(entries_[place + kAhead]);
            }
            if (entries_[place] != nullptr && !fn(entries_[place])) {
                return;
            }
        }
    }

    const_iterator begin() const { return {&entries_, head_}; }
    const_iterator end() const { return {}; }
    // A copy in order, for walks that change the list.
    std::vector<DrawObj*> ToVector() const { return {begin(), end()}; }

private:
    // Every place of an object, oldest first: the first is the one earliest in the list. An
    // object is nearly always entered once, so its first place needs no block of its own.
    struct Positions {
        size_t first = 0;
        std::vector<size_t> later;
    };

    // The places are looked up only by the calls that ask after one object, so selecting and
    // deselecting a whole sheet never build them; once built they follow every change.
    void EnsurePlaces() const;
    // True when it is the object's first place.
    bool NotePlace(DrawObj* object, size_t place) const;
    void ForgetFirstPlace(const DrawObj* object);
    // Marks the entry taken and, once most entries are taken, packs the rest together.
    void Take(size_t place);

    // The entries in order; a taken entry is null (no object is entered as null).
    std::vector<DrawObj*> entries_;
    size_t head_ = 0;  // the first entry not taken, or the end
    size_t count_ = 0;
    bool knownDistinct_ = true;
    mutable bool placesKept_ = false;
    mutable std::unordered_map<const DrawObj*, Positions> places_;
    std::unordered_multimap<const DrawObj*, DrawObj*> owners_;
};
