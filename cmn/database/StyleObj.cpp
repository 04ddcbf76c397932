// Styles: the second name, the style records and the numbered names of merged styles.
#define ZASSERT_SOURCE "cmn/StyleObj"
#include "cmn/database/StyleObj.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

StyleObj::StyleObj() : SetObj() {
    SetKind(ObjKind::kStyleObj);
}

StyleObj::StyleObj(int16_t index) : SetObj(index) {
    SetKind(ObjKind::kStyleObj);
}

StyleObj::~StyleObj() = default;

bool StyleObj::SetName(const char* text) {
    if (text != nullptr && std::strlen(text) > static_cast<size_t>(kMaxStyleName)) {
        return false;
    }
    return SetObj::SetName(text);
}

bool StyleObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kSecondNameRecordType) {
        return false;
    }
    char buffer[kMaxSecondName + 1];
    if (stream->NextStringLength() < 0 || stream->GetString(buffer, sizeof buffer) < 0 ||
        !SetSecondName(buffer)) {
        return false;
    }
    if (!stream->ReadRecord(SetObj::kRecordType)) {
        return false;
    }
    return SetObj::Read(stream);
}

bool StyleObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(secondName != nullptr);
    if (!stream->BeginRecord(kSecondNameRecordType) ||
        !stream->PutString(secondName ? secondName.get() : "") || !stream->EndRecord()) {
        return false;
    }
    return SetObj::Write(stream);
}

int StyleObj::GetSecondName(char* buffer, int32_t maxLength) const {
    if (buffer == nullptr || maxLength < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!secondName) {
        buffer[0] = '\0';
        return 0;
    }
    std::snprintf(buffer, static_cast<size_t>(maxLength), "%s", secondName.get());
    return static_cast<int>(std::strlen(buffer));
}

bool StyleObj::SetSecondName(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return CopyText(text, secondName);
}

bool StyleObj::SetNames(const char* newName, const char* newSecondName) {
    if (newName == nullptr || !SetName(newName)) {
        ZASSERT(newName != nullptr);
        return false;
    }
    if (secondName != nullptr || newSecondName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return SetSecondName(newSecondName);
}

void StyleObj::DetachNames() {
    // Another style holds these texts now and frees them.
    (void)name.release();
    (void)secondName.release();
}

bool NextUniqueStyleName(const char* current, std::string* out) {
    constexpr size_t kMax = StyleObj::kMaxStyleName;
    const std::string n(current != nullptr ? current : "");
    const size_t length = n.size();
    // A suffix is "[digits]" at the very end.
    if (length >= 3 && n[length - 1] == ']') {
        size_t open = length - 1;
        while (open > 0 && std::isdigit(static_cast<unsigned char>(n[open - 1]))) {
            --open;
        }
        const size_t digits = length - 1 - open;
        if (digits > 0 && open > 0 && n[open - 1] == '[') {
            if (digits > 11) {
                return false;
            }
            const int64_t k = std::strtoll(n.c_str() + open, nullptr, 10);
            char number[24];
            std::snprintf(number, sizeof number, "%" PRId64, k + 1);
            std::string next = n.substr(0, open) + number + "]";
            if (next.size() > kMax) {
                const size_t tail = 2 + std::strlen(number) + 1;  // " [", digits, "]"
                next = n.substr(0, kMax - tail) + " [" + number + "]";
            }
            *out = next;
            return true;
        }
    }
    std::string next = n + " [1]";
    if (next.size() > kMax) {
        next = n.substr(0, kMax - 4) + " [1]";
    }
    *out = next;
    return true;
}

bool StyleObj::MakeUniqueName() {
    std::string next;
    if (!NextUniqueStyleName(name.get(), &next)) {
        return false;
    }
    return SetName(next.c_str());
}
