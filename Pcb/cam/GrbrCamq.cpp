// CAM queue entries: record 52 with its layer set, and the text form.
#define ZASSERT_SOURCE "Pcb/GrbrCamq"
#include "Pcb/cam/GrbrCamq.h"

#include <string>

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/BitVectr.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {


}  // namespace

// Stores a queue entry as a run of records: a record 52 without fields that marks the start, the
// bit array of layer numbers, then the base output item. Read expects them in the order Write puts
// them, and Init must have allocated the layer set and the flags before it. The text form nests
// the layer list and the item inside one keyword block.
CamQueueEntry::CamQueueEntry() = default;

CamQueueEntry::~CamQueueEntry() = default;

bool CamQueueEntry::Init() {
    return layers.Allocate() && AllocateFlags();
}

bool CamQueueEntry::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    if (!stream->ReadRecord(kBitArrayRecordType) || !ReadBitArray(layers, stream)) {
        return false;
    }
    // The set keeps one bit per layer number whatever size the file gave it.
    layers.Resize(kLayerBits);
    return stream->ReadRecord(OutputItem::kRecordType) && OutputItem::Read(stream);
}

bool CamQueueEntry::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() &&
           WriteBitArray(layers, stream) && OutputItem::Write(stream);
}

bool CamQueueEntry::WriteText(ReportWriter* writer) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The cut comes before the escaping, so the escaped name may be longer than 119 characters.
    const std::string shown = GetNameString().substr(0, kMaxTextName);
    if (!WriteAsciiKeyword(writer, kw::kCamQueueEntry) || !writer->WriteText("\"") ||
        !writer->WriteString(EscapeCString(shown.c_str())) || !writer->WriteText("\"\n") ||
        !writer->AdjustIndent(2) || !WriteAsciiKeyword(writer, kw::kLayerList) ||
        !writer->WriteText("\n") || !writer->AdjustIndent(2)) {
        return false;
    }
    // Bit 0 is not written; with 1000 bits the loop covers layers 1 to 999.
    for (int32_t layer = 1; layer < layers.GetBitCount(); ++layer) {
        if (layers.IsAllocated() && layers.Test(layer) &&
            (!WriteAsciiKeyword(writer, kw::kLayerNumRef) ||
             !writer->WriteString(std::to_string(layer) + ")\n"))) {
            return false;
        }
    }
    // Closes the layer list, writes the item inside the entry's own indent, then closes the entry.
    // The two steps of -2 undo the two steps of 2 above.
    return writer->AdjustIndent(-2) && writer->WriteText(")\n") && OutputItem::WriteText(writer) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
