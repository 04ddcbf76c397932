// A static control of a dialog turned into a grid of colour cells (columns by rows, row by
// row) with a current cell chosen by mouse or keys, colours edited in the colour picker, and a
// modified flag. Paging keys and moves past the first or last row scroll a scroll bar of the
// dialog, so that a long list of palettes can be paged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/Dialog.h"
#include "platform/graphics/Dc.h"

class APaletteCtrl {
public:
    // Both sizes at least 1; scrollBarId 0 for none.
    APaletteCtrl(int32_t columns, int32_t rows, int32_t current, uint32_t scrollBarId);
    // One cell, framed unless told.
    explicit APaletteCtrl(bool unframed);
    virtual ~APaletteCtrl();
    APaletteCtrl(const APaletteCtrl&) = delete;
    APaletteCtrl& operator=(const APaletteCtrl&) = delete;

    // Takes over the dialog's control and copies in one colour per cell.
    bool AttachToDialog(const plat::Colour* colours, uint32_t controlId, plat::Dialog* dialog);
    void SetColors(const plat::Colour* colours);
    void GetColors(plat::Colour* colours) const;
    void SetColor(int32_t cell, plat::Colour colour);
    void SetCurrentColor(plat::Colour colour);
    void SetCurrent(int32_t cell);
    int32_t GetCurrent() const { return current_; }
    int32_t GetCellCount() const { return count_; }
    // Opens the colour picker beside the current cell; its answer becomes the cell's colour.
    void EditCurrentColor();

    // Client coordinates of the palette.
    plat::Rect CellRect(int32_t row, int32_t column) const;
    plat::Rect CellRectOfIndex(int32_t cell) const;
    void Redraw();
    void RedrawCurrent();

    // A key on its way to the palette: true when the palette took it.
    virtual bool PreTranslateMessage(const plat::Message& message);

    // The window of the cells, while attached.
    plat::Control* GetWindow() const;

    // Set when SetColor changed a colour; the owner reads and clears it.
    bool modified = false;

private:
    class CellWindow;
    friend class CellWindow;

    int32_t Clamp(int32_t cell) const;
    bool TakesMouse() const;
    void OnLeftDown(plat::Point point);
    void OnRightUp(plat::Point point);
    void OnFocus(bool gained, plat::WindowId other);
    void Paint();
    void PaintCell(plat::Dc& dc, int32_t row, int32_t column, bool focused) const;
    // The key's scroll action: false without a scroll bar.
    bool Scroll(int32_t code, int32_t position, plat::WindowId bar);
    void StepStandardColor(bool next);

    plat::WindowId ownerId_ = 0;
    uint32_t scrollBarId_;
    uint32_t controlId_ = 0;
    int32_t columns_;
    int32_t rows_;
    int32_t count_;
    int32_t current_;
    std::vector<plat::Colour> colours_;
    bool framed_;
    plat::Rect client_;
    double cellWidth_ = 0.0;
    double cellHeight_ = 0.0;
    bool rightHeld_ = false;
    CellWindow* window_ = nullptr;
};
