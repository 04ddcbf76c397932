// The preview window's pages and commands.
#include "cmn/print/PreviewView.h"

#include <algorithm>

#include "cmn/shell/WinUtil.h"
#include "platform/framework/Message.h"
#include "platform/framework/Paint.h"
#include "platform/graphics/Dc.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/VirtualKeys.h"

namespace {

// Keeps the page position of a preview and paints its pages. Buttons, most keys and the wheel
// arrive as commands, which end in SetCurrentPage, SetTwoPages or the derived view's close and
// print hooks. The two setters repaint the window and announce the page number. A paint draws
// ground and paper in PaintPages, then calls OnDrawPages, during which AcquireDc hands out the
// very device context being painted.
constexpr plat::Colour kGround = 0x808080;
constexpr plat::Colour kPaper = 0xFFFFFF;
constexpr plat::Colour kFrame = 0x000000;

}  // namespace

PreviewView::PreviewView(int32_t paperWidth, int32_t paperHeight)
    : paperWidth_(std::max(paperWidth, 1)), paperHeight_(std::max(paperHeight, 1)) {
    // Answers that the background is erased; PaintPages fills the ground itself, and a separate
    // erase would flicker.
    MapMessage(plat::kMsgEraseBackground, [](const plat::Message&) { return int64_t{1}; });
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) {
        const plat::PaintInfo paint = plat::BeginPaint(*this);
        if (paint.dc != nullptr) {
            PaintPages(paint.dc, paint.paintRect);
        }
        plat::EndPaint(*this, paint);
        return int64_t{0};
    });
    // No bounds test is needed here, since SetCurrentPage clamps the page.
    MapCommand(kCmdNext, [this] { SetCurrentPage(currentPage_ + 1); });
    MapCommand(kCmdPrevious, [this] { SetCurrentPage(currentPage_ - 1); });
    MapCommand(kCmdPageCount, [this] { SetTwoPages(!twoPages_); });
    MapCommand(kCmdClose, [this] {
        // Asked again although the buttons may be disabled, because Esc reaches this command
        // through RunCommand without looking at a button's state.
        if (IsCommandAllowed(kCmdClose)) {
            OnClosePreview();
        }
    });
    MapCommand(kCmdPrint, [this] {
        if (IsCommandAllowed(kCmdPrint)) {
            OnPrintPreview();
        }
    });
    // Esc on the bar comes as its Cancel.
    MapCommand(plat::kIdCancel, [this] { RunCommand(kCmdClose); });
    // The bar's buttons follow the pages: no step past either end, one page needs no pair.
    MapUpdate(kCmdNext, [this](plat::CommandUi& ui) {
        // Compares the last page shown: with 5 pages and page 4 current, a pair already ends at 5
        // and Next is off, while a single page leaves it on.
        ui.Enable(currentPage_ + GetPagesShown() - 1 < maxPage_);
    });
    MapUpdate(kCmdPrevious, [this](plat::CommandUi& ui) { ui.Enable(currentPage_ > 1); });
    // The page-count button offers the other count.
    MapUpdate(kCmdPageCount, [this](plat::CommandUi& ui) {
        ui.Enable(maxPage_ > 1);
        ui.SetText(LoadResString(twoPages_ ? kStrOnePage : kStrTwoPages));
    });
    MapUpdate(kCmdPrint, [this](plat::CommandUi& ui) { ui.Enable(IsCommandAllowed(kCmdPrint)); });
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
        return OnKey(static_cast<int32_t>(m.first)) ? int64_t{0} : DefaultMessage(m);
    });
    MapMessage(plat::kMsgMouseWheel, [this](const plat::Message& m) {
        // The wheel's turn is the signed high word: 0xFF88 becomes -120 and moves to the next
        // page. Its size is ignored, so one message moves one page.
        const auto delta = static_cast<int16_t>((m.first >> 16) & 0xFFFF);
        if (delta != 0) {
            RunCommand(delta < 0 ? kCmdNext : kCmdPrevious);
        }
        return int64_t{0};
    });
    // A click into the pages gives them the keyboard.
    MapMessage(plat::kMsgLeftDown, [this](const plat::Message&) {
        plat::SetFocus(this);
        return int64_t{0};
    });
}

void PreviewView::RunCommand(uint32_t command) {
    Send(plat::kMsgCommand, plat::PackCommand(command));
}

// Returns true for a used key; for others the caller falls back to the default handling.
bool PreviewView::OnKey(int32_t key) {
    switch (key) {
        case plat::kKeyEscape:
            RunCommand(kCmdClose);
            return true;
        case plat::kKeyPageDown:
        case plat::kKeyDown:
        case plat::kKeyRight:
            RunCommand(kCmdNext);
            return true;
        case plat::kKeyPageUp:
        case plat::kKeyUp:
        case plat::kKeyLeft:
            RunCommand(kCmdPrevious);
            return true;
        case plat::kKeyHome:
            SetCurrentPage(1);
            return true;
        case plat::kKeyEnd:
            SetCurrentPage(maxPage_);
            return true;
        default:
            return false;
    }
}

PreviewView::~PreviewView() {
    DestroyUnmapped();
}

void PreviewView::SetMaxPage(int32_t count) {
    // At least one page, as the clamp in SetCurrentPage needs an upper bound not below 1. Setting
    // the page again pulls it into range: page 7 becomes 3 when the count drops to 3.
    maxPage_ = std::max(count, 1);
    SetCurrentPage(currentPage_);
}

void PreviewView::SetCurrentPage(int32_t page) {
    currentPage_ = std::clamp(page, 1, maxPage_);
    if (Exists()) {
        plat::InvalidateRect(*this, nullptr, true);
    }
    ShowPageNumber();
}

void PreviewView::SetTwoPages(bool two) {
    // This is only the wish: GetPagesShown still gives 1 on the last page, and the pair returns on
    // paging back.
    twoPages_ = two;
    if (Exists()) {
        plat::InvalidateRect(*this, nullptr, true);
    }
    ShowPageNumber();
}

void PreviewView::ShowPageNumber() {
    OnDisplayPageNumber(currentPage_, GetPagesShown());
}

void PreviewView::PaperOfPage(int32_t, int32_t& width, int32_t& height) const {
    width = paperWidth_;
    height = paperHeight_;
}

// Fits the paper to the cell's width first, then to its height if that is too tall, and centres
// it. In a client of 824 by 616 with one page, the cell is 808 by 600; paper of 850 by 1100 would
// be 1045 high, so it becomes 463 by 600 at left 180, top 8.
plat::Rect PreviewView::PageRect(int32_t slot) const {
    const plat::Rect client = ClientRect();
    const int32_t slots = GetPagesShown();
    const int32_t cellWidth = std::max((client.Width() - kMargin * (slots + 1)) / slots, 1);
    const int32_t cellHeight = std::max(client.Height() - 2 * kMargin, 1);
    // The paper's shape inside the cell.
    int32_t paperWidth = paperWidth_;
    int32_t paperHeight = paperHeight_;
    // Asked for each slot's own page, so two pages side by side may differ in shape. The
    // override's answer is raised to 1 because both sizes serve as divisors.
    PaperOfPage(currentPage_ + slot, paperWidth, paperHeight);
    paperWidth = std::max(paperWidth, 1);
    paperHeight = std::max(paperHeight, 1);
    int32_t width = cellWidth;
    int32_t height = static_cast<int32_t>(int64_t{width} * paperHeight / paperWidth);
    if (height > cellHeight) {
        height = cellHeight;
        width = static_cast<int32_t>(int64_t{height} * paperWidth / paperHeight);
    }
    const int32_t left = kMargin + slot * (cellWidth + kMargin) + (cellWidth - width) / 2;
    const int32_t top = kMargin + (cellHeight - height) / 2;
    return plat::Rect{left, top, left + width, top + height};
}

void PreviewView::PaintPages(plat::Dc* dc, const plat::Rect& area) {
    // The window's surface keeps the clip of the page drawn last: the ground and the paper
    // cover the whole area.
    dc->RemoveClip();
    dc->SetPen(plat::Pen{plat::PenStyle::Null, 0, 0});
    dc->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, kGround});
    // One pixel more to the right and below, since without a pen the rectangle's last column and
    // row stay unpainted.
    dc->Rectangle(area.left, area.top, area.right + 1, area.bottom + 1);
    for (int32_t slot = 0; slot < GetPagesShown(); ++slot) {
        const plat::Rect page = PageRect(slot);
        dc->SetPen(plat::Pen{plat::PenStyle::Solid, 1, kFrame});
        dc->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, kPaper});
        dc->Rectangle(page.left, page.top, page.right, page.bottom);
    }
    // Set only while the derived view draws, so that a port acquiring a device context then draws
    // into this paint; afterwards it gets the window's own.
    paintDc_ = dc;
    OnDrawPages(dc);
    paintDc_ = nullptr;
    dc->RemoveClip();
}

plat::Dc* PreviewView::AcquireDc() {
    return paintDc_ != nullptr ? paintDc_ : plat::AcquireWindowDc(*this);
}

bool PreviewView::ReleaseDc(plat::Dc* dc) {
    // The paint's device context is not released here, as EndPaint finishes it. Outside a paint
    // paintDc_ is null, so releasing null also answers true.
    return dc == paintDc_ || plat::ReleaseWindowDc(*this, dc);
}
