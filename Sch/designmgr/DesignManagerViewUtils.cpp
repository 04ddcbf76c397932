// What the design manager's lists do to the current schematic design.
#include "Sch/designmgr/DesignManagerViewUtils.h"

#include <set>

#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/nets/SchNet.h"
#include "Sch/objects/SchPort.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Turns the names and objects that the panel's lists hand over into highlighting, selection and
// collecting in the current schematic design. Net names go through NetsByName, which drops the
// ones it can't find, and the collectors append to the caller's vector without clearing it.
// CheckedDesign asserts on a missing design but still returns null, so callers go on testing the
// pointer. The functions that change the selection do so inside a SelectionBatch, which keeps the
// observers off until the work is finished. Net and object walks keep their position in the
// manager or the net itself, so two walks of the same one must not overlap.
SchDesign* CheckedDesign() {
    SchDesign* design = CurrentSchDesign();
    ZASSERT(design != nullptr);
    return design;
}

// Null when there is no design or the design has no net manager. The assert only reports it, so a
// caller must test the result before use.
NetMgr* CurrentNetMgr() {
    SchDesign* design = CheckedDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    ZASSERT(nets != nullptr);
    return nets;
}

// Stops at the first member that is a Net; other kinds of member don't count. The manager's walk
// is left where it stopped, so don't call this from inside another walk of the same manager.
bool HasAnyNet(NetMgr& nets) {
    for (SetObj* member = nets.First(); member != nullptr; member = nets.Next()) {
        if (dynamic_cast<Net*>(member) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nets of the names, each found in the net manager; a name that finds none is skipped.
std::vector<Net*> NetsByName(const std::vector<std::string>& netNames) {
    std::vector<Net*> found;
    NetMgr* nets = CurrentNetMgr();
    if (nets == nullptr) {
        return found;
    }
    // The result follows the order of the names. A name given twice puts its net in twice, and the
    // collectors built on this then append that net's objects twice.
    for (const std::string& name : netNames) {
        Net* net = nets->FindNet(name.c_str());
        ZASSERT(net != nullptr);
        if (net != nullptr) {
            found.push_back(net);
        }
    }
    return found;
}

// The selection changes of a batch reach the observers once.
class SelectionBatch {
public:
    // The earlier state is remembered instead of assumed to be on, so a batch opened while the
    // observers were already off leaves them off. A null design gives a batch that does nothing.
    explicit SelectionBatch(Design* design)
        : observers_(design != nullptr ? design->GetObserverMgr() : nullptr) {
        if (observers_ != nullptr) {
            wasOn_ = observers_->IsEnabled();
            observers_->SetEnabled(false);
        }
    }
    // Runs on every way out of the scope. The earlier state is restored before the event is sent
    // and flushed, so the single event doesn't go out under the batch's own switch-off. The event
    // names no object, as it stands for the whole batch.
    ~SelectionBatch() {
        if (observers_ != nullptr) {
            observers_->SetEnabled(wasOn_);
            observers_->Notify(new ObjectSelectionChangedEvent(nullptr));
            observers_->Flush();
        }
    }
    // A copy would run the destructor a second time and send a second event.
    SelectionBatch(const SelectionBatch&) = delete;
    SelectionBatch& operator=(const SelectionBatch&) = delete;

private:
    ObserverMgr* observers_;
    bool wasOn_ = true;
};

}  // namespace

SchDesignManagerView* DMVPanelOf(const SchDesign* design) {
    return SchDesignPanels::Find(design);
}

void DMVApplyPanelModes(const SchDesign* design) {
    if (SchDesignManagerView* panel = DMVPanelOf(design)) {
        panel->OnListSelectionChanged();
    }
}

HighlightTopicObj* DMVHighlightTopic() {
    return GetHighlightTopic();
}

bool DMVNetClassesHaveNoNets(const std::vector<std::string>& names) {
    if (names.empty()) {
        return true;
    }
    SchDesign* design = CheckedDesign();
    if (design == nullptr) {
        return true;
    }
    const std::string allNets = LoadResString(dmvstr::kAllNets);
    // Looked for in a pass of its own, so the entry counts wherever it stands among the names, and
    // no class is looked up once it is found.
    for (const std::string& name : names) {
        if (name == allNets) {
            NetMgr* nets = CurrentNetMgr();
            return nets == nullptr || !HasAnyNet(*nets);
        }
    }
    NetClassMgr* classes = design->netClassMgr;
    ZASSERT(classes != nullptr);
    if (classes == nullptr) {
        return true;
    }
    // An unknown class is reported and then treated as having no nets. With class P holding 0 nets
    // and class Q holding 3, the loop passes P and returns false at Q; with P alone it ends and
    // returns true.
    for (const std::string& name : names) {
        NetClass* netClass = classes->FindClass(name);
        ZASSERT(netClass != nullptr);
        if (netClass != nullptr && !netClass->GetNets().empty()) {
            return false;
        }
    }
    return true;
}

void DMVHighlightNetClasses(const std::vector<std::string>& names, bool on,
                            HighlightTopicObj* topic) {
    SchDesign* design = CheckedDesign();
    if (design == nullptr) {
        return;
    }
    SchHighlightTool tool;
    const std::string allNets = LoadResString(dmvstr::kAllNets);
    // The all-nets entry outranks the class names: the first match handles the whole design and
    // returns, so classes named beside it are not processed a second time.
    for (const std::string& name : names) {
        if (name != allNets) {
            continue;
        }
        NetMgr* nets = CurrentNetMgr();
        if (nets == nullptr) {
            return;
        }
        // The nets are gathered before the first is highlighted because the walk's position lives
        // in the manager. Highlighting inside the walk would break it if the tool walked the same
        // manager.
        std::vector<Net*> every;
        for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
            if (auto* net = dynamic_cast<Net*>(member)) {
                every.push_back(net);
            }
        }
        for (Net* net : every) {
            on ? tool.HighlightNetCurrent(net, topic) : tool.UnhighlightNet(net, topic);
        }
        return;
    }
    NetClassMgr* classes = design->netClassMgr;
    ZASSERT(classes != nullptr);
    if (classes == nullptr) {
        return;
    }
    // Reached only without the all-nets entry. An unknown class is reported and skipped, and the
    // remaining classes are still handled.
    for (const std::string& name : names) {
        NetClass* netClass = classes->FindClass(name);
        ZASSERT(netClass != nullptr);
        if (netClass != nullptr) {
            on ? tool.HighlightNetClassCurrent(netClass, topic)
               : tool.UnhighlightNetClass(netClass, topic);
        }
    }
}

void DMVHighlightNets(const std::vector<std::string>& netNames, bool on,
                      HighlightTopicObj* topic) {
    SchHighlightTool tool;
    // NetsByName finishes its lookups before the first net changes, and one tool serves them all.
    // The topic is passed on as it came, null included.
    for (Net* net : NetsByName(netNames)) {
        on ? tool.HighlightNetCurrent(net, topic) : tool.UnhighlightNet(net, topic);
    }
}

void DMVHighlightObjects(const std::vector<DrawObj*>& objects, bool on,
                         HighlightTopicObj* topic) {
    SchHighlightTool tool;
    for (DrawObj* object : objects) {
        if (object != nullptr) {
            on ? tool.HighlightObjectCurrent(object, topic) : tool.UnhighlightObject(object, topic);
        }
    }
}

void DMVSelectObjects(const std::vector<DrawObj*>& objects) {
    SchDesign* design = CheckedDesign();
    SelectTool* tool = SelectToolOf(design);
    ZASSERT(tool != nullptr);
    if (tool == nullptr) {
        return;
    }
    // Made only once the tool is known, so the early return sends no event. It lives until the
    // function ends, which puts the frame update ahead of the notification.
    SelectionBatch batch(design);
    for (DrawObj* object : objects) {
        // Objects that are already selected are left alone, so the call adds to the selection and
        // can be repeated with the same list.
        if (object != nullptr && !object->IsSelected()) {
            tool->AddToSelection(object, true, nullptr);
        }
    }
    tool->UpdateSelectionFrame();
}

void DMVDeselectObjects(const std::vector<DrawObj*>& objects) {
    SchDesign* design = CheckedDesign();
    SelectTool* tool = SelectToolOf(design);
    ZASSERT(tool != nullptr);
    // With nothing selected there is nothing to take away, and leaving before the batch is made
    // spares the observers an event.
    if (tool == nullptr || tool->GetSelection().IsEmpty()) {
        return;
    }
    SelectionBatch batch(design);
    for (DrawObj* object : objects) {
        if (object != nullptr && object->IsSelected()) {
            tool->Deselect(object);
            object->Invalidate(false);
        }
    }
    tool->UpdateSelectionFrame();
    tool->ShowSelectionStatus();
}

void DMVShowObjectProperties(const std::vector<DrawObj*>& objects) {
    // Must come before the selection is touched: an empty list leaves the user's selection as it
    // was.
    if (objects.empty()) {
        return;
    }
    SchDesign* design = CheckedDesign();
    SelectTool* tool = SelectToolOf(design);
    ZASSERT(tool != nullptr);
    if (tool == nullptr) {
        return;
    }
    SelectionBatch batch(design);
    // The old selection goes first so that the dialog covers only the given objects. It is not
    // restored afterwards.
    tool->DeselectAll(false, false, nullptr);
    for (DrawObj* object : objects) {
        if (object != nullptr) {
            tool->AddToSelection(object, false, nullptr);
        }
    }
    // Runs with the batch still open, so the temporary selection and its removal reach the
    // observers as one event at the end.
    tool->Properties();
    tool->DeselectAll(false, false, nullptr);
    tool->UpdateSelectionFrame();
}

void DMVCollectFromAllDesigns(int32_t kind, std::vector<DMVListControl*>& lists) {
    for (SchDesignManagerView* panel : SchDesignPanels::All()) {
        // A design without a panel has nothing to answer with.
        if (panel == nullptr) {
            continue;
        }
        // A panel in which no list answers the kind adds nothing, so the result can be shorter
        // than the number of panels and its positions don't match theirs.
        if (DMVListControl* list = panel->FindList(kind)) {
            lists.push_back(list);
        }
    }
}

void DMVCollectNetObjects(Net* net, std::vector<DrawObj*>& objects) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The net holds the walk's position, so the loop body must not start another object walk on
    // the same net.
    for (DrawObj* object = net->FirstObject(); object != nullptr; object = net->NextObject()) {
        objects.push_back(object);
    }
}

void DMVCollectNetObjectsByName(const std::vector<std::string>& netNames,
                                std::vector<DrawObj*>& objects) {
    for (Net* net : NetsByName(netNames)) {
        DMVCollectNetObjects(net, objects);
    }
}

void DMVCollectNetMembers(Net* net, std::vector<DrawObj*>& objects) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The object walk has to finish before the node walk starts, and callers get the parts in this
    // order: objects, nodes, ports.
    DMVCollectNetObjects(net, objects);
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        objects.push_back(node);
    }
    // Only a SchNet has ports to add, and HasPortArray is asked before Ports is touched. Any other
    // net ends with its nodes.
    if (auto* schNet = dynamic_cast<SchNet*>(net); schNet != nullptr && schNet->HasPortArray()) {
        for (SchPort* port : schNet->Ports()) {
            if (port != nullptr) {
                objects.push_back(port);
            }
        }
    }
}

void DMVCollectNetMembersByName(const std::vector<std::string>& netNames,
                                std::vector<DrawObj*>& objects) {
    for (Net* net : NetsByName(netNames)) {
        DMVCollectNetMembers(net, objects);
    }
}

void DMVCollectPartsOnSheets(const std::vector<std::string>& sheetNames,
                             std::vector<DrawObj*>& parts) {
    SchDesign* design = CheckedDesign();
    NetMgr* nets = CurrentNetMgr();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (nets == nullptr || sheets == nullptr) {
        return;
    }
    const std::string allSheets = LoadResString(dmvstr::kAllSheets);
    bool all = false;
    // A set, so a sheet named twice counts once. Each part is tested once in the walk below, so
    // repeated names don't repeat parts.
    std::set<int32_t> numbers;
    for (const std::string& name : sheetNames) {
        if (name == allSheets) {
            all = true;
            // The remaining names no longer matter, and numbers is not consulted once all is set.
            break;
        }
        Sheet* sheet = sheets->FindSheetByName(name.c_str());
        ZASSERT(sheet != nullptr);
        if (sheet != nullptr) {
            numbers.insert(sheet->GetNumber());
        }
    }
    for (DrawObj* part = nets->FirstComponent(); part != nullptr; part = nets->NextComponent()) {
        // A part's layer is compared as its sheet number. With sheets 2 and 5 chosen, a part on
        // layer 5 is kept and one on layer 3 is left out; with no sheet found and all unset,
        // nothing is added.
        if (all || numbers.count(part->GetLayer()) != 0) {
            parts.push_back(part);
        }
    }
}
