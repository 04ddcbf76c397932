// The import's state, its two diagnostics and the scaling of the file's numbers.
#include "etc/ascii/TextImportState.h"

#include <cmath>
#include <string>

#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Message formats and texts are cut to this many characters.
constexpr size_t kMessageLimit = 399;

std::string FormatDiagnostic(uint32_t messageId, std::span<const MessageArg> args) {
    char format[kMessageLimit + 1];
    if (!LoadStringToBuffer(messageId, format, sizeof format)) {
        ZASSERT_FAILED();
        return std::string();
    }
    std::string text = FormatMessage(format, args);
    if (text.size() > kMessageLimit) {
        text.resize(kMessageLimit);
    }
    return text;
}

// The value in 32 bits, or the nearer end with warning 5276 (0 for no number at all).
int32_t Saturate(double value, double fileNumber) {
    if (value >= -2147483648.0 && value <= 2147483647.0) {
        return static_cast<int32_t>(value);
    }
    const int32_t used = std::isnan(value) ? 0 : (value > 0 ? INT32_MAX : INT32_MIN);
    TextImportWarning(kTextNumberSaturated, fileNumber, used);
    return used;
}

}  // namespace

bool WriteTextDiagnostic(uint32_t lineFormat, const char* text) {
    TextImportState& state = TheTextImport();
    if (state.log == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string line = std::to_string(CurrentTextLine());
    return ReportTemplate(state.log.get(), lineFormat, {line.c_str(), text});
}

TextImportState::TextImportState() = default;
TextImportState::~TextImportState() = default;

void TextImportState::Reset() {
    progress.reset();
    log.reset();
    errorCount = 0;
    warningCount = 0;
    cancelled = false;
    librarySection = true;
    schematicDepth = 0;
    boardRead = false;
    dimensionLinksRead = false;
    fileUnit = 0;
    formatVersion = 0.0f;
    layerOrder = 1;
    progressShift = 0;
    tables.Clear();
    ClearTextReportDefinitions();
}

TextImportState& TheTextImport() {
    static TextImportState state;
    return state;
}

bool TextImportWarningArgs(uint32_t messageId, std::span<const MessageArg> args) {
    const std::string text = FormatDiagnostic(messageId, args);
    const bool written = WriteTextDiagnostic(kTextWarningLine, text.c_str());
    ++TheTextImport().warningCount;
    return written;
}

bool TextImportErrorArgs(uint32_t messageId, std::span<const MessageArg> args) {
    const std::string text = FormatDiagnostic(messageId, args);
    const bool written = WriteTextDiagnostic(kTextErrorLine, text.c_str());
    ++TheTextImport().errorCount;
    return written;
}

int32_t ScaleTextValue(double value, int32_t unitCode) {
    static constexpr double kFactors[] = {2540.0, 2540000.0, 100000.0, 1000000.0};
    if (unitCode == 4) {
        return Saturate(std::trunc(value), value);
    }
    if (unitCode < 0 || unitCode > 3) {
        ZASSERT_FAILED();
        return 0;
    }
    return Saturate(RoundHalfAway(value * kFactors[unitCode]), value);
}

int32_t FileAngleToTenths(double degrees) {
    return Saturate(RoundHalfAway(degrees * 10.0), degrees) % 3600;
}

int32_t TextInteger(double value) {
    return Saturate(value, value);
}
