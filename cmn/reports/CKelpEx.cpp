// The typed tree class: typed readers and adders over the tree cursor, and the conversions
// between typed values and the texts the tree stores.
#include "cmn/reports/CKelpEx.h"

#include <strings.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Lets callers read and add tree parameters and property values as typed data while the tree
// itself holds texts. The typed adders make a text with a Convert overload and hand it to the
// CKelp base; the readers fetch a text from the base, take the "__" placeholder as empty and
// convert the rest. The position of a walk lies in the base's cursor, so a First call sets up what
// the Next calls continue. The helpers below read back the date form that Convert writes, and a
// numeric form as well.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

bool IsPlaceholder(const char* text) {
    return text != nullptr && strcasecmp(text, CKelpEx::kEmptyValue) == 0;
}

std::string Decimal(int32_t value) {
    // The longest result, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024, but
// 28 in 1900, which divides by 100 and not by 400.
int32_t DaysInMonth(int32_t year, int32_t month) {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads an unsigned decimal of at most `digits` digits; false when there is none.
bool ReadNumber(const char*& p, int32_t digits, int32_t& out) {
    out = 0;
    int32_t n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && n < digits) {
        out = out * 10 + (*p++ - '0');
        ++n;
    }
    // A digit still waiting means that the number was longer than allowed: with a limit of two,
    // "123" stops after 12 and fails instead of leaving the 3 to the next field.
    return n > 0 && !std::isdigit(static_cast<unsigned char>(*p));
}

void SkipBlanks(const char*& p) {
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
}

// A month name, whole or in its three-letter form, in any case; 0 when none.
int32_t ReadMonthName(const char*& p) {
    for (int32_t m = 0; m < 12; ++m) {
        const size_t whole = std::strlen(kMonthNames[m]);
        if (strncasecmp(p, kMonthNames[m], whole) == 0) {
            p += whole;
            return m + 1;
        }
        // The short form must end after three letters: "Sep 5" matches, while "Sept 5" matches
        // neither form and gives 0.
        if (strncasecmp(p, kMonths[m], 3) == 0 && !std::isalpha(static_cast<unsigned char>(p[3]))) {
            p += 3;
            return m + 1;
        }
    }
    return 0;
}

// "H:M" or "H:M:S" after the date, or nothing.
bool ReadTime(const char*& p, CKelpDateTime& out) {
    SkipBlanks(p);
    if (*p == '\0') {
        return true;
    }
    // The conditions run left to right and each moves p on, so their order is the order of the
    // text. "9:5" gives hour 9, minute 5 and leaves the seconds at 0.
    if (!ReadNumber(p, 2, out.hour) || *p++ != ':' || !ReadNumber(p, 2, out.minute)) {
        return false;
    }
    if (*p == ':') {
        ++p;
        if (!ReadNumber(p, 2, out.second)) {
            return false;
        }
    }
    SkipBlanks(p);
    return *p == '\0';
}

// The written form "Mon dd, yyyy hh:mm:ss" (full month names too) and the numeric form
// "m/d/yyyy", each with an optional time.
bool ParseDateTime(const char* text, CKelpDateTime& out) {
    // "Mar 5, 2024 14:30" gives month 3, day 5, year 2024, hour 14, minute 30 and second 0. The
    // comma may be missing.
    const char* p = text;
    SkipBlanks(p);
    CKelpDateTime parsed;
    parsed.hour = parsed.minute = parsed.second = 0;
    if (std::isalpha(static_cast<unsigned char>(*p))) {
        parsed.month = ReadMonthName(p);
        SkipBlanks(p);
        if (parsed.month == 0 || !ReadNumber(p, 2, parsed.day)) {
            return false;
        }
        if (*p == ',') {
            ++p;
        }
        SkipBlanks(p);
        if (!ReadNumber(p, 4, parsed.year)) {
            return false;
        }
    } else if (!ReadNumber(p, 2, parsed.month) || *p++ != '/' || !ReadNumber(p, 2, parsed.day) ||
               *p++ != '/' || !ReadNumber(p, 4, parsed.year)) {
        return false;
    }
    // The right shape is not enough: "2/30/2024" can be read but is no real day, and "1/1/24"
    // means the year 24, which is below 100. The result is copied out after both tests, so a
    // failure leaves the caller's value as it was.
    if (!ReadTime(p, parsed) || !parsed.IsValid()) {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace

bool CKelpDateTime::IsValid() const {
    // The month's range must be tested before DaysInMonth is called, since that function uses the
    // month as an index.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

CKelpEx::CKelpEx() = default;
CKelpEx::CKelpEx(uint32_t node) : CKelp(node) {}
CKelpEx::CKelpEx(CKelpEx& other) : CKelp(static_cast<CKelp&>(other)) {}
CKelpEx::CKelpEx(CKelpEx* other) : CKelp(static_cast<CKelp*>(other)) {}
CKelpEx::~CKelpEx() = default;

bool CKelpEx::Attach(uint32_t node) {
    return bAttach(node);
}

bool CKelpEx::Attach(CKelp& other) {
    return bAttach(other);
}

void CKelpEx::ChangeNodeName(const char* name) {
    vChangeNodeName(name);
}

// To append, the walk goes to the first child and on to the last sibling, and the new node is
// added beside that one. A node without children takes the same path as an insert at the front. A
// null or too long name adds nothing, and the caller is not told.
void CKelpEx::AddChildNode(bool append, const char* name) {
    if (name == nullptr || std::strlen(name) > static_cast<size_t>(kMaxNodeName)) {
        return;
    }
    char bounded[kMaxNodeName + 1];
    std::snprintf(bounded, sizeof bounded, "%s", name);
    if (append && szChildNode(true) != nullptr) {
        while (szNextNode(true) != nullptr) {
        }
        vAddNode(false, bounded);
        return;
    }
    vAddNode(true, bounded);
}

void CKelpEx::AddChildNode(bool append, int32_t name) {
    AddChildNode(append, Decimal(name).c_str());
}

void CKelpEx::AddSiblingNode(bool, const char* name) {
    if (name == nullptr || std::strlen(name) > static_cast<size_t>(kMaxNodeName)) {
        return;
    }
    char bounded[kMaxNodeName + 1];
    std::snprintf(bounded, sizeof bounded, "%s", name);
    vAddNode(false, bounded);
}

void CKelpEx::AddSiblingNode(bool unused, int32_t name) {
    AddSiblingNode(unused, Decimal(name).c_str());
}

// Null becomes an empty parameter. Unlike AddPropVal, this stores an empty text as it is, without
// the placeholder.
bool CKelpEx::AddParmVal(const char* text) {
    return bAddParmVal(text != nullptr ? text : "");
}

bool CKelpEx::AddParmVal(int32_t value) {
    std::string text;
    return Convert(value, text) && bAddParmVal(text.c_str());
}

bool CKelpEx::AddParmVal(uint32_t value) {
    std::string text;
    return Convert(value, text) && bAddParmVal(text.c_str());
}

bool CKelpEx::AddParmVal(bool value) {
    std::string text;
    return Convert(value, text) && bAddParmVal(text.c_str());
}

bool CKelpEx::AddParmVal(const CKelpDateTime& value) {
    std::string text;
    return Convert(value, text) && bAddParmVal(text.c_str());
}

// True with an empty text means a parameter that is there but empty; false means that there is
// none left.
bool CKelpEx::NextParm(std::string& out) {
    out.clear();
    const char* text = szNextParm();
    if (text == nullptr) {
        return false;
    }
    if (!IsPlaceholder(text)) {
        out = text;
    }
    return true;
}

// False stands both for the end of the list and for a placeholder, so a loop that must tell them
// apart needs the text form. A text without any number still gives true, with 0.
bool CKelpEx::NextParm(int32_t& out) {
    out = 0;
    const char* text = szNextParm();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::NextParm(uint32_t& out) {
    out = 0;
    const char* text = szNextParm();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::NextParm(CKelpDateTime& out) {
    out = CKelpDateTime();
    const char* text = szNextParm();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

// On failure the caller's value stays as it was, whereas the other typed forms reset theirs first.
bool CKelpEx::NextParm(bool& out) {
    const char* text = szNextParm();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::AddProp(const char* name) {
    return bAddProp(name);
}

bool CKelpEx::AddProp(int32_t name) {
    return bAddProp(Decimal(name).c_str());
}

// Since null and "" are both stored as "__", a value that really is "__" also reads back as empty.
bool CKelpEx::AddPropVal(const char* text) {
    return bAddPropVal(text == nullptr || *text == '\0' ? kEmptyValue : text);
}

bool CKelpEx::AddPropVal(int32_t value) {
    std::string text;
    return Convert(value, text) && bAddPropVal(text.c_str());
}

bool CKelpEx::AddPropVal(uint32_t value) {
    std::string text;
    return Convert(value, text) && bAddPropVal(text.c_str());
}

bool CKelpEx::AddPropVal(bool value) {
    std::string text;
    return Convert(value, text) && bAddPropVal(text.c_str());
}

bool CKelpEx::AddPropVal(const CKelpDateTime& value) {
    std::string text;
    return Convert(value, text) && bAddPropVal(text.c_str());
}

// Restarts the property walk and stops at the first name without the system prefix. NextUserProp
// goes on from the same cursor, so this call has to come first.
bool CKelpEx::FirstUserProp(std::string& out) {
    out.clear();
    for (const char* name = szFirstProp(); name != nullptr; name = szNextProp()) {
        if (!HasSystemPrefix(name)) {
            out = name;
            return true;
        }
    }
    return false;
}

bool CKelpEx::NextUserProp(std::string& out) {
    out.clear();
    for (const char* name = szNextProp(); name != nullptr; name = szNextProp()) {
        if (!HasSystemPrefix(name)) {
            out = name;
            return true;
        }
    }
    return false;
}

// A test for presence: the text found is dropped, so a stored placeholder counts as a value here.
bool CKelpEx::FirstPropValNoIncr(const char* name) {
    return name != nullptr && *name != '\0' && szFirstPropValNoIncr(name) != nullptr;
}

bool CKelpEx::FirstPropValNoIncr(int32_t name) {
    return FirstPropValNoIncr(Decimal(name).c_str());
}

// A null or empty name is answered without asking the base. A stored placeholder gives true with
// an empty text, a missing value gives false.
bool CKelpEx::FirstPropVal(const char* name, std::string& out) {
    out.clear();
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const char* text = szFirstPropVal(name);
    if (text == nullptr) {
        return false;
    }
    if (!IsPlaceholder(text)) {
        out = text;
    }
    return true;
}

bool CKelpEx::FirstPropVal(const char* name, int32_t& out) {
    out = 0;
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const char* text = szFirstPropVal(name);
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::FirstPropVal(const char* name, uint32_t& out) {
    out = 0;
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const char* text = szFirstPropVal(name);
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::FirstPropVal(const char* name, CKelpDateTime& out) {
    out = CKelpDateTime();
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const char* text = szFirstPropVal(name);
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::FirstPropVal(const char* name, bool& out) {
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const char* text = szFirstPropVal(name);
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

// Takes no name: it goes on from the value where FirstPropVal left the cursor.
bool CKelpEx::NextPropVal(std::string& out) {
    out.clear();
    const char* text = szNextPropVal();
    if (text == nullptr) {
        return false;
    }
    if (!IsPlaceholder(text)) {
        out = text;
    }
    return true;
}

bool CKelpEx::NextPropVal(int32_t& out) {
    out = 0;
    const char* text = szNextPropVal();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::NextPropVal(uint32_t& out) {
    out = 0;
    const char* text = szNextPropVal();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::NextPropVal(CKelpDateTime& out) {
    out = CKelpDateTime();
    const char* text = szNextPropVal();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::NextPropVal(bool& out) {
    const char* text = szNextPropVal();
    return text != nullptr && !IsPlaceholder(text) && Convert(text, out);
}

bool CKelpEx::HasSystemPrefix(const char* text) {
    // The 2 is the length of kSystemPrefix and must change with it. "__x" is a system name, "_x"
    // is a user name.
    return text != nullptr && std::strncmp(text, kSystemPrefix, 2) == 0;
}

// Just these two words count, in any case: "1" or "yes" gives false and leaves the output
// untouched.
bool CKelpEx::Convert(const char* text, bool& out) {
    if (text == nullptr) {
        return false;
    }
    if (strcasecmp(text, "true") == 0) {
        out = true;
        return true;
    }
    if (strcasecmp(text, "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

bool CKelpEx::Convert(bool value, std::string& out) {
    out = value ? "true" : "false";
    return true;
}

// Any text but null gives true: "12abc" is read as 12, "abc" as 0 and "3000000000" as 2147483647.
bool CKelpEx::Convert(const char* text, int32_t& out) {
    out = 0;
    if (text == nullptr) {
        return false;
    }
    // strtoll already holds an overflow at its own ends; the rest is held at 32 bits.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    out = value > INT32_MAX   ? INT32_MAX
          : value < INT32_MIN ? INT32_MIN
                              : static_cast<int32_t>(value);
    return true;
}

// Reads through the signed form, to match how unsigned values are written: "-1" comes back as
// 4294967295, while "4294967295" is held at 2147483647.
bool CKelpEx::Convert(const char* text, uint32_t& out) {
    int32_t value = 0;
    const bool converted = Convert(text, value);
    out = static_cast<uint32_t>(value);
    return converted;
}

bool CKelpEx::Convert(int32_t value, std::string& out) {
    out = Decimal(value);
    return true;
}

// Values above 2147483647 are written as negative numbers, 4294967295 as "-1"; the unsigned reader
// casts them back to the same value.
bool CKelpEx::Convert(uint32_t value, std::string& out) {
    out = Decimal(static_cast<int32_t>(value));
    return true;
}

bool CKelpEx::Convert(const char* text, CKelpDateTime& out) {
    // Reset first, so that a failed parse leaves the zero date-time.
    out = CKelpDateTime();
    return text != nullptr && ParseDateTime(text, out);
}

bool CKelpEx::Convert(const CKelpDateTime& value, std::string& out) {
    char text[64];
    // Gives "Mar 05, 2024 14:30:00", which ParseDateTime can read back. A month outside 1 to 12 is
    // written as Jan to keep the index inside the table. The other fields are not checked, so an
    // invalid date is still written but fails when read again.
    std::snprintf(text, sizeof text, "%s %02d, %04d %02d:%02d:%02d",
                  kMonths[(value.month >= 1 && value.month <= 12 ? value.month : 1) - 1],
                  static_cast<int>(value.day), static_cast<int>(value.year),
                  static_cast<int>(value.hour), static_cast<int>(value.minute),
                  static_cast<int>(value.second));
    out = text;
    return true;
}
