// The frame of a custom report: the runs of the dialog's list, one report's file and page
// settings, its heading lines and the tree output's start and end.
#include "cmn/reports/CustomReports.h"

#include <cstdio>
#include <cstring>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/PropertyArena.h"
#include "cmn/database/Design.h"
#include "cmn/reports/ReportText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "platform/system/ConfigPaths.h"

namespace {

// Runs the checked reports of the dialog's list and puts the frame around their bodies.
// GenerateSelected groups the entries by file name, and GenerateReport checks the variant, has
// BeginReport prepare the writer or the tree, writes the body and then closes the file or writes
// the tree. The format steers the steps: 0 is delimited, 1 is set in fixed columns and 3 goes to a
// tree instead of the writer. Some page settings are static members of PagedReportWriter, so they
// outlast a report and BeginReport sets them anew for formats 0 and 1.
constexpr int32_t kTextSize = 260;
constexpr int32_t kDelimitedWidth = 400;
constexpr int32_t kFormattedOpenWidth = 72;
constexpr uint32_t kUnknownVariantId = 25149;
constexpr uint32_t kDesignInfoHeadingId = 2385;
// Paired by index with kDesignFieldLabelIds: entry i there labels the value of entry i here, so
// the two lists must keep the same order and length.
constexpr uint32_t kDesignFieldIds[5] = {8008, 8005, 8001, 8003, 8006};
constexpr uint32_t kDesignFieldLabelIds[5] = {2386, 2387, 2388, 2389, 2390};
constexpr uint32_t kOriginLineId = 2391;
constexpr uint32_t kUnitsLabelId = 13518;
constexpr uint32_t kOriginPropertyId = 7458;

std::string Text(uint32_t id, int32_t size = kTextSize) {
    return LoadReportText(id, size);
}

}  // namespace

std::vector<const ReportField*> CustomReportsDlg::sortKeys;

CustomReportsDlg::CustomReportsDlg(Design* design) : design_(design) {}

CustomReportsDlg::~CustomReportsDlg() {
    writer.Abort();
    // The list is static and outlives the dialog, but holds plain pointers to report fields, so it
    // is emptied here.
    sortKeys.clear();
}

// The dialog's own design comes before the current one. The result can be null, and callers test
// for that.
Design* CustomReportsDlg::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

std::string CustomReportsDlg::GetDesignPath() const {
    const Design* design = GetDesign();
    return design != nullptr ? design->GetPathString() : std::string();
}

std::string CustomReportsDlg::DefaultReportPath() const {
    std::string base = GetDesignPath();
    // A design without a file names its reports after string 2006, among the user's own files.
    std::string folder;
    if (base.empty()) {
        base = Text(2006);
        folder = plat::SuiteDataFolder();
    }
    const AFilenameString name(base);
    if (folder.empty()) {
        folder = name.DriveAndDirectory();
    }
    // An empty folder gets no slash, which would turn the bare name into a path at the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder + std::string(name.Title());
}

ReportDefinition* CustomReportsDlg::FindDefinitionByName(const AString& name) const {
    for (const auto& definition : definitions) {
        if (definition->name.Compare(name)) {
            return definition.get();
        }
    }
    return nullptr;
}

char CustomReportsDlg::CommentCharacter() const {
    const Design* design = GetDesign();
    if (design != nullptr && design->reportMgr != nullptr &&
        !design->reportMgr->commentMarker.empty()) {
        return design->reportMgr->commentMarker[0];
    }
    return '#';
}

// Checked reports with the same file name go into one file: the first creates it, the later ones
// are appended. If A and C name one file and B another, the order is A, C, B, and the done flag
// keeps C from running a second time.
bool CustomReportsDlg::GenerateSelected() {
    const size_t count = listEntries.size();
    std::vector<bool> done(count, false);
    for (size_t i = 0; i < count; ++i) {
        if (!listEntries[i].checked || done[i]) {
            continue;
        }
        done[i] = true;
        ReportDefinition* first = FindDefinitionByName(listEntries[i].name);
        if (first == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        GenerateReport(*first, false);
        for (size_t j = i + 1; j < count; ++j) {
            if (!listEntries[j].checked || done[j]) {
                continue;
            }
            // An entry without a definition is not marked done here, so the outer loop reaches it
            // later and asserts there.
            ReportDefinition* next = FindDefinitionByName(listEntries[j].name);
            if (next != nullptr && next->fileName.Compare(first->fileName)) {
                GenerateReport(*next, true);
                done[j] = true;
            }
        }
        // Waits until the whole group is written, so a shared file is shown once. The tree format
        // has no writer file to show.
        if (destination == 0 && format != 3) {
            writer.ShowFile();
        }
    }
    return true;
}

// An unknown variant, or a design without a variants manager, gives a message and clears the name
// in the definition itself. The report then runs without a variant.
void CustomReportsDlg::CheckReportVariant(ReportDefinition& definition) {
    if (definition.variantName.empty()) {
        return;
    }
    const Design* design = GetDesign();
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    if (variants != nullptr && variants->HasVariant(definition.variantName)) {
        return;
    }
    const std::string name = definition.variantName;
    InfoBox(kButtonsOk, kUnknownVariantId, nullptr, name);
    definition.variantName.clear();
}

bool CustomReportsDlg::GenerateReport(ReportDefinition& definition, bool append) {
    // Must come before BeginReport, which puts the variant's name into the page header.
    CheckReportVariant(definition);
    if (BeginReport(definition, append)) {
        // The rows of a report, their cells and values are made in one arena and go with it: a
        // large report's rows then lie packed in the order they were made, not scattered over
        // the holes of a large design's heap.
        const PropertyArena rowArena;
        WriteReportBody(definition);
    }
    // The writer is closed whether or not BeginReport let the body run, so true does not mean that
    // a body was written.
    if (format != 3) {
        writer.Close(true);
        return true;
    }
    if (definition.bottomTitleOn != 0 && !AddTreeBottomTitle(definition)) {
        return false;
    }
    WriteTreeFile(definition, nullptr);
    return true;
}

// True lets the body run. That includes an empty report path, where no file is opened at all.
bool CustomReportsDlg::BeginReport(ReportDefinition& definition, bool append) {
    appendingReport = append;
    const bool toFile = destination != 2;
    if (format == 0) {
        PagedReportWriter::showHeaderText = false;
        writer.SetPageHeader(false);
        writer.SetLineWidth(kDelimitedWidth);
        PagedReportWriter::showTopTitle = false;
        writer.ShowBottomTitle(false);
        // Zero lines per page means no paging, and usableLines is set to 0 along with it, here and
        // in the formatted case.
        PagedReportWriter::linesPerPage = 0;
        writer.usableLines = 0;
    } else if (format == 1) {
        PagedReportWriter::showHeaderText = true;
        writer.SetPageHeader(definition.datePageOn != 0);
        // This width holds while the header line is fitted; once the file is open it gives way to
        // the wider one.
        writer.SetLineWidth(kFormattedOpenWidth);
        PagedReportWriter::showTopTitle = definition.topTitleOn != 0;
        PagedReportWriter::linesPerPage = definition.pagingOn != 0 ? definition.pageLines : 0;
        writer.ShowBottomTitle(definition.bottomTitleOn != 0);
        if (PagedReportWriter::linesPerPage == 0) {
            writer.usableLines = 0;
        }
        writer.SetTopTitle(definition.topTitle.c_str());
        writer.SetBottomTitle(definition.bottomTitle.c_str());
    }
    // The tree needs neither path nor writer, so it leaves before those checks. An appended report
    // skips StartReportTree and adds to the tree that the group's first report began.
    if (format == 3) {
        if (!append && !StartReportTree(definition)) {
            return false;
        }
        return definition.topTitleOn == 0 || AddTreeTopTitle(definition);
    }

    if (reportPath.size() >= static_cast<size_t>(kPathSize)) {
        return false;
    }
    if (reportPath.empty()) {
        return true;
    }
    // The file name lands beside the report path: nothing in it may lead elsewhere.
    if (!definition.HasPlainFileName()) {
        LastFileCheckId = kFileBadName;
        return false;
    }
    const std::string path = reportPath + "." + std::string(definition.fileName);
    // Checked again because the dot and the file name have made the path longer.
    if (path.size() >= static_cast<size_t>(kPathSize)) {
        return false;
    }
    const std::string title = Text(GetReportTitleId(definition));
    // The design path is shortened to what the title leaves of the line: at width 72 a title of 20
    // characters leaves 72 - 20 - 7 = 45. The measure given to CompactToWidth counts characters.
    const int32_t room = writer.GetLineWidth() - static_cast<int32_t>(title.size()) - 7;
    const std::string designName = AFilenameString(GetDesignPath())
                                       .CompactToWidth(room, [](std::string_view text) {
                                           return static_cast<int32_t>(text.size());
                                       });
    std::string padded = title;
    if (!definition.variantName.empty()) {
        padded = title + "\t\tVariant:" + std::string(definition.variantName) + "\t";
    }
    // Pads the title so that the design name ends at kRuleWidth. The test for a positive width
    // comes before the cast, since a negative number would become a huge size. A title already
    // that long gets no padding and the name follows it directly.
    const int32_t padWidth = PagedReportWriter::kRuleWidth - static_cast<int32_t>(designName.size());
    if (padWidth > 0 && padded.size() < static_cast<size_t>(padWidth)) {
        padded.append(static_cast<size_t>(padWidth) - padded.size(), ' ');
    }
    const std::string header = padded + designName;
    if (!writer.Open(path.c_str(), append ? PagedReportWriter::kModeAppend
                                          : PagedReportWriter::kModeCreate,
                     header.c_str(), toFile, true, nullptr)) {
        return false;
    }
    if (format == 1) {
        writer.SetLineWidth(kDelimitedWidth);
    }
    // Delimited rows are one line each, however long: a wrap would cut a cell in two.
    writer.wrap = format == 1;
    // Sets the report apart from the one before it in the same file.
    if (append) {
        writer.WriteText("\n");
    }
    if (definition.designInfoOn != 0) {
        WriteDesignInfo();
        if (format != 0) {
            writer.WriteText("\n");
        }
    }
    return true;
}

void CustomReportsDlg::WriteDesignInfo() {
    const Design* design = GetDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (format == 1) {
        writer.WriteText(Text(kDesignInfoHeadingId).c_str());
        writer.WriteText("\n");
    }
    FieldMgr* fields = design->fieldMgr;
    // In the formatted case the heading is already out by now, so a design without fields still
    // shows it.
    if (fields == nullptr || fields->GetFieldTable().SetCount() < 1) {
        return;
    }
    for (size_t i = 0; i < 5; ++i) {
        const std::string value =
            fields->GetFieldTable().GetValue(static_cast<int32_t>(kDesignFieldIds[i]), 0);
        if (value.empty()) {
            continue;
        }
        const std::string label = Text(kDesignFieldLabelIds[i]);
        std::string line;
        if (format == 1) {
            char padded[kTextSize + 16];
            // Labels are filled up to 10 characters so that the values line up; a longer label is
            // not cut and pushes its value to the right.
            std::snprintf(padded, sizeof padded, "%-10s", label.c_str());
            line = padded + value + "\n";
        } else {
            line = Quoted(label) + std::string(separator) + Quoted(value) + "\n";
        }
        writer.WriteText(line.c_str());
    }
}

void CustomReportsDlg::WriteOriginLine() {
    const std::string x = UnitsToCString(origin.x, ConfiguredDisplayUnit(), true);
    const std::string y = UnitsToCString(origin.y, ConfiguredDisplayUnit(), true);
    if (format == 3) {
        const std::string value = "(" + x + ", " + y + ")";
        AddTreeTableProperty(Text(kOriginPropertyId).c_str(), value.c_str());
        return;
    }
    // The loaded text serves as the printf format, so it must hold exactly two %s, the first for x
    // and the second for y.
    const std::string form = Text(kOriginLineId);
    char line[kTextSize * 2];
    std::snprintf(line, sizeof line, form.c_str(), x.c_str(), y.c_str());
    writer.WriteText(line);
    writer.WriteText("\n");
}

void CustomReportsDlg::WriteUnitsLine() {
    const std::string label = Text(kUnitsLabelId);
    const int32_t unit = ConfiguredDisplayUnit();
    const std::string unitName = Text(unit == kUnitMil ? 2025u : unit == kUnitMm ? 2026u : 2180u);
    if (format == 3) {
        const size_t equals = label.find('=');
        // The property name drops the equals sign and the character before it: in "Units = " the
        // sign is at 6, so the first 5 characters, "Units", remain. With no sign, or one at the
        // very start, the whole label is used.
        const size_t length = equals == std::string::npos || equals == 0 ? label.size() : equals - 1;
        AddTreeTableProperty(label.substr(0, length).c_str(), unitName.c_str());
        return;
    }
    writer.WriteText(label.c_str());
    if (format == 1) {
        writer.WriteText((unitName + "\n").c_str());
    } else if (format == 0) {
        writer.WriteText((Quoted(unitName) + "\n").c_str());
    }
}

void CustomReportsDlg::WriteColumnHeader(const ReportDefinition& definition, int32_t section) {
    // The formatted layout ignores the switch for column titles and has its titles and rules
    // written regardless.
    if (format != 1 && definition.columnTitlesOn == 0) {
        return;
    }
    const AString countTitle(Text(kCountField));
    std::string titles;
    std::string rules;
    bool first = true;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field == nullptr || field->shown == 0) {
            continue;
        }
        std::string title = field->title;
        // The count column's title is cut to its first 5 characters, whatever the field's width.
        if (field->title.Compare(countTitle)) {
            title = countTitle.substr(0, 5);
        }
        // Formats 2 and 4 keep the columns but leave their titles empty.
        if (format == 2 || format == 4) {
            title.clear();
        }
        if (format == 1) {
            // The title is cut or filled to exactly the field's width, so that it matches the
            // dashes below: at width 6, "Number1" becomes "Number" and "Pin" gets three blanks. A
            // negative width counts as 0.
            const size_t width = static_cast<size_t>(std::max(field->width, 0));
            title.resize(std::min(title.size(), width));
            title.append(width - title.size(), ' ');
            if (!first) {
                titles += ' ';
                rules += ' ';
            }
            titles += title;
            rules.append(width, '-');
        } else if (IsDelimited()) {
            // The separator goes before all shown columns but the first. Hidden fields were
            // skipped earlier and leave no gap, while an emptied title still keeps its place.
            if (!first) {
                titles += separator;
            }
            titles += Quoted(title);
        }
        first = false;
    }
    if (format == 1) {
        writer.WriteText((titles + "\n" + rules + "\n").c_str());
    } else if (IsDelimited()) {
        writer.WriteText((titles + "\n").c_str());
    }
}
