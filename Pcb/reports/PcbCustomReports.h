// The board viewer's custom reports dialog: the component table of the bill of materials (the
// board's or a variant's), the report titles, the settings taken from the board's report
// manager, and the body of each report kind, one generator per kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/reports/CustomReports.h"

class Attr;
class DrawObj;
class Pattern;
class PcbDesign;
class TestPoint;

class PcbCustomReportsDlg : public CustomReportsDlg {
public:
    static constexpr uint32_t kDesignPrefixId = 25111;

    // The board whose reports are made; null means the current design.
    explicit PcbCustomReportsDlg(Design* design = nullptr) : CustomReportsDlg(design) {}

    void FillTable(ATable& table, const ReportDefinition& definition) override;
    void FillTableForVariant(ATable& table, const ReportDefinition& definition) override;
    AString ComponentTypeText(const AString& refDes) override;
    uint32_t GetReportTitleId(const ReportDefinition& definition) const override;
    // Definitions, format, destination and origin from the board's report manager.
    void LoadSettings() override;
    bool WriteReportBody(ReportDefinition& definition) override;

    // The generators, one per report kind.
    bool WriteApertureReport(ReportDefinition& definition);
    bool WriteAttributesReport(ReportDefinition& definition);
    bool WriteTestPointReport(ReportDefinition& definition);
    bool GenerateComponentPlacementReport(ReportDefinition& definition);
    bool GenerateInfoPointReport(ReportDefinition& definition);
    bool GenerateGluePointReport(ReportDefinition& definition);
    bool GeneratePickPointReport(ReportDefinition& definition);
    bool GenerateLibraryReport(ReportDefinition& definition);
    bool GenerateRoomReport(ReportDefinition& definition);
    bool GenerateBoardStatisticsReport(ReportDefinition& definition);

    // One open component library: its file name and its components in the library's order.
    struct LibraryContents {
        std::string fileName;
        std::vector<std::string> components;
    };
    // The open component libraries in slot order, each with its components in key order.
    virtual std::vector<LibraryContents> OpenLibraries() const;

    // The design-attribute prefix and its "." separator.
    static std::string DesignPrefix();
    // The name after the prefix and its separator; false for a name that does not start with
    // the prefix, or that is the prefix alone (which names no attribute).
    static bool DesignAttrName(const std::string& title, std::string& name);

protected:
    PcbDesign* Board() const;
    // The attribute columns of a section: the titles of its USER fields that are not empty.
    static std::vector<std::string> UserColumns(const ReportDefinition& definition,
                                                int32_t section);
    // The attribute's text without carriage returns, as a text value; none for an empty text.
    static std::unique_ptr<Property> AttrProperty(const std::string& title, const Attr& attr);
    // The columns named with the design prefix, for the design's attributes, unless the row
    // holds the column already.
    void AddDesignAttrColumns(PropertyList& row, const std::vector<std::string>& columns) const;
    // Kind 4's, 7's and 12's attribute columns: the component's own, then the design's.
    void AddComponentAttrColumns(PropertyList& row, const Pattern& component,
                                 const std::vector<std::string>& columns) const;
    // The filter's verdict, then the widths and the row's place among the rows.
    void AcceptRow(ReportRows& rows, std::unique_ptr<PropertyList> row,
                   const QueryExpression* filter, ReportDefinition& definition, int32_t section);

private:
    void FillStandardColumns(ATable& table, const std::string& refDes, const std::string& value,
                             int32_t row, const int32_t* columns);
    bool AddTestPointRow(const TestPoint& point, ReportDefinition& definition,
                         const QueryExpression* filter, ReportRows& rows, int32_t fixedState);
    bool GeneratePointReport(ReportDefinition& definition, bool pick);
    // Kinds 5, 7, 9, 12 and 14 writes their tables and ends: origin, units and header as
    // the format wants them, then the rows.
    bool WriteTable(ReportDefinition& definition, ReportRows& rows, bool originLines,
                    int32_t section);
};
