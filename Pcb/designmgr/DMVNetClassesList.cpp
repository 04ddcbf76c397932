// The net classes list.
#include "Pcb/designmgr/DMVNetClassesList.h"

#include <algorithm>

#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

// Shows the net classes below a fixed all-nets row and turns the selected rows into net names,
// board objects or components for the commands. GetSelectedNetNames is the common step: it
// resolves rows to names, and its callers look each name up again in the net manager. BuildRow
// makes the rows, both on loading and when a class event arrives. A rename typed in the list
// changes the board with the observer switched off and patches its row directly, while other
// renames arrive through OnNetClassRename.
DMVNetClassesList::DMVNetClassesList() : DMVBoardList(kNetClasses) {}

// The widths are saved here, while the object is still a net classes list; in a base destructor a
// virtual call would no longer reach this class's overrides.
DMVNetClassesList::~DMVNetClassesList() {
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVNetClassesList::DefaultColumnDefs() {
    return {{Title(dmv::kNetClassTitle), kDefaultWidth}};
}

void DMVNetClassesList::SetCaption() {
    SetText(Title(dmv::kNetClassTitle));
}

// The titles are gathered over all classes because each may carry different attributes. Without a
// design or class manager the name column is the only one offered.
std::vector<std::string> DMVNetClassesList::GetAllColumnTitles() {
    std::vector<std::string> titles = {Title(dmv::kNetClassTitle)};
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    if (classes == nullptr) {
        return titles;
    }
    for (int32_t i = 0; i < classes->GetCount(); ++i) {
        NetClass* netClass = classes->GetClass(i);
        if (netClass == nullptr) {
            continue;
        }
        AddAttrTitles(netClass->GetAttrs(), 1, titles);
    }
    return titles;
}

// A null class stands for the all-nets row. There is one cell per current column, in column order,
// and a missing attribute gives an empty cell: with the columns name and WIDTH, a class POWER
// without WIDTH becomes "POWER", "".
DMVRow DMVNetClassesList::BuildRow(NetClass* netClass) {
    DMVRow row;
    const std::string nameTitle = Title(dmv::kNetClassTitle);
    for (const auto& [title, width] : GetColumnDefs()) {
        if (netClass == nullptr) {
            row.push_back(Same(title, nameTitle) ? Title(dmv::kAllNetsKey) : std::string());
        } else if (Same(title, nameTitle)) {
            row.push_back(netClass->GetNameString());
        } else {
            const Attr* attr = netClass->GetAttrs().FindByName(title.c_str());
            row.push_back(attr != nullptr ? attr->GetValue() : std::string());
        }
    }
    return row;
}

void DMVNetClassesList::LoadRows() {
    rows.clear();
    // The all-nets row goes in before any early return, so it is row 0 even without a board.
    // PinnedRowCount and the index check in RenameRow depend on that.
    rows.push_back(BuildRow(nullptr));
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    if (classes == nullptr) {
        return;
    }
    for (int32_t i = 0; i < classes->GetCount(); ++i) {
        if (NetClass* netClass = classes->GetClass(i)) {
            rows.push_back(BuildRow(netClass));
        }
    }
}

void DMVNetClassesList::SelectInitialRows() {
    SelectRowsByKey({Title(dmv::kAllNetsKey)});
}

bool DMVNetClassesList::IsAllNetsSelected() {
    for (const std::string& key : GetSelectedKeys()) {
        if (Same(key, Title(dmv::kAllNetsKey))) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> DMVNetClassesList::GetSelectedNetNames() {
    std::vector<std::string> names;
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr || GetSelectedCount() == 0) {
        return names;
    }
    // The all-nets row overrides any classes selected with it, so their nets are not added a
    // second time.
    if (IsAllNetsSelected()) {
        // Net index 0 is left out: a count of 4 gives the names of nets 1, 2 and 3.
        for (int32_t i = 1; i < nets->GetCount(); ++i) {
            if (Net* net = nets->GetNet(i)) {
                names.push_back(net->GetNameString());
            }
        }
        return names;
    }
    NetClassMgr* classes = design->netClassMgr;
    for (const std::string& key : GetSelectedKeys()) {
        NetClass* netClass = classes != nullptr ? classes->FindClass(key) : nullptr;
        if (netClass == nullptr) {
            continue;
        }
        // A class holds net indexes, not names. An index without a net asserts, but the remaining
        // nets are still collected.
        for (int16_t index : netClass->GetNets()) {
            if (Net* net = nets->GetNet(index)) {
                names.push_back(net->GetNameString());
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    return names;
}

std::vector<DrawObj*> DMVNetClassesList::GetSelectedNetObjects() {
    std::vector<DrawObj*> objects;
    // The net manager needs no check in the loop: GetSelectedNetNames returns no names when the
    // design or its net manager is null.
    for (const std::string& name : GetSelectedNetNames()) {
        if (Net* net = design->netMgr->FindNet(name.c_str())) {
            // The net itself keeps the position of this walk, so the loop body must not start
            // another walk over the same net's objects.
            for (DrawObj* o = net->FirstObject(); o != nullptr; o = net->NextObject()) {
                objects.push_back(o);
            }
        }
    }
    return objects;
}

// The nets page uses this for its selected objects, with AddNetMembers deciding what counts; the
// select and deselect commands use GetSelectedNetObjects instead.
std::vector<DrawObj*> DMVNetClassesList::GetSelectedMembers() {
    std::vector<DrawObj*> members;
    for (const std::string& name : GetSelectedNetNames()) {
        if (Net* net = design->netMgr->FindNet(name.c_str())) {
            AddNetMembers(net, members);
        }
    }
    return members;
}

// A class without a row is passed over quietly, but a row whose class cannot be found asserts. The
// sort is marked stale because the changed attribute may be the sorted column.
void DMVNetClassesList::UpdateRow(const std::string& name) {
    const int32_t index = FindRow(name);
    if (index < 0) {
        return;
    }
    NetClass* netClass =
        design->netClassMgr != nullptr ? design->netClassMgr->FindClass(name) : nullptr;
    if (netClass == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(netClass));
    needsSort = true;
}

bool DMVNetClassesList::IsCommandGreyed(uint32_t command) {
    // This tests for nets, not rows, so selecting only classes without nets also greys the net
    // commands.
    const bool noNets = GetSelectedNetNames().empty();
    switch (command) {
        case 34043:
        case 34046:
        case 34047:
            return !Enabled(command) || noNets;
        case 34073:
            // Deselecting has no enabled state of its own here; it follows that of the select
            // command 34043.
            return !Enabled(34043) || noNets;
        case 34072:
            // The in-place rename needs exactly one row, and not the all-nets row, which has no
            // class behind it.
            return !Enabled(command) || !HasSingleSelection() || IsAllNetsSelected();
        default:
            if (command >= 34048 && command <= 34053) {
                return !Enabled(command) || noNets;
            }
            return !Enabled(command);
    }
}

bool DMVNetClassesList::RunCommand(uint32_t command) {
    switch (command) {
        case 34072:
            BeginLabelEdit();
            return true;
        case 34043:
            SelectInBoard(GetSelectedNetObjects(), nullptr, true);
            return true;
        case 34073:
            DeselectInBoard(GetSelectedNetObjects());
            return true;
        case 34046:
        case 34047:
            for (const std::string& name : GetSelectedNetNames()) {
                Net* net = design->netMgr->FindNet(name.c_str());
                if (net == nullptr) {
                    continue;
                }
                if (command == 34046) {
                    GetHighlightTool()->HighlightNetCurrent(net, highlightTopic);
                } else {
                    GetHighlightTool()->UnhighlightNet(net, highlightTopic);
                }
            }
            return true;
        default:
            break;
    }
    if (command >= 34048 && command <= 34053) {
        // A disabled command still returns true, so it counts as handled and is not passed on to
        // the base list.
        if (!Enabled(command)) {
            return true;
        }
        std::vector<DrawObj*> components;
        for (const std::string& name : GetSelectedNetNames()) {
            CollectNetComponents(name, components);
        }
        // The six commands map to the numbers 0 to 5: 34048 gives 0, 34050 gives 2. The components
        // of all selected nets are gathered first, so the tool starts once.
        return StartClusterTool(GetPcbDesign(), components, static_cast<int32_t>(command - 34048));
    }
    return DMVBoardList::RunCommand(command);
}

void DMVNetClassesList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    // No text means there is no new name to apply. The base class is told of the end of the edit
    // in either case, even when the rename was refused.
    if (text) {
        RenameRow(row, *text);
    }
    DMVBoardList::OnEndLabelEdit(row, text);
}

bool DMVNetClassesList::RenameRow(int32_t index, const std::string& typed) {
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    // Index 0 is refused along with negative ones, since it is the all-nets row.
    if (classes == nullptr || index <= 0 || index >= GetRowCount()) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name = typed;
    // Upper-casing comes before the checks, so they test the name that will be stored: "Power1" is
    // checked as "POWER1". Only a to z are changed.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const size_t key = static_cast<size_t>(KeyColumn());
    if (!IsValidName(4, name.c_str()) || classes->FindClass(name) != nullptr) {
        ::ErrorBox(kButtonsOk, dmv::kBadNameMessage);
        return false;
    }
    // The observer is off during the rename because the row is patched below by hand. The earlier
    // state is put back whether or not the rename succeeds, so a list that was already disabled
    // stays so.
    const bool wasEnabled = Observer::IsEnabled();
    Observer::SetEnabled(false);
    NetClass* netClass = classes->FindClass(KeyOf(index));
    const bool renamed = netClass != nullptr && classes->Rename(netClass, name.c_str());
    ZASSERT(renamed);
    if (renamed) {
        // Only the key cell changes in the copy; the attribute cells stay valid, as a rename does
        // not touch them.
        DMVRow row = rows[static_cast<size_t>(index)];
        if (key < row.size()) {
            row[key] = name;
        }
        ReplaceRow(index, std::move(row));
    }
    Observer::SetEnabled(wasEnabled);
    return renamed;
}

void DMVNetClassesList::OnNetClassAdd(const AString& name) {
    NetClass* netClass =
        design->netClassMgr != nullptr ? design->netClassMgr->FindClass(name) : nullptr;
    if (netClass != nullptr) {
        // Replacing an existing row keeps a repeated add event from showing the class twice.
        AddOrReplaceRow(name, BuildRow(netClass));
    }
    needsSort = true;
}

void DMVNetClassesList::OnNetClassDelete(const AString& name) {
    // While a class of that name can still be found, its row stays.
    if (design->netClassMgr != nullptr && design->netClassMgr->FindClass(name) != nullptr) {
        return;
    }
    DeleteRowOf(name);
}

void DMVNetClassesList::OnNetClassRename(const AString& oldName, const AString& newName) {
    // The row still carries the old name while the class is already known by the new one, so this
    // must run after the manager has renamed it and before the row is rebuilt.
    const int32_t index = FindRow(oldName);
    NetClass* netClass =
        design->netClassMgr != nullptr ? design->netClassMgr->FindClass(newName) : nullptr;
    if (index < 0 || netClass == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ReplaceRow(index, BuildRow(netClass));
    needsSort = true;
}
