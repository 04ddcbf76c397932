// The older text board scanner, by hand: each rule is tried where its first character says,
// and a match is taken as far as it can grow, which is never beyond the token limit.
#include "Pcb/morvel2/Morvel2Lex.h"

#include <cstring>

#include "cmn/util/MorvelLibFiles.h"

const char* const kMorvel2Keywords[30] = {
    "OMBRIX", "BOARD", "VERSION", "NETFILE", "ARC", "COMP", "EVAL", "FILL", "LINE", "NET",
    "PAD",    "PNT",   "POLY",    "TEXT",    "VIA", "GD",   "GT",   "NP",   "PD",   "PT",
    "CR",     "EL",    "MH",      "OV",      "RR",  "SQ",   "TG",   "AL",   "BL",   "TL"};

namespace {

constexpr size_t kChunk = 1 << 16;
// Integers keep growing no further: far outside every range a field accepts.
constexpr int64_t kIntegerCeiling = int64_t{1} << 40;

// The scanner's classes of a byte, for one look-up per character.
enum CharClass : uint8_t { kOther, kLetter, kDigit, kBlank };

struct CharClasses {
    CharClass of[256] = {};
    constexpr CharClasses() {
        for (int c = 'A'; c <= 'Z'; ++c) {
            of[c] = kLetter;
            of[c - 'A' + 'a'] = kLetter;
        }
        for (int c = '0'; c <= '9'; ++c) {
            of[c] = kDigit;
        }
        for (const char c : {' ', '\t', '\v', '\f', '\r'}) {
            of[static_cast<unsigned char>(c)] = kBlank;
        }
    }
};
constexpr CharClasses kClasses;

CharClass ClassOf(char c) {
    return kClasses.of[static_cast<unsigned char>(c)];
}

bool IsDigit(char c) {
    return ClassOf(c) == kDigit;
}

bool IsBlank(char c) {
    return ClassOf(c) == kBlank;
}

bool IsWordCharacter(char c) {
    const CharClass k = ClassOf(c);
    return k == kLetter || k == kDigit;
}

// The keyword's token number, or 0 for an identifier. Keywords are only letters, so a word
// of any other length or with a digit is no keyword.
int32_t KeywordToken(const char* word, size_t length) {
    if (length < 2 || length > 7) {
        return 0;
    }
    char upper[8];
    for (size_t i = 0; i < length; ++i) {
        const char c = word[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    static const struct Lengths {
        uint8_t of[30];
        Lengths() : of() {
            for (int32_t k = 0; k < 30; ++k) {
                of[k] = static_cast<uint8_t>(std::strlen(kMorvel2Keywords[k]));
            }
        }
    } lengths;
    for (int32_t k = 0; k < 30; ++k) {
        const char* keyword = kMorvel2Keywords[k];
        if (lengths.of[k] == length && keyword[0] == upper[0] &&
            std::memcmp(keyword, upper, length) == 0) {
            return kMorvel2FirstKeyword + k;
        }
    }
    return 0;
}

// The string between the quotes, each backslash dropped and the character after it kept
// (the closing quote too, when a backslash stands right before it).
std::string Unquote(const char* text, size_t length) {
    std::string out;
    out.reserve(length);
    size_t i = 1;
    while (i + 1 < length) {
        if (text[i] == '\\') {
            out += text[i + 1];
            i += 2;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

Morvel2Scanner::Morvel2Scanner() = default;

Morvel2Scanner::~Morvel2Scanner() {
    Close();
}

bool Morvel2Scanner::Open(const char* path) {
    Close();
    // A FIFO or device would never end.
    file_ = OpenRegularFile(path);
    if (file_ == nullptr) {
        return false;
    }
    buffer_.resize(kChunk);
    pos_ = 0;
    end_ = 0;
    atEnd_ = false;
    overflowed_ = false;
    consumed_ = 0;
    line_ = 1;
    pendingNewlines_ = 0;
    return true;
}

void Morvel2Scanner::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    atEnd_ = true;
    pos_ = end_ = 0;
}

void Morvel2Scanner::Fill(size_t count) {
    if (Available() >= count || atEnd_) {
        return;
    }
    const size_t left = Available();
    std::memmove(buffer_.data(), buffer_.data() + pos_, left);
    consumed_ += static_cast<int64_t>(pos_);
    pos_ = 0;
    end_ = left;
    while (end_ < count && !atEnd_) {
        const size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        end_ += read;
        atEnd_ = read == 0;
    }
}

int32_t Morvel2Scanner::Next(Morvel2Value& value) {
    line_ += pendingNewlines_;
    pendingNewlines_ = 0;
    if (overflowed_) {
        return kMorvel2Overflow;
    }
    for (;;) {
        // Every rule decides within the limit and one character more.
        Fill(kTokenLimit + 1);
        if (pos_ == end_) {
            return kMorvel2EndOfInput;
        }
        const char c = buffer_[pos_];
        const CharClass kind = ClassOf(c);
        if (kind == kDigit) {
            return ScanInteger(value);
        }
        if (kind == kLetter) {
            return ScanWord(value);
        }
        if (c == '\n') {
            return ScanLineEnd();
        }
        if (kind == kBlank) {
            size_t run = 1;
            while (run < Available() && IsBlank(buffer_[pos_ + run])) {
                ++run;
            }
            if (run >= static_cast<size_t>(kTokenLimit)) {
                return Overflow();
            }
            pos_ += run;
            continue;
        }
        if (c == '-' && Available() > 1 && IsDigit(buffer_[pos_ + 1])) {
            return ScanInteger(value);
        }
        if (c == '.' || c == ',' || c == '=') {
            return Take(1, 0, c);
        }
        if (c == ';') {
            if (const int32_t token = ScanComment(pos_, 0); token >= 0) {
                return token;
            }
        } else if (c == '"') {
            if (const int32_t token = ScanString(value); token >= 0) {
                return token;
            }
        }
        // No rule takes it: said, dropped, and the scan goes on. A run of the same character
        // is said once with its length (a quote or ';' may start a token where the next one
        // stands, so each of those goes alone).
        ++pos_;
        int64_t count = 1;
        while (c != ';' && c != '"') {
            if (Available() == 0) {
                Fill(1);
            }
            if (Available() == 0 || buffer_[pos_] != c) {
                break;
            }
            ++pos_;
            ++count;
        }
        if (onStrayCharacter) {
            onStrayCharacter(c, count);
        }
    }
}

int32_t Morvel2Scanner::ScanLineEnd() {
    size_t newlines = 0;
    while (newlines < Available() && buffer_[pos_ + newlines] == '\n') {
        // A comment could still follow a run of newlines.
        if (++newlines >= static_cast<size_t>(kTokenLimit)) {
            return Overflow();
        }
    }
    if (newlines < Available() && buffer_[pos_ + newlines] == ';') {
        if (const int32_t token = ScanComment(pos_, static_cast<int32_t>(newlines)); token >= 0) {
            return token;
        }
    }
    return Take(1, 1, kMorvel2EndOfLine);
}

int32_t Morvel2Scanner::ScanComment(size_t start, int32_t newlines) {
    size_t length = static_cast<size_t>(newlines) + 1;
    if (length >= static_cast<size_t>(kTokenLimit)) {
        return Overflow();
    }
    size_t i = start + length;
    while (i < end_ && buffer_[i] != '\n') {
        ++i;
        if (++length >= static_cast<size_t>(kTokenLimit)) {
            return Overflow();
        }
    }
    if (i == end_) {
        return -1;
    }
    int32_t after = 0;
    while (i < end_ && buffer_[i] == '\n') {
        ++i;
        ++after;
        // More newlines could always follow.
        if (++length >= static_cast<size_t>(kTokenLimit)) {
            return Overflow();
        }
    }
    return Take(length, newlines + after, kMorvel2EndOfLine);
}

int32_t Morvel2Scanner::ScanString(Morvel2Value& value) {
    // A quote can close the string; one right after a backslash can also be part of it, and
    // then the match reads on for a later one.
    size_t closing = 0;
    size_t i = pos_ + 1;
    while (i < end_) {
        const char c = buffer_[i];
        bool goesOn = true;
        if (c == '"') {
            closing = i;
            goesOn = buffer_[i - 1] == '\\';
        }
        ++i;
        if (!goesOn) {
            break;
        }
        if (i - pos_ >= static_cast<size_t>(kTokenLimit)) {
            return Overflow();
        }
    }
    if (closing == 0) {
        return -1;
    }
    const size_t length = closing - pos_ + 1;
    int32_t newlines = 0;
    for (size_t k = pos_; k < closing; ++k) {
        newlines += buffer_[k] == '\n' ? 1 : 0;
    }
    value.text = new std::string(Unquote(buffer_.data() + pos_, length));
    return Take(length, newlines, kMorvel2String);
}

int32_t Morvel2Scanner::ScanWord(Morvel2Value& value) {
    size_t length = 1;
    while (length < Available() && IsWordCharacter(buffer_[pos_ + length])) {
        ++length;
    }
    if (length >= static_cast<size_t>(kTokenLimit)) {
        return Overflow();
    }
    const char* word = buffer_.data() + pos_;
    if (const int32_t keyword = KeywordToken(word, length); keyword != 0) {
        value.keyword = keyword;
        return Take(length, 0, keyword);
    }
    value.text = new std::string(word, length);
    return Take(length, 0, kMorvel2Identifier);
}

int32_t Morvel2Scanner::ScanInteger(Morvel2Value& value) {
    const bool negative = buffer_[pos_] == '-';
    size_t length = negative ? 1 : 0;
    int64_t number = 0;
    while (length < Available() && IsDigit(buffer_[pos_ + length])) {
        if (number < kIntegerCeiling) {
            number = number * 10 + (buffer_[pos_ + length] - '0');
        }
        ++length;
    }
    if (length >= static_cast<size_t>(kTokenLimit)) {
        return Overflow();
    }
    value.number = negative ? -number : number;
    return Take(length, 0, kMorvel2Integer);
}

int32_t Morvel2Scanner::Take(size_t length, int32_t newlines, int32_t token) {
    pos_ += length;
    pendingNewlines_ = newlines;
    return token;
}

int32_t Morvel2Scanner::Overflow() {
    overflowed_ = true;
    return kMorvel2Overflow;
}
