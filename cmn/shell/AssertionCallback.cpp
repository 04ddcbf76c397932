// The installed assertion callback and the user crash log.
#include "cmn/shell/AssertionCallback.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "cmn/shell/AssertDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"

namespace {

constexpr uint32_t kAssertVersionText = 2401;

constexpr int kEndProgramExitCode = 7;

const CrashLogEnvironment* crashEnvironment = nullptr;
DesignPathNameFn designPathName = nullptr;

// The last component of a path, either separator.
const char* FileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

// The fixed 24-character time form with its line feed, in English whatever the locale:
// "Wed Jan 02 02:03:55 1980\n".
std::string TimeText(std::time_t now) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr || local.tm_wday < 0 || local.tm_wday > 6 ||
        local.tm_mon < 0 || local.tm_mon > 11) {
        return std::string();
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d\n", days[local.tm_wday],
                  months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}

}  // namespace

void SetCrashLogEnvironment(const CrashLogEnvironment* environment) {
    crashEnvironment = environment;
}

void SetDesignPathNameQuery(DesignPathNameFn query) {
    designPathName = query;
}

void AppendCrashLog(const char* fileName, int32_t line) {
    if (crashEnvironment == nullptr || CurrentDesign == nullptr || fileName == nullptr) {
        return;
    }
    const std::string timeText = TimeText(std::time(nullptr));
    // Without a folder there is no place for the log (the root folder is not one).
    if (timeText.empty() || crashEnvironment->folder.empty()) {
        return;
    }
    std::string logPath = crashEnvironment->folder;
    if (logPath.back() != '/') {
        logPath += '/';
    }
    logPath += kCrashLogName;
    FILE* log = std::fopen(logPath.c_str(), "a+");
    if (log == nullptr) {
        return;
    }
    // Not LoadResString: a missing version text must not report again from inside a report.
    char version[256] = "";
    LoadStringToBuffer(kAssertVersionText, version, sizeof version);
    const std::string designPath =
        designPathName != nullptr ? designPathName(CurrentDesign) : std::string();
    const char* product = crashEnvironment->productName.c_str();
    if (!designPath.empty()) {
        std::fprintf(log, "%s(v%s) '%s': %s (%d) at %s", product, version, designPath.c_str(),
                     fileName, static_cast<int>(line), timeText.c_str());
    } else {
        std::fprintf(log, "%s(v%s): %s (%d) at %s", product, version, fileName,
                     static_cast<int>(line), timeText.c_str());
    }
    std::fclose(log);
}

void AssertionCallback(const char* path, int32_t line) {
    if (path == nullptr) {
        return;
    }
    const char* fileName = FileNameOf(path);
    AppendCrashLog(fileName, line);
    ErrorBeep();
    const int32_t answer = AssertDlg::Show(fileName, line);
    if (answer == AssertDlg::kNotShown) {
        std::fprintf(stderr, "Assertion failed: %s (%d).\n", fileName, static_cast<int>(line));
        return;
    }
    if (answer == AssertDlg::kEndProgram) {
        // At once: no exit handlers, no destructors, nothing saved.
        std::_Exit(kEndProgramExitCode);
    }
}
