// Length and angle conversions, formatting and parsing.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLib.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Makes a configuration manager current for one test.
class ScopedConfig {
public:
    // Remembers the manager that was current before installing its own, so scopes can nest, and a
    // test that calls SetConfigMgr(nullptr) midway still gets the earlier one back at the end.
    explicit ScopedConfig(int32_t displayUnits = 0) : previous_(GetConfigMgr()) {
        config.m_nDisplayUnits = displayUnits;
        SetConfigMgr(&config);
    }
    // The destructor body runs before the members are destroyed, so the global pointer has left
    // config by the time config goes.
    ~ScopedConfig() { SetConfigMgr(previous_); }
    ConfigMgr config;

private:
    ConfigMgr* previous_;
};

std::string Text(double value, int32_t unit, bool suffix = true, int32_t decimals = 0,
                 bool useDecimals = false) {
    // Filled beforehand, so a call that answers true without writing shows up as "untouched"
    // instead of as indeterminate bytes.
    char buffer[64] = "untouched";
    // A refusal becomes a text no length can produce, so a test comparing with a number fails
    // visibly.
    if (!UnitsToTextEx(value, buffer, sizeof(buffer), unit, suffix, decimals, useDecimals)) {
        return "<false>";
    }
    return buffer;
}

std::string DesignText(int32_t value, bool suffix, bool space) {
    char buffer[64];
    // The text is read through the returned pointer, not the buffer. Null is turned into a marker
    // because building a std::string from a null pointer is undefined.
    const char* result = UnitsToDesignText(value, buffer, sizeof(buffer), suffix, space);
    return result != nullptr ? result : "<null>";
}

}  // namespace

// One unit is 10 nm, which gives 2540 units to a mil, 100000 to a millimetre and 2540000 to an
// inch.
TEST(MorvelLibUnits, ConversionsToUnitsRoundHalfAwayFromZero) {
    EXPECT_EQ(MilsToUnits(0.5), 1270);
    // -0.000005 mm * 100000 is -0.5 units, and the half goes away from zero to -1, not up to 0.
    EXPECT_EQ(MmToUnits(-0.000005), -1);
    // 15 nm is 1.5 units and becomes 2, while 14 nm is 1.4 and becomes 1.
    EXPECT_EQ(NanometresToUnits(15), 2);
    EXPECT_EQ(NanometresToUnits(14), 1);
    EXPECT_EQ(InchesToUnits(1.0), 2540000);
    EXPECT_EQ(CmToUnits(-1.5), -1500000);
    EXPECT_EQ(MetresToUnits(0.01), 1000000);
    EXPECT_EQ(MicronsToUnits(2.5), 250);
    EXPECT_EQ(RoundToUnits(-2.5), -3);
    EXPECT_EQ(DoubleToUnits(kUnitMm, 1.0), 100000);
    // Out of the 32-bit range gives what the processor's conversion gives, not UB.
    EXPECT_EQ(MilsToUnits(1e12), INT_MIN);
    // 0.0 / 0.0 is NaN, which has no integer value. It ends as INT_MIN, the same result as an
    // overflow, so a caller cannot tell the two apart.
    EXPECT_EQ(RoundToUnits(0.0 / 0.0), INT_MIN);
}

TEST(MorvelLibUnits, ConversionsFromUnits) {
    EXPECT_DOUBLE_EQ(UnitsToMils(2540), 1.0);
    EXPECT_DOUBLE_EQ(UnitsToInches(2540000), 1.0);
    EXPECT_DOUBLE_EQ(UnitsToMm(100000), 1.0);
    EXPECT_DOUBLE_EQ(UnitsToCm(-1000000), -1.0);
    EXPECT_DOUBLE_EQ(UnitsToDouble(kUnitInch, 1270000), 0.5);
    double x = 0;
    double y = 0;
    // Both coordinates come back through the pointers, sign kept: -50000 / 100000 = -0.5.
    EXPECT_TRUE(PointToMm(AppPoint(100000, -50000), &x, &y));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, -0.5);
}

TEST(MorvelLibUnits, BadUnitCodeIsReportedFromTheModule) {
    test::AssertRecorder rec;
    EXPECT_EQ(UnitsToDouble(7, 2540), 0.0);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
    // Cleared between the calls, so that an earlier report cannot satisfy the next check.
    rec.Clear();
    // kUnitApp is refused here with a report and 0, although UnitsToTextEx does format it.
    EXPECT_EQ(DoubleToUnits(kUnitApp, 1.0), 0);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
    rec.Clear();
    char buffer[40];
    EXPECT_FALSE(UnitsToText(1, buffer, sizeof(buffer), 6, true));
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibUnits, FormatsEachUnitWithItsDefaults) {
    ScopedConfig scope;
    // Without caller decimals, mil shows one decimal, mm three, and inches and cm four each.
    EXPECT_EQ(Text(2540, kUnitMil), "1.0mil");
    EXPECT_EQ(Text(100000, kUnitMm), "1.000mm");
    EXPECT_EQ(Text(2540000, kUnitInch), "1.0000in");
    EXPECT_EQ(Text(5000, kUnitMm), "0.050mm");
    EXPECT_EQ(Text(1000000, kUnitCm), "1.0000cm");
    EXPECT_EQ(Text(-2540, kUnitMil), "-1.0mil");
    // 123456789 / 2540 is about 48605.035, so one decimal leaves 48605.0.
    EXPECT_EQ(Text(123456789, kUnitMil, false), "48605.0");
    // Rounds to nothing: no sign, all decimals.
    EXPECT_EQ(Text(-10, kUnitMm), "0.000mm");
    // In app units the decimals argument counts even though useDecimals is false. With 0 decimals
    // the point goes too, unlike the other units.
    EXPECT_EQ(Text(12345.6, kUnitApp, true, 2), "12345.60app");
    EXPECT_EQ(Text(7, kUnitApp, false, 0), "7");
}

TEST(MorvelLibUnits, FormatsWithCallerDecimalsAndTheMmSetting) {
    ScopedConfig scope;
    // The point stays even without decimals.
    EXPECT_EQ(Text(25400, kUnitMil, true, 0, true), "10.mil");
    // useDecimals makes the caller's 2 replace the four decimals inches have by default.
    EXPECT_EQ(Text(2540000, kUnitInch, true, 2, true), "1.00in");
    EXPECT_EQ(Text(100000, kUnitMm, true, 5, true), "1.00000mm");
    // Six decimals are more than mm allow: the setting applies.
    EXPECT_EQ(Text(100000, kUnitMm, true, 6, true), "1.000mm");
    // The setting gives the decimals for mm, and cm gets one more, so 5 here means six for cm.
    // That keeps the same resolution, as 1 cm is 10 mm.
    scope.config.SetInteger(ConfigMgr::kMmDecimals, 5);
    EXPECT_EQ(Text(100001, kUnitMm), "1.00001mm");
    EXPECT_EQ(Text(1000000, kUnitCm), "1.000000cm");
    // 9 is not taken as a number of decimals: the text falls back to the default three.
    scope.config.SetInteger(ConfigMgr::kMmDecimals, 9);
    EXPECT_EQ(Text(100000, kUnitMm), "1.000mm");
}

TEST(MorvelLibUnits, RoundsHalfAwayOnTheDecimalDigits) {
    ScopedConfig scope;
    // 0.125 is exact in binary: a true tie, which rounds away from zero.
    EXPECT_EQ(Text(12500, kUnitMm, false, 2, true), "0.13");
    // -12500 / 100000 is exactly -0.125, so the tie moves to -0.13, mirroring the positive case.
    EXPECT_EQ(Text(-12500, kUnitMm, false, 2, true), "-0.13");
    // Carry through every digit.
    EXPECT_EQ(Text(99999.6, kUnitMm, false, 0, true), "1.");
    EXPECT_EQ(Text(9995000, kUnitMm, false, 2, true), "99.95");
    // Just short of a tie, closer than the places looked at past the last kept one.
    EXPECT_EQ(Text(499.99999, kUnitMm, false, 2, true), "0.00");
    // This is -0.0124999999 mm, just short of the tie at -0.0125, so it stays at -0.01. Rounding
    // first to a few extra digits and then to two would give -0.02.
    EXPECT_EQ(Text(-1249.99999, kUnitMm, false, 2, true), "-0.01");
    // 0.0050000001 mm lies just past the tie, so it goes up where 499.99999 went down.
    EXPECT_EQ(Text(500.00001, kUnitMm, false, 2, true), "0.01");
}

TEST(MorvelLibUnits, TextThatDoesNotFitIsRefusedUntouched) {
    char buffer[6] = "abcde";
    EXPECT_FALSE(UnitsToText(2540, buffer, 6, kUnitMil, true));  // "1.0mil" needs 7
    EXPECT_STREQ(buffer, "abcde");
    // Without the suffix "1.0" takes four bytes with its terminator and fits the six.
    EXPECT_TRUE(UnitsToText(2540, buffer, 6, kUnitMil, false));
    EXPECT_STREQ(buffer, "1.0");
    // Installed only now, so the count below covers just the three calls that follow: a null
    // buffer, a huge value and a huge number of decimals.
    test::AssertRecorder rec;
    EXPECT_FALSE(UnitsToText(1, nullptr, 10, kUnitMil, true));
    EXPECT_FALSE(UnitsToTextEx(1e300, buffer, 6, kUnitMil, true, 0, false));
    EXPECT_FALSE(UnitsToTextEx(1, buffer, 6, kUnitApp, true, 1000000, true));
    EXPECT_EQ(rec.Count(), 3u);
}

TEST(MorvelLibUnits, CStringTakesTheDisplayUnit) {
    ScopedConfig scope(kUnitMm);
    EXPECT_EQ(UnitsToCString(100000, kUnitDisplay, true), "1.000mm");
    // The display unit is looked up at each call, so the change takes effect at once. 7 names no
    // unit, and the text falls back to plain app units.
    scope.config.m_nDisplayUnits = 7;
    EXPECT_EQ(UnitsToCString(42, kUnitDisplay, true), "42app");
    EXPECT_EQ(UnitsToCString(2540, kUnitMil, false), "1.0");
    SetConfigMgr(nullptr);
    test::AssertRecorder rec;
    // Without a configuration: an internal error, and the text in mil all the same.
    EXPECT_EQ(UnitsToCString(2540, kUnitDisplay, true), "1.0mil");
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

// The display unit is used only when the value can be written exactly in its smallest step. In mil
// that step is 254 units (0.1 mil), so 2540 gives "1.0", while 2541 goes to millimetres.
TEST(MorvelLibUnits, DesignTextIsExact) {
    ScopedConfig scope(kUnitMil);
    EXPECT_EQ(DesignText(2540, false, false), "1.0");
    EXPECT_EQ(DesignText(2540, true, true), "1.0 mil");
    EXPECT_EQ(DesignText(30480, false, false), "12.0");
    EXPECT_EQ(DesignText(-254, true, false), "-0.1mil");
    EXPECT_EQ(DesignText(0, false, false), "0.0");
    // Off the 0.1 mil step: millimetres, suffix forced.
    EXPECT_EQ(DesignText(2541, false, true), "0.02541 mm");
    EXPECT_EQ(DesignText(2541, false, false), "0.02541mm");
    // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot come from a plain
    // 32-bit negation.
    EXPECT_EQ(DesignText(INT32_MIN, false, false), "-21474.83648mm");
    EXPECT_EQ(DesignText(2147483640 - 254, false, false), "845465.9");
    // Inches have the same 254-unit step, written as 0.0001 in. 100 units miss it and come out as
    // 0.001 mm.
    scope.config.m_nDisplayUnits = kUnitInch;
    EXPECT_EQ(DesignText(254, false, false), "0.0001");
    EXPECT_EQ(DesignText(100, false, true), "0.001 mm");
    // The sum is -7620762 units, and 7620762 / 2540000 = 3.0003 exactly.
    EXPECT_EQ(DesignText(-2540000 * 3 - 762, true, false), "-3.0003in");
    scope.config.m_nDisplayUnits = kUnitMm;
    // Trailing zeros are dropped, but one digit stays after the point, as "-1.0 mm" below shows.
    EXPECT_EQ(DesignText(123450, false, false), "1.2345");
    EXPECT_EQ(DesignText(-100000, true, true), "-1.0 mm");
    scope.config.m_nDisplayUnits = kUnitCm;
    EXPECT_EQ(DesignText(1, true, false), "0.000001cm");
    scope.config.m_nDisplayUnits = kUnitApp;
    // App units are written as a whole number without a point.
    EXPECT_EQ(DesignText(-17, true, true), "-17 app");
    EXPECT_EQ(DesignText(-17, false, false), "-17");
}

TEST(MorvelLibUnits, DesignTextFailuresAreReported) {
    ScopedConfig scope(kUnitMil);
    test::AssertRecorder rec;
    char small[4];
    // "1.0mil" needs seven bytes and small has four: the answer is null, with one report.
    EXPECT_EQ(UnitsToDesignText(2540, small, sizeof(small), true, false), nullptr);
    EXPECT_EQ(rec.Count(), 1u);
    // Without a configuration there is no display unit, and this call fails, whereas
    // UnitsToCString falls back to mil.
    SetConfigMgr(nullptr);
    char buffer[40];
    EXPECT_EQ(UnitsToDesignText(2540, buffer, sizeof(buffer), true, false), nullptr);
    EXPECT_EQ(rec.Count(), 2u);
}

TEST(MorvelLibUnits, ParsesTypedLengths) {
    struct Case {
        const char* text;
        // Counts only for text without a suffix. In these rows 0 reads as mil ("5." is 5 * 2540 =
        // 12700), 2 as mm and 11 as app units, where -2.5 rounds to -3.
        int32_t unitCode;
        int32_t expected;
    };
    const Case cases[] = {
        {"10mil", 2, 25400},
        {"1.5MM", 0, 150000},
        {"2\"", 0, 5080000},
        {"2inch", 0, 5080000},
        {"2In", 0, 5080000},
        {"1m", 0, 100000000},
        {"25um", 0, 2500},
        {"5nm", 0, 1},
        {"10", 2, 1000000},
        {".5mm", 0, 50000},
        {"5.", 0, 12700},
        {"  -3cm  ", 0, -3000000},
        {"7app", 0, 7},
        {"-2.5", 11, -3},
        {"1.25 ", 0, 0},
        {"0", 0, 0},
        {"5. ", 0, 12700},
        {"2147483647app", 0, INT_MAX},
        {"-2147483648app", 0, INT_MIN},
    };
    for (const Case& c : cases) {
        // A value no row expects, so a parse that answers true without storing anything is caught.
        int32_t result = 12345;
        const bool ok = TextToUnits(c.text, &result, c.unitCode);
        if (std::string(c.text) == "1.25 ") {
            // A blank straight after fraction digits is refused.
            EXPECT_FALSE(ok) << c.text;
            // Skips the comparison below, so the expected 0 in this row is never checked.
            continue;
        }
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
    }
}

TEST(MorvelLibUnits, RefusesMalformedLengthsAndLeavesTheResult) {
    // Blanks are refused between number and suffix, and "1m " is refused although "-3cm  " is
    // read. 1000000mil is well formed, but its 2540000000 units exceed INT_MAX. The last entry is
    // one character longer than the longest text that is read.
    const char* refused[] = {
        "1m ",
        "10 mm",
        ".",
        "-",
        "+5",
        "1000000mil",
        "2147483648app",
        "1mx",
        "2mi",
        "2inc",
        "3ap",
        "3a",
        "4x",
        "5mm5",
        "1..2",
        "",
        "   ",
        "1,5mm",
        "mm",
        "1mil x",
        "1e3",
        "5.x",
        "1c",
        "1u",
        "1n",
        "1i",
        "0x10",
        "1234567890123456789012345678901234567890",
    };
    for (const char* text : refused) {
        // Set afresh for each text, so a refusal that wrote to the result is blamed on the right
        // one.
        int32_t result = 777;
        EXPECT_FALSE(TextToUnits(text, &result, 0)) << text;
        EXPECT_EQ(result, 777) << text;
    }
    // 39 characters are still read.
    int32_t result = 0;
    // The leading zeros count towards the length but not the value: 1 mil is 2540 units.
    EXPECT_TRUE(TextToUnits("000000000000000000000000000000000001mil", &result, 0));
    EXPECT_EQ(result, 2540);
}

TEST(MorvelLibUnits, NegativeLengthsBeyondRangeAreRefusedLikePositiveOnes) {
    int32_t result = 777;
    EXPECT_FALSE(TextToUnits("-1000000mil", &result, 0));
    // One below INT_MIN. The other two are -2540000000 and -2200000000 units.
    EXPECT_FALSE(TextToUnits("-2147483649app", &result, 0));
    EXPECT_FALSE(TextToUnits("-22m", &result, 0));
    EXPECT_EQ(result, 777);
    // -845000 * 2540 = -2146300000, still above INT_MIN, so large negative lengths are not refused
    // wholesale.
    EXPECT_TRUE(TextToUnits("-845000mil", &result, 0));
    EXPECT_EQ(result, -2146300000);
}

TEST(MorvelLibUnits, ParseRejectsBadArgumentsAndCodes) {
    test::AssertRecorder rec;
    int32_t result = 5;
    EXPECT_FALSE(TextToUnits(nullptr, &result, 0));
    // Without a suffix the caller's code decides, and 5 and 6 are not accepted for parsing.
    EXPECT_FALSE(TextToUnits("12", &result, 5));
    EXPECT_FALSE(TextToUnits("12", &result, 6));
    EXPECT_EQ(result, 5);
    EXPECT_EQ(rec.Count(), 3u);
    // A suffix overrides a bad caller code.
    EXPECT_TRUE(TextToUnits("12mil", &result, 6));
}

TEST(MorvelLibUnits, ParsesAnglesInSinglePrecision) {
    struct Case {
        const char* text;
        bool ok;
        int32_t tenths;
    };
    const Case cases[] = {
        {"12.35", true, 124},   {"45.65", true, 457}, {"359.96", true, 0}, {"360", true, 0},
        {"0", true, 0},         {" 90", true, 900},   {"-1", false, 0},    {"361", false, 0},
        {"abc", false, 0},      {"", false, 0},       {"nan", false, 0},   {"inf", false, 0},
        {"180.04", true, 1800},
    };
    for (const Case& c : cases) {
        // Unlike TextToUnits, a refused text does write the result: the rows that fail expect 0,
        // not this 99.
        int32_t tenths = 99;
        // Angles are kept in tenths of a degree. 359.96 becomes 3599.6, rounds to 3600 and wraps
        // to 0, and 360 wraps likewise, but 361 is refused.
        EXPECT_EQ(TextToAngle(c.text, &tenths), c.ok) << c.text;
        EXPECT_EQ(tenths, c.tenths) << c.text;
    }
    test::AssertRecorder rec;
    EXPECT_FALSE(TextToAngle(nullptr, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibUnits, FormatsAnglesWithTheUnitText) {
    // The unit text is looked up as string 2362 and appended as it stands, so the blank before
    // "deg" comes from the string.
    test::ScopedResourceStrings res{{2362, " deg"}};
    char buffer[16];
    EXPECT_TRUE(AngleToText(buffer, 3599, sizeof(buffer), false));
    EXPECT_STREQ(buffer, "359.9");
    EXPECT_TRUE(AngleToText(buffer, 450, sizeof(buffer), true));
    EXPECT_STREQ(buffer, "45.0 deg");
    test::AssertRecorder rec;
    char small[8];
    // The number fits, the unit does not: the number alone stays.
    EXPECT_FALSE(AngleToText(small, 450, sizeof(small), true));
    EXPECT_STREQ(small, "45.0");
    // "359.9" needs six bytes with its terminator, and only five are offered.
    EXPECT_FALSE(AngleToText(small, 3599, 5, false));
    EXPECT_FALSE(AngleToText(small, INT_MIN, sizeof(small), false));
    EXPECT_EQ(rec.Count(), 3u);
}

TEST(MorvelLibUnits, AngleUnitTextMissingIsReported) {
    test::ScopedResourceStrings res{};
    test::AssertRecorder rec;
    char buffer[16];
    EXPECT_FALSE(AngleToText(buffer, 10, sizeof(buffer), true));
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST(MorvelLibUnits, VectorAngle) {
    const AppPoint origin(0, 0);
    EXPECT_EQ(VectorAngle(origin, AppPoint(0, -5)), 2700);
    EXPECT_EQ(VectorAngle(origin, AppPoint(-5, 0)), 1800);
    EXPECT_EQ(VectorAngle(origin, AppPoint(10, 10)), 450);
    EXPECT_EQ(VectorAngle(origin, AppPoint(0, 5)), 900);
    // A zero vector has no direction. The answer is 900, the same as for straight up, and no
    // error.
    EXPECT_EQ(VectorAngle(origin, origin), 900);
    // The angle is a tiny amount below zero, so it rounds to a full turn, which must not leave the
    // range 0 to 3599.
    EXPECT_EQ(VectorAngle(origin, AppPoint(1000000, -1)), 0);  // 3600 wraps to 0
    // Far-apart points do not overflow the difference.
    EXPECT_EQ(VectorAngle(AppPoint(INT_MAX, 0), AppPoint(INT_MIN, 0)), 1800);
}
