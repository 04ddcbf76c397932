// The outline of a polygon pad shape: a regular polygon of a side count, rotation and size
// whose outline is generated, or a free outline of at least three vertices, always relative
// to the pad origin.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoly.h"

class PolyShape {
public:
    static constexpr int16_t kMinSides = 3;
    static constexpr int16_t kMaxSides = 10;

    PolyShape() = default;
    // No outline is built until Build.
    PolyShape(int16_t sides, int16_t rotation, int32_t size);

    bool CopyTo(PolyShape& target) const;
    bool IsEqual(const PolyShape& other) const;
    // A free outline with checkOrigin must hold the pad origin (within one unit).
    bool IsValid(bool checkOrigin) const;
    // Regenerates the outline. A regular shape ignores the arguments; a free one becomes the
    // source outline (board coordinates) moved so that the origin (the pad location) is
    // (0, 0).
    bool Build(const AppPoly* source, const AppPoint* origin, bool checkOrigin);
    // Applies a pad rotation: a free outline turns whole; a regular one absorbs every multiple
    // of its symmetry step and leaves the residual in angle, turning the point (the hole
    // offset) to match.
    void Rotate(int32_t& angle, int32_t& x, int32_t& y);
    // Outward by the amount (negative: inward); false, the shape unchanged, when it cannot.
    bool Grow(int32_t amount, int32_t layerNumber);

    bool IsRegular() const { return size > 0; }
    const AppPoly& GetOutline() const { return outline; }
    AppPoly& Outline() { return outline; }
    // A copy of the outline, for callers that keep their own.
    void SetOutline(const AppPoly& poly) { outline = poly; }

    int16_t sides = 0;
    int16_t rotation = 0;
    int32_t size = 0;

private:
    bool BuildRegular();

    AppPoly outline;
};
