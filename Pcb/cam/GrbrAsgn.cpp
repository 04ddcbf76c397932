// Aperture assignments: key texts and record 51.
#define ZASSERT_SOURCE "Pcb/GrbrAsgn"
#include "Pcb/cam/GrbrAsgn.h"

#include <algorithm>
#include <cstring>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

// Pairs one key text with one D code and carries the pair through record 51, which the base
// object's own record follows. Having no key and having an empty key are different states in
// memory, but both are stored as an empty string, so Read turns an empty string back into no key.
// Read and Write must keep the same order: D code, key, then the base.
ApertureAssignment::ApertureAssignment() : SetObj(0) {}

ApertureAssignment::~ApertureAssignment() = default;

bool ApertureAssignment::SetName(const char* text) {
    if (text == nullptr || std::strlen(text) > kMaxName) {
        return false;
    }
    return SetObj::SetName(text);
}

// Cuts the text to fit: a key of 12 characters in a buffer of 10 gives 9 characters, the
// terminator and a result of 9.
int32_t ApertureAssignment::GetKeyText(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!key) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t n = std::min(key->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, key->data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

void ApertureAssignment::SetKeyText(const char* text) {
    if (text == nullptr) {
        key.reset();
        return;
    }
    key = std::string(text).substr(0, kKeyLimit - 1);
}

bool ApertureAssignment::CopyTo(ApertureAssignment& other) const {
    // Done first, so a failure here leaves the other's D code and key as they were.
    if (!SetObj::CopyTo(other)) {
        return false;
    }
    other.dCode = dCode;
    other.key = key;
    return true;
}

bool ApertureAssignment::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    std::string text;
    if (!stream->GetInt16(&dCode) || !stream->GetStringValue(&text)) {
        return false;
    }
    if (text.empty()) {
        key.reset();
    } else {
        SetKeyText(text.c_str());
    }
    return stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

bool ApertureAssignment::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutInt16(dCode) &&
           stream->PutString(key ? key->c_str() : "") && stream->EndRecord() &&
           SetObj::Write(stream);
}
