// The session file's error texts.
#include "cmn/events/EventRecorderException.h"

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

std::string EventRecorderException::GetMessage() const {
    const std::string format = LoadResString(id_);
    if (format.empty()) {
        ZASSERT_FAILED();
        return format;
    }
    if (line_ > 0) {
        const MessageArg args[] = {MessageArg(line_)};
        return FormatMessage(format.c_str(), args);
    }
    if (!text_.empty()) {
        const MessageArg args[] = {MessageArg(text_)};
        return FormatMessage(format.c_str(), args);
    }
    return format;
}
