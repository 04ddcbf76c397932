// The schematic document: its managers, its defaults and the design-level settings.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include "Sch/document/SchDesign.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "Sch/document/SchDesignHooks.h"
#include "Sch/eco/SchEcMgr.h"
#include "Sch/variants/SchVariantsMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/reports/SchReportMgr.h"
#include "Sch/rules/RulesCheckMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Builds, empties and tears down a schematic design. The constructor fills in missing observer and
// field managers, installs the hooks and sets the workspace defaults; CreateManagers then makes
// the tool, styles, sheets, nets and remaining managers, and OnNewDocument wraps that and
// announces the result. Managers hang on raw pointers that the destructor deletes in a fixed
// order, so a half-built design can be dropped after any failed step. CurrentSchDesign is how
// other code finds the schematic in use.
constexpr uint32_t kWorkspaceKey = 7556;
constexpr int32_t kWorkspaceTextSize = 81;
constexpr int32_t kDefaultWidthMils = 11000;
constexpr int32_t kDefaultHeightMils = 8500;
// A side of the workspace: 1 to 60 inches, as the board document takes it.
constexpr int32_t kMinSide = 25400;
constexpr int32_t kMaxSide = 152400000;

// The order of the table below matters: the reader of older files takes index 4 as the port name
// style and moves user styles up from there.
struct AttributeStyle {
    const char* name;
    const char* description;
    int32_t heightMils;
    int32_t strokeMils;
};
// Text styles 1 to 4, each on the "QUALITY" stroke font only.
constexpr AttributeStyle kAttributeStyles[] = {
    {"(PinStyle)", "Pin Attribute style", 91, 9},
    {"(PartStyle)", "Part Attribute style", 137, 14},
    {"(WireStyle)", "Wire Attribute style", 60, 9},
    {"(PortStyle)", "Port Name style", 60, 9},
};

// Both limits are inclusive: 25400 passes and 25399 does not. The side is written through the
// reference even when the range test then fails, so callers must not use it after false.
bool ParseSide(const std::string& text, int32_t& side) {
    // A bare number is in database units.
    return TextToUnits(text.c_str(), &side, kUnitAppPlain) && side >= kMinSide && side <= kMaxSide;
}

}  // namespace

SchDesign::SchDesign() {
    // A schematic has its observers and fields whether or not a program installed makers.
    if (observerMgr == nullptr) {
        // The unique_ptr records that this design made the manager; the destructor compares
        // against it before clearing the shared pointer.
        ownObservers_ = std::make_unique<ObserverMgr>();
        observerMgr = ownObservers_.get();
    }
    if (fieldMgr == nullptr) {
        ownFields_ = std::make_unique<FieldMgr>();
        fieldMgr = ownFields_.get();
    }
    InstallSchDesignHooks();
    SchDesign::SetDefaults();
}

SchDesign::~SchDesign() {
    GetDesignHooks().DropDesignPanels(this);
    if (observerMgr != nullptr) {
        observerMgr->SetEnabled(false);
        observerMgr->Discard();
        // CreateManagers registered the variants manager as an observer. It must be taken off the
        // list before it is deleted below, or the observer manager would keep a dangling pointer.
        if (variantsMgr != nullptr) {
            observerMgr->RemoveObserver(variantsMgr);
        }
    }
    // The base class must not be left pointing at a tool that is about to be deleted.
    if (currentTool == selectTool) {
        currentTool = nullptr;
    }
    // The tool is destroyed with this design as the current one. The former value is put back
    // afterwards, so deleting a background design does not change which one is current.
    Design* previous = CurrentDesign;
    CurrentDesign = this;
    delete selectTool;
    selectTool = nullptr;
    CurrentDesign = previous == this ? this : previous;
    // The nets own none of the objects; the sheets do, and go after them.
    delete netMgr;
    netMgr = nullptr;
    // This is the same object as sheetMgr_, so it is cleared and not deleted; deleting through
    // both pointers would free it twice.
    layerMgr = nullptr;
    delete sheetMgr_;
    sheetMgr_ = nullptr;
    delete ecoMgr;
    ecoMgr = nullptr;
    delete titleSheet;
    titleSheet = nullptr;
    delete reportMgr;
    reportMgr = nullptr;
    delete printMgr;
    printMgr = nullptr;
    delete rulesCheckMgr;
    rulesCheckMgr = nullptr;
    delete variantsMgr;
    variantsMgr = nullptr;
    // The unique_ptr members die after this body but before the base destructor runs, so the base
    // must find null here and not a freed manager. A manager installed by somebody else is left in
    // place.
    if (ownFields_ != nullptr && fieldMgr == ownFields_.get()) {
        fieldMgr = nullptr;
    }
    if (ownObservers_ != nullptr && observerMgr == ownObservers_.get()) {
        observerMgr = nullptr;
    }
}

void SchDesign::SetDefaults() {
    Design::SetDefaults();
    workspaceWidth = static_cast<int32_t>(MilsToUnits(kDefaultWidthMils));
    workspaceHeight = static_cast<int32_t>(MilsToUnits(kDefaultHeightMils));
    char text[kWorkspaceTextSize] = "";
    // Without a settings file or an entry in it, the default size set above stands.
    if (TheIniFile == nullptr ||
        TheIniFile->GetStringById(kWorkspaceKey, text, sizeof text, "") == 0) {
        return;
    }
    const std::string value = text;
    // The last comma splits the text: "25400,50800" gives width 25400 and height 50800. Both sides
    // must pass before either is stored, so "25399,50800" leaves the whole default size.
    const size_t comma = value.rfind(',');
    int32_t width = 0;
    int32_t height = 0;
    if (comma != std::string::npos && ParseSide(value.substr(0, comma), width) &&
        ParseSide(value.substr(comma + 1), height)) {
        workspaceWidth = width;
        workspaceHeight = height;
    }
}

bool SchDesign::CreateTextStyles() {
    if (!CreateDefaultStyles()) {
        return false;
    }
    for (const AttributeStyle& s : kAttributeStyles) {
        if (!AddQualityTextStyle(textStyles, s.name, s.description, s.heightMils,
                                 s.strokeMils)) {
            return false;
        }
    }
    return AddDefaultTrueTypeStyle();
}

bool SchDesign::CreateSheetMgr() {
    // A second call keeps the existing manager and reports success after the assertion.
    if (sheetMgr_ != nullptr || layerMgr != nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    sheetMgr_ = new (std::nothrow) SheetMgr(this);
    if (sheetMgr_ == nullptr) {
        return false;
    }
    // The base class reaches the sheets through layerMgr, so it is set before the order is reset
    // and Init runs. If Init fails, the manager stays for the destructor to delete.
    layerMgr = sheetMgr_;
    sheetMgr_->ResetOrder();
    return sheetMgr_->Init();
}

// Stops at the first failure and undoes nothing; what was made stays in the members until the
// destructor. A manager that already exists is kept, not replaced, which would leak it.
bool SchDesign::CreateManagers(int32_t commandId) {
    ZASSERT(selectTool == nullptr);
    if (selectTool == nullptr) {
        selectTool = new (std::nothrow) SchSelectTool();
        if (selectTool == nullptr) {
            return false;
        }
        SetCurrentTool(selectTool, commandId);
    }
    if (!CreateTextStyles() || !CreateSheetMgr()) {
        return false;
    }
    ZASSERT(netMgr == nullptr);
    if (netMgr == nullptr) {
        auto* nets = new (std::nothrow) SchNetMgr();
        if (nets == nullptr) {
            return false;
        }
        // Stored before Init so that the destructor frees the manager when Init fails.
        netMgr = nets;
        if (!nets->Init()) {
            return false;
        }
    }
    ZASSERT(ecoMgr == nullptr);
    if (ecoMgr == nullptr) {
        ecoMgr = new (std::nothrow) SchEcMgr(this);
        if (ecoMgr == nullptr || !ecoMgr->InitKeywords()) {
            return false;
        }
    }
    // The grid manager is not made here. A missing one is no error, and one already initialised is
    // left alone.
    if (gridMngr != nullptr && !gridMngr->IsInitialised() && !gridMngr->Init(true)) {
        return false;
    }
    ZASSERT(rulesCheckMgr == nullptr);
    if (rulesCheckMgr == nullptr) {
        rulesCheckMgr = new (std::nothrow) RulesCheckMgr(this);
        if (rulesCheckMgr == nullptr) {
            return false;
        }
    }
    ZASSERT(variantsMgr == nullptr);
    if (variantsMgr == nullptr) {
        variantsMgr = new (std::nothrow) SchVariantsMgr(this);
        if (variantsMgr == nullptr) {
            return false;
        }
        if (observerMgr != nullptr) {
            observerMgr->AddObserver(variantsMgr);
        }
    }
    if (reportMgr == nullptr) {
        reportMgr = new (std::nothrow) SchReportMgr(this);
        if (reportMgr == nullptr) {
            return false;
        }
    }
    if (printMgr == nullptr) {
        printMgr = new (std::nothrow) SchPrintMgr();
        if (printMgr == nullptr) {
            return false;
        }
    }
    LoadDesignSettings();
    // Cleared last, so that nothing done while making the managers or loading the settings leaves
    // a fresh design marked as modified.
    SetModifiedFlag(false);
    changed = 0;
    return true;
}

bool SchDesign::OnNewDocument() {
    {
        // No view becomes current before the design is made.
        ContextLock lock;
        if (!Design::OnNewDocument() || !CreateManagers(kSelectToolCommand)) {
            return false;
        }
        FitTitleSheet(false);
        SetDefaults();
        ZASSERT(ecoMgr != nullptr);
        if (ecoMgr != nullptr) {
            ecoMgr->SetRecording(true);
        }
    }
    // The lock's block has ended, so views can become current again before observers and panels
    // hear of the new design. A failed start returns earlier and announces nothing.
    if (observerMgr != nullptr) {
        observerMgr->Notify(new DesignClearedEvent());
        observerMgr->Flush();
    }
    GetDesignHooks().RefreshDesignPanels(this);
    return true;
}

bool SchDesign::DoSave(const std::string&, bool) {
    return false;
}

// Each step runs only while the earlier ones succeeded. A failure leaves the design partly
// emptied, with its modified flag and file header as they were.
bool SchDesign::ClearDesign() {
    if (observerMgr != nullptr) {
        observerMgr->SetEnabled(false);
    }
    // The selection goes first, while the objects it refers to still exist.
    GetDesignHooks().ClearSelection(selectTool);
    bool ok = true;
    if (netClassMgr != nullptr && !netClassMgr->Clear(false)) {
        ZASSERT_FAILED();
        ok = false;
    }
    if (ok && netMgr != nullptr) {
        // The undo records are dropped before the nets they belong to.
        netMgr->GetUndoMgr().Clear();
        if (!netMgr->Clear(false)) {
            ZASSERT_FAILED();
            ok = false;
        }
        NetMgr::ResetDefaultNameCounter();
    }
    // Sheets follow the nets for the same reason as in the destructor: they own the objects the
    // nets refer to.
    if (ok && sheetMgr_ != nullptr && !sheetMgr_->ClearAll()) {
        ZASSERT_FAILED();
        ok = false;
    }
    if (ok && ecoMgr != nullptr) {
        ecoMgr->DeleteAllEcos();
        ZASSERT(!ecoMgr->HasPendingEcos());
        ecoMgr->SetLogging(false, false);
    }
    if (ok) {
        SetModifiedFlag(false);
        changed = 0;
        fileHeader.Clear();
    }
    // Observers are switched back on after a failure too, but hear of a cleared design only when
    // everything went.
    if (observerMgr != nullptr) {
        observerMgr->SetEnabled(true);
        if (ok) {
            observerMgr->Notify(new DesignClearedEvent());
            observerMgr->Flush();
        }
    }
    return ok;
}

void SchDesign::ApplyPortJunctionOption() {
    auto* nets = dynamic_cast<SchNetMgr*>(netMgr);
    const SchCfMgr* cf = GetSchCfMgr();
    // A null net manager and one of another type both end here, since the cast gives null for
    // either.
    if (nets == nullptr || cf == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    nets->ApplyPortJunctionOption(cf->GetJunctionsAtPorts());
}

SchNetMgr* SchDesign::GetSchNetMgr() const { return dynamic_cast<SchNetMgr*>(netMgr); }

const RecordFactory* SchDesign::GetRecordFactory() const {
    return &SchObjectRecordFactory();
}

SchDesign* CurrentSchDesign() {
    // Asked for every object filed or drawn: a design that is a schematic design itself is
    // told by its type alone, without walking the class tree.
    Design* design = CurrentDesign;
    // The null test must come first, because typeid on a dereferenced null pointer throws.
    if (design != nullptr && typeid(*design) == typeid(SchDesign)) {
        return static_cast<SchDesign*>(design);
    }
    // Reached by null, which the cast passes through, by other kinds of design, and by classes
    // derived from SchDesign, which fail the exact type test above.
    return dynamic_cast<SchDesign*>(design);
}
