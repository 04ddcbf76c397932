// The board viewer's custom reports dialog: the component table of the bill of materials (the
// board's or a variant's), the report titles, the settings taken from the board's report
// manager, and the body of each report kind, one generator per kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/reports/DesignCustomReports.h"

class Attr;
class DrawObj;
class Pattern;
class PcbDesign;
class TestPoint;

class PcbCustomReportsDlg : public DesignCustomReportsDlg {
public:
    // The board whose reports are made; null means the current design.
    explicit PcbCustomReportsDlg(Design* design = nullptr) : DesignCustomReportsDlg(design) {}

    void FillTable(ATable& table, const ReportDefinition& definition) override;
    void FillTableForVariant(ATable& table, const ReportDefinition& definition) override;
    AString ComponentTypeText(const AString& refDes) override;
    uint32_t GetReportTitleId(const ReportDefinition& definition) const override;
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

    // The open component libraries in slot order, each with its components in key order.
    std::vector<LibraryContents> OpenLibraries() const override;

protected:
    PcbDesign* Board() const;
    // Kind 4's, 7's and 12's attribute columns: the component's own, then the design's.
    void AddComponentAttrColumns(PropertyList& row, const Pattern& component,
                                 const std::vector<std::string>& columns) const;

private:
    void FillStandardColumns(ATable& table, const std::string& refDes, const std::string& value,
                             int32_t row, const int32_t* columns);
    bool AddTestPointRow(const TestPoint& point, ReportDefinition& definition,
                         const QueryExpression* filter, ReportRows& rows, int32_t fixedState);
    bool GeneratePointReport(ReportDefinition& definition, bool pick);
};
