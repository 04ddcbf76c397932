// The modify net dialog.
#define ZASSERT_SOURCE "Pcb/ModNet"

#include "Pcb/select/ModNet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/select/SelectByAttrDlg.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/dialogs/ACheckListBox.h"
#include "cmn/nets/Net.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

namespace {

// Lets the user choose nets and nodes in two lists and runs commands on the choice. The commands
// turn chosen rows back into nets, components or pads by their text, so the row text must stay in
// the form the lookups expect. Choosing nets refills the node list, and both lists decide which
// buttons are enabled. Showing or hiding connections changes the nets at once, posts observer
// events and sets displayChanged_, which OK turns into a redraw. A jump stores its point and
// closes the dialog; JumpToNode then moves the view.
constexpr uint32_t kCountError = 5025;
constexpr uint32_t kRangeError = 5063;
constexpr uint32_t kRowError = 5527;
constexpr uint32_t kNoComponentError = 5559;
constexpr uint32_t kAttributesCaption = 57524;
constexpr uint32_t kLayerRulesCaption = 57529;
constexpr uint32_t kAttributesTitle = 2796;
constexpr uint32_t kMixedValue = 2037;
constexpr uint32_t kJumpMacroCommand = 7645;
constexpr uint32_t kJumpMacroNet = 7646;
constexpr uint32_t kJumpMacroNode = 7647;
// The highest count that can be typed, and the value an empty upper field stands for.
constexpr int32_t kMaxNodeCount = 30000;
constexpr int32_t kNodeExtent = 320;
constexpr size_t kNetNameLimit = 30;
constexpr int32_t kCenterMode = 2;

// The controls that need nets; off on a board without any.
constexpr uint32_t kNeedNets[] = {2440, 1988, 2431, 3233, 2437, 2429, 2433,
                                  2435, 2430, 2442, 2436, 3531, 3648};
// The controls that need a chosen net.
constexpr uint32_t kNeedChosenNet[] = {2440, 2431, 3233, 2435, 2433, 2430, 2442,
                                       2436, 2432, 2441, 2434, 1988, 3648, 3653};

// Counts the nets that exist. Index 0 is skipped, GetCount is an exclusive bound and empty places
// are passed over: with GetCount 4 and nothing at index 2 the result is 2. A null manager gives 0.
int32_t NetCount(PcbNetMgr* nets) {
    int32_t count = 0;
    for (int32_t i = 1; nets != nullptr && i < nets->GetCount(); ++i) {
        if (nets->GetNet(i) != nullptr) {
            ++count;
        }
    }
    return count;
}

// Leaves the node key of a node row: "U1-3\t\tROUND" gives "U1-3", and a row without a tab comes
// back whole.
std::string CutAtTab(const std::string& text) {
    const size_t tab = text.find('\t');
    return tab == std::string::npos ? text : text.substr(0, tab);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Joins component and pin as "U1-3". FillNodeList starts its rows with this key and
// JumpToChosenNode compares against it, so both must build it here; CollectSelectedNodePads takes
// it apart at the dash.
std::string NodeKey(const PadVia* pad) {
    char refDes[128] = {};
    char pin[64] = {};
    pad->GetComponentRefDes(refDes, sizeof refDes);
    pad->GetPinDes(pin, sizeof pin);
    return std::string(refDes) + "-" + pin;
}

}  // namespace

ModifyNetDlg::ModifyNetDlg(const std::vector<std::string>& initialNames, plat::Window* parent)
    : ADialog(kTemplateId, parent), initialNames_(initialNames) {
    for (const std::string& name : initialNames_) {
        ZASSERT(!name.empty());
    }
}

ModifyNetDlg::~ModifyNetDlg() = default;

// Replaces the names given to the constructor, so it has an effect only before OnInitControls
// reads them. A net with several selected objects is listed several times, which does no harm: its
// row is just selected again.
void ModifyNetDlg::LoadSelectedNetNames() {
    initialNames_.clear();
    SelectTool* tool = CurrentSelectTool();
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (tool == nullptr || nets == nullptr) {
        return;
    }
    for (const DrawObj* object : tool->GetSelection()) {
        if (object->GetNetIndex() > 0) {
            if (Net* net = nets->GetNet(object->GetNetIndex())) {
                initialNames_.push_back(net->GetNameString());
            }
        }
    }
}

// Does nothing unless JumpToChosenNode found a pad. The view is centred before the cursor is
// moved, because centring changes where the point lies on the screen.
void ModifyNetDlg::JumpToNode() {
    if (jumpRequested_ == 0) {
        return;
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->CenterOn(jumpPoint_, kCenterMode);
    }
    WarpCursorTo(jumpPoint_);
}

bool ModifyNetDlg::OnInitControls() {
    // Sorting is set up while the lists are still empty, so that rows added later go to their
    // sorted places.
    MakeListNaturalSorted(kNets);
    MakeListNaturalSorted(kNodes);
    nets_ = ACheckListBox::Attach(*this, kNets);
    const int32_t stops[] = {0, 40};
    ListSetTabStops(kNodes, 2, stops);
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (NetCount(nets) == 0) {
        for (uint32_t id : kNeedNets) {
            EnableItem(id, false);
        }
    } else {
        FillNetList();
        for (const std::string& name : initialNames_) {
            int32_t row = -1;
            if (ListFindString(kNets, -1, name.c_str(), &row) && row >= 0) {
                ListSetSel(kNets, true, row);
            }
        }
        // Runs after the initial nets are selected, since the node list is built from the chosen
        // net rows.
        FillNodeList();
        UpdateControls();
    }
    for (uint32_t id : kNeverShown) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    SetItemTextById(kAttributes, kAttributesCaption);
    SetItemTextById(kLayerRules, kLayerRulesCaption);
    return true;
}

void ModifyNetDlg::FillNetList() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    ListReset(kNets);
    // The list has already been emptied here, so a board without nets shows no old rows.
    if (NetCount(nets) == 0 || nets_ == nullptr) {
        return;
    }
    ListSetHorizontalExtent(kNodes, kNodeExtent);
    bool anyRules = false;
    for (int32_t i = 1; i < nets->GetCount(); ++i) {
        auto* net = dynamic_cast<PcbNet*>(nets->GetNet(i));
        if (net == nullptr) {
            continue;
        }
        const std::string name = net->GetNameString().substr(0, kNetNameLimit);
        int32_t row = -1;
        // The list is sorted, so the row that comes back is where the name was put, not the number
        // of names added so far. The check mark must go to that row.
        if (!ListAddString(kNets, name.c_str(), &row) || row < 0) {
            continue;
        }
        // Marked connections are hidden too; the mark tells them apart.
        if ((net->displayFlags & PcbNet::kConnectionsMarked) != 0) {
            nets_->SetCheck(row, 2);
        } else if ((net->displayFlags & PcbNet::kConnectionsShown) == 0) {
            // Check 1 stands for hidden connections. The mark is tested first, so a marked net
            // gets check 2 whatever its shown flag says; OnCheckChange reads the same codes back.
            nets_->SetCheck(row, 1);
        }
        anyRules = anyRules || !net->GetLayerRules().IsEmpty();
    }
    // One net with layer rules is enough to enable the button.
    EnableItem(kByLayerRule, anyRules);
}

std::vector<int32_t> ModifyNetDlg::ChosenRows(uint32_t list) const {
    const int32_t count = ListGetSelCount(list);
    // A negative count, which a list box returns on error, becomes an empty result instead of a
    // huge vector size.
    std::vector<int32_t> rows(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) {
        rows.resize(static_cast<size_t>(ListGetSelItems(list, count, rows.data())));
    }
    return rows;
}

// Resolves the chosen net rows by name, in the order of ChosenRows, so that callers can pair
// chosen[i] with rows[i]. With no row chosen it returns true and an empty vector, which callers
// that need a net must test for. On false the vector may hold the nets found before the failing
// row and must not be used.
bool ModifyNetDlg::ChosenNets(std::vector<Net*>& chosen) {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    chosen.clear();
    for (int32_t row : ChosenRows(kNets)) {
        std::string name;
        if (!ListGetTextString(kNets, row, name) || name.empty()) {
            ErrorBox(kButtonsOk, kRowError);
            FocusItem(kNets);
            return false;
        }
        Net* net = nets != nullptr ? nets->FindNet(name.c_str()) : nullptr;
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        chosen.push_back(net);
    }
    return true;
}

// Rebuilds the node rows from the chosen nets and restores the earlier node selection by text,
// since row numbers change with the contents. Nodes whose net is no longer chosen are not found
// again and drop out of the selection.
void ModifyNetDlg::FillNodeList() {
    std::vector<std::string> remembered;
    for (int32_t row : ChosenRows(kNodes)) {
        std::string text;
        if (ListGetTextString(kNodes, row, text)) {
            remembered.push_back(text);
        }
    }
    ListReset(kNodes);
    EnableItem(kJump, false);
    EnableItem(kPadProperties, false);
    std::vector<Net*> chosen;
    if (ChosenNets(chosen)) {
        for (Net* net : chosen) {
            // NextNode takes no argument, so the net itself keeps the position of the walk.
            // Another walk over the same net's nodes inside this loop would disturb it.
            for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
                if (node->GetKind() != ObjKind::kPad) {
                    continue;
                }
                auto* pad = static_cast<PadVia*>(node);
                // A pad with number 0 gets no row.
                if (pad->padNumber == 0) {
                    continue;
                }
                std::string row = NodeKey(pad);
                if (PadViaStyle* style = pad->GetStyle();
                    style != nullptr && !style->GetNameString().empty()) {
                    row += "\t\t" + style->GetNameString().substr(0, 20);
                }
                ListAddString(kNodes, row.c_str(), nullptr);
            }
        }
        for (const std::string& text : remembered) {
            const size_t tab = text.find('\t');
            // The prefix keeps its first tab so that it matches a whole key: "U1-1\t" does not
            // find the row "U1-10\t\tROUND", which "U1-1" alone could.
            const std::string prefix = tab == std::string::npos ? text : text.substr(0, tab + 1);
            int32_t row = -1;
            if (ListFindString(kNodes, -1, prefix.c_str(), &row) && row >= 0) {
                ListSetSel(kNodes, true, row);
            }
        }
    }
    UpdateNodeControls();
}

void ModifyNetDlg::UpdateNetControls() {
    const int32_t chosen = ListGetSelCount(kNets);
    // A negative count from the list is treated like no choice.
    if (chosen <= 0) {
        for (uint32_t id : kNeedChosenNet) {
            EnableItem(id, false);
        }
        return;
    }
    for (uint32_t id : {kHide, kShow, kAttributes, kLayerRules, kHighlight, kUnhighlight}) {
        EnableItem(id, true);
    }
    EnableItem(kNetInfo, chosen == 1);
    Design* design = CurrentDesign;
    // Selecting in the board hands the nets to the select tool, so the button is turned on only
    // while that is the design's current tool.
    if (design != nullptr && design->selectTool != nullptr &&
        design->GetCurrentTool() == design->selectTool) {
        EnableItem(kSelectInBoard, true);
    }
}

// Derives the node buttons from the two counts. With 5 rows and 5 selected, selecting all is off
// and deselecting is on; jumping needs exactly one selected row, the condition JumpToChosenNode
// tests again.
void ModifyNetDlg::UpdateNodeControls() {
    const int32_t rows = ListGetCount(kNodes);
    const int32_t selected = ListGetSelCount(kNodes);
    EnableItem(kSelectAllNodes, rows > 0 && selected < rows);
    EnableItem(kDeselectAllNodes, selected > 0);
    EnableItem(kJump, selected == 1);
    EnableItem(kPadProperties, selected > 0);
}

void ModifyNetDlg::UpdateControls() {
    UpdateNetControls();
    UpdateNodeControls();
}

void ModifyNetDlg::PostConnectionEvents(const std::vector<Net*>& nets) {
    Design* design = CurrentDesign;
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        return;
    }
    // From kManyNets nets on, a single event for the whole design replaces one event per net. The
    // limit itself already counts as many.
    if (static_cast<int32_t>(nets.size()) >= kManyNets) {
        observers->Notify(new DesignClearedEvent());
    } else {
        for (Net* net : nets) {
            observers->Notify(new ShowConnectionChangedEvent(AString(net->GetNameString())));
        }
    }
    observers->Flush();
}

// Mode 0 shows the connections of the chosen nets and any other mode hides them; either way the
// mark is removed. Showing also clears the board's selection first, even when no net turns out to
// be chosen.
void ModifyNetDlg::SetConnectionDisplay(int32_t mode) {
    if (mode == 0) {
        if (SelectTool* tool = CurrentSelectTool()) {
            tool->DeselectAll(false, true, nullptr);
        }
    }
    std::vector<Net*> chosen;
    if (ListGetCount(kNets) == 0 || ListGetSelCount(kNets) <= 0 || !ChosenNets(chosen)) {
        return;
    }
    const std::vector<int32_t> rows = ChosenRows(kNets);
    // The first visible row is remembered and set again at the end, so the list does not scroll
    // away under the user.
    const int32_t top = ListGetTopIndex(kNets);
    // The index runs over chosen and rows together; a net that is skipped must still use up its
    // index, or later check marks would land on wrong rows.
    for (size_t i = 0; i < chosen.size(); ++i) {
        auto* net = dynamic_cast<PcbNet*>(chosen[i]);
        if (net == nullptr) {
            continue;
        }
        net->SetConnectionDisplay(mode == 0 ? PcbNet::kConnectionsShown : 0);
        net->SetConnectionsMarked(false);
        if (nets_ != nullptr) {
            nets_->SetCheck(rows[i], mode == 0 ? 0 : 1);
        }
    }
    PostConnectionEvents(chosen);
    ListSetTopIndex(kNets, top);
    displayChanged_ = 1;
}

void ModifyNetDlg::OnCheckChange(uint32_t id) {
    if (id != kNets || nets_ == nullptr) {
        return;
    }
    // The control id is all that arrives, not the row clicked, so each chosen net is set from its
    // own row's check state.
    std::vector<Net*> chosen;
    if (!ChosenNets(chosen)) {
        return;
    }
    const std::vector<int32_t> rows = ChosenRows(kNets);
    for (size_t i = 0; i < chosen.size(); ++i) {
        auto* net = dynamic_cast<PcbNet*>(chosen[i]);
        if (net == nullptr) {
            continue;
        }
        switch (nets_->GetCheck(rows[i])) {
            case 0:
                net->SetConnectionDisplay(PcbNet::kConnectionsShown);
                net->SetConnectionsMarked(false);
                break;
            case 1:
                net->SetConnectionsMarked(false);
                net->SetConnectionDisplay(0);
                break;
            // Check state 2, the one FillNetList gives to marked nets.
            default:
                net->SetConnectionDisplay(PcbNet::kConnectionsShown);
                net->SetConnectionsMarked(true);
                break;
        }
    }
    PostConnectionEvents(chosen);
    if (!chosen.empty()) {
        displayChanged_ = 1;
    }
}

void ModifyNetDlg::HighlightChosenNets(bool on) {
    std::vector<Net*> chosen;
    if (!ChosenNets(chosen)) {
        return;
    }
    HighlightTool highlighter;
    for (Net* net : chosen) {
        if (on) {
            highlighter.HighlightNetCurrent(net, GetHighlightTopic());
        } else {
            highlighter.HighlightNet(net, 0, GetHighlightTopic());
        }
    }
}

void ModifyNetDlg::ShowNetInfo() {
    std::vector<Net*> chosen;
    // The button is enabled for exactly one chosen net, so any other number here is an internal
    // error.
    if (!ChosenNets(chosen) || chosen.size() != 1) {
        ZASSERT_FAILED();
        return;
    }
    PcbNetInfoDlg dialog(nullptr, chosen.front(), this);
    dialog.RunModal();
}

void ModifyNetDlg::SelectNetsInDesign() {
    std::vector<Net*> chosen;
    SelectTool* tool = CurrentSelectTool();
    if (!ChosenNets(chosen) || tool == nullptr) {
        return;
    }
    tool->SelectNets(chosen);
}

// Reads a whole number from 0 to kMaxNodeCount. Blanks around it are accepted, so " 12 " gives 12,
// while "12a", "-1" and "30001" bring the error box and put the focus on the field. An empty field
// is an error too unless emptyIsHighest is set. The value is left unchanged on failure.
bool ModifyNetDlg::ReadCount(uint32_t id, bool emptyIsHighest, int32_t& value) {
    // Nine characters hold at most 999999999, which fits a 32-bit long, so strtol cannot overflow.
    std::string text = GetItemText(id).substr(0, 9);
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        if (emptyIsHighest) {
            value = kMaxNodeCount;
            return true;
        }
        ErrorBox(kButtonsOk, kCountError);
        FocusItem(id);
        return false;
    }
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str() + first, &end, 10);
    // Something must have been read, and nothing but blanks may follow it.
    const bool digits = end != text.c_str() + first &&
                        std::string(end).find_first_not_of(" \t") == std::string::npos;
    if (!digits || parsed < 0 || parsed > kMaxNodeCount) {
        ErrorBox(kButtonsOk, kCountError);
        FocusItem(id);
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

void ModifyNetDlg::SelectNetsByNodeCount() {
    int32_t lowest = 0;
    int32_t highest = 0;
    // The upper field is read only if the lower one was good, so the user gets one error box at a
    // time.
    if (!ReadCount(kLowestCount, false, lowest) || !ReadCount(kHighestCount, true, highest)) {
        return;
    }
    if (highest < lowest) {
        ErrorBox(kButtonsOk, kRangeError);
        FocusItem(kHighestCount);
        return;
    }
    PcbNetMgr* nets = CurrentPcbNetMgr();
    // Row -1 addresses the whole list: the old choice is dropped and only nets in the range are
    // selected.
    ListSetSel(kNets, false, -1);
    for (int32_t row = 0; row < ListGetCount(kNets); ++row) {
        std::string name;
        Net* net = ListGetTextString(kNets, row, name) && nets != nullptr
                       ? nets->FindNet(name.c_str())
                       : nullptr;
        // Both ends belong to the range: 2 and 4 choose nets with 2, 3 or 4 nodes.
        if (net != nullptr && net->GetNodeCount() >= lowest && net->GetNodeCount() <= highest) {
            ListSetSel(kNets, true, row);
        }
    }
    // The selection was changed from code, so the node list and buttons are brought up to date by
    // the same calls that follow a click in the net list.
    FillNodeList();
    UpdateControls();
}

// Without replace the names are added to the present choice.
void ModifyNetDlg::SelectReturnedNames(const std::vector<std::string>& names, bool replace) {
    if (replace) {
        ListSetSel(kNets, false, -1);
    }
    for (const std::string& name : names) {
        int32_t row = -1;
        // An exact search, so that "N1" cannot select "N10". A name without a row raises an
        // assertion and the remaining names are still handled.
        if (ListFindExact(kNets, -1, name.c_str(), &row) && row >= 0) {
            ListSetSel(kNets, true, row);
        } else {
            ZASSERT_FAILED();
        }
    }
}

void ModifyNetDlg::SelectNetsByAttribute() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    std::vector<std::string> result;
    bool replace = false;
    // The dialog is given result and replace at construction, so they are declared before it and
    // outlive it. They are read only when it ends with 1.
    SelectByAttrDlg dialog(result, replace, this);
    for (int32_t i = 1; nets != nullptr && i < nets->GetCount(); ++i) {
        Net* net = nets->GetNet(i);
        if (net != nullptr &&
            !dialog.AddItem(net->GetNameString().substr(0, 39), &net->GetAttrs())) {
            return;
        }
    }
    if (dialog.RunModal() == 1) {
        SelectReturnedNames(result, replace);
    }
    FillNodeList();
    UpdateControls();
}

void ModifyNetDlg::SelectNetsByLayerRule() {
    // The layer name dialog of the net rules is not part of this program: there is no layer
    // to choose the rules of, so nothing is selected.
    FillNodeList();
    UpdateControls();
}

// Searches the pads of the chosen nets for the key of the one selected node row. The first match
// stores the point and closes the dialog; without a match the dialog stays open.
void ModifyNetDlg::JumpToChosenNode() {
    const std::vector<int32_t> nodeRows = ChosenRows(kNodes);
    std::vector<Net*> chosen;
    if (nodeRows.size() != 1 || !ChosenNets(chosen) || chosen.empty()) {
        return;
    }
    std::string text;
    if (!ListGetTextString(kNodes, nodeRows.front(), text) || text.empty()) {
        ErrorBox(kButtonsOk, kRowError);
        FocusItem(kNets);
        return;
    }
    const std::string node = CutAtTab(text);
    for (Net* net : chosen) {
        auto* board = dynamic_cast<PcbNet*>(net);
        if (board == nullptr) {
            continue;
        }
        for (PadVia* pad = board->FirstPad(); pad != nullptr; pad = board->NextPad()) {
            if (!pad->IsPad() || !EqualNoCase(NodeKey(pad), node)) {
                continue;
            }
            Design* design = CurrentDesign;
            // The pad's layer becomes the current one if it is not already. A pad on layer 0
            // leaves the current layer as it is.
            if (design != nullptr && design->layerMgr != nullptr &&
                pad->GetLayer() != design->layerMgr->GetCurrentLayerNumber() &&
                pad->GetLayer() != 0) {
                design->layerMgr->SetCurrentLayer(pad->GetLayer());
            }
            // The point is only stored here; JumpToNode does the moving.
            jumpPoint_ = pad->location;
            jumpRequested_ = 1;
            ShellHooks& shell = GetShellHooks();
            if (shell.IsMacroRecording()) {
                shell.MacroWriteCommand(LoadResString(kJumpMacroCommand));
                shell.MacroWriteParam(LoadResString(kJumpMacroNet), net->GetNameString());
                shell.MacroWriteParam(LoadResString(kJumpMacroNode), node);
                shell.MacroEndLine();
            }
            // A jump ends with 1 and OK with 0, so the result tells the two apart.
            EndModal(1);
            return;
        }
    }
}

// Turns each selected node row into its pad through the component's name and the pin's. The first
// bad row ends it with false, and pads may then hold those found earlier, so callers must drop
// them.
bool ModifyNetDlg::CollectSelectedNodePads(std::vector<PadVia*>& pads) {
    pads.clear();
    PcbNetMgr* nets = CurrentPcbNetMgr();
    for (int32_t row : ChosenRows(kNodes)) {
        std::string text;
        if (!ListGetTextString(kNodes, row, text) || text.empty() ||
            text.find('-') == std::string::npos) {
            ErrorBox(kButtonsOk, kRowError);
            return false;
        }
        const std::string node = CutAtTab(text);
        // The first dash separates the parts: "U1-A-2" gives component "U1" and pin "A-2".
        const size_t dash = node.find('-');
        const std::string refDes = node.substr(0, dash);
        const std::string pin = node.substr(dash + 1);
        if (refDes.empty() || pin.empty()) {
            return false;
        }
        auto* component =
            nets != nullptr ? dynamic_cast<Pattern*>(nets->FindComponent(refDes.c_str())) : nullptr;
        if (component == nullptr) {
            ErrorBox(kButtonsOk, kNoComponentError);
            return false;
        }
        PadVia* pad = component->FindPadByPinDes(pin.c_str());
        if (pad == nullptr) {
            return false;
        }
        pads.push_back(pad);
    }
    return true;
}

// Edits the attributes that the chosen nets have in common. It starts from a copy of the first
// net's attributes, drops those another net lacks, replaces differing values by the mixed text,
// and writes back to the nets only after the sheet is accepted.
void ModifyNetDlg::ShowNetAttributes() {
    std::vector<Net*> chosen;
    if (!ChosenNets(chosen) || chosen.empty()) {
        return;
    }
    const std::string mixed = LoadResString(kMixedValue);
    ZASSERT(!mixed.empty());
    AttrMgr common;
    if (!chosen.front()->GetAttrs().CopyTo(common)) {
        ZASSERT_FAILED();
        return;
    }
    for (Net* net : chosen) {
        // Missing attributes are collected first and removed after the walk, because removing one
        // between First and Next would change the list being walked.
        std::vector<Attr*> lacking;
        for (Attr* attr = common.First(); attr != nullptr; attr = common.Next()) {
            char name[24] = {};
            attr->GetNameBuf(name, sizeof name);
            Attr* own = net->GetAttrs().FindByName(name);
            if (own == nullptr) {
                lacking.push_back(attr);
            } else if (!EqualNoCase(own->GetValue(), attr->GetValue())) {
                // Once mixed, a value stays mixed. For 5, 5, 7 and 5 the third net sets the mixed
                // text, and the fourth differs from that text and sets it again.
                attr->SetValue(mixed.c_str());
            }
        }
        for (Attr* attr : lacking) {
            // Remove takes the attribute out of the copy and hands it back, so it is deleted here.
            // The nets' own attributes are not touched.
            delete common.Remove(attr);
        }
    }
    AttrPageOptions options;
    options.dialogOption = 2;
    options.showAll = 1;
    if (common.RunPropertySheet(this, LoadResString(kAttributesTitle).c_str(), options) == 0) {
        return;
    }
    for (Net* net : chosen) {
        net->GetAttrs().ApplyChanges(common);
    }
    if (Design* design = CurrentDesign) {
        design->SetModified();
    }
}

void ModifyNetDlg::ShowNodePadProperties() {
    std::vector<PadVia*> pads;
    if (!CollectSelectedNodePads(pads) || pads.empty()) {
        return;
    }
    PcbSelectTool temporary;
    MorvelSList list;
    for (PadVia* pad : pads) {
        list.Append(pad);
    }
    temporary.Suspend();
    PadVia* prototype = pads.front()->EditPadProperties(&list, true, this);
    // Empties the list entry by entry before it goes out of scope. The pads themselves belong to
    // the board and are not deleted.
    while (list.PopFirst() != nullptr) {
    }
    // The viewers' pad sheet only shows: nothing comes back to apply.
    delete prototype;
    displayChanged_ = 1;
}

// Returns true for the controls handled here and false for others. Commands that change the choice
// of nets refresh the node list before the buttons, since the node buttons depend on its rows.
bool ModifyNetDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kNets:
            FillNodeList();
            UpdateControls();
            return true;
        case kNodes:
            UpdateNodeControls();
            return true;
        case kDeselectAllNets:
        case kSelectAllNets:
            // Row -1 applies the call to the whole list, so one call serves both buttons and the
            // id decides between selecting and deselecting.
            ListSetSel(kNets, id == kSelectAllNets, -1);
            FillNodeList();
            UpdateControls();
            return true;
        case kSelectAllNodes:
        case kDeselectAllNodes:
            ListSetSel(kNodes, id == kSelectAllNodes, -1);
            UpdateNodeControls();
            return true;
        case kByAttribute:
            SelectNetsByAttribute();
            return true;
        case kByNodeCount:
            SelectNetsByNodeCount();
            return true;
        case kByLayerRule:
            SelectNetsByLayerRule();
            return true;
        case kHide:
            SetConnectionDisplay(1);
            return true;
        case kShow:
            SetConnectionDisplay(0);
            return true;
        case kHighlight:
        case kUnhighlight:
            HighlightChosenNets(id == kHighlight);
            return true;
        case kAttributes:
            ShowNetAttributes();
            return true;
        case kLayerRules:
            // The net layer rules sheet is not part of this program.
            return true;
        case kNetInfo:
            ShowNetInfo();
            return true;
        case kSelectInBoard:
            SelectNetsInDesign();
            return true;
        case kJump:
            JumpToChosenNode();
            return true;
        case kPadProperties:
            ShowNodePadProperties();
            return true;
        case plat::kIdOk: {
            // The view is redrawn once at the end, and only if a command changed something it
            // displays.
            if (displayChanged_ != 0 && TheViewMgr != nullptr) {
                TheViewMgr->RequestRedraw();
            }
            Design* design = CurrentDesign;
            if (ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr) {
                observers->Flush();
            }
            EndModal(0);
            return true;
        }
        default:
            return false;
    }
}
