// The kept outlines of the decomposition's obstacles, checked against the grown shape they were
// made of before each use.
#include "Pcb/router/SnappedOutlines.h"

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

bool SnappedOutlines::Use(const Context& context) {
    if (context.grid == nullptr) {
        return false;
    }
    if (!hasContext || !(current == context)) {
        Clear();
        current = context;
        hasContext = true;
    }
    return true;
}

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

const std::vector<AppPoint>* SnappedOutlines::Find(int32_t serial, const Shape& grown) const {
    if (!hasContext) {
        return nullptr;
    }
    const auto found = entries.find(serial);
    if (found == entries.end() || !Describe(grown, scratch) || scratch != found->second.shape) {
        return nullptr;
    }
    return &found->second.vertices;
}

void SnappedOutlines::Keep(int32_t serial, const Shape& grown,
                           const std::vector<AppPoint>& vertices) {
    if (!hasContext) {
        return;
    }
    Entry entry;
    if (!Describe(grown, entry.shape)) {
        return;
    }
    if (entries.size() >= kMaxEntries) {
        entries.clear();
    }
    entry.vertices = vertices;
    entries[serial] = std::move(entry);
}

void SnappedOutlines::Forget(int32_t serial) {
    entries.erase(serial);
}

void SnappedOutlines::Clear() {
    entries.clear();
}

SnappedOutlines& SnappedOutlines::Shared() {
    static SnappedOutlines outlines;
    return outlines;
}
