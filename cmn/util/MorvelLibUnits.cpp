// Length and angle conversions of the shared helper module.
#define ZASSERT_SOURCE "cmn/MorvelLib"

#include "cmn/util/MorvelLibUnits.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

constexpr double kMilsPerUnit = 0.0003937007874015748;
constexpr double kInchesPerUnit = 3.937007874015748e-7;
constexpr double kMmPerUnit = 0.00001;
constexpr double kCmPerUnit = 0.000001;

constexpr double kInt32Max = 2147483647.0;
constexpr double kInt32Min = -2147483648.0;

// Formatted lengths must stay below this many characters.
constexpr size_t kTextLimit = 40;
// Longest length text that is parsed.
constexpr size_t kParseLimit = 39;
// Degree unit text of AngleToText.
constexpr uint32_t kDegreeUnitId = 2362;

// Truncation toward zero as the processor does it: anything outside the 32-bit range (NaN
// included) becomes INT32_MIN instead of undefined behaviour.
int32_t TruncateToInt32(double x) {
    if (!(x > kInt32Min - 1.0 && x < kInt32Max + 1.0)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

int32_t ToUnits(double value, double factor) {
    const double product = value * factor;
    return TruncateToInt32(RoundHalfAway(product));
}

// The millimetre-decimals setting, honoured from 2 to 5.
int32_t MmDecimals() {
    const ConfigMgr* config = GetConfigMgr();
    const int32_t decimals = config != nullptr ? config->GetInteger(ConfigMgr::kMmDecimals) : 3;
    return decimals >= 2 && decimals <= 5 ? decimals : 3;
}

// |value| in fixed form with enough places that the digit after the last kept one (of
// `decimals`) is that of the exact expansion. The correctly rounded form four places further
// tells it, unless those four read 5000, which may be a 4999... rounded up: then 60 places,
// which are the exact expansion far enough (and cost many times more).
std::string DecidingFixedForm(double magnitude, int32_t decimals) {
    constexpr int32_t kGuard = 4;
    std::array<char, 512> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::fixed, decimals + kGuard);
    if (error == std::errc() && end - buffer.data() > kGuard + 1 &&
        std::string_view(end - kGuard, kGuard) != "5000") {
        return std::string(buffer.data(), end);
    }
    // The exact expansion to 60 places fits: at most 309 digits before the point.
    const auto exact = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::fixed, 60);
    return exact.ec == std::errc() ? std::string(buffer.data(), exact.ptr) : std::string();
}

// The digits of |value| rounded half away from zero at `decimals` places (at most 60), without
// leading zeros, and the position of the decimal point relative to the first digit. A value
// that rounds to nothing gives no digits and the position -decimals.
void RoundedDigits(double value, int32_t decimals, std::string& digits, int32_t& point) {
    const std::string text = DecidingFixedForm(std::fabs(value), decimals);
    const size_t dot = text.find('.');
    std::string all = text.substr(0, dot) + text.substr(dot + 1, static_cast<size_t>(decimals));
    int32_t integerLength = static_cast<int32_t>(dot);
    if (text[dot + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') {
            all[--i] = '0';
        }
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++integerLength;
        } else {
            ++all[i - 1];
        }
    }
    const size_t zeros = all.find_first_not_of('0');
    if (zeros == std::string::npos) {
        digits.clear();
        point = -decimals;
        return;
    }
    digits = all.substr(zeros);
    point = integerLength - static_cast<int32_t>(zeros);
}

// Sign, digits with their point, and the suffix.
std::string JoinDigits(bool negative, const std::string& digits, int32_t point,
                       const char* suffix) {
    std::string text = negative ? "-" : "";
    if (point < 0) {
        text += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point == 0) {
        text += "0." + digits;
    } else {
        text += digits.substr(0, static_cast<size_t>(point)) + "." +
                digits.substr(static_cast<size_t>(point));
    }
    return text + suffix;
}

// The text the format makes of its arguments; empty when it makes none.
std::string Format(const char* format, int32_t precision, double value, const char* suffix) {
    const int length = std::snprintf(nullptr, 0, format, precision, value, suffix);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    // The terminator goes where the string keeps its own.
    std::snprintf(text.data(), text.size() + 1, format, precision, value, suffix);
    return text;
}

bool IsSuffixStart(char c) {
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'a':
        case 'c':
        case 'i':
        case 'm':
        case 'n':
        case 'u':
            return true;
        default:
            return false;
    }
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Matches the letters of `word` at text without regard to case.
bool MatchNoCase(const char* text, const char* word) {
    for (; *word != '\0'; ++text, ++word) {
        if (std::tolower(static_cast<unsigned char>(*text)) != *word) {
            return false;
        }
    }
    return true;
}

}  // namespace

double UnitsToMils(int32_t units) {
    return units * kMilsPerUnit;
}
double DUnitsToMils(double units) {
    return units * kMilsPerUnit;
}
double UnitsToInches(int32_t units) {
    return units * kInchesPerUnit;
}
double DUnitsToInches(double units) {
    return units * kInchesPerUnit;
}
double UnitsToMm(int32_t units) {
    return units * kMmPerUnit;
}
double DUnitsToMm(double units) {
    return units * kMmPerUnit;
}
double UnitsToCm(int32_t units) {
    return units * kCmPerUnit;
}
double DUnitsToCm(double units) {
    return units * kCmPerUnit;
}

double UnitsToDouble(int32_t unitCode, int32_t units) {
    switch (unitCode) {
        case kUnitMil:
            return UnitsToMils(units);
        case kUnitInch:
            return UnitsToInches(units);
        case kUnitMm:
            return UnitsToMm(units);
        case kUnitCm:
            return UnitsToCm(units);
        default:
            ZASSERT_FAILED();
            return 0.0;
    }
}

bool PointToMils(const AppPoint& point, double* x, double* y) {
    *x = UnitsToMils(point.x);
    *y = UnitsToMils(point.y);
    return true;
}
bool PointToInches(const AppPoint& point, double* x, double* y) {
    *x = UnitsToInches(point.x);
    *y = UnitsToInches(point.y);
    return true;
}
bool PointToMm(const AppPoint& point, double* x, double* y) {
    *x = UnitsToMm(point.x);
    *y = UnitsToMm(point.y);
    return true;
}

int32_t MilsToUnits(double mils) {
    return ToUnits(mils, 2540.0);
}
int32_t InchesToUnits(double inches) {
    return ToUnits(inches, 2540000.0);
}
int32_t MmToUnits(double mm) {
    return ToUnits(mm, 100000.0);
}
int32_t CmToUnits(double cm) {
    return ToUnits(cm, 1000000.0);
}
int32_t MetresToUnits(double metres) {
    return ToUnits(metres, 100000000.0);
}
int32_t MicronsToUnits(double microns) {
    return ToUnits(microns, 100.0);
}
int32_t NanometresToUnits(double nanometres) {
    return ToUnits(nanometres, 0.1);
}
int32_t RoundToUnits(double units) {
    return TruncateToInt32(RoundHalfAway(units));
}

int32_t DoubleToUnits(int32_t unitCode, double value) {
    switch (unitCode) {
        case kUnitMil:
            return MilsToUnits(value);
        case kUnitInch:
            return InchesToUnits(value);
        case kUnitMm:
            return MmToUnits(value);
        case kUnitCm:
            return CmToUnits(value);
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

bool UnitsToTextEx(double value, char* dst, int32_t dstSize, int32_t unitCode, bool withSuffix,
                   int32_t decimals, bool useDecimals) {
    if (dst == nullptr || dstSize < 1) {
        ZASSERT_FAILED();
        return false;
    }
    if (!std::isfinite(value)) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    if (unitCode == kUnitApp) {
        // More places than the text limit could never fit.
        if (decimals >= static_cast<int32_t>(kTextLimit)) {
            ZASSERT_FAILED();
            return false;
        }
        text = Format("%.*f%s", decimals, value, withSuffix ? "app" : "");
    } else {
        int32_t places;
        double converted;
        const char* suffix;
        switch (unitCode) {
            case kUnitMil:
                places = useDecimals && decimals < 1 ? decimals : 1;
                converted = DUnitsToMils(value);
                suffix = "mil";
                break;
            case kUnitInch:
                places = useDecimals && decimals < 4 ? decimals : 4;
                converted = DUnitsToInches(value);
                suffix = "in";
                break;
            case kUnitMm:
                places = useDecimals && decimals <= 5 ? decimals : MmDecimals();
                converted = DUnitsToMm(value);
                suffix = "mm";
                break;
            case kUnitCm:
                places = useDecimals && decimals <= 6 ? decimals : MmDecimals() + 1;
                converted = DUnitsToCm(value);
                suffix = "cm";
                break;
            default:
                ZASSERT_FAILED();
                return false;
        }
        // Rounding to the left of the point is not a form a length is shown in.
        if (places < 0) {
            places = 0;
        }
        std::string digits;
        int32_t point;
        RoundedDigits(converted, places, digits, point);
        const bool negative = converted < 0.0 && !digits.empty();
        text = JoinDigits(negative, digits, point, withSuffix ? suffix : "");
    }
    if (text.size() >= kTextLimit) {
        ZASSERT_FAILED();
        return false;
    }
    if (text.size() >= static_cast<size_t>(dstSize)) {
        return false;
    }
    std::memcpy(dst, text.c_str(), text.size() + 1);
    return true;
}

bool UnitsToText(int32_t value, char* dst, int32_t dstSize, int32_t unitCode, bool withSuffix) {
    return UnitsToTextEx(value, dst, dstSize, unitCode, withSuffix, 0, false);
}

int32_t ConfiguredDisplayUnit() {
    const ConfigMgr* config = GetConfigMgr();
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : kUnitMil;
    return unit >= kUnitMil && unit <= kUnitCm ? unit : kUnitApp;
}

std::string UnitsToCString(int32_t value, int32_t unitCode, bool withSuffix) {
    if (unitCode == kUnitDisplay) {
        // Without a configuration the text is still given, in the unit a new one shows.
        if (GetConfigMgr() == nullptr) {
            ZASSERT_FAILED();
        }
        unitCode = ConfiguredDisplayUnit();
    }
    char buffer[50];
    if (!UnitsToText(value, buffer, sizeof(buffer), unitCode, withSuffix)) {
        ZASSERT_FAILED();
        return std::string();
    }
    return buffer;
}

namespace {

// |value| in steps of 1/scale of the unit (scale a power of ten) as decimal digits: the whole
// part, a point and the fraction without its trailing zeros ("0" when there is none), what
// rounding the unit's double at its places gives for every value the unit holds exactly.
size_t ExactDecimal(int64_t steps, int64_t scale, char* out) {
    char whole[24];
    size_t n = 0;
    int64_t w = steps / scale;
    do {
        whole[n++] = static_cast<char>('0' + w % 10);
        w /= 10;
    } while (w != 0);
    size_t at = 0;
    while (n > 0) {
        out[at++] = whole[--n];
    }
    out[at++] = '.';
    int64_t fraction = steps % scale;
    if (fraction == 0) {
        out[at++] = '0';
        return at;
    }
    for (int64_t place = scale / 10; place > 0 && fraction != 0; place /= 10) {
        out[at++] = static_cast<char>('0' + fraction / place);
        fraction %= place;
    }
    return at;
}

}  // namespace

char* UnitsToDesignText(int32_t value, char* dst, int32_t dstSize, bool withSuffix,
                        bool withSpace) {
    const ConfigMgr* config = GetConfigMgr();
    if (config == nullptr || dst == nullptr || dstSize < 1) {
        ZASSERT_FAILED();
        return nullptr;
    }
    int32_t unitCode = config->m_nDisplayUnits;
    bool forcedMm = false;
    if ((unitCode == kUnitMil || unitCode == kUnitInch) && value % 254 != 0) {
        unitCode = kUnitMm;
        forcedMm = true;
    }
    char text[kTextLimit + 24];
    size_t length = 0;
    if (unitCode < kUnitMil || unitCode > kUnitCm) {
        length = static_cast<size_t>(std::snprintf(text, sizeof text, "%d%s%s", value,
                                                   withSpace ? " " : "", withSuffix ? "app" : ""));
    } else {
        // Mil and inch values here are whole 0.1 mil steps: tenths of a mil, ten-thousandths of
        // an inch; a unit is 10 nm, so mm and cm hold them in 5 and 6 places.
        static constexpr int64_t perStep[] = {254, 254, 1, 1};
        static constexpr int64_t scales[] = {10, 10000, 100000, 1000000};
        static constexpr const char* suffixes[] = {"mil", "in", "mm", "cm"};
        const int64_t magnitude = value < 0 ? -int64_t{value} : int64_t{value};
        if (value < 0) {
            text[length++] = '-';
        }
        length += ExactDecimal(magnitude / perStep[unitCode], scales[unitCode], text + length);
        if (withSuffix || forcedMm) {
            if (withSpace) {
                text[length++] = ' ';
            }
            const size_t suffix = std::strlen(suffixes[unitCode]);
            std::memcpy(text + length, suffixes[unitCode], suffix);
            length += suffix;
        }
    }
    if (length >= kTextLimit || length >= static_cast<size_t>(dstSize)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::memcpy(dst, text, length);
    dst[length] = '\0';
    return dst;
}

bool TextToUnits(const char* text, int32_t* result, int32_t unitCode) {
    if (text == nullptr || result == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (std::strlen(text) > kParseLimit) {
        return false;
    }
    const char* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    const char* number = p;
    if (*p == '-') {
        ++p;
    }
    const char* digits = p;
    while (IsDigit(*p)) {
        ++p;
    }
    const bool hasInteger = p != digits;
    if (hasInteger && !(*p == '\0' || *p == '.' || *p == '"' || IsSuffixStart(*p))) {
        return false;
    }
    bool hasFraction = false;
    if (*p == '.') {
        ++p;
        const char* fraction = p;
        while (IsDigit(*p)) {
            ++p;
        }
        hasFraction = p != fraction;
        if (hasFraction && !(*p == '\0' || *p == '"' || IsSuffixStart(*p))) {
            return false;
        }
    }
    if (!hasInteger && !hasFraction) {
        return false;
    }
    const std::string numberText(number, p);

    int32_t code = unitCode;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (*p == '"') {
        code = kUnitInch;
        p += 1;
    } else if (std::isalpha(static_cast<unsigned char>(*p))) {
        if (MatchNoCase(p, "mil")) {
            code = kUnitMil;
            p += 3;
        } else if (MatchNoCase(p, "mm")) {
            code = kUnitMm;
            p += 2;
        } else if (MatchNoCase(p, "inch")) {
            code = kUnitInch;
            p += 4;
        } else if (MatchNoCase(p, "inc")) {
            return false;
        } else if (MatchNoCase(p, "in")) {
            code = kUnitInch;
            p += 2;
        } else if (MatchNoCase(p, "cm")) {
            code = kUnitCm;
            p += 2;
        } else if (MatchNoCase(p, "app")) {
            code = kUnitApp;
            p += 3;
        } else if (MatchNoCase(p, "um")) {
            code = kUnitMicron;
            p += 2;
        } else if (MatchNoCase(p, "nm")) {
            code = kUnitNanometre;
            p += 2;
        } else if (c == 'm' && !MatchNoCase(p, "mi")) {
            // A lone "m" must end the text.
            if (p[1] != '\0') {
                return false;
            }
            code = kUnitMetre;
            p += 1;
        } else {
            return false;
        }
    }
    while (IsSpace(*p)) {
        ++p;
    }
    if (*p != '\0') {
        return false;
    }

    const double value = std::strtod(numberText.c_str(), nullptr);
    double factor;
    switch (code) {
        case kUnitMil:
            factor = 2540.0;
            break;
        case kUnitInch:
            factor = 2540000.0;
            break;
        case kUnitMm:
            factor = 100000.0;
            break;
        case kUnitCm:
            factor = 1000000.0;
            break;
        case kUnitMetre:
            factor = 100000000.0;
            break;
        case kUnitMicron:
            factor = 100.0;
            break;
        case kUnitNanometre:
            factor = 0.1;
            break;
        case kUnitApp:
        case kUnitAppPlain:
            factor = 1.0;
            break;
        default:
            ZASSERT_FAILED();
            return false;
    }
    // Negative lengths are held to the 32-bit range just like positive ones.
    const double product = value * factor;
    if (product > kInt32Max || product < kInt32Min) {
        return false;
    }
    *result = ToUnits(value, factor);
    return true;
}

bool TextToAngle(const char* text, int32_t* tenths) {
    if (text == nullptr || tenths == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *tenths = 0;
    // Single precision on purpose: 12.35 reads as 12.3500004 and gives 124.
    float degrees = 0.0f;
    if (std::sscanf(text, "%f", &degrees) != 1) {
        return false;
    }
    if (!(degrees >= 0.0f && degrees <= 360.0f)) {
        return false;
    }
    *tenths = static_cast<int32_t>((degrees + 0.05) * 10.0) % 3600;
    return true;
}

bool AngleToText(char* dst, int32_t tenths, int32_t dstSize, bool withUnit) {
    if (dst == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char number[8];
    const int length = std::snprintf(number, sizeof(number), "%.1f", tenths * 0.1);
    if (length < 0 || length >= static_cast<int>(sizeof(number)) || length >= dstSize) {
        ZASSERT_FAILED();
        return false;
    }
    std::memcpy(dst, number, static_cast<size_t>(length) + 1);
    if (withUnit) {
        char* unit = ResStrDup(kDegreeUnitId);
        if (unit == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        const size_t total = static_cast<size_t>(length) + std::strlen(unit);
        if (total >= static_cast<size_t>(dstSize)) {
            ZASSERT_FAILED();
            std::free(unit);
            return false;
        }
        std::memcpy(dst + length, unit, std::strlen(unit) + 1);
        std::free(unit);
    }
    return true;
}

int32_t VectorAngle(const AppPoint& from, const AppPoint& to) {
    // Differences in 64 bits: two far-apart coordinates overflow 32.
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    double angle;
    if (dx == 0) {
        angle = dy >= 0 ? M_PI / 2.0 : -M_PI / 2.0;
    } else {
        angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    }
    if (angle < 0.0) {
        angle += 2.0 * M_PI;
    }
    int32_t tenths = TruncateToInt32(RoundHalfAway(angle * 1800.0 / M_PI));
    if (tenths == 3600) {
        tenths = 0;
    }
    if (tenths < 0 || tenths > 3599) {
        ZASSERT_FAILED();
    }
    return tenths;
}
