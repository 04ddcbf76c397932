// What the design objects need of the report writer: text written to an open report, each
// piece up to a line end becoming one output line, the nesting and continuation indent of the
// text design format, keywords and line templates filled with arguments.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

class ReportWriter {
public:
    static constexpr int32_t kDefaultLineWidth = 70;

    virtual ~ReportWriter() = default;
    // False when nothing is open or a write fails.
    virtual bool WriteText(const char* text) = 0;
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

// One argument of a report template: a text (null reads as "") or a number.
struct ReportArg {
    const char* text = nullptr;
    double number = 0.0;
    bool isText = false;

    ReportArg(const char* t) : text(t), isText(true) {}  // NOLINT: implicit on purpose
    ReportArg(double n) : number(n) {}                   // NOLINT
};

// Fills a template from the resource module with the C library's printf rules. The template
// is outside input, so only "%%", "%s" for a text and "%f", "%e", "%g" (upper case too, with
// flags, width, precision and an optional "l") for a number are accepted, one per argument in
// order; any other conversion or a count mismatch answers false. At most 20000 characters.
inline bool ReportFormat(std::string& out, const char* format,
                         std::initializer_list<ReportArg> args) {
    out.clear();
    if (format == nullptr) {
        return false;
    }
    const ReportArg* arg = args.begin();
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        if (p[1] == '%') {
            out.push_back('%');
            p += 2;
            continue;
        }
        const char* specStart = p++;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
            ++p;
        }
        int digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 3) {
            ++p;
            ++digits;
        }
        if (*p == '.') {
            ++p;
            digits = 0;
            while (*p >= '0' && *p <= '9' && digits < 3) {
                ++p;
                ++digits;
            }
        }
        bool longForm = false;
        if (*p == 'l') {
            longForm = true;
            ++p;
        }
        const char conv = *p;
        if (conv == '\0' || arg == args.end()) {
            return false;
        }
        const bool isNumber = std::strchr("feEgGF", conv) != nullptr;
        if (!(conv == 's' && !longForm) && !isNumber) {
            return false;
        }
        if ((conv == 's') != arg->isText) {
            return false;
        }
        std::string spec(specStart, static_cast<size_t>(p - specStart + 1));
        if (spec == "%s") {
            out.append(arg->text != nullptr ? arg->text : "");
            ++arg;
            ++p;
            if (out.size() > 20000) {
                return false;
            }
            continue;
        }
        char piece[400];
        int n = arg->isText ? std::snprintf(piece, sizeof piece, spec.c_str(),
                                            arg->text != nullptr ? arg->text : "")
                            : std::snprintf(piece, sizeof piece, spec.c_str(), arg->number);
        if (n < 0 || static_cast<size_t>(n) >= sizeof piece) {
            return false;
        }
        out.append(piece, static_cast<size_t>(n));
        ++arg;
        ++p;
        if (out.size() > 20000) {
            return false;
        }
    }
    return arg == args.end() && out.size() <= 20000;
}

// Fills the template of the resource string (at most 299 characters) and writes the result
// (at most 20000 characters); a missing template is an internal failure.
bool ReportTemplate(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args);
// Formats a number of the text form with its own format ("%d", "%.1lf) ", ...) and writes it.
bool ReportInt(ReportWriter* writer, const char* format, int32_t value);
bool ReportDouble(ReportWriter* writer, const char* format, double value);
