// The CAM queue entries of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiCamQueue"
#include "Pcb/ascii/TextCamQueueBuilder.h"

#include <algorithm>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/ascii/TextOutputItemBuilder.h"
#include "Pcb/cam/GrbrCamq.h"
#include "cmn/database/SetMgr.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

// One settings block is read at a time.
TextCamQueue& PendingQueue() {
    // The list outlives each call: BeginTextCamQueue empties it, AddTextCamQueueEntry appends to
    // it and TakeTextCamQueue hands it over.
    static TextCamQueue entries;
    return entries;
}

}  // namespace

void BeginTextCamQueue() {
    PendingQueue().clear();
    // Staged output options are cleared as well, otherwise those of an earlier block could reach
    // the first entry of this one.
    ClearTextOutputOptions();
}

bool AddTextCamQueueEntry(std::string* name, BitArray* layers) {
    // Both arguments are owned from the start, so every return below frees them.
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<BitArray> ownedLayers(layers);
    auto entry = std::make_unique<CamQueueEntry>();
    if (!entry->Init()) {
        ClearTextOutputOptions();
        ReportTextOutOfMemory();
        return false;
    }
    ApplyTextOutputOptions(*entry);
    const std::string entryName = ownedName != nullptr ? *ownedName : std::string();
    // A name the entry does not take (longer than 20 characters) keeps the entry out.
    if (!entry->SetName(entryName.c_str())) {
        TextImportError(kTextCamEntryRefused, entryName.c_str());
        return false;
    }
    if (ownedLayers != nullptr) {
        BitArray& target = entry->GetLayers();
        // The two sets may differ in size, so the smaller count bounds the copy. With 10 bits read
        // and 8 in the entry, layers 1 to 7 are copied; bit 0 is never looked at.
        const int32_t count = std::min(ownedLayers->GetBitCount(), target.GetBitCount());
        for (int32_t layer = 1; layer < count; ++layer) {
            if (ownedLayers->Test(layer)) {
                target.Set(layer);
            }
        }
    }
    try {
        PendingQueue().push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

TextCamQueue TakeTextCamQueue() {
    TextCamQueue entries = std::move(PendingQueue());
    PendingQueue().clear();
    return entries;
}

bool SetTextCamQueue(SetMgr& queue, TextCamQueue entries) {
    if (queue.CountMembers() != 0 && !queue.Clear(false)) {
        ZASSERT_FAILED();
        return false;
    }
    for (std::unique_ptr<CamQueueEntry>& entry : entries) {
        // The free index is asked for anew in each pass, after the previous entry has joined the
        // queue, and is set before Add.
        entry->SetIndex(static_cast<int16_t>(queue.FindFreeIndex()));
        if (!queue.Add(entry.get())) {
            TextImportError(kTextCamEntryRefused, entry->GetNameString().c_str());
            return false;
        }
        // Ownership is given up only once Add has succeeded. On a refusal the vector still frees
        // the refused entry and those after it, while the entries added before it stay in the
        // queue.
        entry.release();
    }
    return true;
}
