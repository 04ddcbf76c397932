// The session file writer.
#include "cmn/events/EventRecordWriter.h"

#include <pwd.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "cmn/events/EventMessages.h"
#include "cmn/events/EventRecorderException.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
constexpr uint32_t kHeaderFormat = 7444;
constexpr uint32_t kEndKeyword = 7446;
constexpr uint32_t kKeysFormat = 7477;
constexpr uint32_t kWriterCannotOpen = 30901;
constexpr uint32_t kFileError = 5101;

// The header's free texts must not open a quoted text or a comment for the reader.
std::string Plain(std::string text) {
    for (char& c : text) {
        if (c == '"' || c == '\'' || c == '\\' || c == '\r' || c == '\n') {
            c = '_';
        }
    }
    return text;
}

std::string UserName() {
    char buffer[256] = {};
    if (::getlogin_r(buffer, sizeof buffer) == 0 && buffer[0] != '\0') {
        return buffer;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name) {
        return entry->pw_name;
    }
    return "user";
}
}  // namespace

EventRecordWriter::EventRecordWriter(std::string fileName, uint32_t headerKeyword)
    : fileName_(std::move(fileName)), headerKeyword_(headerKeyword) {
    Open();
}

EventRecordWriter::~EventRecordWriter() {
    if (file_ != nullptr) {
        ZASSERT_FAILED();
        std::fclose(file_);
    }
}

void EventRecordWriter::Open() {
    try {
        file_ = std::fopen(fileName_.c_str(), "wb");
        if (file_ == nullptr) {
            throw EventRecorderException(kWriterCannotOpen, fileName_);
        }
    } catch (const EventRecorderException& error) {
        ShowPlainEventMessage(error.GetMessage());
    }
}

void EventRecordWriter::ReportWriteError() {
    ErrorBox(kButtonsOk, kFileError, nullptr, fileName_.c_str());
}

bool EventRecordWriter::WriteLine(const std::string& text) {
    if (file_ == nullptr || std::fputs(text.c_str(), file_) < 0 ||
        std::fputs("\r\n", file_) < 0) {
        ReportWriteError();
        return false;
    }
    return true;
}

bool EventRecordWriter::WriteHeader() {
    const std::string format = LoadResString(kHeaderFormat);
    const std::string keyword = LoadResString(headerKeyword_);
    const std::string title = Plain(std::filesystem::path(fileName_).stem().string());
    const std::string user = Plain(UserName());
    const std::time_t now = std::time(nullptr);
    char when[64] = {};
    if (::ctime_r(&now, when) == nullptr) {
        when[0] = '\0';
    }
    std::string stamp = when;
    while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r')) {
        stamp.pop_back();
    }
    const MessageArg args[] = {MessageArg(keyword), MessageArg(title), MessageArg(user),
                               MessageArg(stamp)};
    return WriteLine(FormatMessage(format.c_str(), args));
}

bool EventRecordWriter::WritePendingKeys(std::string& pending, int32_t& count) {
    if (count == 0) {
        return true;
    }
    const std::string format = LoadResString(kKeysFormat);
    const MessageArg args[] = {MessageArg(pending)};
    const bool ok = WriteLine(FormatMessage(format.c_str(), args));
    pending.clear();
    count = 0;
    return ok;
}

bool EventRecordWriter::Write(std::deque<Event*> events) {
    if (file_ == nullptr || events.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = WriteHeader();
    std::string pending;
    int32_t count = 0;
    while (!events.empty()) {
        Event* event = events.front();
        events.pop_front();
        if (event == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const std::string text = event->GetText();
        if (event->GetKind() == Event::kKeyStroke) {
            if (!text.empty()) {
                pending += text;
                ++count;
            }
            if (count == kKeysPerLine) {
                ok = WritePendingKeys(pending, count) && ok;
            }
            continue;
        }
        ok = WritePendingKeys(pending, count) && ok;
        if (text.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        ok = WriteLine(text) && ok;
    }
    ok = WritePendingKeys(pending, count) && ok;
    return WriteEnd() && ok;
}

bool EventRecordWriter::WriteEnd() {
    const bool ok = WriteLine(LoadResString(kEndKeyword));
    return Close() && ok;
}

bool EventRecordWriter::Close() {
    if (file_ != nullptr && std::fclose(file_) != 0) {
        file_ = nullptr;
        ReportWriteError();
        return false;
    }
    file_ = nullptr;
    return true;
}
