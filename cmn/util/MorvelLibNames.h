// Texts of the shared helper module: comparisons against resource strings, the validity rules
// of user-given names, escaping, zero stripping, spreadsheet labels, designators, tilde
// segments, identifiers, and the math-error callback.
#pragma once

#include <cstdint>
#include <string>

// Resource strings take part with at most 254 characters. A missing string is an internal
// error, and the operation goes on with an empty text.
int32_t ResStrCompare(uint32_t id, const char* text);
int32_t ResStrCompareNoCase(uint32_t id, const char* text);
// 0 when text begins with the resource string (case folded).
int32_t ResStrPrefixCompareNoCase(uint32_t id, const char* text);
int32_t ResStrCompareNoCaseN(uint32_t id, const char* text, int32_t n);
char* ResStrAppend(char* buffer, uint32_t id);
char* ResStrAppendN(char* buffer, uint32_t id, int32_t n);
// A copy to free with std::free, or null (without an internal error) when there is no string.
char* ResStrDup(uint32_t id);
int32_t ResStrLength(uint32_t id);

// Name kinds of IsValidName.
inline constexpr int32_t kNameDesignator = 0;
inline constexpr int32_t kNameNet = 4;
inline constexpr int32_t kNameBoardPin = 5;
inline constexpr int32_t kNameSchematicPin = 6;
inline constexpr int32_t kNameRoom = 9;
inline constexpr int32_t kNameImportedLayer = 11;
inline constexpr int32_t kNameFreePad = 12;
inline constexpr int32_t kNamePatternGraphic = 13;

// Whether the name follows the rule of its kind (0 to 13).
bool IsValidName(int32_t kind, const char* name);

// Rooms are judged by the room manager of the board: it answers 0 empty, 1 too long, 2 holds a
// delimiter, 3 or 4 acceptable (free or taken). The board installs it; null removes it.
using RoomNameClassifier = int32_t (*)(const char* name);
void SetRoomNameClassifier(RoomNameClassifier classifier);

// Backslash escapes of backslash, double quote, tab, newline, form feed and carriage return.
// The result is cut to size - 1 characters. Null on a null argument or a size below 1.
char* EscapeString(const char* text, char* buffer, int32_t size);
std::string EscapeCString(const char* text);

// In place; each answers the new length. StripTrailingZeros works on texts with a point only.
int32_t StripLeadingZeros(char* text);
int32_t StripTrailingZeros(char* text);

// Spreadsheet labels: A = 1 ... Z = 26, AA = 27 ... ZZZ = 18278, or plain numbers. A letter
// label is upper-cased in place; more than three letters give INT32_MAX, any other text
// INT32_MIN.
int32_t LabelToIndex(char* label);
// size must be at least 5; an index of 0 or less gives "".
void IndexToLabel(int32_t index, bool asLetters, char* buffer, int32_t size);

// The part designator of a part name (the text after its colon): "" gives 0, letters A = 1 to
// ZZZ = 18278 (case ignored, more than three give INT32_MAX), digits their value (INT32_MAX when
// too large), anything else INT32_MIN.
int32_t ParsePartDesignator(const char* text);
// A part number as a designator: "" for 0 or less; in letters up to ZZZ = 18278 and in digits
// beyond, where no three letters reach; digits when letters are not asked for.
std::string FormatPartDesignator(int32_t part, bool letters);

// U12 gives prefix U and number 12; a colon that is neither first nor last splits off the
// suffix behind it and stays at the end of the prefix.
void SplitDesignator(const char* name, std::string& prefix, std::string& number,
                     std::string& suffix);
// Counts a digit text up: "" gives 1, 199 gives 200, 999 gives 1000.
void IncrementDigits(std::string& number);
// 0-8, A-Y, a-y step on; 9, Z, z wrap and carry; anything else becomes 'a'.
bool IncrementChar(char& c);

// Copies the next segment into buffer: a single tilde at the start marks the segment and the
// next single tilde ends it; a doubled tilde is a literal one. Answers the rest of the text, or
// null when the segment is empty.
const char* NextTildeSegment(const char* text, char* buffer, int32_t size, bool* marked);

// Replaces every character but letters, digits, "$", "-" and "_" with "_".
const char* MakeIdentifier(std::string& text);

// The math library's error record.
struct MathErrorRecord {
    int32_t type;  // kMathDomain, ...
    const char* name;
    double arg1;
    double arg2;
    double retval;
};
inline constexpr int32_t kMathDomain = 1;
using MathErrorCallback = int32_t (*)(MathErrorRecord* record);
void SetMathErrorCallback(MathErrorCallback callback);
// 1 when the installed callback handled the error, else 0.
int32_t MathErrorHandler(MathErrorRecord* record);
// atan2 of two zeros gives 0; every other error is left alone.
int32_t Atan2DomainCallback(MathErrorRecord* record);
