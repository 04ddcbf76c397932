// The objects changed since the last online check, in the order they were first added: the
// net manager fills it during a batch and the check walks it. A removed object leaves the set
// at once, so the check never meets an object that is no longer on the board.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

class DrawObj;

class DrcChangedObjects {
public:
    // False when the object is null or already held.
    bool Add(DrawObj* object);
    // False when the object was not held.
    bool Remove(const DrawObj* object);
    bool Contains(const DrawObj* object) const { return index_.count(object) != 0; }
    bool Empty() const { return index_.empty(); }
    size_t Size() const { return index_.size(); }
    void Clear();
    // Calls fn for every held object in the order of addition.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (DrawObj* object : order_) {
            if (object != nullptr) {
                fn(object);
            }
        }
    }

private:
    // Slots of removed objects are null until the next Clear.
    std::vector<DrawObj*> order_;
    std::unordered_map<const DrawObj*, size_t> index_;
};
