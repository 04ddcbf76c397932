// The connection sheet and page: the net page on the connection's net, and the connection's
// ends with the pad, via, trace, arc or board polygon each lies on.
#define ZASSERT_SOURCE "Pcb/ConnPage"
#include "Pcb/dialogs/ConnectionPropertySheet.h"

#include <memory>
#include <vector>

#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Kind texts of what an end lies on.
constexpr uint32_t kPatternPadText = 2820;
constexpr uint32_t kFreePadText = 2818;
constexpr uint32_t kViaText = 2822;
constexpr uint32_t kLineText = 2819;
constexpr uint32_t kArcText = 2817;
constexpr uint32_t kPolygonText = 2821;
constexpr uint32_t kCannotOpen = 5139;

// Looks the net up in the current design by the object's net index; an index of 0 or less means no
// net.
PcbNet* NetOf(const DrawObj* obj) {
    if (obj == nullptr || obj->GetNetIndex() <= 0 || CurrentDesign == nullptr) {
        return nullptr;
    }
    auto* mgr = dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr);
    return mgr != nullptr ? mgr->GetPcbNet(obj->GetNetIndex()) : nullptr;
}

// A coordinate of -1 counts as not set and shows as empty text.
std::string CoordText(int32_t value) {
    return value == -1 ? std::string() : DialogLengthText(value, false);
}

std::string PadNodeText(const PadVia* pad) {
    // Both buffers start zeroed, so a part that is not filled in reads as empty text.
    char refDes[30] = {};
    char pin[30] = {};
    pad->GetComponentRefDes(refDes, sizeof refDes);
    pad->GetPinDes(pin, sizeof pin);
    return std::string(refDes) + "-" + pin;
}

bool IsPatternPad(const DrawObj* obj) {
    // The kind is tested first because the static_cast is valid only for a pad.
    return obj->GetKind() == ObjKind::kPad && static_cast<const PadVia*>(obj)->ownerPattern != nullptr;
}

// What the end lies on, by precedence: pad or via at the point, line, arc, board polygon; the
// last match of a kind wins.
DrawObj* MatchEnd(const std::vector<DrawObj*>& connected, const AppPoint& end) {
    // The slots are in order of precedence: 0 pad or via, 1 line, 2 arc, 3 polygon. An end that
    // lies on both a via and a line fills slots 0 and 1, and the via is returned.
    DrawObj* best[4] = {};
    for (DrawObj* obj : connected) {
        const int32_t kind = obj->GetKind();
        // A pad or via counts only when its location equals the end exactly; the other kinds need
        // only contain the point.
        if ((kind == ObjKind::kPad || kind == ObjKind::kVia) &&
            static_cast<const PadVia*>(obj)->location == end) {
            best[0] = obj;
        } else if (kind == ObjKind::kLine && obj->ContainsPoint(end)) {
            best[1] = obj;
        } else if (kind == ObjKind::kArc && obj->ContainsPoint(end)) {
            best[2] = obj;
        } else if (kind == ObjKind::kPcbPoly && obj->ContainsPoint(end)) {
            best[3] = obj;
        }
    }
    for (DrawObj* obj : best) {
        if (obj != nullptr) {
            return obj;
        }
    }
    return nullptr;
}

}  // namespace

ConnectionPropertyPage::ConnectionPropertyPage(MorvelPropertySheet* sheet, PcbFromTo* fromTo,
                                               PcbFromTo* picked)
    : MorvelPropertyPage(sheet), fromTo(fromTo), picked(picked) {
    ZASSERT(fromTo != nullptr);
}

// The coordinates are filled in before the net is looked up, so a connection without a net still
// shows its ends and the page still opens.
bool ConnectionPropertyPage::OnInitPage() {
    if (fromTo == nullptr) {
        return false;
    }
    const AppPoint start = fromTo->StartPoint();
    const AppPoint end = fromTo->EndPoint();
    SetItemText(kStartX, CoordText(start.x).c_str());
    SetItemText(kStartY, CoordText(start.y).c_str());
    SetItemText(kEndX, CoordText(end.x).c_str());
    SetItemText(kEndY, CoordText(end.y).c_str());
    PcbNet* net = NetOf(fromTo);
    if (net == nullptr) {
        // Without a net there is nothing to say about the net name or the ends. The list holds the
        // net name and the kind and node fields of both ends, along with five other controls; the
        // coordinate fields are not in it.
        for (const uint32_t id : {2726u, 2725u, 2724u, 2723u, 2715u, 2714u, 2713u, 2712u, 2720u, 2721u}) {
            EnableItem(id, false);
        }
        return true;
    }
    SetItemText(kNetName, netPage != nullptr ? netPage->GetNetName().c_str() : "");
    std::vector<DrawObj*> connected;
    // The connected objects are gathered from the picked connection, and only if it is on the same
    // net. Otherwise the list stays empty, MatchEnd finds nothing and the kind and node fields are
    // left as they are.
    if (picked != nullptr && picked->GetNetIndex() == net->GetIndex()) {
        net->GetPcbGraph()->CollectConnected(picked, connected);
    }
    ShowEnd(MatchEnd(connected, start), kStartKind, kStartNode);
    ShowEnd(MatchEnd(connected, end), kEndKind, kEndNode);
    return true;
}

void ConnectionPropertyPage::ShowEnd(DrawObj* match, uint32_t kindId, uint32_t nodeId) {
    if (match == nullptr) {
        return;
    }
    // The polygon text is preset and the default case keeps it. MatchEnd returns only pads, vias,
    // lines, arcs and board polygons, so a polygon is the one kind that gets there.
    uint32_t kindText = kPolygonText;
    switch (match->GetKind()) {
    case ObjKind::kPad:
        kindText = IsPatternPad(match) ? kPatternPadText : kFreePadText;
        break;
    case ObjKind::kVia:
        kindText = kViaText;
        break;
    case ObjKind::kLine:
        kindText = kLineText;
        break;
    case ObjKind::kArc:
        kindText = kArcText;
        break;
    default:
        break;
    }
    const std::string kind = LoadResString(kindText);
    ZASSERT(!kind.empty());
    SetItemText(kindId, kind.c_str());
    // A pad speaks for itself and needs no island search: a pattern pad shows its designators, a
    // free pad clears the node field.
    if (match->GetKind() == ObjKind::kPad) {
        SetItemText(nodeId, IsPatternPad(match) ? PadNodeText(static_cast<PadVia*>(match)).c_str()
                                                : "");
        return;
    }
    // Another object shows the first pattern pad of its island.
    PcbNet* net = NetOf(match);
    // The island number tells which objects of the net are joined. With island 3, the first
    // pattern pad that also answers 3 is shown; with island 0 no pad is looked for and the node
    // field is emptied.
    const int32_t island = match->UpdateNetConnections();
    std::string node;
    if (net != nullptr && island != 0) {
        for (PadVia* pad = net->FirstPad(); pad != nullptr; pad = net->NextPad()) {
            if (IsPatternPad(pad) && pad->UpdateNetConnections() == island) {
                node = PadNodeText(pad);
                break;
            }
        }
    }
    SetItemText(nodeId, node.c_str());
}

ConnectionPropertySheet::ConnectionPropertySheet(PcbFromTo* fromTo, PcbFromTo* picked,
                                                 plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), fromTo(fromTo), picked(picked) {
    ZASSERT(fromTo != nullptr);
}

PcbNetPropertyPage* ConnectionPropertySheet::GetNetPage() const {
    // The cast is unchecked and relies on OnInitControls adding the net page first.
    return static_cast<PcbNetPropertyPage*>(GetPage(0));
}

// Both pages are made and added before the base class initialises the sheet. A null net is passed
// on to the net page, and the connection page handles that case itself.
bool ConnectionPropertySheet::OnInitControls() {
    if (fromTo == nullptr) {
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    PcbNet* net = NetOf(fromTo);
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, false);
    // The name is loaded here because the connection page reads it from the net page when it fills
    // its own field.
    netPage->LoadNetName();
    netName = netPage->GetNetName();
    // The plain pointer must be taken before AddPage is given the unique_ptr, which is empty after
    // the move. The connection page uses the net page through it but does not own it.
    PcbNetPropertyPage* netPagePtr = netPage.get();
    auto connectionPage = std::make_unique<ConnectionPropertyPage>(this, fromTo, picked);
    connectionPage->SetNetPage(netPagePtr);
    // If the net page cannot be added, the connection page is not tried. Either failure shows the
    // message and stops the sheet.
    if (!AddPage(PcbNetPropertyPage::kTemplateId, std::move(netPage)) ||
        !AddPage(ConnectionPropertyPage::kTemplateId, std::move(connectionPage))) {
        ErrorBox(kButtonsOk, kCannotOpen, this);
        return false;
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}
