// NC drill tools: record 56.
#define ZASSERT_SOURCE "Pcb/NcdTool"
#include "Pcb/cam/NcdTool.h"

#include <cstring>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

// Holds a drill tool as a diameter, with the tool number kept as the SetObj index. Write and Read
// handle the tool's own record first and the base record second, so their order must stay the
// same.
ToolDfn::ToolDfn() : SetObj(0) {}

ToolDfn::ToolDfn(int16_t toolNumber, int32_t diameter) : SetObj(toolNumber), diameter(diameter) {}

ToolDfn::~ToolDfn() = default;

bool ToolDfn::SetName(const char* text) {
    if (text == nullptr || std::strlen(text) > kMaxName) {
        return false;
    }
    return SetObj::SetName(text);
}

bool ToolDfn::Read(FileObj* stream) {
    // The record check comes first so that no diameter is taken from a different kind of record.
    return IsOwnRecord(stream, kRecordType) && stream->GetInt32(&diameter) &&
           stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

bool ToolDfn::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutInt32(diameter) &&
           stream->EndRecord() && SetObj::Write(stream);
}
