// The older text schematic read: the header test, the set of sheet files, one parse per file
// on a sheet of its own, the net check at the end, and the error log with its offer.
#include "Sch/oldtext/ImportOlderTextSchematic.h"

#include <strings.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/library/SchImportSheets.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/oldtext/CompleteOlderTextSheet.h"
#include "Sch/oldtext/OldSchReader.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/files/FirstLine.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/StrayCharacterBox.h"
#include "cmn/shell/WinUtil.h"
#include "etc/ascii/FileReportWriter.h"
#include "gen/GenFile.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kProgressCaption = 2562;
constexpr uint32_t kLogHeading = 2583;
constexpr uint32_t kLogReading = 2584;
constexpr uint32_t kLogErrorCount = 2588;
constexpr uint32_t kLogWarningCount = 2589;
constexpr uint32_t kOfferLogAfterErrors = 5564;
constexpr uint32_t kOfferLogAfterWarnings = 5565;
constexpr int kHeaderLineRead = 512;
constexpr int32_t kLogLineWidth = 80;

// Null while no application object exists; the boxes then get no owner.
plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

// "<base>.ERR" in the current folder; an earlier read's log of that name is replaced.
std::unique_ptr<FileReportWriter> OpenLog(const char* path) {
    char base[GenFile::kMaxComponent] = {};
    // Without a base name there is nothing to name the log after. Null here, as when the file
    // cannot be created, makes ImportOlderTextSchematic fail before it reads any sheet.
    if (GenFile::GetBaseName(path, base, sizeof base) == nullptr || base[0] == '\0') {
        return nullptr;
    }
    const std::string heading = LoadResString(kLogHeading);
    auto log = std::make_unique<FileReportWriter>();
    if (!log->Create((std::string(base) + ".ERR").c_str(), heading.c_str())) {
        return nullptr;
    }
    log->SetLineWidth(kLogLineWidth);
    return log;
}

// The driver's log is always a file.
FileReportWriter& LogFile(OldSchReader& reader) {
    // The cast is unchecked and needs a log made by OpenLog. A reader passed to ReadOlderTextSheet
    // may have none, so that path must not come here.
    return static_cast<FileReportWriter&>(*reader.log);
}

// The callback refers to the reader whose scanner stores it, so the reader must stay in place
// while scanning. The owner is chosen at each call, following whatever progress window exists
// then.
void InstallStrayCharacterBox(OldSchReader& reader) {
    reader.scanner.onStrayCharacter = [&reader](char c, int64_t count) {
        const plat::Window* owner =
            reader.progress != nullptr ? static_cast<plat::Window*>(reader.progress.get())
                                       : MainWindow();
        ShowStrayCharacters(owner, c, count, reader.scanner.LineCount());
    };
}

// One sheet file on the current sheet: false when it stopped the read.
bool ReadSheetFile(OldSchReader& reader, const std::string& file) {
    reader.fileName = file;
    if (!reader.scanner.OpenFile(file.c_str())) {
        ErrorBox(kButtonsOk, kOldSchNotReadable, MainWindow(), file);
        return false;
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->Clear();
    }
    OldSchLogNote(reader, kLogReading, {file});
    // Zero means parsed. The scanner is closed either way, and the sheet is completed only after a
    // successful parse.
    const bool parsed = OldSchParseFile(reader) == 0;
    reader.scanner.Close();
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->ClearText();
    }
    return parsed && CompleteOlderTextSheet(reader);
}

// The counts must be final by now: they are written as the last notes before the log is closed,
// and only then is the log offered or deleted.
void WriteCounts(OldSchReader& reader) {
    OldSchLogNote(reader, kLogErrorCount, {reader.errorCount});
    OldSchLogNote(reader, kLogWarningCount, {reader.warningCount});
    LogFile(reader).Close(true);
}

// Closed before removal, because some platforms refuse to delete an open file.
void RemoveLog(OldSchReader& reader) {
    LogFile(reader).Close(false);
    std::remove(LogFile(reader).GetPath().c_str());
}

// Offers the log in the box of the id; the log stays whatever the answer.
void OfferLog(OldSchReader& reader, uint32_t id) {
    const std::string& logPath = LogFile(reader).GetPath();
    // The id decides the arguments as well as the text: the box after errors takes both counts,
    // the one after warnings only the warning count.
    const int32_t answer =
        id == kOfferLogAfterErrors
            ? OfferFileBox(kSeverityWarning, kButtonsYesNo, id, MainWindow(), logPath,
                           reader.errorCount, reader.warningCount, logPath)
            : OfferFileBox(kSeverityWarning, kButtonsYesNo, id, MainWindow(), logPath,
                           reader.warningCount, logPath);
    if (answer == kAnswerOkYes) {
        LogFile(reader).ShowFile();
    }
}

// Ends a read whose sheets all went in. Warnings do not change the result; they only decide
// whether the log is offered or deleted.
int32_t FinishRead(OldSchReader& reader) {
    int32_t pieces = 0;
    reader.design.CheckNetContinuity(reader.progress.get(), pieces, reader.log.get());
    // Added before WriteCounts so that the log includes them: 2 earlier warnings and 3 pieces are
    // logged as 5.
    reader.warningCount += pieces;
    WriteCounts(reader);
    if (reader.warningCount > 0) {
        OfferLog(reader, kOfferLogAfterWarnings);
    } else {
        std::remove(LogFile(reader).GetPath().c_str());
    }
    return SchFileReaders::kRead;
}

int32_t StopRead(OldSchReader& reader) {
    // A cancelled read is tested first, and its log goes without counts or an offer.
    if (reader.cancelled) {
        RemoveLog(reader);
        return SchFileReaders::kCancelled;
    }
    WriteCounts(reader);
    // Errors bring the offer. With warnings alone the log is kept on disk without asking, and with
    // neither it is deleted.
    if (reader.errorCount > 0) {
        OfferLog(reader, kOfferLogAfterErrors);
    } else if (reader.warningCount == 0) {
        std::remove(LogFile(reader).GetPath().c_str());
    }
    return SchFileReaders::kFailed;
}

}  // namespace

bool IsOlderTextSchematic(const char* path) {
    const std::optional<std::string> line =
        firstline::FirstSignificantLine(path, kHeaderLineRead, "\r\v\f");
    // Only four characters are compared, so "morv 5" passes. A file that gives no significant line
    // is not an older text schematic.
    return line && strncasecmp(line->c_str(), "MORV", 4) == 0;
}

int32_t ImportOlderTextSchematic(SchDesign& design, const char* path) {
    // Tested before the log is opened, so a file of another kind does not replace an existing log.
    if (path == nullptr || !IsOlderTextSchematic(path)) {
        ErrorBox(kButtonsOk, kOldSchNotReadable, MainWindow(), path != nullptr ? path : "");
        return SchFileReaders::kFailed;
    }
    OldSchReader reader(design);
    bool noDialog = false;
    reader.progress = OpenReadProgress(kProgressCaption, 0, &noDialog);
    reader.log = OpenLog(path);
    if (noDialog || reader.log == nullptr) {
        ErrorBox(kButtonsOk, kOldSchNotReadable, MainWindow(), path);
        return SchFileReaders::kFailed;
    }
    InstallStrayCharacterBox(reader);
    bool cancelled = false;
    const std::optional<std::vector<std::string>> files =
        FindSeriesFiles(path, 'S', &cancelled, MainWindow());
    // No list means either a cancel or a failure. The flag is handed to the reader because
    // StopRead chooses its result, and the fate of the log, by it.
    if (!files.has_value()) {
        reader.cancelled = cancelled;
        if (!cancelled) {
            ErrorBox(kButtonsOk, kOldSchNotReadable, MainWindow(), path);
        }
        return StopRead(reader);
    }
    for (size_t i = 0; i < files->size(); ++i) {
        const std::string& file = (*files)[i];
        // Only the path passed in has been tested so far; the other files of the series are tested
        // as their turn comes. Sheets read before a stop are not taken back here.
        if (!IsOlderTextSchematic(file.c_str())) {
            ErrorBox(kButtonsOk, kOldSchNotReadable, MainWindow(), file);
            return StopRead(reader);
        }
        // The first file uses the sheet that is already current, so three files add two sheets.
        if (i > 0 && !AddImportSheet(file)) {
            return StopRead(reader);
        }
        if (!ReadSheetFile(reader, file)) {
            return StopRead(reader);
        }
    }
    return FinishRead(reader);
}

// Cancel and failure both give 1. Counts and log are left to the caller, as neither FinishRead nor
// StopRead runs here.
int32_t ReadOlderTextSheet(OldSchReader& reader, const char* data, size_t size) {
    reader.scanner.OpenMemory(data, size);
    const bool parsed = OldSchParseFile(reader) == 0;
    reader.scanner.Close();
    return parsed && CompleteOlderTextSheet(reader) ? 0 : 1;
}

int32_t OldTextSchFileReaders::ImportOlderTextSchematic(SchDesign& design, const char* path) {
    // The leading :: is needed: without it the name finds this method, which would call itself
    // without end.
    return ::ImportOlderTextSchematic(design, path);
}
