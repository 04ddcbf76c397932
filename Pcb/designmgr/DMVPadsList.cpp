// The shared part of the lists of pads.
#include "Pcb/designmgr/DMVPadsList.h"

#include <memory>

#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

// Keeps a pad list in step with the keys chosen in its master list, turns row keys back into pads,
// and gives the selected pads a common style. The two message ids serve that last job: one
// question for pads that share a style, one for pads that differ.
constexpr uint32_t kConfirmStyleMessage = 12366;
constexpr uint32_t kConfirmMixedStylesMessage = 12367;

}  // namespace

void DMVPadsList::ShowRowsFor(const std::vector<std::string>& keys, bool force) {
    if (!SameKeys(keys, masterKeys) || force) {
        // Stored before the reload, so that rows loaded by Refresh belong to the new choice.
        masterKeys = keys;
        Refresh();
    }
    DMVListControl::ShowRowsFor(keys, force);
}

PadVia* DMVPadsList::FindPadByKey(const std::string& key) {
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    // Without a design the lookup gets a null net manager.
    return ::FindPadByKey(design != nullptr ? design->netMgr : nullptr, key);
}

std::vector<PadVia*> DMVPadsList::GetSelectedPads() {
    std::vector<PadVia*> pads;
    for (const std::string& key : GetSelectedKeys()) {
        if (PadVia* pad = FindPadByKey(key)) {
            pads.push_back(pad);
        } else {
            ZASSERT_FAILED();
        }
    }
    return pads;
}

void DMVPadsList::ChangePadStyle() {
    PcbDesign* board = GetPcbDesign();
    auto* nets = board != nullptr ? dynamic_cast<PcbNetMgr*>(board->netMgr) : nullptr;
    if (nets == nullptr || board->GetObserverMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<PadVia*> pads;
    bool mixed = false;
    for (const std::string& key : GetSelectedKeys()) {
        PadVia* pad = FindPadByKey(key);
        if (pad == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Comparing with the previous pad alone is enough, because the flag stays set once raised:
        // styles 2, 2, 5, 5 raise it at the third pad.
        mixed = mixed || (!pads.empty() && pad->GetStyleIndex() != pads.back()->GetStyleIndex());
        pads.push_back(pad);
    }
    if (pads.empty()) {
        return;
    }
    // The sheet edits a merged copy of the pads; the pads change only below.
    MorvelSList selection;
    for (PadVia* pad : pads) {
        selection.Append(pad);
    }
    std::unique_ptr<PadVia> edited(pads.front()->EditPadProperties(&selection, true, this));
    // Empties the list before the cancel test below, so both outcomes leave it without pads.
    while (selection.PopFirst() != nullptr) {
    }
    if (edited == nullptr) {
        return;
    }
    const uint16_t style = edited->GetStyleIndex();
    edited.reset();
    // One bit more than there are styles, so an index equal to the count still fits: 4 styles give
    // bits 0 to 4.
    BitArray changed(board->GetPadStyles().GetCount() + 1);
    if (!changed.Allocate() || style == PadVia::kNoStyle) {
        return;
    }
    if (WarningBox(kButtonsOkCancel, mixed ? kConfirmMixedStylesMessage : kConfirmStyleMessage,
                   TheMainFrame) == kAnswerCancel) {
        return;
    }
    if (style < changed.GetBitCount()) {
        changed.Set(style);
    }
    for (PadVia* pad : pads) {
        // The old index must be marked before SetStyleIndex overwrites it. Pads of styles 2 and 3
        // moved to style 5 leave bits 2, 3 and 5 set. Pads that already have the new style are
        // neither written nor announced.
        if (pad->GetStyleIndex() < changed.GetBitCount()) {
            changed.Set(pad->GetStyleIndex());
        }
        if (pad->GetStyleIndex() != style) {
            pad->SetStyleIndex(style);
            pad->NotifyPropertyChange();
        }
    }
    nets->ApplyPadViaStyleChange(changed, true);
    board->GetObserverMgr()->Flush();
}
