// The layers page.
#include "Pcb/layerdialogs/LayersPropertyPage.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/dialogs/DialogLabel.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/nets/Net.h"
#include "cmn/optiondialogs/ListColumns.h"
#include "cmn/optiondialogs/TitleTipListCtrl.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Lists the board's layers with their status and number, shows what the selected layers have in
// common, and lets the user enable or disable layers or choose the current one. Rows are tied to
// layers by the name in the first column: LayerOfRow looks that name up in the layer manager, and
// SelectedLayers and RowOfLayer build on it. Commands change the manager first and then bring the
// list and controls back in step through UpdateControls or RefillKeepingSelection. Throughout, the
// current layer must stay enabled, so the disabling methods leave it out.
constexpr int32_t kStatusColumn = 1;
constexpr int32_t kNumberColumn = 2;
constexpr int32_t kPropertyFullRowSelect = 32;
constexpr int32_t kMaxNameLength = 30;
constexpr int32_t kFirstUserLayer = 12;
constexpr int32_t kColourItem = 2;
constexpr int32_t kSelectKind = 1;
constexpr uint32_t kPlaneNetFormat = 21695;

// The name of the plane net the plane layers share; empty when they share none.
std::string SharedPlaneNetName(const std::vector<PcbLayer*>& layers) {
    if (layers.empty() || !layers[0]->IsPlane() || layers[0]->GetPlaneNet() == 0) {
        return {};
    }
    const int32_t net = layers[0]->GetPlaneNet();
    for (const PcbLayer* layer : layers) {
        if (!layer->IsPlane() || layer->GetPlaneNet() != net) {
            return {};
        }
    }
    PcbDesign* design = CurrentPcbDesign();
    NetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    Net* found = nets != nullptr ? nets->GetNet(net) : nullptr;
    return found != nullptr ? found->GetNameString() : std::string();
}

std::string PlaneNetText(const std::vector<PcbLayer*>& layers) {
    const std::string name = SharedPlaneNetName(layers);
    if (name.empty()) {
        return {};
    }
    char text[128];
    // The format comes from the resources and takes the net's name. A text longer than 127
    // characters is cut to fit the buffer.
    std::snprintf(text, sizeof text, LoadResString(kPlaneNetFormat).c_str(), name.c_str());
    return text;
}

// The board selection goes, and the design's observers hear that every object's selection
// changed.
void ClearBoardSelection() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return;
    }
    // Tools of another kind are left as they are.
    if (Tool* tool = design->GetCurrentTool(); tool != nullptr && tool->GetKind() == kSelectKind) {
        GetDesignHooks().ClearSelection(tool);
    }
}

void NotifySelectionChanged() {
    Design* design = CurrentDesign;
    if (ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr) {
        observers->Notify(new AllObjectSelectionChangedEvent(false));
        observers->Flush();
    }
}

}  // namespace

PcbLayerMgr* LayersPropertyPage::Layers() {
    return CurrentPcbLayerMgr();
}

// Three characters: type, enabled state, bias. An enabled signal layer with bias 1 reads "SEH",
// and a disabled plane layer reads "PD" and a blank, since bias is given for signal layers only. A
// bias other than 1 or 2 reads as 'A'.
std::string LayersPropertyPage::StatusText(const PcbLayer& layer) {
    const char type = layer.GetType() == PcbLayer::kSignal  ? 'S'
                      : layer.GetType() == PcbLayer::kPlane ? 'P'
                                                            : 'N';
    const char bias = !layer.IsSignal()     ? ' '
                      : layer.GetBias() == 1 ? 'H'
                      : layer.GetBias() == 2 ? 'V'
                                             : 'A';
    // Three characters and the terminating null.
    char text[4];
    std::snprintf(text, sizeof text, "%c%c%c", type, layer.IsEnabled() ? 'E' : 'D', bias);
    return text;
}

bool LayersPropertyPage::OnInitPage() {
    // The page's window is made anew for each showing; its controls are fresh each time.
    if (plat::Dialog* page = ItemHost()) {
        // The casts tell whether a control has already been exchanged for the special class, so
        // that none is attached twice.
        if (dynamic_cast<TitleTipComboBox*>(page->GetControl(kCurrentLayerBox)) == nullptr) {
            TitleTipComboBox::Attach(*page, kCurrentLayerBox);
        }
        if (dynamic_cast<TitleTipListCtrl*>(page->GetControl(kLayerList)) == nullptr) {
            TitleTipListCtrl::Attach(*page, kLayerList);
        }
        plat::Control* label = page->GetControl(kPlaneNetLabel);
        // A plain static label is replaced by one that shortens a long net name with an ellipsis.
        // The new label takes its kind and style from the old one, which are read before the
        // replacement happens.
        if (label != nullptr && dynamic_cast<DialogLabel*>(label) == nullptr &&
            label->Kind() == plat::ControlKind::Static) {
            page->ReplaceControl(kPlaneNetLabel,
                                 std::make_unique<DialogLabel>(label->Kind(), kPlaneNetLabel,
                                                               label->Style(),
                                                               DialogLabel::Fit::Ellipsis));
        }
    }
    // The page's window is made anew each time it is shown: a list without columns is new.
    if (NeedsColumns(Item(kLayerList))) {
        const plat::Rect area = Item(kLayerList) != nullptr ? Item(kLayerList)->ClientRect()
                                                            : plat::Rect{};
        const int32_t width = area.Width();
        // The columns share the width as 50, 20 and 30 percent: a list 300 wide gets 150, 60 and
        // 90.
        ListViewInsertColumn(kLayerList, 0, LoadResString(25115).c_str(), 0, width / 2, 0);
        ListViewInsertColumn(kLayerList, 1, LoadResString(57533).c_str(), 0, width / 5, 1);
        ListViewInsertColumn(kLayerList, 2, LoadResString(57534).c_str(), 0, width * 3 / 10, 2);
        ListViewAddExStyle(kLayerList, kPropertyFullRowSelect);
    }
    // Without a layer manager the page gives up here, before the controls are filled.
    if (!FillList()) {
        return false;
    }
    EditLimitText(kNameEdit, kMaxNameLength);
    EditLimitText(kNumberEdit, 3);
    // The order matters: ReselectCurrent picks the current layer's name in the box filled here,
    // and UpdateControls then reads the list selection that ReselectCurrent made.
    FillCurrentLayerBox();
    ReselectCurrent();
    UpdateControls();
    return true;
}

bool LayersPropertyPage::FillList() {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return false;
    }
    SetItemRedraw(kLayerList, false);
    ListViewDeleteAll(kLayerList);
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        PcbLayer* layer = layers->LayerAtPosition(position);
        // Positions can be empty, so a row number cannot be worked out from a position; LayerOfRow
        // goes by name for that reason.
        if (layer == nullptr) {
            continue;
        }
        const std::string name = layer->GetNameString();
        ZASSERT(static_cast<int32_t>(name.size()) <= kMaxNameLength);
        int32_t row = -1;
        if (ListViewInsertItem(kLayerList, name.c_str(), &row, false) == 0) {
            continue;
        }
        char number[16];
        // At least two digits, so layer 7 is shown as "07".
        std::snprintf(number, sizeof number, "%02d", layer->GetNumber());
        ListViewSetItemText(kLayerList, row, kStatusColumn, StatusText(*layer).c_str());
        ListViewSetItemText(kLayerList, row, kNumberColumn, number);
    }
    SetItemRedraw(kLayerList, true);
    return true;
}

void LayersPropertyPage::FillCurrentLayerBox() {
    PcbLayerMgr* layers = Layers();
    ComboReset(kCurrentLayerBox);
    if (layers == nullptr) {
        return;
    }
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        if (PcbLayer* layer = layers->LayerAtPosition(position)) {
            ComboAddString(kCurrentLayerBox, layer->GetNameString().c_str(), nullptr);
        }
    }
}

// The name shown in the row is the key, so layer names have to be unique and the list must be
// refilled after a name changes, before rows are looked up again. A negative row gives null.
PcbLayer* LayersPropertyPage::LayerOfRow(int32_t row) const {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr || row < 0) {
        return nullptr;
    }
    PcbLayer* layer = layers->FindByName(ListViewGetItemText(kLayerList, row, 0));
    ZASSERT(layer != nullptr);
    return layer;
}

// Looks up the layer of one row after another until the number fits; -1 when no row shows that
// layer.
int32_t LayersPropertyPage::RowOfLayer(int32_t number) const {
    for (int32_t row = 0; row < ListViewGetCount(kLayerList); ++row) {
        const PcbLayer* layer = LayerOfRow(row);
        if (layer != nullptr && layer->GetNumber() == number) {
            return row;
        }
    }
    return -1;
}

std::vector<PcbLayer*> LayersPropertyPage::SelectedLayers() const {
    std::vector<PcbLayer*> selected;
    const int32_t count = ListViewGetSelCount(kLayerList);
    if (count <= 0) {
        return selected;
    }
    // The buffer must hold as many rows as the list reports selected, because the next call writes
    // straight into it.
    std::vector<int32_t> rows(static_cast<size_t>(count));
    ListViewGetSelItems(kLayerList, count, rows.data());
    for (int32_t row : rows) {
        if (PcbLayer* layer = LayerOfRow(row)) {
            selected.push_back(layer);
        }
    }
    return selected;
}

// Rebuilds the fields, radio buttons and button states from the list selection and the current
// layer. Properties are shown only where the selected layers agree. It has to run after each
// change of the selection, of a layer shown or of the current layer.
void LayersPropertyPage::UpdateControls() {
    PcbLayerMgr* layers = Layers();
    const std::vector<PcbLayer*> selected = SelectedLayers();
    const int32_t current = layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
    if (selected.size() == 1) {
        SetItemText(kNameEdit, selected[0]->GetNameString().c_str());
        SetItemInt(kNumberEdit, selected[0]->GetNumber(), false);
    } else {
        SetItemText(kNameEdit, "");
        SetItemText(kNumberEdit, "");
    }
    // Light grey stands for no selection or differing colours, and is replaced only when all
    // selected layers share one colour.
    shownColour_ = kLightGrey;
    if (!selected.empty() && TheDisplayMgr != nullptr) {
        const uint32_t first = TheDisplayMgr->GetLayerColor(selected[0]->GetNumber(), kColourItem);
        bool same = true;
        for (const PcbLayer* layer : selected) {
            same = same && TheDisplayMgr->GetLayerColor(layer->GetNumber(), kColourItem) == first;
        }
        if (same) {
            shownColour_ = first;
        }
    }
    // All are cleared first, so a mixed selection leaves its group without a mark instead of
    // keeping the previous one.
    for (uint32_t radio : {kSignalRadio, kPlaneRadio, kNonSignalRadio, kBiasAuto, kBiasHorizontal,
                           kBiasVertical}) {
        CheckButton(radio, false);
    }
    SetItemText(kPlaneNetLabel, "");
    // Starting from a non-empty selection keeps the reads of selected[0] below from touching an
    // empty vector.
    bool oneType = !selected.empty();
    bool allSignal = !selected.empty();
    for (const PcbLayer* layer : selected) {
        oneType = oneType && layer->GetType() == selected[0]->GetType();
        allSignal = allSignal && layer->IsSignal();
    }
    if (oneType) {
        const int32_t type = selected[0]->GetType();
        CheckButton(type == PcbLayer::kSignal  ? kSignalRadio
                    : type == PcbLayer::kPlane ? kPlaneRadio
                                               : kNonSignalRadio,
                    true);
        SetItemText(kPlaneNetLabel, PlaneNetText(selected).c_str());
    }
    bool oneBias = !selected.empty();
    for (const PcbLayer* layer : selected) {
        oneBias = oneBias && layer->GetBias() == selected[0]->GetBias();
    }
    if (oneBias) {
        const int32_t bias = selected[0]->GetBias();
        CheckButton(bias == 1 ? kBiasHorizontal : bias == 2 ? kBiasVertical : kBiasAuto, true);
    }
    // Bias can be chosen only if every selected layer is a signal layer. The shared bias is still
    // marked for other types, on disabled buttons.
    for (uint32_t radio : {kBiasAuto, kBiasHorizontal, kBiasVertical}) {
        EnableItem(radio, allSignal);
    }
    const size_t count = selected.size();
    // Delete is offered when every selected layer is numbered 12 or higher and none is the current
    // layer. With 12 and 15 selected and 15 current, the button is off.
    bool userOnly = count > 0;
    for (const PcbLayer* layer : selected) {
        userOnly = userOnly && layer->GetNumber() >= kFirstUserLayer && layer->GetNumber() != current;
    }
    EnableItem(kDelete, userOnly);
    // Several layers may include the current one, because DisableSelected passes over it; alone,
    // it cannot be disabled.
    EnableItem(kDisable, count > 1 || (count == 1 && selected[0]->GetNumber() != current));
    int32_t row = -1;
    if (count == 1) {
        row = RowOfLayer(selected[0]->GetNumber());
    }
    const int32_t rows = ListViewGetCount(kLayerList);
    // Copper here means any type but non-signal, so planes count as well as signal layers.
    const auto isCopper = [this](int32_t r) {
        const PcbLayer* layer = LayerOfRow(r);
        return layer != nullptr && layer->GetType() != PcbLayer::kNonSignal;
    };
    const auto numberAt = [this](int32_t r) {
        const PcbLayer* layer = LayerOfRow(r);
        return layer != nullptr ? layer->GetNumber() : -1;
    };
    // For several layers both buttons are on without looking at their neighbours; the checks below
    // are for a single one.
    bool up = count > 1;
    bool down = count > 1;
    if (count == 1 && row >= 0) {
        const int32_t number = selected[0]->GetNumber();
        const bool copper = isCopper(row);
        // The top layer must stay above all other copper and the bottom layer below it. In the
        // order top, inner signal, bottom, the inner layer can go neither way: row - 1 is the top
        // and row + 1 is the bottom. A non-signal layer may pass either of them, and they may pass
        // it.
        up = row > 0 && !(copper && numberAt(row - 1) == PcbLayerMgr::kTop) &&
             !(number == PcbLayerMgr::kBottom && isCopper(row - 1));
        down = row < rows - 1 && !(copper && numberAt(row + 1) == PcbLayerMgr::kBottom) &&
               !(number == PcbLayerMgr::kTop && isCopper(row + 1));
    }
    EnableItem(kMoveUp, up);
    EnableItem(kMoveDown, down);
}

// Asks first whether the active tool allows the layer, so a refused layer is not enabled as a side
// effect. A null layer counts as refused.
bool LayersPropertyPage::MakeCurrent(PcbLayer* layer) {
    PcbLayerMgr* layers = Layers();
    if (layer == nullptr || layers == nullptr ||
        !layers->IsLayerAllowedForTool(layer->GetNumber())) {
        return false;
    }
    // Enabled before it becomes current, which keeps the rule that ReselectCurrent asserts.
    layer->SetEnabled(true);
    return layers->SetCurrentLayer(layer->GetNumber());
}

// Makes the current layer the only selected row and shows it in the box and the plane net label.
// It expects both the list and the box to be filled.
void LayersPropertyPage::ReselectCurrent() {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return;
    }
    ListViewSelectRange(kLayerList, false, 0, ListViewGetCount(kLayerList) - 1);
    const int32_t current = layers->GetCurrentLayerNumber();
    const int32_t row = RowOfLayer(current);
    if (row >= 0) {
        ListViewSelectItem(kLayerList, true, row);
    }
    if (PcbLayer* layer = layers->GetPcbLayer(current)) {
        ZASSERT(layer->IsEnabled());
        ComboSelectExact(kCurrentLayerBox, -1, layer->GetNameString().c_str(), nullptr);
        SetItemText(kPlaneNetLabel, PlaneNetText({layer}).c_str());
    } else {
        SetItemText(kPlaneNetLabel, "");
    }
}

// A negative row changes the layer alone and leaves the list text as it is.
void LayersPropertyPage::SetEnabled(PcbLayer& layer, bool enabled, int32_t row) {
    layer.SetEnabled(enabled);
    if (row >= 0) {
        ListViewSetItemText(kLayerList, row, kStatusColumn, StatusText(layer).c_str());
    }
}

void LayersPropertyPage::DisableSelected() {
    PcbLayerMgr* layers = Layers();
    const std::vector<PcbLayer*> selected = SelectedLayers();
    const int32_t current = layers != nullptr ? layers->GetCurrentLayerNumber() : 0;
    // The current layer on its own is refused with a message; among several it is silently passed
    // over below, and the others are disabled.
    if (selected.size() == 1 && selected[0]->GetNumber() == current) {
        ErrorBox(kButtonsOk, kMsgCurrentLayerStays, ItemHost());
        FocusItem(kLayerList);
        return;
    }
    for (PcbLayer* layer : selected) {
        if (layer->GetNumber() != current) {
            SetEnabled(*layer, false, RowOfLayer(layer->GetNumber()));
        }
    }
    UpdateControls();
}

void LayersPropertyPage::SetAllEnabled(bool enabled) {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return;
    }
    const int32_t current = layers->GetCurrentLayerNumber();
    // Goes by layer number, from 0 to kMaxLayers - 1, not by position, so numbers without a layer
    // come back null and are skipped.
    for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
        PcbLayer* layer = layers->GetPcbLayer(number);
        // Enabling takes in every layer, disabling all but the current one.
        if (layer != nullptr && (enabled || number != current)) {
            layer->SetEnabled(enabled);
        }
    }
    RefillKeepingSelection();
}

// Rebuilds the list and puts the selection back by row number. That holds only while the refill
// gives the same layers in the same order, as after a change of enabled state or current layer.
// The current layer's row joins the selection: with rows 2 and 4 selected and the current layer in
// row 0, rows 0, 2 and 4 end up selected.
void LayersPropertyPage::RefillKeepingSelection() {
    const int32_t count = ListViewGetSelCount(kLayerList);
    // The rows are saved before FillList, which empties the list and the selection with it.
    std::vector<int32_t> rows(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) {
        ListViewGetSelItems(kLayerList, count, rows.data());
    }
    FillList();
    ReselectCurrent();
    for (int32_t row : rows) {
        ListViewSelectItem(kLayerList, true, row);
    }
    UpdateControls();
}

void LayersPropertyPage::MarkModified() {
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->SetModified();
        design->FlushObservers();
    }
}

bool LayersPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 1:
        case 2:
            return true;
        case kCurrentLayerBox: {
            // Other notifications of the box are passed on as not handled.
            if (code != plat::kNotifyComboSelChange) {
                return false;
            }
            const std::string name = ComboGetCurSelText(kCurrentLayerBox);
            PcbLayer* chosen = nullptr;
            for (int32_t row = 0; row < ListViewGetCount(kLayerList) && chosen == nullptr; ++row) {
                if (ListViewGetItemText(kLayerList, row, 0) == name) {
                    chosen = LayerOfRow(row);
                }
            }
            // A name that matches no row leaves chosen null, which MakeCurrent refuses, so it
            // leads to the same message as a layer the tool does not allow.
            if (!MakeCurrent(chosen)) {
                ErrorBox(kButtonsOk, kMsgToolRefusesLayer, ItemHost());
            }
            // Needed after a refusal too: ReselectCurrent sets the box back to the layer that is
            // still current.
            RefillKeepingSelection();
            return true;
        }
        case kLayerList:
            if (code == plat::kNotifyListViewItemChanged) {
                UpdateControls();
                return true;
            }
            if (code == plat::kNotifyListViewItemActivate) {
                UpdateControls();
                const std::vector<PcbLayer*> selected = SelectedLayers();
                // With several rows selected the first one becomes current. Success closes the
                // sheet with result 1; a refusal shows the message and leaves it open.
                if (!selected.empty() && MakeCurrent(selected[0])) {
                    if (MorvelPropertySheet* sheet = GetSheet()) {
                        sheet->EndModal(1);
                    }
                } else {
                    ErrorBox(kButtonsOk, kMsgToolRefusesLayer, ItemHost());
                }
                return true;
            }
            return false;
        case 0:
        case 2344:
        case 2350:
            return true;
        case kDisable:
            // The board selection is dropped before layers go off, and the observers hear of it
            // once the layers have changed. Disabling all follows the same order.
            ClearBoardSelection();
            DisableSelected();
            NotifySelectionChanged();
            MarkModified();
            return true;
        case kDisableAll:
            ClearBoardSelection();
            SetAllEnabled(false);
            NotifySelectionChanged();
            MarkModified();
            return true;
        case kEnable:
            // Enabling leaves the board selection alone, so nothing is cleared or announced here.
            // The current layer needs no exception, as it is enabled anyway.
            for (PcbLayer* layer : SelectedLayers()) {
                SetEnabled(*layer, true, RowOfLayer(layer->GetNumber()));
            }
            UpdateControls();
            MarkModified();
            return true;
        case kEnableAll:
            // Refills the list and updates the controls itself, so only the design is left to
            // mark.
            SetAllEnabled(true);
            MarkModified();
            return true;
        default:
            return false;
    }
}
