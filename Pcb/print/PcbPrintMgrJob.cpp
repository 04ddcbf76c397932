// The print job: the printer port, the selected items, each item's pages and the area it
// prints.
#define ZASSERT_SOURCE "Pcb/PcbPrintMgr"
#include <strings.h>

#include <cmath>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/print/PrintTiles.h"
#include "cmn/print/PrinterPage.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/print/DesignPreviewView.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

// Runs one print job over the print manager's selected items. Print swaps the global port and
// display manager for the printer's through BeginPrinting, has PrintItemPages lay out each
// selected item on one fitted page or a run of tiles, and puts the globals back through
// EndPrinting. PrintPage draws what lies in the port's current world window, so that window must
// be set before the call. savedPort and savedDisplayMgr hold the screen's pair for the length of
// the job, and GetExtents and PollCancel read them. A successful BeginPrinting must be matched by
// one EndPrinting.
constexpr size_t kNameShown = 40;
constexpr size_t kItemNameShown = 39;
constexpr size_t kStatusShown = 127;

// Drops the fraction toward zero and clamps what an int32_t cannot hold: 2.9 gives 2, -2.9 gives
// -2, 3e9 gives INT32_MAX. The test is negated so that a NaN, for which the less-than is false,
// also takes the clamping branch and ends as INT32_MAX instead of reaching the cast.
int32_t TruncWorld(double value) {
    if (!(std::fabs(value) < 2147483647.0)) {
        return value < 0 ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(std::trunc(value));
}

// The outline and text switches of a display manager, put back when the job ends.
class SavedSwitches {
public:
    // Null, or a display manager of another type, leaves display_ null, and then nothing is saved
    // or restored.
    explicit SavedSwitches(DisplayMgr* display) : display_(dynamic_cast<PcbDisplayMgr*>(display)) {
        if (display_ != nullptr) {
            outline_ = display_->outlineDrawing;
            text_ = display_->textDrawing;
        }
    }
    // Runs on every return from Print, so the switches that PrintItemPages sets for an item do not
    // outlast the job.
    ~SavedSwitches() {
        if (display_ != nullptr) {
            display_->outlineDrawing = outline_;
            display_->textDrawing = text_;
        }
    }

private:
    PcbDisplayMgr* display_;
    uint8_t outline_ = 0;
    uint8_t text_ = 0;
};

// Compares side by side without asking whether into is normalised, which lets GetExtents start
// from an inverted rectangle.
void MergeRect(GenRect& into, const AppRect& rect) {
    into.left = std::min(into.left, rect.left);
    into.bottom = std::min(into.bottom, rect.bottom);
    into.right = std::max(into.right, rect.right);
    into.top = std::max(into.top, rect.top);
}

// The title sheet's drawing joined with its frame; empty for a sheet with neither.
bool TitleSheetRect(const TitleSheet& sheet, AppRect& out) {
    bool any = false;
    if (const DrawCollection* block = sheet.GetTitleBlock()) {
        // A zero rectangle is left out; joined with the frame, it would stretch the result to the
        // origin.
        const AppRect& bounds = block->GetBounds();
        if (!bounds.IsZero()) {
            out = bounds;
            any = true;
        }
    }
    if (sheet.frameWidth > 0 && sheet.frameHeight > 0) {
        // An origin of (1000, 500) with a frame 11000 wide and 8500 high gives corners (1000, 500)
        // and (12000, 9000).
        const AppRect frame(AppRect::kCorners, sheet.origin.x, sheet.origin.y,
                            sheet.origin.x + sheet.frameWidth, sheet.origin.y + sheet.frameHeight);
        if (any) {
            out.Union(frame);
        } else {
            out = frame;
        }
        any = true;
    }
    return any;
}

}  // namespace

bool PcbPrintMgr::BeginPrinting(const char* jobName) {
    ZASSERT(printerPort_ == nullptr && savedDisplayMgr == nullptr);
    ZASSERT(TheDisplayMgr != nullptr && CurrentPort != nullptr && ThePrintDisplayMgr != nullptr);
    // Opened before any global changes, so a failure returns with the screen still current and no
    // EndPrinting due.
    std::unique_ptr<PrintPort> port = OpenPrinterPage(jobName);
    if (port == nullptr) {
        return false;
    }
    savedPort = CurrentPort;
    savedDisplayMgr = TheDisplayMgr;
    printerPort_ = std::move(port);
    // A borrowed pointer: printerPort_ owns the port, so CurrentPort must be moved off it before
    // the port is freed.
    CurrentPort = printerPort_.get();
    TheDisplayMgr = ThePrintDisplayMgr;
    printerPort_->isMapped = true;
    printerPort_->SetRop(APort::kRopCopy);
    return true;
}

void PcbPrintMgr::EndPrinting() {
    ZASSERT(savedPort != nullptr && savedDisplayMgr != nullptr);
    // The screen comes back first, so CurrentPort no longer points at the printer port when that
    // is destroyed below.
    CurrentPort = savedPort;
    TheDisplayMgr = savedDisplayMgr;
    savedPort = nullptr;
    savedDisplayMgr = nullptr;
    if (printerPort_ != nullptr) {
        // The order matters: drawing is ended, then the port is asked whether a document was
        // written, and only then is it freed.
        printerPort_->EndDraw();
        outputWritten_ = printerPort_->WasDocumentWritten();
        printerPort_.reset();
    }
}

bool PcbPrintMgr::Print(plat::Window* parent) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->GetPcbLayerMgr() == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(printMode != kModeInvalid);
    outputWritten_ = false;
    // Taken before BeginPrinting, while TheDisplayMgr is still the screen's.
    SavedSwitches screenSwitches(TheDisplayMgr);
    SavedSwitches printSwitches(ThePrintDisplayMgr);
    PrintItem* first = nullptr;
    // The first selected item gives the job its name. Finding none ends the call before a printer
    // is opened.
    for (PrintItem* item : Items()) {
        if (item->GetFlag(PrintItem::kSelected)) {
            first = item;
            break;
        }
    }
    if (first == nullptr) {
        return false;
    }
    const std::string name = first->GetNameString().substr(0, kNameShown);
    const std::string jobName = FormatMessage(LoadResString(kStrJobName).c_str(),
                                              std::span<const MessageArg>({MessageArg(name)}));
    if (!BeginPrinting(jobName.c_str())) {
        return false;
    }
    CancelDlg dialog(parent, nullptr, LoadResString(kStrPrinting).c_str(), true, true);
    InstallPrintAbortProc(&dialog, printerPort_.get(), savedDisplayMgr, savedPort);
    // Copied before the loop because PrintItemPages changes both windows; each item has to start
    // from the same page.
    const plat::DevRect device = printerPort_->deviceRect;
    const GenRect world = printerPort_->worldWindow;
    bool failed = false;
    for (PrintItem* item : Items()) {
        if (!item->GetFlag(PrintItem::kSelected)) {
            continue;
        }
        currentItem = item;
        // PrintItemPages also returns true when it stops on a cancel, so the dialog is asked again
        // here. Without that, a cancelled job would go on to the next item.
        if (!PrintItemPages(&dialog, device, world) || dialog.Cancelled()) {
            if (plat::Dc* dc = printerPort_->GetDc()) {
                // Must come before EndPrinting, which frees the port and its device context.
                dc->AbortDoc();
            }
            failed = true;
            break;
        }
    }
    currentItem = nullptr;
    printerPort_->uniformScale = true;
    EndPrinting();
    RemovePrintAbortProc();
    dialog.DestroyModeless();
    if (failed) {
        // EndPrinting has just stored the port's answer; a refused or cancelled job overrides it.
        outputWritten_ = false;
    }
    return !failed;
}

bool PcbPrintMgr::PrintByName(const char* name, plat::Window* parent) {
    if (name == nullptr || *name == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    // Sized by the items, however many the section held.
    const std::vector<PrintItem*> items = Items();
    std::vector<bool> selected;
    selected.reserve(items.size());
    for (PrintItem* item : items) {
        selected.push_back(item->GetFlag(PrintItem::kSelected));
        // The comparison ignores case and stops after 40 characters, so several items can match.
        // Those that don't are deselected for this job only.
        item->SetFlag(PrintItem::kSelected,
                      strncasecmp(item->GetNameString().c_str(), name, kNameShown) == 0);
    }
    const bool printed = Print(parent);
    // Put back whether or not Print succeeded. The items vector is the one the flags were saved
    // from, so the positions agree.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetFlag(PrintItem::kSelected, selected[i]);
    }
    return printed;
}

// Returns false only when the user answers No to the drill symbol message, and Print then aborts
// the document. A cancel, an unusable scale or a missing port all return true.
bool PcbPrintMgr::PrintItemPages(CancelDlg* dialog, const plat::DevRect& device,
                                 const GenRect& world) {
    PrintItem* item = currentItem;
    PrintPort* port = printerPort_.get();
    if (item == nullptr || port == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    if (auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr)) {
        display->outlineDrawing = item->outlineDisplay != 0 ? 1 : 0;
        display->textDrawing = item->textDisplay != 0 ? 1 : 0;
    }
    if (dialog != nullptr) {
        // At most 127 characters of the message and 39 of the name are joined, so the status text
        // stays within 166.
        const std::string status = LoadResString(kStrPrintingItem).substr(0, kStatusShown) +
                                   item->GetNameString().substr(0, kItemNameShown);
        dialog->SetStatusText(status.c_str());
    }
    if (item->GetFlag(PrintItem::kDrillDrawing)) {
        PcbDesign* design = CurrentPcbDesign();
        DrillSymMgr* drill = design != nullptr ? design->GetDrillSymMgr() : nullptr;
        if (drill == nullptr || !drill->CheckHolesAssigned(*design)) {
            plat::Window* main = plat::TheApplication() != nullptr
                                     ? plat::TheApplication()->GetMainFrame()
                                     : nullptr;
            // Any answer but No skips this item without a page and lets the job go on with the
            // next one.
            return ErrorBox(kButtonsYesNo, kMsgNoDrillSymbols, main) != kAnswerNo;
        }
    }
    jobDrillSymbolSize = item->length;
    GenRect extents;
    GetExtents(*item, extents);
    // The item before may have left uniformScale off and its own windows in the port, so the
    // mapping is set up afresh.
    port->uniformScale = true;
    port->isMapped = true;
    port->SetDeviceWindow(device.left, device.top, device.right, device.bottom);
    port->SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
    port->SetRop(APort::kRopCopy);
    // Read back from the port rather than taken from world, since the port may have adjusted the
    // window to its scale.
    const GenRect page = port->worldWindow;
    const bool onePage = fitAllToPage != 0 || item->fitToPage != 0;
    if (onePage) {
        // One device unit turned into world units under the mapping just set. It becomes a thin
        // margin round the extents.
        int32_t tx = 1;
        int32_t ty = 1;
        port->LengthToWorldX(tx);
        port->LengthToWorldY(ty);
        GenRect w(extents.left - tx, extents.bottom - ty, extents.right + tx, extents.top + ty);
        port->SetWorldWindow(w.left, w.bottom, w.right, w.top, false);
        if (item->rotate != 0) {
            // A turned page is fitted on a trial device window with its sides exchanged: 2000 by
            // 3000 becomes 3000 by 2000. The world window found there is kept in w, then the real
            // device window returns with uniformScale off, so that w can be set again below
            // without a second fitting.
            const plat::DevRect d = port->deviceRect;
            port->SetDeviceWindow(d.left, d.top, d.left + d.Height(), d.top + d.Width());
            port->SetWorldWindow(extents.left - ty, extents.bottom - 1, extents.right + ty,
                                 extents.top + 1, false);
            w = port->worldWindow;
            port->uniformScale = false;
            port->SetDeviceWindow(d.left, d.top, d.right, d.bottom);
        } else {
            w = port->worldWindow;
        }
        port->rotate = item->rotate != 0;
        port->mirror = item->GetFlag(PrintItem::kMirror);
        port->SetWorldWindow(w.left, w.bottom, w.right, w.top, false);
        if (dialog == nullptr || !dialog->Cancelled()) {
            PrintPage(dialog, *item, extents);
        }
        return true;
    }
    // A scale or factor outside its range is refused when read; these guard the division.
    const double scale = item->scale;
    ZASSERT(scale >= PrintItem::kMinScale && scale <= PrintItem::kMaxScale);
    ZASSERT(item->factorX > 0.0 && item->factorX <= PrintItem::kMaxFactor);
    ZASSERT(item->factorY > 0.0 && item->factorY <= PrintItem::kMaxFactor);
    if (!(scale >= PrintItem::kMinScale && scale <= PrintItem::kMaxScale)) {
        return true;
    }
    // A larger scale puts less of the board on a page: a page window 10000 wide at scale 2 covers
    // 5000. The subtraction is done in 64 bits so that far apart corners do not overflow.
    GenRect scaled(0, 0, TruncWorld((int64_t{page.right} - page.left) / scale),
                   TruncWorld((int64_t{page.top} - page.bottom) / scale));
    scaled.Normalize();
    port->SetWorldWindow(scaled.left, scaled.bottom, scaled.right, scaled.top, false);
    const GenRect fitted = port->worldWindow;
    int32_t tileWidth = fitted.right - fitted.left;
    int32_t tileHeight = fitted.top - fitted.bottom;
    if (item->rotate != 0) {
        // On a turned page the sides trade places: a window of 5000 by 7000 takes tiles of 7000 by
        // 5000.
        std::swap(tileWidth, tileHeight);
    }
    PrintTiles tiles(extents, tileWidth, tileHeight, scale, scale, item->offset);
    const GenRect& first = tiles.First();
    port->rotate = item->rotate != 0;
    port->mirror = item->GetFlag(PrintItem::kMirror);
    // Switched off only after fitted has been read, as the tiles already have the page's
    // proportions.
    port->uniformScale = false;
    port->SetWorldWindow(first.left, first.bottom, first.right, first.top, false);
    for (;;) {
        // Asked before each tile, the first included. Print sees the cancel for itself, so true is
        // enough here.
        if (dialog != nullptr && dialog->Cancelled()) {
            return true;
        }
        PrintPage(dialog, *item, extents);
        // The next tile from the one the port holds.
        GenRect tile = port->worldWindow;
        // Next works from the tile passed in and rewrites it in place; false means the last tile
        // has been printed.
        if (!tiles.Next(tile)) {
            return true;
        }
        port->SetWorldWindow(tile.left, tile.bottom, tile.right, tile.top, false);
    }
}

void PcbPrintMgr::PrintPage(CancelDlg* dialog, PrintItem& item, const GenRect& extents) {
    PrintPort* port = printerPort_.get();
    plat::Dc* dc = port != nullptr ? port->GetDc() : nullptr;
    if (dc == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    dc->StartPage();
    // Only an item marked for its whole extents and printed in kModeExtents goes unclipped.
    // Otherwise the port and DrawItem both get the extents as their limit.
    const bool clipped = printMode != kModeExtents || item.wholeExtents == 0;
    port->SetClipRect(clipped ? &extents : nullptr);
    const GenRect tile = port->worldWindow;
    // A tile with nothing on it adds no page: the printer drops the page that was started.
    if (DrawItem(tile, clipped ? &extents : nullptr, item, dialog, false)) {
        dc->EndPage();
    }
}

GenRect PcbPrintMgr::WorldAround(APort& port, const plat::DevRect& device, int32_t pixels) {
    return DesignPreviewView::WorldAround(port, device, pixels);
}

// The area comes from the first source that applies: the screen's view, the item's own region, or
// the joined extents of its layers. On a failed check out keeps the value the caller gave it.
void PcbPrintMgr::GetExtents(PrintItem& item, GenRect& out) {
    if (printMode == kModeInvalid) {
        ZASSERT_FAILED();
        return;
    }
    if (printMode == kModeViewArea) {
        if (savedPort == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        // Measured on the saved screen port, because CurrentPort is the printer's during a job.
        out = WorldAround(*savedPort, savedPort->deviceRect, 1);
        return;
    }
    if (item.wholeExtents == 0 && !item.region.IsZero()) {
        out = item.region;
        out.Normalize();
        return;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& workspace = layers->GetWorkspace();
    // Starts inverted so that the first rectangle merged sets all sides. With a workspace reaching
    // to (100000, 80000), a layer from (2000, 1000) to (5000, 4000) gives just that rectangle. If
    // nothing is merged, normalising turns the start value into (0, 0) to (100000, 80000), the
    // workspace.
    GenRect merged(workspace.right, workspace.top, 0, 0);
    auto mergeLayer = [&](PcbLayer* layer) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            return;
        }
        Locator* index = layer->GetLocator();
        if (index->IsExtentStale()) {
            index->RecomputeExtent();
        }
        // An empty layer is passed over, as its zero rectangle would pull the left and bottom
        // sides to 0.
        if (!index->GetExtent().IsZero()) {
            MergeRect(merged, index->GetExtent());
        }
    };
    // Counted whether or not the item lists this layer.
    mergeLayer(layers->GetPcbLayer(PcbLayerMgr::kMultiLayer));
    std::vector<int32_t> printed;
    item.GetLayerList(printed);
    for (int32_t number : printed) {
        PcbLayer* layer = layers->GetPcbLayer(number);
        mergeLayer(layer);
        AppRect sheetRect;
        if (item.GetFlag(PrintItem::kTitleSheets) && layer != nullptr &&
            layer->GetTitleSheet() != nullptr &&
            TitleSheetRect(*layer->GetTitleSheet(), sheetRect)) {
            MergeRect(merged, sheetRect);
        }
    }
    out = merged;
    out.Normalize();
}

void PcbPrintMgr::PollCancel(CancelDlg* dialog) {
    if (dialog == nullptr) {
        return;
    }
    // Valid only during a job. The screen's port and display manager are made current while the
    // dialog is polled, so that anything drawn meanwhile does not land on the page, and the
    // printer's pair is put back afterwards.
    ZASSERT(savedPort != nullptr && savedDisplayMgr != nullptr);
    APort* printing = CurrentPort;
    DisplayMgr* printDisplay = TheDisplayMgr;
    if (savedPort != nullptr) {
        CurrentPort = savedPort;
    }
    if (savedDisplayMgr != nullptr) {
        TheDisplayMgr = savedDisplayMgr;
    }
    dialog->IsCancelled();
    TheDisplayMgr = printDisplay;
    CurrentPort = printing;
}

void PcbPrintMgr::WriteMacro() {
    ShellHooks& hooks = GetShellHooks();
    if (!hooks.IsMacroRecording()) {
        return;
    }
    hooks.MacroWriteCommand(LoadResString(kStrMacroPrint) + ";");
    hooks.MacroEndLine();
    // Every item is written, selected or not.
    for (PrintItem* item : Items()) {
        item->WriteMacro();
    }
}
