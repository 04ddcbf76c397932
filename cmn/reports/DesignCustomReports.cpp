// The shared rows helpers of the viewers' custom reports and their runs without a window.
#include "cmn/reports/DesignCustomReports.h"

#include <cstdio>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/reports/ATable.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Supplies the steps the viewers' report dialogs have in common: collecting a row's attribute
// columns, filtering and storing the row, and writing the stored rows or the library listing.
// LoadSettings fills the shared state (definitions, format, separator) that the run and write
// methods read, so both run methods call PrepareRun before GenerateReport. The writers branch on
// format: 3 builds a tree, 1 writes padded text, and other values write quoted, separated text.
constexpr size_t kNamesPerLine = 4;

// Line feeds stay: "a\r\nb" becomes "a\nb". A text of nothing but carriage returns comes out
// empty, which AttrProperty then treats as having no value.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string DesignCustomReportsDlg::DesignPrefix() {
    return AString::LoadResString(kDesignPrefixId);
}

// On false, name is left as it was, so callers must test the result before using it.
bool DesignCustomReportsDlg::DesignAttrName(const std::string& title, std::string& name) {
    const std::string& prefix = DesignPrefix();
    // A title no longer than the prefix and its separator names no attribute.
    if (prefix.empty() || title.size() <= prefix.size() + 1 ||
        title.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // With a prefix of 6 characters the name starts at index 7. The size check above guarantees
    // that something is left: a title of 7 is refused, a title of 8 gives a name of one character.
    name = title.substr(prefix.size() + 1);
    return true;
}

// Titles come back in field order with duplicates kept; AddDesignAttrColumns drops the repeats by
// looking each title up in the row first.
std::vector<std::string> DesignCustomReportsDlg::UserColumns(const ReportDefinition& definition,
                                                          int32_t section) {
    std::vector<std::string> columns;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        const ReportField* field = definition.GetField(i, section);
        if (field != nullptr && field->id == ReportDefinition::kUserField &&
            !field->title.empty()) {
            columns.push_back(field->title);
        }
    }
    return columns;
}

std::unique_ptr<Property> DesignCustomReportsDlg::AttrProperty(const std::string& title,
                                                            const Attr& attr) {
    return AttrProperty(title, attr.GetValue());
}

std::unique_ptr<Property> DesignCustomReportsDlg::AttrProperty(const std::string& title,
                                                               const std::string& attrText) {
    const std::string text = WithoutCarriageReturns(attrText);
    std::unique_ptr<PropertyValue> value;
    if (!text.empty()) {
        value = std::make_unique<PropertyValueString>(AString(text));
    }
    // The property is made even for an empty text, then with a null value, so the row has the
    // column but no value in it. The filter's field and value conditions depend on that
    // difference.
    return std::make_unique<Property>(ReportDefinition::kAttributeField, AString(title),
                                      std::move(value));
}

void DesignCustomReportsDlg::AddDesignAttrColumns(PropertyList& row,
                                               const std::vector<std::string>& columns) const {
    const Design* design = GetDesign();
    // HasAttrMgr is asked before GetAttrMgr; without a design or a manager attrs stays null and
    // the loop skips every title.
    AttrMgr* attrs = design != nullptr && design->HasAttrMgr() ? design->GetAttrMgr() : nullptr;
    for (const std::string& title : columns) {
        std::string name;
        if (attrs == nullptr || !DesignAttrName(title, name) ||
            row.FindByName(AString(title)) != nullptr) {
            continue;
        }
        // An attribute the design lacks adds nothing, so the row is without that column instead of
        // holding an empty one.
        if (const Attr* attr = attrs->FindByName(name.c_str())) {
            row.Add(AttrProperty(title, *attr));
        }
    }
}

// Takes ownership of the row: a rejected one is destroyed on return, with the widths and the rows
// untouched. A null filter accepts every row.
void DesignCustomReportsDlg::AcceptRow(ReportRows& rows, std::unique_ptr<PropertyList> row,
                                    const QueryExpression* filter, ReportDefinition& definition,
                                    int32_t section) {
    if (filter != nullptr && !filter->Evaluate(*row)) {
        return;
    }
    ClampFieldWidths(definition, section);
    AddRow(rows, std::move(row));
}

bool DesignCustomReportsDlg::HasDesignPrefix(const std::string& title) {
    const std::string& prefix = DesignPrefix();
    // Looser than DesignAttrName, since the prefix alone passes here. The empty check matters
    // because comparing zero characters would match every title.
    return !prefix.empty() && title.compare(0, prefix.size(), prefix) == 0;
}

void DesignCustomReportsDlg::PrepareRun() {
    LoadSettings();
    reportPath = DefaultReportPath();
}

// The settings are reloaded on each call. When no definition has the name, the method returns
// without generating a report.
void DesignCustomReportsDlg::RunNamedReport(const AString& name) {
    PrepareRun();
    for (const auto& definition : definitions) {
        if (StrCompareNoCase(definition->name.c_str(), name.c_str()) == 0) {
            GenerateReport(*definition, false);
            return;
        }
    }
}

void DesignCustomReportsDlg::RunEveryReport() {
    PrepareRun();
    // Sized after PrepareRun, which fills definitions. For output files A, B, A the order of
    // generation is 0, 2, 1: both parts of A are finished before B is begun.
    std::vector<bool> done(definitions.size(), false);
    for (size_t i = 0; i < definitions.size(); ++i) {
        // Already appended to an earlier definition's file; generating it again here would start
        // that file anew.
        if (done[i]) {
            continue;
        }
        ReportDefinition& first = *definitions[i];
        GenerateReport(first, false);
        done[i] = true;
        for (size_t j = i + 1; j < definitions.size(); ++j) {
            // Compare answers true for equal names, unlike strcmp.
            if (!done[j] && definitions[j]->fileName.Compare(first.fileName)) {
                GenerateReport(*definitions[j], true);
                done[j] = true;
            }
        }
    }
}

bool DesignCustomReportsDlg::WriteTable(ReportDefinition& definition, ReportRows& rows,
                                     bool originLines, int32_t section) {
    // The tree's report node has to exist before anything is put under it. If it can't be made,
    // the rows are dropped, so the caller gets them back empty as after a finished tree.
    if (format == 3 && !BeginTreeReport(definition)) {
        rows.clear();
        return false;
    }
    // Formats 1 and 3 show these lines whenever the caller asks; for the others the definition's
    // own switch decides as well.
    if (originLines && (format == 1 || format == 3 || definition.originLinesOn != 0)) {
        WriteOriginLine();
        WriteUnitsLine();
    }
    return WriteSectionRows(definition, rows, section);
}

bool DesignCustomReportsDlg::WriteSectionRows(ReportDefinition& definition, ReportRows& rows,
                                              int32_t section) {
    if (format == 3) {
        // A failed header skips the rows through the short circuit, yet the rows are cleared
        // either way.
        const bool ok =
            WriteTreeHeader(definition, section) && WriteTreeRows(definition, rows, section);
        rows.clear();
        return ok;
    }
    if (format == 1 || definition.columnTitlesOn != 0) {
        WriteColumnHeader(definition, section);
        writer.WriteText(AString::LoadResString(13517).c_str());
    }
    WriteRows(definition, rows, section);
    return true;
}

bool DesignCustomReportsDlg::WriteLibraryListing(ReportDefinition& definition,
                                                 uint32_t libraryLabelId, uint32_t countLabelId,
                                                 bool headingLine) {
    const std::string sep = separator;
    BeginReportWait();
    const std::vector<LibraryContents> libraries = OpenLibraries();
    // The first wait ends before BeginTreeReport, so the early return below leaves no wait open.
    EndReportWait();
    if (format == 3 && !BeginTreeReport(definition)) {
        return false;
    }
    if (headingLine && format != 3 && (format == 1 || definition.originLinesOn != 0)) {
        writer.WriteText(AString::LoadResString(13517).c_str());
    }
    // One cursor serves the whole listing and is handed to both AddTreeTable and AddTreeItem, so
    // it must outlive the loop.
    CKelpEx cursor;
    BeginReportWait();
    DefineTreeItemType();
    const std::string libraryLabel = AString::LoadResString(libraryLabelId);
    const std::string countLabel = AString::LoadResString(countLabelId);
    // The leading line break ends a partly filled line of names. After 5 names it closes the line
    // holding the fifth; after 4 the line is already ended, so an empty line appears.
    const auto countLine = [&](size_t count) {
        writer.WriteText(("\n" + countLabel + std::to_string(count) + "\n").c_str());
    };
    bool any = false;
    for (const LibraryContents& library : libraries) {
        // A library's count is written when the next one starts, and the last one's after the
        // loop. At the third library the pointer difference is 2, so index 1, the second library,
        // is counted.
        if (any && format == 1) {
            countLine(libraries[&library - &libraries[0] - 1].components.size());
        }
        any = true;
        if (format == 1) {
            writer.WriteText((libraryLabel + " " + library.fileName + "\n").c_str());
        } else if (format == 3) {
            AddTreeTable(library.fileName.c_str(), cursor);
        } else {
            writer.WriteText(
                (Quoted(libraryLabel) + sep + Quoted(library.fileName) + "\n").c_str());
        }
        size_t onLine = 0;
        for (size_t i = 0; i < library.components.size(); ++i) {
            const std::string& name = library.components[i];
            if (format == 1) {
                char padded[300];
                // Shorter names are filled with blanks on the right to 31 characters; longer ones
                // run on, cut only at the buffer's 299.
                std::snprintf(padded, sizeof padded, "%-*s", 31, name.c_str());
                writer.WriteText(padded);
            } else if (format == 3) {
                AddTreeItem(name.c_str(), i == 0, cursor);
            } else {
                // The separator goes before each name but the first of a line, so no line ends
                // with one.
                writer.WriteText((onLine == 0 ? Quoted(name) : sep + Quoted(name)).c_str());
            }
            ++onLine;
            if (format != 3 && (i + 1) % kNamesPerLine == 0) {
                writer.WriteText("\n");
                // Makes the next name start its line without a separator, and tells the check
                // after the loop that no line is open.
                onLine = 0;
            }
        }
        // A delimited line of fewer than four names is ended like the others.
        if (format != 1 && format != 3 && onLine != 0) {
            writer.WriteText("\n");
        }
    }
    if (format == 1) {
        // With no open libraries the count line is still written, with 0.
        countLine(libraries.empty() ? 0 : libraries.back().components.size());
    }
    EndReportWait();
    return true;
}

void DesignCustomReportsDlg::LoadSettings() {
    Design* design = GetDesign();
    ReportMgr* reports = design != nullptr ? design->reportMgr : nullptr;
    if (reports == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Must come before the copy, or the definitions taken over would miss what it updates.
    reports->UpdateAttributeFields();
    reports->CopyDefinitionsTo(definitions);
    format = reports->format;
    destination = reports->destination;
    origin = reports->origin;
    separator = reports->GetListSeparator();
    ZASSERT(!definitions.empty());
}

// Asking again for the same title gives the same index, so callers need not remember which columns
// they have added.
int32_t DesignCustomReportsDlg::TableColumn(ATable& table, const AString& title) {
    int32_t index = -1;
    if (table.FindColumnByName(title, &index)) {
        return index;
    }
    return table.AddColumnByName(title, nullptr);
}

void DesignCustomReportsDlg::SetTableText(ATable& table, int32_t row, int32_t column,
                                          const std::string& text) {
    const PropertyValueString value{AString(text)};
    table.SetCell(row, column, &value);
}
