// One loaded pointer image of a cursor shape: a standard system image or one of the resource
// module's cursors, with the picture the application cursor draws of it.
#pragma once

#include <cstdint>

#include "platform/framework/Cursor.h"
#include "platform/graphics/Dc.h"

class AMouseCursor {
public:
    // A failed load is an internal error and leaves the cursor empty.
    explicit AMouseCursor(int32_t shape);

    int32_t GetShape() const { return shape_; }
    const plat::Cursor& GetCursor() const { return cursor_; }
    bool IsLoaded() const { return !cursor_.IsEmpty(); }
    // The image's hot spot from its top-left corner.
    plat::Point HotSpot() const;
    // Draws the image with its top-left corner at the device point.
    void DrawImage(plat::Dc& dc, int32_t left, int32_t top) const;

private:
    int32_t shape_;
    plat::Cursor cursor_;
};
