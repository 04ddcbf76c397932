#include "Pcb/nets/MemberBoxes.h"

void MemberBoxes::Add(DrawObj* obj, int32_t left, int32_t bottom, int32_t right, int32_t top,
                      bool passedBy) {
    boxes_.push_back({left, bottom, right, top});
    objs_.push_back(passedBy ? nullptr : obj);
}

void MemberBoxes::Reserve(size_t n) {
    boxes_.reserve(n);
    objs_.reserve(n);
}

void MemberBoxes::Release() {
    std::vector<Box>().swap(boxes_);
    std::vector<DrawObj*>().swap(objs_);
}
