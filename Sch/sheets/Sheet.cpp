// A schematic sheet: its name, print settings and record.
#define ZASSERT_SOURCE "Sch/Sheet"
#include "Sch/sheets/Sheet.h"

#include <cstring>
#include <memory>

#include "cmn/database/Locator.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

Sheet::Sheet(int32_t number, bool visible) : Layer(number, visible ? 1 : 0) {
    SetKind(ObjKind::kSheet);
}

Sheet::~Sheet() = default;

std::string Sheet::GetNameString() const {
    return std::string(name_, strnlen(name_, kMaxNameLength));
}

bool Sheet::Open(const AppRect& workspace, const char* name) {
    // A second Open is refused before anything is touched, so the index in place, the objects
    // filed in it and the name all stay.
    if (hasIndex) {
        ZASSERT_FAILED();
        return false;
    }
    CreateIndex(workspace);
    if (index == nullptr || !SetSheetName(name)) {
        // The sheet stays closed: its index goes with it.
        delete index;
        // Pointer and flag are reset together, so no dangling index remains and a later Open gets
        // past the first check.
        index = nullptr;
        hasIndex = false;
        return false;
    }
    return true;
}

// A longer name is cut without a failure: of 35 characters the first 30 are kept and the
// terminator goes into name_[30], the last byte of the array. An empty name is accepted.
bool Sheet::SetSheetName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const size_t length = strnlen(name, kMaxNameLength);
    std::memcpy(name_, name, length);
    name_[length] = '\0';
    return true;
}

// With size 5 and the name "Sheet1" the buffer gets "Shee" and its terminator, and the result is
// 4; size 1 gives an empty string and 0.
int32_t Sheet::GetName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    ZASSERT(hasIndex);
    const size_t length = strnlen(name_, static_cast<size_t>(size - 1));
    std::memcpy(buffer, name_, length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

bool Sheet::ReadOptionalFields(FileObj* stream) {
    // Each field is read while the record has bytes for it; what is missing keeps its default.
    int16_t mode = 0;
    if (!stream->HasBytesLeft() || !stream->GetByte(&printOption1)) return true;
    if (!stream->HasBytesLeft() || !stream->GetByte(&printOption2)) return true;
    if (!stream->HasBytesLeft() || !stream->GetByte(&printOption3)) return true;
    if (!stream->HasBytesLeft() || !stream->GetInt16(&mode)) return true;
    printMode = mode;
    // In the record printY2 comes before printY1, the order in which Write puts them; the two
    // lists must change together.
    int32_t* const ints[] = {&printOffsetX, &printOffsetY, &printX1, &printX2, &printY2, &printY1};
    for (int32_t* field : ints) {
        if (!stream->HasBytesLeft() || !stream->GetInt32(field)) return true;
    }
    if (!stream->HasBytesLeft() || !stream->GetDouble(&printScale)) return true;
    if (!stream->HasBytesLeft() || !stream->GetInt32(&value)) return true;
    // A record longer than its last field is not one this reader knows.
    if (stream->HasBytesLeft()) {
        ZASSERT_FAILED();
    }
    return true;
}

// Fills in the fields but creates no index; SheetMgr::ReadSheets calls Open afterwards for that.
bool Sheet::Read(FileObj* stream) {
    if (stream == nullptr || stream->GetRecordType() != kRecordType || !stream->AtRecordStart()) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t sheetNumber = 0;
    uint8_t visible = 0;
    if (!stream->GetInt16AsInt(&sheetNumber) || !stream->GetByte(&visible) ||
        stream->NextStringLength() < 0) {
        return false;
    }
    char text[kMaxNameLength + 1] = {};
    if (stream->GetString(text, sizeof text) < 0) {
        return false;
    }
    // Number, flag and name are stored only after all three have been read, so a failure above
    // leaves the sheet as it was.
    number = sheetNumber;
    flag = visible;
    SetSheetName(text);
    ReadOptionalFields(stream);
    // The next record is only peeked at: when it is not a title sheet it stays unread, and the
    // loop in SheetMgr::ReadSheets finds the next sheet there.
    if (stream->PeekType() != TitleSheet::kRecordType) {
        return !stream->IsDamaged();
    }
    auto sheet = std::make_unique<SchTitleSheet>();
    if (!sheet->Read(stream)) {
        return false;
    }
    SetTitleSheet(sheet.release());
    return true;
}

bool Sheet::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok =
        stream->BeginRecord(kRecordType) && stream->PutInt16(static_cast<int16_t>(number)) &&
        stream->PutByte(flag) && stream->PutString(name_) && stream->PutByte(printOption1) &&
        stream->PutByte(printOption2) && stream->PutByte(printOption3) &&
        stream->PutInt16(static_cast<int16_t>(printMode)) && stream->PutInt32(printOffsetX) &&
        stream->PutInt32(printOffsetY) && stream->PutInt32(printX1) && stream->PutInt32(printX2) &&
        stream->PutInt32(printY2) && stream->PutInt32(printY1) && stream->PutDouble(printScale) &&
        stream->PutInt32(value) && stream->EndRecord();
    // The title sheet follows as a record of its own after EndRecord, which is where Read looks
    // for it.
    return ok && (titleSheet == nullptr || titleSheet->Write(stream));
}
