// One cursor of an add-on session: the list a get-first function filled and how far the
// get-next calls have come. A walk runs from its first object until the list runs out; the
// list is made by the first get-first call of its kind and reused, emptied, by later ones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class KyxWalk {
public:
    // The list, emptied, for the get-first function to fill; no walk runs until First.
    std::vector<T>& Start() {
        made_ = true;
        items_.clear();
        next_ = 0;
        running_ = false;
        exhausted_ = false;
        return items_;
    }
    // The first element; null (no walk) for an empty list.
    const T* First() {
        next_ = 0;
        exhausted_ = false;
        running_ = made_ && !items_.empty();
        return running_ ? &items_[next_++] : nullptr;
    }
    // The next element; null at the end, and the walk has ended.
    const T* Next() {
        if (!running_ || next_ >= items_.size()) {
            exhausted_ = exhausted_ || running_;
            running_ = false;
            return nullptr;
        }
        return &items_[next_++];
    }
    // What the get-next function asks first: no list, or its walk ended.
    bool Running() const { return made_ && running_; }
    bool Made() const { return made_; }
    // The walk ran out (rather than never starting or being reset).
    bool Exhausted() const { return exhausted_; }
    size_t Size() const { return items_.size(); }
    // The walk counts as run out, as after its last element (a first call that found nothing,
    // for a family whose end repeats).
    void RunOut() {
        running_ = false;
        exhausted_ = made_;
    }
    // A session reset: the list is emptied and no walk runs.
    void End() {
        items_.clear();
        next_ = 0;
        running_ = false;
        exhausted_ = false;
    }
    // The element leaves the list (an object that is going away); the walk goes on after it.
    void Remove(const T& element) {
        for (size_t i = items_.size(); i-- > 0;) {
            if (items_[i] == element) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < next_) {
                    --next_;
                }
            }
        }
    }

private:
    bool made_ = false;
    bool running_ = false;
    bool exhausted_ = false;
    std::vector<T> items_;
    size_t next_ = 0;
};
