// The board's print preview.
#define ZASSERT_SOURCE "Pcb/PcbPreviewView"
#include "Pcb/print/PcbPreviewView.h"

#include <strings.h>

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/print/PrintTiles.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "gen/Assert.h"
#include "platform/graphics/PrinterSetup.h"

namespace {

// Shows the selected print items as pages in place of the design view. Open creates the view and
// BuildPages cuts each item into world rectangles, one per sheet; OnDrawPages then maps each
// visible page onto its slot and hands it to the print manager to draw. While the preview is up,
// the print manager's savedPort keeps the screen's port, which OnPrintPreview borrows for the real
// print and OnRestore gives up.
constexpr uint32_t kMsgCannotPreview = 61705;
// The bars the preview hides and shows again.
constexpr uint32_t kHiddenBars[6] = {PcbMainFrame::kMainToolBar, PcbMainFrame::kCustomToolsBar,
                                     PcbMainFrame::kDocToolsBar, PcbMainFrame::kDesignManagerBar,
                                     PcbMainFrame::kRouteBar,    PcbMainFrame::kPromptBar};
constexpr double kMmPerInch = 25.4;

// Set only while a preview is shown, and it owns nothing; gHeld is the owner. Open refuses a
// second preview while this is set.
PcbPreviewView* gCurrent = nullptr;
// A closed preview waits here until the next one opens: it cannot delete itself while its
// own command runs.
std::unique_ptr<PcbPreviewView> gHeld;

plat::PrintTarget Paper() {
    return plat::MakePrintTarget(plat::LoadDefaultPrinterSetup(), {});
}

GenRect Grow(const GenRect& r, int32_t dx, int32_t dy) {
    return GenRect(r.left - dx, r.bottom - dy, r.right + dx, r.top + dy);
}

// Rectangles that do not meet give crossed sides: 0 to 10 with 20 to 30 yields left 20 and right
// 10.
GenRect Intersect(const GenRect& a, const GenRect& b) {
    return GenRect(std::max(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::min(a.right, b.right), std::min(a.top, b.top));
}

}  // namespace

PcbPreviewView* PcbPreviewView::Current() {
    return gCurrent;
}

PcbPreviewView::PcbPreviewView()
    : DesignPreviewView(Paper().pageWidth, Paper().pageHeight, kCmdExit,
                        std::vector<uint32_t>(std::begin(kHiddenBars), std::end(kHiddenBars))) {
    const plat::PrintTarget paper = Paper();
    // Pixels over pixels per inch gives inches: 5100 pixels at 600 per inch is 8.5 inches, or
    // 215.9 mm.
    paperWidthMm_ = paper.pageWidth * kMmPerInch / paper.pixelsPerInch;
    paperHeightMm_ = paper.pageHeight * kMmPerInch / paper.pixelsPerInch;
}

PcbPreviewView::~PcbPreviewView() {
    // Virtual calls made from here still reach this class's overrides; from the base destructor
    // they would not.
    Restore();
}

bool PcbPreviewView::Open() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    PcbDesign* design = CurrentPcbDesign();
    if (mgr == nullptr || CurrentView == nullptr || CurrentPort == nullptr ||
        design == nullptr || gCurrent != nullptr) {
        return false;
    }
    // The last preview goes first, because its destructor runs Restore, which must not happen once
    // the new one is in place.
    gHeld.reset();
    auto preview = std::make_unique<PcbPreviewView>();
    for (PrintItem* item : mgr->Items()) {
        if (item->GetFlag(PrintItem::kSelected) && item->GetFlag(PrintItem::kDrillDrawing) &&
            design->GetDrillSymMgr() != nullptr) {
            design->GetDrillSymMgr()->CheckHolesAssigned(*design);
        }
    }
    // Taken before the preview replaces the view, while the screen's port is still the current
    // one. With printMgr_ set as well, OnRestore can clear it again.
    mgr->savedPort = CurrentPort;
    preview->printMgr_ = mgr;
    if (!preview->ShowInPlaceOfCurrentView()) {
        return false;
    }
    // Set only after the view is really shown, so a failed attempt does not block the next one.
    gCurrent = preview.get();
    preview->BuildPages();
    gHeld = std::move(preview);
    return true;
}

void PcbPrintMgr::OpenPreview(plat::Window* outputDialog) {
    previewDialog = outputDialog;
    // A null or a window of another class skips this. The dialog is ended before the preview is
    // opened.
    if (auto* dialog = dynamic_cast<ADialog*>(outputDialog)) {
        dialog->EndModal(1099);
    }
    if (!PcbPreviewView::Open()) {
        ErrorBox(kButtonsOk, kMsgCannotPreview);
    }
}

// Clearing both pointers makes a second call harmless, and the comparison with this keeps an old
// preview from unsetting a newer one.
void PcbPreviewView::OnRestore() {
    // The design shown, whichever is current: a closing design's frame goes before the design.
    if (printMgr_ != nullptr) {
        printMgr_->savedPort = nullptr;
        printMgr_ = nullptr;
    }
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

void PcbPreviewView::BuildPages() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (CurrentPcbDesign() == nullptr || CurrentPcbLayerMgr() == nullptr || mgr == nullptr ||
        GetPreviewPort() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Pages hold pointers to the print items, not copies, so the list has to be rebuilt when items
    // are deleted or replaced.
    pages_.clear();
    APort& port = *GetPreviewPort();
    // The device window is counted in whole millimetres, the fraction dropped, so one device unit
    // of the port stands for one millimetre of paper while pages are laid out.
    const int32_t widthMm = static_cast<int32_t>(paperWidthMm_);
    const int32_t heightMm = static_cast<int32_t>(paperHeightMm_);
    for (PrintItem* item : mgr->Items()) {
        if (!item->GetFlag(PrintItem::kSelected)) {
            continue;
        }
        // The port is shared by all pages, and DrawOnePage leaves its rotation and mirroring set.
        port.rotate = false;
        port.mirror = false;
        port.uniformScale = true;
        port.isMapped = true;
        port.SetDeviceWindow(0, 0, widthMm, heightMm);
        const int32_t worldWidth = MmToUnits(widthMm);
        const int32_t worldHeight = MmToUnits(heightMm);
        port.SetWorldWindow(0, 0, worldWidth, worldHeight, false);
        GenRect extents;
        if (mgr->printMode == PcbPrintMgr::kModeViewArea) {
            extents = GetViewArea();
        } else {
            mgr->GetExtents(*item, extents);
        }
        const std::string name = item->GetNameString().substr(0, kMaxName);
        // A fitted item is one page whatever its size. Its extents are widened on every side by
        // one device unit, here a millimetre in world units.
        if (mgr->fitAllToPage != 0 || item->fitToPage != 0) {
            int32_t tx = 1;
            int32_t ty = 1;
            port.LengthToWorldX(tx);
            port.LengthToWorldY(ty);
            GenRect tile = Grow(extents, tx, ty);
            if (item->rotate != 0) {
                // Left and top stay; width and height change places.
                const int64_t width = int64_t{tile.right} - tile.left;
                const int64_t height = int64_t{tile.top} - tile.bottom;
                tile.right = static_cast<int32_t>(tile.left + height);
                tile.bottom = static_cast<int32_t>(tile.top - width);
            }
            pages_.push_back(Page{tile, name, item});
            continue;
        }
        const double scale = item->scale;
        ZASSERT(scale >= PrintItem::kMinScale && scale <= PrintItem::kMaxScale);
        ZASSERT(item->factorX > 0.0 && item->factorX <= PrintItem::kMaxFactor);
        ZASSERT(item->factorY > 0.0 && item->factorY <= PrintItem::kMaxFactor);
        // Put as a negated range so that a NaN scale, which fails every comparison, is skipped
        // too. The item then adds no page.
        if (!(scale >= PrintItem::kMinScale && scale <= PrintItem::kMaxScale)) {
            continue;
        }
        // A larger scale shows less of the board per sheet: at 2, paper 200 mm wide covers 100 mm.
        int32_t tileWidth = static_cast<int32_t>(worldWidth / scale);
        int32_t tileHeight = static_cast<int32_t>(worldHeight / scale);
        if (item->rotate != 0) {
            std::swap(tileWidth, tileHeight);
        }
        PrintTiles tiles(extents, tileWidth, tileHeight, scale, scale, item->offset);
        GenRect tile = tiles.First();
        // The first tile is stored before Next is asked, so every item that gets here has at least
        // one page.
        do {
            pages_.push_back(Page{tile, name, item});
        } while (tiles.Next(tile));
    }
    SetMaxPage(static_cast<int32_t>(pages_.size()));
}

void PcbPreviewView::OnDisplayPageNumber(int32_t page, int32_t pagesShown) {
    if (page < 1 || page > static_cast<int32_t>(pages_.size())) {
        return;
    }
    const int32_t count = static_cast<int32_t>(pages_.size());
    std::string text = pages_[page - 1].name;
    char number[64];
    // The page number counts from 1, so pages_[page] is the following page; on the last page there
    // is none and the single form is used.
    if (pagesShown < 2 || page >= count) {
        std::snprintf(number, sizeof number, ": Page %d of %d", page, count);
    } else {
        const std::string& next = pages_[page].name;
        // Names that differ beyond letter case are joined, as in "Top\Bottom: Page 1 and 2 of 4";
        // the same name appears once.
        if (strcasecmp(next.c_str(), text.c_str()) != 0) {
            text += "\\" + next;
        }
        std::snprintf(number, sizeof number, ": Page %d and %d of %d", page, page + 1, count);
    }
    pageText_ = text + number;
    ShowStatus(pageText_);
}

void PcbPreviewView::OnDrawPages(plat::Dc* dc) {
    APort* port = GetPreviewPort();
    // OnPrintPreview sets the printing state, so a repaint during the print leaves the port alone.
    if (IsPrinting() || port == nullptr) {
        return;
    }
    if (!port->BeginDraw()) {
        return;
    }
    // Pages are built on demand; with no item selected the list stays empty and this runs again at
    // the next draw.
    if (pages_.empty()) {
        BuildPages();
    }
    for (int32_t slot = 0; slot < GetPagesShown(); ++slot) {
        const int32_t index = GetCurrentPage() - 1 + slot;
        if (index < 0 || index >= static_cast<int32_t>(pages_.size())) {
            ZASSERT_FAILED();
            continue;
        }
        DrawOnePage(slot, pages_[index]);
    }
    port->EndDraw();
}

void PcbPreviewView::DrawOnePage(int32_t slot, const Page& page) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    PrintItem* item = page.item;
    if (mgr == nullptr || item == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    APort& port = *GetPreviewPort();
    const plat::Rect r = PageRect(slot);
    const plat::DevRect device{r.left + kPageInset, r.top + kPageInset, r.right - kPageInset,
                               r.bottom - kPageInset};
    const bool onePage = mgr->fitAllToPage != 0 || item->fitToPage != 0;
    port.rotate = false;
    port.mirror = false;
    port.uniformScale = true;
    port.isMapped = true;
    if (item->rotate != 0) {
        // The world window is set against a device window with its sides exchanged, 400 by 600
        // standing as 600 by 400, while uniformScale is on. Only then is the real device window
        // set, with uniformScale off, so the order of these calls matters.
        port.SetDeviceWindow(device.left, device.top, device.left + device.Height(),
                             device.top + device.Width());
        port.SetWorldWindow(page.tile.left, page.tile.bottom, page.tile.right, page.tile.top,
                            false);
        port.uniformScale = false;
        port.SetDeviceWindow(device.left, device.top, device.right, device.bottom);
    } else {
        port.SetDeviceWindow(device.left, device.top, device.right, device.bottom);
        port.SetWorldWindow(page.tile.left, page.tile.bottom, page.tile.right, page.tile.top,
                            false);
        if (onePage) {
            port.uniformScale = false;
        }
    }
    // The clip starts as the world area around the slot, then shrinks to the view area or to the
    // item's extents, unless the item asks for wholeExtents.
    GenRect clip = WorldAround(port, device, 2);
    if (mgr->printMode == PcbPrintMgr::kModeViewArea) {
        clip = Intersect(clip, GetViewArea());
    } else if (item->wholeExtents == 0) {
        GenRect extents;
        mgr->GetExtents(*item, extents);
        clip = Intersect(clip, extents);
    }
    // Turned on only now, because the windows and the clip above are worked out with rotation and
    // mirroring off.
    port.rotate = item->rotate != 0;
    port.mirror = item->GetFlag(PrintItem::kMirror);
    port.SetClipRect(&clip);
    DrawPage(page.tile, &clip, *item, false);
}

void PcbPreviewView::DrawPage(const GenRect& tile, const GenRect* clip, PrintItem& item,
                              bool nested) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return;
    }
    // Set for every page, since neighbouring pages can belong to items with different settings
    // while sharing these managers.
    mgr->jobDrillSymbolSize = item.length;
    if (auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr)) {
        display->outlineDrawing = item.outlineDisplay != 0 ? 1 : 0;
        display->textDrawing = item.textDisplay != 0 ? 1 : 0;
    }
    mgr->DrawPreviewPage(tile, clip, item, nested);
}

void PcbPreviewView::OnClosePreview() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    Restore();
    // A temporary item exists only for this preview, so it is deleted and the print mode it came
    // with is reset.
    if (mgr != nullptr && mgr->tempItemIndex >= 0) {
        if (PrintItem* item = mgr->GetItem(static_cast<uint16_t>(mgr->tempItemIndex))) {
            mgr->DeleteByName(item->GetNameString().c_str());
        }
        mgr->tempItemIndex = -1;
        mgr->printMode = PcbPrintMgr::kModeAsDisplayed;
    }
    if (TheMainFrame != nullptr) {
        // Posted instead of called, so the closing command returns before the print command runs.
        TheMainFrame->Post(plat::kMsgCommand, plat::PackCommand(kCmdPrint));
    }
}

void PcbPreviewView::OnPrintPreview() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (CurrentPcbDesign() == nullptr || mgr == nullptr || mgr->savedPort == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Printing is flagged before the ports are exchanged, and savedPort is empty meanwhile.
    // Nothing may return early from here to the end, or the preview would be left with the
    // screen's port and no repainting.
    SetPrinting(true);
    APort* screen = mgr->savedPort;
    CurrentPort = screen;
    mgr->savedPort = nullptr;
    PrintItem* temporary =
        mgr->tempItemIndex >= 0 ? mgr->GetItem(static_cast<uint16_t>(mgr->tempItemIndex)) : nullptr;
    // A temporary item is printed alone, by name; otherwise the manager prints its own choice.
    if (temporary != nullptr) {
        mgr->PrintByName(temporary->GetNameString().c_str(), this);
    } else {
        mgr->Print(this);
    }
    SetPrinting(false);
    CurrentPort = GetPreviewPort();
    mgr->savedPort = screen;
}
