// The colour cell popup.
#include "cmn/optiondialogs/SolidColorDlg.h"

#include "cmn/dialogs/ControlLook.h"
#include "platform/framework/Message.h"
#include "platform/framework/Paint.h"

namespace {

// Shows a fixed palette of colour cells in a popup and ends with one colour. Mouse movement and
// the arrow keys change current_ through MoveTo, which asks for repainting around the affected
// cells only. Clicks, Space and OK hand current_ to Finish, Cancel hands it the initial colour.
// Finish stores the result and sets finished_, by which Pick tells a completed choice from a popup
// that closed without one.
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;

// Red sits in the lowest byte: Rgb(128, 0, 0) is 0x000080 and Rgb(0, 0, 128) is 0x800000.
constexpr plat::Colour Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

void Frame(plat::Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
           plat::Colour colour) {
    // The former pen and brush are kept and put back at the end, so the caller's drawing state is
    // unchanged. The null brush leaves the inside alone, and the cell's colour stays visible.
    const plat::Pen pen = dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, colour});
    const plat::Brush brush = dc.SetBrush(plat::kNullBrush);
    dc.Rectangle(left, top, right, bottom);
    dc.SetBrush(brush);
    dc.SetPen(pen);
}

}  // namespace

// The arrow keys walk the cells in this order. Each entry pairs a colour with the control whose
// rectangle places the cell. The colours must stay distinct, because CellIndex finds a cell by its
// colour alone.
const std::array<SolidColorDlg::Cell, SolidColorDlg::kCellCount> SolidColorDlg::kCells = {{
    {Rgb(0, 0, 0), 1490},        {Rgb(128, 0, 0), 1491},     {Rgb(0, 128, 0), 1492},
    {Rgb(128, 128, 0), 1493},    {Rgb(0, 0, 128), 1494},     {Rgb(128, 0, 128), 1495},
    {Rgb(0, 128, 128), 1496},    {Rgb(192, 192, 192), 1497}, {Rgb(128, 128, 128), 1498},
    {Rgb(255, 0, 0), 1499},      {Rgb(0, 255, 0), 1500},     {Rgb(255, 255, 0), 1501},
    {Rgb(0, 0, 255), 1502},      {Rgb(255, 0, 255), 1503},   {Rgb(0, 255, 255), 1504},
    {Rgb(255, 255, 255), 1505},  {Rgb(192, 220, 192), 1506}, {Rgb(166, 202, 240), 1507},
    {Rgb(255, 251, 240), 1508},  {Rgb(160, 160, 164), 1509},
}};

SolidColorDlg::SolidColorDlg(plat::Colour colour, int32_t x, int32_t y, plat::Window* parent)
    : ADialog(kTemplateId, parent),
      initial_(colour),
      current_(colour),
      chosen_(colour),
      x_(x),
      y_(y) {}

// A colour outside the palette gives 0, the same as black. A caller that must tell the two apart
// compares the cell's colour, as MoveTo does; for the arrow keys such a colour simply counts as
// the first cell.
int32_t SolidColorDlg::CellIndex(plat::Colour colour) {
    for (int32_t i = 0; i < kCellCount; ++i) {
        if (kCells[static_cast<size_t>(i)].colour == colour) {
            return i;
        }
    }
    return 0;
}

bool SolidColorDlg::OnInitControls() {
    // A position counts only when both coordinates are above zero. The popup keeps its size: at
    // (100, 50), one of 90 by 70 ends at (190, 120).
    if (x_ > 0 && y_ > 0) {
        SetCentred(false);
        plat::Rect rect;
        GetDialogRect(rect);
        MoveToRect({x_, y_, x_ + rect.Width(), y_ + rect.Height()});
    }
    return true;
}

plat::Rect SolidColorDlg::CellRect(int32_t cell) const {
    const plat::Control* control = GetControl(kCells[static_cast<size_t>(cell)].controlId);
    return control != nullptr ? control->GetRect() : plat::Rect{};
}

int32_t SolidColorDlg::CellAt(plat::Point point) const {
    for (int32_t i = 0; i < kCellCount; ++i) {
        const plat::Control* control = GetControl(kCells[static_cast<size_t>(i)].controlId);
        if (control != nullptr && control->GetRect().Contains(point)) {
            return i;
        }
    }
    return -1;
}

bool SolidColorDlg::OnDialogPaint() {
    const plat::PaintInfo paint = plat::BeginPaint(*this);
    if (paint.dc != nullptr) {
        for (int32_t i = 0; i < kCellCount; ++i) {
            if (GetControl(kCells[static_cast<size_t>(i)].controlId) == nullptr) {
                continue;
            }
            const plat::Rect r = CellRect(i);
            FillSolid(*paint.dc, r, kCells[static_cast<size_t>(i)].colour);
            if (kCells[static_cast<size_t>(i)].colour == current_) {
                // Black, white and black frames nest around the current cell, so the mark shows
                // against dark and light colours alike. Rectangle leaves out its right and bottom
                // edge, hence the one extra pixel on those sides.
                Frame(*paint.dc, r.left - 2, r.top - 2, r.right + 3, r.bottom + 3, 0x000000);
                Frame(*paint.dc, r.left - 1, r.top - 1, r.right + 2, r.bottom + 2, 0xFFFFFF);
                Frame(*paint.dc, r.left, r.top, r.right + 1, r.bottom + 1, 0x000000);
            }
        }
    }
    // Runs even without a device context, since BeginPaint needs its matching end.
    plat::EndPaint(*this, paint);
    return true;
}

void SolidColorDlg::MoveTo(int32_t cell) {
    const plat::Colour colour = kCells[static_cast<size_t>(cell)].colour;
    if (colour == current_) {
        return;
    }
    const int32_t old = CellIndex(current_);
    // An initial colour outside the palette has no frame to remove; CellIndex answers 0 for it,
    // and this test keeps the first cell from being repainted for nothing. Both lines must come
    // before current_ is overwritten.
    const bool oldShown = kCells[static_cast<size_t>(old)].colour == current_;
    current_ = colour;
    // Only the frames around the two cells need painting again.
    for (int32_t index : {cell, oldShown ? old : -1}) {
        if (index < 0) {
            continue;
        }
        plat::Rect around = CellRect(index);
        // These margins equal the reach of the outermost frame in OnDialogPaint, so the two must
        // change together.
        around.left -= 2;
        around.top -= 2;
        around.right += 3;
        around.bottom += 3;
        plat::InvalidateRect(*this, &around, false);
    }
}

// The colour itself is the modal result, so black ends with 0, the value other dialogs use for
// Cancel. finished_ removes that ambiguity.
void SolidColorDlg::Finish(plat::Colour colour) {
    chosen_ = colour;
    finished_ = true;
    EndModal(static_cast<int32_t>(colour));
}

bool SolidColorDlg::OnDialogMouseMove(uint32_t keyFlags, int32_t x, int32_t y) {
    const int32_t cell = CellAt({x, y});
    // Between the cells the mark stays where it was.
    if (cell >= 0) {
        MoveTo(cell);
    }
    return true;
}

bool SolidColorDlg::OnDialogLButtonDown(uint32_t keyFlags, int32_t x, int32_t y) {
    const int32_t cell = CellAt({x, y});
    // A click beside the cells takes the colour already marked, so a left click ends the popup
    // wherever it lands. current_ is set without repainting because the popup closes at once.
    if (cell >= 0) {
        current_ = kCells[static_cast<size_t>(cell)].colour;
    }
    Finish(current_);
    return true;
}

bool SolidColorDlg::OnDialogRButtonDown(uint32_t keyFlags, int32_t x, int32_t y) {
    Finish(current_);
    return true;
}

bool SolidColorDlg::OnKey(uint32_t virtualKey) {
    int32_t index = CellIndex(current_);
    switch (virtualKey) {
        case kKeySpace:
            Finish(current_);
            return true;
        case kKeyLeft:
            // Left from the first cell goes to the last, and right from the last to the first.
            index = index == 0 ? kCellCount - 1 : index - 1;
            break;
        case kKeyRight:
            index = index == kCellCount - 1 ? 0 : index + 1;
            break;
        case kKeyUp:
            index -= kRowStep;
            // One correction by kCellCount brings the index back into the table as long as
            // kRowStep is not larger than the table.
            if (index < 0) {
                index += kCellCount;
            }
            break;
        case kKeyDown:
            index += kRowStep;
            if (index >= kCellCount) {
                index -= kCellCount;
            }
            break;
        default:
            return false;
    }
    MoveTo(index);
    return true;
}

bool SolidColorDlg::PreTranslateMessage(const plat::Message& message) {
    // OnKey sees a key press ahead of the base class; a key it does not handle goes on to the
    // usual dialog handling.
    if (message.id == plat::kMsgKeyDown && OnKey(static_cast<uint32_t>(message.first))) {
        return true;
    }
    return ADialog::PreTranslateMessage(message);
}

bool SolidColorDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 1:
            Finish(current_);
            return true;
        case 2:
            // Cancel also counts as finished, with the initial colour as the result.
            Finish(initial_);
            return true;
        case kOtherColours:
            // There is no system colour dialog to go to: the popup stays, as after a
            // cancelled choice there.
            return true;
        default:
            return false;
    }
}

plat::Colour SolidColorDlgPicker::Pick(plat::Colour initial, int32_t x, int32_t y,
                                       plat::Window* parent) {
    SolidColorDlg dialog(initial, x, y, parent);
    dialog.RunModal();
    // RunModal's result is ignored, because its 0 could also mean black.
    return dialog.HasFinished() ? dialog.GetChosenColor() : initial;
}
