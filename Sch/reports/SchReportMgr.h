// The schematic design's report manager: the schematic's built-in report definitions, the
// component and net attributes that report fields can name, and reports made without the
// dialog.
#pragma once

#include <vector>

#include "cmn/reports/ReportMgr.h"

class Design;
class SchNetMgr;

class SchReportMgr : public ReportMgr {
public:
    // Resource strings of the built-in definitions' names and file names, by kind.
    struct BuiltIn {
        int32_t kind;
        uint32_t nameId;
        uint32_t fileId;
    };
    static const BuiltIn kBuiltIns[7];

    // The design whose schematic is asked; null means the current design. Starts with the
    // built-in definitions.
    explicit SchReportMgr(Design* design = nullptr);
    ~SchReportMgr() override;

    // Over the first symbol of each normal component, and over the nets' own attributes; the
    // first attribute of each name (ignoring case) stands for the name.
    std::vector<Attr*> GetComponentAttributes() override;
    std::vector<Attr*> GetNetAttributes() override;
    // Kinds 2, 3, 6, 8, 9, 10, 11, then the variants definition; every one checked.
    ReportDefinitionList CreateDefaultDefinitions() override;
    void RunReport(const AString& name) override;
    void RunAllReports() override;
    // An empty name runs every report.
    void Run(const AString& name) override;

private:
    Design* GetDesign() const;
    // The design's netlist manager; null (an internal failure) when there is none.
    SchNetMgr* Nets() const;

    Design* design_;
};
