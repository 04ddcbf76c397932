// Names and texts from design files: name rules, labels, designators, tilde segments,
// escaping, natural order, dates, overline marks and part designators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/util/MorvelLib.h"
#include "gen/GenStr.h"

namespace {
void Ignore(const char*, int32_t) {}
// The same class for each name, so that a run depends on the input bytes alone.
int32_t Classify(const char*) {
    return 3;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(&Ignore);
    SetRoomNameClassifier(&Classify);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // As a C text this ends at the first zero byte, while text keeps all the bytes. The pointer
    // holds only while text is unchanged, which is why the calls that write in place get copies.
    const char* name = text.c_str();

    for (int32_t kind = 0; kind <= 14; ++kind) {
        IsValidName(kind, name);
    }
    std::string label = text;
    LabelToIndex(label.data());
    // A part designator in letters reads back as the number it was made from.
    const int32_t part = ParsePartDesignator(name);
    // Only positive numbers have to survive the round trip, and INT32_MAX is left out of it. A
    // name read as part 3 must give 3 again after being written in letters.
    if (part > 0 && part != INT32_MAX &&
        ParsePartDesignator(FormatPartDesignator(part, true).c_str()) != part) {
        __builtin_trap();
    }
    FormatPartDesignator(part, false);
    std::string prefix, number, suffix;
    // An empty name is not split, so number stays empty and IncrementDigits below gets an empty
    // string.
    if (!text.empty()) {
        SplitDesignator(name, prefix, number, suffix);
    }
    std::string digits;
    for (char c : number) {
        digits += c;
    }
    IncrementDigits(digits);

    // One more than the text, so that a segment as long as the whole input still has room for its
    // closing zero, and an empty input still gives a usable buffer.
    std::vector<char> buffer(text.size() + 1);
    bool marked = false;
    const char* rest = name;
    // Each call goes on from where the one before stopped; a null return ends the walk.
    while (rest != nullptr) {
        rest = NextTildeSegment(rest, buffer.data(), static_cast<int32_t>(buffer.size()), &marked);
    }
    StripTildes(name, buffer.data(), static_cast<int32_t>(buffer.size()));
    EscapeCString(name);
    std::string identifier = text;
    MakeIdentifier(identifier);

    // Natural order of the two halves, both ways.
    const std::string a = text.substr(0, text.size() / 2);
    const std::string b = text.substr(text.size() / 2);
    const int32_t ab = StrCompareNumeric(a.c_str(), b.c_str());
    const int32_t ba = StrCompareNumeric(b.c_str(), a.c_str());
    // Neither half may sort before the other in both directions. The input "a2a10" is cut into
    // "a2" and "a10": if the first call is negative, the second must not be.
    if ((ab < 0 && ba < 0) || (ab > 0 && ba > 0)) {
        __builtin_trap();
    }
    StrCompareNumericNoCase(a.c_str(), b.c_str());

    int64_t when = 0;
    ParseDateTime(name, &when);
    IsSignedInteger(name);
    IsDecimalNumber(name);
    StrFindNoCase(a.c_str(), b.c_str());
    std::string trimmed = text;
    StrTrim(trimmed.data());
    // The size test keeps a lone quote from counting as both the opening and the closing one. The
    // unquoted text is a heap block that the caller frees.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::free(StrUnquote(name));
    }
    std::string zeros = text;
    StripLeadingZeros(zeros.data());
    StripTrailingZeros(zeros.data());
    return 0;
}
