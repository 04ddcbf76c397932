// The board status line's layer controls.
#include "Pcb/frame/PcbStatusLine.h"

#include <vector>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Control.h"

namespace {

// Keeps the layer list and the colour swatch in step with the board's current layer and turns the
// user's actions on them into messages for the main frame. The list is matched by layer name, so a
// choice travels to the frame as the name and not as a row, while the swatch goes by the layer
// number. The update methods return early when the shown value already matches, and a list that
// lacks the current name is filled again.
constexpr uint32_t kMacroNextLayer = 7037;
constexpr uint32_t kMacroPreviousLayer = 7038;
constexpr int32_t kSwatchItem = 2;

std::string CurrentLayerName() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* current = layers != nullptr ? layers->GetCurrentPcbLayer() : nullptr;
    return current != nullptr ? current->GetNameString() : std::string();
}

}  // namespace

void PcbStatusLine::FillLayerList(plat::ComboBox* box) {
    if (box == nullptr) {
        return;
    }
    box->ResetContent();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    const std::string current = CurrentLayerName();
    int32_t selected = -1;
    for (int32_t number = 1; number < PcbLayerMgr::kMaxLayers; ++number) {
        PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr || !layer->IsEnabled()) {
            continue;
        }
        // The row comes from AddString because disabled layers are skipped and rows differ from
        // layer numbers: with layers 1 and 3 enabled, two rows stand for the numbers 1 and 3.
        const int32_t row = box->AddString(layer->GetNameString());
        if (selected < 0 && layer->GetNameString() == current) {
            selected = row;
        }
    }
    if (box->Count() > 0) {
        box->SetCurSel(selected >= 0 ? selected : 0);
    }
}

void PcbStatusLine::OnLayerBoxFocus(plat::ComboBox* box) {
    FillLayerList(box);
}

void PcbStatusLine::OnLayerBoxSelect(int32_t index, const std::string& text) {
    if (plat::Window* frame = MainWindow()) {
        // The bytes carry no closing zero, so the length of the name is the size of the block.
        auto bytes = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
        plat::TheMessageQueue().Send(frame->Id(), kMsgChooseLayer, 0, 0, std::move(bytes));
    }
    FocusView();
}

void PcbStatusLine::OnLayerSwatchClick() {
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgLayersDialog);
    }
    FocusView();
}

void PcbStatusLine::OnLayerSpinUp() {
    PostStep(kMsgStepLayer, 1, kMacroPreviousLayer);
}

void PcbStatusLine::OnLayerSpinDown() {
    PostStep(kMsgStepLayer, 0, kMacroNextLayer);
}

void PcbStatusLine::UpdateLayerBox(plat::ComboBox* box) {
    if (box == nullptr) {
        return;
    }
    const std::string current = CurrentLayerName();
    // With no current layer the name is empty, which equals the text of an empty box, so nothing
    // is filled again.
    if (box->Text() == current) {
        return;
    }
    // The name can be missing when its layer was enabled or renamed after the last fill.
    const int32_t row = box->FindStringExact(-1, current);
    if (row >= 0) {
        box->SetCurSel(row);
    } else {
        FillLayerList(box);
    }
}

void PcbStatusLine::UpdateLayerSwatch(plat::Control* square) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (square == nullptr || layers == nullptr || TheDisplayMgr == nullptr) {
        return;
    }
    const uint32_t colour =
        TheDisplayMgr->GetLayerColor(layers->GetCurrentLayerNumber(), kSwatchItem);
    if (colour == swatchColour_) {
        return;
    }
    swatchColour_ = colour;
    ++swatchPaints_;
    PaintLamp(kLayerSwatchId, colour);
}
