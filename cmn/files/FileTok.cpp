// The text tokenizer.
#include "cmn/files/FileTok.h"

#include <strings.h>

#include <algorithm>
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

void FileTok::Close() {
    keywords_.clear();
    hasKeywords_ = false;
    tokens_.clear();
    line_.clear();
    delimiters_.clear();
    skip_.clear();
    punctuation_.clear();
    file_ = nullptr;
}

void FileTok::SortAndBuildPunctuation() {
    std::stable_sort(keywords_.begin(), keywords_.end(),
                     [](const Keyword& a, const Keyword& b) { return LessNoCase(a.text, b.text); });
    punctuation_.clear();
    for (const Keyword& keyword : keywords_) {
        if (keyword.text.size() == 1 &&
            std::ispunct(static_cast<unsigned char>(keyword.text[0])) != 0 &&
            punctuation_.size() < kMaxPunctuation) {
            punctuation_ += keyword.text[0];
        }
    }
}

const FileTok::Keyword* FileTok::FindKeyword(const std::string& text) const {
    const auto it = std::lower_bound(
        keywords_.begin(), keywords_.end(), text,
        [](const Keyword& entry, const std::string& key) { return LessNoCase(entry.text, key); });
    if (it == keywords_.end() || ::strcasecmp(it->text.c_str(), text.c_str()) != 0) {
        return nullptr;
    }
    return &*it;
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
    const auto isIn = [](const std::string& set, char c) {
        return c != '\0' && set.find(c) != std::string::npos;
    };
    while (true) {
        if (!inQuote_) {
            while (isIn(skip_, *p)) {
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
            if (isIn(delimiters_, c)) {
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
    std::string candidate(token);
    if (!candidate.empty() && punctuation_.find(candidate[0]) != std::string::npos) {
        candidate.resize(1);
    } else if (const size_t cut = candidate.find_first_of(punctuation_);
               !punctuation_.empty() && cut != std::string::npos) {
        candidate.resize(cut);
    }
    const Keyword* found = FindKeyword(candidate);
    if (found == nullptr) {
        return false;
    }
    tokens_.pop_front();
    if (candidate.size() < std::strlen(token)) {
        tokens_.push_front(token + candidate.size());
    }
    id = found->id;
    return true;
}

bool FileTok::ReadNumber(const char* accepted, double* real, int32_t* integer) {
    if (!Refill()) {
        return false;
    }
    char* token = tokens_.front();
    const size_t run = std::strspn(token, accepted);
    if (run == 0) {
        return false;
    }
    const std::string digits(token, std::min(run, kMaxNumberLength));
    char* end = nullptr;
    bool ok = false;
    if (real != nullptr) {
        const double value = std::strtod(digits.c_str(), &end);
        ok = end != digits.c_str();
        if (ok) {
            *real = value;
        }
    } else {
        const long long value = std::strtoll(digits.c_str(), &end, 10);
        ok = end != digits.c_str();
        if (ok) {
            // The stored files hold 32-bit numbers; a longer run saturates.
            *integer = static_cast<int32_t>(
                std::clamp<long long>(value, INT32_MIN, INT32_MAX));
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
    return ReadNumber(kIntegerChars, nullptr, &value);
}

bool FileTok::ReadDouble(double& value) {
    return ReadNumber(kRealChars, &value, nullptr);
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
    std::string text;
    const char* p = token + 1;
    while (true) {
        while (*p != '\0' && *p != quote_) {
            if (*p == '\\' && p[1] == quote_) {
                text += *p++;
            }
            text += *p++;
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
