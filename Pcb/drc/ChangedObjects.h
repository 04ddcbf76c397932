// The objects a batch of board changes put onto the board, in the order they came, each once:
// what the online check runs over. The net manager fills it only while the check is on.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

class DrawObj;

class ChangedObjects {
public:
    // False (nothing changes) for a null object or one already held.
    bool Add(DrawObj* obj);
    // An object that leaves the board before the check runs must not be checked.
    bool Remove(DrawObj* obj);
    bool Contains(const DrawObj* obj) const;
    size_t Count() const { return order_.size(); }
    bool IsEmpty() const { return order_.empty(); }
    void Clear();

    using const_iterator = std::vector<DrawObj*>::const_iterator;
    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }

private:
    std::vector<DrawObj*> order_;
    std::unordered_set<const DrawObj*> members_;
};
