// Colour palettes in dialogs.
#include "cmn/dialogs/APaletteCtrl.h"

#include <algorithm>

#include "cmn/dialogs/ControlLook.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/view/AColor.h"
#include "gen/Assert.h"
#include "platform/framework/Paint.h"
#include "platform/framework/ScrollBar.h"
#include "platform/resources/VirtualKeys.h"

namespace {

// Shows a grid of colours in the place of a dialog's control and lets the user pick, step and edit
// its cells. AttachToDialog puts a CellWindow there, which passes painting, mouse, focus and keys
// on to the palette, where the colours and the current cell are kept. The colour table is filled
// only on attaching, so colours set earlier are not stored. Window and palette point at each
// other, and the one that goes first clears the other's pointer. Keys that leave the grid
// vertically become scroll messages to the owner dialog.
constexpr plat::Colour kBlack = 0x000000;
// The keys '+' and '-' beside the keypad's.
constexpr int32_t kKeyPlus = 0x2B;
constexpr int32_t kKeyMinus = 0x2D;

// v + 0.5 without its fraction.
int32_t Round(double v) {
    // The cast cuts toward zero, so this rounds to the nearest only from 0 up, which holds for
    // cell edges: 2.4 gives 2 and 2.5 gives 3.
    return static_cast<int32_t>(v + 0.5);
}

enum class Edge { Etched, Bump };

// The two lines of an edge along the top and left sides, or the bottom and right ones.
void DrawEdge(plat::Dc& dc, const plat::Rect& r, Edge edge, bool topLeft) {
    // Etched is a sunken line outside a raised one; bump the other way round.
    const bool outerDark = (edge == Edge::Etched) == topLeft;
    // Etched at the top left has the shadow outside, and at the bottom right the highlight
    // outside; Bump reverses both.
    const plat::Colour outer = outerDark ? kColourShadow3d : kColourHighlight3d;
    const plat::Colour inner = outerDark ? kColourHighlight3d : kColourShadow3d;
    const plat::Pen before = dc.GetPen();
    for (int32_t inset = 0; inset < 2; ++inset) {
        dc.SetPen(plat::Pen{plat::PenStyle::Solid, 1, inset == 0 ? outer : inner});
        const int32_t left = r.left + inset;
        const int32_t top = r.top + inset;
        // A rectangle's right and bottom lie just past its last pixel: a right of 10 puts the
        // outer line at 9 and the inner one at 8.
        const int32_t right = r.right - 1 - inset;
        const int32_t bottom = r.bottom - 1 - inset;
        if (topLeft) {
            dc.MoveTo(left, bottom);
            dc.LineTo(left, top);
            dc.LineTo(right, top);
        } else {
            dc.MoveTo(left, bottom);
            dc.LineTo(right, bottom);
            // Aims one pixel above the top, so the pixel at the top is drawn even where a line
            // leaves out its end point.
            dc.LineTo(right, top - 1);
        }
    }
    dc.SetPen(before);
}

}  // namespace

// The control whose place the palette takes; it hands its messages to the palette.
class APaletteCtrl::CellWindow : public plat::Control {
public:
    CellWindow(uint32_t id, uint64_t style, APaletteCtrl* palette)
        : plat::Control(plat::ControlKind::Static, id, style), palette_(palette) {
        MapMessage(plat::kMsgPaint, [this](const plat::Message&) -> int64_t {
            // Without a palette the paint must still be begun and ended, or the area stays invalid
            // and paint messages keep coming.
            if (palette_ != nullptr) {
                palette_->Paint();
            } else {
                plat::EndPaint(*this, plat::BeginPaint(*this));
            }
            return 0;
        });
        MapMouse(plat::kMsgLeftDown, [](APaletteCtrl& p, plat::Point at) { p.OnLeftDown(at); });
        // The first press of the double click has already made the cell under the pointer current.
        MapMouse(plat::kMsgLeftDoubleClick,
                 [](APaletteCtrl& p, plat::Point) { p.EditCurrentColor(); });
        // The right press selects like the left one, then takes the capture so that the release
        // arrives here even outside the window. OnRightUp checks both the flag and the capture.
        MapMouse(plat::kMsgRightDown, [this](APaletteCtrl& p, plat::Point at) {
            p.OnLeftDown(at);
            p.rightHeld_ = true;
            plat::SetCapture(this);
        });
        MapMouse(plat::kMsgRightUp, [](APaletteCtrl& p, plat::Point at) { p.OnRightUp(at); });
        MapMessage(plat::kMsgSetFocus,
                   [this](const plat::Message& m) { return OnFocusMessage(m, true); });
        MapMessage(plat::kMsgKillFocus,
                   [this](const plat::Message& m) { return OnFocusMessage(m, false); });
        // The window goes before the palette here, so the link is cut on both sides. The
        // destructor then finds null and does not touch a palette that may be gone by that time.
        MapMessage(plat::kMsgDestroy, [this](const plat::Message& m) {
            if (palette_ != nullptr) {
                palette_->window_ = nullptr;
                palette_ = nullptr;
            }
            return DefaultMessage(m);
        });
    }
    ~CellWindow() override {
        if (palette_ != nullptr) {
            palette_->window_ = nullptr;
        }
        DestroyUnmapped();
    }
    // Called when the palette goes first; messages that arrive afterwards find no palette and fall
    // back to plain handling.
    void Detach() { palette_ = nullptr; }

protected:
    bool PreTranslateMessage(const plat::Message& message) override {
        return palette_ != nullptr && palette_->PreTranslateMessage(message);
    }

private:
    // Wraps a mouse action in the test that a palette is linked and takes the mouse, so the
    // actions may use the palette's window unchecked. The message counts as handled either way.
    void MapMouse(uint32_t id, std::function<void(APaletteCtrl&, plat::Point)> action) {
        MapMessage(id, [this, action](const plat::Message& m) -> int64_t {
            if (palette_ != nullptr && palette_->TakesMouse()) {
                action(*palette_, {plat::PointX(m.second), plat::PointY(m.second)});
            }
            return 0;
        });
    }
    int64_t OnFocusMessage(const plat::Message& m, bool gained) {
        // The default handling runs first, because OnFocus may hand the focus straight on to
        // another window.
        const int64_t result = DefaultMessage(m);
        if (palette_ != nullptr) {
            palette_->OnFocus(gained, static_cast<plat::WindowId>(m.first));
        }
        return result;
    }

    APaletteCtrl* palette_;
};

APaletteCtrl::APaletteCtrl(int32_t columns, int32_t rows, int32_t current, uint32_t scrollBarId)
    : scrollBarId_(scrollBarId),
      columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      count_(columns_ * rows_),
      current_(current),
      framed_(true) {
    ZASSERT(columns > 0);
    ZASSERT(rows > 0);
    current_ = Clamp(current);
}

APaletteCtrl::APaletteCtrl(bool unframed) : APaletteCtrl(1, 1, 0, 0) {
    // Set after the delegated constructor, which turns the frame on.
    framed_ = !unframed;
}

APaletteCtrl::~APaletteCtrl() {
    if (window_ != nullptr) {
        window_->Detach();
    }
}

plat::Control* APaletteCtrl::GetWindow() const {
    return window_;
}

// A cell outside the grid becomes 0, not the nearest end: with 16 cells both -1 and 16 give 0.
int32_t APaletteCtrl::Clamp(int32_t cell) const {
    if (cell < 0 || cell >= count_) {
        ZASSERT_FAILED();
        return 0;
    }
    return cell;
}

bool APaletteCtrl::AttachToDialog(const plat::Colour* colours, uint32_t controlId,
                                  plat::Dialog* dialog) {
    plat::Control* control =
        dialog != nullptr && dialog->Exists() ? dialog->GetControl(controlId) : nullptr;
    // The control is replaced in its direct parent, which need not be the dialog passed in. Scroll
    // messages and the colour picker use the latter, through ownerId_.
    auto* owner = control != nullptr ? dynamic_cast<plat::Dialog*>(control->Parent()) : nullptr;
    if (colours == nullptr || controlId == 0 || owner == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ownerId_ = dialog->Id();
    controlId_ = controlId;
    // The window may hear of the focus while it takes the control's place.
    auto made = std::make_unique<CellWindow>(controlId, control->Style(), this);
    // A borrowed pointer: ownership moves into ReplaceControl. Messages that come during the call
    // find colours_ still empty, which painting, stepping and editing test for.
    window_ = made.get();
    if (owner->ReplaceControl(controlId, std::move(made)) == nullptr) {
        window_ = nullptr;
        return false;
    }
    // A palette is meant to be attached once; the table is filled here and not emptied afterwards.
    ZASSERT(colours_.empty());
    colours_.assign(static_cast<size_t>(count_), kBlack);
    client_ = window_->ClientRect();
    // Sizes stay fractional so that the remainder spreads over the grid instead of gathering at
    // its end. They are measured once, when the window is in place.
    cellWidth_ = static_cast<double>(client_.Width()) / columns_;
    cellHeight_ = static_cast<double>(client_.Height()) / rows_;
    std::copy_n(colours, count_, colours_.begin());
    return true;
}

// The array must hold count_ colours. Unlike SetColor, this leaves modified as it was.
void APaletteCtrl::SetColors(const plat::Colour* colours) {
    if (colours == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!colours_.empty()) {
        std::copy_n(colours, count_, colours_.begin());
    }
    Redraw();
}

// Before attaching, the caller's array is left untouched.
void APaletteCtrl::GetColors(plat::Colour* colours) const {
    if (colours != nullptr && !colours_.empty()) {
        std::copy_n(colours_.begin(), count_, colours);
    }
}

void APaletteCtrl::SetColor(int32_t cell, plat::Colour colour) {
    cell = Clamp(cell);
    if (colours_.empty()) {
        return;
    }
    plat::Colour& stored = colours_[static_cast<size_t>(cell)];
    // Writing the colour a cell already has does not count as a modification.
    if (stored != colour) {
        modified = true;
    }
    stored = colour;
    Redraw();
}

void APaletteCtrl::SetCurrentColor(plat::Colour colour) {
    SetColor(current_, colour);
}

void APaletteCtrl::SetCurrent(int32_t cell) {
    if (cell == current_) {
        return;
    }
    cell = Clamp(cell);
    if (window_ == nullptr) {
        current_ = cell;
        return;
    }
    // The old cell is marked for repainting while current_ still names it, since its focus frame
    // has to go. Both cells are then painted by the one update at the end.
    const plat::Rect before = CellRectOfIndex(current_);
    plat::InvalidateRect(*window_, &before, true);
    current_ = cell;
    const plat::Rect after = CellRectOfIndex(current_);
    plat::InvalidateRect(*window_, &after, true);
    plat::UpdateWindow(*window_);
}

void APaletteCtrl::EditCurrentColor() {
    if (colours_.empty() || window_ == nullptr) {
        return;
    }
    const plat::Rect cell = CellRectOfIndex(current_);
    // The picker gets the cell's top right corner in screen coordinates.
    const plat::Point corner = window_->ClientToScreen({cell.right, cell.top});
    SetCurrentColor(PickSolidColor(colours_[static_cast<size_t>(current_)], corner.x, corner.y,
                                   plat::Window::FromId(ownerId_)));
}

plat::Rect APaletteCtrl::CellRect(int32_t row, int32_t column) const {
    ZASSERT(row >= 0 && row < rows_);
    ZASSERT(column >= 0 && column < columns_);
    const double w = cellWidth_;
    const double h = cellHeight_;
    // With 100 pixels for 16 columns a cell is 6.25 wide: column 0 runs from 0 to 6, column 1 from
    // 6 to 13 and column 2 from 13 to 19. Rounding the edges rather than the width leaves no gaps
    // between them.
    return plat::Rect{Round(column * w), Round(row * h), Round(w + column * w), Round(h + row * h)};
}

plat::Rect APaletteCtrl::CellRectOfIndex(int32_t cell) const {
    cell = Clamp(cell);
    // Cells are numbered row by row: with 8 columns, cell 19 is row 2, column 3.
    return CellRect(cell / columns_, cell % columns_);
}

void APaletteCtrl::Redraw() {
    if (window_ != nullptr) {
        plat::InvalidateRect(*window_, nullptr, true);
        plat::UpdateWindow(*window_);
    }
}

void APaletteCtrl::RedrawCurrent() {
    if (window_ != nullptr) {
        const plat::Rect cell = CellRectOfIndex(current_);
        plat::InvalidateRect(*window_, &cell, true);
        plat::UpdateWindow(*window_);
    }
}

// The tab stop style decides whether the palette is interactive; without it clicks are ignored and
// OnFocus gives the focus back.
bool APaletteCtrl::TakesMouse() const {
    return window_ != nullptr && window_->HasStyle(plat::style::kTabStop);
}

void APaletteCtrl::OnLeftDown(plat::Point point) {
    if (!window_->HasFocus()) {
        plat::SetFocus(window_);
    }
    // A single cell leaves nothing to choose. The containment test keeps row and column inside the
    // grid and rules out a division by zero for an empty client area: with 6.25 wide cells, x = 99
    // gives column 15.
    if (count_ > 1 && client_.Contains(point)) {
        const int32_t row = static_cast<int32_t>(point.y / cellHeight_);
        const int32_t column = static_cast<int32_t>(point.x / cellWidth_);
        SetCurrent(row * columns_ + column);
    }
}

void APaletteCtrl::OnRightUp(plat::Point point) {
    // A capture taken away meanwhile ends the press too.
    const bool held = rightHeld_ && plat::CaptureWindow() == window_;
    rightHeld_ = false;
    if (!held) {
        return;
    }
    // Released before the picker can open, so that the mouse is free for the picker's window.
    plat::ReleaseCapture();
    // Letting go outside the cell that the press selected abandons the edit.
    if (CellRectOfIndex(current_).Contains(point)) {
        EditCurrentColor();
    }
}

void APaletteCtrl::OnFocus(bool gained, plat::WindowId other) {
    if (window_->HasStyle(plat::style::kTabStop)) {
        // The current cell's frame depends on the focus, so it is repainted on both gain and loss.
        RedrawCurrent();
    } else if (gained) {
        // A palette that is no tab stop returns the focus to the window that had it.
        plat::SetFocus(plat::Window::FromId(other));
    }
}

void APaletteCtrl::Paint() {
    const plat::PaintInfo paint = plat::BeginPaint(*window_);
    if (paint.dc != nullptr) {
        const bool focused = window_->HasFocus();
        for (int32_t row = 0; row < rows_; ++row) {
            for (int32_t column = 0; column < columns_; ++column) {
                PaintCell(*paint.dc, row, column, focused);
            }
        }
    }
    plat::EndPaint(*window_, paint);
}

void APaletteCtrl::PaintCell(plat::Dc& dc, int32_t row, int32_t column, bool focused) const {
    const int32_t cell = row * columns_ + column;
    const plat::Rect rect = CellRect(row, column);
    // Cells are black until the colours arrive.
    FillSolid(dc, rect, colours_.empty() ? kBlack : colours_[static_cast<size_t>(cell)]);
    if (!framed_) {
        return;
    }
    const bool marked = cell == current_ && focused;
    // The two edges combine into one frame: an ordinary cell gets a dark line outside a light one
    // on all four sides, and the current cell of a focused palette a light line outside a dark
    // one.
    DrawEdge(dc, rect, marked ? Edge::Bump : Edge::Etched, true);
    DrawEdge(dc, rect, marked ? Edge::Etched : Edge::Bump, false);
}

bool APaletteCtrl::Scroll(int32_t code, int32_t position, plat::WindowId bar) {
    plat::Window* owner = plat::Window::FromId(ownerId_);
    // False tells the key handler that nothing was scrolled, so the key goes on to its usual
    // handling.
    if (scrollBarId_ == 0 || owner == nullptr) {
        return false;
    }
    // The code fills the low 32 bits and the position the high ones: code 2 at position 5 gives
    // 0x500000002. Casting through uint32_t first keeps a negative code from spreading its sign
    // over the position.
    const uint64_t first = static_cast<uint32_t>(code) |
                           (static_cast<uint64_t>(static_cast<uint32_t>(position)) << 32);
    owner->Send(plat::kMsgVScroll, first, bar);
    return true;
}

void APaletteCtrl::StepStandardColor(bool next) {
    if (colours_.empty()) {
        return;
    }
    AColor colour(colours_[static_cast<size_t>(current_)]);
    next ? colour.NextStandardColor() : colour.PreviousStandardColor();
    // Going through SetCurrentColor also records the modification and repaints.
    SetCurrentColor(colour.value);
}

bool APaletteCtrl::PreTranslateMessage(const plat::Message& message) {
    if (message.id != plat::kMsgKeyDown) {
        return false;
    }
    const int32_t key = static_cast<int32_t>(message.first);
    int32_t position = 0;
    plat::WindowId bar = 0;
    const bool paging = key == plat::kKeyPageUp || key == plat::kKeyPageDown ||
                        key == plat::kKeyEnd || key == plat::kKeyHome || key == plat::kKeyUp ||
                        key == plat::kKeyDown;
    // The bar's position and id are needed only for keys that may scroll. Up and Down are among
    // them, as they scroll once they leave the first or last row.
    if (scrollBarId_ != 0 && paging) {
        auto* owner = dynamic_cast<plat::Dialog*>(plat::Window::FromId(ownerId_));
        const auto* scrollBar =
            owner != nullptr ? owner->GetControlAs<plat::ScrollBar>(scrollBarId_) : nullptr;
        ZASSERT(scrollBar != nullptr);
        if (scrollBar != nullptr) {
            position = scrollBar->Position();
            bar = scrollBar->Id();
        }
    }
    const int32_t c = current_;
    switch (key) {
        case plat::kKeySpace:
            EditCurrentColor();
            return true;
        case plat::kKeyPageUp:
            return Scroll(plat::kScrollPageUp, position, bar);
        case plat::kKeyPageDown:
            return Scroll(plat::kScrollPageDown, position, bar);
        case plat::kKeyEnd:
            return Scroll(plat::kScrollBottom, position, bar);
        case plat::kKeyHome:
            return Scroll(plat::kScrollTop, position, bar);
        case plat::kKeyLeft:
            // Left and Right stop at the ends of a row instead of wrapping. The key still counts
            // as handled, so the dialog does not use it to move to another control.
            if (c % columns_ != 0) {
                SetCurrent(c - 1);
            }
            return true;
        case plat::kKeyUp:
            // With 8 columns, Up from cell 11 goes to 3; from cell 3 it would reach -5, so the
            // owner is asked to scroll one line and the current cell stays.
            if (c - columns_ >= 0) {
                SetCurrent(c - columns_);
                return true;
            }
            return Scroll(plat::kScrollLineUp, position, bar);
        case plat::kKeyRight:
            if ((c + 1) % columns_ != 0) {
                SetCurrent(c + 1);
            }
            return true;
        case plat::kKeyDown:
            // With 16 cells in 8 columns, Down from cell 5 goes to 13; from 13 it would reach 21,
            // past the end, and scrolls instead.
            if (c + columns_ < count_) {
                SetCurrent(c + columns_);
                return true;
            }
            return Scroll(plat::kScrollLineDown, position, bar);
        case plat::kKeyAdd:
        case kKeyPlus:
            StepStandardColor(true);
            return true;
        case plat::kKeySubtract:
        case kKeyMinus:
            StepStandardColor(false);
            return true;
        default:
            return false;
    }
}
