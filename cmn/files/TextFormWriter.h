// The value forms that the objects' text design writers share: a clause of an opener and its
// value ("(HOLEDIAM 12.0mil) "), lengths with their unit word, angles in degrees, the bool
// words and quoted texts, every keyword spelt by the format's own table.
#pragma once

#include <cstdint>
#include <string>

class ReportWriter;

// A length in database units as the file writes it: in the display unit with its unit word,
// or in mm where the unit could not hold it exactly. Empty when it cannot be formatted.
std::string TextMeasure(int32_t value);
// Tenths of a degree as degrees with one decimal.
std::string TextAngle(int32_t tenths);
const char* TextBool(bool value);
// The text escaped, in double quotes.
std::string TextQuoted(const std::string& text);
// The format's word of a constraint unit code (0 "MIL" to 56 "CELSIUS"); null for the codes
// without one (5, 52, the untyped 53) and outside the table.
const char* ConstraintUnitWord(int32_t code);

// "(OPENER value) " with the value as it stands; false for a word the format lacks.
bool WriteTextClause(ReportWriter* writer, const char* opener, const std::string& value);
bool WriteTextClause(ReportWriter* writer, const char* opener, int32_t value);
bool WriteTextMeasureClause(ReportWriter* writer, const char* opener, int32_t value);
bool WriteTextBoolClause(ReportWriter* writer, const char* opener, bool value);
bool WriteTextStringClause(ReportWriter* writer, const char* opener, const std::string& text);
// "(OPENER WORD) " with a bare word of the format.
bool WriteTextWordClause(ReportWriter* writer, const char* opener, const char* word);
// "(PT x y) ".
bool WriteTextPoint(ReportWriter* writer, int32_t x, int32_t y);
// Opens a construct that holds others: "(OPENER head\n", one level in.
bool BeginTextBlock(ReportWriter* writer, const char* opener, const std::string& head);
// ")\n", one level out.
bool EndTextBlock(ReportWriter* writer);
