// The schematic viewer's frame around the shared text design import.
#include "Sch/ascii/SchTextImport.h"

#include <chrono>
#include <vector>

#include "Sch/ascii/SchTextActions.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/ascii/TextDesignImport.h"
#include "etc/ascii/TextImportHooks.h"
#include "etc/ascii/TextImportState.h"

namespace {

constexpr uint32_t kFinishingNets = 10512;
constexpr uint32_t kCheckingNets = 10513;

SchTextImportState gState;

// Lets the dialog's waiting messages through, as every step of the finishing does first.
void Pump(PercentCancelDlg* progress) {
    if (progress != nullptr) {
        progress->IsCancelled();
    }
}

void Status(PercentCancelDlg* progress, uint32_t textId) {
    if (progress != nullptr) {
        progress->SetStatusTextId(textId);
    }
}

class SchTextImportHooks : public TextImportHooks {
public:
    bool PrepareTextImport(const char* path, bool withLog) override {
        return PrepareSchTextImport(path, withLog);
    }
    void FinishTextImport() override { FinishSchTextImport(); }
    void CleanupTextImport() override { CleanupSchTextImport(); }
};

// Makes the design current for the read and puts back what was current.
class ScopedReadDesign {
public:
    explicit ScopedReadDesign(SchDesign& design) : previous_(CurrentDesign) {
        CurrentDesign = &design;
        TheSchTextImport().design = &design;
    }
    ~ScopedReadDesign() {
        CurrentDesign = previous_;
        TheSchTextImport().design = nullptr;
    }
    ScopedReadDesign(const ScopedReadDesign&) = delete;
    ScopedReadDesign& operator=(const ScopedReadDesign&) = delete;

private:
    Design* previous_;
};

void FinishNets() {
    TextImportState& state = TheTextImport();
    PercentCancelDlg* progress = state.progress.get();
    SchDesign* design = gState.design;
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    if (nets == nullptr) {
        return;
    }
    if (progress != nullptr) {
        Pump(progress);
        progress->SetPosition(progress->GetTotal());
    }
    Pump(progress);
    Status(progress, kFinishingNets);
    // The passes report through the design; what they answer does not stop the finishing.
    Pump(progress);
    // Every object read is filed by now.
    const SchNet::FiledMembersScope filed;
    // The validation below marks the ends of every sheet.
    nets->ResolvePlaceholderNodesAll(progress, true, false);
    Pump(progress);
    nets->ApplyHiddenPinNetsAll();
    Pump(progress);
    nets->JoinCommonPinInstancesAll();
    Pump(progress);
    nets->JoinTiedPinInstancesAll();
    Pump(progress);
    Status(progress, kCheckingNets);
    Pump(progress);
    for (int32_t id = 1; id < nets->GetCount(); ++id) {
        if (SchNet* net = nets->GetSchNet(id)) {
            net->GetDirtySheets().SetAll();
        }
    }
    Pump(progress);
    nets->ValidateFull();
    Pump(progress);
    int32_t findings = 0;
    design->CheckNetContinuity(progress, findings, state.log.get());
    state.warningCount += findings;
    Pump(progress);
    // A table built its cells when it was read, from the part of the design read by then and
    // with the nets still named by their nodes.
    RefillSheetTables(*design);
}

}  // namespace

SchTextImportState::SchTextImportState() = default;
SchTextImportState::~SchTextImportState() = default;

void SchTextImportState::Clear() {
    pendingTitleSheet.reset();
    symbolDefinitions.reset();
}

SchTextImportState& TheSchTextImport() { return gState; }

void RefillSheetTables(SchDesign& design) {
    SheetMgr* sheets = design.GetSheetMgr();
    SchNetMgr* nets = design.GetSchNetMgr();
    if (sheets == nullptr || nets == nullptr) {
        return;
    }
    static const int32_t kTables[] = {ObjKind::kDrawTable, 0};
    for (int32_t number = 1; number <= SheetMgr::kMaxSheet; ++number) {
        Sheet* sheet = sheets->GetSheet(number);
        Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        std::vector<DrawTable*> tables;
        LocIter it(index);
        for (DrawObj* obj = it.StartAll(kTables); obj != nullptr; obj = it.Next()) {
            if (auto* table = dynamic_cast<DrawTable*>(obj)) {
                tables.push_back(table);
            }
        }
        // Filed again with the extent the new cells give.
        for (DrawTable* table : tables) {
            if (nets->ExtractObject(table, 0, 1, 0)) {
                table->Fill();
                nets->InsertObject(table);
            }
        }
    }
}


bool PrepareSchTextImport(const char* path, bool withLog) {
    gState.Clear();
    return PrepareSharedTextImport(path, withLog);
}

void FinishSchTextImport() {
    const auto start = std::chrono::steady_clock::now();
    FinishNets();
    gState.finishMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
}


void CleanupSchTextImport() {
    // The shared tables go first: what their definitions point at is in the symbol table.
    CleanupSharedTextImport();
    gState.Clear();
}

struct SchTextReaderSeams::Installed {
    SchTextActions actions;
    SchTextImportHooks hooks;
    TextDesignActions* previousActions = nullptr;
    TextImportHooks* previousHooks = nullptr;
};

SchTextReaderSeams::SchTextReaderSeams() : installed_(std::make_unique<Installed>()) {
    installed_->previousActions = SetTextDesignActions(&installed_->actions);
    installed_->previousHooks = SetTextImportHooks(&installed_->hooks);
}

SchTextReaderSeams::~SchTextReaderSeams() {
    SetTextImportHooks(installed_->previousHooks);
    SetTextDesignActions(installed_->previousActions);
}

namespace {

// The schematic's hooks and, unless schematic actions are installed already (the program's,
// or a test's that build on them), its actions, for one read into the design.
class ScopedSchRead {
public:
    explicit ScopedSchRead(SchDesign& design) : current_(design) {
        if (dynamic_cast<SchTextActions*>(&TheTextDesignActions()) == nullptr) {
            actions_ = std::make_unique<SchTextActions>();
            previousActions_ = SetTextDesignActions(actions_.get());
        }
        previousHooks_ = SetTextImportHooks(&hooks_);
    }
    ~ScopedSchRead() {
        SetTextImportHooks(previousHooks_);
        if (actions_ != nullptr) {
            SetTextDesignActions(previousActions_);
        }
    }
    ScopedSchRead(const ScopedSchRead&) = delete;
    ScopedSchRead& operator=(const ScopedSchRead&) = delete;

private:
    ScopedReadDesign current_;
    SchTextImportHooks hooks_;
    std::unique_ptr<SchTextActions> actions_;
    TextDesignActions* previousActions_ = nullptr;
    TextImportHooks* previousHooks_ = nullptr;
};

}  // namespace

int32_t ImportSchTextDesign(SchDesign& design, const char* path) {
    ScopedSchRead read(design);
    return ImportTextDesign(path);
}

int32_t ImportSchTextFromMemory(SchDesign& design, const char* data, size_t size,
                                std::unique_ptr<ReportWriter> log, int32_t* errors,
                                int32_t* warnings) {
    ScopedSchRead read(design);
    gState.Clear();
    return ParseTextDesignFromMemory(data, size, std::move(log), errors, warnings);
}
