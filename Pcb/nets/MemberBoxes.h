// The boxes of a net's members in the order they joined, packed so that the touch scan reads
// sixteen bytes per member and branches only on a hit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DrawObj;

class MemberBoxes {
public:
    // A passed-by member keeps its place in the order but meets no box.
    void Add(DrawObj* obj, int32_t left, int32_t bottom, int32_t right, int32_t top, bool passedBy);
    void Reserve(size_t n);
    // Empties the list and gives its memory back.
    void Release();
    size_t Size() const { return objs_.size(); }

    // Calls visit(obj) for every member whose box meets the given one (edges included), the
    // newest first.
    template <class Visit>
    void ForEachMeeting(int32_t left, int32_t bottom, int32_t right, int32_t top,
                        Visit&& visit) const {
        for (size_t k = boxes_.size(); k-- > 0;) {
            const Box& b = boxes_[k];
            // The four sides as one sign test: apart, their outcomes do not predict.
            const int64_t apart = (int64_t{right} - b.left) | (int64_t{b.right} - left) |
                                  (int64_t{top} - b.bottom) | (int64_t{b.top} - bottom);
            if (apart >= 0 && objs_[k] != nullptr) {
                visit(objs_[k]);
            }
        }
    }

private:
    struct Box {
        int32_t left;
        int32_t bottom;
        int32_t right;
        int32_t top;
    };
    std::vector<Box> boxes_;
    // Null for a member passed by.
    std::vector<DrawObj*> objs_;
};
