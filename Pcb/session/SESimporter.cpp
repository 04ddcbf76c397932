// The router session import's frame: the path checks, the tokens, the log and the result codes
// with their messages, and the command's batch around it.
#include "Pcb/session/SESimporter.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/GenFile.h"
#include "platform/framework/FailedResults.h"

namespace {

std::string FolderOf(const std::string& path) {
    std::string folder = AFilenameString(path).DriveAndDirectory();
    // Trailing separators go, but the last character always stays, so the root folder "/" is not
    // reduced to an empty text and then taken for the current folder.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    // A bare file name lies in the current folder.
    return folder.empty() ? std::string(".") : folder;
}

// Ends an unquoted word. Inside a line only the space separates words; the wider set in IsBlank
// serves to trim both ends of a line.
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == ' ' || c == '\'';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The file kind the log names: the extension in upper case, "SES" without one.
std::string FileKind(const std::string& path) {
    // The parts stay in a local variable because name is a view of the extension and must not
    // outlive it. "board.rte" gives "RTE", and "board" gives "SES".
    const GenFile::PathParts parts = GenFile::SplitPath(path.c_str());
    std::string_view name = parts.extension;
    if (name.starts_with('.')) {
        name.remove_prefix(1);
    }
    if (name.empty()) {
        return "SES";
    }
    std::string kind;
    kind.reserve(name.size());
    for (const char c : name) {
        kind += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return kind;
}

}  // namespace

// These members are defaulted here and not in the header, because the header only forward-declares
// Line, MorvelArc and PadVia, and a unique_ptr needs the complete type to delete its object.
SesNetRecord::SesNetRecord() = default;
SesNetRecord::~SesNetRecord() = default;
SesNetRecord::SesNetRecord(SesNetRecord&&) noexcept = default;
SesNetRecord& SesNetRecord::operator=(SesNetRecord&&) noexcept = default;

SESimporter::SESimporter(PcbDesign& design) : design_(design) {}

SESimporter::~SESimporter() {
    Reset();
}

// An unfinished log is aborted before its writer is released. The tokens are views into text_, so
// the two must always be cleared together. Unit, resolution and test layers are not touched here;
// Prepare sets them back itself.
void SESimporter::Reset() {
    if (log_ != nullptr) {
        log_->Abort();
    }
    log_.reset();
    tokens_.clear();
    text_.clear();
    pos_ = 0;
    placements_.clear();
    nets_.clear();
    testPoints_.clear();
}

std::string SESimporter::LogPathFor(const std::string& sessionPath) {
    return AFilenameString(sessionPath).PathWithoutExtension() + "_SES.LOG";
}

// Does nothing while no log is open, so callers need no test of their own.
void SESimporter::Log(const std::string& text) {
    if (log_ != nullptr && log_->IsOpen()) {
        log_->WriteText(text.c_str());
    }
}

// Appends views into the given text, which must outlive them, and does not clear the list first.
// The line (net 'A B') gives four tokens: "(", "net", "'A B'" and ")". Quotes stay on the token,
// so a reader can tell a quoted word from a plain one.
bool SESimporter::TokenizeText(std::string_view text, std::vector<std::string_view>& tokens) {
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = text.size();
        }
        size_t first = lineStart;
        size_t last = lineEnd;
        while (first < last && IsBlank(text[first])) {
            ++first;
        }
        while (last > first && IsBlank(text[last - 1])) {
            --last;
        }
        // Moved on before the skip below, otherwise an empty line or a comment would be read again
        // without end. After the last line it lies past the text's size, which ends the loop.
        lineStart = lineEnd + 1;
        // A "#" makes a comment only as the first non-blank character of its line; further along
        // it is part of a word.
        if (first == last || text[first] == '#') {
            continue;
        }
        size_t i = first;
        while (i < last) {
            const char c = text[i];
            if (c == ' ') {
                ++i;
            } else if (c == '(' || c == ')') {
                tokens.push_back(text.substr(i, 1));
                ++i;
            } else if (c == '\'') {
                const size_t close = text.find('\'', i + 1);
                // The search runs over the whole text, so the quote found may lie on a later line.
                // A quoted name must close on its own line, and anything at or past last counts as
                // unclosed.
                if (close == std::string_view::npos || close >= last) {
                    return false;
                }
                tokens.push_back(text.substr(i, close + 1 - i));
                i = close + 1;
            } else {
                // Starting one past i gives every word at least one character, so the loop always
                // advances. A bracket or quote ends a word without a space: a(b gives "a", "(" and
                // "b".
                size_t end = i + 1;
                while (end < last && !IsDelimiter(text[end])) {
                    ++end;
                }
                tokens.push_back(text.substr(i, end - i));
                i = end;
            }
        }
    }
    return true;
}

bool SESimporter::SetText(std::string text) {
    tokens_.clear();
    pos_ = 0;
    // The text goes into its final place before it is split, because the tokens point into text_
    // and moving it afterwards could leave them dangling. On failure the tokens already found are
    // dropped, so no partial list remains.
    text_ = std::move(text);
    if (!TokenizeText(text_, tokens_)) {
        tokens_.clear();
        return false;
    }
    return true;
}

bool SESimporter::Tokenize() {
    // Opened in binary mode, the text may hold carriage returns; TokenizeText trims them as blanks
    // at the end of each line.
    std::ifstream in(sessionPath_, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return false;
    }
    return SetText(std::move(text));
}

// Returns the first problem met, so the order of the checks decides the code when several apply.
// With both paths empty the result is kNoSessionFolder, not kNoLogFolder.
int32_t SESimporter::Prepare(const std::string& sessionPath, const std::string& logPath) {
    unit_ = kNoUnit;
    resolution_ = 0;
    frontTestLayer_ = -1;
    backTestLayer_ = -1;
    Reset();
    // Both paths are stored before the first check, because ShowError names them for a Prepare
    // that failed as well.
    sessionPath_ = sessionPath;
    logPath_ = logPath;
    if (sessionPath.empty()) {
        return kNoSessionFolder;
    }
    if (logPath.empty()) {
        return kNoLogFolder;
    }
    if (!DirectoryExists(FolderOf(sessionPath).c_str(), true)) {
        return kNoSessionFolder;
    }
    const std::string logFolder = FolderOf(logPath);
    if (!DirectoryExists(logFolder.c_str(), true)) {
        return kNoLogFolder;
    }
    if (!IsUsableDirectory(logFolder.c_str(), true)) {
        return kLogFolderUnusable;
    }
    if (!IsReadableFile(sessionPath.c_str(), true)) {
        return kSessionUnreadable;
    }
    // The session is tokenized before an old log is removed, so a file that fails here leaves the
    // previous log in place.
    if (!Tokenize()) {
        return kNotTokenized;
    }
    if (FileExists(logPath.c_str(), true)) {
        if (!IsWritableFile(logPath.c_str(), true)) {
            return kLogReadOnly;
        }
        std::remove(logPath.c_str());
    }
    // The writer is created only after all checks have passed. After any other result log_ is
    // null, and Import returns before using it.
    log_ = std::make_unique<PagedReportWriter>();
    log_->SetLineWidth(kLogLineWidth);
    log_->wrap = true;
    log_->SetIndentColumn(1);
    log_->SetPageHeader(false);
    return kImported;
}

int32_t SESimporter::Import(const std::string& sessionPath, const std::string& logPath) {
    const int32_t prepared = Prepare(sessionPath, logPath);
    if (prepared != kImported) {
        return prepared;
    }
    // A scope object: it must live until the function returns, so that its settings cover the log
    // from Open to Close.
    PagedReportWriter::PlainPagesScope settings;
    if (!log_->Open(logPath_.c_str(), PagedReportWriter::kModeCreate, nullptr, true)) {
        return kLogNotOpened;
    }
    const std::string kind = FileKind(sessionPath_);
    Log("#\n# Importing " + kind + " file " + sessionPath_ + "\n");
    Log("# into current Zentor PCB design.\n");
    int32_t result = kImported;
    // Apply runs only after Parse has succeeded for the whole file, so a syntax error is found
    // before the records are put on the board. Both failures return kFailed, and the log line
    // tells which it was.
    if (!Parse()) {
        Log("# Error - Could not tokenize and parse " + kind + " file for import!\n");
        result = kFailed;
    } else if (Apply()) {
        Log("# " + kind + " file successfully imported into current Zentor PCB design.\n");
    } else {
        Log("# " + kind + " file FAILED to import into current Zentor PCB design!\n");
        result = kFailed;
    }
    log_->Close(false);
    return result;
}

void SESimporter::ShowError(int32_t code, const plat::Window* parent) const {
    // Every code shown here is an import that did not take place.
    plat::CountFailedResult();
    // The file kind a message names, the path it names, or both.
    switch (code) {
        case kNoSessionFolder:
        case kNoLogFolder:
            ErrorBox(kButtonsOk, kMsgNoFolder, parent, code == kNoSessionFolder ? "SES" : "LOG");
            break;
        case kSessionUnreadable:
        case kLogFolderUnusable:
        case kLogNotOpened:
            ErrorBox(kButtonsOk,
                     code == kSessionUnreadable   ? kMsgUnreadable
                     : code == kLogFolderUnusable ? kMsgFolderUnusable
                                                  : kMsgFileNotOpened,
                     parent, code == kSessionUnreadable ? sessionPath_ : logPath_);
            break;
        case kNotTokenized:
        case kFailed:
            ErrorBox(kButtonsOk, code == kNotTokenized ? kMsgNotTokenized : kMsgFailed, parent,
                     "SES", sessionPath_);
            break;
        case kLogReadOnly:
            ErrorBox(kButtonsOk, kMsgFileReadOnly, parent, "LOG", logPath_);
            break;
        default:
            break;
    }
}

// Without a net manager it returns kFailed and shows no message, since no importer exists yet.
// Otherwise the importer must live past EndBatch, because ShowError reads the paths it stored.
int32_t RunSessionImport(PcbDesign& design, const std::string& sessionPath,
                         const std::string& logPath, const plat::Window* parent) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (nets == nullptr) {
        return SESimporter::kFailed;
    }
    SESimporter importer(design);
    UndoMgr& undo = nets->GetUndoMgr();
    nets->BeginBatch();
    const int32_t result = importer.Import(sessionPath, logPath);
    // The group a batch opens is dropped at its end when it holds nothing.
    const int32_t group = undo.GetCurrent();
    // Worked out before EndBatch, while the group is still open. The index is checked before
    // GetGroup uses it. An empty group must not count: it is gone after EndBatch, and Undo would
    // then take back an earlier change that has nothing to do with the import.
    const bool groupKept = undo.IsGroupOpen() && group >= 0 && group < undo.GetGroupCount() &&
                           !undo.GetGroup(group).records.empty();
    // A failed import is taken back below: the online check would mark copper that goes.
    const bool checking = nets->runOnlineCheck;
    // EndBatch runs with the check on only if it was on before and the import succeeded. With the
    // check on and result 8 the flag is false during EndBatch and true again afterwards, so the
    // user's setting survives either way.
    nets->runOnlineCheck = checking && result == SESimporter::kImported;
    nets->EndBatch(false);
    nets->runOnlineCheck = checking;
    if (result != SESimporter::kImported) {
        importer.ShowError(result, parent);
        // Undo follows EndBatch, when the group is closed. Codes 1 to 7 come back before Apply has
        // run, so normally only kFailed has changes to take back.
        if (groupKept) {
            undo.Undo();
        }
    }
    return result;
}
