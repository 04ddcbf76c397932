// What switching the current sheet needs of the view that shows the sheets: the sheet it
// shows and the world rectangle it showed on each sheet when it last left it. The schematic
// view implements it; the sheet manager finds it on the current view by a cross-cast, so a
// view that shows no sheets (or none at all, in tests) is simply not switched.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppRect.h"

class AView;

class SheetView {
public:
    virtual ~SheetView() = default;

    virtual int32_t GetShownSheet() const = 0;
    virtual void SetShownSheet(int32_t number) = 0;
    // The rectangle kept for the sheet; all zero for a sheet never left and for a number
    // outside 0..999.
    virtual AppRect GetSheetRect(int32_t number) const = 0;
    // Keeps the rectangle for the sheet; false (nothing kept) outside 0..999.
    virtual bool SetSheetRect(int32_t number, const AppRect& rect) = 0;
};

// The view as a sheet view; null for null and for views that show no sheets.
SheetView* AsSheetView(AView* view);
