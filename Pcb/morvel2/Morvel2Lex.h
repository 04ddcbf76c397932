// The scanner of the older text board format: the longest match of its rules over the file's
// bytes, keywords of any letter case before identifiers of the same length, the line number the
// messages show, and a token of at most 100 characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// What a token carries: integers their value (beyond 32 bits as far as 64 bits hold it),
// identifiers and strings a new text the receiver owns, shape, side and plane keywords their
// own token number.
union Morvel2Value {
    int64_t number;
    std::string* text;
    int32_t keyword;
};

// Token numbers, as the grammar declares them.
inline constexpr int32_t kMorvel2EndOfInput = 0;
inline constexpr int32_t kMorvel2Comma = 44;
inline constexpr int32_t kMorvel2Period = 46;
inline constexpr int32_t kMorvel2Equals = 61;
inline constexpr int32_t kMorvel2FirstKeyword = 257;  // OMBRIX
inline constexpr int32_t kMorvel2LastKeyword = 286;   // TL
inline constexpr int32_t kMorvel2Integer = 287;
inline constexpr int32_t kMorvel2Identifier = 288;
inline constexpr int32_t kMorvel2String = 289;
inline constexpr int32_t kMorvel2EndOfLine = 290;
// Not a token of the grammar: a token reached the look-ahead limit and the scan cannot go on.
inline constexpr int32_t kMorvel2Overflow = 291;

// The 30 keywords in the order of their token numbers, from kMorvel2FirstKeyword.
extern const char* const kMorvel2Keywords[30];

class Morvel2Scanner {
public:
    // The characters one token may take.
    static constexpr int32_t kTokenLimit = 100;

    Morvel2Scanner();
    ~Morvel2Scanner();
    Morvel2Scanner(const Morvel2Scanner&) = delete;
    Morvel2Scanner& operator=(const Morvel2Scanner&) = delete;

    // Line 1, nothing read ahead; false when the file cannot be opened.
    bool Open(const char* path);
    void Close();

    // The next token; its value as the union says. 0 at the end of the input, and from then on;
    // kMorvel2Overflow once a token reached the limit, and from then on.
    int32_t Next(Morvel2Value& value);
    // The line of the token last returned (where a statement's action stands).
    int32_t LineNumber() const { return line_; }
    // Bytes consumed so far.
    int64_t Offset() const { return consumed_ + static_cast<int64_t>(pos_); }

    // Told of every character that no rule takes, a run of one character once with its
    // length; the scan goes on after it.
    std::function<void(char, int64_t count)> onStrayCharacter;

private:
    // At least `count` characters from the current position, or all that is left.
    void Fill(size_t count);
    size_t Available() const { return end_ - pos_; }
    // The token of the newline run at the position: a comment that follows it, or one newline.
    int32_t ScanLineEnd();
    // A comment from the position (at `start`, `newlines` newlines before its ';'); -1 when the
    // comment does not end with a newline before the end of the input.
    int32_t ScanComment(size_t start, int32_t newlines);
    int32_t ScanString(Morvel2Value& value);
    int32_t ScanWord(Morvel2Value& value);
    int32_t ScanInteger(Morvel2Value& value);
    // Consumes the token of `length` characters holding `newlines` line ends.
    int32_t Take(size_t length, int32_t newlines, int32_t token);
    int32_t Overflow();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool atEnd_ = true;
    bool overflowed_ = false;
    int64_t consumed_ = 0;
    int32_t line_ = 1;
    int32_t pendingNewlines_ = 0;
};
