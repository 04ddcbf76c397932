// The full pad and via style dialog: the layer list, the entry list and the entry shown.
#define ZASSERT_SOURCE "Pcb/PadStyle"
#include "Pcb/dialogs/PadViaStyleComplexDlg.h"

#include <cstring>

#include "Pcb/dialogs/PadViaStyleSimpleDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Shows one pad or via style entry by entry, working throughout on the private copy in copy_.
// OnInitControls makes the copy, FillLists fills the controls from it, and ShowEntry shows the
// entry at the caret of the entry list, first from FillLists and later on each selection change.
// copy_ has to exist before FillLists runs and before the title is chosen. A copy that fails, or
// an entry whose name can't be read, ends the dialog with kOpenFailed.
constexpr uint32_t kLayerHeads[] = {2739, 2736, 2737, 2738};
// Width label first, height label second: ShowEntry picks them by index 0 and 1, here and in the
// thermal pair.
constexpr uint32_t kPlainSizeLabels[] = {2541, 2542};
constexpr uint32_t kThermalSizeLabels[] = {2543, 2544};

}  // namespace

// Keeps just the pointer. The copying waits for OnInitControls, so the style has to live at least
// until then.
PadViaStyleComplexDlg::PadViaStyleComplexDlg(uint32_t templateId, PadViaStyle* style,
                                             plat::Window* parent)
    : ADialog(templateId, parent), style_(style) {
    ZASSERT(parent != nullptr);
    ZASSERT(style != nullptr &&
            (style->GetKind() == ObjKind::kPadStyle || style->GetKind() == ObjKind::kViaStyle));
}

// Defined here because the header merely declares PadViaStyle, and unique_ptr needs the complete
// type to delete it.
PadViaStyleComplexDlg::~PadViaStyleComplexDlg() = default;

bool PadViaStyleComplexDlg::OnInitControls() {
    if (style_ != nullptr) {
        copy_ = std::make_unique<PadViaStyle>(style_->GetKind(), style_->GetIndex());
        // A failed copy drops to null, so that the test below handles it together with a failed
        // FillLists.
        if (!style_->CopyTo(*copy_)) {
            copy_.reset();
        }
    }
    TitleTipListBox::Attach(*this, kEntries);
    TitleTipComboBox::Attach(*this, kLayer);
    if (copy_ == nullptr || !FillLists()) {
        copy_.reset();
        EndModal(kOpenFailed);
        return false;
    }
    ShowCloseButtonOnly();
    EnableItem(kLayerLabel, true);
    // The layer combo isn't a choice: ShowEntry sets it to follow the selected entry.
    EnableItem(kLayer, false);
    for (const uint32_t id : {kWidth, kHeight, kSpokes, kHole, kOffsetX, kOffsetY, kLocalSwell}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kWidthLabel, kHeightLabel, kSpokesLabel, kHoleLabel, kOffsetXLabel,
                              kOffsetYLabel, kLocalSwellLabel, kShapeLabel}) {
        EnableItem(id, true);
    }
    for (const uint32_t id : {kShape, kNoPourConnect, kPlated, kGlobalSwell}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kAddButton, kChangeButton, kRemoveButton}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    SetTitle(LoadResString(copy_->IsPadStyle() ? PadStyleDialogParts::kPadTitle
                                               : PadStyleDialogParts::kViaTitle)
                 .c_str());
    return true;
}

// Returns false when an entry name can't be read. A style without entries still succeeds, but
// returns before the fields below the entry list are filled.
bool PadViaStyleComplexDlg::FillLists() {
    const PadViaStyle& s = *copy_;
    ComboReset(kLayer);
    for (const uint32_t id : kLayerHeads) {
        const std::string text = LoadResString(id);
        if (text.empty()) {
            // An empty text is reported yet still added, so the heads keep their rows.
            ZASSERT_FAILED();
        }
        ComboAddString(kLayer, text.c_str(), nullptr);
    }
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        // Stack positions start at 1 and the highest counts too: a maximum of 4 visits 1, 2, 3 and
        // 4.
        for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
            const PcbLayer* layer = layers->LayerAtPosition(position);
            if (layer == nullptr) {
                // A gap in the stack order: nothing to name there.
                ZASSERT_FAILED();
                continue;
            }
            ComboAddString(kLayer, layer->GetNameString().c_str(), nullptr);
        }
    }
    ListReset(kEntries);
    for (int32_t i = 0; i < s.GetEntryCount(); ++i) {
        char name[48];
        if (!s.GetEntryName(i, name, sizeof name)) {
            return false;
        }
        ListAddString(kEntries, name, nullptr);
        // ShowEntry finds the layer by its exact name, so names with this prefix need a row of
        // their own in the combo. Six characters are compared: "(Layer 9)" would match, "Layer 9"
        // would not.
        if (std::strncmp(name, "(Layer", 6) == 0) {
            ComboAddString(kLayer, name, nullptr);
        }
    }
    if (ListGetCount(kEntries) == 0) {
        return true;
    }
    ListSetCurSel(kEntries, 0);
    SetItemText(kName, s.GetNameString().c_str());
    SetItemText(kHole, DialogLengthText(s.GetHoleDiameter(), true).c_str());
    SetItemText(kOffsetX, DialogLengthText(s.GetHoleOffsetX(), true).c_str());
    SetItemText(kOffsetY, DialogLengthText(s.GetHoleOffsetY(), true).c_str());
    CheckButton(kGlobalSwell, s.UsesGlobalSwell());
    EnableItem(kLocalSwellLabel, !s.UsesGlobalSwell());
    EnableItem(kLocalSwell, !s.UsesGlobalSwell());
    SetItemText(kLocalSwell, DialogLengthText(s.GetLocalSwell(), true).c_str());
    // Plating needs a hole: a style marked plated with a hole diameter of 0 shows unchecked.
    CheckButton(kPlated, s.IsPlated() && s.GetHoleDiameter() > 0);
    ComboReset(kShape);
    // The bound is exclusive, so a via gets the shape codes below kTarget and a pad all codes
    // below kCount. Adding them from 0 upwards makes the row number the shape code, which
    // ShowEntry relies on.
    const int32_t shapes = s.IsPadStyle() ? PadShape::kCount : PadShape::kTarget;
    for (int32_t code = 0; code < shapes; ++code) {
        ComboAddString(
            kShape,
            LoadResString(PadStyleDialogParts::kFirstShapeName + static_cast<uint32_t>(code))
                .c_str(),
            nullptr);
    }
    // Comes last because it needs the selection, the layer rows and the shape rows set up above.
    ShowEntry();
    return true;
}

// Reads the caret row as the entry index, so the list rows must stay in entry order. Without a
// copy or an entry, the controls keep what they showed before.
void PadViaStyleComplexDlg::ShowEntry() {
    const int32_t index = ListGetCaretIndex(kEntries);
    const LayerShape* entry = copy_ != nullptr ? copy_->GetEntry(index) : nullptr;
    if (entry == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char name[48];
    if (copy_->GetEntryName(index, name, sizeof name)) {
        ComboSelectExact(kLayer, -1, name, nullptr);
    }
    ComboSetCurSel(kShape, entry->shape);
    SetItemText(kWidth, DialogLengthText(entry->width, true).c_str());
    SetItemText(kHeight, DialogLengthText(entry->height, true).c_str());
    SetItemText(kSpokes, DialogLengthText(entry->spokeWidth, true).c_str());
    // The two size fields change meaning with the shape, so their labels change too. Polygon,
    // direct and no-connect entries leave the labels as they were.
    if (PadShape::IsThermal(entry->shape)) {
        SetItemTextById(kWidthLabel, kThermalSizeLabels[0]);
        SetItemTextById(kHeightLabel, kThermalSizeLabels[1]);
    } else if (entry->shape > PadShape::kMountingHole || entry->shape < 0) {
        ZASSERT_FAILED();
    } else if (entry->shape != PadShape::kPolygon && entry->shape != PadShape::kDirect &&
               entry->shape != PadShape::kNoConnect) {
        SetItemTextById(kWidthLabel, kPlainSizeLabels[0]);
        SetItemTextById(kHeightLabel, kPlainSizeLabels[1]);
    }
    CheckButton(kNoPourConnect, entry->noCopperPourConnect != 0);
}

// OK and Cancel do the same, since nothing is stored back. The result 0 differs from kOpenFailed,
// so a caller can tell a closed dialog from one that didn't open.
bool PadViaStyleComplexDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    if (id == kEntries && code == plat::kNotifyListSelChange) {
        ShowEntry();
        return true;
    }
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        copy_.reset();
        EndModal(0);
    }
    return true;
}
