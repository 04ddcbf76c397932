// Text helpers of the shared helper module.
#define ZASSERT_SOURCE "cmn/MorvelLib"

#include "cmn/util/MorvelLibNames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Null until SetRoomNameClassifier runs; name kind 9 cannot be judged before that.
RoomNameClassifier roomClassifier = nullptr;
// Null means math errors go unhandled: MathErrorHandler then answers 0.
MathErrorCallback mathCallback = nullptr;

// A resource string as the module's comparisons see it: the 256-byte buffer gets 255 as its
// size, so 254 characters take part.
struct ResText {
    // Starts empty so that the text is a terminated string from the outset.
    char text[256] = "";
};

// Callers that need the text pass true and get an assertion when the load fails; ResStrDup passes
// false because it reports an absent text by returning null.
ResText LoadRes(uint32_t id, bool assertMissing) {
    ResText res;
    if (!LoadStringToBuffer(id, res.text, 255) && assertMissing) {
        ZASSERT_FAILED();
    }
    return res;
}

// Folds only ASCII A to Z, so the result does not depend on the C locale. The value is the
// unsigned byte, which makes bytes from 0x80 up sort after all ASCII.
int Fold(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b;
}

// Compares at most n bytes but stops at a shared terminator, so SIZE_MAX means whole strings. When
// one string ends first, its 0 byte differs from the other's character and the shorter one sorts
// lower.
int32_t CompareFolded(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const int ca = Fold(a[i]);
        const int cb = Fold(b[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) {
            break;
        }
    }
    return 0;
}

// These are the Shift-JIS lead byte ranges. Bytes 0xA1 to 0xDF lie between them and count as
// single characters.
bool IsLeadByte(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsAscii(const char* name) {
    for (; *name != '\0'; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool HasLeadByte(const char* name) {
    for (; *name != '\0'; ++name) {
        if (IsLeadByte(*name)) {
            return true;
        }
    }
    return false;
}

bool HasAnyOf(const char* name, const char* forbidden) {
    return std::strpbrk(name, forbidden) != nullptr;
}

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

bool NeedsEscape(char c) {
    return c == '\\' || c == '"' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
}

}  // namespace

// The resource is the left operand: -1 means it sorts before the text. A null text compares as an
// empty one, and the strcmp result is reduced to -1, 0 or 1.
int32_t ResStrCompare(uint32_t id, const char* text) {
    const ResText res = LoadRes(id, true);
    const int result = std::strcmp(res.text, text != nullptr ? text : "");
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int32_t ResStrCompareNoCase(uint32_t id, const char* text) {
    const ResText res = LoadRes(id, true);
    return CompareFolded(res.text, text != nullptr ? text : "", SIZE_MAX);
}

int32_t ResStrPrefixCompareNoCase(uint32_t id, const char* text) {
    const ResText res = LoadRes(id, true);
    // The resource's own length is the limit, so 0 means that the text begins with the resource:
    // "Part" matches "PARTS". An empty resource therefore matches every text.
    return CompareFolded(res.text, text != nullptr ? text : "", std::strlen(res.text));
}

int32_t ResStrCompareNoCaseN(uint32_t id, const char* text, int32_t n) {
    const ResText res = LoadRes(id, true);
    // A count of 0 or less compares nothing and answers equal; it must not reach the cast, which
    // would turn a negative count into a huge one.
    return n > 0 ? CompareFolded(res.text, text != nullptr ? text : "", static_cast<size_t>(n)) : 0;
}

char* ResStrAppend(char* buffer, uint32_t id) {
    const ResText res = LoadRes(id, true);
    if (buffer == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // No size is passed in, so the caller must leave room behind the existing text for up to 254
    // characters and the terminator.
    return std::strcat(buffer, res.text);
}

char* ResStrAppendN(char* buffer, uint32_t id, int32_t n) {
    const ResText res = LoadRes(id, true);
    if (buffer == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // strncat adds its terminator after the n characters, so the buffer needs n + 1 free bytes. A
    // negative n is raised to 0, since the cast would otherwise remove the limit.
    return std::strncat(buffer, res.text, static_cast<size_t>(std::max(n, 0)));
}

// The copy comes from malloc and belongs to the caller, who releases it with free. Null stands for
// an empty resource text as well as for failed allocation.
char* ResStrDup(uint32_t id) {
    const ResText res = LoadRes(id, false);
    if (res.text[0] == '\0') {
        return nullptr;
    }
    const size_t length = std::strlen(res.text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr) {
        std::memcpy(copy, res.text, length + 1);
    }
    return copy;
}

int32_t ResStrLength(uint32_t id) {
    const ResText res = LoadRes(id, true);
    return static_cast<int32_t>(std::strlen(res.text));
}

void SetRoomNameClassifier(RoomNameClassifier classifier) {
    roomClassifier = classifier;
}

// Each kind has its own rule for length, character set and forbidden characters. Lengths count
// bytes, not characters, and an empty name passes only for kinds 0 and 12.
bool IsValidName(int32_t kind, const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const size_t length = std::strlen(name);
    switch (kind) {
        case 0:
            if (length == 0) {
                return true;
            }
            if (length > 30 || !IsAscii(name) || HasAnyOf(name, ":,- \t")) {
                return false;
            }
            // Positions 25 to 29 of a long designator are digits.
            for (size_t i = 24; i < std::min<size_t>(length, 29); ++i) {
                if (!IsDigitChar(name[i])) {
                    return false;
                }
            }
            return true;
        case 1:
            return length > 0 && !HasAnyOf(name, " \t");
        case 2:
            return length > 0 && !HasAnyOf(name, "\t");
        case 3:
            return length > 0;
        case 4:
        case 8:
        case 10:
            // Refuses double-byte text but not everything beyond ASCII: a byte from 0xA1 to 0xDF
            // passes here, while the kinds that use IsAscii reject it.
            return length > 0 && !HasLeadByte(name) && !HasAnyOf(name, " \t");
        case 5:
            return length > 0 && IsAscii(name) && !HasAnyOf(name, ",- \t");
        case 6:
            return length > 0 && IsAscii(name) && !HasAnyOf(name, " \t");
        case 7:
            return length > 0 && length <= 20 && IsAscii(name) && !HasAnyOf(name, ",- \t[]()");
        case 9: {
            if (roomClassifier == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            // The verdict comes wholly from the installed classifier; of its answers, only 3 and 4
            // accept the name.
            const int32_t verdict = roomClassifier(name);
            return verdict == 3 || verdict == 4;
        }
        case 11: {
            // Only the first 30 characters are taken over.
            const std::string cut(name, std::min<size_t>(length, 30));
            // A longer name is not refused for its length, and a parenthesis from character 31 on
            // does no harm because it is cut off before the test.
            return !cut.empty() && !HasAnyOf(cut.c_str(), "()");
        }
        case 12:
            // The same rule as kind 7, except that an empty name is allowed.
            return length == 0 || (length <= 20 && IsAscii(name) && !HasAnyOf(name, ",- \t[]()"));
        case 13:
            return length >= 1 && length <= 30 && IsAscii(name) && !HasAnyOf(name, " \t");
        default:
            ZASSERT_FAILED();
            // An unknown kind asserts but accepts the name, unlike the null name above, which is
            // refused.
            return true;
    }
}

// Writes the text with backslash escapes into a buffer of size bytes, terminator included. Text
// and buffer may be the same: the plain path uses memmove or writes nothing, and the escaping path
// builds the result in a separate string first.
char* EscapeString(const char* text, char* buffer, int32_t size) {
    if (text == nullptr || buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t limit = static_cast<size_t>(size - 1);
    const size_t length = std::strlen(text);
    // Text with nothing to escape skips the work string. On this path a text too long for the
    // buffer is cut without an assertion.
    if (std::find_if(text, text + length, NeedsEscape) == text + length) {
        if (text != buffer) {
            const size_t count = std::min(length, limit);
            std::memmove(buffer, text, count);
            buffer[count] = '\0';
        }
        return buffer;
    }
    std::string work;
    work.reserve(length * 2 + 1);
    for (size_t i = 0; i < length; ++i) {
        switch (text[i]) {
            case '\t':
                work += "\\t";
                break;
            case '\n':
                work += "\\n";
                break;
            case '\f':
                work += "\\f";
                break;
            case '\r':
                work += "\\r";
                break;
            case '"':
            case '\\':
                work += '\\';
                work += text[i];
                break;
            default:
                work += text[i];
                break;
        }
    }
    // The limit applies to the escaped length, which can be twice that of the input.
    if (work.size() > limit) {
        ZASSERT_FAILED();
        work.resize(limit);
    }
    std::memcpy(buffer, work.c_str(), work.size() + 1);
    return buffer;
}

std::string EscapeCString(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return std::string();
    }
    // In the worst case every character gains a backslash, hence twice the length plus the
    // terminator. For a"b that gives 7 bytes, of which the result a\"b uses 4.
    const size_t size = std::strlen(text) * 2 + 1;
    std::string buffer(size, '\0');
    if (EscapeString(text, buffer.data(),
                     static_cast<int32_t>(std::min<size_t>(size, INT32_MAX))) == nullptr) {
        return std::string();
    }
    // Drops the unused zero bytes, which would otherwise count towards the string's size.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

// Works in place and returns the new length: "007" becomes "7" with 1. A text of zeros alone
// becomes empty and gives 0, and "0.5" becomes ".5".
int32_t StripLeadingZeros(char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t length = std::strlen(text);
    const size_t zeros = std::strspn(text, "0");
    // Source and target overlap, so memmove is needed; the + 1 carries the terminator along.
    std::memmove(text, text + zeros, length - zeros + 1);
    return static_cast<int32_t>(length - zeros);
}

int32_t StripTrailingZeros(char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    size_t length = std::strlen(text);
    // Zeros before the point are part of the number.
    if (std::strchr(text, '.') != nullptr) {
        while (length > 0 && text[length - 1] == '0') {
            --length;
        }
        // A point left without decimals goes too: "2.00" becomes "2", while "1.500" becomes "1.5".
        if (length > 0 && text[length - 1] == '.') {
            --length;
        }
        text[length] = '\0';
    }
    return static_cast<int32_t>(length);
}

// Reads a label of letters as a base-26 number without a zero digit (A is 1, Z is 26, AA is 27),
// or a label of digits as decimal. Empty or null gives 0, a mixture or any other character
// INT32_MIN, and too large a value INT32_MAX. A label of letters is changed to upper case in the
// caller's buffer.
int32_t LabelToIndex(char* label) {
    if (label == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t length = std::strlen(label);
    if (length == 0) {
        return 0;
    }
    bool letters = true;
    bool digits = true;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        if (IsLeadByte(label[i]) && i + 1 < length) {
            // A double-byte character is neither a letter nor a digit.
            letters = digits = false;
            ++i;
            continue;
        }
        letters = letters && c < 0x80 && std::isalpha(c) != 0;
        digits = digits && IsDigitChar(label[i]);
    }
    if (letters) {
        for (size_t i = 0; i < length; ++i) {
            label[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[i])));
        }
        // Three letters reach 18278 at most; longer labels are reported as too large rather than
        // computed.
        if (length > 3) {
            return INT32_MAX;
        }
        int32_t value = 0;
        for (size_t i = 0; i < length; ++i) {
            // "AB" gives 1 * 26 + 2 = 28, the value IndexToLabel turns back into "AB".
            value = value * 26 + (label[i] - 'A' + 1);
        }
        return value;
    }
    if (digits) {
        int64_t value = 0;
        // Stopping as soon as the value passes INT32_MAX keeps the 64-bit sum from overflowing,
        // however many digits follow.
        for (size_t i = 0; i < length && value <= INT32_MAX; ++i) {
            value = value * 10 + (label[i] - '0');
        }
        return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
    }
    return INT32_MIN;
}

// The inverse of LabelToIndex for positive indices; zero and below give an empty label. In letters
// the result is right only up to 18278 (ZZZ), a limit that FormatPartDesignator checks before
// asking for them.
void IndexToLabel(int32_t index, bool asLetters, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 5) {
        ZASSERT_FAILED();
        return;
    }
    if (index <= 0) {
        buffer[0] = '\0';
        return;
    }
    if (!asLetters) {
        std::snprintf(buffer, static_cast<size_t>(size), "%d", static_cast<int>(index));
        return;
    }
    // One letter covers 1 to 26, two cover 26 + 26 * 26 = 702, and anything above gets three.
    const int32_t count = index <= 26 ? 1 : (index <= 702 ? 2 : 3);
    int32_t rest = index;
    for (int32_t i = count - 1; i >= 0; --i) {
        // Filled from the right. The - 1 makes up for the missing zero digit: for 28, 27 % 26 = 1
        // gives B, then 27 / 26 = 1 leaves A, so "AB".
        buffer[i] = static_cast<char>('A' + (rest - 1) % 26);
        rest = (rest - 1) / 26;
    }
    buffer[count] = '\0';
}

int32_t ParsePartDesignator(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    // LabelToIndex writes upper case into its argument, so it gets a copy and the caller's text
    // stays as it was.
    std::string copy = text;
    return LabelToIndex(copy.data());
}

std::string FormatPartDesignator(int32_t part, bool letters) {
    // Three letters end at ZZZ; a larger part keeps its number rather than wrapping round.
    constexpr int32_t kLastThreeLetters = 26 + 26 * 26 + 26 * 26 * 26;
    char buffer[16] = {};
    IndexToLabel(part, letters && part <= kLastThreeLetters, buffer, sizeof buffer);
    return buffer;
}

void SplitDesignator(const char* name, std::string& prefix, std::string& number,
                     std::string& suffix) {
    if (name == nullptr || *name == '\0') {
        ZASSERT_FAILED();
        return;
    }
    std::string work = name;
    const size_t colon = work.rfind(':');
    // A colon at the very start or end does not separate a suffix.
    if (colon != std::string::npos && colon != 0 && colon != work.size() - 1) {
        suffix = work.substr(colon + 1);
        work.erase(colon + 1);
    }
    size_t start = work.size();
    // Walks back over the trailing digits: "R12" splits into "R" and "12". Digits further forward
    // stay in the prefix, so "A1B2" gives "A1B" and "2".
    while (start > 0 && IsDigitChar(work[start - 1])) {
        --start;
    }
    if (start == work.size()) {
        // Only the parts that were found are assigned; the other strings keep what the caller had
        // in them.
        prefix = work;
    } else if (start == 0) {
        number = work;
    } else {
        prefix = work.substr(0, start);
        number = work.substr(start);
    }
}

// Steps a character within its own range and returns true when it wrapped and the place to its
// left must step too. Any other character becomes 'a' without a carry.
bool IncrementChar(char& c) {
    if ((c >= '0' && c <= '8') || (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y')) {
        ++c;
        return false;
    }
    switch (c) {
        case '9':
            c = '0';
            return true;
        case 'Z':
            c = 'A';
            return true;
        case 'z':
            c = 'a';
            return true;
        default:
            c = 'a';
            return false;
    }
}

void IncrementDigits(std::string& number) {
    if (number.empty()) {
        number.push_back('1');
        return;
    }
    for (size_t i = number.size(); i > 0; --i) {
        if (!IsDigitChar(number[i - 1])) {
            ZASSERT_FAILED();
        }
        // The walk ends at the first place without a carry: "129" turns 9 into 0, then 2 into 3,
        // giving "130".
        if (!IncrementChar(number[i - 1])) {
            return;
        }
    }
    // Reached only when every place wrapped, so "999", by now "000", becomes "1000".
    number.insert(number.begin(), '1');
}

// Copies the next segment into buffer and returns where the following call should start. For
// "a~b~c" the calls yield "a" unmarked, "b" marked and "c" unmarked. A doubled tilde stands for
// one literal tilde and does not end a segment.
const char* NextTildeSegment(const char* text, char* buffer, int32_t size, bool* marked) {
    if (text == nullptr || buffer == nullptr || size < 1 ||
        static_cast<size_t>(size) < std::strlen(text)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t limit = static_cast<size_t>(size - 1);
    const char* p = text;
    bool isMarked = false;
    if (p[0] == '~' && p[1] != '~') {
        isMarked = true;
        ++p;
    }
    size_t out = 0;
    while (*p != '\0' && out < limit) {
        // Both bytes are copied together because the second byte of a Shift-JIS character can have
        // the value of a tilde and must not be taken for a mark. A pair that no longer fits is
        // left for the next call instead of being split.
        if (IsLeadByte(*p) && p[1] != '\0') {
            if (out + 2 > limit) {
                break;
            }
            buffer[out++] = *p++;
            buffer[out++] = *p++;
        } else if (*p == '~') {
            if (p[1] == '~') {
                buffer[out++] = '~';
                p += 2;
            } else {
                // A marked segment consumes its closing tilde; an opening one waits for the
                // next call.
                if (isMarked) {
                    ++p;
                }
                break;
            }
        } else {
            buffer[out++] = *p++;
        }
    }
    buffer[out] = '\0';
    if (marked != nullptr) {
        *marked = isMarked;
    }
    // Null means that nothing was copied, as at the end of the text or for a lone tilde, so a
    // segment is never reported as empty.
    return out == 0 ? nullptr : p;
}

// Replaces byte by byte, so the length stays the same and a double-byte character turns into one
// or two underscores. Different texts can end up equal: "a b" and "a.b" both become "a_b". The
// returned pointer belongs to text and lasts only until that string changes.
const char* MakeIdentifier(std::string& text) {
    for (char& c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (!(b < 0x80 && (std::isalnum(b) || c == '$' || c == '-' || c == '_'))) {
            c = '_';
        }
    }
    return text.c_str();
}

void SetMathErrorCallback(MathErrorCallback callback) {
    if (callback == nullptr) {
        ZASSERT_FAILED();
    }
    // Null asserts but is stored all the same, which switches the handling off.
    mathCallback = callback;
}

int32_t MathErrorHandler(MathErrorRecord* record) {
    if (mathCallback == nullptr || record == nullptr) {
        return 0;
    }
    // Any non-zero answer of the callback is reduced to 1, meaning the error was handled.
    return mathCallback(record) != 0 ? 1 : 0;
}

// Handles only a domain error raised by atan2 and makes its result 0.0. Everything else is
// answered with 0 and its record left untouched.
int32_t Atan2DomainCallback(MathErrorRecord* record) {
    if (record == nullptr || record->type != kMathDomain || record->name == nullptr ||
        std::strcmp(record->name, "atan2") != 0) {
        return 0;
    }
    record->retval = 0.0;
    return 1;
}
