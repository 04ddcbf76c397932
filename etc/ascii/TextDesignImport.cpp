// The text design import driver, the same for both viewers.
#include "etc/ascii/TextDesignImport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiParse.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/FileReportWriter.h"
#include "etc/ascii/TextImportHooks.h"
#include "etc/ascii/TextImportState.h"
#include "gen/GenFile.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/system/ProgramPath.h"

namespace {

plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

int64_t FileSizeOf(const char* path) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return -1;
    }
    return static_cast<int64_t>(status.st_size);
}

bool IsRegularReadableFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

// The log "<base>.ERR" in the current folder, or in the program's folder when the current one
// takes no file; an earlier import's log of that name is replaced.
bool CreateLog(TextImportState& state, const char* path) {
    char base[GenFile::kMaxComponent];
    if (GenFile::GetBaseName(path, base, sizeof base) == nullptr || base[0] == '\0') {
        return false;
    }
    const std::string logName = std::string(base) + ".ERR";
    const std::string titleFormat = LoadResString(kTextLogTitle);
    const MessageArg nameArg(logName);
    const std::string title = FormatMessage(titleFormat.c_str(), std::span(&nameArg, 1));
    auto writer = std::make_unique<FileReportWriter>();
    const std::string programFolder = plat::ProgramFolder();
    const std::string besideProgram =
        programFolder.empty() || programFolder.back() == '/' ? programFolder + logName
                                                             : programFolder + "/" + logName;
    if (!writer->Create(logName.c_str(), title.c_str()) &&
        !writer->Create(besideProgram.c_str(), title.c_str())) {
        return false;
    }
    writer->SetLineWidth(80);
    state.log = std::move(writer);
    return true;
}

bool CreateProgressDialog(TextImportState& state, const char* path) {
    plat::Window* main = MainWindow();
    if (main == nullptr) {
        return false;
    }
    const std::string caption = LoadResString(kTextProgressCaption);
    const std::string format = LoadResString(kTextProgressText);
    const MessageArg pathArg(path);
    const std::string text = FormatMessage(format.c_str(), std::span(&pathArg, 1));
    state.progress =
        std::make_unique<PercentCancelDlg>(main, caption.c_str(), text.c_str(), 0, 100, true, true);
    if (!state.progress->Exists()) {
        return false;
    }
    // Positions are byte offsets from now on, scaled down as far as a large file needs.
    int64_t size = FileSizeOf(path);
    while (size > INT32_MAX) {
        size >>= 1;
        ++state.progressShift;
    }
    state.progress->SetTotal(static_cast<int32_t>(size));
    return true;
}

void ReportCounts(TextImportState& state) {
    const std::string errors = std::to_string(state.errorCount);
    const std::string warnings = std::to_string(state.warningCount);
    ReportTemplate(state.log.get(), kTextErrorCount, {errors.c_str()});
    ReportTemplate(state.log.get(), kTextWarningCount, {warnings.c_str()});
}

}  // namespace

bool PrepareTextImport(const char* path, bool withLog) {
    return TheTextImportHooks().PrepareTextImport(path, withLog);
}

void FinishTextImport() {
    TheTextImportHooks().FinishTextImport();
}

void CleanupTextImport() {
    TheTextImportHooks().CleanupTextImport();
}

bool PrepareSharedTextImport(const char* path, bool withLog) {
    TextImportState& state = TheTextImport();
    state.Reset();
    if (path == nullptr || !CreateProgressDialog(state, path)) {
        return false;
    }
    if (withLog && !CreateLog(state, path)) {
        return false;
    }
    BuildTextKeywordTable();
    return true;
}

void CleanupSharedTextImport() {
    TextImportState& state = TheTextImport();
    state.progress.reset();
    if (auto* file = dynamic_cast<FileReportWriter*>(state.log.get())) {
        file->Close(false);
    }
    state.log.reset();
    state.tables.Clear();
    ClearTextKeywordTable();
    CloseTextInput();
}

bool TextImportHooks::PrepareTextImport(const char* path, bool withLog) {
    return PrepareSharedTextImport(path, withLog);
}

void TextImportHooks::CleanupTextImport() {
    CleanupSharedTextImport();
}

namespace {

TextImportHooks gDefaultHooks;
TextImportHooks* gHooks = nullptr;

}  // namespace

TextImportHooks& TheTextImportHooks() {
    return gHooks != nullptr ? *gHooks : gDefaultHooks;
}

TextImportHooks* SetTextImportHooks(TextImportHooks* hooks) {
    TextImportHooks* old = gHooks;
    gHooks = hooks;
    return old;
}

int32_t ImportTextDesign(const char* path) {
    TextImportState& state = TheTextImport();
    if (!PrepareTextImport(path, true)) {
        ErrorBox(kButtonsOk, kTextBadBaseName, MainWindow());
        CleanupTextImport();
        return kTextImportNotStarted;
    }
    if (!OpenTextInput(path)) {
        ErrorBox(kButtonsOk, kTextCannotOpen, MainWindow(), path);
        // The log was made for this import and holds nothing: it goes.
        if (auto* log = dynamic_cast<FileReportWriter*>(state.log.get())) {
            log->Close(false);
            std::remove(log->GetPath().c_str());
        }
        CleanupTextImport();
        return kTextImportNotStarted;
    }
    const int32_t result = ParseTextDesign();
    CloseTextInput();
    // A design kept with the objects its errors left out is still finished: unresolved netlist
    // nodes would stay beside the pads they name.
    if (!state.cancelled && (state.errorCount == 0 || result == kTextImportAccepted)) {
        FinishTextImport();
    }
    // A viewer's preparation may have made no log file; the counts are then not written.
    auto* log = dynamic_cast<FileReportWriter*>(state.log.get());
    if (log != nullptr) {
        ReportCounts(state);
        log->Close(true);
    }
    if (!state.cancelled && (state.errorCount != 0 || state.warningCount != 0)) {
        // The log stays whatever the answer.
        if (OfferFileBox(kSeverityWarning, kButtonsYesNo, kTextOfferLog, MainWindow(),
                         log != nullptr ? log->GetPath() : std::string(), state.errorCount,
                         state.warningCount) == kAnswerOkYes &&
            log != nullptr) {
            log->ShowFile();
        }
    } else if (log != nullptr && IsRegularReadableFile(log->GetPath())) {
        std::remove(log->GetPath().c_str());
    }
    CleanupTextImport();
    return result;
}

namespace {

int32_t ParseOpenedInput(int32_t* errors, int32_t* warnings) {
    TextImportState& state = TheTextImport();
    const int32_t result = ParseTextDesign();
    if (result == kTextImportAccepted) {
        FinishTextImport();
    }
    if (errors != nullptr) {
        *errors = state.errorCount;
    }
    if (warnings != nullptr) {
        *warnings = state.warningCount;
    }
    CleanupTextImport();
    return result;
}

void PrepareCheck(std::unique_ptr<ReportWriter> log) {
    TextImportState& state = TheTextImport();
    state.Reset();
    state.log = std::move(log);
    BuildTextKeywordTable();
}

}  // namespace

int32_t ParseTextDesignFromMemory(const char* data, size_t size, std::unique_ptr<ReportWriter> log,
                                  int32_t* errors, int32_t* warnings) {
    PrepareCheck(std::move(log));
    OpenTextInputFromMemory(data, size);
    return ParseOpenedInput(errors, warnings);
}

int32_t ParseTextDesignFromFile(const char* path, std::unique_ptr<ReportWriter> log,
                                int32_t* errors, int32_t* warnings) {
    PrepareCheck(std::move(log));
    if (!OpenTextInput(path)) {
        CleanupTextImport();
        return kTextImportNotStarted;
    }
    return ParseOpenedInput(errors, warnings);
}
