// The six typed property value classes and their conversion and comparison rules.
#include "cmn/attributes/PropertyValue.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Holds a single value as a number or a text and converts it on demand to the type another value
// needs. The class of the left or receiving value picks a getter, and the other operand is read
// through that same getter. A thrown PropertyValueType signals that a conversion is not possible;
// the comparisons, Matches and Assign catch it and answer false, while a direct call of a getter
// lets it through. Setters answer false for text they refuse. String comparisons also depend on
// AString's case and order switches, which the string class sets for the length of a call.
constexpr const char* kCompTypeNames[] = {"Normal", "Power", "Sheet Connector", "Module", "Link"};

// The runtime's atoi, with an out-of-range number held at the 32-bit limit.
int32_t LeadingInt(const AString& text) {
    errno = 0;
    // Parsing stops at the first character that is no digit, so "12abc" gives 12 and a text
    // without leading digits gives 0. The 64-bit result leaves room to detect a 32-bit overflow:
    // "3000000000" becomes 2147483647. Beyond 64 bits strtoll itself stops at its limit, which the
    // same tests then bring down.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

AString DecimalText(int32_t value) {
    // The longest result, "-2147483648", takes 11 characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    return AString(buffer);
}

bool SameNoCase(const AString& text, const char* word) {
    return StrCompareNoCase(text.c_str(), word) == 0;
}

std::tm LocalTime(int32_t time) {
    const std::time_t value = time;
    std::tm local{};
    // localtime_r writes into the caller's structure instead of one shared by the process. The
    // result depends on the local time zone, so the same number can show another hour or day
    // elsewhere.
    localtime_r(&value, &local);
    return local;
}

AString FormatLocal(int32_t time, const char* format) {
    const std::tm local = LocalTime(time);
    char buffer[64];
    // strftime returns 0 when the text does not fit and then leaves the buffer undefined; building
    // the string from the length gives an empty text in that case. The longest format used here
    // yields 19 characters.
    const size_t length = std::strftime(buffer, sizeof(buffer), format, &local);
    return AString(buffer, length);
}

// The display unit for lengths typed without a suffix; null without an environment.
bool DisplayUnitForParsing(int32_t* unitCode) {
    // Without a configuration the output stays untouched, and the two callers differ: ReadLength
    // treats it as a mismatch, while PropertyValueAppUnit::SetString goes on with kUnitApp. A
    // configured unit outside the range kUnitMil to kUnitCm falls back to kUnitApp.
    const ConfigMgr* config = GetConfigMgr();
    if (config == nullptr) {
        return false;
    }
    const int32_t unit = config->m_nDisplayUnits;
    *unitCode = unit >= kUnitMil && unit <= kUnitCm ? unit : kUnitApp;
    return true;
}

// A length read from a string, or the raw number of any other value. A string that is not a
// length is a mismatch like any other.
int32_t ReadLength(const PropertyValue& value) {
    // Only text is subject to the display unit. A number from any other type is taken as stored,
    // so an integer 10 and the text "10" can be different lengths.
    if (value.GetType() != kPropertyTypeString) {
        return value.GetDateTime();
    }
    int32_t unitCode = kUnitApp;
    int32_t length = 0;
    if (!DisplayUnitForParsing(&unitCode) ||
        !TextToUnits(value.GetString().c_str(), &length, unitCode)) {
        // The throw lets a bad length text follow the same path as an impossible conversion:
        // CompareBy and Assign catch it and answer false.
        throw kPropertyTypeAppUnit;
    }
    return length;
}

enum class Op { kEqual, kLess, kGreater, kLessOrEqual, kGreaterOrEqual, kNotEqual };

template <class T>
bool Apply(Op op, const T& a, const T& b) {
    switch (op) {
        case Op::kEqual:
            return a == b;
        case Op::kLess:
            return a < b;
        case Op::kGreater:
            return a > b;
        case Op::kLessOrEqual:
            return a <= b;
        case Op::kGreaterOrEqual:
            return a >= b;
        case Op::kNotEqual:
            return a != b;
    }
    return false;
}

// Reads both operands with the getter (this one first); a mismatch on either answers false.
template <class Getter>
bool CompareBy(Op op, const PropertyValue& self, const PropertyValue& other, Getter get) {
    try {
        // Both values are read through one getter, so the left operand's class decides what is
        // compared. The integer 12 equals the text "12abc", because that text reads as 12; with
        // the text on the left, "12abc" is compared with "12" and differs.
        const auto a = get(self);
        const auto b = get(other);
        return Apply(op, a, b);
    } catch (const PropertyValueType&) {
        // This holds for kNotEqual too: when an operand cannot be read, IsEqual and IsNotEqual are
        // both false. Property::IsNotEqual instead negates IsEqual and answers true there.
        return false;
    }
}

// This value's text against the other's text as a pattern, under the current case switch.
bool MatchTexts(const PropertyValue& self, const PropertyValue& other) {
    try {
        const AString subject = self.GetString();
        const AString pattern = other.GetString();
        return subject.MatchWildcard(pattern.c_str());
    } catch (const PropertyValueType&) {
        return false;
    }
}

template <class T>
std::unique_ptr<PropertyValue> CloneOf(const T& value) {
    // The nothrow form gives null when memory for the object runs out. Property::Clone passes that
    // null on, and PropertyList::Clone then drops the member.
    return std::unique_ptr<PropertyValue>(new (std::nothrow) T(value));
}

const auto kGetInt = [](const PropertyValue& v) { return v.GetInt(); };
const auto kGetBool = [](const PropertyValue& v) { return v.GetBool(); };
const auto kGetString = [](const PropertyValue& v) { return v.GetString(); };
const auto kGetLength = [](const PropertyValue& v) { return ReadLength(v); };
const auto kGetDateTime = [](const PropertyValue& v) { return v.GetDateTime(); };
const auto kGetCompType = [](const PropertyValue& v) { return v.GetCompType(); };

// The six comparisons of a class through one getter.
#define PROPERTY_VALUE_COMPARISONS(Class, getter)                    \
    bool Class::IsEqual(const PropertyValue& other) const {          \
        return CompareBy(Op::kEqual, *this, other, getter);          \
    }                                                                \
    bool Class::IsLess(const PropertyValue& other) const {           \
        return CompareBy(Op::kLess, *this, other, getter);           \
    }                                                                \
    bool Class::IsGreater(const PropertyValue& other) const {        \
        return CompareBy(Op::kGreater, *this, other, getter);        \
    }                                                                \
    bool Class::IsLessOrEqual(const PropertyValue& other) const {    \
        return CompareBy(Op::kLessOrEqual, *this, other, getter);    \
    }                                                                \
    bool Class::IsGreaterOrEqual(const PropertyValue& other) const { \
        return CompareBy(Op::kGreaterOrEqual, *this, other, getter); \
    }                                                                \
    bool Class::IsNotEqual(const PropertyValue& other) const {       \
        return CompareBy(Op::kNotEqual, *this, other, getter);       \
    }

}  // namespace

std::unique_ptr<PropertyValue> CreatePropertyValue(PropertyValueType type) {
    switch (type) {
        case kPropertyTypeInt:
            return std::make_unique<PropertyValueInt>();
        case kPropertyTypeBool:
            return std::make_unique<PropertyValueBool>();
        case kPropertyTypeString:
            return std::make_unique<PropertyValueString>();
        case kPropertyTypeAppUnit:
            return std::make_unique<PropertyValueAppUnit>();
        case kPropertyTypeDateTime:
            return std::make_unique<PropertyValueDateTime>();
        case kPropertyTypeCompType:
            return std::make_unique<PropertyValueCompType>();
        default:
            // An unknown type code yields null after the assertion, so callers have to check the
            // result.
            ZASSERT_FAILED();
            return nullptr;
    }
}

// Integer

std::unique_ptr<PropertyValue> PropertyValueInt::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueInt::Assign(const PropertyValue& other) {
    try {
        // The getter runs before the store, so a throw leaves the old value in place. The Assign
        // methods of the other classes rely on the same order.
        m_value = other.GetInt();
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueInt::SetString(const AString& text) {
    // Any text is accepted; one without a leading number stores 0 and still reports success.
    m_value = LeadingInt(text);
    return true;
}

bool PropertyValueInt::SetBool(bool value) {
    m_value = value ? 1 : 0;
    return true;
}

bool PropertyValueInt::SetInt(int32_t value) {
    m_value = value;
    return true;
}

PROPERTY_VALUE_COMPARISONS(PropertyValueInt, kGetInt)

bool PropertyValueInt::Matches(const PropertyValue& other) const {
    return MatchTexts(*this, other);
}

int32_t PropertyValueInt::GetInt() const {
    return m_value;
}

bool PropertyValueInt::GetBool() const {
    return m_value != 0;
}

double PropertyValueInt::GetDouble() const {
    return m_value;
}

AString PropertyValueInt::GetString() const {
    return DecimalText(m_value);
}

int32_t PropertyValueInt::GetDateTime() const {
    return m_value;
}

int32_t PropertyValueInt::GetCompType() const {
    // A number that is no component type code reads as Normal rather than as a mismatch. Comparing
    // a component type with an integer therefore treats an out-of-range integer as Normal.
    return m_value >= kCompTypeNormal && m_value <= kCompTypeLink ? m_value : kCompTypeNormal;
}

// Boolean

std::unique_ptr<PropertyValue> PropertyValueBool::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueBool::Assign(const PropertyValue& other) {
    try {
        // A source text that is not a word for true reads as false here, so assigning the text
        // "maybe" stores 0 and succeeds, whereas SetString refuses the same text.
        m_value = other.GetBool() ? 1 : 0;
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueBool::SetString(const AString& text) {
    if (SameNoCase(text, "True") || SameNoCase(text, "Yes") || text == AString("1")) {
        m_value = 1;
        return true;
    }
    if (SameNoCase(text, "False") || SameNoCase(text, "No") || text == AString("0")) {
        m_value = 0;
        return true;
    }
    // Unrecognized text leaves the previous value unchanged.
    return false;
}

bool PropertyValueBool::SetBool(bool value) {
    m_value = value ? 1 : 0;
    return true;
}

bool PropertyValueBool::SetInt(int32_t value) {
    m_value = value != 0 ? 1 : 0;
    return true;
}

// Both sides are reduced to a truth value first, so true equals the integer 5, and false orders
// before true.
PROPERTY_VALUE_COMPARISONS(PropertyValueBool, kGetBool)

bool PropertyValueBool::Matches(const PropertyValue& other) const {
    return MatchTexts(*this, other);
}

int32_t PropertyValueBool::GetInt() const {
    return m_value != 0 ? 1 : 0;
}

bool PropertyValueBool::GetBool() const {
    return m_value != 0;
}

AString PropertyValueBool::GetString() const {
    return AString(m_value != 0 ? "True" : "False");
}

// String

std::unique_ptr<PropertyValue> PropertyValueString::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueString::Assign(const PropertyValue& other) {
    try {
        m_value = other.GetString();
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueString::SetString(const AString& text) {
    m_value = text;
    return true;
}

bool PropertyValueString::SetDouble(double value) {
    // "%f" writes out every integer digit: the largest double needs 309 of them, plus a sign, a
    // point and six decimals, which fits. 1.5 is stored as "1.500000".
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    m_value = buffer;
    return true;
}

bool PropertyValueString::SetBool(bool value) {
    m_value = value ? "True" : "False";
    return true;
}

bool PropertyValueString::SetInt(int32_t value) {
    m_value = DecimalText(value);
    return true;
}

namespace {

// Equality ignores case; order is natural order ignoring case.
bool CompareStrings(Op op, const PropertyValue& self, const PropertyValue& other) {
    // Natural order compares runs of digits as numbers, so "R2" comes before "R10". Equality and
    // inequality only need case switched off and keep whatever order setting is current.
    const bool natural = op != Op::kEqual && op != Op::kNotEqual;
    // The guard has to live until CompareBy returns, because the string operators in Apply run
    // under these switches.
    AStringSwitchScope guard(false, natural ? true : AString::IsNaturalOrder());
    return CompareBy(op, self, other, kGetString);
}

}  // namespace

bool PropertyValueString::IsEqual(const PropertyValue& other) const {
    return CompareStrings(Op::kEqual, *this, other);
}
bool PropertyValueString::IsLess(const PropertyValue& other) const {
    return CompareStrings(Op::kLess, *this, other);
}
bool PropertyValueString::IsGreater(const PropertyValue& other) const {
    return CompareStrings(Op::kGreater, *this, other);
}
bool PropertyValueString::IsLessOrEqual(const PropertyValue& other) const {
    return CompareStrings(Op::kLessOrEqual, *this, other);
}
bool PropertyValueString::IsGreaterOrEqual(const PropertyValue& other) const {
    return CompareStrings(Op::kGreaterOrEqual, *this, other);
}
bool PropertyValueString::IsNotEqual(const PropertyValue& other) const {
    return CompareStrings(Op::kNotEqual, *this, other);
}

bool PropertyValueString::Matches(const PropertyValue& other) const {
    // Only this class switches case off for patterns; the other classes match under the caller's
    // setting.
    AStringSwitchScope guard(false, AString::IsNaturalOrder());
    return MatchTexts(*this, other);
}

int32_t PropertyValueString::GetInt() const {
    return LeadingInt(m_value);
}

bool PropertyValueString::GetBool() const {
    // Unlike PropertyValueBool::SetString, this has no failure answer: any text outside the three
    // accepted ones is false.
    return SameNoCase(m_value, "True") || SameNoCase(m_value, "Yes") || m_value == AString("1");
}

double PropertyValueString::GetDouble() const {
    return std::strtod(m_value.c_str(), nullptr);
}

AString PropertyValueString::GetString() const {
    return m_value;
}

int32_t PropertyValueString::GetDateTime() const {
    int64_t time = 0;
    if (!ParseDateTime(m_value.c_str(), &time)) {
        // Text that is no date gives 0 rather than a mismatch. PropertyValueDateTime::Assign
        // therefore stores 0 and succeeds for such a text, and PropertyValueDateTime::Matches has
        // to parse the text itself to tell the cases apart.
        return 0;
    }
    return static_cast<int32_t>(time);
}

int32_t PropertyValueString::GetCompType() const {
    for (int32_t code = kCompTypeNormal; code <= kCompTypeLink; ++code) {
        // The code doubles as the index into the name table, so the table's order must follow the
        // codes. Both "sheet connector" and "2" give 2. The one-character digit text works only
        // while codes stay below 10.
        const char digit[2] = {static_cast<char>('0' + code), '\0'};
        if (SameNoCase(m_value, kCompTypeNames[code]) || m_value == AString(digit)) {
            return code;
        }
    }
    // Text that names no type counts as Normal, so it also compares equal to a Normal component
    // type.
    return kCompTypeNormal;
}

// Length

std::unique_ptr<PropertyValue> PropertyValueAppUnit::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueAppUnit::Assign(const PropertyValue& other) {
    try {
        // Text is parsed with the current display unit, while another value's number is taken over
        // unconverted.
        m_value = ReadLength(other);
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueAppUnit::SetString(const AString& text) {
    int32_t unitCode = kUnitApp;
    if (!DisplayUnitForParsing(&unitCode)) {
        ZASSERT_FAILED();
    }
    int32_t length = 0;
    if (!TextToUnits(text.c_str(), &length, unitCode)) {
        // A refused text resets the length to 0, unlike the boolean, date and component type
        // setters, which keep the old value on failure.
        m_value = 0;
        return false;
    }
    m_value = length;
    return true;
}

bool PropertyValueAppUnit::SetBool(bool value) {
    m_value = value ? 1 : 0;
    return true;
}

bool PropertyValueAppUnit::SetInt(int32_t value) {
    m_value = value;
    return true;
}

// The getter reads a text operand as a length, so a text that is no length makes all six
// comparisons false.
PROPERTY_VALUE_COMPARISONS(PropertyValueAppUnit, kGetLength)

bool PropertyValueAppUnit::Matches(const PropertyValue& other) const {
    return MatchTexts(*this, other);
}

int32_t PropertyValueAppUnit::GetInt() const {
    return m_value;
}

bool PropertyValueAppUnit::GetBool() const {
    return m_value != 0;
}

double PropertyValueAppUnit::GetDouble() const {
    return m_value;
}

AString PropertyValueAppUnit::GetString() const {
    // The text is in the display unit, so the pattern in Matches is tested against what the user
    // sees, not against the stored number. Changing the display unit can change which patterns
    // match.
    return AString(UnitsToCString(m_value, kUnitDisplay, false));
}

int32_t PropertyValueAppUnit::GetDateTime() const {
    return m_value;
}

// Date and time

std::unique_ptr<PropertyValue> PropertyValueDateTime::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueDateTime::Assign(const PropertyValue& other) {
    try {
        m_value = other.GetDateTime();
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueDateTime::SetDateTime(int32_t time) {
    m_value = time;
    return true;
}

bool PropertyValueDateTime::SetString(const AString& text) {
    int64_t time = 0;
    if (!ParseDateTime(text.c_str(), &time)) {
        // Returning before the store keeps the previous time when the text is no date.
        return false;
    }
    m_value = static_cast<int32_t>(time);
    return true;
}

bool PropertyValueDateTime::SetInt(int32_t value) {
    m_value = value;
    return true;
}

PROPERTY_VALUE_COMPARISONS(PropertyValueDateTime, kGetDateTime)

bool PropertyValueDateTime::Matches(const PropertyValue& other) const {
    try {
        // A text that is no date (say "03/03/2005*") is a pattern as it stands; read as time 0
        // it would fall at midnight or not depending on the time zone.
        if (other.GetType() == kPropertyTypeString) {
            int64_t parsed = 0;
            const AString text = other.GetString();
            if (!ParseDateTime(text.c_str(), &parsed)) {
                // The pattern is tested against this value's full text, such as "03/03/2005
                // 14:05:09", which "03/03/2005*" fits.
                return GetString().MatchWildcard(text.c_str());
            }
        }
        const int32_t time = other.GetDateTime();
        const std::tm local = LocalTime(time);
        AString pattern;
        // Local midnight is taken to mean that no time was given. A pattern value of 03/03/2005
        // 00:00:00 becomes "03/03/2005 *" and fits any time on that day, so midnight alone cannot
        // be asked for this way. With any other time the pattern is the other value's own text.
        if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0) {
            pattern = other.GetString();
        } else {
            // A date without a time stands for the whole day.
            pattern = FormatLocal(time, "%m/%d/%Y ") + "*";
        }
        return GetString().MatchWildcard(pattern.c_str());
    } catch (const PropertyValueType&) {
        return false;
    }
}

int32_t PropertyValueDateTime::GetInt() const {
    return m_value;
}

AString PropertyValueDateTime::GetString() const {
    // The fixed-width month, day and year fields must stay in step with the whole-day pattern in
    // Matches, which repeats the date part of this format.
    return FormatLocal(m_value, "%m/%d/%Y %H:%M:%S");
}

int32_t PropertyValueDateTime::GetDateTime() const {
    return m_value;
}

// Component type

std::unique_ptr<PropertyValue> PropertyValueCompType::Clone() const {
    return CloneOf(*this);
}

bool PropertyValueCompType::Assign(const PropertyValue& other) {
    try {
        m_value = other.GetCompType();
        return true;
    } catch (const PropertyValueType&) {
        return false;
    }
}

bool PropertyValueCompType::SetCompType(int32_t code) {
    // The code is stored without a range check, here and in SetInt, so GetString has to check
    // before it uses the code as an index.
    m_value = code;
    return true;
}

bool PropertyValueCompType::SetString(const AString& text) {
    for (int32_t code = kCompTypeNormal; code <= kCompTypeLink; ++code) {
        // Only names are accepted, in any case; a digit such as "2", which
        // PropertyValueString::GetCompType understands, is refused here and leaves the value as it
        // was. Assigning from a string value goes through that getter and so accepts the digit.
        if (SameNoCase(text, kCompTypeNames[code])) {
            m_value = code;
            return true;
        }
    }
    return false;
}

bool PropertyValueCompType::SetInt(int32_t value) {
    m_value = value;
    return true;
}

// Order follows the numeric codes, not the names: "Module" sorts before "Link" because its code is
// lower.
PROPERTY_VALUE_COMPARISONS(PropertyValueCompType, kGetCompType)

bool PropertyValueCompType::Matches(const PropertyValue& other) const {
    return MatchTexts(*this, other);
}

int32_t PropertyValueCompType::GetInt() const {
    return m_value;
}

AString PropertyValueCompType::GetString() const {
    if (m_value < kCompTypeNormal || m_value > kCompTypeLink) {
        // An out-of-range code reads as empty text instead of indexing past the name table.
        return AString();
    }
    return AString(kCompTypeNames[m_value]);
}

int32_t PropertyValueCompType::GetCompType() const {
    // The stored code comes back unclamped, in contrast to PropertyValueInt::GetCompType, so an
    // out-of-range code stays distinct from Normal in comparisons.
    return m_value;
}
