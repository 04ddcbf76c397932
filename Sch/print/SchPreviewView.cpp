// The schematic print preview.
#define ZASSERT_SOURCE "SchPreviewView"
#include "Sch/print/SchPreviewView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPrint.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/print/PrintTiles.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PrintBatch.h"
#include "gen/Assert.h"
#include "platform/framework/Message.h"
#include "platform/graphics/PrinterSetup.h"

namespace {

// The bars the preview hides and shows again.
constexpr uint32_t kHiddenBars[4] = {SchMainFrame::kStandardToolBar,
                                     SchMainFrame::kCustomToolsBar, SchMainFrame::kDocToolsBar,
                                     SchMainFrame::kDesignManagerBar};

// The preview now on screen, or null. It does not own the view: Open sets it and hands ownership
// to gHeld, and OnRestore clears it.
SchPreviewView* gCurrent = nullptr;
// A closed preview waits here until the next one opens: it cannot delete itself while its own
// command runs.
std::unique_ptr<SchPreviewView> gHeld;

plat::PrintTarget Paper() {
    return plat::MakePrintTarget(plat::LoadDefaultPrinterSetup(), {});
}

// Rectangles that do not meet give an inside-out result, left beyond right or bottom above top.
// DrawRecord tests for this before it searches.
GenRect Intersect(const GenRect& a, const GenRect& b) {
    return GenRect(std::max(a.left, b.left), std::max(a.bottom, b.bottom),
                   std::min(a.right, b.right), std::min(a.top, b.top));
}

TitleSheet* PrintedTitleSheet(const Sheet& sheet) {
    // The choice must match ComputePrintExtent: printOption1 switches the title sheet on, and the
    // sheet's own one comes before the design's. Otherwise the area and the drawing would differ.
    if (sheet.printOption1 == 0) {
        return nullptr;
    }
    SchDesign* design = CurrentSchDesign();
    if (sheet.GetTitleSheet() != nullptr) {
        return sheet.GetTitleSheet();
    }
    return design != nullptr ? design->GetTitleSheet() : nullptr;
}

}  // namespace

// Each record pairs a world rectangle with the printer pixels it fills. False means that a tiled
// sheet reached the tile limit; the pages gathered so far stay in the list, and the sheets after
// it are not visited.
bool BuildSchPreviewPages(SchPrintMgr& mgr, const std::vector<Sheet*>& sheets,
                          const plat::PrintTarget& paper, bool severalPerPage,
                          const GenRect& viewRect, std::vector<SchPreviewPage>& pages) {
    pages.clear();
    const int32_t ppi = paper.pixelsPerInch;
    const bool paperLandscape = paper.pageWidth > paper.pageHeight;
    // A port of the paper's pixels takes the print job's steps, so that each page shows what
    // the printer prints on it.
    APort port(nullptr, APort::kKindPrinter);
    // The whole page of the last mapping, in design units.
    GenRect sheetOfPaper;
    // Exchanges the paper's sides when the wanted orientation differs from the printer's, then
    // sets the port and sheetOfPaper together so that they describe the same page. Paper of 5100
    // by 6600 pixels asked for landscape is mapped as 6600 by 5100.
    const auto mapPage = [&](bool landscape) {
        const bool turned = landscape != paperLandscape;
        const int32_t width = turned ? paper.pageHeight : paper.pageWidth;
        const int32_t height = turned ? paper.pageWidth : paper.pageHeight;
        MapPrintableArea(port, PrintableArea(width, height, ppi, ppi), ppi, ppi);
        sheetOfPaper = GenRect(0, 0, PrintTiles::PageWorldSize(width, ppi),
                               PrintTiles::PageWorldSize(height, ppi));
    };
    const auto extentOf = [&](Sheet& sheet) {
        GenRect extent;
        // The current view's area comes from the caller here; ComputePrintExtent would work it out
        // from the manager's screenPort.
        if (mgr.printMode == SchPrintMgr::kModeCurrentView) {
            extent = viewRect;
        } else {
            mgr.ComputePrintExtent(sheet, extent);
        }
        return extent;
    };
    const auto nameOf = [](const Sheet& sheet) {
        return std::string(sheet.NameText()).substr(0, SchPreviewPage::kMaxName);
    };
    if (severalPerPage) {
        mapPage(paperLandscape);
        const plat::DevRect printable = port.deviceRect;
        // The grid counts null entries too, so a skipped sheet leaves its cell empty and the
        // others keep their places.
        const OnePageGrid grid = OnePageGrid::ForCount(sheets.size());
        for (size_t i = 0; i < sheets.size(); ++i) {
            Sheet* sheet = sheets[i];
            if (sheet == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            // Cells are measured from the corner of the printable area, so its left and top are
            // added to get page pixels: a cell starting at 2000 in an area starting at 100 begins
            // at pixel 2100.
            const plat::DevRect cell = grid.Cell(i, printable.right - printable.left,
                                                 printable.bottom - printable.top);
            const plat::DevRect device{printable.left + cell.left, printable.top + cell.top,
                                       printable.left + cell.right, printable.top + cell.bottom};
            // One port serves every cell, so the flags are set again before each window and
            // nothing carries over from a rotated sheet.
            port.uniformScale = true;
            port.rotate = false;
            port.SetDeviceWindow(device.left, device.top, device.right, device.bottom);
            MapFitted(port, extentOf(*sheet), sheet->printOption3 != 0);
            // The world window is read back after MapFitted, so the record holds what the port
            // really shows in the cell, not the extent asked for.
            pages.push_back(
                SchPreviewPage{sheet, nameOf(*sheet), port.worldWindow, device, paperLandscape});
        }
        return true;
    }
    for (Sheet* sheet : sheets) {
        if (sheet == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        double xScale = 1.0;
        double yScale = 1.0;
        const bool fitCode = static_cast<uint32_t>(sheet->printMode) == SchPrintMgr::kPageFit;
        // Settings that give no scale show the sheet fitted, as it prints.
        const bool scaled = fitCode || mgr.ComputeScale(*sheet, xScale, yScale);
        if (scaled && !fitCode) {
            // The answer is not used: a scale out of range is reported, and the sheet still gets
            // its pages.
            SchPrintMgr::CheckScaleRange(xScale, yScale);
        }
        const GenRect extent = extentOf(*sheet);
        const bool rotated = sheet->printOption3 != 0;
        // The orientation follows from the extent, so it must be known before the page is mapped.
        const bool landscape = PrintsLandscape(extent, rotated);
        mapPage(landscape);
        // The printable area is kept before MapFitted or MapFirstTile work on the port, and every
        // page of the sheet shares it.
        const plat::DevRect device = port.deviceRect;
        // The tests run from left to right, so PrintsFittedOnItsPaper is reached only with scales
        // that ComputeScale delivered.
        if (mgr.fitAll != 0 || fitCode || !scaled ||
            PrintsFittedOnItsPaper(port, extent, xScale, yScale, rotated,
                                   sheet->GetPrintOffset(), sheetOfPaper.right,
                                   sheetOfPaper.top)) {
            MapFitted(port, extent, rotated);
            pages.push_back(
                SchPreviewPage{sheet, nameOf(*sheet), port.worldWindow, device, landscape});
            continue;
        }
        PrintTiles tiles = MapFirstTile(port, extent, xScale, yScale, rotated,
                                        sheet->GetPrintOffset());
        // MapFirstTile leaves the first tile in the port's world window. The loop stores it before
        // asking for the next, so a tiled sheet has at least one page.
        GenRect tile = port.worldWindow;
        do {
            pages.push_back(SchPreviewPage{sheet, nameOf(*sheet), tile, device, landscape});
        } while (tiles.Next(tile));
        if (tiles.LimitReached()) {
            return false;
        }
    }
    return true;
}

std::string SchPreviewPageText(int32_t page, int32_t pagesShown, int32_t lastPage) {
    char text[96];
    // With two pages shown from page 3 of 8 the text is "Page: 3 and 4 of 8"; the second number is
    // simply the first plus one.
    if (pagesShown >= 2) {
        std::snprintf(text, sizeof text, "Page: %d and %d of %d", page, page + 1, lastPage);
    } else {
        std::snprintf(text, sizeof text, "Page: %d of %d", page, lastPage);
    }
    return text;
}

SchPreviewView* SchPreviewView::Current() {
    return gCurrent;
}

SchPreviewView::SchPreviewView(const std::vector<Sheet*>& sheets)
    : DesignPreviewView(Paper().pageWidth, Paper().pageHeight, kCmdExit,
                        std::vector<uint32_t>(std::begin(kHiddenBars), std::end(kHiddenBars))),
      sheets_(sheets),
      paper_(Paper()) {
    if (SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign())) {
        // The setting is read once, so an open preview keeps its layout even if the manager's
        // field changes later.
        severalPerPage_ = mgr->severalPerPage != 0;
    }
}

SchPreviewView::~SchPreviewView() {
    // OnClosePreview calls Restore as well; this call covers a preview destroyed without being
    // closed, such as one that Open could not show. It belongs in this destructor because virtual
    // calls no longer reach this class after it.
    Restore();
}

bool SchPreviewView::Open(const std::vector<Sheet*>& sheets) {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr || CurrentView == nullptr || CurrentPort == nullptr ||
        gCurrent != nullptr) {
        return false;
    }
    // The old preview goes before the fields below are set: its destructor calls Restore, and
    // OnRestore writes the same fields.
    gHeld.reset();
    auto preview = std::make_unique<SchPreviewView>(sheets);
    // The manager gets a pointer into the preview itself, which OnRestore must take back before
    // the view is gone.
    mgr->previewSheets = &preview->sheets_;
    mgr->screenPort = CurrentPort;
    // The screen's setting is saved before the print display's replaces it, so that OnRestore can
    // put it back.
    preview->savedPartSuffix_ = ShowsPartSuffix();
    if (auto* print = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr)) {
        SetShowsPartSuffix(print->partSuffix != 0);
    }
    // On failure the local pointer destroys the preview, and its destructor undoes the settings
    // made above.
    if (!preview->ShowInPlaceOfCurrentView()) {
        return false;
    }
    gCurrent = preview.get();
    preview->BuildPages();
    // Moving the pointer does not move the view, so gCurrent and previewSheets stay valid.
    gHeld = std::move(preview);
    return true;
}

// The result is true even when the preview cannot be opened; the user learns of that from the
// message box.
bool SchPrintMgr::StartPreview(plat::Window* outputDialog, const std::vector<Sheet*>& sheets) {
    if (outputDialog == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    previewCaller = outputDialog;
    if (auto* dialog = dynamic_cast<ADialog*>(outputDialog)) {
        dialog->EndModal(1099);
        // Another dialog that opened the print output dialog closes with it.
        plat::Window* parent = dialog->Parent();
        // The main frame can be the dialog's parent too, and it must stay open. The close message
        // is posted, so the parent handles it later and not inside this call.
        if (parent != nullptr && parent != TheMainFrame) {
            parent->Post(plat::kMsgClose);
        }
    }
    if (!SchPreviewView::Open(sheets)) {
        ErrorBox(kButtonsOk, SchPreviewView::kMsgCannotPreview);
    }
    return true;
}

void SchPreviewView::OnRestore() {
    if (SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign())) {
        mgr->screenPort = nullptr;
        // The list is cleared only while it is still this view's own, so restoring an older
        // preview does not take away the list of a newer one.
        if (mgr->previewSheets == &sheets_) {
            mgr->previewSheets = nullptr;
        }
    }
    SetShowsPartSuffix(savedPartSuffix_);
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

void SchPreviewView::BuildPages() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!BuildSchPreviewPages(*mgr, sheets_, paper_, severalPerPage_, GetViewArea(), pages_)) {
        // The pages up to the bound are shown; more would never end.
        ShowStatus("The sheet needs more pages than a preview shows.");
    }
    // With several sheets per page the records are cells of one page, so the count is 1 however
    // many there are.
    SetMaxPage(severalPerPage_ ? 1 : static_cast<int32_t>(pages_.size()));
}

void SchPreviewView::OnDisplayPageNumber(int32_t page, int32_t pagesShown) {
    pageText_ = SchPreviewPageText(page, pagesShown, GetMaxPage());
    ShowStatus(pageText_);
}

void SchPreviewView::OnDrawPages(plat::Dc* dc) {
    APort* port = GetPreviewPort();
    // OnPrintPreview marks the view as printing while its jobs use the shared port fields, so a
    // repaint in that time draws nothing.
    if (IsPrinting() || port == nullptr) {
        return;
    }
    if (!port->BeginDraw()) {
        return;
    }
    if (pages_.empty()) {
        BuildPages();
    }
    if (!severalPerPage_) {
        for (int32_t slot = 0; slot < GetPagesShown(); ++slot) {
            // Pages count from 1 and records from 0: with page 3 current, slots 0 and 1 show
            // records 2 and 3. A slot past the last record stays blank.
            const int32_t index = GetCurrentPage() - 1 + slot;
            if (index >= 0 && index < static_cast<int32_t>(pages_.size())) {
                DrawRecord(pages_[index], PageRect(slot));
            }
        }
    } else {
        // Each record carries its own cell, so all of them are drawn onto the one paper in slot 0.
        for (const SchPreviewPage& page : pages_) {
            DrawRecord(page, PageRect(0));
        }
    }
    port->EndDraw();
}

void SchPreviewView::PaperOfPage(int32_t page, int32_t& width, int32_t& height) const {
    DesignPreviewView::PaperOfPage(page, width, height);
    const int32_t index = page - 1;
    if (severalPerPage_ || index < 0 || index >= static_cast<int32_t>(pages_.size())) {
        return;
    }
    // The sides are exchanged only when the record's orientation differs from the base class's
    // paper, so a preview can mix upright and landscape pages.
    if ((width > height) != pages_[index].landscape) {
        std::swap(width, height);
    }
}

void SchPreviewView::DrawRecord(const SchPreviewPage& page, const plat::Rect& paper) {
    SchDesign* design = CurrentSchDesign();
    SchPrintMgr* mgr = GetSchPrintMgr(design);
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = page.sheet;
    if (mgr == nullptr || sheets == nullptr || sheet == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    APort& port = *GetPreviewPort();
    // The record's printer pixels scaled onto the paper on the screen.
    int32_t paperWidth = paper_.pageWidth;
    int32_t paperHeight = paper_.pageHeight;
    // The record's pixels were measured on the page as turned, so the paper's sides must be turned
    // the same way before scaling.
    if ((paperWidth > paperHeight) != page.landscape) {
        std::swap(paperWidth, paperHeight);
    }
    // Pixel 300 of a page 5100 wide, shown 510 wide from 20, lands at 20 + 300 * 510 / 5100 = 50.
    // The product is a double so that it cannot overflow, and a paper size of zero divides by 1.
    const auto scaled = [](int32_t at, int32_t from, int32_t onScreen, int32_t paperSize) {
        return from + static_cast<int32_t>(std::lround(static_cast<double>(at) * onScreen /
                                                       std::max(paperSize, 1)));
    };
    const plat::DevRect area{scaled(page.device.left, paper.left, paper.Width(), paperWidth),
                             scaled(page.device.top, paper.top, paper.Height(), paperHeight),
                             scaled(page.device.right, paper.left, paper.Width(), paperWidth),
                             scaled(page.device.bottom, paper.top, paper.Height(), paperHeight)};
    const bool rotated = sheet->printOption3 != 0;
    const GenRect& world = page.rect;
    // The port is shared by the pages drawn in turn, so the flags are set afresh before any
    // window.
    port.rotate = false;
    port.mirror = false;
    port.uniformScale = true;
    port.isMapped = true;
    if (rotated) {
        // The mapping of the turned page, as printing computes it.
        port.SetDeviceWindow(area.left, area.top, area.left + (area.bottom - area.top),
                             area.top + (area.right - area.left));
        port.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
        port.uniformScale = false;
    }
    port.SetDeviceWindow(area.left, area.top, area.right, area.bottom);
    port.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
    port.rotate = rotated;
    // Taken once the rotation is set, since the world around the area depends on the port's final
    // mapping.
    const GenRect shown = WorldAround(port, area, 2);
    GenRect clip = shown;
    // The clip keeps objects that reach past the printed area from showing there. When
    // printOption2 is set outside the current view mode, only the surroundings of the page limit
    // the drawing.
    if (mgr->printMode == SchPrintMgr::kModeCurrentView) {
        clip = Intersect(GetViewArea(), shown);
    } else if (sheet->printOption2 == 0) {
        GenRect extent;
        mgr->ComputePrintExtent(*sheet, extent);
        clip = Intersect(extent, shown);
    }
    port.SetClipRect(&clip);
    SchPrintVariant variant;
    CollectPrintVariant(*design, variant);
    if (TitleSheet* title = PrintedTitleSheet(*sheet)) {
        // The title sheet is drawn with the layer of this sheet's number current; the previous
        // layer is put back so that drawing a preview does not change the design's state. It comes
        // before the objects, which therefore paint over it.
        const int32_t previous = sheets->GetCurrentLayerNumber();
        sheets->LayerMgr::SetCurrentLayer(sheet->GetNumber());
        title->DrawForVariant(variant.variant);
        sheets->LayerMgr::SetCurrentLayer(previous);
    }
    Locator* index = sheet->GetLocator();
    if (index == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& workspace = sheets->GetWorkspace();
    const GenRect bounds(0, 0, workspace.right - workspace.left, workspace.top - workspace.bottom);
    const GenRect search = Intersect(world, bounds);
    // A tile wholly beyond the workspace gives an inside-out rectangle: a left edge of 60000000
    // against a right edge of 56000000. It holds no objects, so the search is skipped.
    if (search.left > search.right || search.bottom > search.top) {
        return;
    }
    LocIter iter(index);
    for (DrawObj* obj = iter.StartTouching(AppRect(AppRect::kCorners, search.left, search.bottom,
                                                   search.right, search.top));
         obj != nullptr; obj = iter.Next()) {
        DrawPrintedObject(obj, variant);
    }
    iter.Reset();
}

void SchPreviewView::OnClosePreview() {
    Restore();
    if (TheMainFrame != nullptr) {
        // The command is posted, so it runs after this handler has returned and the previous view
        // is back in place.
        TheMainFrame->Post(plat::kMsgCommand, plat::PackCommand(kCmdPrint));
    }
}

void SchPreviewView::OnPrintPreview() {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr || mgr->screenPort == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SetPrinting(true);
    // The port is kept in a local variable because the manager's field is cleared below and needed
    // again after the jobs.
    APort* screen = mgr->screenPort;
    CurrentPort = screen;
    // A job keeps the screen's port in the field while it runs and clears it at its end.
    mgr->screenPort = nullptr;
    // The sheets' jobs write one output.
    PrintBatch batch;
    if (severalPerPage_) {
        mgr->PrintSheetsOnOnePage(this, sheets_);
    } else {
        for (Sheet* sheet : sheets_) {
            mgr->PrintSheet(this, sheet);
        }
    }
    batch.Finish();
    // The preview's port becomes current again, and the manager gets the screen's port back.
    // Without the latter the test at the top would refuse a second print from the same preview.
    CurrentPort = GetPreviewPort() != nullptr ? GetPreviewPort() : screen;
    mgr->screenPort = screen;
    SetPrinting(false);
}
