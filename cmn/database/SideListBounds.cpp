// The side list's stepped bounds: the extent in one pass, each entry's box in a second, and a
// touching query as one pass over the boxes in list order.
#include "cmn/database/SideListBounds.h"

#include <algorithm>

#include "cmn/database/DrawObj.h"
#include "cmn/database/SideListGrid.h"

void SideListBounds::Drop() {
    built_ = false;
    boxes_ = {};
}

bool SideListBounds::IsCurrent() const {
    return built_ && epoch_ == ConnectionEpoch();
}

size_t SideListBounds::HeldBytes() const {
    return boxes_.capacity() * sizeof(SteppedBox);
}

SideListBounds::SteppedBox SideListBounds::Stepped(const AppRect& rect) const {
    const auto step = [](int64_t v, int64_t low, int64_t high, int64_t size) {
        return static_cast<uint16_t>((std::clamp(v, low, high) - low) / size);
    };
    return SteppedBox{step(rect.left, extent_.left, extent_.right, stepWidth_),
                      step(rect.bottom, extent_.bottom, extent_.top, stepHeight_),
                      step(rect.right, extent_.left, extent_.right, stepWidth_),
                      step(rect.top, extent_.bottom, extent_.top, stepHeight_)};
}

void SideListBounds::Build(const std::vector<DrawObj*>& list) {
    Drop();
    built_ = true;
    epoch_ = ConnectionEpoch();
    std::vector<AppRect> bounds(list.size());
    bool first = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr) {
            continue;
        }
        AppRect& b = bounds[i];
        b = list[i]->GetBounds();
        b.Normalize();
        extent_ = first ? b
                        : AppRect(AppRect::kCorners, std::min(extent_.left, b.left),
                                  std::min(extent_.bottom, b.bottom),
                                  std::max(extent_.right, b.right), std::max(extent_.top, b.top));
        first = false;
    }
    // Steps that bring the extent's far side to kSteps - 1 at most.
    stepWidth_ = (int64_t{extent_.right} - extent_.left + kSteps) / kSteps;
    stepHeight_ = (int64_t{extent_.top} - extent_.bottom + kSteps) / kSteps;
    boxes_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        boxes_[i] =
            list[i] != nullptr ? Stepped(bounds[i]) : SteppedBox{0, 0, kSteps - 1, kSteps - 1};
    }
}

void SideListBounds::MarkTouching(const AppRect& rect, std::vector<uint64_t>& bits) const {
    // Every entry's bounds lie within the extent, so the rectangle brought into it touches the
    // same ones.
    const SteppedBox q = Stepped(rect);
    for (size_t position = 0; position < boxes_.size(); ++position) {
        const SteppedBox& b = boxes_[position];
        if (b.left <= q.right && b.right >= q.left && b.bottom <= q.top && b.top >= q.bottom) {
            bits[position >> 6] |= uint64_t{1} << (position & 63);
        }
    }
}
