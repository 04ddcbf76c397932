// The shared part of the schematic's design manager lists.
#include "Sch/designmgr/DMVSchList.h"

#include <algorithm>

#include "Sch/designmgr/DMVComponentPinsList.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "Sch/document/SchDesign.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/util/AString.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "platform/framework/CommandUi.h"
#include "platform/resources/ResourceModule.h"

// Ties a schematic list to the display settings, the open design and its neighbours on the page.
// The slots given at construction choose the column set, key entry, height entry and request kind,
// so the same code serves lists that differ in those numbers. A selection flows to the companion
// list and then to the panel's modes, while a request is answered here or passed to the base
// handler. The display manager, design and its managers may be absent; the helpers then give
// defaults, null or empty results.
DMVSchList::DMVSchList(const Slots& slots)
    : DMVListControl(DMVListOptions::Schematic()), slots_(slots) {
    // The handler calls a virtual method when a command's state is updated, so a derived list that
    // overrides IsCommandGreyed decides for its own commands.
    MapUpdateRange(kFirstSchCommand, kLastSchCommand, [this](plat::CommandUi& ui) {
        ui.Enable(!IsCommandGreyed(ui.CommandId()));
    });
}

DMVSchList::~DMVSchList() = default;

// --- settings ---

SchDisplayMgr* DMVSchList::Display() {
    return dynamic_cast<SchDisplayMgr*>(TheDisplayMgr);
}

DMVListControl::ColumnDefs DMVSchList::GetColumnDefs() {
    ColumnDefs defs;
    // The stored set is checked before use. If that leaves no column, or there is no display
    // manager, the list's own defaults are returned, so callers need no fallback.
    if (SchDisplayMgr* display = Display()) {
        defs = CheckColumnSet(display->GetColumns(slots_.columnSet), DropsUnknownHeadings());
    }
    return defs.empty() ? GetDefaultColumnDefs() : defs;
}

void DMVSchList::SetColumnDefs(const ColumnDefs& defs) {
    if (SchDisplayMgr* display = Display()) {
        display->SetColumns(slots_.columnSet, defs);
        display->SetModified();
    }
}

int32_t DMVSchList::GetKeyColumn() {
    SchDisplayMgr* display = Display();
    const int32_t stored = display != nullptr ? display->GetListSetting(slots_.keyEntry) : 0;
    const int32_t count = GetColumnCount();
    // A stored position can outlast its column, so it is clamped: with 5 columns a stored 7 gives
    // 4. With no columns the upper bound would be -1, below the lower one, which std::clamp does
    // not allow; 0 is returned instead.
    return count > 0 ? std::clamp(stored, 0, count - 1) : 0;
}

void DMVSchList::SetKeyColumn(int32_t position) {
    if (SchDisplayMgr* display = Display()) {
        display->SetListSetting(slots_.keyEntry, position);
    }
}

void DMVSchList::OnSized(int32_t height) {
    if (SchDisplayMgr* display = Display()) {
        display->SetListSetting(slots_.heightEntry, height);
    }
}

// --- the user's actions ---

void DMVSchList::OnClick() {
    // The companion is filtered before the modes are applied. A list without a companion skips
    // that step but still drives the panel's modes.
    if (detailList != nullptr) {
        detailList->SetFilterKeys(GetSelectedKeys(), false);
    }
    DMVApplyPanelModes(GetSchDesign());
}

void DMVSchList::RedrawBoardIfNeeded() {
    DMVApplyPanelModes(GetSchDesign());
}

bool DMVSchList::RunCommand(uint32_t command) {
    if (command == GetOptions().customizeId) {
        Customize(ListsOfKindInOpenDesigns());
        return true;
    }
    if (command == kRefreshCommand) {
        Refresh();
        return true;
    }
    return false;
}

bool DMVSchList::IsAvailable(uint32_t command) {
    // Without a main frame to ask, a command counts as available.
    return TheMainFrame == nullptr || TheMainFrame->IsCommandEnabled(command);
}

bool DMVSchList::IsCommandGreyed(uint32_t command) {
    return !IsAvailable(command);
}

void DMVSchList::HandleRequest(DMVRequest& request) {
    if (request.kind == slots_.identifyKind) {
        // Only a DMVObjectRequest has room for the answer; another request with the same kind
        // number falls through to the tests below.
        if (auto* asked = dynamic_cast<DMVObjectRequest*>(&request)) {
            asked->answer = this;
            return;
        }
    }
    if (request.kind == dmvkind::kRefresh && RefreshesOnRequest()) {
        Refresh();
        return;
    }
    DMVRequestHandler::HandleRequest(request);
}

std::vector<DMVListControl*> DMVSchList::ListsOfKindInOpenDesigns() {
    std::vector<DMVListControl*> lists;
    // Gathers by identify kind, so customizing a parts list (kind 3) reaches the parts lists of
    // the other open designs too.
    DMVCollectFromAllDesigns(slots_.identifyKind, lists);
    // A list whose design has no panel yet still applies what it customizes.
    if (std::find(lists.begin(), lists.end(), this) == lists.end()) {
        lists.push_back(this);
    }
    return lists;
}

// --- helpers ---

SchDesign* DMVSchList::GetSchDesign() const {
    return dynamic_cast<SchDesign*>(design);
}

SchNetMgr* DMVSchList::GetNetMgr() const {
    SchDesign* sch = GetSchDesign();
    return sch != nullptr ? sch->GetSchNetMgr() : nullptr;
}

SheetMgr* DMVSchList::GetSheetMgr() const {
    SchDesign* sch = GetSchDesign();
    return sch != nullptr ? sch->GetSheetMgr() : nullptr;
}

std::string DMVSchList::Text(uint32_t id) {
    if (plat::CurrentResourceModule() == nullptr) {
        return std::string();
    }
    return AString::LoadResString(id);
}

bool DMVSchList::Same(const std::string& a, const std::string& b) {
    return AString(a).Compare(AString(b));
}

bool DMVSchList::SameKeys(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    bool same = a.size() == b.size();
    for (size_t i = 0; same && i < a.size(); ++i) {
        same = Same(a[i], b[i]);
    }
    return same;
}

std::string DMVSchList::SheetName(int32_t number) const {
    SheetMgr* sheets = GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetSheet(number) : nullptr;
    return sheet != nullptr ? std::string(sheet->NameText()) : std::string();
}

int32_t DMVSchList::FindColumn(const std::string& heading) {
    if (heading.empty()) {
        return -1;
    }
    // Positions refer to the checked set or the defaults, not to the raw stored set. The first
    // match wins when a heading occurs twice.
    const ColumnDefs defs = GetColumnDefs();
    for (size_t i = 0; i < defs.size(); ++i) {
        if (Same(defs[i].first, heading)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::unique_ptr<HighlightTool> DMVSchList::CreateHighlightTool() {
    return std::make_unique<SchHighlightTool>();
}

bool DMVSchList::AnswerCollect(DMVRequest& request, const std::vector<DrawObj*>& objects) {
    auto* collect = dynamic_cast<DMVCollectRequest*>(&request);
    // False for an empty selection lets the caller pass the request on to another list. Objects
    // already in the collection are kept, since new ones are appended.
    if (collect == nullptr || collect->objects == nullptr || objects.empty()) {
        return false;
    }
    collect->objects->insert(collect->objects->end(), objects.begin(), objects.end());
    return true;
}

std::vector<Pin*> DMVSchList::PinsOfSelectedKeys() {
    std::vector<Pin*> pins;
    SchNetMgr* nets = GetNetMgr();
    for (const std::string& key : GetSelectedKeys()) {
        // A key that finds no pin (a damaged design) is skipped.
        if (Pin* pin = FindPinByKey(nets, key)) {
            pins.push_back(pin);
        }
    }
    return pins;
}
