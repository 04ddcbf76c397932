// The net nodes list.
#include "Pcb/designmgr/DMVNetNodesList.h"

#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

// Lists the pads of the nets chosen in the master list, and removes, highlights or jumps to the
// selected ones. masterKeys holds the names of those nets and decides which node events concern
// the list. A row is tied to its pad by a key such as U1-3, component then pin, and pads are
// looked up again by that key when needed. Events patch single rows, whereas RemoveSelectedNodes
// changes the nets in one batch and then reloads the list.
DMVNetNodesList::DMVNetNodesList() : DMVPadsList(kNetNodes) {}

DMVNetNodesList::~DMVNetNodesList() {
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVNetNodesList::DefaultColumnDefs() {
    return {{Title(dmv::kPadKeyTitle), kDefaultWidth},
            {Title(dmv::kPadStyleTitle), kDefaultWidth},
            {Title(dmv::kPinTypeTitle), kDefaultWidth}};
}

void DMVNetNodesList::SetCaption() {
    SetText(Title(dmv::kNetNodesCaption));
}

std::vector<std::string> DMVNetNodesList::GetAllColumnTitles() {
    return {Title(dmv::kPadKeyTitle), Title(dmv::kPadStyleTitle), Title(dmv::kPinTypeTitle)};
}

DMVRow DMVNetNodesList::BuildRow(PadVia* pad) {
    const std::string key = PadKeyOf(pad);
    // A pad without a key gives an empty row, which callers must check for before storing it, as
    // LoadRows does.
    if (key.empty()) {
        return {};
    }
    DMVRow row;
    for (const auto& [title, width] : GetColumnDefs()) {
        if (Same(title, Title(dmv::kPadKeyTitle))) {
            row.push_back(key);
        } else if (Same(title, Title(dmv::kPadStyleTitle))) {
            row.push_back(PadStyleName(pad));
        } else if (Same(title, Title(dmv::kPinTypeTitle))) {
            row.push_back(pad->GetPinTypeName());
        } else {
            // An unknown column still gets a cell; without it the later cells would slide one
            // column to the left.
            row.emplace_back();
        }
    }
    return row;
}

void DMVNetNodesList::LoadRows() {
    rows.clear();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const std::string& key : masterKeys) {
        auto* net = dynamic_cast<PcbNet*>(nets->FindNet(key.c_str()));
        // A key that no longer names a net is skipped, and the other nets still load.
        if (net == nullptr) {
            continue;
        }
        for (PadVia* pad = net->FirstPad(); pad != nullptr; pad = net->NextPad()) {
            DMVRow row = BuildRow(pad);
            if (!row.empty()) {
                rows.push_back(std::move(row));
            }
        }
    }
}

std::vector<DrawObj*> DMVNetNodesList::GetSelectedMembers() {
    const std::vector<PadVia*> pads = GetSelectedPads();
    // A vector of PadVia pointers does not convert to one of DrawObj pointers, so the elements are
    // copied and converted one by one.
    return std::vector<DrawObj*>(pads.begin(), pads.end());
}

bool DMVNetNodesList::IsOnShownNet(const PadVia* pad) {
    for (const std::string& key : masterKeys) {
        Net* net = design->netMgr != nullptr ? design->netMgr->FindNet(key.c_str()) : nullptr;
        // The pad knows its net by index while masterKeys holds names, so each name is resolved to
        // an index before comparing.
        if (net != nullptr && net->GetIndex() == pad->GetNetIndex()) {
            return true;
        }
    }
    return false;
}

bool DMVNetNodesList::IsCommandGreyed(uint32_t command) {
    if (command == 34027) {
        // Jumping to a pad needs a single target, so this command alone asks for exactly one
        // selected row.
        return !Enabled(command) || !HasSingleSelection();
    }
    return !Enabled(command);
}

void DMVNetNodesList::OnItemActivate() {
    // Command 34064 also comes through here, so this one check guards both activation and the
    // command.
    if (Enabled(34064)) {
        ChangePadStyle();
    }
}

void DMVNetNodesList::RemoveSelectedNodes() {
    // The keys are taken before DeselectAll so that the work list cannot change with the
    // selection, and each pad is found again by key in the loop.
    const std::vector<std::string> keys = GetSelectedKeys();
    SelectTool* tool = SelectToolOf(design);
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (tool == nullptr || nets == nullptr || observers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    tool->DeselectAll(false, true, nullptr);
    if (!keys.empty()) {
        APort* port = CurrentPort;
        if (port != nullptr) {
            port->BeginDraw();
        }
        nets->BeginBatch();
        for (const std::string& key : keys) {
            PadVia* pad = FindPadByKey(key);
            auto* net = pad != nullptr ? dynamic_cast<PcbNet*>(nets->GetNet(pad->GetNetIndex()))
                                       : nullptr;
            if (net == nullptr) {
                ZASSERT_FAILED();
                // Failures inside the loop continue rather than return, so EndBatch and EndDraw
                // are still reached and match their Begin calls.
                continue;
            }
            char refDes[31];
            char pin[31];
            pad->GetComponentRefDes(refDes, sizeof refDes);
            pad->GetPinDes(pin, sizeof pin);
            // The net name, designator and pin are read before RemoveNode, because the change
            // record needs them after the pad has left the net.
            const std::string netName = net->GetNameString();
            if (!net->RemoveNode(pad)) {
                ZASSERT_FAILED();
                continue;
            }
            // The change record tells the lists and the partner viewer that the node went.
            if (design->ecoMgr != nullptr) {
                design->ecoMgr->RecordNetNodeDelete(netName.c_str(), refDes, pin, true);
            }
        }
        nets->EndBatch(false);
        if (port != nullptr) {
            port->EndDraw();
        }
    }
    // The flush comes after the batch has closed and before the reload. It also runs with no rows
    // selected, since DeselectAll was called even then.
    observers->Flush();
    // The node events do not reach the list on every path (no change recording): the rows
    // are those of the nets as they are now.
    if (!keys.empty()) {
        Refresh();
    }
}

bool DMVNetNodesList::RunCommand(uint32_t command) {
    switch (command) {
        case 34064:
            OnItemActivate();
            return true;
        case 34065:
            RemoveSelectedNodes();
            return true;
        case 34066:
            HighlightObjects(GetSelectedMembers());
            return true;
        case 34067:
            UnhighlightObjects(GetSelectedMembers());
            return true;
        case 34027: {
            if (!HasSingleSelection()) {
                ZASSERT_FAILED();
                return true;
            }
            PadVia* pad = FindPadByKey(GetSelectedText(KeyColumn()));
            if (pad == nullptr || TheViewMgr == nullptr || design->layerMgr == nullptr) {
                ZASSERT_FAILED();
                return true;
            }
            // The current layer is switched only when the pad lies on another one.
            if (pad->GetLayer() != design->layerMgr->GetCurrentLayerNumber()) {
                design->layerMgr->SetCurrentLayer(pad->GetLayer(), 1);
            }
            TheViewMgr->CenterOn(pad->location, 2);
            // The cursor moves after the centring, because the place of a board point on the
            // screen depends on the view.
            WarpCursorTo(pad->location);
            if (CurrentView != nullptr) {
                plat::SetFocus(CurrentView);
            }
            return true;
        }
        default:
            return DMVPadsList::RunCommand(command);
    }
}

void DMVNetNodesList::OnNetNodeAdd(const AString& net, const AString& component,
                                   const AString& pin) {
    bool shown = false;
    for (const std::string& key : masterKeys) {
        shown = shown || Same(key, net);
    }
    // The key is put together in the form the rows use: component U1 and pin 3 give "U1-3".
    const std::string key = component + "-" + pin;
    // Nodes of nets not shown are ignored, and so is a node that already has a row, so a repeated
    // event adds no duplicate.
    if (!shown || FindRow(key) >= 0) {
        return;
    }
    auto* found = dynamic_cast<PcbNet*>(design->netMgr->FindNet(net.c_str()));
    if (found == nullptr) {
        return;
    }
    // The event carries only names, so the net is searched for the matching pad. The pad must
    // already be on the net when the event arrives; otherwise this ends in the assertion.
    for (PadVia* pad = found->FirstPad(); pad != nullptr; pad = found->NextPad()) {
        if (Same(PadKeyOf(pad), key)) {
            AddRow(BuildRow(pad));
            needsSort = true;
            return;
        }
    }
    ZASSERT_FAILED();
}

void DMVNetNodesList::OnNetNodeDelete(const AString& net, const AString& component,
                                      const AString& pin) {
    bool shown = false;
    for (const std::string& key : masterKeys) {
        shown = shown || Same(key, net);
    }
    // The net is checked as well as the key. If only net B is shown and U1-3 moves there from net
    // A, the delete event for A leaves the row for B alone.
    const int32_t index = shown ? FindRow(component + "-" + pin) : -1;
    if (index >= 0) {
        DeleteRow(index);
    }
}

void DMVNetNodesList::OnCompDelete(const AString& refDes) {
    // The index advances only when a row is kept, because after a deletion the next row moves into
    // the same position.
    for (int32_t i = 0; i < GetRowCount();) {
        const std::string cell = KeyOf(i);
        // The key may start with the designator and a '-' (J-1-2 belongs to J-1).
        const bool ofIt =
            cell.size() > refDes.size() && cell[refDes.size()] == '-' &&
            StrCompareNoCase(cell.substr(0, refDes.size()).c_str(), refDes.c_str()) == 0;
        if (ofIt) {
            DeleteRow(i);
        } else {
            ++i;
        }
    }
}

void DMVNetNodesList::OnWasIs(const AString& was, const AString& is) {
    const size_t key = static_cast<size_t>(KeyColumn());
    for (int32_t i = 0; i < GetRowCount(); ++i) {
        const std::string cell = KeyOf(i);
        if (cell.size() > was.size() && cell[was.size()] == '-' &&
            StrCompareNoCase(cell.substr(0, was.size()).c_str(), was.c_str()) == 0) {
            DMVRow row = rows[static_cast<size_t>(i)];
            if (key < row.size()) {
                // Only the designator part is exchanged: renaming U1 to U25 turns "U1-3" into
                // "U25" plus "-3". The other cells stay as they are, and the list is marked for
                // sorting because its keys changed.
                row[key] = is + cell.substr(was.size());
            }
            ReplaceRow(i, std::move(row));
        }
    }
    needsSort = true;
}

void DMVNetNodesList::OnPadPropertyChange(const AString& node) {
    for (int32_t i = 0; i < GetRowCount(); ++i) {
        if (StrCompareNoCase(KeyOf(i).c_str(), node.c_str()) == 0) {
            // The pad is read again only if its key has a row here. If it cannot be found or gives
            // no row, the old cells stay; the search ends at the first match either way.
            if (PadVia* pad = FindPadByKey(node)) {
                DMVRow row = BuildRow(pad);
                if (!row.empty()) {
                    ReplaceRow(i, std::move(row));
                }
            }
            break;
        }
    }
    needsSort = true;
}
