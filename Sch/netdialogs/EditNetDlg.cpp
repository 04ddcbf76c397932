// The edit nets dialog.
#define ZASSERT_SOURCE "Sch/EditNet"

#include "Sch/netdialogs/EditNetDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectByAttrDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr const char* kViewAttrsText = "&View Attrs...";
constexpr uint32_t kMacroNets = 7635;
constexpr uint32_t kMacroBuses = 7636;
// Name buffers are this long plus one for the terminator, and longer sheet names are cut to it.
constexpr size_t kListedNameLimit = 31;
constexpr size_t kAttrItemNameLimit = 40;
constexpr int32_t kFirstListedSheet = 1;
constexpr int32_t kLastListedSheet = 999;
constexpr int32_t kJumpCenterMode = 2;

// The buttons that need nets in the design, and those that need a chosen name.
constexpr uint32_t kEditNetsNeedNets[] = {
    EditNetDlg::kDelete,         EditNetDlg::kRename,      EditNetDlg::kSelect,
    EditNetDlg::kViewAttributes, EditNetDlg::kHighlight,   EditNetDlg::kUnhighlight,
    EditNetDlg::kJump,           EditNetDlg::kRemoveNode,  EditNetDlg::kReport,
    EditNetDlg::kByMemberCount,  EditNetDlg::kByAttribute, EditNetDlg::kClearNames,
    EditNetDlg::kSelectAllNames};
// Each of these is also in the list above, so a design without nets disables them too.
constexpr uint32_t kEditNetsNeedName[] = {
    EditNetDlg::kDelete,         EditNetDlg::kRename,     EditNetDlg::kSelect,
    EditNetDlg::kViewAttributes, EditNetDlg::kHighlight,  EditNetDlg::kUnhighlight,
    EditNetDlg::kJump,           EditNetDlg::kRemoveNode, EditNetDlg::kReport};
// The commands that would change connectivity or write a report never show.
constexpr uint32_t kEditNetsNeverShown[] = {EditNetDlg::kDelete, EditNetDlg::kRename,
                                            EditNetDlg::kReport};

// Gives the form that both the list rows and the map keys use, so a row's text can be looked up
// directly. The character goes in as unsigned because toupper is undefined for negative values
// other than EOF.
std::string UpperEntry(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The sizes are compared first, as std::equal reads as many characters of b as a has.
bool SameTextNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

SheetMgr* ListedSheetMgr() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// The layer serves as the sheet number. A pin that belongs to a symbol lies where the symbol lies,
// so its own layer counts only when it has no owner.
int32_t SheetOfPin(const Pin& pin) {
    const Symbol* owner = pin.GetOwner();
    return owner != nullptr ? owner->GetLayer() : pin.GetLayer();
}

// Numbers outside 1 to 999 are dropped, which keeps the index inside the vector of 1000 flags that
// ShowMembers makes.
void MarkListedSheet(std::vector<bool>& sheets, int32_t sheet) {
    if (sheet >= kFirstListedSheet && sheet <= kLastListedSheet) {
        sheets[static_cast<size_t>(sheet)] = true;
    }
}

// Power symbols and sheet connectors stand for the net itself, not for a member of it.
bool IsListedPin(const Pin& pin) {
    const Symbol* owner = pin.GetOwner();
    if (owner == nullptr || pin.GetComponent() == nullptr) {
        return false;
    }
    const int32_t type = owner->GetComponentType();
    return type != Symbol::kPower && type != Symbol::kSheetConnector;
}

// Copies the nodes out first because the net itself keeps the place of its walk. Callers can then
// ask the net about a node in their loop without depending on that place.
std::vector<DrawObj*> NodesOfNet(SchNet& net) {
    std::vector<DrawObj*> nodes;
    // A negative count would turn into a huge size in the cast, so it is raised to zero.
    nodes.reserve(static_cast<size_t>(std::max(net.GetNodeCount(), 0)));
    for (DrawObj* node = net.FirstNode(); node != nullptr; node = net.NextNode()) {
        nodes.push_back(node);
    }
    return nodes;
}

}  // namespace

EditNetDlg::EditNetDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

EditNetDlg::~EditNetDlg() {
    // Popping empties the list without deleting the objects, which were only borrowed from the
    // selection.
    while (selectionCopy_.PopFirst() != nullptr) {
    }
    names_.clear();
}

// JumpToNode finds a pin again by comparing this text with the chosen member row, so both must be
// built here. A base of U1 and a designator of 3 give U1-3.
std::string EditNetDlg::NodeText(Pin& pin) {
    char component[kListedNameLimit * 3] = {};
    pin.GetComponentName(component, sizeof component);
    std::string base;
    SplitPartRef(component, &base);
    return base + "-" + pin.GetDesignatorString();
}

// Meant for the opener once the dialog has ended with a jump requested. Clearing the flag makes a
// second call do nothing.
void EditNetDlg::JumpIfRequested() {
    if (!jumpRequested_) {
        return;
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->CenterOn(jumpPoint_, kJumpCenterMode);
    }
    WarpCursorTo(jumpPoint_);
    jumpPoint_ = AppPoint();
    jumpRequested_ = false;
}

// The order matters: sorting is set before rows are added, the radio buttons before FillNames
// reads kPowerNets, the mode before the list is filled, and the rows exist before names are
// selected in them.
bool EditNetDlg::OnInitControls() {
    MakeListNaturalSorted(kNames);
    MakeListNaturalSorted(kMembers);
    namesList_ = TitleTipListBox::Attach(*this, kNames);
    sheetsList_ = TitleTipListBox::Attach(*this, kSheets);
    CheckRadioButton(kNetsMode, kNetsMode, kBusesMode);
    CheckRadioButton(kAllNets, kAllNets, kPowerNets);
    if (startMode_ == kFromSelection) {
        TakeNamesFromSelection();
    } else {
        // A start mode other than the selection or kNetsWithNames opens the dialog on buses.
        busesMode_ = startMode_ != kNetsWithNames;
    }
    FillNames();
    for (const std::string& name : names_) {
        int32_t row = -1;
        // The search takes a row that begins with the name, and a name without a row is passed
        // over.
        if (ListFindString(kNames, -1, name.c_str(), &row) && row >= 0) {
            ListSetSel(kNames, true, row);
        }
    }
    // Set again because the mode may have changed since the first call, which checked nets.
    CheckRadioButton(busesMode_ ? kBusesMode : kNetsMode, kNetsMode, kBusesMode);
    ShowMembers();
    UpdateButtons();
    // The choice between all nets and power nets has no meaning for buses.
    EnableItem(kAllNets, !busesMode_);
    EnableItem(kPowerNets, !busesMode_);
    ShowItem(kPrintSheets, true);
    EnableItem(kRemoveNode, false);
    ShowItem(kRemoveNode, false);
    return true;
}

// Sorts the selected objects' names by kind: wires and pins name nets, buses name bus nets. An
// index of 0 means the object has no net. Repeated names do no harm, since they select the same
// row again.
void EditNetDlg::TakeNamesFromSelection() {
    SchNetMgr* mgr = CurrentSchNetMgr();
    SelectTool* tool = CurrentSelectTool();
    std::vector<std::string> netNames;
    std::vector<std::string> busNames;
    if (mgr != nullptr && tool != nullptr) {
        for (DrawObj* object : tool->GetSelection().ToVector()) {
            selectionCopy_.Append(object);
            const int32_t kind = object->GetKind();
            const int32_t id = object->GetNetIndex();
            char name[kListedNameLimit + 1] = {};
            if ((kind == ObjKind::kWire || kind == ObjKind::kPin) && id != 0 &&
                mgr->GetNetName(id, name, sizeof name)) {
                netNames.push_back(name);
            } else if (kind == ObjKind::kBus && id != 0 &&
                       mgr->GetBusNetName(id, name, sizeof name)) {
                busNames.push_back(name);
            }
        }
    }
    // Buses only when nothing but buses named a net; only the names of the mode shown are
    // preselected, so that a bus name never picks a net that begins with it.
    busesMode_ = !busNames.empty() && netNames.empty();
    std::vector<std::string>& taken = busesMode_ ? busNames : netNames;
    // The names are added to those the opener may already have put in names_, not put in their
    // place.
    names_.insert(names_.end(), taken.begin(), taken.end());
}

// Rebuilds the names list and the map behind it for the current mode. Both maps are cleared, so
// the pointers of the other mode do not linger. Emptying the list drops the selection, so callers
// follow with ShowMembers to bring the other two lists in line.
void EditNetDlg::FillNames() {
    SetItemTextById(kNamesCaption, busesMode_ ? kBusesCaption : kNetsCaption);
    ListReset(kNames);
    netsByEntry_.clear();
    busesByEntry_.clear();
    // Runs after the reset, when no row is selected, so the commands that need a name go off.
    UpdateButtons();
    SchNetMgr* mgr = CurrentSchNetMgr();
    if (mgr == nullptr) {
        return;
    }
    if (busesMode_) {
        for (BusNet* bus = mgr->FirstBusNet(); bus != nullptr; bus = mgr->NextBusNet()) {
            const std::string entry = UpperEntry(bus->GetNameString());
            // Names that differ only in case share one row: with clk and CLK, the first met gets
            // the row CLK and the second is left out. Adding the row only when the key is new
            // keeps rows and keys one to one.
            if (!entry.empty() && busesByEntry_.emplace(entry, bus).second) {
                ListAddString(kNames, entry.c_str(), nullptr);
            }
        }
        return;
    }
    const bool powerOnly = IsButtonChecked(kPowerNets) != 0;
    // Index 0 stands for no net, so the walk starts at 1.
    for (int32_t i = 1; i < mgr->GetCount(); ++i) {
        // Empty places and nets of another class give null here and are skipped.
        auto* net = dynamic_cast<SchNet*>(mgr->GetNet(i));
        if (net == nullptr || (powerOnly && !net->IsPowerNet())) {
            continue;
        }
        const std::string entry = UpperEntry(net->GetNameString());
        if (!entry.empty() && netsByEntry_.emplace(entry, net).second) {
            ListAddString(kNames, entry.c_str(), nullptr);
        }
    }
}

// No selection is a success with no rows. Only a different number of rows than announced counts as
// a failure, and then the rows are cleared so that no partial set is used.
bool EditNetDlg::SelectedRows(std::vector<int32_t>& rows) {
    rows.clear();
    const int32_t count = ListGetSelCount(kNames);
    if (count <= 0) {
        return true;
    }
    rows.resize(static_cast<size_t>(count));
    if (ListGetSelItems(kNames, count, rows.data()) != count) {
        ErrorBox(kButtonsOk, kNoMemory, this);
        rows.clear();
        return false;
    }
    return true;
}

bool EditNetDlg::ReadEntry(int32_t row, std::string& text) {
    // An empty text counts as unreadable, because FillNames adds no empty row.
    if (!ListGetTextString(kNames, row, text) || text.empty()) {
        ErrorBox(kButtonsOk, kEntryError, this);
        FocusItem(kNames);
        return false;
    }
    return true;
}

// The net or bus net an entry stands for; a name no longer known is an inconsistency.
template <class Member>
static Member* MemberOfEntry(const std::unordered_map<std::string, Member*>& members,
                             const std::string& text) {
    // The maps hold no null pointers, so null from here means the name was not found.
    const auto found = members.find(text);
    if (found == members.end()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return found->second;
}

SchNet* EditNetDlg::NetOfRow(int32_t row) {
    std::string text;
    // The two failures differ for the user: an unreadable row shows a message, while a text
    // missing from the map only raises the assertion.
    return ReadEntry(row, text) ? MemberOfEntry(netsByEntry_, text) : nullptr;
}

BusNet* EditNetDlg::BusOfRow(int32_t row) {
    std::string text;
    return ReadEntry(row, text) ? MemberOfEntry(busesByEntry_, text) : nullptr;
}

// Rebuilds the member and sheet lists from the selected names. It gathers texts and sheet flags
// over all the rows first and fills the lists afterwards, so a sheet shared by several nets
// appears once.
void EditNetDlg::ShowMembers() {
    EnableItem(kJump, false);
    EnableItem(kRemoveNode, false);
    ListReset(kMembers);
    ListReset(kSheets);
    // This vector runs parallel to the sheets list and has to be emptied along with it.
    listedSheets_.clear();
    for (uint32_t id : kEditNetsNeverShown) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    SetItemText(kViewAttributes, kViewAttrsText);
    SetItemTextById(kMembersCaption, busesMode_ ? kNetsCaption : kNodesCaption);
    // The sheet number is the index, so one place more than the last number is needed and place 0
    // stays unused.
    std::vector<bool> sheets(static_cast<size_t>(kLastListedSheet) + 1, false);
    std::vector<int32_t> rows;
    // The lists are already empty at this point, so a failure leaves no members of an earlier
    // choice on show.
    if (!SelectedRows(rows)) {
        return;
    }
    std::vector<std::string> members;
    std::unordered_set<std::string> busMembers;
    // An entry that cannot be read or whose net is gone is skipped.
    for (int32_t row : rows) {
        if (busesMode_) {
            if (BusNet* bus = BusOfRow(row)) {
                ShowBusMembers(*bus, sheets, members, busMembers);
            }
        } else if (SchNet* net = NetOfRow(row)) {
            ShowNetMembers(*net, sheets, members);
        }
    }
    // Added in natural order, each goes to the end of the list instead of moving the rest.
    std::vector<std::string> keys;
    keys.reserve(members.size());
    for (const std::string& member : members) {
        keys.push_back(UpperEntry(member));
    }
    // The order is worked out on upper-case keys, so case does not affect it, while the row shows
    // the member's own text. The result holds positions in members, which has the same order as
    // keys.
    for (int32_t index : NaturalOrder(keys)) {
        ListAddString(kMembers, members[static_cast<size_t>(index)].c_str(), nullptr);
    }
    if (ListGetCount(kMembers) > 0) {
        ListSetCurSel(kMembers, 0);
        // The members of a bus are nets, which have no single point to jump to.
        EnableItem(kJump, !busesMode_);
    }
    SheetMgr* sheetMgr = ListedSheetMgr();
    // Without a sheet manager the loop ends at once and the sheets list stays empty.
    for (int32_t number = kFirstListedSheet; sheetMgr != nullptr && number <= kLastListedSheet;
         ++number) {
        // A marked number for which the manager has no sheet gives null and gets no row.
        Sheet* sheet = sheets[static_cast<size_t>(number)] ? sheetMgr->GetSheet(number) : nullptr;
        int32_t row = -1;
        if (sheet != nullptr &&
            ListAddString(kSheets, sheet->GetNameString().substr(0, kListedNameLimit).c_str(),
                          &row) &&
            row >= 0 && static_cast<size_t>(row) <= listedSheets_.size()) {
            // The number goes in at the row the list reports, since a row may land before earlier
            // ones. If sheet 1 is added at row 0 and sheet 2 then also at row 0, the vector
            // becomes 2, 1, matching the rows.
            listedSheets_.insert(listedSheets_.begin() + row, number);
        }
    }
    if (ListGetCount(kSheets) > 0) {
        // Row -1 stands for all rows, so every listed sheet is chosen for printing until the user
        // changes it.
        ListSetSel(kSheets, true, -1);
    }
}

void EditNetDlg::ShowBusMembers(BusNet& bus, std::vector<bool>& sheets,
                                std::vector<std::string>& members,
                                std::unordered_set<std::string>& listed) {
    SchNetMgr* mgr = CurrentSchNetMgr();
    // The set is shared by all the chosen buses, which is why ShowMembers owns it. A net without a
    // name is left out.
    for (int32_t id : bus.MemberNetIds()) {
        char name[kListedNameLimit + 1] = {};
        if (mgr == nullptr || !mgr->GetNetName(id, name, sizeof name)) {
            continue;
        }
        // A net that joins several buses, or one bus at several entries, is listed once.
        std::string entry = UpperEntry(name);
        if (listed.insert(entry).second) {
            members.push_back(std::move(entry));
        }
    }
    // The sheets come from the bus's own segments, not from the places its member nets run to.
    for (Wire* segment : bus.Segments()) {
        if (segment != nullptr) {
            MarkListedSheet(sheets, segment->GetLayer());
        }
    }
}

// Handles two kinds of node: plain objects, whose texts come from the net, and pins, which carry
// their own. Nodes of other kinds are ignored.
void EditNetDlg::ShowNetMembers(SchNet& net, std::vector<bool>& sheets,
                                std::vector<std::string>& members) {
    // The copies of a common pin in the component's other parts are one member: the first
    // met stands for all, by its component and designator.
    std::unordered_set<std::string> commonPins;
    for (DrawObj* node : NodesOfNet(net)) {
        if (node->GetKind() == ObjKind::kDrawObj) {
            char component[kListedNameLimit * 3] = {};
            char pinName[kListedNameLimit * 3] = {};
            net.GetNodeComponentName(node, component, sizeof component);
            net.GetNodePinName(node, pinName, sizeof pinName);
            // A node of this kind marks no sheet and is not something JumpToNode can find, as that
            // looks at pins only.
            members.push_back(std::string(component) + "-" + pinName);
            continue;
        }
        if (node->GetKind() != ObjKind::kPin) {
            continue;
        }
        auto* pin = static_cast<Pin*>(node);
        const Symbol* owner = pin->GetOwner();
        // The key joins component id and designator with a colon, so 1:23 and 12:3 stay apart.
        // Later copies are passed over before the sheet is marked, so the first copy alone decides
        // the sheet.
        if (owner != nullptr && pin->IsCommonPin() &&
            !commonPins
                 .insert(std::to_string(owner->GetComponentId()) + ":" + pin->GetDesignatorString())
                 .second) {
            continue;
        }
        // Marked before the test below, so a sheet that holds only a power symbol or connector of
        // the net is still listed.
        MarkListedSheet(sheets, SheetOfPin(*pin));
        if (IsListedPin(*pin)) {
            members.push_back(NodeText(*pin));
        }
    }
}

// Works in three stages: no nets in the design, nets but no chosen name, and at least one chosen
// name. kJump is not enabled here, because it depends on the member list that ShowMembers fills.
void EditNetDlg::UpdateButtons() {
    SchNetMgr* mgr = CurrentSchNetMgr();
    if (mgr == nullptr || mgr->First() == nullptr) {
        ListReset(kMembers);
        for (uint32_t id : kEditNetsNeedNets) {
            EnableItem(id, false);
        }
        return;
    }
    for (uint32_t id : {kByMemberCount, kClearNames, kSelectAllNames}) {
        EnableItem(id, true);
    }
    EnableItem(kByAttribute, !busesMode_);
    if (ListGetSelCount(kNames) <= 0) {
        for (uint32_t id : kEditNetsNeedName) {
            EnableItem(id, false);
        }
        return;
    }
    EnableItem(kHighlight, true);
    EnableItem(kUnhighlight, true);
    EnableItem(kSelect, !busesMode_);
    EnableItem(kViewAttributes, !busesMode_);
    // Deleting a net is never shown; it would take exactly one net.
    EnableItem(kDelete, !busesMode_ && ListGetSelCount(kNames) == 1);
}

// The mode is stored first because FillNames and ShowMembers read it. The final UpdateButtons
// settles the buttons by the new mode and the now empty selection.
void EditNetDlg::SetMode(bool buses) {
    busesMode_ = buses;
    EnableItem(kAllNets, !buses);
    EnableItem(kPowerNets, !buses);
    EnableItem(kByAttribute, !buses);
    FillNames();
    ShowMembers();
    UpdateButtons();
}

// A line holds the command word alone: the schematic's macro lines carry no arguments, so the
// action, the name and the node are not written.
void EditNetDlg::RecordMacro() {
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    // The command word depends on the mode at the time of the call.
    shell.MacroWriteCommand(LoadResString(busesMode_ ? kMacroBuses : kMacroNets));
    shell.MacroEndLine();
}

// Handles each row on its own: one that cannot be resolved is skipped and the rest still change.
// Each row handled sets changed_ and writes its own macro line, so three nets give three lines.
void EditNetDlg::SetHighlight(bool on) {
    std::vector<int32_t> rows;
    if (!SelectedRows(rows)) {
        return;
    }
    HighlightTool highlighter;
    HighlightTopicObj* topic = GetHighlightTopic();
    for (int32_t row : rows) {
        if (busesMode_) {
            BusNet* bus = BusOfRow(row);
            if (bus == nullptr) {
                continue;
            }
            APort* port = CurrentPort;
            // The segments of a bus are drawn inside one drawing bracket. EndDraw is called only
            // if BeginDraw succeeded, so the pair stays balanced.
            const bool drawing = port != nullptr && port->BeginDraw();
            for (Wire* segment : bus->Segments()) {
                if (segment != nullptr) {
                    on ? highlighter.HighlightObjectCurrent(segment, topic)
                       : highlighter.UnhighlightObject(segment, topic);
                }
            }
            if (drawing) {
                port->EndDraw();
            }
        } else {
            SchNet* net = NetOfRow(row);
            if (net == nullptr) {
                continue;
            }
            on ? highlighter.HighlightNetCurrent(net, topic)
               : highlighter.UnhighlightNet(net, topic);
        }
        changed_ = true;
        RecordMacro();
    }
}

void EditNetDlg::SelectNetObjects() {
    std::vector<int32_t> rows;
    SelectTool* tool = CurrentSelectTool();
    if (busesMode_ || tool == nullptr || !SelectedRows(rows)) {
        return;
    }
    // All nets are resolved before the tool is called, so one bad row leaves the selection as it
    // was. SetHighlight, in contrast, skips such a row.
    std::vector<Net*> nets;
    for (int32_t row : rows) {
        SchNet* net = NetOfRow(row);
        if (net == nullptr) {
            return;
        }
        nets.push_back(net);
    }
    tool->SelectNets(nets);
    changed_ = true;
}

void EditNetDlg::ViewAttributes() {
    std::vector<int32_t> rows;
    SchNetMgr* mgr = CurrentSchNetMgr();
    if (busesMode_ || mgr == nullptr || !SelectedRows(rows)) {
        return;
    }
    // As in SelectNetObjects, one row that cannot be resolved cancels the whole command, so the
    // attributes are not edited for only part of the choice.
    std::vector<SchNet*> nets;
    for (int32_t row : rows) {
        SchNet* net = NetOfRow(row);
        if (net == nullptr) {
            return;
        }
        nets.push_back(net);
    }
    mgr->EditNetsAttributes(nets);
}

// A blank field gives the caller's default. Spaces around the number are allowed, but not within
// it, and neither is a sign: " 12 " gives 12, while "1 2", "-5" and "30001" give the message and
// put the focus on the field.
bool EditNetDlg::ReadCount(uint32_t id, int32_t empty, int32_t& value) {
    const std::string text = GetItemText(id);
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        value = empty;
        return true;
    }
    const size_t last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    // At most nine digits are taken, so the largest value, 999999999, fits even a 32-bit long and
    // strtol cannot overflow.
    const bool whole =
        digits.size() <= 9 && std::all_of(digits.begin(), digits.end(),
                                          [](unsigned char c) { return std::isdigit(c) != 0; });
    const long parsed = whole ? std::strtol(digits.c_str(), nullptr, 10) : -1;
    if (parsed < 0 || parsed > kMaxMemberCount) {
        ErrorBox(kButtonsOk, kCountError, this);
        FocusItem(id);
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

void EditNetDlg::SelectByMemberCount() {
    int32_t lowest = 0;
    int32_t highest = 0;
    // Blank fields give the range 0 to 30000. The second field is not read if the first is bad, so
    // only one message appears.
    if (!ReadCount(kLowestCount, 0, lowest) ||
        !ReadCount(kHighestCount, kMaxMemberCount, highest)) {
        return;
    }
    if (highest < lowest) {
        ErrorBox(kButtonsOk, kRangeError, this);
        FocusItem(kHighestCount);
        return;
    }
    // The old selection is cleared only after both counts have passed, so wrong input does not
    // lose it.
    ListSetSel(kNames, false, -1);
    // Drawing is off while rows are selected one by one. It has to be turned on again below, so
    // the loop leaves by break and not by return.
    SetItemRedraw(kNames, false);
    const int32_t count = ListGetCount(kNames);
    for (int32_t row = 0; row < count; ++row) {
        std::string text;
        if (!ListGetTextString(kNames, row, text)) {
            ErrorBox(kButtonsOk, kEntryError, this);
            break;
        }
        // A count of 0 is valid and can match, so -1 marks an entry missing from the map.
        int32_t members = -1;
        if (busesMode_) {
            const auto found = busesByEntry_.find(text);
            // A bus is measured by the number of its member net ids, a net by its node count.
            if (found != busesByEntry_.end()) {
                members = static_cast<int32_t>(found->second->MemberNetIds().size());
            }
        } else {
            const auto found = netsByEntry_.find(text);
            if (found != netsByEntry_.end()) {
                members = found->second->GetNodeCount();
            }
        }
        if (members < 0) {
            ZASSERT_FAILED();
            continue;
        }
        if (members >= lowest && members <= highest) {
            ListSetSel(kNames, true, row);
        }
    }
    SetItemRedraw(kNames, true);
    UpdateButtons();
    ShowMembers();
}

void EditNetDlg::SelectByAttribute() {
    SchNetMgr* mgr = CurrentSchNetMgr();
    if (busesMode_ || mgr == nullptr) {
        return;
    }
    std::vector<std::string> result;
    bool replace = false;
    SelectByAttrDlg dialog(result, replace, this);
    // Offers all named nets, even when the list shows only power nets. A name that has no row in
    // the list is then simply not selected below.
    for (int32_t i = 1; i < mgr->GetCount(); ++i) {
        Net* net = mgr->GetNet(i);
        if (net != nullptr && !net->GetNameString().empty()) {
            dialog.AddItem(net->GetNameString().substr(0, kAttrItemNameLimit), &net->GetAttrs());
        }
    }
    if (dialog.RunModal() == 1) {
        // Without replace, the found names are added to the present selection.
        if (replace) {
            ListSetSel(kNames, false, -1);
        }
        for (const std::string& name : result) {
            int32_t row = -1;
            if (ListFindExact(kNames, -1, name.c_str(), &row) && row >= 0) {
                ListSetSel(kNames, true, row);
            }
        }
    }
    UpdateButtons();
    ShowMembers();
}

// Works on the rows that hold the caret in the two lists. It only records the point and ends the
// dialog; the view moves when the opener calls JumpIfRequested. If no pin matches, the dialog
// stays open.
void EditNetDlg::JumpToNode() {
    if (busesMode_) {
        return;
    }
    const std::string name = ListGetCaretTextString(kNames);
    const std::string node = ListGetCaretTextString(kMembers);
    if (name.empty() || node.empty()) {
        ErrorBox(kButtonsOk, kEntryError, this);
        FocusItem(kNames);
        return;
    }
    const auto found = netsByEntry_.find(name);
    if (found == netsByEntry_.end()) {
        ZASSERT_FAILED();
        return;
    }
    for (DrawObj* member : NodesOfNet(*found->second)) {
        if (member->GetKind() != ObjKind::kPin) {
            continue;
        }
        auto* pin = static_cast<Pin*>(member);
        // The same filter as in ShowNetMembers keeps power symbols and connectors from matching.
        // The first pin with the text wins.
        if (!IsListedPin(*pin) || !SameTextNoCase(NodeText(*pin), node)) {
            continue;
        }
        SheetMgr* sheets = ListedSheetMgr();
        const int32_t sheet = SheetOfPin(*pin);
        // The sheet is changed only if another one is current, and before the dialog ends, so the
        // point is later centred on the right sheet.
        if (sheets != nullptr && sheets->GetCurrentSheet() != nullptr &&
            sheets->GetCurrentSheet()->GetNumber() != sheet) {
            sheets->SetCurrentSheet(sheet, true);
        }
        jumpPoint_ = pin->GetEndPoint();
        jumpRequested_ = true;
        RecordMacro();
        // A result of 1 tells the opener that something is left to do, while OK and Cancel give 0.
        EndModal(1);
        return;
    }
}

// The sheets the chosen names run on become the print flags, the chosen ones set; a region
// pick the print dialogs asked for ends this dialog so that the opener starts it.
void EditNetDlg::PrintSheets() {
    SchPrintMgr* printMgr = GetSchPrintMgr(CurrentSchDesign());
    if (printMgr == nullptr) {
        return;
    }
    // Flags left from an earlier run are cleared over the whole range first, since the list may
    // cover only a few sheets.
    for (int32_t number = kFirstListedSheet; number <= kLastListedSheet; ++number) {
        printMgr->SetSheetFlag(number, 0);
    }
    for (size_t row = 0; row < listedSheets_.size(); ++row) {
        // Only a positive answer counts as chosen, so a negative one leaves the sheet out.
        const bool chosen = ListIsSelected(kSheets, static_cast<int32_t>(row)) > 0;
        printMgr->SetSheetFlag(listedSheets_[row], chosen ? 1 : 0);
    }
    // Cleared before the print dialog runs, so that only a request made in this run can end the
    // dialog below.
    printMgr->regionPickRequested = 0;
    {
        // The inner block destroys the print dialog before this one may end.
        SchPrintOutputDlg dialog(false, this);
        dialog.RunModal();
    }
    if (printMgr->regionPickRequested != 0) {
        EndModal(1);
    }
}

bool EditNetDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case kNames:
            // The notification code is not looked at, so whatever the names list reports refreshes
            // both buttons and members.
            UpdateButtons();
            ShowMembers();
            return true;
        case kNetsMode:
        case kBusesMode:
            SetMode(id == kBusesMode);
            return true;
        case kAllNets:
        case kPowerNets:
            // FillNames reads the radio button itself and updates the buttons after emptying the
            // list, so no further call is needed.
            FillNames();
            ShowMembers();
            return true;
        case kClearNames:
        case kSelectAllNames:
            // Row -1 means all rows; the id alone decides whether they are selected or cleared.
            ListSetSel(kNames, id == kSelectAllNames, -1);
            UpdateButtons();
            ShowMembers();
            return true;
        case kHighlight:
        case kUnhighlight:
            SetHighlight(id == kHighlight);
            return true;
        case kSelect:
            SelectNetObjects();
            return true;
        case kViewAttributes:
            ViewAttributes();
            return true;
        case kByMemberCount:
            SelectByMemberCount();
            return true;
        case kByAttribute:
            SelectByAttribute();
            return true;
        case kJump:
            JumpToNode();
            return true;
        case kPrintSheets:
            PrintSheets();
            return true;
        case plat::kIdOk:
        case plat::kIdCancel:
            // OK and Cancel do the same, as each command takes effect at once and nothing is kept
            // back for OK.
            EndModal(0);
            return true;
        default:
            // False reports that the id was not handled here.
            return false;
    }
}
