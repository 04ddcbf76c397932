// The import driver of older schematic databases: the log beside the file, the port distance
// setting, the cross-reference file and its merge, one file or the sheet files of a design
// configuration, the connectivity rebuilt, the sheets sized, and the summary.
#define ZASSERT_SOURCE "Sch/SchMdIn"
#include "Sch/olddb/SchMdIn.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/library/SchImportSheets.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/nets/SheetNeighbours.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "cmn/files/FirstLine.h"
#include "cmn/interchange/WrafObj1.h"
#include "cmn/interchange/WrafdCfg.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/FailedResults.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kMdLogTitle = 2741;
constexpr uint32_t kMdProgressTitle = 2740;
constexpr uint32_t kMdValidatingText = 2733;
constexpr uint32_t kMdCrossReferenceRead = 5457;
constexpr uint32_t kMdCrossReferenceNotRead = 5440;
constexpr uint32_t kMdNoSheetEntry = 5463;
constexpr uint32_t kMdCompanyFile = 16135;
constexpr uint32_t kMdErrorCount = 16103;
constexpr uint32_t kMdWarningCount = 16105;
constexpr uint32_t kMdViewLog = 16101;
constexpr uint32_t kMdNotReadWhole = 16140;
constexpr uint32_t kMdSheetLeftOut = 16141;
constexpr uint32_t kMdLinePassedOver = 16145;
constexpr uint32_t kMdMilUnitName = 11454;
constexpr int32_t kMdMaxLogTitle = 150;
constexpr int32_t kMdMaxLogLine = 500;
constexpr int32_t kMdLogLineWidth = 400;
constexpr int32_t kMdMaxSetting = 150;
constexpr int32_t kMdMaxPortDistanceMil = 60000;  // 60 inches
constexpr int32_t kMdWorkspaceHalf = 152400000;   // 60 inches
constexpr int32_t kMdOneMil = 2540;
// The buffer that receives this many bytes is one longer, so the text read always ends in a zero.
constexpr int32_t kMdBannerRead = 49;
constexpr int32_t kMdMaxSheetName = 31;
constexpr char kMdSettingsSection[] = "WRAF";
constexpr char kMdPortDistanceKey[] = "MaxDistanceToPort";

// The unit depends on the table, millimetres or mils; SheetSizeFor converts before comparing.
struct MdSheetSize {
    int32_t width;
    int32_t height;
};
// Sizes must rise from first to last, since the first that fits is taken. Both tables need the
// same number of entries, because SheetSizeFor runs through either with the count of the other.
constexpr MdSheetSize kMdIsoSizesMm[] = {
    {297, 210}, {420, 297}, {594, 420}, {841, 594}, {1189, 841}};
constexpr MdSheetSize kMdAnsiSizesMil[] = {
    {11000, 8500}, {17000, 11000}, {22000, 17000}, {34000, 22000}, {44000, 34000}};

plat::Window* MdMainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

std::string MdLimitedText(uint32_t id, size_t limit) {
    std::string text = LoadResString(id);
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

bool MdIsSeparator(char c) {
    return c == '/' || c == '\\';
}

// The folder of the path with its separator; empty for a bare name.
std::string MdFolderOf(const std::string& path) {
    // Searches backwards for a separator or a drive colon: "a/b.sch" gives "a/", "C:x.sch" gives
    // "C:" and "x.sch" gives nothing.
    size_t cut = path.size();
    while (cut > 0 && !MdIsSeparator(path[cut - 1]) && !(cut == 2 && path[1] == ':')) {
        --cut;
    }
    return path.substr(0, cut);
}

std::string MdUpper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char matters: toupper is undefined for negative values, which
        // letters beyond ASCII can have.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Turns the setting in mils into drawing units. "25" gives 25 mils, "100000" is held at 60000, and
// "-3" or "abc" falls back to the default, as an empty value does.
int32_t SchMdIn::PortDistanceFromSetting(const char* value) {
    if (value == nullptr || value[0] == '\0') {
        return kDefaultPortDistance;
    }
    // As atol reads it, but a value the 32 bits cannot hold saturates instead of wrapping.
    errno = 0;
    long long mils = std::strtoll(value, nullptr, 10);
    if (mils > kMdMaxPortDistanceMil) {
        mils = kMdMaxPortDistanceMil;
    }
    // Anything below 1 mil becomes 0 units and so the default; zero cannot be set as a distance.
    const int32_t units = mils < 1 ? 0 : MilsToUnits(static_cast<double>(mils));
    return units < 1 ? kDefaultPortDistance : units;
}

void SchMdIn::ReadPortDistance() {
    if (TheIniFile == nullptr) {
        return;
    }
    // Selects the section for the GetString call below and must live until it returns. Without a
    // settings file the method returns earlier and portDistance keeps its value.
    IniSectionScope section(*TheIniFile, kMdSettingsSection);
    char value[kMdMaxSetting + 1] = {};
    TheIniFile->GetString(kMdPortDistanceKey, value, sizeof value, "");
    portDistance = PortDistanceFromSetting(value);
}

// Metric sizes are used when the database names a unit other than mil. A database without a unit
// gets the sizes in mils.
bool SchMdIn::UsesIsoSheetSizes() const {
    const Wraf_DBunit* unit = environment.dbUnit.get();
    return unit != nullptr && ResStrCompareNoCase(kMdMilUnitName, unit->text.c_str()) != 0;
}

AppPoint SchMdIn::SheetSizeFor(const AppRect& extent, bool iso) {
    // Taken in 64 bits, since the difference of two 32-bit coordinates can exceed 32 bits. The top
    // is the larger y.
    const int64_t width = int64_t{extent.right} - extent.left;
    const int64_t height = int64_t{extent.top} - extent.bottom;
    for (size_t i = 0; i < std::size(kMdAnsiSizesMil); ++i) {
        const MdSheetSize size = iso ? kMdIsoSizesMm[i] : kMdAnsiSizesMil[i];
        const int32_t w = iso ? MmToUnits(size.width) : MilsToUnits(size.width);
        const int32_t h = iso ? MmToUnits(size.height) : MilsToUnits(size.height);
        // Both sides must fit, and the sheet is not turned. A drawing of 12000 by 9000 mils is too
        // wide for 11000 by 8500 and gets 17000 by 11000.
        if (w >= width && h >= height) {
            return AppPoint(w, h);
        }
    }
    // Beyond the largest size the sheet is the extent plus one mil each way, capped at what 32
    // bits hold.
    const int64_t w = std::min<int64_t>(width + kMdOneMil, INT32_MAX);
    const int64_t h = std::min<int64_t>(height + kMdOneMil, INT32_MAX);
    return AppPoint(static_cast<int32_t>(w), static_cast<int32_t>(h));
}

// Runs a whole import: opens the log, lets ImportSteps do the reading, then clears up, closes the
// log and tells the user. From the opened log on, each outcome passes through the same closing
// steps, so early exits belong in ImportSteps.
int32_t SchMdIn::Import(const char* path) {
    SheetMgr* sheets = design.GetSheetMgr();
    if (path == nullptr || sheets == nullptr || design.GetSchNetMgr() == nullptr) {
        ZASSERT_FAILED();
        return SchMdResult::kFailed;
    }
    char logPath[GenFile::kMaxPath] = {};
    StrCopyBounded(logPath, path, sizeof logPath);
    // The log takes the name of the imported file with another extension: "top.cfg" logs to
    // "top.ERR" in the same folder.
    GenFile::ChangeExtension(logPath, sizeof logPath, ".ERR");
    // Must be saved before ImportSteps enlarges the workspace, because ClearDesignAfterFailure
    // puts this value back.
    savedWorkspace_ = sheets->GetWorkspace();
    configFolder_ = MdFolderOf(path);
    // The texts of one import share their special-character codes, loaded once.
    const WrafTextCodesScope textCodes;

    // The log's title heads every page; other reports keep the setting they had.
    PagedReportWriter::SharedSettingsScope reportSettings;
    // The flag is shared by all paged reports, so it is set only after the scope above exists to
    // restore it.
    PagedReportWriter::showHeaderText = true;
    log.SetPageHeader(true);
    log.SetLineWidth(kMdLogLineWidth);
    const std::string title = MdLimitedText(kMdLogTitle, kMdMaxLogTitle);
    if (!log.Open(logPath, PagedReportWriter::kModeCreate, title.c_str(), true)) {
        log.ReportFileError(MdMainWindow());
        return SchMdResult::kFailed;
    }
    ReadPortDistance();
    int32_t result = ImportSteps(path);
    // The filing's copy of the sheets' connection objects is of no use once they are all filed.
    SheetNeighbours::ForFiling().Forget();
    // A cancelled or refused import is cleared just like a failed one, so no half-read design
    // stays behind.
    if (result != SchMdResult::kImported) {
        ClearDesignAfterFailure();
    }
    // The log is closed before the user is offered a look at it. A failure to close is reported
    // but does not change the result.
    if (!log.Close(false)) {
        log.ReportFileError(MdMainWindow());
    }
    // The design opens without what was left out, and says so: it was not read whole.
    if (result == SchMdResult::kImported && !leftOut_.empty()) {
        std::string list;
        for (const std::string& each : leftOut_) {
            list += (list.empty() ? "" : "\n") + each;
        }
        WarningBox(kButtonsOk, kMdNotReadWhole, MdMainWindow(), path, list);
        // The result stays kImported although something was left out; this count is what records
        // the shortfall.
        plat::CountFailedResult();
    }
    // The log is not offered after a cancel or a refusal. After a plain failure it is, provided
    // errors or warnings were counted.
    if (result != SchMdResult::kCancelled && result != SchMdResult::kRefused &&
        (errorCount > 0 || warningCount > 0) &&
        OfferFileBox(kSeverityWarning, kButtonsOkCancel, kMdViewLog, MdMainWindow(),
                     log.GetPathString(), errorCount, warningCount) == kAnswerOkYes) {
        log.ShowFile();
    }
    return result;
}

// Steps 6 to 16: the result, with the design left for the failure path to clear.
int32_t SchMdIn::ImportSteps(const char* path) {
    char extension[GenFile::kMaxComponent] = {};
    GenFile::GetExtension(path, extension, sizeof extension);
    WrafdCfg configuration;
    // Both the extension, in any case, and the content must say configuration. A .CFG file that
    // does not open as one is imported as a single database file.
    const bool configMode =
        MdUpper(extension) == ".CFG" && configuration.Open(WrafdCfg::LocalPath(path).c_str());

    std::string xrefName;
    if (!configMode) {
        char proposed[GenFile::kMaxPath] = {};
        StrCopyBounded(proposed, path, sizeof proposed);
        GenFile::ChangeExtension(proposed, sizeof proposed, ".FIL");
        xrefName = proposed;
        // The proposed name is the file's own with ".FIL"; the choice comes back in the same
        // string. Declining cancels the import before anything has been read.
        if (!ChooseXrefFile(xrefName)) {
            return SchMdResult::kCancelled;
        }
    } else {
        char entry[GenFile::kMaxPath] = {};
        if (configuration.GetXrefFile(entry, sizeof entry)) {
            xrefName = entry;
            // A bare name is looked for beside the configuration: "parts.fil" in "/d/top.cfg"
            // becomes "/d/parts.fil". A name with a folder is taken as written.
            if (MdFolderOf(xrefName).empty()) {
                xrefName = configFolder_ + xrefName;
                if (xrefName.size() > static_cast<size_t>(GenFile::kMaxPath - 1)) {
                    xrefName.resize(GenFile::kMaxPath - 1);
                }
            }
        }
    }
    ReadCrossReference(xrefName);

    SheetMgr* sheets = design.GetSheetMgr();
    // The workspace is opened to its full 120 inches each way while reading, since the extent is
    // not known yet. SizeSheets sets the final size.
    sheets->SetWorkspace(AppRect(AppRect::kCorners, -kMdWorkspaceHalf, -kMdWorkspaceHalf,
                                 kMdWorkspaceHalf, kMdWorkspaceHalf));
    // The merge table is built only from a cross-reference that was read and has entries, and
    // before the import that follows. False here means the user cancelled.
    if (xrefLoaded && xref.Count() > 0 && !BuildMergeTable()) {
        return SchMdResult::kCancelled;
    }

    int32_t result = configMode ? ImportSheetFiles(configuration, path)
                                : ImportFile(WrafdCfg::LocalPath(path).c_str());
    // Both totals go into the log before the result is looked at, so the log of a failed import
    // has them too.
    ReportPrintfRes(&log, kMdErrorCount, {errorCount});
    log.WriteText("\n");
    ReportPrintfRes(&log, kMdWarningCount, {warningCount});
    log.WriteText("\n");
    if (result != SchMdResult::kImported) {
        return result;
    }
    // Validation and sizing need all objects in place, so only a fully imported design reaches
    // them.
    if (!RebuildConnectivity()) {
        return SchMdResult::kCancelled;
    }
    SizeSheets();
    return SchMdResult::kImported;
}

// Steps 8 and 9: the file read when named, and its line in the log either way.
void SchMdIn::ReadCrossReference(const std::string& name) {
    // A cross-reference that is not named or cannot be read does not stop the import; the log says
    // so and xrefLoaded keeps its value.
    if (!name.empty() && xref.ReadFile(WrafdCfg::LocalPath(name).c_str(), &log)) {
        xrefLoaded = true;
    }
    std::string line;
    if (ReportFormat(line,
                     LoadResString(xrefLoaded ? kMdCrossReferenceRead : kMdCrossReferenceNotRead)
                         .c_str(),
                     {name})) {
        if (line.size() > static_cast<size_t>(kMdMaxLogLine)) {
            line.resize(kMdMaxLogLine);
        }
        if (!log.WriteText((line + "\n\n").c_str())) {
            log.ReportFileError(MdMainWindow());
        }
    }
    // Added whether or not the file was read, so problems met while reading it count in the
    // summary.
    errorCount += xref.errorCount;
    warningCount += xref.warningCount;
}

// Step 12 in configuration mode: one sheet per entry, named after its file.
int32_t SchMdIn::ImportSheetFiles(WrafdCfg& configuration, const char* path) {
    char entry[GenFile::kMaxPath] = {};
    if (!configuration.FirstSheetFile(entry, sizeof entry)) {
        ErrorBox(kButtonsOk, kMdNoSheetEntry, MdMainWindow(), path);
        return SchMdResult::kFailed;
    }
    char configName[GenFile::kMaxComponent] = {};
    GenFile::GetFileName(path, configName, sizeof configName);
    // Line numbers count from 1, hence the - 1 when fetching the text. Each passed-over line is
    // reported before the first sheet is read.
    for (const size_t number : configuration.PassedOverLines()) {
        LeaveOut(kMdLinePassedOver, {static_cast<int32_t>(number), configName,
                                     configuration.Lines()[number - 1]});
    }
    int32_t result = SchMdResult::kImported;
    for (int32_t i = 1; result == SchMdResult::kImported; ++i) {
        // The file and the base name are worked out from entry first, because NextSheetFile
        // overwrites that buffer at the end of the round.
        const std::string file = SheetFilePath(entry);
        char name[GenFile::kMaxComponent] = {};
        GenFile::GetBaseName(entry, name, sizeof name);
        // The first file goes into the sheet that is already current; each further one gets a new
        // sheet.
        if (i > 1 && !AddImportSheet(file)) {
            result = SchMdResult::kFailed;
            break;
        }
        if (Sheet* sheet = design.GetSheetMgr()->GetCurrentSheet()) {
            std::string shown = name;
            shown.resize(std::min<size_t>(shown.size(), kMdMaxSheetName));
            sheet->SetSheetName(shown.c_str());
        }
        result = ImportSheetFile(file, i, name);
        // Any result but kImported ends the loop and is passed on. A file that is merely absent
        // returns kImported, so the remaining sheets are still read.
        if (result != SchMdResult::kImported || !configuration.NextSheetFile(entry, sizeof entry)) {
            break;
        }
    }
    return result;
}

// The entry's folder (else the configuration's), its name upper-cased with ".SCH", found in
// that folder without regard to case.
std::string SchMdIn::SheetFilePath(const char* entry) const {
    // An entry "lib/main.sch" becomes "lib/MAIN.SCH", and a bare "main" becomes MAIN.SCH in the
    // configuration's folder. The entry's own extension is dropped.
    char name[GenFile::kMaxComponent] = {};
    GenFile::GetBaseName(entry, name, sizeof name);
    std::string folder = MdFolderOf(entry);
    if (folder.empty()) {
        folder = configFolder_;
    }
    return WrafdCfg::LocalPath(folder + MdUpper(name) + ".SCH");
}

// A sheet file that is not there is passed over, and said to be; one of the former company's
// program is refused.
int32_t SchMdIn::ImportSheetFile(const std::string& file, int32_t number,
                                 const std::string& name) {
    std::FILE* opened = OpenRegularFile(file.c_str());
    if (opened == nullptr) {
        // errno is read straight after the failed open, before another call can change it.
        const std::string why = errno == EINVAL ? "it is no file" : std::strerror(errno);
        LeaveOut(kMdSheetLeftOut, {number, name, file, why});
        return SchMdResult::kImported;
    }
    char head[kMdBannerRead + 1] = {};
    const size_t got = std::fread(head, 1, kMdBannerRead, opened);
    std::fclose(opened);
    const size_t banner = std::strlen(firstline::kCompanyLine);
    // The length is tested first, so a file shorter than the banner goes on to ImportFile. The
    // comparison ignores case.
    if (got >= banner && strncasecmp(head, firstline::kCompanyLine, banner) == 0) {
        ErrorBox(kButtonsOk, kMdCompanyFile, MdMainWindow(), file);
        return SchMdResult::kRefused;
    }
    return ImportFile(file.c_str());
}

void SchMdIn::LeaveOut(uint32_t id, std::initializer_list<ReportArg> args) {
    // The text goes out as a message at once and is kept in leftOut_ as well, from which Import
    // builds the closing warning.
    Message(id, args);
    std::string text;
    if (ReportFormat(text, LoadResString(id).c_str(), args)) {
        leftOut_.push_back(std::move(text));
    }
}

// Step 14: common pins joined, then every net and bus net validated under the percent
// dialog; false on a cancel.
bool SchMdIn::RebuildConnectivity() {
    SchNetMgr* nets = design.GetSchNetMgr();
    // The ids are collected before any validation, as merging can remove nets during the loop. Ids
    // and not pointers are kept, and each is looked up again when its turn comes.
    std::vector<int32_t> netIds;
    for (int32_t id = 1; id < nets->GetCount(); ++id) {
        if (nets->GetSchNet(id) != nullptr) {
            netIds.push_back(id);
        }
    }
    std::vector<int32_t> busIds;
    for (BusNet* bus = nets->FirstBusNet(); bus != nullptr; bus = nets->NextBusNet()) {
        if (bus->GetIndex() >= 1) {
            busIds.push_back(bus->GetIndex());
        }
    }
    PercentCancelDlg* progress = ProgressDialog(kMdProgressTitle);
    if (progress != nullptr) {
        // The total counts the whole bus net table, while the loop steps once for each bus net
        // found, so the bar can stop short; the last SetPosition takes it to the end.
        progress->SetTotal(static_cast<int32_t>(netIds.size()) + nets->BusNetTableSize());
        progress->SetPosition(0);
        progress->SetStatusTextId(kMdValidatingText);
    }
    int32_t position = 0;
    auto advance = [&]() {
        // Without a progress dialog there is nothing to cancel, so the work runs through.
        if (progress == nullptr) {
            return true;
        }
        progress->SetPosition(++position);
        return progress->IsCancelled() && !progress->Cancelled();
    };
    // Every object converted is filed by now.
    const SchNet::FiledMembersScope filed;
    // Comes before the validation, so the nets are validated with their common pins already
    // joined.
    nets->JoinCommonPinInstancesAll();
    {
        NetPassScope scope;
        for (const int32_t id : netIds) {
            // A net an earlier validation merged away is passed over.
            if (SchNet* net = nets->GetSchNet(id); net != nullptr && !net->Validate(0)) {
                ZASSERT_FAILED();
            }
            if (!advance()) {
                return false;
            }
        }
        for (const int32_t id : busIds) {
            // Looked up again by id, and passed over if the bus net is gone by now.
            if (BusNet* bus = nets->GetBusNetById(id)) {
                bus->Validate();
            }
            if (!advance()) {
                return false;
            }
        }
    }
    log.WriteText("\n");
    int32_t pieces = 0;
    // Runs after all nets and bus nets are validated and writes what it finds to the log; on a
    // cancel it is not reached.
    design.CheckNetContinuity(progress, pieces, &log);
    if (progress != nullptr) {
        progress->SetPosition(progress->GetTotal());
    }
    return true;
}

// Step 16: every sheet gets the smallest standard size that holds the whole design.
void SchMdIn::SizeSheets() {
    SheetMgr* sheets = design.GetSheetMgr();
    AppRect extent;
    bool first = true;
    for (Layer* layer : sheets->GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        // A layer without an index asserts and counts with this rectangle instead, so the sizing
        // still gets a result.
        AppRect own(AppRect::kCorners, 0, 0, kMdWorkspaceHalf, kMdWorkspaceHalf);
        if (index == nullptr) {
            ZASSERT_FAILED();
        } else {
            // The extent is computed afresh before it is read, since the size of the sheets rests
            // on it.
            index->RecomputeExtent();
            own = index->GetExtent();
        }
        // The first extent is copied and not united, so the default rectangle cannot enlarge the
        // result.
        if (first) {
            extent = own;
            first = false;
        } else {
            extent.Union(own);
        }
    }
    const AppPoint size = SheetSizeFor(extent, UsesIsoSheetSizes());
    // The sheet starts at the origin; from the extent only the width and height are used.
    if (!sheets->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, size.x, size.y))) {
        ZASSERT_FAILED();
    }
}

// Step 17's failure path: nets and sheets emptied, the workspace as it was.
void SchMdIn::ClearDesignAfterFailure() {
    // Pending objects are dropped before the nets and sheets are emptied. savedWorkspace_ must
    // have been set by Import, which does so before any step can fail.
    pendingObjects.clear();
    if (SchNetMgr* nets = design.GetSchNetMgr()) {
        nets->Clear(false);
    }
    if (SheetMgr* sheets = design.GetSheetMgr()) {
        sheets->ClearAll();
        sheets->SetWorkspace(savedWorkspace_);
    }
}

std::unique_ptr<MdSource> SchMdIn::MakeDatabaseSource() {
    return std::make_unique<MdIn>();
}

int32_t ImportOldSchematicDesign(SchDesign& design, const char* path) {
    // The copy keeps the path valid throughout, even if the caller's text belongs to the design
    // being changed. Null is passed on as null, so that Import rejects it.
    const std::string copy = path != nullptr ? path : "";
    auto importer = std::make_unique<SchMdIn>(design, SchMdIn::MakeDatabaseSource());
    return importer->Import(path != nullptr ? copy.c_str() : nullptr);
}

bool IsDesignConfigurationFile(const char* path) {
    WrafdCfg configuration;
    // Tells by opening the file and ignores the extension, whereas ImportSteps also wants ".CFG".
    return path != nullptr && configuration.Open(path);
}

// The design is held by reference and must outlive the importer; the source is taken over and
// freed with it.
SchMdIn::SchMdIn(SchDesign& design, std::unique_ptr<MdSource> source)
    : WrafReader(kWrafSchematicMode, kUnitFactor),
      design(design),
      source(std::move(source)),
      mergeTable(kMergeBuckets) {}

SchMdIn::~SchMdIn() {
    // The readers must not look at a map that goes with the importer.
    if (WrafState().layerMap == &layerMap) {
        // Cleared only while it points at this importer's own map; a map set by someone else
        // stays.
        WrafState().layerMap = nullptr;
    }
}
