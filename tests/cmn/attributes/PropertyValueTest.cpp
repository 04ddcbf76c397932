// Typed property values: the getter, setter, comparison and matching tables across all six
// classes, and the type-mismatch exception.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "cmn/attributes/PropertyValue.h"
#include "cmn/shell/ConfigMgr.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Lengths without a unit are read in mil.
class ScopedMilConfig {
public:
    // The old manager is noted in the initializer list, before the body installs the new one.
    ScopedMilConfig() : previous_(GetConfigMgr()) {
        config_.m_nDisplayUnits = 0;
        SetConfigMgr(&config_);
    }
    // The old manager goes back before config_ is destroyed, so the global pointer never refers to
    // a dead object.
    ~ScopedMilConfig() { SetConfigMgr(previous_); }

private:
    ConfigMgr config_;
    ConfigMgr* previous_;
};

int32_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so March 2005 is stored as 105 and 2.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    // A negative value lets mktime decide whether daylight saving time applies on that day.
    when.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&when));
}

// These are computed at program start in the time zone of that moment. A test that switches the
// zone has to call LocalTime again.
const int32_t kNoon = LocalTime(2005, 3, 3, 12, 0);
const int32_t kMidnight = LocalTime(2005, 3, 3, 0, 0);
const int32_t kEleven = LocalTime(2005, 3, 3, 11, 0);

using Factory = std::function<std::unique_ptr<PropertyValue>()>;

// A factory makes a new object at each call, so table rows can be copied freely and no case sees a
// value changed by another.
Factory Int(int32_t v) {
    return [v] { return std::make_unique<PropertyValueInt>(v); };
}
Factory Bool(bool v) {
    return [v] { return std::make_unique<PropertyValueBool>(v); };
}
Factory Str(const char* v) {
    // Just the pointer is captured, so the text must outlive the factory; the tables pass string
    // literals.
    return [v] { return std::make_unique<PropertyValueString>(AString(v)); };
}
Factory Len(int32_t v) {
    return [v] { return std::make_unique<PropertyValueAppUnit>(v); };
}
Factory Date(int32_t v) {
    return [v] { return std::make_unique<PropertyValueDateTime>(v); };
}
Factory Comp(int32_t v) {
    return [v] { return std::make_unique<PropertyValueCompType>(v); };
}

// A getter's result as text, or "throws <type>".
std::string Get(const PropertyValue& value, const std::string& getter) {
    // A getter that cannot convert throws a PropertyValueType, the code of its own class. Turning
    // it into text lets one table hold both results and refusals.
    try {
        if (getter == "Int")
            return std::to_string(value.GetInt());
        if (getter == "Bool")
            return value.GetBool() ? "true" : "false";
        if (getter == "Double") {
            char buffer[32];
            // The %g format drops trailing zeros, so -5 is shown as "-5" and 12.5 as "12.5".
            std::snprintf(buffer, sizeof(buffer), "%g", value.GetDouble());
            return buffer;
        }
        if (getter == "String")
            return "'" + value.GetString() + "'";
        if (getter == "DateTime")
            return std::to_string(value.GetDateTime());
        if (getter == "CompType")
            return std::to_string(value.GetCompType());
        if (getter == "Pair") {
            // The result is dropped, because for pairs it matters only whether the call throws.
            value.GetPairValue();
            return "pair";
        }
    } catch (const PropertyValueType& type) {
        return "throws " + std::to_string(static_cast<int32_t>(type));
    }
    // An unknown getter name ends here, so a misspelt table row fails its comparison instead of
    // passing.
    return "?";
}

TEST(PropertyValue, GettersConvertAsFarAsTheTypeAllowsAndThrowTheirOwnTypeOtherwise) {
    // The length rows depend on this: 25400 units at 2540 per mil read as '10.0'.
    ScopedMilConfig config;
    const std::string noon = std::to_string(kNoon);
    // Text is read as far as it makes sense: "12.5x" gives 12 as an integer and 12.5 as a double,
    // and "abc" gives 0. For a bool the whole text counts, so "TRUE " with its blank is false. An
    // integer is checked when read as a component type, -5 giving 0, whereas a component value of
    // 9 comes back as 9 with no name.
    struct Case {
        const char* what;
        Factory make;
        const char* getter;
        // A std::string and not a literal, because the date rows need text computed at run time.
        std::string expected;
    } cases[] = {
        {"int -5", Int(-5), "Int", "-5"},
        {"int -5", Int(-5), "Bool", "true"},
        {"int -5", Int(-5), "Double", "-5"},
        {"int -5", Int(-5), "String", "'-5'"},
        {"int -5", Int(-5), "DateTime", "-5"},
        {"int -5", Int(-5), "CompType", "0"},
        {"int 3", Int(3), "CompType", "3"},
        {"int 0", Int(0), "Bool", "false"},
        {"int", Int(1), "Pair", "throws 18002"},

        {"bool", Bool(true), "Int", "1"},
        {"bool", Bool(true), "Bool", "true"},
        {"bool", Bool(false), "String", "'False'"},
        {"bool", Bool(true), "Double", "throws 18003"},
        {"bool", Bool(true), "DateTime", "throws 18003"},
        {"bool", Bool(true), "CompType", "throws 18003"},

        {"string True", Str("True"), "Bool", "true"},
        {"string yes", Str("yes"), "Bool", "true"},
        {"string 1", Str("1"), "Bool", "true"},
        {"string TRUE+blank", Str("TRUE "), "Bool", "false"},
        {"string 12.5x", Str("12.5x"), "Int", "12"},
        {"string 12.5x", Str("12.5x"), "Double", "12.5"},
        {"string none", Str("abc"), "Int", "0"},
        {"string date", Str("3/3/2005 12:00"), "DateTime", noon},
        {"string no date", Str("abc"), "DateTime", "0"},
        {"string power", Str("pOWER"), "CompType", "1"},
        {"string 4", Str("4"), "CompType", "4"},
        {"string sheet", Str("sheet connector"), "CompType", "2"},
        {"string other", Str("Powerful"), "CompType", "0"},
        {"string", Str("x"), "Pair", "throws 18005"},

        {"length", Len(25400), "Int", "25400"},
        {"length", Len(25400), "Bool", "true"},
        {"length", Len(25400), "Double", "25400"},
        {"length", Len(25400), "String", "'10.0'"},
        {"length", Len(25400), "DateTime", "25400"},
        {"length", Len(25400), "CompType", "throws 18006"},

        {"date", Date(kNoon), "Int", noon},
        {"date", Date(kNoon), "String", "'03/03/2005 12:00:00'"},
        {"date", Date(kNoon), "DateTime", noon},
        {"date", Date(kNoon), "Bool", "throws 18008"},
        {"date", Date(kNoon), "Double", "throws 18008"},
        {"date", Date(kNoon), "CompType", "throws 18008"},

        {"comp 2", Comp(2), "String", "'Sheet Connector'"},
        {"comp 9", Comp(9), "String", "''"},
        {"comp 9", Comp(9), "Int", "9"},
        {"comp 9", Comp(9), "CompType", "9"},
        {"comp", Comp(1), "Bool", "throws 18011"},
        {"comp", Comp(1), "Double", "throws 18011"},
        {"comp", Comp(1), "DateTime", "throws 18011"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(*c.make(), c.getter), c.expected) << c.what << " Get" << c.getter;
    }
}

TEST(PropertyValue, SettersAcceptWhatTheTypeHoldsAndKeepThePayloadWhenRefused) {
    ScopedMilConfig config;
    using Set = std::function<bool(PropertyValue&)>;
    auto text = [](const char* t) {
        // The pointer is captured by value, since the parameter itself is gone when the setter
        // runs.
        return [t](PropertyValue& v) { return v.SetString(AString(t)); };
    };
    const Set setInt5 = [](PropertyValue& v) { return v.SetInt(5); };
    const Set setTrue = [](PropertyValue& v) { return v.SetBool(true); };
    const Set setHalf = [](PropertyValue& v) { return v.SetDouble(1.5); };
    const Set setTime = [](PropertyValue& v) { return v.SetDateTime(77); };
    const Set setComp = [](PropertyValue& v) { return v.SetCompType(4); };
    const Set setPair = [](PropertyValue& v) { return v.SetPairValue({1, 2}); };
    // Each row gives the setter's answer and the payload read back afterwards. Too large a number
    // is held at the limit, so "99999999999" becomes 2147483647. A length without a unit is in
    // mil: "10" gives 25400, and "1mm" gives 100000. A refused setter leaves the payload alone
    // except in the row "length bad", where the text "ten" is refused and 5 becomes 0.
    struct Case {
        const char* what;
        Factory make;
        Set set;
        bool accepted;
        const char* getter;
        std::string after;
    } cases[] = {
        {"bool yes", Bool(false), text("yes"), true, "Bool", "true"},
        {"bool NO", Bool(true), text("NO"), true, "Bool", "false"},
        {"bool 0", Bool(true), text("0"), true, "Bool", "false"},
        {"bool 2", Bool(true), text("2"), false, "Bool", "true"},
        {"bool blank", Bool(true), text("yes "), false, "Bool", "true"},
        {"bool int", Bool(false), setInt5, true, "Int", "1"},
        {"bool double", Bool(false), setHalf, false, "Bool", "false"},
        {"bool time", Bool(false), setTime, false, "Bool", "false"},

        {"int text", Int(1), text("42abc"), true, "Int", "42"},
        {"int no digits", Int(1), text("abc"), true, "Int", "0"},
        {"int huge", Int(1), text("99999999999"), true, "Int", "2147483647"},
        {"int bool", Int(9), setTrue, true, "Int", "1"},
        {"int double", Int(9), setHalf, false, "Int", "9"},
        {"int time", Int(9), setTime, false, "Int", "9"},
        {"int comp", Int(9), setComp, false, "Int", "9"},

        {"string double", Str("x"), setHalf, true, "String", "'1.500000'"},
        {"string bool", Str("x"), setTrue, true, "String", "'True'"},
        {"string int", Int(0), setInt5, true, "String", "'5'"},
        {"string time", Str("x"), setTime, false, "String", "'x'"},

        {"length plain", Len(1), text("10"), true, "Int", "25400"},
        {"length mm", Len(1), text("1mm"), true, "Int", "100000"},
        {"length bad", Len(5), text("ten"), false, "Int", "0"},
        {"length bool", Len(5), setTrue, true, "Int", "1"},
        {"length time", Len(5), setTime, false, "Int", "5"},

        {"date text", Date(0), text("3/3/2005 12:00"), true, "DateTime", std::to_string(kNoon)},
        {"date bad", Date(3), text("soon"), false, "DateTime", "3"},
        {"date time", Date(0), setTime, true, "DateTime", "77"},
        {"date int", Date(0), setInt5, true, "DateTime", "5"},
        {"date bool", Date(3), setTrue, false, "DateTime", "3"},

        {"comp power", Comp(0), text("power"), true, "CompType", "1"},
        {"comp digit", Comp(0), text("3"), false, "CompType", "0"},
        {"comp int", Comp(0), [](PropertyValue& v) { return v.SetInt(9); }, true, "CompType", "9"},
        {"comp code", Comp(0), setComp, true, "CompType", "4"},
        {"comp bool", Comp(2), setTrue, false, "CompType", "2"},

        {"pair int", Int(3), setPair, false, "Int", "3"},
        {"pair string", Str("p"), setPair, false, "String", "'p'"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PropertyValue> value = c.make();
        // The setter has to run before the payload is read, so both checks use the same object.
        EXPECT_EQ(c.set(*value), c.accepted) << c.what;
        EXPECT_EQ(Get(*value, c.getter), c.after) << c.what;
    }
}

// The order of these members is relied on twice: Compare fills them by position, and the expected
// strings list them in the same order.
struct Results {
    bool eq, ne, lt, gt, le, ge;
};

Results Compare(const PropertyValue& a, const PropertyValue& b) {
    // All six operators are called and none is derived from another. When the types cannot convert
    // all six are false, so "not equal" is not simply the opposite of "equal".
    return {a.IsEqual(b),   a.IsNotEqual(b),    a.IsLess(b),
            a.IsGreater(b), a.IsLessOrEqual(b), a.IsGreaterOrEqual(b)};
}

std::string Text(const Results& r) {
    std::string s;
    // For 7 against 8 the result is "FTTFTF": not equal, less, and less or equal.
    for (bool b : {r.eq, r.ne, r.lt, r.gt, r.le, r.ge}) {
        s += b ? 'T' : 'F';
    }
    return s;
}

// Columns: equal, not equal, less, greater, less or equal, greater or equal.
TEST(PropertyValue, ComparisonsReadBothSidesThroughTheGetterOfTheLeftClass) {
    ScopedMilConfig config;
    // The left class decides how both sides are read. A string against the integer 9 compares "10"
    // with "9" as text, and natural order makes 10 the greater, where plain character order would
    // put it first. A length against a date takes the date's raw number, so 25400 is less than
    // 25401. "FFFFFF" marks pairs whose right side cannot be read that way.
    struct Case {
        const char* what;
        Factory a;
        Factory b;
        const char* expected;
    } cases[] = {
        {"strings ignore case", Str("abc"), Str("ABC"), "TFFFTT"},
        {"strings in natural order", Str("Pin9"), Str("pin10"), "FTTFTF"},
        {"string number text", Str("10"), Int(9), "FTFTFT"},
        {"ints", Int(7), Int(8), "FTTFTF"},
        {"int with string", Int(7), Str("7"), "TFFFTT"},
        {"int with comp", Int(3), Comp(3), "TFFFTT"},
        {"bool with string", Bool(true), Str("yes"), "TFFFTT"},
        {"bools", Bool(false), Bool(true), "FTTFTF"},
        {"bool with date", Bool(true), Date(kNoon), "FFFFFF"},
        {"length with int", Len(25400), Int(25400), "TFFFTT"},
        {"length with date", Len(25400), Date(25401), "FTTFTF"},
        {"length with bool", Len(1), Bool(true), "FFFFFF"},
        {"length with length text", Len(25400), Str("10"), "TFFFTT"},
        {"length with date text", Len(25400), Str("3/4"), "FFFFFF"},
        {"dates", Date(kEleven), Date(kNoon), "FTTFTF"},
        {"date with text", Date(kNoon), Str("3/3/2005 12:00"), "TFFFTT"},
        {"date with comp", Date(kNoon), Comp(1), "FFFFFF"},
        {"comp with name", Comp(1), Str("Power"), "TFFFTT"},
        {"comp with bool", Comp(1), Bool(true), "FFFFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(Compare(*c.a(), *c.b())), c.expected) << c.what;
    }
    // The string comparisons leave the switches as they found them.
    EXPECT_TRUE(AString::IsCaseSensitive());
    // The switches are shared by all AString comparisons. String values compare without case and
    // in natural order, so they must switch both over for a moment and then restore them.
    EXPECT_FALSE(AString::IsNaturalOrder());
    // Starting from a setting that is not the default shows that the earlier state is restored,
    // and not merely the default.
    AString::SetCaseSensitive(false);
    EXPECT_TRUE(PropertyValueString(AString("a")).IsLess(PropertyValueString(AString("B"))));
    EXPECT_FALSE(AString::IsCaseSensitive());
    // The switches outlive the test, so they are reset for the tests that follow.
    AString::ResetSwitches();
}

TEST(PropertyValue, LengthComparedWithStringReadsTheStringAsALengthNotAsADate) {
    ScopedMilConfig config;
    // "3/4" is a date; read as one it would be a huge raw value and compare less-than.
    PropertyValueAppUnit length(25400);
    // Ten mil at 2540 units each are 25400.
    EXPECT_TRUE(length.IsEqual(PropertyValueString(AString("10"))));
    // One millimetre is 100000 units, so 0.254mm is 25400 as well.
    EXPECT_TRUE(length.IsEqual(PropertyValueString(AString("0.254mm"))));
    // Eleven mil are 27940 units, more than 25400.
    EXPECT_TRUE(length.IsLess(PropertyValueString(AString("11mil"))));
    EXPECT_FALSE(length.IsLess(PropertyValueString(AString("3/4"))));
    // A length of 0 is the telling case: text that fails to convert must not pass for a zero
    // length.
    EXPECT_FALSE(PropertyValueAppUnit(0).IsEqual(PropertyValueString(AString("3/4"))));
    PropertyValueAppUnit assigned(7);
    EXPECT_TRUE(assigned.Assign(PropertyValueString(AString("1mm"))));
    EXPECT_EQ(assigned.GetInt(), 100000);
    EXPECT_FALSE(assigned.Assign(PropertyValueString(AString("3/4"))));
    // The refused Assign keeps the 100000 from the one before.
    EXPECT_EQ(assigned.GetInt(), 100000);
}

TEST(PropertyValue, MatchesTakesTheOtherTextAsAWildcardPattern) {
    ScopedMilConfig config;
    // The subject's displayed text is matched against the pattern. A star may stand for nothing,
    // so "7*" fits "7", and "10.?" fits the length text "10.0". Strings ignore case, but a bool
    // shows "True" and does not fit "t*". A date pattern at midnight covers its whole day, so noon
    // matches it, while a pattern of eleven o'clock does not match noon.
    struct Case {
        const char* what;
        Factory subject;
        Factory pattern;
        bool matches;
    } cases[] = {
        {"int star", Int(7), Str("7*"), true},
        {"int one char", Int(7), Str("?"), true},
        {"int other", Int(7), Str("8"), false},
        {"string ignores case", Str("Hello"), Str("h*O"), true},
        {"bool keeps case", Bool(true), Str("t*"), false},
        {"bool same case", Bool(true), Str("T*"), true},
        {"comp name", Comp(3), Str("mod*"), false},
        {"length text", Len(25400), Str("10.?"), true},
        {"date midnight means whole day", Date(kNoon), Date(kMidnight), true},
        {"date other time", Date(kNoon), Date(kEleven), false},
        {"date with text pattern", Date(kNoon), Str("03/03/2005 12:*"), true},
        {"date with bool", Date(kNoon), Bool(true), false},
        {"bool with date pattern", Bool(true), Date(kNoon), false},
    };
    for (const Case& c : cases) {
        const auto subject = c.subject();
        const auto pattern = c.pattern();
        EXPECT_EQ(subject->Matches(*pattern), c.matches) << c.what;
        // Unlike "not equal", this is the plain opposite of Matches, so it is true for pairs that
        // cannot convert.
        EXPECT_EQ(subject->NotMatches(*pattern), !c.matches) << c.what;
    }
}

// Sets the time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // An unset variable and an empty one are different states, so the flag records which of
        // them to restore.
        hadZone_ = old != nullptr;
        if (hadZone_) {
            // The text is copied at once, because setenv may invalidate the pointer that getenv
            // returned.
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        // The C library takes up the changed variable here; without the call, later conversions
        // could still use the old zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string previous_;
};

TEST(PropertyValue, DateMatchedWithATextPatternThatIsNoDateDoesNotDependOnTheTimeZone) {
    // Text that is no date converts to the time 0, which is midnight in UTC0 but 19:00 in EST5 and
    // 09:00 in JST-9. If that 0 were taken for a date pattern, midnight would stand for a whole
    // day in the first zone only. Trying all three shows that the pattern is matched as text.
    for (const char* zone : {"UTC0", "EST5", "JST-9"}) {
        // Made inside the loop, so each zone is undone before the next one is set.
        ScopedTimeZone tz(zone);
        // Noon is computed after the switch, so that it is noon in the zone under test.
        const PropertyValueDateTime date(LocalTime(2005, 3, 3, 12, 0));
        EXPECT_TRUE(date.Matches(PropertyValueString(AString("03/03/2005*")))) << zone;
        EXPECT_FALSE(date.Matches(PropertyValueString(AString("03/04/2005*")))) << zone;
        // A text that is a date still stands for the whole day at midnight.
        EXPECT_TRUE(date.Matches(PropertyValueString(AString("3/3/2005")))) << zone;
    }
}

TEST(PropertyValue, AssignTakesTheOtherPayloadOrAnswersFalseUnchanged) {
    PropertyValueInt number(1);
    // Assign reads the other value through the getter for its own type, here "12" as an integer.
    EXPECT_TRUE(number.Assign(PropertyValueString(AString("12"))));
    EXPECT_EQ(number.GetInt(), 12);
    PropertyValueBool flag(true);
    // A date has no bool reading and its getter throws. Assign turns that into false and the flag
    // stays true.
    EXPECT_FALSE(flag.Assign(PropertyValueDateTime(kNoon)));
    EXPECT_TRUE(flag.GetBool());
    PropertyValueCompType comp(0);
    EXPECT_TRUE(comp.Assign(PropertyValueString(AString("link"))));
    // The name "link" is recognised without regard to case and stands for component code 4.
    EXPECT_EQ(comp.GetCompType(), 4);
    PropertyValueDateTime date(5);
    EXPECT_FALSE(date.Assign(PropertyValueCompType(2)));
    EXPECT_EQ(date.GetDateTime(), 5);
    PropertyValueString text(AString("x"));
    EXPECT_TRUE(text.Assign(PropertyValueBool(false)));
    EXPECT_EQ(text.GetString(), "False");
}

TEST(PropertyValue, CreateGivesEachTypeItsDefaultAndRefusesOthers) {
    for (PropertyValueType type :
         {kPropertyTypeInt, kPropertyTypeBool, kPropertyTypeString, kPropertyTypeAppUnit,
          kPropertyTypeDateTime, kPropertyTypeCompType}) {
        std::unique_ptr<PropertyValue> value = CreatePropertyValue(type);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), type);
        // GetInt is the one numeric getter that all six classes answer without throwing, so a
        // single check covers every default.
        EXPECT_EQ(value->GetInt(), 0) << type;
        std::unique_ptr<PropertyValue> clone = value->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetType(), type);
    }
    // Created after the valid types, so that it records only the two refusals below.
    test::AssertRecorder rec;
    EXPECT_EQ(CreatePropertyValue(static_cast<PropertyValueType>(18001)), nullptr);
    // The base type has a code but no value class to create, so it is refused like an unknown
    // number.
    EXPECT_EQ(CreatePropertyValue(kPropertyTypeBase), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/PropertyValue"));
}

}  // namespace
