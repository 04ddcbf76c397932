// The design core's string: the growable 8-bit string with the system's own comparisons,
// which follow two process-wide switches (case sensitivity and natural number order).
#pragma once

#include <cstdint>
#include <string>

class AString : public std::string {
public:
    using std::string::string;
    AString() = default;
    AString(const std::string& text) : std::string(text) {}
    AString(std::string&& text) : std::string(std::move(text)) {}

    // The resource module's string with the id; a missing id is an internal error and gives
    // an empty string.
    static AString LoadResString(uint32_t id);

    // Case-sensitive switch: on at start. On compares bytes as unsigned values, off ignores
    // the case of A to Z.
    static void SetCaseSensitive(bool on);
    static bool IsCaseSensitive();
    // Natural-order switch: off at start. On orders digit runs by value; equality is never
    // affected.
    static void SetNaturalOrder(bool on);
    static bool IsNaturalOrder();
    // Both switches back to their start values.
    static void ResetSwitches();

    bool Compare(const AString& other) const;
    bool Equals(const char* text) const;
    bool Differs(const AString& other) const;
    bool NotEquals(const char* text) const;
    bool LessThan(const AString& other) const;
    bool GreaterThan(const AString& other) const;
    bool LessOrEqual(const AString& other) const;
    bool GreaterOrEqual(const AString& other) const;

    // Bucket index that ignores the case of A to Z.
    uint32_t Hash(uint32_t tableSize) const;
    // Whole-string match: "*" any run, "?" any one character, "\" makes the next literal.
    bool MatchWildcard(const char* pattern) const;
    // Lines of at most width characters, each followed by "\n", broken at the first newline
    // or the last blank that fits; the tail shorter than width is kept as it is.
    AString WrapLines(int32_t width) const;
};

// Sets both string switches for a scope and puts them back as they were.
class AStringSwitchScope {
public:
    AStringSwitchScope(bool caseSensitive, bool naturalOrder)
        : caseSensitive_(AString::IsCaseSensitive()), naturalOrder_(AString::IsNaturalOrder()) {
        AString::SetCaseSensitive(caseSensitive);
        AString::SetNaturalOrder(naturalOrder);
    }
    ~AStringSwitchScope() {
        AString::SetCaseSensitive(caseSensitive_);
        AString::SetNaturalOrder(naturalOrder_);
    }
    AStringSwitchScope(const AStringSwitchScope&) = delete;
    AStringSwitchScope& operator=(const AStringSwitchScope&) = delete;

private:
    bool caseSensitive_;
    bool naturalOrder_;
};

inline bool operator==(const AString& a, const AString& b) {
    return a.Compare(b);
}
inline bool operator==(const AString& a, const char* b) {
    return a.Equals(b);
}
inline bool operator!=(const AString& a, const AString& b) {
    return a.Differs(b);
}
inline bool operator!=(const AString& a, const char* b) {
    return a.NotEquals(b);
}
inline bool operator<(const AString& a, const AString& b) {
    return a.LessThan(b);
}
inline bool operator>(const AString& a, const AString& b) {
    return a.GreaterThan(b);
}
inline bool operator<=(const AString& a, const AString& b) {
    return a.LessOrEqual(b);
}
inline bool operator>=(const AString& a, const AString& b) {
    return a.GreaterOrEqual(b);
}
inline bool operator==(const char* a, const AString& b) {
    return b.Equals(a);
}
inline bool operator!=(const char* a, const AString& b) {
    return b.NotEquals(a);
}
