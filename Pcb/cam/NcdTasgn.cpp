// NC drill tool assignments: record 57 and copies.
#define ZASSERT_SOURCE "Pcb/NcdTasgn"
#include "Pcb/cam/NcdTasgn.h"

#include <cstring>

#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// Links a hole diameter and plating to a tool number, and stores the link as one record followed
// by the record of the SetObj base. The three-argument constructor takes its set index from the
// current board's drill manager, so the index and toolNumber are separate values. That index is 0
// when there is no manager or no free number.
int16_t FreeToolNumber() {
    const PcbDesign* design = CurrentPcbDesign();
    NcDrillMgr* mgr = design != nullptr ? design->GetNcDrillMgr() : nullptr;
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return static_cast<int16_t>(mgr->FirstFreeToolNumber());
}

}  // namespace

ToolAssn::ToolAssn() : SetObj(0) {}

ToolAssn::ToolAssn(int32_t holeDiameter, uint8_t plated, int16_t toolNumber)
    : SetObj(FreeToolNumber()), holeDiameter(holeDiameter), plated(plated),
      toolNumber(toolNumber) {}

ToolAssn::~ToolAssn() = default;

bool ToolAssn::SetName(const char* text) {
    // A name of exactly 20 characters is accepted; a longer one is refused and the old name stays.
    if (text == nullptr || std::strlen(text) > kMaxName) {
        return false;
    }
    return SetObj::SetName(text);
}

bool ToolAssn::CopyTo(ToolAssn& other) const {
    // The base part goes first, so if it fails the target keeps its own hole, plating and tool.
    if (!SetObj::CopyTo(other)) {
        return false;
    }
    other.holeDiameter = holeDiameter;
    other.plated = plated;
    other.toolNumber = toolNumber;
    return true;
}

bool ToolAssn::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType) || !stream->GetInt16(&toolNumber) ||
        !stream->GetInt32(&holeDiameter)) {
        return false;
    }
    // Set here and not left to the constructor, because the object being read into may already
    // hold another value.
    plated = 1;
    if (stream->HasBytesLeft() && !stream->GetByte(&plated)) {
        return false;
    }
    return stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

bool ToolAssn::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutInt16(toolNumber) &&
           stream->PutInt32(holeDiameter) && stream->PutByte(plated) && stream->EndRecord() &&
           SetObj::Write(stream);
}
