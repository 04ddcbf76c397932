// Set members: name handling and the set-member record.
#define ZASSERT_SOURCE "cmn/SetObj"
#include "cmn/database/SetObj.h"

#include <cstring>
#include <new>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

SetObj::SetObj() {
    SetKind(ObjKind::kSetObj);
    ZASSERT_FAILED();
}

SetObj::SetObj(int16_t index) : index(index) {
    SetKind(ObjKind::kSetObj);
}

SetObj::~SetObj() = default;

bool SetObj::CopyText(const char* text, std::unique_ptr<char[]>& target) {
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr) {
        return false;
    }
    std::memcpy(copy, text, length + 1);
    target.reset(copy);
    return true;
}

namespace {
int CopyOut(const char* text, char* buffer, int32_t maxLength) {
    if (buffer == nullptr || maxLength < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    if (text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t length = std::strlen(text);
    const size_t n =
        length < static_cast<size_t>(maxLength - 1) ? length : static_cast<size_t>(maxLength - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
}  // namespace

int SetObj::GetName(char* buffer, int32_t maxLength, int32_t /*flag*/) const {
    return CopyOut(name.get(), buffer, maxLength);
}

std::string SetObj::GetNameString() const {
    return name ? std::string(name.get()) : std::string();
}

bool SetObj::SetName(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return CopyText(text, name);
}

bool SetObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    int16_t storedIndex = 0;
    if (!stream->GetInt16(&storedIndex)) {
        return false;
    }
    // Indices are slots of a manager; no manager has a negative one.
    if (storedIndex < 0) {
        return false;
    }
    const int32_t size = MaxNameSize() > 0 ? MaxNameSize() : kMaxNameSize;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    if (stream->NextStringLength() < 0 || !buffer || stream->GetString(buffer.get(), size) < 0) {
        return false;
    }
    if (!SetName(buffer.get())) {
        return false;
    }
    index = storedIndex;
    return true;
}

bool SetObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(name != nullptr);
    return stream->BeginRecord(kRecordType) && stream->PutInt16(index) &&
           stream->PutString(name ? name.get() : "") && stream->EndRecord();
}

SetObj* SetObj::Clone() const {
    SetObj* copy = new (std::nothrow) SetObj(index);
    if (copy == nullptr) {
        return nullptr;
    }
    if (name && !copy->SetName(name.get())) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool SetObj::CopyTo(SetObj& other) const {
    if (other.name != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    other.index = index;
    return name == nullptr || CopyText(name.get(), other.name);
}
