// A tokenizer over a line-oriented text stream: tokens split by delimiter and skip sets, quoted
// texts that may run over lines, a comment character, and typed reads of keywords (from a
// sorted table), numbers, words and quoted texts. Tokens point into the one line buffer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class FileTok {
public:
    static constexpr int32_t kMaxKeywordLength = 255;
    static constexpr size_t kMaxPunctuation = 100;
    static constexpr size_t kMaxNumberLength = 99;

    FileTok() = default;
    ~FileTok() { Close(); }
    FileTok(const FileTok&) = delete;
    FileTok& operator=(const FileTok&) = delete;

    // The stream stays the caller's. Null sets mean blank, tab and line end.
    bool Open(std::FILE* file, const char* delimiters, const char* skip, char comment,
              char quote, int32_t lineSize, int32_t keywordCount);
    // Keyword ids are the positions in the null-terminated list.
    bool OpenWithKeywords(std::FILE* file, const char* const* keywords, char comment,
                          const char* delimiters, const char* skip, char quote,
                          int32_t lineSize);
    // Keyword texts are the resource strings of the zero-terminated id list, ids the string ids.
    bool OpenWithResourceKeywords(std::FILE* file, const uint32_t* ids, char comment,
                                  const char* delimiters, const char* skip, char quote,
                                  int32_t lineSize);
    void Close();

    bool ReadKeyword(int32_t& id);
    bool ReadLong(int32_t& value);
    bool ReadInt(int32_t& value) { return ReadLong(value); }
    bool ReadDouble(double& value);
    bool ReadFloat(float& value);
    bool ReadText(char* buffer, int32_t size, const char* stop);
    bool ReadWord(char* buffer, int32_t size) { return ReadText(buffer, size, punctuation_.c_str()); }
    bool ReadQuoted(char* buffer, int32_t size);
    bool AtEnd();
    // No stream, or no token left on the current line; reads nothing.
    bool IsLineEmpty() const { return file_ == nullptr || tokens_.empty(); }

    // Drops what is left of the current line, an open quoted text included.
    void DiscardLine() {
        tokens_.clear();
        inQuote_ = false;
    }
    // Lines read so far.
    int32_t GetLineNumber() const { return lineNumber_; }

private:
    struct Keyword {
        std::string text;
        int32_t id;
    };

    // Membership of the characters of a set, by character.
    using CharSet = std::array<bool, 256>;

    bool Refill();
    bool ReadLine();
    bool SplitLine(char* line);
    void SortAndBuildPunctuation();
    // The keyword of the first `length` characters of the text, without regard to case.
    const Keyword* FindKeyword(const char* text, size_t length) const;
    bool ReadNumber(bool real, double* realValue, int32_t* integer);
    static CharSet SetOf(const std::string& characters);

    std::vector<Keyword> keywords_;
    // The sorted table's entries by their lower-case text (the first of equal texts), so that
    // a lookup costs one hash; longer candidates are no keyword.
    std::unordered_map<std::string, size_t> keywordIndex_;
    size_t longestKeyword_ = 0;
    bool hasKeywords_ = false;
    std::deque<char*> tokens_;
    std::FILE* file_ = nullptr;
    std::string delimiters_;
    std::string skip_;
    CharSet delimiterSet_{};
    CharSet skipSet_{};
    CharSet punctuationSet_{};
    std::vector<char> line_;
    char comment_ = 0;
    char quote_ = 0;
    std::string punctuation_;
    bool inQuote_ = false;
    int32_t lineNumber_ = 0;
};
