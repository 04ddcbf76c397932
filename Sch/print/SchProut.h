// The schematic print output dialog: the design's sheets with the ones to print selected, how
// they print (the current view, every sheet fitted, all on one page), the minimum printed arc
// width and the printer; it prints, previews, opens the sheet print setup and the print
// display options. Closing it keeps the selection as the sheets to print. The same class
// prints a comma-separated list of sheet names without showing its window (the command line
// and the main frame's print message).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Sheet;
class SheetMgr;
class TitleTipListBox;

class SchPrintOutputDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 611;
    // Controls.
    static constexpr uint32_t kSheetList = 4103;
    static constexpr uint32_t kSelectNone = 4163;
    static constexpr uint32_t kSelectAll = 4166;
    static constexpr uint32_t kCurrentView = 4590;
    static constexpr uint32_t kFitAll = 4591;
    static constexpr uint32_t kOnOnePage = 4637;
    static constexpr uint32_t kArcWidthEdit = 4681;
    static constexpr uint32_t kArcWidthSpin = 4682;
    static constexpr uint32_t kPrinterName = 4687;
    static constexpr uint32_t kDisplayOptions = 4164;
    static constexpr uint32_t kSheetSetup = 4167;
    static constexpr uint32_t kPrinterSetup = 4686;
    static constexpr uint32_t kPrint = 4165;
    static constexpr uint32_t kPreview = 4168;
    // Texts and messages.
    static constexpr uint32_t kStrOptionsTitle = 2533;
    static constexpr uint32_t kStrMarkedSheets = 16143;
    static constexpr uint32_t kStrAllSheets = 16144;
    static constexpr uint32_t kMsgNoSheets = 5648;
    static constexpr uint32_t kMsgTooManyOnOnePage = 5749;
    static constexpr uint32_t kMsgBadArcWidth = 55286;
    static constexpr uint32_t kMsgUnknownVariant = 55296;
    // The end code that hands the print command the region pick.
    static constexpr int32_t kEndForRegionPick = 1;
    // The end code of the preview.
    static constexpr int32_t kEndForPreview = 1099;
    static constexpr int32_t kMinArcWidth = 1;
    static constexpr int32_t kMaxArcWidth = 100;
    // A stored arc width above this shows as the least.
    static constexpr int32_t kMaxStoredArcWidth = 32766;
    // At most this many sheets print on one page.
    static constexpr size_t kMaxSheetsOnOnePage = 128;
    // A sheet list names at most this many sheets; the rest are not printed.
    static constexpr size_t kMaxListedNames = 50;

    // With openSetupAtStart the sheet print setup opens at once, on the setup sheet.
    explicit SchPrintOutputDlg(bool openSetupAtStart = false, plat::Window* parent = nullptr);
    ~SchPrintOutputDlg() override;

    // The sheets of the sheet table (1 to 999) by name, each selected when its flag is set.
    void FillSheetList();
    // Each listed sheet's flag from its item's selection; an item whose sheet is gone is
    // passed over.
    void ApplyListToFlags();
    // The check boxes from the print manager and the printer's name.
    void ShowSettings();
    void UpdateButtons();
    // False, after message 55296 with its name, when the print display settings name a
    // variant the design does not have.
    bool CheckVariant();
    // The print and the preview of the chosen sheets: whether the print wrote its output, the
    // preview started.
    bool Print();
    bool Preview();

    // Prints the sheets the text names without showing the dialog: string 16144 every sheet,
    // 16143 the flagged ones, otherwise names separated by commas, each sheet of such a name
    // (compared without regard to case) as a job of its own, every one fitted to one page.
    // True when a job printed; the reason is kept otherwise.
    bool PrintSheetsByName(const std::string& sheetList);
    // Why the last PrintSheetsByName printed nothing; empty after a print.
    const std::string& GetFailureReason() const { return failure_; }
    // The jobs the last PrintSheetsByName started, in order.
    int32_t GetJobCount() const { return jobs_; }

    // The sheets the listed items name, in list order, selected ones only when asked.
    std::vector<Sheet*> ListedSheets(bool selectedOnly) const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void OpenDisplayOptions();
    void OpenSheetSetup();
    // The checks of the print and preview buttons, then Print or Preview.
    bool OnPrint(bool preview);
    // The one-page choice stored; false, after message 5648, when the list is empty.
    bool ReadyToPrint();
    int32_t SelectedCount() const;
    void Fail(std::string reason);

    bool openSetupAtStart_;
    TitleTipListBox* sheetList_ = nullptr;
    std::string failure_;
    int32_t jobs_ = 0;
    std::vector<Sheet*> previewSheets_;
};

// The names a sheet list gives, split at commas: empty names are dropped and blanks stay part
// of a name; at most limit names are kept (tooMany tells when more were given).
std::vector<std::string> SplitSheetList(std::string_view text, size_t limit, bool& tooMany);

// The sheets of the sheet table that a name picks (without regard to case; the multi-layer
// sheet never), in table order.
std::vector<Sheet*> SheetsNamed(SheetMgr& sheets, std::string_view name);

// The command line's and the main frame's print: the sheets the list names, every job into one
// output (one PDF, or each job to the spooler). True once the output was written; the reason
// otherwise.
bool PrintSheetList(const std::string& sheetList, std::string& failure);
