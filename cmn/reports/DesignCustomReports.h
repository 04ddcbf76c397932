// What the viewers' custom reports dialogs share beyond the report engine: the columns that
// name attributes of the design itself (the design prefix, "." and the attribute's name), the
// attribute columns of a section, a row's way through the filter into the rows, the open
// component libraries of the library report, and running reports without the dialog's window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/reports/CustomReports.h"
#include "cmn/shell/LibraryTable.h"

class Attr;

class DesignCustomReportsDlg : public CustomReportsDlg {
public:
    static constexpr uint32_t kDesignPrefixId = 25111;

    using CustomReportsDlg::CustomReportsDlg;

    using LibraryContents = ::LibraryContents;
    // Definitions, format, destination, origin and separator from the design's report
    // manager, its attribute report brought up to date first.
    void LoadSettings() override;

    // The open component libraries in slot order; the viewer's dialog lists them.
    virtual std::vector<LibraryContents> OpenLibraries() const { return {}; }

    // The design-attribute prefix and its "." separator.
    static std::string DesignPrefix();
    // The name after the prefix and its separator; false for a name that does not start with
    // the prefix, or that is the prefix alone (which names no attribute).
    static bool DesignAttrName(const std::string& title, std::string& name);
    // True when the title starts with the design prefix.
    static bool HasDesignPrefix(const std::string& title);
    // The column of the title, added when the table has none.
    static int32_t TableColumn(ATable& table, const AString& title);
    static void SetTableText(ATable& table, int32_t row, int32_t column, const std::string& text);

    // Reports made without showing the dialog, with the design's report settings; text
    // reports go beside the design, named after it with the definition's file name as the
    // extension. The first definition of the name (ignoring case) is made in a new file.
    void RunNamedReport(const AString& name);
    // Every definition, whether checked or not: the first of each output file creates it and
    // the later ones of the same file are appended directly after, in list order.
    void RunEveryReport();

protected:
    // The attribute columns of a section: the titles of its USER fields that are not empty.
    static std::vector<std::string> UserColumns(const ReportDefinition& definition,
                                                int32_t section);
    // The attribute's text without carriage returns, as a text value; none for an empty text.
    static std::unique_ptr<Property> AttrProperty(const std::string& title, const Attr& attr);
    // The same from the attribute's text.
    static std::unique_ptr<Property> AttrProperty(const std::string& title,
                                                  const std::string& attrText);
    // The columns named with the design prefix, for the design's attributes, unless the row
    // holds the column already.
    void AddDesignAttrColumns(PropertyList& row, const std::vector<std::string>& columns) const;
    // The filter's verdict, then the widths and the row's place among the rows.
    void AcceptRow(ReportRows& rows, std::unique_ptr<PropertyList> row,
                   const QueryExpression* filter, ReportDefinition& definition, int32_t section);

    // The rows of a section and what goes before them: the tree's report node, the origin and
    // units lines when asked and the format shows them, the column titles; the rows go.
    bool WriteTable(ReportDefinition& definition, ReportRows& rows, bool originLines,
                    int32_t section);
    // The tree's section and rows, or the column titles and the rows.
    bool WriteSectionRows(ReportDefinition& definition, ReportRows& rows, int32_t section);
    // The library report's listing of the open libraries: per library a label line, then the
    // components four a line (padded to 31 in formatted text, quoted and separated otherwise)
    // and, in formatted text, the count line. The heading line is an empty line before it.
    bool WriteLibraryListing(ReportDefinition& definition, uint32_t libraryLabelId,
                             uint32_t countLabelId, bool headingLine);

private:
    void PrepareRun();
};
