// The board polygon sheet and its tie page.
#define ZASSERT_SOURCE "Pcb/PcbModPoly"
#include "Pcb/dialogs/PcbModPoly.h"

#include <strings.h>

#include <memory>
#include <vector>

#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"

namespace {

// Shows a polygon's tie and sorts the board's nets into two lists, those that share the tie name
// and the rest. The sheet passes its polygon and record to the tie page, which fills the lists
// from the net manager. Each row carries its net's pointer as item data, so a row can be moved and
// tested again without a search by name. Tie names are compared trimmed and without regard to
// case. Moving rows changes the lists only; the nets' attributes are not written here.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Empty text and text of only blanks and tabs both give an empty string.
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Ignores case but not blanks, so callers trim first: "GND" and "gnd" are the same tie, " gnd" is
// not.
bool SameTie(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// --- the sheet ---

PcbModifyPolygon::PcbModifyPolygon(PcbPoly* polygon, const PolyCommonInfo& info,
                                   plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), polygon_(polygon), info_(info) {
    ZASSERT(polygon != nullptr);
    // Set on the sheet's own copy, before OnInitControls hands it to the pages; the tie page fills
    // its lists only when it is not 0.
    info_.objectsMode = 1;
}

PcbModifyPolygon::PcbModifyPolygon(PcbPoly* polygon, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), polygon_(polygon) {
    ZASSERT(polygon != nullptr);
    // The default record stands in for a selection; mode 0 also picks the filter title and leaves
    // the tie lists unfilled.
    info_ = PolyCommonInfo{};
    info_.objectsMode = 0;
}

bool PcbModifyPolygon::OnInitControls() {
    if (polygon_ == nullptr) {
        return false;
    }
    if (info_.objectsMode == 0) {
        SetTitle(LoadResString(kFilterTitle).c_str());
    }
    InitPageArea(kTabControlId, kPageAreaId);
    // The geometry page comes first, so it is the first tab. If either page cannot be added, the
    // initialisation fails.
    if (!AddPage(PolygonGeomPage::kTemplateId,
                 std::make_unique<PolygonGeomPage>(this, polygon_, info_)) ||
        !AddPage(TiePage::kTemplateId, std::make_unique<TiePage>(this, polygon_, info_))) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}

// --- the tie page ---

TiePage::TiePage(MorvelPropertySheet* sheet, PcbPoly* polygon, const PolyCommonInfo& info)
    : MorvelPropertyPage(sheet), polygon_(polygon), info_(info) {
    ZASSERT(polygon != nullptr);
}

bool TiePage::GetTieValue(const Net& net, std::string& value) {
    const Attr* attr = net.GetAttrs().FindById(PcbNet::kNetTieAttr);
    // Without the attribute, value is left as it was, so callers must test the result before using
    // it.
    if (attr == nullptr) {
        return false;
    }
    value = attr->GetValue();
    return true;
}

bool TiePage::HasTieName(const Net& net, const std::string& tieName) {
    std::string value;
    // Only the net's value is trimmed here; tieName must already be trimmed.
    return GetTieValue(net, value) && SameTie(Trimmed(value), tieName);
}

void TiePage::AddNetRow(uint32_t list, const std::string& text, Net* net) {
    auto* box = ItemAs<plat::ListBox>(list);
    if (box == nullptr) {
        return;
    }
    const int32_t row = box->AddString(text);
    // A negative row means that the text was not added, so there is no row to hang the net on.
    if (row >= 0) {
        // The list keeps a plain pointer and does not own the net.
        box->SetItemData(row, reinterpret_cast<int64_t>(net));
    }
}

Net* TiePage::RowNet(uint32_t list, int32_t row) const {
    const auto* box = ItemAs<plat::ListBox>(list);
    // Undoes the cast made in AddNetRow. Read it before the row is deleted, since the pointer goes
    // with the row.
    return box != nullptr ? reinterpret_cast<Net*>(box->ItemData(row)) : nullptr;
}

std::vector<int32_t> TiePage::SelectedRows(uint32_t list) const {
    const auto* box = ItemAs<plat::ListBox>(list);
    return box != nullptr ? box->SelectedItems() : std::vector<int32_t>();
}

std::string TiePage::TrimmedEditName() const {
    return Trimmed(GetItemText(kTieName));
}

bool TiePage::OnInitPage() {
    if (plat::Dialog* window = ItemHost()) {
        for (const uint32_t id : {kMembers, kOthers}) {
            // A list that already has its title tips is left alone when the page is filled again.
            if (dynamic_cast<TitleTipListBox*>(window->GetControl(id)) == nullptr) {
                TitleTipListBox::Attach(*window, id);
            }
        }
    }
    ShowNetNameItem(*this, polygon_->GetNetIndex(), kNetName, kNetLabel);
    // Only a single selected polygon gets the tie fields and the lists; for several polygons, or
    // for the filter, just the net name is shown.
    if (info_.multiple == 0 && info_.objectsMode != 0) {
        // The tie flag applies only to a polygon without a net, index 0.
        if (polygon_->GetNetIndex() == 0) {
            CheckButton(kTie, polygon_->GetTie() != 0);
            EnableItem(kTie, true);
        } else {
            EnableItem(kTie, false);
        }
        ListReset(kOthers);
        ListReset(kMembers);
        ComboReset(kTieName);
        const std::string own = Trimmed(polygon_->GetTieName());
        if (PcbNetMgr* nets = CurrentPcbNetMgr()) {
            // First and Next take no cursor, so the position belongs to the manager; starting
            // another walk inside the loop would disturb this one.
            for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
                auto* net = dynamic_cast<Net*>(member);
                if (net == nullptr) {
                    continue;
                }
                const std::string name = net->GetNameString();
                std::string value;
                if (!GetTieValue(*net, value)) {
                    AddNetRow(kOthers, name, net);
                    continue;
                }
                int32_t found = -1;
                // Several nets can carry the same tie, so a value is added only when the combo
                // does not hold it yet.
                if (!ComboFindExact(kTieName, -1, value.c_str(), &found)) {
                    ComboAddString(kTieName, value.c_str(), nullptr);
                }
                // With the polygon's tie "GND", a net whose value is " gnd " becomes a member and
                // one with "PWR" goes to the others.
                AddNetRow(SameTie(Trimmed(value), own) ? kMembers : kOthers, name, net);
            }
        }
        if (!polygon_->GetTieName().empty()) {
            int32_t row = -1;
            // A tie name that no net carries has no row to select, so it is put into the edit as
            // text.
            if (!ComboSelectExact(kTieName, -1, polygon_->GetTieName().c_str(), &row)) {
                SetItemText(kTieName, polygon_->GetTieName().c_str());
            }
        }
        // Runs before the lock below, which must have the last word: this call can enable the tie
        // name and the buttons.
        UpdateControls();
    }
    EnableItem(kTie, false);
    EnableItem(kTieName, false);
    for (const uint32_t id : {kMembers, kOthers, kTieNameLabel, kMembersLabel, kOthersLabel}) {
        EnableItem(id, true);
    }
    for (const uint32_t id : {kAdd, kRemove}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

void TiePage::UpdateControls() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // A tie exists only on a signal layer. Without a layer manager the flag is cleared as well.
    if (layers == nullptr || layers->GetLayerType(polygon_->GetLayer()) != PcbLayer::kSignal) {
        EnableItem(kTie, false);
        CheckButton(kTie, false);
    }
    const uint32_t groups[] = {kMembersLabel, kMembers, kOthersLabel, kOthers};
    if (IsButtonChecked(kTie) != 0) {
        EnableItem(kTieNameLabel, true);
        EnableItem(kTieName, true);
        int32_t row = -1;
        const bool chosen = ComboGetCurSel(kTieName, &row);
        // Either a chosen row or a name typed into the edit is enough to make the groups usable.
        if (chosen || !TrimmedEditName().empty()) {
            for (const uint32_t id : groups) {
                EnableItem(id, true);
            }
            // Each button follows the selection in the list it takes rows from.
            EnableItem(kRemove, !SelectedRows(kMembers).empty());
            EnableItem(kAdd, !SelectedRows(kOthers).empty());
        } else {
            for (const uint32_t id : groups) {
                EnableItem(id, false);
            }
            EnableItem(kRemove, false);
            EnableItem(kAdd, false);
        }
        return;
    }
    // Without the tie flag no tie is chosen, so the combo's selection is dropped before its
    // controls are disabled.
    ComboSetCurSel(kTieName, -1);
    for (const uint32_t id : {kTieNameLabel, kTieName, kMembersLabel, kMembers, kOthersLabel,
                              kOthers, kRemove, kAdd}) {
        EnableItem(id, false);
    }
}

void TiePage::MoveRows(uint32_t from, uint32_t to, const std::vector<int32_t>& rows) {
    // Copies every row before deleting one, so that the row numbers stay valid for the whole first
    // pass.
    for (const int32_t row : rows) {
        std::string text;
        ListGetTextString(from, row, text);
        AddNetRow(to, text, RowNet(from, row));
    }
    // Deletes from the last row up. For rows 1 and 3, deleting 1 first would turn row 3 into row 2
    // and the wrong row would go.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        ListDeleteString(from, *it, nullptr);
    }
}

void TiePage::RegroupNets(int32_t notification) {
    int32_t row = -1;
    // The selected row's text counts only for a selection change that left a row selected;
    // otherwise the name comes from the edit text.
    const bool chosen = notification == plat::kNotifyComboSelChange &&
                        ComboGetCurSel(kTieName, &row) && row >= 0;
    const std::string name = Trimmed(chosen ? ComboGetCurSelText(kTieName) : GetItemText(kTieName));
    // Every member back among the others, last first, then the nets of the tie across.
    for (int32_t i = ListGetCount(kMembers) - 1; i >= 0; --i) {
        MoveRows(kMembers, kOthers, {i});
    }
    // Walks downwards because MoveRows deletes row i: the rows still to be visited lie below it
    // and keep their numbers.
    for (int32_t i = ListGetCount(kOthers) - 1; i >= 0; --i) {
        const Net* net = RowNet(kOthers, i);
        if (net != nullptr && HasTieName(*net, name)) {
            MoveRows(kOthers, kMembers, {i});
        }
    }
}

void TiePage::OnAddNets() {
    const std::vector<int32_t> rows = SelectedRows(kOthers);
    if (rows.empty()) {
        return;
    }
    const std::string name = TrimmedEditName();
    for (const int32_t row : rows) {
        const Net* net = RowNet(kOthers, row);
        std::string value;
        // Nets without a tie attribute, or already of this tie, move without a warning.
        if (net != nullptr && GetTieValue(*net, value) && !SameTie(Trimmed(value), name)) {
            // Added all the same: the warning only says that it belonged to another tie.
            WarningBox(kButtonsOk, kOtherTieWarning, GetSheet(), net->GetNameString(),
                       Trimmed(value));
        }
    }
    MoveRows(kOthers, kMembers, rows);
    // The move deletes the selected rows, so both buttons are set again from the selections that
    // remain.
    EnableItem(kAdd, !SelectedRows(kOthers).empty());
    EnableItem(kRemove, !SelectedRows(kMembers).empty());
}

void TiePage::OnRemoveNets() {
    // An empty selection moves nothing.
    MoveRows(kMembers, kOthers, SelectedRows(kMembers));
    EnableItem(kAdd, !SelectedRows(kOthers).empty());
    EnableItem(kRemove, !SelectedRows(kMembers).empty());
}

bool TiePage::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kTie:
            // Updates first: clearing the flag drops the combo's selection, and the regrouping
            // then falls back to the edit text.
            UpdateControls();
            RegroupNets(plat::kNotifyComboSelChange);
            break;
        case kTieName:
            if (code == plat::kNotifyComboSelChange || code == plat::kNotifyComboEditChange) {
                // Regroups first, so that the buttons are then set from the selections in the
                // rebuilt lists.
                RegroupNets(code);
                UpdateControls();
            }
            break;
        case kRemove:
            OnRemoveNets();
            break;
        case kAdd:
            OnAddNets();
            break;
        default:
            break;
    }
    return true;
}
