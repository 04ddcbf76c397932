// The router's own priority queue: a binary heap in a growable array, smallest first by the
// queue's ordering, with what the router needs beyond push and pop: changing the key of an
// element at a known index, removing a given element, and walking the array in storage order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gen/GenStr.h"

// What the queue tells an element's owner about its place in the heap: the slot it now holds,
// or -1 once it has left. The search keeps each trapezoid's slot this way, so that it finds a
// queued neighbour at once.
struct NoHeapSlots {
    template <class T>
    void operator()(const T&, int32_t) const {}
};

// Before (a, b) is true when a must stay nearer the front than b.
template <class T, class Before, class Slots = NoHeapSlots>
class TPriorityQueue {
public:
    explicit TPriorityQueue(uint32_t reserve = 10, Before before = Before(), Slots slots = Slots())
        : before_(before), slots_(slots) {
        heap_.reserve(reserve);
    }

    // An empty heap in the room of an earlier one, so that a queue made again and again does
    // not allocate each time.
    explicit TPriorityQueue(std::vector<T>&& room, Before before = Before(), Slots slots = Slots())
        : heap_(std::move(room)), before_(before), slots_(slots) {
        heap_.clear();
    }

    // Empties the heap and hands its room over.
    std::vector<T> TakeRoom() {
        Clear();
        return std::move(heap_);
    }

    bool Push(const T& e) {
        heap_.push_back(e);
        SiftUpFrom(static_cast<int32_t>(heap_.size()) - 1, e);
        return true;
    }

    // The front element; an empty heap is reported and answers a default element.
    T Top() const {
        if (heap_.empty()) {
            ::ReportAssertion("Pcb/TPriorityQueue", __LINE__);
            return T();
        }
        return heap_.front();
    }

    // An empty heap is reported and leaves out alone.
    void Pop(T& out) {
        if (heap_.empty()) {
            ::ReportAssertion("Pcb/TPriorityQueue", __LINE__);
            return;
        }
        out = heap_.front();
        slots_(out, -1);
        T last = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) {
            SiftDownFrom(0, last);
        }
    }

    // Replaces the element at i when e orders differently from it, and moves it to its place.
    void Update(int32_t i, const T& e) {
        if (i < 0 || i >= Count()) {
            ::ReportAssertion("Pcb/TPriorityQueue", __LINE__);
            return;
        }
        if (before_(heap_[static_cast<size_t>(i)], e)) {
            SiftDownFrom(i, e);
        } else if (before_(e, heap_[static_cast<size_t>(i)])) {
            SiftUpFrom(i, e);
        }
    }

    void SiftUp(int32_t i) {
        if (i < 0 || i >= Count()) {
            ::ReportAssertion("Pcb/TPriorityQueue", __LINE__);
            return;
        }
        const T moving = heap_[static_cast<size_t>(i)];
        SiftUpFrom(i, moving);
    }

    void SiftDown(int32_t i) {
        if (i < 0 || i >= Count()) {
            return;
        }
        const T moving = heap_[static_cast<size_t>(i)];
        SiftDownFrom(i, moving);
    }

    // The first element equal to e leaves; the last takes its slot and moves to its place.
    void Remove(const T& e) {
        for (size_t i = 0; i < heap_.size(); ++i) {
            if (heap_[i] == e) {
                RemoveAt(static_cast<int32_t>(i));
                return;
            }
        }
    }

    // Walks the storage order (not the pop order): element index, then index + 1.
    bool GetNext(int32_t& index, T& out) const {
        if (index < 0 || index >= Count()) {
            return false;
        }
        out = heap_[static_cast<size_t>(index)];
        ++index;
        return true;
    }

    int32_t Count() const { return static_cast<int32_t>(heap_.size()); }
    bool IsEmpty() const { return heap_.empty(); }
    const T& At(int32_t i) const { return heap_[static_cast<size_t>(i)]; }
    void Clear() {
        for (const T& e : heap_) {
            slots_(e, -1);
        }
        heap_.clear();
    }

private:
    void RemoveAt(int32_t i) {
        if (i < 0 || i >= Count()) {
            ::ReportAssertion("Pcb/TPriorityQueue", __LINE__);
            return;
        }
        slots_(heap_[static_cast<size_t>(i)], -1);
        T last = heap_.back();
        heap_.pop_back();
        if (i >= Count()) {
            return;
        }
        // The last element may belong above the removed one's parent as well as below it.
        if (i > 0 && before_(last, heap_[static_cast<size_t>((i - 1) / 2)])) {
            SiftUpFrom(i, last);
        } else {
            SiftDownFrom(i, last);
        }
    }

    void Place(int32_t i, const T& e) {
        heap_[static_cast<size_t>(i)] = e;
        slots_(e, i);
    }

    void SiftUpFrom(int32_t i, const T& moving) {
        while (i > 0) {
            const int32_t parent = (i - 1) / 2;
            if (before_(heap_[static_cast<size_t>(parent)], moving)) {
                break;
            }
            Place(i, heap_[static_cast<size_t>(parent)]);
            i = parent;
        }
        Place(i, moving);
    }

    void SiftDownFrom(int32_t i, const T& moving) {
        const int32_t n = Count();
        while (i < n / 2) {
            int32_t child = 2 * i + 1;
            if (child + 1 < n &&
                before_(heap_[static_cast<size_t>(child + 1)], heap_[static_cast<size_t>(child)])) {
                ++child;
            }
            if (!before_(heap_[static_cast<size_t>(child)], moving)) {
                break;
            }
            Place(i, heap_[static_cast<size_t>(child)]);
            i = child;
        }
        Place(i, moving);
    }

    std::vector<T> heap_;
    Before before_;
    Slots slots_;
};

// Orderings of the router's plain queues: ints ascending (the trapezoid boundary code), and
// crossing points by x ascending, then y descending (the sweep's crossing lists, whose y holds
// the winding value, so +1 comes before -1 at one x).
struct IntAscending {
    bool operator()(int32_t a, int32_t b) const { return a < b; }
};
