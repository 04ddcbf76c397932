// The schematic's print jobs: its drawing sheets, in the sheet table's order, selected for
// printing and printed one by one or together, with the session's cancel dialog (or the main
// frame) as the window through which the user may stop the printing. The walk outlives add-on
// sessions.
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxTopicObj.h"

#include <optional>
#include <string>
#include <vector>

#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"

namespace {

SheetMgr* JobSheetMgr() {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    return sheets != nullptr && sheets->IsInitialised() ? sheets : nullptr;
}

SchPrintMgr* JobPrintMgr() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? GetSchPrintMgr(design) : nullptr;
}

// The sheets of the table from entry 1 (entry 0 is the multi-layer sheet), empty entries left
// out; none without a sheet table.
std::vector<Sheet*> JobSheets() {
    std::vector<Sheet*> drawing;
    SheetMgr* sheets = JobSheetMgr();
    if (sheets == nullptr) {
        return drawing;
    }
    const std::vector<Layer*>& table = sheets->GetLayers();
    if (table.empty() || table.front() == nullptr) {
        ZASSERT_FAILED();
    }
    for (size_t entry = 1; entry < table.size(); ++entry) {
        if (auto* sheet = dynamic_cast<Sheet*>(table[entry])) {
            drawing.push_back(sheet);
        }
    }
    return drawing;
}

// The drawing sheet of the name in any case; null for an empty name or none. The multi-layer
// sheet has no selection flag and never prints as a job of its own.
Sheet* FindPrintJobSheet(const std::string& name) {
    SheetMgr* sheets = JobSheetMgr();
    Sheet* sheet =
        !name.empty() && sheets != nullptr ? sheets->FindSheetByName(name.c_str()) : nullptr;
    return sheet != nullptr && sheet->GetNumber() >= SchPrintMgr::kFirstSheet &&
                   sheet->GetNumber() <= SchPrintMgr::kLastSheet
               ? sheet
               : nullptr;
}

// The sheet of parameter 48: 32258 missing, 32237 empty or naming no print job.
int32_t ReadPrintJobSheet(const ParameterBlock& arguments, Sheet** sheet) {
    const std::optional<std::string> name = KyxReadText(arguments, SchKyx::kPrintJobName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    *sheet = FindPrintJobSheet(*name);
    return *sheet != nullptr ? Kyx::kDone : SchKyx::kNoSuchPrintJob;
}

// The window through which the user may stop the printing: the session's cancel dialog, or
// the main frame while no session has one.
plat::Window* JobCancelWindow(KyxCancelDlg* dialog) {
    return dialog != nullptr ? static_cast<plat::Window*>(dialog) : TheMainFrame;
}

// While the add-on prints, reference designators show their part suffix as the print settings
// say; afterwards as the screen's settings say.
class JobPartSuffix {
public:
    JobPartSuffix() : screen_(CurrentSchDisplayMgr()), before_(ShowsPartSuffix()) {
        if (auto* print = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr)) {
            SetShowsPartSuffix(print->partSuffix != 0);
        }
    }
    ~JobPartSuffix() {
        SetShowsPartSuffix(screen_ != nullptr ? screen_->partSuffix != 0 : before_);
    }
    JobPartSuffix(const JobPartSuffix&) = delete;
    JobPartSuffix& operator=(const JobPartSuffix&) = delete;

private:
    SchDisplayMgr* screen_;
    bool before_;
};

}  // namespace

int32_t SchKyxTopicObj::AnswerPrintJobFrom(const int32_t* sheetNumber, ParameterBlock& answer) {
    SheetMgr* sheets = JobSheetMgr();
    // A sheet gone since the walk began is passed over, as an empty entry of the table is.
    while (sheetNumber != nullptr &&
           (sheets == nullptr || sheets->GetSheet(*sheetNumber) == nullptr)) {
        sheetNumber = printJobs_.Next();
    }
    if (sheetNumber == nullptr) {
        return Kyx::kNoMoreItems;
    }
    std::vector<uint8_t> record = KyxNewRecord(SchKyxLayout(SchKyxRecord::PrintJob));
    const int32_t code = FillPrintJobRecord(*sheetNumber, record);
    KyxAddRecord(answer, SchKyx::kPrintJobRecord, record);
    return code;
}

int32_t SchKyxTopicObj::GetFirstPrintJob(const ParameterBlock&, ParameterBlock& answer) {
    if (JobSheetMgr() == nullptr) {
        printJobs_.End();
        return Kyx::kNoWalk;
    }
    std::vector<int32_t>& numbers = printJobs_.Start();
    for (Sheet* sheet : JobSheets()) {
        numbers.push_back(sheet->GetNumber());
    }
    return AnswerPrintJobFrom(printJobs_.First(), answer);
}

int32_t SchKyxTopicObj::GetNextPrintJob(const ParameterBlock&, ParameterBlock& answer) {
    // The walk stays at its end until the next first call: no more sheets, again.
    if (!printJobs_.Running()) {
        return printJobs_.Exhausted() ? Kyx::kNoMoreItems : Kyx::kNoWalk;
    }
    return AnswerPrintJobFrom(printJobs_.Next(), answer);
}

int32_t SchKyxTopicObj::OutputPrintJobByName(const ParameterBlock& arguments, ParameterBlock&) {
    Sheet* sheet = nullptr;
    if (const int32_t code = ReadPrintJobSheet(arguments, &sheet); code != Kyx::kDone) {
        return code;
    }
    SchPrintMgr* printing = JobPrintMgr();
    if (printing == nullptr) {
        return SchKyx::kNoSuchPrintJob;
    }
    bool printed = false;
    {
        JobPartSuffix suffix;
        printed = printing->PrintSheet(JobCancelWindow(GetCancelDialog()), sheet);
    }
    // A sheet that did not print is answered as the board answers a job that did not.
    return printed ? Kyx::kDone : SchKyx::kNoSuchPrintJob;
}

int32_t SchKyxTopicObj::OutputSelectedPrintJobs(const ParameterBlock&, ParameterBlock&) {
    SchPrintMgr* printing = JobPrintMgr();
    if (printing == nullptr) {
        return SchKyx::kPrintingFailed;
    }
    bool printed = false;
    {
        JobPartSuffix suffix;
        printed = printing->PrintFlaggedSheets(JobCancelWindow(GetCancelDialog()));
    }
    return printed ? Kyx::kDone : SchKyx::kPrintingFailed;
}

int32_t SchKyxTopicObj::SelectPrintJob(const ParameterBlock& arguments, ParameterBlock&) {
    Sheet* sheet = nullptr;
    if (const int32_t code = ReadPrintJobSheet(arguments, &sheet); code != Kyx::kDone) {
        return code;
    }
    if (SchPrintMgr* printing = JobPrintMgr()) {
        printing->SetSheetFlag(sheet->GetNumber(), 1);
    }
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::DeselectPrintJob(const ParameterBlock& arguments, ParameterBlock&) {
    Sheet* sheet = nullptr;
    if (const int32_t code = ReadPrintJobSheet(arguments, &sheet); code != Kyx::kDone) {
        return code;
    }
    if (SchPrintMgr* printing = JobPrintMgr()) {
        printing->SetSheetFlag(sheet->GetNumber(), 0);
    }
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::SelectAllPrintJobs(const ParameterBlock&, ParameterBlock&) {
    if (SchPrintMgr* printing = JobPrintMgr()) {
        for (Sheet* sheet : JobSheets()) {
            printing->SetSheetFlag(sheet->GetNumber(), 1);
        }
    }
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::ModifyPrintJob(const ParameterBlock& arguments, ParameterBlock& answer) {
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::PrintJob);
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, SchKyx::kPrintJobRecord, record) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Sheet* sheet = FindPrintJobSheet(std::string(KyxGetText(record, layout, "name")));
    SchPrintMgr* printing = JobPrintMgr();
    if (sheet == nullptr || printing == nullptr) {
        return SchKyx::kNoSuchPrintJob;
    }
    printing->SetSheetFlag(sheet->GetNumber(),
                           static_cast<uint8_t>(KyxGetInt(record, layout, "selected") & 0xFF));
    sheet->printOption1 = static_cast<uint8_t>(KyxGetInt(record, layout, "print flag") & 0xFF);
    const int32_t code = FillPrintJobRecord(sheet->GetNumber(), record);
    KyxAddRecord(answer, SchKyx::kPrintJobRecord, record);
    return code;
}
