// The session file reader.
#include "cmn/events/EventRecordReader.h"

#include <strings.h>

#include <cmath>

#include "cmn/events/EventMessages.h"
#include "cmn/events/EventRecorderException.h"
#include "cmn/events/UserEvent.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
enum : int32_t {
    kKeys = 7449,
    kBoardHeader = 7450,
    kSchematicHeader = 7451,
    kBoardHeader2 = 20001,
    kSchematicHeader2 = 20002,
    kMacroMarker = 20003,
    kEnd = 7446,
    kLeftUp = 7452,
    kLeftDown = 7453,
    kLeftDouble = 7454,
    kRightUp = 7455,
    kRightDown = 7456,
    kLeftDownWith = 7498,
    kCommand = 7457,
    kOrigin = 7458,
    kSuspend = 7459,
    kWait = 7460,
    kDelay = 20008,
};
constexpr uint32_t kKeywordIds[] = {kKeys,  kBoardHeader, kSchematicHeader, kBoardHeader2,
                                    kSchematicHeader2, kMacroMarker, kEnd, kLeftUp,
                                    kLeftDown, kLeftDouble, kRightUp, kRightDown,
                                    kLeftDownWith, kCommand, kOrigin, kSuspend, kWait, kDelay,
                                    0};
// CR is a blank too, so that files with CR LF line ends read as the others.
constexpr const char* kBlanks = " \t\r\n";
constexpr char kComment = '\'';
constexpr char kQuote = '"';
constexpr uint32_t kBadArgument = 30900;
constexpr uint32_t kCannotOpen = 30901;
constexpr uint32_t kCannotClose = 30902;
constexpr uint32_t kNotARecord = 30905;
constexpr uint32_t kNoTokenizer = 30906;
constexpr uint32_t kReadFailed = 30907;
constexpr uint32_t kNoHeader = 30909;
constexpr uint32_t kBadWait = 30910;
constexpr uint32_t kBadDelay = 30922;
constexpr int32_t kMaxSeconds = 86400;
}  // namespace

EventRecordReader::EventRecordReader(std::string fileName) : fileName_(std::move(fileName)) {
    OpenFile();
}

EventRecordReader::~EventRecordReader() {
    if (file_ != nullptr) {
        ZASSERT_FAILED();
        std::fclose(file_);
    }
}

void EventRecordReader::OpenFile() {
    try {
        file_ = std::fopen(fileName_.c_str(), "r");
        if (file_ == nullptr) {
            throw EventRecorderException(kCannotOpen, fileName_);
        }
    } catch (const EventRecorderException& error) {
        ShowPlainEventMessage(error.GetMessage());
        good_ = false;
        return;
    }
    InitTokenizer();
}

void EventRecordReader::InitTokenizer() {
    if (!tokenizer_.OpenWithResourceKeywords(file_, kKeywordIds, kComment, kBlanks, kBlanks,
                                             kQuote, kLineSize)) {
        Report(EventRecorderException(kNoTokenizer));
    }
}

void EventRecordReader::Report(const EventRecorderException& error) {
    ShowPlainEventMessage(error.GetMessage());
    events_.clear();
    if (file_ != nullptr) {
        Close();
    }
    good_ = false;
}

bool EventRecordReader::CheckHeader() {
    if (!good_) {
        return true;
    }
    int32_t keyword = 0;
    if (tokenizer_.ReadKeyword(keyword)) {
        switch (keyword) {
            case kBoardHeader:
            case kSchematicHeader:
            case kBoardHeader2:
            case kSchematicHeader2:
                tokenizer_.DiscardLine();
                return true;
            case kMacroMarker:
                tokenizer_.DiscardLine();
                Close();
                return false;
            default:
                break;
        }
    }
    Report(EventRecorderException(kNoHeader));
    return true;
}

EventQueue EventRecordReader::ReadAll() {
    events_.clear();
    try {
        while (good_) {
            if (tokenizer_.AtEnd()) {
                Close();
                break;
            }
            int32_t keyword = 0;
            if (!tokenizer_.ReadKeyword(keyword)) {
                throw EventRecorderException(kNotARecord, Line());
            }
            ReadRecord(keyword);
        }
    } catch (const EventRecorderException& error) {
        Report(error);
    } catch (const std::exception&) {
        Report(EventRecorderException(kReadFailed));
    }
    EventQueue result;
    result.swap(events_);
    return result;
}

void EventRecordReader::ReadRecord(int32_t keyword) {
    switch (keyword) {
        case kKeys:
            ReadKeyStrokes();
            return;
        case kLeftDown:
            ReadMouse(MouseEvent::kLeftDown);
            return;
        case kLeftUp:
            ReadMouse(MouseEvent::kLeftUp);
            return;
        case kRightDown:
            ReadMouse(MouseEvent::kRightDown);
            return;
        case kRightUp:
            ReadMouse(MouseEvent::kRightUp);
            return;
        case kLeftDouble:
            ReadMouse(MouseEvent::kLeftDouble);
            return;
        case kLeftDownWith:
            ReadMouse(MouseEvent::kLeftDownWith);
            return;
        case kCommand:
            ReadCommand();
            return;
        case kOrigin:
            ExpectEndOfLine();
            events_.push_back(std::make_unique<OriginUserEvent>());
            return;
        case kSuspend:
            ExpectEndOfLine();
            events_.push_back(std::make_unique<SuspendUserEvent>());
            return;
        case kWait:
            ReadWait();
            return;
        case kDelay:
            ReadDelay();
            return;
        case kEnd:
            ReadEndRecord();
            return;
        default:
            throw EventRecorderException(kNotARecord, Line());
    }
}

void EventRecordReader::NeedToken() {
    if (tokenizer_.IsLineEmpty()) {
        throw EventRecorderException(kBadArgument, Line());
    }
}

void EventRecordReader::ExpectEndOfLine() {
    if (!tokenizer_.IsLineEmpty()) {
        throw EventRecorderException(kBadArgument, Line());
    }
}

std::string EventRecordReader::ReadWord() {
    NeedToken();
    char buffer[kMaxQuoted + 1];
    if (!tokenizer_.ReadText(buffer, sizeof buffer, nullptr)) {
        throw EventRecorderException(kBadArgument, Line());
    }
    return buffer;
}

std::string EventRecordReader::ReadQuoted() {
    NeedToken();
    char buffer[kMaxQuoted + 1];
    if (!tokenizer_.ReadQuoted(buffer, sizeof buffer)) {
        throw EventRecorderException(kBadArgument, Line());
    }
    return buffer;
}

int32_t EventRecordReader::ReadInt() {
    NeedToken();
    int32_t value = 0;
    if (!tokenizer_.ReadInt(value)) {
        throw EventRecorderException(kBadArgument, Line());
    }
    return value;
}

double EventRecordReader::ReadReal() {
    NeedToken();
    double value = 0;
    if (!tokenizer_.ReadDouble(value)) {
        throw EventRecorderException(kBadArgument, Line());
    }
    return value;
}

void EventRecordReader::ReadKeyStrokes() {
    const std::string text = ReadQuoted();
    if (text.empty()) {
        throw EventRecorderException(kBadArgument, Line());
    }
    ExpectEndOfLine();
    const int32_t line = Line();
    size_t start = 0;
    while (start < text.size()) {
        const size_t close = text.find('}', start);
        if (close == std::string::npos) {
            throw EventRecorderException(kBadArgument, line);  // text after the last group
        }
        auto event = std::make_unique<KeyStrokeEvent>();
        if (!event->Parse(text.substr(start, close + 1 - start))) {
            throw EventRecorderException(kBadArgument, line);
        }
        events_.push_back(std::move(event));
        start = close + 1;
    }
}

void EventRecordReader::ReadMouse(int32_t action) {
    const int32_t x = ReadInt();
    const std::string space = ReadWord();
    const int32_t y = ReadInt();
    const std::string space2 = ReadWord();
    if (::strcasecmp(space.c_str(), space2.c_str()) != 0) {
        throw EventRecorderException(kBadArgument, Line());
    }
    auto event = std::make_unique<MouseEvent>(x, y, action);
    if (!event->Parse(space)) {
        throw EventRecorderException(kBadArgument, Line());
    }
    if (action == MouseEvent::kLeftDownWith) {
        event->ParseModifiers(ReadWord());
    }
    ExpectEndOfLine();
    events_.push_back(std::move(event));
}

void EventRecordReader::ReadCommand() {
    std::string command = ReadQuoted();
    if (command.empty()) {
        throw EventRecorderException(kBadArgument, Line());
    }
    ExpectEndOfLine();
    events_.push_back(std::make_unique<CommandUserEvent>(std::move(command)));
}

void EventRecordReader::ReadWait() {
    const int32_t seconds = ReadInt();
    if (seconds < 1 || seconds > kMaxSeconds) {
        throw EventRecorderException(kBadWait);
    }
    ExpectEndOfLine();
    events_.push_back(std::make_unique<WaitUserEvent>(seconds));
}

void EventRecordReader::ReadDelay() {
    const double seconds = ReadReal();
    if (!(seconds >= 0) || static_cast<float>(std::fmin(seconds, 1e9)) > kMaxSeconds) {
        throw EventRecorderException(kBadDelay);
    }
    ExpectEndOfLine();
    events_.push_back(std::make_unique<DelayUserEvent>(static_cast<float>(seconds)));
}

void EventRecordReader::ReadEndRecord() {
    ExpectEndOfLine();
    if (!tokenizer_.AtEnd()) {
        throw EventRecorderException(kBadArgument, Line());
    }
}

void EventRecordReader::Close() {
    if (file_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    tokenizer_.Close();
    const int failed = std::fclose(file_);
    file_ = nullptr;
    good_ = false;
    if (failed != 0) {
        const std::string format = LoadResString(kCannotClose);
        const MessageArg args[] = {MessageArg(fileName_)};
        ShowPlainEventMessage(FormatMessage(format.c_str(), args));
    }
}
