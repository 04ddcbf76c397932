// User events and their record texts.
#include "cmn/events/UserEvent.h"

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
constexpr uint32_t kOriginKeyword = 7458;
constexpr uint32_t kSuspendKeyword = 7459;
constexpr uint32_t kWaitKeyword = 7460;
constexpr uint32_t kDelayKeyword = 20008;
constexpr uint32_t kWordFormat = 7476;
constexpr uint32_t kWaitFormat = 7475;
constexpr uint32_t kDelayFormat = 20009;

std::string FillWord(uint32_t keyword) {
    const std::string format = LoadResString(kWordFormat);
    const std::string word = LoadResString(keyword);
    if (format.empty() || word.empty()) {
        ZASSERT_FAILED();
        return std::string();
    }
    const MessageArg args[] = {MessageArg(word)};
    std::string text = FormatMessage(format.c_str(), args);
    ZASSERT(!text.empty());
    return text;
}
}  // namespace

void UserEvent::Play(PlaybackMessage& message) {
    ZASSERT_FAILED();
}

bool UserEvent::Parse(const std::string& text) {
    ZASSERT_FAILED();
    return false;
}

std::string CommandUserEvent::GetText() {
    // Command records come only from hand-written files.
    ZASSERT_FAILED();
    return std::string();
}

std::string OriginUserEvent::GetText() {
    return FillWord(kOriginKeyword);
}

std::string SuspendUserEvent::GetText() {
    return FillWord(kSuspendKeyword);
}

std::string WaitUserEvent::GetText() {
    ZASSERT_FAILED();  // waits come only from hand-written files
    const std::string format = LoadResString(kWaitFormat);
    const std::string word = LoadResString(kWaitKeyword);
    const MessageArg args[] = {MessageArg(word), MessageArg(seconds)};
    return format.empty() ? format : FormatMessage(format.c_str(), args);
}

std::string DelayUserEvent::GetText() {
    const std::string format = LoadResString(kDelayFormat);
    const std::string word = LoadResString(kDelayKeyword);
    const MessageArg args[] = {MessageArg(word), MessageArg(static_cast<double>(seconds))};
    return format.empty() ? format : FormatMessage(format.c_str(), args);
}
