// The template filler and the keyword, template and number writers that every text form,
// exchange entity and report shares.
#include "cmn/files/ReportWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kTemplateSize = 300;
constexpr int32_t kResStringSize = 401;
constexpr size_t kMaxOutput = 20000;

// One parsed conversion: its flags, width and precision as C writes them, and its letter.
struct Conversion {
    std::string flags;
    bool starWidth = false;
    int32_t width = -1;
    int32_t precision = -1;
    bool longForm = false;
    char letter = '\0';
};

// Up to three digits; false when there are more.
bool ReadDigits(const char*& p, int32_t& value) {
    value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (++digits > 3) {
            return false;
        }
        value = value * 10 + (*p++ - '0');
    }
    return true;
}

// Parses the conversion after its '%'; false for anything outside the accepted forms.
bool ParseConversion(const char*& p, Conversion& conv) {
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) {
        conv.flags.push_back(*p++);
    }
    if (*p == '*') {
        conv.starWidth = true;
        ++p;
    } else if (*p >= '0' && *p <= '9' && !ReadDigits(p, conv.width)) {
        return false;
    }
    if (*p == '.') {
        ++p;
        if (!ReadDigits(p, conv.precision)) {
            return false;
        }
    }
    if (*p == 'l') {
        conv.longForm = true;
        ++p;
    }
    conv.letter = *p;
    if (conv.letter == '\0') {
        return false;
    }
    ++p;
    if (conv.letter == 's') {
        return !conv.longForm && conv.flags.find_first_not_of('-') == std::string::npos;
    }
    if (conv.letter == 'd' || conv.letter == 'i') {
        return conv.flags.find('#') == std::string::npos;
    }
    return std::strchr("feEgGF", conv.letter) != nullptr;
}

// A "*" width from its argument: negative means left-aligned, as in C; held within the limit.
void TakeStarWidth(Conversion& conv, int32_t width) {
    int64_t w = width;
    if (w < 0) {
        conv.flags.push_back('-');
        w = -w;
    }
    conv.width = static_cast<int32_t>(w > static_cast<int64_t>(kMaxOutput) ? kMaxOutput : w);
}

// A text conversion: padded to the width, cut to the precision.
void AppendText(std::string& out, const Conversion& conv, const char* text) {
    const char* value = text != nullptr ? text : "";
    size_t length = std::strlen(value);
    if (conv.precision >= 0 && length > static_cast<size_t>(conv.precision)) {
        length = static_cast<size_t>(conv.precision);
    }
    const size_t width = conv.width > 0 ? static_cast<size_t>(conv.width) : 0;
    const size_t pad = width > length ? width - length : 0;
    const bool left = conv.flags.find('-') != std::string::npos;
    if (!left) {
        out.append(pad, ' ');
    }
    out.append(value, length);
    if (left) {
        out.append(pad, ' ');
    }
}

// The plain characters from p up to the next '%' or the end: onto the output while it has not
// passed the limit, one character past it at most; the rest is dropped. Answers the stop.
const char* AppendPlain(std::string& out, const char* p) {
    const char* end = std::strchr(p, '%');
    if (end == nullptr) {
        end = p + std::strlen(p);
    }
    const auto length = static_cast<size_t>(end - p);
    if (out.size() <= kMaxOutput) {
        out.append(p, std::min(length, kMaxOutput + 1 - out.size()));
    }
    return end;
}

// A number conversion through the C library, its format rebuilt from the parsed pieces.
bool AppendNumber(std::string& out, const Conversion& conv, const ReportArg& arg) {
    const bool integer = conv.letter == 'd' || conv.letter == 'i';
    if (integer && conv.flags.empty() && conv.width < 0 && conv.precision < 0) {
        // A plain decimal, as the C library writes it, without a format to build.
        char digits[16];
        const std::to_chars_result end =
            std::to_chars(digits, digits + sizeof digits, static_cast<int>(arg.integer));
        out.append(digits, end.ptr);
        return true;
    }
    std::string spec = "%" + conv.flags;
    if (conv.width >= 0) {
        spec += std::to_string(conv.width);
    }
    if (conv.precision >= 0) {
        spec += "." + std::to_string(conv.precision);
    }
    spec += conv.letter;
    const int n = integer ? std::snprintf(nullptr, 0, spec.c_str(), static_cast<int>(arg.integer))
                          : std::snprintf(nullptr, 0, spec.c_str(), arg.number);
    if (n < 0 || static_cast<size_t>(n) > kMaxOutput) {
        return false;
    }
    std::string piece(static_cast<size_t>(n) + 1, '\0');
    if (integer) {
        std::snprintf(piece.data(), piece.size(), spec.c_str(), static_cast<int>(arg.integer));
    } else {
        std::snprintf(piece.data(), piece.size(), spec.c_str(), arg.number);
    }
    piece.resize(static_cast<size_t>(n));
    out += piece;
    return true;
}

// The filler. Every conversion is checked against its argument even after the output has
// passed the limit; with `cut` a long output is cut at 19999 characters instead of refused.
bool Fill(std::string& out, const char* format, std::initializer_list<ReportArg> args, bool cut) {
    out.clear();
    if (format == nullptr) {
        return false;
    }
    const ReportArg* arg = args.begin();
    const char* p = format;
    std::string scratch;
    while (*p != '\0') {
        if (*p != '%') {
            p = AppendPlain(out, p);
            continue;
        }
        std::string& sink = out.size() > kMaxOutput ? (scratch.clear(), scratch) : out;
        if (p[1] == '%') {
            sink.push_back('%');
            p += 2;
            continue;
        }
        ++p;
        Conversion conv;
        if (!ParseConversion(p, conv)) {
            return false;
        }
        if (conv.starWidth) {
            if (arg == args.end() || arg->kind != ReportArg::kInteger) {
                return false;
            }
            TakeStarWidth(conv, arg->integer);
            ++arg;
        }
        if (arg == args.end()) {
            return false;
        }
        const bool wantsText = conv.letter == 's';
        const bool wantsInteger = conv.letter == 'd' || conv.letter == 'i';
        if (wantsText != (arg->kind == ReportArg::kText) ||
            (wantsInteger && arg->kind != ReportArg::kInteger)) {
            return false;
        }
        if (wantsText) {
            AppendText(sink, conv, arg->text);
        } else if (!AppendNumber(sink, conv, *arg)) {
            return false;
        }
        ++arg;
    }
    if (arg != args.end()) {
        return false;
    }
    if (cut && out.size() >= kMaxOutput) {
        out.resize(kMaxOutput - 1);
    }
    return out.size() <= kMaxOutput;
}

}  // namespace

bool ReportFormat(std::string& out, const char* format, std::initializer_list<ReportArg> args) {
    return Fill(out, format, args, false);
}

bool ReportWriter::WriteResString(uint32_t id) {
    char text[kResStringSize];
    if (!LoadStringToBuffer(id, text, sizeof text)) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteText(text);
}

bool ReportTemplate(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args) {
    char format[kTemplateSize];
    if (!LoadStringToBuffer(id, format, sizeof format)) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    if (!ReportFormat(text, format, args)) {
        return false;
    }
    return writer != nullptr && writer->WriteText(text.c_str());
}

bool ReportPrintf(ReportWriter* writer, const char* format, std::initializer_list<ReportArg> args) {
    if (writer == nullptr || format == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string text;
    return Fill(text, format, args, true) && writer->WriteText(text.c_str());
}

bool ReportPrintfRes(ReportWriter* writer, uint32_t id, std::initializer_list<ReportArg> args) {
    char format[kResStringSize];
    if (!LoadStringToBuffer(id, format, sizeof format)) {
        ZASSERT_FAILED();
        return false;
    }
    return ReportPrintf(writer, format, args);
}

bool ReportInt(ReportWriter* writer, const char* format, int32_t value) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return n >= 0 && n < static_cast<int>(sizeof text) && writer != nullptr &&
           writer->WriteText(text);
}

bool ReportDouble(ReportWriter* writer, const char* format, double value) {
    char text[96];
    const int n = std::snprintf(text, sizeof text, format, value);
    return n >= 0 && n < static_cast<int>(sizeof text) && writer != nullptr &&
           writer->WriteText(text);
}
