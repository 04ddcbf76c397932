// The IDF import and export commands.
#define ZASSERT_SOURCE "Pcb/IdfMgr"
#include "Pcb/idf/IdfMgr.h"

#include <sys/stat.h>

#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfExportDlg.h"
#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfImportDlg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/FailedResults.h"
#include "platform/framework/UnansweredDialogs.h"

namespace {

constexpr uint32_t kMsgNotWritten = 58019;
constexpr uint32_t kMsgIdfNotWritten = 55293;
constexpr uint32_t kProgramName = 2400;

// Only a regular file counts: a directory of that name, or a path stat cannot reach, gives false.
bool FileExists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

// Both files share one folder and one base name, so "board.emn" leads to "board.pro".
std::string CIdfMgr::LibraryPathFor(const std::string& boardPath) {
    return AFilenameString(boardPath).PathWithoutExtension() + ".pro";
}

int32_t CIdfMgr::ImportIdfDesign(plat::Window* parent) {
    // A busy tool ends the command before any dialog opens, and 1 here does not mean that a file
    // was read.
    if (design_.IsCurrentToolActive()) {
        return 1;
    }
    IdfImportDlg dialog(design_, parent);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return 0;
    }
    // Headless nobody can point at the file meant when the proposed one is not there.
    if (plat::DialogsAnswerHeadless() && !FileExists(dialog.options.fileName)) {
        plat::ReportUnansweredDialog("IDF Import", dialog.options.fileName + " does not exist");
        return 0;
    }
    if (!Import(dialog.options)) {
        // The import has said why (its log, its message).
        plat::CountFailedResult();
        return 0;
    }
    return 1;
}

bool CIdfMgr::Import(const IdfImportOptions& options) {
    // The handler is declared before the file that works through it, so it is destroyed after it.
    CFileHandler handler(options.fileName, false);
    CIdfFile file(handler, design_);
    return file.Import(options);
}

// Writes the board file, then the library file, through one handler, and stops at the first step
// that fails. A board file already closed stays on disk when the library fails, and written
// remains false.
CIdfMgr::ExportResult CIdfMgr::Export(const IdfExportOptions& options) {
    ExportResult result;
    CFileHandler handler(options.fileName, true);
    // Reads the cause and the errors from the handler at the moment of failure, so it has to run
    // before the handler is used for anything else.
    const auto failed = [&result, &handler](const std::string& path) {
        result.failedPath = path;
        result.fileError = handler.GetFileError();
        result.errors = handler.Errors();
        return result;
    };
    {
        // The block ends the board section's life before the handler under it is closed and opened
        // again for the library.
        CIdfFile board(handler, design_);
        if (!board.Export(options) || !board.Write()) {
            return failed(options.fileName);
        }
    }
    // A failing close counts as a failed file, just like a failing write.
    if (!handler.Close()) {
        return failed(options.fileName);
    }
    const std::string library = LibraryPathFor(options.fileName);
    if (!handler.Open(library, true)) {
        return failed(library);
    }
    {
        CIdfLibrary file(handler, design_);
        if (!file.Export(options) || !file.Write()) {
            return failed(library);
        }
    }
    if (!handler.Close()) {
        return failed(library);
    }
    // Set only after both files closed. Errors can still be present, so written and an empty error
    // list are separate conditions.
    result.written = true;
    result.errors = handler.Errors();
    return result;
}

void CIdfMgr::ReportExport(const ExportResult& result, plat::Window* parent) const {
    // Silent only when both hold: files written with errors along the way still bring up the box.
    if (result.written && result.errors.empty()) {
        return;
    }
    std::string text = LoadResString(kMsgNotWritten);
    if (!result.failedPath.empty()) {
        const MessageArg args[] = {MessageArg(result.failedPath)};
        text += FormatMessage(LoadResString(kMsgIdfNotWritten).c_str(), args);
        // Zero means the handler holds no system error, so no cause is put in brackets.
        if (result.fileError != 0) {
            text += std::string(" (") + std::strerror(result.fileError) + ")";
        }
        text += "\n";
    }
    // The errors are joined without a separator, so line breaks between them must come from their
    // own texts.
    for (const std::string& error : result.errors) {
        text += error;
    }
    ShowMessageBox(kSeverityError, kButtonsOk, text.c_str(), LoadResString(kProgramName).c_str(),
                   parent);
}

int32_t CIdfMgr::ExportIdfDesign(plat::Window* parent) {
    IdfExportDlg dialog(design_, parent);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return 0;
    }
    const ExportResult result = Export(dialog.GetOptions());
    ReportExport(result, parent);
    // The result follows the files alone: errors shown for files that were written still give 1.
    return result.written ? 1 : 0;
}
