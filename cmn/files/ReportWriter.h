// What the design objects need of the report writer (PagedReportWriter in cmn/reports is the
// writer itself): text written to an open report, each piece up to a line end becoming one
// output line, the nesting and continuation indent of the text design format, keywords and
// line templates filled with arguments.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class ReportWriter {
public:
    static constexpr int32_t kDefaultLineWidth = 70;

    virtual ~ReportWriter() = default;
    // False when nothing is open or a write fails.
    virtual bool WriteText(const char* text) = 0;
    bool WriteString(const std::string& text) { return WriteText(text.c_str()); }
    // A resource string of at most 400 characters; a missing one is an internal failure.
    bool WriteResString(uint32_t id);
    // Adds n to the nesting level (2 before nested items, -2 after them); false, the level
    // unchanged, when it would reach the writer's bound or fall below 0.
    virtual bool AdjustIndent(int32_t n) {
        const int64_t level = int64_t{indentLevel} + n;
        if (level < 0 || level >= GetIndentBound()) {
            return false;
        }
        indentLevel = static_cast<int32_t>(level);
        return true;
    }
    int32_t GetIndentLevel() const { return indentLevel; }
    // The column at which a wrapped line goes on. Setting it answers the previous column; it is
    // refused (false, unchanged) when the line width is 1 or less or the previous column does
    // not lie below the line width.
    virtual bool SetContinuationIndent(int32_t column, int32_t* previous) {
        if (lineWidth <= 1 || continuationIndent >= lineWidth) {
            return false;
        }
        if (previous != nullptr) {
            *previous = continuationIndent;
        }
        continuationIndent = column;
        return true;
    }
    int32_t GetContinuationIndent() const { return continuationIndent; }
    int32_t GetLineWidth() const { return lineWidth; }
    void SetLineWidth(int32_t width) { lineWidth = width; }

protected:
    // The nesting level that raising may not reach.
    virtual int32_t GetIndentBound() const { return 64; }

    int32_t indentLevel = 0;
    int32_t continuationIndent = 1;
    int32_t lineWidth = kDefaultLineWidth;
};

// One argument of a report template: a text (null reads as ""), a floating number or a 32-bit
// integer.
struct ReportArg {
    enum Kind : uint8_t { kText, kNumber, kInteger };

    const char* text = nullptr;
    double number = 0.0;
    int32_t integer = 0;
    Kind kind = kNumber;

    ReportArg(const char* t) : text(t), kind(kText) {}  // NOLINT: implicit on purpose
    ReportArg(const std::string& t) : text(t.c_str()), kind(kText) {}  // NOLINT
    ReportArg(double n) : number(n) {}                                 // NOLINT
    ReportArg(int32_t n) : number(n), integer(n), kind(kInteger) {}    // NOLINT
};

// Fills a template with the C library's printf rules. A template may come from the resource
// module, so it is outside input: only "%%", "%s" for a text (flag "-", a width, a precision),
// "%d" and "%i" for an integer and "%f", "%e", "%g" (upper case too) for a number, each with
// flags, a width and a precision of at most three digits and an optional "l", are accepted;
// a width may be "*", taken from an integer argument. An integer argument also fills a number
// conversion. Any other conversion, an argument of the wrong kind or a count mismatch answers
// false. At most 20000 characters.
bool ReportFormat(std::string& out, const char* format, std::initializer_list<ReportArg> args);

// Fills the template of the resource string (at most 299 characters) and writes the result
// (at most 20000 characters); a missing template is an internal failure.
bool ReportTemplate(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args);
// Fills the format and writes the result, cut at 19999 characters; false when the format
// refuses its arguments or the write fails.
bool ReportPrintf(ReportWriter* writer, const char* format, std::initializer_list<ReportArg> args);
// The same with the format taken from a resource string of at most 400 characters.
bool ReportPrintfRes(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args);
// Formats a number of the text form with its own format ("%d", "%.1lf) ", ...) and writes it.
bool ReportInt(ReportWriter* writer, const char* format, int32_t value);
bool ReportDouble(ReportWriter* writer, const char* format, double value);
