// The rectangle that follows the mouse while it is dragged (the selection frame, the rubber
// band of a block selection, the zoom window): a four-corner polygon from a fixed anchor to a
// free corner, drawn with an exclusive-or pen so that a second drawing takes it away, and
// knowing whether it is on the screen so that showing and hiding never double up.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoly.h"
#include "platform/graphics/Dc.h"

class DragRect : public AppPoly {
public:
    // Anchored at (x, y) with no extent, and shown at once.
    DragRect(int32_t x, int32_t y, plat::Colour colour, int32_t penStyle);
    // Takes the rectangle off the screen.
    ~DragRect() override;
    DragRect(const DragRect&) = delete;
    DragRect& operator=(const DragRect&) = delete;

    // Redraws the rectangle to the new free corner; nothing (false) while it is not shown.
    // Otherwise the view's drawn cursor is put back as it was, and the answer is whether it
    // was drawn just before that (normally not: it is hidden around the drawing).
    bool MoveCorner(int32_t x, int32_t y);
    // The corner opposite the anchor; false (an internal error) without four corners.
    bool GetMovingCorner(AppPoint& corner) const;
    void Show();
    void Hide();
    // One drawing with the exclusive-or pen on the current port.
    void XorDraw();
    // A repaint cleared the screen under it: it counts as not drawn until shown again.
    void MarkNotDrawn() { visible_ = 0; }
    bool IsShown() const { return visible_ != 0; }
    const AppPoint& GetAnchor() const { return anchor_; }
    plat::Colour GetColour() const { return colour_; }
    int32_t GetPenStyle() const { return penStyle_; }

private:
    uint8_t visible_ = 0;
    plat::Colour colour_;
    AppPoint anchor_;
    int32_t penStyle_;
};
