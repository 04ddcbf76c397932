// Objects read from a record list, held until the list ends or the batch is full, so that the
// list they join is made room in once for each batch instead of grown one object at a time.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <typename T, size_t N>
class ReadBatch {
public:
    bool Full() const { return count_ == N; }
    void Hold(std::unique_ptr<T> object) { held_[count_++] = std::move(object); }

    // Gives the held objects, in the order read, to add, which takes each one it accepts; the
    // list that add fills is first made room in for all of them. False at the first one
    // refused, which is freed with the batch, as are those after it.
    template <typename Item, typename Add>
    bool HandOver(std::vector<Item*>& list, Add add) {
        list.reserve(list.size() + count_);
        const size_t count = std::exchange(count_, 0);
        for (size_t i = 0; i < count; ++i) {
            if (!add(held_[i].get())) {
                return false;
            }
            static_cast<void>(held_[i].release());
        }
        return true;
    }

private:
    std::array<std::unique_ptr<T>, N> held_;
    size_t count_ = 0;
};
