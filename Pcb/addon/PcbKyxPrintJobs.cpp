// The print jobs of the board through the add-on interface: walked, selected, their selected
// flag and first option changed, and printed, the selected ones or those of one name, with
// the session's cancel dialog as the printing's parent.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"

namespace {

// Lets an add-on client list the board's print jobs, mark them, change one and print them. A first
// call puts the manager's jobs into printJobs_ and later calls step through that list, while calls
// that name a job find it through FindPrintJob. The selected flag lives on the jobs themselves, so
// what the select and modify calls set is still there when printing is asked for. The manager is
// fetched from the current design when a call needs it and is not kept between calls.
constexpr KyxFamily kPrintJobs{PcbKyx::kPrintJobRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
// A job's name is read into a buffer of this size before it is compared.
constexpr size_t kJobNameSize = 260;

// Null means either no current design or a design without a manager. Callers also test
// IsInitialised before they touch the jobs.
PcbPrintMgr* CurrentPrintMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPrintMgr() : nullptr;
}

}  // namespace

// Takes the first job whose name matches without regard to case, so of two names that differ only
// in case the later one is not reached. Null also covers a missing or uninitialised manager.
PrintItem* PcbKyxObj::FindPrintJob(const std::string& name) const {
    PcbPrintMgr* jobs = CurrentPrintMgr();
    if (jobs == nullptr || !jobs->IsInitialised()) {
        return nullptr;
    }
    for (PrintItem* job : jobs->Items()) {
        // Only the job's name is cut, to 259 characters. A job with a name of 300 characters is
        // found by its first 259, not by all 300.
        const std::string jobName = job->GetNameString().substr(0, kJobNameSize - 1);
        if (StrCompareNoCase(jobName.c_str(), name.c_str()) == 0) {
            return job;
        }
    }
    return nullptr;
}

int32_t PcbKyxObj::GetFirstPrintJob(const ParameterBlock&, ParameterBlock& answer) {
    PcbPrintMgr* jobs = CurrentPrintMgr();
    if (jobs == nullptr || !jobs->IsInitialised()) {
        // A walk left from an earlier call is ended here, as its jobs may belong to a design that
        // is no longer current.
        printJobs_.End();
        return Kyx::kNoWalk;
    }
    printJobs_.Start() = jobs->Items();
    return KyxAnswerFirst(printJobs_, kPrintJobs, answer,
                          KyxFill(this, &PcbKyxObj::FillPrintJobEntry));
}

int32_t PcbKyxObj::GetNextPrintJob(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(printJobs_, kPrintJobs, answer,
                         KyxFill(this, &PcbKyxObj::FillPrintJobEntry));
}

// Shared by SelectPrintJob and DeselectPrintJob, which differ only in the flag they pass. An
// absent name parameter and a name without a job give different codes.
int32_t PcbKyxObj::SelectNamedJob(const ParameterBlock& arguments, bool selected) {
    const std::optional<std::string> name = KyxReadText(arguments, PcbKyx::kPrintJobName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    PrintItem* job = FindPrintJob(*name);
    if (job == nullptr) {
        return PcbKyx::kNoSuchPrintJob;
    }
    job->SetFlag(PrintItem::kSelected, selected);
    return Kyx::kDone;
}

int32_t PcbKyxObj::SelectPrintJob(const ParameterBlock& arguments, ParameterBlock&) {
    return SelectNamedJob(arguments, true);
}

int32_t PcbKyxObj::DeselectPrintJob(const ParameterBlock& arguments, ParameterBlock&) {
    return SelectNamedJob(arguments, false);
}

int32_t PcbKyxObj::SelectAllPrintJobs(const ParameterBlock&, ParameterBlock&) {
    if (PcbPrintMgr* jobs = CurrentPrintMgr(); jobs != nullptr && jobs->IsInitialised()) {
        for (PrintItem* job : jobs->Items()) {
            job->SetFlag(PrintItem::kSelected, true);
        }
    }
    // Without a usable manager there is nothing to mark, and the answer is still kDone.
    return Kyx::kDone;
}

int32_t PcbKyxObj::ModifyPrintJob(const ParameterBlock& arguments, ParameterBlock& answer) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::PrintJob);
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kPrintJobRecord, record) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // The name in the record is the key that finds the job, so this call cannot rename one.
    PrintItem* job = FindPrintJob(std::string(KyxGetText(record, layout, "name")));
    if (job == nullptr) {
        return PcbKyx::kNoSuchPrintJob;
    }
    job->SetFlag(PrintItem::kSelected, KyxGetInt(record, layout, "selected") != 0);
    // The option is kept in one byte: 1 stays 1, but 257 would be stored as 1 too.
    job->rotate = static_cast<uint8_t>(KyxGetInt(record, layout, "first option"));
    // The client's record is filled again from the job, so the answer shows the state after the
    // change. It is added whatever code the filling gives.
    const int32_t code = FillPrintJobRecord(job, record);
    KyxAddRecord(answer, PcbKyx::kPrintJobRecord, record);
    return code;
}

int32_t PcbKyxObj::OutputPrintJobByName(const ParameterBlock& arguments, ParameterBlock&) {
    const std::optional<std::string> name = KyxReadText(arguments, PcbKyx::kPrintJobName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    PcbPrintMgr* jobs = CurrentPrintMgr();
    // An empty name is turned down before the manager sees it. The code is the same one a failed
    // PrintByName gives.
    if (name->empty() || jobs == nullptr || !jobs->IsInitialised()) {
        return PcbKyx::kNoSuchPrintJob;
    }
    // The manager gives every job its selected flag back, also when printing fails.
    return jobs->PrintByName(name->c_str(), GetCancelDialog()) ? Kyx::kDone
                                                                : PcbKyx::kNoSuchPrintJob;
}

int32_t PcbKyxObj::OutputSelectedPrintJobs(const ParameterBlock&, ParameterBlock&) {
    PcbPrintMgr* jobs = CurrentPrintMgr();
    if (jobs == nullptr || !jobs->IsInitialised()) {
        return PcbKyx::kPrintingFailed;
    }
    return jobs->Print(GetCancelDialog()) ? Kyx::kDone : PcbKyx::kPrintingFailed;
}
