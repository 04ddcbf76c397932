// Value forms of the text design writers.
#include "cmn/files/TextFormWriter.h"

#include <cstdio>

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"

// Turns values into the words and quoted strings of the text format and wraps them in clauses and
// nested blocks. The typed clause writers convert their value and pass it to the string form of
// WriteTextClause, which refuses an empty one; a failed conversion thus becomes a failed write.
// Blocks raise the writer's indent when they begin and lower it when they end, so the two calls
// must be paired.
std::string TextMeasure(int32_t value) {
    char text[64];
    return UnitsToDesignText(value, text, sizeof text, true, false) != nullptr ? std::string(text)
                                                                               : std::string();
}

// The angle comes in tenths of a degree: 905 gives "90.5" and -5 gives "-0.5".
std::string TextAngle(int32_t tenths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
    return text;
}

const char* TextBool(bool value) {
    return value ? "TRUE" : "FALSE";
}

// The code is the index into the table, so the order of the entries must not change. Codes 5, 52
// and 53 have no word and answer null, as does anything outside 0 to 56.
const char* ConstraintUnitWord(int32_t code) {
    static constexpr const char* kWords[57] = {
        "MIL",         "INCH",        "MILLIMETER",  "CENTIMETER",  "APP",         nullptr,
        "LAYERNAME",   "VIASTYLE",    "METER",       "MICROMETER",  "NANOMETER",   "PICOMETER",
        "RADIAN",      "DEGREE",      "OHM",         "MHO",         "VOLT",        "MILLIVOLT",
        "MICROVOLT",   "NANOVOLT",    "PICOVOLT",    "AMPERE",      "MILLIAMPERE", "MICROAMPERE",
        "NANOAMPERE",  "PICOAMPERE",  "HENRY",       "MILLIHENRY",  "MICROHENRY",  "NANOHENRY",
        "PICOHENRY",   "FARAD",       "MILLIFARAD",  "MICROFARAD",  "NANOFARAD",   "PICOFARAD",
        "SECOND",      "MILLISECOND", "MICROSECOND", "NANOSECOND",  "PICOSECOND",  "BOOL",
        "QUANTITY",    "STRING",      "HERTZ",       "KILOHERTZ",   "MEGAHERTZ",   "WATT",
        "MILLIWATT",   "MICROWATT",   "NANOWATT",    "PICOWATT",    nullptr,       nullptr,
        "GIGAHERTZ",   "FAHRENHEIT",  "CELSIUS"};
    return code >= 0 && code < 57 ? kWords[code] : nullptr;
}

// Never empty: an empty text gives a pair of quotes, which WriteTextClause accepts as a value.
std::string TextQuoted(const std::string& text) {
    return "\"" + EscapeCString(text.c_str()) + "\"";
}

bool WriteTextClause(ReportWriter* writer, const char* opener, const std::string& value) {
    // The value is tested before the opener goes out, so an empty one leaves no half clause
    // behind. The trailing space lets the next clause follow on the same line; ending the line is
    // up to the caller.
    return !value.empty() && WriteTextKeyword(writer, opener) && writer->WriteText(value.c_str()) &&
           writer->WriteText(") ");
}

bool WriteTextClause(ReportWriter* writer, const char* opener, int32_t value) {
    return WriteTextClause(writer, opener, std::to_string(value));
}

bool WriteTextMeasureClause(ReportWriter* writer, const char* opener, int32_t value) {
    return WriteTextClause(writer, opener, TextMeasure(value));
}

bool WriteTextBoolClause(ReportWriter* writer, const char* opener, bool value) {
    return WriteTextWordClause(writer, opener, TextBool(value));
}

bool WriteTextStringClause(ReportWriter* writer, const char* opener, const std::string& text) {
    return WriteTextClause(writer, opener, TextQuoted(text));
}

bool WriteTextWordClause(ReportWriter* writer, const char* opener, const char* word) {
    // A word missing from the keyword table is refused before anything is written.
    return FindTextKeyword(word) != nullptr && WriteTextClause(writer, opener, std::string(word));
}

bool WriteTextPoint(ReportWriter* writer, int32_t x, int32_t y) {
    const std::string a = TextMeasure(x);
    const std::string b = TextMeasure(y);
    // Each half is tested here, because the joined text holds at least the space and would pass
    // the empty test in WriteTextClause.
    return !a.empty() && !b.empty() && WriteTextClause(writer, "(PT", a + " " + b);
}

bool BeginTextBlock(ReportWriter* writer, const char* opener, const std::string& head) {
    // The level rises only after the line end, so the opener keeps the outer indent and the
    // contents sit two columns deeper. It fails if the writer's bound would be reached.
    return WriteTextKeyword(writer, opener) && writer->WriteText(head.c_str()) &&
           writer->WriteText("\n") && writer->AdjustIndent(2);
}

bool EndTextBlock(ReportWriter* writer) {
    // Lowered first, so that the closing bracket lines up with its opener. The contents must have
    // ended their line, or the bracket joins it.
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
