// The board viewer's steps of a text design import.
#include "Pcb/ascii/AsciiImport.h"

#include "Pcb/ascii/TextBoardBuilder.h"
#include "Pcb/ascii/TextDimensionBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "etc/ascii/TextImportState.h"

namespace {

// Every layer's type reaches the per-layer entries of every pad and via style.
void LinkStylesToLayers(PcbDesign& design) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (int32_t number = 0; number < LayerMgr::kMaxLayers; ++number) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr) {
            continue;
        }
        for (StyleMgr* styles : {&design.GetPadStyles(), &design.GetViaStyles()}) {
            for (int32_t i = 0; i < styles->GetCount(); ++i) {
                auto* style =
                    dynamic_cast<PadViaStyle*>(styles->GetByIndex(static_cast<uint16_t>(i)));
                if (style != nullptr) {
                    style->SetEntryClass(number, layer->GetType());
                }
            }
        }
    }
}

}  // namespace

void PcbTextImportHooks::FinishTextImport() {
    if (CurrentPcbDesign() == nullptr) {
        return;
    }
    TextImportState& state = TheTextImport();
    PercentCancelDlg* progress = state.progress.get();
    if (progress != nullptr) {
        progress->SetPosition(progress->GetTotal());
        progress->IsCancelled();
        progress->SetStatusTextId(kTextRebuildingNets);
    }
    // The nodes the nets named become the pads of the placed patterns and the free pads.
    if (state.boardRead) {
        ResolveTextNodes();
    }
    if (progress != nullptr) {
        progress->IsCancelled();
        progress->SetStatusTextId(kTextLinkingStyles);
        progress->IsCancelled();
    }
    if (PcbDesign* design = CurrentPcbDesign()) {
        LinkStylesToLayers(*design);
    }
    // The measured objects are on the board now: their dimensions get them back.
    if (state.boardRead) {
        ResolveTextDimensionLinks();
    }
}

PcbTextImportHooks& ThePcbTextImportHooks() {
    static PcbTextImportHooks hooks;
    return hooks;
}
