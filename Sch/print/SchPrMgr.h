// The print state of a schematic design: the flag of every sheet number that says whether the
// sheet prints (section 500 of binary designs), the last choice of the print output dialog, the
// port and display settings a running job swaps out, and the sheet the sheet setup dialog
// edits; each sheet's scale on paper and the area it prints; and the print jobs themselves
// (SchPrint.cpp): one sheet, the flagged sheets, several sheets on one page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gen/GenRect.h"

class APort;
class CancelDlg;
class DisplayMgr;
class FileObj;
class PrintPort;
class SchDesign;
class Sheet;

namespace plat {
class Window;
}

class SchPrintMgr {
public:
    static constexpr int32_t kFlagCount = 1000;
    static constexpr int32_t kFirstSheet = 1;
    static constexpr int32_t kLastSheet = 999;
    // Section 500: one record of type 70, the short form's optional point record after it.
    static constexpr uint8_t kRecordType = 70;
    static constexpr uint8_t kPointRecordType = 4;
    static constexpr int32_t kShortFlags = 100;
    static constexpr int32_t kShortPayload = 112;
    static constexpr int32_t kLongPayload = 1114;

    // Page size codes of a sheet.
    enum PageSize : uint32_t {
        kPageA = 0,
        kPageB = 1,
        kPageC = 2,
        kPageD = 3,
        kPageE = 4,
        kPageA4 = 5,
        kPageA3 = 6,
        kPageA2 = 7,
        kPageA1 = 8,
        kPageA0 = 9,
        kPageFit = 10,
        kPageCustom = 11,
    };
    // Print modes.
    static constexpr int32_t kModeSheets = 0;
    static constexpr int32_t kModeCurrentView = 1;
    // The range of scale factors the jobs expect.
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 20.0;
    // The most sheets that print together on one page.
    static constexpr size_t kMaxSheetsOnOnePage = 128;

    // Texts of the jobs.
    static constexpr uint32_t kStrPrinting = 2188;
    static constexpr uint32_t kStrPrintingSheet = 2189;
    static constexpr uint32_t kStrJobName = 2195;
    // "Too many sheets to print on one page."
    static constexpr uint32_t kMsgTooManySheets = 5749;

    // The forms of the section 500 record a writer makes.
    enum class RecordForm { Short, ShortWithPoint, Long };

    SchPrintMgr();
    ~SchPrintMgr();
    SchPrintMgr(const SchPrintMgr&) = delete;
    SchPrintMgr& operator=(const SchPrintMgr&) = delete;

    // --- the sheet flags ---
    // Sheet numbers 1 to 999; any other number is an assertion failure (nothing stored, 0
    // answered).
    void SetSheetFlag(int32_t number, uint8_t value);
    uint8_t GetSheetFlag(int32_t number) const;
    // Every flag of sheets 1 to 999 set to the value (the text reader clears them before it
    // sets the listed ones; the add-on functions mark every sheet).
    void SetAllSheetFlags(uint8_t value);
    // Whether any sheet of the design is flagged.
    bool AnySheetFlagged(SchDesign& design) const;

    // The record of section 500 after the section marker; false for a record of another type
    // or one that ends early (the load then fails). A point record after the short form is
    // read; any other record is left for the loader.
    bool ReadPrintSettings(FileObj* stream);
    // The record in the form (the short forms keep flags 0 to 99 only).
    bool WritePrintSettings(FileObj* stream, RecordForm form) const;

    // --- a sheet's scale and area ---
    // The paper of a page size code in design units; false for codes 10, 11 and unknown ones.
    static bool PageSizeOf(uint32_t code, int32_t& width, int32_t& height);
    // The x and y scale of the sheet on paper. False, with the assertion reported and the
    // outputs left as they were, when the settings give no finite scale: an unknown page
    // size code, an empty workspace, a custom scale that is not a positive number; such a
    // sheet prints fitted to its page.
    bool ComputeScale(Sheet& sheet, double& xScale, double& yScale);
    // Whether both factors lie in the range the jobs expect (reported when not).
    static bool CheckScaleRange(double xScale, double yScale);
    // The design rectangle the sheet prints, normalised.
    void ComputePrintExtent(Sheet& sheet, GenRect& out);
    // A page's world size at the scales, truncated and saturated: the size of the sheet's
    // tiles before the port rounds them to whole units.
    static GenRect TileAtScale(const GenRect& page, double xScale, double yScale);

    // The sheet that holds the sheet setup dialog's values, made with the defaults when first
    // asked for.
    Sheet* GetSetupSheet();
    // Its name, at most 128 characters; the setup sheet must exist (assertion otherwise).
    bool GetSetupSheetName(std::string& out) const;

    // --- the jobs (SchPrint.cpp) ---
    // The printer port and the print display settings current until EndPrint; false when no
    // printer or page mapping can be had.
    bool BeginPrint(const char* documentName);
    void EndPrint();
    // Lets the waiting messages through with the screen's port and display settings current,
    // then makes the printer's current again.
    PrintPort* CheckCancel(CancelDlg* dialog);
    // True when the job ran to its end; false when it could not start, was cancelled or was
    // stopped (a sheet that needs more pages than any job prints).
    bool PrintSheet(plat::Window* parent, Sheet* sheet);
    bool PrintFlaggedSheets(plat::Window* parent);
    // More than 128 sheets print in one cell, with the assertion reported (the print output
    // dialog refuses them with 5749).
    bool PrintSheetsOnOnePage(plat::Window* parent, const std::vector<Sheet*>& sheets);
    // Whether the last job's document reached its printer (the PDF was written, the spooler
    // took it).
    bool WasOutputWritten() const { return outputWritten_; }
    // Why the last job stopped when it was neither cancelled nor unable to start; empty
    // otherwise.
    const std::string& GetStopReason() const { return stopReason_; }

    PrintPort* GetPrintPort() const { return printPort.get(); }

    // --- the preview (SchPreviewView.cpp) ---
    // Ends the print output dialog for the preview and opens the preview of the sheets in
    // place of the current view; message 61705 when it cannot be opened.
    bool StartPreview(plat::Window* outputDialog, const std::vector<Sheet*>& sheets);

    uint8_t sheetFlags[kFlagCount];
    int32_t printMode = kModeSheets;
    APort* screenPort = nullptr;
    std::unique_ptr<PrintPort> printPort;
    DisplayMgr* screenDisplay = nullptr;
    uint8_t regionPickRequested = 0;
    // Set and cleared by other programs through the main frame's message 2346.
    uint8_t batchPrint = 0;
    uint8_t fitAll = 0;
    std::unique_ptr<Sheet> setupSheet;
    // Set before every preview.
    const std::vector<Sheet*>* previewSheets = nullptr;
    uint8_t severalPerPage = 0;
    // The print output dialog that started the preview.
    plat::Window* previewCaller = nullptr;
    int32_t savedToolId = 0;

private:
    struct Job;
    // The printer's next pages turned as asked, the port mapped to the part inside the
    // printer's margins; the whole page from (0, 0), in design units.
    GenRect MapPrinterPage(bool landscape);
    // A sheet's pages, fitted or tiled; false once the job is cancelled or stopped.
    bool PrintSheetPages(Job& job, Sheet& sheet);
    bool PrintTiledPages(Job& job, Sheet& sheet, const GenRect& extent, double xScale,
                         double yScale);
    // One page of the tile the port holds; a page nothing was drawn on is not ended, so the
    // printer drops it.
    bool DrawSheetPage(Job& job, Sheet& sheet, const GenRect& extent);
    // The sheet's objects touching the tile within the workspace.
    bool DrawSheetObjects(Job& job, Sheet& sheet, const GenRect& tile);
    // Ends the job: the document aborted when it did not complete, so nothing of it prints.
    bool FinishJob(Job& job, bool completed);

    bool outputWritten_ = false;
    std::string stopReason_;
};

// The print manager of the design, made with it; null for a design without one.
SchPrintMgr* GetSchPrintMgr(SchDesign* design);
