// The selection list.
#define ZASSERT_SOURCE "cmn/SelTool"

#include "cmn/select/SelectionList.h"

#include "gen/Assert.h"

namespace {

// Taken entries are packed away once they outnumber the held ones and this many.
constexpr size_t kTakenBeforePacking = 64;

}  // namespace

// Duplicates are accepted, but knownDistinct_ drops as soon as one cannot be ruled out. On a new
// list, adding A keeps it true; adding B then clears it, because no places are kept to show that B
// is new.
bool SelectionList::Add(DrawObj* object, DrawObj* owner) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Without the places at hand the object may already be held; the first one is not.
    const bool mayBeHeld = count_ != 0 && !placesKept_;
    entries_.push_back(object);
    ++count_;
    const bool heldBefore = placesKept_ && !NotePlace(object, entries_.size() - 1);
    if (mayBeHeld || heldBefore) {
        knownDistinct_ = false;
    }
    if (owner != nullptr) {
        owners_.emplace(object, owner);
    }
    return true;
}

bool SelectionList::AddUnheld(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    entries_.push_back(object);
    ++count_;
    // The caller's word is checked only when the places are already kept; they are not built for
    // it.
    if (placesKept_ && !NotePlace(object, entries_.size() - 1)) {
        ZASSERT_FAILED();
        knownDistinct_ = false;
    }
    return true;
}

bool SelectionList::NotePlace(DrawObj* object, size_t place) const {
    const auto [entry, first] = places_.try_emplace(object);
    if (first) {
        entry->second.first = place;
    } else {
        entry->second.later.push_back(place);
    }
    return first;
}

void SelectionList::EnsurePlaces() const {
    if (placesKept_) {
        return;
    }
    places_.clear();
    places_.reserve(count_);
    // Walking from the front records each object's places in ascending order, which makes first
    // the earliest one.
    for (size_t place = head_; place < entries_.size(); ++place) {
        if (entries_[place] != nullptr) {
            NotePlace(entries_[place], place);
        }
    }
    placesKept_ = true;
}

void SelectionList::ForgetFirstPlace(const DrawObj* object) {
    if (!placesKept_) {
        return;
    }
    const auto found = places_.find(object);
    if (found == places_.end()) {
        return;
    }
    Positions& positions = found->second;
    if (positions.later.empty()) {
        places_.erase(found);
        return;
    }
    positions.first = positions.later.front();
    positions.later.erase(positions.later.begin());
}

void SelectionList::Take(size_t place) {
    entries_[place] = nullptr;
    --count_;
    if (count_ == 0) {
        entries_.clear();
        head_ = 0;
        // Only an emptied list regains this; removing one of two duplicates does not.
        knownDistinct_ = true;
        return;
    }
    if (place == head_) {
        // Ends without a bounds check because count_ is above zero here. It keeps entries_[head_]
        // non-null in a list that is not empty, which First and PopFirst rely on.
        while (entries_[head_] == nullptr) {
            ++head_;
        }
    }
    const size_t taken = entries_.size() - count_;
    // From 100 entries, the 65th taken leaves 35 and triggers packing; from 200 it is the 101st,
    // leaving 99. Each packing moves fewer entries than were taken, so the cost per removal stays
    // low.
    if (taken > count_ && taken > kTakenBeforePacking) {
        size_t kept = 0;
        for (size_t from = head_; from < entries_.size(); ++from) {
            if (entries_[from] != nullptr) {
                entries_[kept++] = entries_[from];
            }
        }
        entries_.resize(kept);
        head_ = 0;
        // The places moved; they are found again when next asked for.
        placesKept_ = false;
        places_.clear();
    }
}

bool SelectionList::PopFirst(DrawObj*& object, DrawObj*& owner) {
    owner = nullptr;
    object = nullptr;
    if (count_ == 0) {
        return false;
    }
    object = entries_[head_];
    // The head entry is necessarily its object's first place, so dropping the first place matches
    // the entry Take clears.
    ForgetFirstPlace(object);
    Take(head_);
    const auto pair = owners_.find(object);
    if (pair != owners_.end()) {
        owner = pair->second;
        ZASSERT(owner != nullptr);
        // Erasing by iterator removes one pair, so other owner entries of an object held twice
        // remain.
        owners_.erase(pair);
    }
    return true;
}

DrawObj* SelectionList::OwnerOf(const DrawObj* object) const {
    ZASSERT(object != nullptr);
    const auto pair = owners_.find(object);
    return pair != owners_.end() ? pair->second : nullptr;
}

bool SelectionList::Contains(const DrawObj* object) const {
    if (count_ == 0) {
        return false;
    }
    EnsurePlaces();
    return places_.count(object) != 0;
}

bool SelectionList::Remove(DrawObj* object) {
    ZASSERT(object != nullptr);
    if (count_ == 0) {
        return false;
    }
    EnsurePlaces();
    const auto found = places_.find(object);
    if (found == places_.end()) {
        return false;
    }
    // Copied out first because ForgetFirstPlace erases the map entry or moves the next place into
    // it.
    const size_t place = found->second.first;
    ForgetFirstPlace(object);
    Take(place);
    const auto pair = owners_.find(object);
    if (pair != owners_.end()) {
        owners_.erase(pair);
    }
    return true;
}

void SelectionList::Clear() {
    entries_.clear();
    head_ = 0;
    count_ = 0;
    knownDistinct_ = true;
    // Dropping the map as well lets the list be refilled without the cost of tracking places until
    // a lookup needs them.
    placesKept_ = false;
    places_.clear();
    owners_.clear();
}
