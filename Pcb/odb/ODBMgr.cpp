// The ODB++ job writer: its settings, the names and numbers of the job, and a run with its
// folder tree, log and messages.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include "Pcb/odb/ODBMgr.h"

#include <sys/stat.h>

#include <cctype>
#include <charconv>

#include "Pcb/document/PcbDesign.h"
#include "cmn/files/FileObj.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Output carries a whole export: it resets the state of the last run, removes an old job after
// asking, builds the folder tree, opens the log and lets WriteJob call the writers for each part.
// jobPath_, the error and warning counts, halted_ and current_ are shared along the way, so the
// steps rely on the order Output sets. Put writes to the file that OpenJobFile opened, LogMessage
// to the one from OpenLog. Layers enter through ReadSettings or AddLayer, and layers_ owns them.
constexpr int32_t kJobLineWidth = 400;
constexpr int32_t kLogLineWidth = 128;

// The folders a job owns at its top, in the order a replacement names them.
constexpr const char* kJobFolders[] = {"fonts", "matrix", "symbols", "misc", "steps"};

bool IsFolder(const std::string& path) {
    struct stat status;
    // A path that cannot be examined counts as no folder, and a link to a folder counts as one.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void OkBox(const std::string& text) {
    ShowMessageBox(kSeverityError, kButtonsOk, text.c_str(), "ODB++", nullptr);
}


// The report writers' shared page settings as a run leaves them: the log has its header text,
// the job files start without any block, no writer breaks pages; put back afterwards.
class RunPageSettings {
public:
    RunPageSettings() {
        // The saved_ member is constructed before this body runs, so it exists before the first
        // shared setting changes.
        PagedReportWriter::linesPerPage = 0;
        PagedReportWriter::showTopTitle = false;
        PagedReportWriter::showBottomTitle = false;
        PagedReportWriter::showDateAndPage = false;
    }
    RunPageSettings(const RunPageSettings&) = delete;
    RunPageSettings& operator=(const RunPageSettings&) = delete;

private:
    PagedReportWriter::SharedSettingsScope saved_;
};

}  // namespace

void ODBMgr::PathBox(const char* format, const std::string& path) {
    const MessageArg args[] = {MessageArg(path)};
    OkBox(FormatMessage(format, args));
}

bool ODBMgr::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    // Keys that differ only in case count as the same key in a container ordered by this.
    return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
}

ODBMgr::ODBMgr(PcbDesign& design)
    : design_(design),
      fileWriter_(std::make_unique<PagedReportWriter>()),
      symbolWriter_(std::make_unique<PagedReportWriter>()),
      logWriter_(std::make_unique<PagedReportWriter>()) {}

ODBMgr::~ODBMgr() {
    ClearLayers();
}

void ODBMgr::ClearLayers() {
    layers_.clear();
    // current_ points into layers_, so it has to be cleared together with the list.
    current_ = nullptr;
}

// Stores a copy, so later changes to the caller's layer have no effect. A name already present,
// ignoring case, is refused.
bool ODBMgr::AddLayer(const ODBLayer& layer) {
    for (const auto& existing : layers_) {
        if (StrCompareNoCase(existing->GetName().c_str(), layer.GetName().c_str()) == 0) {
            return false;
        }
    }
    layers_.push_back(std::make_unique<ODBLayer>(layer));
    return true;
}

void ODBMgr::SetOutputFolder(const std::string& folder) {
    jobFolder_ = folder;
    // Either separator is accepted at the end: out becomes out/ while a trailing backslash stays.
    // An empty folder stays empty, which later makes Output stop.
    if (!jobFolder_.empty() && jobFolder_.back() != '/' && jobFolder_.back() != '\\') {
        jobFolder_ += '/';
    }
}

bool ODBMgr::ReadSettings(FileObj* stream) {
    std::string folder;
    if (!stream->GetStringValue(&folder)) {
        return false;
    }
    SetOutputFolder(folder);
    // The log flag is optional: a record that ends after the folder leaves viewLog as it was.
    if (stream->HasBytesLeft()) {
        int16_t flag = 0;
        if (!stream->GetInt16(&flag)) {
            return false;
        }
        viewLog = flag != 0;
    }
    bool ok = true;
    // Stops at the first record that is not a layer. Layers are added to those already held, so a
    // name already in the list makes the read fail.
    while (stream->ReadRecord(FileObj::kAnyType) && stream->GetRecordType() == ODBLayer::kRecordType) {
        ODBLayer layer;
        if (!layer.Read(stream) || !AddLayer(layer)) {
            ok = false;
            break;
        }
    }
    current_ = layers_.empty() ? nullptr : layers_.front().get();
    return ok && !stream->IsDamaged();
}

// --- names and numbers ---

std::string ODBMgr::OdbName(const std::string& name) {
    // Cuts the name, lowers its case and replaces each byte outside ASCII letters, digits, hyphen,
    // underscore and dot: Top Copper+ becomes top_copper_.
    std::string out = name.substr(0, std::min(name.size(), kMaxEntityName));
    bool dotsOnly = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::tolower(u));
        if (!(std::isalnum(u) != 0 && u < 0x80) && c != '-' && c != '_' && c != '.') {
            c = '_';
        }
        dotsOnly = dotsOnly && c == '.';
    }
    // "." and ".." would name the layers folder or the step.
    if (dotsOnly) {
        // An empty name also arrives here, because no character cleared the flag, and becomes a
        // single underscore; two dots become two underscores.
        out.assign(std::max<size_t>(out.size(), 1), '_');
    }
    return out;
}

namespace {

// A unit is 10 nm: 254 of them are a ten-thousandth of an inch and a tenth of a mil.
constexpr int64_t kUnitsPerStep = 254;

// units rounded half away from zero to `places` decimals of a unit of 10^places steps, in
// fixed form, appended without building a string of its own. Values next to a half step are
// left to the general formatter, whose double decides them; every other value rounds the same
// from its exact quotient.
void AppendSteps(std::string& out, int32_t units, int32_t places, int32_t unitCode) {
    // Widened before negating, since the smallest 32-bit value has no positive counterpart in 32
    // bits.
    const int64_t magnitude = units < 0 ? -int64_t{units} : int64_t{units};
    const int64_t remainder = magnitude % kUnitsPerStep;
    // Remainders 126, 127 and 128 go to the general formatter.
    if (remainder >= kUnitsPerStep / 2 - 1 && remainder <= kUnitsPerStep / 2 + 1) {
        out += UnitsToCString(units, unitCode, false);
        return;
    }
    // 1000 units are 3 whole steps with remainder 238, which rounds up to 4 steps. With four
    // places the text is 0.0004, with one place 0.4.
    const int64_t steps = magnitude / kUnitsPerStep + (remainder > kUnitsPerStep / 2 ? 1 : 0);
    char text[32];
    // The digits are written from the end of the buffer backwards, lowest first, so nothing has to
    // be reversed.
    size_t at = sizeof text;
    int64_t rest = steps;
    for (int32_t i = 0; i < places; ++i) {
        text[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    text[--at] = '.';
    // Runs at least once, so a value below one still gets its zero before the point.
    do {
        text[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // The sign depends on the rounded value: -100 units round to 0 steps and give 0.0000 without a
    // minus.
    if (units < 0 && steps != 0) {
        text[--at] = '-';
    }
    out.append(text + at, sizeof text - at);
}

}  // namespace

void ODBMgr::AppendInches(std::string& out, int32_t units) {
    // One inch is 2540000 units, or 10000 steps, and comes out as 1.0000.
    AppendSteps(out, units, 4, kUnitInch);
}

void ODBMgr::AppendMils(std::string& out, int32_t units) {
    // One mil is 2540 units, or 10 steps, and comes out as 1.0.
    AppendSteps(out, units, 1, kUnitMil);
}

void ODBMgr::AppendNumber(std::string& out, int32_t value) {
    // The longest 32-bit value has 11 characters with its sign, so the conversion always fits.
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

std::string ODBMgr::InchesText(int32_t units) {
    std::string text;
    AppendInches(text, units);
    return text;
}

std::string ODBMgr::MilsText(int32_t units) {
    std::string text;
    AppendMils(text, units);
    return text;
}

std::string ODBMgr::JobPathOf(const std::string& folder) {
    std::string path = folder;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// --- a run ---

void ODBMgr::Output(const std::string& folder, const std::string& logFileName) {
    errorCount_ = 0;
    warningCount_ = 0;
    halted_ = false;
    SetOutputFolder(folder);
    // jobFolder_ keeps the separators as given for the messages, while jobPath_ has forward
    // slashes only and is what the folder and file names are built from.
    jobPath_ = JobPathOf(jobFolder_);
    logPath_ = jobPath_ + logFileName;
    userSymbols_.clear();
    symbolIndex_.clear();
    symbolNames_.clear();
    sizedSymbols_.clear();
    padSymbols_.clear();
    multiLayerPlan_ = MultiLayerPlan();
    features_.clear();
    // Leaves before anything is created, with no message of its own.
    if (jobPath_.empty() || !ConfirmReplaceJob()) {
        return;
    }
    if (!CreateJobTree()) {
        WarningBox(kButtonsOk, kMsgTreeFailed, nullptr, jobFolder_);
        return;
    }
    {
        // The block ends the changed page settings before the closing message and the log display;
        // the early return inside it does the same.
        RunPageSettings settings;
        if (!OpenLog(logFileName)) {
            WarningBox(kButtonsOk, kMsgLogNotOpened, nullptr, logPath_);
            return;
        }
        WriteJob();
        CloseLog();
    }
    InfoBox(kButtonsOk, kMsgDone, nullptr, errorCount_, warningCount_);
    if (viewLog) {
        // Comes after CloseLog, so the log shown already has its summary.
        logWriter_->ShowFile();
    }
}

bool ODBMgr::ConfirmReplaceJob() {
    std::vector<std::string> found;
    std::string listed;
    // Only these folders are offered for deletion; anything else at the job's top level is left
    // alone.
    for (const char* name : kJobFolders) {
        if (IsFolder(jobPath_ + name)) {
            found.push_back(jobPath_ + name);
            listed += std::string(name) + "\n";
        }
    }
    if (found.empty()) {
        return true;
    }
    // Any answer other than yes ends the run with the old job untouched.
    if (WarningBox(kButtonsYesNo, kMsgReplaceJob, nullptr, listed) != kAnswerOkYes) {
        return false;
    }
    std::string failed;
    if (!DeleteFolderTrees(found, &failed)) {
        ErrorBox(kButtonsOk, kMsgNotDeleted, nullptr, failed);
        return false;
    }
    return true;
}

bool ODBMgr::EnsureFolder(const std::string& path) {
    // Without its separator, so that the tests name the folder itself.
    std::string folder = path;
    // The size check keeps a bare root slash from becoming an empty path.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    if (IsFolder(folder)) {
        if (!IsUsableDirectory(folder.c_str(), true)) {
            PathBox(
                "Error - Unable to write to directory %s, directory may be set to read-only.",
                folder);
            return false;
        }
        return true;
    }
    // Creates one level only, so the parent folder must exist already.
    if (::mkdir(folder.c_str(), 0777) != 0) {
        PathBox("Error - Unable to create directory %s.", folder);
        return false;
    }
    return true;
}

bool ODBMgr::CreateJobTree() {
    // Parents are listed before their children because EnsureFolder makes a single level. The
    // first failure ends the work, and folders made until then remain.
    std::vector<std::string> folders = {jobPath_};
    for (const char* name : kJobFolders) {
        folders.push_back(jobPath_ + name);
    }
    for (const char* name : {"steps/pcbdata", "steps/pcbdata/netlists",
                             "steps/pcbdata/netlists/cadnet", "steps/pcbdata/layers"}) {
        folders.push_back(jobPath_ + name);
    }
    for (const auto& layer : layers_) {
        if (layer->selected) {
            // Only selected layers get a folder, matching the ones WriteLayers goes on to write.
            folders.push_back(jobPath_ + "steps/pcbdata/layers/" + OdbName(layer->GetName()));
        }
    }
    folders.push_back(jobPath_ + "steps/pcbdata/eda");
    for (const std::string& folder : folders) {
        if (!EnsureFolder(folder)) {
            return false;
        }
    }
    return true;
}

bool ODBMgr::OpenLog(const std::string& logFileName) {
    logWriter_ = std::make_unique<PagedReportWriter>();
    // Has to be on before Open so that the log gets its header; WriteJob turns it off again for
    // the job files.
    PagedReportWriter::showHeaderText = true;
    logWriter_->SetLineWidth(kLogLineWidth);
    logWriter_->usableLines = 0;
    const std::string header = LoadResString(kMsgLogHeader);
    // Without a file name the path would be the job folder itself, so that case fails before
    // opening.
    return !logFileName.empty() &&
           logWriter_->Open(logPath_.c_str(), PagedReportWriter::kModeCreate, header.c_str(), true);
}

void ODBMgr::CloseLog() {
    std::string summary;
    if (ReportFormat(summary, LoadResString(kMsgLogSummary).c_str(),
                     {errorCount_, warningCount_})) {
        // The summary goes through the log writer, so it must come before the close.
        LogMessage(summary + "\n");
    }
    logWriter_->Close(false);
}

void ODBMgr::LogMessage(const std::string& text) {
    // A message that cannot be written to the log is shown in a box, so it is not lost.
    if (!logWriter_->WriteText(text.c_str())) {
        OkBox(text);
    }
}

bool ODBMgr::OpenJobFile(const std::string& path) {
    // A new writer for each file keeps state from the previous one out of it.
    fileWriter_ = std::make_unique<PagedReportWriter>();
    fileWriter_->SetLineWidth(kJobLineWidth);
    fileWriter_->usableLines = 0;
    fileWriter_->SetIndentColumn(1);
    return fileWriter_->Open(path.c_str(), PagedReportWriter::kModeCreate, nullptr, true);
}

void ODBMgr::CloseJobFile() {
    fileWriter_->Close(false);
}

void ODBMgr::Put(const std::string& text) {
    fileWriter_->WriteText(text.c_str());
}

void ODBMgr::WriteJob() {
    // The job files start at their first line and run on without pages.
    PagedReportWriter::showHeaderText = false;
    WriteStandardFont();
    WriteMatrix();
    WriteStepHeader();
    WriteProfile();
    WriteNetlist();
    WriteLayers();
}

void ODBMgr::WriteLayers() {
    // Counted as one warning for the run, however many such objects there are.
    if (design_.HasViewObjects()) {
        LogMessage(LoadResString(kMsgDrawingOnlyObjects) + "\n");
        ++warningCount_;
    }
    for (const auto& layer : layers_) {
        // Checked before each layer, so a halt raised while writing one layer keeps the following
        // ones from starting.
        if (halted_) {
            break;
        }
        if (!layer->selected) {
            continue;
        }
        // Set before the feature writers are called, which take no layer argument.
        current_ = layer.get();
        if (layer->IsDrill()) {
            WriteDrillLayerFeatures();
        } else {
            WriteLayerFeatures();
        }
    }
    multiLayerPlan_ = MultiLayerPlan();
}
