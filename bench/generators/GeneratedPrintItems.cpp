// The generated board's print items.
#include "bench/generators/GeneratedPrintItems.h"

#include <initializer_list>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"

namespace boardgen {

namespace {

// Gives a board's print manager three fixed print items, built from a table of plans that hold a
// name, a selection mark, layers and option flags. Each item is filled in completely before the
// manager gets it. The first refusal ends the work, and items added before it stay with the
// manager.
struct ItemPlan {
    const char* name;
    bool marked;
    std::initializer_list<int32_t> layers;
    std::initializer_list<int32_t> options;
};

}  // namespace

bool AddPrintItems(PcbDesign& design, std::string* error) {
    PcbPrintMgr* mgr = design.GetPrintMgr();
    // The initializer lists only refer to arrays that live as long as this local table, so a
    // copied plan must not outlive it.
    const ItemPlan plans[] = {
        {"Top",
         true,
         {PcbLayerMgr::kTop, PcbLayerMgr::kTopSilk, PcbLayerMgr::kBoard},
         {PrintItem::kPads, PrintItem::kVias, PrintItem::kHoles, PrintItem::kRefDes}},
        {"Bottom",
         true,
         {PcbLayerMgr::kBottom, PcbLayerMgr::kBottomSilk, PcbLayerMgr::kBoard},
         {PrintItem::kPads, PrintItem::kVias, PrintItem::kHoles, PrintItem::kMirror}},
        {"Assembly",
         false,
         {PcbLayerMgr::kTopAssy, PcbLayerMgr::kBoard},
         {PrintItem::kPads, PrintItem::kRefDes, PrintItem::kTitleSheets}},
    };
    for (const ItemPlan& plan : plans) {
        auto item = std::make_unique<PrintItem>();
        // A board without a print manager fails here on the first plan, before the pointer is used
        // below. The flags are allocated ahead of the layer and option calls.
        if (mgr == nullptr || !item->AllocateFlags() || !item->SetName(plan.name)) {
            *error = "the board refused its print items";
            return false;
        }
        for (int32_t layer : plan.layers) {
            item->SetLayer(layer, true);
        }
        item->SetFlag(PrintItem::kSelected, plan.marked);
        for (int32_t option : plan.options) {
            item->SetFlag(option, true);
        }
        item->fitToPage = 1;
        // The free index is asked for again for each item, after the one before it has been added.
        item->SetIndex(static_cast<int16_t>(mgr->FindFreeIndex()));
        if (!mgr->Add(item.get())) {
            *error = "the board refused its print items";
            return false;
        }
        // Once the manager has accepted the item it owns it. On a refusal the unique_ptr still
        // holds the item and deletes it.
        item.release();
    }
    return true;
}

}  // namespace boardgen
