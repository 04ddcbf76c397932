// The nets list.
#define ZASSERT_SOURCE "DMVSchNetsList"
#include "Sch/designmgr/DMVSchNetsList.h"

#include <algorithm>
#include <utility>

#include "Sch/designmgr/DMVListTexts.h"
#include "Sch/designmgr/DMVNetRequests.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/document/SchDesign.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Net names are names of this kind.
constexpr int32_t kNetNameKind = 4;

}  // namespace

// Lists the nets of the chosen classes, or every net, with their power state, component pin count
// and attribute columns, and lets the user edit, rename, select and highlight them. ShowRowsFor
// sets three things together: the class names, the all-nets flag and the indexes of the classes
// found. LoadRows fills the list from the flag or the names, while AddNetByName uses the flag and
// the indexes to decide whether a net belongs. Later changes are patched row by row, with the net
// looked up by name each time.
int32_t CountComponentPins(SchNetMgr* nets, SchNet* net) {
    int32_t count = 0;
    if (nets == nullptr || net == nullptr) {
        return count;
    }
    // NextNode takes no position, so the net keeps the place of the walk; the body must not start
    // another walk of the same net.
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        if (node->GetKind() != ObjKind::kPin) {
            continue;
        }
        const Symbol* part = static_cast<Pin*>(node)->GetOwner();
        const CmpInst* component =
            part != nullptr ? nets->FindComponentById(part->GetComponentId()) : nullptr;
        // Leaves out the same components as the nodes list does, so the count agrees with the rows
        // shown there. A net with pins of R1 and U2 and one of a power symbol counts 2.
        if (component != nullptr && component->componentType != Symbol::kPower &&
            component->componentType != Symbol::kSheetConnector) {
            ++count;
        }
    }
    return count;
}

DMVSchNetsList::DMVSchNetsList() : DMVSchList(kNetsSlots) {}

DMVSchNetsList::~DMVSchNetsList() = default;

DMVListControl::ColumnDefs DMVSchNetsList::GetDefaultColumnDefs() const {
    return {{Text(dmvstr::kName), kDefaultWidth},
            {Text(dmvstr::kPower), kDefaultWidth},
            {Text(dmvstr::kNodes), kDefaultWidth}};
}

std::vector<std::string> DMVSchNetsList::GetAllColumnTitles() {
    std::vector<std::string> titles = {Text(dmvstr::kName), Text(dmvstr::kPower),
                                       Text(dmvstr::kNodes)};
    if (SchNetMgr* nets = GetNetMgr()) {
        // All nets are scanned, not just those listed, so an attribute can be offered as a column
        // even if none of the shown nets has it.
        for (int32_t i = 0; i < nets->GetCount(); ++i) {
            if (Net* net = nets->GetNet(i)) {
                AddAttributeTitles(net->GetAttrs(), 3, titles);
            }
        }
    }
    return titles;
}

void DMVSchNetsList::SetCaption() {
    SetText(Text(dmvstr::kNetsCaption));
}

// The net must not be null, as it is used without a test; the callers in this list check it first.
DMVRow DMVSchNetsList::BuildRow(SchNet* net) {
    DMVRow row;
    const std::string name = Text(dmvstr::kName);
    const std::string power = Text(dmvstr::kPower);
    const std::string nodes = Text(dmvstr::kNodes);
    for (const auto& [title, width] : GetColumnDefs()) {
        if (Same(title, name)) {
            row.push_back(net->GetNameString());
        } else if (Same(title, power)) {
            row.push_back(Text(net->IsPowerNet() ? dmvstr::kYes : dmvstr::kNo));
        } else if (Same(title, nodes)) {
            // The count is taken by walking the net at the time the row is built, so a change of
            // nodes shows only when the row is built again.
            row.push_back(std::to_string(CountComponentPins(GetNetMgr(), net)));
        } else {
            // A heading that is none of the three fixed ones is taken as an attribute name. A net
            // without that attribute still gets an empty cell, which keeps the row in line with
            // the columns.
            const Attr* attr = net->GetAttrs().FindByName(title.c_str());
            row.push_back(attr != nullptr ? attr->GetValue() : std::string());
        }
    }
    return row;
}

// An empty name gives null without asking the manager. The cast is unchecked and relies on the
// schematic's manager holding only schematic nets.
SchNet* DMVSchNetsList::FindNet(const std::string& name) const {
    SchNetMgr* nets = GetNetMgr();
    return nets != nullptr && !name.empty() ? static_cast<SchNet*>(nets->FindNet(name.c_str()))
                                            : nullptr;
}

void DMVSchNetsList::LoadRows() {
    rows.clear();
    SchNetMgr* nets = GetNetMgr();
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    if (nets == nullptr || classes == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // With the flag set the class names are not read, so classes selected along with the all-nets
    // row add no second row for their nets.
    if (allNets_) {
        for (int32_t i = 0; i < nets->GetCount(); ++i) {
            if (auto* net = static_cast<SchNet*>(nets->GetNet(i))) {
                rows.push_back(BuildRow(net));
            }
        }
    } else {
        for (const std::string& className : filter_) {
            ZASSERT(!className.empty());
            NetClass* netClass = classes->FindClass(className);
            // A chosen name may no longer find its class; it then adds no nets and the others are
            // still shown.
            if (netClass == nullptr) {
                continue;
            }
            for (int16_t index : netClass->GetNets()) {
                auto* net = static_cast<SchNet*>(nets->GetNet(index));
                ZASSERT(net != nullptr);
                if (net != nullptr) {
                    rows.push_back(BuildRow(net));
                }
            }
        }
    }
    // The rows were filled directly, so the index that FindRow depends on is rebuilt at the end.
    RebuildKeyIndex();
}

void DMVSchNetsList::ShowRowsFor(const std::vector<std::string>& classNames, bool force) {
    // Only the names are compared, not what the classes contain. A caller that wants the same
    // classes read again has to force it.
    if (!force && SameKeys(classNames, filter_)) {
        return;
    }
    filter_ = classNames;
    allNets_ = false;
    classIndexes_.clear();
    const std::string allNets = Text(dmvstr::kAllNets);
    ZASSERT(!allNets.empty());
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    for (const std::string& name : classNames) {
        // The test for an empty text keeps an empty class name from switching the list to all
        // nets. If the all-nets row and class A are chosen together, the flag is set and A's index
        // is stored as well, which does no harm because the flag is tested first.
        if (!allNets.empty() && Same(name, allNets)) {
            allNets_ = true;
        } else if (NetClass* netClass = classes != nullptr ? classes->FindClass(name) : nullptr) {
            classIndexes_.insert(netClass->GetIndex());
        }
    }
    // The refresh comes last, when the names, the flag and the indexes all describe the new
    // choice.
    Refresh();
}

void DMVSchNetsList::AddNetByName(const std::string& name) {
    if (FindRow(name) >= 0) {
        return;
    }
    SchNet* net = FindNet(name);
    // A net outside the shown classes is passed over, so a new net does not turn up under a class
    // it is not in.
    if (net != nullptr && (allNets_ || IsInShownClass(*net))) {
        AddRow(BuildRow(net));
    }
}

bool DMVSchNetsList::IsInShownClass(const SchNet& net) const {
    if (classIndexes_.count(net.GetClassIndex()) != 0) {
        return true;
    }
    // A net's own class index is kept only where the program installs it; the classes' lists
    // of nets always are.
    NetClassMgr* classes = design != nullptr ? design->netClassMgr : nullptr;
    // Say class 2 is shown and lists nets 5 and 7, while net 7 itself carries class index 0. The
    // quick test above fails, but the search through the list of class 2 finds 7 and the net
    // counts as shown. This costs a linear search per shown class.
    for (int32_t index : classIndexes_) {
        NetClass* netClass = classes != nullptr ? classes->GetClass(index) : nullptr;
        if (netClass != nullptr) {
            const std::vector<int16_t>& nets = netClass->GetNets();
            if (std::find(nets.begin(), nets.end(), net.GetIndex()) != nets.end()) {
                return true;
            }
        }
    }
    return false;
}

// Changes only a row that is there; a net that is not listed is left out, and one that no longer
// exists keeps its row as it is.
void DMVSchNetsList::RefreshNetRow(const std::string& name) {
    const int32_t row = FindRow(name);
    SchNet* net = row >= 0 ? FindNet(name) : nullptr;
    if (net != nullptr) {
        ReplaceRow(row, BuildRow(net));
    }
}

void DMVSchNetsList::RemoveNetRow(const std::string& name) {
    const int32_t row = FindRow(name);
    if (row >= 0) {
        DeleteRow(row);
    }
}

void DMVSchNetsList::OnNetRename(const AString& oldName, const AString& newName) {
    // The row still has the old name while the manager already knows the net by the new one, so
    // each is looked up under its own name. For a rename of A to B this is row A and net B.
    const int32_t row = FindRow(oldName);
    SchNet* net = row >= 0 ? FindNet(newName) : nullptr;
    if (net != nullptr) {
        ReplaceRow(row, BuildRow(net));
    }
}

void DMVSchNetsList::OnNetMerge(const AString& first, const AString& second) {
    // The net that went keeps its row until its delete notification.
    RefreshNetRow(first);
    RefreshNetRow(second);
}

void DMVSchNetsList::OnNetSplit(const AString& net, const EcoNetCopy* newNet) {
    // A split may leave no net under the original name, in which case its row goes. The new net
    // passes the same test as any added one and appears only if it belongs to what is shown.
    if (FindNet(net) != nullptr) {
        RefreshNetRow(net);
    } else {
        RemoveNetRow(net);
    }
    if (newNet != nullptr) {
        AddNetByName(newNet->name);
    }
}

void DMVSchNetsList::OnNetClassNetDelete(const AString&, const AString& net) {
    // A net that leaves a class is still one of all nets, so its row stays when the whole design
    // is listed.
    if (!allNets_) {
        RemoveNetRow(net);
    }
}

void DMVSchNetsList::RefreshPortNet(MorvelObj* object) {
    // The cast gives null for a null object and for one that is not a drawing object, so both end
    // at the test below.
    auto* port = dynamic_cast<DrawObj*>(object);
    SchNetMgr* nets = GetNetMgr();
    if (port == nullptr || port->GetKind() != ObjKind::kPort || nets == nullptr) {
        return;
    }
    if (Net* net = nets->GetNet(port->GetNetIndex())) {
        RefreshNetRow(net->GetNameString());
    }
}

void DMVSchNetsList::HandleRequest(DMVRequest& request) {
    // The row keys are net names already, so the selection is passed on without being resolved
    // first.
    if (CollectNetsForRequest(request, GetSelectedKeys())) {
        return;
    }
    DMVSchList::HandleRequest(request);
}

bool DMVSchNetsList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        // Follows the availability of kSelect and also needs a select tool with something
        // selected, as there would be nothing to deselect otherwise.
        case kDeselect: {
            SelectTool* tool = SelectToolOf(design);
            return !IsAvailable(kSelect) || tool == nullptr || tool->GetSelectedCount() == 0;
        }
        case kRename:
            return !IsAvailable(command) || GetSelectedCount() >= 2;
        default:
            return DMVSchList::IsCommandGreyed(command);
    }
}

bool DMVSchNetsList::RunCommand(uint32_t command) {
    switch (command) {
        case kEditNets:
            OnItemActivate();
            return true;
        case kSelect:
        case kDeselect:
            SelectNetObjects(GetSelectedKeys(), command == kSelect);
            return true;
        case kHighlight:
        case kUnhighlight:
            DMVHighlightNets(GetSelectedKeys(), command == kHighlight, DMVHighlightTopic());
            return true;
        case kRename:
            BeginLabelEdit();
            return true;
        case kEditAttributes: {
            std::vector<SchNet*> nets = SelectedNets();
            if (SchNetMgr* mgr = GetNetMgr(); mgr != nullptr && !nets.empty()) {
                // The guard lives to the end of this block and so spans the whole attribute edit.
                // It is not created when the selection gives no net.
                DesignUpdateGuard group(design);
                mgr->EditNetsAttributes(nets);
            }
            return true;
        }
        default:
            return DMVSchList::RunCommand(command);
    }
}

std::vector<SchNet*> DMVSchNetsList::SelectedNets() {
    std::vector<SchNet*> nets;
    for (const std::string& key : GetSelectedKeys()) {
        SchNet* net = FindNet(key);
        // A damaged design may leave a row whose net went; it is skipped.
        ZASSERT(net != nullptr);
        if (net != nullptr) {
            nets.push_back(net);
        }
    }
    return nets;
}

void DMVSchNetsList::OnItemActivate() {
    EditNetDlg dialog(nullptr);
    dialog.SetStartMode(EditNetDlg::kNetsWithNames);
    // The names go in before the dialog runs, so that it starts on the nets selected here.
    dialog.Names() = GetSelectedKeys();
    dialog.RunModal();
    // The jump is made only after the modal run has returned, and the selection status is shown
    // last.
    dialog.JumpIfRequested();
    if (SelectTool* tool = SelectToolOf(design)) {
        tool->ShowSelectionStatus();
    }
}

void DMVSchNetsList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    // No text means that nothing is renamed. The base class is called in either case, so its own
    // handling of the end of an edit is not lost.
    if (text) {
        RenameRow(row, *text);
    }
    DMVSchList::OnEndLabelEdit(row, text);
}

bool DMVSchNetsList::RenameRow(int32_t row, const std::string& typed) {
    SchNetMgr* nets = GetNetMgr();
    // Row 0 is an ordinary net in this list and may be renamed, unlike the first row of the net
    // classes list.
    if (nets == nullptr || row < 0 || row >= GetRowCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string name = TrimName(typed);
    if (!IsValidName(kNetNameKind, name.c_str()) || nets->FindNet(name.c_str()) != nullptr) {
        ::ErrorBox(kButtonsOk, dmvstr::kNameInUse);
        return false;
    }
    // Kept from before the rename, as it names the net for the manager and afterwards tells
    // whether the row has followed.
    const std::string oldName = KeyOf(row);
    if (FindNet(oldName) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool renamed = false;
    {
        // The inner block ends the guard before the rows are examined below; the result is
        // declared outside so that it outlives the block.
        DesignUpdateGuard group(design);
        renamed = nets->RenameNet(false, oldName.c_str(), name.c_str());
    }
    // The row follows through the rename's notification; a design that posts none still
    // shows the new name.
    if (renamed && FindRow(oldName) >= 0) {
        if (SchNet* net = FindNet(name)) {
            // After a rename of N1 to CLK, a row N1 that is still there while no row CLK exists is
            // replaced with the net's new row. If the notification has already done this, N1 is
            // not found and this part is skipped.
            if (FindRow(net->GetNameString()) < 0) {
                ReplaceRow(FindRow(oldName), BuildRow(net));
            }
        }
    }
    return renamed;
}
