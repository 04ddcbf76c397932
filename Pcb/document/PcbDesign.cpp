// The board document: its layer manager and its pad and via style sets.
#include "Pcb/document/PcbDesign.h"

#include <memory>
#include <new>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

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

}  // namespace

PcbDesign::PcbDesign() : pcbLayerMgr_(new PcbLayerMgr()) {
    layerMgr = pcbLayerMgr_;
}

PcbDesign::~PcbDesign() {
    // The nets let go of their members while the layers still hold them.
    delete netMgr;
    netMgr = nullptr;
    if (layerMgr == pcbLayerMgr_) {
        layerMgr = nullptr;
    }
    delete pcbLayerMgr_;
}

bool PcbDesign::CreateManagers() {
    return CreateDefaultPadViaStyles();
}

bool PcbDesign::CreateNetMgr() {
    if (netMgr == nullptr) {
        netMgr = new PcbNetMgr();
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

PcbLayerMgr* CurrentPcbLayerMgr() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->GetPcbLayerMgr() : nullptr;
}
