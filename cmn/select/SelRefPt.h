// The marker of a reference point chosen with the mouse: a square with a cross (style 0) or a
// cross with a diamond (style 1), 20 device pixels across, drawn in the selection colour, in
// white exclusive-or while it is dragged, and erased by drawing it in the background colour.
#pragma once

#include <cstdint>

#include "cmn/drawobjects/VPointObj.h"

class SelectRefPoint : public VPointObj {
public:
    static constexpr int32_t kEmptyKind = 48;
    static constexpr int32_t kHalfSizePixels = 10;

    // Empty at the origin (kind 48), or at a point (a reference point, kind 16); style 0.
    SelectRefPoint();
    explicit SelectRefPoint(const AppPoint& at);
    SelectRefPoint(const SelectRefPoint& other);

    // A marker at the same point (kind 16) with the style and base fields of this one.
    DrawObj* Clone() const override;
    // The point itself: a marker has no extent.
    void UpdateBounds() override;
    // Show draws the marker (in XOR while dragged); otherwise it is erased in the background
    // colour, which must not happen during a drag.
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    int32_t GetSymbolSize() const override;
    // Stores the point, then marks the drag (which must not be marked yet).
    bool BeginDrag(const AppPoint& p) override;

    // The marker counts for the selection only while it is shown.
    bool IsShown() const { return shown_ != 0; }
    void SetShown(bool shown) { shown_ = shown ? 1 : 0; }
    int32_t GetStyle() const { return style_; }
    void SetStyle(int32_t style) { style_ = style; }

private:
    uint8_t shown_ = 0;
    int32_t style_ = 0;
};
