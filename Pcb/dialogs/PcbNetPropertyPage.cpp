// The net page: its controls filled from the board net, the checks of a new name when the page
// is left, and the rename when the sheet is confirmed.
#define ZASSERT_SOURCE "Pcb/PcbNetPg"
#include "Pcb/dialogs/PcbNetPropertyPage.h"

#include <strings.h>

#include <set>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

NetMgr* CurrentNetMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
}

std::string LengthText(double length) {
    return DialogLengthText(length, true);
}

}  // namespace

PcbNetPropertyPage::PcbNetPropertyPage(MorvelPropertySheet* sheet, Net* net, bool disabled)
    : MorvelPropertyPage(sheet), net(net), disabled(disabled) {
    ZASSERT(sheet != nullptr);
}

void PcbNetPropertyPage::LoadNetName() {
    netName = net != nullptr ? net->GetNameString() : std::string();
    if (netName.size() > static_cast<size_t>(Net::kMaxName)) {
        netName.resize(Net::kMaxName);
    }
}

void PcbNetPropertyPage::SetNetByIndex(int32_t index) {
    net = nullptr;
    if (index >= 0) {
        NetMgr* mgr = CurrentNetMgr();
        net = mgr != nullptr ? mgr->GetNet(index) : nullptr;
        ZASSERT(net != nullptr);
    }
    LoadNetName();
}

int32_t PcbNetPropertyPage::GetNetName(char* buffer, int32_t length) const {
    if (buffer == nullptr || length <= 0) {
        return 0;
    }
    const size_t n = std::min(netName.size(), static_cast<size_t>(length - 1));
    netName.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

bool PcbNetPropertyPage::OnInitPage() {
    MakeListNaturalSorted(kPads);
    if (net == nullptr || disabled) {
        for (const uint32_t id : kNetControls) {
            EnableItem(id, false);
        }
        if (net == nullptr) {
            return true;
        }
    }
    EditLimitText(kName, Net::kMaxName);
    SetItemText(kName, netName.c_str());
    FillPads();
    FillLayers();
    FillStatistics();
    EditSetReadOnly(kName, true);
    SetItemTextById(kLayerRules, 57529);
    SetItemTextById(kAttributes, 57530);
    // Editing the net's attributes and layer rules belongs to an editing program.
    EnableItem(kLayerRules, false);
    EnableItem(kAttributes, false);
    return true;
}

void PcbNetPropertyPage::FillPads() {
    ListReset(kPads);
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        if (node->GetKind() != ObjKind::kPad) {
            continue;
        }
        const auto* pad = static_cast<const PadVia*>(node);
        if (pad->ownerPattern == nullptr) {
            continue;
        }
        char refDes[30] = {};
        char pin[30] = {};
        pad->GetComponentRefDes(refDes, sizeof refDes);
        pad->GetPinDes(pin, sizeof pin);
        const std::string entry = std::string(refDes) + "-" + pin;
        ListAddString(kPads, entry.c_str(), nullptr);
    }
}

void PcbNetPropertyPage::FillLayers() {
    ListReset(kLayers);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    std::set<int32_t> seen;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        const int32_t number = m->GetLayer();
        if (m->IsNetNode() || number <= 0 || !seen.insert(number).second) {
            continue;
        }
        const std::string name = layers != nullptr ? layers->GetLayerName(number) : std::string();
        ListAddString(kLayers, name.c_str(), nullptr);
    }
}

void PcbNetPropertyPage::FillStatistics() {
    int32_t vias = 0;
    int32_t lines = 0;
    int32_t arcs = 0;
    int32_t polygons = 0;
    int32_t pours = 0;
    int32_t pads = 0;
    double routed = 0;
    double selectedRouted = 0;
    double connection = 0;
    double selectedConnection = 0;
    double manhattan = 0;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode()) {
            pads += m->GetKind() == ObjKind::kPad ? 1 : 0;
            continue;
        }
        switch (m->GetKind()) {
        case ObjKind::kVia:
            ++vias;
            break;
        case ObjKind::kLine:
        case ObjKind::kArc: {
            const double length = m->GetKind() == ObjKind::kLine
                                      ? static_cast<const Line*>(m)->Length()
                                      : static_cast<const MorvelArc*>(m)->Length();
            ++(m->GetKind() == ObjKind::kLine ? lines : arcs);
            routed += length;
            selectedRouted += m->IsSelected() ? length : 0;
            break;
        }
        case ObjKind::kFromTo: {
            const auto* fromTo = static_cast<const PcbFromTo*>(m);
            connection += fromTo->Length();
            manhattan += fromTo->ManhattanLength();
            selectedConnection += m->IsSelected() ? fromTo->Length() : 0;
            break;
        }
        case ObjKind::kCopperPour:
            ++pours;
            break;
        case ObjKind::kPcbPoly:
            ++polygons;
            break;
        case ObjKind::kPattern:
        case ObjKind::kPlane:
            break;
        default:
            ZASSERT_FAILED();
            break;
        }
    }
    SetItemInt(kPadCount, pads, false);
    SetItemInt(kViaCount, vias, false);
    SetItemInt(kLineCount, lines, false);
    SetItemInt(kArcCount, arcs, false);
    SetItemInt(kPolygonCount, polygons, false);
    SetItemInt(kPourCount, pours, false);
    SetItemText(kRoutedLength, LengthText(routed).c_str());
    SetItemText(kSelectedRoutedLength, LengthText(selectedRouted).c_str());
    SetItemText(kConnectionLength, LengthText(connection).c_str());
    SetItemText(kSelectedConnectionLength, LengthText(selectedConnection).c_str());
    SetItemText(kManhattanLength, LengthText(manhattan).c_str());
}

bool PcbNetPropertyPage::OnLeavePage() {
    if (net == nullptr) {
        return true;
    }
    if (IsEditModified(kName)) {
        char buffer[Net::kMaxName + 1] = {};
        GetItemTextBuf(kName, buffer, sizeof buffer);
        netName = buffer;
    }
    const std::string current = net->GetNameString();
    bool valid = true;
    if (!IsValidName(kNameNet, netName.c_str())) {
        ErrorBox(kButtonsOk, kInvalidName, GetSheet());
        FocusItem(kName);
        valid = false;
    }
    if (netName != current) {
        NetMgr* mgr = CurrentNetMgr();
        if (mgr != nullptr && mgr->FindByName(netName.c_str()) != nullptr) {
            ErrorBox(kButtonsOk, kNameUsed, GetSheet());
            FocusItem(kName);
            netName = current;
            return false;
        }
        if (WarningBox(kButtonsOkCancel, kConfirmRename, GetSheet(), current.c_str(),
                       netName.c_str()) != kAnswerOkYes) {
            FocusItem(kName);
            netName = current;
            return false;
        }
    }
    if (!valid) {
        netName = current;
        return false;
    }
    return true;
}

bool PcbNetPropertyPage::RenameOnOk() {
    if (net == nullptr) {
        return true;
    }
    const std::string current = net->GetNameString();
    if (strcasecmp(netName.c_str(), current.c_str()) == 0) {
        return true;
    }
    uint32_t message = 0;
    auto* mgr = dynamic_cast<PcbNetMgr*>(CurrentNetMgr());
    if (!IsValidName(kNameNet, netName.c_str())) {
        message = kInvalidName;
    } else if (mgr == nullptr || mgr->FindByName(netName.c_str()) != nullptr) {
        message = kNameUsed;
    } else if (!mgr->RenameNet(current.c_str(), netName.c_str())) {
        message = kRenameFailed;
    }
    if (message == 0) {
        return true;
    }
    ErrorBox(kButtonsOk, message, GetSheet());
    FocusItem(kName);
    return false;
}

bool PcbNetPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == 1) {
        return RenameOnOk();
    }
    return id == 2;
}
