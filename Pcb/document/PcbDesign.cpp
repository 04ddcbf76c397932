// The board document: its layer manager, its pad and via style sets and its drill and CAM
// settings.
#include "Pcb/document/PcbDesign.h"

#include <memory>
#include <new>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"

namespace {

struct DefaultStyle {
    int32_t kind;
    bool fallback;
    const char* description;
    double holeMils;
};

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

PcbDesign::PcbDesign() : pcbLayerMgr_(new PcbLayerMgr(this)) {
    layerMgr = pcbLayerMgr_;
}

PcbDesign::~PcbDesign() {
    // The nets let go of their members while the layers still hold them.
    delete netMgr;
    netMgr = nullptr;
    delete ncDrillMgr_;
    delete gerberMgr_;
    delete drillSymMgr_;
    if (layerMgr == pcbLayerMgr_) {
        layerMgr = nullptr;
    }
    delete pcbLayerMgr_;
}

bool PcbDesign::CreateManagers() {
    if (!CreateDefaultPadViaStyles()) {
        return false;
    }
    const std::string folder = DesignFolder(GetDocumentPath());
    drillSymMgr_ = new (std::nothrow) DrillSymMgr();
    gerberMgr_ = new (std::nothrow) GerberMgr(this);
    ncDrillMgr_ = new (std::nothrow) NcDrillMgr(this);
    if (drillSymMgr_ == nullptr || gerberMgr_ == nullptr || ncDrillMgr_ == nullptr ||
        !drillSymMgr_->CreateDefaultSymbols() || !gerberMgr_->Init(folder.c_str(), nullptr) ||
        !ncDrillMgr_->Init(folder.c_str())) {
        return false;
    }
    ncDrillMgr_->LoadDefaults();
    return true;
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
    return dynamic_cast<PcbDesign*>(CurrentDesign);
}

DrillSymMgr* CurrentDrillSymMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetDrillSymMgr() : nullptr;
}

PcbLayerMgr* CurrentPcbLayerMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbLayerMgr() : nullptr;
}
