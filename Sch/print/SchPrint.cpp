// The print jobs of a schematic design: one sheet, the flagged sheets, several on one page. A
// job makes a printer port and the print display settings current, lets each sheet object
// draw itself into it, and swaps the screen's port and settings back only while messages are
// let through and when the job ends.
#define ZASSERT_SOURCE "Sch/SchPrMgr"
#include "Sch/print/SchPrint.h"

#include <algorithm>
#include <span>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/print/PrintTiles.h"
#include "cmn/print/PrinterPage.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"

namespace {

constexpr size_t kNameShown = 40;
constexpr size_t kStatusShown = 127;
// The fill under a highlighted wire or bus reaches 20 mil beyond it.
constexpr int32_t kHighlightMargin = 50800;
constexpr plat::Colour kHighlightFill = 0xFFFF;
// The colour entry that shades an excluded symbol.
constexpr int32_t kExcludedShadeEntry = 3;
// The extent of a fitted sheet grows by this many device pixels on every side.
constexpr int32_t kFitMarginPixels = 2;

std::string SheetName(const Sheet& sheet) { return sheet.NameText(); }

std::string StatusText(const Sheet& sheet) {
    return LoadResString(SchPrintMgr::kStrPrintingSheet).substr(0, kStatusShown) +
           SheetName(sheet);
}

std::string DocumentName(const Sheet& sheet) {
    const std::string name = SheetName(sheet).substr(0, kNameShown);
    return FormatMessage(LoadResString(SchPrintMgr::kStrJobName).c_str(),
                         std::span<const MessageArg>({MessageArg(name)}));
}

TitleSheet* PrintedTitleSheet(const SchDesign& design, const Sheet& sheet) {
    if (sheet.printOption1 == 0) {
        return nullptr;
    }
    return sheet.GetTitleSheet() != nullptr ? sheet.GetTitleSheet() : design.GetTitleSheet();
}

// The sheet made current for a drawing that reads the current sheet (a title block's fields),
// and the one before made current again.
class CurrentSheetFor {
public:
    CurrentSheetFor(SheetMgr& sheets, const Sheet& sheet)
        : sheets_(sheets), previous_(sheets.GetCurrentLayerNumber()) {
        sheets_.LayerMgr::SetCurrentLayer(sheet.GetNumber());
    }
    ~CurrentSheetFor() { sheets_.LayerMgr::SetCurrentLayer(previous_); }
    CurrentSheetFor(const CurrentSheetFor&) = delete;
    CurrentSheetFor& operator=(const CurrentSheetFor&) = delete;

private:
    SheetMgr& sheets_;
    int32_t previous_;
};

// The symbol drawn with its variant entry, when the variant has one for its component.
void DrawSymbolForVariant(Symbol& symbol, const Variant& variant) {
    SchDesign* design = CurrentSchDesign();
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    CmpInst* component = nets != nullptr ? nets->FindComponentById(symbol.GetComponentId())
                                         : nullptr;
    if (component == nullptr) {
        // A symbol whose component is gone has no variant entry to look up.
        ZASSERT_FAILED();
        symbol.Draw(0, 0);
        return;
    }
    const VariantComponent* entry = variant.FindOverride(AString(component->GetNameString()));
    if (entry == nullptr) {
        symbol.Draw(0, 0);
        return;
    }
    AttrMgr values;
    for (const auto& attr : entry->GetAttributes()) {
        values.Add(attr.get());
    }
    symbol.DrawWithVariant(&values, 0, 0);
    values.Clear(false);
}

// The device rectangle turned by a quarter: width and height exchanged.
plat::DevRect Turned(const plat::DevRect& d) {
    return plat::DevRect{d.left, d.top, d.left + (d.bottom - d.top), d.top + (d.right - d.left)};
}

// The widened window moved so that the wanted one lies in its middle.
GenRect Centred(const GenRect& widened, const GenRect& wanted) {
    const int64_t dx = ((int64_t{widened.right} - widened.left) -
                        (int64_t{wanted.right} - wanted.left)) / 2;
    const int64_t dy = ((int64_t{widened.top} - widened.bottom) -
                        (int64_t{wanted.top} - wanted.bottom)) / 2;
    GenRect out(static_cast<int32_t>(widened.left - dx), static_cast<int32_t>(widened.bottom - dy),
                static_cast<int32_t>(widened.right - dx), static_cast<int32_t>(widened.top - dy));
    // A window at the edge of the coordinates stays where the port put it.
    if (int64_t{widened.left} - dx < INT32_MIN || int64_t{widened.bottom} - dy < INT32_MIN ||
        int64_t{widened.right} - dx > INT32_MAX || int64_t{widened.top} - dy > INT32_MAX) {
        return widened;
    }
    return out;
}

}  // namespace

plat::DevRect PrintableArea(int32_t pageWidth, int32_t pageHeight, int32_t pixelsPerInchX,
                            int32_t pixelsPerInchY) {
    const int32_t mx = std::max(pixelsPerInchX, 0) / kPrinterMarginsPerInch;
    const int32_t my = std::max(pixelsPerInchY, 0) / kPrinterMarginsPerInch;
    // A page too small for its margins prints on all of it.
    if (pageWidth <= 4 * mx || pageHeight <= 4 * my) {
        return plat::DevRect{0, 0, pageWidth, pageHeight};
    }
    return plat::DevRect{mx, my, pageWidth - mx, pageHeight - my};
}

void MapPrintableArea(APort& port, const plat::DevRect& area, int32_t pixelsPerInchX,
                      int32_t pixelsPerInchY) {
    port.uniformScale = true;
    port.rotate = false;
    port.isMapped = true;
    port.SetDeviceWindow(area.left, area.top, area.right, area.bottom);
    port.SetWorldWindow(0, 0, PrintTiles::PageWorldSize(area.right - area.left, pixelsPerInchX),
                        PrintTiles::PageWorldSize(area.bottom - area.top, pixelsPerInchY), false);
}

bool PrintsLandscape(const GenRect& extent, bool rotated) {
    const int64_t width = int64_t{extent.right} - extent.left;
    const int64_t height = int64_t{extent.top} - extent.bottom;
    return rotated ? height > width : width > height;
}

void MapFitted(APort& port, const GenRect& extent, bool rotated) {
    int32_t marginX = kFitMarginPixels;
    int32_t marginY = kFitMarginPixels;
    port.LengthToWorldX(marginX);
    port.LengthToWorldY(marginY);
    const GenRect wanted(extent.left - marginX, extent.bottom - marginY, extent.right + marginX,
                         extent.top + marginY);
    GenRect world = wanted;
    port.uniformScale = true;
    const plat::DevRect device = port.deviceRect;
    if (rotated) {
        const plat::DevRect turned = Turned(device);
        port.SetDeviceWindow(turned.left, turned.top, turned.right, turned.bottom);
    }
    // Keeping the aspect widens the window up and right of the extent: it is moved back so that
    // the sheet stands in the middle of its page.
    port.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
    world = Centred(port.worldWindow, wanted);
    if (rotated) {
        port.uniformScale = false;
        port.SetDeviceWindow(device.left, device.top, device.right, device.bottom);
    }
    port.rotate = rotated;
    port.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
}

PrintTiles MapFirstTile(APort& port, const GenRect& extent, double xScale, double yScale,
                        bool rotated, const AppPoint& offset) {
    const GenRect tile = SchPrintMgr::TileAtScale(port.worldWindow, xScale, yScale);
    port.SetWorldWindow(tile.left, tile.bottom, tile.right, tile.top, true);
    const GenRect tileRect = port.worldWindow;
    int32_t tileWidth = tileRect.right - tileRect.left;
    int32_t tileHeight = tileRect.top - tileRect.bottom;
    if (rotated) {
        std::swap(tileWidth, tileHeight);
    }
    PrintTiles tiles(extent, tileWidth, tileHeight, xScale, yScale, offset);
    port.rotate = rotated;
    if (rotated) {
        port.uniformScale = false;
    }
    const GenRect& first = tiles.First();
    port.SetWorldWindow(first.left, first.bottom, first.right, first.top, false);
    return tiles;
}

bool PrintsFittedOnItsPaper(APort& port, const GenRect& extent, double xScale, double yScale,
                            bool rotated, const AppPoint& offset, int32_t paperWidth,
                            int32_t paperHeight) {
    // A sheet scaled to the paper's size may come out a hair larger in floating point.
    constexpr double kSlack = 1.001;
    const double width = (static_cast<double>(extent.right) - extent.left) * xScale;
    const double height = (static_cast<double>(extent.top) - extent.bottom) * yScale;
    const double across = rotated ? height : width;
    const double up = rotated ? width : height;
    if (across > paperWidth * kSlack || up > paperHeight * kSlack) {
        return false;
    }
    APort saved(nullptr, APort::kKindPrinter);
    port.CopyMapping(saved);
    const PrintTiles tiles = MapFirstTile(port, extent, xScale, yScale, rotated, offset);
    PrintTiles next = tiles;
    GenRect tile = port.worldWindow;
    const bool several = next.Next(tile);
    saved.CopyMapping(port);
    return several;
}

bool SchPrintVariant::IsExcluded(const DrawObj* obj) const {
    return std::find(excluded.begin(), excluded.end(), obj) != excluded.end();
}

void CollectPrintVariant(SchDesign& design, SchPrintVariant& out) {
    out = SchPrintVariant{};
    auto* display = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr);
    if (display == nullptr) {
        return;
    }
    display->CollectVariantObjects(out.excluded);
    out.mode = display->GetVariantMode();
    const std::string name = display->GetVariantName();
    if (!name.empty() && design.GetVariantsMgr() != nullptr) {
        out.variant = design.GetVariantsMgr()->FindVariant(AString(name));
    }
    if (out.variant != nullptr) {
        out.fieldVariant.name = out.variant->GetName();
        out.fieldVariant.description = out.variant->GetDescription();
    }
}

bool DrawPrintedObject(DrawObj* obj, const SchPrintVariant& variant) {
    if (obj == nullptr || CurrentPort == nullptr) {
        return false;
    }
    const int32_t kind = obj->GetKind();
    if (variant.IsExcluded(obj)) {
        if (variant.mode != 0) {
            return false;
        }
        ZASSERT(kind == ObjKind::kSymbol);
        if (kind == ObjKind::kSymbol && TheDisplayMgr != nullptr) {
            const plat::Colour shade =
                TheDisplayMgr->GetLayerColor(obj->GetLayer(), kExcludedShadeEntry);
            CurrentPort->SelectPen(0, 1, shade);
            CurrentPort->SelectBrush(shade, false);
            CurrentPort->FillRect(obj->GetBounds());
        }
    }
    const auto* display = dynamic_cast<const SchDisplayMgr*>(TheDisplayMgr);
    if (display != nullptr && display->printHighlights != 0 &&
        (kind == ObjKind::kWire || kind == ObjKind::kBus) && obj->GetHighlightColor(0) != 0) {
        AppPoly outline;
        if (obj->GetOutline(outline, kHighlightMargin, obj->GetLayer(), 0)) {
            CurrentPort->SelectPen(0, 1, kHighlightFill);
            CurrentPort->SelectBrush(kHighlightFill, false);
            CurrentPort->FillPolygon(outline);
        }
    }
    if (kind == ObjKind::kField) {
        static_cast<Field*>(obj)->DrawForVariant(variant.variant != nullptr ? &variant.fieldVariant
                                                                            : nullptr);
    } else if (kind == ObjKind::kSymbol && variant.variant != nullptr) {
        DrawSymbolForVariant(*static_cast<Symbol*>(obj), *variant.variant);
    } else {
        obj->Draw(0, 0);
    }
    return true;
}

OnePageGrid OnePageGrid::ForCount(size_t count) {
    OnePageGrid grid;
    if (count > SchPrintMgr::kMaxSheetsOnOnePage) {
        ZASSERT_FAILED();
        return grid;
    }
    int32_t k = 0;
    while (k < 30 && (size_t{1} << k) < count) {
        ++k;
    }
    grid.byRows = (k % 2) == 1;
    grid.rows = 1 << ((k + 1) / 2);
    grid.columns = 1 << (k / 2);
    return grid;
}

plat::DevRect OnePageGrid::Cell(size_t index, int32_t pageWidth, int32_t pageHeight) const {
    const int32_t cellWidth = pageWidth / columns;
    const int32_t cellHeight = pageHeight / rows;
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    const size_t at = index % std::max<size_t>(cells, 1);
    int32_t row = 0;
    int32_t column = 0;
    if (byRows) {
        row = static_cast<int32_t>(at / static_cast<size_t>(columns));
        column = static_cast<int32_t>(at % static_cast<size_t>(columns));
    } else {
        // Down each column, columns from the right.
        row = static_cast<int32_t>(at % static_cast<size_t>(rows));
        column = columns - 1 - static_cast<int32_t>(at / static_cast<size_t>(rows));
    }
    return plat::DevRect{column * cellWidth, row * cellHeight, (column + 1) * cellWidth,
                         (row + 1) * cellHeight};
}

// What one job holds beside the manager's fields.
struct SchPrintMgr::Job {
    SchDesign* design = nullptr;
    SheetMgr* sheets = nullptr;
    CancelDlg* dialog = nullptr;
    SchPrintVariant variant;
    bool drawn = false;
};

bool SchPrintMgr::BeginPrint(const char* documentName) {
    ZASSERT(printPort == nullptr && screenDisplay == nullptr);
    ZASSERT(TheDisplayMgr != nullptr && CurrentPort != nullptr && ThePrintDisplayMgr != nullptr);
    if (printPort != nullptr || screenDisplay != nullptr || ThePrintDisplayMgr == nullptr) {
        return false;
    }
    std::unique_ptr<PrintPort> port = OpenPrinterPage(documentName);
    if (port == nullptr) {
        return false;
    }
    screenPort = CurrentPort;
    screenDisplay = TheDisplayMgr;
    printPort = std::move(port);
    CurrentPort = printPort.get();
    TheDisplayMgr = ThePrintDisplayMgr;
    printPort->isMapped = true;
    printPort->SetRop(APort::kRopCopy);
    return true;
}

void SchPrintMgr::EndPrint() {
    ZASSERT(screenPort != nullptr && screenDisplay != nullptr);
    if (screenPort != nullptr) {
        CurrentPort = screenPort;
    }
    if (screenDisplay != nullptr) {
        TheDisplayMgr = screenDisplay;
    }
    screenPort = nullptr;
    screenDisplay = nullptr;
    if (printPort != nullptr) {
        printPort->EndDraw();
        outputWritten_ = printPort->WasDocumentWritten();
        printPort.reset();
    }
}

PrintPort* SchPrintMgr::CheckCancel(CancelDlg* dialog) {
    if (dialog == nullptr) {
        return printPort.get();
    }
    APort* printing = CurrentPort;
    DisplayMgr* printDisplay = TheDisplayMgr;
    if (screenPort != nullptr) {
        CurrentPort = screenPort;
    }
    if (screenDisplay != nullptr) {
        TheDisplayMgr = screenDisplay;
    }
    dialog->IsCancelled();
    TheDisplayMgr = printDisplay;
    CurrentPort = printing;
    return printPort.get();
}

bool SchPrintMgr::PrintSheet(plat::Window* parent, Sheet* sheet) {
    SchDesign* design = CurrentSchDesign();
    if (sheet == nullptr || parent == nullptr || design == nullptr ||
        design->GetSheetMgr() == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    outputWritten_ = false;
    stopReason_.clear();
    Job job;
    job.design = design;
    job.sheets = design->GetSheetMgr();
    CollectPrintVariant(*design, job.variant);
    CancelDlg dialog(parent, LoadResString(kStrPrinting).c_str(), StatusText(*sheet).c_str(),
                     true, true);
    job.dialog = &dialog;
    if (!BeginPrint(DocumentName(*sheet).c_str())) {
        dialog.DestroyModeless();
        return false;
    }
    InstallPrintAbortProc(&dialog, printPort.get(), screenDisplay, screenPort);
    return FinishJob(job, PrintSheetPages(job, *sheet));
}

bool SchPrintMgr::PrintFlaggedSheets(plat::Window* parent) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (parent == nullptr || sheets == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    outputWritten_ = false;
    stopReason_.clear();
    const auto flagged = [&](const Sheet* sheet) {
        const int32_t number = sheet != nullptr ? sheet->GetNumber() : 0;
        return number >= kFirstSheet && number <= kLastSheet && sheetFlags[number] != 0;
    };
    Sheet* first = nullptr;
    for (int32_t i = 0; i <= sheets->LastOrderIndex() && first == nullptr; ++i) {
        if (flagged(sheets->SheetAt(i))) {
            first = sheets->SheetAt(i);
        }
    }
    if (first == nullptr) {
        return false;
    }
    Job job;
    job.design = design;
    job.sheets = sheets;
    CollectPrintVariant(*design, job.variant);
    CancelDlg dialog(parent, LoadResString(kStrPrinting).c_str(), StatusText(*first).c_str(),
                     true, true);
    job.dialog = &dialog;
    if (!BeginPrint(DocumentName(*first).c_str())) {
        dialog.DestroyModeless();
        return false;
    }
    InstallPrintAbortProc(&dialog, printPort.get(), screenDisplay, screenPort);
    bool completed = true;
    for (int32_t i = 0; i <= sheets->LastOrderIndex() && completed; ++i) {
        Sheet* sheet = sheets->SheetAt(i);
        if (sheet == nullptr) {
            continue;
        }
        dialog.SetStatusText(StatusText(*sheet).c_str());
        if (!flagged(sheet)) {
            continue;
        }
        // PrintSheetPages maps the page afresh for each sheet.
        completed = PrintSheetPages(job, *sheet);
    }
    return FinishJob(job, completed);
}

bool SchPrintMgr::PrintSheetsOnOnePage(plat::Window* parent, const std::vector<Sheet*>& list) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (parent == nullptr || sheets == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    outputWritten_ = false;
    stopReason_.clear();
    const OnePageGrid grid = OnePageGrid::ForCount(list.size());
    Job job;
    job.design = design;
    job.sheets = sheets;
    CollectPrintVariant(*design, job.variant);
    CancelDlg dialog(parent, LoadResString(kStrPrinting).c_str(), "", true, true);
    job.dialog = &dialog;
    if (!BeginPrint("")) {
        dialog.DestroyModeless();
        return false;
    }
    InstallPrintAbortProc(&dialog, printPort.get(), screenDisplay, screenPort);
    PrintPort& port = *printPort;
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    port.GetPageSize(paperWidth, paperHeight);
    MapPrinterPage(paperWidth > paperHeight);
    const plat::DevRect printable = port.deviceRect;
    const int32_t pageWidth = printable.right - printable.left;
    const int32_t pageHeight = printable.bottom - printable.top;
    if (plat::Dc* dc = port.GetDc()) {
        dc->StartPage();
    }
    bool completed = true;
    for (size_t i = 0; i < list.size() && completed; ++i) {
        Sheet* sheet = list[i];
        if (sheet == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        port.uniformScale = true;
        const plat::DevRect cell = grid.Cell(i, pageWidth, pageHeight);
        port.SetDeviceWindow(printable.left + cell.left, printable.top + cell.top,
                             printable.left + cell.right, printable.top + cell.bottom);
        dialog.SetStatusText(StatusText(*sheet).c_str());
        double xScale = 1.0;
        double yScale = 1.0;
        if (ComputeScale(*sheet, xScale, yScale)) {
            CheckScaleRange(xScale, yScale);
        }
        GenRect extent;
        ComputePrintExtent(*sheet, extent);
        MapFitted(port, extent, sheet->printOption3 != 0);
        const bool clipped = printMode == kModeCurrentView || sheet->printOption2 == 0;
        port.SetClipRect(clipped ? &extent : nullptr);
        CheckCancel(&dialog);
        if (dialog.Cancelled()) {
            completed = false;
            break;
        }
        if (TitleSheet* title = PrintedTitleSheet(*design, *sheet)) {
            {
                CurrentSheetFor current(*sheets, *sheet);
                title->DrawForVariant(nullptr);
            }
            CheckCancel(&dialog);
            DrawCollection* block = title->GetTitleBlock();
            if (block != nullptr && RectsTouch(block->GetBounds(), port.worldWindow)) {
                const auto* display = dynamic_cast<const SchDisplayMgr*>(TheDisplayMgr);
                const int32_t colour =
                    display != nullptr ? static_cast<int32_t>(display->GetObjectColor(5)) : 0;
                {
                    CurrentSheetFor current(*sheets, *sheet);
                    block->Draw(0, colour);
                }
                CheckCancel(&dialog);
            }
            if (dialog.Cancelled()) {
                completed = false;
                break;
            }
        }
        completed = DrawSheetObjects(job, *sheet, port.worldWindow);
    }
    if (completed) {
        port.uniformScale = true;
        if (plat::Dc* dc = port.GetDc()) {
            dc->EndPage();
        }
    }
    return FinishJob(job, completed);
}

bool SchPrintMgr::FinishJob(Job& job, bool completed) {
    if (!completed) {
        if (plat::Dc* dc = printPort != nullptr ? printPort->GetDc() : nullptr) {
            dc->AbortDoc();
        }
    } else if (printPort != nullptr) {
        printPort->uniformScale = true;
    }
    EndPrint();
    RemovePrintAbortProc();
    if (job.dialog != nullptr) {
        job.dialog->DestroyModeless();
    }
    if (!completed) {
        outputWritten_ = false;
    }
    return completed;
}

GenRect SchPrintMgr::MapPrinterPage(bool landscape) {
    PrintPort& port = *printPort;
    if (plat::Dc* dc = port.GetDc()) {
        dc->SetPageLandscape(landscape);
    }
    int32_t width = 0;
    int32_t height = 0;
    port.GetPageSize(width, height);
    int32_t ppiX = 0;
    int32_t ppiY = 0;
    port.GetPixelsPerInchX(ppiX);
    port.GetPixelsPerInchY(ppiY);
    MapPrintableArea(port, PrintableArea(width, height, ppiX, ppiY), ppiX, ppiY);
    port.SetRop(APort::kRopCopy);
    return GenRect(0, 0, PrintTiles::PageWorldSize(width, ppiX),
                   PrintTiles::PageWorldSize(height, ppiY));
}

bool SchPrintMgr::PrintSheetPages(Job& job, Sheet& sheet) {
    double xScale = 1.0;
    double yScale = 1.0;
    // Settings that give no scale print the sheet fitted to its page.
    const bool scaled = ComputeScale(sheet, xScale, yScale);
    if (scaled) {
        CheckScaleRange(xScale, yScale);
    }
    GenRect extent;
    ComputePrintExtent(sheet, extent);
    const bool rotated = sheet.printOption3 != 0;
    // Each sheet's pages lie as the sheet does, inside the printer's margins.
    const GenRect paper = MapPrinterPage(PrintsLandscape(extent, rotated));
    const bool fitted = fitAll != 0 || static_cast<uint32_t>(sheet.printMode) == kPageFit ||
                        !scaled ||
                        PrintsFittedOnItsPaper(*printPort, extent, xScale, yScale, rotated,
                                               sheet.GetPrintOffset(), paper.right, paper.top);
    if (fitted) {
        MapFitted(*printPort, extent, rotated);
        return DrawSheetPage(job, sheet, extent);
    }
    return PrintTiledPages(job, sheet, extent, xScale, yScale);
}

bool SchPrintMgr::PrintTiledPages(Job& job, Sheet& sheet, const GenRect& extent, double xScale,
                                  double yScale) {
    PrintPort& port = *printPort;
    PrintTiles tiles = MapFirstTile(port, extent, xScale, yScale, sheet.printOption3 != 0,
                                    sheet.GetPrintOffset());
    for (;;) {
        if (!DrawSheetPage(job, sheet, extent)) {
            return false;
        }
        GenRect tile = port.worldWindow;
        if (!tiles.Next(tile)) {
            break;
        }
        port.SetWorldWindow(tile.left, tile.bottom, tile.right, tile.top, false);
    }
    if (tiles.LimitReached()) {
        // A page too small for the sheet at its scale would print pages without end.
        stopReason_ = "Sheet \"" + SheetName(sheet) + "\" needs more than " +
                      std::to_string(PrintTiles::kMaxTiles) +
                      " pages at its scale; printing was stopped.";
        ErrorBoxText(kButtonsOk, 0, stopReason_.c_str());
        return false;
    }
    return true;
}

bool SchPrintMgr::DrawSheetPage(Job& job, Sheet& sheet, const GenRect& extent) {
    PrintPort& port = *printPort;
    plat::Dc* dc = port.GetDc();
    if (dc == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    dc->StartPage();
    const bool clipped = printMode == kModeCurrentView || sheet.printOption2 == 0;
    port.SetClipRect(clipped ? &extent : nullptr);
    CheckCancel(job.dialog);
    if (job.dialog->Cancelled()) {
        return false;
    }
    if (TitleSheet* title = PrintedTitleSheet(*job.design, sheet)) {
        {
            CurrentSheetFor current(*job.sheets, sheet);
            title->DrawForVariant(job.variant.variant);
        }
        job.drawn = true;
        CheckCancel(job.dialog);
        if (job.dialog->Cancelled()) {
            return false;
        }
    }
    if (!DrawSheetObjects(job, sheet, port.worldWindow)) {
        return false;
    }
    if (job.drawn) {
        dc->EndPage();
        job.drawn = false;
        CheckCancel(job.dialog);
        if (job.dialog->Cancelled()) {
            return false;
        }
    }
    return true;
}

bool SchPrintMgr::DrawSheetObjects(Job& job, Sheet& sheet, const GenRect& tile) {
    Locator* index = sheet.GetLocator();
    if (index == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const AppRect& workspace = job.sheets->GetWorkspace();
    const GenRect bounds(0, 0, workspace.right - workspace.left, workspace.top - workspace.bottom);
    const AppRect search(AppRect::kCorners, std::max(tile.left, bounds.left),
                         std::max(tile.bottom, bounds.bottom), std::min(tile.right, bounds.right),
                         std::min(tile.top, bounds.top));
    if (tile.right < bounds.left || tile.left > bounds.right || tile.top < bounds.bottom ||
        tile.bottom > bounds.top) {
        return true;
    }
    LocIter iter(index);
    for (DrawObj* obj = iter.StartTouching(search); obj != nullptr; obj = iter.Next()) {
        if (!DrawPrintedObject(obj, job.variant)) {
            continue;
        }
        job.drawn = true;
        CheckCancel(job.dialog);
        if (job.dialog->Cancelled()) {
            iter.Reset();
            return false;
        }
    }
    iter.Reset();
    return true;
}
