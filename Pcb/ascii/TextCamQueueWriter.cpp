// The CAM queue entries of a text design file.
#include "Pcb/ascii/TextCamQueueWriter.h"

#include "Pcb/ascii/TextPrintWriter.h"
#include "Pcb/cam/GrbrCamq.h"
#include "cmn/database/SetMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

namespace {

bool WriteEntry(const CamQueueEntry& entry, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(CAMQUEUEENTRY", TextQuoted(entry.GetNameString())) ||
        !WriteTextKeyword(writer, "(LAYERLIST")) {
        return false;
    }
    const BitArray& layers = entry.GetLayers();
    // A set without storage writes an empty layer list. Counting starts at 1, so bit 0 is never
    // written; bits 1 and 3 give two LAYERNUMREF clauses, 1 and 3.
    for (int32_t layer = 1; layers.IsAllocated() && layer < layers.GetBitCount(); ++layer) {
        if (layers.Test(layer) && !WriteTextClause(writer, "(LAYERNUMREF", layer)) {
            return false;
        }
    }
    // This parenthesis closes LAYERLIST, which was opened as a bare keyword; EndTextBlock closes
    // the entry itself.
    return writer->WriteText(")\n") && WriteTextOutputOptions(entry, writer) &&
           EndTextBlock(writer);
}

}  // namespace

bool WriteTextCamQueue(SetMgr& queue, ReportWriter* writer) {
    // Index 0 is visited only if the queue allows it. A place without a CAM entry casts to null
    // and is skipped.
    for (int32_t i = queue.AllowsIndexZero() ? 0 : 1; i < queue.GetCount(); ++i) {
        const auto* entry =
            dynamic_cast<const CamQueueEntry*>(queue.GetByIndex(static_cast<uint16_t>(i)));
        if (entry != nullptr && !WriteEntry(*entry, writer)) {
            return false;
        }
    }
    return true;
}
