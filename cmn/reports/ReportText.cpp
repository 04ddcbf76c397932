// Resource strings for the reports.
#include "cmn/reports/ReportText.h"

#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// The buffer starts as all NULs and is cut at the first one after loading, so the result carries
// no padding.
std::string LoadReportText(uint32_t id, int32_t size) {
    std::string buffer(static_cast<size_t>(size), '\0');
    if (!LoadStringToBuffer(id, buffer.data(), size)) {
        ZASSERT_FAILED();
        return std::string();
    }
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}
