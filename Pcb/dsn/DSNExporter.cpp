// The router design file export: its checks, its two files and their log, the number and
// name conventions, and the parser and resolution sections.
#include "Pcb/dsn/DSNExporter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/FileBeside.h"
#include "cmn/util/MorvelLibFiles.h"
#include "platform/system/MemoryInfo.h"

namespace {

// Runs an export in two phases. Open checks both paths, builds the board outline and fills the
// image registry; ExportDsnFile then writes the design text and its log to temporary files and
// commits them once both have closed without error. The two writers belong to the exporter, while
// out_ and log_ only point at them, so they are attached after opening and detached at the end.
// WriteAll sets the section order, and the static formatting helpers give the sections one
// spelling for numbers and names.
constexpr int32_t kLineWidth = 400;

// Trailing separators are dropped so the folder checks get a plain folder path: "/boards/" becomes
// "/boards". The size test keeps a lone "/", which would otherwise turn into an empty path and
// count as no folder.
std::string FolderOf(const std::string& path) {
    std::string folder = AFilenameString(path).DriveAndDirectory();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

// Returns null when the file can't be created. The writer is destroyed with the failed attempt, so
// a caller needs to test only the pointer.
std::unique_ptr<PagedReportWriter> OpenWriter(const std::string& path, bool pageHeader) {
    auto writer = std::make_unique<PagedReportWriter>();
    writer->SetLineWidth(kLineWidth);
    writer->wrap = true;
    writer->SetIndentColumn(1);
    writer->SetPageHeader(pageHeader);
    if (!writer->Open(path.c_str(), PagedReportWriter::kModeCreate, nullptr, true)) {
        return nullptr;
    }
    return writer;
}

std::string Bytes(uint64_t count) {
    return std::to_string(count);
}

}  // namespace

// The design is kept by reference and must outlive the exporter. The layer manager may be null, so
// the sections test layers_ before using it.
DSNExporter::DSNExporter(PcbDesign& design)
    : design_(design),
      layers_(design.GetPcbLayerMgr()),
      rules_(design.GetPcbLayerMgr(), &design.GetPadStyles(), &design.GetViaStyles(),
             design.GetAttrMgr()) {}

// Defined here because the header only forward-declares PagedReportWriter, and destroying the
// writer members needs the complete type.
DSNExporter::~DSNExporter() = default;

std::string DSNExporter::LogPathFor(const std::string& designPath) {
    return AFilenameString(designPath).PathWithoutExtension() + "_DSN.LOG";
}

// Can be called again on the same exporter: writers and attachments of an earlier run go first.
// The paths are stored before the first check because ReportError reads them after a failure.
int32_t DSNExporter::Open(int32_t target, const std::string& designPath,
                          const std::string& logPath) {
    designWriter_.reset();
    logWriter_.reset();
    out_.Attach(nullptr);
    log_.Attach(nullptr);
    target_ = target;
    designPath_ = designPath;
    logPath_ = logPath;
    if (designPath.empty()) {
        return kNoDesignFolder;
    }
    if (logPath.empty()) {
        return kNoLogFolder;
    }
    const std::string designFolder = FolderOf(designPath);
    const std::string logFolder = FolderOf(logPath);
    // Both folders must exist before either is tested for use, so a missing log folder is reported
    // ahead of an unusable design folder.
    if (designFolder.empty() || !DirectoryExists(designFolder.c_str(), true)) {
        return kNoDesignFolder;
    }
    if (logFolder.empty() || !DirectoryExists(logFolder.c_str(), true)) {
        return kNoLogFolder;
    }
    if (!IsUsableDirectory(designFolder.c_str(), true)) {
        return kDesignFolderUnusable;
    }
    if (!IsUsableDirectory(logFolder.c_str(), true)) {
        return kLogFolderUnusable;
    }
    // Files already there stay until the new ones are complete; one that may not be
    // replaced stops the export here.
    if (FileExists(designPath.c_str(), true) && !IsWritableFile(designPath.c_str(), true)) {
        return kDesignFileReadOnly;
    }
    if (FileExists(logPath.c_str(), true) && !IsWritableFile(logPath.c_str(), true)) {
        return kLogFileReadOnly;
    }
    // The outline comes after the file checks and before the registry, so a board without one
    // stops here and no images are built for it.
    if (!BuildBoardOutline()) {
        return kNoBoardOutline;
    }
    images_.Clear();
    images_.Build(design_);
    return kExported;
}

int32_t DSNExporter::ExportDsnFile(int32_t target, const std::string& designPath,
                                   const std::string& logPath) {
    const int32_t status = Open(target, designPath, logPath);
    if (status != kExported) {
        return status;
    }
    // Stays alive until the function returns, so it spans the opening, writing and closing of both
    // writers.
    PagedReportWriter::PlainPagesScope settings;
    FileBeside designFile(designPath_);
    FileBeside logFile(logPath_);
    // The text goes to the temporary path, and designPath_ itself is left alone until Commit.
    // OpenWriter runs only if Create succeeded.
    if (!designFile.Create() || !(designWriter_ = OpenWriter(designFile.TempPath(), false))) {
        return kDesignFileNotWritten;
    }
    if (!logFile.Create() || !(logWriter_ = OpenWriter(logFile.TempPath(), true))) {
        designWriter_.reset();
        return kLogFileNotWritten;
    }
    out_.Attach(designWriter_.get());
    log_.Attach(logWriter_.get());
    const std::string router = target_ != 0 ? "Travex" : "Specctra";
    Log("# Exporting " + router + " DSN file: " + designPath_);
    const uint64_t freeBefore = plat::AvailableMemoryBytes();
    Log("# " + Bytes(freeBefore) + " bytes currently free.");
    WriteAll();
    // A writer that met an error closed itself: that file is not complete.
    const bool designWritten = designWriter_->IsOpen() && designWriter_->Close(false);
    const uint64_t freeAfter = plat::AvailableMemoryBytes();
    // Memory given back during the export counts as none used.
    Log("# " + Bytes(freeBefore > freeAfter ? freeBefore - freeAfter : 0) + " bytes used.");
    Log("# Zentor to " + router + " export is complete.");
    Log("# " + router + " DSN file is: " + designPath_);
    const bool logWritten = logWriter_->IsOpen() && logWriter_->Close(false);
    out_.Attach(nullptr);
    log_.Attach(nullptr);
    // Both results are tested before either commit, so a log that failed to close also keeps the
    // new design file from replacing the old one.
    if (!designWritten) {
        return kDesignFileNotWritten;
    }
    if (!logWritten) {
        return kLogFileNotWritten;
    }
    // The design file is put in place first, so kLogFileNotWritten from the last line can come
    // with a new design file already on disk.
    if (!designFile.Commit()) {
        return kDesignFileNotWritten;
    }
    return logFile.Commit() ? kExported : kLogFileNotWritten;
}

// Shows the paths the last Open stored, so it has to be called on the exporter that returned the
// status. kExported falls to the default and shows nothing.
void DSNExporter::ReportError(int32_t status, plat::Window* parent) const {
    switch (status) {
        case kNoDesignFolder:
            ErrorBox(kButtonsOk, kMsgNoFolder, parent, "DSN");
            break;
        case kNoLogFolder:
            ErrorBox(kButtonsOk, kMsgNoFolder, parent, "LOG");
            break;
        case kDesignFolderUnusable:
            ErrorBox(kButtonsOk, kMsgFolderUnusable, parent, designPath_);
            break;
        case kLogFolderUnusable:
            ErrorBox(kButtonsOk, kMsgFolderUnusable, parent, logPath_);
            break;
        case kDesignFileReadOnly:
            ErrorBox(kButtonsOk, kMsgFileReadOnly, parent, "DSN", designPath_);
            break;
        case kLogFileReadOnly:
            ErrorBox(kButtonsOk, kMsgFileReadOnly, parent, "LOG", logPath_);
            break;
        case kDesignFileNotWritten:
            ErrorBox(kButtonsOk, kMsgFileNotWritten, parent, designPath_);
            break;
        case kLogFileNotWritten:
            ErrorBox(kButtonsOk, kMsgFileNotWritten, parent, logPath_);
            break;
        case kNoBoardOutline:
            ErrorBox(kButtonsOk, kMsgNoBoardOutline, parent);
            break;
        default:
            break;
    }
}

// The per-run lists are cleared first, since net indexes and style pointers of an earlier run may
// not fit the board now. Flipped styles are collected before the sections, and the library section
// adds those its images use.
void DSNExporter::WriteAll() {
    flipped_.clear();
    netNames_.clear();
    netNamed_.clear();
    netProtection_.clear();
    CollectTestPointBounds();
    CollectFlippedStyles();
    // The path quoted as names are: a blank or parenthesis in it would break the file.
    out_.Line("(PCB " + QuoteName(designPath_));
    WriteParser();
    WriteResolution();
    WriteStructure();
    WritePlacement();
    WriteLibrary();
    WriteNetwork();
    WriteWiring();
    out_.Line(")");
}

void DSNExporter::Log(const std::string& line) {
    log_.Line(line);
}

// The sign is split off and put back at the end. 0.3048 prints as "0.30480" and loses one zero; 1
// prints as "1.00000" and stops at "1.0", because the loop keeps one digit after the point.
// Infinity and NaN become "0.0".
std::string DSNExporter::FormatMm(double mm) {
    if (!std::isfinite(mm)) {
        mm = 0.0;
    }
    // Exactly five decimals, rounded there; at least one digit on each side of the point. The
    // largest double takes 309 digits before the point.
    char buffer[320];
    std::snprintf(buffer, sizeof buffer, "%.5f", std::fabs(mm));
    std::string digits = buffer;
    const size_t point = digits.find('.');
    while (digits.size() > point + 2 && digits.back() == '0') {
        digits.pop_back();
    }
    return (mm < 0.0 ? "-" : "") + digits;
}

std::string DSNExporter::FormatShort(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5g", std::isfinite(value) ? value : 0.0);
    return text;
}

// Replacing blanks and apostrophes keeps the name a single token and leaves the apostrophe free as
// the quote mark. "A B" only gets 0x1F for its blank, while "A (B)" gets that and enclosing
// apostrophes too.
std::string DSNExporter::QuoteName(const std::string& name) {
    std::string quoted = name;
    bool parenthesis = false;
    for (char& c : quoted) {
        if (c == ' ') {
            c = '\x1F';
        } else if (c == '\'') {
            c = '\x1E';
        } else if (c == '(' || c == ')') {
            parenthesis = true;
        }
    }
    return parenthesis ? "'" + quoted + "'" : quoted;
}

// A blank alone doesn't trigger quoting: "Top Side" passes unchanged, while "Top (1)" goes through
// QuoteName and has its blank replaced as well.
std::string DSNExporter::GuardText(const std::string& text) {
    return text.find_first_of("()'") == std::string::npos ? text : QuoteName(text);
}

// The buffer holds 20 characters and the terminator, and starts out as an empty string.
std::string DSNExporter::PinDesString(const PadVia& pad) {
    char buffer[21] = "";
    pad.GetPinDes(buffer, sizeof buffer);
    return buffer;
}

void DSNExporter::WriteParser() {
    Log("# Writing DSN file Parser section.");
    out_.Begin("(parser");
    out_.Line("(host_cad Vantrell)");
    out_.Line("(host_version 18.00)");
    // Declares the apostrophe that QuoteName puts around names with parentheses, so the two must
    // agree.
    out_.Line("(string_quote ')");
    out_.Line("(routes_include testpoint)");
    if (layers_ != nullptr) {
        for (const Layer* base : layers_->GetLayers()) {
            const auto* layer = static_cast<const PcbLayer*>(base);
            if (layer->GetType() == PcbLayer::kSignal) {
                out_.Line("(constant " + QuoteName(layer->GetNameString()) + " " +
                          std::to_string(static_cast<int16_t>(layer->GetNumber())) + ")");
            }
        }
    }
    // The test point layers: the non-signal layers the design names, else 10 and 11.
    const struct {
        const char* name;
        int32_t id;
        int32_t fallback;
    } testPointLayers[] = {{"TestPointLayerNumFront", 14647, 10},
                           {"TestPointLayerNumBack", 14648, 11}};
    for (const auto& entry : testPointLayers) {
        std::string name;
        const PcbLayer* layer = nullptr;
        // The layer is dereferenced only when the attribute was read, as the fallback number
        // covers the other case.
        const int32_t number =
            rules_.ReadLayerAttr(design_.GetAttrMgr(), entry.id, kDSNNonSignalLayers, name, &layer)
                ? layer->GetNumber()
                : entry.fallback;
        out_.Line("(constant " + std::string(entry.name) + " " +
                  std::to_string(static_cast<int16_t>(number)) + ")");
    }
    out_.End();
}

void DSNExporter::WriteResolution() {
    Log("# Writing DSN file Resolution section.");
    // A hundred thousand steps per millimetre match the five decimals of FormatMm: 0.3048 mm is
    // 30480 steps.
    out_.Nested("(resolution MM 100000)");
}
