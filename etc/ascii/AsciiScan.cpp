// The scanner: each token is the longest match of the format's lexical rules (ties to the
// earlier rule), read from a block buffer. A CR LF pair counts as one line feed; a lone CR is a
// stray character. Matches that reach the token limit end the scan with error 5264.
#include "etc/ascii/AsciiScan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/TextImportState.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/util/MorvelLibFiles.h"

namespace {

// A match that reaches this many characters and could still go on overflows the token buffer.
constexpr size_t kTokenLimit = 2100;
// A string holds at most this many characters (the last one is dropped at the limit).
constexpr size_t kStringLimit = 2000;
// What one match may look at: the limit, the character that ends it and a CR of a CR LF.
constexpr size_t kLookahead = kTokenLimit + 8;
constexpr size_t kBlockSize = 256 * 1024;
// A comment or blank run read to its end: nothing to return.
constexpr int32_t kSkipped = -100;

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsWordStart(int c) {
    return IsLetter(c) || c == '&';
}
bool IsWordPart(int c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsHexDigit(int c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\f';
}

// The longest keyword, "(" included.
size_t LongestKeyword() {
    static const size_t longest = [] {
        size_t n = 0;
        for (const char* word : TextOpeners) {
            n = std::max(n, std::strlen(word));
        }
        for (const char* word : TextBareWords) {
            n = std::max(n, std::strlen(word));
        }
        return n;
    }();
    return longest;
}

// Ten to the powers a short number's fraction may have: each exact in a double.
constexpr double kTenPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of a number of at most 15 digits with at most one point and no exponent, the
// common number of a file; false for any other. Its digits are exact in a double and so is the
// power of ten, so the one division rounds as the full conversion of the text would.
bool ShortNumberValue(const char* first, const char* last, double* value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    uint64_t digits = 0;
    int32_t count = 0;
    int32_t fraction = 0;
    bool point = false;
    for (; p != last; ++p) {
        const char c = *p;
        if (IsDigit(c)) {
            if (++count > 15) {
                return false;
            }
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            fraction += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    double v = static_cast<double>(digits);
    if (fraction > 0) {
        v /= kTenPowers[fraction];
    }
    *value = negative ? -v : v;
    return true;
}

double NumberValue(const char* first, const char* last) {
    double value = 0.0;
    if (ShortNumberValue(first, last, &value)) {
        return value;
    }
    const std::from_chars_result r = std::from_chars(first, last, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity, underflow zero, as the C library's conversion does.
        const std::string text(first, last);
        return std::strtod(text.c_str(), nullptr);
    }
    // A lone "-" or "-." is no number: 0.
    return r.ec == std::errc() ? value : 0.0;
}

class TextScanner {
public:
    bool OpenFile(const char* path) {
        Close();
        file_ = OpenRegularFile(path);
        if (file_ == nullptr) {
            return false;
        }
        storage_ = std::make_unique<char[]>(kBlockSize + kLookahead);
        data_ = storage_.get();
        Restart(false);
        return true;
    }

    void OpenMemory(const char* data, size_t size) {
        Close();
        data_ = data;
        Restart(true);
        end_ = size;
    }

    void Close() {
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
        storage_.reset();
        data_ = nullptr;
        pos_ = end_ = 0;
        eof_ = true;
    }

    int32_t Line() const { return line_; }
    int64_t Offset() const { return base_ + static_cast<int64_t>(pos_); }

    int32_t Next(TextValue* value);

private:
    void Restart(bool wholeInMemory) {
        pos_ = 0;
        if (!wholeInMemory) {
            end_ = 0;
        }
        base_ = 0;
        eof_ = wholeInMemory;
        line_ = 1;
        pendingLines_ = 0;
    }

    // Makes at least `want` bytes from the position available, or all there are.
    void Fill(size_t want) {
        if (eof_ || end_ - pos_ >= want) {
            return;
        }
        char* buffer = storage_.get();
        const size_t kept = end_ - pos_;
        std::memmove(buffer, buffer + pos_, kept);
        base_ += static_cast<int64_t>(pos_);
        pos_ = 0;
        end_ = kept;
        while (!eof_ && end_ < kBlockSize) {
            const size_t n = std::fread(buffer + end_, 1, kBlockSize - end_, file_);
            end_ += n;
            if (n == 0) {
                eof_ = true;
            }
        }
    }

    // The byte i places after the position, -1 past the end; i below kLookahead.
    int At(size_t i) const {
        return pos_ + i < end_ ? static_cast<unsigned char>(data_[pos_ + i]) : -1;
    }

    // A string's characters are read one by one, with no bound on their number.
    int GetChar() {
        if (pos_ == end_) {
            Fill(kLookahead);
            if (pos_ == end_) {
                return -1;
            }
        }
        return static_cast<unsigned char>(data_[pos_++]);
    }
    int PeekChar() {
        Fill(1);
        return At(0);
    }

    int32_t Overflow() {
        TextImportError(kTextTokenOverflow, "Token buffer overflow");
        return kTokenOverflow;
    }
    // A line end or a comment: the progress poll decides.
    bool LineEnd() { return PollTextImportProgress(); }

    int32_t Word(size_t start);
    int32_t Number(TextValue* value);
    int32_t Comment();
    int32_t QuotedString(TextValue* value);

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> storage_;
    const char* data_ = nullptr;
    size_t pos_ = 0;
    size_t end_ = 0;
    // File offset of data_[0].
    int64_t base_ = 0;
    bool eof_ = true;
    int32_t line_ = 1;
    // Line feeds of the last match, counted when the next match starts.
    int32_t pendingLines_ = 0;
};

int32_t TextScanner::Next(TextValue* value) {
    for (;;) {
        line_ += pendingLines_;
        pendingLines_ = 0;
        Fill(kLookahead);
        const int c = At(0);
        switch (c) {
            case -1:
                return kTokenEnd;
            case ')':
                ++pos_;
                return kTokenClose;
            case '\n':
                ++pos_;
                pendingLines_ = 1;
                if (!LineEnd()) {
                    return kTokenCancel;
                }
                continue;
            case '\0':
                ++pos_;
                if (!LineEnd()) {
                    return kTokenCancel;
                }
                continue;
            case '\r':
                if (At(1) == '\n') {
                    pos_ += 2;
                    pendingLines_ = 1;
                    if (!LineEnd()) {
                        return kTokenCancel;
                    }
                    continue;
                }
                ++pos_;
                return kTokenUnknown;
            case ';': {
                const int32_t token = Comment();
                if (token == kSkipped) {
                    continue;
                }
                return token;
            }
            case '"':
                ++pos_;
                return QuotedString(value);
            case '(':
                if (IsWordStart(At(1))) {
                    return Word(1);
                }
                ++pos_;
                return kTokenUnknown;
            default:
                break;
        }
        if (IsBlank(c)) {
            size_t n = 1;
            while (IsBlank(At(n))) {
                if (++n == kTokenLimit) {
                    return Overflow();
                }
            }
            pos_ += n;
            continue;
        }
        if (IsWordStart(c)) {
            return Word(0);
        }
        if (c == '-' || IsDigit(c)) {
            return Number(value);
        }
        ++pos_;
        return kTokenUnknown;
    }
}

// A word, with its parenthesis when start is 1: a keyword, else an unknown word.
int32_t TextScanner::Word(size_t start) {
    size_t n = start + 1;
    while (IsWordPart(At(n))) {
        if (++n == kTokenLimit) {
            return Overflow();
        }
    }
    const char* text = data_ + pos_;
    pos_ += n;
    if (n > LongestKeyword()) {
        return kTokenUnknown;
    }
    char upper[64];
    for (size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        upper[i] = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return TextKeywordToken(std::string_view(upper, n));
}

// An integer (a lone "-" too), a real (with a point or an exponent) or a hex number. Only the
// longest of the matches counts; the characters it leaves are scanned again.
int32_t TextScanner::Number(TextValue* value) {
    const bool negative = At(0) == '-';
    size_t n = negative ? 1 : 0;
    // Each run stops at the limit: a match that long overflows whatever follows.
    while (IsDigit(At(n)) && n < kTokenLimit) {
        ++n;
    }
    size_t match = n;
    size_t viable = n;
    int32_t token = kTokenInteger;
    if (!negative && n == 1 && At(0) == '0' && At(1) == 'x' && IsHexDigit(At(2))) {
        match = 3;
        while (IsHexDigit(At(match)) && match < kTokenLimit) {
            ++match;
        }
        viable = match;
        token = kTokenHex;
    } else {
        if (At(n) == '.' && n < kTokenLimit) {
            ++n;
            while (IsDigit(At(n)) && n < kTokenLimit) {
                ++n;
            }
            match = viable = n;
            token = kTokenReal;
        }
        if ((At(n) == 'E' || At(n) == 'e') && n < kTokenLimit) {
            viable = n + 1;
            const int sign = At(n + 1);
            if ((sign == '+' || sign == '-' || IsDigit(sign)) && viable < kTokenLimit) {
                n += 2;
                while (IsDigit(At(n)) && n < kTokenLimit) {
                    ++n;
                }
                match = viable = n;
                token = kTokenReal;
            }
        }
    }
    if (viable >= kTokenLimit) {
        return Overflow();
    }
    const char* text = data_ + pos_;
    pos_ += match;
    if (token == kTokenHex) {
        uint64_t word = 0;
        for (size_t i = 2; i < match && word <= UINT32_MAX; ++i) {
            const char ch = text[i];
            const int digit = IsDigit(ch) ? ch - '0' : (ch | 0x20) - 'a' + 10;
            word = word * 16 + static_cast<uint64_t>(digit);
        }
        if (word > UINT32_MAX) {
            TextImportWarning(kTextHexTooLarge);
            word = UINT32_MAX;
        }
        value->word = static_cast<uint32_t>(word);
        return token;
    }
    value->real = NumberValue(text, text + match);
    return token;
}

// A comment runs to its line end. Without one (the file ends first) the ";" is a stray
// character and the rest of the line is scanned as tokens.
int32_t TextScanner::Comment() {
    size_t n = 1;
    for (;;) {
        const int c = At(n);
        if (c == '\n' || (c == '\r' && At(n + 1) == '\n')) {
            pos_ += n + (c == '\r' ? 2 : 1);
            pendingLines_ = 1;
            return LineEnd() ? kSkipped : kTokenCancel;
        }
        if (c == -1) {
            ++pos_;
            return kTokenUnknown;
        }
        if (++n == kTokenLimit) {
            return Overflow();
        }
    }
}

// The characters after the opening quote: escapes taken, line breaks dropped (and counted).
int32_t TextScanner::QuotedString(TextValue* value) {
    // The common string, plain characters up to the quote within the buffer, is taken whole.
    const size_t plainLimit = std::min(end_ - pos_, kStringLimit - 1);
    for (size_t n = 0; n < plainLimit; ++n) {
        const char c = data_[pos_ + n];
        if (c == '"') {
            value->text = new std::string(data_ + pos_, n);
            pos_ += n + 1;
            return kTokenString;
        }
        if (c == '\\' || c == '\n' || c == '\r' || c == '\0') {
            break;
        }
    }
    std::string text;
    size_t stored = 0;
    bool cut = false;
    for (;;) {
        int c = GetChar();
        if (c == -1) {
            TextImportError(kTextStringAtEnd);
            break;
        }
        if (c == '"') {
            break;
        }
        if (c == '\n') {
            ++line_;
            continue;
        }
        if (c == '\r') {
            if (PeekChar() == '\n') {
                GetChar();
                ++line_;
            }
            continue;
        }
        if (c == '\\') {
            c = GetChar();
            if (c == -1) {
                TextImportError(kTextStringAtEnd);
                break;
            }
            if (c == '\r' && PeekChar() == '\n') {
                c = GetChar();
            }
            if (c == '\n') {
                ++line_;
            }
            switch (c) {
                case 'f':
                    c = '\f';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                default:
                    break;
            }
        }
        // The value ends at a NUL; what follows up to the quote still counts.
        if (c == '\0') {
            cut = true;
        } else if (!cut) {
            text.push_back(static_cast<char>(c));
        }
        if (++stored == kStringLimit) {
            if (text.size() > kStringLimit - 1) {
                text.resize(kStringLimit - 1);
            }
            TextImportError(kTextStringTooLong, static_cast<int32_t>(kStringLimit));
            break;
        }
    }
    value->text = new std::string(std::move(text));
    return kTokenString;
}

// Made before any code runs (constant initialisation): the scanner is asked for every token,
// and a function's static would be checked at every call.
TextScanner gScanner;

TextScanner& TheScanner() {
    return gScanner;
}

}  // namespace

bool OpenTextInput(const char* path) {
    return path != nullptr && TheScanner().OpenFile(path);
}

void OpenTextInputFromMemory(const char* data, size_t size) {
    TheScanner().OpenMemory(data, size);
}

void CloseTextInput() {
    TheScanner().Close();
}

int32_t CurrentTextLine() {
    return TheScanner().Line();
}

int64_t TextInputOffset() {
    return TheScanner().Offset();
}

int32_t LexTextToken(TextValue* value) {
    return TheScanner().Next(value);
}

bool PollTextImportProgress() {
    TextImportState& state = TheTextImport();
    if (state.progress == nullptr) {
        return true;
    }
    state.progress->IsCancelled();
    if (state.progress->Cancelled()) {
        state.cancelled = true;
        return false;
    }
    state.progress->SetPosition(static_cast<int32_t>(TextInputOffset() >> state.progressShift));
    return true;
}
