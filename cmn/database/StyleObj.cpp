// Styles: the second name, the style records and the numbered names of merged styles.
#define ZASSERT_SOURCE "cmn/StyleObj"
#include "cmn/database/StyleObj.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

// Saves and loads a style's second name ahead of its set-member record, holds the first name to 20
// characters and numbers names to tell styles apart. The limit sits in SetName, which SetNames and
// MakeUniqueName also go through. MakeUniqueName passes the current name to NextUniqueStyleName,
// which builds the next one in a separate string, and then stores the result. Read and Write
// depend on the same record order, second name first.
StyleObj::StyleObj() : SetObj() {
    SetKind(ObjKind::kStyleObj);
}

StyleObj::StyleObj(int16_t index) : SetObj(index) {
    SetKind(ObjKind::kStyleObj);
}

StyleObj::~StyleObj() = default;

bool StyleObj::SetName(const char* text) {
    // Exactly 20 characters still pass. A null text skips the length check and is left to
    // SetObj::SetName.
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
    // The second name has to be taken before this call, which moves the stream on to the
    // set-member record that SetObj::Read expects.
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
    // Cuts the text to maxLength - 1 characters and ends it with a zero. The length is then
    // measured in the buffer because snprintf answers the uncut length: "Default" with maxLength 5
    // gives "Defa" and 4, not 7.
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

namespace {
// Writes the name's first `kept` characters followed by the text given.
void WriteNumberedName(std::string_view name, size_t kept, std::string_view suffix,
                       std::string* out) {
    out->assign(name.data(), std::min(kept, name.size()));
    out->append(suffix.data(), suffix.size());
}
}  // namespace

bool NextUniqueStyleName(const char* current, std::string* out) {
    constexpr size_t kMax = StyleObj::kMaxStyleName;
    const std::string_view n(current != nullptr ? current : "");
    const size_t length = n.size();
    // A suffix is "[digits]" at the very end.
    if (length >= 3 && n[length - 1] == ']') {
        size_t open = length - 1;
        while (open > 0 && std::isdigit(static_cast<unsigned char>(n[open - 1]))) {
            --open;
        }
        const size_t digits = length - 1 - open;
        // Both brackets and at least one digit are needed. "A []" and "A 1]" are not taken as
        // numbered and get " [1]" added below.
        if (digits > 0 && open > 0 && n[open - 1] == '[') {
            if (digits > 11) {
                return false;
            }
            // At most 11 digits, so the number and the one after it fit 64 bits.
            const int64_t k = std::strtoll(n.data() + open, nullptr, 10);
            // Room for " [", the digits and "]".
            char suffix[2 + 20 + 1];
            char* digitsAt = suffix + 2;
            char* end = std::to_chars(digitsAt, suffix + sizeof suffix - 1, k + 1).ptr;
            *end++ = ']';
            const auto numberLength = static_cast<size_t>(end - digitsAt) - 1;
            // The text up to and including "[" is kept when the new number fits: "Default [9]"
            // keeps 9 characters and becomes "Default [10]". Leading zeros are lost, so "A [007]"
            // becomes "A [8]".
            if (open + numberLength + 1 <= kMax) {
                WriteNumberedName(n, open, std::string_view(digitsAt, numberLength + 1), out);
            } else {
                // One more digit can push a full name over the limit, so the base name is
                // shortened and " [" written anew: "ABCDEFGHIJKLMNOP [9]" becomes "ABCDEFGHIJKLMNO
                // [10]", again 20 characters. The suffix has at most 15 characters, so the
                // subtraction below cannot go under zero.
                suffix[0] = ' ';
                suffix[1] = '[';
                const auto suffixLength = static_cast<size_t>(end - suffix);
                WriteNumberedName(n, kMax - suffixLength, std::string_view(suffix, suffixLength),
                                  out);
            }
            return true;
        }
    }
    constexpr std::string_view kFirstNumber = " [1]";
    // Up to 16 characters stay whole beside the 4 of " [1]"; longer names are cut to 16.
    WriteNumberedName(n, length + kFirstNumber.size() <= kMax ? length : kMax - kFirstNumber.size(),
                      kFirstNumber, out);
    return true;
}

// Moves on by one number without comparing the result with other styles' names, so a caller that
// needs a free name has to check and call again.
bool StyleObj::MakeUniqueName() {
    std::string next;
    if (!NextUniqueStyleName(name.get(), &next)) {
        return false;
    }
    return SetName(next.c_str());
}
