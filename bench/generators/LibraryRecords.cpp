// Library entries written from their record layouts.
#include "bench/generators/LibraryRecords.h"

#include "cmn/files/FileObj.h"
#include "gen/AppPoint.h"

namespace librecords {

namespace {

constexpr uint8_t kSymbolRecord = 28;
// The byte older files kept the part number in; always written as 48.
constexpr uint8_t kOldPartByte = 48;
constexpr uint8_t kComponentHeader = 0x0C;
constexpr uint8_t kSetMember = 0x1D;
constexpr uint8_t kPinRecord = 0x17;
// The legacy part-count byte of the header.
constexpr uint8_t kLegacyPartCount = 65;

}  // namespace

// The kind is set after the Line base is built, so that the entry counts as a symbol.
PlainSymbol::PlainSymbol(std::string name) : Line(0, 0), name_(std::move(name)) {
    SetKind(ObjKind::kSymbol);
}

// The chain stops at the first failed write. DrawObj::Write is called by name to pass over Line's
// own version, and the closing end records follow with no entries between them.
bool PlainSymbol::Write(FileObj* s) {
    const AppPoint origin;
    return s->BeginRecord(kSymbolRecord) && s->PutString(name_.c_str()) && s->PutInt16(0) &&
           s->PutInt16(0) && s->PutByte(kOldPartByte) && s->PutInt16(0) && s->PutInt32(1) &&
           s->EndRecord() && origin.Write(s) && DrawObj::Write(s) && s->WriteEndRecord() &&
           s->WriteEndRecord() && s->WriteEndRecord() && s->WriteEndRecord();
}

OlderComponent::OlderComponent() { SetKind(ObjKind::kComponent); }

bool OlderComponent::Write(FileObj* s) {
    // The symbol and pin counts go out as 16 bits ahead of their entries, so neither list may
    // exceed 32767.
    bool ok = s->BeginRecord(kComponentHeader) && s->PutByte(homogeneous ? 1 : 0) &&
              s->PutByte(kLegacyPartCount) && s->PutByte(viewFlags) &&
              s->PutString(patternName.c_str()) &&
              s->PutInt16(static_cast<int16_t>(symbolNames.size()));
    // After a failure the loops still run, but |ok| keeps them from writing anything more.
    for (const std::string& symbol : symbolNames) {
        ok = ok && s->PutString(symbol.c_str());
    }
    ok = ok && s->PutInt16(static_cast<int16_t>(pins.size())) && s->PutString(prefix.c_str()) &&
         s->EndRecord();
    // The component's own name is stored here; the header carries only the pattern's.
    ok = ok && s->BeginRecord(kSetMember) && s->PutInt16(0) && s->PutString(name.c_str()) &&
         s->EndRecord();
    // One record per pin, in list order: two pins put 2 in the header and two records here.
    for (const OlderPin& pin : pins) {
        ok = ok && s->BeginRecord(kPinRecord) && s->PutString(pin.designator.c_str()) &&
             s->PutString(pin.name.c_str()) && s->PutByte(pin.part) &&
             s->PutInt16(pin.symbolPin) && s->PutByte(0) && s->PutByte(0) &&
             s->PutInt16(pin.type) && s->EndRecord();
    }
    // Written even when there are no pins.
    return ok && s->WriteEndRecord();
}

}  // namespace librecords
