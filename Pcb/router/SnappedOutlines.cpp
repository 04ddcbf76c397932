// The kept outlines of the decomposition's obstacles, checked against the grown shape they were
// made of before each use.
#include "Pcb/router/SnappedOutlines.h"

#include <algorithm>
#include <typeinfo>

#include "cmn/geometry/Abstract45Octagon.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AbstractRectangle.h"

namespace {

// The kinds of grown shape the cache knows every number of.
enum : int32_t { kOctagon = 1, kRectangle = 2, kPolygon = 3 };

void AppendBox(const Shape& shape, std::vector<int32_t>& out) {
    out.insert(out.end(), {shape.GetLeft(), shape.GetBottom(), shape.GetRight(), shape.GetTop()});
}

}  // namespace

// With a null grid nothing changes, so the earlier context and turn stay in force and the caller
// must heed the false.
bool SnappedOutlines::Use(const Context& context, bool rotated) {
    if (context.grid == nullptr) {
        return false;
    }
    // The turn is no part of the context comparison: it only picks the key KeyOf makes, so
    // switching it clears nothing.
    turned = rotated;
    if (!hasContext || !(current == context)) {
        Clear();
        current = context;
        hasContext = true;
    }
    return true;
}

// The kind goes first because lengths alone do not tell shapes apart: an octagon gives 8 numbers,
// a rectangle 5, a polygon 6 plus two per point, so a polygon of one point is as long as an
// octagon. For a kind not kept, out ends up empty.
bool SnappedOutlines::Describe(const Shape& grown, std::vector<int32_t>& out) {
    out.clear();
    // Exactly these classes: a kind derived from one may hold more than it shows here.
    const std::type_info& kind = typeid(grown);
    if (kind == typeid(Abstract45Octagon)) {
        const auto& octagon = static_cast<const Abstract45Octagon&>(grown);
        out.insert(out.end(), {kOctagon, octagon.GetLeft(), octagon.GetBottom(), octagon.GetWidth(),
                               octagon.GetHeight(), octagon.GetChamfer1(), octagon.GetChamfer2(),
                               octagon.GetShapeClass()});
        return true;
    }
    if (kind == typeid(AbstractRectangle)) {
        out.push_back(kRectangle);
        AppendBox(grown, out);
        return true;
    }
    if (kind == typeid(AbstractPolygon)) {
        const auto& polygon = static_cast<const AbstractPolygon&>(grown);
        const AppPoly& points = polygon.GetPoly();
        // The snap takes the polygon's kept bounds as they are, so they count too.
        const AppRect& bounds = points.GetBounds();
        out.insert(out.end(), {kPolygon, bounds.left, bounds.bottom, bounds.right, bounds.top,
                               points.GetCount()});
        for (int32_t i = 0; i < points.GetCount(); ++i) {
            out.push_back(points[i].x);
            out.push_back(points[i].y);
        }
        return true;
    }
    return false;
}

// A hit needs the same serial, the same turn and an identical description; the serial alone proves
// nothing, as the object may have grown differently since.
bool SnappedOutlines::Find(int32_t serial, const Shape& grown,
                           std::vector<AppPoint>& vertices) const {
    vertices.clear();
    if (!hasContext) {
        return false;
    }
    const auto found = slots.find(KeyOf(serial));
    if (found == slots.end() || !Describe(grown, scratch)) {
        return false;
    }
    const Slot& slot = found->second;
    const int32_t* numbers = store.data() + slot.at;
    // The length is compared first because std::equal reads as many stored numbers as scratch
    // holds, which could run past this entry into the next one or beyond the store.
    if (scratch.size() != slot.described || !std::equal(scratch.begin(), scratch.end(), numbers)) {
        return false;
    }
    // The vertices follow the description directly: for a rectangle with four vertices, 5 numbers
    // of description, then 8 coordinates.
    const int32_t* coordinates = numbers + slot.described;
    vertices.reserve(slot.vertices);
    for (uint32_t i = 0; i < slot.vertices; ++i) {
        vertices.emplace_back(coordinates[2 * i], coordinates[2 * i + 1]);
    }
    return true;
}

void SnappedOutlines::Keep(int32_t serial, const Shape& grown,
                           const std::vector<AppPoint>& vertices) {
    // The shape is described again here, so Keep does not depend on a Find having run just before.
    if (!hasContext || !Describe(grown, scratch)) {
        return;
    }
    const size_t needed = scratch.size() + 2 * vertices.size();
    if (store.size() + needed > kMaxStored) {
        Clear();
    }
    Slot slot;
    // Read after the possible Clear above, so that the offset fits the store as it now is: 0 if it
    // was just emptied.
    slot.at = store.size();
    slot.described = static_cast<uint32_t>(scratch.size());
    slot.vertices = static_cast<uint32_t>(vertices.size());
    store.insert(store.end(), scratch.begin(), scratch.end());
    for (const AppPoint& p : vertices) {
        store.push_back(p.x);
        store.push_back(p.y);
    }
    // An earlier entry under this key is redirected to the new numbers; its old ones stay in the
    // store, unreachable, until the next Clear.
    slots[KeyOf(serial)] = slot;
}

void SnappedOutlines::Forget(int32_t serial) {
    // Both turns go, whichever is current: serial 7 has the keys 14 and 15. Only the slots are
    // erased, since closing the gap in the store would shift the offsets of other entries.
    slots.erase(int64_t{serial} * 2);
    slots.erase(int64_t{serial} * 2 + 1);
}

// The context and turn stay set, so Keep can empty the cache midway and still file its entry.
void SnappedOutlines::Clear() {
    slots.clear();
    store.clear();
}

SnappedOutlines& SnappedOutlines::Shared() {
    static SnappedOutlines outlines;
    return outlines;
}
