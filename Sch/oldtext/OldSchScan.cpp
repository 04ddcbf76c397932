// The older text schematic scanner, by hand: each rule is tried where its first character
// says. The input is held whole, so no match is bounded by a buffer; a token past the limit
// stops the parse instead.
#include "Sch/oldtext/OldSchScan.h"

#include <cstdio>
#include <cstring>

#include "cmn/util/MorvelLibFiles.h"

const char* const kOldSchKeywords[kOldSchKeywordCount] = {
    "MORVEL_SCHEMATIC", "SHEET", "SIZE", "ARC",    "ATTR", "BUS",  "IEEE",
    "JUNC",             "LINE",  "MODULE", "PART", "PARTEND", "PIN", "PINDES",
    "POLY",             "PNT",   "PORT", "RECTAN", "TEXT", "WIRE"};

namespace {

// Integers keep growing no further: far outside every range a field accepts.
constexpr int64_t kIntegerCeiling = int64_t{1} << 40;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The keyword token of the text, or 0.
int32_t KeywordToken(const char* word, size_t length) {
    for (int32_t k = 0; k < kOldSchKeywordCount; ++k) {
        const char* keyword = kOldSchKeywords[k];
        if (std::strlen(keyword) != length) {
            continue;
        }
        size_t i = 0;
        while (i < length && Upper(word[i]) == keyword[i]) {
            ++i;
        }
        if (i == length) {
            return kOldSchFirstKeyword + k;
        }
    }
    return 0;
}

}  // namespace

bool OldSchScan::OpenFile(const char* path) {
    Close();
    // The whole file is read: a FIFO or device, which never ends, is refused.
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return false;
    }
    char chunk[1 << 16];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text_.append(chunk, read);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

void OldSchScan::OpenMemory(const char* data, size_t size) {
    Close();
    text_.assign(data, size);
}

void OldSchScan::Close() {
    text_.clear();
    pos_ = 0;
    line_ = tokenLine_ = 1;
}

int32_t OldSchScan::Next(OldSchValue& value) {
    for (;;) {
        tokenLine_ = line_;
        if (pos_ >= text_.size()) {
            return kOldSchEndOfInput;
        }
        const char c = At(0);
        if (IsDigit(c) || (c == '-' && Left() > 1 && IsDigit(At(1)))) {
            return ScanInteger(value);
        }
        if (IsLetter(c)) {
            return ScanWord(value);
        }
        if (IsBlank(c)) {
            ++pos_;
            continue;
        }
        if (c == '\n') {
            return ScanLineEnd();
        }
        if (c == ',' || c == '.' || c == '=') {
            return Take(1, c);
        }
        if (c == ';' && SkipComment()) {
            return kOldSchEndOfLine;
        }
        if (c == '"') {
            if (const int32_t token = ScanString(value); token >= 0) {
                return token;
            }
        }
        // No rule takes it: said, dropped, and the scan goes on. A run of the same character
        // is said once with its length (a quote or ';' may start a token where the next one
        // stands, so each of those goes alone).
        ++pos_;
        int64_t count = 1;
        while (c != ';' && c != '"' && Left() > 0 && At(0) == c) {
            ++pos_;
            ++count;
        }
        if (onStrayCharacter) {
            onStrayCharacter(c, count);
        }
    }
}

int32_t OldSchScan::ScanLineEnd() {
    // A comment on the next line joins this line end.
    ++pos_;
    ++line_;
    size_t ahead = 0;
    while (ahead < Left() && IsBlank(At(ahead))) {
        ++ahead;
    }
    if (ahead < Left() && At(ahead) == ';') {
        const size_t back = pos_;
        pos_ += ahead;
        if (!SkipComment()) {
            pos_ = back;
        }
    }
    return kOldSchEndOfLine;
}

bool OldSchScan::SkipComment() {
    const void* end = std::memchr(text_.data() + pos_, '\n', Left());
    if (end == nullptr) {
        return false;
    }
    pos_ = static_cast<size_t>(static_cast<const char*>(end) - text_.data());
    // The newlines after it, and comment lines between them, are the same line end.
    for (;;) {
        while (pos_ < text_.size() && At(0) == '\n') {
            ++pos_;
            ++line_;
        }
        size_t ahead = 0;
        while (ahead < Left() && IsBlank(At(ahead))) {
            ++ahead;
        }
        if (ahead >= Left() || At(ahead) != ';') {
            return true;
        }
        const void* next = std::memchr(text_.data() + pos_ + ahead, '\n', Left() - ahead);
        if (next == nullptr) {
            return true;
        }
        pos_ = static_cast<size_t>(static_cast<const char*>(next) - text_.data());
    }
}

int32_t OldSchScan::ScanString(OldSchValue& value) {
    std::string out;
    size_t i = 1;
    int32_t newlines = 0;
    while (i < Left() && At(i) != '"') {
        if (At(i) == '\\' && i + 1 < Left()) {
            ++i;
        }
        newlines += At(i) == '\n' ? 1 : 0;
        out += At(i);
        ++i;
    }
    if (i >= Left()) {
        return -1;
    }
    if (i + 1 > kTokenLimit) {
        return kOldSchTooLong;
    }
    pos_ += i + 1;
    line_ += newlines;
    value.text = new std::string(std::move(out));
    return kOldSchString;
}

int32_t OldSchScan::ScanWord(OldSchValue& value) {
    size_t length = 1;
    while (length < Left() && (IsLetter(At(length)) || IsDigit(At(length)))) {
        ++length;
    }
    // The header keyword is the one word with an underscore, and whole like the others.
    static const char kHeader[] = "MORVEL_SCHEMATIC";
    const size_t headerLength = sizeof kHeader - 1;
    if (length == 6 && Left() >= headerLength) {
        size_t i = 0;
        while (i < headerLength && Upper(At(i)) == kHeader[i]) {
            ++i;
        }
        if (i == headerLength &&
            (Left() == headerLength || !(IsLetter(At(i)) || IsDigit(At(i))))) {
            return Take(headerLength, kOldSchFirstKeyword);
        }
    }
    if (length > kTokenLimit) {
        return kOldSchTooLong;
    }
    if (const int32_t keyword = KeywordToken(text_.data() + pos_, length); keyword != 0) {
        return Take(length, keyword);
    }
    value.text = new std::string(text_, pos_, length);
    return Take(length, kOldSchName);
}

int32_t OldSchScan::ScanInteger(OldSchValue& value) {
    const bool negative = At(0) == '-';
    size_t length = negative ? 1 : 0;
    int64_t number = 0;
    while (length < Left() && IsDigit(At(length))) {
        if (number < kIntegerCeiling) {
            number = number * 10 + (At(length) - '0');
        }
        ++length;
    }
    if (length > kTokenLimit) {
        return kOldSchTooLong;
    }
    value.number = negative ? -number : number;
    return Take(length, kOldSchInteger);
}

int32_t OldSchScan::Take(size_t length, int32_t token) {
    pos_ += length;
    return token;
}
