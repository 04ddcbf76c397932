// The header record of binary design files.
#include "cmn/files/FileHdr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// At most size - 1 characters are kept, so a 10-byte field takes 9. strncpy fills the rest with
// zeros but adds no terminator when the text is too long, hence the explicit one. Null counts as
// an empty text.
void CopyCut(char* field, size_t size, const char* text) {
    if (text == nullptr) {
        text = "";
    }
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

}  // namespace

FileHeader::FileHeader() = default;

FileHeader::~FileHeader() {
    // No method here changes kind_, so another value means that this memory is no longer an intact
    // header.
    ZASSERT(kind_ == kKind);
}

void FileHeader::Assign(const FileHeader& other) {
    // memcpy must not be given overlapping areas, which a header assigned to itself would do.
    if (&other == this) {
        return;
    }
    std::memcpy(programName_, other.programName_, sizeof(programName_));
    fileType_ = other.fileType_;
    std::memcpy(version_, other.version_, sizeof(version_));
    formatVersion_ = other.formatVersion_;
    std::memcpy(date_, other.date_, sizeof(date_));
    std::memcpy(guid_, other.guid_, sizeof(guid_));
    for (int32_t i = 0; i < kOptionalCount; ++i) {
        optional_[i] = other.optional_[i];
    }
}

// The optional strings, like the GUID, keep their values.
bool FileHeader::SetFields(int16_t fileType, const char* programName, const char* version,
                           int16_t formatVersion, const char* date) {
    fileType_ = fileType;
    CopyCut(programName_, sizeof(programName_), programName);
    CopyCut(version_, sizeof(version_), version);
    formatVersion_ = formatVersion;
    CopyCut(date_, sizeof(date_), date);
    return true;
}

// All three texts are loaded into local buffers before SetFields touches a field, which keeps a
// failure from leaving a mixed header.
bool FileHeader::SetFromResources(int16_t fileType, uint32_t nameId, uint32_t versionId,
                                  int16_t formatVersion, uint32_t dateId) {
    char name[256];
    char version[256];
    char date[256];
    if (!LoadStringToBuffer(nameId, name, sizeof(name))) {
        ZASSERT_FAILED();
        return false;
    }
    if (!LoadStringToBuffer(versionId, version, sizeof(version))) {
        ZASSERT_FAILED();
        return false;
    }
    if (!LoadStringToBuffer(dateId, date, sizeof(date))) {
        ZASSERT_FAILED();
        return false;
    }
    return SetFields(fileType, name, version, formatVersion, date);
}

// Ending each text at its first byte is enough, as they are used as C strings. Emptying the
// optional slots matters for a header that is read again, because Read asserts that they are
// unset.
void FileHeader::Clear() {
    programName_[0] = '\0';
    version_[0] = '\0';
    date_[0] = '\0';
    guid_[0] = '\0';
    fileType_ = 0;
    formatVersion_ = 0;
    for (auto& s : optional_) {
        s.reset();
    }
}

double FileHeader::GetVersionNumber() const {
    char copy[kVersionSize];
    std::memcpy(copy, version_, sizeof(copy));
    // strtod skips leading blanks, so a blank in place of the letter is enough: "V4.10" gives 4.1.
    // It stops at the first character that does not fit, so "3.5b" gives 3.5.
    if (copy[0] == 'V' || copy[0] == 'v') {
        copy[0] = ' ';
    }
    return std::strtod(copy, nullptr);
}

void FileHeader::SetGuid(const char* guid) {
    CopyCut(guid_, sizeof(guid_), guid);
}

// The pointer belongs to the slot and is good until that slot is changed or cleared.
const char* FileHeader::GetOptionalString(int32_t index) const {
    if (index < 0 || index >= kOptionalCount) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return optional_[index] ? optional_[index]->c_str() : nullptr;
}

// Null unsets the slot, while an empty text sets it. The file does not keep that difference: both
// are written as an empty string, which Read takes as unset.
void FileHeader::SetOptionalString(int32_t index, const char* text) {
    if (index < 0 || index >= kOptionalCount) {
        ZASSERT_FAILED();
        return;
    }
    if (text == nullptr) {
        optional_[index].reset();
    } else {
        optional_[index] = text;
    }
}

bool FileHeader::Write(FileObj* file) const {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char comment[256];
    // A readable banner opens the record; its closing 0x1A is the DOS end-of-text character, at
    // which a TYPE command stops. With the field sizes it is at most 104 characters long.
    const int n =
        std::snprintf(comment, sizeof(comment), "\r\n\r\n;%s V%s\r\n%s %s (Rev %d)\r\n\r\n\x1A",
                      programName_, version_, programName_, date_, formatVersion_);
    if (n < 0 || n >= static_cast<int>(sizeof(comment))) {
        return false;
    }
    // The order of the puts is the file format, and Read must follow it exactly. If one fails,
    // EndRecord is not reached and nothing of the record enters the block.
    if (!file->BeginRecord(kRecordType) || !file->PutString(comment) ||
        !file->PutInt16(fileType_) || !file->PutString(version_) ||
        !file->PutInt16(formatVersion_) || !file->PutString(date_)) {
        return false;
    }
    // Unset slots are written too, so that each string keeps its index.
    for (const auto& s : optional_) {
        if (!file->PutString(s ? s->c_str() : "")) {
            return false;
        }
    }
    return file->PutString(guid_) && file->EndRecord();
}

bool FileHeader::Read(FileObj* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(file->AtRecordStart());
    if (file->GetRecordType() != kRecordType) {
        return false;
    }
    char comment[256];
    // The banner is read only to get past it, so the program name keeps its earlier value. A
    // failure further on leaves the fields already read changed.
    if (file->GetString(comment, sizeof(comment)) < 0 || !file->GetInt16(&fileType_) ||
        file->GetString(version_, sizeof(version_)) < 0 || !file->GetInt16(&formatVersion_) ||
        file->GetString(date_, sizeof(date_)) < 0) {
        return false;
    }
    for (auto& slot : optional_) {
        char text[200];
        ZASSERT(!slot);
        if (file->GetString(text, sizeof(text)) < 0) {
            return false;
        }
        if (text[0] != '\0') {
            slot = text;
        }
    }
    // A record may end before the GUID; guid_ then stays as it was.
    if (file->HasBytesLeft() && file->GetString(guid_, sizeof(guid_)) < 0) {
        return false;
    }
    return true;
}
