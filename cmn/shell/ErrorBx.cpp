// Message boxes from resource string ids, and their redirection into a file.
#include "cmn/shell/ErrorBx.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr uint32_t kCaptionError = 5001;
constexpr uint32_t kMissingMessageText = 5002;
constexpr int32_t kMissingMessageNumber = 5003;
constexpr uint32_t kRedirectOpenFailed = 5017;
constexpr uint32_t kCaptionWarning = 5018;
constexpr uint32_t kCaptionInfo = 5019;
constexpr uint32_t kCaptionInfoFmt = 5020;
constexpr size_t kMaxErrorText = kMessageTextSize - 1;
constexpr size_t kMaxCaption = kMessageCaptionSize - 1;
constexpr size_t kMaxFurtherString = 255;
constexpr int kMaxFieldWidth = 512;

FILE* redirectFile = nullptr;
int32_t redirectDepth = 0;
bool redirectActive = false;

// --- formatting

bool IsFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Reads a width or precision: digits, or '*' taking the next argument.
bool ReadField(const char*& p, std::span<const MessageArg> args, size_t& next, int& value) {
    value = -1;
    if (*p == '*') {
        ++p;
        if (next >= args.size() || args[next].GetKind() == MessageArg::Kind::Real ||
            args[next].GetKind() == MessageArg::Kind::Text) {
            return false;
        }
        const MessageArg& arg = args[next++];
        const int64_t v = arg.GetKind() == MessageArg::Kind::Signed
                              ? arg.Signed()
                              : static_cast<int64_t>(arg.Unsigned() & 0x7FFFFFFF);
        value = v < 0 ? 0 : static_cast<int>(v > kMaxFieldWidth ? kMaxFieldWidth : v);
        return true;
    }
    if (*p >= '0' && *p <= '9') {
        int v = 0;
        while (*p >= '0' && *p <= '9') {
            v = v * 10 + (*p - '0');
            if (v > kMaxFieldWidth) {
                v = kMaxFieldWidth;
            }
            ++p;
        }
        value = v;
    }
    return true;
}

void AppendFormatted(std::string& out, const char* spec, ...) __attribute__((format(printf, 2, 3)));

void AppendFormatted(std::string& out, const char* spec, ...) {
    char buffer[kMaxFieldWidth * 2 + 64];
    va_list list;
    va_start(list, spec);
    const int n = std::vsnprintf(buffer, sizeof buffer, spec, list);
    va_end(list);
    if (n > 0) {
        out.append(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
    }
}

std::string BuildSpec(const std::string& flags, int width, int precision, const char* length,
                      char conversion) {
    std::string spec = "%" + flags;
    if (width >= 0) {
        spec += std::to_string(width);
    }
    if (precision >= 0) {
        spec += "." + std::to_string(precision);
    }
    spec += length;
    spec += conversion;
    return spec;
}

}  // namespace

std::string FormatMessage(const char* format, std::span<const MessageArg> args) {
    std::string out;
    if (format == nullptr) {
        ZASSERT_FAILED();
        return out;
    }
    size_t next = 0;
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string flags;
        while (IsFlag(*p)) {
            if (flags.find(*p) == std::string::npos) {
                flags += *p;
            }
            ++p;
        }
        int width = -1;
        int precision = -1;
        bool ok = ReadField(p, args, next, width);
        if (ok && *p == '.') {
            ++p;
            ok = ReadField(p, args, next, precision);
            if (ok && precision < 0) {
                precision = 0;
            }
        }
        // Length modifiers: the integer width of the conversion.
        int bits = 32;
        if (*p == 'h') {
            ++p;
            bits = 16;
            if (*p == 'h') {
                ++p;
                bits = 8;
            }
        } else if (*p == 'l') {
            ++p;
            if (*p == 'l') {
                ++p;
                bits = 64;
            }
        } else if (*p == 'I' && p[1] == '6' && p[2] == '4') {
            p += 3;
            bits = 64;
        } else if (*p == 'L' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'q') {
            bits = *p == 'L' ? 32 : 64;
            ++p;
        }
        const char conversion = *p;
        if (conversion == '\0') {
            ZASSERT_FAILED();
            out.append(start);
            break;
        }
        ++p;
        const MessageArg* arg = ok && next < args.size() ? &args[next] : nullptr;
        const MessageArg::Kind kind = arg != nullptr ? arg->GetKind() : MessageArg::Kind::Text;
        const bool integral = arg != nullptr && (kind == MessageArg::Kind::Signed ||
                                                 kind == MessageArg::Kind::Unsigned);
        bool done = false;
        switch (conversion) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
            case 'c':
                if (integral) {
                    const uint64_t raw = kind == MessageArg::Kind::Signed
                                             ? static_cast<uint64_t>(arg->Signed())
                                             : arg->Unsigned();
                    const uint64_t mask = bits == 64 ? ~0ULL : (1ULL << bits) - 1;
                    const uint64_t u = raw & mask;
                    if (conversion == 'c') {
                        AppendFormatted(out, BuildSpec(flags, width, -1, "", 'c').c_str(),
                                        static_cast<int>(static_cast<unsigned char>(u)));
                    } else if (conversion == 'd' || conversion == 'i') {
                        // Sign-extend from the conversion's width.
                        const uint64_t signBit = 1ULL << (bits - 1);
                        const int64_t s = static_cast<int64_t>((u ^ signBit) - signBit);
                        AppendFormatted(out, BuildSpec(flags, width, precision, "ll", 'd').c_str(),
                                        static_cast<long long>(s));
                    } else {
                        AppendFormatted(
                            out, BuildSpec(flags, width, precision, "ll", conversion).c_str(),
                            static_cast<unsigned long long>(u));
                    }
                    done = true;
                }
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
                if (arg != nullptr && kind == MessageArg::Kind::Real) {
                    AppendFormatted(out, BuildSpec(flags, width, precision, "", conversion).c_str(),
                                    arg->Real());
                    done = true;
                }
                break;
            case 's':
                if (arg != nullptr && kind == MessageArg::Kind::Text) {
                    const char* text = arg->Text() != nullptr ? arg->Text() : "(null)";
                    const size_t length = precision >= 0
                                              ? strnlen(text, static_cast<size_t>(precision))
                                              : std::strlen(text);
                    const size_t pad =
                        width > 0 && static_cast<size_t>(width) > length ? width - length : 0;
                    const bool left = flags.find('-') != std::string::npos;
                    if (!left) {
                        out.append(pad, ' ');
                    }
                    out.append(text, length);
                    if (left) {
                        out.append(pad, ' ');
                    }
                    done = true;
                }
                break;
            default:
                break;
        }
        if (done) {
            ++next;
        } else {
            // Wrong kind, missing argument, or a conversion we never take (%n, %p).
            ZASSERT_FAILED();
            out.append(start, p);
            if (arg != nullptr) {
                ++next;
            }
        }
    }
    return out;
}

namespace {

// Copies at most max characters of text into a buffer of max + 1.
void CopyTo(char* buffer, size_t max, const std::string& text) {
    const size_t n = std::min(text.size(), max);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

uint32_t CaptionIdOf(int32_t severity) {
    switch (severity) {
        case kSeverityInfo:
            return kCaptionInfo;
        case kSeverityWarning:
            return kCaptionWarning;
        case kSeverityError:
            return kCaptionError;
        default:
            ZASSERT_FAILED();
            return kCaptionError;
    }
}

// The caption of a severity formatted with the number. When the module lacks the caption's
// format, a plain English one stands in, so that the box still says what it is.
std::string MakeCaption(int32_t severity, int32_t number) {
    char format[kMessageCaptionSize];
    if (!LoadStringToBuffer(CaptionIdOf(severity), format, kMessageCaptionSize)) {
        const char* fallback = severity == kSeverityInfo      ? "Information (%d)"
                               : severity == kSeverityWarning ? "Warning (%d)"
                                                              : "Error (%d)";
        std::snprintf(format, sizeof format, "%s", fallback);
    }
    const MessageArg arg(number);
    std::string caption = FormatMessage(format, std::span(&arg, 1));
    if (caption.size() > kMaxCaption) {
        caption.resize(kMaxCaption);
    }
    return caption;
}

// Checks the length of a finished text; an overlong one is cut.
std::string CheckedText(std::string text) {
    if (text.size() > kMaxErrorText) {
        ZASSERT_FAILED();
        text.resize(kMaxErrorText);
    }
    return text;
}

int32_t FormattedBox(int32_t severity, int32_t buttons, uint32_t messageId,
                     const plat::Window* owner, std::span<const MessageArg> args,
                     const std::string& opensFile = std::string()) {
    char text[kMessageTextSize];
    char caption[kMessageCaptionSize];
    if (!LoadMessageText(severity, messageId, text, caption)) {
        return kAnswerCancel;
    }
    // The buffer cut the format; the stored one must fit as it is.
    if (std::strlen(text) == kMaxErrorText && LoadResString(messageId).size() > kMaxErrorText) {
        ZASSERT_FAILED();
    }
    const std::string message = CheckedText(FormatMessage(text, args));
    return ShowMessageBox(severity, buttons, message.c_str(), caption, owner, opensFile);
}

plat::MessageButtons ButtonsOf(int32_t buttons) {
    switch (buttons) {
        case kButtonsYesNo:
            return plat::MessageButtons::YesNo;
        case kButtonsYesNoCancel:
            return plat::MessageButtons::YesNoCancel;
        case kButtonsOkCancel:
            return plat::MessageButtons::OkCancel;
        default:
            return plat::MessageButtons::Ok;
    }
}

plat::MessageIcon IconOf(int32_t severity) {
    switch (severity) {
        case kSeverityInfo:
            return plat::MessageIcon::Information;
        case kSeverityWarning:
            return plat::MessageIcon::Warning;
        case kSeverityError:
            return plat::MessageIcon::Error;
        default:
            return plat::MessageIcon::None;
    }
}

}  // namespace

int32_t InfoBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                    std::span<const MessageArg> args) {
    return FormattedBox(kSeverityInfo, buttons, messageId, owner, args);
}

int32_t WarningBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                       std::span<const MessageArg> args) {
    return FormattedBox(kSeverityWarning, buttons, messageId, owner, args);
}

int32_t ErrorBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                     std::span<const MessageArg> args) {
    return FormattedBox(kSeverityError, buttons, messageId, owner, args);
}

int32_t OfferFileBoxArgs(int32_t severity, int32_t buttons, uint32_t messageId,
                         const plat::Window* owner, const std::string& file,
                         std::span<const MessageArg> args) {
    return FormattedBox(severity, buttons, messageId, owner, args, file);
}

int32_t InfoBoxFmtArgs(int32_t buttons, const char* format, const plat::Window* owner,
                       std::span<const MessageArg> args) {
    if (format == nullptr) {
        ZASSERT_FAILED();
        return kAnswerCancel;
    }
    if (std::strlen(format) > kMaxErrorText) {
        ZASSERT_FAILED();
    }
    char caption[kMessageCaptionSize] = "Information";
    LoadStringToBuffer(kCaptionInfoFmt, caption, kMessageCaptionSize);
    const std::string message = CheckedText(FormatMessage(format, args));
    return ShowMessageBox(kSeverityInfo, buttons, message.c_str(), caption, owner);
}

int32_t ErrorBoxFmtArgs(int32_t buttons, const char* format, int32_t errorNumber,
                        const plat::Window* owner, std::span<const MessageArg> args) {
    if (format == nullptr) {
        ZASSERT_FAILED();
        return kAnswerCancel;
    }
    if (std::strlen(format) > kMaxErrorText) {
        ZASSERT_FAILED();
    }
    const std::string caption = MakeCaption(kSeverityError, errorNumber);
    const std::string message = CheckedText(FormatMessage(format, args));
    return ShowMessageBox(kSeverityError, buttons, message.c_str(), caption.c_str(), owner);
}

int32_t ErrorBoxText(int32_t buttons, int32_t errorNumber, const char* text,
                     const plat::Window* owner) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return kAnswerCancel;
    }
    const std::string caption = MakeCaption(kSeverityError, errorNumber);
    const std::string message = CheckedText(text);
    return ShowMessageBox(kSeverityError, buttons, message.c_str(), caption.c_str(), owner);
}

int32_t MessageBoxIds(int32_t buttons, int32_t severity, const plat::Window* owner,
                      uint32_t messageId, uint32_t id1, uint32_t id2, uint32_t id3) {
    char text[kMessageTextSize];
    char caption[kMessageCaptionSize];
    if (!LoadMessageText(severity, messageId, text, caption)) {
        return kAnswerCancel;
    }
    std::string message = text;
    for (uint32_t id : {id1, id2, id3}) {
        if (id == 0) {
            continue;
        }
        char further[kMaxFurtherString + 1];
        if (!LoadStringToBuffer(id, further, sizeof further)) {
            ZASSERT_FAILED();
            continue;
        }
        message += further;
    }
    message = CheckedText(std::move(message));
    return ShowMessageBox(severity, buttons, message.c_str(), caption, owner);
}

int32_t ErrorBoxIds(int32_t buttons, const plat::Window* owner, uint32_t messageId, uint32_t id1,
                    uint32_t id2, uint32_t id3) {
    return MessageBoxIds(buttons, kSeverityError, owner, messageId, id1, id2, id3);
}

bool LoadMessageText(int32_t severity, uint32_t messageId, char* text, char* caption) {
    if (messageId == 0 || text == nullptr || caption == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (LoadStringToBuffer(messageId, text, kMessageTextSize)) {
        CopyTo(caption, kMaxCaption, MakeCaption(severity, static_cast<int32_t>(messageId)));
        return true;
    }
    // The missing message is told at once on the screen, past any redirection: an unattended
    // run must not hide that its resource module is incomplete.
    plat::MessageBoxRequest request;
    request.caption = MakeCaption(severity, kMissingMessageNumber);
    char format[kMessageTextSize];
    if (!LoadStringToBuffer(kMissingMessageText, format, kMessageTextSize)) {
        std::snprintf(format, sizeof format, "%s",
                      "Message %u is missing from the resource module.");
    }
    const MessageArg arg(messageId);
    request.text = CheckedText(FormatMessage(format, std::span(&arg, 1)));
    request.buttons = plat::MessageButtons::Ok;
    request.icon = plat::MessageIcon::Error;
    plat::ShowMessageBox(request);
    return false;
}

int32_t ShowMessageBox(int32_t severity, int32_t buttons, const char* text, const char* caption,
                       const plat::Window* owner, const std::string& opensFile) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return kAnswerCancel;
    }
    if (redirectActive) {
        if (redirectFile == nullptr) {
            ZASSERT_FAILED();
        } else {
            std::fputs(text, redirectFile);
        }
        return kAnswerOkYes;
    }
    plat::MessageBoxRequest request;
    request.caption = caption != nullptr ? caption : "";
    request.text = text;
    request.buttons = ButtonsOf(buttons);
    request.icon = IconOf(severity);
    request.owner = owner;
    request.opensFile = opensFile;
    switch (plat::ShowMessageBox(request)) {
        case plat::MessageAnswer::Ok:
        case plat::MessageAnswer::Yes:
            return kAnswerOkYes;
        case plat::MessageAnswer::Cancel:
            return kAnswerCancel;
        case plat::MessageAnswer::No:
            return kAnswerNo;
        case plat::MessageAnswer::Ignore:
            break;
    }
    ZASSERT_FAILED();
    return kAnswerCancel;
}

bool BeginMessageRedirect(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(redirectDepth >= 0);
    if (redirectActive) {
        ++redirectDepth;
        return false;
    }
    redirectFile = std::fopen(path, "w");
    if (redirectFile == nullptr) {
        ErrorBox(kButtonsOk, kRedirectOpenFailed, nullptr, path);
        return false;
    }
    redirectActive = true;
    redirectDepth = 1;
    return true;
}

void EndMessageRedirect() {
    if (redirectDepth <= 0) {
        return;
    }
    ZASSERT(redirectFile != nullptr);
    if (--redirectDepth == 0) {
        if (redirectFile != nullptr) {
            std::fclose(redirectFile);
            redirectFile = nullptr;
        }
        redirectActive = false;
    }
}

bool IsMessageRedirectActive() {
    return redirectActive;
}

void ErrorBeep() {
    plat::Beep();
}
