// The plane page: the width shown read-only and the net list disabled; leaving the page checks
// the width and the net named.
#define ZASSERT_SOURCE "Pcb/PlanePg"
#include "Pcb/dialogs/PlanePg.h"

#include <strings.h>

#include <string>

#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"

namespace {

// The net page's tab in the plane sheet.
constexpr int32_t kNetTab = 1;
constexpr int32_t kLayerColourKind = 2;

PcbNetMgr* CurrentBoardNetMgr() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr) : nullptr;
}

plat::Colour LayerColour(const Plane& plane) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->GetLayerColor(plane.GetLayer(), kLayerColourKind) : 0;
}

}  // namespace

PlanePropertyPage::PlanePropertyPage(MorvelPropertySheet* sheet, Plane* plane, bool objectsMode)
    : MorvelPropertyPage(sheet), plane(plane), objectsMode(objectsMode) {
    ZASSERT(sheet != nullptr && plane != nullptr);
}

bool PlanePropertyPage::InitColor() {
    if (plane == nullptr) {
        return false;
    }
    color = LayerColour(*plane);
    if (plane->GetNetIndex() < 1) {
        return true;
    }
    PcbNetMgr* mgr = CurrentBoardNetMgr();
    PcbNet* net = mgr != nullptr ? mgr->GetPcbNet(plane->GetNetIndex()) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    if (net->planeColour == PcbNet::kNoColour) {
        net->planeColour = color;
    } else {
        color = net->planeColour;
    }
    return true;
}

bool PlanePropertyPage::OnInitPage() {
    if (plane == nullptr) {
        return false;
    }
    ComboReset(kNet);
    ComboLimitText(kNet, Net::kMaxName);
    if (plane->GetLineWidth() != -1) {
        SetItemText(kWidth, DialogLengthText(plane->GetLineWidth(), true).c_str());
    }
    PcbNetMgr* mgr = CurrentBoardNetMgr();
    std::string planeNet;
    if (plane->GetNetIndex() >= 1) {
        PcbNet* net = mgr != nullptr ? mgr->GetPcbNet(plane->GetNetIndex()) : nullptr;
        ZASSERT(net != nullptr);
        planeNet = net != nullptr ? net->GetNameString() : std::string();
    }
    std::string selected;
    if (mgr != nullptr) {
        for (SetObj* member = mgr->First(); member != nullptr; member = mgr->Next()) {
            std::string name = member->GetNameString().substr(0, Net::kMaxName);
            if (!ComboAddString(kNet, name.c_str(), nullptr)) {
                return false;
            }
            if (!planeNet.empty() && strcasecmp(name.c_str(), planeNet.c_str()) == 0) {
                selected = name;
            }
        }
    }
    int32_t index = -1;
    const bool listed = !selected.empty() && ComboFindExact(kNet, -1, selected.c_str(), &index);
    if (listed) {
        ComboSetCurSel(kNet, index);
        GetSheet()->EnableTab(kNetTab);
    } else {
        GetSheet()->DisableTab(kNetTab);
    }
    EditSetReadOnly(kWidth, true);
    EnableItem(kColourButton, false);
    ShowItem(kColourButton, false);
    EnableItem(kNet, false);
    return true;
}

bool PlanePropertyPage::OnLeavePage() {
    if (plane == nullptr) {
        return true;
    }
    if (IsEditModified(kWidth)) {
        std::string text;
        GetItemTextTo(kWidth, text);
        int32_t width = 0;
        if (!ReadDialogLength(text.substr(0, 128), &width) || width < 1 || width > kMaxWidth) {
            ErrorBox(kButtonsOk, kInvalidWidth, GetSheet());
            FocusItem(kWidth);
        } else {
            plane->SetLineWidth(width);
        }
    }
    std::string name;
    GetItemTextTo(kNet, name);
    name = name.substr(0, 128);
    const std::string current = netPage != nullptr ? netPage->GetNetName() : std::string();
    if (!name.empty() && strcasecmp(name.c_str(), current.c_str()) != 0) {
        PcbNetMgr* mgr = CurrentBoardNetMgr();
        Net* net = mgr != nullptr ? mgr->FindNet(name.c_str()) : nullptr;
        if (net == nullptr) {
            ErrorBox(kButtonsOk, kUnknownNet, GetSheet());
            plane->SetNetIndex(0);
            return false;
        }
        if (netPage != nullptr) {
            netPage->SetNetByIndex(net->GetIndex());
        }
        plane->SetNetIndex(net->GetIndex());
    } else if (name.empty() && plane->GetNetIndex() > 0) {
        plane->SetNetIndex(0);
    }
    return true;
}
