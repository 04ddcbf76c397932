// Message boxes built from resource string ids: three severities, four button sets, formatted
// texts, and a redirection of every box into a file for unattended runs.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace plat {
class Window;
}

// Severities.
inline constexpr int32_t kSeverityInfo = 0;
inline constexpr int32_t kSeverityWarning = 1;
inline constexpr int32_t kSeverityError = 2;

// Button sets; a higher value shows OK alone.
inline constexpr int32_t kButtonsOk = 0;
inline constexpr int32_t kButtonsYesNo = 1;
inline constexpr int32_t kButtonsYesNoCancel = 2;
inline constexpr int32_t kButtonsOkCancel = 3;

// Answers of every box. A box that could not be built answers kAnswerCancel.
inline constexpr int32_t kAnswerCancel = 0;
inline constexpr int32_t kAnswerOkYes = 1;
inline constexpr int32_t kAnswerNo = 2;

// Buffer sizes of LoadMessageText.
inline constexpr int32_t kMessageTextSize = 1024;
inline constexpr int32_t kMessageCaptionSize = 80;

// One argument of a message format ("%d", "%s", "%x", "%f", ...). Arguments are checked
// against the format's conversions, so a resource text that asks for the wrong kind gives an
// assertion and a plain placeholder instead of reading garbage.
class MessageArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text };

    template <std::signed_integral T>
    MessageArg(T value) : kind_(Kind::Signed), signed_(value) {}
    template <std::unsigned_integral T>
    MessageArg(T value) : kind_(Kind::Unsigned), unsigned_(value) {}
    MessageArg(char value) : kind_(Kind::Signed), signed_(static_cast<unsigned char>(value)) {}
    MessageArg(bool value) : kind_(Kind::Signed), signed_(value ? 1 : 0) {}
    template <typename E>
    requires std::is_enum_v<E> MessageArg(E value)
        : MessageArg(static_cast<std::underlying_type_t<E>>(value)) {}
    MessageArg(double value) : kind_(Kind::Real), real_(value) {}
    MessageArg(const char* value) : kind_(Kind::Text), text_(value) {}
    MessageArg(const std::string& value) : kind_(Kind::Text), text_(value.c_str()) {}
    // Holds only a pointer: a temporary string would be gone before the format runs.
    MessageArg(std::string&&) = delete;

    Kind GetKind() const { return kind_; }
    int64_t Signed() const { return signed_; }
    uint64_t Unsigned() const { return unsigned_; }
    double Real() const { return real_; }
    const char* Text() const { return text_; }

private:
    Kind kind_;
    union {
        int64_t signed_;
        uint64_t unsigned_;
        double real_;
        const char* text_;
    };
};

// Formats like printf with the checked arguments. Integer conversions are done at the width the
// format names (32 bits without a length modifier, as the stored texts expect). A conversion
// without a fitting argument is an internal error and is written as it stands.
std::string FormatMessage(const char* format, std::span<const MessageArg> args);

// The formatting boxes. Each answers 1 for OK or Yes, 0 for Cancel (or no box), 2 for No.
int32_t InfoBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                    std::span<const MessageArg> args);
int32_t WarningBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                       std::span<const MessageArg> args);
int32_t ErrorBoxArgs(int32_t buttons, uint32_t messageId, const plat::Window* owner,
                     std::span<const MessageArg> args);
int32_t InfoBoxFmtArgs(int32_t buttons, const char* format, const plat::Window* owner,
                       std::span<const MessageArg> args);
int32_t ErrorBoxFmtArgs(int32_t buttons, const char* format, int32_t errorNumber,
                        const plat::Window* owner, std::span<const MessageArg> args);

// Information box: the message id's string formatted with the arguments; caption 5019.
template <typename... Args>
int32_t InfoBox(int32_t buttons, uint32_t messageId, const plat::Window* owner = nullptr,
                const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return InfoBoxArgs(buttons, messageId, owner, std::span(list, sizeof...(Args)));
}

// Warning box; caption 5018 with the message id.
template <typename... Args>
int32_t WarningBox(int32_t buttons, uint32_t messageId, const plat::Window* owner = nullptr,
                   const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return WarningBoxArgs(buttons, messageId, owner, std::span(list, sizeof...(Args)));
}

// Error box; caption 5001 with the message id.
template <typename... Args>
int32_t ErrorBox(int32_t buttons, uint32_t messageId, const plat::Window* owner = nullptr,
                 const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return ErrorBoxArgs(buttons, messageId, owner, std::span(list, sizeof...(Args)));
}

// A question whose Yes opens the file in another program (a log or report the user is
// offered), by severity with its caption; the caller opens the file on Yes. A run without a
// user answers No and writes the file's lines to standard error instead.
int32_t OfferFileBoxArgs(int32_t severity, int32_t buttons, uint32_t messageId,
                         const plat::Window* owner, const std::string& file,
                         std::span<const MessageArg> args);
template <typename... Args>
int32_t OfferFileBox(int32_t severity, int32_t buttons, uint32_t messageId,
                     const plat::Window* owner, const std::string& file, const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return OfferFileBoxArgs(severity, buttons, messageId, owner, file,
                            std::span(list, sizeof...(Args)));
}

// Information box from a format text; caption 5020 as it stands.
template <typename... Args>
int32_t InfoBoxFmt(int32_t buttons, const char* format, const plat::Window* owner = nullptr,
                   const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return InfoBoxFmtArgs(buttons, format, owner, std::span(list, sizeof...(Args)));
}

// Error box from a format text; caption 5001 with the error number.
template <typename... Args>
int32_t ErrorBoxFmt(int32_t buttons, const char* format, int32_t errorNumber,
                    const plat::Window* owner = nullptr, const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return ErrorBoxFmtArgs(buttons, format, errorNumber, owner, std::span(list, sizeof...(Args)));
}

// Error box with a ready text; caption 5001 with the error number.
int32_t ErrorBoxText(int32_t buttons, int32_t errorNumber, const char* text,
                     const plat::Window* owner = nullptr);

// The message id's string followed directly by each further string (0 for none), nothing
// formatted; caption by severity with the message id.
int32_t MessageBoxIds(int32_t buttons, int32_t severity, const plat::Window* owner,
                      uint32_t messageId, uint32_t id1 = 0, uint32_t id2 = 0, uint32_t id3 = 0);
int32_t ErrorBoxIds(int32_t buttons, const plat::Window* owner, uint32_t messageId,
                    uint32_t id1 = 0, uint32_t id2 = 0, uint32_t id3 = 0);

// Fills text (kMessageTextSize) and caption (kMessageCaptionSize) for the message id. False
// after it has itself shown the missing-message box.
bool LoadMessageText(int32_t severity, uint32_t messageId, char* text, char* caption);

// Shows one box, or writes its text to the redirect file and answers 1. opensFile names the
// file that Yes opens in another program, if any.
int32_t ShowMessageBox(int32_t severity, int32_t buttons, const char* text, const char* caption,
                       const plat::Window* owner, const std::string& opensFile = std::string());

// True when this call opened the file; false when a redirection was already active (the depth
// is raised and needs its own EndMessageRedirect) or the file could not be opened (message 5017).
bool BeginMessageRedirect(const char* path);
void EndMessageRedirect();
bool IsMessageRedirectActive();

// The system's default beep.
void ErrorBeep();
