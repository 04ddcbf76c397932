// The scanner of older text schematics: the longest match over the file's bytes, keywords of
// any letter case as whole words only, the line each token starts on, and tokens of at most
// 2000 characters (a TEXT record's string may be that long).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What a token carries: numbers their value (signed, held as far as 64 bits hold it), names and
// strings a new text the receiver owns.
union OldSchValue {
    int64_t number;
    std::string* text;
};

// Token numbers, as the grammar declares them.
inline constexpr int32_t kOldSchEndOfInput = 0;
inline constexpr int32_t kOldSchFirstKeyword = 257;  // MORVEL_SCHEMATIC
inline constexpr int32_t kOldSchKeywordCount = 20;
inline constexpr int32_t kOldSchInteger = 277;
inline constexpr int32_t kOldSchName = 278;
inline constexpr int32_t kOldSchString = 279;
inline constexpr int32_t kOldSchEndOfLine = 280;
// Not a token of the grammar, so the parser stops at it: a token longer than the limit.
inline constexpr int32_t kOldSchTooLong = 281;

// The keywords in the order of their token numbers, from kOldSchFirstKeyword.
extern const char* const kOldSchKeywords[kOldSchKeywordCount];

class OldSchScan {
public:
    static constexpr size_t kTokenLimit = 2000;

    // The whole input, from line 1; false when the file cannot be read.
    bool OpenFile(const char* path);
    void OpenMemory(const char* data, size_t size);
    void Close();

    // The next token; its value as the union says. 0 at the end of the input and from then on.
    int32_t Next(OldSchValue& value);
    // The line the token last returned starts on.
    int32_t TokenLine() const { return tokenLine_; }
    // Lines counted so far, the line end of the last token included.
    int32_t LineCount() const { return line_; }

    // Told of every character that no rule takes, a run of one character once with its
    // length; the scan goes on after it.
    std::function<void(char, int64_t count)> onStrayCharacter;

private:
    size_t Left() const { return text_.size() - pos_; }
    char At(size_t offset) const { return text_[pos_ + offset]; }
    int32_t ScanLineEnd();
    // The comment at the position with the newlines after it; false without a newline after it.
    bool SkipComment();
    int32_t ScanString(OldSchValue& value);
    int32_t ScanWord(OldSchValue& value);
    int32_t ScanInteger(OldSchValue& value);
    int32_t Take(size_t length, int32_t token);

    std::string text_;
    size_t pos_ = 0;
    int32_t line_ = 1;
    int32_t tokenLine_ = 1;
};
