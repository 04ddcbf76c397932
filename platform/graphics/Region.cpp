// Regions on pixman's 32-bit regions.
#include "platform/graphics/Region.h"

#include <pixman.h>

namespace plat {
namespace {

// Copies the edges with no adjustment, since both types leave the right and bottom edges outside:
// {0, 0, 10, 5} covers columns 0 to 9 and rows 0 to 4 in either.
pixman_box32_t BoxOf(const DevRect& r) {
    return pixman_box32_t{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Each constructor must leave region_ initialised, because the destructor and the pixman calls
// below work on it without a check of their own.
Region::Region() : region_(std::make_unique<pixman_region32>()) {
    pixman_region32_init(region_.get());
}

Region::Region(const DevRect& rect) : region_(std::make_unique<pixman_region32>()) {
    if (rect.IsEmpty()) {
        pixman_region32_init(region_.get());
        return;
    }
    const pixman_box32_t box = BoxOf(rect);
    pixman_region32_init_with_extents(region_.get(), &box);
}

Region Region::UnionOf(const std::vector<DevRect>& rects) {
    // Empty and inverted rectangles are dropped here, so pixman gets only boxes with an area; the
    // ones that stay may overlap or touch, and pixman sorts and merges them.
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const DevRect& rect : rects) {
        if (!rect.IsEmpty()) {
            boxes.push_back(BoxOf(rect));
        }
    }
    Region region;
    if (boxes.empty()) {
        return region;
    }
    // The init call overwrites the structure rather than updating it, so the empty region made by
    // the constructor is ended first.
    pixman_region32_fini(region.region_.get());
    if (!pixman_region32_init_rects(region.region_.get(), boxes.data(),
                                    static_cast<int>(boxes.size()))) {
        // When memory runs out the structure is set up again as empty, so the caller gets a region
        // that can still be used and destroyed.
        pixman_region32_init(region.region_.get());
    }
    return region;
}

Region::Region(const Region& other) : Region() {
    pixman_region32_copy(region_.get(), other.region_.get());
}

Region& Region::operator=(const Region& other) {
    // Self-assignment is a no-op. If the copy fails, the region ends up empty rather than keeping
    // its old pixels.
    if (this != &other && !pixman_region32_copy(region_.get(), other.region_.get())) {
        pixman_region32_clear(region_.get());
    }
    return *this;
}

// A moved-from region stays usable: it is left empty.
Region::Region(Region&& other) noexcept : Region() {
    std::swap(region_, other.region_);
}

Region& Region::operator=(Region&& other) noexcept {
    // The two sides trade structures, so the source keeps this region's former pixels until it is
    // assigned again or destroyed.
    std::swap(region_, other.region_);
    return *this;
}

Region::~Region() {
    if (region_ != nullptr) {
        // This frees the box storage pixman allocated; the structure itself goes with the
        // unique_ptr.
        pixman_region32_fini(region_.get());
    }
}

// The output may be the same object as either operand, which CombineWith relies on. The result is
// written straight into this region, so a failure cannot bring the old pixels back.
bool Region::Combine(const Region& a, const Region& b, Mode mode) {
    pixman_region32_t* out = region_.get();
    pixman_region32_t* first = a.region_.get();
    pixman_region32_t* second = b.region_.get();
    pixman_bool_t done = 1;
    switch (mode) {
        case Mode::And:
            done = pixman_region32_intersect(out, first, second);
            break;
        case Mode::Or:
            done = pixman_region32_union(out, first, second);
            break;
        case Mode::Diff:
            done = pixman_region32_subtract(out, first, second);
            break;
        case Mode::Xor: {
            // pixman has no exclusive or: (a - b) + (b - a).
            pixman_region32_t left;
            pixman_region32_t right;
            pixman_region32_init(&left);
            pixman_region32_init(&right);
            done = pixman_region32_subtract(&left, first, second) &&
                   pixman_region32_subtract(&right, second, first) &&
                   pixman_region32_union(out, &left, &right);
            pixman_region32_fini(&left);
            pixman_region32_fini(&right);
            break;
        }
        case Mode::Copy:
            // Copying a region onto itself needs no work and counts as success.
            if (out != first) {
                done = pixman_region32_copy(out, first);
            }
            break;
    }
    if (!done) {
        pixman_region32_clear(out);
        return false;
    }
    return true;
}

bool Region::IsEmpty() const {
    return !pixman_region32_not_empty(region_.get());
}

DevRect Region::Bounds() const {
    if (IsEmpty()) {
        return DevRect{};
    }
    const pixman_box32_t* box = pixman_region32_extents(region_.get());
    return DevRect{box->x1, box->y1, box->x2, box->y2};
}

std::vector<DevRect> Region::Rects() const {
    int count = 0;
    // The boxes belong to the region and last only until it changes, so they are copied out.
    const pixman_box32_t* boxes = pixman_region32_rectangles(region_.get(), &count);
    std::vector<DevRect> rects;
    rects.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        rects.push_back(DevRect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }
    return rects;
}

bool Region::Contains(DevPoint point) const {
    // The last argument could receive the box that holds the point; only the yes or no is wanted
    // here.
    return pixman_region32_contains_point(region_.get(), point.x, point.y, nullptr) != 0;
}

void Region::Translate(int32_t dx, int32_t dy) {
    pixman_region32_translate(region_.get(), dx, dy);
}

bool Region::operator==(const Region& other) const {
    return pixman_region32_equal(region_.get(), other.region_.get()) != 0;
}

}  // namespace plat
