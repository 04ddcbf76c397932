// Import messages.
#include "cmn/interchange/WrafLog.h"

#include <vector>

#include "cmn/reports/RptWritr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

std::optional<std::string> WrafMessageText(uint32_t id, size_t formatSize, size_t limit,
                                           std::initializer_list<ReportArg> args) {
    std::vector<char> format(formatSize);
    std::string text;
    if (!LoadStringToBuffer(id, format.data(), static_cast<int32_t>(formatSize)) ||
        !ReportFormat(text, format.data(), args)) {
        ZASSERT_FAILED();
        return std::nullopt;
    }
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

void WrafWriteMessage(PagedReportWriter& log, uint32_t id, const std::string& text,
                      int32_t& errorCount, int32_t& warningCount) {
    if (!log.WriteText(text.c_str()) || !log.WriteText("\n")) {
        log.ReportFileError(nullptr);
    }
    if (id % 2 == 1) {
        ++errorCount;
    } else {
        ++warningCount;
    }
}
