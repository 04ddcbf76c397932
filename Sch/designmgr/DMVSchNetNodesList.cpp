// The net nodes list.
#define ZASSERT_SOURCE "DMVSchNetNodesList"
#include "Sch/designmgr/DMVSchNetNodesList.h"

#include <cctype>
#include <utility>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DMVModifyPins.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/view/APort.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

// Shows the component pins of a set of nets and lets the user modify, highlight, centre on or
// disconnect the selected ones. The net names arrive through ShowRowsFor and are held twice, as a
// list in the given order and as folded keys for look-ups; SetFilter writes both so that they stay
// in step. LoadRows walks the nets in the order of the list, and node events then add or delete
// single rows. Commands and requests find their pins again from the selected row keys.
DMVSchNetNodesList::DMVSchNetNodesList() : DMVSchList(kNetNodesSlots) {}

DMVSchNetNodesList::~DMVSchNetNodesList() = default;

DMVListControl::ColumnDefs DMVSchNetNodesList::GetDefaultColumnDefs() const {
    return {{Text(dmvstr::kName), kDefaultWidth},
            {Text(dmvstr::kSheet), kDefaultWidth},
            {Text(dmvstr::kNet), kDefaultWidth}};
}

std::vector<std::string> DMVSchNetNodesList::GetAllColumnTitles() {
    return {Text(dmvstr::kName), Text(dmvstr::kSheet), Text(dmvstr::kNet)};
}

void DMVSchNetNodesList::SetCaption() {
    SetText(Text(dmvstr::kNetNodesCaption));
}

// An empty result means that the pin is not to be listed; LoadRows and OnNetNodeAdd both test for
// it before they use the row.
DMVRow DMVSchNetNodesList::BuildRow(Pin* pin) {
    SchNetMgr* nets = GetNetMgr();
    if (pin == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    const Symbol* part = pin->GetOwner();
    const CmpInst* component =
        part != nullptr ? nets->FindComponentById(part->GetComponentId()) : nullptr;
    // A pin without an owning symbol drops out here together with one whose component id is
    // unknown, since both leave the component null.
    if (component == nullptr || component->componentType == Symbol::kPower ||
        component->componentType == Symbol::kSheetConnector) {
        return {};
    }
    const std::string name = Text(dmvstr::kName);
    const std::string sheet = Text(dmvstr::kSheet);
    const std::string netHeading = Text(dmvstr::kNet);
    DMVRow row;
    for (const auto& [title, width] : GetColumnDefs()) {
        if (Same(title, name)) {
            row.push_back(PinKeyOf(pin));
        } else if (Same(title, sheet)) {
            std::string sheetName = SheetName(pin->GetLayer());
            ZASSERT(!sheetName.empty());
            row.push_back(std::move(sheetName));
        } else if (Same(title, netHeading)) {
            std::string netName;
            // Only indexes above 0 name a net; for others the cell stays empty and no look-up is
            // made.
            if (pin->GetNetIndex() > 0) {
                Net* net = nets->GetNet(pin->GetNetIndex());
                // A damaged design may give a pin a net index that names no net.
                ZASSERT(net != nullptr);
                if (net != nullptr) {
                    netName = net->GetNameString();
                }
            }
            row.push_back(std::move(netName));
        } else {
            ZASSERT_FAILED();
            // A cell is pushed even for a heading that is not known, so that the cells after it
            // stay under their own headings.
            row.emplace_back();
        }
    }
    return row;
}

void DMVSchNetNodesList::LoadRows() {
    rows.clear();
    SchNetMgr* nets = GetNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const std::string& name : filter_) {
        Net* net = name.empty() ? nullptr : nets->FindNet(name.c_str());
        if (net == nullptr) {
            continue;
        }
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            // The cast below is unchecked, so the kind must be tested first; nodes other than pins
            // are passed over.
            if (node->GetKind() != ObjKind::kPin) {
                continue;
            }
            DMVRow row = BuildRow(static_cast<Pin*>(node));
            if (!row.empty()) {
                rows.push_back(std::move(row));
            }
        }
    }
    RebuildKeyIndex();
}

void DMVSchNetNodesList::ShowRowsFor(const std::vector<std::string>& netNames, bool force) {
    if (!force && SameKeys(netNames, filter_)) {
        return;
    }
    // LoadRows reads the filter, so the new names must be in place before the refresh.
    SetFilter(netNames);
    Refresh();
}

// With case ignored, "Gnd" and "GND" both give "GND" and so meet in the same entry of the set.
// Storing and asking must both go through this function, or a look-up would miss.
std::string DMVSchNetNodesList::FilterKey(const std::string& net) {
    std::string key = net;
    if (!AString::IsCaseSensitive()) {
        for (char& c : key) {
            // The step through unsigned char is needed because toupper is undefined for negative
            // values other than EOF, which a plain char outside ASCII can be.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

void DMVSchNetNodesList::SetFilter(std::vector<std::string> netNames) {
    filter_ = std::move(netNames);
    filterKeys_.clear();
    // The keys are made from the member, as the parameter has been moved from by now. Names that
    // fold alike share one key, while the list keeps them all.
    for (const std::string& name : filter_) {
        filterKeys_.insert(FilterKey(name));
    }
}

bool DMVSchNetNodesList::IsInFilter(const std::string& net) const {
    return filterKeys_.count(FilterKey(net)) != 0;
}

std::vector<Pin*> DMVSchNetNodesList::GetSelectedPins() {
    return PinsOfSelectedKeys();
}

void DMVSchNetNodesList::HandleRequest(DMVRequest& request) {
    if (request.kind == DMVRequest::kShowObjects) {
        const std::vector<Pin*> pins = GetSelectedPins();
        // The pins are copied into a vector of the base pointer type because a vector of Pin
        // pointers does not convert to one. If the answer is not accepted here, the request goes
        // on to the base class.
        if (AnswerCollect(request, std::vector<DrawObj*>(pins.begin(), pins.end()))) {
            return;
        }
    }
    DMVSchList::HandleRequest(request);
}

bool DMVSchNetNodesList::IsCommandGreyed(uint32_t command) {
    switch (command) {
        case kModifyPins:
            return !IsAvailable(command) || !DMVCanModifyPins();
        case kCenter:
            return !IsAvailable(command) || !HasSingleSelection();
        default:
            return DMVSchList::IsCommandGreyed(command);
    }
}

bool DMVSchNetNodesList::RunCommand(uint32_t command) {
    switch (command) {
        case kModifyPins: {
            const std::vector<Pin*> pins = GetSelectedPins();
            if (!pins.empty() && DMVCanModifyPins()) {
                // The returned object belongs to this caller and is not needed further, so it is
                // deleted at once; a null result would do no harm.
                delete DMVModifyPins(std::vector<DrawObj*>(pins.begin(), pins.end()));
            }
            return true;
        }
        case kHighlight:
        case kUnhighlight: {
            const std::vector<Pin*> pins = GetSelectedPins();
            DMVHighlightObjects(std::vector<DrawObj*>(pins.begin(), pins.end()),
                                command == kHighlight, DMVHighlightTopic());
            return true;
        }
        case kCenter:
            CenterOnSelectedPin();
            return true;
        case kRemoveFromNets:
            RemoveSelectedPinsFromNets();
            return true;
        default:
            return DMVSchList::RunCommand(command);
    }
}

void DMVSchNetNodesList::CenterOnSelectedPin() {
    ZASSERT(IsAvailable(kCenter) && HasSingleSelection());
    if (!HasSingleSelection()) {
        return;
    }
    Pin* pin = FindPinByKey(GetNetMgr(), GetSelectedKeys().front());
    if (pin == nullptr || design == nullptr || TheViewMgr == nullptr) {
        return;
    }
    // The sheet is changed before the view is centred, because the pin's point lies on its own
    // sheet. A pin on layer 3 while sheet 1 is current switches to 3 first; one on the current
    // sheet causes no switch.
    if (SheetMgr* sheets = GetSheetMgr();
        sheets != nullptr && pin->GetLayer() != sheets->GetCurrentLayerNumber()) {
        sheets->SetCurrentSheet(pin->GetLayer(), true);
    }
    TheViewMgr->CenterOn(pin->GetEndPoint(), 2);
}

void DMVSchNetNodesList::RemoveSelectedPinsFromNets() {
    // The pins are collected before anything is removed, since node deletions reported to this
    // list delete rows and would change the selection under the loop.
    const std::vector<Pin*> pins = GetSelectedPins();
    SchNetMgr* nets = GetNetMgr();
    if (pins.empty() || nets == nullptr) {
        return;
    }
    // The design's own selection is dropped only when the whole list is selected, and before the
    // first pin leaves its net.
    if (GetSelectedCount() == GetRowCount()) {
        if (SelectTool* tool = SelectToolOf(design)) {
            tool->DeselectAll(false, true, nullptr);
        }
    }
    // The answer is kept so that EndDraw is called only for a drawing that was really begun.
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    nets->BeginBatch();
    for (Pin* pin : pins) {
        // The net is looked up again for each pin, because the pin before may have emptied its net
        // and had it removed. With both pins of a two-pin net selected, the first removal leaves
        // one node, and the second leads to the removal of the net, whose pointer is not used
        // after that.
        SchNet* net = pin->GetNetIndex() > 0 ? nets->GetSchNet(pin->GetNetIndex()) : nullptr;
        if (net == nullptr) {
            continue;
        }
        net->RemoveNode(pin, 1);
        if (net->IsEmpty()) {
            net->RemoveIfEmpty();
        }
    }
    // The batch was opened inside the drawing, so it is closed before the drawing ends.
    nets->EndBatch(true);
    if (drawing) {
        CurrentPort->EndDraw();
    }
}

void DMVSchNetNodesList::OnNetRename(const AString& oldName, const AString& newName) {
    if (!IsInFilter(oldName)) {
        return;
    }
    // The names are changed in a copy that goes back through SetFilter, so the look-up keys follow
    // too. With the filter A, B a rename of A to C gives C, B, and later node events for C are let
    // through.
    std::vector<std::string> names = filter_;
    for (std::string& name : names) {
        if (Same(name, oldName)) {
            name = newName;
        }
    }
    SetFilter(std::move(names));
}

void DMVSchNetNodesList::OnNetNodeAdd(const AString& net, const AString& component,
                                      const AString& pin) {
    if (!IsInFilter(net)) {
        return;
    }
    // Component U1 and pin 3 give "U1-3", which must be the same form as the name cell of a row,
    // or the look-up would miss.
    const std::string key = component + "-" + pin;
    if (FindRow(key) >= 0) {
        return;
    }
    if (Pin* found = FindPinByKey(GetNetMgr(), key)) {
        DMVRow row = BuildRow(found);
        if (!row.empty()) {
            AddRow(std::move(row));
        }
    }
}

void DMVSchNetNodesList::OnNetNodeDelete(const AString&, const AString& component,
                                         const AString& pin) {
    // The key holds no net, so the net's name plays no part; an event for a pin that is not listed
    // finds no row and changes nothing.
    const int32_t row = FindRow(component + "-" + pin);
    if (row >= 0) {
        DeleteRow(row);
    }
}
