// The keywords of the text design format: every reserved word the reader knows, and the
// keyword text behind each keyword string id that the writers use, so that what the writers
// spell and what the reader accepts come from one place.
#pragma once

#include <cstdint>

class ReportWriter;

// The reserved words, in string order: openers ("(" and a word) first, then bare words.
inline constexpr int32_t kTextOpenerCount = 537;
inline constexpr int32_t kTextBareWordCount = 396;
extern const char* const TextOpeners[kTextOpenerCount];
extern const char* const TextBareWords[kTextBareWordCount];

// True when the word, in any case, is a reserved word of the format.
bool IsTextKeyword(const char* word);

// One writer keyword: its string id and the text written for it. An opener is written with a
// trailing blank ("(LINE "), a bare word without ("TRUE").
struct AsciiKeyword {
    uint32_t id;
    const char* text;
};
extern const AsciiKeyword AsciiKeywordTable[];
extern const int32_t AsciiKeywordCount;

// The written text of the keyword id; null when the id names no keyword.
const char* GetAsciiKeyword(uint32_t id);

// Writes the keyword of the id; an id without a keyword writes nothing and fails.
bool WriteAsciiKeyword(ReportWriter* writer, uint32_t id);

// The reserved word as the table spells it, for writers of constructs that no keyword string id
// names (an opener with its parenthesis, "(PATTERN", or a bare word, "SIGNAL"); null when the
// format has no such word, so that a misspelt word fails the write instead of the reader.
const char* FindTextKeyword(const char* word);
// Writes the word of the table: an opener followed by a blank, a bare word as it stands.
bool WriteTextKeyword(ReportWriter* writer, const char* word);
