// The keyword, template and number writers that every text form and exchange entity shares.
#include "cmn/files/ReportWriter.h"

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
constexpr int32_t kTemplateSize = 300;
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
