// The net classes list.
#define ZASSERT_SOURCE "DMVSchNetClassesList"
#include "Sch/designmgr/DMVSchNetClassesList.h"

#include <utility>

#include "Sch/designmgr/DMVListTexts.h"
#include "Sch/designmgr/DMVNetRequests.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/rulesdialogs/NtClsDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// The main frame's net class command, whose availability the dialog command follows.
constexpr uint32_t kNetClassCommand = 32852;
// Class names are names of this kind.
constexpr int32_t kClassNameKind = 4;

}  // namespace

// Fills a list with one row for all nets and one per net class, and turns the selected rows into
// net names for the select commands and the collecting requests. Classes are looked up by name at
// each use, so no class pointer is kept between calls. LoadRows builds everything afresh, while
// SyncRow patches a single row when one class changes. A rename goes to the class manager first,
// and the row follows from the notification or from a fallback. Row 0 stands for no class, and
// both RenameRow and SyncRow refuse it.
DMVSchNetClassesList::DMVSchNetClassesList() : DMVSchList(kNetClassesSlots) {}

DMVSchNetClassesList::~DMVSchNetClassesList() {
    if (GetDesign() != nullptr) {
        SaveColumnWidths();
    }
}

DMVListControl::ColumnDefs DMVSchNetClassesList::GetDefaultColumnDefs() const {
    return {{Text(dmvstr::kNetClasses), kDefaultWidth}};
}

// Null without a design as well as for a design without a class manager, so callers have a single
// test to make.
NetClassMgr* DMVSchNetClassesList::GetClassMgr() const {
    return design != nullptr ? design->netClassMgr : nullptr;
}

std::vector<std::string> DMVSchNetClassesList::GetAllColumnTitles() {
    std::vector<std::string> titles = {Text(dmvstr::kNetClasses)};
    if (NetClassMgr* classes = GetClassMgr()) {
        for (int32_t i = 0; i < classes->GetCount(); ++i) {
            if (NetClass* netClass = classes->GetClass(i)) {
                AddAttributeTitles(netClass->GetAttrs(), 1, titles);
            }
        }
    }
    return titles;
}

void DMVSchNetClassesList::SetCaption() {
    SetText(Text(dmvstr::kNetClasses));
}

DMVRow DMVSchNetClassesList::BuildRow(NetClass* netClass) {
    DMVRow row;
    const std::string nameTitle = Text(dmvstr::kNetClasses);
    // One cell is pushed per column definition, in column order, so the row lines up with the
    // headings. A heading other than the name's is taken as an attribute name: a class A without
    // the attribute of the second column gives "A" and an empty cell.
    for (const auto& [title, width] : GetColumnDefs()) {
        if (Same(title, nameTitle)) {
            row.push_back(netClass != nullptr ? netClass->GetNameString()
                                              : Text(dmvstr::kAllNets));
        } else if (netClass != nullptr) {
            const Attr* attr = netClass->GetAttrs().FindByName(title.c_str());
            row.push_back(attr != nullptr ? attr->GetValue() : std::string());
        } else {
            row.emplace_back();
        }
    }
    return row;
}

void DMVSchNetClassesList::LoadRows() {
    rows.clear();
    // The all-nets row must go in first: one row is pinned at the top, and RenameRow and SyncRow
    // take index 0 for the row without a class.
    rows.push_back(BuildRow(nullptr));
    NetClassMgr* classes = GetClassMgr();
    ZASSERT(classes != nullptr);
    if (classes != nullptr) {
        for (int32_t i = 0; i < classes->GetCount(); ++i) {
            if (NetClass* netClass = classes->GetClass(i)) {
                rows.push_back(BuildRow(netClass));
            }
        }
    }
    // The rows were pushed straight into the vector, so the index by key is rebuilt once they are
    // complete.
    RebuildKeyIndex();
}

void DMVSchNetClassesList::SelectInitialRows() {
    SelectRow(FindRow(Text(dmvstr::kAllNets)));
}

bool DMVSchNetClassesList::IsAllNetsSelected() {
    const std::string allNets = Text(dmvstr::kAllNets);
    for (const std::string& key : GetSelectedKeys()) {
        if (Same(key, allNets)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> DMVSchNetClassesList::GetSelectedNetNames() {
    std::vector<std::string> names;
    SchNetMgr* nets = GetNetMgr();
    NetClassMgr* classes = GetClassMgr();
    if (nets == nullptr || classes == nullptr) {
        ZASSERT_FAILED();
        return names;
    }
    // The all-nets row outranks classes selected along with it: with that row and class A
    // selected, each net is taken once from the manager and A adds nothing.
    if (IsAllNetsSelected()) {
        for (int32_t i = 0; i < nets->GetCount(); ++i) {
            if (Net* net = nets->GetNet(i)) {
                names.push_back(net->GetNameString());
            }
        }
        return names;
    }
    for (const std::string& key : GetSelectedKeys()) {
        NetClass* netClass = classes->FindClass(key);
        // A damaged design may list a name that finds no class: it has no nets.
        if (netClass == nullptr) {
            continue;
        }
        // A class holds its nets as indexes, and an index that gives no net is skipped. Names are
        // not checked for repeats, so a net listed by two selected classes would come twice.
        for (int16_t index : netClass->GetNets()) {
            if (Net* net = nets->GetNet(index)) {
                names.push_back(net->GetNameString());
            }
        }
    }
    return names;
}

void DMVSchNetClassesList::HandleRequest(DMVRequest& request) {
    // The names are gathered before the kind of request is looked at, so each request reaching
    // this list costs a walk over the selected nets.
    if (CollectNetsForRequest(request, GetSelectedNetNames())) {
        return;
    }
    DMVSchList::HandleRequest(request);
}

bool DMVSchNetClassesList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case kSelect:
        case kHighlight:
        case kUnhighlight:
            return !IsAvailable(command) || DMVNetClassesHaveNoNets(GetSelectedKeys());
        // Deselect has no availability of its own here: it follows that of kSelect, and also needs
        // something selected in the design's select tool.
        case kDeselect: {
            SelectTool* tool = SelectToolOf(design);
            return !IsAvailable(kSelect) || DMVNetClassesHaveNoNets(GetSelectedKeys()) ||
                   tool == nullptr || tool->GetSelectedCount() == 0;
        }
        case kRename:
            return !IsAvailable(command) || !HasSingleSelection() || IsAllNetsSelected();
        case kClassDialog:
            return !IsAvailable(kNetClassCommand);
        default:
            return DMVSchList::IsCommandGreyed(command);
    }
}

bool DMVSchNetClassesList::RunCommand(uint32_t command) {
    switch (command) {
        case kSelect:
        case kDeselect:
            SelectNetObjects(GetSelectedNetNames(), command == kSelect);
            return true;
        case kHighlight:
        case kUnhighlight:
            // Highlighting hands over the class names as selected, whereas selecting above works
            // on the names of their nets.
            DMVHighlightNetClasses(GetSelectedKeys(), command == kHighlight, DMVHighlightTopic());
            return true;
        case kRename:
            BeginLabelEdit();
            return true;
        case kClassDialog: {
            NetClassDlg dialog(nullptr, 1, NetClassDlg::kTemplateId);
            dialog.RunModal();
            return true;
        }
        default:
            return DMVSchList::RunCommand(command);
    }
}

void DMVSchNetClassesList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    // An edit that ends without a text renames nothing. The base class hears of the end in either
    // case, even after a refused name.
    if (text) {
        RenameRow(row, *text);
    }
    DMVSchList::OnEndLabelEdit(row, text);
}

bool DMVSchNetClassesList::RenameRow(int32_t row, const std::string& typed) {
    NetClassMgr* classes = GetClassMgr();
    // The all-nets row stands for no class and is not renamed.
    if (classes == nullptr || row <= 0 || row >= GetRowCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string name = TrimName(typed);
    if (!IsValidName(kClassNameKind, name.c_str()) || classes->FindClass(name) != nullptr) {
        ::ErrorBox(kButtonsOk, dmvstr::kNameInUse);
        return false;
    }
    // Read before the rename, because the fallback below needs the old name to find the row again.
    const std::string oldName = KeyOf(row);
    NetClass* netClass = classes->FindClass(oldName);
    if (netClass == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!classes->Rename(netClass, name.c_str())) {
        return false;
    }
    // The row follows through the rename's notification; a design that posts none still
    // shows the new name.
    design->FlushObservers();
    // Renaming A to B when no notification came leaves a row A and no row B; SyncRow then finds
    // class B and puts its row in place of A's.
    if (FindRow(netClass->GetNameString()) < 0) {
        SyncRow(oldName, netClass->GetNameString());
    }
    return true;
}

// Compares the list with the present state of the classes, so adding, deleting, changing and
// renaming share one path. A class without a row is added, a class with one has it rebuilt, and a
// row without a class is deleted. A deletion of A comes as (A, A) and removes the row once the
// manager no longer finds A.
void DMVSchNetClassesList::SyncRow(const std::string& rowName, const std::string& className) {
    NetClassMgr* classes = GetClassMgr();
    if (classes == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    NetClass* netClass = classes->FindClass(className);
    const int32_t index = FindRow(rowName);
    // The all-nets row is never a class's.
    if (index == 0) {
        return;
    }
    if (index < 0) {
        // The second look-up prevents a duplicate: if the row already reads B when a rename from A
        // to B is reported, row A is not found, row B is, and nothing is added.
        if (netClass != nullptr && FindRow(netClass->GetNameString()) < 0) {
            AddRow(BuildRow(netClass));
        }
    } else if (netClass != nullptr) {
        ReplaceRow(index, BuildRow(netClass));
    } else {
        DeleteRow(index);
    }
}
