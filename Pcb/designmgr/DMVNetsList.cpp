// The nets list.
#include "Pcb/designmgr/DMVNetsList.h"

#include <cmath>
#include <cstdlib>

#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/select/ModNet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Turns the chosen net class keys into rows of nets and keeps those rows in step with the design.
// ShowRowsFor stores the keys in masterKeys, the one field this class adds; LoadRows resolves them
// to nets, and BuildRow makes the cells of one net. Design events arrive in the On... methods,
// which find a row by net name and rebuild, add or delete just that row; where the order may
// change they set needsSort. RunCommand goes the other way, from the selected keys to nets through
// FindNet or to helpers that take the keys.
std::string Length(double value) {
    char text[120];
    // A value that can't be converted gives an empty cell, not an error.
    if (!UnitsToTextEx(value, text, sizeof text, ConfiguredDisplayUnit(), true, 0, false)) {
        return {};
    }
    return text;
}

}  // namespace

DMVNetsList::DMVNetsList() : DMVBoardList(kNets) {}

DMVNetsList::~DMVNetsList() {
    // Called here and not left to a base destructor, because by then the object no longer counts
    // as a DMVNetsList and its overrides are out of reach.
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVNetsList::DefaultColumnDefs() {
    return {{Title(dmv::kPadKeyTitle), kDefaultWidth},
            {Title(dmv::kNodeCountTitle), kDefaultWidth},
            {Title(dmv::kConnectionTitle), kDefaultWidth}};
}

void DMVNetsList::SetCaption() {
    SetText(Title(dmv::kNetsCaption));
}

bool DMVNetsList::IsAllNetsKey(const std::string& text) const {
    return Same(text, Title(dmv::kAllNetsKey));
}

// Null stands for every way of failing: no design, no net manager, no net of that name, or a net
// that isn't a PcbNet. Callers need just the one check.
PcbNet* DMVNetsList::FindNet(const std::string& name) const {
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    return nets != nullptr ? dynamic_cast<PcbNet*>(nets->FindNet(name.c_str())) : nullptr;
}

// Compares only with the keys as chosen. The all-nets key gets no special treatment, so when it is
// the only key, a class name doesn't match here and the class events leave the rows alone.
bool DMVNetsList::IsMasterKey(const std::string& text) const {
    for (const std::string& key : masterKeys) {
        if (Same(key, text)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> DMVNetsList::GetAllColumnTitles() {
    std::vector<std::string> titles = {Title(dmv::kPadKeyTitle),
                                       Title(dmv::kNodeCountTitle),
                                       Title(dmv::kConnectionTitle),
                                       "Via Count",
                                       "Copper Length",
                                       "Connection Length",
                                       "Manhattan Connection Length"};
    // Taken before the attribute titles are gathered, so every AddAttrTitles call gets the same 7,
    // however long the list has become.
    const size_t fixed = titles.size();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        return titles;
    }
    // Index 0 is passed over, as in LoadRows, so the columns offered come from the same index
    // range as the rows.
    for (int32_t i = 1; i < nets->GetCount(); ++i) {
        Net* net = nets->GetNet(i);
        if (net == nullptr) {
            continue;
        }
        AddAttrTitles(net->GetAttrs(), fixed, titles);
    }
    return titles;
}

// Gives one cell per configured column, in column order, so a row always fits the current column
// definitions. A null net gives an empty row, which OnNetAdd checks for before adding.
DMVRow DMVNetsList::BuildRow(PcbNet* net) {
    DMVRow row;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return row;
    }
    const ColumnDefs defs = GetColumnDefs();
    const uint32_t measured[] = {dmv::kViaCountTitle, dmv::kCopperLengthTitle,
                                 dmv::kConnectionLengthTitle, dmv::kManhattanLengthTitle};
    std::string measuredTitles[4];
    for (int i = 0; i < 4; ++i) {
        measuredTitles[i] = Title(measured[i]);
    }
    // The walk over the net's members is paid for only when at least one of the four measured
    // columns is shown. Otherwise the totals stay 0 and no cell reads them.
    bool measure = false;
    for (const auto& [title, width] : defs) {
        for (const std::string& m : measuredTitles) {
            measure = measure || Same(title, m);
        }
    }
    int32_t vias = 0;
    double copper = 0;
    double connection = 0;
    double manhattan = 0;
    if (measure) {
        const auto count = [&](DrawObj* member) {
            switch (member->GetKind()) {
                case ObjKind::kVia:
                    ++vias;
                    break;
                case ObjKind::kLine:
                    copper += static_cast<Line*>(member)->Length();
                    break;
                case ObjKind::kArc:
                    copper += static_cast<MorvelArc*>(member)->Length();
                    break;
                case ObjKind::kFromTo: {
                    auto* line = static_cast<Line*>(member);
                    connection += line->Length();
                    AppPoint s;
                    AppPoint e;
                    line->GetEndPoints(s, e);
                    // The cast makes the subtraction run in double. A connection from (0, 0) to
                    // (300, 400) adds 500 to the connection length and 300 + 400 = 700 to the
                    // Manhattan length.
                    manhattan += std::fabs(static_cast<double>(s.x) - e.x) +
                                 std::fabs(static_cast<double>(s.y) - e.y);
                    break;
                }
                default:
                    break;
            }
        };
        // Objects and nodes are two separate walks of the net, and both feed the same counter.
        // Kinds without a case in the switch add nothing.
        for (DrawObj* o = net->FirstObject(); o != nullptr; o = net->NextObject()) {
            count(o);
        }
        for (DrawObj* o = net->FirstNode(); o != nullptr; o = net->NextNode()) {
            count(o);
        }
    }
    const std::string name = Title(dmv::kPadKeyTitle);
    const std::string nodes = Title(dmv::kNodeCountTitle);
    const std::string display = Title(dmv::kConnectionTitle);
    for (const auto& [title, width] : defs) {
        if (Same(title, name)) {
            row.push_back(net->GetNameString());
        } else if (Same(title, nodes)) {
            row.push_back(std::to_string(net->CountPinNodes()));
        } else if (Same(title, display)) {
            const uint8_t flags = net->displayFlags;
            // The marked bit is tested first and wins over the shown bit: with both set the cell
            // reads marked. Only without the mark does a cleared shown bit mean hidden.
            const uint32_t id = (flags & PcbNet::kConnectionsMarked) != 0  ? dmv::kConnectionsMarked
                                : (flags & PcbNet::kConnectionsShown) == 0 ? dmv::kConnectionsHidden
                                                                           : dmv::kConnectionsShown;
            row.push_back(Title(id));
        } else if (Same(title, measuredTitles[0])) {
            row.push_back(std::to_string(vias));
        } else if (Same(title, measuredTitles[1])) {
            row.push_back(Length(copper));
        } else if (Same(title, measuredTitles[2])) {
            row.push_back(Length(connection));
        } else if (Same(title, measuredTitles[3])) {
            row.push_back(Length(manhattan));
        } else {
            // A title that is none of the built-in ones is taken as an attribute name. A net
            // without that attribute still gets an empty cell, or the later cells would slide one
            // column to the left.
            const Attr* attr = net->GetAttrs().FindByName(title.c_str());
            row.push_back(attr != nullptr ? attr->GetValue() : std::string());
        }
    }
    return row;
}

void DMVNetsList::LoadRows() {
    rows.clear();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // One all-nets key among the chosen keys is enough: every net is then listed and the other
    // keys are ignored, so no net comes in a second time through its class.
    bool all = false;
    for (const std::string& key : masterKeys) {
        all = all || IsAllNetsKey(key);
    }
    if (all) {
        rows.reserve(static_cast<size_t>(nets->GetCount()));
        for (int32_t i = 1; i < nets->GetCount(); ++i) {
            if (auto* net = dynamic_cast<PcbNet*>(nets->GetNet(i))) {
                rows.push_back(BuildRow(net));
            }
        }
        return;
    }
    NetClassMgr* classes = design->netClassMgr;
    if (classes == nullptr) {
        return;
    }
    for (const std::string& key : masterKeys) {
        // An empty key or a class that is no longer found is skipped quietly; the remaining keys
        // still load.
        NetClass* netClass = key.empty() ? nullptr : classes->FindClass(key);
        if (netClass == nullptr) {
            continue;
        }
        for (int16_t index : netClass->GetNets()) {
            if (auto* net = dynamic_cast<PcbNet*>(nets->GetNet(index))) {
                rows.push_back(BuildRow(net));
            } else {
                // A class refers to its nets by index, so an index that leads to no PcbNet means
                // the class and the net manager disagree. The entry is reported and left out.
                ZASSERT_FAILED();
            }
        }
    }
}

// Unchanged keys are ignored unless force is set, which spares a reload when the master list
// reports the same selection again.
void DMVNetsList::ShowRowsFor(const std::vector<std::string>& keys, bool force) {
    if (SameKeys(keys, masterKeys) && !force) {
        return;
    }
    // Must come before Refresh, since LoadRows reads masterKeys to decide which nets to list.
    masterKeys = keys;
    Refresh();
    if (detailList != nullptr) {
        // Only after the refresh does the selection belong to the new rows, so the detail list is
        // given its keys here and not earlier.
        detailList->ShowRowsFor(GetSelectedKeys(), force);
    } else {
        ZASSERT_FAILED();
    }
    DMVListControl::ShowRowsFor(keys, force);
}

// Doing nothing for a name without a row is normal, as the net may belong to a class that isn't
// chosen. A row whose net is gone is an error here; callers that can't rule that out use
// UpdateRowIfPresent.
void DMVNetsList::UpdateRow(const std::string& name) {
    const int32_t index = FindRow(name);
    if (index < 0) {
        return;
    }
    PcbNet* net = FindNet(name);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(net));
    needsSort = true;
}

void DMVNetsList::UpdateRowIfPresent(const std::string& name) {
    if (FindNet(name) != nullptr) {
        UpdateRow(name);
    }
}

// Rows are replaced at their own index and none is added, removed or sorted, so the selected
// indices stay valid throughout the loop.
void DMVNetsList::RefreshSelectedRows() {
    for (int32_t index : GetSelectedIndices()) {
        const std::string key = KeyOf(index);
        if (PcbNet* net = FindNet(key)) {
            ReplaceRow(index, BuildRow(net));
        }
    }
}

std::vector<DrawObj*> DMVNetsList::GetSelectedMembers() {
    std::vector<DrawObj*> members;
    for (const std::string& key : GetSelectedKeys()) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        AddNetMembers(net, members);
    }
    return members;
}

// Walks only FirstObject and NextObject, not the nodes that BuildRow also visits. Selecting and
// deselecting on the board both use this list, so they act on the same objects.
std::vector<DrawObj*> DMVNetsList::GetSelectedNetObjects() {
    std::vector<DrawObj*> objects;
    for (const std::string& key : GetSelectedKeys()) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        for (DrawObj* o = net->FirstObject(); o != nullptr; o = net->NextObject()) {
            objects.push_back(o);
        }
    }
    return objects;
}

std::vector<DrawObj*> DMVNetsList::GetSelectedNetComponents() {
    std::vector<DrawObj*> components;
    for (const std::string& key : GetSelectedKeys()) {
        // One list is handed on from net to net, so the result covers the whole selection.
        CollectNetComponents(key, components);
    }
    return components;
}

bool DMVNetsList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case 34057:
        case 34058:
            // In-place rename and net information work on one net, so they are greyed for an empty
            // or a multiple selection even when the command itself is enabled.
            return !Enabled(command) || !HasSingleSelection();
        case 34070:
        case 34071:
            // The two color commands have no state of their own here: they are greyed exactly when
            // 34016 is.
            return !Enabled(34016);
        case 34074:
            // Deselecting needs whatever 34059 needs and a select tool besides.
            return !Enabled(34059) || SelectToolOf(design) == nullptr;
        default:
            return !Enabled(command);
    }
}

bool DMVNetsList::RunCommand(uint32_t command) {
    // Read once before the switch, and only for commands inside the range; for others the list
    // stays empty.
    const std::vector<std::string> keys =
        (command >= 34016 && command <= 34074) ? GetSelectedKeys() : std::vector<std::string>();
    switch (command) {
        case 34057:
            BeginLabelEdit();
            return true;
        case 34045:
            OnItemActivate();
            return true;
        case 34058:
            ShowNetInfo();
            return true;
        case 34016:
        case 34017:
            for (const std::string& key : keys) {
                PcbNet* net = FindNet(key);
                if (net == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                if (command == 34016) {
                    GetHighlightTool()->HighlightNetCurrent(net, highlightTopic);
                } else {
                    GetHighlightTool()->UnhighlightNet(net, highlightTopic);
                }
            }
            return true;
        case 34018:
            HideNetConnections(GetPcbDesign(), keys);
            // The connection column comes from the net's display flags, so after each of the three
            // display commands the selected rows are built anew.
            RefreshSelectedRows();
            return true;
        case 34019:
            MarkNetConnections(GetPcbDesign(), keys);
            RefreshSelectedRows();
            return true;
        case 34020:
            ShowNetConnections(GetPcbDesign(), keys);
            RefreshSelectedRows();
            return true;
        case 34059:
            SelectInBoard(GetSelectedNetObjects(), nullptr, true);
            return true;
        case 34074:
            DeselectInBoard(GetSelectedNetObjects());
            return true;
        case 34068:
            EditNetAttributes();
            return true;
        case 34069:
            EditNetLayerAttributes();
            return true;
        case 34070:
            ChooseNetColor(GetPcbDesign(), keys);
            return true;
        case 34071:
            ClearNetColor(GetPcbDesign(), keys);
            return true;
        default:
            break;
    }
    // The six commands map to tool numbers 0 to 5, so 34023 starts number 2. The order of the ids
    // must therefore match the order of those numbers.
    if (command >= 34021 && command <= 34026) {
        return StartClusterTool(GetPcbDesign(), GetSelectedNetComponents(),
                                static_cast<int32_t>(command - 34021));
    }
    return DMVBoardList::RunCommand(command);
}

void DMVNetsList::OnItemActivate() {
    // A double click gets here without passing through IsCommandGreyed, so the command state is
    // checked again.
    if (!Enabled(34045)) {
        return;
    }
    ModifyNetDlg dialog(GetSelectedKeys(), nullptr);
    dialog.RunModal();
    dialog.JumpToNode();
    if (SelectTool* tool = SelectToolOf(design)) {
        tool->ShowSelectionStatus();
    } else {
        ZASSERT_FAILED();
    }
}

void DMVNetsList::ShowNetInfo() {
    // A null net covers both a selection that isn't exactly one row and a name that no longer
    // leads to a net.
    PcbNet* net = HasSingleSelection() ? FindNet(GetSelectedText(KeyColumn())) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    PcbNetInfoDlg dialog(nullptr, net, this);
    dialog.RunModal();
}

void DMVNetsList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    // No text means there is nothing to rename. The base class is told of the end of the edit in
    // either case, also after a refused name.
    if (text) {
        RenameRow(row, *text);
    }
    DMVBoardList::OnEndLabelEdit(row, text);
}

bool DMVNetsList::RenameRow(int32_t index, const std::string& typed) {
    auto* nets = design != nullptr ? dynamic_cast<PcbNetMgr*>(design->netMgr) : nullptr;
    if (nets == nullptr || index < 0 || index >= GetRowCount()) {
        ZASSERT_FAILED();
        return false;
    }
    // Only a to z are raised; digits, signs and other characters stay as typed, so "clk_1a"
    // becomes "CLK_1A". The check and the lookup below both use the raised form.
    std::string name = typed;
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const size_t key = static_cast<size_t>(KeyColumn());
    if (!IsValidName(4, name.c_str()) || nets->FindNet(name.c_str()) != nullptr) {
        ::ErrorBox(kButtonsOk, dmv::kBadNameMessage);
        return false;
    }
    // The former state is kept and put back rather than simply set to true, so a caller that had
    // already switched observers off finds them still off.
    const bool wasEnabled = Observer::IsEnabled();
    Observer::SetEnabled(false);
    const std::string old = KeyOf(index);
    const bool renamed = nets->RenameNet(old.c_str(), name.c_str());
    ZASSERT(renamed);
    if (renamed) {
        // A successful rename empties the net manager's undo history; a failed one leaves it as it
        // was.
        nets->GetUndoMgr().Clear();
        // Only the key cell changes, so the row is copied and patched rather than rebuilt. If the
        // name column isn't among the cells, the row goes back unchanged.
        DMVRow row = rows[static_cast<size_t>(index)];
        if (key < row.size()) {
            row[key] = name;
        }
        ReplaceRow(index, std::move(row));
    }
    Observer::SetEnabled(wasEnabled);
    return renamed;
}

// --- design events ---

void DMVNetsList::OnNetRename(const AString& oldName, const AString& newName) {
    // The row still carries the old name while the net already answers to the new one, hence the
    // two different lookups.
    const int32_t index = FindRow(oldName);
    if (index < 0) {
        return;
    }
    if (PcbNet* net = FindNet(newName)) {
        ReplaceRow(index, BuildRow(net));
        needsSort = true;
    } else {
        ZASSERT_FAILED();
    }
}

void DMVNetsList::OnNetAdd(const AString& name) {
    PcbNet* net = FindNet(name);
    if (net == nullptr) {
        needsSort = true;
        return;
    }
    DMVRow row = BuildRow(net);
    // A net that already has a row gets it replaced, so a repeated event can't list it twice.
    const int32_t index = FindRow(name);
    if (index >= 0) {
        ReplaceRow(index, std::move(row));
    } else if (!row.empty()) {
        for (const std::string& key : masterKeys) {
            NetClass* netClass =
                design->netClassMgr != nullptr ? design->netClassMgr->FindClass(key) : nullptr;
            if (IsAllNetsKey(key) || (netClass != nullptr && netClass->HasNet(name))) {
                // The break is needed: the row has been moved from, and a second matching key
                // would add an emptied one.
                AddRow(std::move(row));
                break;
            }
        }
    }
    needsSort = true;
}

void DMVNetsList::OnNetDelete(const AString& name) {
    // As long as a net of this name can still be found, the row stays.
    if (FindNet(name) != nullptr) {
        return;
    }
    const int32_t index = FindRow(name);
    if (index >= 0) {
        DeleteRow(index);
    }
}

void DMVNetsList::OnNetNodeAdd(const AString& name, const AString&, const AString&) {
    UpdateRow(name);
}

void DMVNetsList::OnNetNodeDelete(const AString& name, const AString&, const AString&) {
    const int32_t index = FindRow(name);
    if (index < 0) {
        return;
    }
    if (PcbNet* net = FindNet(name)) {
        ReplaceRow(index, BuildRow(net));
        needsSort = true;
    } else {
        // The net may be gone together with its node; then the row goes too, without an assert.
        DeleteRow(index);
    }
}

// Handles changed and vanished nets alike, but adds no rows: a name that isn't listed is skipped.
void DMVNetsList::OnNetsChanged(const std::vector<AString>& names) {
    for (const AString& name : names) {
        const int32_t index = FindRow(name);
        if (index < 0) {
            continue;
        }
        if (PcbNet* net = FindNet(name)) {
            ReplaceRow(index, BuildRow(net));
            needsSort = true;
        } else {
            DeleteRow(index);
        }
    }
}

void DMVNetsList::OnNetClassNetAdd(const AString& className, const AString& name) {
    // A net already listed through another chosen class must not get a second row.
    if (!IsMasterKey(className) || FindRow(name) >= 0) {
        return;
    }
    NetClass* netClass =
        design->netClassMgr != nullptr ? design->netClassMgr->FindClass(className) : nullptr;
    PcbNet* net = FindNet(name);
    // The event has to come after the class took the net in; a class that doesn't yet hold it
    // counts as an error and no row is added.
    if (netClass == nullptr || !netClass->HasNet(name) || net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AddRow(BuildRow(net));
    needsSort = true;
}

void DMVNetsList::OnNetClassNetDelete(const AString& className, const AString& name) {
    const int32_t index = FindRow(name);
    if (index >= 0 && IsMasterKey(className)) {
        DeleteRow(index);
    }
}

void DMVNetsList::OnShowConnectionChanged(const AString& name) {
    const int32_t index = FindRow(name);
    if (index < 0) {
        return;
    }
    if (PcbNet* net = FindNet(name)) {
        ReplaceRow(index, BuildRow(net));
    }
}
