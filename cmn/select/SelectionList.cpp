// The selection list.
#define ZASSERT_SOURCE "cmn/SelTool"

#include "cmn/select/SelectionList.h"

#include "gen/Assert.h"

bool SelectionList::Add(DrawObj* object, DrawObj* owner) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    items_.push_back(object);
    const auto [entry, first] = positions_.try_emplace(object);
    if (first) {
        entry->second.first = std::prev(items_.end());
    } else {
        entry->second.later.push_back(std::prev(items_.end()));
    }
    if (owner != nullptr) {
        owners_.emplace(object, owner);
    }
    return true;
}

void SelectionList::ForgetFirstPosition(const DrawObj* object) {
    const auto found = positions_.find(object);
    if (found == positions_.end()) {
        return;
    }
    Positions& positions = found->second;
    if (positions.later.empty()) {
        positions_.erase(found);
        return;
    }
    positions.first = positions.later.front();
    positions.later.erase(positions.later.begin());
}

bool SelectionList::PopFirst(DrawObj*& object, DrawObj*& owner) {
    owner = nullptr;
    object = nullptr;
    if (items_.empty()) {
        return false;
    }
    object = items_.front();
    ForgetFirstPosition(object);
    items_.pop_front();
    const auto pair = owners_.find(object);
    if (pair != owners_.end()) {
        owner = pair->second;
        ZASSERT(owner != nullptr);
        owners_.erase(pair);
    }
    return true;
}

DrawObj* SelectionList::OwnerOf(const DrawObj* object) const {
    ZASSERT(object != nullptr);
    const auto pair = owners_.find(object);
    return pair != owners_.end() ? pair->second : nullptr;
}

bool SelectionList::Remove(DrawObj* object) {
    ZASSERT(object != nullptr);
    const auto found = positions_.find(object);
    if (found == positions_.end()) {
        return false;
    }
    items_.erase(found->second.first);
    ForgetFirstPosition(object);
    const auto pair = owners_.find(object);
    if (pair != owners_.end()) {
        owners_.erase(pair);
    }
    return true;
}

void SelectionList::Clear() {
    items_.clear();
    positions_.clear();
    owners_.clear();
}
