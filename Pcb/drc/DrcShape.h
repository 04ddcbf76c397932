// The check shape of an object on one layer: exactly one of an arc, an ellipse, a line, a
// polygon pair or a rounded rectangle, coded as the gap table is indexed.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/GenLine.h"
#include "gen/GenRect.h"

struct DrcShape {
    static constexpr int32_t kArc = 0;
    static constexpr int32_t kEllipse = 1;
    static constexpr int32_t kLine = 2;
    static constexpr int32_t kPolygon = 3;
    static constexpr int32_t kRectangle = 4;
    static constexpr int32_t kCodeCount = 5;

    // Pair classes of the clearance rules.
    static constexpr int32_t kClassPad = 1;
    static constexpr int32_t kClassVia = 2;
    static constexpr int32_t kClassOther = 4;

    int32_t code = -1;
    // The arc's track width or the rectangle's corner radius.
    int32_t width = 0;
    AppArc arc;
    AppEllps ellipse;
    GenLine line;
    // The outline polygon is measured first; the exact one confirms a rotated pad's shortfall.
    AppPoly outline;
    AppPoly exact;
    bool hasExact = false;
    GenRect rect;
};
