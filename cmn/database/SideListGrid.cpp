// The side list's grid: built in two passes (count per cell, then place), queried by marking
// positions in a bit set that the iterator then reads in list order.
#include "cmn/database/SideListGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"

namespace {
// Starts above 0 so that a grid never built is never current.
uint64_t connectionEpoch = 1;
}  // namespace

void NoteConnectionMoved() {
    ++connectionEpoch;
}

uint64_t ConnectionEpoch() {
    return connectionEpoch;
}

void SideListGrid::Drop() {
    built_ = false;
    cellStart_ = {};
    entries_ = {};
    wide_ = {};
    columns_ = rows_ = 0;
}

bool SideListGrid::IsCurrent() const {
    return built_ && epoch_ == ConnectionEpoch();
}

size_t SideListGrid::HeldBytes() const {
    return (cellStart_.capacity() + entries_.capacity() + wide_.capacity()) * sizeof(uint32_t);
}

int32_t SideListGrid::CellX(int64_t x) const {
    const int64_t c = (x - extent_.left) / cellWidth_;
    return static_cast<int32_t>(std::clamp<int64_t>(c, 0, columns_ - 1));
}

int32_t SideListGrid::CellY(int64_t y) const {
    const int64_t c = (y - extent_.bottom) / cellHeight_;
    return static_cast<int32_t>(std::clamp<int64_t>(c, 0, rows_ - 1));
}

namespace {
// The straight connection of an entry: its ends and the distance from the segment within which
// its outline lies (its width, which covers any end cap); false for any other entry.
bool SegmentOf(const DrawObj* object, AppPoint* a, AppPoint* b, int64_t* reach) {
    const Line* line = object != nullptr ? object->AsLine() : nullptr;
    if (line == nullptr || line->StartPoint() == line->EndPoint()) {
        return false;
    }
    *a = line->StartPoint();
    *b = line->EndPoint();
    *reach = std::llabs(int64_t{line->GetWidth()}) + 2;
    return true;
}
}  // namespace

template <typename Fn>
void SideListGrid::ForEachCellOf(const DrawObj* object, const AppRect& bounds, Fn&& fn) const {
    AppPoint a, b;
    int64_t reach = 0;
    if (SegmentOf(object, &a, &b, &reach)) {
        // Each column the segment's reach crosses, and in it the rows that the segment's part
        // over the column (widened by the reach) spans, widened by the reach again.
        if (a.x > b.x) {
            std::swap(a, b);
        }
        const double slope = a.x == b.x ? 0.0 : (double(b.y) - a.y) / (double(b.x) - a.x);
        const int32_t c0 = CellX(int64_t{a.x} - reach);
        const int32_t c1 = CellX(int64_t{b.x} + reach);
        for (int32_t c = c0; c <= c1; ++c) {
            const int64_t stripLeft = extent_.left + int64_t{c} * cellWidth_;
            const int64_t from = std::max<int64_t>(a.x, stripLeft - reach);
            const int64_t to = std::min<int64_t>(b.x, stripLeft + cellWidth_ + reach);
            double y0, y1;
            if (a.x == b.x || from > to) {
                y0 = std::min(a.y, b.y);
                y1 = std::max(a.y, b.y);
                if (from > to) {
                    // A strip within the reach of an end only.
                    y0 = y1 = from > int64_t{b.x} ? b.y : a.y;
                }
            } else {
                const double ya = a.y + slope * double(from - a.x);
                const double yb = a.y + slope * double(to - a.x);
                y0 = std::min(ya, yb);
                y1 = std::max(ya, yb);
            }
            const int32_t r0 = CellY(static_cast<int64_t>(std::floor(y0)) - reach - 1);
            const int32_t r1 = CellY(static_cast<int64_t>(std::ceil(y1)) + reach + 1);
            for (int32_t r = r0; r <= r1; ++r) {
                fn(static_cast<size_t>(r) * columns_ + c);
            }
        }
        return;
    }
    const int32_t x0 = CellX(bounds.left), x1 = CellX(bounds.right);
    const int32_t y0 = CellY(bounds.bottom), y1 = CellY(bounds.top);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            fn(static_cast<size_t>(y) * columns_ + x);
        }
    }
}

bool SideListGrid::IsWide(const DrawObj* object, const AppRect& bounds) const {
    AppPoint a, b;
    int64_t reach = 0;
    if (object == nullptr) {
        return true;
    }
    if (SegmentOf(object, &a, &b, &reach)) {
        return false;
    }
    return (int64_t{CellX(bounds.right)} - CellX(bounds.left) + 1) *
               (int64_t{CellY(bounds.top)} - CellY(bounds.bottom) + 1) >
           kMaxCellsPerEntry;
}

void SideListGrid::Build(const std::vector<DrawObj*>& list) {
    Drop();
    built_ = true;
    epoch_ = connectionEpoch;
    const size_t n = list.size();
    if (n < kMinEntries || n >= std::numeric_limits<uint32_t>::max()) {
        return;
    }
    std::vector<AppRect> bounds(n);
    bool first = true;
    for (size_t i = 0; i < n; ++i) {
        AppRect b = list[i] != nullptr ? list[i]->GetBounds() : AppRect();
        if (b.left > b.right) {
            std::swap(b.left, b.right);
        }
        if (b.bottom > b.top) {
            std::swap(b.bottom, b.top);
        }
        bounds[i] = b;
        if (first) {
            extent_ = b;
            first = false;
        } else {
            extent_.left = std::min(extent_.left, b.left);
            extent_.bottom = std::min(extent_.bottom, b.bottom);
            extent_.right = std::max(extent_.right, b.right);
            extent_.top = std::max(extent_.top, b.top);
        }
    }
    // Square cells, about kCellsAcross along the longer side: connections are filed in every
    // cell along them, so finer cells cost memory faster than they save tests.
    const double width = double(extent_.right) - extent_.left + 1;
    const double height = double(extent_.top) - extent_.bottom + 1;
    const double side = std::max(width, height) / kCellsAcross;
    columns_ = static_cast<int32_t>(std::clamp(std::ceil(width / side), 1.0, double(kCellsAcross)));
    rows_ = static_cast<int32_t>(std::clamp(std::ceil(height / side), 1.0, double(kCellsAcross)));
    cellWidth_ = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(width / columns_)));
    cellHeight_ = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(height / rows_)));

    const size_t cellCount = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    cellStart_.assign(cellCount + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!IsWide(list[i], bounds[i])) {
            ForEachCellOf(list[i], bounds[i], [&](size_t c) { ++cellStart_[c + 1]; });
        }
    }
    for (size_t c = 0; c < cellCount; ++c) {
        cellStart_[c + 1] += cellStart_[c];
    }
    entries_.resize(cellStart_[cellCount]);
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        // A null entry is a candidate everywhere: the iterator reports it wherever it meets one.
        if (IsWide(list[i], bounds[i])) {
            wide_.push_back(static_cast<uint32_t>(i));
        } else {
            ForEachCellOf(list[i], bounds[i],
                          [&](size_t c) { entries_[fill[c]++] = static_cast<uint32_t>(i); });
        }
    }
}

void SideListGrid::MarkCandidates(const AppRect& rect, std::vector<uint64_t>& bits) const {
    auto mark = [&](uint32_t position) { bits[position >> 6] |= uint64_t{1} << (position & 63); };
    for (uint32_t position : wide_) {
        mark(position);
    }
    if (columns_ == 0 || rect.right < extent_.left || rect.left > extent_.right ||
        rect.top < extent_.bottom || rect.bottom > extent_.top) {
        return;
    }
    const int32_t x0 = CellX(std::max(rect.left, extent_.left));
    const int32_t x1 = CellX(std::min(rect.right, extent_.right));
    const int32_t y0 = CellY(std::max(rect.bottom, extent_.bottom));
    const int32_t y1 = CellY(std::min(rect.top, extent_.top));
    for (int32_t y = y0; y <= y1; ++y) {
        const size_t row = static_cast<size_t>(y) * columns_;
        for (size_t c = row + x0; c <= row + x1; ++c) {
            for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                mark(entries_[k]);
            }
        }
    }
}
