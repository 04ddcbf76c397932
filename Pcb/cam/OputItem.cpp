// Output items: record 37 with its shortened older forms, the text form and copies.
#define ZASSERT_SOURCE "Pcb/OputItem"
#include "Pcb/cam/OputItem.h"

#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// The keyword of flags 1 to 13; flag 0 is written first, always.
constexpr uint32_t kFlagKeywords[OutputItem::kFlagCount] = {
    0, 10212, 10213, 10219, 10210, 10216, 10217, 10218, 10208, 10211, 10206, 10572, 20300, 20507};
// Flags 0 to 10 are stored as one byte each at the start of the record.
constexpr int32_t kLeadingFlags = 11;

// Writes the keyword with its value only; the closing bracket is left to the caller, which adds it
// as text or through kClose.
bool WriteBool(ReportWriter* writer, bool on) {
    return WriteAsciiKeyword(writer, on ? kw::kTrue : kw::kFalse);
}

// False when the length cannot be put into the 64-character buffer; nothing has been written to
// the report by then.
bool WriteLength(ReportWriter* writer, int32_t value) {
    char text[64];
    return UnitsToDesignText(value, text, sizeof text, false, true) != nullptr &&
           writer->WriteText(text);
}

// The count of the design's text-writer context. The text writer of the design settles what
// the context holds; until it supplies one, titles are not written.
int32_t TextWriterContextCount(const Design& design) {
    return 0;
}

}  // namespace

OutputItem::OutputItem() : SetObj(1) {}

OutputItem::~OutputItem() = default;

// A second call leaves the existing storage and its flag values as they are and returns false.
bool OutputItem::AllocateFlags() {
    if (flags.IsAllocated()) {
        ZASSERT_FAILED();
        return false;
    }
    return flags.Allocate();
}

// Without storage the value is dropped after the assertion, whereas GetFlag quietly reads false in
// that state. The flag number is passed on without a range check here, so callers keep it within 0
// to kFlagCount - 1.
void OutputItem::SetFlag(int32_t flag, bool on) {
    if (!flags.IsAllocated()) {
        ZASSERT_FAILED();
        return;
    }
    flags.SetValue(flag, on);
}

// A name of 20 characters passes and one of 21 is refused; a refused or null name leaves the
// present one in place.
bool OutputItem::SetName(const char* name) {
    if (name == nullptr || std::strlen(name) > kMaxName) {
        return false;
    }
    return SetObj::SetName(name);
}

// The fields are filled as they are read, so after a failure the item holds a mix of new and
// earlier values. AllocateFlags must have run first, since the flag bytes go straight into the bit
// array.
bool OutputItem::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    if (!flags.IsAllocated()) {
        ZASSERT_FAILED();
        return false;
    }
    uint8_t byte = 0;
    if (!stream->GetInt32(&length)) {
        return false;
    }
    for (int32_t flag = 0; flag < kLeadingFlags; ++flag) {
        if (!stream->GetByte(&byte)) {
            return false;
        }
        flags.SetValue(flag, byte != 0);
    }
    // Older files end the record at one of these points; what they lack keeps its default.
    flags.Reset(11);
    // These resets matter when an item that already holds values is read again: a short record
    // would otherwise leave its earlier flags, choices and title standing.
    flags.Reset(12);
    flags.Reset(13);
    choiceA = 1;
    choiceB = 1;
    title.clear();
    // Flag 11 and the two choices form one group: a record may end before it, but one that ends
    // inside it fails the read.
    if (stream->HasBytesLeft()) {
        if (!stream->GetByte(&byte)) {
            return false;
        }
        flags.SetValue(11, byte != 0);
        if (!stream->GetByte(&choiceA) || !stream->GetByte(&choiceB)) {
            return false;
        }
    }
    // Each of these two flags may be the last thing in the record, so the check for remaining
    // bytes is repeated for each. A record ending after flag 12 leaves flag 13 off and the title
    // empty.
    for (int32_t flag = 12; flag <= 13 && stream->HasBytesLeft(); ++flag) {
        if (!stream->GetByte(&byte)) {
            return false;
        }
        flags.SetValue(flag, byte != 0);
    }
    if (stream->HasBytesLeft()) {
        char text[kMaxTitle + 1];
        if (stream->NextStringLength() < 0 || stream->GetString(text, sizeof text) < 0) {
            return false;
        }
        title = text;
    }
    // The offset and the set-member part are records of their own and follow in the order in which
    // Write puts them out.
    return stream->ReadRecord(kPointRecord) && offset.Read(stream) &&
           stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

// Puts out the longest form that Read accepts: length, flags 0 to 10, flag 11, both choices, flags
// 12 and 13, title. A change to this order has to be made in Read as well.
bool OutputItem::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // GetFlag gives false without storage, so an item whose flags were never allocated is written
    // with zeros for them, although Read would refuse such an item.
    auto flagByte = [this](int32_t flag) { return static_cast<uint8_t>(GetFlag(flag) ? 1 : 0); };
    if (!stream->BeginRecord(kRecordType) || !stream->PutInt32(length)) {
        return false;
    }
    for (int32_t flag = 0; flag < kLeadingFlags; ++flag) {
        if (!stream->PutByte(flagByte(flag))) {
            return false;
        }
    }
    return stream->PutByte(flagByte(11)) && stream->PutByte(choiceA) &&
           stream->PutByte(choiceB) && stream->PutByte(flagByte(12)) &&
           stream->PutByte(flagByte(13)) && stream->PutString(title.c_str()) &&
           stream->EndRecord() && offset.Write(stream) && SetObj::Write(stream);
}

bool OutputItem::WriteText(ReportWriter* writer) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, kw::kIsSelected) || !WriteBool(writer, GetFlag(0)) ||
        !writer->WriteText(")\n")) {
        return false;
    }
    // An offset of (0, 0) is left out; if either coordinate differs from 0, both are written.
    if (offset.x != 0 || offset.y != 0) {
        if (!WriteAsciiKeyword(writer, kw::kOffset) || !WriteLength(writer, offset.x) ||
            !writer->WriteText(" ") || !WriteLength(writer, offset.y) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    if (length != 0) {
        if (!WriteAsciiKeyword(writer, kw::kDrillSymSize) || !WriteLength(writer, length) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    // The pair is written as soon as one half is off: choices 1 and 0 give true, then false, while
    // 1 and 1 write nothing.
    if (choiceA == 0 || choiceB == 0) {
        if (!WriteAsciiKeyword(writer, kw::kOutputDrillSymPlated) ||
            !WriteBool(writer, choiceA != 0) || !WriteAsciiKeyword(writer, kw::kClose) ||
            !WriteAsciiKeyword(writer, kw::kOutputDrillSymNonPlated) ||
            !WriteBool(writer, choiceB != 0) || !WriteAsciiKeyword(writer, kw::kClose)) {
            return false;
        }
    }
    // Starts at 1 because flag 0 was written above. A flag that is off leaves no trace in the
    // text.
    for (int32_t flag = 1; flag < kFlagCount; ++flag) {
        if (GetFlag(flag) && (!WriteAsciiKeyword(writer, kFlagKeywords[flag]) ||
                              !WriteBool(writer, true) || !writer->WriteText(")\n"))) {
            return false;
        }
    }
    const Design* design = CurrentDesign;
    if (design == nullptr || design->textOutputContext == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    if (!title.empty() && TextWriterContextCount(*design) != 0) {
        const std::string escaped = EscapeCString(title.c_str());
        return WriteAsciiKeyword(writer, kw::kVariantName) && writer->WriteText("\"") &&
               writer->WriteString(escaped) && writer->WriteText("\")\n");
    }
    return true;
}

// The flags go first because theirs is the step whose failure is reported; on false no other field
// has been touched.
bool OutputItem::CopyTo(OutputItem& other) const {
    if (!flags.CopyTo(other.flags)) {
        return false;
    }
    other.length = length;
    other.choiceA = choiceA;
    other.choiceB = choiceB;
    other.offset = offset;
    other.title = title;
    // An item without a name leaves the other's name unchanged.
    if (name != nullptr) {
        other.SetName(name.get());
    }
    other.index = index;
    return true;
}
