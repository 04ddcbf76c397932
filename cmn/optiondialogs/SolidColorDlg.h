// The colour cell popup: twenty cells of the standard system colours, chosen by moving the
// mouse and clicking, or with the arrow keys and Space; Esc keeps the colour it was given. Its
// modal result is the chosen colour itself. It is the colour picker the palettes open.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "platform/graphics/Dc.h"

class SolidColorDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 272;
    static constexpr uint32_t kOtherColours = 1567;
    static constexpr uint32_t kFirstCell = 1490;
    static constexpr int32_t kCellCount = 20;
    static constexpr int32_t kRowStep = 4;

    struct Cell {
        plat::Colour colour;
        uint32_t controlId;
    };
    static const std::array<Cell, kCellCount> kCells;

    // The popup's top-left corner goes to the screen point (x, y) when both are above 0.
    SolidColorDlg(plat::Colour colour, int32_t x, int32_t y, plat::Window* parent = nullptr);

    // The colour's cell, 0 when it is none of them.
    static int32_t CellIndex(plat::Colour colour);
    plat::Colour GetCurrentColor() const { return current_; }
    // Whether the popup ended itself (a choice, or Esc), and with which colour; a run the
    // framework ended, or that never started, chose nothing.
    bool HasFinished() const { return finished_; }
    plat::Colour GetChosenColor() const { return chosen_; }

    // A key pressed in the popup (virtual key code); true when the popup used it.
    bool OnKey(uint32_t virtualKey);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnDialogPaint() override;
    bool OnDialogMouseMove(uint32_t keyFlags, int32_t x, int32_t y) override;
    bool OnDialogLButtonDown(uint32_t keyFlags, int32_t x, int32_t y) override;
    bool OnDialogRButtonDown(uint32_t keyFlags, int32_t x, int32_t y) override;
    bool PreTranslateMessage(const plat::Message& message) override;

private:
    // The cell whose control lies under the client point; -1 for none.
    int32_t CellAt(plat::Point point) const;
    plat::Rect CellRect(int32_t cell) const;
    // The cell's colour becomes current; the frames of both cells are repainted.
    void MoveTo(int32_t cell);
    void Finish(plat::Colour colour);

    plat::Colour initial_;
    plat::Colour current_;
    plat::Colour chosen_;
    bool finished_ = false;
    int32_t x_;
    int32_t y_;
};

// Runs the popup for the palettes' colour edits; install it with SetSolidColorPicker.
class SolidColorDlgPicker : public SolidColorPicker {
public:
    plat::Colour Pick(plat::Colour initial, int32_t x, int32_t y, plat::Window* parent) override;
};
