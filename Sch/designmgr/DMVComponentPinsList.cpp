// The component pins list.
#include "Sch/designmgr/DMVComponentPinsList.h"

#include "Sch/designmgr/DMVModifyPins.h"
#include "Sch/designmgr/DMVPartsList.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/util/AString.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

// Lists the pins of the chosen parts, one row per pin, and runs the pin commands on the selected
// rows. Rows hold text and no pin pointers: PinKeyOf turns a pin into a key, and FindPinByKey
// looks the pin up again whenever a command or a notification needs it, so the two must agree on
// the format. A new choice of parts enters through ShowRowsFor, which stores it in filter_, and
// LoadRows builds the rows from that filter. Net node notifications skip the reload and replace
// one row through UpdatePinRow.
std::string PinKeyOf(const Pin* pin) {
    if (pin == nullptr) {
        return std::string();
    }
    char component[DMVComponentPinsList::kMaxNameLength + 1] = {};
    char designator[DMVComponentPinsList::kMaxNameLength + 1] = {};
    pin->GetComponentName(component, sizeof component);
    pin->GetDesignator(designator, sizeof designator);
    return std::string(component) + "-" + designator;
}

Pin* FindPinByKey(SchNetMgr* nets, const std::string& key) {
    if (nets == nullptr) {
        return nullptr;
    }
    for (size_t dash = key.find('-'); dash != std::string::npos; dash = key.find('-', dash + 1)) {
        // A dash at either end would leave an empty component or designator, so that split is
        // passed over and the next dash tried.
        if (dash == 0 || dash + 1 >= key.size()) {
            continue;
        }
        const std::string component = key.substr(0, dash);
        const char* designator = key.c_str() + dash + 1;
        Symbol* part = nets->FindSymbolForPin(component.c_str(), designator);
        // J-1-3 is first read as part J with pin 1-3; when that finds no pin, the next dash gives
        // part J-1 with pin 3.
        if (Pin* pin = part != nullptr ? part->FindPinByDesignator(designator) : nullptr) {
            return pin;
        }
    }
    return nullptr;
}

DMVComponentPinsList::DMVComponentPinsList()
    : DMVSchList(kPinsSlots),
      headings_{Text(dmvstr::kName), Text(dmvstr::kSheet), Text(dmvstr::kNet)} {}

DMVComponentPinsList::~DMVComponentPinsList() {
    // headings_ and this class's overrides are still alive here; in a base class destructor they
    // would already be gone.
    if (GetDesign() != nullptr) {
        SaveColumnWidths();
    }
}

DMVListControl::ColumnDefs DMVComponentPinsList::GetDefaultColumnDefs() const {
    ColumnDefs defs;
    for (const std::string& heading : headings_) {
        defs.emplace_back(heading, kDefaultWidth);
    }
    return defs;
}

std::vector<std::string> DMVComponentPinsList::GetAllColumnTitles() {
    return std::vector<std::string>(headings_.begin(), headings_.end());
}

void DMVComponentPinsList::SetCaption() {
    SetCaptionText(Text(dmvstr::kPinsCaption));
}

std::string DMVComponentPinsList::NetNameOf(const Pin* pin) {
    const int32_t index = pin->GetNetIndex();
    // Index 0 stands for a pin on no net, so the net manager is not asked.
    if (index == 0) {
        return std::string();
    }
    SchNetMgr* nets = GetNetMgr();
    char name[kMaxNetName + 1] = {};
    if (nets == nullptr || !nets->GetNetName(index, name, sizeof name)) {
        // A net index that names no net (a damaged design) shows no net.
        return std::string();
    }
    return name;
}

DMVRow DMVComponentPinsList::BuildRow(Pin* pin, const std::string& netName,
                                      const ColumnDefs& defs) {
    DMVRow row;
    row.reserve(defs.size());
    // Cells follow the current columns rather than a fixed order, so each cell lands under its own
    // heading.
    for (const auto& [heading, width] : defs) {
        if (Same(heading, headings_[kKeyColumn])) {
            row.push_back(PinKeyOf(pin));
        } else if (Same(heading, headings_[kSheetColumn])) {
            const std::string sheet = SheetName(pin->GetLayer());
            ZASSERT(!sheet.empty());
            row.push_back(sheet);
        } else if (Same(heading, headings_[kNetColumn])) {
            row.push_back(netName);
        } else {
            // An unknown heading still gets an empty cell; without it the later cells would shift
            // one column to the left.
            ZASSERT_FAILED();
            row.emplace_back();
        }
    }
    return row;
}

// The caller gives the net name, because UpdatePinRow shows the name a notification carried and
// not the one the pin's index leads to.
DMVRow DMVComponentPinsList::BuildRow(Pin* pin, const std::string& netName) {
    return BuildRow(pin, netName, GetColumnDefs());
}

DMVRow DMVComponentPinsList::BuildRow(Pin* pin) {
    return BuildRow(pin, NetNameOf(pin));
}

void DMVComponentPinsList::LoadRows() {
    rows.clear();
    SchNetMgr* nets = GetNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The columns are read once here and shared by all the rows of this load.
    const ColumnDefs defs = GetColumnDefs();
    for (const std::string& name : filter_) {
        Symbol* part = FindPartByName(nets, name);
        if (part == nullptr) {
            continue;
        }
        for (Pin* pin : part->Pins()) {
            // Null entries in a part's pin list are tolerated and give no row.
            if (pin != nullptr) {
                rows.push_back(BuildRow(pin, NetNameOf(pin), defs));
            }
        }
    }
}

void DMVComponentPinsList::ShowRowsFor(const std::vector<std::string>& partNames, bool force) {
    // The same choice of parts leaves the rows alone unless force asks for a rebuild.
    if (!force && SameKeys(partNames, filter_)) {
        return;
    }
    filter_ = partNames;
    Refresh();
}

std::vector<Pin*> DMVComponentPinsList::GetSelectedPins() {
    return PinsOfSelectedKeys();
}

std::vector<DrawObj*> DMVComponentPinsList::SelectedObjects() {
    const std::vector<Pin*> pins = GetSelectedPins();
    return std::vector<DrawObj*>(pins.begin(), pins.end());
}

void DMVComponentPinsList::HandleRequest(DMVRequest& request) {
    // Only kShowObjects is answered here; any other kind, or a collection that AnswerCollect does
    // not end, goes on to the base class.
    if (request.kind == DMVRequest::kShowObjects && AnswerCollect(request, SelectedObjects())) {
        return;
    }
    DMVSchList::HandleRequest(request);
}

bool DMVComponentPinsList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case kModifyPins:
            return !DMVCanModifyPins() || !IsAvailable(command);
        case kCenter:
            return !IsAvailable(command) || !HasSingleSelection();
        default:
            return DMVSchList::IsCommandGreyed(command);
    }
}

bool DMVComponentPinsList::RunCommand(uint32_t command) {
    switch (command) {
        case kModifyPins:
            // A greyed command does nothing, yet it still counts as handled.
            if (!IsCommandGreyed(command)) {
                // The caller owns the returned template and has no use for it here; deleting null
                // after a cancelled dialog is harmless. The call may replace symbols by copies, so
                // pins collected before it must not be used afterwards.
                delete DMVModifyPins(SelectedObjects());
            }
            return true;
        case kHighlight:
        case kUnhighlight:
            DMVHighlightObjects(SelectedObjects(), command == kHighlight, DMVHighlightTopic());
            return true;
        case kCenter:
            CenterOnSelectedPin();
            return true;
        default:
            return DMVSchList::RunCommand(command);
    }
}

void DMVComponentPinsList::CenterOnSelectedPin() {
    const std::vector<int32_t> selected = GetSelectedIndices();
    // RunCommand does not test the grey state for centring, so the single selection is checked
    // again here.
    if (selected.size() != 1) {
        ZASSERT_FAILED();
        return;
    }
    Pin* pin = FindPinByKey(GetNetMgr(), KeyOf(selected.front()));
    SheetMgr* sheets = GetSheetMgr();
    if (pin == nullptr || sheets == nullptr || TheViewMgr == nullptr) {
        return;
    }
    const Sheet* current = sheets->GetCurrentSheet();
    // A pin's layer is its sheet number. The sheet must change before CenterOn, or the view would
    // centre on the same coordinates of another sheet.
    if (current == nullptr || current->GetNumber() != pin->GetLayer()) {
        sheets->SetCurrentSheet(pin->GetLayer(), true);
    }
    TheViewMgr->CenterOn(pin->GetEndPoint(), 2);
}

void DMVComponentPinsList::UpdatePinRow(const std::string& component,
                                        const std::string& designator,
                                        const std::string& netName) {
    // While the net column is hidden, nothing shown in the row depends on the net.
    if (FindColumn(headings_[kNetColumn]) < 0) {
        return;
    }
    const std::string key = component + "-" + designator;
    const int32_t row = FindRow(key);
    if (row < 0) {
        return;
    }
    if (Pin* pin = FindPinByKey(GetNetMgr(), key)) {
        ReplaceRow(row, BuildRow(pin, netName));
    }
}

void DMVComponentPinsList::OnNetNodeAdd(const AString& net, const AString& component,
                                        const AString& pin) {
    UpdatePinRow(component, pin, net);
}

void DMVComponentPinsList::OnNetNodeDelete(const AString&, const AString& component,
                                           const AString& pin) {
    // The empty name clears the net cell whatever net index the pin still carries.
    UpdatePinRow(component, pin, std::string());
}
