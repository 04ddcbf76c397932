// The text tokenizer.
#include "cmn/files/FileTok.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
constexpr const char* kDefaultSet = " \t\n";
constexpr const char* kIntegerChars = "0123456789-+";
constexpr const char* kRealChars = "0123456789-+.Ee";

bool LessNoCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

// The C library's lower case, as strcasecmp compares.
std::string Folded(const char* text, size_t length) {
    std::string folded(text, length);
    for (char& c : folded) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

void CopyCut(char* buffer, int32_t size, const char* text, size_t length) {
    const size_t room = static_cast<size_t>(size - 1);
    const size_t n = std::min(length, room);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}
}  // namespace

bool FileTok::Open(std::FILE* file, const char* delimiters, const char* skip, char comment,
                   char quote, int32_t lineSize, int32_t keywordCount) {
    Close();
    if (file == nullptr || lineSize < 1 || keywordCount < 0) {
        ZASSERT_FAILED();
        return false;
    }
    comment_ = comment;
    quote_ = quote;
    keywords_.assign(static_cast<size_t>(keywordCount), Keyword{std::string(), 0});
    hasKeywords_ = keywordCount > 0;
    line_.assign(static_cast<size_t>(lineSize), '\0');
    delimiters_ = delimiters != nullptr ? delimiters : kDefaultSet;
    skip_ = skip != nullptr ? skip : kDefaultSet;
    delimiterSet_ = SetOf(delimiters_);
    skipSet_ = SetOf(skip_);
    file_ = file;
    return true;
}

bool FileTok::OpenWithKeywords(std::FILE* file, const char* const* keywords, char comment,
                               const char* delimiters, const char* skip, char quote,
                               int32_t lineSize) {
    int32_t count = 0;
    while (keywords != nullptr && keywords[count] != nullptr) {
        ++count;
    }
    if (!Open(file, delimiters, skip, comment, quote, lineSize, count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        keywords_[static_cast<size_t>(i)] = Keyword{keywords[i], i};
    }
    SortAndBuildPunctuation();
    return true;
}

bool FileTok::OpenWithResourceKeywords(std::FILE* file, const uint32_t* ids, char comment,
                                       const char* delimiters, const char* skip, char quote,
                                       int32_t lineSize) {
    int32_t count = 0;
    while (ids != nullptr && ids[count] != 0) {
        ++count;
    }
    if (!Open(file, delimiters, skip, comment, quote, lineSize, count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        char text[kMaxKeywordLength + 1];
        if (!LoadStringToBuffer(ids[i], text, sizeof text)) {
            Close();
            return false;
        }
        keywords_[static_cast<size_t>(i)] = Keyword{text, static_cast<int32_t>(ids[i])};
    }
    SortAndBuildPunctuation();
    return true;
}

FileTok::CharSet FileTok::SetOf(const std::string& characters) {
    CharSet set{};
    for (const char c : characters) {
        set[static_cast<unsigned char>(c)] = c != '\0';
    }
    return set;
}

void FileTok::Close() {
    keywords_.clear();
    keywordIndex_.clear();
    longestKeyword_ = 0;
    hasKeywords_ = false;
    tokens_.clear();
    line_.clear();
    delimiters_.clear();
    skip_.clear();
    punctuation_.clear();
    delimiterSet_ = {};
    skipSet_ = {};
    punctuationSet_ = {};
    file_ = nullptr;
}

void FileTok::SortAndBuildPunctuation() {
    std::stable_sort(keywords_.begin(), keywords_.end(),
                     [](const Keyword& a, const Keyword& b) { return LessNoCase(a.text, b.text); });
    punctuation_.clear();
    keywordIndex_.clear();
    longestKeyword_ = 0;
    for (size_t i = 0; i < keywords_.size(); ++i) {
        const Keyword& keyword = keywords_[i];
        if (keyword.text.size() == 1 &&
            std::ispunct(static_cast<unsigned char>(keyword.text[0])) != 0 &&
            punctuation_.size() < kMaxPunctuation) {
            punctuation_ += keyword.text[0];
        }
        keywordIndex_.emplace(Folded(keyword.text.data(), keyword.text.size()), i);
        longestKeyword_ = std::max(longestKeyword_, keyword.text.size());
    }
    punctuationSet_ = SetOf(punctuation_);
}

const FileTok::Keyword* FileTok::FindKeyword(const char* text, size_t length) const {
    if (length > longestKeyword_) {
        return nullptr;
    }
    const auto it = keywordIndex_.find(Folded(text, length));
    return it != keywordIndex_.end() ? &keywords_[it->second] : nullptr;
}

bool FileTok::ReadLine() {
    if (file_ == nullptr || line_.size() < 2) {
        ZASSERT_FAILED();
        return false;
    }
    if (std::fgets(line_.data(), static_cast<int>(line_.size()), file_) == nullptr) {
        return false;
    }
    ++lineNumber_;
    return true;
}

bool FileTok::SplitLine(char* line) {
    tokens_.clear();
    if (line == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char* p = line;
    const auto isIn = [](const CharSet& set, char c) { return set[static_cast<unsigned char>(c)]; };
    while (true) {
        if (!inQuote_) {
            while (isIn(skipSet_, *p)) {
                ++p;
            }
        }
        if (*p == '\0') {
            return true;
        }
        char* start = p;
        while (*p != '\0') {
            const char c = *p;
            if (inQuote_) {
                if (c == '\n') {
                    break;  // the string goes on in the next line
                }
                if (c == '\\' && p[1] == quote_ && quote_ != '\0') {
                    p += 2;
                    continue;
                }
                if (c == quote_) {
                    inQuote_ = false;
                }
                ++p;
                continue;
            }
            if (isIn(delimiterSet_, c)) {
                break;
            }
            if (c == comment_ && comment_ != '\0') {
                *p = '\0';
                return true;  // the token before the comment goes with it
            }
            if (c == quote_ && quote_ != '\0') {
                inQuote_ = true;
                ++p;
                continue;
            }
            if (c == '\\') {
                p += p[1] != '\0' ? 2 : 1;
                continue;
            }
            ++p;
        }
        const bool atEnd = *p == '\0';
        *p = '\0';
        tokens_.push_back(start);
        if (atEnd) {
            return true;
        }
        ++p;
    }
}

bool FileTok::Refill() {
    while (tokens_.empty()) {
        if (file_ == nullptr || !ReadLine() || !SplitLine(line_.data())) {
            return false;
        }
    }
    return true;
}

bool FileTok::ReadKeyword(int32_t& id) {
    if (!hasKeywords_ || !Refill()) {
        return false;
    }
    char* token = tokens_.front();
    // The candidate: a punctuation keyword alone, or the token up to the first one.
    size_t length = 0;
    if (token[0] != '\0' && punctuationSet_[static_cast<unsigned char>(token[0])]) {
        length = 1;
    } else {
        while (token[length] != '\0' &&
               !punctuationSet_[static_cast<unsigned char>(token[length])]) {
            ++length;
        }
    }
    const Keyword* found = FindKeyword(token, length);
    if (found == nullptr) {
        return false;
    }
    tokens_.pop_front();
    if (token[length] != '\0') {
        tokens_.push_front(token + length);
    }
    id = found->id;
    return true;
}

bool FileTok::ReadNumber(bool real, double* realValue, int32_t* integer) {
    if (!Refill()) {
        return false;
    }
    char* token = tokens_.front();
    const size_t run = std::strspn(token, real ? kRealChars : kIntegerChars);
    if (run == 0) {
        return false;
    }
    // What "%lf" and "%ld" make of the run's first characters: an optional sign, then as much
    // of a number as stands there.
    const char* first = token;
    const char* last = token + std::min(run, kMaxNumberLength);
    if (*first == '+' && first + 1 < last && first[1] != '-' && first[1] != '+') {
        ++first;
    }
    bool ok = false;
    if (real) {
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(first, last, value);
        if (result.ec == std::errc()) {
            *realValue = value;
            ok = true;
        } else if (result.ec == std::errc::result_out_of_range) {
            // Beyond a double's range the C library's answer stands (infinity or 0).
            const std::string digits(first, last);
            *realValue = std::strtod(digits.c_str(), nullptr);
            ok = true;
        }
    } else {
        long long value = 0;
        const std::from_chars_result result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range) {
            value = *first == '-' ? LLONG_MIN : LLONG_MAX;
        }
        ok = result.ec == std::errc() || result.ec == std::errc::result_out_of_range;
        if (ok) {
            // The stored files hold 32-bit numbers; a longer run saturates.
            *integer = static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        }
    }
    if (!ok) {
        return false;
    }
    tokens_.pop_front();
    if (token[run] != '\0') {
        tokens_.push_front(token + run);
    }
    return true;
}

bool FileTok::ReadLong(int32_t& value) {
    return ReadNumber(false, nullptr, &value);
}

bool FileTok::ReadDouble(double& value) {
    return ReadNumber(true, &value, nullptr);
}

bool FileTok::ReadFloat(float& value) {
    double real = 0;
    if (!ReadDouble(real)) {
        return false;
    }
    value = static_cast<float>(real);
    return true;
}

bool FileTok::ReadText(char* buffer, int32_t size, const char* stop) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    if (!Refill()) {
        return false;
    }
    char* token = tokens_.front();
    if (stop == nullptr) {
        tokens_.pop_front();
        CopyCut(buffer, size, token, std::strlen(token));
        return true;
    }
    const size_t cut = std::strcspn(token, stop);
    if (cut == 0) {
        return false;  // empty, or starts with a stop character: stays pending
    }
    tokens_.pop_front();
    if (token[cut] != '\0') {
        tokens_.push_front(token + cut);
    }
    CopyCut(buffer, size, token, cut);
    return true;
}

bool FileTok::ReadQuoted(char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    if (!Refill()) {
        return false;
    }
    char* token = tokens_.front();
    if (token[0] == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    if (token[0] != quote_) {
        return false;
    }
    tokens_.pop_front();
    // Characters beyond the buffer are dropped as they come, however long the text runs.
    const size_t room = static_cast<size_t>(size - 1);
    std::string text;
    auto keep = [&](char c) {
        if (text.size() < room) {
            text += c;
        }
    };
    const char* p = token + 1;
    while (true) {
        while (*p != '\0' && *p != quote_) {
            if (*p == '\\' && p[1] == quote_) {
                keep(*p++);
            }
            keep(*p++);
        }
        if (*p == quote_) {
            ++p;
            break;
        }
        // The string went on over a line end; a file that ends inside it fails the read.
        if (!Refill()) {
            return false;
        }
        p = tokens_.front();
        tokens_.pop_front();
    }
    if (*p != '\0') {
        tokens_.push_front(const_cast<char*>(p));
    }
    CopyCut(buffer, size, text.data(), text.size());
    return true;
}

bool FileTok::AtEnd() {
    if (file_ == nullptr) {
        return true;
    }
    return !Refill();
}
