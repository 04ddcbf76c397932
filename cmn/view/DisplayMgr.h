// The colours with which objects draw themselves: seven colours for each layer 0 to 999 and,
// after them in the same table, the background and the special colours (grid, selection,
// highlight, override). The base of the board's screen and print display managers, and the
// program's current display managers.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/Dc.h"

class DisplayMgr {
public:
    static constexpr int32_t kLayerCount = 1000;
    static constexpr int32_t kKindCount = 7;
    // Entries after the layer colours.
    static constexpr int32_t kBackgroundEntry = kLayerCount * kKindCount;  // 7000
    static constexpr int32_t kGridEntry = kBackgroundEntry + 1;
    static constexpr int32_t kCoarseGridEntry = kBackgroundEntry + 2;
    static constexpr int32_t kSelectionEntry = kBackgroundEntry + 3;
    static constexpr int32_t kHighlightEntry = kBackgroundEntry + 4;
    static constexpr int32_t kOverrideEntry = kBackgroundEntry + 5;
    static constexpr int32_t kSpecial3Entry = kBackgroundEntry + 6;
    static constexpr int32_t kSpecial4Entry = kBackgroundEntry + 7;
    static constexpr int32_t kColorTableSize = kBackgroundEntry + 8;

    DisplayMgr();
    virtual ~DisplayMgr() = default;
    DisplayMgr(const DisplayMgr&) = delete;
    DisplayMgr& operator=(const DisplayMgr&) = delete;

    // Objects draw in the override colour instead of their layer colour.
    virtual bool UseOverrideColor() const { return false; }
    // Objects draw with the merge-pen operation.
    virtual bool IsMergeDrawing() const { return false; }
    virtual bool IsDimming() const { return false; }
    // The base halves each channel.
    virtual plat::Colour DimColor(plat::Colour colour) const;
    // The view manager's scroll bars.
    virtual bool ShowsScrollBars() const { return true; }
    // Lines, arcs and shapes drawn as outlines only.
    virtual bool IsOutlineDrawing() const { return false; }
    // While objects are dragged or placed only their frame follows the mouse; they are drawn
    // again where they are dropped.
    virtual bool IsFrameOnlyDragging() const { return false; }

    // Layer 0 to 999, kind 0 to 6; others are an internal error and touch nothing (black).
    void SetLayerColor(int32_t layer, plat::Colour colour, int32_t kind);
    plat::Colour GetLayerColor(int32_t layer, int32_t kind) const;
    // Entry index - 1 of the standard colour list; an index below 1 is an internal error.
    plat::Colour PaletteColor(int32_t index) const;
    // The highlight colour as a highlight code: its standard list index + 1.
    int32_t HighlightColor() const;

    plat::Colour GetColorEntry(int32_t entry) const;
    void SetColorEntry(int32_t entry, plat::Colour colour);
    plat::Colour BackgroundColor() const { return colors_[kBackgroundEntry]; }
    plat::Colour GridColor() const { return colors_[kGridEntry]; }
    plat::Colour CoarseGridColor() const { return colors_[kCoarseGridEntry]; }
    plat::Colour SelectionColor() const { return colors_[kSelectionEntry]; }
    // Also the colour of rubber-band rectangles.
    plat::Colour HighlightRgb() const { return colors_[kHighlightEntry]; }
    plat::Colour OverrideColor() const { return colors_[kOverrideEntry]; }

protected:
    std::array<plat::Colour, kColorTableSize> colors_{};
};

// The display manager all drawing reads: the screen's, or the print one while printing.
extern DisplayMgr* TheDisplayMgr;
extern DisplayMgr* ThePrintDisplayMgr;
