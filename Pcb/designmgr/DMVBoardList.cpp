// The shared part of the board's design manager lists.
#include "Pcb/designmgr/DMVBoardList.h"

#include <algorithm>
#include <utility>

#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignManagerViewUtils.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/select/PcbHighLightTool.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/util/AString.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/resources/ResourceModule.h"

DMVBoardList::DMVBoardList(Kind kind) : kind_(kind) {}

std::string DMVBoardList::Title(uint32_t id) {
    // A list let go of at shut-down, after the strings, has no titles to give.
    if (plat::CurrentResourceModule() == nullptr) {
        return std::string();
    }
    return AString::LoadResString(id);
}

bool DMVBoardList::Same(const std::string& a, const std::string& b) {
    return AString(a).Compare(AString(b));
}

bool DMVBoardList::SameKeys(const std::vector<std::string>& a,
                            const std::vector<std::string>& b) {
    // Keys are compared by position, so the same keys in another order are not the same.
    bool same = a.size() == b.size();
    for (size_t i = 0; same && i < a.size(); ++i) {
        same = Same(a[i], b[i]);
    }
    return same;
}

void DMVBoardList::AddNetMembers(Net* net, std::vector<DrawObj*>& members) {
    for (DrawObj* o = net->FirstObject(); o != nullptr; o = net->NextObject()) {
        members.push_back(o);
    }
    for (DrawObj* o = net->FirstNode(); o != nullptr; o = net->NextNode()) {
        members.push_back(o);
    }
}

void DMVBoardList::AddAttrTitles(AttrMgr& attrs, size_t fixed,
                                 std::vector<std::string>& titles) {
    for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
        const std::string name = attr->GetName();
        // An attribute without a name counts as seen and gets no column.
        bool seen = name.empty();
        // The search skips the fixed titles but includes those added during this walk. With titles
        // Name, Layer, Cost and `fixed` 2, an attribute called Name is added, while another Cost
        // is not.
        for (size_t t = fixed; t < titles.size() && !seen; ++t) {
            seen = Same(titles[t], name);
        }
        if (!seen) {
            titles.push_back(name);
        }
    }
}

// Only a replaced row makes the detail list show its rows again; a row just added leaves it alone.
void DMVBoardList::AddOrReplaceRow(const std::string& key, DMVRow row) {
    const int32_t index = FindRow(key);
    if (index < 0) {
        AddRow(std::move(row));
    } else {
        ReplaceRow(index, std::move(row));
        if (detailList != nullptr) {
            detailList->ShowRowsFor(GetSelectedKeys(), true);
        }
    }
}

void DMVBoardList::DeleteRowOf(const std::string& key) {
    const int32_t index = FindRow(key);
    if (index > 0) {
        DeleteRow(index);
    }
}

// The order of steps matters: the board selection is saved before it is cleared, and the chosen
// objects are asked for only after that.
void DMVBoardList::ShowPropertiesOfChosen(
    const std::function<std::vector<DrawObj*>()>& chosenObjects) {
    SelectTool* tool = SelectToolOf(design);
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<DrawObj*> saved;
    std::vector<DrawObj*> owners;
    GetBoardSelection(saved, &owners);
    tool->DeselectAll(false, true, nullptr);
    const std::vector<DrawObj*> chosen = chosenObjects();
    std::vector<DrawObj*> kept;
    std::vector<DrawObj*> keptOwners;
    // Owners run parallel to the saved objects, so both lists are filtered together. With A, B and
    // C saved and B chosen, A and C are selected again at the end and B is not.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (std::find(chosen.begin(), chosen.end(), saved[i]) == chosen.end()) {
            kept.push_back(saved[i]);
            keptOwners.push_back(owners[i]);
        }
    }
    SelectInBoard(chosen, nullptr, true);
    tool->Properties();
    tool->DeselectAll(false, true, nullptr);
    SelectInBoard(kept, &keptOwners, false);
}

// Null when the list has no design or the design is not a board.
PcbDesign* DMVBoardList::GetPcbDesign() const {
    return dynamic_cast<PcbDesign*>(design);
}

PcbDisplayMgr* DMVBoardList::Display() {
    return dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
}

bool DMVBoardList::Enabled(uint32_t commandId) {
    // The main frame's table decides; lists made without a frame (tests, scripts) fall back on
    // its rule for the panel commands.
    return TheMainFrame != nullptr ? TheMainFrame->IsCommandEnabled(commandId) : IsSelectToolIdle();
}

// Stored columns win as long as one of them has a title; otherwise the defaults of the kind are
// used. A negative stored width becomes 0.
DMVListControl::ColumnDefs DMVBoardList::GetColumnDefs() {
    PcbDisplayMgr* display = Display();
    ColumnDefs defs;
    if (display != nullptr) {
        for (const auto& [title, width] : display->GetColumnList(kind_)) {
            // A title that did not survive (empty) cannot head a column.
            if (!title.empty()) {
                defs.emplace_back(title, std::max(width, 0));
            }
        }
    }
    return defs.empty() ? GetDefaultColumnDefs() : defs;
}

void DMVBoardList::SetColumnDefs(const ColumnDefs& defs) {
    if (PcbDisplayMgr* display = Display()) {
        display->SetColumnList(kind_, defs);
        display->SetModified();
    }
}

// The stored index may belong to a layout with more columns: 9 with five columns gives 4. The
// count is tested first because std::clamp needs an upper bound that is not below the lower one.
int32_t DMVBoardList::GetKeyColumn() {
    PcbDisplayMgr* display = Display();
    const int32_t stored = display != nullptr ? display->GetPanelSize(kind_) : 0;
    const int32_t count = GetColumnCount();
    return count > 0 ? std::clamp(stored, 0, count - 1) : 0;
}

// The index is stored as given; GetKeyColumn brings it into range when it is read.
void DMVBoardList::SetKeyColumn(int32_t index) {
    if (PcbDisplayMgr* display = Display()) {
        display->SetPanelSize(kind_, index);
    }
}

void DMVBoardList::OnSized(int32_t height) {
    if (PcbDisplayMgr* display = Display()) {
        // Key columns and heights share one array of sizes: slots 0 to 5 hold the key column of
        // each kind and slots 6 to 11 the height. For kNets, which is 4, these are slots 4 and 10.
        // A seventh kind would need this offset changed.
        display->SetPanelSize(kind_ + 6, height);
    }
}

// Does nothing until SetFocusTarget has given the list a place to report to.
void DMVBoardList::MakeFocusList() {
    if (focus_ != nullptr) {
        *focus_ = this;
    }
}

// Here and in the two click handlers below, the focus list is set before the base class acts, so
// whatever the base class sets off already finds this list in focus.
void DMVBoardList::OnColumnClick(int32_t column) {
    MakeFocusList();
    DMVListControl::OnColumnClick(column);
}

void DMVBoardList::OnRightClick(plat::Point client) {
    MakeFocusList();
    DMVListControl::OnRightClick(client);
}

void DMVBoardList::OnClick() {
    MakeFocusList();
    DMVListControl::OnClick();
}

// False tells the caller that the command was not handled here, which lets a derived list try its
// own commands.
bool DMVBoardList::RunCommand(uint32_t command) {
    if (command == kCustomizeId) {
        Customize(ListsOfKindInOpenDesigns());
        return true;
    }
    return false;
}

std::vector<DMVListControl*> DMVBoardList::ListsOfKindInOpenDesigns() {
    std::vector<DMVListControl*> lists;
    for (DesignManagerView* view : DesignPanels::All()) {
        if (DMVListControl* list = view->GetListOfKind(kind_)) {
            lists.push_back(list);
        } else {
            ZASSERT_FAILED();
        }
    }
    // A list that no open panel returned, this one included, would be passed over by Customize, so
    // it is added. The search keeps it from appearing twice.
    if (std::find(lists.begin(), lists.end(), this) == lists.end()) {
        lists.push_back(this);
    }
    return lists;
}

// A changed selection alters the board picture only while zooming to the selection or dimming is
// on; otherwise the view manager is not called.
void DMVBoardList::RedrawBoardIfNeeded() {
    PcbDisplayMgr* display = Display();
    if (display == nullptr) {
        return;
    }
    if (display->IsPanelFlag1Active() || display->IsDimming()) {
        if (auto* views = dynamic_cast<BrascaMgr*>(TheViewMgr)) {
            views->OnDesignManagerSelection(false);
        }
    }
}

// Goes through the panel because the view applies the selection for its design; without a panel
// for the design nothing happens.
void DMVBoardList::ApplySelectionToBoard() {
    if (DesignManagerView* view = DesignPanels::Find(design)) {
        view->ApplySelectionToBoard();
    }
}

std::unique_ptr<HighlightTool> DMVBoardList::CreateHighlightTool() {
    return std::make_unique<PcbHighLightTool>();
}
