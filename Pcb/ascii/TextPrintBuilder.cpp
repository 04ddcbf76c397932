// The print queue entries of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiPrint"
#include "Pcb/ascii/TextPrintBuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/ascii/TextOutputItemBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

// What the block being read has gathered; one block is read at a time.
struct PendingPrint {
    // Numbers gather here between the list's opener and the entry that uses them; AddTextPrintItem
    // empties the list, so one entry's order cannot reach the next.
    std::vector<int32_t> orderedLayers;
    std::vector<std::unique_ptr<PrintItem>> items;
};

// Every function here works on this one object, built on the first call and kept for the life of
// the program, so leftovers stay until something resets them.
PendingPrint& PendingPrintSettings() {
    static PendingPrint pending;
    return pending;
}

}  // namespace

// Must come before the block's entries: it drops items and layers left by a block that never
// reached SetTextPrintSettings, and the staged options with them.
void BeginTextPrintSettings() {
    PendingPrintSettings() = PendingPrint();
    ClearTextOutputOptions();
}

void BeginTextOrderedLayers() {
    PendingPrintSettings().orderedLayers.clear();
}

void AddTextOrderedLayer(int32_t number) {
    try {
        PendingPrintSettings().orderedLayers.push_back(number);
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
    }
}

bool AddTextPrintItem(std::string* name, BitArray* layers, int32_t hasOrderedLayers,
                      int32_t rotated, int32_t draft, int32_t thinStroke, double scale,
                      int32_t hasOptions, int32_t cutouts, int32_t gluePoints, int32_t pickPoints,
                      int32_t fitToPage, int32_t entireDesign, AppPoly* region) {
    // Owned before the first return, so every failure path below frees the arguments.
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<BitArray> ownedLayers(layers);
    const std::unique_ptr<AppPoly> ownedRegion(region);
    PendingPrint& pending = PendingPrintSettings();
    auto item = std::make_unique<PrintItem>();
    if (!item->AllocateFlags()) {
        ReportTextOutOfMemory();
        return false;
    }
    // An entry without options clears the staged ones instead of leaving them for a later entry to
    // pick up.
    if (hasOptions != 0) {
        ApplyTextOutputOptions(*item);
    } else {
        ClearTextOutputOptions();
    }
    const std::string itemName = ownedName != nullptr ? *ownedName : std::string();
    if (!item->SetName(itemName.c_str())) {
        ReportTextOutOfMemory();
        return false;
    }
    // The ordered list wins over the layer set even when it is empty; with neither, the item keeps
    // the layers it was constructed with.
    if (hasOrderedLayers != 0) {
        item->SetLayerList(pending.orderedLayers);
    } else if (ownedLayers != nullptr) {
        item->SetLayersFromBits(*ownedLayers);
    }
    pending.orderedLayers.clear();
    item->rotate = static_cast<uint8_t>(rotated != 0);
    item->outlineDisplay = static_cast<uint8_t>(draft != 0);
    // The special thin stroke value means "same as draft": with it, draft 1 gives 1 and draft 0
    // gives 0. Otherwise thinStroke alone decides, and draft is ignored.
    item->textDisplay =
        static_cast<uint8_t>((thinStroke == kTextThinStrokeOfDraft ? draft : thinStroke) != 0);
    // Printing divides by the scale: a file's scale is held to the range the print items read.
    item->scale = std::clamp(scale, PrintItem::kMinScale, PrintItem::kMaxScale);
    item->printCutouts = static_cast<uint8_t>(cutouts != 0);
    item->printGluePoints = static_cast<uint8_t>(gluePoints != 0);
    item->printPickPoints = static_cast<uint8_t>(pickPoints != 0);
    item->fitToPage = static_cast<uint8_t>(fitToPage != 0);
    item->wholeExtents = static_cast<uint8_t>(entireDesign != 0);
    // The two points are opposite corners; a missing region or another point count leaves the
    // item's region as constructed.
    if (ownedRegion != nullptr && ownedRegion->GetCount() == 2) {
        const AppPoint& first = (*ownedRegion)[0];
        const AppPoint& second = (*ownedRegion)[1];
        item->region = AppRect(AppRect::kCorners, first.x, first.y, second.x, second.y);
    }
    try {
        pending.items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

bool SetTextPrintSettings() {
    // Moved out before the reset, so the gathered state is empty again on every return, failures
    // included.
    std::vector<std::unique_ptr<PrintItem>> items = std::move(PendingPrintSettings().items);
    PendingPrintSettings() = PendingPrint();
    PcbDesign* design = CurrentPcbDesign();
    PcbPrintMgr* prints = design != nullptr ? design->GetPrintMgr() : nullptr;
    if (prints == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The file lists every print item of the board.
    if (prints->CountMembers() != 0) {
        prints->Clear(false);
    }
    for (std::unique_ptr<PrintItem>& item : items) {
        // Asked anew for each item, after the one before it was added, so that the index just used
        // counts as taken.
        item->SetIndex(static_cast<int16_t>(prints->FindFreeIndex()));
        if (!prints->Add(item.get())) {
            TextImportError(kTextPrintItemRefused, item->GetNameString().c_str());
            return false;
        }
        // Ownership passes only after a successful Add. On a refusal this item and those after it
        // are freed with the vector, while those already added stay in the manager.
        item.release();
    }
    return true;
}
