// The design view properties dialog, filled and locked for viewing.
#include "Pcb/docobjects/PlaceDesignViewDlg.h"

#include "Pcb/docobjects/DesignView.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/DocDialogRules.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {
// Shows one design view in a dialog whose only outcome is closing it. The view is the caller's or,
// when none is given, an empty one that lives as long as the dialog. On opening, the layer list is
// filled before the view's layers are selected, because that selection searches the list by name.
// With several views selected, the region and layer selection stay unset and their controls are
// disabled.
constexpr uint32_t kPropertiesTitle = 12506;
constexpr uint32_t kRegionControls[] = {3459, 3460, 3461, 3462};
}  // namespace

PlaceDesignViewDlg::PlaceDesignViewDlg(DesignView* view, int32_t mode, bool several,
                                       plat::Window* parent)
    : ADialog(kTemplateId, parent), multiSelection(several), view_(view), mode_(mode) {
    if (view_ == nullptr) {
        own_ = std::make_unique<DesignView>();
        view_ = own_.get();
    }
}

PlaceDesignViewDlg::~PlaceDesignViewDlg() = default;

void PlaceDesignViewDlg::FillLayers() {
    LayerMgr* layers = CurrentDesign != nullptr ? CurrentDesign->layerMgr : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The highest layer number is found first so the rows can be added in ascending number order;
    // numbers without a layer get no row.
    int32_t highest = 0;
    for (Layer* layer : layers->GetLayers()) {
        if (layer != nullptr) {
            highest = std::max(highest, layer->GetNumber());
        }
    }
    SetItemRedraw(kLayers, false);
    for (int32_t n = 1; n <= highest; ++n) {
        if (layers->GetLayer(n) != nullptr) {
            ListAddString(kLayers, layers->GetLayerName(n).c_str(), nullptr);
        }
    }
    SetItemRedraw(kLayers, true);
    BoardDocHooks& board = GetBoardDocHooks();
    SetItemRedraw(kLayerSets, false);
    for (int32_t set = 0; set < board.GetLayerSetCount(); ++set) {
        // Only the first 20 characters of a layer set's name are shown.
        ComboAddString(kLayerSets, board.GetLayerSetName(set).substr(0, 20).c_str(), nullptr);
    }
    SetItemRedraw(kLayerSets, true);
}

void PlaceDesignViewDlg::ShowRegion() {
    LayerMgr* layers = CurrentDesign != nullptr ? CurrentDesign->layerMgr : nullptr;
    for (int32_t n = 1; n < view_->layerSet.GetBitCount(); ++n) {
        if (!view_->HasLayerBit(n)) {
            continue;
        }
        int32_t index = -1;
        // Absent layer numbers have no row, so a layer's number does not give its row: with layers
        // 1, 2 and 5, layer 5 is the third one added. The row is therefore found by name, and a
        // set bit without a layer or row is asserted and skipped.
        if (layers == nullptr || layers->GetLayer(n) == nullptr ||
            !ListFindExact(kLayers, -1, layers->GetLayerName(n).c_str(), &index)) {
            ZASSERT_FAILED();
            continue;
        }
        ListSetSel(kLayers, true, index);
    }
    const int32_t corners[] = {view_->region.left, view_->region.bottom, view_->region.right,
                               view_->region.top};
    int32_t values[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        SetItemText(kRegionControls[i], UnitsToCString(corners[i], kUnitDisplay, true).c_str());
        SetEditModified(kRegionControls[i], false);
        // Each corner is read back from the text just shown, so the region takes on the precision
        // of the display units. Text that cannot be read keeps the original corner. The result is
        // stored in view_ itself, which may be the caller's object.
        if (!ReadDialogLength(GetItemText(kRegionControls[i]), &values[i])) {
            values[i] = corners[i];
        }
    }
    view_->region = AppRect(AppRect::kCorners, values[0], values[1], values[2], values[3]);
}

bool PlaceDesignViewDlg::OnInitControls() {
    TitleTipListBox::Attach(*this, kLayers);
    FillDocStyleCombo(*this, kTextStyle, view_->textStyleIndex, false);
    FillLayers();
    if (mode_ == kModeProperties) {
        SetTitle(LoadResString(kPropertiesTitle).c_str());
        EnableItem(kPickRegion, false);
    }
    ShowUnlessMixed(*this, kTitle, view_->GetTitle());
    ShowUnlessMixed(*this, kCaption, view_->GetCaption());
    SetItemText(kScale, ScaleFieldText(view_->scale).c_str());
    if (multiSelection) {
        for (uint32_t id = 3464; id <= 3468; ++id) {
            EnableItem(id, false);
        }
        for (uint32_t id = 3459; id <= 3463; ++id) {
            EnableItem(id, false);
        }
    } else {
        ShowRegion();
    }
    // 255 marks a mirror setting that differs between the views and gives the third, undecided
    // check state.
    SetButtonState(kMirror, view_->mirror == 255 ? 2 : (view_->mirror != 0 ? 1 : 0));
    EditLimitText(kTitle, 256);
    EditLimitText(kCaption, 256);
    for (const uint32_t id : {3465u, 3466u, 3467u, kStyleButton, kPickRegion}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    ShowItem(kLayerSets, false);
    ShowOnlyClose(*this, plat::kIdOk, plat::kIdCancel);
    EnableItem(kMirror, false);
    EnableItem(kTextStyle, false);
    // Read-only instead of disabled, so the text of these fields can still be selected and copied
    // when they are enabled.
    for (const uint32_t id : {kTitle, kCaption, kScale, 3459u, 3460u, 3461u, 3462u}) {
        EditSetReadOnly(id, true);
    }
    return true;
}

bool PlaceDesignViewDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    return false;
}
