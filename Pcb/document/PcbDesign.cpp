// The board document: its layer manager, its pad and via style sets and its drill and CAM
// settings.
#include "Pcb/document/PcbDesign.h"

#include <memory>
#include <new>
#include <typeinfo>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/BoardDesignHooks.h"
#include "Pcb/document/DesignPanelSeam.h"
#include "Pcb/document/PcbBoardDocHooks.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/reports/PcbReportMgr.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/route/RouteConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "Pcb/rules/RulesCheckMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/SetMgr.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/netclasses/DesignNetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "platform/system/BulkFreeScope.h"

namespace {

constexpr uint32_t kSilkToPadRule = 14737;
constexpr uint32_t kSilkToSilkRule = 14738;
constexpr uint32_t kDefaultClearanceRule = 14550;

struct DefaultStyle {
    int32_t kind;
    bool fallback;
    const char* description;
    double holeMils;
};

// The main frame's command of the selection tool.
constexpr int32_t kSelectToolCommand = 32816;

// The first set's defaults are named by string 2171, the fallback sets' "(DefAuLT)".
constexpr DefaultStyle kDefaultStyles[] = {
    {ObjKind::kPadStyle, false, "Default pad style", 38},
    {ObjKind::kPadStyle, true, "DefAuLT pad style", 38},
    {ObjKind::kViaStyle, false, "Default via style", 18},
    {ObjKind::kViaStyle, true, "DefAuLT via style", 18},
};

// The drive and folder of the design's path when they name a usable folder; else empty.
std::string DesignFolder(const std::string& path) {
    if (path.empty()) {
        return std::string();
    }
    const GenFile::PathParts parts = GenFile::SplitPath(path.c_str());
    const std::string folder = parts.drive + parts.directory;
    return !folder.empty() && IsUsableDirectory(folder.c_str(), true) ? folder : std::string();
}

}  // namespace

PcbDesign::PcbDesign() {
    // The layers take the work area a new board has.
    SetDefaultWorkArea();
    pcbLayerMgr_ = new PcbLayerMgr(this);
    layerMgr = pcbLayerMgr_;
    odbMgr_ = std::make_unique<ODBMgr>(*this);
    // A board has its observers and fields whether or not a program installed their makers.
    if (observerMgr == nullptr) {
        ownObservers_ = std::make_unique<ObserverMgr>();
        observerMgr = ownObservers_.get();
    }
    if (fieldMgr == nullptr) {
        ownFields_ = std::make_unique<FieldMgr>();
        fieldMgr = ownFields_.get();
    }
    InstallBinaryBoardReader();
    InstallBoardDesignHooks();
    InstallDesignNetClassHooks();
    InstallBoardDocHooks();
}

PcbDesign::~PcbDesign() {
    // Millions of small blocks go at once.
    const plat::BulkFreeScope bulkFree;
    // The areas leave the observers while the observer manager is there.
    placementAreas_.reset();
    // The design owns its selection tool; another current tool belongs to whoever set it.
    if (currentTool == selectTool) {
        currentTool = nullptr;
    }
    // While this design is current its tool lets go of the edit handles of its selection.
    Design* previous = CurrentDesign;
    CurrentDesign = this;
    delete selectTool;
    selectTool = nullptr;
    CurrentDesign = previous;
    // The layers delete every member of the nets right after them, so the nets drop their
    // member lists whole instead of unlinking member by member.
    if (netMgr != nullptr) {
        netMgr->DropMemberListsWhenDeleted();
    }
    delete netMgr;
    netMgr = nullptr;
    if (layerMgr == pcbLayerMgr_) {
        layerMgr = nullptr;
    }
    delete pcbLayerMgr_;
    ReleaseOwn(ecoMgr, ownEco_);
    ReleaseOwn(dimensionMgr, ownDimensions_);
    delete ncDrillMgr_;
    delete gerberMgr_;
    delete printMgr_;
    delete drillSymMgr_;
    ReleaseOwn(rulesMgr, ownRules_);
    ReleaseOwn(routeConfigMgr, ownRouteConfig_);
    // The rules check manager is the design rule check manager, which frees its violation
    // markers with itself.
    delete drcMgr;
    drcMgr = nullptr;
    rulesCheckMgr_ = nullptr;
    ReleaseOwn(roomMgr, ownRooms_);
    delete reportMgr;
    reportMgr = nullptr;
    delete variantsMgr;
    variantsMgr = nullptr;
    ReleaseOwn(netClassMgr, ownClasses_);
    ReleaseOwn(fieldMgr, ownFields_);
    ReleaseOwn(observerMgr, ownObservers_);
}

void PcbDesign::ShowDesignPanel(bool show) {
    ShowDesignPanelOf(this, show);
}

template <class Member, class Own>
void PcbDesign::ReleaseOwn(Member*& member, std::unique_ptr<Own>& own) {
    // A test may have put a manager of its own in the member; only the board's goes here.
    if (own != nullptr && member == own.get()) {
        member = nullptr;
    }
    own.reset();
}

template <class Member, class Own>
void PcbDesign::MakeMissing(Member*& member, std::unique_ptr<Own>& own) {
    if (member == nullptr) {
        own = std::make_unique<Own>();
        member = own.get();
    }
}

VisualPlacementAreaManager* PcbDesign::GetPlacementAreaManager() {
    if (placementAreas_ == nullptr) {
        placementAreas_ = std::make_unique<VisualPlacementAreaManager>(this);
        if (ObserverMgr* observers = GetObserverMgr()) {
            observers->AddObserver(placementAreas_.get());
        } else {
            ZASSERT_FAILED();
        }
    }
    return placementAreas_.get();
}

PcbNetMgr* PcbDesign::GetPcbNetMgr() const {
    return dynamic_cast<PcbNetMgr*>(netMgr);
}

bool PcbDesign::CreateManagers() {
    // Every manager is made once: a caller that made one before keeps it. The design manager
    // view, the placement areas, the plane settings and the draw-order
    // settings come with the subsystems that own them.
    SetModifiedFlag(false);
    changed = 0;
    // The layer manager and its fixed layers come with the board itself.
    if (!CreateNetMgr() || !CreateEcoMgr()) {
        return false;
    }
    MakeMissing(dimensionMgr, ownDimensions_);
    MakeMissing(rulesMgr, ownRules_);
    MakeMissing(roomMgr, ownRooms_);
    MakeMissing(routeConfigMgr, ownRouteConfig_);
    // The default text styles bring the attribute list and the net-class manager.
    if (attrMgr == nullptr) {
        attrMgr = new (std::nothrow) AttrMgr();
    }
    MakeMissing(netClassMgr, ownClasses_);
    if (attrMgr == nullptr || !AddDefaultDesignRules()) {
        return false;
    }
    if (variantsMgr == nullptr) {
        CreateBoardReportManagers(this);
    }
    if (gridMngr != nullptr && !gridMngr->IsInitialised() && !gridMngr->Init(true)) {
        return false;
    }
    return CreateStylesAndOutputs() && CreateSelectTool();
}

bool PcbDesign::CreateSelectTool() {
    if (selectTool == nullptr) {
        selectTool = new (std::nothrow) PcbSelectTool();
        if (selectTool == nullptr) {
            return false;
        }
        SetCurrentTool(selectTool, kSelectToolCommand);
    }
    return true;
}

bool PcbDesign::CreateEcoMgr() {
    if (ecoMgr != nullptr) {
        return true;
    }
    ownEco_ = std::make_unique<PcbEcoMgr>(this);
    ecoMgr = ownEco_.get();
    return ownEco_->InitKeywords();
}

bool PcbDesign::AddDefaultDesignRules() {
    // The default clearance every rule falls back to and the silk clearances of a new board,
    // not shown.
    const struct {
        uint32_t id;
        const char* value;
    } rules[] = {{kDefaultClearanceRule, "12.0mil"},
                 {kSilkToPadRule, "12.0mil"},
                 {kSilkToSilkRule, "13.0mil"}};
    for (const auto& rule : rules) {
        const std::string name = LoadResString(rule.id);
        if (attrMgr->FindByName(name.c_str()) != nullptr) {
            continue;
        }
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        if (!attr->SetName(name.c_str()) || !attr->SetValue(rule.value)) {
            return false;
        }
        attr->SetVisibility(DrawObj::kHidden);
        attrMgr->Add(attr.release());
    }
    return true;
}

bool PcbDesign::CreateStylesAndOutputs() {
    if (!padStyles_.IsInitialised() && !CreateDefaultPadViaStyles()) {
        return false;
    }
    const std::string folder = DesignFolder(GetDocumentPath());
    if (printMgr_ == nullptr) {
        printMgr_ = new (std::nothrow) PcbPrintMgr();
    }
    if (drillSymMgr_ == nullptr) {
        drillSymMgr_ = new (std::nothrow) DrillSymMgr();
        if (drillSymMgr_ == nullptr || !drillSymMgr_->CreateDefaultSymbols()) {
            return false;
        }
    }
    if (gerberMgr_ == nullptr) {
        gerberMgr_ = new (std::nothrow) GerberMgr(this);
        if (gerberMgr_ == nullptr || !gerberMgr_->Init(folder.c_str(), nullptr)) {
            return false;
        }
    }
    if (ncDrillMgr_ == nullptr) {
        ncDrillMgr_ = new (std::nothrow) NcDrillMgr(this);
        if (ncDrillMgr_ == nullptr || !ncDrillMgr_->Init(folder.c_str())) {
            return false;
        }
        // The saved drill options.
        ncDrillMgr_->LoadDefaults();
    }
    return printMgr_ != nullptr && CreateDrcMgr();
}

bool PcbDesign::CreateDrcMgr() {
    // The board's rules check manager is its design rule check manager.
    if (drcMgr == nullptr) {
        drcMgr = new (std::nothrow) DrcMgr();
        rulesCheckMgr_ = drcMgr;
    }
    return drcMgr != nullptr;
}

uint8_t PcbDesign::SetModified() {
    if (gerberMgr_ != nullptr) {
        gerberMgr_->ClearCollected();
    }
    return Design::SetModified();
}

bool PcbDesign::CreateNetMgr() {
    if (netMgr == nullptr) {
        auto* mgr = new PcbNetMgr();
        mgr->InitLibComponents(1009, false);
        netMgr = mgr;
    }
    InstallBoardNetHooks();
    return true;
}

bool PcbDesign::CreateDefaultPadViaStyles() {
    const std::string defaultName = LoadResString(2171);
    for (const DefaultStyle& d : kDefaultStyles) {
        auto style = std::make_unique<PadViaStyle>(d.kind, int16_t{0});
        const char* name = d.fallback ? "(DefAuLT)" : defaultName.c_str();
        if (!style->Create(name, d.description, MilsToUnits(d.holeMils), true, 0, 0, true)) {
            return false;
        }
        StyleMgr& set = d.kind == ObjKind::kPadStyle
                            ? (d.fallback ? fallbackPadStyles_ : padStyles_)
                            : (d.fallback ? fallbackViaStyles_ : viaStyles_);
        if (!set.InitWithDefault(style.get())) {
            return false;
        }
        style.release();
    }
    return true;
}

PcbDesign* CurrentPcbDesign() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return nullptr;
    }
    // Asked for every object a board places: a plain board is told by its type alone, which
    // costs far less than the cast's walk of the class tree; anything else is cast.
    if (typeid(*design) == typeid(PcbDesign)) {
        return static_cast<PcbDesign*>(design);
    }
    return dynamic_cast<PcbDesign*>(design);
}

DrillSymMgr* CurrentDrillSymMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetDrillSymMgr() : nullptr;
}

PcbLayerMgr* CurrentPcbLayerMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbLayerMgr() : nullptr;
}
