// Polygon pad shapes: regular outlines, free outlines, their rotation and growth.
#include "Pcb/objects/PolyShape.h"

#include <cmath>

#include "cmn/drawobjects/MorvPoly.h"
#include "gen/Assert.h"

namespace {

// Keeps a pad outline in one of two forms. A regular shape is defined by its sides, rotation and
// size, and its vertices are derived from them by BuildRegular, so a change to any of the three
// needs a rebuild. A free shape is defined by its vertices alone, which Build shifts so that the
// given origin lands on (0, 0), the point Rotate turns about. Angles are in tenths of a degree.
const double kPi = 4.0 * std::atan2(1.0, 1.0);

// A second offset with its 90-degree mitre limit may give many small corners; beyond this
// it is not taken.
constexpr int32_t kMaxMitredVertices = 48;

// The remainder keeps the sign of the angle, so -900 needs the added turn to become 2700. The
// 64-bit parameter lets callers add two angles without overflow.
int32_t Mod3600(int64_t angle) {
    const int64_t r = angle % 3600;
    return static_cast<int32_t>(r < 0 ? r + 3600 : r);
}

bool HoldsOrigin(const AppPoly& poly, const AppPoint& origin) {
    return poly.ContainsPointWithin(origin, 1);
}

}  // namespace

PolyShape::PolyShape(int16_t s, int16_t r, int32_t z) : sides(s), rotation(r), size(z) {}

bool PolyShape::CopyTo(PolyShape& target) const {
    target.sides = sides;
    target.rotation = rotation;
    target.size = size;
    return outline.CopyTo(target.outline);
}

bool PolyShape::IsEqual(const PolyShape& other) const {
    // Regular shapes compare by their parameters, not their vertices, and a regular shape never
    // equals a free one.
    if (IsRegular() || other.IsRegular()) {
        return IsRegular() && other.IsRegular() && sides == other.sides &&
               rotation == other.rotation && size == other.size;
    }
    return outline.IsEqual(other.outline);
}

bool PolyShape::IsValid(bool checkOrigin) const {
    if (IsRegular()) {
        return sides >= kMinSides && sides <= kMaxSides;
    }
    if (outline.GetCount() < 3) {
        return false;
    }
    return !checkOrigin || HoldsOrigin(outline, AppPoint());
}

bool PolyShape::Build(const AppPoly* source, const AppPoint* origin, bool checkOrigin) {
    if (IsRegular()) {
        return BuildRegular();
    }
    if (source == nullptr || origin == nullptr) {
        return false;
    }
    if (checkOrigin && (source->GetCount() < 3 || !HoldsOrigin(*source, *origin))) {
        return false;
    }
    // Works on a copy, so a failed copy leaves the present outline intact.
    AppPoly moved;
    if (!source->CopyTo(moved)) {
        ZASSERT_FAILED();
        return false;
    }
    moved.Translate(-origin->x, -origin->y);
    outline = std::move(moved);
    return true;
}

bool PolyShape::BuildRegular() {
    if (!IsValid(false)) {
        return false;
    }
    outline.Clear();
    const int32_t n = sides;
    const double r = size * 0.5;
    // Puts the first two corners evenly about -90 degrees, which lays an edge flat on the negative
    // y side before rotation. Four sides give -135, -45, 45 and 135 degrees. Size is the diameter
    // through the corners.
    const double start = -(1.0 / n + 0.5) * kPi;
    const double step = 2.0 * kPi / n;
    for (int32_t k = 0; k < n; ++k) {
        const double a = start + k * step;
        const AppPoint p(TruncToCoord(std::cos(a) * r), TruncToCoord(std::sin(a) * r));
        if (!outline.Append(p)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    outline.Rotate(AppPoint(), rotation);
    return true;
}

void PolyShape::Rotate(int32_t& angle, int32_t& x, int32_t& y) {
    if (!IsRegular()) {
        outline.Rotate(AppPoint(), angle);
        rotation = static_cast<int16_t>(Mod3600(angle));
        return;
    }
    if (rotation == 0 && angle == 0) {
        return;
    }
    if (sides < kMinSides || sides > kMaxSides) {
        // Never built; the caller keeps the whole turn.
        ZASSERT_FAILED();
        return;
    }
    AppPoint point(x, y);
    // Must run while angle still holds the full turn, as it is overwritten below.
    point.Rotate(angle, AppPoint());
    const int32_t total = Mod3600(int64_t{angle} + rotation);
    // A square looks the same every 900, so from rotation 0 a turn of 1000 leaves 100. The point
    // moves by the other 900, and turning it by the returned angle completes the 1000.
    const int32_t residual = total % (3600 / sides);
    angle = residual;
    rotation = static_cast<int16_t>(residual);
    point.Rotate(-residual, AppPoint());
    x = point.x;
    y = point.y;
    BuildRegular();
}

bool PolyShape::Grow(int32_t amount, int32_t layerNumber) {
    if (IsRegular()) {
        if (sides < kMinSides || sides > kMaxSides) {
            return false;
        }
        const double c = std::cos(kPi / sides);
        // The amount moves the edges, while size spans the corners, hence the conversion both
        // ways. A square of size 100 grown by 10 goes from an edge distance of 35.36 to 45.36,
        // giving size 128.
        const double apothem = c * size * 0.5 + amount;
        if (apothem <= 0.0) {
            return false;
        }
        const int32_t old = size;
        size = TruncToCoord(2.0 * apothem / c);
        if (size <= 0 || !BuildRegular()) {
            // BuildRegular clears the outline before filling it, so the old size must be restored
            // and built again.
            size = old;
            BuildRegular();
            return false;
        }
        return true;
    }
    MorvelPoly temp;
    if (!temp.SetPolygon(outline, false)) {
        return false;
    }
    AppPoly grown;
    // The first result is taken whatever its vertex count; the second must also stay within the
    // limit. The outline is replaced only on success.
    if (temp.GetMitredOutline(grown, amount, layerNumber, 0, 3599)) {
        outline = std::move(grown);
        return true;
    }
    AppPoly second;
    if (temp.GetMitredOutline(second, amount, layerNumber, 0, 2700) &&
        second.GetCount() <= kMaxMitredVertices) {
        outline = std::move(second);
        return true;
    }
    return false;
}
