// A segment with a width, and the point transforms shared by every rotating or mirroring
// operation (AppPoint::Rotate, AppPoint::RotateRad, AppPoint::MirrorAboutX).
#pragma once

#include <cstdint>

#include "gen/AppPoint.h"

class GenRect;

class GenLine {
public:
    int32_t width = 0;
    AppPoint p1;
    AppPoint p2;

    // Both points (0, 0); a negative width is an internal error.
    explicit GenLine(int32_t width = 0);
    GenLine(const AppPoint& first, const AppPoint& second, int32_t width);

    void Set(const AppPoint& first, const AppPoint& second, int32_t width);
    void SetWidth(int32_t width);
    // Box of the two points grown by width / 2 (arithmetic shift) on every side.
    void GetBounds(GenRect& out) const;
};
