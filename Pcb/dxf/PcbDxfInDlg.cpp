// The DXF import options dialog: the layer map's rows and the buttons that change them, the
// board layer choice, the units and the options.
#define ZASSERT_SOURCE "Pcb/PcbDxfInDlg"
#include "Pcb/dxf/PcbDxfInDlg.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Edits a map from DXF layer names to board layer names through a list that mirrors it. A button
// that changes the map does so at once and then refills the list, while rows_ ties each row back
// to its map key. MapSelected is the shared path for the buttons that act on selected rows.
// Options and units also go straight into the public fields, so a caller must ignore those after
// Cancel; OK only checks the number of layer names and closes.
constexpr uint32_t kFullRowSelect = 0x20;
constexpr uint32_t kInfoTip = 0x400;
constexpr size_t kMaxLayerName = 30;

LayerMgr* CurrentLayers() {
    return CurrentDesign != nullptr ? CurrentDesign->layerMgr : nullptr;
}

// The board's layers but the multi-layer, in the manager's order.
std::vector<std::string> BoardLayerNames() {
    std::vector<std::string> names;
    if (LayerMgr* layers = CurrentLayers()) {
        for (const Layer* layer : layers->GetLayers()) {
            if (layer != nullptr && layer->GetNumber() != 0) {
                names.push_back(layers->GetLayerName(layer->GetNumber()));
            }
        }
    }
    return names;
}

}  // namespace

PcbDxfInDlg::PcbDxfInDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

PcbDxfInDlg::~PcbDxfInDlg() = default;

bool PcbDxfInDlg::OnInitControls() {
    combo_ = TitleTipComboBox::Attach(*this, kLayerCombo);
    ListViewAddExStyle(kLayerList, kInfoTip);
    MakePathLabel(kFileName);
    if (!fileName_.empty()) {
        SetItemText(kFileName, fileName_.c_str());
    }
    // Columns are added only to a list that has none, each taking half of the client width.
    if (const auto* list = ItemAs<plat::ListView>(kLayerList); list != nullptr && list->ColumnCount() == 0) {
        const int32_t half = list->ClientRect().Width() / 2;
        ListViewInsertColumn(kLayerList, 0, LoadResString(kDxfLayerTitle).c_str(), 0, half, 0);
        ListViewInsertColumn(kLayerList, 1, LoadResString(kBoardLayerTitle).c_str(), 0, half, 1);
    }
    ListViewAddExStyle(kLayerList, kFullRowSelect);
    FillList();
    FillCombo();
    CheckButton(kOnOff, onOffOption);
    ZASSERT(threeWayOption >= 0 && threeWayOption <= 2);
    // The radio buttons' ids are consecutive, so the option is an offset from the first: option 2
    // is 3175 + 2 = 3177. Clamping keeps the id within the group.
    CheckRadioButton(kThreeWay0 + static_cast<uint32_t>(std::clamp(threeWayOption, 0, 2)),
                     kThreeWay0, kThreeWay2);
    // The unit buttons' ids are not in the order of the units, hence the table: units 2 takes
    // index 1, the millimetre button.
    static constexpr uint32_t kUnitButtons[] = {kInch, kMillimetre, kCentimetre};
    ZASSERT(units >= 1 && units <= 3);
    const uint32_t unitButton = kUnitButtons[std::clamp(units, 1, 3) - 1];
    for (uint32_t id : kUnitButtons) {
        CheckButton(id, id == unitButton);
    }
    UpdateButtons();
    return true;
}

void PcbDxfInDlg::FillList() {
    ListViewDeleteAll(kLayerList);
    rows_.clear();
    for (const auto& [dxfName, boardName] : layerMap) {
        int32_t index = -1;
        if (ListViewInsertItem(kLayerList, dxfName.c_str(), &index, false) == 0) {
            continue;
        }
        ListViewSetItemText(kLayerList, index, 1, boardName.c_str());
        // A name is added only once the list has taken its row, so that row i and rows_[i] stay
        // the same layer; SelectedNames relies on it.
        rows_.push_back(dxfName);
    }
}

void PcbDxfInDlg::FillCombo() {
    // The choice is read before the reset empties the combo, and selected again by its text, as
    // the layers may have changed in between. When it is gone, or there was none, the first layer
    // is selected.
    const std::string remembered =
        ComboGetCount(kLayerCombo) > 0 ? ComboGetCurSelText(kLayerCombo) : std::string();
    ComboReset(kLayerCombo);
    for (const std::string& name : BoardLayerNames()) {
        ComboAddString(kLayerCombo, name.c_str(), nullptr);
    }
    int32_t found = -1;
    if (remembered.empty() || !ComboSelectExact(kLayerCombo, -1, remembered.c_str(), &found)) {
        ComboSetCurSel(kLayerCombo, 0);
    }
}

void PcbDxfInDlg::UpdateButtons() {
    const bool any = ListViewGetSelCount(kLayerList) > 0;
    for (uint32_t id : {kAssign, kNewLayer, kOwnName, kNotImported}) {
        EnableItem(id, any);
    }
}

// The selection is kept by row position, not by name, so it fits only a list refilled with the
// same rows in the same order.
void PcbDxfInDlg::SaveSelection() {
    const int32_t count = ListViewGetCount(kLayerList);
    savedSelection_.assign(static_cast<size_t>(std::max(count, 0)), false);
    for (int32_t i = 0; i < count; ++i) {
        savedSelection_[static_cast<size_t>(i)] = ListViewIsSelected(kLayerList, i);
    }
}

void PcbDxfInDlg::RestoreSelection() {
    const int32_t count = ListViewGetCount(kLayerList);
    // With another number of rows the saved positions would mean other layers, so nothing is
    // selected.
    if (count != static_cast<int32_t>(savedSelection_.size())) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        ListViewSelectItem(kLayerList, savedSelection_[static_cast<size_t>(i)], i);
    }
}

std::vector<std::string> PcbDxfInDlg::SelectedNames() const {
    std::vector<std::string> names;
    const int32_t count = ListViewGetCount(kLayerList);
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(rows_.size()); ++i) {
        if (ListViewIsSelected(kLayerList, i)) {
            names.push_back(rows_[static_cast<size_t>(i)]);
        }
    }
    return names;
}

// The names are copied out before the map or the list changes, because FillList rebuilds rows_ and
// drops the selection. Only board names change and the keys stay, which is what lets
// RestoreSelection go by position.
template <typename Fn>
void PcbDxfInDlg::MapSelected(Fn&& boardNameOf) {
    const std::vector<std::string> selected = SelectedNames();
    SaveSelection();
    for (const std::string& dxfName : selected) {
        const std::optional<std::string> boardName = boardNameOf(dxfName);
        if (boardName) {
            // Erasing first makes the new board name take the place of the old one.
            layerMap.erase(dxfName);
            layerMap.emplace(dxfName, *boardName);
        }
    }
    FillList();
    RestoreSelection();
    UpdateButtons();
}

// Finds the lowest free name of the form DXF_n and gives it to all selected rows: with DXF_1 and
// DXF_2 on the board they get DXF_3. No layer is created here; the name only goes into the map.
// Without a design the first candidate is free at once.
void PcbDxfInDlg::OnNewLayer() {
    if (SelectedNames().empty()) {
        return;
    }
    LayerMgr* layers = CurrentLayers();
    std::string name;
    for (int32_t n = 1; n <= kMaxLayerNames && name.empty(); ++n) {
        char candidate[16];
        std::snprintf(candidate, sizeof candidate, "DXF_%d", n);
        if (layers == nullptr || layers->FindByName(candidate) == nullptr) {
            name = candidate;
        }
    }
    if (name.empty()) {
        ErrorBox(0, kMsgTooManyLayers, this, kMaxLayerNames);
        FocusItem(kLayerList);
        return;
    }
    MapSelected([&](const std::string&) { return std::optional<std::string>(name); });
}

// A set does the counting, so a board name used by several DXF layers, or already on the board,
// counts once. With board layers TOP and BOTTOM, an empty name list and a map to TOP, DXF_1 and
// the not imported text, the result is 3. The name list holds back only names from the map, not
// the board's own layers.
int32_t PcbDxfInDlg::CountLayerNames() const {
    std::set<std::string, DxfNameLess> names;
    for (const std::string& name : BoardLayerNames()) {
        names.insert(name);
    }
    const std::string notImported = DxfInMgr::NotImportedName();
    for (const auto& [dxfName, boardName] : layerMap) {
        const bool listed = std::find(nameList.begin(), nameList.end(), boardName) != nameList.end();
        if (boardName != notImported && !listed) {
            names.insert(boardName);
        }
    }
    return static_cast<int32_t>(names.size());
}

bool PcbDxfInDlg::OnOk() {
    // Exactly 999 names pass; from 1000 on the dialog stays open with the focus on the list. Both
    // ways return true, as the command has been dealt with.
    if (CountLayerNames() > kMaxLayerNames) {
        ErrorBox(0, kMsgTooManyLayers, this, kMaxLayerNames);
        FocusItem(kLayerList);
        return true;
    }
    EndModal(1);
    return true;
}

bool PcbDxfInDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
            return OnOk();
        case plat::kIdCancel:
            EndModal(0);
            return true;
        case kAssign: {
            const std::string chosen = ComboGetCurSelText(kLayerCombo);
            MapSelected([&](const std::string&) { return std::optional<std::string>(chosen); });
            return true;
        }
        case kLayers: {
            LayersPropertySheet sheet(this);
            sheet.RunModal();
            // The sheet can change the board's layers, so the combo is filled anew; the map and
            // its rows are left alone.
            FillCombo();
            return true;
        }
        case kNewLayer:
            OnNewLayer();
            return true;
        case kOwnName:
            MapSelected([](const std::string& dxfName) -> std::optional<std::string> {
                // The name is checked after the cut, as the cut one is what gets stored: of 35
                // characters the first 30 remain. An invalid result leaves the row's board layer
                // as it was. DXF layers alike in their first 30 characters end up on one board
                // layer.
                const std::string cut = dxfName.substr(0, kMaxLayerName);
                if (!IsValidName(kNameImportedLayer, cut.c_str())) {
                    return std::nullopt;
                }
                return cut;
            });
            return true;
        case kNotImported: {
            // This text stands in the map as a board name, and CountLayerNames recognises it by
            // comparing with the same text.
            const std::string text = DxfInMgr::NotImportedName();
            ZASSERT(!text.empty());
            MapSelected([&](const std::string&) { return std::optional<std::string>(text); });
            return true;
        }
        case kRemoveListed:
            for (const std::string& listed : nameList) {
                layerMap.erase(listed);
            }
            // Rows disappear here, so saved positions would no longer fit; the list is refilled
            // without restoring the selection, and the buttons follow.
            FillList();
            UpdateButtons();
            return true;
        case kSelectAll:
        case kSelectNone: {
            const int32_t count = ListViewGetCount(kLayerList);
            for (int32_t i = 0; i < count; ++i) {
                ListViewSelectItem(kLayerList, id == kSelectAll, i);
            }
            UpdateButtons();
            return true;
        }
        case kLayerList:
            // Only the buttons' state is brought up to date; false leaves the notification
            // unhandled.
            UpdateButtons();
            return false;
        case kOnOff:
            onOffOption = IsButtonChecked(kOnOff) != 0;
            return true;
        case kThreeWay0:
        case kThreeWay1:
        case kThreeWay2:
            // Only the button that is now checked writes the option, as its distance from the
            // first id.
            if (IsButtonChecked(id) != 0) {
                threeWayOption = static_cast<int32_t>(id - kThreeWay0);
            }
            return true;
        case kInch:
        case kMillimetre:
        case kCentimetre:
            // Millimetre is what remains when neither inch nor centimetre is checked.
            units = IsButtonChecked(kInch) != 0 ? 1 : IsButtonChecked(kCentimetre) != 0 ? 3 : 2;
            return true;
        default:
            return false;
    }
}
