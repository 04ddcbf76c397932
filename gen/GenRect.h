// The generic axis-parallel rectangle (left, bottom, right, top) with its containment tests,
// union, quarter turns and mirroring; the base of AppRect.
#pragma once

#include <cstddef>
#include <cstdint>

class AppPoint;

class GenRect {
public:
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    int32_t top = 0;

    GenRect() = default;
    GenRect(int32_t l, int32_t b, int32_t r, int32_t t) : left(l), bottom(b), right(r), top(t) {}
    // The smallest rectangle holding the points; (0, 0, 0, 0) for none.
    static GenRect Around(const AppPoint* points, size_t count);

    // Strict inside test grown by the tolerance; with an angle (a centre required) the
    // rectangle is rotated about the centre first and the outline counts as outside.
    bool ContainsPointStrict(const AppPoint& p, int32_t tolerance = 0, int32_t angle = 0,
                             const AppPoint* centre = nullptr) const;
    // Inside test with the bounds included; with an angle the rectangle is rotated about the
    // centre (which must be given) and the tolerance plays no part.
    bool ContainsPoint(const AppPoint& p, int32_t tolerance = 0, int32_t angle = 0,
                       const AppPoint* centre = nullptr) const;
    // Grows to cover the other rectangle; false and unchanged when the result would be inverted.
    bool Union(const GenRect& other);
    // Turns both corners by angle / 900 quarter turns counterclockwise about the centre and
    // normalises; false for the angle 0.
    bool Rotate90(const AppPoint& centre, int32_t angle);
    // Mirrors left and right about the vertical through the centre; always true.
    bool MirrorAboutX(const AppPoint& centre);
    // Swaps the sides so that left <= right and bottom <= top.
    void Normalize();

    bool operator==(const GenRect& o) const = default;
};
